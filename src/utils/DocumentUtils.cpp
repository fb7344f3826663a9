/*
 * Derives positions and flattened text from a document's wide-character content. The separator,
 * paragraph-start and newline queries come down to one scan, findAll, and differ in the character
 * sought and the shift added. extractPlainText walks the content together with the stored
 * paragraph starts, while buildStyleEventList turns style runs into one ordered list of start and
 * end events.
 */
#include "utils/DocumentUtils.h"

#include <algorithm>

#include "data/Document.h"
#include "data/Text.h"
#include "utils/Converter.h"

namespace {
const wchar_t PARAGRAPH_SIGN = L'\u2029';
const wchar_t TIMESTAMP_SIGN = L'\uF475';

std::vector<int> findAll(const std::wstring& text, wchar_t c, int shift) {
    std::vector<int> result;
    // Counted first: room for every character would be four bytes per
    // character of a long text.
    result.reserve(static_cast<size_t>(std::count(text.begin(), text.end(), c)));
    for (size_t pos = text.find(c); pos != std::wstring::npos; pos = text.find(c, pos + 1))
        result.push_back(static_cast<int>(pos) + shift);
    return result;
}
}  // namespace

bool PositionStyleEvent::compare_pos_start_style(PositionStyleEvent a, PositionStyleEvent b) {
    if (a.position != b.position) return a.position < b.position;
    if (a.start != b.start) return !a.start;
    return static_cast<int>(a.style) < static_cast<int>(b.style);
}

std::vector<int> DocumentUtils::getShiftedParagraphSeparators(const std::wstring& text, int shift) {
    return findAll(text, PARAGRAPH_SIGN, shift);
}

std::vector<int> DocumentUtils::getParagraphSeparators(const std::wstring& text) {
    return getShiftedParagraphSeparators(text, 0);
}

std::vector<int> DocumentUtils::getParagraphSeparators(const boost::shared_ptr<Document>& document) {
    return getShiftedParagraphSeparators(document->getContent(), 0);
}

std::vector<int> DocumentUtils::getParaStartsFromParaSeps(const std::wstring& text) {
    // A paragraph starts one past its separator: separators at 2 and 5 give 3 and 6. The first
    // paragraph's start is not in the list.
    return getShiftedParagraphSeparators(text, 1);
}

std::vector<int> DocumentUtils::getNewlines(const boost::shared_ptr<Document>& document) {
    return findAll(document->getContent(), L'\n', 0);
}

bool DocumentUtils::validateParagraphs(const boost::shared_ptr<Document>& document) {
    const std::vector<int> starts = document->getParaStarts();
    const std::vector<int> separators = getParagraphSeparators(document);
    // There is one more start than separators, because no separator precedes the first paragraph.
    // The check also keeps starts[i + 1] below in range.
    if (starts.size() != separators.size() + 1) return false;
    for (size_t i = 0; i < separators.size(); ++i)
        if (separators[i] + 1 != starts[i + 1]) return false;
    return true;
}

std::string DocumentUtils::extractPlainText(const boost::shared_ptr<Document>& document) {
    // The same text the document tokenizer's runs give: a line feed before
    // every paragraph but the first (by the stored starts) and for every
    // in-paragraph newline, no separators, and each timestamp in its
    // text-marker form.
    const std::wstring& content = document->getContent();
    Text* text = dynamic_cast<Text*>(document.get());
    const std::vector<int> starts = document->getParaStarts();
    size_t nextStart = 0;
    while (nextStart < starts.size() && starts[nextStart] <= 0) ++nextStart;

    std::wstring out;
    out.reserve(content.size());
    for (size_t i = 0; i < content.size(); ++i) {
        const int pos = static_cast<int>(i);
        bool paragraphStart = false;
        // The starts are consumed in step with the position, which relies on their ascending
        // order; a start listed twice still gives one line feed.
        while (nextStart < starts.size() && starts[nextStart] <= pos) {
            if (starts[nextStart] == pos) paragraphStart = true;
            ++nextStart;
        }
        const wchar_t c = content[i];
        // With a separator at 2 and starts 0 and 3, the separator itself is dropped and the line
        // feed is written at position 3, before the character there.
        if (c == L'\n' || paragraphStart) out += L'\n';
        if (c == L'\n' || c == PARAGRAPH_SIGN) continue;
        // A timestamp character that has no stamp, or sits in a document that is not a Text, is
        // copied as it stands.
        if (c == TIMESTAMP_SIGN && text) {
            Timestamp stamp = text->getTimeStampOn(pos);
            if (stamp != Timestamp::NULL_TIMESTAMP) {
                out += stamp.getVnString();
                continue;
            }
        }
        out += c;
    }
    return Converter::wstr2str(out);
}

std::list<PositionStyleEvent> DocumentUtils::buildStyleEventList(const boost::shared_ptr<Document>& document,
                                                                 const Range& range) {
    const StyleList styles = document->getStylingsInRange(range);
    std::list<PositionStyleEvent> events;
    for (Style style : StyleList::styleTypes) {
        for (const Range& run : styles.getStyleRanges(style)) {
            // Two events per run: runs of one style from 0 to 5 and 5 to 8 sort as start 0, end 5,
            // start 5, end 8.
            events.emplace_back(run.getStart(), style, true);
            events.emplace_back(run.getEnd(), style, false);
        }
    }
    events.sort(PositionStyleEvent::compare_pos_start_style);  // stable
    return events;
}

std::vector<int> DocumentUtils::convertNewlineToParaStart(std::wstring& text) {
    std::wstring converted;
    converted.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c == L'\r') {
            // Stepping over the line feed makes CR LF one separator, so the text gets shorter; the
            // starts are therefore taken from the converted text after the swap.
            if (i + 1 < text.size() && text[i + 1] == L'\n') ++i;
            converted += PARAGRAPH_SIGN;
        } else if (c == L'\n') {
            converted += PARAGRAPH_SIGN;
        } else {
            converted += c;
        }
    }
    text.swap(converted);
    return getParaStartsFromParaSeps(text);
}
