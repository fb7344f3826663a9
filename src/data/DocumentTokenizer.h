#pragma once
// Cuts a document into consecutive runs for the writers. Each run is uniform
// in its style bits and the comment that covers it; runs are also cut at
// every paragraph start, line feed, paragraph separator, timestamp and at the
// bounds of every coding. Line feeds and separators come out as runs of
// their own with empty text; writers take the breaks from the flags.
#include <boost/shared_ptr.hpp>

#include <list>
#include <string>
#include <vector>

#include "data/Passage.h"
#include "data/StyleList.h"
#include "utils/Timestamp.h"

class Code;
class Memo;

// What an event does at its position; the value is the second sort key.
enum class TextEventAction : int {
    AFTER_CHAR = 1,
    AT_CHAR = 2,
    PARAGRAPH_START = 3,
    RUN_END = 4,
    RUN_START = 5,
};

// How a timestamp is written in a run's text.
enum class TimestampStyle : int {
    MARKER_FORM = 0,
    ISO_FORM = 1,
    PARAGRAPH_SEPARATOR = 2,
};

// Something that starts or ends at a position of the document.
class TextEvent {
public:
    TextEvent(int position, TextEventAction action) : position(position), action(action) {}
    virtual ~TextEvent() = default;

    int getPosition() const { return position; }
    TextEventAction getAction() const { return action; }
    // By position, then by the action's value.
    bool operator<(const TextEvent& other) const;

private:
    int position;
    TextEventAction action;
};

bool operator<(const boost::shared_ptr<TextEvent>& a, const boost::shared_ptr<TextEvent>& b);

class ParagraphEvent : public TextEvent {
public:
    explicit ParagraphEvent(int position) : TextEvent(position, TextEventAction::PARAGRAPH_START) {}
};

class NewlineEvent : public TextEvent {
public:
    NewlineEvent(int position, TextEventAction action) : TextEvent(position, action) {}
};

class SeparatorEvent : public TextEvent {
public:
    SeparatorEvent(int position, TextEventAction action) : TextEvent(position, action) {}
};

class StyleEvent : public TextEvent {
public:
    StyleEvent(int position, TextEventAction action, Style style) : TextEvent(position, action), style(style) {}
    Style getStyle() const { return style; }

private:
    Style style;
};

class TimestampEvent : public TextEvent {
public:
    TimestampEvent(int position, TextEventAction action, const Timestamp& timestamp)
        : TextEvent(position, action), timestamp(timestamp) {}
    const Timestamp& getTimestamp() const { return timestamp; }

private:
    Timestamp timestamp;
};

class CodingEvent : public TextEvent {
public:
    CodingEvent(int position, TextEventAction action, const boost::shared_ptr<Code>& code)
        : TextEvent(position, action), code(code) {}
    boost::shared_ptr<Code> getCode() const { return code; }

private:
    boost::shared_ptr<Code> code;
};

class CommentEvent : public TextEvent {
public:
    CommentEvent(int position, TextEventAction action, const boost::shared_ptr<Memo>& memo)
        : TextEvent(position, action), memo(memo) {}
    boost::shared_ptr<Memo> getMemo() const { return memo; }

private:
    boost::shared_ptr<Memo> memo;
};

// One run of a document: its range and what a writer emits for it.
class DocumentToken : public DocRange {
public:
    DocumentToken(const DocRange& range, const std::wstring& content, const boost::shared_ptr<Memo>& memo,
                  int stylings, bool paraStart, bool newline);
    DocumentToken(const DocumentToken& other);
    ~DocumentToken() override;

    Passage* clone() override;

    // The token over another range of its document, every attribute kept and
    // the text replaced by the document's text of that range.
    static DocumentToken relocate(const DocumentToken& token, const Range& range);

    std::wstring getContent() const { return content; }
    const boost::shared_ptr<Memo>& getMemo() const { return memo; }
    // Style bits: 1 bold, 2 italic, 4 underline, 8 strikethrough.
    int getStylings() const { return stylings; }
    bool isParaStart() const { return paraStart; }
    bool isNewline() const { return newline; }
    // Whether a comment covers the run.
    bool hasMemo() const;

private:
    std::wstring content;
    boost::shared_ptr<Memo> memo;
    int stylings;
    bool paraStart;
    bool newline;
};

class DocumentTokenizer {
public:
    // Builds nothing yet; notes whether the document's paragraph starts
    // disagree with its separators.
    DocumentTokenizer(const boost::shared_ptr<Document>& document, TimestampStyle timestampStyle);

    bool withWarnings() const { return warnings; }
    // Every run in text order. The runs are built on first use and kept:
    // later changes of the document are not seen.
    std::list<DocumentToken> getAllTokens();
    // The runs that make up the passage, cut at its bounds; empty for a
    // passage of another document.
    std::list<DocumentToken> getTokens(const boost::shared_ptr<Passage>& passage);

private:
    void buildTokens();
    void buildEvents();
    void resetRunState();
    void apply(const TextEvent& event);
    void appendToken(int start, int end);
    std::wstring timestampText() const;

    boost::shared_ptr<Document> document;
    TimestampStyle timestampStyle;
    bool warnings;
    std::vector<boost::shared_ptr<TextEvent>> textEvents;
    std::vector<DocumentToken> tokens;
    bool tokensBuilt = false;

    boost::shared_ptr<Memo> runMemo;
    int runStylings = 0;
    Timestamp runTimestamp;
    bool runParaStart = false;
    bool runNewline = false;
    bool runInSeparator = false;
};
