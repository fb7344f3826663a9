#include "EditorOpsFixture.h"

#include <wx/button.h>

#include "commands/CommandRegistry.h"
#include "commands/PassageCommand.h"
#include "gui/VnButton.h"
#include "pins/CodeAssignmentDlg.h"

using namespace vntest;

namespace {

class ActionCounter : public ActionListener {
public:
    explicit ActionCounter(Editor* editor) {
        editor->connectEditorAction(EditorAction::ALL_MEMOS_SHOWN, &ActionCounter::shown, this);
        editor->connectEditorAction(EditorAction::ALL_MEMOS_HIDDEN, &ActionCounter::hidden, this);
        editor->connectEditorAction(EditorAction::SELECTIONS_CLEARED, &ActionCounter::cleared, this);
    }
    SlotResult shown(EditorActionSlotData) { return add("shown"); }
    SlotResult hidden(EditorActionSlotData) { return add("hidden"); }
    SlotResult cleared(EditorActionSlotData) { return add("cleared"); }
    std::vector<std::string> log;

private:
    SlotResult add(const char* what) {
        log.emplace_back(what);
        return NEXT_SLOT;
    }
};

class EditorCommentsTest : public EditorOpsTest {
protected:
    void SetUp() override {
        EditorOpsTest::SetUp();
        //                0         1         2
        //                0123456789012345678901234567
        text = makeText(L"alpha beta gamma\u2029delta epsilon");
    }
    using Chain = std::vector<std::pair<Document*, Range>>;
    Document* memoOf(const boost::shared_ptr<Comment>& c) const { return c->getMemo().get(); }

    boost::shared_ptr<Text> text;
};

}  // namespace

TEST_F(EditorCommentsTest, OpeningSplitsTheParagraphAndClosingRejoinsIt) {
    auto comment = makeComment(text, Range(6, 4), L"note");  // "beta"
    show(text);
    const Chain closed{{text.get(), Range(0, 16)}, {text.get(), Range(17, 13)}};
    ASSERT_EQ(chain(), closed);
    const Chain open{{text.get(), Range(0, 10)}, {memoOf(comment), Range(0, 4)}, {text.get(), Range(10, 6)},
                     {text.get(), Range(17, 13)}};
    Block* first = editor->getStartBlock();
    // Each way of closing leaves one block for the paragraph again.
    for (int way = 0; way < 3; ++way) {
        EXPECT_TRUE(editor->showMemo(first, comment.get()));
        EXPECT_EQ(chain(), open);
        EXPECT_FALSE(editor->showMemo(first, comment.get()));
        EXPECT_EQ(editor->getShownComments(), (std::list<boost::shared_ptr<Comment>>{comment}));
        if (way == 0) EXPECT_TRUE(editor->hideMemo(first, comment.get(), false));
        if (way == 1) editor->hideComments({comment}, false);
        if (way == 2) editor->hideAllComments(false);
        EXPECT_EQ(chain(), closed) << way;
        EXPECT_FALSE(editor->hideMemo(first, comment.get(), false));
    }
    EXPECT_EQ(editor->getHiddenComments(), (std::list<boost::shared_ptr<Comment>>{comment}));
}

TEST_F(EditorCommentsTest, MemoKeyTogglesTheBoxAtOrJustBehindTheCaret) {
    auto comment = makeComment(text, Range(6, 4));
    show(text);
    // Directly behind the last character of "beta".
    editor->setCaretPosition(10, text);
    editor->onMemoKey();
    EXPECT_TRUE(VisibleComments::isMemoVisible(comment.get(), editor->getStartBlock()));
    // The caret stays in front of the box.
    EXPECT_EQ(editor->getBlockWithCaret()->getDocument(), text);
    // From inside the memo the key closes the box.
    editor->getStartBlock()->getNextBlock()->setCaret(2, false);
    editor->onMemoKey();
    EXPECT_FALSE(VisibleComments::isMemoVisible(comment.get(), editor->getStartBlock()));
    // Nowhere near a comment: nothing.
    editor->setCaretPosition(25, text);
    editor->onMemoKey();
    EXPECT_EQ(chain().size(), 2u);
}

TEST_F(EditorCommentsTest, RefreshCommentFollowsAWidenedAndANarrowedComment) {
    auto comment = makeComment(text, Range(0, 5), L"m");  // "alpha"
    show(text);
    ASSERT_TRUE(editor->showMemo(editor->getStartBlock(), comment.get()));
    ASSERT_EQ(chain(), (Chain{{text.get(), Range(0, 5)}, {memoOf(comment), Range(0, 1)},
                              {text.get(), Range(5, 11)}, {text.get(), Range(17, 13)}}));
    // Widened over "beta": that text moves in front of the box.
    comment->setRange(Range(0, 10));
    editor->refreshComment(comment);
    EXPECT_EQ(chain(), (Chain{{text.get(), Range(0, 10)}, {memoOf(comment), Range(0, 1)},
                              {text.get(), Range(10, 6)}, {text.get(), Range(17, 13)}}));
    // Narrowed to "al": the rest goes behind the box, joined with what follows.
    comment->setRange(Range(0, 2));
    editor->refreshComment(comment);
    EXPECT_EQ(chain(), (Chain{{text.get(), Range(0, 2)}, {memoOf(comment), Range(0, 1)},
                              {text.get(), Range(2, 14)}, {text.get(), Range(17, 13)}}));
    // Widened into the next paragraph.
    comment->setRange(Range(0, 22));
    editor->refreshComment(comment);
    EXPECT_EQ(chain(), (Chain{{text.get(), Range(0, 16)}, {text.get(), Range(17, 5)}, {memoOf(comment), Range(0, 1)},
                              {text.get(), Range(22, 8)}}));
    editor->renderAll(false, wxString());
    EXPECT_FALSE(editor->isDirty());
}

TEST_F(EditorCommentsTest, OpenBoxesAreCarriedIntoARebuiltContent) {
    auto open = makeComment(text, Range(0, 5));
    auto closed = makeComment(text, Range(17, 5));
    auto other = makeText(L"another", L"U");
    auto absent = makeComment(other, Range(0, 3));
    show(text);
    editor->showMemo(editor->getStartBlock(), open.get());
    // The buffer gets the same text again.
    editor->addText(text, 0, 0, true, nullptr);
    editor->restoreMemosToBuffer();
    std::vector<Document*> buffer;
    for (Block* b = editor->getBufferStartBlock(); b; b = b->getNextBlock()) buffer.push_back(b->getDocument().get());
    EXPECT_EQ(buffer, (std::vector<Document*>{text.get(), memoOf(open), text.get(), text.get()}));
    (void)absent;

    // Taken over as the shown content, the open box stays open and the
    // closed one closed.
    editor->flushBuffer(wxString());
    EXPECT_EQ(chain(), (Chain{{text.get(), Range(0, 5)}, {memoOf(open), Range(0, 9)},
                              {text.get(), Range(5, 11)}, {text.get(), Range(17, 13)}}));
    EXPECT_TRUE(VisibleComments::isMemoVisible(open.get(), editor->getStartBlock()));
    EXPECT_FALSE(VisibleComments::isMemoVisible(closed.get(), editor->getStartBlock()));
    EXPECT_EQ(editor->getBufferStartBlock(), nullptr);
}

TEST_F(EditorCommentsTest, AllBoxesFollowTheShowMemosSwitch) {
    auto a = makeComment(text, Range(0, 5));
    auto b = makeComment(text, Range(17, 5));
    show(text);
    ActionCounter actions(editor);
    editor->setShowMemos(true);
    EXPECT_TRUE(actions.log.empty());
    editor->addSelection(boost::make_shared<Selection>(text, Range(6, 4)));
    editor->setShowMemos(false);
    EXPECT_EQ(actions.log, (std::vector<std::string>{"hidden"}));
    EXPECT_TRUE(editor->getSelections().empty());
    editor->addSelection(boost::make_shared<Selection>(text, Range(6, 4)));
    editor->setShowMemos(true);
    EXPECT_EQ(actions.log, (std::vector<std::string>{"hidden", "shown"}));
    EXPECT_TRUE(editor->getSelections().empty());
    EXPECT_EQ(editor->getShownComments().size(), 2u);
    EXPECT_EQ(chain().size(), 6u);
    // Closing all with the caret in a box puts it behind the comment first.
    editor->getStartBlock()->getNextBlock()->setCaret(1, false);
    editor->hideAllComments(true);
    EXPECT_EQ(caret().getDocument(), text);
    EXPECT_EQ(caret().getPos(), 5);
    EXPECT_EQ(chain().size(), 2u);
    (void)b;
    (void)a;
}

TEST_F(EditorCommentsTest, ACommentSpanningBlocksIsListedOncePerBlock) {
    auto comment = makeComment(text, Range(11, 11));  // "gamma" … "delta"
    show(text);
    EXPECT_EQ(editor->getHiddenComments().size(), 2u);
    editor->showAllComments();
    EXPECT_EQ(editor->getShownComments().size(), 2u);
    EXPECT_EQ(chain().back().first, text.get());
    EXPECT_EQ(chain()[2].first, memoOf(comment));
}

TEST_F(EditorCommentsTest, NewCommentOpensItsBoxWithTheCaretInIt) {
    show(text);
    auto selection = boost::make_shared<Selection>(text, Range(5, 6));  // " beta "
    editor->addSelection(selection);
    editor->getPassageHandler().setPassage(selection);
    EXPECT_TRUE(editor->isLastSelectionMemoable());
    // The keyboard focus is elsewhere; the new box takes it.
    auto* elsewhere = new wxButton(frame, wxID_ANY, "x", wxPoint(620, 10));
    frame->Raise();
    elsewhere->SetFocus();
    ASSERT_TRUE(pumpUntil([&] { return wxWindow::FindFocus() == elsewhere; }));
    editor->createComment();
    EXPECT_TRUE(pumpUntil([&] { return wxWindow::FindFocus() == editor; }));
    auto comments = PassageRegistry::getComments(text);
    ASSERT_EQ(comments.size(), 1u);
    EXPECT_EQ(comments.front()->getRange(), Range(6, 4));
    EXPECT_EQ(caret().getDocument(), comments.front()->getMemo());
    EXPECT_EQ(caret().getPos(), 0);
    EXPECT_TRUE(VisibleComments::isMemoVisible(comments.front().get(), editor->getStartBlock()));
    // A selection over a commented range cannot become another comment.
    editor->clearSelections();
    editor->addSelection(boost::make_shared<Selection>(text, Range(7, 2)));
    EXPECT_FALSE(editor->isLastSelectionMemoable());

    // White space alone makes no comment.
    auto blank = boost::make_shared<Selection>(text, Range(10, 1));
    editor->getPassageHandler().setPassage(blank);
    editor->createComment();
    EXPECT_EQ(PassageRegistry::getComments(text).size(), 1u);
}

TEST_F(EditorCommentsTest, MemoButtonRules) {
    auto comment = makeComment(text, Range(0, 5), L"memo words");
    show(text);
    editor->showMemo(editor->getStartBlock(), comment.get());
    VnButton* button = editor->getMemoButton();
    auto& handler = editor->getPassageHandler();
    struct Case {
        boost::shared_ptr<Document> doc;
        Range range;
        bool shown;
    };
    const Case cases[] = {
        {text, Range(6, 4), true},
        {comment->getMemo(), Range(0, 4), false},  // inside a memo
        {text, Range(6, 0), false},                // empty
        {text, Range(10, 1), false},               // white space only
    };
    for (const Case& c : cases) {
        auto selection = boost::make_shared<Selection>(c.doc, c.range);
        handler.setPassage(selection);
        editor->paint();
        editor->showMemoBut();
        EXPECT_EQ(button->IsShown(), c.shown) << c.range.getStart();
    }
    // Placed beside the end knob; hidden once the end knob is off screen.
    auto selection = boost::make_shared<Selection>(text, Range(6, 4));
    editor->addSelection(selection);
    handler.setPassage(selection);
    editor->paint();
    editor->showMemoBut();
    const wxRect end = handler.getEndRect();
    EXPECT_EQ(button->GetPosition().x, end.x + end.width + 4);
    handler.setEndRect(NULL_RECT);
    editor->setMemoButPosition();
    EXPECT_FALSE(button->IsShown());
    // The button turns the selection into a comment.
    editor->showMemoBut();
    wxCommandEvent click(wxEVT_BUTTON, Editor::MEMO_BUTTON_ID);
    editor->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(PassageRegistry::getComments(text).size(), 2u);
    EXPECT_TRUE(editor->getSelections().empty());
    EXPECT_FALSE(button->IsShown());
}

// The memo button stands beside the selection's end but off the line the
// selection ends on: the words after the selection stay readable, on the
// first line (below it) as on a later one (above it). The coding pop-up
// never covers the button.
TEST_F(EditorCommentsTest, TheMemoButtonHidesNoWordOfTheSelectionsLineAndThePopUpNotTheButton) {
    text = makeText(L"alpha beta gamma delta epsilon zeta eta theta\u2029iota kappa lambda my ny xi omikron pi rho");
    show(text);
    VnButton* button = editor->getMemoButton();
    auto& handler = editor->getPassageHandler();
    for (const Range range : {Range(6, 4), Range(52, 5)}) {  // "beta" on the first line, "kappa" on a later one
        editor->clearSelections();
        auto selection = boost::make_shared<Selection>(text, range);
        editor->addSelection(selection);
        handler.setPassage(selection);
        editor->paint();
        editor->showMemoBut();
        ASSERT_TRUE(button->IsShown()) << range.getStart();
        Block* block = editor->getStartBlock();
        while (block && block->getEnd() < range.getEnd()) block = block->getNextBlock();
        ASSERT_NE(block, nullptr);
        const wxRect caret = block->getCaretRectOn(range.getEnd());
        const int lineTop = handler.getEndRect().y + editor->getLineSpace() / 2;
        const wxRect line(0, lineTop, editor->GetClientSize().GetWidth(), caret.height);
        EXPECT_FALSE(button->GetRect().Intersects(line))
            << range.getStart() << ": button " << button->GetRect().y << "+" << button->GetRect().height << ", line "
            << line.y << "+" << line.height;

        // The pop-up, placed for a caret at the selection's end, keeps off the button.
        CodeAssignmentDlg* popup = editor->getCodeAssignmentDlg();
        popup->SetSize(200, 100);
        editor->setCaretPosition(range.getEnd(), text);
        editor->paint();
        editor->setCodeAssignmentDlgPos();
        EXPECT_FALSE(popup->GetScreenRect().Intersects(button->GetScreenRect())) << range.getStart();
    }
}

TEST_F(EditorCommentsTest, CommentDraggedOntoATouchingOneKeepsItsBoxOpen) {
    auto first = makeComment(text, Range(0, 5), L"first");
    auto second = makeComment(text, Range(11, 5), L"second");
    show(text);
    editor->showMemo(editor->getStartBlock(), first.get());
    auto& handler = editor->getPassageHandler();
    handler.setPassage(first);
    handler.setRange(Range(0, 13));  // into "gamma"
    editor->releasePassageKnob();
    const auto comments = PassageRegistry::getComments(text);
    ASSERT_EQ(comments.size(), 1u);
    EXPECT_EQ(comments.front()->getRange(), Range(0, 16));
    EXPECT_TRUE(VisibleComments::isMemoVisible(comments.front().get(), editor->getStartBlock()));
    (void)second;
}

namespace {

using Chain = std::vector<std::pair<Document*, Range>>;

Chain chainFrom(Block* first) {
    Chain out;
    for (Block* b = first; b; b = b->getNextBlock()) out.emplace_back(b->getDocument().get(), b->getRange());
    return out;
}

}  // namespace

// Additions to the content built off screen land where additions to the
// shown content land, also while the shown content changes between them.
TEST_F(EditorCommentsTest, AContentBuiltOffScreenIsPlacedAsAShownBuild) {
    //                             0         1          2             3
    //                             0123456789012345 6789012345678 90123456789012
    auto longer = makeText(L"alpha beta gamma\u2029delta epsilon\u2029zeta eta theta", L"L");
    auto other = makeText(L"iota kappa\u2029lambda mu", L"O");
    auto comment = makeComment(longer, Range(6, 4));
    auto inside = makeComment(other, Range(0, 4));
    struct Add {
        boost::shared_ptr<Document> doc;
        int start;
        int length;
    };
    const std::vector<Add> adds{{longer, 17, 5},          {longer, 0, 5},  {comment->getMemo(), 0, 0},
                                {other, 5, 12},           {longer, 31, 8}, {longer, 3, 10},
                                {inside->getMemo(), 0, 0}, {other, 0, 4},   {longer, 6, 4},
                                {longer, 40, 5}};
    auto* fresh = new Editor(frame, wxID_ANY, wxPoint(0, 0), wxSize(600, 400));
    show(other);
    for (std::size_t i = 0; i < adds.size(); ++i) {
        editor->addText(adds[i].doc, adds[i].start, adds[i].length, true, nullptr);
        fresh->addText(adds[i].doc, adds[i].start, adds[i].length, false, nullptr);
        EXPECT_EQ(chainFrom(editor->getBufferStartBlock()), chainFrom(fresh->getStartBlock())) << "addition " << i;
        // The shown content changes between the additions.
        if (i == 2) editor->showMemo(editor->getStartBlock(), inside.get());
        if (i == 5) editor->hideComments({inside}, false);
        if (i == 7) editor->addText(longer, 0, 10, false, nullptr);
    }
    fresh->Destroy();
}

// The boxes carried into a rebuilt content are those that closing every box
// the shown content holds closed and opening every one it holds open carry
// over: a stretch shown twice with its comment's box behind one of its
// showings, overlapping comments, boxes the buffer holds already.
TEST_F(EditorCommentsTest, TheBoxesCarriedIntoARebuiltContentFollowTheShownOnes) {
    auto longer = makeText(L"alpha beta gamma\u2029delta epsilon\u2029zeta eta theta", L"L");
    auto other = makeText(L"iota kappa\u2029lambda mu", L"O");
    auto open = makeComment(longer, Range(6, 4));         // "beta", shown twice
    auto gamma = makeComment(longer, Range(11, 5));       // behind the second showing's end
    auto across = makeComment(longer, Range(8, 12));      // over the paragraphs' border, closed
    auto inOther = makeComment(other, Range(0, 4));       // "iota"
    auto unseen = makeComment(longer, Range(36, 3));      // "eta", not shown
    auto atEnd = makeComment(longer, Range(17, 13));      // "delta epsilon" up to the separator
    auto* reference = new Editor(frame, wxID_ANY, wxPoint(0, 0), wxSize(600, 400));
    struct Piece {
        boost::shared_ptr<Document> doc;
        int start;
        int length;
    };
    const std::vector<Piece> shownPieces{{longer, 0, 30}, {longer, 6, 4}, {other, 0, 0}};
    const std::vector<std::vector<Piece>> buffers{
        shownPieces,
        {{longer, 0, 30}, {longer, 6, 4}, {other, 0, 0}, {gamma->getMemo(), 0, 0}, {open->getMemo(), 0, 0},
         {inOther->getMemo(), 0, 0}, {across->getMemo(), 0, 0}},
        {{other, 0, 0}, {longer, 31, 14}, {unseen->getMemo(), 0, 0}, {atEnd->getMemo(), 0, 0}},
        {{longer, 8, 30}, {longer, 0, 12}, {open->getMemo(), 0, 0}},
    };
    for (std::size_t c = 0; c < buffers.size(); ++c) {
        for (Editor* e : {static_cast<Editor*>(editor), reference}) {
            e->clear();
            for (const Piece& p : shownPieces) e->addText(p.doc, p.start, p.length, false, nullptr);
            e->renderAll(false, wxString());
            e->showMemo(e->getStartBlock(), open.get());
            e->showMemo(e->getStartBlock(), inOther.get());
            e->showMemo(e->getStartBlock(), atEnd.get());
            e->showMemo(e->getStartBlock(), gamma.get());
            for (const Piece& p : buffers[c]) e->addText(p.doc, p.start, p.length, true, nullptr);
        }
        ASSERT_EQ(chainFrom(editor->getStartBlock()), chainFrom(reference->getStartBlock()));
        ASSERT_EQ(chainFrom(editor->getBufferStartBlock()), chainFrom(reference->getBufferStartBlock()));
        editor->restoreMemosToBuffer();
        const auto hidden = reference->getHiddenComments();
        const auto shown = reference->getShownComments();
        reference->hideComments(hidden, true);
        reference->showComments(shown, true);
        EXPECT_EQ(chainFrom(editor->getBufferStartBlock()), chainFrom(reference->getBufferStartBlock())) << "case " << c;
        EXPECT_EQ(chainFrom(editor->getStartBlock()), chainFrom(reference->getStartBlock())) << "case " << c;
    }
    // Without a buffer nothing happens.
    editor->clear();
    show(longer);
    editor->showMemo(editor->getStartBlock(), open.get());
    const Chain before = chain();
    editor->restoreMemosToBuffer();
    EXPECT_EQ(chain(), before);
    EXPECT_EQ(editor->getBufferStartBlock(), nullptr);
    reference->Destroy();
}
