/*
 * Tests the commands that move the editor's caret and those that tell a passage handler which
 * passage to show. Two fakes take the place of the user interface and record what the commands
 * pass to them. The caret command reaches its editor through a static pointer set with
 * setActiveEditor, while a handler command is given its handler directly. Undo and redo go through
 * the project's command stack, so a command may run again after the objects around it have changed
 * or gone.
 */
#include "DocumentFixture.h"

#include "commands/EditorCommand.h"
#include "commands/PassageCommand.h"
#include "commands/PassageHandlerCommand.h"

using namespace vntest;

namespace {

// Stands for the editor: one caret in one document.
class FakeEditor : public CaretEditor {
public:
    boost::shared_ptr<Document> document;
    int caret = 0;
    std::vector<int> flags;
    // Returns false while no document is set and then leaves both output arguments untouched.
    bool getCaret(boost::shared_ptr<Document>& d, int& position) override {
        if (!document) return false;
        d = document;
        position = caret;
        return true;
    }
    // Also switches the document, so a command can bring the caret into a text other than the
    // current one.
    void setCaretPositionAndScroll(int position, const boost::shared_ptr<Document>& d, int f) override {
        document = d;
        caret = position;
        flags.push_back(f);
    }
};

class FakeHandler : public PassageHandlerBase {
public:
    boost::shared_ptr<Passage> shown;
    // Holds the passage strongly, so it stays comparable even after it has left the registry. An
    // expired weak pointer would make shown null.
    void setPassage(boost::weak_ptr<Passage> passage) override { shown = passage.lock(); }
};

class EditorCommandTest : public DocumentFixture {
protected:
    void TearDown() override {
        // The active editor is a local of the test body and no longer exists here, so the static
        // pointer must not carry over into the next test.
        EditorCommand::setActiveEditor(nullptr);
        DocumentFixture::TearDown();
    }
};

TEST_F(EditorCommandTest, SetCaretWithoutEditorDoesNothing) {
    auto text = addText(L"T", L"0123456789");
    EditorCommand::createSetCaretCommand(text, 4)->execute();
    undo();
    // addText works on the registry and runs no command, so after one undo nothing may be left in
    // the history.
    EXPECT_FALSE(CommandRegistry::canUndo(project));
}

TEST_F(EditorCommandTest, SetCaretMovesAndUndoPutsItBack) {
    auto text = addText(L"T", std::wstring(50, L'x'));
    FakeEditor editor;
    editor.document = text;
    editor.caret = 12;
    EditorCommand::setActiveEditor(&editor);
    // The command is given only the target 40. The 12 it returns to on undo has to come from the
    // editor, so the caret must be in place before execute.
    EditorCommand::createSetCaretCommand(text, 40)->execute();
    EXPECT_EQ(editor.caret, 40);
    EXPECT_EQ(editor.flags.back(), 9);
    undo();
    EXPECT_EQ(editor.caret, 12);
    redo();
    EXPECT_EQ(editor.caret, 40);
}

TEST_F(EditorCommandTest, HandlerFollowsTheMergedCodingAcrossUndoAndRedo) {
    auto text = addText(L"T", std::wstring(30, L'x'));
    auto code = addCode(L"K");
    auto dragged = addCoding(text, Range(0, 5), code);
    addCoding(text, Range(8, 4), code);
    FakeHandler handler;
    // The editor's drag: handler command, modify, handler command, one step.
    auto* before = PassageHandlerCommand::createSetPassageCommand(&handler, dragged);
    before->execute();
    // The new end, 8, is exactly where the second coding [8,12) starts. Touching is enough for two
    // codings of the same code to merge, and the result is a new object.
    auto* modify = PassageCommand::createModifyCommand(dragged, Range(0, 8));
    modify->execute();
    modify->bundleWith(before);
    // Can be asked only after the modify command has run, since the merged coding does not exist
    // before that.
    auto merged = PassageHandlerCommand::findAlternativePassage(dragged);
    ASSERT_TRUE(merged);
    EXPECT_NE(merged, dragged);
    auto* after = PassageHandlerCommand::createSetPassageCommand(&handler, merged);
    after->execute();
    // Both later commands are bundled with the first, so the single undo below reverts all three
    // and the handler returns to the original coding.
    after->bundleWith(before);
    EXPECT_EQ(handler.shown, merged);
    undo();
    EXPECT_EQ(handler.shown, dragged);
    redo();
    EXPECT_EQ(handler.shown, merged);
}

TEST_F(EditorCommandTest, GoneCodingWithoutReplacementLeavesTheHandler) {
    auto text = addText(L"T", std::wstring(30, L'x'));
    auto code = addCode(L"K");
    auto shown = addCoding(text, Range(20, 3), code);
    auto gone = addCoding(text, Range(0, 5), code);
    // Taken out directly, without a command. The remaining coding [20,23) is far from [0,5), so it
    // is no replacement for it.
    PassageRegistry::remove(gone);
    FakeHandler handler;
    handler.shown = shown;
    PassageHandlerCommand::createSetPassageCommand(&handler, gone)->execute();
    EXPECT_EQ(handler.shown, shown);
    // A passage that is still registered is its own alternative.
    EXPECT_EQ(PassageHandlerCommand::findAlternativePassage(shown), shown);
}

TEST_F(EditorCommandTest, DestroyedHandlerIsNotReached) {
    auto text = addText(L"T", std::wstring(30, L'x'));
    auto coding = addCoding(text, Range(0, 5), addCode(L"K"));
    {
        // The inner block ends the handler's life while its command stays in the history. No
        // expectation follows the undo and redo below; the test passes if they run through.
        FakeHandler handler;
        PassageHandlerCommand::createSetPassageCommand(&handler, coding)->execute();
        EXPECT_EQ(handler.shown, coding);
    }
    undo();  // must not touch the destroyed handler
    redo();
}

}  // namespace
