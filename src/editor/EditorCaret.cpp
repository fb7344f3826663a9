// Caret movements of the keyboard: by character and word, by line and
// paragraph, by page, to the ends of the line and of the editor, each
// optionally extending the selection.
#include <algorithm>
#include <iostream>

#include "data/Document.h"
#include "editor/Block.h"
#include "editor/Editor.h"

void Editor::initCaretPosition() {
    if (startBlock) startBlock->setCaret(0, false);
}

bool Editor::isCaretInMemo() const {
    Block* b = getBlockWithCaret();
    return b && b->getDocument()->getDocType() == Block::MEMO;
}

void Editor::moveCaret(wxKeyEvent& event, wxDirection direction) {
    writeBuffer();
    const bool shift = event.ShiftDown();
    const bool ctrl = event.ControlDown();
    if (shift)
        preprocessSelection();
    else
        clearSelections();
    switch (direction) {
        case wxLEFT: moveCaretLeft(ctrl, shift); break;
        case wxRIGHT: moveCaretRight(ctrl, shift); break;
        case wxUP:
            if (ctrl)
                moveCaretToPrevPara(false, shift);
            else
                moveCaretUp(false, shift);
            break;
        case wxDOWN:
            if (ctrl)
                moveCaretToNextPara(false, shift);
            else
                moveCaretDown(false, shift);
            break;
        default: break;
    }
    if (shift)
        if (Block* caret = getBlockWithCaret())
            selectContent(selectionAnchorBlock, selectionAnchorPos, caret, caret->getCaretPos());
    Refresh();
}

void Editor::moveCaretLeft(bool byWord, bool extend) {
    writeBuffer();
    Block* b = getBlockWithCaret();
    if (!b) return;
    const int p = b->getCaretPos();
    int target = p - 1;
    if (byWord) {
        const auto& doc = b->getDocument();
        const int length = doc->getContentLength();
        if (p < 1) {
            target = -1;
        } else if (p >= length) {
            if (p > length) std::wcout << L"WARNING! curPos is too big." << std::endl;
            target = doc->getWordRange(length - 1).getStart();
        } else {
            target = doc->getWordstartOnLeft(p);
        }
    }
    b->setCaret(target, extend);
    verticalMoveRect = NULL_RECT;
    scrollToCaret();
    Refresh();
}

void Editor::moveCaretRight(bool byWord, bool extend) {
    writeBuffer();
    Block* b = getBlockWithCaret();
    if (!b) return;
    const int p = b->getCaretPos();
    int target = p + 1;
    if (byWord) {
        const int next = b->getDocument()->getNextWordBegin(p);
        target = next == p ? p + 1 : next;
    }
    b->setCaret(target, extend);
    verticalMoveRect = NULL_RECT;
    scrollToCaret();
    Refresh();
}

namespace {

bool passedOver(Block* found, Block* from, bool sameDocument, bool sameDocType) {
    return (sameDocType && found->docType() != from->docType()) ||
           (sameDocument && found->getDocument().get() != from->getDocument().get());
}

}  // namespace

void Editor::moveCaretUp(bool sameDocument, bool sameDocType) { moveCaretVertically(true, sameDocument, sameDocType); }

void Editor::moveCaretDown(bool sameDocument, bool sameDocType) {
    moveCaretVertically(false, sameDocument, sameDocType);
}

// Steps line by line from the caret's line (at the column where the vertical
// moves began) until a position other than the caret's is met, skipping the
// blocks the two flags pass over.
void Editor::moveCaretVertically(bool up, bool sameDocument, bool sameDocType) {
    writeBuffer();
    Block* b = getBlockWithCaret();
    if (!b) return;
    const wxRect br = getBlockRect(b);
    const wxRect c = b->getCaretRect();
    if (verticalMoveRect == NULL_RECT) verticalMoveRect = wxRect(c.x + br.x, c.y + br.y, c.width, c.height);
    const int x = verticalMoveRect.x;
    const int caretPos = b->getCaretPos();
    Block* found = b;
    int inner = caretPos - b->getStart();
    wxRect r;
    int y;
    if (up) {
        // From the line's bottom, one line up at a time.
        const int e = br.y + c.y + b->getLineHeightOn(inner);
        if (e < *marginTop) return;
        y = e + *marginTop - viewRect.y;
        inner = getCaretForClick(wxPoint(x, y), found, r);
        if (!found || inner < 0) return;
    } else {
        // From the line's middle, one line down at a time.
        y = *marginTop + br.y + c.y + c.height / 2 - viewRect.y;
    }
    Block* target = b;
    int targetPos = caretPos;
    while (true) {
        const int step = std::max(1, found->getLineHeightOn(inner));
        y += up ? -step : step;
        if (up ? y + viewRect.y < 0 : y + viewRect.y > realSize.GetHeight()) break;
        inner = getCaretForClick(wxPoint(x, y), found, r);
        if (!found || inner < 0) return;
        if (passedOver(found, b, sameDocument, sameDocType)) continue;
        target = found;
        targetPos = found->getStart() + inner;
        if (targetPos != caretPos || found->getDocument() != b->getDocument()) break;
    }
    target->setCaret(targetPos, sameDocument);
    scrollToCaret();
}

void Editor::moveCaretToNextPara(bool sameDocument, bool sameDocType) {
    writeBuffer();
    Block* b = getBlockWithCaret();
    if (!b) return;
    Block* next = b->getNextParaForNavigation(sameDocType, b->docType(), nullptr,
                                              sameDocument ? b->getDocument() : boost::shared_ptr<Document>());
    next->setCaret(next->getStart(), false);
    scrollToCaret();
}

void Editor::moveCaretToPrevPara(bool sameDocument, bool sameDocType) {
    writeBuffer();
    Block* b = getBlockWithCaret();
    if (!b) return;
    Block* prev = b->getPrevParaForNavigation(sameDocType, b->docType(),
                                              sameDocument ? b->getDocument() : boost::shared_ptr<Document>());
    prev->setCaret(prev->getStart(), false);
    scrollToCaret();
}

void Editor::moveCaretPageUp(wxKeyEvent& event) {
    writeBuffer();
    Block* b = getBlockWithCaret();
    if (!b) return;
    const bool shift = event.ShiftDown();
    const wxRect br = getBlockRect(b);
    const wxRect c = b->getCaretRect();
    Block* found = nullptr;
    wxRect r;
    const int inner = getCaretForClick(
        wxPoint(br.x + c.x, c.y + c.height + br.y + *marginTop - viewRect.y - viewRect.height), found, r);
    if (found && inner >= 0) {
        if (shift)
            preprocessSelection();
        else
            clearSelections();
        Block* targetBlock = found;
        int target = found->getStart() + inner;
        if (shift && found->docType() != b->docType()) {
            Block* same = found->getPrevBlock(b->docType());
            if (same) {
                targetBlock = same;
                target = std::min(b->getCaretPos() + same->getStart() - b->getStart(), same->getEnd());
            } else {
                target = found->getEnd();
            }
        }
        setCaretPosition(target, targetBlock->getDocument());
        if (shift)
            if (Block* caret = getBlockWithCaret())
                selectContent(selectionAnchorBlock, selectionAnchorPos, caret, caret->getCaretPos());
    }
    if (Block* caret = getBlockWithCaret())
        scrollForwardToCaret(caret, caret->getCaretPos(), caret->getDocument().get(), 0, shift ? 2 : 1);
    Refresh();
}

void Editor::moveCaretPageDown(wxKeyEvent& event) {
    writeBuffer();
    Block* b = getBlockWithCaret();
    if (!b) return;
    const bool shift = event.ShiftDown();
    auto extendToCaret = [&]() {
        if (!shift) return;
        if (Block* caret = getBlockWithCaret())
            selectContent(selectionAnchorBlock, selectionAnchorPos, caret, caret->getCaretPos());
    };
    if (viewRect.y + viewRect.height >= realSize.GetHeight()) {
        if (shift)
            preprocessSelection();
        else
            clearSelections();
        Block* last = Block::getLastBlock(startBlock);
        Block* lastOfDoc = Block::findLastBlockForDoc(startBlock, last->getDocument().get(), false);
        lastOfDoc->setCaret(lastOfDoc->getEnd(), false);
        verticalMoveRect = NULL_RECT;
        extendToCaret();
    } else {
        const wxRect br = getBlockRect(b);
        const wxRect c = b->getCaretRect();
        Block* found = nullptr;
        wxRect r;
        const int inner = getCaretForClick(
            wxPoint(c.x + br.x, c.height + br.y + *marginTop + viewRect.height + c.y - viewRect.y), found, r);
        if (found && inner >= 0) {
            if (shift)
                preprocessSelection();
            else
                clearSelections();
            if (shift && found->docType() != b->docType()) {
                Block* same = found->getNextBlock(b->docType());
                int target = found->getEnd();
                Block* targetBlock = found;
                if (same) {
                    targetBlock = same;
                    target = std::min(b->getCaretPos() + same->getStart() - b->getStart(), same->getEnd());
                }
                targetBlock->setCaret(target, false);
            } else {
                setCaretPosition(found->getStart() + inner, found->getDocument());
            }
            extendToCaret();
        }
    }
    if (Block* caret = getBlockWithCaret())
        scrollForwardToCaret(caret, caret->getCaretPos(), caret->getDocument().get(), 0, shift ? 2 : 1);
    Refresh();
}

void Editor::moveCaretToBeginOfEditor(wxKeyEvent& event) {
    if (startBlock) moveCaretToEdgeOfEditor(event, startBlock, startBlock->getStart(), 9);
}

void Editor::moveCaretToEndOfEditor(wxKeyEvent& event) {
    if (Block* last = Block::getLastBlock(startBlock)) moveCaretToEdgeOfEditor(event, last, last->getEnd(), 12);
}

void Editor::moveCaretToEdgeOfEditor(wxKeyEvent& event, Block* block, int pos, int scrollMode) {
    const bool shift = event.ShiftDown();
    if (shift)
        preprocessSelection();
    else
        clearSelections();
    setCaretPosition(pos, block->getDocument());
    if (shift) selectContent(selectionAnchorBlock, selectionAnchorPos, block, pos);
    if (Block* caret = getBlockWithCaret())
        scrollForwardToCaret(caret, caret->getCaretPos(), caret->getDocument().get(), 0, scrollMode);
}

void Editor::moveCaretToBeginOfLine(wxKeyEvent& event) {
    moveCaretToLineEdge(event,
                        [](Block* b, int p) { return b->getStart() + b->getPrevLineStart(p - b->getStart() + 1); });
}

void Editor::moveCaretToEndOfLine(wxKeyEvent& event) {
    moveCaretToLineEdge(event,
                        [](Block* b, int p) { return b->getStart() + b->getNextLineEnd(p - b->getStart() - 1); });
}

void Editor::moveCaretToLineEdge(wxKeyEvent& event, int (*lineEdge)(Block* block, int caret)) {
    Block* b = getBlockWithCaret();
    if (!b || b->getCaretPos() == lineEdge(b, b->getCaretPos())) return;
    // Typed text lands first; the line is then measured as it stands.
    writeBuffer();
    const bool shift = event.ShiftDown();
    if (shift)
        preprocessSelection();
    else
        clearSelections();
    b = getBlockWithCaret();
    if (!b) return;
    b->setCaret(lineEdge(b, b->getCaretPos()), shift);
    if (shift) selectContent(selectionAnchorBlock, selectionAnchorPos, b, b->getCaretPos());
}
