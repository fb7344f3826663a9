#pragma once
// One paragraph of a DOCX main document part, built up as WordprocessingML:
// a style id, raw paragraph properties and the runs appended so far. The
// paragraph does all escaping of the text it is given.
#include <cstddef>
#include <cstdint>
#include <string>

class DocxParagraph {
public:
    // Run attributes; bits above HIGHLIGHT have no element.
    static constexpr std::uint8_t BOLD = 1;
    static constexpr std::uint8_t ITALIC = 2;
    static constexpr std::uint8_t UNDERLINE = 4;
    static constexpr std::uint8_t STRIKETHROUGH = 8;
    static constexpr std::uint8_t HIGHLIGHT = 16;

    DocxParagraph();

    void setStyle(const std::string& styleId) { style = styleId; }
    const std::string& getStyle() const { return style; }
    // Appended after the style reference, unchecked.
    void addProperty(const std::string& xml) { properties += xml; }
    // One run holding the UTF-8 text; an empty text still gives a run.
    void appendText(std::string text, std::uint8_t attributes);
    void addLineBreak();
    void addTab();
    void addPageBreak();
    // True while no run, break or tab was appended.
    bool isEmpty() const { return content.empty(); }
    std::string toString() const;
    size_t getHeldBytes() const { return content.size() + properties.size() + style.size(); }
    // The w:t element of the text, escaped. Control characters that XML
    // cannot carry (all below U+0020 but tab, line feed and carriage return,
    // and U+FFFE, U+FFFF) become blanks.
    static std::string getTextElement(std::string text);

private:
    std::string content;
    std::string properties;
    std::string style;
};
