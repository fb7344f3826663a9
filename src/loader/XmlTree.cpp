#include "loader/XmlTree.h"

#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/parsers/SAX2XMLReaderImpl.hpp>
#include <xercesc/util/NumberFormatException.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/XMLString.hpp>
#include <xercesc/util/XMLUni.hpp>

#include <iostream>
#include <memory>
#include <stdexcept>

#include "loader/XmlLoader.h"
#include "loader/XmlNumbers.h"

using namespace xercesc;
using vn::xml::toUtf8;

namespace {

// Names and most values are ASCII: those are narrowed directly, the rest
// goes through the transcoder.
std::string narrow(const XMLCh* text, XMLSize_t length) {
    std::string out;
    out.resize(length);
    for (XMLSize_t i = 0; i < length; ++i) {
        if (text[i] >= 0x80) return toUtf8(std::u16string(text, length).c_str());
        out[i] = static_cast<char>(text[i]);
    }
    return out;
}

std::string narrow(const XMLCh* text) {
    return text == nullptr ? std::string() : narrow(text, XMLString::stringLen(text));
}

}  // namespace

// ---------------------------------------------------------------------------
// XmlTreeElement

const XmlTreeElement* XmlTreeElement::child(std::string_view localName) const {
    for (const XmlTreeElement* c = firstChild; c != nullptr; c = c->nextSibling) {
        if (c->rootNamespace && c->getLocalName() == localName) return c;
    }
    return nullptr;
}

std::vector<const XmlTreeElement*> XmlTreeElement::children() const {
    std::vector<const XmlTreeElement*> out;
    for (const XmlTreeElement* c = firstChild; c != nullptr; c = c->nextSibling) out.push_back(c);
    return out;
}

std::vector<const XmlTreeElement*> XmlTreeElement::children(std::string_view localName) const {
    std::vector<const XmlTreeElement*> out;
    for (const XmlTreeElement* c = firstChild; c != nullptr; c = c->nextSibling) {
        if (c->getLocalName() == localName) out.push_back(c);
    }
    return out;
}

const std::string* XmlTreeElement::find(std::string_view name) const {
    for (const auto& [key, value] : attributes) {
        if (key == name) return &value;
    }
    return nullptr;
}

std::string XmlTreeElement::attribute(std::string_view name) const {
    const std::string* value = find(name);
    return value != nullptr ? *value : std::string();
}

int XmlTreeElement::intAttribute(std::string_view name) const {
    const std::string* value = find(name);
    if (value == nullptr) ThrowXML(NumberFormatException, XMLExcepts::XMLNUM_emptyString);
    return vn::xml::parseInt32(value->data(), value->data() + value->size());
}

// ---------------------------------------------------------------------------
// XmlTreeBuilder: the parser's content events into the reader's tree.

class XmlTreeBuilder : public DefaultHandler {
public:
    explicit XmlTreeBuilder(XmlTreeReader& reader) : reader(reader) {}

    void startPrefixMapping(const XMLCh* const prefix, const XMLCh* const uri) override {
        if (reader.root == nullptr) reader.rootPrefixes.emplace_back(narrow(prefix), toUtf8(uri));
    }

    void startElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const qname,
                      const Attributes& attrs) override {
        if (open.size() >= XmlLoader::MAX_ELEMENT_DEPTH) {
            std::cout << "Elements nested deeper than " << XmlLoader::MAX_ELEMENT_DEPTH << " levels." << std::endl;
            throw std::logic_error(XmlLoader::VALIDATION_FAILED);
        }
        XmlTreeElement& element = reader.elements.emplace_back();
        element.qualifiedName = narrow(qname);
        const std::string local = narrow(localname);
        element.localStart =
            element.qualifiedName.size() >= local.size() ? element.qualifiedName.size() - local.size() : 0;
        const XMLCh* const ns = uri != nullptr ? uri : u"";
        if (open.empty()) {
            rootUri = ns;
            reader.rootNamespaceUri = toUtf8(ns);
            element.rootNamespace = true;
            reader.root = &element;
        } else {
            element.rootNamespace = XMLString::equals(ns, rootUri.c_str());
            XmlTreeElement& parent = *open.back();
            if (parent.lastChild == nullptr) {
                parent.firstChild = &element;
            } else {
                parent.lastChild->nextSibling = &element;
            }
            parent.lastChild = &element;
        }
        const XMLSize_t count = attrs.getLength();
        element.attributes.reserve(count);
        for (XMLSize_t i = 0; i < count; ++i) {
            element.attributes.emplace_back(narrow(attrs.getQName(i)), narrow(attrs.getValue(i)));
        }
        open.push_back(&element);
    }

    void endElement(const XMLCh* const, const XMLCh* const, const XMLCh* const) override {
        if (!open.empty()) open.pop_back();
    }

    void characters(const XMLCh* const chars, const XMLSize_t length) override {
        if (!open.empty()) open.back()->text.append(chars, length);
    }

private:
    XmlTreeReader& reader;
    std::u16string rootUri;
    std::vector<XmlTreeElement*> open;
};

// ---------------------------------------------------------------------------
// XmlTreeReader

XmlTreeReader::XmlTreeReader(XMLEntityResolver& resolver) : resolver(resolver) {
    securityManager.setEntityExpansionLimit(XmlLoader::ENTITY_EXPANSION_LIMIT);
}

XmlTreeReader::~XmlTreeReader() = default;

void XmlTreeReader::clear() {
    elements.clear();
    root = nullptr;
    rootNamespaceUri.clear();
    rootPrefixes.clear();
}

bool XmlTreeReader::importFile(const boost::filesystem::path& path) {
    clear();
    try {
        const std::string bytes = XmlLoader::loadFileContent(path);
        XmlLoader::checkEntityExpansion(bytes);

        const auto parser = std::make_unique<SAX2XMLReaderImpl>();
        XmlTreeBuilder builder(*this);
        parser->setFeature(XMLUni::fgSAX2CoreNameSpaces, true);
        parser->setFeature(XMLUni::fgSAX2CoreNameSpacePrefixes, false);
        parser->setFeature(XMLUni::fgSAX2CoreValidation, true);
        parser->setFeature(XMLUni::fgXercesDynamic, false);
        parser->setFeature(XMLUni::fgXercesSchema, true);
        parser->setFeature(XMLUni::fgXercesSchemaFullChecking, true);
        // Nothing named by the file itself is ever opened: no external
        // entities, no external DTD, no schema from a location hint the
        // resolver does not serve; internal entity expansion is bounded.
        parser->setFeature(XMLUni::fgXercesDisableDefaultEntityResolution, true);
        parser->setFeature(XMLUni::fgXercesLoadExternalDTD, false);
        parser->setFeature(XMLUni::fgXercesSkipDTDValidation, true);
        parser->setProperty(XMLUni::fgXercesSecurityManager, &securityManager);
        parser->setXMLEntityResolver(&resolver);
        parser->setErrorHandler(&errorHandler);
        parser->setContentHandler(&builder);

        parser->parse(*XmlLoader::memoryInput(bytes));
        if (parser->getErrorCount() > 0 || root == nullptr) throw std::logic_error(XmlLoader::VALIDATION_FAILED);
        return true;
    } catch (const std::exception& e) {
        std::cout << e.what() << std::endl;
    } catch (const XMLException& e) {
        std::cout << toUtf8(e.getMessage()) << std::endl;
    } catch (const SAXException&) {
        // The error handler has printed the parser's message.
        std::cout << XmlLoader::VALIDATION_FAILED << std::endl;
    } catch (const OutOfMemoryException&) {
        std::cout << "Out of memory while reading XML." << std::endl;
    }
    clear();
    return false;
}

std::string XmlTreeReader::rootPrefixNamespace(std::string_view prefix) const {
    for (const auto& [name, uri] : rootPrefixes) {
        if (name == prefix) return uri;
    }
    return std::string();
}

const XmlTreeElement* XmlTreeReader::getElement(std::string_view absolutePath) const {
    if (root == nullptr || absolutePath.size() < 2 || absolutePath.front() != '/') return nullptr;
    auto matches = [](std::string_view step, const XmlTreeElement& element) {
        const size_t colon = step.find(':');
        if (colon == std::string_view::npos) return element.getQualifiedName() == step;
        return element.inRootNamespace() && element.getLocalName() == step.substr(colon + 1);
    };
    const XmlTreeElement* element = nullptr;
    size_t from = 1;
    while (from <= absolutePath.size()) {
        size_t to = absolutePath.find('/', from);
        if (to == std::string_view::npos) to = absolutePath.size();
        const std::string_view step = absolutePath.substr(from, to - from);
        if (element == nullptr) {
            if (!matches(step, *root)) return nullptr;
            element = root;
        } else {
            const XmlTreeElement* next = nullptr;
            for (const XmlTreeElement* c = element->getFirstChild(); c != nullptr; c = c->getNextSibling()) {
                if (matches(step, *c)) {
                    next = c;
                    break;
                }
            }
            if (next == nullptr) return nullptr;
            element = next;
        }
        from = to + 1;
    }
    return element;
}
