#pragma once
// One laid-out stretch of one document in an editor: the blocks of an editor
// form a doubly linked chain, split at every paragraph separator and line
// feed so that the separators lie between blocks. Consecutive blocks that
// show one continuous stretch form a group led by its first block; the last
// block of a group draws the stretch's source reference (the quote).
//
// A block keeps its laid-out lines until it is marked dirty; painting and the
// caret queries reuse them. The measured tokens of the lines are kept only
// for the blocks used last (a long text holds millions of them): a block
// whose tokens were let go cuts and measures them again when it is painted
// or asked about a position, its lines staying as they were.
#include <wx/dc.h>
#include <wx/font.h>
#include <wx/gdicmn.h>

#include <boost/shared_ptr.hpp>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <list>
#include <map>
#include <memory>
#include <utility>

#include "data/Passage.h"
#include "editor/LineTable.h"
#include "editor/StyledText.h"
#include "gui/DrawingSupport.h"
#include "utils/Timestamp.h"

class Document;
class VnImageResource;

// The rectangle that stands for no rectangle; it contains no point.
extern const wxRect NULL_RECT;

// A block's flag for a layout due. Every marking counts, in all blocks
// together, so that a chain found clean is known to stay clean until the
// next marking or the next change of its links.
class DirtyFlag {
public:
    DirtyFlag() { ++markings; }
    DirtyFlag(const DirtyFlag& other) : DirtyFlag() { value = other.value; }
    DirtyFlag& operator=(const DirtyFlag& other) { return *this = other.value; }
    DirtyFlag& operator=(bool dirty) {
        if (dirty) ++markings;
        value = dirty;
        return *this;
    }
    operator bool() const { return value; }
    static std::uint64_t getMarkings() { return markings; }

private:
    bool value = true;
    static inline std::uint64_t markings = 0;
};

class Block : public Passage {
public:
    enum DocType { PLAIN = 0, TEXT = 1, MEMO = 2 };
    // Block style bits.
    static constexpr int STYLE_FROM_EDITOR = 1;
    static constexpr int STYLE_QUOTE = 2;
    static constexpr int STYLE_NO_SPACING = 4;
    static constexpr int TAB_STOP = 60;

    Block(const boost::shared_ptr<Document>& document, int start, int length, int maxUnderlines, wxDC* silentDc,
          wxFont* font, bool monoEnabled, int maxCharsPerLine, int markHeight, int quoteSpace);
    ~Block() override;
    // A block stands in the list of token holders by its address: copies
    // are made with clone.
    Block(const Block&) = delete;
    Block& operator=(const Block&) = delete;

    Passage* clone() override;
    int getType() const override { return PassageType::BLOCK; }

    // -- chain and groups --
    Block* getNextBlock() const { return nextBlock; }
    Block* getPrevBlock() const { return prevBlock; }
    void setNextBlock(Block* b) {
        nextBlock = b;
        ++chainChanges;
    }
    void setPrevBlock(Block* b) {
        prevBlock = b;
        ++chainChanges;
    }
    Block* getNextBlock(int docType) const;
    Block* getPrevBlock(int docType) const;
    Block* getNextBlockForSameDoc() const;
    Block* getPrevBlockForSameDoc() const;
    Block* getGroupLeader() const { return groupLeader; }
    void setGroupLeader(Block* leader) { groupLeader = leader; }
    void setAsGroupLeader();
    bool isGroupEnder() const;
    static Block* getLastVisibleBlockOfGroup(Block* b);
    bool isLastDocBlockOfGroup() const;
    static Block* getLastBlock(Block* b);

    static Block* getBlockOnPos(int pos, Document* doc, Block* first);
    static Block* findLastBlockOfPassage(Block* first, Passage* passage, int& pos);
    // The same, where none of the passage's document's blocks stand behind
    // `lastOfDocument` (null: the walk goes to the chain's end).
    static Block* findLastBlockOfPassage(Block* first, Passage* passage, int& pos, const Block* lastOfDocument);
    static Block* findFirstBlockForDoc(Block* first, Document* doc);
    static Block* findLastBlockForDoc(Block* first, Document* doc, bool firstRunOnly);
    static Block* findPreviousLastBlockForDoc(Block* first, Document* doc, bool firstRunOnly);
    static Block* findInsertBlockForSameDoc(Block* first, Block* newBlock);
    static Block* getInsertionBlock(Block* first, Block* newBlock);
    // The same, walking back from `last`: no block behind it may be one the
    // walk from the chain's end would stop on.
    static Block* getInsertionBlock(Block* first, Block* newBlock, Block* last);
    static std::list<std::pair<boost::shared_ptr<Document>, Range>> getPassagesFrom(Block* first);
    static int getFirstBlockSeparatorIn(Document* doc, Range range);

    void insert(Block* b, bool before);
    static Block* addBlock(Block* first, Block*& newBlock);
    // The same with the insertion block (getInsertionBlock's answer) known.
    static Block* addBlockAt(Block* first, Block*& newBlock, Block* insertion);
    void splitOn(int pos);
    static void insertBlockOn(int pos, Block* b, Document* doc, Block* first);
    Block* autoSplitOneBlock();
    void autoSplitBlock();
    bool merge(Block* other);
    static bool mergeIfMergeable(Block* at, Block*& newBlock);
    static Block* deleteBlock(Block* b);
    static Block* deleteBlocksForDocument(Block* first, Document* doc, Block* leader);
    static void deleteAllBlock(Block* first);
    // With `ascending` the document's blocks are known to end at or before
    // the next one's start, so that the walks over them stop where no
    // earlier block is moved and no later one holds the insert.
    static void extendBlock(Block* block, Range inserted, bool ascending = false);
    static void narrowBlock(Block* block, Range removed, Block*& first);
    static void moveBlocks(Block* block, int delta);
    void updateIndent();

    Block* getParaBegin();
    bool isEmptyPara();
    bool hasCaretInPara();
    Block* getNextParaForNavigation(bool byType, int type, Block* fallback, const boost::shared_ptr<Document>& doc);
    Block* getPrevParaForNavigation(bool byType, int type, const boost::shared_ptr<Document>& doc);

    bool isEndingWithSeparator() const;
    bool isMemoStartAfterComment() const;

    bool isEmpty() const { return getLength() <= 0; }
    void prepend(int n);
    void append(int n);
    void move(int n);
    bool mergeable(Block* other) const;
    // The same for a block that is not const: a call on one then needs no
    // conversion and is not ambiguous with the passage's own test.
    bool mergeable(Block* other) { return std::as_const(*this).mergeable(other); }
    using Passage::mergeable;
    int getParNum() const;
    int getRealParNum() const;
    int docType() const;

    // -- layout and rendering --
    StyledText createStyledText(double zoom, int width);
    // The styled text of a part of the block's range only.
    StyledText createStyledText(double zoom, int width, Range part);
    void setStyledText(const StyledText& text);
    // Empty when the block's tokens were let go (see below). Stays valid
    // until the block's styled text changes or its tokens go.
    const StyledText& getCurrentStyledText() const {
        return ownsStyledText() ? *side->text : emptyTexts()[emptyText];
    }

    // Tokens are kept for the blocks used last, up to this many tokens in
    // all blocks together; the blocks used before lose theirs.
    static constexpr std::size_t KEPT_TOKENS = 20000;
    // Tokens that the blocks hold now, and whether this one's were let go.
    static std::size_t getKeptTokens() { return keptTokens; }
    bool hasLetGoTokens() const { return tokensLetGo; }
    // A layout of many blocks in a row (the editor's layout pass): while it
    // lasts, the blocks it lays out keep their tokens as long as they fit
    // the budget beside the ones kept before it, and each block beyond lets
    // its own go as soon as it is laid out (`laidOutInPass`), instead of
    // every layout letting go of the oldest. So a long text's pass reuses
    // the same few tokens, still in cache, and keeps those of its first
    // blocks.
    class LayoutPass {
    public:
        LayoutPass();
        ~LayoutPass();
        LayoutPass(const LayoutPass&) = delete;
        LayoutPass& operator=(const LayoutPass&) = delete;
    };
    void laidOutInPass();
    // Whether the tokens of the last layout or paint (also ones let go)
    // held exactly the document's characters of the block's range. The
    // editor follows every change of its documents (a changed range, or the
    // block marked dirty and laid out again), so such a block shows its
    // stretch as a new block would once laid out. One that never was laid
    // out (in an editor without width) holds no tokens.
    bool showsItsStretch() const;
    void refreshTimestamp();

    // partFrom >= 0: `text` holds only the lines from the line that starts
    // at that offset (and at partTop) on; it is walked in place of the kept
    // styled text, which stays as it is.
    // The layout of the lines from one on, after an insert (relayoutAfterInsert).
    struct LinesFrom {
        int offset;  // start of the first line laid out
        int top;
        // From this offset on the tokens are the ones behind the insert; a
        // line that starts there or later where an old line started (the
        // insert's length before) at the same height ends the walk.
        int unchangedFrom;
        int inserted;
    };
    // relayout: a full layout of the kept styled text (`text` is not used)
    // from that line on, the lines before it kept.
    int render(StyledText text, int width, wxDC* dc, bool measureOnly, wxPoint origin, wxPoint pointer, wxRect clip,
               wxRect* outRect, int* outPos, Timestamp* outTimestamp, int partFrom = -1, int partTop = 0,
               const LinesFrom* relayout = nullptr);
    int render(StyledText text, int width);
    int draw(StyledText text, int width, DrawingSupport* parent, wxPoint origin, wxPoint pointer, wxRect clip);
    // The lines of the last layout that a paint clipped to `clip`, with the
    // block at `origin`, walks: from the line that starts at offset `from`
    // (at `fromTop`) up to offset `to`. False when that is the whole block.
    bool getLinesInClip(const wxPoint& origin, const wxRect& clip, int& from, int& fromTop, int& to) const;
    // Paints those lines from a styled text of [from, to) alone.
    int drawLines(StyledText part, int from, int fromTop, int width, DrawingSupport* parent, wxPoint origin,
                  wxPoint pointer, wxRect clip);
    int renderForPosition(wxRect* rect, int* pos);
    int renderForTimestamp(wxPoint point, Timestamp* out);
    Timestamp getTimestampOn(wxPoint point);
    double getZoomForWidth(int width, int& rest);
    static void adaptZoomToDC(wxDC* dc, double zoom, wxFont& font);

    wxSize getSize() const { return size; }
    wxRect getLastRenderPos() const { return wxRect(lastRenderX, lastRenderY, 0, lastRenderHeight); }
    wxRect getQouteRect() const { return side ? side->quoteRect : NULL_RECT; }
    int getLineSpace() const;
    bool isQuoteOn(wxPoint point) const;

    void setCaret(int position, bool search);
    // As setCaret(position, false) for a position inside the block where no
    // block of the chain but `holder` (null: none) can hold a caret: the
    // walk that takes the caret from every other block is spared.
    void setCaretInsteadOf(int position, Block* holder);
    // Grows whenever a block may have come to hold a caret it did not hold.
    static std::uint64_t getCaretPlacements() { return caretPlacements; }
    // Grows whenever a block that holds a caret is deleted.
    static std::uint64_t getCaretHolderRemovals() { return caretHolderRemovals; }
    void setCaret(wxPoint point);
    int getCaret(wxPoint point, wxRect& rect);
    wxRect getCaretRectOn(int position);
    wxRect getCaretRect();
    int getCaretPos() const { return getEnd() - caretFromEnd; }
    int getRelativeCaretPos() const { return hasCaret() ? getCaretPos() - getStart() : -1; }
    bool hasCaret() const { return caretFromEnd >= 0; }
    void resetCaret() {
        if (hasCaret()) ++caretPlacements;
        caretFromEnd = -1;
    }
    int getCaretFromEnd() const { return caretFromEnd; }
    int getPrevLineStart(int p) const;
    int getNextLineEnd(int p) const;
    int getRelativePosToLineStart(int p) const;
    int getLineHeightOn(int p) const;
    StyledToken* getTokenOnPos(const wxPoint& point, int& pos, wxRect& rect);
    const LineTable& getLineEnds() const { return lineEnds; }
    const LineTable& getLineStarts() const { return lineStarts; }

    // -- plain accessors --
    bool isDirty() const { return dirty; }
    void setDirty(bool value) {
        dirty = value;
        if (side) side->insertToLayOut = Range::NULL_RANGE;
    }
    // After text was inserted into the block and nothing else changed it
    // since its last layout: lays out again from the line before the one
    // that holds the insert, taking the tokens and lines behind it over as
    // far as they stay the same. False (and nothing done) otherwise; the
    // caller then lays the block out whole.
    bool relayoutAfterInsert(double zoom, int width);
    int getStyle() const { return style; }
    void setStyle(int value) { style = static_cast<std::uint8_t>(value); }
    // The editor's settings, which all its blocks share.
    wxDC* getSilentDc() const { return settings->silentDc; }
    void setSilentDc(wxDC* dc);
    wxFont* getFont() const { return settings->font; }
    void setFont(wxFont* value);
    int getMaxUnderlines() const { return settings->maxUnderlines; }
    void setMaxUnderlinings(int value);
    int getMarkHeight() const { return settings->markHeight; }
    void setMarkHeight(int value);
    void setQuoteSpace(int value);
    void setMaxCharsPerLine(int value);
    int getMaxCharsPerLine() const { return settings->maxCharsPerLine; }
    void setMonoEnabled(bool value);
    bool isMonoEnabled() const { return settings->monoEnabled; }
    int getIndentChars() const { return indentChars; }
    void setIndentChars(int value);
    int getUnusedWidth() const { return unusedWidth; }
    bool isNullDocument() const { return nullDocument; }

    // Grows with every change of a chain's links in any chain and with every
    // removal of a linked block: what was learnt about a chain holds while
    // it stands still.
    static std::uint64_t getChainChanges() { return chainChanges; }
    // Grows with every removal of a linked block (or of one with the
    // caret) alone.
    static std::uint64_t getChainRemovals() { return chainRemovals; }
    // Grows whenever a layout gives a block another size.
    static std::uint64_t getSizeChanges() { return sizeChanges; }
    // Starts watching which documents the blocks removed from now on belong
    // to; removedOnlyBlocksOf tells whether all of them (if any) were of the
    // given document.
    // The block given is watched as well: wasWatchedRemoved tells whether it
    // has gone since.
    static void markRemovals(const Block* watched = nullptr) {
        removalsAtMark = chainRemovals;
        removedDocument = nullptr;
        watchedBlock = watched;
        watchedRemoved = false;
    }
    static bool removedOnlyBlocksOf(const Document* document) {
        return chainRemovals == removalsAtMark || (document && removedDocument == document);
    }
    static bool wasWatchedRemoved() { return watchedRemoved; }

    // The comment icon drawn after a hovered quote.
    static VnImageResource* pin;
    static VnImageResource* getPin();

private:
    // For a paint clipped below the block's top: moves the styled text's
    // cursor, the line top and the character count to the first line that
    // reaches into the clip, as the walk from the first line would find it.
    void skipLinesAboveClip(const wxPoint& origin, const wxRect& clip, int& top, int& count);
    // For a query of a position (or else of a point's height), the same for
    // the line that holds it.
    void skipLinesBeforeQuery(int position, int y, int& top, int& count);
    Block* makeSibling(int start, int length) const;
    void absorb(Block* other);
    // `of`: the removed block's document, null for blocks of any number.
    static void countRemoval(const Document* of) {
        if (chainRemovals == removalsAtMark)
            removedDocument = of;
        else if (removedDocument != of)
            removedDocument = nullptr;
        ++chainChanges;
        ++chainRemovals;
    }
    static inline std::uint64_t chainChanges = 0;
    static inline std::uint64_t sizeChanges = 0;
    static inline std::uint64_t chainRemovals = 0;
    static inline std::uint64_t removalsAtMark = 0;
    static inline const Document* removedDocument = nullptr;
    static inline const Block* watchedBlock = nullptr;
    static inline bool watchedRemoved = false;
    static inline std::uint64_t caretPlacements = 0;
    static inline std::uint64_t caretHolderRemovals = 0;
    void markCaretAt(int position);

    // The list of blocks that hold tokens, the one used last at its end.
    // Called whenever the block's styled text got its tokens: it goes to
    // the end, and the blocks at the front let their tokens go until the
    // tokens of all of them fit KEPT_TOKENS (this block keeps its own).
    void noteTokensHeld();
    void leaveHolders();
    // Takes the block out of the list; it keeps its styled text.
    void unlinkHolding();
    void letTokensGo();
    // The tokens of the last layout again, after they were let go.
    void takeTokensBack();
    static inline Block* oldestHolder = nullptr;
    static inline Block* newestHolder = nullptr;
    static inline std::size_t keptTokens = 0;
    // The styled text to change: the block's own, made from the shared
    // empty one where it had none.
    StyledText& ownStyledText();
    // Gives up the block's own styled text while it holds no tokens and the
    // block is not listed, for the shared empty one of the same settings.
    void shareEmptyStyledText();
    // The shared empty styled texts; the first is the one of no layout.
    static const std::deque<StyledText>& emptyTexts();
    static constexpr std::size_t MAX_EMPTY_TEXTS = 0xFF;

    // What the blocks of an editor share: its measuring context, font and
    // the sizes of underline rows, quotes and fixed-width lines. Each set of
    // values is held once, as long as a block uses it.
    struct Settings {
        wxDC* silentDc = nullptr;
        wxFont* font = nullptr;
        int maxUnderlines = 0;
        int markHeight = 0;
        int quoteSpace = 0;
        int maxCharsPerLine = 0;
        bool monoEnabled = false;
        auto operator<=>(const Settings&) const = default;
    };
    // The sets of settings in use, each with the number of its users.
    static std::map<Settings, std::size_t>& usedSettings();
    static const Settings* useSettings(const Settings& values);
    static void leaveSettings(const Settings* used);
    void changeSettings(const Settings& values);
    // Moves the block to the set that differs from its own in one value.
    template <typename T>
    void changeSetting(T Settings::*member, T value) {
        Settings values = *settings;
        values.*member = value;
        changeSettings(values);
    }
    static inline std::uint64_t passNumber = 0;
    static inline int passDepth = 0;

    // What only some blocks hold, kept aside: a block's own styled text and
    // its place in the list of token holders while it is listed, the last
    // block of a group its quote's rectangle, a block typed into the insert
    // to lay out. A block without a styled text of its own (most blocks of
    // a long text, whose tokens were let go) shows an empty one of the
    // font, zoom and fixed-width flag it had, shared with every block that
    // had the same (emptyTexts).
    struct Side {
        std::unique_ptr<StyledText> text;
        Block* older = nullptr;
        Block* newer = nullptr;
        std::size_t tokens = 0;
        // The layout pass in which the block's tokens were noted last (0: none).
        std::uint64_t notedInPass = 0;
        wxRect quoteRect = NULL_RECT;
        // Text inserted since the last layout (offset in the block and
        // length), and the block's range right after it; NULL_RANGE: none, or
        // more changed.
        Range insertToLayOut = Range::NULL_RANGE;
        Range rangeAfterInsert = Range::NULL_RANGE;
        // The top of the layout's last line where a quote stands below the
        // block's last line of text (lastRenderY otherwise).
        int lastLineTop = 0;
        bool ownLastLineTop = false;
        bool listed = false;
    };
    Side& getSide() {
        if (!side) side = std::make_unique<Side>();
        return *side;
    }
    // The token holding the offset in the block's own styled text (see
    // StyledText::getTokenOnCaret); null without one.
    StyledToken* tokenOnCaret(int position, int& start);
    // Lets the side part go when it holds nothing.
    void releaseUnusedSide();
    bool ownsStyledText() const { return side && side->text; }
    void setQuoteRect(const wxRect& rect) {
        if (side || rect != NULL_RECT) getSide().quoteRect = rect;
    }
    int getLastLineTop() const { return side && side->ownLastLineTop ? side->lastLineTop : lastRenderY; }
    void setLastLineTop(int top);

    // A long text holds one block per paragraph: the members are packed,
    // the parts that only some blocks need are kept aside, and what all
    // blocks of an editor have alike is shared.
    const Settings* settings;
    Block* groupLeader;
    Block* nextBlock = nullptr;
    Block* prevBlock = nullptr;
    std::unique_ptr<Side> side;
    // What the tokens let go held: whether they showed the block's stretch
    // then (letGoShown), and a hash of its characters and its length.
    std::size_t letGoHash = 0;
    LineTable lineEnds;
    LineTable lineStarts;
    wxSize size{0, 0};
    // The end of the last line of the last layout (getLastRenderPos).
    int lastRenderX = 0;
    int lastRenderY = 0;
    int lastRenderHeight = 0;
    int caretFromEnd = -1;
    // Only a fixed-width layout has these; a window is far narrower than
    // their range.
    std::int16_t unusedWidth = 0;
    std::int16_t indentChars = 0;
    // The shared empty styled text shown while the block has none of its own.
    std::uint8_t emptyText = 0;
    std::uint8_t style = 0;
    DirtyFlag dirty;
    bool nullDocument : 1;
    bool tokensLetGo : 1 = false;
    bool letGoShown : 1 = false;
    // The kept styled text is the one of the last layout (no colours).
    bool keptIsLayout : 1 = false;
};
