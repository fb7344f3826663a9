#include "import/DocxHandlers.h"

#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/sax2/Attributes.hpp>

#include <boost/make_shared.hpp>

#include <algorithm>
#include <string_view>

using namespace xercesc;

namespace {

// The transitional and the strict namespace of word-processing markup.
constexpr std::u16string_view W_TRANSITIONAL = u"http://schemas.openxmlformats.org/wordprocessingml/2006/main";
constexpr std::u16string_view W_STRICT = u"http://purl.oclc.org/ooxml/wordprocessingml/main";

std::u16string_view view(const XMLCh* text) {
    return text == nullptr ? std::u16string_view() : std::u16string_view(text);
}

// Whether the terminated text is the expected one, read no further than
// its terminator.
bool equals(const XMLCh* text, std::u16string_view expected) {
    if (text == nullptr) return expected.empty();
    for (size_t i = 0; i < expected.size(); ++i) {
        if (text[i] != expected[i]) return false;
    }
    return text[expected.size()] == 0;
}

bool isWordNamespace(const XMLCh* uri) { return equals(uri, W_TRANSITIONAL) || equals(uri, W_STRICT); }

// The local name of a word-processing element; empty for other namespaces.
std::u16string_view wordName(const XMLCh* uri, const XMLCh* localName) {
    return isWordNamespace(uri) ? view(localName) : std::u16string_view();
}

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

// The value of the word-processing attribute, or null.
const XMLCh* wordAttribute(const Attributes& attributes, std::u16string_view name) {
    for (XMLSize_t i = 0; i < attributes.getLength(); ++i) {
        if (isWordNamespace(attributes.getURI(i)) && view(attributes.getLocalName(i)) == name) {
            return attributes.getValue(i);
        }
    }
    return nullptr;
}

// The command of a character property element, unknown for other elements.
CommandEnum propertyCommand(std::u16string_view name) {
    if (name == u"b") return CE_BOLD;
    if (name == u"i") return CE_ITALIC;
    if (name == u"u") return CE_UNDERLINE;
    if (name == u"strike") return CE_STRIKETHROUGH;
    return CE_UNKNOWN;
}

// A property is on unless its value switches it off.
bool isOn(const Attributes& attributes) {
    const auto value = view(wordAttribute(attributes, u"val"));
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

void DocxStylesHandler::startElement(const XMLCh* uri, const XMLCh* localName, const XMLCh*,
                                     const Attributes& attributes) {
    const auto name = wordName(uri, localName);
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

void DocxStylesHandler::newStyle(const Attributes& attributes) {
    const XMLCh* id = wordAttribute(attributes, u"styleId");
    if (id == nullptr) return;
    styles.push_back(currentStyle);
    currentStyle = DocxStyle(utf8(id));
}

void DocxStylesHandler::endDocument() {
    styles.push_back(currentStyle);
    // The first one collected what came before the first named style.
    styles.erase(styles.begin());
}

void DocxStylesHandler::fatalError(const SAXParseException& e) { throw e; }

// ---------------------------------------------------------------------------
// DocxDocumentHandler

DocxDocumentHandler::DocxDocumentHandler(const std::vector<DocxStyle>& styles) : styles(styles) {}

const DocxStyle& DocxDocumentHandler::findStyle(const std::string& id, const DocxStyle& otherwise) const {
    const auto found =
        std::find_if(styles.begin(), styles.end(), [&id](const DocxStyle& s) { return s.getStyleId() == id; });
    return found == styles.end() ? otherwise : *found;
}

void DocxDocumentHandler::startElement(const XMLCh* uri, const XMLCh* localName, const XMLCh*,
                                       const Attributes& attributes) {
    if (skipping) return;
    inText = false;
    const auto name = wordName(uri, localName);
    if (name.empty()) return;
    if (name == u"drawing" || name == u"instrText" || name == u"object") {
        skipping = true;
    } else if (name == u"p") {
        paragraphStyle = DocxStyle();
    } else if (name == u"pStyle") {
        paragraphStyle = findStyle(utf8(wordAttribute(attributes, u"val")), paragraphStyle);
    } else if (name == u"rStyle") {
        runStyle = findStyle(utf8(wordAttribute(attributes, u"val")), runStyle);
    } else if (const CommandEnum command = propertyCommand(name); command != CE_UNKNOWN) {
        if (isOn(attributes)) {
            runStyle.add(command);
        } else {
            runStyle.remove(command);
        }
    } else if (name == u"r") {
        runStyle = paragraphStyle;
    } else if (name == u"t") {
        inText = true;
        for (const auto& command : runStyle.getStyleCommands()) document.startCommand(command->getCommandEnum());
    } else if (name == u"br") {
        // A typed break (page, column) carries attributes; a line break none.
        if (attributes.getLength() == 0) document.addText("\n");
    } else if (name == u"cr") {
        document.addText("\n");
    } else if (name == u"tab") {
        // With attributes it is a tab stop of the paragraph's properties.
        if (attributes.getLength() == 0) document.addText("\t");
    }
}

void DocxDocumentHandler::endElement(const XMLCh* uri, const XMLCh* localName, const XMLCh*) {
    inText = false;
    const auto name = wordName(uri, localName);
    if (name.empty()) return;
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
    buffer.clear();
    appendUtf8(buffer, chars, length);
    document.addText(buffer);
}

void DocxDocumentHandler::fatalError(const SAXParseException& e) { throw e; }
