// The body markup of one text or memo on the XHTML page: paragraphs,
// character styles, codings as stacked underlines with code links, and
// commented passages followed by their memos. Passages overlap freely, so
// spans are closed and reopened wherever a passage or a paragraph ends
// inside a later span; spans stand only inside paragraphs.
#include "export/XhtmlWriter.h"

#include <algorithm>

#include "Constants.h"
#include "data/Code.h"
#include "data/Coding.h"
#include "data/Comment.h"
#include "data/Document.h"
#include "data/DocumentRegistry.h"
#include "data/Memo.h"
#include "data/Memoable.h"
#include "data/PassageRegistry.h"
#include "data/Text.h"

namespace {

// TEXT and TEXT_MEMO become div blocks whose paragraphs are p elements. INLINE_MEMO is written in
// the middle of another document's output, where a nested p is not allowed, so its paragraphs are
// only parted by br.
enum class DocKind { TEXT, TEXT_MEMO, INLINE_MEMO };

// A memo counts as TEXT_MEMO only while its owner can be locked and is a Text. A memo on anything
// else, or one whose owner is gone, falls through to INLINE_MEMO.
DocKind kindOf(const boost::shared_ptr<Document>& document) {
    if (document->getDocType() == 1) return DocKind::TEXT;
    if (const auto memo = boost::dynamic_pointer_cast<Memo>(document)) {
        if (boost::dynamic_pointer_cast<Text>(memo->getOwner().lock())) return DocKind::TEXT_MEMO;
    }
    return DocKind::INLINE_MEMO;
}

// The registry has one shared object that stands for a missing memo, so it is recognised by
// address and treated like a null pointer.
bool isNullMemo(const boost::shared_ptr<Memo>& memo) {
    return !memo || memo.get() == DocumentRegistry::getNullMemo().get();
}

// A length of 1 still counts as empty, so a paragraph needs at least two positions to get a p
// element and a number in a text.
bool isParaEmpty(const boost::shared_ptr<Passage>& paragraph) { return paragraph->getLength() < 2; }

// For a coding, row is the underline level 1 to 6, or -1 when all six were taken; for comments and
// styled passages it is 0. It travels with the span between the two stacks, so an underline keeps
// its height when it is reopened in the next paragraph.
struct Span {
    int row;
    boost::shared_ptr<Passage> passage;
};

}  // namespace

// Files a start and an end tag for each passage under its position. buildDocument relies on the
// order within a position: paragraph tags come first, because paragraphs lead the combined list,
// and the end of an earlier passage precedes the start of one that begins there. With paragraphs
// 0-10 and 10-20 and a coding 10-15, position 10 holds paragraph end, paragraph start, coding
// start.
XhtmlWriter::PositionTags XhtmlWriter::buildPositionTagMap(const boost::shared_ptr<Document>& document) {
    std::list<boost::shared_ptr<Passage>> passages = PassageRegistry::getPassages(document);
    for (const auto& styled : StyledPassage::createStyledPassages(document)) passages.push_back(styled);
    passages.sort(PassageComparator());

    const bool text = document->getDocType() == 1;
    std::list<boost::shared_ptr<Passage>> combined;
    for (const auto& paragraph : DocumentRegistry::buildParagraphList(document)) {
        // Without tags an empty paragraph of a text gets neither a p element nor a number; in
        // memos it keeps its p or br.
        if (text && isParaEmpty(paragraph)) continue;
        combined.push_back(paragraph);
    }
    combined.splice(combined.end(), passages);

    PositionTags tags;
    for (const auto& passage : combined) {
        tags[passage->getStart()].push_back({passage, true});
        tags[passage->getStart() + passage->getLength()].push_back({passage, false});
    }
    return tags;
}

// Takes the lowest free row: with rows 1 and 3 taken, the next coding gets 2. Index 0 is unused.
// The result is -1 when six codings already overlap, and the class bul-1 that follows from it has
// no rule in the style sheet.
int XhtmlWriter::getFreeLine(bool (&rows)[7]) {
    for (int row = 1; row <= 6; ++row) {
        if (!rows[row]) {
            rows[row] = true;
            return row;
        }
    }
    return -1;
}

// The position in names is the bit number, so style 5 (1 + 4) gives class="bold underline". The
// order must match the bits that createStyledPassages combines.
std::string XhtmlWriter::buildStyleIntro(int style) {
    static const char* const names[] = {"bold", "italic", "underline", "strikethrough"};
    std::string classes;
    for (int bit = 0; bit < 4; ++bit) {
        if (!(style & (1 << bit))) continue;
        if (!classes.empty()) classes += ' ';
        classes += names[bit];
    }
    return "<span class=\"" + classes + "\">";
}

// The href is the id that buildCodeEntry gives the same code. A coding without a code still yields
// a link, with an empty title and the values of a default CodeStyle.
std::string XhtmlWriter::buildSingleCodeLink(const boost::shared_ptr<Coding>& coding) {
    const CodeStyle& style = getCodeStyle(coding->getCode());
    const std::wstring name = coding->getCode() ? coding->getCode()->getName() : std::wstring();
    return "<span class=\"" + style.getTextStyle() + "\"><a href=\"#" + style.getCodeId() + "\" title=\"" +
           asXhtmlString(name) + "\">" + style.getCoordinate() + "</a></span>";
}

std::string XhtmlWriter::buildCodeLinks(const std::vector<boost::shared_ptr<Coding>>& codings) {
    std::string out = "<span class=\"encoded\">";
    for (size_t i = 0; i < codings.size(); ++i) {
        if (i > 0) out += ", ";
        out += buildSingleCodeLink(codings[i]);
    }
    return out + "</span>";
}

// Only end tags of codings count. buildDocument holds the links back until this is true, so
// codings that end at the same position share one group of links.
bool XhtmlWriter::isLastCoding(const boost::shared_ptr<Passage>& coding, const std::vector<PositionTag>& entries) {
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (it->start || it->passage->getType() != PassageType::CODING) continue;
        return it->passage == coding;
    }
    return false;
}

// Visits the positions in ascending order and writes first the text up to a position, then its
// tags. A span that has begun and not ended is either in open (innermost at the back) or in
// waiting. The memo of a comment is written by a recursive call, which has its own rows, stacks
// and paragraph count.
std::string XhtmlWriter::buildDocument(const boost::shared_ptr<Document>& document) {
    const DocKind kind = kindOf(document);
    const auto text = kind == DocKind::TEXT ? boost::dynamic_pointer_cast<Text>(document) : nullptr;
    std::string out;
    switch (kind) {
        case DocKind::TEXT: out = "<div id=\"Text\">\n<h2>" + asXhtmlString(text->getTitle()) + "</h2>\n"; break;
        case DocKind::TEXT_MEMO: out = "<div id=\"Comment\">\n<h2>" + getPrefAsXhtml("TEXT_COMMENT") + "</h2>\n"; break;
        case DocKind::INLINE_MEMO: out = buildCommentMemoIntro(); break;
    }
    const bool paragraphsAreElements = kind != DocKind::INLINE_MEMO;

    std::vector<Span> open;
    std::vector<Span> waiting;  // top at the back: the outermost span
    bool rows[7] = {false, false, false, false, false, false, false};
    int lastWritten = 0;
    int paragraphCount = 0;
    bool inParagraph = !paragraphsAreElements;

    auto openingOf = [this](const Span& span) -> std::string {
        switch (span.passage->getType()) {
            case PassageType::CODING:
                return "<span class=\"bul" + std::to_string(span.row) + " " +
                       getCodeStyle(static_cast<Coding*>(span.passage.get())->getCode()).getBorderStyle() + "\">";
            case PassageType::COMMENT: return "<span class=\"memorized\">";
            case PassageType::STYLED_PASSAGE:
                return buildStyleIntro(static_cast<StyledPassage*>(span.passage.get())->getStyle());
            default: return std::string();
        }
    };
    // Reopens from the outermost inward, which restores the nesting the spans had before they were
    // closed.
    auto reopenAll = [&]() {
        while (!waiting.empty()) {
            open.push_back(waiting.back());
            waiting.pop_back();
            out += openingOf(open.back());
        }
    };

    const PositionTags tags = buildPositionTagMap(document);
    for (const auto& [position, entries] : tags) {
        if (position > lastWritten) {
            std::wstring piece = document->getSubcontent(lastWritten, position - lastWritten);
            if (text) {
                // Runs backwards because a time stamp may be longer than its marker: replacing the
                // marker at offset 9 first leaves the one at offset 3 in place, and i still gives
                // the true document position.
                for (size_t i = piece.size(); i-- > 0;) {
                    if (piece[i] != TIMESTAMP_MARKER[0]) continue;
                    piece.replace(i, 1, text->getTimeStampOn(lastWritten + static_cast<int>(i)).getVnString());
                }
            }
            out += asXhtmlString(piece);
            lastWritten = position;
        }

        std::vector<boost::shared_ptr<Coding>> endedCodings;
        std::vector<boost::shared_ptr<Comment>> endedComments;
        for (const PositionTag& tag : entries) {
            const int type = tag.passage->getType();
            if (type == PassageType::PARAGRAPH) {
                if (tag.start) {
                    out += [&]() -> std::string {
                        ++paragraphCount;
                        switch (kind) {
                            case DocKind::TEXT:
                                return "<div class=\"para-item\"><p>" + std::to_string(paragraphCount) +
                                       "</p></div>\n<p>";
                            case DocKind::TEXT_MEMO: return "<p>";
                            case DocKind::INLINE_MEMO: return paragraphCount == 1 ? "" : "<br/>";
                        }
                        return "";
                    }();
                    inParagraph = true;
                    reopenAll();
                } else {
                    // Closing from the innermost outward leaves the outermost at the back of
                    // waiting. The rows stay reserved meanwhile, so no other coding can take them.
                    while (!open.empty()) {
                        out += "</span>";
                        waiting.push_back(open.back());
                        open.pop_back();
                    }
                    if (paragraphsAreElements) {
                        out += "</p>\n";
                        inParagraph = false;
                    }
                }
                continue;
            }
            if (type != PassageType::CODING && type != PassageType::COMMENT && type != PassageType::STYLED_PASSAGE)
                continue;

            if (tag.start) {
                Span span{type == PassageType::CODING ? getFreeLine(rows) : 0, tag.passage};
                if (inParagraph) {
                    out += openingOf(span);
                    open.push_back(span);
                } else {
                    // Opened with the next paragraph, inside the spans already waiting.
                    waiting.insert(waiting.begin(), span);
                }
                continue;
            }

            int row = 0;
            auto inOpen = std::find_if(open.begin(), open.end(),
                                       [&](const Span& s) { return s.passage == tag.passage; });
            if (inOpen != open.end()) {
                // Has to be read before the pops below, which remove this element from open.
                row = inOpen->row;
                const size_t index = static_cast<size_t>(inOpen - open.begin());
                // With A at 0-10 and B at 5-15, position 10 finds A below B: B is closed and put
                // in waiting, A is closed for good, and reopenAll then starts B again for 10-15.
                while (open.size() > index + 1) {
                    out += "</span>";
                    waiting.push_back(open.back());
                    open.pop_back();
                }
                out += "</span>";
                open.pop_back();
            } else {
                // A passage can end while its span is closed, for instance at the end of the last
                // paragraph. Removing it here keeps it from being reopened later.
                auto inWaiting = std::find_if(waiting.begin(), waiting.end(),
                                              [&](const Span& s) { return s.passage == tag.passage; });
                if (inWaiting != waiting.end()) {
                    row = inWaiting->row;
                    waiting.erase(inWaiting);
                }
            }
            // The test on row also keeps a coding without an underline (-1) from indexing outside
            // the array.
            if (type == PassageType::CODING && row > 0) rows[row] = false;
            if (type == PassageType::CODING) endedCodings.push_back(boost::static_pointer_cast<Coding>(tag.passage));
            if (type == PassageType::COMMENT) endedComments.push_back(boost::static_pointer_cast<Comment>(tag.passage));
            // Between paragraphs the remaining spans stay in waiting, since a span may not stand
            // outside a p.
            if (inParagraph) reopenAll();
            if (type == PassageType::CODING && isLastCoding(tag.passage, entries)) {
                // End tags arrive with the earliest start first; after the reversal the coding
                // that started last is linked first.
                std::reverse(endedCodings.begin(), endedCodings.end());
                out += buildCodeLinks(endedCodings);
                endedCodings.clear();
            }
        }
        // Runs after all tags of the position, so a memo follows the code links of codings that
        // end at the same place.
        for (const auto& comment : endedComments) {
            const auto memo = comment->getMemo();
            if (!isNullMemo(memo)) out += buildDocument(memo);
        }
    }

    if (lastWritten < document->getContentLength()) {
        out += asXhtmlString(document->getSubcontent(lastWritten, document->getContentLength() - lastWritten));
    }
    while (!open.empty()) {
        out += "</span>";
        open.pop_back();
    }
    if (paragraphsAreElements && inParagraph) out += "</p>\n";
    out += paragraphsAreElements ? "</div>\n" : "</span>";
    return out;
}
