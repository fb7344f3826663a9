// Frames under a window manager on a busy machine: the program is slow to
// take in what the display tells it, and hides a frame that the window
// manager has put on the screen before it has heard so.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "dialogs/VnLastFilesMenuPopup.h"
#include "dialogs/VnMenuPopup.h"
#include "mainframe/ToolBar.h"
#include "panels/TextManager.h"
#include "support/RealDialogs.h"
#include "support/RealMainWindow.h"
#include "utils/gui/FramePlace.h"

#include <gtk/gtk.h>

namespace {

class SlowWindowManager : public vntest::WithWindowManager<vntest::RealMainWindow> {};

// A menu hidden before the program has heard that the window manager put it
// on the screen stays hidden when it hears so: the program does not take it
// for shown again, it does not stand over the main window, the keyboard stays
// with the main window, and the menu opens again at the next try.
TEST_F(SlowWindowManager, AMenuHiddenBeforeItCameStaysHidden) {
    const struct {
        const char* name;
        std::function<VnMenuPopup*()> menu;
    } cases[] = {
        {"the load menu", [&] { return frame->getToolBar()->getLoadMenu(); }},
        {"the new-text menu", [&] { return frame->getTextManager()->getNewTextMenu(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VnMenuPopup* menu = c.menu();
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(vntest::pumpUntil([&] { return vntest::hasDisplayFocus(frame); }, WAIT))
            << "the main window does not have the keyboard";
        bool takenForShown = false;
        const auto onShow = [&](wxShowEvent& event) {
            if (event.IsShown()) takenForShown = true;
            event.Skip();
        };
        menu->open();
        // The toolkit asks the display to map the menu (the first time once
        // it knows the window manager's frame)...
        ASSERT_TRUE(vntest::pumpUntil([&] { return gtk_widget_get_mapped(menu->GetHandle()); }, WAIT));
        // ...and the display's word that the manager has put it there is
        // asked for without taking in any event.
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(WAIT);
        while (!FramePlace::isOnScreen(menu) && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_TRUE(FramePlace::isOnScreen(menu)) << "the window manager did not put the menu on the screen";
        menu->Hide();
        menu->Bind(wxEVT_SHOW, onShow);
        // The toolkit hears that the menu came.
        EXPECT_TRUE(vntest::pumpUntil([&] { return takenForShown; }, WAIT)) << "the toolkit never heard of the menu";
        menu->Unbind(wxEVT_SHOW, onShow);
        EXPECT_TRUE(vntest::pumpUntil([&] { return !menu->IsShown() && !FramePlace::isOnScreen(menu); }, WAIT))
            << "the menu stands on the screen; taken for shown: " << menu->IsShown();
        EXPECT_TRUE(vntest::pumpUntil([&] { return vntest::hasDisplayFocus(frame); }, WAIT))
            << "the keyboard left the main window";

        menu->open();
        EXPECT_TRUE(vntest::pumpUntil([&] { return menu->IsShown() && FramePlace::isOnScreen(menu); }, WAIT))
            << "the menu does not open again";
        menu->Hide();
        EXPECT_TRUE(vntest::pumpUntil([&] { return !FramePlace::isOnScreen(menu); }, WAIT));
    }
}

}  // namespace
