#pragma once
// Static helpers that read a document's text: separator and newline positions,
// the check that the paragraph starts agree with the separators, line-break
// conversion, plain-text flattening and the style changes of a stretch.
#include <boost/shared_ptr.hpp>

#include <list>
#include <string>
#include <vector>

#include "data/StyleList.h"
#include "utils/Range.h"

class Document;

// A style beginning (start true) or ending at a text position.
struct PositionStyleEvent {
    PositionStyleEvent(int position, Style style, bool start) : position(position), style(style), start(start) {}

    // Lower position first; at one position ends before starts, then the
    // lower style value.
    static bool compare_pos_start_style(PositionStyleEvent a, PositionStyleEvent b);

    int position;
    Style style;
    bool start;
};

class DocumentUtils {
public:
    DocumentUtils() = delete;

    // Every U+2029 of the text plus the shift, ascending.
    static std::vector<int> getShiftedParagraphSeparators(const std::wstring& text, int shift);
    static std::vector<int> getParagraphSeparators(const std::wstring& text);
    static std::vector<int> getParagraphSeparators(const boost::shared_ptr<Document>& document);
    // The start of every paragraph after the first.
    static std::vector<int> getParaStartsFromParaSeps(const std::wstring& text);
    // Every line feed of the content, ascending.
    static std::vector<int> getNewlines(const boost::shared_ptr<Document>& document);
    // True when the stored starts are exactly the positions after the
    // separators (and the first start).
    static bool validateParagraphs(const boost::shared_ptr<Document>& document);
    // UTF-8 plain text: one line feed per paragraph break and per in-paragraph
    // newline; timestamps in their text-marker form.
    static std::string extractPlainText(const boost::shared_ptr<Document>& document);
    // Start and end events of the style runs within the range, ordered.
    static std::list<PositionStyleEvent> buildStyleEventList(const boost::shared_ptr<Document>& document,
                                                             const Range& range);
    // Turns CR LF, CR and LF into U+2029 in place; returns the paragraph
    // starts after the first.
    static std::vector<int> convertNewlineToParaStart(std::wstring& text);
};
