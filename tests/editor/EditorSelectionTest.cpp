// Selections, caret movements and pointer gestures of the editor.
#include <gtest/gtest.h>

#include "GlobalEventManager.h"
#include "data/Code.h"
#include "data/CodeRegistry.h"
#include "data/Coding.h"
#include "data/Comment.h"
#include "data/Memo.h"
#include "data/Pinable.h"
#include "editor/EditorInputFixture.h"
#include "pins/CodeAssignmentDlg.h"
#include "pins/PinBoard.h"

namespace {

struct Counter : ActionListener {
    int n = 0;
    SlotResult on(EditorActionSlotData) {
        ++n;
        return NEXT_SLOT;
    }
};

// Calls the editor's handlers directly with mouse events built here, so a test decides the order
// of press, motion and release. The counters show how often an action was announced, which the
// editor's state alone would not tell.
class EditorSelectionTest : public vntest::EditorInputFixture {
protected:
    void SetUp() override {
        EditorInputFixture::SetUp();
        editor->connectEditorAction(EditorAction::SELECTIONS_CREATED, &Counter::on, &created);
        editor->connectEditorAction(EditorAction::SELECTIONS_CLEARED, &Counter::on, &cleared);
        editor->connectEditorAction(EditorAction::ACTIVE_SELECTION_SWITCHED, &Counter::on, &switched);
        editor->connectEditorAction(EditorAction::CODING_SELECTED, &Counter::on, &codingSelected);
    }
    Block* blockAt(const boost::shared_ptr<Document>& doc, int pos) {
        return Block::getBlockOnPos(pos, doc.get(), editor->getStartBlock());
    }
    // The window point in the middle of the line at the position, just right
    // of its caret place.
    wxPoint pointAt(const boost::shared_ptr<Document>& doc, int pos, int dx = 1) {
        Block* b = blockAt(doc, pos);
        const wxRect r = editor->getBlockRect(b);
        const wxRect c = b->getCaretRectOn(pos);
        // The block's rectangle does not move with scrolling, so the view's top is subtracted to
        // get a window point. The default dx of 1 puts the point just inside the character right
        // of the caret place.
        return wxPoint(r.x + c.x + dx, r.y + 20 + c.y + c.height / 2 - editor->getViewRect().y);
    }
    wxMouseEvent mouse(wxEventType type, wxPoint at, int modifiers = wxMOD_NONE) {
        wxMouseEvent e(type);
        e.SetPosition(at);
        e.SetControlDown(modifiers & wxMOD_CONTROL);
        e.SetShiftDown(modifiers & wxMOD_SHIFT);
        e.SetEventObject(editor);
        return e;
    }
    void clickDown(wxPoint at, int modifiers = wxMOD_NONE) {
        wxMouseEvent e = mouse(wxEVT_LEFT_DOWN, at, modifiers);
        editor->onClickDown(e);
    }
    // The count is handed over, not derived from timing: a double click is one press followed by
    // one onClick with 2.
    void click(wxPoint at, int count = 1, int modifiers = wxMOD_NONE) {
        clickDown(at, modifiers);
        editor->onClick(count, mouse(wxEVT_LEFT_UP, at, modifiers));
    }
    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value.
    // The empty case therefore needs its own result before back() is called.
    Range only() const {
        EXPECT_EQ(editor->getSelections().size(), 1u);
        return editor->getSelections().empty() ? Range::NULL_RANGE : editor->getSelections().back()->getRange();
    }
    Counter created, cleared, switched, codingSelected;
};

// Paragraphs of nine characters, starting at 0, 10 and 20; the whole is 29 long.
const std::wstring THREE = L"aaaa aaaa\u2029bbbb bbbb\u2029cccc cccc";

}  // namespace

TEST_F(EditorSelectionTest, FromAnchorToTargetAcrossParagraphs) {
    auto text = addText(L"T", THREE);
    show(text);
    editor->selectContent(blockAt(text, 2), 2, blockAt(text, 25), 25);
    EXPECT_EQ(only(), Range(2, 23));
    EXPECT_EQ(caret(), 25);
    editor->clearSelections();
    editor->selectContent(blockAt(text, 25), 25, blockAt(text, 2), 2);
    // The order of anchor and target decides just the caret: start 2 and length 23 come out both
    // ways.
    EXPECT_EQ(only(), Range(2, 23));
    EXPECT_EQ(caret(), 2);
    // Nothing for an empty stretch or a missing block.
    editor->clearSelections();
    editor->selectContent(blockAt(text, 2), 2, blockAt(text, 2), 2);
    editor->selectContent(nullptr, 2, blockAt(text, 2), 4);
    EXPECT_TRUE(editor->getSelections().empty());
}

TEST_F(EditorSelectionTest, ASwallowedSelectionDoesNotComeBack) {
    auto text = addText(L"T", L"0123456789 abcdefghij");
    show(text);
    Block* b = editor->getStartBlock();
    editor->selectContent(b, 2, b, 5);
    editor->setStartNewSelection(true);
    editor->setCaretPosition(8, text);
    editor->preprocessSelection();
    // The caret at 8 is the anchor, so going to 1 covers 1 to 8 and swallows the selection 2 to 5.
    // The next round measures from 8 again and gives 7 to 8.
    editor->processSelection(b, 1);
    EXPECT_EQ(only(), Range(1, 7));
    // The pointer moves back: the first selection stays gone.
    editor->preprocessSelection();
    editor->processSelection(b, 7);
    EXPECT_EQ(only(), Range(7, 1));
    // Touching selections merge into one.
    editor->clearSelections();
    // With two plain numbers the call takes start and end: 0 to 3 and 3 to 5 join to length 5. A
    // Range, as used further down, takes start and length.
    editor->addSelection(text, 0, 3);
    editor->addSelection(text, 3, 5);
    editor->correctCurrentSelection();
    EXPECT_EQ(only(), Range(0, 5));
    // An empty current selection is dropped.
    editor->addSelection(text, Range(9, 0));
    editor->correctCurrentSelection();
    EXPECT_EQ(only(), Range(0, 5));
}

TEST_F(EditorSelectionTest, AnnouncementsOncePerClearing) {
    auto text = addText(L"T", THREE);
    show(text);
    Block* b = editor->getStartBlock();
    editor->selectContent(b, 0, b, 2);
    editor->selectCurrentSelection();
    editor->setStartNewSelection(true);
    editor->selectContent(b, 5, b, 7);
    editor->selectCurrentSelection();
    // Two selections but one creation: the second joined an existing one, while the switch to it
    // was announced like the first.
    EXPECT_EQ(created.n, 1);
    EXPECT_EQ(switched.n, 2);
    editor->setCurrentSelection(editor->getSelections().back());
    EXPECT_EQ(switched.n, 3);
    editor->clearSelections();
    editor->clearSelections();
    EXPECT_EQ(cleared.n, 1);
    editor->setSelections({boost::make_shared<Selection>(text, Range(0, 1))});
    EXPECT_EQ(created.n, 2);
    // Unlike the second selection above, this one is made without setStartNewSelection, so it
    // counts as a fresh start and is announced as created.
    editor->selectContent(b, 3, b, 4);
    editor->selectCurrentSelection();
    EXPECT_EQ(created.n, 3);
}

TEST_F(EditorSelectionTest, ReadyMadeSelections) {
    auto a = addText(L"A", L"one\u2029two");
    auto b = addText(L"B", L"three");
    auto c = addText(L"C", L"four");
    editor->addText(a, 0, 0, false, nullptr);
    editor->addText(b, 0, 0, false, nullptr);
    editor->addText(c, 0, 0, false, nullptr);
    editor->renderAll(false, wxString());
    editor->selectAll();
    ASSERT_EQ(editor->getSelections().size(), 3u);
    // The two paragraphs of A are one selection.
    for (const auto& s : editor->getSelections())
        if (s->getDocument() == a) EXPECT_EQ(s->getRange(), Range(0, 7));
    // Three selections at once leave the handle without a passage; the single one chosen below
    // gets it.
    EXPECT_FALSE(editor->getPassageHandler().isPassageSet());
    EXPECT_EQ(created.n, 1);
    editor->setCaretPosition(1, b);
    editor->selectCommentMemoOrQuote();
    EXPECT_EQ(only(), Range(0, 5));
    EXPECT_TRUE(editor->getPassageHandler().isPassageSet());
}

TEST_F(EditorSelectionTest, CaretPlacementInPartlyShownText) {
    auto text = addText(L"T", L"0123456789abcdefghij");
    // Start and length: 2 to 5 and 10 to 13 are shown, and a caret can stand nowhere else. So 7,
    // in the gap, goes on to 10, 30 goes back to 13, and -1 gives the last shown position, 13.
    editor->addText(text, 2, 3, false, nullptr);
    editor->addText(text, 10, 3, false, nullptr);
    editor->renderAll(false, wxString());
    EXPECT_EQ(editor->setCaretPosition(-1, text), 13);
    EXPECT_EQ(editor->setCaretPosition(7, text), 10);
    EXPECT_EQ(editor->setCaretPosition(30, text), 13);
    EXPECT_EQ(editor->setCaretPosition(3, text), 3);
}

TEST_F(EditorSelectionTest, UpAndDownKeepTheColumn) {
    auto text = addText(L"T", L"0123456789abcdef\u2029ab\u20290123456789abcdef");
    show(text, 30);
    press(WXK_UP);
    // Position 30 is column 10 of the third paragraph, which starts at 20. The middle one has two
    // characters, so the caret stops at its end, 19, but the column is remembered and the next Up
    // lands on 10.
    EXPECT_EQ(caret(), 19);
    press(WXK_UP);
    EXPECT_EQ(caret(), 10);
    press(WXK_DOWN);
    press(WXK_DOWN);
    EXPECT_EQ(caret(), 30);
    // A Left in between forgets the column.
    press(WXK_UP);
    press(WXK_LEFT);
    EXPECT_EQ(editor->getVerticalMoveRect(), NULL_RECT);
    EXPECT_EQ(caret(), 18);
}

TEST_F(EditorSelectionTest, WordLineAndEditorMoves) {
    auto text = addText(L"T", L"hello world\u2029second");
    show(text, 0);
    press(WXK_LEFT, wxMOD_CONTROL);
    EXPECT_EQ(caret(), 0);
    editor->setCaretPosition(5, text);
    press(WXK_RIGHT, wxMOD_CONTROL);
    EXPECT_EQ(caret(), 6);
    press(WXK_END, wxMOD_CONTROL);
    EXPECT_EQ(caret(), 18);
    press(WXK_HOME, wxMOD_CONTROL);
    EXPECT_EQ(caret(), 0);
    // Home at the line start writes nothing.
    type(L"x");
    press(WXK_HOME);
    EXPECT_EQ(editor->getTypingBuffer(), wxString("x"));
    // End moves the caret, so the buffered "x" goes into the text first; the line then ends at 12,
    // not 11.
    press(WXK_END);
    EXPECT_EQ(text->getContent(), L"xhello world\u2029second");
    EXPECT_EQ(caret(), 12);
    // Page Down with the whole text in view goes to its end.
    editor->setCaretPosition(0, text);
    press(WXK_PAGEDOWN);
    EXPECT_EQ(caret(), 19);
}

TEST_F(EditorSelectionTest, TypedTextLandsBeforeAParagraphMove) {
    auto text = addText(L"T", L"ab\u2029cd");
    show(text, 1);
    type(L"x");
    press(WXK_DOWN, wxMOD_CONTROL);
    EXPECT_EQ(text->getContent(), L"axb\u2029cd");
    // With "x" written, the separator is at 3 and the next paragraph starts at 4; a target worked
    // out on the old text would be 3.
    EXPECT_EQ(caret(), 4);
}

TEST_F(EditorSelectionTest, ShiftMovesSelectAndAnnounceOnRelease) {
    auto text = addText(L"T", L"hello world");
    show(text, 0);
    press(WXK_RIGHT, wxMOD_SHIFT);
    press(WXK_RIGHT, wxMOD_SHIFT);
    EXPECT_EQ(only(), Range(0, 2));
    EXPECT_EQ(created.n, 0);
    releaseModifier(WXK_SHIFT);
    EXPECT_EQ(created.n, 1);
    // The anchor at 0 outlives the release of Shift: the word step from 2 to 6 extends the
    // selection instead of starting another.
    press(WXK_RIGHT, wxMOD_SHIFT | wxMOD_CONTROL);
    EXPECT_EQ(only(), Range(0, 6));
    press(WXK_RIGHT);
    EXPECT_TRUE(editor->getSelections().empty());
}

TEST_F(EditorSelectionTest, ShiftDownNeverEntersAMemo) {
    auto text = addText(L"T", L"commented");
    auto comment = boost::make_shared<Comment>(text, Range(0, 9), NullMemo::getShPtr());
    auto memo = DocumentRegistry::createMemo(boost::weak_ptr<Memoable>(comment), std::list<std::wstring>{L"memo"});
    comment->setMemo(memo);
    PassageRegistry::insert(comment, false);
    editor->addText(text, 0, 0, false, nullptr);
    editor->addText(memo, 0, 0, false, nullptr);
    editor->renderAll(false, wxString());
    editor->activate(true);
    editor->setCaretPosition(4, text);
    // The memo box follows the passage and the text has no line further down, so the caret stays
    // at 4 instead of moving into the other document.
    press(WXK_DOWN, wxMOD_SHIFT);
    EXPECT_EQ(editor->getBlockWithCaret()->getDocument(), text);
    EXPECT_EQ(caret(), 4);
    PassageRegistry::remove(comment);
}

TEST_F(EditorSelectionTest, DraggingSelectsAndAReleaseOutsideEndsIt) {
    auto text = addText(L"T", THREE);
    show(text);
    editor->SetFocus();
    vntest::pumpEvents(20);
    clickDown(pointAt(text, 2));
    wxMouseEvent begin = mouse(wxEVT_MOTION, pointAt(text, 12));
    editor->onDragBegin(begin);
    editor->onDragging(pointAt(text, 12));
    editor->onDragging(pointAt(text, 25));
    EXPECT_EQ(only(), Range(2, 23));
    EXPECT_EQ(caret(), 25);
    // The application-wide release catcher ends the drag.
    wxMouseEvent up = mouse(wxEVT_LEFT_UP, wxPoint(-50, -50));
    // The release lies outside the window and reaches the editor through handleEvent, not onClick.
    // If the drag stayed open, the last onDragging would change the selection.
    editor->handleEvent(up);
    EXPECT_EQ(created.n, 1);
    EXPECT_TRUE(editor->getPassageHandler().isPassageSet());
    editor->onDragging(pointAt(text, 5));
    EXPECT_EQ(only(), Range(2, 23));
}

TEST_F(EditorSelectionTest, ClickSeries) {
    auto text = addText(L"T", L"hello big world\u2029second line");
    show(text);
    click(pointAt(text, 7), 2);
    EXPECT_EQ(only(), Range(6, 3));
    // Position 9 is the blank behind "big" (6 to 9). It holds no word, so nothing is selected and
    // the old selection goes too.
    click(pointAt(text, 9), 2);  // on the space after "big"
    EXPECT_TRUE(editor->getSelections().empty());
    click(pointAt(text, 19), 3);
    EXPECT_EQ(only(), Range(16, 11));
    // A Ctrl double click adds a word.
    click(pointAt(text, 1), 2, wxMOD_CONTROL);
    EXPECT_EQ(editor->getSelections().size(), 2u);
    // A Ctrl click inside a selection makes it current and moves the caret
    // to its nearer end; outside every selection it keeps them.
    auto second = editor->getSelections().front();
    // front() was the paragraph, 16 to 27, the older of the two; it moves to the back when it
    // becomes current. Position 18 is 2 from its start and 9 from its end, so the caret goes to
    // 16.
    click(pointAt(text, 18), 1, wxMOD_CONTROL);
    EXPECT_EQ(editor->getSelections().back(), second);
    EXPECT_EQ(caret(), 16);
    click(pointAt(text, 12), 1, wxMOD_CONTROL);
    EXPECT_EQ(editor->getSelections().size(), 2u);
    click(pointAt(text, 12));
    EXPECT_TRUE(editor->getSelections().empty());
}

TEST_F(EditorSelectionTest, ClickOnUnderlinesChoosesTheHandledCoding) {
    auto text = addText(L"T", L"coded words here");
    CodeRegistry::create(project->getRootCode(), L"A", -1, false);
    auto codeA = CodeRegistry::getRecent();
    CodeRegistry::create(project->getRootCode(), L"B", -1, false);
    auto codeB = CodeRegistry::getRecent();
    // The codings overlap from 2 to 5: position 0 lies in the first alone, position 3 in both.
    PassageRegistry::insert(PassageRegistry::create(text, Range(0, 5), codeA), false);
    PassageRegistry::insert(PassageRegistry::create(text, Range(2, 5), codeB), false);
    show(text);
    auto underline = [&](int pos) {
        wxPoint p = pointAt(text, pos, 2);
        Block* b = blockAt(text, pos);
        const wxRect c = b->getCaretRectOn(pos);
        // Aims 2 below the caret rectangle, where the underlines can be hit, instead of the middle
        // of the line.
        p.y = editor->getBlockRect(b).y + 20 + c.y + c.height + 2 - editor->getViewRect().y;
        return p;
    };
    // One passage under the character: the handle takes it.
    click(underline(0));
    EXPECT_EQ(editor->getHoveredPassages().size(), 1u);
    EXPECT_EQ(codingSelected.n, 1);
    EXPECT_TRUE(editor->getCodeAssignmentDlg()->IsShown());
    // Two codings and no filter to choose by: the pop-up, no handle.
    editor->getPassageHandler().clear();
    click(underline(3));
    EXPECT_EQ(editor->getHoveredPassages().size(), 2u);
    EXPECT_FALSE(editor->getPassageHandler().isPassageSet());
    EXPECT_EQ(codingSelected.n, 1);
    // A click on the text itself finds no passage.
    click(pointAt(text, 3));
    EXPECT_TRUE(editor->getHoveredPassages().empty());
    EXPECT_FALSE(editor->getCodeAssignmentDlg()->IsShown());
}

TEST_F(EditorSelectionTest, ThePopUpStaysInsideTheMainWindow) {
    auto text = addText(L"T", L"abc");
    show(text);
    CodeAssignmentDlg* dlg = editor->getCodeAssignmentDlg();
    dlg->SetSize(200, 100);
    const wxRect frameRect = frame->GetScreenRect();
    editor->setCodeAssignmentDlgPos();
    EXPECT_GE(dlg->GetPosition().x, frameRect.x);
    // The editor is now 50 wide, narrower than the pop-up's 200, so a pop-up that just followed
    // the editor could stick out on the right.
    editor->SetSize(650, 0, 50, 400);
    editor->setCodeAssignmentDlgPos();
    EXPECT_LT(dlg->GetPosition().x + 200, frameRect.GetRight() + 1);
}

TEST_F(EditorSelectionTest, AClickOnAQuotePinsTheQuotedPassage) {
    auto text = addText(L"T", L"before the quoted words\u2029and its second paragraph\u2029after");
    editor->setEditorStyle(44);
    editor->addText(text, 7, 41, false, nullptr);
    editor->renderAll(false, wxString());
    // The quote runs from 7 to 48 and covers two paragraphs, thus two blocks; the rectangle to
    // click is read from the group's last visible block.
    Block* last = Block::getLastVisibleBlockOfGroup(editor->getStartBlock());
    ASSERT_NE(last, nullptr);
    const wxRect q = last->getQouteRect();
    ASSERT_NE(q, NULL_RECT);
    const wxRect r = editor->getBlockRect(last);
    const wxPoint at(r.x + q.x + q.width / 2, r.y + 20 + q.y + q.height / 2 - editor->getViewRect().y);
    click(at);
    // The pin holds the whole quote, start 7 and length 41, although the click landed on the block
    // of its second paragraph.
    const Pinable quoted(DocRange(text, Range(7, 41)));
    EXPECT_TRUE(PinBoard::getInstance(nullptr)->isOnBoard(quoted));
}
