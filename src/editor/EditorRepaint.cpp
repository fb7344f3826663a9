// Repainting only what changed: a typed insert refreshes the lines it may
// have touched instead of the whole window, the caret shown by a key press
// only its own row, and a paint lays out text only for the blocks that reach
// into the part of the window it renews.
#include <wx/dcclient.h>

#include <algorithm>
#include <climits>
#include <utility>

#include "editor/Block.h"
#include "editor/Editor.h"

namespace {

// How far text and markers may reach beyond the lines that hold them.
constexpr int REPAINT_OVERHANG = 30;

// Which way the number of a paragraph that starts above the view is drawn:
// 1 pinned to the top, 2 at the paragraph's own first line, 0 not at all.
int numberPlacement(int blockTop, int lastLineTop, int viewTop) {
    if (blockTop < viewTop && lastLineTop > viewTop) return 1;
    return lastLineTop >= viewTop ? 2 : 0;
}

}  // namespace

void Editor::Refresh(bool eraseBackground, const wxRect* rect) {
    if (!rect && heldRepaint.active) {
        heldRepaint.requested = true;
        return;
    }
    wxWindow::Refresh(eraseBackground, rect);
}

wxRect Editor::getPaintArea(wxDC* dc) {
    wxRect area(wxPoint(0, 0), GetClientSize());
    wxCoord x = 0, y = 0, w = 0, h = 0;
    dc->GetClippingBox(&x, &y, &w, &h);
    if (w > 0 && h > 0) area.Intersect(wxRect(x, y, w, h));
    // The toolkit renews only the update region of a paint event.
    if (dynamic_cast<wxPaintDC*>(dc)) {
        const wxRect update = GetUpdateRegion().GetBox();
        if (!update.IsEmpty()) area.Intersect(update);
    }
    return area;
}

void Editor::refreshCaretRow() {
    Block* block = getBlockWithCaret();
    const wxRect blockRect = block && !isDirty() ? getBlockRect(block) : NULL_RECT;
    if (blockRect == NULL_RECT) {
        Refresh();
        return;
    }
    const wxRect caret = block->getCaretRect();
    const int y = *marginTop + blockRect.y + caret.y - viewRect.y;
    const wxRect row(0, y - 2, GetClientSize().GetWidth(), caret.height + 4);
    Refresh(true, &row);
}

wxRect Editor::getCaretRect() {
    Block* block = getBlockWithCaret();
    const wxRect blockRect = block && !isDirty() ? getBlockRect(block) : NULL_RECT;
    if (blockRect == NULL_RECT) return caretRect;
    wxRect caret = block->getCaretRect();
    caret.Offset(blockRect.x, *marginTop + blockRect.y - viewRect.y);
    return caret;
}

void Editor::refreshCaretArea() {
    if (caretRect.height > 0) {
        const wxRect painted(caretRect.x - 1, caretRect.y - 1, 3, caretRect.height + 3);
        Refresh(true, &painted);
    }
    refreshCaretRow();
}

void Editor::beginTypedRepaint(Block* block, int position, const std::wstring& text) {
    heldRepaint = HeldRepaint();
    heldRepaint.active = true;
    // New blocks, selections that go and the knobs of a handled passage
    // change the window elsewhere: those inserts repaint all of it.
    const bool splits = text.find_first_of(L"\u2029\n\r") != std::wstring::npos;
    if (!block || splits || !selections.empty() || passageHandler.isPassageSet() || isDirty()) return;
    const wxRect rect = getBlockRect(block);
    if (rect == NULL_RECT) return;
    heldRepaint.narrow = true;
    heldRepaint.block = block;
    heldRepaint.blockTop = rect.y;
    heldRepaint.blockHeight = rect.height;
    heldRepaint.lastLineTop = block->getLastRenderPos().y;
    heldRepaint.viewTop = viewRect.y;
    heldRepaint.client = GetClientSize();
    // The line before the insert's may take up the start of a word the
    // insert cuts in two.
    const auto& starts = block->getLineStarts();
    auto line = starts.upper_bound(position - block->getStart());
    for (int back = 0; back < 2 && line != starts.begin(); ++back) --line;
    heldRepaint.fromTop = line == starts.end() ? 0 : line->second.y;
    // The lines behind the insert, to find where the new lines meet the old
    // ones again.
    heldRepaint.insertAt = position - block->getStart();
    heldRepaint.inserted = static_cast<int>(text.size());
    for (auto after = starts.upper_bound(heldRepaint.insertAt); after != starts.end(); ++after)
        heldRepaint.linesAfter.emplace_back(after->first, after->second.y);
    if (!heldRepaint.linesAfter.empty()) heldRepaint.rows = underlineRowsOf(block);
}

int Editor::firstUnchangedLineTop(const HeldRepaint& held) {
    // From a line that starts behind the insert where an old line started,
    // at the same height, the same tokens give the same lines. Underline rows
    // are given over the whole block, so they must not have changed either.
    if (held.linesAfter.empty() || underlineRowsOf(held.block) != held.rows) return -1;
    const auto& starts = held.block->getLineStarts();
    for (auto line = starts.upper_bound(held.insertAt + held.inserted); line != starts.end(); ++line) {
        const int old = line->first - held.inserted;
        auto match = std::lower_bound(held.linesAfter.begin(), held.linesAfter.end(), std::make_pair(old, INT_MIN));
        if (match == held.linesAfter.end() || match->first != old || match->second != line->second.y) continue;
        // That line itself is repainted too: marks may reach into it from
        // the line before.
        const auto next = std::next(line);
        return next == starts.end() ? -1 : next->second.y;
    }
    return -1;
}

void Editor::noteCommentRebuilt() {
    if (heldRepaint.active) heldRepaint.narrow = false;
}

void Editor::endTypedRepaint() {
    const HeldRepaint held = heldRepaint;
    heldRepaint = HeldRepaint();
    if (!held.requested) return;
    const wxSize client = GetClientSize();
    const wxRect rect = held.narrow && !isDirty() ? getBlockRect(held.block) : NULL_RECT;
    if (rect == NULL_RECT || rect.y != held.blockTop || viewRect.y != held.viewTop || client != held.client ||
        !selections.empty()) {
        Refresh();
        return;
    }
    const int blockTop = *marginTop + held.blockTop;
    int top = blockTop + held.fromTop - held.viewTop - REPAINT_OVERHANG;
    int bottom = client.GetHeight();
    // Below an unchanged height nothing moved; the quotes of a group name
    // its whole range, which an insert lengthens.
    if (rect.height == held.blockHeight && !(editorStyle & STYLE_QUOTES)) {
        const int unchanged = firstUnchangedLineTop(held);
        bottom = blockTop + (unchanged >= 0 ? unchanged : rect.height) - held.viewTop + REPAINT_OVERHANG;
    }
    if (numberPlacement(blockTop, blockTop + held.lastLineTop, held.viewTop) !=
        numberPlacement(blockTop, blockTop + held.block->getLastRenderPos().y, held.viewTop))
        top = 0;
    wxRect damage(0, top, client.GetWidth(), bottom - top);
    damage.Intersect(wxRect(wxPoint(0, 0), client));
    if (!damage.IsEmpty()) Refresh(true, &damage);
}
