/*
 * Keeps the editor's text as a chain of blocks, lays the chain out for the window's width and
 * paints the part in view, with codes, comments, selections, search hits and the caret. Content
 * comes in through addText, which puts blocks into the chain; renderAll then gives them their
 * sizes, and draw paints nothing as long as a block is dirty. ChainGeometry holds the tops of the
 * blocks and turns heights into blocks and back for scrolling, clicks and painting. viewRect ties
 * the two sides together: it takes its height offset from the scroll bar and its width sets the
 * layout width, so resetViewRect must come before a layout pass whenever the margins or the window
 * change. Several answers (the caret's holder, a clean chain, the number margin) are cached
 * against counters that Block and DirtyFlag keep for all blocks, and hold as long as those
 * counters stand still.
 */
#include "editor/Editor.h"

#include <wx/dcbuffer.h>
#include <wx/graphics.h>
#include <wx/sizer.h>
#include <wx/utils.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>

#include "Fonts.h"
#include "PreferenceManager.h"
#include "commands/CommandRegistry.h"
#include "controllers/CodeManagerEditorController.h"
#include "controllers/StatusController.h"
#include "data/Code.h"
#include "data/CodeRegistry.h"
#include "data/Coding.h"
#include "data/Comment.h"
#include "data/Document.h"
#include "data/DocumentRegistry.h"
#include "data/Memo.h"
#include "data/PassageRegistry.h"
#include "data/Text.h"
#include "editor/Block.h"
#include "editor/Selection.h"
#include "export/BlockOrPassageBorder.h"
#include "gui/VnButton.h"
#include "mainframe/MainFrame.h"
#include "pins/CodeAssignmentDlg.h"
#include "pins/EditorSyncController.h"
#include "utils/gui/GuiUtils.h"

// Null when no editor is active, and also when the active one is a caret editor of another class:
// the cast tells them apart.
Editor* Editor::getActiveEditor() { return dynamic_cast<Editor*>(EditorCommand::getActiveEditor()); }
// One value for all editors, as the member is static.
boost::shared_ptr<Code> Editor::lastCodingCode;

namespace {

const wxColour MEMO_BACKGROUND(255, 252, 206);
const wxColour PARAGRAPH_NUMBER_COLOUR(128, 132, 135);
const wxColour COMMENT_COLOUR(237, 237, 237);
const wxColour HANDLE_GREY(190, 190, 190);
const wxColour SEARCH_HIT(255, 230, 30);
// Width of the stripe of a code's memo box: half of the base size 8, unscaled.
constexpr int MEMO_STRIPE = 4;
constexpr int BLINK_MILLIS = 500;
// Interval of the timer that addTyped starts for the characters gathered in typingBuffer.
constexpr int WRITE_BUFFER_MILLIS = 50;
// After a layout pass asked for through delayedRenderAll, further requests are gathered for this
// long.
constexpr int RENDER_MILLIS = 200;
constexpr double ZOOM_MIN = 1.0;
constexpr double ZOOM_MAX = 2.5;
// Painting reaches this far beyond the view.
constexpr int CLIP_OVERHANG = 30;
// A block of which a paint leaves at least this many characters unseen gets
// a styled text of the lines in view only.
constexpr int PART_PAINT_MIN_UNSEEN = 4000;

// The underline rows of a block's styled text: each range in turn takes the
// lowest row that no earlier range overlapping it holds, 10 when all are
// held, as the tokens of the whole text assign them.
class UnderlineRows {
public:
    // Ranges that only touch share a row. Taking 0 to 10, 5 to 15 and 10 to 20 in this order gives
    // rows 0, 1 and 0: the second overlaps the first, the third starts just where the first ends.
    // The result depends on the order of the calls, so whoever wants the same rows has to hand
    // over the same ranges in the same order.
    int take(Range r) {
        for (int row = 0; row < StyledToken::UNDERLINE_ROWS; ++row) {
            // Start of each range held on this row, mapped to its end.
            std::map<int, int>& held = rows[static_cast<std::size_t>(row)];
            // The ranges of one row never overlap, so only the last one that
            // starts at or before r and the first one after it can.
            auto after = held.upper_bound(r.getStart());
            if (after != held.end() && after->first < r.getEnd()) continue;
            if (after != held.begin() && std::prev(after)->second > r.getStart()) continue;
            held.emplace(r.getStart(), r.getEnd());
            return row;
        }
        return StyledToken::UNDERLINE_ROWS;
    }

private:
    std::array<std::map<int, int>, StyledToken::UNDERLINE_ROWS> rows;
};

// The configured font may be missing; the toolkit's normal font then stands in, so that the
// constructor has a font to copy.
wxFont standardFont() {
    wxFont* f = Fonts::getFont(FontName::EDITOR_STANDARD_FONT);
    return f ? *f : *wxNORMAL_FONT;
}

// Empty in two cases: the document is no memo, or the memo's owner is gone and its weak pointer
// can't be locked any more. Callers test the result by casting it, which yields null for an empty
// pointer too.
boost::shared_ptr<Memoable> ownerOf(Document* doc) {
    Memo* memo = Memo::of(doc);
    return memo ? memo->getOwner().lock() : boost::shared_ptr<Memoable>();
}

bool isCommentMemo(Document* doc) { return boost::dynamic_pointer_cast<Comment>(ownerOf(doc)) != nullptr; }

// std::lround takes halves away from zero: 2.5 becomes 3 and -2.5 becomes -3, where a plain cast
// would cut both to 2 and -2.
int roundHalfAway(double v) { return static_cast<int>(std::lround(v)); }

}  // namespace

wxBEGIN_EVENT_TABLE(Editor, wxWindow)
    EVT_ERASE_BACKGROUND(Editor::onErase)
    EVT_LEFT_DOWN(Editor::onClickDown)
    EVT_SIZE(Editor::onSize)
    EVT_CHAR(Editor::onChar)
    EVT_KEY_DOWN(Editor::onKeyDown)
    EVT_KEY_UP(Editor::onKeyUp)
    EVT_LEAVE_WINDOW(Editor::onLeave)
    EVT_TIMER(Editor::CARET_TIMER_ID, Editor::onCursorRefresh)
    EVT_TIMER(Editor::WRITE_BUFFER_TIMER_ID, Editor::onWriteBufferTimer)
    EVT_TIMER(Editor::RENDER_TIMER_ID, Editor::onRenderTimer)
    EVT_SET_FOCUS(Editor::onSetFocus)
    EVT_KILL_FOCUS(Editor::onKillFocus)
    EVT_MOUSEWHEEL(Editor::onWheel)
wxEND_EVENT_TABLE()

Editor::Editor(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size)
    : wxWindow(parent, id, pos, size, wxWANTS_CHARS, "panel"),
      ExtendedMouseEventObserver(this),
      PPISupport(this),
      DrawingSupport(this),
      scrollBar(this, SCROLLBAR_ID) {
    StyledText::installFixedWidthLayout();
    marginLeft = addScalableSize(BaseSize<int>(60));
    marginRight = addScalableSize(BaseSize<int>(74));
    marginTop = addScalableSize(BaseSize<int>(20));
    marginBottom = addScalableSize(BaseSize<int>(20));
    commentMarkerWidth = addScalableSize(BaseSize<int>(24));
    passageHandlerRect = addScalableSize(BaseSize<int>(20));
    selectorStemWidth = addScalableSize(BaseSize<int>(2));
    selectorGap = addScalableSize(BaseSize<int>(2));
    selectorKnobRadius = addScalableSize(BaseSize<int>(5));
    endHandleShift = addScalableSize(BaseSize<int>(2));
    underlineRowHeight = addScalableSize(BaseSize<int>(3));
    paragraphNumberGap = addScalableSize(BaseSize<int>(13));
    memoPaddingH = addScalableSize(BaseSize<int>(14));
    memoPaddingV = addScalableSize(BaseSize<int>(9));
    quoteSpace = addScalableSize(BaseSize<int>(16));
    font = standardFont();
    // The three timers report to this window under their own ids, by which the event table tells
    // their handlers apart.
    writeBufferTimer.SetOwner(this, WRITE_BUFFER_TIMER_ID);
    renderTimer.SetOwner(this, RENDER_TIMER_ID);
    caretTimer.SetOwner(this, CARET_TIMER_ID);
    activateSilentDC();
    SetCursor(wxCursor(wxCURSOR_IBEAM));
    scrollBar.SetBackgroundColour(*wxWHITE);
    visibleComments.setBackgroundColour(*wxWHITE);
    wxWindow::SetBackgroundColour(*wxWHITE);
    Refresh();
    codeAssignmentDlg = new CodeAssignmentDlg(this);
    caretTimer.Start(BLINK_MILLIS);
    writeBufferTimer.Start(WRITE_BUFFER_MILLIS);
    caretVisible = false;
    hasFocus = false;

    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    // The spacer takes all the free width and so pushes the scroll bar to the right edge. The bar
    // is a member, not a heap object; the sizer only places it.
    sizer->AddStretchSpacer(1);
    sizer->Add(&scrollBar, 0, wxEXPAND);
    scrollBar.SetBackgroundColour(GetBackgroundColour());
    scrollBar.setScrollObject(this, true);
    scrollBar.setVerticalPadding(5);
    SetSizerAndFit(sizer);

    memoButton = new VnButton(this, MEMO_BUTTON_ID, wxString(), wxALIGN_CENTER);
    if (languagePrefs) memoButton->setLabel(languagePrefs->GetPref("MEMO_MODE_LABEL"), FontName::BUTTON_FONT, wxNullColour);
    memoButton->Hide();
    connectComponents();
    maxUnderlines = 4;
    fixedWidth = -1;
    updatePPI();
    // The first layout pass stopped the blink; a new editor blinks already.
    caretTimer.Start(BLINK_MILLIS);
    // An editor without content takes no input. addText enables it with the first document, and
    // clear disables it again.
    Enable(false);
}

Editor::~Editor() {
    if (memoButton) {
        memoButton->Destroy();
        memoButton = nullptr;
    }
    // Taken out of the registries before the blocks are deleted: a notification that came in
    // between would find the editor with a chain half gone.
    disconnectComponents();
    // The set-caret command reads the active editor: never leave it pointing here.
    if (EditorCommand::getActiveEditor() == static_cast<CaretEditor*>(this)) EditorCommand::setActiveEditor(nullptr);
    GlobalEventManager::deregisterCatcher(this);
    // Both chains belong to the editor. They go here, in the destructor's body, while the member
    // font whose address the blocks were given still exists.
    Block::deleteAllBlock(startBlock);
    Block::deleteAllBlock(bufferStartBlock);
    startBlock = bufferStartBlock = nullptr;
    caretTimer.Stop();
    writeBufferTimer.Stop();
    renderTimer.Stop();
}

// Each registration here has its counterpart in disconnectComponents, which undoes them in the
// opposite order. One added here without the other would leave a pointer to a deleted editor
// behind. The casts choose the observer base that is meant, since the editor derives from several.
void Editor::connectComponents() {
    CodeManagerEditorController::getInstance().addEditor(this);
    EditorSyncController::getInstance().addEditor(this);
    CommandRegistry::enregisterObserver(static_cast<CommandObserver&>(*this), true);
    CodeRegistry::enregisterObserver(static_cast<CodeRegistryObserver&>(*this), true);
    DocumentRegistry::enregisterObserver(static_cast<DocumentRegistryObserver&>(*this), true);
    PassageRegistry::enregisterObserver(static_cast<PassageRegistryObserver&>(*this), true);
    Bind(wxEVT_SCROLLBAR, &Editor::onScrollEvent, this, SCROLLBAR_ID);
    Bind(wxEVT_BUTTON, &Editor::onCodeAssignmentDlg, this, CODING_POPUP_ID);
    Bind(wxEVT_BUTTON, &Editor::onMemoButton, this, MEMO_BUTTON_ID);
}

void Editor::disconnectComponents() {
    PassageRegistry::deregisterObserver(static_cast<PassageRegistryObserver&>(*this));
    DocumentRegistry::deregisterObserver(static_cast<DocumentRegistryObserver&>(*this));
    CodeRegistry::deregisterObserver(static_cast<CodeRegistryObserver&>(*this));
    CommandRegistry::deregisterObserver(static_cast<CommandObserver&>(*this));
    EditorSyncController::getInstance().removeEditor(this);
    CodeManagerEditorController::getInstance().removeEditor(this);
}

// ---------------------------------------------------------------- content

EditorData Editor::getData() {
    // One range for each block, in chain order. A document that was split into several blocks
    // therefore appears several times, and setData puts the ranges back one by one.
    EditorData out;
    for (Block* b = startBlock; b; b = b->getNextBlock()) out.ranges.emplace_back(b->getDocument(), b->getRange());
    return out;
}

// Replaces the whole content; the old blocks are deleted, so pointers to them must not be kept
// over this call.
void Editor::setData(EditorData newData) {
    clear();
    for (const DocRange& r : newData.ranges) addText(r.getDocument(), r.getStart(), r.getLength(), false, nullptr);
}

// Adds a stretch of a document either to one of the two chains (`after` null, `toBuffer` choosing
// which) or right behind a given block. A length below 1 stands for the document's content length.
// The new block has no size yet: a layout pass must follow before anything can be painted or
// scrolled to.
void Editor::addText(const boost::shared_ptr<Document>& doc, int start, int length, bool toBuffer, Block* after) {
    if (!doc) return;
    Enable(true);
    if (length < 1) {
        length = doc->getContentLength();
        if (length < 0) return;
    }
    // With the underlines hidden, blocks get no rows for them. setShowUnderlines hands the number
    // over to the blocks when that changes.
    const int rows = state.showUnderlines ? maxUnderlines : 0;
    // The block receives the address of the member font, not a copy made here. That is why setFont
    // assigns to the same member and why the blocks have to go before the editor does.
    Block* block = new Block(doc, start, length, rows, getSilentDc(), &font, monoEnabled, fixedWidth,
                             *underlineRowHeight, *quoteSpace);
    int blockStyle = 0;
    if (editorStyle & STYLE_QUOTES) blockStyle += Block::STYLE_QUOTE;
    if (editorStyle & STYLE_NO_TEXT_SPACING) blockStyle += Block::STYLE_NO_SPACING;
    if (editorStyle & STYLE_PASSED_ON) blockStyle += Block::STYLE_FROM_EDITOR;
    block->setStyle(blockStyle);
    if (!after) {
        // A reference to the chain's first pointer, so that the same lines fill either chain and
        // write the new first block straight back. Each chain has its own index, and the two must
        // be chosen by the same condition.
        Block*& first = toBuffer ? bufferStartBlock : startBlock;
        first = (toBuffer ? bufferChainIndex : startChainIndex).addAndSplit(first, block);
        while (first && first->getPrevBlock()) first = first->getPrevBlock();
        if (!toBuffer) placeCaretAfterAdding(block);
    } else {
        if (!Block::mergeIfMergeable(after, block)) after->insert(block, false);
        block->autoSplitBlock();
    }
    commentMarkersDirty = true;
}

// setCaretPositionAndScroll(0, no document, 9): the caret goes to the start
// of the first block. Then that block alone holds a caret, so that the next
// addition takes it from there instead of from every block of the chain.
// The block added (or the one that took it in) is still to be laid out:
// there is nothing to scroll to, and no look over the whole chain tells so.
void Editor::placeCaretAfterAdding(const Block* added) {
    // Typed characters still waiting belong at the old caret position, so they are written before
    // the caret moves.
    writeBuffer();
    // soleCaret.block may be used without a look at the chain as long as no caret was placed and
    // no block holding one was removed since it was noted. The second counter also keeps a pointer
    // to a deleted block from being followed.
    const bool known = soleCaret.block && soleCaret.placements == Block::getCaretPlacements() &&
                       soleCaret.removals == Block::getCaretHolderRemovals();
    if (!known || !startBlock || startBlock->isNullDocument()) {
        setCaretPositionAndScroll(0, boost::shared_ptr<Document>(), 9);
        // The general way took the caret from all other blocks. If the first block really holds it
        // now, it is noted with the counters as they stand after the placing; otherwise null is
        // noted and the next addition goes the general way again.
        const bool alone = startBlock && !startBlock->isNullDocument() && startBlock->hasCaret();
        soleCaret = {alone ? startBlock : nullptr, Block::getCaretPlacements(), Block::getCaretHolderRemovals()};
        return;
    }
    verticalMoveRect = wxRect(-1, -1, -1, -1);
    const int position = startBlock->getStart();
    startBlock->setCaretInsteadOf(position, soleCaret.block);
    // The counters are read again after the placing: setting the caret may have raised them, and
    // the old values would make this note useless for the next addition.
    soleCaret = {startBlock, Block::getCaretPlacements(), Block::getCaretHolderRemovals()};
    if ((added && added->isDirty()) || isDirty()) return;
    scrollForwardToCaret(startBlock, position, startBlock->getDocument().get(), 0, 9);
    Refresh();
}

// Empties the editor and brings it back to the disabled state of a new one. Selections and the
// popup go first, while the blocks they were made on still exist.
void Editor::clear() {
    clearSelections();
    if (codeAssignmentDlg && codeAssignmentDlg->IsShown()) codeAssignmentDlg->Hide();
    Block::deleteAllBlock(startBlock);
    Block::deleteAllBlock(bufferStartBlock);
    // deleteAllBlock leaves these members to the caller; without this line the next walk over the
    // chain would follow deleted blocks.
    startBlock = bufferStartBlock = nullptr;
    commentMarkersDirty = true;
    scrollBar.setScrollPosition(0, 0);
    realSize = wxSize(0, 0);
    // The markers were made with pointers to the blocks just deleted. With no chain left, this
    // call clears them and adds none.
    calcVisibleComments();
    Enable(false);
    Refresh();
}

// Tells whether the first block stands for the null document or the null memo. An editor with no
// block at all answers false, so this is no test for emptiness.
bool Editor::hasNoDocument() const {
    if (!startBlock) return false;
    Document* d = startBlock->getDocument().get();
    return d == DocumentRegistry::getNullDocument().get() || d == DocumentRegistry::getNullMemo().get();
}

// A clean result is remembered, a dirty one is not: the next call after a dirty answer looks at
// the blocks again. draw asks this at the start of every paint, so the remembered case has to be
// cheap.
bool Editor::isDirty() const {
    if (isKnownClean()) return false;
    // A chain that changed is not learnt for this: the look stops at its
    // first dirty block, mostly one of the first of a chain being filled.
    if (geometry.holds(startBlock)) {
        for (std::size_t i = 0; i < geometry.size(); ++i)
            if (geometry.at(i)->isDirty()) return true;
    } else {
        for (const Block* b = startBlock; b; b = b->getNextBlock())
            if (b->isDirty()) return true;
    }
    // Reached only after a look at the whole chain that found no dirty block, which is what
    // noteClean records.
    noteClean();
    return false;
}

// The counters are shared by the blocks of all editors, so a block marked dirty elsewhere ends
// this knowledge too. That costs one needless look over the chain, but a dirty block here can't be
// missed that way.
bool Editor::isKnownClean() const {
    return cleanChain.first == startBlock && cleanChain.chainChanges == Block::getChainChanges() &&
           cleanChain.markings == DirtyFlag::getMarkings();
}

void Editor::noteClean() const {
    cleanChain = {startBlock, Block::getChainChanges(), DirtyFlag::getMarkings()};
}

// Sets the pointer to null without deleting a chain, unlike clear; a chain still hanging there
// would be lost.
void Editor::init() {
    startBlock = nullptr;
    viewRect = wxRect(0, 0, 0, 0);
    realSize = wxSize(0, 0);
    commentMarkersDirty = true;
    zoom = 1.4;
}

// The next block is read after the action has run, so the action must leave the block it is given
// in the chain.
void Editor::forEachBlock(const std::function<void(Block*)>& action) {
    for (Block* b = startBlock; b; b = b->getNextBlock()) action(b);
}

// ---------------------------------------------------------------- activation

void Editor::activate(bool active) {
    if (active) {
        EditorCommand::setActiveEditor(this);
        notifyEditorAction(EditorAction::ACTIVE);
        caretVisible = true;
        caretTimer.Start(BLINK_MILLIS);
    } else {
        clearSelections();
        if (codeAssignmentDlg) codeAssignmentDlg->Hide();
        caretTimer.Stop();
        caretVisible = false;
    }
    Refresh();
}

void Editor::onSetFocus(wxFocusEvent& event) {
    hasFocus = true;
    caretVisible = true;
    caretTimer.Start(BLINK_MILLIS);
    Refresh();
    notifyEditorAction(EditorAction::FOCUS_SET);
    // Focus events have to be passed on, or the toolkit's own handling of the focus would not take
    // place.
    event.Skip();
}

void Editor::onKillFocus(wxFocusEvent& event) {
    hasFocus = false;
    caretTimer.Stop();
    caretVisible = false;
    // Only the caret goes: nothing else the editor paints depends on the
    // focus, and repainting all of it here painted a text just opened a
    // second time when the click that opened it took the focus.
    refreshCaretArea();
    notifyEditorAction(EditorAction::FOCUS_KILL);
    event.Skip();
}

void Editor::startCaretTimer() {
    caretVisible = true;
    caretTimer.Start(BLINK_MILLIS);
    Refresh();
}

void Editor::stopCaretTimer() {
    caretTimer.Stop();
    caretVisible = false;
    Refresh();
}

bool Editor::handleEvent(wxEvent& event) {
    if (event.GetEventType() == wxEVT_LEFT_UP) {
        cancelDrag();
        // An event without a type or a real position: onDragEnd is told that the drag is over, not
        // where the pointer is.
        wxMouseEvent none(wxEVT_NULL);
        onDragEnd(none);
        clickDownPoint = wxPoint(-1, -1);
    }
    event.Skip();
    return true;
}

// Only the caret of the focused editor blinks, and a blink repaints the
// caret alone. An editor without the focus hides its caret and stops the
// timer until it is activated or focused again.
void Editor::onCursorRefresh(wxTimerEvent&) {
    if (hasFocus && caretTimer.IsRunning()) {
        caretVisible = !caretVisible;
        refreshCaretArea();
        return;
    }
    caretTimer.Stop();
    // With the caret already hidden there is nothing to repaint.
    if (!caretVisible) return;
    caretVisible = false;
    refreshCaretArea();
}

// Collects characters so that fast typing is written in groups, not key by key. Methods that move
// the caret call writeBuffer first, so that what is waiting ends up where it was typed.
void Editor::addTyped(const wxString& characters) {
    typingBuffer += characters;
    if (!writeBufferTimer.IsRunning()) writeBufferTimer.Start(WRITE_BUFFER_MILLIS);
}

// ---------------------------------------------------------------- caret

Block* Editor::getBlockWithCaret() const {
    const bool unchanged = caretHolder.known && caretHolder.first == startBlock &&
                           caretHolder.placements == Block::getCaretPlacements() &&
                           caretHolder.removals == Block::getCaretHolderRemovals() &&
                           caretHolder.chainChanges == Block::getChainChanges();
    // "No block has the caret" is a remembered answer as well. The holder is asked only after the
    // counter of removed holders was compared, so that the pointer still leads to a living block.
    if (unchanged && (!caretHolder.block || caretHolder.block->hasCaret())) return caretHolder.block;
    // Blocks added or split since leave the holder in the chain: while no
    // block went and none came to hold a caret, it still holds the chain's
    // one caret (a memo box opened behind each of many comments asks after
    // each box).
    const bool nothingWent = caretHolder.known && caretHolder.block && caretHolder.first == startBlock &&
                             caretHolder.placements == Block::getCaretPlacements() &&
                             caretHolder.removals == Block::getCaretHolderRemovals() &&
                             caretHolder.chainRemovals == Block::getChainRemovals();
    if (nothingWent && caretHolder.block->hasCaret()) return caretHolder.block;
    // Setting a caret takes it from every other block of the chain, so one
    // block at most holds it: it is looked for from the last holder's place
    // outwards (the caret mostly moves a little).
    geometry.ensure(startBlock);
    const std::size_t n = geometry.size();
    // The last holder's index is a sensible starting place only if the chain has not changed
    // since; otherwise the search starts at the front.
    std::size_t from = 0;
    if (caretHolder.block && caretHolder.first == startBlock && caretHolder.chainChanges == Block::getChainChanges())
        from = std::min(caretHolder.index, n);
    Block* found = nullptr;
    std::size_t foundAt = 0;
    // Steps outwards in both directions. With ten blocks and the last holder at 6, the order is 6,
    // 7, 5, 8, 4, 9, 3 and then down to 0. The loop runs as long as either side still has blocks,
    // so every block is looked at before the answer is null.
    for (std::size_t d = 0; !found && (d <= from || from + d < n); ++d) {
        if (from + d < n && geometry.at(from + d)->hasCaret()) {
            found = geometry.at(from + d);
            foundAt = from + d;
        } else if (d > 0 && d <= from && geometry.at(from - d)->hasCaret()) {
            found = geometry.at(from - d);
            foundAt = from - d;
        }
    }
    // Written even when nothing was found, so that a chain without a caret isn't searched again at
    // each call.
    caretHolder = {found, startBlock, Block::getCaretPlacements(), Block::getCaretHolderRemovals(),
                   Block::getChainChanges(), Block::getChainRemovals(), true, foundAt};
    return found;
}

DocPos Editor::getCaretPosition() const {
    Block* b = getBlockWithCaret();
    return b ? DocPos(b->getDocument(), b->getCaretPos()) : DocPos(DocPos::NULL_POS);
}

// Puts the caret at the position or at the nearest place the chain offers, and returns the
// position really used. With blocks of a document from 0 to 10 and 30 to 40, position 10 stays in
// the first, 20 goes to 30, the start of the second, and 50 or a negative position goes to 40.
// Without a document, the first block's is taken. If the document has no block here, the caret
// stays and the position comes back unchanged.
int Editor::setCaretPosition(int position, const boost::shared_ptr<Document>& document) {
    writeBuffer();
    if (!startBlock) return position;
    Document* doc = document ? document.get() : startBlock->getDocument().get();
    Block* b = Block::findFirstBlockForDoc(startBlock, doc);
    if (!b) return position;
    // Setting the caret outright ends a run of vertical moves, so the place remembered for them is
    // dropped.
    verticalMoveRect = wxRect(-1, -1, -1, -1);
    geometry.ensure(startBlock);
    bool ascending = false;
    const ChainGeometry::Indices* ofDocument = geometry.blocksOf(doc, ascending);
    if (ascending && ofDocument && !ofDocument->empty()) {
        // The first block that the walk below stops at is the first that
        // ends at or after the position; without one, the last.
        Block* last = geometry.at(ofDocument->back());
        if (position < 0) {
            last->setCaret(last->getEnd(), false);
            return last->getEnd();
        }
        const std::size_t k = geometry.firstEndingFrom(*ofDocument, position);
        if (k == ofDocument->size()) {
            last->setCaret(last->getEnd(), false);
            return last->getEnd();
        }
        Block* x = geometry.at((*ofDocument)[k]);
        const int at = position < x->getStart() ? x->getStart() : position;
        x->setCaret(at, false);
        return at;
    }
    if (position < 0) {
        while (Block* n = b->getNextBlockForSameDoc()) b = n;
        b->setCaret(b->getEnd(), false);
        return b->getEnd();
    }
    // The plain walk, for a document whose blocks don't stand in ascending order in the chain. The
    // first block that starts behind the position or contains it decides.
    for (Block* x = b; x; x = x->getNextBlockForSameDoc()) {
        if (position < x->getStart()) {
            x->setCaret(x->getStart(), false);
            return x->getStart();
        }
        if (position <= x->getEnd()) {
            x->setCaret(position, false);
            return position;
        }
        // Keeps the last block passed: if the position lies behind all of them, the caret goes to
        // its end.
        b = x;
    }
    b->setCaret(b->getEnd(), false);
    return b->getEnd();
}

// Scrolls to the position that setCaretPosition returned, not the one asked for, since no block
// may contain the latter.
void Editor::setCaretPositionAndScroll(int position, const boost::shared_ptr<Document>& document, int flags) {
    const int used = setCaretPosition(position, document);
    Block* b = getBlockWithCaret();
    // While a block is dirty, the heights are those of an older layout and the scroll goal would
    // be wrong. The caret is set all the same.
    if (!b || isDirty()) return;
    scrollForwardToCaret(startBlock, used, b->getDocument().get(), 0, flags);
    Refresh();
}

bool Editor::getCaret(boost::shared_ptr<Document>& document, int& position) {
    Block* b = getBlockWithCaret();
    if (!b) return false;
    document = b->getDocument();
    position = b->getCaretPos();
    return true;
}

// Without `blink` the caret is not made visible: after stopCaretTimer, as in renderAll, it stays
// hidden and just the window is repainted.
void Editor::showCaret(bool blink) {
    if (blink)
        startCaretTimer();
    else
        Refresh();
}

// ---------------------------------------------------------------- selections

void Editor::addSelection(const boost::shared_ptr<Selection>& selection) {
    if (!selection) return;
    selections.push_back(selection);
    state.activeSelection = selection;
    Refresh();
}

// clearSelections: EditorSelections.cpp.

void Editor::setSearchString(const std::wstring& term, SearchMode mode) {
    searchString = term;
    searchMode = mode;
    Refresh();
}

// ---------------------------------------------------------------- painting

StyledText Editor::getStyledTextForBlock(Block* block, int width) {
    return getStyledTextForBlock(block, PassageRegistry::getPassages(block->getDocument(), block->getRange()), width);
}

StyledText Editor::getStyledTextForBlock(Block* block, const std::list<boost::shared_ptr<Passage>>& passages,
                                         int width) {
    return getStyledTextForBlock(block, passages, width, block->getRange());
}

// Builds the text of a block, or of a part of it, with its underlines and backgrounds. `part` is
// given in document positions, like all ranges here, while the styles want offsets into the text
// built. Both ways must look the same in the lines they share, because draw chooses between them
// by the number of characters out of view.
StyledText Editor::getStyledTextForBlock(Block* block, const std::list<boost::shared_ptr<Passage>>& passages,
                                         int width, Range part) {
    const bool whole = part == block->getRange();
    StyledText text = whole ? block->createStyledText(zoom, width) : block->createStyledText(zoom, width, part);
    // Ranges of the block as offsets into the text; parts outside it are cut.
    auto addStyle = [&](Range r, const clrStyle& colours) {
        // For a part from 100 to 200, a range from 150 to 250 is cut to 150 to 200 and becomes
        // offset 50 with length 50. Ranges that miss the part are dropped.
        const Range i = r.getIntersection(part);
        if (i.getLength() > 0) text.addStyle(i.getStart() - part.getStart(), i.getLength(), 0u, colours);
    };
    // Underline rows are given over the whole block, so that a part gets
    // the rows the whole block's text gives it.
    UnderlineRows rows;
    auto addUnderline = [&](Range r, const clrStyle& colours) {
        if (whole) {
            text.addStyle(r.getStart() - part.getStart(), r.getLength(), 0u, colours);
            return;
        }
        // The row is taken before the range is cut to the part. A range that lies wholly outside
        // the part still occupies its row; skipping it would let later underlines move up and jump
        // while scrolling.
        const int row = rows.take(r);
        const Range i = r.getIntersection(part);
        if (i.getLength() > 0) text.addStyleOnRow(i.getStart() - part.getStart(), i.getLength(), 0u, colours, row);
    };
    forEachUnderline(block, passages, addUnderline);
    const auto handled = passageHandler.getPassage();
    const bool popupShown = codeAssignmentDlg && codeAssignmentDlg->IsShown();
    const auto popupHover = popupShown ? codeAssignmentDlg->getMouseOverSelection() : boost::shared_ptr<Passage>();
    if (!searchString.empty()) {
        for (const Range& hit : block->getDocument()->find(searchString, block->getRange(), searchMode))
            addStyle(hit, clrStyle{SEARCH_HIT, wxNullColour, wxNullColour});
    }
    if (handled) addBGColorStyle(text, block, handled, passageHandler.getRange(), part);
    if (popupHover) addBGColorStyle(text, block, popupHover, popupHover->getRange(), part);
    for (const auto& s : selections) {
        // Positions count from each document's own start, so the range of a selection in another
        // document could seem to fit this block.
        if (s->getDocument().get() != block->getDocument().get()) continue;
        addStyle(s->getRange().getIntersection(block->getRange()),
                 clrStyle{selectionColour, selectionTextColour, wxNullColour});
    }
    return text;
}

// The single place that decides which underlines a block has and in what order: first the codings,
// then the comments. Since rows are given out in this order, getStyledTextForBlock and
// underlineRowsOf agree on them as long as both go through here. The ranges handed over are cut to
// the block and not empty.
void Editor::forEachUnderline(Block* block, const std::list<boost::shared_ptr<Passage>>& passages,
                              const std::function<void(Range, const clrStyle&)>& add) {
    const auto handled = passageHandler.getPassage();
    auto rangeOf = [&](const boost::shared_ptr<Passage>& p) {
        Range r = p->getRange();
        // The passage being handled is drawn with the range the handler holds at the moment, which
        // may differ from the one stored in the passage.
        if (p == handled && passageHandler.getRange() != Range::NULL_RANGE) r = passageHandler.getRange();
        return r.getIntersection(block->getRange());
    };
    const bool popupShown = codeAssignmentDlg && codeAssignmentDlg->IsShown();
    const auto popupHover = popupShown ? codeAssignmentDlg->getMouseOverSelection() : boost::shared_ptr<Passage>();
    for (const auto& p : passages) {
        auto coding = boost::dynamic_pointer_cast<Coding>(p);
        if (!coding || !coding->getCode()) continue;
        const Range i = rangeOf(p);
        if (i.getLength() <= 0) continue;
        const bool hovered = std::find(hoveredPassages.begin(), hoveredPassages.end(), p) != hoveredPassages.end();
        const wxColour c = coding->getCode()->getColour();
        add(i, clrStyle{wxNullColour, wxNullColour, hovered ? GuiUtils::getHoverClr(c) : c});
    }
    for (const auto& p : passages) {
        if (!boost::dynamic_pointer_cast<Comment>(p)) continue;
        const Range i = rangeOf(p);
        if (i.getLength() <= 0) continue;
        add(i, (p == handled || (popupHover && popupHover == p))
                   ? clrStyle{wxNullColour, wxNullColour, HANDLE_GREY}
                   : clrStyle{COMMENT_COLOUR, wxNullColour, COMMENT_COLOUR});
    }
}

// One entry for each underline, in the order of forEachUnderline; an entry equal to
// StyledToken::UNDERLINE_ROWS means that no row was free. No text is built for this.
std::vector<int> Editor::underlineRowsOf(Block* block) {
    std::vector<int> out;
    UnderlineRows rows;
    forEachUnderline(block, PassageRegistry::getPassages(block->getDocument(), block->getRange()),
                     [&](Range r, const clrStyle&) { out.push_back(rows.take(r)); });
    return out;
}

void Editor::addBGColorStyle(StyledText& text, Block* block, const boost::shared_ptr<Passage>& passage, Range range,
                             Range part) {
    if (!passage || passage->getDocument().get() != block->getDocument().get()) return;
    const Range i = part.getIntersection(range);
    if (i.getLength() <= 0) return;
    wxColour colour;
    if (auto coding = boost::dynamic_pointer_cast<Coding>(passage)) {
        if (coding->getCode()) colour = coding->getCode()->getColour();
    } else if (boost::dynamic_pointer_cast<Comment>(passage)) {
        colour = HANDLE_GREY;
    }
    // No valid colour means that the passage is neither a comment nor a coding with a code, and it
    // gets no background.
    if (!colour.IsOk()) return;
    // White text is asked for on a dark background; on a light one the text colour is left unset.
    text.addStyle(i.getStart() - part.getStart(), i.getLength(), 0u,
                  clrStyle{colour, GuiUtils::isDarkClr(colour) ? *wxWHITE : wxNullColour, wxNullColour});
}

// Collects the passages that touch each block of the buffer chain, in one sweep over the sorted
// borders of blocks and passages. That asks the registry once per document instead of once per
// block. Take blocks from 0 to 10 and 20 to 30 and a passage from 5 to 25: it opens inside the
// first block and is added there, is still open when the second block starts and is added there
// too, and closes at 25.
void Editor::getBlockPassages(std::map<Block*, std::list<boost::shared_ptr<Passage>>>& out) {
    std::map<Document*, std::vector<Block*>> byDoc;
    std::vector<Document*> order;
    for (Block* b = bufferStartBlock; b; b = b->getNextBlock()) {
        auto& list = byDoc[b->getDocument().get()];
        // The map is ordered by address; this vector keeps the documents in the order in which
        // they appear in the chain.
        if (list.empty()) order.push_back(b->getDocument().get());
        list.push_back(b);
    }
    for (Document* doc : order) {
        const auto& blocks = byDoc[doc];
        std::vector<BlockOrPassageBorder> borders;
        for (Block* b : blocks) {
            borders.emplace_back(b->getStart(), true, b);
            borders.emplace_back(b->getEnd(), false, b);
        }
        for (const auto& p : PassageRegistry::getPassages(blocks.front()->getDocument())) {
            borders.emplace_back(p->getStart(), true, p);
            borders.emplace_back(p->getEnd(), false, p);
        }
        // Borders at the same position are ordered by the comparison of BlockOrPassageBorder;
        // those it holds equal keep the order in which they were added above.
        std::stable_sort(borders.begin(), borders.end());
        std::set<Block*> openBlocks;
        std::set<boost::shared_ptr<Passage>> openPassages;
        for (const auto& border : borders) {
            if (Block* b = border.getBlock()) {
                if (!border.isLeft()) {
                    openBlocks.erase(b);
                    continue;
                }
                openBlocks.insert(b);
                auto& list = out[b];
                // Passages that opened before the block and have not closed yet. Those that open
                // later, while the block is open, are added at their own left border below, so no
                // passage gets into a list twice.
                list.insert(list.end(), openPassages.begin(), openPassages.end());
            } else {
                const auto& p = border.getPassage();
                if (!border.isLeft()) {
                    openPassages.erase(p);
                    continue;
                }
                openPassages.insert(p);
                for (Block* b : openBlocks) out[b].push_back(p);
            }
        }
        for (Block* b : blocks) {
            auto& list = out[b];
            // The set of open passages is ordered by address, so the lists need sorting by
            // position and code before anyone can rely on their order.
            list.sort([](const auto& a, const auto& c) { return PassageRegistry::compare_pos_code(a, c); });
        }
    }
}

wxColour Editor::getSelectorColor() const {
    auto p = passageHandler.getPassage();
    if (auto coding = boost::dynamic_pointer_cast<Coding>(p)) return coding->getCode() ? coding->getCode()->getColour() : selectionColour;
    if (boost::dynamic_pointer_cast<Comment>(p)) return HANDLE_GREY;
    return selectionColour;
}

void Editor::drawSelector(wxDC* dc, const wxRect& rect, bool start) {
    // The handles reach beyond the text, and the clipping left by the text pass would cut them
    // off.
    dc->DestroyClippingRegion();
    const wxColour colour = getSelectorColor();
    dc->SetBrush(wxBrush(colour));
    dc->SetPen(wxPen(colour, 1));
    const int r = *selectorKnobRadius;
    // Length of the stem from the text's edge to the centre of the knob. With a gap of 2 and a
    // radius of 5 it is 8.
    int l = *selectorGap + r + 1;
    const int cx = rect.x + rect.width / 2 + *selectorStemWidth / 2;
    std::unique_ptr<wxGraphicsContext> gc;
    // A memory DC allows a graphics context, which draws the circle with smooth edges. On other
    // DCs the plain ellipse is used.
    if (auto* memoryDc = dynamic_cast<wxMemoryDC*>(dc)) gc.reset(wxGraphicsContext::Create(*memoryDc));
    auto circle = [&](int x, int y) {
        if (gc) {
            gc->SetBrush(wxBrush(colour));
            gc->SetPen(wxPen(colour, 1));
            gc->DrawEllipse(x, y, 2 * r, 2 * r);
        } else {
            dc->DrawEllipse(x, y, 2 * r, 2 * r);
        }
    };
    if (start) {
        // The start handle's knob sits above: its centre is one stem length over the rectangle's
        // lower edge, and the stem runs from there down to that edge. The end handle is the mirror
        // image, with the stem hanging from the upper edge.
        const int y = rect.y + rect.height - l;
        circle(cx - r, y - r);
        dc->DrawRectangle(cx - *selectorStemWidth / 2, y, *selectorStemWidth, l);
    } else {
        // Under a coding the stem is longer by one underline row, so that the knob hangs clear of
        // it.
        if (boost::dynamic_pointer_cast<Coding>(passageHandler.getPassage())) l += *underlineRowHeight;
        dc->DrawRectangle(cx - *selectorStemWidth / 2, rect.y, *selectorStemWidth, l);
        circle(cx - r, rect.y + l - r);
    }
}

void Editor::draw() {
    if (isDirty()) return;
    wxDC* dc = getCurrentDC();
    if (!dc) return;
    const wxPoint pointer = wxGetMousePosition() - GetScreenPosition();
    // Both are set again in the last pass if the handled positions lie in blocks in view.
    // Otherwise they stay null and hasRects keeps the handles from being drawn at an old place.
    passageHandler.setStartRect(NULL_RECT);
    passageHandler.setEndRect(NULL_RECT);
    const wxSize client = GetClientSize();
    const wxColour background = GetBackgroundColour();
    dc->SetBrush(wxBrush(background));
    dc->SetPen(*wxTRANSPARENT_PEN);
    dc->DrawRectangle(0, 0, client.GetWidth(), client.GetHeight());

    // Text is laid out and drawn only where this paint renews the window.
    const wxRect area = getPaintArea(dc);
    const int clipTop = std::max(-CLIP_OVERHANG, area.y - CLIP_OVERHANG);
    const int clipBottom = std::min(viewRect.height, area.GetBottom() + 1 + CLIP_OVERHANG);
    const int lineSpace = getLineSpace();
    const int s = *passageHandlerRect;
    const int half = roundHalfAway(s * 0.5);
    const auto handled = passageHandler.getPassage();
    const Range handleRange = passageHandler.getRange();
    bool endSet = false;
    int lastNumber = -1;
    Block* caretBlock = caretVisible ? getBlockWithCaret() : nullptr;
    // Three passes over the same blocks: memo boxes and paragraph numbers, then text, then caret
    // and handle places. A memo box reaches above its own block by its padding, so in a single
    // pass it would paint over the last lines of the block before it.
    for (int pass = 0; pass < 3; ++pass) {
        wxPoint origin;
        Block* block = getBlockOnPoint(wxPoint(viewRect.x, viewRect.y), &origin);
        int top = origin.y;
        for (; block && top <= viewRect.y + viewRect.height; top += block->getSize().GetHeight(),
                                                           block = block->getNextBlock()) {
            int x = viewRect.x;
            int width = viewRect.width;
            const int winTop = top - viewRect.y;
            const int height = block->getSize().GetHeight();
            wxColour stripe;
            const bool memoBox = !(editorStyle & STYLE_MEMO_EDITOR) && top + height > viewRect.y &&
                                 block->getDocument()->getDocType() == Block::MEMO;
            if (memoBox) {
                auto owner = ownerOf(block->getDocument().get());
                int memoWidth = viewRect.width;
                if (auto code = boost::dynamic_pointer_cast<Code>(owner)) stripe = code->getColour();
                // The same 95 percent as in layoutWidthFor; the two must agree, or the text is
                // drawn at a width it wasn't broken for. In a view 1000 wide the box is 950 wide
                // and starts 50 further right, flush with the right side.
                if (boost::dynamic_pointer_cast<Comment>(owner)) memoWidth = static_cast<int>(viewRect.width * 0.95);
                x = viewRect.x + viewRect.width - memoWidth;
                width = memoWidth;
            }
            if (pass == 0) {
                if (memoBox) {
                    wxRect box(x - *memoPaddingH, winTop - *memoPaddingV, width + 2 * *memoPaddingH, height);
                    // The box grows upwards by one line space to close the gap to the block before
                    // it, so that neighbouring blocks show as one box.
                    if (block->getPrevBlock() && block->getPrevBlock()->isDirectNeighbour(block)) {
                        box.y -= lineSpace;
                        box.height += lineSpace;
                    }
                    if (block->getQouteRect() != NULL_RECT) box.height -= block->getQouteRect().height;
                    box.height += *memoPaddingV;
                    drawRectangle(box, MEMO_BACKGROUND);
                    if (stripe.IsOk()) drawRectangle(wxRect(box.x, box.y, MEMO_STRIPE, box.height), stripe);
                    dc->SetBrush(wxBrush(background));
                    dc->SetPen(wxPen(background, 1));
                }
                const bool numbersWanted = !(editorStyle & STYLE_NO_PARAGRAPH_NUMBERS) &&
                                           (block->getDocument()->getDocType() == Block::TEXT ||
                                            (editorStyle & STYLE_MEMO_EDITOR));
                // Several blocks can carry the same paragraph number, which is then drawn once.
                // lastNumber changes only when a number was really drawn, so a block that is
                // scrolled too far to show its number leaves it to the next one.
                if (numbersWanted && top + height > viewRect.y && !block->isEmpty() &&
                    block->getParNum() != lastNumber) {
                    const wxString number = wxString::Format("%d", block->getParNum() + 1);
                    wxFont* pf = Fonts::getFont(FontName::EDITOR_PARAGRAPH_FONT);
                    dc->SetFont(pf ? *pf : font);
                    dc->SetTextForeground(PARAGRAPH_NUMBER_COLOUR);
                    const wxSize extent = dc->GetTextExtent(number);
                    const int lineHeight = block->getCaretRectOn(block->getStart()).height;
                    const int nx = viewRect.x - *paragraphNumberGap - extent.GetWidth();
                    const int lastLineTop = top + block->getLastRenderPos().y;
                    bool drawn = false;
                    if (winTop < 0 && lastLineTop > viewRect.y) {
                        dc->DrawText(number, nx, 0);
                        drawn = true;
                    } else if (lastLineTop >= viewRect.y) {
                        dc->DrawText(number, nx, winTop + (lineHeight - extent.GetHeight()) / 2);
                        drawn = true;
                    }
                    if (drawn) lastNumber = block->getParNum();
                }
            } else if (pass == 1) {
                // Skips blocks outside the stretch being repainted. `continue` still runs the
                // loop's step, which adds the block's height to `top`.
                if (winTop + height <= clipTop || winTop >= clipBottom) continue;
                const wxRect clip(x, clipTop, viewRect.width, clipBottom - clipTop);
                int from = 0, fromTop = 0, to = 0;
                // Whether only a part is styled depends on what stays unseen, not on the block's
                // length. Of 10000 characters with 3000 in the clip, 7000 are unseen and just the
                // part is built; of 5000 with 3000 in the clip, 2000 are unseen and the whole
                // block is.
                if (block->getLinesInClip(wxPoint(x, winTop), clip, from, fromTop, to) &&
                    block->getLength() - (to - from) >= PART_PAINT_MIN_UNSEEN) {
                    // A long paragraph: only its lines in the clip are styled.
                    const Range part(block->getStart() + from, to - from);
                    StyledText text = getStyledTextForBlock(
                        block, PassageRegistry::getPassages(block->getDocument(), block->getRange()), width, part);
                    block->drawLines(text, from, fromTop, width, this, wxPoint(x, winTop), pointer - wxPoint(x, winTop),
                                     clip);
                    continue;
                }
                StyledText text = getStyledTextForBlock(block, width);
                block->draw(text, width, this, wxPoint(x, winTop), pointer - wxPoint(x, winTop), clip);
            } else {
                if (caretVisible && block == caretBlock) {
                    // Kept in the member in window coordinates, with the offset of this paint
                    // already added.
                    caretRect = block->getCaretRect();
                    caretRect.Offset(x, winTop);
                    dc->SetPen(wxPen(*wxBLACK, 1));
                    dc->DrawLine(caretRect.x, caretRect.y, caretRect.x, caretRect.y + caretRect.height);
                }
                if (handled && handled->getDocument() && handleRange.getStart() != handleRange.getEnd() &&
                    handled->getDocument().get() == block->getDocument().get()) {
                    // Where one block ends and the next starts at the handled position, both
                    // match. The start rectangle is then overwritten by the later block, while
                    // endSet keeps the end rectangle at the earlier one, so each handle stands at
                    // the text it encloses.
                    if (block->getStart() <= handleRange.getStart() && handleRange.getStart() <= block->getEnd()) {
                        const wxRect c = block->getCaretRectOn(handleRange.getStart());
                        passageHandler.setStartRect(
                            wxRect(x + c.x - half, winTop + c.y - s, s, s + c.height + lineSpace / 2));
                    }
                    if (!endSet && block->getStart() <= handleRange.getEnd() &&
                        handleRange.getEnd() <= block->getEnd()) {
                        const wxRect c = block->getCaretRectOn(handleRange.getEnd());
                        passageHandler.setEndRect(wxRect(x + c.x - half - *endHandleShift, winTop + c.y - lineSpace / 2,
                                                         s, s + c.height + lineSpace / 2));
                        endSet = true;
                    }
                }
            }
        }
    }
    if (handled && passageHandler.hasRects()) {
        wxRect startKnob = passageHandler.getStartRect();
        // The rectangles cover knob and text line together; for drawing, just the square with the
        // knob is wanted: the top of the start rectangle and the bottom of the end rectangle.
        startKnob.height = s;
        wxRect endRect = passageHandler.getEndRect();
        wxRect endKnob(endRect.x, endRect.y + endRect.height - 1 - s, endRect.width, s);
        if (startKnob.x >= 0 && startKnob.y >= 0) drawSelector(dc, startKnob, true);
        drawSelector(dc, endKnob, false);
    }
    // The markers are worked out when they are next painted, not at each change: by now the blocks
    // are known to be clean, and several changes cost one calculation.
    if (commentMarkersDirty) calcVisibleComments();
    visibleComments.setMousePos(pointer);
    visibleComments.DrawingSupport::draw(this, wxPoint(0, 0));
    setMemoButPosition();
}

// The width that a block's lines are broken for. It reads realSize, so renderAll has to set that
// before its loop. draw uses the same factor for the memos of comments.
int Editor::layoutWidthFor(Block* block) const {
    if (!(editorStyle & STYLE_MEMO_EDITOR) && isCommentMemo(block->getDocument().get()))
        return static_cast<int>(realSize.GetWidth() * 0.95);
    return realSize.GetWidth();
}

// Returns the left margin that the paragraph numbers need, or 0 when the usual margin is wide
// enough or no numbers are shown. With a gap of 13, digits 8 wide and a usual margin of 60, five
// digits need 13 + 40 + 4 = 57 and give 0, six need 65 and give 65.
int Editor::marginForParagraphNumbers() {
    if (editorStyle & STYLE_NO_PARAGRAPH_NUMBERS) return 0;
    // The numbers grow along a text: the widest one it may show is that of
    // its last non-empty paragraph.
    int widest = 0;
    const Document* seen = nullptr;
    geometry.ensure(startBlock);
    for (std::size_t i = 0; i < geometry.size(); ++i) {
        const Document* d = geometry.at(i)->getDocument().get();
        // Blocks of one document mostly follow each other, so the document is asked once for the
        // whole run.
        if (d == seen || !d) continue;
        seen = d;
        if (d->getDocType() != Block::TEXT && !(editorStyle & STYLE_MEMO_EDITOR)) continue;
        // Paragraphs are counted from 0 but shown from 1.
        widest = std::max(widest, d->getNonemptyParagraphByPosition(d->getContentLength()) + 1);
    }
    wxDC* dc = getSilentDc();
    if (widest < 1 || !dc) return 0;
    int digits = 0;
    for (int n = widest; n > 0; n /= 10) ++digits;
    wxFont* pf = Fonts::getFont(FontName::EDITOR_PARAGRAPH_FONT);
    dc->SetFont(pf ? *pf : font);
    // Every number of that many digits fits, whatever its digits.
    int digitWidth = 0;
    for (wxChar c = '0'; c <= '9'; ++c) digitWidth = std::max(digitWidth, dc->GetTextExtent(wxString(c)).GetWidth());
    const int needed = *paragraphNumberGap + digits * digitWidth + *paragraphNumberGap / 3;
    return needed > *marginLeft ? needed : 0;
}

// The layout pass: brings blocks to the current width and zoom, hands their heights to the
// geometry and puts the view back on the text it showed. With `onlyDirtyAsked` clean blocks are
// left alone, unless the margin for the numbers changes, which forces a full pass. A status text,
// if given, is shown with the progress in percent.
void Editor::renderAll(bool onlyDirtyAsked, const wxString& statusText) {
    // Asked before stopCaretTimer below, after which the timer would look stopped in any case.
    // showCaret restarts the blink at the end.
    const bool blink = caretTimer.IsRunning() && hasFocus;
    // The text at the top of the view has to be noted while the old heights still hold; after the
    // loop the same scroll position would mean another piece of text.
    const ScrollPos anchor = getScrollPosPair();
    stopCaretTimer();
    MainFrame::MainLocker lock;
    ++layoutCount;
    bool onlyDirty = onlyDirtyAsked;
    // A text gains or loses paragraphs only with blocks (they are split at
    // every separator): the widest number is looked for again with a full
    // layout and after a change of the chain.
    if (!onlyDirty || numberMarginFirst != startBlock || numberMarginChanges != Block::getChainChanges()) {
        const int margin = marginForParagraphNumbers();
        numberMarginFirst = startBlock;
        numberMarginChanges = Block::getChainChanges();
        if (margin != numberMargin) {
            numberMargin = margin;
            // The left margin enters viewRect, and the layout width is taken from viewRect further
            // down.
            resetViewRect();
            // The text is narrower or wider now.
            onlyDirty = false;
        }
    }
    geometry.ensure(startBlock);
    const std::size_t count = geometry.size();
    long total = 0;
    if (!statusText.empty())
        for (std::size_t i = 0; i < count; ++i) total += geometry.at(i)->getLength();
    const int heightBefore = realSize.GetHeight();
    // The height starts with the two margins; the sum of the blocks is added after the loop. The
    // width must be in place now, since layoutWidthFor reads it.
    realSize = wxSize(viewRect.width, *marginTop + *marginBottom);
    long done = 0;
    int reported = 0;
    // The two counters are read before the loop, so that afterwards the changes the pass made
    // itself can be told from others.
    const std::uint64_t sizesBefore = Block::getSizeChanges();
    const std::uint64_t markingsBefore = DirtyFlag::getMarkings();
    // With no block marked since the chain was last found clean, a pass over
    // dirty blocks only has nothing to lay out.
    if (!onlyDirty || !statusText.empty() || !isKnownClean()) {
        const Block::LayoutPass pass;
        for (std::size_t i = 0; i < count; ++i) {
            Block* b = geometry.at(i);
            // After typing, a block is laid out again from the changed line on;
            // the clean ones (nearly all of a long text) cost a look at the flag.
            if (!onlyDirty || b->isDirty()) {
                const int width = layoutWidthFor(b);
                // Without a width nothing is laid out: the block is not styled
                // for it (a long content in a view not shown yet).
                if (!onlyDirty || !b->relayoutAfterInsert(zoom, width))
                    b->render(width < 1 ? StyledText() : b->createStyledText(zoom, width), width);
                b->laidOutInPass();
                // The index stays right because the pass changes the sizes of blocks, not the
                // chain. The tops are usable again after finishHeights.
                geometry.setHeight(i, b->getSize().GetHeight());
            }
            if (!statusText.empty() && total > 0) {
                done += b->getLength();
                // With a total of 8000 characters, 2000 done make 25. The status line is touched
                // only when the whole number has risen, so a long chain causes at most a hundred
                // updates.
                const int percent = static_cast<int>(100.0 / total * done);
                if (percent > reported) {
                    StatusController::getInstance().setStatusText(statusText, 1000, percent, wxNullColour);
                    reported = percent;
                }
            }
        }
    }
    geometry.finishHeights(sizesBefore, Block::getSizeChanges());
    // Every block of the chain has just been laid out or was clean.
    if (DirtyFlag::getMarkings() == markingsBefore) noteClean();
    realSize.SetHeight(realSize.GetHeight() + static_cast<int>(geometry.total()));
    // An unchanged total height leaves the scroll position as it is. Otherwise the anchor's text
    // is brought back to the place it had in the window.
    if (realSize.GetHeight() != heightBefore && anchor.document)
        scrollForwardToCaret(startBlock, anchor.position, anchor.document, anchor.offset, 1);
    scrollBar.autoShowHide();
    commentMarkersDirty = true;
    showCaret(blink);
    Refresh();
}

// The first request runs at once. Those that follow within RENDER_MILLIS are merely noted, and
// onRenderTimer serves them with one pass, using the arguments of the last. A burst of changes
// thus costs two passes instead of one each.
void Editor::delayedRenderAll(bool onlyDirty, const wxString& statusText) {
    pendingStatusText = statusText;
    pendingRenderOnlyDirty = onlyDirty;
    if (renderTimer.IsRunning()) {
        renderPending = true;
        return;
    }
    renderAll(pendingRenderOnlyDirty, pendingStatusText);
    // Started after the pass, so the pause counts from its end and long passes don't follow each
    // other without a break.
    renderTimer.StartOnce(RENDER_MILLIS);
}

void Editor::onRenderTimer(wxTimerEvent&) {
    if (renderPending) renderAll(pendingRenderOnlyDirty, pendingStatusText);
    renderPending = false;
}

// ---------------------------------------------------------------- scrolling

wxSize Editor::getScrollViewSize() { return GetClientSize(); }

void Editor::scroll(int delta) { scrollBar.setScrollPosition(scrollBar.getScrollPosition() + delta, 0); }

void Editor::scrollTo(int position, int flags) { scrollBar.setScrollPosition(position, flags); }

// Describes the view by text instead of pixels: the position at the window's upper left corner and
// how far the view's top lies below the top of that line. With the view at 560 and the line at 550
// the offset is 10; if a layout moves the line to 630, scrolling to 640 shows the same picture.
// The document is null when there is no block.
Editor::ScrollPos Editor::getScrollPosPair() {
    ScrollPos pos;
    Block* block = nullptr;
    wxRect rect;
    const int offset = getCaretForClick(wxPoint(0, 0), block, rect);
    if (!block) return pos;
    pos.document = block->getDocument().get();
    pos.position = offset + block->getStart();
    pos.offset = viewRect.y - rect.y;
    pos.block = block;
    return pos;
}

Editor::ScrollPos Editor::getScrollPos(bool keepInMemo) {
    ScrollPos pos = getScrollPosPair();
    if (!pos.document || !pos.block) return pos;
    // For the memo of a comment, gives the end of the commented passage in its own document. For
    // any other block the plain position is returned.
    auto toComment = [&](Block* b) {
        ScrollPos out = pos;
        auto comment = boost::dynamic_pointer_cast<Comment>(ownerOf(b->getDocument().get()));
        if (!comment) return pos;
        out.document = comment->getDocument().get();
        out.position = comment->getEnd();
        out.offset = 0;
        return out;
    };
    if (Block* next = pos.block->getNextBlock()) {
        // getBlockRect leaves out the top margin, so it is added before comparing with the view.
        const int d = getBlockRect(next).y + *marginTop - viewRect.y;
        // If the next block starts almost at the top of the view, what is left of the current one
        // is little more than its underline rows, and the next block is what the reader sees. With
        // rows of 3 and four of them the limit is 12 pixels.
        if (d < *underlineRowHeight * maxUnderlines) {
            if (next->getDocument()->getDocType() != Block::MEMO) {
                ScrollPos out;
                out.document = next->getDocument().get();
                out.position = next->getStart();
                // Negative, because the view starts above this block: 5 pixels above gives -5.
                out.offset = -d;
                out.block = next;
                return out;
            }
            return keepInMemo ? pos : toComment(next);
        }
    }
    if (pos.block->getDocument()->getDocType() == Block::MEMO && !keepInMemo) return toComment(pos.block);
    return pos;
}

// Scrolls to a position of a document, looked for from block `from` on, or from the front if that
// is null. Nothing happens when `from` is not in the chain or no block contains the position. The
// heights must be up to date, so callers check for dirty blocks or come right after a layout pass.
void Editor::scrollForwardToCaret(Block* from, int position, Document* document, int offset, int flags) {
    geometry.ensure(startBlock);
    const std::size_t begin = from ? geometry.indexOf(from) : 0;
    if (begin == ChainGeometry::NONE) return;
    Block* target = nullptr;
    int t = *marginTop;
    bool ascending = false;
    const ChainGeometry::Indices* ofDocument = geometry.blocksOf(document, ascending);
    if (!ofDocument) return;
    if (ascending) {
        // The document's blocks before the first that ends at or after the
        // position end before it; from there on, the first one from `from`
        // is the one, when it starts at or before the position.
        const std::size_t ending = geometry.firstEndingFrom(*ofDocument, static_cast<int>(position));
        // The place in the list of the document's first block that stands at or behind `from`.
        // With the document's blocks at 2, 5 and 9 and `from` at 4 this is place 1; the larger of
        // the two places satisfies both conditions.
        const std::size_t reached =
            static_cast<std::size_t>(std::lower_bound(ofDocument->begin(), ofDocument->end(), begin) - ofDocument->begin());
        const std::size_t k = std::max(ending, reached);
        // The block found ends at or after the position; if it also starts at or before it, it
        // contains it. Otherwise the position falls into a gap between blocks.
        if (k < ofDocument->size() && geometry.at((*ofDocument)[k])->getStart() <= position) {
            target = geometry.at((*ofDocument)[k]);
            t = *marginTop + static_cast<int>(geometry.topOf((*ofDocument)[k]));
        }
    } else {
        for (std::size_t i : *ofDocument) {
            Block* b = geometry.at(i);
            if (i >= begin && b->getStart() <= position && position <= b->getEnd()) {
                target = b;
                t = *marginTop + static_cast<int>(geometry.topOf(i));
                break;
            }
        }
    }
    if (!target) return;
    const wxRect c = target->getCaretRectOn(position);
    const int caretTop = t + c.y;
    int goal;
    int scrollFlags = flags & (SCROLL_CENTRE | SCROLL_END | SCROLL_IF_OUTSIDE);
    if (!(flags & SCROLL_AS_NEEDED)) {
        goal = caretTop;
        if (flags & SCROLL_CENTRE)
            goal += c.height / 2;
        else if (flags & SCROLL_END)
            goal += c.height - 1 + *marginBottom;
        goal += offset;
    } else {
        // A block taller than the view can't be shown whole, and scrolling as needed leaves the
        // view alone then.
        if (viewRect.height < target->getSize().GetHeight()) return;
        // The block starts above the view: its top is the goal, not the caret's line, and the
        // flags are dropped because the goal is meant for the view's top.
        if (t < viewRect.y) {
            goal = t + offset;
            scrollFlags = 0;
        } else if (caretTop + c.height <= viewRect.y + viewRect.height) {
            return;
        } else {
            goal = caretTop + c.height - 1 + *marginBottom;
            scrollFlags = SCROLL_END;
        }
    }
    scrollBar.setScrollPosition(goal, scrollFlags);
    // viewRect still has the old position; it is read back from the scroll bar, which has the last
    // word on where the view stands.
    resetViewRect();
}

void Editor::scrollToCaret(const ScrollPos& pos, int flags) {
    scrollForwardToCaret(startBlock, pos.position, pos.document, pos.offset, flags);
}

// Leaves the view alone while the caret's line is wholly visible. The search starts at the caret's
// own block, so another block of the document that touches the same position isn't taken by
// mistake.
void Editor::scrollToCaret() {
    Block* block = getBlockWithCaret();
    if (!block) return;
    const wxRect rect = getBlockRect(block);
    const wxRect c = block->getCaretRect();
    const int caretTop = rect.y + c.y + *marginTop;
    if (caretTop < viewRect.y)
        scrollForwardToCaret(block, block->getCaretPos(), block->getDocument().get(), 0, 9);
    else if (caretTop + c.height > viewRect.y + viewRect.height)
        scrollForwardToCaret(block, block->getCaretPos(), block->getDocument().get(), 0, 12);
}

void Editor::onScrollEvent(wxCommandEvent&) {
    resetViewRect();
    if (codeAssignmentDlg && codeAssignmentDlg->IsShown()) codeAssignmentDlg->Hide();
    // A drag goes on under the resting pointer: the text beneath it moved.
    if (wxGetMouseState().LeftIsDown()) {
        lastDragCaretPos = -1;
        onDragging(ScreenToClient(wxGetMousePosition()));
    }
}

// Takes content coordinates, with the top margin counted; a point in that margin belongs to the
// first block. On the line between two blocks the upper one wins: with a margin of 20 and a first
// block 30 high, 50 still gives the first and 51 the second. p.x plays no part. When no block is
// found, `origin` keeps its old value.
Block* Editor::getBlockOnPoint(wxPoint p, wxPoint* origin) {
    const int y = std::max(p.y, *marginTop);
    geometry.ensure(startBlock);
    const std::size_t i = geometry.indexAt(static_cast<long>(y) - *marginTop);
    if (i == ChainGeometry::NONE) return nullptr;
    Block* b = geometry.at(i);
    if (origin)
        *origin = wxPoint(viewRect.x + viewRect.width - b->getSize().GetWidth(),
                          *marginTop + static_cast<int>(geometry.topOf(i)));
    return b;
}

// The y here counts from the first block's top, without the top margin, whereas the origin from
// getBlockOnPoint includes it. Callers that compare with viewRect have to add marginTop.
wxRect Editor::getBlockRect(Block* block) {
    geometry.ensure(startBlock);
    const std::size_t i = geometry.indexOf(block);
    if (i == ChainGeometry::NONE) return NULL_RECT;
    return wxRect(viewRect.x + viewRect.width - block->getSize().GetWidth(), static_cast<int>(geometry.topOf(i)),
                  block->getSize().GetWidth(), block->getSize().GetHeight());
}

// Takes a point in the window and returns the caret's offset within the block found; adding the
// block's start gives the document position. A point below the text goes to the last block. `rect`
// comes back in content coordinates. Without any block the result is -1 and `block` is null.
int Editor::getCaretForClick(wxPoint p, Block*& block, wxRect& rect) {
    const int contentY = p.y + viewRect.y;
    wxPoint origin;
    block = getBlockOnPoint(wxPoint(p.x, contentY), &origin);
    if (!block) {
        block = Block::getLastBlock(startBlock);
        if (!block) return -1;
        const wxRect r = getBlockRect(block);
        origin = wxPoint(r.x, r.y + *marginTop);
    }
    wxPoint local(p.x - origin.x, contentY - origin.y);
    // Keeps a point below the last block within that block's height, so that it hits its last
    // line.
    local.y = std::min(local.y, block->getSize().GetHeight());
    const int offset = block->getCaret(local, rect);
    rect.Offset(origin);
    return offset;
}

// The rectangle mixes two systems: x and width are those of the text column in the window, y is
// the scroll position in the content. With a client width of 800 and margins of 60 and 74 the
// column is 666 wide. Called after anything that moves the view or changes a margin.
void Editor::resetViewRect() {
    const wxSize client = GetClientSize();
    viewRect = wxRect(leftMargin(), scrollBar.getScrollPosition(), client.GetWidth() - leftMargin() - *marginRight,
                      client.GetHeight());
    commentMarkersDirty = true;
    Refresh();
}

void Editor::onSize(wxSizeEvent& event) {
    resetViewRect();
    // Line breaks depend on the width alone, so a change of height needs no layout pass. viewRect
    // was renewed just before, as the pass takes its width from there.
    if (event.GetSize().GetWidth() != lastClientSize.GetWidth()) {
        renderAll(false, wxString());
        lastClientSize.SetWidth(event.GetSize().GetWidth());
    }
    lastClientSize.SetHeight(event.GetSize().GetHeight());
    Layout();
    Refresh();
    scrollBar.refreshWithAutoscroll();
    event.Skip();
}

// Hands all blocks the sizes and the DC that depend on the display's resolution, along with a new
// text built without a width. The blocks need a layout pass afterwards, which updateSizes runs.
void Editor::refreshStyledTexts() {
    for (Block* b = startBlock; b; b = b->getNextBlock()) {
        b->setMarkHeight(*underlineRowHeight);
        b->setQuoteSpace(*quoteSpace);
        b->setSilentDc(getSilentDc());
        b->setStyledText(getStyledTextForBlock(b, -1));
    }
}

// The order matters: first the blocks learn the new sizes, then viewRect is made from the new
// margins, and the full layout comes last because it uses both.
void Editor::updateSizes() {
    if (memoButton) memoButton->SetSize(memoButton->GetBestSize());
    visibleComments.setSize(*commentMarkerWidth);
    refreshStyledTexts();
    resetViewRect();
    renderAll(false, wxString());
    lastClientSize = GetClientSize();
    Layout();
    Refresh();
    scrollBar.refreshWithAutoscroll();
}

void Editor::doZoom(double delta) {
    const double next = std::clamp(zoom + delta, ZOOM_MIN, ZOOM_MAX);
    if (std::abs(next - zoom) > 1e-9) {
        zoom = next;
        renderAll(false, wxString());
    }
    updateScrollBarLineHeight();
}

void Editor::onWheel(wxMouseEvent& event) {
    if (mainPrefs && mainPrefs->GetPrefBool("DISABLE_ON_WHEEL_ZOOM")) return;
    if (wxGetKeyState(WXK_CONTROL) && event.GetWheelRotation() != 0)
        doZoom(event.GetWheelRotation() < 0 ? -0.2 : 0.2);
}

void Editor::updateScrollBarLineHeight() { scrollBar.setLineHeight(static_cast<int>(font.GetPointSize() * zoom)); }

// The member is assigned in place, as the blocks hold its address. Each of them is told
// nevertheless, gets a new text and is laid out again by the full pass at the end.
void Editor::setFont(const wxFont& newFont) {
    font = newFont;
    wxFont* mono = Fonts::getFont(FontName::EDITOR_MONO_FONT);
    // Counts as monospaced when the face name is that of the configured mono font; without such a
    // font, it doesn't.
    monoEnabled = mono && mono->GetFaceName() == font.GetFaceName();
    for (Block* b = startBlock; b; b = b->getNextBlock()) {
        b->setFont(&font);
        b->setMonoEnabled(monoEnabled);
        b->setStyledText(getStyledTextForBlock(b, -1));
    }
    renderAll(false, wxString());
    updateScrollBarLineHeight();
}

// Kept in the member too, because addText passes it to blocks that are created later.
void Editor::setFixedWidth(int n) {
    fixedWidth = n;
    for (Block* b = startBlock; b; b = b->getNextBlock()) {
        b->setMaxCharsPerLine(n);
        b->setStyledText(getStyledTextForBlock(b, -1));
    }
    renderAll(false, wxString());
    updateScrollBarLineHeight();
}

void Editor::setShowUnderlines(bool show) {
    // Without a change the full layout is spared.
    if (state.showUnderlines == show) return;
    state.showUnderlines = show;
    for (Block* b = startBlock; b; b = b->getNextBlock()) b->setMaxUnderlinings(show ? maxUnderlines : 0);
    renderAll(false, wxString());
}

void Editor::setMaxUnderlines(int n) {
    maxUnderlines = n;
    // While the underlines are hidden only the number is kept; setShowUnderlines gives it to the
    // blocks when they are shown again.
    if (!state.showUnderlines) return;
    for (Block* b = startBlock; b; b = b->getNextBlock()) b->setMaxUnderlinings(n);
    renderAll(false, wxString());
}

bool Editor::SetBackgroundColour(const wxColour& colour) {
    scrollBar.SetBackgroundColour(colour);
    visibleComments.setBackgroundColour(colour);
    // The base class is named because an unqualified call would come back to this method.
    const bool result = wxWindow::SetBackgroundColour(colour);
    Refresh();
    return result;
}

// ---------------------------------------------------------------- comments

void Editor::calcVisibleComments() {
    visibleComments.clear();
    commentMarkersDirty = false;
    // The column just left of the scroll bar.
    const int x = GetClientSize().GetWidth() - scrollBar.GetSize().GetWidth() - *commentMarkerWidth;
    wxPoint origin;
    Block* block = getBlockOnPoint(wxPoint(viewRect.x, viewRect.y), &origin);
    int top = origin.y;
    for (; block && top <= viewRect.y + viewRect.height;
         top += block->getSize().GetHeight(), block = block->getNextBlock()) {
        for (const auto& comment : PassageRegistry::getComments(block->getDocument(), block->getRange())) {
            // A comment that runs over several blocks is met once for each of them; the first one
            // in view gets the marker.
            if (visibleComments.isCommentMarkerSet(comment.get())) continue;
            // A comment that began in an earlier block is marked at the start of this one. For a
            // comment from 100 to 300 and a block starting at 150, the marker stands at the line
            // of 150.
            const int start = std::max(comment->getStart(), block->getStart());
            const wxRect c = block->getCaretRectOn(start);
            visibleComments.addComment(wxPoint(x, top + c.y - viewRect.y), block, comment.get());
        }
    }
}

// The memo button's rules are with the other comment operations (EditorComments.cpp).

// Following model changes, keys and pointer gestures: EditorModelEvents.cpp,
// EditorInput.cpp and EditorMouse.cpp.
