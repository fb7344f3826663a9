#pragma once
// One self-contained XHTML 1.0 Strict page of a text: numbered paragraphs,
// codings as stacked coloured underlines with links to their codes,
// commented passages with their memos, the text's memo and the code system.
#include <boost/shared_ptr.hpp>

#include <list>
#include <map>
#include <string>
#include <vector>

#include "data/Passage.h"

class Code;
class Coding;
class Document;
class Memo;
class Project;
class Text;

// The style classes and anchor of one code, from its colour number and
// coordinate.
class CodeStyle {
public:
    CodeStyle() = default;
    CodeStyle(int colourNumber, const std::vector<int>& coordinate);

    const std::string& getCoordinate() const { return coordinate; }
    const std::string& getCodeId() const { return codeId; }
    const std::string& getBorderStyle() const { return borderStyle; }
    const std::string& getBackgroundStyle() const { return backgroundStyle; }
    const std::string& getTextStyle() const { return textStyle; }
    const std::string& getIndentStyle() const { return indentStyle; }
    bool operator<(const CodeStyle& other) const { return codeId < other.codeId; }

    // The numbers joined by "-".
    static std::string buildCoordinate(const std::vector<int>& coordinate);

private:
    std::string coordinate;
    std::string codeId = "c_0";
    std::string borderStyle = "bc0";
    std::string backgroundStyle = "bgc0";
    std::string textStyle = "tc0";
    std::string indentStyle = "indent-level0";
};

// A run of one combination of character styles (the OR of the style bits).
class StyledPassage : public Passage {
public:
    StyledPassage(const boost::shared_ptr<Document>& document, const Range& range, int style)
        : Passage(document, range), style(style) {}

    Passage* clone() override { return new StyledPassage(document, range, style); }
    int getType() const override { return PassageType::STYLED_PASSAGE; }
    int getStyle() const { return style; }

    // The maximal runs of one style combination, in position order, without
    // paragraph separators at their ends.
    static std::list<boost::shared_ptr<StyledPassage>> createStyledPassages(const boost::shared_ptr<Document>& document);

private:
    int style;
};

// The order of passages that start at one position: the longer first; a
// comment before others; a styled run before a coding; codings by their
// codes' places in the code tree.
class PassageComparator {
public:
    bool operator()(const boost::shared_ptr<Passage>& a, const boost::shared_ptr<Passage>& b) const;
};

class XhtmlWriter {
public:
    struct PositionTag {
        boost::shared_ptr<Passage> passage;
        bool start;
    };
    using PositionTags = std::map<int, std::vector<PositionTag>>;

    explicit XhtmlWriter(const boost::shared_ptr<Project>& project);

    std::string write(const boost::shared_ptr<Text>& text);

    std::string buildHtmlIntro() const;
    std::string buildHtmlOuttro() const;
    std::string buildHtmlHead() const;
    std::string buildScriptPart() const;
    std::string buildStylePart() const;
    std::string buildColorStyles() const;
    std::string buildStyleStyles() const;
    std::string buildHtmlBody(const boost::shared_ptr<Text>& text);
    std::string buildCodeSystem();
    std::string buildCodeEntry(const boost::shared_ptr<Code>& code);

    // UTF-8 with the markup characters and quotes escaped, paragraph
    // separators removed and characters that XML does not allow written as
    // blanks.
    static std::string asXhtmlString(const std::wstring& text);
    static std::string getPrefAsXhtml(const std::string& key);

    static PositionTags buildPositionTagMap(const boost::shared_ptr<Document>& document);
    std::string buildDocument(const boost::shared_ptr<Document>& document);
    std::string buildCodeLinks(const std::vector<boost::shared_ptr<Coding>>& codings);
    std::string buildSingleCodeLink(const boost::shared_ptr<Coding>& coding);
    static bool isLastCoding(const boost::shared_ptr<Passage>& coding, const std::vector<PositionTag>& entries);
    static std::string buildStyleIntro(int style);
    static std::string buildCommentMemoIntro() { return "<span class=\"memo\">"; }
    // The lowest free row from 1 to 6, marked taken; -1 when all are taken.
    static int getFreeLine(bool (&rows)[7]);

    // The style of the code; a code not seen at construction gets the
    // default style.
    const CodeStyle& getCodeStyle(const boost::shared_ptr<Code>& code);
    const std::map<std::wstring, int>& getColours() const { return colours; }

private:
    void populateMaps();

    boost::shared_ptr<Project> project;
    std::map<boost::shared_ptr<Code>, CodeStyle> codeStyles;
    std::map<std::wstring, int> colours;
};
