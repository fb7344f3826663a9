/*
 * Keeps a list of markers that serves both for drawing and for finding the comment under the
 * pointer. addComment fills the list, draw paints it and getCommentMarkerOn searches it. The
 * static functions do not use the list: they walk the chain of blocks to tell whether a memo box
 * is open and where one can go.
 */
#include "editor/VisibleComments.h"

#include "data/Comment.h"
#include "data/Document.h"
#include "data/Memo.h"
#include "editor/Block.h"
#include "gui/VnImageResource.h"

namespace {

// "icon/32/memo grey": a bookmark, its lower edge notched upwards.
const char* MARKER_SVG =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\" viewBox=\"0 0 32 32\">"
    "<title>icon/32/memo grey</title>"
    "<path d=\"M9.5 4 H22.5 A1.5 1.5 0 0 1 24 5.5 V28 L16 24 L8 28 V5.5 A1.5 1.5 0 0 1 9.5 4 Z\" "
    "fill=\"#242424\"/></svg>";

constexpr int OPACITY_HOVERED = 80;
constexpr int OPACITY = 40;

}  // namespace

VisibleComments::VisibleComments() : icon(std::make_unique<VnImageResource>(MARKER_SVG)) {}

VisibleComments::~VisibleComments() { markers.clear(); }

void VisibleComments::draw() {
    for (const CommentMarker& m : markers) {
        // Hovering is tested with the present size, but getCommentMarkerOn uses the size at the
        // time of adding, so setSize belongs before addComment.
        const wxRect square(m.rect.x, m.rect.y, size, size);
        const int opacity = square.Contains(mousePos) ? OPACITY_HOVERED : OPACITY;
        drawBitmap(icon.get(), wxSize(size, size), opacity, backgroundColour, wxPoint(m.rect.x, m.rect.y), false);
    }
}

void VisibleComments::addComment(const wxPoint& at, Block* block, Comment* comment) {
    markers.emplace_back(wxRect(at.x, at.y, size, size), block, comment);
}

// Where markers overlap, the one added first wins; a miss gives a marker whose isEmpty is true.
CommentMarker VisibleComments::getCommentMarkerOn(const wxPoint& point) const {
    for (const CommentMarker& m : markers)
        if (m.rect.Contains(point)) return m;
    return CommentMarker();
}

bool VisibleComments::isCommentMarkerSet(Comment* comment) const {
    for (const CommentMarker& m : markers)
        if (m.comment == comment) return true;
    return false;
}

// The block right after the passage must belong to the memo and start at 0, and the run from there
// must reach the memo's end. A memo of 120 characters in blocks 0-50 and 50-120 passes; one whose
// first block starts at 30 does not.
bool VisibleComments::isMemoVisible(Comment* comment, Block* block) {
    if (!comment) return false;
    int pos = 0;
    Block* last = Block::findLastBlockOfPassage(block, comment, pos);
    if (!last) return false;
    Block* next = last->getNextBlock();
    if (!next) return false;
    auto memo = comment->getMemo();
    if (!memo || next->getDocument().get() != memo.get()) return false;
    if (next->getStart() != 0) return false;
    Block* runEnd = Block::findLastBlockForDoc(next, memo.get(), true);
    return runEnd && runEnd->getEnd() >= memo->getContentLength();
}

// With blocks 0-40 and 40-90, position 70 leads to the second block. With 0-40 and 50-90, position
// 45 stays at the first and is lowered to 40.
Block* VisibleComments::getSplitBlock(int& position, Block* block) {
    if (!block) return nullptr;
    if (position > block->getEnd()) {
        for (Block* y = block->getNextBlockForSameDoc(); y && y->getStart() < position;
             y = y->getNextBlockForSameDoc()) {
            block = y;
            if (y->getEnd() >= position) break;
        }
    }
    // An empty block gives way to the one before it in the same document, if there is one.
    if (block->getStart() == block->getEnd()) {
        if (Block* prev = block->getPrevBlockForSameDoc()) block = prev;
    }
    if (block->getEnd() < position) position = block->getEnd();
    return block;
}
