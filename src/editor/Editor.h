#pragma once
// The self-drawn text window: shows a list of document ranges as a chain of
// laid-out blocks, paints everything itself, and changes the project only
// through undoable commands. Views, the memo area, pins and edit dialogs
// embed it.
#include <wx/timer.h>
#include <wx/window.h>

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "GlobalEventManager.h"
#include "commands/CommandEvent.h"
#include "commands/EditorCommand.h"
#include "controllers/DataTransceiver.h"
#include "data/CodeRegistryObserver.h"
#include "data/DocumentRegistryObserver.h"
#include "data/PassageRegistryObserver.h"
#include "data/SearchMode.h"
#include "editor/BlockChainIndex.h"
#include "editor/ChainGeometry.h"
#include "editor/PassageHandler.h"
#include "editor/StyledText.h"
#include "editor/VisibleComments.h"
#include "gui/DrawingSupport.h"
#include "gui/ExtendedMouseEvents.h"
#include "gui/PPISupport.h"
#include "gui/ScrollBar.h"
#include "gui/Scrollable.h"
#include "utils/Timestamp.h"
#include "utils/signals/EditorActionObserveable.h"

class Block;
class Code;
class CodeAssignmentDlg;
class Comment;
class Document;
class Selection;
class Text;
class VnButton;

// One shown range per block.
struct EditorData {
    std::list<DocRange> ranges;
};

struct EditorState {
    bool showMemos = true;
    bool showUnderlines = true;
    std::list<boost::weak_ptr<Code>> selectedCodes;
    boost::shared_ptr<Selection> activeSelection;
    Timestamp lastTimestamp;
    boost::shared_ptr<Text> lastTimestampText;
};

class Editor : public wxWindow,
               public EditorActionObserveable,
               public DataTransceiver<EditorData, EditorState>,
               public ExtendedMouseEventObserver,
               public DocumentRegistryObserver,
               public CodeRegistryObserver,
               public PassageRegistryObserver,
               public CommandObserver,
               public Scrollable,
               public GlobalEventCatcher,
               public PPISupport,
               public DrawingSupport,
               public CaretEditor {
public:
    // Window ids.
    static constexpr int SCROLLBAR_ID = 950;
    static constexpr int CODING_POPUP_ID = 162;
    static constexpr int MEMO_BUTTON_ID = 143;
    // Pixels between the memo button and the line or pop-up beside it.
    static constexpr int MEMO_BUTTON_GAP = 2;
    static constexpr int CARET_TIMER_ID = 215;
    static constexpr int WRITE_BUFFER_TIMER_ID = 222;
    static constexpr int RENDER_TIMER_ID = 223;
    // Editor style bits.
    static constexpr int STYLE_NO_PARAGRAPH_NUMBERS = 4;
    static constexpr int STYLE_QUOTES = 8;
    static constexpr int STYLE_MEMO_EDITOR = 16;
    static constexpr int STYLE_NO_TEXT_SPACING = 32;
    static constexpr int STYLE_PASSED_ON = 64;
    // Scroll flags.
    static constexpr int SCROLL_CENTRE = 2;
    static constexpr int SCROLL_END = 4;
    static constexpr int SCROLL_IF_OUTSIDE = 8;
    static constexpr int SCROLL_AS_NEEDED = 16;

    struct ScrollPos {
        Document* document = nullptr;
        int position = 0;
        int offset = 0;
        Block* block = nullptr;
    };

    Editor(wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);
    ~Editor() override;

    // -- component --
    EditorData getData() override;
    void setData(EditorData data) override;
    void initControllers() override {}
    void createComponents() override {}
    void connectComponents() override;
    void disconnectComponents();

    // -- content --
    void addText(const boost::shared_ptr<Document>& doc, int start, int length, bool toBuffer, Block* after);
    void clear();
    bool hasNoDocument() const;
    bool isDirty() const;
    void init();
    Block* getStartBlock() const { return startBlock; }
    Block* getBufferStartBlock() const { return bufferStartBlock; }

    // -- style and switches --
    void setEditorStyle(int value) { editorStyle = value; }
    int getEditorStyle() const { return editorStyle; }
    bool isShowMemos() const { return state.showMemos; }
    bool isShowUnderlines() const { return state.showUnderlines; }
    int getMaxUnderlines() const { return state.showUnderlines ? maxUnderlines : 0; }
    int getLineSpace() const { return state.showUnderlines ? *underlineRowHeight * maxUnderlines : 0; }
    bool isMonoEnabled() const { return monoEnabled; }
    ScrollBar* getScrollBar() { return &scrollBar; }
    // The caret's rectangle in the window where the text is laid out now,
    // painted or not (a paint still to come, the caret blinked off); while
    // the layout is pending, where it was painted last.
    wxRect getCaretRect();
    bool isStartNewSelection() const { return startNewSelection; }
    void setStartNewSelection(bool value) { startNewSelection = value; }
    boost::shared_ptr<Selection> getActiveSelection() const { return state.activeSelection; }
    Timestamp getLastTimestamp() const { return state.lastTimestamp; }
    boost::shared_ptr<Text> getTextOfLastTimestamp() const { return state.lastTimestampText; }
    double getZoom() const { return zoom; }
    int getFixedWidth() const { return fixedWidth; }
    wxRect getViewRect() const { return viewRect; }
    wxSize getRealSize() const { return realSize; }
    CodeAssignmentDlg* getCodeAssignmentDlg() const { return codeAssignmentDlg; }
    VisibleComments& getVisibleComments() { return visibleComments; }
    PassageHandler& getPassageHandler() { return passageHandler; }
    bool isCaretVisible() const { return caretVisible; }
    bool isCaretTimerRunning() const { return caretTimer.IsRunning(); }
    bool isWriteBufferTimerRunning() const { return writeBufferTimer.IsRunning(); }
    int getLayoutCount() const { return layoutCount; }

    // -- activation and focus --
    void activate(bool active);
    void onSetFocus(wxFocusEvent& event);
    void onKillFocus(wxFocusEvent& event);
    void startCaretTimer();
    void stopCaretTimer();
    bool handleEvent(wxEvent& event) override;

    // -- caret --
    Block* getBlockWithCaret() const;
    // The caret's document and position; the null position without caret.
    DocPos getCaretPosition() const;
    // Puts the caret on the position of the document (null: the first
    // block's); -1 means the document's end. Returns the position used.
    int setCaretPosition(int position, const boost::shared_ptr<Document>& document);
    void setCaretPositionAndScroll(int position, const boost::shared_ptr<Document>& document, int flags) override;
    bool getCaret(boost::shared_ptr<Document>& document, int& position) override;
    void showCaret(bool blink);
    void onCursorRefresh(wxTimerEvent& event);

    // -- selections and search --
    void addSelection(const boost::shared_ptr<Selection>& selection);
    const std::list<boost::shared_ptr<Selection>>& getSelections() const { return selections; }
    void clearSelections();
    void setSearchString(const std::wstring& term, SearchMode mode);
    const std::wstring& getSearchString() const { return searchString; }

    // -- painting and layout --
    void draw() override;
    using DrawingSupport::draw;
    StyledText getStyledTextForBlock(Block* block, int width);
    StyledText getStyledTextForBlock(Block* block, const std::list<boost::shared_ptr<Passage>>& passages, int width);
    // The styled text of the part of the block's range alone, styled as the
    // whole block's text is there.
    StyledText getStyledTextForBlock(Block* block, const std::list<boost::shared_ptr<Passage>>& passages, int width,
                                     Range part);
    void addBGColorStyle(StyledText& text, Block* block, const boost::shared_ptr<Passage>& passage, Range range,
                         Range part);
    // The underlines of the codings and then the comments of the block, in
    // the order they take their rows: each range (in the block) and colours.
    void forEachUnderline(Block* block, const std::list<boost::shared_ptr<Passage>>& passages,
                          const std::function<void(Range, const clrStyle&)>& add);
    void getBlockPassages(std::map<Block*, std::list<boost::shared_ptr<Passage>>>& out);
    void drawSelector(wxDC* dc, const wxRect& rect, bool start);
    wxColour getSelectorColor() const;
    void renderAll(bool onlyDirty, const wxString& statusText);
    void delayedRenderAll(bool onlyDirty, const wxString& statusText);
    void onRenderTimer(wxTimerEvent& event);

    // -- scrolling, sizes and zoom --
    wxSize getScrollViewSize() override;
    wxSize getScrollSize() override { return realSize; }
    void scroll(int delta) override;
    void scrollTo(int position, int flags);
    ScrollPos getScrollPosPair();
    ScrollPos getScrollPos(bool keepInMemo);
    void scrollForwardToCaret(Block* from, int position, Document* document, int offset, int flags);
    void scrollToCaret(const ScrollPos& pos, int flags);
    void scrollToCaret();
    void onScrollEvent(wxCommandEvent& event);
    void setScrollBarPickerClr(const wxColour& colour) { scrollBar.setPickerClr(colour); }
    Block* getBlockOnPoint(wxPoint point, wxPoint* origin);
    wxRect getBlockRect(Block* block);
    int getCaretForClick(wxPoint point, Block*& block, wxRect& rect);
    void setMarginLeftBase(const BaseSize<int>& size) { updateScalableSize(marginLeft, size); }
    void setMarginRightBase(const BaseSize<int>& size) { updateScalableSize(marginRight, size); }
    void setMarginTopBase(const BaseSize<int>& size) { updateScalableSize(marginTop, size); }
    void setMarginBottomBase(const BaseSize<int>& size) { updateScalableSize(marginBottom, size); }
    void setPassageHandlerRectBase(const BaseSize<int>& size) { updateScalableSize(passageHandlerRect, size); }
    void setHorizontalMemoPaddingBase(const BaseSize<int>& size) { updateScalableSize(memoPaddingH, size); }
    void setVerticalMemoPaddingBase(const BaseSize<int>& size) { updateScalableSize(memoPaddingV, size); }
    void resetViewRect();
    void onSize(wxSizeEvent& event);
    void updateSizes() override;
    void doZoom(double delta);
    void onWheel(wxMouseEvent& event);
    virtual void updateScrollBarLineHeight();
    void setFont(const wxFont& font);
    void setFixedWidth(int n);
    void setShowUnderlines(bool show);
    void setMaxUnderlines(int n);
    bool SetBackgroundColour(const wxColour& colour) override;

    // -- comment markers and memo button --
    void calcVisibleComments();
    void showMemoBut(bool show);
    void setMemoButPosition();
    VnButton* getMemoButton() const { return memoButton; }

    // -- model changes (their handling grows with the editing features) --
    void afterUpdateDocument(DocumentEvent event) override;
    void beforeDeleteDocument(Document* document) override;
    void afterUpdateCode(Code* code, Code::Property property) override;
    void beforeDeleteCode(Code* code) override;
    void beforeInsertPassage(boost::shared_ptr<Passage> passage) override;
    void afterInsertPassage(Passage* passage) override;
    void beforeUpdatePassage(PassageEvent event) override;
    void afterUpdatePassage(PassageEvent event) override;
    // A shift of passages is one repaint, not one per passage.
    bool takesShiftsWhole() const override { return true; }
    void afterShiftPassages(const std::vector<Passage*>& passages) override;
    void beforeDeletePassage(Passage* passage) override;
    void afterDeletePassage(void* passage) override;
    void onCommandEvent(CommandEvent* event) override;

    // -- pointer (gestures grow with the mouse features) --
    void onClick(int count, const wxMouseEvent& event) override;
    void onDragBegin(wxMouseEvent& event) override;
    void onDrag(wxMouseEvent& event) override;
    void onDragEnd(wxMouseEvent& event) override;
    void onMouseMove(wxMouseEvent& event) override;
    void onClickDown(wxMouseEvent& event);
    void onLeave(wxMouseEvent& event);
    void onChar(wxKeyEvent& event);
    void onKeyDown(wxKeyEvent& event);
    void onKeyUp(wxKeyEvent& event);
    void onWriteBufferTimer(wxTimerEvent& event);
    void onCodeAssignmentDlg(wxCommandEvent& event);
    void onMemoButton(wxCommandEvent& event);
    void onErase(wxEraseEvent& event) {}

    // The editor activated last, or null; never a destroyed editor. The set-caret
    // command reads the same pointer.
    static Editor* getActiveEditor();
    static boost::shared_ptr<Code> lastCodingCode;

    // -- input: typing, caret moves, selections, clipboard, pointer --
    // (bodies in EditorInput.cpp, EditorCaret.cpp, EditorSelections.cpp,
    // EditorClipboard.cpp, EditorMouse.cpp and EditorModelEvents.cpp)
    void flushBuffer(const wxString& statusText);
    void writeBuffer();
    const wxString& getTypingBuffer() const { return typingBuffer; }
    void deleteWord(bool forward);
    Command* deleteTextInSelections();
    // 0 removes all four styles.
    void styleSelections(int style);

    void initCaretPosition();
    bool isCaretInMemo() const;
    bool isCaretActive() const { return getBlockWithCaret() != nullptr; }
    wxRect getVerticalMoveRect() const { return verticalMoveRect; }
    void moveCaret(wxKeyEvent& event, wxDirection direction);
    void moveCaretLeft(bool byWord, bool extend);
    void moveCaretRight(bool byWord, bool extend);
    void moveCaretUp(bool sameDocument, bool sameDocType);
    void moveCaretDown(bool sameDocument, bool sameDocType);
    void moveCaretToNextPara(bool sameDocument, bool sameDocType);
    void moveCaretToPrevPara(bool sameDocument, bool sameDocType);
    void moveCaretPageUp(wxKeyEvent& event);
    void moveCaretPageDown(wxKeyEvent& event);
    void moveCaretToBeginOfEditor(wxKeyEvent& event);
    void moveCaretToEndOfEditor(wxKeyEvent& event);
    // Puts the caret at `pos` of `block` (the editor's first or last block),
    // selecting from the anchor with shift, and scrolls it into view.
    void moveCaretToEdgeOfEditor(wxKeyEvent& event, Block* block, int pos, int scrollMode);
    void moveCaretToBeginOfLine(wxKeyEvent& event);
    void moveCaretToEndOfLine(wxKeyEvent& event);
    // Puts the caret at the edge of its line that `lineEdge` gives for the
    // caret's block and position (after typed text is written), selecting
    // from the anchor with shift.
    void moveCaretToLineEdge(wxKeyEvent& event, int (*lineEdge)(Block* block, int caret));

    void addSelection(const boost::shared_ptr<Document>& document, int a, int b);
    void addSelection(const boost::shared_ptr<Document>& document, const Range& range);
    void setSelections(const std::list<boost::shared_ptr<Selection>>& list);
    const std::list<boost::shared_ptr<Selection>>& getSavedSelections() const { return savedSelections; }
    boost::shared_ptr<Selection> getSelectionOn(Document* document, int position) const;
    void correctCurrentSelection();
    static void removeIntersectingSelections(std::list<boost::shared_ptr<Selection>>& list,
                                             const boost::shared_ptr<Selection>& selection, bool withLast);
    void preprocessSelection();
    void preprocessOrClearSelection(bool extend);
    void selectContent(Block* anchorBlock, int anchorPos, Block* targetBlock, int targetPos);
    void processSelection(Block* block, int position);
    void selectCurrentSelection();
    void setCurrentSelection(const boost::shared_ptr<Selection>& selection);
    void notifySelectionsCreated();
    void resetPassageHandler();
    // Forgets every selection and the selecting in progress, without an
    // action and without touching the handle.
    void dropSelections();
    void selectAll(Block* first, Block* last, bool makeCurrent);
    void selectAll();
    void selectDirectNeighbours(Block* block);
    void selectGroup(Block* block);
    void selectCommentMemoOrQuote();
    static bool compare_shared_selection(const boost::shared_ptr<Selection>& a, const boost::shared_ptr<Selection>& b);

    void copySelectionsToClipboard(bool withReference);
    void pasteClipboard();

    void onClickUp(const wxMouseEvent& event);
    void onDoubleClick(const wxMouseEvent& event);
    void onTrippleClick(const wxMouseEvent& event);
    void onDragging(wxPoint point);
    void selectDirectOnClickOnUnderlines();
    void setCodeAssignmentDlgPos() const;
    const std::list<boost::shared_ptr<Passage>>& getHoveredPassages() const { return hoveredPassages; }
    // -- end of input --

    // ---- Searching, passage handle, coding from the editor, comments and memo
    // boxes (bodies in EditorSearch.cpp, EditorCoding.cpp, EditorComments.cpp) ----

    // Selects the first hit after (the last hit before) the caret; true when
    // a hit of length above 0 was selected.
    bool gotoNextSearchResult(bool wrap);
    bool gotoPrevSearchResult(bool wrap);
    SearchMode getSearchMode() const { return searchMode; }

    // Whether a knob of the passage may be dragged into the block.
    bool isSubSelectionExtensibleTo(Passage* passage, Block* block);
    // The knob operations of a drag (window coordinates): grabbing at the
    // press position, one drag step, and the release of a coding's or
    // comment's knob. grabPassageKnob is false when no knob is there.
    bool grabPassageKnob(const wxPoint& point);
    void dragPassageKnob(const wxPoint& point);
    void releasePassageKnob();

    void codeSelections(const boost::shared_ptr<Code>& code);
    bool onCodeClick(const boost::shared_ptr<Code>& code);
    void setSelectedCodes(const std::list<boost::weak_ptr<Code>>& codes) { state.selectedCodes = codes; }
    const std::list<boost::weak_ptr<Code>>& getSelectedCodes() const { return state.selectedCodes; }
    // The code-with-last-code hotkey: codes the selections with the last
    // clicked code; false when there is none or nothing to code.
    bool codeWithLastCode();
    // A code row dropped on the editor at the end of a drag.
    void dropCodeRow(const boost::shared_ptr<Code>& code);
    // Where the live state of Ctrl and Shift comes from; tests put their own.
    static void setModifierSource(std::function<bool()> source);

    bool showMemo(Block* block, Comment* comment);
    bool hideMemo(Block* block, Comment* comment, bool scrollToCaretAfter);
    bool toggleMemo(Block* block, Comment* comment, bool scrollToCaretAfter);
    bool toggleMemo(const boost::shared_ptr<Document>& document, int position);
    void showComments(const std::list<boost::shared_ptr<Comment>>& comments, bool inBuffer);
    void hideComments(const std::list<boost::shared_ptr<Comment>>& comments, bool inBuffer);
    void showAllComments();
    void hideAllComments(bool moveCaretOutOfMemo);
    void updateShowMemos();
    void setShowMemos(bool value);
    std::list<boost::shared_ptr<Comment>> getShownComments();
    std::list<boost::shared_ptr<Comment>> getHiddenComments();
    void restoreMemosToBuffer();
    void refreshComment(const boost::shared_ptr<Comment>& comment);
    void setCaretOutsideOfMemo();
    void showMemoBut();
    void createComment();
    bool isLastSelectionMemoable();
    // The memo hotkey: a new comment from the selection under the memo
    // button, else opens or closes the memo box at the caret.
    void onMemoKey();
    // A click on a comment marker opens or closes that comment's box.
    void onCommentMarkerClick(Block* block, Comment* comment);

private:
    bool selectSearchHit(Block* block, const Range& hit);
    // Shows the hint once a coding over the range cannot be seen; true when shown.
    bool showCodingNotVisibleHint(const boost::shared_ptr<Document>& document, const Range& range);
    static bool isModifierDown();
    Block* makeBlockLike(const boost::shared_ptr<Document>& document, int start, int length);
    void toggleMemoAtCaret();

public:

    // ---- Partial repaints (EditorRepaint.cpp) and caret moves by line
    // (EditorCaret.cpp) ----
public:
    // While a typed insert runs, requests to refresh the whole window are
    // held back; at its end the lines it touched are refreshed, or the whole
    // window when more can have changed.
    void Refresh(bool eraseBackground = true, const wxRect* rect = nullptr) override;
    // The part of the window a paint into the DC renews.
    wxRect getPaintArea(wxDC* dc);
    // Whether a typed insert is holding whole-window refreshes back.
    bool isHoldingRefresh() const { return heldRepaint.active; }

private:
    struct HeldRepaint {
        bool active = false;
        // A whole-window refresh was asked for meanwhile.
        bool requested = false;
        // Refreshing the touched lines may do.
        bool narrow = false;
        Block* block = nullptr;
        // Before the insert, in content coordinates below the top margin.
        int blockTop = 0;
        int blockHeight = 0;
        // Top of the first line the insert may change, in the block.
        int fromTop = 0;
        // The block's last line top, in the block.
        int lastLineTop = 0;
        int viewTop = 0;
        wxSize client;
        // The insert, in the block, and the lines after it before the insert
        // (start offset in the block and top).
        int insertAt = 0;
        int inserted = 0;
        std::vector<std::pair<int, int>> linesAfter;
        // Underline row of each coding and comment of the block before the
        // insert, in the order the styled text takes them.
        std::vector<int> rows;
    };
    HeldRepaint heldRepaint;
    // Underline rows of the codings and comments of the block, in the order
    // its styled text takes them.
    std::vector<int> underlineRowsOf(Block* block);
    // Top (in the block) of the line from which on the typed insert changed
    // nothing in its block; -1 when that is not known.
    int firstUnchangedLineTop(const HeldRepaint& held);
    void beginTypedRepaint(Block* block, int position, const std::wstring& text);
    void endTypedRepaint();
    // A rebuilt memo box makes the typed insert repaint the whole window.
    void noteCommentRebuilt();
    // Refreshes the row of the caret (all of the window without caret).
    void refreshCaretRow();
    // Refreshes where the caret was last painted and the row it is on now.
    void refreshCaretArea();
    // Adds typed characters to the typing buffer; its timer runs while
    // characters wait to be written.
    void addTyped(const wxString& characters);
    // One line up or down from the caret; moveCaretUp and moveCaretDown.
    void moveCaretVertically(bool up, bool sameDocument, bool sameDocType);
    // ---- end of partial repaints and caret moves by line ----

private:

    int layoutWidthFor(Block* block) const;
    // The left margin: the base one, or wider where the widest paragraph
    // number of the texts shown would not end paragraphNumberGap before the
    // text within it (0: the base one fits).
    int leftMargin() const { return std::max(*marginLeft, numberMargin); }
    int marginForParagraphNumbers();
    int numberMargin = 0;
    // The chain (its first block and the link changes counted) for which
    // numberMargin was found last.
    const Block* numberMarginFirst = nullptr;
    std::uint64_t numberMarginChanges = 0;
    void forEachBlock(const std::function<void(Block*)>& action);
    void refreshStyledTexts();

    bool mouseOverQuote = false;
    bool mouseOverUnderline = false;
    bool mouseOverCommentMarker = false;
    int* marginLeft;
    int* marginRight;
    int* marginTop;
    int* marginBottom;
    int* commentMarkerWidth;
    int* passageHandlerRect;
    int* selectorStemWidth;
    int* selectorGap;
    int* selectorKnobRadius;
    int* endHandleShift;
    int* underlineRowHeight;
    int* paragraphNumberGap;
    int* memoPaddingH;
    int* memoPaddingV;
    int* quoteSpace;
    wxFont font;
    bool monoEnabled = false;
    int maxUnderlines = 4;
    int fixedWidth = -1;
    std::list<boost::shared_ptr<Passage>> hoveredPassages;
    bool startNewSelection = true;
    bool selectionsCreatedPending = true;
    wxTimer writeBufferTimer;
    wxString typingBuffer;
    wxTimer renderTimer;
    bool renderPending = false;
    bool pendingRenderOnlyDirty = false;
    wxString pendingStatusText;
    std::wstring searchString;
    SearchMode searchMode = SearchMode::NONE;
    wxPoint clickDownPoint{-1, -1};
    int editorStyle = 0;
    wxColour selectionColour{255, 90, 30};
    wxColour selectionTextColour{255, 255, 255};
    wxRect verticalMoveRect{-1, -1, -1, -1};
    wxRect caretRect{0, 0, 0, 0};
    ScrollBar scrollBar;
    Block* startBlock = nullptr;
    Block* bufferStartBlock = nullptr;
    // Where the documents' blocks end in the chains from startBlock and from
    // bufferStartBlock, for addText.
    BlockChainIndex startChainIndex;
    BlockChainIndex bufferChainIndex;
    // The order, heights and tops of the blocks from startBlock.
    mutable ChainGeometry geometry;
    // The chain from startBlock as it stood when no block of it was dirty,
    // with the block markings counted then: while both stand still, it is
    // still clean.
    struct CleanChain {
        const Block* first = nullptr;
        std::uint64_t chainChanges = 0;
        std::uint64_t markings = 0;
    };
    mutable CleanChain cleanChain;
    bool isKnownClean() const;
    void noteClean() const;
    // The block of the chain from startBlock found last to hold the caret
    // (null: none held it), kept while no block can have come to hold a
    // caret, no holder was deleted and the chain's links stand still (a
    // holder also while blocks are only added or split).
    struct CaretHolder {
        Block* block = nullptr;
        const Block* first = nullptr;
        std::uint64_t placements = 0;
        std::uint64_t removals = 0;
        std::uint64_t chainChanges = 0;
        std::uint64_t chainRemovals = 0;
        bool known = false;
        std::size_t index = 0;
    };
    mutable CaretHolder caretHolder;
    // The block addText last gave the caret to, as long as no block can
    // have come to hold one or lose it since and no holder was deleted.
    struct SoleCaret {
        Block* block = nullptr;
        std::uint64_t placements = 0;
        std::uint64_t removals = 0;
    } soleCaret;
    void placeCaretAfterAdding(const Block* added);
    std::list<boost::shared_ptr<Selection>> selections;
    std::list<boost::shared_ptr<Selection>> savedSelections;
    int selectionAnchorPos = 0;
    Block* selectionAnchorBlock = nullptr;
    int lastDragCaretPos = -1;
    wxTimer caretTimer;
    bool caretVisible = false;
    CodeAssignmentDlg* codeAssignmentDlg = nullptr;
    bool hasFocus = false;
    VisibleComments visibleComments;
    bool commentMarkersDirty = true;
    wxSize realSize{0, 0};
    wxRect viewRect{0, 0, 0, 0};
    double zoom = 1.4;
    wxSize lastClientSize{0, 0};
    PassageHandler passageHandler;
    VnButton* memoButton = nullptr;
    Range dragCommentRange = Range::NULL_RANGE;
    std::list<int> altCodeDigits;
    ScrollPos savedScrollPos;
    boost::shared_ptr<Document> savedScrollDocument;
    int layoutCount = 0;

    wxDECLARE_EVENT_TABLE();
};
