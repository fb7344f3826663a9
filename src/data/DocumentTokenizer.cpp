/*
 * Turns a document into consecutive runs by a sweep over sorted events. The first request for runs
 * builds them: whatever starts or ends in the document becomes an event, and the sorted events are
 * walked. Each stretch between two different positions is emitted with the state in force, and
 * then the events at its end change that state. The state lives in members, so it is reset before
 * a walk. A request for a passage picks from the finished runs and cuts the outer ones to its
 * bounds.
 */
#include "data/DocumentTokenizer.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <stdexcept>

#include "data/Coding.h"
#include "data/Comment.h"
#include "data/Document.h"
#include "data/Memo.h"
#include "data/PassageRegistry.h"
#include "data/Text.h"
#include "utils/DocumentUtils.h"

// --- Events -------------------------------------------------------------------

bool TextEvent::operator<(const TextEvent& other) const {
    // At one position, ends must come before starts. With bold runs 0 to 5 and 5 to 9, the end at
    // 5 clears the bit and the start sets it again; the other way round, the second run would lose
    // its bold. Likewise, with line feeds at 4 and 5, AFTER_CHAR of the first must not undo
    // AT_CHAR of the second.
    if (position != other.position) return position < other.position;
    return static_cast<int>(action) < static_cast<int>(other.action);
}

bool operator<(const boost::shared_ptr<TextEvent>& a, const boost::shared_ptr<TextEvent>& b) {
    return *a < *b;
}

// --- Tokens -------------------------------------------------------------------

DocumentToken::DocumentToken(const DocRange& range, const std::wstring& content, const boost::shared_ptr<Memo>& memo,
                             int stylings, bool paraStart, bool newline)
    : DocRange(range.getDocument(), range.getRange()),
      content(content),
      memo(memo),
      stylings(stylings),
      paraStart(paraStart),
      newline(newline) {}

DocumentToken::DocumentToken(const DocumentToken& other) = default;

DocumentToken::~DocumentToken() = default;

Passage* DocumentToken::clone() {
    return new DocumentToken(*this);
}

// The range is set before the text is fetched, because the text is read through the new range. The
// flags, style bits and memo stay those of the uncut run.
DocumentToken DocumentToken::relocate(const DocumentToken& token, const Range& range) {
    DocumentToken moved(token);
    moved.setRange(range);
    moved.content = moved.getPassageContent();
    return moved;
}

// No memo is expressed by the shared NullMemo, not by a null pointer; a token built with a null
// pointer would count as having one.
bool DocumentToken::hasMemo() const {
    return memo != NullMemo::getShPtr();
}

// --- Tokenizer ------------------------------------------------------------------

DocumentTokenizer::DocumentTokenizer(const boost::shared_ptr<Document>& document, TimestampStyle timestampStyle)
    : document(document), timestampStyle(timestampStyle), warnings(!DocumentUtils::validateParagraphs(document)) {
    resetRunState();
}

void DocumentTokenizer::resetRunState() {
    runMemo = NullMemo::getShPtr();
    runStylings = 0;
    runTimestamp = Timestamp::NULL_TIMESTAMP;
    runParaStart = false;
    runNewline = false;
    runInSeparator = false;
}

std::list<DocumentToken> DocumentTokenizer::getAllTokens() {
    if (!tokensBuilt) buildTokens();
    return std::list<DocumentToken>(tokens.begin(), tokens.end());
}

// With runs 0 to 5, 5 to 9 and 9 to 20, the passage 7 to 12 starts the scan at the second run,
// takes the second and third, and returns 7 to 9 and 9 to 12. Documents are compared by identity.
std::list<DocumentToken> DocumentTokenizer::getTokens(const boost::shared_ptr<Passage>& passage) {
    std::list<DocumentToken> result;
    if (!passage || passage->getDocument().get() != document.get()) return result;
    if (!tokensBuilt) buildTokens();
    const int a = passage->getStart();
    const int b = passage->getEnd();
    // The tokens are consecutive: start with the last one that begins at or
    // before a.
    auto first = std::upper_bound(tokens.begin(), tokens.end(), a,
                                  [](int position, const DocumentToken& t) { return position < t.getStart(); });
    if (first != tokens.begin()) --first;
    for (auto it = first; it != tokens.end(); ++it) {
        const int start = it->getStart();
        // The test for start > a keeps an empty passage from ending the scan at once: for a = b =
        // 9 the run starting at 9 is still taken and then cut to length zero.
        if (start > a && start >= b) break;
        if (start == a || (it->getEnd() > a && start < b)) result.push_back(*it);
    }
    if (result.empty()) return result;
    if (result.front().getStart() < a)
        result.front() = DocumentToken::relocate(result.front(), Range(a, result.front().getEnd() - a));
    // This must look at the list after the front was cut, since both may be the same run: 5 to 9
    // for the passage 6 to 8 becomes 6 to 9, then 6 to 8.
    if (result.back().getEnd() > b)
        result.back() = DocumentToken::relocate(result.back(), Range(result.back().getStart(), b - result.back().getStart()));
    return result;
}

void DocumentTokenizer::buildEvents() {
    textEvents.clear();
    for (const Range& paragraph : document->getParaTextRanges())
        textEvents.push_back(boost::make_shared<ParagraphEvent>(paragraph.getStart()));
    // The pair of events at p and p + 1 isolates the one character as a run of its own; separators
    // and timestamps are treated the same way.
    for (int p : DocumentUtils::getNewlines(document)) {
        textEvents.push_back(boost::make_shared<NewlineEvent>(p, TextEventAction::AT_CHAR));
        textEvents.push_back(boost::make_shared<NewlineEvent>(p + 1, TextEventAction::AFTER_CHAR));
    }
    for (int p : DocumentUtils::getParagraphSeparators(document)) {
        textEvents.push_back(boost::make_shared<SeparatorEvent>(p, TextEventAction::AT_CHAR));
        textEvents.push_back(boost::make_shared<SeparatorEvent>(p + 1, TextEventAction::AFTER_CHAR));
    }
    if (auto text = boost::dynamic_pointer_cast<Text>(document)) {
        for (const auto& [position, timestamp] : text->getTimestamps()) {
            textEvents.push_back(boost::make_shared<TimestampEvent>(position, TextEventAction::RUN_START, timestamp));
            textEvents.push_back(
                boost::make_shared<TimestampEvent>(position + 1, TextEventAction::RUN_END, Timestamp::NULL_TIMESTAMP));
        }
    }
    for (Style style : StyleList::styleTypes) {
        for (const Range& run : document->getStyles().getStyleRanges(style)) {
            textEvents.push_back(boost::make_shared<StyleEvent>(run.getStart(), TextEventAction::RUN_START, style));
            textEvents.push_back(boost::make_shared<StyleEvent>(run.getEnd(), TextEventAction::RUN_END, style));
        }
    }
    for (const boost::shared_ptr<Passage>& passage : PassageRegistry::getPassages(document)) {
        if (auto coding = boost::dynamic_pointer_cast<Coding>(passage)) {
            textEvents.push_back(
                boost::make_shared<CodingEvent>(coding->getStart(), TextEventAction::RUN_START, coding->getCode()));
            textEvents.push_back(
                boost::make_shared<CodingEvent>(coding->getEnd(), TextEventAction::RUN_END, coding->getCode()));
        } else if (auto comment = boost::dynamic_pointer_cast<Comment>(passage)) {
            textEvents.push_back(
                boost::make_shared<CommentEvent>(comment->getStart(), TextEventAction::RUN_START, comment->getMemo()));
            textEvents.push_back(
                boost::make_shared<CommentEvent>(comment->getEnd(), TextEventAction::RUN_END, comment->getMemo()));
        }
    }
    // Events equal in position and action keep their insertion order. Of two comments starting at
    // the same place, the later one in the passage list therefore supplies the memo.
    std::stable_sort(textEvents.begin(), textEvents.end(),
                     [](const boost::shared_ptr<TextEvent>& a, const boost::shared_ptr<TextEvent>& b) { return *a < *b; });
}

void DocumentTokenizer::buildTokens() {
    buildEvents();
    resetRunState();
    tokens.clear();
    int previous = 0;
    for (const boost::shared_ptr<TextEvent>& event : textEvents) {
        const int p = event->getPosition();
        // The run before p is emitted before the events at p are applied, so it carries the state
        // that held over its range. Several events at one position cut once. With a paragraph
        // start at 0, bold from 3 to 6 and length 10, the runs are 0 to 3, 3 to 6 and 6 to 10, and
        // the first alone has the paragraph flag.
        if (p != previous) {
            appendToken(previous, p);
            runParaStart = false;
        }
        apply(*event);
        previous = p;
    }
    // The rest behind the last event. It is an empty run if that event lies at the end of the
    // content, so an empty document still gives one run.
    appendToken(previous, document->getContentLength());
    tokensBuilt = true;
}

void DocumentTokenizer::apply(const TextEvent& event) {
    const TextEventAction action = event.getAction();
    if (dynamic_cast<const ParagraphEvent*>(&event)) {
        runParaStart = true;
    } else if (dynamic_cast<const NewlineEvent*>(&event)) {
        const bool at = action == TextEventAction::AT_CHAR;
        // Being in a separator empties the run's text; the newline flag then tells a line feed
        // from a paragraph separator.
        runInSeparator = at;
        runNewline = at;
    } else if (dynamic_cast<const SeparatorEvent*>(&event)) {
        runInSeparator = action == TextEventAction::AT_CHAR;
    } else if (auto timestamp = dynamic_cast<const TimestampEvent*>(&event)) {
        // The end event carries NULL_TIMESTAMP, so storing its value also ends the timestamp.
        runTimestamp = timestamp->getTimestamp();
    } else if (auto style = dynamic_cast<const StyleEvent*>(&event)) {
        // Styles combine as bits: bold 1 and italic 2 give 3, and the end of bold leaves 2. The
        // end flips its bit, which clears it only while it is set, so runs of one style must not
        // overlap.
        const int bit = static_cast<int>(style->getStyle());
        if (action == TextEventAction::RUN_START)
            runStylings |= bit;
        else
            runStylings ^= bit;
    } else if (auto comment = dynamic_cast<const CommentEvent*>(&event)) {
        // The end of any comment clears the memo, even inside another one.
        runMemo = action == TextEventAction::RUN_START ? comment->getMemo() : NullMemo::getShPtr();
    } else if (dynamic_cast<const CodingEvent*>(&event)) {
        // Only cuts the runs.
    } else {
        // A new event class needs a branch above. The exception leaves tokensBuilt false, so the
        // next request builds again from the start.
        throw std::invalid_argument("Unknown TextEvent.");
    }
}

std::wstring DocumentTokenizer::timestampText() const {
    switch (timestampStyle) {
        case TimestampStyle::MARKER_FORM:
            return runTimestamp.getVnString();
        case TimestampStyle::ISO_FORM:
            return runTimestamp.getIsoString();
        case TimestampStyle::PARAGRAPH_SEPARATOR:
            return std::wstring(1, L'\u2029');
    }
    return std::wstring();
}

// A separator wins over a timestamp, and a timestamp over the document's text. The text can differ
// in length from the range, so positions must come from the range.
void DocumentTokenizer::appendToken(int start, int end) {
    const Range range(start, end - start);
    std::wstring content;
    if (runInSeparator)
        content.clear();
    else if (runTimestamp != Timestamp::NULL_TIMESTAMP)
        content = timestampText();
    else
        content = document->getSubcontent(range);
    tokens.emplace_back(DocRange(document, range), content, runMemo, runStylings, runParaStart, runNewline);
}
