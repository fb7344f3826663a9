#include "loader/XmlLoader.h"

#include <xercesc/dom/DOMXPathException.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax/SAXException.hpp>
#include <xercesc/util/NumberFormatException.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/XMLString.hpp>

#include <boost/algorithm/string/split.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <iterator>
#include <limits>
#include <map>
#include <set>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "loader/XmlNumbers.h"
#include "loader/XmlStrings.h"

using namespace xercesc;
using vn::xml::toUtf8;
using vn::xml::XStr;

const char* const XmlLoader::VALIDATION_FAILED = "Validation of XML failed.";
const char* const XmlLoader::UNCHECKED_DOCTYPE = "A document type declaration in an encoding the entity check cannot read.";

// The DOM builder with a bound on the nesting of elements, which refuses a
// document type declaration that the entity check did not see in the bytes
// (a document in an encoding the check cannot read).
class XmlLoader::Parser : public XercesDOMParser {
public:
    void resetDepth() { depth = 0; }
    void allowDoctype(bool allowed) { doctypeAllowed = allowed; }

    void doctypeDecl(const DTDElementDecl& elemDecl, const XMLCh* const publicId, const XMLCh* const systemId,
                     const bool hasIntSubset, const bool hasExtSubset) override {
        if (!doctypeAllowed) {
            std::cout << UNCHECKED_DOCTYPE << std::endl;
            throw std::logic_error(VALIDATION_FAILED);
        }
        XercesDOMParser::doctypeDecl(elemDecl, publicId, systemId, hasIntSubset, hasExtSubset);
    }

    void startElement(const XMLElementDecl& elemDecl, const unsigned int urlId, const XMLCh* const elemPrefix,
                      const RefVectorOf<XMLAttr>& attrList, const XMLSize_t attrCount, const bool isEmpty,
                      const bool isRoot) override {
        const size_t outside = depth;
        if (outside + 1 > MAX_ELEMENT_DEPTH) {
            std::cout << "Elements nested deeper than " << MAX_ELEMENT_DEPTH << " levels." << std::endl;
            throw std::logic_error(VALIDATION_FAILED);
        }
        depth = outside + 1;
        XercesDOMParser::startElement(elemDecl, urlId, elemPrefix, attrList, attrCount, isEmpty, isRoot);
        // An empty element has ended with this call.
        if (isEmpty) depth = outside;
    }

    void endElement(const XMLElementDecl& elemDecl, const unsigned int urlId, const bool isRoot,
                    const XMLCh* const elemPrefix) override {
        if (depth > 0) --depth;
        XercesDOMParser::endElement(elemDecl, urlId, isRoot, elemPrefix);
    }

private:
    size_t depth = 0;
    bool doctypeAllowed = false;
};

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
      parser(std::make_unique<Parser>()) {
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
    } catch (const SAXException&) {
        // The error handler has printed the parser's message.
        std::cout << VALIDATION_FAILED << std::endl;
    } catch (const OutOfMemoryException&) {
        std::cout << "Out of memory while reading XML." << std::endl;
    }
    document = nullptr;
    root = nullptr;
    return false;
}

std::string XmlLoader::loadFileContent(const boost::filesystem::path& path) {
    // Read once, straight into a buffer of the file's size: a large project
    // file is not worth assembling from chunks.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw std::ios_base::failure("Could not read " + path.string());
    struct FdCloser {
        int fd;
        ~FdCloser() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) throw std::ios_base::failure("Could not read " + path.string());
    std::string bytes;
    // A file that changes while it is read is read to its end all the same.
    size_t capacity = S_ISREG(info.st_mode) && info.st_size > 0 ? static_cast<size_t>(info.st_size) + 1 : size_t{1} << 16;
    size_t used = 0;
    for (;;) {
        if (used == capacity) capacity *= 2;
        bytes.resize(capacity);
        const ssize_t n = ::read(fd, bytes.data() + used, capacity - used);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw std::ios_base::failure("Could not read " + path.string());
        }
        if (n == 0) break;
        used += static_cast<size_t>(n);
    }
    bytes.resize(used);
    blankControlCharacters(bytes);
    return bytes;
}

void XmlLoader::blankControlCharacters(std::string& bytes) { blankControlCharacters(bytes.data(), bytes.size()); }

void XmlLoader::blankControlCharacters(char* data, size_t size) {
    // UTF-8 never uses these byte values inside a multi-byte sequence, so the
    // raw bytes can be cleaned before decoding.
    // Sixteen bytes at a time, without a branch per byte: a project document
    // runs to tens of megabytes.
    using Block = unsigned char __attribute__((vector_size(16)));
    const auto blank = [](Block b) {
        const auto control = reinterpret_cast<Block>((b >= 1) & (b < 0x20) & (b != '\t') & (b != '\n') & (b != '\r'));
        return (b & ~control) | ((Block{} + ' ') & control);
    };
    size_t i = 0;
    for (; i + sizeof(Block) <= size; i += sizeof(Block)) {
        Block b;
        std::memcpy(&b, data + i, sizeof b);
        b = blank(b);
        std::memcpy(data + i, &b, sizeof b);
    }
    for (; i < size; ++i) {
        const unsigned b = static_cast<unsigned char>(data[i]);
        if (b >= 1 && b < 0x20 && b != '\t' && b != '\n' && b != '\r') data[i] = ' ';
    }
}

std::unique_ptr<InputSource> XmlLoader::memoryInput(const std::string& bytes) {
    static const XMLCh bufferId[] = u"Raw-XML-Doc";
    auto source = std::make_unique<MemBufInputSource>(reinterpret_cast<const XMLByte*>(bytes.data()), bytes.size(),
                                                      bufferId, false);
    // The parser reads the caller's bytes in place instead of a copy of them.
    source->setCopyBufToStream(false);
    return source;
}

void XmlLoader::parseFileContent(const std::string& bytes) {
    checkEntityExpansion(bytes);
    const std::unique_ptr<InputSource> source = memoryInput(bytes);
    parser->resetDocumentPool();
    parser->resetDepth();
    parser->allowDoctype(!hasNoDoctype(bytes));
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

// ---------------------------------------------------------------------------
// Entity expansion

namespace {

constexpr std::uint64_t UNBOUNDED = std::numeric_limits<std::uint64_t>::max();

std::uint64_t saturatedAdd(std::uint64_t a, std::uint64_t b) { return a > UNBOUNDED - b ? UNBOUNDED : a + b; }

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Reads the declarations of an internal subset and sums what the document's
// entity references can expand to. Everything that cannot be bounded this
// way (parameter entity references, references in attribute defaults,
// markup the scan does not follow) counts as unbounded: the program's own
// files declare no entities at all.
class EntityScan {
public:
    explicit EntityScan(std::string_view bytes) : bytes(bytes) {}

    std::uint64_t total() {
        size_t at = skipProlog();
        if (at == std::string_view::npos) return 0;
        // "<!DOCTYPE" name, an optional external id, and "[" or ">".
        at += 9;
        for (; at < bytes.size() && bytes[at] != '[' && bytes[at] != '>'; ++at) {
            if (bytes[at] == '"' || bytes[at] == '\'') at = closingQuote(at);
            if (at == std::string_view::npos) return UNBOUNDED;
        }
        if (at >= bytes.size()) return UNBOUNDED;
        if (bytes[at] == '>') return 0;
        at = readSubset(at + 1);
        if (at == std::string_view::npos) return UNBOUNDED;
        if (values.empty()) return 0;
        // Every reference after the subset, wherever it stands.
        std::uint64_t sum = 0;
        for (const std::string_view name : references(bytes.substr(at))) {
            const auto found = values.find(name);
            if (found != values.end()) sum = saturatedAdd(sum, expandedSize(name));
        }
        return sum;
    }

private:
    size_t closingQuote(size_t open) const {
        const size_t close = bytes.find(bytes[open], open + 1);
        return close;
    }

    bool startsAt(size_t at, std::string_view text) const { return bytes.substr(at, text.size()) == text; }

    // The start of "<!DOCTYPE", or npos when the root element comes first.
    size_t skipProlog() const {
        size_t at = 0;
        if (startsAt(0, "\xEF\xBB\xBF")) at = 3;
        while (at < bytes.size()) {
            if (isBlank(bytes[at])) {
                ++at;
            } else if (startsAt(at, "<?")) {
                at = bytes.find("?>", at + 2);
                if (at == std::string_view::npos) return at;
                at += 2;
            } else if (startsAt(at, "<!--")) {
                at = bytes.find("-->", at + 4);
                if (at == std::string_view::npos) return at;
                at += 3;
            } else if (startsAt(at, "<!DOCTYPE")) {
                return at;
            } else {
                return std::string_view::npos;
            }
        }
        return std::string_view::npos;
    }

    // Reads the declarations up to the closing "]"; the position after it,
    // npos when the subset cannot be bounded.
    size_t readSubset(size_t at) {
        while (at < bytes.size()) {
            const char c = bytes[at];
            if (isBlank(c)) {
                ++at;
            } else if (c == ']') {
                return at + 1;
            } else if (startsAt(at, "<!--")) {
                at = bytes.find("-->", at + 4);
                if (at == std::string_view::npos) return at;
                at += 3;
            } else if (startsAt(at, "<?")) {
                at = bytes.find("?>", at + 2);
                if (at == std::string_view::npos) return at;
                at += 2;
            } else if (startsAt(at, "<!ENTITY")) {
                at = readEntity(at + 8);
                if (at == std::string_view::npos) return at;
            } else if (startsAt(at, "<!")) {
                // ELEMENT, ATTLIST, NOTATION: literals must hold no references.
                size_t end = at + 2;
                for (; end < bytes.size() && bytes[end] != '>'; ++end) {
                    if (bytes[end] == '"' || bytes[end] == '\'') {
                        const size_t close = closingQuote(end);
                        if (close == std::string_view::npos) return close;
                        if (bytes.substr(end, close - end).find('&') != std::string_view::npos) {
                            return std::string_view::npos;
                        }
                        end = close;
                    }
                }
                if (end >= bytes.size()) return std::string_view::npos;
                at = end + 1;
            } else {
                return std::string_view::npos;
            }
        }
        return std::string_view::npos;
    }

    size_t readEntity(size_t at) {
        auto skipBlanks = [&] {
            while (at < bytes.size() && isBlank(bytes[at])) ++at;
        };
        skipBlanks();
        bool parameter = false;
        if (at < bytes.size() && bytes[at] == '%') {
            parameter = true;
            ++at;
            skipBlanks();
        }
        const size_t nameStart = at;
        while (at < bytes.size() && !isBlank(bytes[at]) && bytes[at] != '"' && bytes[at] != '\'' && bytes[at] != '>') {
            ++at;
        }
        const std::string_view name = bytes.substr(nameStart, at - nameStart);
        skipBlanks();
        if (name.empty() || at >= bytes.size()) return std::string_view::npos;
        std::string_view value;
        if (bytes[at] == '"' || bytes[at] == '\'') {
            const size_t close = closingQuote(at);
            if (close == std::string_view::npos) return close;
            value = bytes.substr(at + 1, close - at - 1);
            at = close + 1;
        }
        // An external entity is never loaded: it expands to nothing here.
        for (; at < bytes.size() && bytes[at] != '>'; ++at) {
            if (bytes[at] == '"' || bytes[at] == '\'') {
                at = closingQuote(at);
                if (at == std::string_view::npos) return at;
            }
        }
        if (at >= bytes.size()) return std::string_view::npos;
        // The first declaration of a name counts, as for the parser.
        if (!parameter) values.emplace(name, value);
        return at + 1;
    }

    // The names of the general entity references in the text ("&name;"),
    // character references left out.
    static std::vector<std::string_view> references(std::string_view text) {
        std::vector<std::string_view> names;
        for (size_t at = text.find('&'); at != std::string_view::npos; at = text.find('&', at + 1)) {
            if (at + 1 < text.size() && text[at + 1] == '#') continue;
            const size_t end = text.find(';', at + 1);
            if (end == std::string_view::npos) break;
            const std::string_view name = text.substr(at + 1, end - at - 1);
            if (name.find_first_of(" \t\r\n&<>\"'") != std::string_view::npos) continue;
            names.push_back(name);
        }
        return names;
    }

    // What the entity expands to in the end, its own references included;
    // unbounded for a cycle. Depth first without recursion.
    std::uint64_t expandedSize(std::string_view start) {
        if (auto known = sizes.find(start); known != sizes.end()) return known->second;
        struct Frame {
            std::string_view name;
            std::vector<std::string_view> refs;
            size_t next = 0;
            std::uint64_t size = 0;
        };
        std::set<std::string_view> open{start};
        std::vector<Frame> stack;
        stack.push_back({start, references(values.at(start)), 0, values.at(start).size()});
        while (!stack.empty()) {
            Frame& frame = stack.back();
            if (frame.next == frame.refs.size()) {
                sizes[frame.name] = frame.size;
                open.erase(frame.name);
                const std::uint64_t done = frame.size;
                stack.pop_back();
                if (!stack.empty()) stack.back().size = saturatedAdd(stack.back().size, done);
                continue;
            }
            const std::string_view ref = frame.refs[frame.next++];
            const auto value = values.find(ref);
            if (value == values.end()) continue;
            if (auto known = sizes.find(ref); known != sizes.end()) {
                frame.size = saturatedAdd(frame.size, known->second);
                continue;
            }
            if (!open.insert(ref).second) {
                frame.size = UNBOUNDED;
                continue;
            }
            stack.push_back({ref, references(value->second), 0, value->second.size()});
        }
        return sizes[start];
    }

    std::string_view bytes;
    std::map<std::string_view, std::string_view> values;
    std::map<std::string_view, std::uint64_t> sizes;
};

}  // namespace

void XmlLoader::checkEntityExpansion(std::string_view bytes) {
    const std::uint64_t total = EntityScan(bytes).total();
    if (total > MAX_ENTITY_TEXT) {
        std::cout << "Entity references expand to more than " << MAX_ENTITY_TEXT << " bytes." << std::endl;
        throw std::logic_error(VALIDATION_FAILED);
    }
}

bool XmlLoader::hasNoDoctype(std::string_view start) {
    // The prolog as checkEntityExpansion reads it.
    constexpr std::string_view bom = "\xEF\xBB\xBF";
    constexpr std::string_view doctype = "<!DOCTYPE";
    const auto startsAt = [start](size_t at, std::string_view text) { return start.substr(at, text.size()) == text; };
    size_t at = 0;
    if (start.size() < bom.size() && bom.substr(0, start.size()) == start) return false;
    if (startsAt(0, bom)) at = bom.size();
    while (at < start.size()) {
        if (isBlank(start[at])) {
            ++at;
        } else if (startsAt(at, "<?")) {
            at = start.find("?>", at + 2);
            if (at == std::string_view::npos) return false;
            at += 2;
        } else if (startsAt(at, "<!--")) {
            at = start.find("-->", at + 4);
            if (at == std::string_view::npos) return false;
            at += 3;
        } else {
            // Too little to tell a declaration or comment from anything else.
            if (start.size() - at < doctype.size()) return false;
            return !startsAt(at, doctype);
        }
    }
    return false;
}
