/*
 * Runs view switches in a real test frame and checks what a switch must keep: the order of leaving
 * and activating, the hotkeys, the focus, the panel modes and the requests to open an item. The
 * fixture sets up the project and the hotkeys before the frame, and takes the frame down before
 * the project. Tests change the view through the selector, a key event or a panel's notification,
 * then read the result from the views, the focus or the modes. Switches within a test build on
 * each other, so the order of the steps counts.
 */
#include <gtest/gtest.h>
#include <wx/textctrl.h>

#include <memory>
#include <string>
#include <vector>

#include "GlobalEventManager.h"
#include "HotkeyManager.h"
#include "controllers/ViewSelectorViewAreaController.h"
#include "panels/CodeManager.h"
#include "panels/GroupManager.h"
#include "panels/PanelModes.h"
#include "panels/TextManager.h"
#include "support/GuiProjectFixture.h"
#include "support/TestUtils.h"
#include "support/ViewTestFrame.h"
#include "utils/gui/GuiUtils.h"
#include "views/SelectiveViewArea.h"
#include "views/TableViewArea.h"
#include "views/TextViewArea.h"
#include "views/ViewPanelArea.h"
#include "views/ViewSelector.h"

namespace {

// Sets the modifiers explicitly, so the result does not depend on the real keyboard;
// keyDown(WXK_F2, true) stands for Ctrl+F2 without Shift.
wxKeyEvent keyDown(int code, bool ctrl, bool shift = false) {
    wxKeyEvent event(wxEVT_KEY_DOWN);
    event.m_keyCode = code;
    event.SetControlDown(ctrl);
    event.SetShiftDown(shift);
    return event;
}

class ViewSwitchingTest : public vntest::GuiProjectFixture {
protected:
    void SetUp() override {
        GuiProjectFixture::SetUp();
        vntest::initHotkeysOnce();
        frame = new vntest::ViewTestFrame();
        frame->Show();
        vntest::pumpEvents(20);
    }
    // The panels leave the preference store, which goes with the fixture.
    void TearDown() override {
        // Destroy only queues a top-level window for deletion. Pumping events afterwards lets the
        // deletion run while the project still exists.
        frame->Destroy();
        vntest::pumpEvents(10);
        GuiProjectFixture::TearDown();
    }

    ViewAreaBase* view(int id) const { return frame->viewPanel->getView(id); }
    // Each of the three view types is asked through its own isActive. A view of any other type, or
    // a null one, yields false, so false says something only about the text, selection and table
    // views.
    bool isActive(int id) const {
        ViewAreaBase* area = view(id);
        if (auto* text = dynamic_cast<TextViewArea*>(area)) return text->isActive();
        if (auto* selection = dynamic_cast<SelectiveViewArea*>(area)) return selection->isActive();
        if (auto* table = dynamic_cast<TableViewArea*>(area)) return table->isActive();
        return false;
    }
    // Focus changes can arrive with later events, so this pumps until the window has the focus
    // instead of asking once.
    bool focusIs(wxWindow* window) {
        return vntest::pumpUntil([window] { return wxWindow::FindFocus() == window; });
    }

    // As a member it is constructed before SetUp runs and destroyed after TearDown has taken the
    // frame down.
    vntest::UiTextsAndPrefs texts;
    // Not a smart pointer, because wxWidgets deletes the window itself after Destroy.
    vntest::ViewTestFrame* frame = nullptr;
};

}  // namespace

TEST_F(ViewSwitchingTest, TheOldViewIsLeftBeforeTheNewOneIsActivatedAndShown) {
    // At start-up the text view is active and shown, and nothing else.
    EXPECT_TRUE(isActive(ViewId::TEXT));
    EXPECT_EQ(frame->viewPanel->getShownView(), view(ViewId::TEXT));
    // The panel and the switcher each report a current view, and the two must agree.
    EXPECT_EQ(frame->viewSwitcher->getCurrentView(), view(ViewId::TEXT));

    // When the table view is shown it is active already and the text view is not.
    auto seen = std::make_shared<std::vector<std::string>>();
    // The handler stays bound after the test body has ended, until the view is destroyed in
    // TearDown. It therefore shares ownership of the list instead of referring to a local that is
    // gone by then.
    view(ViewId::TABLE)->Bind(wxEVT_SHOW, [this, seen](wxShowEvent& e) {
        // The event is also sent for hiding, which is not recorded.
        if (e.IsShown())
            seen->push_back(std::string(isActive(ViewId::TABLE) ? "table active" : "table inactive") +
                           (isActive(ViewId::TEXT) ? ", text active" : ", text left"));
        e.Skip();
    });
    frame->viewSelector->setSelectedView(ViewId::TABLE);
    // Exactly one entry: a second show event, or activation that comes after showing, would fail
    // here.
    EXPECT_EQ(*seen, std::vector<std::string>{"table active, text left"});
    EXPECT_TRUE(view(ViewId::TABLE)->IsShown());
    EXPECT_FALSE(view(ViewId::TEXT)->IsShown());
    EXPECT_FALSE(isActive(ViewId::TEXT));
}

TEST_F(ViewSwitchingTest, ViewHotkeysSelectTheirViewAndAreConsumed) {
    struct Case {
        wxKeyEvent key;
        int viewId;
    };
    // The order matters for Tab, which moves on from the view the case before it selected: F6
    // selects 273, Ctrl+Tab goes to 283 and Ctrl+Shift+Tab returns to 273. The second Ctrl+F1
    // finds 283 already selected and must still be consumed.
    const Case cases[] = {
        {keyDown(WXK_F2, true), 275},        {keyDown(WXK_F3, true), 285},        {keyDown(WXK_F4, true), 281},
        {keyDown(WXK_F5, true), 269},        {keyDown(WXK_F6, true), 273},        {keyDown(WXK_TAB, true), 283},
        {keyDown(WXK_TAB, true, true), 273}, {keyDown(WXK_F1, true), 283},        {keyDown(WXK_F1, true), 283},
        {keyDown(WXK_TAB, true, true), 273},
    };
    for (const auto& c : cases) {
        // A copy, because the cases are const and the event object has to be set.
        wxKeyEvent key(c.key);
        key.SetEventObject(frame->codeManager);
        // False means the key was consumed and goes no further.
        EXPECT_FALSE(GlobalEventManager::handleEvent(key)) << c.viewId;
        EXPECT_EQ(frame->viewSelector->getSelectedViewId(), c.viewId);
    }
    // Other keys pass unchanged.
    for (wxKeyEvent key : {keyDown(WXK_F1, false), keyDown('A', true), keyDown(WXK_TAB, false)}) {
        EXPECT_TRUE(GlobalEventManager::handleEvent(key));
    }
    // 273 is what the last case of the table selected, so none of the three keys moved the
    // selection.
    EXPECT_EQ(frame->viewSelector->getSelectedViewId(), 273);
}

TEST_F(ViewSwitchingTest, FocusGoesToTheFixedTheRememberedOrTheViewsWindow) {
    auto* editor = new wxTextCtrl(view(ViewId::TEXT), wxID_ANY);
    view(ViewId::TEXT)->setFocusWindow(editor);
    auto* first = new wxTextCtrl(view(ViewId::SELECTION), wxID_ANY);
    auto* second = new wxTextCtrl(view(ViewId::SELECTION), wxID_ANY);
    view(ViewId::SELECTION)->setFocusWindow(first);
    auto* field = new wxTextCtrl(view(ViewId::SEARCH), wxID_ANY);
    auto* other = new wxTextCtrl(view(ViewId::SEARCH), wxID_ANY);
    // Unlike a window given to setFocusWindow, this one wins over the window remembered from the
    // last visit.
    view(ViewId::SEARCH)->setFixedFocusWindow(field);
    // The focus checks need the frame to be the one that receives input.
    frame->Raise();
    vntest::pumpEvents(20);

    ViewSelector* selector = frame->viewSelector;
    selector->setSelectedView(ViewId::SELECTION);
    EXPECT_TRUE(focusIs(first));
    second->SetFocus();
    // An assertion, since the return to this view proves nothing unless second really had the
    // focus when the view was left.
    ASSERT_TRUE(focusIs(second));
    selector->setSelectedView(ViewId::TEXT);
    EXPECT_TRUE(focusIs(editor));
    selector->setSelectedView(ViewId::SELECTION);
    EXPECT_TRUE(focusIs(second));  // remembered

    // The search view's field, whatever was focused when it was left.
    selector->setSelectedView(ViewId::SEARCH);
    EXPECT_TRUE(focusIs(field));
    other->SetFocus();
    ASSERT_TRUE(focusIs(other));
    selector->setSelectedView(ViewId::TEXT);
    selector->setSelectedView(ViewId::SEARCH);
    EXPECT_TRUE(focusIs(field));

    // A remembered window that is gone: the view's own focus window.
    selector->setSelectedView(ViewId::SELECTION);
    ASSERT_TRUE(focusIs(second));
    selector->setSelectedView(ViewId::TEXT);
    // A child window is deleted at once, so second dangles from here on and must not be used
    // again. It was the remembered window, which makes first the expected fallback.
    second->Destroy();
    selector->setSelectedView(ViewId::SELECTION);
    EXPECT_TRUE(focusIs(first));

    // Disabled windows get no keys: a disabled focus window, or one that
    // was disabled while the view was left, is passed over for a window of
    // the view that gets them.
    auto takesKeysIn = [&](int id, wxWindow* passedOver) {
        // No particular window is expected, so there is none to wait for; a fixed amount of
        // pumping is used instead of focusIs.
        vntest::pumpEvents(20);
        wxWindow* focus = wxWindow::FindFocus();
        // Being inside the view rules out focus that stayed behind in the view just left.
        return focus && focus != passedOver && focus->IsEnabled() && focus->IsShownOnScreen() &&
               GuiUtils::isChildOf(view(id), focus);
    };
    // first is both the view's own focus window and the one focused now, so remembering it and
    // falling back to it must both be ruled out.
    first->Disable();
    selector->setSelectedView(ViewId::TEXT);
    selector->setSelectedView(ViewId::SELECTION);
    EXPECT_TRUE(takesKeysIn(ViewId::SELECTION, first));
    // Disabled while the selection view is shown, so the text view meets the change only when it
    // is selected again.
    editor->Disable();
    selector->setSelectedView(ViewId::TEXT);
    EXPECT_TRUE(takesKeysIn(ViewId::TEXT, editor));
}

TEST_F(ViewSwitchingTest, PanelModesFollowTheSelectedView) {
    constexpr int single = PanelModeBits::SINGLE_SELECTION, multi = PanelModeBits::MULTI_SELECTION,
                  byClick = PanelModeBits::SELECT_ON_CLICK;
    // Masks out the other mode bits, so that the comparisons hold whatever else a panel has set.
    auto bits = [](int mode) { return mode & (single | multi | byClick); };
    // For the group and text panels the click bit is left out and stays unchecked.
    auto selectionBits = [](int mode) { return mode & (single | multi); };

    // Start-up: text view.
    EXPECT_EQ(bits(frame->codeManager->getMode()), single);
    // Zero means neither single nor multiple selection is on.
    EXPECT_EQ(selectionBits(frame->groupManager->getMode()), 0);
    EXPECT_EQ(selectionBits(frame->textManager->getMode()), single);

    frame->viewSelector->setSelectedView(ViewId::TABLE);
    EXPECT_EQ(bits(frame->codeManager->getMode()), multi | byClick);
    EXPECT_EQ(selectionBits(frame->groupManager->getMode()), multi);
    EXPECT_EQ(selectionBits(frame->textManager->getMode()), multi);

    // The group view's switch leaves the text list to the group view, which
    // locks it while no group is shown (the list edits the shown group's
    // members).
    frame->viewSelector->setSelectedView(ViewId::GROUP);
    EXPECT_EQ(bits(frame->codeManager->getMode()), single);
    EXPECT_EQ(selectionBits(frame->groupManager->getMode()), single);
    EXPECT_EQ(selectionBits(frame->textManager->getMode()), 0);
    // Checked separately because the mask above drops the lock bit.
    EXPECT_TRUE(frame->textManager->isInMode(PanelModeBits::SELECTION_LOCKED));

    frame->viewSelector->setSelectedView(ViewId::SUMMARY);
    EXPECT_EQ(bits(frame->codeManager->getMode()), single | byClick);
    EXPECT_EQ(selectionBits(frame->groupManager->getMode()), single);
    EXPECT_EQ(selectionBits(frame->textManager->getMode()), single);

    // The coding bit is left alone.
    frame->codeManager->setMode(frame->codeManager->getMode() | 1);
    // The switch has to merge its bits into the mode; writing only the view's own bits would clear
    // the one just set.
    frame->viewSelector->setSelectedView(ViewId::SEARCH);
    EXPECT_EQ(frame->codeManager->getMode() & 1, 1);
}

TEST_F(ViewSwitchingTest, OpenRequestsSelectTheirViews) {
    auto* selection = dynamic_cast<SelectiveViewArea*>(view(ViewId::SELECTION));
    ASSERT_NE(selection, nullptr);
    // The request comes while another view is selected, so it changes both the view and the tab.
    frame->codeManager->notifyCodeManagerAction(CodeManagerAction::OPEN_CODE);
    EXPECT_EQ(frame->viewSelector->getSelectedViewId(), 275);
    EXPECT_EQ(selection->getActiveTab(), 278);

    // Already in the selection view: the tab stays where the user put it.
    selection->setActiveTab(279);
    // The same request again, now with its view selected: resetting the tab would bring back 278.
    frame->codeManager->notifyCodeManagerAction(CodeManagerAction::OPEN_CODE);
    EXPECT_EQ(selection->getActiveTab(), 279);

    frame->textManager->notifyTextManagerAction(TextManagerAction::OPEN_TEXT);
    EXPECT_EQ(frame->viewSelector->getSelectedViewId(), 283);
    frame->groupManager->notifyGroupManagerAction(GroupManagerAction::OPEN_GROUP);
    EXPECT_EQ(frame->viewSelector->getSelectedViewId(), 285);
}
