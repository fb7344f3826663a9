#pragma once
// What an exporter needs to write a formatted document: paragraphs of named
// kinds, runs of UTF-8 text with character attributes, breaks and headings.
// Every operation returns the builder for chaining and works only on a named
// builder.
#include <cstdint>
#include <string>

class DocumentBuilder {
public:
    virtual ~DocumentBuilder() = default;

    virtual DocumentBuilder& addText(std::string text) & = 0;
    // Attributes: 1 bold, 2 italic, 4 underline, 8 strikethrough, 16 grey
    // highlight.
    virtual DocumentBuilder& addText(std::string text, std::uint8_t style) & = 0;
    virtual DocumentBuilder& newPage() & = 0;
    virtual DocumentBuilder& newStandardParagraph() & = 0;
    virtual DocumentBuilder& newMemoParagraph() & = 0;
    virtual DocumentBuilder& newCommentParagraph() & = 0;
    virtual DocumentBuilder& newLine() & = 0;
    virtual DocumentBuilder& insertTitle(std::string text) & = 0;
    virtual DocumentBuilder& insertSubtitle(std::string text) & = 0;
    // Levels 1 to 4; 0 counts as 1, anything above 4 as 4.
    virtual DocumentBuilder& insertHeading(std::string text, std::uint8_t level) & = 0;
};
