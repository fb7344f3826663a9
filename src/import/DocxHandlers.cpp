/*
 * Turns the SAX events of a DOCX part into styles or into a formatted text. DocxPartHandler takes
 * the start and end tags, keeps the namespace bindings in step with the open elements and passes
 * the local name on, empty when the element is not a word-processing one. DocxStylesHandler
 * gathers commands per style id, and its result is complete only after endDocument.
 * DocxDocumentHandler looks those styles up by id, so the styles have to be parsed first; it
 * derives the run style from paragraph style, character style and direct properties and starts its
 * commands when a text element opens.
 */
#include "import/DocxHandlers.h"

#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/sax2/Attributes.hpp>

#include <boost/make_shared.hpp>

#include <algorithm>
#include <stdexcept>
#include <string_view>

#include "loader/XmlLoader.h"
#include "loader/XmlStrings.h"
#include "utils/RefusedFile.h"

using namespace xercesc;

namespace {

// The transitional and the strict namespace of word-processing markup.
constexpr std::u16string_view W_TRANSITIONAL = u"http://schemas.openxmlformats.org/wordprocessingml/2006/main";
constexpr std::u16string_view W_STRICT = u"http://purl.oclc.org/ooxml/wordprocessingml/main";

// The null test is needed because a string view must not be built from a null pointer; a missing
// attribute value thus reads as empty.
std::u16string_view view(const XMLCh* text) {
    return text == nullptr ? std::u16string_view() : std::u16string_view(text);
}

// Whether the terminated text is the expected one, read no further than
// its terminator.
bool equals(const XMLCh* text, std::u16string_view expected) {
    if (text == nullptr) return expected.empty();
    // A text shorter than the expected one differs at its terminator, so the loop returns there
    // and does not read past the end.
    for (size_t i = 0; i < expected.size(); ++i) {
        if (text[i] != expected[i]) return false;
    }
    return text[expected.size()] == 0;
}

bool isWordNamespace(const XMLCh* uri) { return equals(uri, W_TRANSITIONAL) || equals(uri, W_STRICT); }

// Appends UTF-16 as UTF-8. A surrogate pair becomes one character: D83D DE00 gives 0x10000 + (0x3D
// << 10) + 0x200 = 0x1F600, written in four bytes. A surrogate without its partner becomes U+FFFD,
// so the output stays valid UTF-8.
void appendUtf8(std::string& out, const XMLCh* chars, XMLSize_t length) {
    for (XMLSize_t i = 0; i < length; ++i) {
        std::uint32_t u = chars[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < length && chars[i + 1] >= 0xDC00 && chars[i + 1] <= 0xDFFF) {
            u = 0x10000 + ((u - 0xD800) << 10) + (chars[++i] - 0xDC00);
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            u = 0xFFFD;
        }
        if (u < 0x80) {
            out += static_cast<char>(u);
        } else if (u < 0x800) {
            out += static_cast<char>(0xC0 | (u >> 6));
            out += static_cast<char>(0x80 | (u & 0x3F));
        } else if (u < 0x10000) {
            // U+2029, for example, gives E2 80 A9, the bytes that endWordElement writes at the end
            // of a paragraph.
            out += static_cast<char>(0xE0 | (u >> 12));
            out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (u & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (u >> 18));
            out += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (u & 0x3F));
        }
    }
}

std::string utf8(const XMLCh* text) {
    std::string out;
    if (text != nullptr) appendUtf8(out, text, std::char_traits<char16_t>::length(text));
    return out;
}

// The command of a character property element, unknown for other elements.
CommandEnum propertyCommand(std::u16string_view name) {
    if (name == u"b") return CE_BOLD;
    if (name == u"i") return CE_ITALIC;
    if (name == u"u") return CE_UNDERLINE;
    if (name == u"strike") return CE_STRIKETHROUGH;
    return CE_UNKNOWN;
}

constexpr std::u16string_view XMLNS = u"xmlns";
constexpr std::u16string_view XML = u"xml";

}  // namespace

// ---------------------------------------------------------------------------
// DocxPartHandler

const XMLCh* DocxPartHandler::WordAttributes::value(std::u16string_view localName) const {
    // Attributes without a prefix are stored with word false, so a plain "val" is not found here,
    // while "w:val" is when w is bound to the word-processing namespace.
    for (const Attribute& attribute : attributes) {
        if (attribute.word && attribute.localName == localName) return attribute.value;
    }
    return nullptr;
}

bool DocxPartHandler::isWord(std::u16string_view qualifiedName, bool attribute,
                             std::u16string_view& localName) const {
    const size_t colon = qualifiedName.find(u':');
    const std::u16string_view prefix =
        colon == std::u16string_view::npos ? std::u16string_view() : qualifiedName.substr(0, colon);
    // "w:val" splits into prefix "w" and local name "val". The local name is set even when the
    // result is false, and it points into the qualified name, so it must not outlive that string.
    localName = colon == std::u16string_view::npos ? qualifiedName : qualifiedName.substr(colon + 1);
    // An attribute without a prefix is in no namespace; "xml" is bound for
    // good to a namespace of its own.
    if (prefix.empty() && attribute) return false;
    if (prefix == XML) return false;
    const auto found = bindings.find(prefix);
    // A stack is empty once the elements that declared the prefix have closed, because the map
    // keeps the key. An element without a prefix and without a default namespace is merely
    // foreign; a named prefix without a binding ends the parse.
    if (found == bindings.end() || found->second.empty()) {
        if (prefix.empty()) return false;
        throw std::runtime_error("Undeclared namespace prefix in a DOCX part");
    }
    // The innermost declaration is the last one pushed and hides the outer ones.
    return found->second.back() == Namespace::WORD;
}

void DocxPartHandler::startElement(const XMLCh*, const XMLCh*, const XMLCh* qualifiedName,
                                   const Attributes& attributes) {
    if (openElements.size() >= XmlLoader::MAX_ELEMENT_DEPTH) {
        throw RefusedFile("FILE_NESTED_TOO_DEEP", "Elements of a DOCX part nested deeper than " +
                                                      std::to_string(XmlLoader::MAX_ELEMENT_DEPTH) + " levels");
    }
    // Notes the length of the list before this element adds its own prefixes, so that endElement
    // knows how far to take them back.
    openElements.push_back(declared.size());
    const XMLSize_t count = attributes.getLength();
    // The element's own declarations hold for its name and its attributes.
    for (XMLSize_t i = 0; i < count; ++i) {
        const std::u16string_view name = view(attributes.getQName(i));
        if (name.substr(0, XMLNS.size()) != XMLNS) continue;
        std::u16string prefix;
        // "xmlns" alone declares the empty prefix and "xmlns:w" declares "w"; a name such as
        // "xmlnsx" is an ordinary attribute and is left to the second loop.
        if (name.size() > XMLNS.size()) {
            if (name[XMLNS.size()] != u':') continue;
            prefix = name.substr(XMLNS.size() + 1);
        }
        const XMLCh* uri = attributes.getValue(i);
        bindings[prefix].push_back(isWordNamespace(uri) ? Namespace::WORD : Namespace::OTHER);
        declared.push_back(std::move(prefix));
    }
    // One object serves all elements, which spares an allocation per tag. It holds pointers into
    // the parser's strings, so a handler must copy what it wants to keep beyond the call.
    current.attributes.clear();
    for (XMLSize_t i = 0; i < count; ++i) {
        const std::u16string_view name = view(attributes.getQName(i));
        if (name.substr(0, XMLNS.size()) == XMLNS && (name.size() == XMLNS.size() || name[XMLNS.size()] == u':')) {
            continue;
        }
        std::u16string_view local;
        const bool word = isWord(name, true, local);
        current.attributes.push_back({local, attributes.getValue(i), word});
    }
    std::u16string_view local;
    const bool word = isWord(view(qualifiedName), false, local);
    // Foreign elements are reported too, with an empty name, because the document handler has to
    // leave its text state on any tag.
    startWordElement(word ? local : std::u16string_view(), current);
}

void DocxPartHandler::endElement(const XMLCh*, const XMLCh*, const XMLCh* qualifiedName) {
    std::u16string_view local;
    // The name is resolved before the bindings are taken back, since the element may itself have
    // declared the prefix it uses.
    const bool word = isWord(view(qualifiedName), false, local);
    endWordElement(word ? local : std::u16string_view());
    if (openElements.empty()) return;
    // With two prefixes declared outside and one here, the stored start is 2, so only the third
    // binding is popped. The look-up cannot fail: startElement made the entry, and entries are not
    // erased.
    for (size_t i = declared.size(); i > openElements.back(); --i) bindings.find(declared[i - 1])->second.pop_back();
    declared.resize(openElements.back());
    openElements.pop_back();
}

void DocxPartHandler::startDTD(const XMLCh*, const XMLCh*, const XMLCh*) {
    if (!doctypeAllowed) throw std::runtime_error("A DOCX part with a document type declaration that was not checked");
}

void DocxPartHandler::fatalError(const SAXParseException& e) {
    // The parser's bound on the number of entity expansions (the reader's
    // security manager) ends the parse with a message of its own.
    if (vn::xml::toUtf8(e.getMessage()).find("entity expansions in the document") != std::string::npos) {
        throw RefusedFile("FILE_ENTITIES_TOO_LARGE", "Entity references of a DOCX part expanded more than " +
                                                         std::to_string(XmlLoader::ENTITY_EXPANSION_LIMIT) + " times");
    }
    throw e;
}

namespace {

// A property is on unless its value switches it off.
template <typename Attributes>
bool isOn(const Attributes& attributes) {
    // A missing value reads as empty and so counts as on: <w:b/> is bold, <w:b w:val="0"/> is not.
    // "none" is the value that switches an underline off.
    const auto value = view(attributes.value(u"val"));
    return value != u"0" && value != u"false" && value != u"off" && value != u"none";
}

}  // namespace

// ---------------------------------------------------------------------------
// DocxStyle

void DocxStyle::add(CommandEnum command) { styleCommands.push_back(boost::make_shared<ControlCommand>(command)); }

void DocxStyle::remove(CommandEnum command) {
    std::erase_if(styleCommands, [command](const vn::rtf::CommandPtr& c) { return c->getCommandEnum() == command; });
}

// ---------------------------------------------------------------------------
// DocxStylesHandler

DocxStylesHandler::DocxStylesHandler() = default;

void DocxStylesHandler::startWordElement(std::u16string_view name, const WordAttributes& attributes) {
    if (name.empty()) return;
    if (name == u"style") {
        newStyle(attributes);
    } else if (const CommandEnum command = propertyCommand(name); command != CE_UNKNOWN) {
        if (isOn(attributes)) {
            currentStyle.add(command);
        } else {
            currentStyle.remove(command);
        }
    }
}

void DocxStylesHandler::newStyle(const WordAttributes& attributes) {
    const XMLCh* id = attributes.value(u"styleId");
    if (id == nullptr) return;
    // A style is stored when the next one begins, since its properties follow its start tag. The
    // copy made at the first named style is the unnamed collector that endDocument drops.
    styles.push_back(currentStyle);
    currentStyle = DocxStyle(utf8(id));
}

void DocxStylesHandler::endDocument() {
    // Stores the last style, which no further start tag has pushed. For styles A and B the list is
    // then unnamed, A, B; with no style at all it holds just the unnamed one, so the erase below
    // has an element to remove.
    styles.push_back(currentStyle);
    // The first one collected what came before the first named style.
    styles.erase(styles.begin());
}

// ---------------------------------------------------------------------------
// DocxDocumentHandler

DocxDocumentHandler::DocxDocumentHandler(const std::vector<DocxStyle>& styles) : styles(styles) {}

// The first style with the id wins. An unknown id returns the fallback, for which the callers pass
// the style they are about to assign, so it stays as it was.
const DocxStyle& DocxDocumentHandler::findStyle(const std::string& id, const DocxStyle& otherwise) const {
    const auto found =
        std::find_if(styles.begin(), styles.end(), [&id](const DocxStyle& s) { return s.getStyleId() == id; });
    return found == styles.end() ? otherwise : *found;
}

void DocxDocumentHandler::startWordElement(std::u16string_view name, const WordAttributes& attributes) {
    if (skipping) return;
    inText = false;
    if (name.empty()) return;
    if (name == u"drawing" || name == u"instrText" || name == u"object") {
        skipping = true;
    } else if (name == u"p") {
        paragraphStyle = DocxStyle();
    } else if (name == u"pStyle") {
        paragraphStyle = findStyle(utf8(attributes.value(u"val")), paragraphStyle);
    } else if (name == u"rStyle") {
        // The found style replaces the commands taken from the paragraph instead of joining them;
        // direct properties that follow then change the result.
        runStyle = findStyle(utf8(attributes.value(u"val")), runStyle);
    } else if (const CommandEnum command = propertyCommand(name); command != CE_UNKNOWN) {
        if (isOn(attributes)) {
            runStyle.add(command);
        } else {
            runStyle.remove(command);
        }
    } else if (name == u"r") {
        // Also discards what properties outside a run, such as those of the paragraph mark, have
        // put into runStyle.
        runStyle = paragraphStyle;
    } else if (name == u"t") {
        inText = true;
        // Commands start here and not at the run's start tag, because the run's properties are
        // only known once its text begins.
        for (const auto& command : runStyle.getStyleCommands()) document.startCommand(command->getCommandEnum());
    } else if (name == u"br") {
        // A typed break (page, column) carries attributes; a line break none.
        if (attributes.empty()) document.addText("\n");
    } else if (name == u"cr") {
        document.addText("\n");
    } else if (name == u"tab") {
        // With attributes it is a tab stop of the paragraph's properties.
        if (attributes.empty()) document.addText("\t");
    }
}

void DocxDocumentHandler::endWordElement(std::u16string_view name) {
    inText = false;
    if (name.empty()) return;
    // This method does not return early while skipping, as startWordElement does, because the end
    // tag is what clears the flag.
    if (name == u"drawing" || name == u"instrText" || name == u"object") {
        skipping = false;
    } else if (name == u"r") {
        for (const auto& command : runStyle.getStyleCommands()) document.stopCommand(command->getCommandEnum());
    } else if (name == u"p") {
        document.addText("\xE2\x80\xA9");
    }
}

void DocxDocumentHandler::characters(const XMLCh* chars, XMLSize_t length) {
    if (skipping || !inText) return;
    // The parser may deliver one text in several calls; each piece is appended to the document,
    // and the buffer is reused only for its memory.
    buffer.clear();
    appendUtf8(buffer, chars, length);
    document.addText(buffer);
}
