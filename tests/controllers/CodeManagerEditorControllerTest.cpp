// The code tree and the editors, through the text view's editor and the code
// tree of the view test frame: coding mode, clicks on codes, the in-vivo
// name and new codes from the tree's button and the hotkey.
#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include "HotkeyConstants.h"
#include "HotkeyManager.h"
#include "controllers/CodeManagerEditorController.h"
#include "dialogs/CodeEditDlg.h"
#include "editor/Editor.h"
#include "editor/Selection.h"
#include "gui/VnButton.h"
#include "panels/CodeManager.h"
#include "panels/TextManager.h"
#include "support/GuiProjectFixture.h"
#include "support/TestUtils.h"
#include "support/ViewTestFrame.h"
#include "views/TextViewArea.h"
#include "views/ViewPanelArea.h"

namespace {

wxKeyEvent keyDown(int code, bool ctrl) {
    wxKeyEvent event(wxEVT_KEY_DOWN);
    event.m_keyCode = code;
    event.SetControlDown(ctrl);
    return event;
}

// Counts the CLICK_CODE deliveries that reach the end of the slot list.
class LaterClickSlot : public ActionListener {
public:
    explicit LaterClickSlot(CodeManager* manager) {
        manager->connectCodeManagerAction(CodeManagerAction::CLICK_CODE, &LaterClickSlot::onClick, this);
    }
    SlotResult onClick(CodeManagerActionSlotData) {
        ++calls;
        return NEXT_SLOT;
    }
    int calls = 0;
};

class CodeTreeEditorsTest : public vntest::GuiProjectFixture {
protected:
    void SetUp() override {
        GuiProjectFixture::SetUp();
        vntest::initHotkeysOnce();
        //                              0         1         2
        //                              0123456789012345678901234567
        text = DocumentRegistry::createText(L"T", {L"  alpha beta", L"gamma \uF475 delta  "}, project);
        DocumentRegistry::insert(text, -1, project, false);
        text->insertTimestamp(19, 10000);
        frame = new vntest::ViewTestFrame();
        frame->Show();
        vntest::pumpEvents(20);
        view = dynamic_cast<TextViewArea*>(frame->viewPanel->getView(ViewId::TEXT));
        editor = view->getEditor();
        codes = frame->codeManager;
        frame->textManager->setSelections({text});
        frame->textManager->notifyTextSelection();
        vntest::pumpEvents(10);
    }
    void TearDown() override {
        if (CodeEditDlg* dialog = codes->getCodeDlg()) dialog->Hide();
        frame->Destroy();
        vntest::pumpEvents(10);
        GuiProjectFixture::TearDown();
    }
    // What a user's drag over the text leaves behind.
    void select(int start, int length) {
        editor->addSelection(boost::make_shared<Selection>(text, Range(start, length)));
        editor->selectCurrentSelection();
    }
    static CodeManagerEditorController& controller() { return CodeManagerEditorController::getInstance(); }

    boost::shared_ptr<Text> text;
    vntest::ViewTestFrame* frame = nullptr;
    TextViewArea* view = nullptr;
    Editor* editor = nullptr;
    CodeManager* codes = nullptr;
};

}  // namespace

TEST_F(CodeTreeEditorsTest, SelectionsSwitchTheTreeToExactlyOneAndClearingRestoresTheMode) {
    ASSERT_EQ(controller().getCurrentEditor(), editor);
    codes->setMode(2 | 8 | 32);
    select(2, 5);
    EXPECT_EQ(codes->getMode(), 1);
    EXPECT_TRUE(controller().isCodingMode());
    // A second selection keeps the first saved mode.
    select(8, 4);
    EXPECT_EQ(codes->getMode(), 1);
    editor->clearSelections();
    EXPECT_EQ(codes->getMode(), 2 | 8 | 32);
    EXPECT_TRUE(controller().getInvivoName().IsEmpty());

    // Another part changed the mode meanwhile: clearing leaves it, the name
    // is emptied all the same.
    select(2, 5);
    codes->setMode(3);
    editor->clearSelections();
    EXPECT_EQ(codes->getMode(), 3);
    EXPECT_TRUE(controller().getInvivoName().IsEmpty());
}

TEST_F(CodeTreeEditorsTest, TheInVivoNameIsThePlainSelectionUnchanged) {
    // Blanks at both ends, the paragraph break and the timestamp in ISO form.
    select(0, text->getContentLength());
    const wxString name = controller().getInvivoName();
    EXPECT_TRUE(name.StartsWith("  alpha beta")) << name;
    EXPECT_TRUE(name.EndsWith("gamma 00:00:10,000 delta  ")) << name;
    EXPECT_EQ(name, wxString(text->getPlainContent(Range(0, text->getContentLength()))));
    EXPECT_GT(name.length(), wxString("  alpha betagamma 00:00:10,000 delta  ").length());
}

TEST_F(CodeTreeEditorsTest, AClickInCodingModeCodesTheSelectionAndStopsTheDelivery) {
    auto code = addCode(L"K");
    LaterClickSlot later(codes);
    select(2, 5);
    EXPECT_FALSE(codes->notifyCodeClick(code));
    EXPECT_EQ(later.calls, 0);
    ASSERT_EQ(PassageRegistry::getCodings(text).size(), 1u);
    EXPECT_EQ(PassageRegistry::getCodings(text).front()->getRange(), Range(2, 5));

    // Coding mode without a selection: the editor has nothing to code.
    codes->setMode(1);
    EXPECT_TRUE(codes->notifyCodeClick(code));
    EXPECT_EQ(later.calls, 1);

    // Any other mode, here 3, never reaches the editor.
    select(8, 4);
    codes->setMode(3);
    EXPECT_TRUE(codes->notifyCodeClick(code));
    EXPECT_EQ(later.calls, 2);
    EXPECT_EQ(PassageRegistry::getCodings(text).size(), 1u);
}

TEST_F(CodeTreeEditorsTest, NewCodesFromTheButtonAreUniqueUnderTheRoot) {
    codes->getNewCodeButton()->onPress();
    vntest::pumpEvents(10);
    codes->getNewCodeButton()->onPress();
    vntest::pumpEvents(10);
    const auto children = root()->getChildren();
    ASSERT_EQ(children.size(), 2u);
    std::vector<wxString> names;
    for (const auto& child : children) names.push_back(wxString(child->getName()));
    EXPECT_TRUE(names[0].StartsWith("New code")) << names[0];
    EXPECT_TRUE(names[1].StartsWith("New code")) << names[1];
    EXPECT_NE(names[0], names[1]);

    // With a selection the code takes its text and codes it at once.
    select(2, 5);
    codes->getNewCodeButton()->onPress();
    vntest::pumpEvents(10);
    auto named = CodeRegistry::getRecent();
    EXPECT_EQ(wxString(named->getName()), "alpha");
    EXPECT_EQ(named->getParent().lock(), root());
    ASSERT_EQ(PassageRegistry::getCodings(text).size(), 1u);
    EXPECT_EQ(PassageRegistry::getCodings(text).front()->getCode(), named);
}

TEST_F(CodeTreeEditorsTest, TheHotkeyIsConsumedAndOpensTheDialogBelowTheCaret) {
    // Another key goes on.
    wxKeyEvent other = keyDown('Q', true);
    EXPECT_TRUE(controller().handleEvent(other));
    EXPECT_TRUE(root()->getChildren().empty());

    ASSERT_TRUE(editor->isCaretActive());
    wxKeyEvent hotkey = keyDown('N', true);
    ASSERT_TRUE(HotkeyManager::getInstance()->isHotkeyEvent(hotkey, NEW_CODE_KEY));
    EXPECT_FALSE(controller().handleEvent(hotkey));
    vntest::pumpEvents(10);
    ASSERT_EQ(root()->getChildren().size(), 1u);
    const wxRect caret = editor->getCaretRect();
    const wxPoint origin = editor->GetScreenPosition();
    CodeEditDlg* dialog = codes->getCodeDlg();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_EQ(dialog->GetPosition().y, caret.y + caret.height + 14 + origin.y);

    // Without a caret the hotkey still makes the code, at the default place.
    dialog->Hide();
    editor->clear();
    ASSERT_FALSE(editor->isCaretActive());
    EXPECT_FALSE(controller().handleEvent(hotkey));
    EXPECT_EQ(root()->getChildren().size(), 2u);
}

// The hotkey right after the caret moved, before the editor has painted it
// there (as on a slow machine, or while the caret blinks off): the dialog
// opens below the caret's new place, a line lower than below the old one.
TEST_F(CodeTreeEditorsTest, TheDialogFollowsACaretNotPaintedYet) {
    wxKeyEvent hotkey = keyDown('N', true);
    ASSERT_TRUE(editor->isCaretActive());
    EXPECT_FALSE(controller().handleEvent(hotkey));
    CodeEditDlg* dialog = codes->getCodeDlg();
    ASSERT_NE(dialog, nullptr);
    const int belowFirstLine = dialog->GetPosition().y;
    dialog->Hide();

    const wxRect first = editor->getCaretRect();
    ASSERT_GT(first.height, 0);
    editor->setCaretPosition(20, text);
    const wxRect moved = editor->getCaretRect();
    EXPECT_GE(moved.y, first.y + first.height);
    EXPECT_FALSE(controller().handleEvent(hotkey));
    ASSERT_EQ(root()->getChildren().size(), 2u);
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_EQ(dialog->GetPosition().y, moved.y + moved.height + 14 + editor->GetScreenPosition().y);
    EXPECT_GE(dialog->GetPosition().y, belowFirstLine + first.height);
}

TEST_F(CodeTreeEditorsTest, ADestroyedEditorIsNeverUsedAgain) {
    auto* other = new Editor(frame, wxID_ANY);
    other->activate(true);
    ASSERT_EQ(controller().getCurrentEditor(), other);
    other->Destroy();
    vntest::pumpEvents(10);
    EXPECT_EQ(controller().getCurrentEditor(), nullptr);
    codes->setMode(1);
    EXPECT_TRUE(codes->notifyCodeClick(addCode(L"K")));
    wxKeyEvent hotkey = keyDown('N', true);
    EXPECT_FALSE(controller().handleEvent(hotkey));
}

TEST_F(CodeTreeEditorsTest, RemovingAnEditorThatHoldsASelectionRestoresTheModeAndForgetsItsText) {
    codes->setMode(2 | 8);
    auto* other = new Editor(frame, wxID_ANY);
    other->activate(true);
    ASSERT_EQ(controller().getCurrentEditor(), other);
    other->addSelection(boost::make_shared<Selection>(text, Range(2, 5)));
    other->selectCurrentSelection();
    ASSERT_EQ(codes->getMode(), 1);
    ASSERT_EQ(controller().getInvivoName(), "alpha");
    other->Destroy();
    vntest::pumpEvents(10);
    EXPECT_EQ(codes->getMode(), 2 | 8);
    EXPECT_TRUE(controller().getInvivoName().IsEmpty());
    // The next new code is not named after the dead selection.
    codes->getNewCodeButton()->onPress();
    vntest::pumpEvents(10);
    ASSERT_EQ(root()->getChildren().size(), 1u);
    EXPECT_TRUE(wxString(root()->getChildren().front()->getName()).StartsWith("New code"));
}
