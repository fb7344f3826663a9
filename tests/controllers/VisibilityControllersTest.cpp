/*
 * Checks two controllers that show and hide windows: one swaps a side panel for a narrow strip and
 * back, the other shows the windows registered under a selected id. The button fixture uses two
 * mirrored controllers with one hotkey, so that whichever is active does the next switch and hands
 * over to the other. Both report to one log, which counts the announced switches. The selector
 * test builds its own frame and drives the controller directly and through the selector.
 */
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include <memory>

#include "GlobalEventManager.h"
#include "HotkeyConstants.h"
#include "HotkeyManager.h"
#include "controllers/SelectorVisibilityController.h"
#include "controllers/VnButtonVisibilityController.h"
#include "gui/VnButton.h"
#include "support/GuiTestUtils.h"
#include "support/TestUtils.h"
#include "views/SelectorTab.h"

namespace {

wxKeyEvent ctrlKey(int code) {
    wxKeyEvent event(wxEVT_KEY_DOWN);
    event.m_keyCode = code;
    event.SetControlDown(true);
    return event;
}

// Counts the switches of both controllers together, since both are connected to the same log.
// Returning NEXT_SLOT lets the remaining listeners be called.
struct SwitchLog : ActionListener {
    SlotResult onSwitched(VnButtonVisibilityControllerActionSlotData) {
        ++switches;
        return NEXT_SLOT;
    }
    int switches = 0;
};

// A side panel with its collapse button and the narrow strip with its expand
// button, as the main window wires them.
class ButtonVisibilityTest : public ::testing::Test {
protected:
    void SetUp() override {
        vntest::initHotkeysOnce();
        frame = new wxFrame(nullptr, wxID_ANY, "sides", wxPoint(0, 0), wxSize(600, 300));
        sizer = new wxBoxSizer(wxHORIZONTAL);
        sidePanel = new wxPanel(frame);
        strip = new wxPanel(frame);
        collapse = new VnButton(frame, wxID_ANY, "<", wxALIGN_CENTER);
        expand = new VnButton(frame, wxID_ANY, ">", wxALIGN_CENTER);
        for (wxWindow* w : {static_cast<wxWindow*>(sidePanel), static_cast<wxWindow*>(strip),
                            static_cast<wxWindow*>(collapse), static_cast<wxWindow*>(expand)})
            sizer->Add(w, 1, wxEXPAND);
        frame->SetSizer(sizer);
        // The starting state is the expanded one, set before the controllers get their windows:
        // the panel and its button are visible, the strip and its button hidden.
        strip->Hide();
        expand->Hide();

        // Both controllers get the same key id, so the key can toggle only if the inactive one
        // ignores it.
        collapser.setKeyId(KEY_SHOW_HIDE_TEXTMANAGER);
        expander.setKeyId(KEY_SHOW_HIDE_TEXTMANAGER);
        collapser.setButtonToHide(collapse);
        collapser.addWindowToHide(sidePanel);
        collapser.setButtonToShow(expand);
        collapser.addWindowToShow(strip);
        collapser.addSizer(sizer);
        // The mirror image of the collapser: what one hides, the other shows. A window added to
        // only one of them would not come back.
        expander.setButtonToHide(expand);
        expander.addWindowToHide(strip);
        expander.setButtonToShow(collapse);
        expander.addWindowToShow(sidePanel);
        expander.addSizer(sizer);
        for (auto* c : {&collapser, &expander})
            c->connectVnButtonVisibilityControllerAction(VnButtonVisibilityControllerAction::VISIBILITY_SWITCHED,
                                                         &SwitchLog::onSwitched, &log);
        frame->Show();
    }

    // Not the opposite of expanded(): after a half-done switch both are false, so a test that
    // expects either state notices it.
    bool collapsed() const {
        return !sidePanel->IsShown() && !collapse->IsShown() && strip->IsShown() && expand->IsShown();
    }
    bool expanded() const {
        return sidePanel->IsShown() && collapse->IsShown() && !strip->IsShown() && !expand->IsShown();
    }

    wxFrame* frame = nullptr;
    wxBoxSizer* sizer = nullptr;
    wxPanel* sidePanel = nullptr;
    wxPanel* strip = nullptr;
    VnButton* collapse = nullptr;
    VnButton* expand = nullptr;
    // Declared before the controllers and so destroyed after them, as both are connected to it.
    SwitchLog log;
    VnButtonVisibilityController collapser;
    VnButtonVisibilityController expander;
};

}  // namespace

TEST_F(ButtonVisibilityTest, TheButtonSwitchesAndAnnouncesOnce) {
    // Only the controller whose button is visible is active, and each switch passes that role to
    // the other.
    EXPECT_TRUE(collapser.isActive());
    EXPECT_FALSE(expander.isActive());
    collapse->onPress();
    EXPECT_TRUE(collapsed());
    // One press, one announcement, although both controllers are connected to the log.
    EXPECT_EQ(log.switches, 1);
    EXPECT_TRUE(expander.isActive());
    expand->onPress();
    EXPECT_TRUE(expanded());
    EXPECT_EQ(log.switches, 2);

    // A direct switch announces nothing.
    collapser.hideAndShow();
    EXPECT_TRUE(collapsed());
    // Still 2: hideAndShow changes the windows just as a press does, but bypasses the
    // announcement.
    EXPECT_EQ(log.switches, 2);
}

TEST_F(ButtonVisibilityTest, TheSharedHotkeyTogglesAndIsConsumed) {
    const int toggleKey = ',';
    wxKeyEvent key = ctrlKey(toggleKey);
    // One event may cause one switch only. If the expander, made active by this switch, also took
    // the same event, the panel would open again and the log would show 2.
    EXPECT_FALSE(GlobalEventManager::handleEvent(key));
    EXPECT_TRUE(collapsed());
    EXPECT_EQ(log.switches, 1);
    wxKeyEvent again = ctrlKey(toggleKey);
    EXPECT_FALSE(GlobalEventManager::handleEvent(again));
    EXPECT_TRUE(expanded());
    EXPECT_EQ(log.switches, 2);

    // The other pair's key and plain keys pass and change nothing.
    wxKeyEvent other = ctrlKey('.');
    // True means the key was not consumed and goes on to others.
    EXPECT_TRUE(GlobalEventManager::handleEvent(other));
    wxKeyEvent plain(wxEVT_KEY_DOWN);
    plain.m_keyCode = ',';
    EXPECT_TRUE(GlobalEventManager::handleEvent(plain));
    EXPECT_TRUE(expanded());
    EXPECT_EQ(log.switches, 2);
}

TEST(SelectorVisibility, ShowsOnlyTheWindowsOfTheSelectedTab) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "pages", wxPoint(0, 0), wxSize(500, 300));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* row = new Selector<SelectiveViewSelectorTab, SelectorElement>(frame, wxID_ANY);
    auto* sideA = new wxPanel(frame);
    auto* sideB = new wxPanel(frame);
    auto* divider = new wxPanel(frame);
    sizer->Add(row, 0, wxEXPAND);
    sizer->Add(sideA, 1, wxEXPAND);
    sizer->Add(divider, 0, wxEXPAND);
    // A spacer has no window, so it can be hidden only through its sizer item.
    wxSizerItem* gap = sizer->AddSpacer(10);
    sizer->Add(sideB, 1, wxEXPAND);
    frame->SetSizer(sizer);
    frame->Show();

    SelectorElement a(278, "A"), b(280, "B"), both(279, "A and B");
    SelectorData<SelectorElement> data;
    // The list holds addresses, so the elements must outlive it.
    data.elements = {&a, &b, &both};
    row->setData(data);

    SelectorVisibilityController pages(frame);
    pages.setSelector(row);
    // sideA is registered under two ids and must stay visible when the selection moves between
    // them. The divider is a window under 280 but only a sizer item under 279.
    pages.addWindow(278, sideA);
    pages.addWindow(280, sideA);
    pages.addWindow(280, sideB);
    pages.addWindow(280, divider);
    pages.addSizerItem(280, gap);
    pages.addSizerItem(279, sizer->GetItem(divider));
    // Registered means hidden, until something is shown.
    EXPECT_FALSE(sideA->IsShown() || sideB->IsShown() || divider->IsShown() || gap->IsShown());

    // An id with sizer items only cannot be shown.
    pages.showOnly(279);
    // -1 stands for no id shown; the rejected request leaves it in place.
    EXPECT_EQ(pages.getShownId(), -1);

    pages.showOnly(278);
    EXPECT_TRUE(sideA->IsShown());
    EXPECT_FALSE(sideB->IsShown() || divider->IsShown() || gap->IsShown());

    // From here the selector drives the controller: no showOnly call is made, yet the shown id
    // follows.
    row->setSelection(280);
    EXPECT_EQ(pages.getShownId(), 280);
    EXPECT_TRUE(sideA->IsShown() && sideB->IsShown() && divider->IsShown() && gap->IsShown());

    // Back to A: side B, the divider and the gap go; side A, under both ids, stays.
    row->setSelection(278);
    EXPECT_TRUE(sideA->IsShown());
    EXPECT_FALSE(sideB->IsShown() || divider->IsShown() || gap->IsShown());
    // Showing the id that is already shown must not hide its windows.
    pages.showOnly(278);
    EXPECT_TRUE(sideA->IsShown());
}
