/*
 * Drives the editor through selections, code clicks, the last-code hotkey and the coding pop-up,
 * and checks which codings a text ends up with. Each test starts from the text and the codes k and
 * l that SetUp prepares, acts on the editor, then compares codings() with the expected pairs of
 * range and code. A click works on the open selections or, where there are none, on the passage
 * held by the passage handler. Undo goes through CommandRegistry, so the tests also fix how much
 * one step takes back.
 */
#include "EditorOpsFixture.h"

#include "commands/CommandContext.h"
#include "commands/CommandEvent.h"
#include "commands/CommandRegistry.h"
#include "pins/CodeAssignmentDlg.h"

using namespace vntest;

namespace {

// Counts the context brackets opened on the command stacks.
class ContextLog : public CommandObserver {
public:
    ContextLog() { CommandRegistry::enregisterObserver(*this, true); }
    // The registry was given a reference to this object, which lives on a test's stack, so it has
    // to be taken out before the object goes.
    ~ContextLog() override { CommandRegistry::deregisterObserver(*this); }
    void onCommandEvent(CommandEvent* event) override {
        if (event->getEventType() == CommandEventType::CONTEXT_START) opened.push_back(event->getContext());
    }
    std::vector<int> opened;
};

class EditorCodingTest : public EditorOpsTest {
protected:
    void SetUp() override {
        EditorOpsTest::SetUp();
        //                0         1         2
        //                0123456789012345678901234567
        text = makeText(L"alpha beta gamma\u2029  \u2029delta");
        k = addCode(L"K");
        l = addCode(L"L");
        show(text);
        ModalAnswers::clear();
        // This is static and would carry a code over from an earlier test; codeWithLastCode() is
        // expected to fail as long as no code was clicked.
        Editor::lastCodingCode.reset();
    }
    void select(int start, int length) { editor->addSelection(boost::make_shared<Selection>(text, Range(start, length))); }
    // Pairs are compared in the order the registry lists them, and codes by address, so two codes
    // with equal names would still differ.
    std::vector<std::pair<Range, Code*>> codings() const {
        std::vector<std::pair<Range, Code*>> out;
        for (const auto& c : PassageRegistry::getCodings(text)) out.emplace_back(c->getRange(), c->getCode().get());
        return out;
    }
    using Codings = std::vector<std::pair<Range, Code*>>;

    boost::shared_ptr<Text> text;
    boost::shared_ptr<Code> k;
    boost::shared_ptr<Code> l;
};

}  // namespace

TEST_F(EditorCodingTest, SelectionsBecomeCodingsInOneUndoStep) {
    ContextLog contexts;
    select(0, 5);
    select(6, 4);
    select(11, 5);
    EXPECT_TRUE(editor->onCodeClick(k));
    EXPECT_EQ(codings(), (Codings{{Range(0, 5), k.get()}, {Range(6, 4), k.get()}, {Range(11, 5), k.get()}}));
    // Three codings but a single bracket, which is why the one undo below removes all three.
    EXPECT_EQ(contexts.opened, (std::vector<int>{CommandContext::CODE_SELECTIONS}));
    EXPECT_TRUE(editor->getSelections().empty());
    EXPECT_EQ(Editor::lastCodingCode, k);
    CommandRegistry::undo(project);
    EXPECT_TRUE(codings().empty());

    // One selection: one coding, no bracket; a blank one codes nothing.
    contexts.opened.clear();
    select(6, 4);
    editor->codeSelections(l);
    EXPECT_EQ(codings(), (Codings{{Range(6, 4), l.get()}}));
    EXPECT_TRUE(contexts.opened.empty());
    // Covers positions 16 to 19: separator, two spaces, separator.
    select(16, 4);  // separators and spaces only
    editor->codeSelections(l);
    EXPECT_EQ(codings().size(), 1u);
}

TEST_F(EditorCodingTest, CtrlOrShiftKeepsTheSelections) {
    Editor::setModifierSource([] { return true; });
    select(0, 5);
    editor->codeSelections(k);
    // Finds a selection only because the call before left it, so "alpha" now carries both k and l.
    editor->codeSelections(l);
    EXPECT_EQ(editor->getSelections().size(), 1u);
    EXPECT_EQ(codings().size(), 2u);
    // The code-with-last-code hotkey codes with the last clicked code.
    EXPECT_FALSE(editor->codeWithLastCode());
    editor->clearSelections();
    select(6, 4);
    EXPECT_TRUE(editor->onCodeClick(l));
    select(11, 5);
    Editor::setModifierSource([] { return false; });
    EXPECT_TRUE(editor->codeWithLastCode());
    EXPECT_TRUE(editor->getSelections().empty());
    // "alpha" from codeSelections(l), "beta" from the click and "gamma" from the hotkey; "beta"
    // gets no second coding with l.
    EXPECT_EQ(PassageRegistry::getCodings(text, l).size(), 3u);
    // The last code is still known, but the selections are gone.
    EXPECT_FALSE(editor->codeWithLastCode());
}

TEST_F(EditorCodingTest, HiddenCodingHintShownOnceUntilSuppressed) {
    // Four codings with different codes on "alpha", so the one made below is at least the fifth on
    // that range.
    for (int i = 0; i < 4; ++i) makeCoding(text, Range(0, 5), addCode(L"C" + std::to_wstring(i)));
    select(0, 5);
    // The same range again: one call is to show one hint, however many selections it codes.
    select(0, 5);
    editor->codeSelections(k);
    EXPECT_EQ(ModalAnswers::shownCount(), 1);
    // Ticked never-show-again: no more hints.
    mainPrefs->ChangePref("CODING_NOT_VISIBLE_HINT", "1");
    select(0, 5);
    editor->codeSelections(l);
    EXPECT_EQ(ModalAnswers::shownCount(), 1);
    // With underlines hidden every coding would bring it.
    mainPrefs->ChangePref("CODING_NOT_VISIBLE_HINT", "0");
    editor->setShowUnderlines(false);
    select(6, 4);
    editor->codeSelections(k);
    // The count runs on through the test, so 2 means one new hint, though "beta" had no coding
    // before.
    EXPECT_EQ(ModalAnswers::shownCount(), 2);
}

TEST_F(EditorCodingTest, ClicksActOnTheHandledPassage) {
    auto coding = makeCoding(text, Range(6, 4), k);
    auto& handler = editor->getPassageHandler();
    handler.setPassage(coding);
    // Shown first so that the click can be seen to close it.
    editor->getCodeAssignmentDlg()->Show(true);
    // The code it has already: nothing changes, the click is used.
    EXPECT_TRUE(editor->onCodeClick(k));
    EXPECT_FALSE(editor->getCodeAssignmentDlg()->IsShown());
    // Also shows that makeCoding() leaves nothing to undo, so the undo further down can only meet
    // steps made by clicks.
    EXPECT_FALSE(CommandRegistry::canUndo(project));
    // Recoded.
    EXPECT_TRUE(editor->onCodeClick(l));
    EXPECT_EQ(codings(), (Codings{{Range(6, 4), l.get()}}));
    // With Ctrl a second coding; the handle moves to it and one undo
    // removes it and returns the handle.
    Editor::setModifierSource([] { return true; });
    EXPECT_TRUE(editor->onCodeClick(k));
    EXPECT_EQ(codings().size(), 2u);
    auto added = boost::dynamic_pointer_cast<Coding>(handler.getPassage());
    // The cast gives null if the handle sits on another kind of passage; stop before it is
    // dereferenced.
    ASSERT_TRUE(added);
    EXPECT_EQ(added->getCode(), k);
    CommandRegistry::undo(project);
    EXPECT_EQ(codings(), (Codings{{Range(6, 4), l.get()}}));
    // Compares pointers: the handle is back on the very object made at the start of the test, not
    // on an equal one.
    EXPECT_EQ(handler.getPassage(), coding);
    // A comment's range is coded.
    auto comment = makeComment(text, Range(11, 5));
    handler.setPassage(comment);
    EXPECT_TRUE(editor->onCodeClick(k));
    // The undo removed the coding of "beta" with k, so the one on "gamma" is the only one front()
    // can return.
    EXPECT_EQ(PassageRegistry::getCodings(text, k).front()->getRange(), Range(11, 5));
    // The memo code is refused and the last code stays.
    EXPECT_FALSE(editor->onCodeClick(project->getMemoCode()));
    EXPECT_EQ(Editor::lastCodingCode, k);
    // Nothing to act on.
    handler.reset();
    EXPECT_FALSE(editor->onCodeClick(l));
}

TEST_F(EditorCodingTest, CodingDeletedInThePopupStaysSelected) {
    auto coding = makeCoding(text, Range(6, 4), k);
    auto* popup = editor->getCodeAssignmentDlg();
    popup->setPassages({coding});
    popup->deleteRow(coding);
    // The selection arrives through the event loop, not within deleteRow(). ASSERT keeps back()
    // below from running on an empty list.
    ASSERT_TRUE(pumpUntil([&] { return !editor->getSelections().empty(); }));
    EXPECT_TRUE(PassageRegistry::getCodings(text).empty());
    EXPECT_EQ(editor->getSelections().back()->getRange(), Range(6, 4));
    // The end of the deleted range: 6 + 4.
    EXPECT_EQ(caret().getPos(), 10);

    // A row picked in the pop-up gets the handle.
    auto other = makeCoding(text, Range(0, 5), l);
    editor->clearSelections();
    popup->setPassages({other});
    popup->pickRow(other);
    ASSERT_TRUE(pumpUntil([&] { return editor->getPassageHandler().getPassage() == other; }));
}
