// The editor's selections: keeping the list free of overlaps, building
// selections from an anchor to a target across blocks, the ready-made
// selections and the announcements of selection changes.
#include <boost/make_shared.hpp>

#include <algorithm>

#include "data/Comment.h"
#include "data/Document.h"
#include "editor/Block.h"
#include "editor/Editor.h"
#include "editor/Selection.h"

// The selection begins empty at a and is then stretched to b, so b may lie before a, as it does
// when selectContent runs upwards. Equal positions add nothing.
void Editor::addSelection(const boost::shared_ptr<Document>& document, int a, int b) {
    if (a == b || !document) return;
    auto selection = boost::make_shared<Selection>(document, Range(a, 0));
    selection->setEnd(b);
    selections.push_back(selection);
    Refresh();
}

void Editor::addSelection(const boost::shared_ptr<Document>& document, const Range& range) {
    if (range.getLength() < 0 || !document) return;
    selections.push_back(boost::make_shared<Selection>(document, range));
    Refresh();
}

// The old selections are cleared before the list is copied, so the argument must not be one of the
// editor's own lists that dropSelections empties.
void Editor::setSelections(const std::list<boost::shared_ptr<Selection>>& list) {
    clearSelections();
    selections = list;
    if (!selections.empty()) notifyEditorAction(EditorAction::SELECTIONS_CREATED);
    Refresh();
}

// Both ends count as inside: a selection from 10 to 20 answers for 10 and for 20. Where two
// selections touch, the one earlier in the list is returned.
boost::shared_ptr<Selection> Editor::getSelectionOn(Document* document, int position) const {
    for (const auto& s : selections)
        if (s->getDocument().get() == document && s->getStart() <= position && position <= s->getEnd()) return s;
    return {};
}

void Editor::clearSelections() {
    // The announcement goes out before the list is emptied, and also when only the passage handle
    // was set. Whether there were selections is noted in advance, as dropSelections leaves none to
    // ask.
    if (!selections.empty() || passageHandler.isPassageSet()) notifyEditorAction(EditorAction::SELECTIONS_CLEARED);
    const bool had = !selections.empty();
    dropSelections();
    resetPassageHandler();
    showMemoBut(true);
    if (had) Refresh();
}

void Editor::dropSelections() {
    // Raising this flag allows one further SELECTIONS_CREATED. The saved list and the anchor go
    // too, so that the next preprocessSelection starts from the caret and not from an abandoned
    // gesture.
    selectionsCreatedPending = true;
    selections.clear();
    state.activeSelection.reset();
    savedSelections.clear();
    selectionAnchorBlock = nullptr;
    selectionAnchorPos = -1;
    startNewSelection = true;
}

// Takes the current selection, the last in the list, out, merges its direct neighbours into it and
// puts it back at the end, where other methods expect it. The local pointer keeps it alive
// meanwhile. If its length is still 0 after merging, it is not put back.
void Editor::correctCurrentSelection() {
    if (selections.empty()) return;
    const auto last = selections.back();
    for (auto it = selections.begin(); it != selections.end();) {
        if (*it == last) {
            it = selections.erase(it);
        } else if ((*it)->isDirectNeighbour(last.get())) {
            last->merge(*it);
            it = selections.erase(it);
        } else {
            ++it;
        }
    }
    if (last->getLength() > 0) selections.push_back(last);
}

void Editor::removeIntersectingSelections(std::list<boost::shared_ptr<Selection>>& list,
                                          const boost::shared_ptr<Selection>& selection, bool withLast) {
    if (list.empty() || !selection) return;
    const auto lastEntry = std::prev(list.end());
    for (auto it = list.begin(); it != list.end();) {
        // Without withLast the check stops before the last entry, which in `selections` is the
        // current selection itself. Erasing other entries of a std::list leaves this iterator
        // valid.
        if (!withLast && it == lastEntry) break;
        if (*it != selection && (*it)->isInSameDocument(selection.get()) && (*it)->intersects(selection->getRange()))
            it = list.erase(it);
        else
            ++it;
    }
}

void Editor::preprocessSelection() {
    // Later steps of a gesture go back to the selections saved at its start, and processSelection
    // then rebuilds the current one from the fixed anchor. A selection can therefore shrink again
    // as the target moves back.
    if (!startNewSelection) {
        selections = savedSelections;
        return;
    }
    Block* block = getBlockWithCaret();
    if (!block) return;
    resetPassageHandler();
    startNewSelection = false;
    selectionAnchorBlock = block;
    selectionAnchorPos = block->getCaretPos();
    savedSelections = selections;
}

void Editor::preprocessOrClearSelection(bool extend) {
    if (extend)
        preprocessSelection();
    else
        clearSelections();
}

void Editor::selectContent(Block* a, int p0, Block* t, int p1) {
    if (!a || !t || p0 < 0 || p1 < 0 || (a == t && p0 == p1)) return;
    resetPassageHandler();
    showMemoBut(true);
    const int type = a->docType();
    const bool forward = getBlockRect(t).y > getBlockRect(a).y;
    Block* caretBlock = nullptr;
    int caretPos = -1;
    for (Block* b = a; b; b = forward ? b->getNextBlock() : b->getPrevBlock()) {
        // Blocks of another document type between anchor and target are passed over. If the target
        // itself is of another type, the selection and caret end in the last matching block before
        // it.
        if (b->docType() == type) {
            int from, to;
            // Forwards, with the anchor at 30 in a block 0 to 50 and the target at 70 in a block
            // 51 to 90, the steps are 30 to 50 and then 51 to 70. Backwards each block runs from
            // its end to its start.
            if (forward) {
                from = b == a ? p0 : b->getStart();
                to = b == t ? p1 : b->getEnd();
            } else {
                from = b == a ? p0 : b->getEnd();
                to = b == t ? p1 : b->getStart();
            }
            Block* before = forward ? b->getPrevBlock(type) : b->getNextBlock(type);
            // Equal list sizes are taken to mean that this gesture has added no selection yet, for
            // instance because the anchor was at the block's end. The last entry is then an older
            // selection and must not be extended, so the block gets its own.
            if (!selections.empty() && b != a && before && before->isDirectNeighbour(b) &&
                selections.size() != savedSelections.size()) {
                if (selections.back()->extend(to)) {
                    removeIntersectingSelections(selections, selections.back(), false);
                    removeIntersectingSelections(savedSelections, selections.back(), false);
                }
            } else if (from != to) {
                addSelection(b->getDocument(), from, to);
                removeIntersectingSelections(selections, selections.back(), false);
                // Overlapped selections leave the saved list as well, otherwise the next step of
                // the gesture would bring them back.
                removeIntersectingSelections(savedSelections, selections.back(), true);
            }
            correctCurrentSelection();
            caretBlock = b;
            caretPos = to;
        }
        if (b == t) break;
    }
    if (caretBlock) caretBlock->setCaret(caretPos, false);
}

void Editor::processSelection(Block* block, int position) {
    selectContent(selectionAnchorBlock, selectionAnchorPos, block, position);
}

void Editor::selectCurrentSelection() {
    if (selections.empty()) return;
    const auto last = selections.back();
    passageHandler.setPassage(last);
    if (last != state.activeSelection) {
        state.activeSelection = last;
        notifyEditorAction(EditorAction::ACTIVE_SELECTION_SWITCHED);
    }
    notifySelectionsCreated();
}

void Editor::notifySelectionsCreated() {
    // However often a gesture gets here, SELECTIONS_CREATED is sent once until dropSelections
    // raises the flag again.
    if (!selectionsCreatedPending) return;
    selectionsCreatedPending = false;
    notifyEditorAction(EditorAction::SELECTIONS_CREATED);
}

void Editor::setCurrentSelection(const boost::shared_ptr<Selection>& selection) {
    auto it = std::find(selections.begin(), selections.end(), selection);
    if (it == selections.end()) return;
    // Moved, not copied: the argument may be that very entry of the list.
    selections.splice(selections.end(), selections, it);
    state.activeSelection = *it;
    notifyEditorAction(EditorAction::ACTIVE_SELECTION_SWITCHED);
}

void Editor::resetPassageHandler() {
    if (passageHandler.isPassageSet()) passageHandler.clear();
}

// Takes the blocks from first to last, or to the end of the chain when last is null. Correcting
// after each block joins direct neighbours into one selection. With makeCurrent the creation is
// normally announced by selectCurrentSelection, and the call at the end then does nothing.
void Editor::selectAll(Block* first, Block* last, bool makeCurrent) {
    clearSelections();
    for (Block* b = first; b; b = b->getNextBlock()) {
        addSelection(b->getDocument(), b->getRange());
        correctCurrentSelection();
        if (b == last) break;
    }
    startNewSelection = true;
    if (makeCurrent) {
        selectCurrentSelection();
        Refresh();
        showMemoBut(true);
    } else {
        Refresh();
    }
    notifySelectionsCreated();
}

void Editor::selectAll() { selectAll(startBlock, nullptr, false); }

void Editor::selectDirectNeighbours(Block* block) {
    if (!block) return;
    Document* doc = block->getDocument().get();
    selectAll(Block::findPreviousLastBlockForDoc(block, doc, true), Block::findLastBlockForDoc(block, doc, true), true);
}

void Editor::selectGroup(Block* block) {
    if (!block || !block->getGroupLeader()) return;
    Block* leader = block->getGroupLeader();
    selectAll(leader, Block::getLastVisibleBlockOfGroup(leader), true);
}

void Editor::selectCommentMemoOrQuote() {
    Block* block = getBlockWithCaret();
    if (!block) return;
    if (Comment::isMemoOfComment(block->getDocument()))
        selectDirectNeighbours(block);
    else
        selectGroup(block);
}

// Orders by the selections themselves; comparing the shared pointers would order by ownership
// instead. Neither pointer may be null.
bool Editor::compare_shared_selection(const boost::shared_ptr<Selection>& a, const boost::shared_ptr<Selection>& b) {
    return *a < *b;
}
