// The editor's keys and pointer gestures reach the coding, comment and memo
// operations: the code-with-last-code and memo keys, a code row dropped at
// the end of a drag, and a release on a comment marker.
#include "EditorOpsFixture.h"

#include "HotkeyManager.h"
#include "commands/PassageCommand.h"
#include "gui/DragClipboard.h"
#include "panels/CodeLabel.h"
#include "support/TestUtils.h"

using namespace vntest;

namespace {

// Gives each test the same start: the 16-character text "alpha beta gamma" shown in an active
// editor, one code "K" and no last code. The tests call the editor's handlers directly, so an
// effect can be checked as soon as the call returns.
class EditorGestureWiringTest : public EditorOpsTest {
protected:
    void SetUp() override {
        // The static initialiser runs once per process, so the tests of this class share one set
        // of hotkeys. The directory is static too, so it stays in place after the first test has
        // ended.
        static bool keys = [] {
            static TempDir config;
            HotkeyManager::getInstance()->init(wxString(config.path().string()) + "/");
            return true;
        }();
        (void)keys;
        EditorOpsTest::SetUp();
        //                0         1
        //                0123456789012345
        text = makeText(L"alpha beta gamma");
        code = addCode(L"K");
        show(text);
        editor->activate(true);
        // The last code is a static of the editor class and outlives a single test. A code left
        // over here would make the first Ctrl+Q of the coding test code something.
        Editor::lastCodingCode.reset();
    }
    void TearDown() override {
        Editor::lastCodingCode.reset();
        DragClipboard::clear();
        EditorOpsTest::TearDown();
    }
    void pressCtrl(int letter) {
        wxKeyEvent down(wxEVT_KEY_DOWN);
        down.m_keyCode = letter;
        down.SetControlDown(true);
        down.SetEventObject(editor);
        editor->onKeyDown(down);
    }
    // The second number is a length, not an end: select(6, 4) covers positions 6 to 9, "beta".
    void select(int start, int length) { editor->addSelection(boost::make_shared<Selection>(text, Range(start, length))); }
    // Comparing the whole vector with the expected one also catches a second coding of the same
    // range.
    std::vector<Range> codedRanges() const {
        std::vector<Range> out;
        for (const auto& c : PassageRegistry::getCodings(text)) out.push_back(c->getRange());
        return out;
    }

    boost::shared_ptr<Text> text;
    boost::shared_ptr<Code> code;
};

}  // namespace

TEST_F(EditorGestureWiringTest, CodeWithLastCodeKeyCodesTheSelections) {
    select(6, 4);
    pressCtrl('Q');  // no last code yet: nothing
    EXPECT_TRUE(codedRanges().empty());
    // The selection made before the first press is still needed: the second press codes it without
    // selecting again.
    Editor::lastCodingCode = code;
    pressCtrl('Q');
    EXPECT_EQ(codedRanges(), std::vector<Range>{Range(6, 4)});
}

TEST_F(EditorGestureWiringTest, MemoKeyTogglesTheBoxAtTheCaret) {
    auto comment = makeComment(text, Range(6, 4));
    // Position 8 lies inside "beta" (6 to 10) and at neither end, so the caret is clearly within
    // the comment's range.
    editor->setCaretPosition(8, text);
    pressCtrl('M');
    EXPECT_TRUE(VisibleComments::isMemoVisible(comment.get(), editor->getStartBlock()));
}

TEST_F(EditorGestureWiringTest, CodeRowDroppedAtTheEndOfADragCodesTheSelections) {
    select(0, 5);
    auto* label = new CodeLabel(code, frame, 1, 0);
    DragClipboard::setDragObject(label);
    wxMouseEvent release(wxEVT_LEFT_UP);
    editor->onDragEnd(release);
    EXPECT_EQ(codedRanges(), std::vector<Range>{Range(0, 5)});
    // The end of the drag has to empty the clipboard as well, or the row would still count as
    // dragged at the next release.
    EXPECT_EQ(DragClipboard::getDragObject(), nullptr);
}

TEST_F(EditorGestureWiringTest, ReleaseOnACommentMarkerOpensAndClosesItsBox) {
    auto comment = makeComment(text, Range(11, 5));
    editor->paint();
    const auto& markers = editor->getVisibleComments().getMarkers();
    ASSERT_EQ(markers.size(), 1u);
    // The click goes to the middle of the marker. The size check above comes first because front()
    // on an empty container is undefined.
    const wxPoint centre = markers.front().rect.GetPosition() + markers.front().rect.GetSize() / 2;
    wxMouseEvent release(wxEVT_LEFT_UP);
    release.SetPosition(centre);
    editor->onClickUp(release);
    EXPECT_TRUE(VisibleComments::isMemoVisible(comment.get(), editor->getStartBlock()));
    // The open box changes the layout, so the editor is painted again and the marker's place is
    // read anew before the second click.
    editor->paint();
    const auto& again = editor->getVisibleComments().getMarkers();
    ASSERT_FALSE(again.empty());
    release.SetPosition(again.front().rect.GetPosition() + again.front().rect.GetSize() / 2);
    editor->onClickUp(release);
    EXPECT_FALSE(VisibleComments::isMemoVisible(comment.get(), editor->getStartBlock()));
}

TEST_F(EditorGestureWiringTest, AnOpenBoxFollowsItsCommentsNewRange) {
    auto comment = makeComment(text, Range(0, 5));  // "alpha"
    ASSERT_TRUE(editor->showMemo(editor->getStartBlock(), comment.get()));
    // Walks the block chain and notes the document and range of each block, which shows both where
    // the box stands and where the text is split.
    auto ranges = [&] {
        std::vector<std::pair<Document*, Range>> out;
        for (Block* b = editor->getStartBlock(); b; b = b->getNextBlock())
            out.emplace_back(b->getDocument().get(), b->getRange());
        return out;
    };
    Document* memo = comment->getMemo().get();
    using Chain = std::vector<std::pair<Document*, Range>>;
    ASSERT_EQ(ranges(), (Chain{{text.get(), Range(0, 5)}, {memo, Range(0, 9)}, {text.get(), Range(5, 11)}}));
    // Widened over "beta" by a command: the box moves behind "beta".
    PassageCommand::createModifyCommand(comment, Range(0, 10))->execute();
    // The two text blocks still add up to the 16 characters (10 + 6, before it 5 + 11), and the
    // memo's own range is unchanged.
    EXPECT_EQ(ranges(), (Chain{{text.get(), Range(0, 10)}, {memo, Range(0, 9)}, {text.get(), Range(10, 6)}}));
}

TEST_F(EditorGestureWiringTest, TextStillInTheTypingBufferIsSearchedToo) {
    editor->setCaretPosition(0, text);
    for (int c : {'x', 'y'}) {
        wxKeyEvent ch(wxEVT_CHAR);
        ch.m_keyCode = c;
        ch.m_uniChar = static_cast<wxChar>(c);
        ch.SetEventObject(editor);
        editor->onChar(ch);
    }
    ASSERT_EQ(editor->getTypingBuffer(), wxString("xy"));
    // The shown text has no "xy" of its own, so a hit can only come from the two characters typed
    // just before.
    editor->setSearchString(L"xy", SearchMode::NONE);
    EXPECT_TRUE(editor->gotoNextSearchResult(true));
    ASSERT_EQ(editor->getSelections().size(), 1u);
    EXPECT_EQ(editor->getSelections().front()->getRange(), Range(0, 2));
}
