// The screen helpers find a window's pixels on a screenshot at the display's
// scale: run once as listed and once more with GDK_SCALE=2 (tests/CMakeLists).
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include "support/GuiTestUtils.h"
#include "support/TestUtils.h"

TEST(ScreenCrop, WindowAreaAtTheDisplayScale) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "crop", wxPoint(40, 30), wxSize(300, 200));
    // The frame stretches its only child over its client area.
    auto* back = new wxPanel(frame);
    back->SetBackgroundColour(*wxWHITE);
    auto* inner = new wxPanel(back, wxID_ANY, wxPoint(30, 20), wxSize(60, 40));
    inner->SetBackgroundColour(wxColour(200, 0, 0));
    frame->Show();
    // Painting needs a window that is really on the screen, and showing a frame takes effect only
    // as events are handled.
    ASSERT_TRUE(vntest::pumpUntil([&] { return inner->IsShownOnScreen(); }));
    frame->Refresh();
    frame->Update();
    // Leaves time for the painted content to reach the display before the screenshot is taken.
    vntest::pumpEvents(150);

    vntest::TempDir tmp;
    const wxImage screen = vntest::grabScreen((tmp.path() / "screen.png").string());
    ASSERT_TRUE(screen.IsOk());
    const double scale = inner->GetContentScaleFactor();
    const wxImage crop = vntest::cropToWindow(screen, inner);
    ASSERT_TRUE(crop.IsOk());
    // The screenshot counts device pixels: at scale 2 the 60 x 40 panel covers 120 x 80 of them.
    // All corners are checked, because a crop shifted by one pixel would show white along an edge.
    EXPECT_EQ(crop.GetSize(), wxSize(static_cast<int>(60 * scale), static_cast<int>(40 * scale)));
    const wxColour red(200, 0, 0);
    for (const wxPoint corner : {wxPoint(0, 0), wxPoint(crop.GetWidth() - 1, 0), wxPoint(0, crop.GetHeight() - 1),
                                 wxPoint(crop.GetWidth() - 1, crop.GetHeight() - 1)})
        EXPECT_EQ(wxColour(crop.GetRed(corner.x, corner.y), crop.GetGreen(corner.x, corner.y),
                           crop.GetBlue(corner.x, corner.y)),
                  red)
            << corner.x << "," << corner.y;
    // These points are in window units and not in screenshot pixels. (59, 39) is the last point of
    // the panel, while x 60 and y 40 already fall on the white parent.
    EXPECT_EQ(vntest::colourOnScreen(screen, inner, wxPoint(59, 39)), red);
    EXPECT_EQ(vntest::colourOnScreen(screen, inner, wxPoint(60, 20)), *wxWHITE);
    EXPECT_EQ(vntest::colourOnScreen(screen, inner, wxPoint(30, 40)), *wxWHITE);
    frame->Destroy();
    // Destroy() only schedules the deletion of a frame; handling events carries it out before the
    // next test.
    vntest::pumpEvents(10);
}
