#include <gtest/gtest.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include "gui/HeldKey.h"
#include "support/DisplayRoundTrips.h"
#include "support/GuiTestUtils.h"

// The key goes down and up on the display (through its test extension) with
// no window of this program open, so none has the focus: the watch learns of
// it from the events of the next turns of the event loop, without asking.
TEST(HeldKey, FollowsPressAndReleaseWithoutAskingTheDisplay) {
    wxUIActionSimulator keys;
    const auto down = [] { return wxGetKeyState(WXK_ESCAPE); };

    // Held before the watch starts: known at once.
    keys.KeyDown(WXK_ESCAPE);
    ASSERT_TRUE(vntest::pumpUntil(down, 2000));
    {
        const HeldKey escape(WXK_ESCAPE);
        EXPECT_TRUE(escape.isHeld());
        keys.KeyUp(WXK_ESCAPE);
        ASSERT_TRUE(vntest::pumpUntil([] { return !wxGetKeyState(WXK_ESCAPE); }, 2000));
        // The display has told the program; one turn hands it to the watch.
        wxYield();
        EXPECT_FALSE(escape.isHeld());
    }

    const HeldKey escape(WXK_ESCAPE);
    EXPECT_FALSE(escape.isHeld());
    // Another key changes nothing.
    keys.KeyDown(WXK_SPACE);
    keys.KeyUp(WXK_SPACE);
    vntest::pumpEvents(20);
    EXPECT_FALSE(escape.isHeld());

    keys.KeyDown(WXK_ESCAPE);
    ASSERT_TRUE(vntest::pumpUntil(down, 2000));
    wxYield();
    const long before = vntest::displayRoundTrips();
    for (int i = 0; i < 100; ++i) EXPECT_TRUE(escape.isHeld());
    EXPECT_EQ(vntest::displayRoundTrips() - before, 0);
    keys.KeyUp(WXK_ESCAPE);
    EXPECT_TRUE(vntest::pumpUntil([&escape] { return !escape.isHeld(); }, 2000));
}
