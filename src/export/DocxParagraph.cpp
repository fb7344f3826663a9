/*
 * Builds a paragraph's XML as text: each append method adds one finished run to the content, and
 * toString wraps style, properties and content into the paragraph element. Text passes through
 * getTextElement, which escapes it, while style and properties go in as they are.
 */
#include "export/DocxParagraph.h"

namespace {

// Copies the text once from left to right, so inserted text is not searched again. The searched
// string must not be empty, or the search would never advance.
void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    std::string out;
    out.reserve(text.size());
    size_t start = 0;
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, start)) {
        out.append(text, start, at - start);
        out += to;
        start = at + from.size();
    }
    // After a match, start is at least 1, so 0 means nothing was found and the text can stay
    // untouched.
    if (start == 0) return;
    out.append(text, start, std::string::npos);
    text.swap(out);
}

// Characters that may not stand in XML text become blanks, as an office
// program writes them.
void blankForbiddenCharacters(std::string& text) {
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') {
            text[i] = ' ';
        } else if (c == 0xEF && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0xBF &&
                   (static_cast<unsigned char>(text[i + 2]) == 0xBE ||
                    static_cast<unsigned char>(text[i + 2]) == 0xBF)) {
            // U+FFFE and U+FFFF take three bytes in UTF-8; all three give way to a single blank,
            // and the loop goes on behind it.
            text.replace(i, 3, " ");
        }
    }
}

}  // namespace

DocxParagraph::DocxParagraph() : style("vnStandard") {}

void DocxParagraph::appendText(std::string text, std::uint8_t attributes) {
    content += "<w:r>";
    if (attributes != 0) {
        // The attributes are bits that combine: 3 gives bold and italic.
        content += "<w:rPr>";
        if (attributes & BOLD) content += "<w:b/>";
        if (attributes & ITALIC) content += "<w:i/>";
        if (attributes & UNDERLINE) content += "<w:u w:val=\"single\"/>";
        if (attributes & STRIKETHROUGH) content += "<w:strike/>";
        if (attributes & HIGHLIGHT) content += "<w:highlight w:val=\"lightGray\"/>";
        content += "</w:rPr>";
    }
    content += getTextElement(std::move(text));
    content += "</w:r>";
}

void DocxParagraph::addLineBreak() {
    content += "<w:r><w:br/></w:r>";
}

void DocxParagraph::addTab() {
    content += "<w:r><w:tab/></w:r>";
}

void DocxParagraph::addPageBreak() {
    content += "<w:r><w:br w:type=\"page\"/></w:r>";
}

std::string DocxParagraph::toString() const {
    return "<w:p><w:pPr><w:pStyle w:val=\"" + style + "\"/>" + properties + "</w:pPr>" + content + "</w:p>";
}

std::string DocxParagraph::getTextElement(std::string text) {
    // The ampersand first, so that the entities made later stay as they are.
    replaceAll(text, "&", "&amp;");
    replaceAll(text, "<", "&lt;");
    replaceAll(text, ">", "&gt;");
    replaceAll(text, "'", "&apos;");
    replaceAll(text, "\"", "&quot;");
    blankForbiddenCharacters(text);
    // Without the preserve attribute, blanks at the start or end of a run could be lost, and with
    // them the gap between neighbouring runs.
    return "<w:t xml:space=\"preserve\">" + text + "</w:t>";
}
