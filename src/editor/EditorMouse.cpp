// Pointer gestures of the editor: pressing, click series, dragging across the
// text, hovering over underlines and quotes, and the coding pop-up's place.
#include <wx/display.h>
#include <wx/utils.h>

#include <algorithm>

#include "GlobalEventManager.h"
#include "data/Coding.h"
#include "data/Document.h"
#include "data/PassageRegistry.h"
#include "data/Pinable.h"
#include "data/Text.h"
#include "editor/Block.h"
#include "editor/Editor.h"
#include "editor/Selection.h"
#include "gui/CursorManager.h"
#include "gui/DragClipboard.h"
#include "gui/VnButton.h"
#include "panels/CodeLabel.h"
#include "pins/CodeAssignmentDlg.h"
#include "pins/PinBoard.h"
#include "utils/gui/GuiUtils.h"

namespace {

constexpr int BLINK_MILLIS = 500;

}  // namespace

// Handles only the press: it moves the caret, or with Shift extends the selection, and leaves
// clearing, timestamps, quotes and the pop-up to onClickUp. The caret timer stopped here runs
// again from onClickUp or onDragEnd.
void Editor::onClickDown(wxMouseEvent& event) {
    // A press on a comment marker acts on release.
    if (visibleComments.getCommentMarkerOn(event.GetPosition()).comment) {
        event.Skip();
        return;
    }
    stopCaretTimer();
    if (codeAssignmentDlg) codeAssignmentDlg->Hide();
    // onDragging ignores moves while this is (-1, -1), the value onClickUp puts back.
    clickDownPoint = event.GetPosition();
    // Typed text lands first, so that the click finds the text as it stands.
    writeBuffer();
    Block* block = nullptr;
    wxRect rect;
    const int inner = getCaretForClick(event.GetPosition(), block, rect);
    if (block && inner >= 0) {
        // getCaretForClick gives an offset inside the block, while selections and passages use
        // document positions. Offset 5 in a block that starts at 120 is position 125.
        const int position = block->getStart() + inner;
        if (event.ShiftDown()) {
            preprocessSelection();
            selectContent(selectionAnchorBlock, selectionAnchorPos, block, position);
        } else {
            block->setCaret(position, false);
            scrollToCaret();
            SetFocus();
            verticalMoveRect = NULL_RECT;
        }
        // With Ctrl, a press inside an existing selection makes it the current one and hands it to
        // the passage handler, so it can be adjusted again.
        if (event.ControlDown()) {
            if (auto s = getSelectionOn(block->getDocument().get(), position)) {
                setCurrentSelection(s);
                resetPassageHandler();
                passageHandler.setPassage(s);
                // The caret goes to the nearer end, and a tie goes to the end position. In a
                // selection from 10 to 20, position 13 gives 10 (3 < 7), but 15 gives 20 because 5
                // < 5 is false.
                const int nearer = position - s->getStart() < s->getEnd() - position ? s->getStart() : s->getEnd();
                setCaretPositionAndScroll(nearer, s->getDocument(), 9);
            }
        }
    }
    event.Skip();
    Refresh();
    activate(true);
}

// The single-click work runs first for every count above zero, so a word or paragraph is selected
// only after onClickUp has dealt with the old selections and the pop-up. Counts above three act
// like three.
void Editor::onClick(int count, const wxMouseEvent& event) {
    if (count <= 0) return;
    onClickUp(event);
    if (count == 2)
        onDoubleClick(event);
    else if (count >= 3)
        onTrippleClick(event);
}

void Editor::onClickUp(const wxMouseEvent& event) {
    clickDownPoint = wxPoint(-1, -1);
    // Ctrl keeps the existing selections and asks for a further one. Shift keeps them as well,
    // since onClickDown has just extended one; a plain release drops them.
    if (event.ControlDown())
        startNewSelection = true;
    else if (!event.ShiftDown())
        clearSelections();
    const wxPoint point = event.GetPosition();
    // A release on a comment marker opens or closes its memo box.
    const CommentMarker marker = visibleComments.getCommentMarkerOn(point);
    // This way out skips the end of the method, so it has to start the caret timer itself.
    if (marker.comment) {
        onCommentMarkerClick(marker.block, marker.comment);
        startCaretTimer();
        return;
    }
    wxPoint origin;
    if (Block* block = getBlockOnPoint(wxPoint(point.x, point.y + viewRect.y), &origin)) {
        // The block is looked up with the scroll offset added to y, and local is then relative to
        // the block's origin. With point.y 40, viewRect.y 300 and origin.y 310, local.y is 30.
        const wxPoint local(point.x - origin.x, point.y + viewRect.y - origin.y);
        const Timestamp stamp = block->getTimestampOn(local);
        // A negative value means that no timestamp was hit; zero is a valid time. A hit in a
        // document that is not a Text empties the stored pair, so that an earlier timestamp does
        // not stay behind.
        if (stamp.getMillis() >= 0) {
            if (auto text = boost::dynamic_pointer_cast<Text>(block->getDocument())) {
                state.lastTimestamp = stamp;
                state.lastTimestampText = text;
                notifyEditorAction(EditorAction::TIMESTAMP_CLICKED);
            } else {
                state.lastTimestamp = Timestamp();
                state.lastTimestampText.reset();
            }
        }
        // A click on a quote pins everything from the group leader's start to the end of this
        // block. A DocRange names one document, so end walks back until it lies in the leader's
        // document; this relies on the leader being reachable through getPrevBlock. Range takes a
        // length, so a start of 100 and an end of 180 give Range(100, 80).
        if (block->isQuoteOn(local)) {
            Block* leader = block->getGroupLeader() ? block->getGroupLeader() : block;
            Block* end = block;
            while (end != leader && end->getDocument().get() != leader->getDocument().get()) end = end->getPrevBlock();
            if (PinBoard* board = PinBoard::getInstance(nullptr))
                board->addPinable(Pinable(DocRange(leader->getDocument(),
                                                   Range(leader->getStart(), end->getEnd() - leader->getStart()))));
        }
    }
    Block* block = nullptr;
    wxRect rect;
    const int inner = getCaretForClick(point, block, rect);
    hoveredPassages.clear();
    if (block && inner >= 0) {
        int position = block->getStart() + inner;
        // A caret to the right of the pointer means that the character clicked is the one before
        // it: with the caret at position 8 and drawn right of the click, character 7 is looked up.
        if (rect.x > point.x && position > 0) --position;
        const int y = point.y + viewRect.y;
        const int u = getLineSpace();
        const int lineBottom = rect.y + rect.height;
        // Only the strip below the text line counts as a click on underlines, not the text itself.
        // With lineBottom 200 and a line space of 12, y from 200 to 210 hits. The block's end is
        // left out because no character of the block follows it.
        if (position != block->getEnd() && viewRect.x < point.x && point.x < GetClientSize().GetWidth() - *marginRight &&
            lineBottom <= y && y < lineBottom - 1 + u)
            hoveredPassages = PassageRegistry::getPassages(block->getDocument(), Range(position, 1));
    }
    if (codeAssignmentDlg) {
        // The pop-up opens only when nothing is selected. Its place depends on its size and on the
        // number of hovered passages, so it is positioned after both are set and before it is
        // shown.
        if (selections.empty() && !hoveredPassages.empty()) {
            codeAssignmentDlg->setPassages(hoveredPassages);
            setCodeAssignmentDlgPos();
            selectDirectOnClickOnUnderlines();
            codeAssignmentDlg->Show(true);
        } else {
            codeAssignmentDlg->Hide();
        }
    }
    Refresh();
    // Update carries out the pending repaint at once, before the memo button is placed.
    Update();
    showMemoBut(true);
    startCaretTimer();
}

// Chooses which of the clicked passages the handler takes. A single one is taken whatever its
// kind. Among several, exactly one must be a coding whose code is selected: with codings of A, B
// and C, selecting A picks the first, while selecting A and B leaves the handler as it was.
void Editor::selectDirectOnClickOnUnderlines() {
    if (hoveredPassages.size() == 1) {
        passageHandler.setPassage(hoveredPassages.front());
        if (boost::dynamic_pointer_cast<Coding>(hoveredPassages.front()))
            notifyEditorAction(EditorAction::CODING_SELECTED);
        return;
    }
    if (state.selectedCodes.empty()) return;
    boost::shared_ptr<Passage> match;
    int count = 0;
    for (const auto& p : hoveredPassages) {
        auto coding = boost::dynamic_pointer_cast<Coding>(p);
        if (!coding || !coding->getCode()) continue;
        // The selected codes are weak references, so codes that no longer exist are passed over.
        // The break counts a coding once even if its code is listed twice.
        for (const auto& weak : state.selectedCodes) {
            auto code = weak.lock();
            if (code && code.get() == coding->getCode().get()) {
                match = p;
                ++count;
                break;
            }
        }
    }
    if (count != 1) return;
    passageHandler.setPassage(match);
    notifyEditorAction(EditorAction::CODING_SELECTED);
}

// Starts from the caret that the press has placed, not from the pointer; the event is read only
// for Ctrl. Without a word at the caret the method returns before it touches the selections.
void Editor::onDoubleClick(const wxMouseEvent& event) {
    Block* block = getBlockWithCaret();
    if (!block) return;
    const auto& doc = block->getDocument();
    const int p = block->getCaretPos();
    if (doc->isInvisiblePosition(p)) return;
    const Range word = doc->getWordRange(p);
    if (word.getStart() < 0 || word.getLength() <= 0) return;
    if (!event.ControlDown()) clearSelections();
    // The caret moves to the word's start before preprocessSelection, because the selection is
    // then drawn from the anchor to the word's end.
    block->setCaret(word.getStart(), false);
    preprocessSelection();
    Block* caret = getBlockWithCaret();
    if (!caret) return;
    selectContent(selectionAnchorBlock, selectionAnchorPos, caret, word.getEnd());
    selectCurrentSelection();
    if (auto held = passageHandler.getPassage()) setCaretPositionAndScroll(held->getEnd(), held->getDocument(), 9);
    Refresh();
    showMemoBut(true);
}

void Editor::onTrippleClick(const wxMouseEvent& event) {
    int y = event.GetPosition().y;
    // Shifts the point down by half the height of the underline rows: a row height of 4 and 3 rows
    // give 6. The clamp follows, so the shifted value stays within the content height.
    if (state.showUnderlines) y += *underlineRowHeight * maxUnderlines / 2;
    y = std::clamp(y, 0, std::max(0, realSize.GetHeight()));
    Block* block = getBlockOnPoint(wxPoint(event.GetPosition().x + viewRect.x, y + viewRect.y), nullptr);
    if (!block) return;
    if (!event.ControlDown()) clearSelections();
    block->setCaret(block->getStart(), false);
    preprocessSelection();
    selectContent(selectionAnchorBlock, selectionAnchorPos, block, block->getEnd());
    selectCurrentSelection();
    if (auto held = passageHandler.getPassage()) setCaretPositionAndScroll(held->getEnd(), held->getDocument(), 24);
    Refresh();
    showMemoBut(true);
}

// Prepares either a knob drag or a new text selection. Both paths register for the left button's
// release, and onDragEnd undoes that registration.
void Editor::onDragBegin(wxMouseEvent& event) {
    if (!hasFocus) cancelDrag();
    if (memoButton && memoButton->IsShown()) memoButton->Hide();
    caretTimer.Stop();
    caretVisible = false;
    Refresh();
    // A press on a knob of the handle grabs that end.
    if (grabPassageKnob(getInitPos())) {
        GlobalEventManager::registerCatcher(this, wxEVT_LEFT_UP, true);
        Refresh();
        return;
    }
    int y = event.GetPosition().y;
    if (state.showUnderlines) y += *underlineRowHeight * maxUnderlines / 2;
    y = std::clamp(y, 0, std::max(0, realSize.GetHeight()));
    Block* block = nullptr;
    wxRect rect;
    getCaretForClick(wxPoint(event.GetPosition().x, y), block, rect);
    // The old selections are dropped only if the drag starts on a block.
    if (block) {
        if (event.ControlDown())
            startNewSelection = true;
        else
            clearSelections();
    }
    GlobalEventManager::registerCatcher(this, wxEVT_LEFT_UP, true);
    Refresh();
}

void Editor::onDrag(wxMouseEvent& event) { onDragging(event.GetPosition()); }

void Editor::onDragging(wxPoint point) {
    if (clickDownPoint == wxPoint(-1, -1)) return;
    // A grabbed knob moves its end of the handle's passage.
    if (passageHandler.getSelection() != PassageHandler::NONE) return dragPassageKnob(point);
    if (state.showUnderlines) point.y += *underlineRowHeight * maxUnderlines / 2;
    Block* block = nullptr;
    wxRect rect;
    const int inner = getCaretForClick(point, block, rect);
    // Moves that leave the offset unchanged are not worked out again. onDragEnd resets the stored
    // value to -1, so that even offset 0 counts as a change at the start of the next drag.
    if (inner == lastDragCaretPos) return;
    lastDragCaretPos = inner;
    if (!block) return;
    preprocessSelection();
    selectContent(selectionAnchorBlock, selectionAnchorPos, block, block->getStart() + inner);
    Refresh();
}

// Ends a drag in one of three ways: a dropped code, a released knob or a finished selection. The
// code drop is tested first because selections may exist then too.
void Editor::onDragEnd(wxMouseEvent&) {
    lastDragCaretPos = -1;
    // A code row of the code tree dropped here codes the selections.
    if (DragClipboard::isDragObjectSet(DRAG_CODE)) {
        passageHandler.selectNone();
        if (auto* label = dynamic_cast<CodeLabel*>(DragClipboard::getDragObject()))
            if (auto code = label->getCode().lock()) dropCodeRow(code);
        // Cleared even if no code could be taken from the label; otherwise the end of the next
        // drag would be treated as another drop.
        DragClipboard::clear();
    } else if (selections.empty()) {
        releasePassageKnob();
    } else {
        passageHandler.selectNone();
        // The correction can remove the selection altogether, hence the second test for empty.
        correctCurrentSelection();
        if (selections.empty())
            notifyEditorAction(EditorAction::SELECTIONS_CLEARED);
        else
            selectCurrentSelection();
    }
    GlobalEventManager::deregisterCatcher(this, wxEVT_LEFT_UP);
    Refresh();
    Update();
    showMemoBut(true);
    startCaretTimer();
}

// Tests knobs, comment markers, quotes and underlines in that order, and the first hit decides the
// cursor and returns. The mouseOver flags remember the last state, so that a repaint is requested
// on a change and not on every move.
void Editor::onMouseMove(wxMouseEvent& event) {
    const wxPoint point = event.GetPosition();
    CursorManager* cursors = CursorManager::getInstance();
    if (passageHandler.getStartRect().Contains(point) || passageHandler.getEndRect().Contains(point)) {
        if (cursors) cursors->arrow(this);
        return;
    }
    if (visibleComments.getCommentMarkerOn(point).comment) {
        if (cursors) cursors->arrow(this);
        if (!mouseOverCommentMarker) Refresh();
        mouseOverCommentMarker = true;
        return;
    }
    // Remembered before the reset, so that whichever branch is reached below can still repaint the
    // marker that the pointer has left.
    const bool markerEnded = mouseOverCommentMarker;
    mouseOverCommentMarker = false;
    wxPoint origin;
    Block* block = getBlockOnPoint(wxPoint(point.x, point.y + viewRect.y), &origin);
    const wxPoint local(point.x - origin.x, point.y + viewRect.y - origin.y);
    if (block && block->isQuoteOn(local)) {
        if (cursors) cursors->arrow(this);
        if (!mouseOverQuote || markerEnded) Refresh();
        mouseOverQuote = true;
        return;
    }
    const bool quoteEnded = mouseOverQuote;
    mouseOverQuote = false;
    if (block) {
        int pos = 0;
        wxRect t;
        if (block->getTokenOnPos(local, pos, t)) {
            const double scale = determineScale();
            const int u = getLineSpace();
            // The strip under a token starts just below its last pixel row and reaches a little
            // past both sides. If basedOn yields 5, 10 and 1, a token at x 100 with width 40 gives
            // x 95 and width 50.
            const wxRect strip(origin.x + t.x - PPISupport::basedOn(5, scale),
                               origin.y + t.y + t.height - 1 + PPISupport::basedOn(1, scale),
                               t.width + PPISupport::basedOn(10, scale), u - PPISupport::basedOn(1, scale));
            if (strip.Contains(wxPoint(point.x, point.y + viewRect.y))) {
                if (cursors) cursors->hand(this);
                // Hovering looks up the passages at the token's start with an empty range, while
                // onClickUp asks for the one character clicked.
                auto now = PassageRegistry::getPassages(block->getDocument(), Range(block->getStart() + pos, 0));
                // Equal sizes with every old passage found again count as no change, so a
                // different order alone causes no repaint.
                bool differ = now.size() != hoveredPassages.size();
                for (const auto& p : hoveredPassages)
                    if (std::find(now.begin(), now.end(), p) == now.end()) differ = true;
                hoveredPassages = now;
                if (differ || quoteEnded || markerEnded) Refresh();
                mouseOverUnderline = true;
                return;
            }
        }
    }
    const bool underlineEnded = mouseOverUnderline;
    mouseOverUnderline = false;
    hoveredPassages.clear();
    if (cursors) cursors->text(this);
    if (quoteEnded || underlineEnded || markerEnded) Refresh();
    event.Skip();
}

void Editor::onLeave(wxMouseEvent& event) {
    // A leave event also arrives when the pointer enters a child window lying over the editor. The
    // hovered passages are kept then.
    if (GetScreenRect().Contains(wxGetMousePosition())) return;
    hoveredPassages.clear();
    Refresh();
    event.Skip();
}

void Editor::setCodeAssignmentDlgPos() const {
    if (!codeAssignmentDlg) return;
    const wxSize size = codeAssignmentDlg->GetSize();
    const wxPoint screen = GetScreenPosition();
    const int hovered = static_cast<int>(hoveredPassages.size());
    int x = screen.x + caretRect.x - size.GetWidth() / 2;
    // Places the pop-up below the caret and the rows of the hovered underlines. With screen.y 100,
    // a caret at y 200 with height 18, rows of 4 and two passages, y is 100 + 200 + 18 - 1 + 8 +
    // 14 = 339.
    int y = screen.y + caretRect.y + caretRect.height - 1 + *underlineRowHeight * hovered + 14;
    wxWindow* parent = GetParent();
    wxWindow* frame = dynamic_cast<wxFrame*>(parent);
    if (!frame && parent && parent->GetParent())
        frame = GuiUtils::getNearestWindow<wxFrame>(parent->GetParent(), false);
    // Without an enclosing frame the position is not limited here. The left edge is checked after
    // the right one, so it wins when the pop-up is wider than the frame.
    if (frame) {
        const wxRect f = frame->GetScreenRect();
        if (x + size.GetWidth() >= f.x + f.width) x = f.x + f.width - 1 - size.GetWidth();
        if (x < f.x) x = f.x;
        if (y + size.GetHeight() >= f.y + f.height) {
            // The distance that lifts the pop-up above the caret, with the gap of 14 counted
            // twice. For y 339 and a pop-up 150 high, d is 8 + 18 + 150 + 28 = 204, so y becomes
            // 135 and the pop-up ends above the caret's top at 300. If y would turn negative, it
            // stays below.
            const int d = *underlineRowHeight * hovered + caretRect.height + size.GetHeight() + 28;
            if (y - d >= 0) y -= d;
        }
    }
    // Never over the memo button: the pop-up moves below it, or above it
    // when there is no room below.
    if (memoButton && memoButton->IsShown()) {
        const wxRect button = memoButton->GetScreenRect();
        if (button.Intersects(wxRect(wxPoint(x, y), size))) {
            const int below = button.GetBottom() + 1 + MEMO_BUTTON_GAP;
            const int above = button.GetTop() - MEMO_BUTTON_GAP - size.GetHeight();
            const wxRect area = wxDisplay::GetFromWindow(this) != wxNOT_FOUND
                                    ? wxDisplay(static_cast<unsigned>(wxDisplay::GetFromWindow(this))).GetClientArea()
                                    : wxRect(wxPoint(0, 0), wxGetDisplaySize());
            // Below also wins when neither place fits. With button rows 300 to 329, a gap of 6 and
            // a height of 150, below is 336 and above is 144; in an area of rows 0 to 459 the
            // lower place would end at 486, so 144 is taken.
            y = below + size.GetHeight() <= area.GetBottom() + 1 || above < area.GetTop() ? below : above;
        }
    }
    codeAssignmentDlg->Move(x, y);
}
