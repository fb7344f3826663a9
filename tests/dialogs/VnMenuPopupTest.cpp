/*
 * Drives real popup menus inside a shown frame and checks what the owner panel receives and which
 * windows are visible. Each test builds its menus on the fixture's panel, whose button handler
 * records the ids that arrive. Presses and window destruction take effect through the event loop,
 * so the tests pump events before checking such results.
 */
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include <vector>

#include "dialogs/VnMenuPopup.h"
#include "gui/VnButton.h"
#include "style/SharedIcons.h"
#include "support/GuiTestUtils.h"

namespace {
struct MenuTest : ::testing::Test {
    void SetUp() override {
        frame = new wxFrame(nullptr, wxID_ANY, "owner", wxPoint(100, 100), wxSize(400, 300));
        owner = new wxPanel(frame, wxID_ANY, wxPoint(0, 0), wxSize(400, 300));
        // Visibility is sampled while the event is being handled, which lets a test prove the menu
        // was already hidden by then. The null check covers tests that keep their menus in local
        // variables.
        owner->Bind(wxEVT_BUTTON, [this](wxCommandEvent& e) {
            received.push_back(e.GetId());
            menuShownWhenReceived = menu && menu->IsShown();
        });
        frame->Show();
        vntest::pumpEvents(30);
    }
    void TearDown() override {
        // wxWidgets deletes a destroyed top-level window later, from the event loop, hence the
        // pumping afterwards.
        frame->Destroy();
        vntest::pumpEvents(10);
    }
    // Returns the first item with this id, or null when none has it or that item is not a
    // VnButton.
    VnButton* entry(VnMenuPopup* m, int id) {
        for (wxWindow* w : m->getMenuItems())
            if (w->GetId() == id) return dynamic_cast<VnButton*>(w);
        return nullptr;
    }
    wxFrame* frame = nullptr;
    wxPanel* owner = nullptr;
    VnMenuPopup* menu = nullptr;
    std::vector<int> received;
    // Starts as true so that expecting false fails unless the handler really ran.
    bool menuShownWhenReceived = true;
};
}  // namespace

TEST_F(MenuTest, ChosenEntryClosesTheMenuAndReachesTheOwner) {
    menu = new VnMenuPopup(owner);
    menu->addMenuItem("Open", 301, "open a file");
    menu->addMenuItem("Delete", ICON_DELETE_RED, 302, "");
    menu->SetPosition(wxPoint(150, 150));
    menu->open();
    ASSERT_TRUE(menu->IsShown());
    entry(menu, 302)->onPress();
    ASSERT_TRUE(vntest::pumpUntil([&] { return !received.empty(); }, 1000));
    EXPECT_EQ(received, std::vector<int>{302});
    EXPECT_FALSE(menuShownWhenReceived);
    // The choice reaches the owner as a button event only; the dialog result still reads as
    // cancelled.
    EXPECT_EQ(menu->getResultId(), VnDialog::RESULT_CANCELLED);
}

TEST_F(MenuTest, OneOpenMenuAtATime) {
    auto* first = new VnMenuPopup(owner);
    first->addMenuItem("One", 311, "");
    auto* second = new VnMenuPopup(owner);
    second->addMenuItem("Two", 312, "");
    first->open();
    EXPECT_TRUE(first->IsShown());
    second->open();
    EXPECT_TRUE(second->IsShown());
    EXPECT_FALSE(first->IsShown());
    first->Destroy();
    second->Destroy();
    vntest::pumpEvents(10);
    // Destroyed menus must also have left the shared popup list.
    for (VnMenuPopup* m : VnMenuPopup::getPopups()) EXPECT_TRUE(m != first && m != second);
}

TEST_F(MenuTest, SeparatorsRemovalAndEnabling) {
    menu = new VnMenuPopup(owner);
    menu->addSeparator(400);  // nothing on an empty menu
    EXPECT_TRUE(menu->getMenuItems().empty());
    menu->prependSeparator(401);
    ASSERT_EQ(menu->getMenuItems().size(), 1u);
    menu->addMenuItem("A", 320, "");
    menu->addSeparator(VnMenuPopup::SEPARATOR_ID);
    menu->addMenuItem("B", 321, "");
    // The id 321 is used twice on purpose: removing it later must take both entries, leaving 4 of
    // 6 items.
    menu->addMenuItem("C", 321, "");
    menu->addSeparator(402);
    menu->open();
    const auto& items = menu->getMenuItems();
    ASSERT_EQ(items.size(), 6u);
    EXPECT_TRUE(items[0]->IsShown());   // at the top: stays
    EXPECT_TRUE(items[2]->IsShown());   // between entries: stays
    EXPECT_FALSE(items[5]->IsShown());  // the last: hidden

    menu->enableItem(320, false);
    EXPECT_FALSE(entry(menu, 320)->IsEnabled());
    menu->removeMenuItems(321);
    EXPECT_EQ(menu->getMenuItems().size(), 4u);
    EXPECT_EQ(entry(menu, 321), nullptr);
    menu->removeMenuItems(402);
    // The removed id still counts as a separator id.
    menu->addMenuItem("D", 402, "");
    menu->open();
    EXPECT_FALSE(menu->getMenuItems().back()->IsShown());
}

TEST_F(MenuTest, ClickModeOpensUnderTheOpenerAndClosesOnTheSecondClick) {
    auto* opener = new VnButton(owner, 330, wxString("Menu"), 0);
    opener->SetSize(40, 60, 120, 30);
    menu = new VnMenuPopup(owner);
    menu->addMenuItem("Entry", 331, "");
    menu->assign(opener, false);
    vntest::pumpEvents(20);
    opener->onPress();
    ASSERT_TRUE(vntest::pumpUntil([&] { return menu->IsShown(); }, 1000));
    const wxPoint at = opener->GetScreenPosition();
    // With an opener of 120 by 30, the offset is half its width and its height less one pixel.
    EXPECT_EQ(menu->GetPosition(), wxPoint(at.x + 60, at.y + 29));
    opener->onPress();
    EXPECT_TRUE(vntest::pumpUntil([&] { return !menu->IsShown(); }, 1000));
}
