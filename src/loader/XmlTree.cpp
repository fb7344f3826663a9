#include "loader/XmlTree.h"

#include <xercesc/framework/XMLAttr.hpp>
#include <xercesc/framework/XMLElementDecl.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/parsers/SAX2XMLReaderImpl.hpp>
#include <xercesc/util/NumberFormatException.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/XMLString.hpp>
#include <xercesc/util/BinInputStream.hpp>
#include <xercesc/util/XMLUni.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>

#include "loader/XmlLoader.h"
#include "loader/XmlNumbers.h"

using namespace xercesc;
using vn::xml::toUtf8;

namespace {

// Names and most values are ASCII: those are narrowed directly, the rest
// goes through the transcoder.
std::string narrow(const XMLCh* text) {
    if (text == nullptr) return std::string();
    const XMLSize_t length = XMLString::stringLen(text);
    std::string out(length, '\0');
    for (XMLSize_t i = 0; i < length; ++i) {
        if (text[i] >= 0x80) return toUtf8(text);
        out[i] = static_cast<char>(text[i]);
    }
    return out;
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

const XmlTreeAttribute* XmlTreeElement::find(std::string_view name) const {
    for (std::uint32_t i = 0; i < attributeCount; ++i) {
        if (attributes[i].name->qualified == name) return &attributes[i];
    }
    return nullptr;
}

std::string XmlTreeElement::attribute(std::string_view name) const {
    const XmlTreeAttribute* found = find(name);
    return found != nullptr ? std::string(found->getValue()) : std::string();
}

int XmlTreeElement::intAttribute(std::string_view name) const { return intValue(find(name)); }

int XmlTreeElement::intValue(const XmlTreeAttribute* attribute) {
    if (attribute == nullptr) ThrowXML(NumberFormatException, XMLExcepts::XMLNUM_emptyString);
    const std::string_view value = attribute->getValue();
    return vn::xml::parseInt32(value.data(), value.data() + value.size());
}

// ---------------------------------------------------------------------------
// XmlTreeBuilder: the parser's content events into the reader's tree.

// The parser that builds the tree: it takes the scanner's events as they
// come (the element's declaration, the scanner's own list of attributes,
// the characters), without the layer that would turn each into a SAX
// event with its qualified names and an attribute list of its own.
class XmlTreeBuilder : public SAX2XMLReaderImpl {
public:
    explicit XmlTreeBuilder(XmlTreeReader& reader) : reader(reader) {}

    void startElement(const XMLElementDecl& elemDecl, const unsigned int uriId, const XMLCh* const elemPrefix,
                      const RefVectorOf<XMLAttr>& attrList, const XMLSize_t attrCount, const bool isEmpty,
                      const bool) override {
        if (open.size() >= reader.maxDepth) {
            std::cout << "Elements nested deeper than " << reader.maxDepth << " levels." << std::endl;
            reader.tooDeep = true;
            throw std::logic_error(XmlLoader::VALIDATION_FAILED);
        }
        const bool atRoot = open.empty();
        // Each element of a list notes where its parts start before the first
        // of them is stored.
        std::optional<XmlTreeReader::Marks> marks;
        if (open.size() == 2) {
            marks = XmlTreeReader::Marks{reader.elements.mark(), reader.attributes.mark(), reader.values.mark(),
                                         reader.texts.mark()};
        }
        XmlTreeElement& element = *reader.elements.allocate(1);
        if (marks) reader.listMarks.emplace(&element, *marks);
        element.name = &elementName(elemDecl, elemPrefix);
        if (atRoot) {
            rootUriId = uriId;
            reader.rootNamespaceUri = toUtf8(namespaceOf(uriId));
            element.rootNamespace = true;
            reader.root = &element;
        } else {
            // The scanner gives every namespace one id.
            element.rootNamespace = uriId == rootUriId;
            Open& parent = open.back();
            if (parent.lastChild == nullptr) {
                parent.element->firstChild = &element;
            } else {
                parent.lastChild->nextSibling = &element;
            }
            parent.lastChild = &element;
        }
        // The namespace declarations are not attributes of the tree; those of
        // the root are kept by their prefixes. Room is taken for every
        // attribute of the scanner's list, which has declarations only on a
        // few elements.
        if (attrCount > 0) {
            XmlTreeAttribute* const attributes = reader.attributes.allocate(attrCount);
            XMLSize_t count = 0;
            for (XMLSize_t i = 0; i < attrCount; ++i) {
                const XMLAttr& attr = *attrList.elementAt(i);
                const XMLCh* const prefix = attr.getPrefix();
                if (isNamespaceDeclaration(attr)) {
                    if (atRoot) {
                        const bool named = prefix != nullptr && *prefix != 0;
                        reader.rootPrefixes.emplace_back(named ? narrow(attr.getName()) : std::string(),
                                                         toUtf8(attr.getValue()));
                    }
                    continue;
                }
                attributes[count].name = &attributeName(prefix, attr.getName());
                storeValue(attr.getValue(), attributes[count]);
                ++count;
            }
            if (count > std::numeric_limits<decltype(element.attributeCount)>::max()) tooLarge("attributes");
            if (count > 0) {
                element.attributes = attributes;
                element.attributeCount = static_cast<std::uint16_t>(count);
            }
        }
        // The text gathered for the enclosing element stays where it is
        // until that element ends.
        if (open.size() == texts.size()) texts.emplace_back();
        texts[open.size()].clear();
        open.push_back({&element, nullptr});
        if (reader.startObserver) reader.startObserver(element);
        // An empty element has no end tag of its own.
        if (isEmpty) finishElement();
    }

    void endElement(const XMLElementDecl&, const unsigned int, const bool, const XMLCh* const) override {
        finishElement();
    }

    void docCharacters(const XMLCh* const chars, const XMLSize_t length, const bool) override {
        if (!open.empty()) texts[open.size() - 1].append(chars, length);
    }

    // The blanks between the elements of element-only content are not kept.
    void ignorableWhitespace(const XMLCh* const, const XMLSize_t, const bool) override {}

private:
    struct Open {
        XmlTreeElement* element;
        XmlTreeElement* lastChild;
    };

    void finishElement() {
        if (open.empty()) return;
        XmlTreeElement& element = *open.back().element;
        const std::u16string& text = texts[open.size() - 1];
        if (!text.empty()) {
            if (text.size() > std::numeric_limits<decltype(element.textLength)>::max()) tooLarge("text");
            char16_t* stored = reader.texts.allocate(text.size() + 1);
            std::copy(text.begin(), text.end(), stored);
            stored[text.size()] = 0;
            element.text = stored;
            element.textLength = static_cast<std::uint32_t>(text.size());
        }
        open.pop_back();
    }

    [[noreturn]] static void tooLarge(const char* what) {
        std::cout << "An element with more " << what << " than a project file can hold." << std::endl;
        throw std::logic_error(XmlLoader::VALIDATION_FAILED);
    }

    // Names are short: compared in place, not through a call.
    static bool sameName(std::u16string_view a, std::u16string_view b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i) {
            if (a[i] != b[i]) return false;
        }
        return true;
    }

    static std::u16string_view textOf(const XMLCh* text) {
        return text != nullptr ? std::u16string_view(text) : std::u16string_view();
    }

    // An "xmlns" or "xmlns:..." attribute, as namespace processing reads it.
    static bool isNamespaceDeclaration(const XMLAttr& attr) {
        const XMLCh* const prefix = attr.getPrefix();
        const XMLCh* const name = prefix != nullptr && *prefix != 0 ? prefix : attr.getName();
        return name != nullptr && name[0] == u'x' && XMLString::equals(name, XMLUni::fgXMLNSString);
    }

    const XMLCh* namespaceOf(unsigned int uriId) const {
        const XMLCh* const uri = getURIText(uriId);
        return uri != nullptr ? uri : u"";
    }

    // A name met before, in the tree's names: `key` is its qualified name,
    // `prefixLength` the length of the prefix (0 without one).
    struct Recent {
        const void* decl = nullptr;
        std::u16string_view key;
        size_t prefixLength = 0;
        const XmlTreeName* name = nullptr;
    };

    // Whether the qualified name has the prefix.
    static bool hasPrefix(const Recent& recent, std::u16string_view prefix) {
        return recent.prefixLength == prefix.size() && sameName(recent.key.substr(0, prefix.size()), prefix);
    }

    // The tree's one copy of the name, found by its qualified name ("vn:text",
    // or the local name without a prefix).
    const XmlTreeName& lookUp(std::u16string_view prefix, std::u16string_view local, Recent& recent) {
        qualified.assign(prefix);
        if (!prefix.empty()) qualified.push_back(u':');
        qualified.append(local);
        auto found = reader.names.find(std::u16string_view(qualified));
        if (found == reader.names.end()) {
            XmlTreeName name;
            name.qualified = narrow(qualified.c_str());
            const size_t localLength = narrow(std::u16string(local).c_str()).size();
            name.localStart = name.qualified.size() >= localLength ? name.qualified.size() - localLength : 0;
            found = reader.names.emplace(qualified, std::move(name)).first;
        }
        // The map's own key: it stays where it is while the tree lasts.
        recent.key = found->first;
        recent.prefixLength = prefix.size();
        recent.name = &found->second;
        return found->second;
    }

    // A document repeats a few names over and over: the names met last are
    // tried first. An element's local name is its declaration's, so an
    // element of the same declaration and prefix has the same name.
    const XmlTreeName& elementName(const XMLElementDecl& decl, const XMLCh* prefixText) {
        const std::u16string_view prefix = textOf(prefixText);
        const auto at = reinterpret_cast<std::uintptr_t>(&decl);
        Recent& recent = recentElements[((at >> 4) ^ (at >> 10)) % recentElements.size()];
        if (recent.decl == &decl && hasPrefix(recent, prefix)) return *recent.name;
        recent.decl = &decl;
        return lookUp(prefix, textOf(decl.getBaseName()), recent);
    }

    const XmlTreeName& attributeName(const XMLCh* prefixText, const XMLCh* localText) {
        const std::u16string_view prefix = textOf(prefixText);
        const std::u16string_view local = textOf(localText);
        Recent& recent = recentAttributes[local.empty() ? 0
                                                        : (local.size() * 7 + local.front() + local.back() * 3 +
                                                           prefix.size()) %
                                                              recentAttributes.size()];
        if (recent.name != nullptr && hasPrefix(recent, prefix) &&
            sameName(recent.key.substr(prefix.empty() ? 0 : prefix.size() + 1), local)) {
            return *recent.name;
        }
        return lookUp(prefix, local, recent);
    }

    // The value in UTF-8 among the tree's values, after its length.
    void storeValue(const XMLCh* value, XmlTreeAttribute& attribute) {
        if (value == nullptr) return;
        const XMLSize_t length = XMLString::stringLen(value);
        // Most values are ASCII: narrowed while they are copied, the others
        // go through the transcoder.
        char* stored = storeLength(length);
        XMLCh wide = 0;
        for (XMLSize_t i = 0; i < length; ++i) {
            wide |= value[i];
            stored[i] = static_cast<char>(value[i]);
        }
        if (wide < 0x80) {
            attribute.value = stored;
            return;
        }
        const std::string utf8 = toUtf8(value);
        stored = storeLength(utf8.size());
        std::copy(utf8.begin(), utf8.end(), stored);
        attribute.value = stored;
    }

    // Room for a value of the length, after the length itself.
    char* storeLength(size_t length) {
        if (length > std::numeric_limits<std::uint32_t>::max()) tooLarge("characters in an attribute");
        const auto stored = static_cast<std::uint32_t>(length);
        char* run = reader.values.allocate(sizeof stored + length);
        std::memcpy(run, &stored, sizeof stored);
        return run + sizeof stored;
    }

    XmlTreeReader& reader;
    unsigned int rootUriId = 0;
    std::vector<Open> open;
    // The text gathered so far of each open element, by depth; the strings
    // are kept for reuse.
    std::vector<std::u16string> texts;
    std::array<Recent, 64> recentElements{};
    std::array<Recent, 64> recentAttributes{};
    // The qualified name being looked up.
    std::u16string qualified;
};

// Refuses a document type declaration that the entity check did not see in
// the bytes (a document in an encoding the check cannot read).
class DoctypeGuard : public DefaultHandler {
public:
    explicit DoctypeGuard(const bool& checked) : checked(checked) {}

    void startDTD(const XMLCh* const, const XMLCh* const, const XMLCh* const) override {
        if (!checked) {
            std::cout << XmlLoader::UNCHECKED_DOCTYPE << std::endl;
            throw std::logic_error(XmlLoader::VALIDATION_FAILED);
        }
    }

private:
    const bool& checked;
};

// ---------------------------------------------------------------------------
// XmlTreeReader

XmlTreeReader::XmlTreeReader(XMLEntityResolver& resolver, const char* externalSchemaLocation)
    : resolver(resolver),
      externalSchemaLocation(externalSchemaLocation != nullptr ? externalSchemaLocation : ""),
      maxDepth(XmlLoader::MAX_ELEMENT_DEPTH) {
    securityManager.setEntityExpansionLimit(XmlLoader::ENTITY_EXPANSION_LIMIT);
}

XmlTreeReader::~XmlTreeReader() = default;

void XmlTreeReader::clear() {
    elements.clear();
    attributes.clear();
    values.clear();
    texts.clear();
    listMarks.clear();
    names.clear();
    root = nullptr;
    rootNamespaceUri.clear();
    rootPrefixes.clear();
}

namespace {

// A file's bytes as the parser asks for them: a large project file is never
// held whole in memory beside the tree built from it.
class FileByteSource : public XmlTreeByteSource {
public:
    explicit FileByteSource(const boost::filesystem::path& path) : fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
        struct stat info {};
        if (fd >= 0 && (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode))) {
            ::close(fd);
            fd = -1;
        }
    }
    ~FileByteSource() override {
        if (fd >= 0) ::close(fd);
    }
    FileByteSource(const FileByteSource&) = delete;
    FileByteSource& operator=(const FileByteSource&) = delete;

    bool isOpen() const { return fd >= 0; }
    // Whether a read failed; the document then ended there for the parser.
    bool failed() const { return failure; }

    size_t read(char* into, size_t size) override {
        if (fd < 0 || failure) return 0;
        for (;;) {
            const ssize_t n = ::read(fd, into, size);
            if (n >= 0) return static_cast<size_t>(n);
            if (errno != EINTR) break;
        }
        failure = true;
        return 0;
    }

private:
    int fd;
    bool failure = false;
};

}  // namespace

bool XmlTreeReader::importFile(const boost::filesystem::path& path) {
    clear();
    FileByteSource source(path);
    bool ok = source.isOpen() && importStream(source);
    if (!source.isOpen() || source.failed()) {
        clear();
        ok = false;
        std::cout << "Could not read " << path.string() << std::endl;
    }
    return ok;
}

bool XmlTreeReader::importBytes(std::string bytes) {
    XmlLoader::blankControlCharacters(bytes);
    return parse(bytes);
}

namespace {

// Hands the parser the start of a document read already, then the rest as
// it arrives, with its control characters blanked.
class StreamInput : public InputSource {
public:
    StreamInput(const std::string& start, XmlTreeByteSource& rest) : start(start), rest(rest) {
        // Named as the documents read from memory are.
        setSystemId(u"Raw-XML-Doc");
    }

    BinInputStream* makeStream() const override { return new Stream(start, rest); }

private:
    class Stream : public BinInputStream {
    public:
        Stream(const std::string& start, XmlTreeByteSource& rest) : start(start), rest(rest) {}
        XMLFilePos curPos() const override { return position; }
        XMLSize_t readBytes(XMLByte* const toFill, const XMLSize_t maxToRead) override {
            char* const into = reinterpret_cast<char*>(toFill);
            size_t n = 0;
            if (position < start.size()) {
                n = std::min<size_t>(maxToRead, start.size() - position);
                std::memcpy(into, start.data() + position, n);
            } else {
                n = rest.read(into, maxToRead);
                XmlLoader::blankControlCharacters(into, n);
            }
            position += n;
            return n;
        }
        const XMLCh* getContentType() const override { return nullptr; }

    private:
        const std::string& start;
        XmlTreeByteSource& rest;
        XMLFilePos position = 0;
    };

    const std::string& start;
    XmlTreeByteSource& rest;
};

}  // namespace

bool XmlTreeReader::importStream(XmlTreeByteSource& source) {
    // The start of the document, read until it shows that the document has
    // no entities to check; a document that does not show it within its
    // first megabyte is read whole.
    constexpr size_t piece = size_t{1} << 16;
    constexpr size_t longestStart = size_t{1} << 20;
    std::string start;
    for (;;) {
        const size_t at = start.size();
        start.resize(at + piece);
        const size_t n = source.read(start.data() + at, piece);
        start.resize(at + n);
        if (n == 0) return importBytes(std::move(start));
        XmlLoader::blankControlCharacters(start.data() + at, n);
        if (start.size() <= longestStart && XmlLoader::hasNoDoctype(start)) break;
    }
    // The start shows no document type declaration to check.
    doctypeChecked = false;
    return parse([&] { return std::make_unique<StreamInput>(start, source); });
}

bool XmlTreeReader::parse(const std::string& bytes) {
    doctypeChecked = !XmlLoader::hasNoDoctype(bytes);
    return parse([&bytes] {
        XmlLoader::checkEntityExpansion(bytes);
        return XmlLoader::memoryInput(bytes);
    });
}

bool XmlTreeReader::parse(const std::function<std::unique_ptr<InputSource>()>& input) {
    clear();
    tooDeep = false;
    try {
        const std::unique_ptr<InputSource> source = input();

        const auto parser = std::make_unique<XmlTreeBuilder>(*this);
        DoctypeGuard doctypeGuard(doctypeChecked);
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
        std::optional<vn::xml::XStr> location;
        if (!externalSchemaLocation.empty()) {
            location.emplace(externalSchemaLocation);
            parser->setProperty(XMLUni::fgXercesSchemaExternalSchemaLocation, const_cast<XMLCh*>(location->get()));
        }
        parser->setXMLEntityResolver(&resolver);
        parser->setErrorHandler(&errorHandler);
        // The scanner hands its events to the parser only while it has a
        // content handler; the guard's do nothing.
        parser->setContentHandler(&doctypeGuard);
        parser->setLexicalHandler(&doctypeGuard);

        parser->parse(*source);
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

void XmlTreeReader::release(const XmlTreeElement* first, const XmlTreeElement* next) {
    const auto from = listMarks.find(first);
    const auto to = listMarks.find(next);
    if (from == listMarks.end() || to == listMarks.end()) return;
    elements.release(from->second.elements, to->second.elements);
    attributes.release(from->second.attributes, to->second.attributes);
    values.release(from->second.values, to->second.values);
    texts.release(from->second.texts, to->second.texts);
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
