/*
 * Builds the complete XHTML page for one text as a string: head with script and style sheet, then
 * the body with the text, its memo and the code system. The constructor numbers the colours of the
 * project's codes and stores a CodeStyle for each code; the style sheet and the body both draw on
 * these numbers, so class names such as bc2 agree between them. The maps are a snapshot, and a
 * writer does not pick up codes or colours changed after its construction. The style runs and the
 * sort order of passages that the body markup is built from are also produced here.
 */
#include "export/XhtmlWriter.h"

#include <algorithm>
#include <set>

#include <boost/make_shared.hpp>

#include "Constants.h"
#include "PreferenceManager.h"
#include "data/Code.h"
#include "data/Coding.h"
#include "data/Comment.h"
#include "data/Document.h"
#include "data/DocumentRegistry.h"
#include "data/Memo.h"
#include "data/Memoable.h"
#include "data/PassageRegistry.h"
#include "data/Project.h"
#include "data/StyleList.h"
#include "data/Text.h"
#include "utils/Converter.h"

namespace {

const char NL = '\n';

std::string replaceAll(std::string s, char from, char to) {
    std::replace(s.begin(), s.end(), from, to);
    return s;
}

bool isNullMemo(const boost::shared_ptr<Memo>& memo) {
    return !memo || memo.get() == DocumentRegistry::getNullMemo().get();
}

// Characters that an XML 1.0 document cannot hold.
bool notAllowedInXml(unsigned long c) {
    // Of the control characters, XML 1.0 permits only tab, line feed and carriage return.
    if (c < 0x20) return c != 0x9 && c != 0xA && c != 0xD;
    return (c >= 0xD800 && c <= 0xDFFF) || c == 0xFFFE || c == 0xFFFF || c > 0x10FFFF;
}


}  // namespace

// --- CodeStyle ---------------------------------------------------------------

CodeStyle::CodeStyle(int n, const std::vector<int>& numbers)
    : coordinate(buildCoordinate(numbers)),
      codeId("c_" + replaceAll(coordinate, '-', '_')),
      borderStyle("bc" + std::to_string(n)),
      backgroundStyle("bgc" + std::to_string(n)),
      textStyle("tc" + std::to_string(n)),
      indentStyle("indent-level" + std::to_string(static_cast<int>(numbers.size()) - 1)) {}

// For {1, 2, 3} this gives "1-2-3", from which the constructor derives the id "c_1_2_3" and, with
// the count less one, "indent-level2". Members are initialised in the order of their declaration,
// so the coordinate has to be declared before the id that is built from it.
std::string CodeStyle::buildCoordinate(const std::vector<int>& numbers) {
    std::string out;
    for (size_t i = 0; i < numbers.size(); ++i) {
        if (i > 0) out += '-';
        out += std::to_string(numbers[i]);
    }
    return out;
}

// --- StyledPassage -------------------------------------------------------------

std::list<boost::shared_ptr<StyledPassage>> StyledPassage::createStyledPassages(
    const boost::shared_ptr<Document>& document) {
    // Turns the separate ranges of the four styles into runs that do not overlap, each with one
    // combined value. With bold (1) at 0-10 and italic (2) at 5-15, the events 0, 5, 10 and 15
    // give the runs 0-5 with value 1, 5-10 with value 3 and 10-15 with value 2.
    std::list<boost::shared_ptr<StyledPassage>> result;
    const StyleList& styles = document->getStyles();
    if (styles.isEmpty()) return result;
    std::set<int> starts[4];
    std::set<int> ends[4];
    std::set<int> events;
    for (int s = 0; s < 4; ++s) {
        starts[s] = styles.getRangeStarts(StyleList::styleTypes[s]);
        ends[s] = styles.getRangeEnds(StyleList::styleTypes[s]);
        events.insert(starts[s].begin(), starts[s].end());
        events.insert(ends[s].begin(), ends[s].end());
    }
    const Range all = styles.getRange();
    // The styles in force since runStart, one bit per style; 0 means plain text, for which no
    // passage is made.
    int value = 0;
    int runStart = all.getStart();
    for (const int i : events) {
        // An event exactly at the end of the range is still handled, as it may have to close the
        // last run.
        if (i < all.getStart() || i > all.getEnd()) continue;
        // The run is stored before the bits change, because it carries the styles that applied up
        // to i and not those that begin there.
        if (value != 0 && i > runStart) {
            auto passage = boost::make_shared<StyledPassage>(document, Range(runStart, i - runStart), value);
            passage->trimParSign();
            // Trimming can leave nothing of a run, and a passage of length 0 would only produce an
            // empty span.
            if (passage->getLength() > 0) result.push_back(passage);
        }
        for (int s = 0; s < 4; ++s) {
            const int bit = static_cast<int>(StyleList::styleTypes[s]);
            if (starts[s].count(i)) value |= bit;
            if (ends[s].count(i)) value ^= bit;
        }
        runStart = i;
    }
    return result;
}

// --- PassageComparator ---------------------------------------------------------

bool PassageComparator::operator()(const boost::shared_ptr<Passage>& a, const boost::shared_ptr<Passage>& b) const {
    // Where passages start together the longer one comes first, so its span is opened outside the
    // shorter one and need not be split when the shorter one ends.
    if (a->getStart() != b->getStart()) return a->getStart() < b->getStart();
    if (a->getLength() != b->getLength()) return a->getLength() > b->getLength();
    const bool aComment = a->getType() == PassageType::COMMENT;
    const bool bComment = b->getType() == PassageType::COMMENT;
    // At equal ranges comments stand outermost, then styles, then codings.
    if (aComment != bComment) return aComment;
    const bool aStyled = a->getType() == PassageType::STYLED_PASSAGE;
    const bool bStyled = b->getType() == PassageType::STYLED_PASSAGE;
    if (aStyled != bStyled) return aStyled;
    if (a->getType() == PassageType::CODING && b->getType() == PassageType::CODING) {
        const auto ca = static_cast<Coding*>(a.get())->getCode();
        const auto cb = static_cast<Coding*>(b.get())->getCode();
        if (!ca || !cb) return false;
        const std::vector<int> x = ca->getCoordinate();
        const std::vector<int> y = cb->getCoordinate();
        const size_t n = std::min(x.size(), y.size());
        // Compares number by number and not as text, so {2} comes before {10}. If one coordinate
        // begins with the other, the shorter one is first: {1, 2} before {1, 2, 1}, a code before
        // its subcodes.
        for (size_t i = 0; i < n; ++i) {
            if (x[i] != y[i]) return x[i] < y[i];
        }
        return x.size() < y.size();
    }
    return false;
}

// --- XhtmlWriter: page frame ---------------------------------------------------

XhtmlWriter::XhtmlWriter(const boost::shared_ptr<Project>& project) : project(project) { populateMaps(); }

// Codes of the same colour share a number. Three codes in red, blue and red get 1, 2 and 1,
// because a new colour takes the size of the map after its insertion. The coordinate still differs
// for each code, so each needs a CodeStyle of its own.
void XhtmlWriter::populateMaps() {
    for (const auto& code : project->getCodes()) {
        auto [entry, added] = colours.emplace(code->getColourString(), 0);
        if (added || entry->second == 0) entry->second = static_cast<int>(colours.size());
        const int number = entry->second;
        codeStyles[code] = CodeStyle(number, code->getCoordinate());
    }
}

// The lookup inserts a default CodeStyle for a code that populateMaps did not see, including a
// null one. This is why the method cannot be const and CodeStyle needs a default constructor.
const CodeStyle& XhtmlWriter::getCodeStyle(const boost::shared_ptr<Code>& code) { return codeStyles[code]; }

std::string XhtmlWriter::write(const boost::shared_ptr<Text>& text) {
    // C++ does not fix the order in which these calls run. The head takes its colours from the map
    // filled by the constructor, so it does not depend on the body having been built.
    return buildHtmlIntro() + buildHtmlHead() + buildHtmlBody(text) + buildHtmlOuttro();
}

std::string XhtmlWriter::buildHtmlIntro() const {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n"
           "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
           "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">\n"
           "<html xmlns=\"http://www.w3.org/1999/xhtml\">\n";
}

std::string XhtmlWriter::buildHtmlOuttro() const { return "</html>\n"; }

std::string XhtmlWriter::buildHtmlHead() const {
    // The title needs the explicit std::string, since two literals cannot be added. The escaped
    // bytes are the UTF-8 form of one umlaut, matching the declared charset; the escape ends at
    // the h only because h is not a hexadecimal digit.
    return std::string("<head>\n") + "<title>varnolith Text-Export</title>\n" +
           "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\" />\n" +
           "<meta name=\"description\" content=\"Export des ausgew\xC3\xA4hlten Textes\"/>\n" + buildScriptPart() +
           buildStylePart() + "</head>\n";
}

std::string XhtmlWriter::buildScriptPart() const {
    // An element has no inline display value at first, so the first click hides it. The next click
    // sets the value handed in by the link, 'inline' for code links and 'block' for memos.
    return "<script type=\"text/javascript\">\n"
           "<!--\n"
           "function toggle_class_visibility(clazz, style) {\n"
           "var nodes = document.getElementsByClassName(clazz);\n"
           "for (var i = 0; i < nodes.length; i++) {\n"
           "var mynode = nodes[i];\n"
           "if(mynode.style.display != 'none')\n"
           "mynode.style.display = 'none';\n"
           "else\n"
           "mynode.style.display = style;\n"
           "}\n"
           "}\n"
           "-->\n"
           "</script>\n";
}

namespace {

// One rule, one declaration per line.
std::string rule(const std::string& selector, std::initializer_list<std::string> declarations) {
    // Declarations are copied as they are, so each caller supplies the semicolon. An empty list
    // gives a rule without declarations.
    std::string out = selector + " {\n";
    for (const auto& d : declarations) out += "  " + d + "\n";
    return out + "}\n";
}

}  // namespace

// Opens the style element that buildStyleStyles closes, so that call has to remain the last one.
// Without loaded preferences the proportional font is used.
std::string XhtmlWriter::buildStylePart() const {
    const bool mono = mainPrefs && mainPrefs->GetPrefInt(TEXT_AS_MONO) == 1;
    std::string s = "<style type=\"text/css\">\n";
    // The button bar is fixed to the top of the window. This invisible block of 60px keeps the
    // target of a code link from ending up beneath it.
    s += ":target:before { content: \"\"; display:block; height: 60px; margin: -60px 0 0; }\n";
    // On paper the bar is hidden and the space reserved for it is dropped. The margin needs
    // !important because the #Text rule further down has equal weight and would win by coming
    // later.
    s += "@media print {\n"
         "  body { color-adjust: exact; -webkit-print-color-adjust: exact; }\n"
         "  .no-print, .no-print * { display: none !important; }\n"
         "  #Text { margin-top: 0px !important; }\n"
         "}\n";
    s += rule("body", {mono ? "font-family: \"Courier New\", DejaVu Sans Mono;"
                            : "font-family: \"Helvetica\", \"Arial\", sans-serif;",
                       "min-width: 700px;", "width: 700px;", "margin: auto;", "overflow-y: auto;"});
    s += rule("#ToggleButtons", {"position:fixed;", "top:10px;", "width:700px;", "color:white;"});
    s += rule("#ToggleButtons a", {"background-color:#5E5E5E;", "padding:12px 5px;", "font-size:18px;",
                                   "width:335px;", "text-align:center;"});
    s += rule("#ToggleButtons a:hover", {"background-color:#2F3235;"});
    s += rule("#ToggleButtons a#tgl_code_refs", {"float:left;"});
    s += rule("#ToggleButtons a#tgl_memos", {"float:right;"});
    s += rule("#Text", {"background-color: #FFFFFF;", "margin-top: 60px;"});
    s += rule("#Text p", {"line-height: 235%;", "padding-bottom: 0.5em;", "margin: 0;", "font-size: 16px;"});
    // Only direct children are indented, which leaves out the paragraph numbers inside .para-item;
    // the 4em make room for their 3em box. pre-wrap keeps repeated spaces and line breaks of the
    // text visible.
    s += rule("#Text > p", {"padding-left: 4em;", "white-space: pre-wrap;"});
    s += rule(".memo", {"font-size: 14px;", "line-height: 235%;", "padding: 0em 0.5em;", "padding-bottom: 0.5em;",
                        "margin: 0;", "background-color: rgb(255, 252, 206);", "margin-top: 1em;",
                        "margin-right: 1em;", "margin-left: 9%;", "display: block;", "white-space: pre-wrap;"});
    s += rule("#Comment", {"display: block;", "max-width: 800px;", "min-height: 100px;",
                           "background-color: rgb(255, 252, 206);", "margin-bottom: 1em;"});
    s += rule("#Comment p", {"line-height: 235%;", "padding: 0.5em 1em 0;", "margin: 0;"});
    s += rule("#Codesystem", {"background-color: #DEE7EE;", "margin-bottom: 1em;"});
    s += rule("#Codesystem p", {"line-height: 150%;", "padding: 0.5em;", "margin: 0;"});
    s += rule(".code-item", {});
    s += rule(".code-item > p", {});
    s += rule(".code-id", {"float: left;", "text-align: right;"});
    s += rule(".code-name", {});
    s += rule(".color-box", {"vertical-align: top;", "float: left;", "width: 1em;", "height: 1em;",
                             "margin: 2px 0.5em 0 0.3em;", "border-width: 2px;", "border-style: solid;",
                             "border-color: #FFFFFF;"});
    s += rule("h2", {"padding: 0.5em;", "padding-bottom: 0;", "margin-top: 0.2em;", "margin-bottom: 0;"});
    s += rule(".para-item", {"font-family: \"Source Code Pro\", \"Courier New\", Courier, monospace;", "float: left;",
                             "width: 3em;"});
    s += rule(".para-item > p", {"float: right;"});
    // The number column widens with depth: 8em at level 0, 14em at level 3, 22em at level 7. As
    // the numbers are aligned right, those of deeper codes move further in.
    for (int level = 0; level <= 7; ++level) {
        s += rule(".indent-level" + std::to_string(level) + " .code-id",
                  {"min-width: " + std::to_string(8 + 2 * level) + "em;"});
    }
    s += rule(".encoded", {"vertical-align: super;", "font-size: smaller;"});
    s += rule(".memorized", {"background-color: #EEEEEE;"});
    s += "/* style definitions for border underlines */\n";
    s += rule(".bul1, .bul2, .bul3, .bul4, .bul5, .bul6",
              {"border-bottom-style: solid;", "border-bottom-width: 3px;"});
    // Each underline is 3px thick and the padding grows by the same amount, from 0px in row 1 to
    // 15px in row 6, so overlapping codings show as adjoining lines. The six rows have to match
    // those handed out by getFreeLine.
    for (int row = 1; row <= 6; ++row)
        s += rule(".bul" + std::to_string(row), {"padding-bottom: " + std::to_string(3 * (row - 1)) + "px;"});
    s += "/* style definitions for border underlines in memos */\n";
    // Memos use 2px lines in steps of 2px. The extra .memo class makes these selectors outrank the
    // plain .bul rules above.
    s += rule(".memo .bul1, .memo .bul2, .memo .bul3, .memo .bul4, .memo .bul5, .memo .bul6",
              {"border-bottom-style: solid;", "border-bottom-width: 2px;"});
    for (int row = 1; row <= 6; ++row)
        s += rule(".memo .bul" + std::to_string(row), {"padding-bottom: " + std::to_string(2 * (row - 1)) + "px;"});
    // Inheriting the colour lets a code link show the tc colour set on the span around it.
    s += rule(":link, :visited", {"color: inherit;", "text-decoration: none;"});
    s += buildColorStyles();
    s += buildStyleStyles();
    return s;
}

// Writes three rules per distinct colour, under the numbers that CodeStyle puts into its class
// names. The colour text is used as the CSS value, so getColourString has to return something CSS
// accepts.
std::string XhtmlWriter::buildColorStyles() const {
    std::string borders;
    std::string texts;
    std::string backgrounds;
    for (const auto& [colourText, n] : colours) {
        const std::string c = asXhtmlString(colourText);
        const std::string number = std::to_string(n);
        borders += rule(".bc" + number, {"border-color: " + c + ";"});
        texts += rule(".tc" + number, {"color: " + c + ";"});
        backgrounds += rule(".bgc" + number, {"background-color: " + c + ";"});
    }
    return "/* color definitions for border colors*/\n" + borders + "/* color definitions for text colors*/\n" + texts +
           "/* color definitions for background colors*/\n" + backgrounds;
}

std::string XhtmlWriter::buildStyleStyles() const {
    std::string s;
    s += rule("span.bold", {"font-weight: bold;"});
    s += rule("span.italic", {"font-style: italic;"});
    // The line is a repeated tile of 1px by 2px, white above and black below, along the lower
    // edge. That leaves border-bottom to the codings and text-decoration to strikethrough, so all
    // three can apply to the same words.
    s += rule("span.underline", {"background-image: linear-gradient(#fff 50%, #000 50%);",
                                 "background-repeat: repeat-x;", "background-size: 1px 2px;",
                                 "background-position: left bottom"});
    s += rule("span.strikethrough", {"text-decoration: line-through;"});
    // A memo can be embedded within a bold or italic span of the text around it and would
    // otherwise inherit that style.
    s += ".memo{\n  font-weight: normal;\n  font-style: normal;\n}\n";
    s += "</style>\n";
    return s;
}

std::string XhtmlWriter::buildHtmlBody(const boost::shared_ptr<Text>& text) {
    std::string out = "<body>\n<div class=\"no-print\" id=\"ToggleButtons\">\n";
    out += "<a id=\"tgl_code_refs\" href=\"#\" onclick=\"toggle_class_visibility('encoded', 'inline');\">"
           "Code-Links anzeigen/ausblenden</a>\n";
    out += "<a id=\"tgl_memos\" href=\"#\" onclick=\"toggle_class_visibility('memo', 'block');\">"
           "Memos anzeigen/ausblenden</a>\n";
    out += "</div>\n";
    out += buildDocument(text);
    // Only the memo of the text itself is added here; the memos of its comments are already part
    // of the output of the first buildDocument call.
    const auto memo = text->getMemo();
    if (!isNullMemo(memo)) out += buildDocument(memo);
    out += buildCodeSystem();
    out += "</body>\n";
    return out;
}

// The entries form a flat list in the order of getCodes. The hierarchy shows only through the
// coordinate and the indent class of each entry.
std::string XhtmlWriter::buildCodeSystem() {
    std::string out = "<div id=\"Codesystem\">\n<h2>" + getPrefAsXhtml("CODESYSTEM") + "</h2>\n";
    for (const auto& code : project->getCodes()) out += buildCodeEntry(code);
    out += "</div>\n";
    return out;
}

// The id on the div is the anchor that the code links jump to. The coordinate is shown with dots,
// "1.2", while the links show it as "1-2".
std::string XhtmlWriter::buildCodeEntry(const boost::shared_ptr<Code>& code) {
    const CodeStyle& style = getCodeStyle(code);
    std::string out = "<div id=\"" + style.getCodeId() + "\" class=\"code-item " + style.getIndentStyle() + "\"><p>\n";
    out += "<span class=\"code-id\">" + replaceAll(style.getCoordinate(), '-', '.') + "</span>\n";
    out += "<span class=\"color-box " + style.getBackgroundStyle() + "\"></span>\n";
    out += "<span class=\"code-name\">" + asXhtmlString(code->getName()) + "</span>\n";
    out += "</p>\n</div>\n";
    return out;
}

// Works in three steps: clean the wide text, convert it to UTF-8, then escape. The result must not
// be passed in again, as "&amp;" would become "&amp;amp;".
std::string XhtmlWriter::asXhtmlString(const std::wstring& text) {
    std::wstring cleaned;
    cleaned.reserve(text.size());
    for (const wchar_t wc : text) {
        const auto c = static_cast<unsigned long>(static_cast<std::make_unsigned_t<wchar_t>>(wc));
        // The paragraph separator is dropped rather than replaced, since the markup already
        // divides the paragraphs.
        if (c == 0x2029) continue;
        cleaned += notAllowedInXml(c) ? L' ' : wc;
    }
    const std::string utf8 = Converter::wstr2str(cleaned);
    std::string out;
    out.reserve(utf8.size() + utf8.size() / 16);
    // Escaping byte by byte cannot damage other characters, because each byte of a multi-byte
    // UTF-8 sequence is 0x80 or above. Quotes are escaped too, as code names are also placed in
    // title attributes.
    for (const char c : utf8) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string XhtmlWriter::getPrefAsXhtml(const std::string& key) {
    // Without loaded language settings the headings come out empty and the export goes on.
    if (!languagePrefs) return std::string();
    return asXhtmlString(Converter::wxstr2wstr(languagePrefs->GetPref(wxString::FromUTF8(key))));
}
