// Searching in the editor and the passage handle's knob operations.
#include <boost/make_shared.hpp>

#include "commands/CommandContext.h"
#include "commands/ContextCommand.h"
#include "commands/PassageCommand.h"
#include "commands/PassageHandlerCommand.h"
#include "data/Comment.h"
#include "data/Document.h"
#include "data/Memo.h"
#include "data/Project.h"
#include "editor/Block.h"
#include "editor/Editor.h"
#include "editor/Selection.h"
#include "editor/VisibleComments.h"

namespace {

// Scroll flags of a search step: nothing moves while the middle of the hit's
// line is visible, else the line is centred.
constexpr int SEARCH_SCROLL_FLAGS = Editor::SCROLL_IF_OUTSIDE | Editor::SCROLL_CENTRE;
// Scroll flags of caret moves that follow a dragged knob.
constexpr int KNOB_SCROLL_FLAGS = 9;

// Range takes a start and a length, so bounds in the wrong order are pulled together first: from
// 12 and to 10 become Range(12, 0), an empty stretch instead of a negative length.
std::list<Range> findIn(Block* block, int from, int to, const std::wstring& term, SearchMode mode) {
    if (to < from) to = from;
    return block->getDocument()->find(term, Range(from, to - from), mode);
}

std::list<Range> findInBlock(Block* block, const std::wstring& term, SearchMode mode) {
    return findIn(block, block->getStart(), block->getEnd(), term, mode);
}

}  // namespace

// ---------------------------------------------------------------- searching

bool Editor::gotoNextSearchResult(bool wrap) {
    // The search starts at the caret and walks down the chain of blocks until one has a hit.
    // Without a search string or a first block it is refused before the typed text, the caret or
    // the selections are touched.
    if (searchString.empty() || !startBlock) return false;
    // Typed text goes into the document before it is searched.
    writeBuffer();
    Block* block = getBlockWithCaret();
    int from = 0;
    if (block) {
        // A hit selected by the previous step starts at the caret: pass it over.
        from = std::min(block->getCaretPos() + (selections.empty() ? 0 : 1), block->getEnd());
    } else {
        block = startBlock;
        from = block->getStart();
    }
    std::list<Range> hits = findIn(block, from, block->getEnd(), searchString, searchMode);
    while (block) {
        if (!hits.empty()) {
            // The hits are not taken to be in order, so the lowest start is found by comparison.
            const Range* best = &hits.front();
            for (const Range& hit : hits)
                if (hit.getStart() < best->getStart()) best = &hit;
            return selectSearchHit(block, *best);
        }
        block = block->getNextBlock();
        if (block) hits = findInBlock(block, searchString, searchMode);
    }
    if (!wrap) return false;
    // Wrapping is one more pass from the top. The selections are cleared so that the pass does not
    // add 1 to the caret and miss a hit right there, and wrap = false keeps the recursion one
    // level deep. If this pass finds nothing either, the caret stays at the top.
    startBlock->setCaret(0, false);
    selections.clear();
    return gotoNextSearchResult(false);
}

// Here the searched stretch ends at the caret, where selectSearchHit has put the start of the
// current hit, so no offset is needed to pass that hit over: with a hit at 10 to 14 selected, the
// block is searched up to 10 only.
bool Editor::gotoPrevSearchResult(bool wrap) {
    if (searchString.empty() || !startBlock) return false;
    writeBuffer();
    Block* block = getBlockWithCaret();
    std::list<Range> hits;
    if (block) {
        hits = findIn(block, block->getStart(), block->getCaretPos(), searchString, searchMode);
    } else {
        block = Block::getLastBlock(startBlock);
        hits = findInBlock(block, searchString, searchMode);
    }
    while (block) {
        if (!hits.empty()) {
            const Range* best = &hits.front();
            for (const Range& hit : hits)
                if (hit.getStart() >= best->getStart()) best = &hit;
            return selectSearchHit(block, *best);
        }
        block = block->getPrevBlock();
        if (block) hits = findInBlock(block, searchString, searchMode);
    }
    if (!wrap) return false;
    Block* last = Block::getLastBlock(startBlock);
    last->setCaret(last->getEnd(), false);
    return gotoPrevSearchResult(false);
}

// Makes the hit the sole selection and leaves the caret at its start; both search steps take their
// next bound from that caret. A hit of length 0 gives false, although the caret has moved by then.
bool Editor::selectSearchHit(Block* block, const Range& hit) {
    selections.clear();
    block->setCaret(hit.getStart(), false);
    addSelection(boost::make_shared<Selection>(block->getDocument(), hit));
    scrollForwardToCaret(startBlock, hit.getStart(), block->getDocument().get(), 0, SEARCH_SCROLL_FLAGS);
    return hit.getLength() > 0;
}

// ---------------------------------------------------------------- passage handle

bool Editor::isSubSelectionExtensibleTo(Passage* passage, Block* block) {
    if (!passage || !block) return false;
    // A knob never leaves its passage's document.
    if (passage->getDocument().get() != block->getDocument().get()) return false;
    const Range range = passage->getRange();
    // The blocks between passage and target must join without a gap. With a passage at 10 to 20
    // and a block at 40 to 60, the test steps to the previous block of the document, which must be
    // a direct neighbour, and repeats until a block is no longer wholly behind the passage. The
    // branch below does the same in the other direction.
    if (range.getEnd() < block->getStart()) {
        Block* prev = block->getPrevBlockForSameDoc();
        return prev && prev->isDirectNeighbour(block) && isSubSelectionExtensibleTo(passage, prev);
    }
    if (range.getStart() > block->getEnd()) {
        Block* next = block->getNextBlockForSameDoc();
        return next && block->isDirectNeighbour(next) && isSubSelectionExtensibleTo(passage, next);
    }
    return range.mergeable(block->getRange());
}

bool Editor::grabPassageKnob(const wxPoint& point) {
    // Forgetting the last position lets the first drag step count even at the index where an
    // earlier drag ended. Where both knob rectangles cover the point, the start knob wins.
    lastDragCaretPos = -1;
    if (passageHandler.isInStartRect(point)) {
        passageHandler.selectStart();
        return true;
    }
    if (passageHandler.isInEndRect(point)) {
        passageHandler.selectEnd();
        return true;
    }
    return false;
}

void Editor::dragPassageKnob(const wxPoint& point) {
    const int grabbed = passageHandler.getSelection();
    if (grabbed == PassageHandler::NONE) return;
    wxPoint p = point;
    const wxRect r = grabbed == PassageHandler::END ? passageHandler.getEndRect() : passageHandler.getStartRect();
    // While the pointer stays level with the knob, the knob's own line is hit.
    if (r.y <= p.y && p.y < r.y + r.height) {
        if (grabbed == PassageHandler::START)
            p.y = r.y + r.height - 2;
        else
            p.y = r.y + 1 + (state.showUnderlines ? *underlineRowHeight * maxUnderlines / 2 : 0);
    }
    Block* block = nullptr;
    wxRect caret;
    const int index = getCaretForClick(p, block, caret);
    if (!block || index == lastDragCaretPos) return;
    lastDragCaretPos = index;
    // The index counts within the block, while ranges count in the document: a block starting at
    // 200 and index 15 give 215.
    const int h = block->getStart() + index;
    auto passage = passageHandler.getPassage();
    if (passage && isSubSelectionExtensibleTo(passage.get(), block)) {
        // Once a drag step has set a range, this is that range and no longer the passage's own, so
        // each step builds on the one before.
        const Range old = passageHandler.getRange();
        Range range = old;
        int caretAt;
        if (grabbed == PassageHandler::START) {
            // Dragging past the fixed end swaps the knobs, which keeps the length from going
            // negative. With 10 to 20 and the start knob at 25, the end knob is held from now on
            // and the range is 20 to 25; with the start knob at 14 it is 14 to 20.
            if (h > old.getEnd()) {
                passageHandler.selectEnd();
                range = Range(old.getEnd(), h - old.getEnd());
            } else {
                range = Range(h, old.getEnd() - h);
            }
            caretAt = range.getStart();
        } else {
            if (h < old.getStart()) {
                passageHandler.selectStart();
                range = Range(h, old.getStart() - h);
            } else {
                range = Range(old.getStart(), h - old.getStart());
            }
            caretAt = range.getEnd();
        }
        setCaretPositionAndScroll(caretAt, passage->getDocument(), KNOB_SCROLL_FLAGS);
        passageHandler.setRange(range);
    }
    Refresh();
}

void Editor::releasePassageKnob() {
    // This lets go of the knob but keeps the dragged range, which is still read below.
    passageHandler.selectNone();
    // With selections the handle is on one of them; completing the selections
    // is the selecting gesture's business.
    if (!selections.empty()) return;
    const Range dragged = passageHandler.getDragRange();
    if (dragged == Range::NULL_RANGE) return;
    auto passage = passageHandler.getPassage();
    if (!passage || passage->getType() == PassageType::SELECTION) return;
    DocRange trimmed(passage->getDocument(), dragged);
    trimmed.trim();
    // Nothing is left after trimming, so the passage keeps its range. Setting it again drops the
    // dragged range, and the handle shows the passage's own once more.
    if (trimmed.getLength() < 1) {
        passageHandler.setPassage(passage);
        return;
    }
    // A comment whose box was open keeps it open, also when the drag merged
    // it into a touching comment.
    Block* boxBlock = nullptr;
    if (auto* comment = dynamic_cast<Comment*>(passage.get()))
        if (VisibleComments::isMemoVisible(comment, startBlock)) boxBlock = startBlock;

    const auto project = passage->getDocument()->getProject();
    // Each command is executed before the next one is created: findAlternativePassage has to look
    // at the passages as the modification left them. The whole chain ends up bundled with `last`.
    Command* first = PassageHandlerCommand::createSetPassageCommand(&passageHandler, passage);
    first->execute();
    Command* start = ContextCommand::createStartCommand(CommandContext::EDITOR_DRAG, project);
    start->execute();
    first->bundleWith(start);
    Command* modify = PassageCommand::createModifyCommand(passage, trimmed.getRange());
    modify->execute();
    first->bundleWith(modify);
    Command* end = ContextCommand::createEndCommand(CommandContext::EDITOR_DRAG, project);
    end->execute();
    first->bundleWith(end);
    const auto alternative = PassageHandlerCommand::findAlternativePassage(passage);
    Command* last = PassageHandlerCommand::createSetPassageCommand(&passageHandler, alternative);
    last->execute();
    last->bundleWith(first);

    if (boxBlock) {
        if (auto* merged = dynamic_cast<Comment*>(alternative.get())) {
            if (!VisibleComments::isMemoVisible(merged, startBlock)) {
                // The joined memo is laid out afresh behind the merged comment.
                startBlock = Block::deleteBlocksForDocument(startBlock, merged->getMemo().get(), nullptr);
                showMemo(startBlock, merged);
            }
        }
    }
    Refresh();
}
