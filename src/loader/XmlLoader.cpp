#include "loader/XmlLoader.h"

#include <xercesc/dom/DOMXPathException.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/util/NumberFormatException.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/XMLString.hpp>

#include <boost/algorithm/string/split.hpp>
#include <boost/iostreams/filtering_stream.hpp>

#include <iostream>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "loader/XmlNumbers.h"
#include "loader/XmlStrings.h"
#include "utils/FileUtils.h"

using namespace xercesc;
using vn::xml::toUtf8;
using vn::xml::XStr;

const char* const XmlLoader::VALIDATION_FAILED = "Validation of XML failed.";

namespace {
struct XPathResultRelease {
    void operator()(DOMXPathResult* r) const {
        if (r != nullptr) r->release();
    }
};
}  // namespace

XmlLoader::XmlLoader(XMLEntityResolver& resolver, const char* externalSchemaLocation)
    : resolver(resolver),
      externalSchemaLocation(externalSchemaLocation != nullptr ? externalSchemaLocation : ""),
      hasExternalSchemaLocation(externalSchemaLocation != nullptr),
      parser(std::make_unique<XercesDOMParser>()) {
    securityManager.setEntityExpansionLimit(ENTITY_EXPANSION_LIMIT);
}

XmlLoader::~XmlLoader() {
    if (nsResolver != nullptr) nsResolver->release();
    // The parser owns the document.
}

bool XmlLoader::importFile(const boost::filesystem::path& path) {
    parser->setValidationScheme(XercesDOMParser::Val_Always);
    if (hasExternalSchemaLocation) {
        XStr location(externalSchemaLocation);
        parser->setExternalSchemaLocation(location.get());
    }
    parser->setDoNamespaces(true);
    parser->setDoSchema(true);
    parser->setValidationSchemaFullChecking(true);
    parser->setErrorHandler(&errorHandler);
    parser->setXMLEntityResolver(&resolver);
    // Nothing named by the file itself is ever opened: no external entities,
    // no external DTD, no schema from a location hint the resolver does not
    // serve; internal entity expansion is bounded.
    parser->setDisableDefaultEntityResolution(true);
    parser->setLoadExternalDTD(false);
    parser->setSkipDTDValidation(true);
    parser->setSecurityManager(&securityManager);
    parser->setDoXInclude(false);
    parser->setCreateEntityReferenceNodes(false);
    // The indentation between elements of element-only content is not kept:
    // readers walk elements, and a large project has hundreds of thousands of
    // such blanks.
    parser->setIncludeIgnorableWhitespace(false);

    try {
        const std::string bytes = loadFileContent(path);
        parseFileContent(bytes);
        DOMDocument* doc = parser->getDocument();
        DOMElement* rootElement = doc != nullptr ? doc->getDocumentElement() : nullptr;
        if (rootElement == nullptr) throw std::logic_error(VALIDATION_FAILED);
        document = doc;
        root = rootElement;
        nsResolver = document->createNSResolver(root);
        return true;
    } catch (const std::exception& e) {
        std::cout << e.what() << std::endl;
    } catch (const XMLException& e) {
        std::cout << toUtf8(e.getMessage()) << std::endl;
    } catch (const DOMException& e) {
        std::cout << toUtf8(e.getMessage()) << std::endl;
    } catch (const OutOfMemoryException&) {
        std::cout << "Out of memory while reading XML." << std::endl;
    }
    document = nullptr;
    root = nullptr;
    return false;
}

std::string XmlLoader::loadFileContent(const boost::filesystem::path& path) {
    boost::iostreams::filtering_stream<boost::iostreams::input> in;
    FileUtils::initFileInputStream(path, in);
    std::string bytes;
    char chunk[1 << 16];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) bytes.append(chunk, static_cast<size_t>(in.gcount()));
    if (in.bad()) throw std::ios_base::failure("Could not read " + path.string());
    blankControlCharacters(bytes);
    return bytes;
}

void XmlLoader::blankControlCharacters(std::string& bytes) {
    // UTF-8 never uses these byte values inside a multi-byte sequence, so the
    // raw bytes can be cleaned before decoding.
    for (char& c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x01 && b <= 0x1f && b != '\t' && b != '\n' && b != '\r') c = ' ';
    }
}

std::unique_ptr<InputSource> XmlLoader::memoryInput(const std::string& bytes) {
    static const XMLCh bufferId[] = u"Raw-XML-Doc";
    return std::make_unique<MemBufInputSource>(reinterpret_cast<const XMLByte*>(bytes.data()), bytes.size(), bufferId,
                                               false);
}

void XmlLoader::parseFileContent(const std::string& bytes) {
    const std::unique_ptr<InputSource> source = memoryInput(bytes);
    parser->resetDocumentPool();
    parser->parse(*source);
    if (parser->getErrorCount() > 0) throw std::logic_error(VALIDATION_FAILED);
}

DOMElement* XmlLoader::getElement(const std::string& path, const DOMElement* context) const {
    if (document == nullptr) return nullptr;
    if (context == nullptr) context = root;
    // A single child step ("vn:content") is answered by walking the
    // context's children, which gives what the evaluator gives without its
    // walk through the whole subtree.
    if (!path.empty() && path.find_first_of("/[@*.()| ") == std::string::npos) {
        return findChild(path, context);
    }
    // So is an absolute path of plain steps ("/vn:project/vn:texts"): the
    // evaluator would test every node of the document for it.
    if (path.size() > 1 && path[0] == '/' && path[1] != '/' && path.back() != '/' &&
        path.find_first_of("[@*.()| ") == std::string::npos) {
        std::vector<std::string> steps;
        boost::split(steps, path.substr(1), [](char c) { return c == '/'; });
        if (root == nullptr || !stepMatches(steps.front(), root)) return nullptr;
        DOMElement* element = root;
        for (size_t i = 1; i < steps.size() && element != nullptr; ++i) element = findChild(steps[i], element);
        return element;
    }
    XStr expression(path);
    std::unique_ptr<DOMXPathResult, XPathResultRelease> result(document->evaluate(
        expression.get(), const_cast<DOMElement*>(context), nsResolver, DOMXPathResult::ORDERED_NODE_SNAPSHOT_TYPE,
        nullptr));
    if (!result || result->getSnapshotLength() == 0) return nullptr;
    result->snapshotItem(0);
    DOMNode* node = result->getNodeValue();
    if (node == nullptr || node->getNodeType() != DOMNode::ELEMENT_NODE) return nullptr;
    return static_cast<DOMElement*>(node);
}

DOMElement* XmlLoader::findChild(const std::string& step, const DOMElement* context) const {
    for (DOMElement* child = context->getFirstElementChild(); child != nullptr;
         child = child->getNextElementSibling()) {
        if (stepMatches(step, child)) return child;
    }
    return nullptr;
}

bool XmlLoader::stepMatches(const std::string& step, const DOMElement* element) const {
    const size_t colon = step.find(':');
    if (colon == std::string::npos) {
        // Without a prefix the name as written in the document must match.
        XStr name(step);
        return XMLString::equals(element->getTagName(), name.get());
    }
    XStr prefix(step.substr(0, colon));
    XStr localName(step.substr(colon + 1));
    const XMLCh* ns = nsResolver->lookupNamespaceURI(prefix.get());
    if (ns == nullptr) throw DOMXPathException(DOMXPathException::INVALID_EXPRESSION_ERR, 0);
    return XMLString::equals(element->getLocalName(), localName.get()) &&
           XMLString::equals(element->getNamespaceURI(), ns);
}

namespace {

// The attribute's value; attribute names are short ASCII texts, widened in
// place instead of going through the transcoder for every lookup.
const XMLCh* attributeOf(const DOMElement* element, const char* name) {
    XMLCh wide[64];
    size_t i = 0;
    for (; name[i] != 0 && i + 1 < std::size(wide); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        if (c > 0x7f) break;
        wide[i] = static_cast<XMLCh>(c);
    }
    if (name[i] == 0) {
        wide[i] = 0;
        return element->getAttribute(wide);
    }
    XStr attrName(name);
    return element->getAttribute(attrName.get());
}

}  // namespace

std::string XmlLoader::getAttributeVal(const char* name, const DOMElement* element) {
    if (element == nullptr) return std::string();
    return toUtf8(attributeOf(element, name));
}

int XmlLoader::getAttributeIntVal(const char* name, const DOMElement* element) {
    const XMLCh* value = nullptr;
    if (element != nullptr) value = attributeOf(element, name);
    if (value == nullptr) ThrowXML(NumberFormatException, XMLExcepts::XMLNUM_emptyString);

    return vn::xml::parseInt32(value, value + XMLString::stringLen(value));
}
