#pragma once
// The text of a project text or memo: one wide string whose paragraphs are
// separated by U+2029 (the separator belongs to the paragraph before it), the
// ascending list of paragraph starts (first 0; a start equal to the content
// length marks an empty last paragraph) and the character style runs.
//
// The mutators marked so below report a DocumentEvent through the document
// registry once the change is complete; the registry drops the record while
// the notification switch is off.
#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <vector>

#include "data/DataItem.h"
#include "data/DocumentEvent.h"
#include "data/SearchMode.h"
#include "data/StyleList.h"
#include "utils/Range.h"

class Document : public virtual DataItem, public boost::enable_shared_from_this<Document> {
public:
    // Empty content, starts {0}.
    Document();
    // The content with starts {0}, whatever separators it holds.
    explicit Document(const std::wstring& content);
    // Both taken unchanged.
    Document(std::wstring content, std::vector<int> paraStarts);
    // The paragraphs joined by U+2029; an empty list gives an empty document.
    explicit Document(const std::list<std::wstring>& paragraphs);
    // Copy of content, starts and styles: a new item with the null project.
    explicit Document(const Document* other);
    ~Document() override;

    // A plain Document copy, whatever the receiver's class.
    virtual boost::shared_ptr<Document> clone();
    // 0 plain document, 1 text, 2 memo.
    virtual int getDocType() const;
    virtual boost::shared_ptr<Document> getNullObject();
    // Names where the range lies, for citations ("Paragraph 3 - 5").
    virtual std::wstring getReferenceString(const Range& range);
    std::wstring toString() override;
    virtual std::wstring toString(bool detailed);
    int hashCode() override;
    bool isMemoable() const override;
    // The characters of the range; a start beyond the end throws
    // std::out_of_range.
    virtual std::wstring getPlainContent(const Range& range);
    // Inserts without adding paragraph starts: text inserted at a paragraph
    // start joins that paragraph. A position outside the content throws
    // std::out_of_range and changes nothing. No record.
    virtual void insertText(int position, const std::wstring& text);
    // Appends the other document's content (as a new paragraph unless this
    // one ends with an empty paragraph), its paragraph starts, codings,
    // comments and style runs. Nothing happens for the other's null object.
    // A document that no shared pointer owns throws boost::bad_weak_ptr and
    // is left unchanged. No record. Defined in DocumentAppend.cpp.
    virtual void appendDocument(const boost::shared_ptr<Document>& other);

    // Search (defined in DocumentSearch.cpp). The term is plain text with two
    // wildcards: "*" stands for a run, possibly empty, of graphic characters,
    // "?" for one printable character (a blank included). ";" separates
    // alternatives; an empty alternative ends the search. The hits of each
    // alternative within the range, left to right, the alternatives' lists
    // one after the other. Empty matches are no hits. A term too complex to
    // match gives the hits found before the matcher gave up.
    std::list<Range> find(const std::wstring& term, const Range& range, SearchMode mode) const;
    // Over the whole content.
    std::list<Range> find(const std::wstring& term, SearchMode mode) const;
    // The same; aborted is set when the matcher gave up on the term's
    // complexity (the result then holds the hits found before).
    std::list<Range> find(const std::wstring& term, const Range& range, SearchMode mode, bool& aborted) const;

    // Copies this document's codings and comments into the target, their
    // ranges moved by the offset; each comment gets a copy of its memo, owned
    // by the target. The passage registry notifies each inserted passage.
    // Defined in DocumentAppend.cpp.
    void copyPassages(const boost::shared_ptr<Document>& target, int offset);

    // Content queries.
    const std::wstring& getContent() const { return content; }
    // Grows with every change of the content of any document: what was cut
    // from a content when it stood at a count still matches it.
    static std::uint64_t getContentChanges() { return contentChanges; }
    std::wstring_view getContentView() const { return content; }
    int getContentLength() const { return static_cast<int>(content.size()); }
    bool isEmpty() const { return content.empty(); }
    std::wstring getSubcontent(int start, int length) const;
    std::wstring getSubcontent(const Range& range) const;
    // Without the separator; empty for an index outside the paragraphs.
    std::wstring getTextForParagraph(int index) const;
    // True at U+2029 and outside the content.
    bool isParSign(int position) const;
    // Offset from start of the first of the characters at or after start and
    // before start + length; -1 when there is none.
    int findFirstInRange(const std::wstring& characters, int start, int length) const;
    int findFirstInRange(const std::wstring& characters, const Range& range) const;

    // Paragraph queries.
    std::vector<int> getParaStarts() const { return paraStarts; }
    int getParagraphCount() const { return static_cast<int>(paraStarts.size()); }
    // -1 for an index outside the paragraphs.
    int getParaStartPosition(int index) const;
    // The paragraph that holds the position; the last one for positions after
    // the last start and for negative positions.
    int getParagraphIndexByCharIndex(int position) const;
    // The largest start not greater than the position; 0 before the first.
    int getParaStartForIndex(int position) const;
    // The number, among non-empty paragraphs, of the last non-empty paragraph
    // that starts at or before the position; -1 when there is none.
    int getNonemptyParagraphByPosition(int position) const;
    // The starts in the range or at its end.
    std::vector<int> getParaStartsInRange(const Range& range) const;
    // From the start of the range's first paragraph to the start of the
    // paragraph after its last one (or the content end).
    Range getRangeByParagraphBounding(const Range& range) const;
    // One range per paragraph, without its separator.
    std::vector<Range> getParaTextRanges() const;
    // "[0, 12, 30]".
    std::wstring getParaStartsString() const;

    // Mutators.
    // Adds a start for each offset of the inserted text (relative starts,
    // ascending) after the start of the paragraph that holds the position.
    // No record.
    void insertParaStarts(int position, const std::vector<int>& relativeStarts);
    // insertText, then insertParaStarts; record (position, length), INSERT,
    // CONTENT.
    void insertTextWithParStarts(int position, const std::wstring& text, std::vector<int> relativeStarts);
    // The same; an empty document takes the text over instead of copying it.
    void insertTextWithParStarts(int position, std::wstring&& text, std::vector<int> relativeStarts);
    // A range outside the content throws std::out_of_range and leaves the
    // document unchanged. Record: the range, DELETE, CONTENT.
    void removeContent(const Range& range);
    // Appends without touching the starts. Record APPEND, CONTENT.
    void appendText(const std::wstring& text);
    // Appends U+2029 and the text as a new paragraph. Record APPEND, CONTENT.
    void appendParagraph(const std::wstring& text);
    // Toggles: removes the style when one run covers the whole range,
    // otherwise adds it. Record INSERT, STYLING.
    void insertStyling(const Range& range, Style style);
    // Record DELETE, STYLING.
    void removeStyling(const Range& range, Style style);
    // Every style, one record each (underline, bold, italic, strikethrough).
    void removeStylings(const Range& range);
    // No records.
    void expandStyling(Range range);
    void narrowStyling(Range range);
    void overrideStylings(StyleList other);

    // Read and changed directly, without records.
    StyleList& getStyles() { return styles; }
    const StyleList& getStyles() const { return styles; }
    StyleList getStylingsInRange(Range range) const { return styles.subStyleList(range); }

    // Word and line navigation (defined in DocumentNavigation.cpp).
    // The word that holds the position; (0, 0) outside the content.
    Range getWordRange(int position) const;
    // The word before the one at the position, white space skipped.
    Range getWordBefore(int position) const;
    // Where a word-wise move to the left lands.
    int getWordstartOnLeft(int position) const;
    // The same, moving on to a word that begins with an alphanumeric character.
    int getAlnumWordstartOnLeft(int position) const;
    // The next word that is not white space; the empty range at the content
    // end when there is none.
    Range getWordAfter(int position) const;
    int getNextWordBegin(int position) const;
    int getNextWordEnd(int position) const;
    int getNextAlnumWordEnd(int position) const;
    // Word-wise moves to the right from the start until the end is reached.
    int getWordCountInRange(const Range& range) const;
    // Widened to whole words, then by up to n words on each side.
    Range getRangeByWords(const Range& range, int n) const;
    // Every position of the range inside the content holds white space.
    bool isInvisibleRange(const Range& range) const;
    // Outside the content, or white space.
    bool isInvisiblePosition(int position) const;
    // The start of the wrapped line that holds the position when the text is
    // laid out at a fixed number of characters per line; the position becomes
    // the one counted in laid-out characters.
    int getLineStartForPosOnFixedWidth(int& position, int width);
    // Replaces every tab by spaces up to the next tab stop (or the end of
    // the fixed-width line), each tab one undoable step through content
    // commands. Needs the document registry's shared pointer of the
    // document. Defined with the document commands (DocumentCommand.cpp).
    void convertTabsInSpaces(int lineWidth, int tabWidth);

    void setInfoOnUpdate(bool value) { infoOnUpdate = value; }
    bool getInfoOnUpdate() const { return infoOnUpdate; }

    // Grows whenever a coding or comment of this document changes its range
    // or code in place, or comes to or leaves the document by a change of
    // its document (Passage); what was read of them at one value still
    // holds while it stays.
    std::uint64_t getPassageStamp() const { return passageStamp; }
    void notePassageChange() { ++passageStamp; }

    // Grows with every document made in the process (a copy included), and
    // never repeats: the order the passage registry keeps documents in, so
    // that its lists come out in the order the documents were made rather
    // than where they happen to lie in memory.
    std::uint64_t getCreationSerial() const { return creationSerial.value; }
    // In that order, the null document before every other.
    static bool madeBefore(const Document* a, const Document* b) {
        if (a == nullptr || b == nullptr) return a == nullptr && b != nullptr;
        return a->getCreationSerial() < b->getCreationSerial();
    }

protected:
    // Sends a change record of this document.
    void sendUpdate(const Range& range, EditMode mode, DocumentProperty property);

private:
    // Forgets what was derived from the paragraph starts.
    void startsChanged() { nonEmptyCountValid = false; }

    static inline std::uint64_t contentChanges = 0;
    std::wstring content;
    std::vector<int> paraStarts;
    StyleList styles;
    bool infoOnUpdate = true;
    std::uint64_t passageStamp = 0;
    // A copy takes a serial of its own; an assignment keeps the serial.
    struct CreationSerial {
        CreationSerial() : value(next()) {}
        CreationSerial(const CreationSerial&) : value(next()) {}
        CreationSerial& operator=(const CreationSerial&) { return *this; }
        static std::uint64_t next();
        std::uint64_t value;
    };
    CreationSerial creationSerial;
    // nonEmptyBefore[i]: how many of the paragraphs 0 .. i-1 are not empty
    // (built on demand, so that references in long texts need no walk).
    mutable std::vector<int> nonEmptyBefore;
    mutable bool nonEmptyCountValid = false;
};

// The shared document that stands for no document.
class NullDocument : public Document {
public:
    static NullDocument& getInstance();
    // Always the same pointer; it never deletes the instance.
    static boost::shared_ptr<Document> getShPtr();
    int hashCode() override;

private:
    NullDocument();
};
