/*
 * Runs the horizontal and the vertical tool bar in a real frame and checks how they follow the
 * project, the command stack, the hotkeys and the preferences. Most tests change one of these
 * sources and then read the state of a button or menu entry, without touching the bar in between.
 * The hotkeys and the element style belong to the whole process, so the set-up brings them to a
 * known state and a test that changes a hotkey puts it back.
 */
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include "HotkeyConstants.h"
#include "HotkeyManager.h"
#include "commands/CommandBundle.h"
#include "commands/CommandContext.h"
#include "commands/CommandRegistry.h"
#include "commands/PassageCommand.h"
#include "controllers/ElementStyleAwarenessController.h"
#include "dialogs/VnMenuPopup.h"
#include "gui/VnButton.h"
#include "mainframe/ToolBar.h"
#include "support/GuiProjectFixture.h"
#include "support/GuiTestUtils.h"
#include "support/TestUtils.h"

namespace {

// Looks the entry up by its window id. An unknown id is recorded as a failure besides returning
// false; otherwise an EXPECT_FALSE on a mistyped id would pass unnoticed.
bool entryEnabled(VnMenuPopup* menu, int id) {
    for (wxWindow* entry : menu->getMenuItems())
        if (entry->GetId() == id) return entry->IsEnabled();
    ADD_FAILURE() << "no entry " << id;
    return false;
}

class ToolBarTest : public vntest::GuiProjectFixture {
protected:
    void SetUp() override {
        GuiProjectFixture::SetUp();
        // Has to precede the construction of the bars, whose tool tips contain the hotkeys.
        vntest::initHotkeysOnce();
        PPISupport::setLinuxContentScaleFactor(1.0);
        // The normal element style, whatever an earlier window of the process left.
        ElementStyleAwarenessController::getInstance()->onBreakpointChange(
            BreakpointEvent(true, 1920, 1920, false, 0, 0, true));
        frame = new wxFrame(nullptr, wxID_ANY, "bar", wxPoint(0, 0), wxSize(600, 300));
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        bar = new ToolBar(frame, 268, true);
        vertical = new VerticalToolBar(frame, 268);
        sizer->Add(bar, 0, wxEXPAND);
        sizer->Add(vertical, 1);
        frame->SetSizer(sizer);
        frame->Show();
        frame->Layout();
        vntest::pumpEvents(20);
    }

    wxFrame* frame = nullptr;
    ToolBar* bar = nullptr;
    VerticalToolBar* vertical = nullptr;
};

TEST_F(ToolBarTest, EnablingFollowsTheProjectAndTheExportFlags) {
    VnMenuPopup* exports = bar->getExportMenu();
    bar->setExportView(false);
    // Going to false first makes the following call a real change, whatever state the fixture
    // left, so the bar is checked after a transition and not in its initial state.
    project->setEmpty(false);
    project->setEmpty(true);
    EXPECT_FALSE(bar->getButton(ToolBar::EXPORT_BUTTON_ID)->IsEnabled());
    EXPECT_FALSE(entryEnabled(bar->getSaveMenu(), 198));

    project->setEmpty(false);
    EXPECT_TRUE(bar->getButton(ToolBar::EXPORT_BUTTON_ID)->IsEnabled());
    // These four entries follow the empty flag together with the export button; the id is streamed
    // to tell which one failed.
    for (int id : {205, 206, 207, 200}) EXPECT_TRUE(entryEnabled(exports, id)) << id;
    // The view and print entries follow their own setters only.
    EXPECT_FALSE(entryEnabled(exports, 204));
    EXPECT_FALSE(entryEnabled(exports, 203));
    bar->setExportView(true);
    EXPECT_TRUE(entryEnabled(exports, 204));
    // Save as and the REFI-QDA export are never disabled.
    EXPECT_TRUE(entryEnabled(bar->getSaveMenu(), 199));
    EXPECT_TRUE(entryEnabled(exports, 201));

    // Save needs a changed project, filled or empty (an empty one asks to
    // be saved when it is closed all the same).
    project->setDirty(true);
    EXPECT_TRUE(entryEnabled(bar->getSaveMenu(), 198));
    project->setDirty(false);
    EXPECT_FALSE(entryEnabled(bar->getSaveMenu(), 198));
    project->setEmpty(true);
    project->setDirty(true);
    EXPECT_TRUE(entryEnabled(bar->getSaveMenu(), 198));
}

// The stack tells each command of a bundle; the buttons end up as the
// stack stands after the bundle, its undo and its redo.
TEST_F(ToolBarTest, UndoAndRedoFollowTheStackThroughABundle) {
    // Starts from an empty stack, so both buttons have to be disabled before the bundle runs.
    CommandRegistry::cleanUp(project);
    VnButton* undo = bar->getButton(ToolBar::UNDO_BUTTON_ID);
    VnButton* redo = bar->getButton(ToolBar::REDO_BUTTON_ID);
    EXPECT_FALSE(undo->IsEnabled());
    EXPECT_FALSE(redo->IsEnabled());
    auto text = addText(L"T");
    auto code = addCode(L"A");
    CommandBundle bundle(CommandContext::CODE_SELECTIONS, project);
    // Three commands, but one step on the stack: a single undo below already disables the undo
    // button, and a single redo brings it back.
    for (int at : {0, 10, 20}) bundle.addCommand(PassageCommand::createNewCodingCommand(text, Range(at, 4), code));
    bundle.executeCommands();
    EXPECT_TRUE(undo->IsEnabled());
    EXPECT_FALSE(redo->IsEnabled());
    CommandRegistry::undo(project);
    EXPECT_FALSE(undo->IsEnabled());
    EXPECT_TRUE(redo->IsEnabled());
    CommandRegistry::redo(project);
    EXPECT_TRUE(undo->IsEnabled());
    EXPECT_FALSE(redo->IsEnabled());
}

TEST_F(ToolBarTest, FlagsOfAnotherProjectChangeNothing) {
    auto other = ProjectRegistry::create();
    // Either call would switch something on if the bar listened to it: a filled project enables
    // the export, a changed one the save. The bar has to compare the sender with its own project.
    other->setEmpty(false);
    other->setDirty(true);
    EXPECT_FALSE(bar->isSaveEnabled());
    EXPECT_FALSE(bar->isSaveProject());
    EXPECT_FALSE(bar->isExportEnabled());
    ProjectRegistry::clearRegistries(other);
}

TEST_F(ToolBarTest, MemoButtonTogglesAndAnnouncesOnlyUserPresses) {
    struct Listener : ActionListener {
        int memo = 0;
        // Counts announcements, so a press that is announced twice or not at all shows up as a
        // wrong total.
        SlotResult onMemo(ToolBarActionSlotData) {
            ++memo;
            return NEXT_SLOT;
        }
    } listener;
    bar->connectToolBarAction(ToolBarAction::ON_MEMO_BUT, &Listener::onMemo, &listener);
    EXPECT_TRUE(bar->isMemoButSelected());
    // The button starts selected, so the first press gives false and the second true, which makes
    // two announcements.
    for (bool expected : {false, true}) {
        bar->getButton(ToolBar::MEMO_BUTTON_ID)->onPress();
        vntest::pumpEvents(10);
        EXPECT_EQ(bar->isMemoButSelected(), expected);
    }
    EXPECT_EQ(listener.memo, 2);
    // After the loop the button is selected, so the first call changes nothing and the second one
    // does. Neither may raise the count of 2, or code that sets the button would be taken for the
    // user.
    bar->setMemoButSelected(true);
    bar->setMemoButSelected(false);
    EXPECT_FALSE(bar->isMemoButSelected());
    EXPECT_EQ(listener.memo, 2);
}

TEST_F(ToolBarTest, ReLayoutAtRatioBase1920GivesTheSpecifiedSizes) {
    // The sizes below belong to a bar of this height, so another height ends the test here instead
    // of producing a row of misleading failures.
    ASSERT_EQ(bar->GetSize().GetHeight(), 44);
    bar->setNewHorizontalRatioBase(1920);
    bar->reLayout();
    EXPECT_DOUBLE_EQ(bar->getSquareIconWidth(), 24);
    EXPECT_DOUBLE_EQ(bar->getRectIconWidth(), 30.75);
    EXPECT_EQ(bar->getButton(ToolBar::MEMO_BUTTON_ID)->getImageSize(), wxSize(24, 24));
    // The width is kept as 30.75, but images have whole pixels and the fraction is cut: 30, not
    // 31.
    EXPECT_EQ(bar->getButton(ToolBar::UNDO_BUTTON_ID)->getImageSize(), wxSize(30, 24));
    EXPECT_EQ(bar->getButton(ToolBar::REDO_BUTTON_ID)->getImageSize(), wxSize(30, 24));
    for (wxSizerItem* spacer : bar->getNarrowSpacers()) EXPECT_EQ(spacer->GetMinSize().GetWidth(), 6);
    for (wxSizerItem* spacer : bar->getWideSpacers()) EXPECT_EQ(spacer->GetMinSize().GetWidth(), 22);
    EXPECT_EQ(bar->getEdgeSpacer()->GetMinSize().GetWidth(), 30);
}

TEST_F(ToolBarTest, VerticalBarTakesTheSquareWidthAndCentresItsFirstButton) {
    vertical->updateButtons(24, 30.75);
    EXPECT_EQ(vertical->getButton(ToolBar::SEARCH_BUTTON_ID)->getImageSize(), wxSize(24, 24));
    // The wide icon is fitted to the square width with its proportions kept: 24 * 24 / 30.75 =
    // 18.7, cut to 18.
    EXPECT_EQ(vertical->getButton(ToolBar::UNDO_BUTTON_ID)->getImageSize(), wxSize(24, 18));
    // Agrees with centring a 24 pixel button in the height of 44 of the horizontal bar: (44 - 24)
    // / 2 = 10.
    EXPECT_EQ(vertical->getTopSpacer()->GetMinSize().GetHeight(), 10);
    // Breakpoints do not lay the vertical bar out.
    vertical->onBreakpointChange(BreakpointEvent(true, 3, 2560, false, 0, 0, false));
    EXPECT_EQ(vertical->getButton(ToolBar::SEARCH_BUTTON_ID)->getImageSize(), wxSize(24, 24));
}

TEST_F(ToolBarTest, ChangingAToolTipHotkeyRebuildsTheToolTips) {
    auto* save = bar->getButton(ToolBar::SAVE_BUTTON_ID);
    const wxString before = save->GetToolTipText();
    EXPECT_TRUE(before.StartsWith("Save project (")) << before;
    // The manager is shared by the whole process, so the old key is kept and set again at the end;
    // later tests would otherwise see the changed one.
    const wxString old = HotkeyManager::getInstance()->getHotkey(SAVE_KEY);
    HotkeyManager::getInstance()->setHotkey(SAVE_KEY, wxString::Format(KEY_FORMAT_CTRL, int('J')));
    // Read without pumping events: the tool tip has to be rebuilt within setHotkey itself. The
    // fixed text "Save project (" holds no capital J, so the match below can only come from the
    // key.
    EXPECT_NE(save->GetToolTipText(), before);
    EXPECT_TRUE(save->GetToolTipText().Contains("J")) << save->GetToolTipText();
    HotkeyManager::getInstance()->setHotkey(SAVE_KEY, old);
    EXPECT_EQ(save->GetToolTipText(), before);
}

TEST_F(ToolBarTest, RecentProjectsKeepFourNewestFirst) {
    // After the first five paths the list is e, d, c, b, since a fell out as the fifth. Adding c
    // again moves it to the front instead of listing it twice: c, e, d, b.
    for (const char* path : {"/a.vnq3", "/b.vnq3", "/c.vnq3", "/d.vnq3", "/e.vnq3", "/c.vnq3"}) bar->addPath(path, false);
    const wxArrayString paths = bar->getRecentPaths();
    ASSERT_EQ(paths.size(), 4u);
    EXPECT_EQ(paths[0], "/c.vnq3");
    EXPECT_EQ(paths[1], "/e.vnq3");
    EXPECT_EQ(paths[3], "/b.vnq3");
    EXPECT_EQ(mainPrefs->GetPref("LAST_PROJECT_01"), "/c.vnq3");
    // The other value of the flag puts the path in front as well, and the limit of four holds: x,
    // c, e, d.
    bar->addPath("/x.vnq3", true);
    EXPECT_EQ(bar->getRecentPaths()[0], "/x.vnq3");
    EXPECT_EQ(bar->getRecentPaths().size(), 4u);
}

}  // namespace
