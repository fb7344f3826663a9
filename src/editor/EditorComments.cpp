// Comments and memos in the editor: memo boxes opened inside the text (blocks
// of the comment's memo standing directly after the last shown character of
// its passage), closing and re-placing them, carrying them into a rebuilt
// content, and the memo button that turns the handled passage into a comment.
#include <boost/make_shared.hpp>

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "commands/PassageCommand.h"
#include "data/Comment.h"
#include "data/Document.h"
#include "data/Memo.h"
#include "data/PassageRegistry.h"
#include "editor/Block.h"
#include "editor/Editor.h"
#include "editor/Selection.h"
#include "editor/VisibleComments.h"
#include "gui/VnButton.h"

namespace {

bool isMemoBlock(const Block* block) { return block && block->getDocument()->getDocType() == Block::MEMO; }

boost::shared_ptr<Comment> commentOwning(Document* document) {
    auto* memo = Memo::of(document);
    return memo ? boost::dynamic_pointer_cast<Comment>(memo->getOwner().lock()) : boost::shared_ptr<Comment>();
}

// The comments of the block's document that intersect the block's range.
std::list<boost::shared_ptr<Comment>> commentsOf(Block* block) {
    if (block->getLength() <= 0) return {};
    return PassageRegistry::getComments(block->getDocument(), block->getRange());
}

bool listed(const std::list<boost::shared_ptr<Comment>>& comments, const Comment* comment) {
    for (const auto& c : comments)
        if (c.get() == comment) return true;
    return false;
}

// Memo boxes stand directly after the last shown block of their comment.
Block* firstTextBlockAfter(Block* block) {
    while (block && isMemoBlock(block)) block = block->getNextBlock();
    return block;
}

Block* lastTextBlockBefore(Block* block) {
    block = block ? block->getPrevBlock() : nullptr;
    while (block && isMemoBlock(block)) block = block->getPrevBlock();
    return block;
}

// Each document's last block in the chain, so that the look for the last
// block of a comment's passage ends there instead of at the chain's end.
// Kept up to date by the splits and boxes of one pass over the chain.
class LastBlocks {
public:
    explicit LastBlocks(Block* first) { learn(first); }
    void learn(Block* first) {
        last.clear();
        for (Block* b = first; b; b = b->getNextBlock()) last[b->getDocument().get()] = b;
    }
    // Null where it is not known: the look goes on to the chain's end.
    const Block* of(const Block* block) const {
        const auto found = last.find(block->getDocument().get());
        return found == last.end() ? nullptr : found->second;
    }
    // The block was split: the piece behind it may be its document's last.
    void split(Block* block) {
        const auto found = last.find(block->getDocument().get());
        Block* piece = block->getNextBlock();
        if (found != last.end() && found->second == block && piece && piece->getDocument() == block->getDocument())
            found->second = piece;
    }
    // Blocks of the document were added somewhere: where they end is not known.
    void forget(const Document* document) { last.erase(document); }

private:
    std::unordered_map<const Document*, Block*> last;
};

// The blocks of one chain by document, each document's sorted by start, so
// that the blocks a comment may meet are found without asking the registry
// for every block of the chain.
class BlocksByDocument {
public:
    explicit BlocksByDocument(Block* first) {
        int place = 0;
        for (Block* b = first; b; b = b->getNextBlock()) of[b->getDocument().get()].blocks.push_back({b, place++});
        for (auto& [doc, entry] : of) {
            std::stable_sort(entry.blocks.begin(), entry.blocks.end(), [](const Placed& a, const Placed& c) {
                return a.block->getStart() < c.block->getStart();
            });
            // The furthest end up to each block: blocks of a stretch shown
            // twice overlap, so the ends alone are not sorted.
            int furthest = 0;
            for (const Placed& p : entry.blocks) {
                furthest = entry.furthestEnd.empty() ? p.block->getEnd() : std::max(furthest, p.block->getEnd());
                entry.furthestEnd.push_back(furthest);
            }
        }
    }
    struct Placed {
        Block* block;
        int place;  // in the chain
    };
    // The blocks of the comment's document whose ranges meet or touch the
    // comment's (a superset of those whose comments hold it).
    void collect(const Comment& comment, std::vector<Placed>& out) const {
        const auto found = of.find(comment.getDocument().get());
        if (found == of.end()) return;
        const Entry& entry = found->second;
        const int from = std::min(comment.getStart(), comment.getEnd());
        const int to = std::max(comment.getStart(), comment.getEnd());
        auto i = static_cast<std::size_t>(
            std::upper_bound(entry.blocks.begin(), entry.blocks.end(), to,
                             [](int end, const Placed& p) { return end < p.block->getStart(); }) -
            entry.blocks.begin());
        for (; i > 0 && entry.furthestEnd[i - 1] >= from; --i) {
            const Placed& p = entry.blocks[i - 1];
            if (std::max(p.block->getStart(), p.block->getEnd()) >= from) out.push_back(p);
        }
    }

private:
    struct Entry {
        std::vector<Placed> blocks;
        std::vector<int> furthestEnd;
    };
    std::unordered_map<const Document*, Entry> of;
};

// The comments whose memo has blocks in the chain.
std::vector<boost::shared_ptr<Comment>> commentsWithBoxBlocks(Block* first) {
    std::vector<boost::shared_ptr<Comment>> out;
    std::unordered_set<const Document*> seen;
    for (Block* b = first; b; b = b->getNextBlock()) {
        if (!isMemoBlock(b) || !seen.insert(b->getDocument().get()).second) continue;
        if (auto comment = commentOwning(b->getDocument().get())) out.push_back(comment);
    }
    return out;
}

// The blocks that list one of the comments (commentsOf), latest in the
// chain first.
std::vector<Block*> blocksListing(const BlocksByDocument& blocks,
                                  const std::unordered_set<const Comment*>& comments) {
    std::vector<BlocksByDocument::Placed> placed;
    for (const Comment* comment : comments) blocks.collect(*comment, placed);
    std::sort(placed.begin(), placed.end(),
              [](const BlocksByDocument::Placed& a, const BlocksByDocument::Placed& c) { return a.place > c.place; });
    std::vector<Block*> out;
    for (std::size_t i = 0; i < placed.size(); ++i)
        if (i == 0 || placed[i].place != placed[i - 1].place) out.push_back(placed[i].block);
    return out;
}

// Whether a block of the chain lists the comment and the comment's box
// stands (shown) or does not stand (not shown) after it.
bool anyBlockWithBox(const BlocksByDocument& blocks, const boost::shared_ptr<Comment>& comment, bool shown) {
    std::vector<BlocksByDocument::Placed> placed;
    blocks.collect(*comment, placed);
    for (const BlocksByDocument::Placed& p : placed) {
        if (!listed(commentsOf(p.block), comment.get())) continue;
        if (VisibleComments::isMemoVisible(comment.get(), p.block) == shown) return true;
    }
    return false;
}

// A caret at the comment's end stands in front of the box that follows the
// comment's last block; splitting that block there gave it to the part behind.
void keepCaretInFrontOfBox(Block* caretBlock, Block* last, int end) {
    if (caretBlock && caretBlock->getCaretPos() == end && caretBlock->getDocument() == last->getDocument())
        last->setCaret(end, false);
}

}  // namespace

// ---------------------------------------------------------------- single boxes

bool Editor::showMemo(Block* block, Comment* comment) {
    if (!comment) return true;
    if (VisibleComments::isMemoVisible(comment, block)) return false;
    int end = 0;
    Block* last = Block::findLastBlockOfPassage(block, comment, end);
    if (!last) return true;
    last->splitOn(end);
    addText(comment->getMemo(), 0, 0, false, last);
    renderAll(true, wxString());
    keepCaretInFrontOfBox(getBlockWithCaret(), last, end);
    return true;
}

bool Editor::hideMemo(Block* block, Comment* comment, bool scrollToCaretAfter) {
    if (!comment || !VisibleComments::isMemoVisible(comment, block)) return false;
    int end = 0;
    Block* last = Block::findLastBlockOfPassage(block, comment, end);
    Block* caretBlock = getBlockWithCaret();
    const bool caretInMemo = isMemoBlock(caretBlock);
    const int blockEnd = block->getEnd();
    startBlock = Block::deleteBlocksForDocument(startBlock, comment->getMemo().get(), last->getGroupLeader());
    renderAll(false, wxString());
    commentMarkersDirty = true;
    if (caretInMemo) {
        block->setCaret(blockEnd, false);
        if (scrollToCaretAfter) scrollToCaret();
    }
    return true;
}

bool Editor::toggleMemo(Block* block, Comment* comment, bool scrollToCaretAfter) {
    if (VisibleComments::isMemoVisible(comment, block)) return hideMemo(block, comment, scrollToCaretAfter);
    return showMemo(block, comment);
}

bool Editor::toggleMemo(const boost::shared_ptr<Document>& document, int position) {
    if (!document) return false;
    Block* block = Block::getBlockOnPos(position, document.get(), startBlock);
    if (!block) return false;
    const auto comments = PassageRegistry::getComments(document, Range(position, 1));
    if (comments.empty()) return false;
    Comment* comment = comments.front().get();
    if (VisibleComments::isMemoVisible(comment, block))
        hideMemo(block, comment, true);
    else
        showMemo(block, comment);
    return true;
}

void Editor::onCommentMarkerClick(Block* block, Comment* comment) {
    if (!block || !comment) return;
    if (VisibleComments::isMemoVisible(comment, block))
        hideMemo(block, comment, false);
    else
        showMemo(block, comment);
    Refresh();
}

void Editor::toggleMemoAtCaret() {
    Block* caretBlock = getBlockWithCaret();
    if (!caretBlock) return;
    if (!isMemoBlock(caretBlock)) {
        const int position = caretBlock->getCaretPos();
        // Directly behind a commented passage the caret is one past its end.
        if (!toggleMemo(caretBlock->getDocument(), position)) toggleMemo(caretBlock->getDocument(), position - 1);
        return;
    }
    if (Block* text = lastTextBlockBefore(caretBlock)) toggleMemo(text->getDocument(), text->getEnd() - 1);
}

void Editor::onMemoKey() {
    if (memoButton && memoButton->IsShown() && !selections.empty()) {
        createComment();
        clearSelections();
        Refresh();
        return;
    }
    toggleMemoAtCaret();
    Refresh();
}

// ---------------------------------------------------------------- lists of boxes

void Editor::showComments(const std::list<boost::shared_ptr<Comment>>& comments, bool inBuffer) {
    Block* first = inBuffer ? bufferStartBlock : startBlock;
    if (inBuffer && !first) return;
    // Backwards, so that the blocks just inserted are never visited and the
    // first block met of a comment is the last one it reaches.
    for (Block* block = Block::getLastBlock(first); block; block = block->getPrevBlock()) {
        for (const auto& comment : commentsOf(block)) {
            if (!listed(comments, comment.get()) || VisibleComments::isMemoVisible(comment.get(), block)) continue;
            int end = 0;
            Block* last = Block::findLastBlockOfPassage(block, comment.get(), end);
            if (!last) continue;
            last->splitOn(end);
            addText(comment->getMemo(), 0, 0, inBuffer, last);
            if (!inBuffer) keepCaretInFrontOfBox(getBlockWithCaret(), last, end);
        }
    }
    if (inBuffer) return;
    renderAll(true, wxString());
    commentMarkersDirty = true;
    scrollBar.refreshWithAutoscroll();
}

void Editor::hideComments(const std::list<boost::shared_ptr<Comment>>& comments, bool inBuffer) {
    Block* first = inBuffer ? bufferStartBlock : startBlock;
    if (inBuffer && !first) return;
    for (Block* block = Block::getLastBlock(first); block; block = block->getPrevBlock()) {
        for (const auto& comment : commentsOf(block)) {
            if (!listed(comments, comment.get()) || !VisibleComments::isMemoVisible(comment.get(), block)) continue;
            Document* memo = comment->getMemo().get();
            // The last deletion joins the text on both sides again.
            while (block->getNextBlock() && block->getNextBlock()->getDocument().get() == memo)
                Block::deleteBlock(block->getNextBlock());
        }
    }
    if (inBuffer) return;
    renderAll(true, wxString());
    commentMarkersDirty = true;
    scrollBar.refreshWithAutoscroll();
}

void Editor::hideAllComments(bool moveCaretOutOfMemo) {
    // The selections go quietly, and nothing of them stays behind: the
    // handle with its knobs when it held one, and the memo button with it.
    const bool handledSelection =
        boost::dynamic_pointer_cast<Selection>(passageHandler.getPassage()) != nullptr;
    dropSelections();
    if (handledSelection) resetPassageHandler();
    showMemoBut();
    if (moveCaretOutOfMemo) setCaretOutsideOfMemo();
    Block* block = startBlock;
    LastBlocks lastBlocks(startBlock);
    while (block) {
        const auto comments = commentsOf(block);
        bool removed = false;
        for (const auto& comment : comments) {
            int end = 0;
            Block* last = Block::findLastBlockOfPassage(block, comment.get(), end, lastBlocks.of(block));
            // None only when comments overlap; the walk goes on from here.
            if (!last) continue;
            block = last;
            Block* after = last->getNextBlock();
            if (after && after->getDocument().get() == comment->getMemo().get()) {
                startBlock = Block::deleteBlocksForDocument(startBlock, comment->getMemo().get(),
                                                            after->getGroupLeader());
                removed = true;
                lastBlocks.learn(startBlock);
            }
        }
        if (!removed) block = block->getNextBlock();
    }
    commentMarkersDirty = true;
    scrollBar.refreshWithAutoscroll();
}

void Editor::showAllComments() {
    hideAllComments(false);
    LastBlocks lastBlocks(startBlock);
    for (Block* block = startBlock; block; block = block->getNextBlock()) {
        for (const auto& comment : commentsOf(block)) {
            int end = 0;
            Block* last = Block::findLastBlockOfPassage(block, comment.get(), end, lastBlocks.of(block));
            if (!last) continue;
            last->splitOn(end);
            lastBlocks.split(last);
            addText(comment->getMemo(), 0, 0, false, last);
            lastBlocks.forget(comment->getMemo().get());
            block = last;
        }
    }
    renderAll(true, wxString());
    commentMarkersDirty = true;
    scrollBar.refreshWithAutoscroll();
    notifyEditorAction(EditorAction::ALL_MEMOS_SHOWN);
}

void Editor::updateShowMemos() {
    if (state.showMemos) {
        showAllComments();
        return;
    }
    hideAllComments(true);
    notifyEditorAction(EditorAction::ALL_MEMOS_HIDDEN);
    delayedRenderAll(false, wxString());
}

void Editor::setShowMemos(bool value) {
    if (value == state.showMemos) return;
    state.showMemos = value;
    const ScrollPos pos = getScrollPos(value);
    updateShowMemos();
    scrollForwardToCaret(startBlock, pos.position, pos.document, pos.offset, 1);
}

std::list<boost::shared_ptr<Comment>> Editor::getShownComments() {
    std::list<boost::shared_ptr<Comment>> result;
    for (Block* block = startBlock; block; block = block->getNextBlock())
        for (const auto& comment : commentsOf(block))
            if (VisibleComments::isMemoVisible(comment.get(), block)) result.push_back(comment);
    return result;
}

std::list<boost::shared_ptr<Comment>> Editor::getHiddenComments() {
    std::list<boost::shared_ptr<Comment>> result;
    for (Block* block = startBlock; block; block = block->getNextBlock())
        for (const auto& comment : commentsOf(block))
            if (!VisibleComments::isMemoVisible(comment.get(), block)) result.push_back(comment);
    return result;
}

// As hideComments(getHiddenComments(), true) and then
// showComments(getShownComments(), true), where only the comments with box
// blocks matter: a box to close in the buffer is one there already, a box to
// open one that stands in the shown content. Their blocks alone are visited,
// from the chain's end backwards as those walks go; the blocks in front of
// the one visited stay as they are meanwhile.
void Editor::restoreMemosToBuffer() {
    if (!bufferStartBlock) return;
    const auto boxedShown = commentsWithBoxBlocks(startBlock);
    const auto boxedBuffer = commentsWithBoxBlocks(bufferStartBlock);
    if (boxedShown.empty() && boxedBuffer.empty()) return;
    const BlocksByDocument shownBlocks(startBlock);
    std::unordered_set<const Comment*> hidden;
    for (const auto& comment : boxedBuffer)
        if (anyBlockWithBox(shownBlocks, comment, false)) hidden.insert(comment.get());
    std::unordered_set<const Comment*> shown;
    for (const auto& comment : boxedShown)
        if (anyBlockWithBox(shownBlocks, comment, true)) shown.insert(comment.get());

    if (!hidden.empty()) {
        for (Block* block : blocksListing(BlocksByDocument(bufferStartBlock), hidden)) {
            for (const auto& comment : commentsOf(block)) {
                if (!hidden.count(comment.get()) || !VisibleComments::isMemoVisible(comment.get(), block)) continue;
                Document* memo = comment->getMemo().get();
                // The last deletion joins the text on both sides again.
                while (block->getNextBlock() && block->getNextBlock()->getDocument().get() == memo)
                    Block::deleteBlock(block->getNextBlock());
            }
        }
    }
    if (shown.empty()) return;
    for (Block* block : blocksListing(BlocksByDocument(bufferStartBlock), shown)) {
        for (const auto& comment : commentsOf(block)) {
            if (!shown.count(comment.get()) || VisibleComments::isMemoVisible(comment.get(), block)) continue;
            int end = 0;
            Block* last = Block::findLastBlockOfPassage(block, comment.get(), end);
            if (!last) continue;
            last->splitOn(end);
            addText(comment->getMemo(), 0, 0, true, last);
        }
    }
}

// ---------------------------------------------------------------- re-placing a box

Block* Editor::makeBlockLike(const boost::shared_ptr<Document>& document, int start, int length) {
    auto* block = new Block(document, start, length, state.showUnderlines ? maxUnderlines : 0, getSilentDc(), &font,
                            monoEnabled, fixedWidth, *underlineRowHeight, *quoteSpace);
    block->setStyle(startBlock ? startBlock->getStyle() : 0);
    return block;
}

void Editor::refreshComment(const boost::shared_ptr<Comment>& comment) {
    if (!comment) return;
    noteCommentRebuilt();
    const auto memo = comment->getMemo();
    boost::shared_ptr<Document> caretDocument;
    int caretPos = -1;
    if (Block* caretBlock = getBlockWithCaret()) {
        caretDocument = caretBlock->getDocument();
        caretPos = caretBlock->getCaretPos();
    } else if (!startBlock) {
        return;
    }
    Block* box = memo ? Block::findFirstBlockForDoc(startBlock, memo.get()) : nullptr;
    if (box) {
        Document* document = comment->getDocument().get();
        const int end = comment->getEnd();
        std::list<Block*> before;
        std::list<Block*> after;

        // Widened: text behind the box that now belongs in front of it.
        Block* next = firstTextBlockAfter(box->getNextBlock());
        if (next && next->getDocument().get() == document && next->getStart() < end) {
            while (next && next->getStart() < end) {
                if (next->getEnd() > end) {
                    Block* part = makeBlockLike(next->getDocument(), next->getStart(), end - next->getStart());
                    before.push_back(part);
                    next->prepend(next->getStart() - end);
                    next->setDirty(true);
                    next->updateIndent();
                    part->updateIndent();
                    next = next->getNextBlockForSameDoc();
                } else {
                    Block* copy = makeBlockLike(next->getDocument(), next->getStart(), next->getLength());
                    copy->setStyledText(next->getCurrentStyledText());
                    before.push_back(copy);
                    Block* following = next->getNextBlockForSameDoc();
                    Block::deleteBlock(next);
                    copy->updateIndent();
                    next = following;
                }
            }
        }

        // Narrowed: text in front of the box that now belongs behind it.
        Block* prev = lastTextBlockBefore(box);
        if (prev && prev->getDocument().get() == document && prev->getEnd() > end) {
            while (prev && prev->getEnd() > end) {
                if (prev->getStart() < end) {
                    Block* part = makeBlockLike(prev->getDocument(), end, prev->getEnd() - end);
                    part->updateIndent();
                    after.push_back(part);
                    prev->append(end - prev->getEnd());
                    prev->setDirty(true);
                    prev = prev->getPrevBlockForSameDoc();
                } else {
                    Block* copy = makeBlockLike(prev->getDocument(), prev->getStart(), prev->getLength());
                    copy->setStyledText(prev->getCurrentStyledText());
                    copy->updateIndent();
                    after.push_back(copy);
                    Block* preceding = prev->getPrevBlockForSameDoc();
                    const bool wasFirst = prev == startBlock;
                    Block* rest = Block::deleteBlock(prev);
                    if (wasFirst) startBlock = rest;
                    prev = preceding;
                }
            }
        }

        // Collected from the box backwards: inserted in front of each other
        // they end in document order.
        Block* anchor = firstTextBlockAfter(box);
        for (Block* part : after) {
            if (!anchor) {
                Block::getLastBlock(startBlock)->insert(part, false);
                anchor = part;
            } else if (anchor->merge(part)) {
                // Taken in (and freed) by the block it joined.
            } else {
                anchor->insert(part, true);
                anchor = part;
            }
        }
        anchor = lastTextBlockBefore(box);
        for (Block* part : before) {
            if (!anchor) {
                // No text in front of the box: the text goes there all the
                // same, so that none is lost from the view.
                box->insert(part, true);
                if (box == startBlock) startBlock = part;
                anchor = part;
            } else if (anchor->merge(part)) {
                // Taken in (and freed) by the block it joined.
            } else {
                anchor->insert(part, false);
                anchor = part;
            }
        }
        commentMarkersDirty = true;
    }
    if (!caretDocument) return;
    for (Block* block = Block::findFirstBlockForDoc(startBlock, caretDocument.get());
         block && block->getStart() <= caretPos; block = block->getNextBlockForSameDoc())
        if (caretPos <= block->getEnd()) block->setCaret(caretPos, false);
}

void Editor::setCaretOutsideOfMemo() {
    Block* caretBlock = getBlockWithCaret();
    if (!isMemoBlock(caretBlock)) return;
    if (auto comment = commentOwning(caretBlock->getDocument().get()))
        setCaretPosition(comment->getEnd(), comment->getDocument());
}

// ---------------------------------------------------------------- memo button and new comments

void Editor::showMemoBut(bool show) {
    if (show) {
        showMemoBut();
    } else if (memoButton && memoButton->IsShown()) {
        memoButton->Hide();
    }
}

void Editor::showMemoBut() {
    if (!memoButton) return;
    const auto passage = passageHandler.getPassage();
    const bool wanted = passage && passage->getLength() > 0 && passage->getDocument() &&
                        passage->getDocument()->getDocType() != Block::MEMO && !passage->isInvisible();
    if (wanted) {
        setMemoButPosition();
        memoButton->Show();
    } else if (memoButton->IsShown()) {
        memoButton->Hide();
    }
}

void Editor::setMemoButPosition() {
    if (!memoButton || !passageHandler.isPassageSet()) return;
    const wxRect end = passageHandler.getEndRect();
    if (end == NULL_RECT) {
        memoButton->Hide();
        return;
    }
    // Beside the end knob, above the line that the selection ends on, so
    // that it hides no word of that line; below the line when there is no
    // room above it.
    const int lineTop = end.y + getLineSpace() / 2;
    const int height = memoButton->GetSize().GetHeight();
    int y = lineTop - height - MEMO_BUTTON_GAP;
    if (y < 0) y = end.y + end.height + MEMO_BUTTON_GAP;
    memoButton->Move(end.x + end.width + 4, y);
}

void Editor::onMemoButton(wxCommandEvent&) {
    if (!memoButton || !memoButton->IsShown() || !passageHandler.isPassageSet()) return;
    createComment();
    clearSelections();
    memoButton->Hide();
    Refresh();
}

void Editor::createComment() {
    const auto passage = passageHandler.getPassage();
    if (!passage) return;
    passage->trim();
    if (passage->getLength() <= 0) return;
    PassageCommand::createNewCommentCommand(passage->getDocument(), passage->getRange())->execute();
    const auto comment = PassageRegistry::getRecentComment();
    if (comment) {
        int end = comment->getEnd();
        Block* split = VisibleComments::getSplitBlock(
            end, Block::findFirstBlockForDoc(startBlock, comment->getDocument().get()));
        // A comment merged into one whose box is open already keeps that box.
        if (split && !VisibleComments::isMemoVisible(comment.get(), split)) {
            split->splitOn(end);
            addText(comment->getMemo(), 0, 0, false, split);
            renderAll(true, wxString());
            writeBuffer();
        }
        if (split && split->getNextBlock() && split->getNextBlock()->getDocument() == comment->getMemo()) {
            split->getNextBlock()->setCaret(0, false);
            commentMarkersDirty = true;
            verticalMoveRect = NULL_RECT;
            SetFocus();
        }
    }
    scrollToCaret();
}

bool Editor::isLastSelectionMemoable() {
    if (selections.empty() || selections.back()->getLength() == 0) return false;
    const auto& selection = selections.back();
    return PassageRegistry::getComments(selection->getDocument(), selection->getRange()).empty() &&
           selection->getDocument()->getDocType() != Block::MEMO;
}
