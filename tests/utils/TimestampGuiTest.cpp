#include <gtest/gtest.h>
#include <wx/dcmemory.h>

#include "support/GuiTestUtils.h"
#include "utils/Timestamp.h"

namespace {

const wxColour ACCENT(247, 107, 50);

struct Canvas {
    wxBitmap bmp{200, 60, 24};
    wxMemoryDC dc;
    Canvas() {
        dc.SelectObject(bmp);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.SetTextForeground(*wxBLACK);
    }
    wxRect accentBox;
    // Counts pixels of the accent colour (within a small tolerance) and dark
    // pixels; accentBox gets the bounding box of the accent pixels.
    std::pair<int, int> count() {
        dc.SelectObject(wxNullBitmap);
        const wxImage img = bmp.ConvertToImage();
        int accent = 0, dark = 0;
        for (int y = 0; y < img.GetHeight(); ++y)
            for (int x = 0; x < img.GetWidth(); ++x) {
                const int r = img.GetRed(x, y), g = img.GetGreen(x, y), b = img.GetBlue(x, y);
                if (std::abs(r - ACCENT.Red()) < 4 && std::abs(g - ACCENT.Green()) < 4 && std::abs(b - ACCENT.Blue()) < 4)
                {
                    ++accent;
                    accentBox.Union(wxRect(x, y, 1, 1));
                }
                if (r < 100 && g < 100 && b < 100) ++dark;
            }
        return {accent, dark};
    }
};

}  // namespace

TEST(TimestampRender, FlagsDecideWhatIsDrawn) {
    wxFont font(wxFontInfo(12));
    {
        Canvas c;
        Timestamp t(3723456);
        t.render(&c.dc, true, font, wxPoint(5, 5), false);
        EXPECT_GT(t.getSize().x, 0);
        EXPECT_GT(t.getSize().y, 0);
        const auto [accent, dark] = c.count();
        EXPECT_EQ(accent, 0);
        EXPECT_EQ(dark, 0);
    }
    {
        Canvas c;
        Timestamp t(3723456);
        t.render(&c.dc, true, font, wxPoint(5, 5), true);
        const auto [accent, dark] = c.count();
        // The measured rectangle at the point, no margin (the renderer may
        // soften a few corner pixels).
        EXPECT_EQ(c.accentBox, wxRect(wxPoint(5, 5), t.getSize()));
        EXPECT_GT(accent, t.getSize().x * t.getSize().y * 95 / 100);
        EXPECT_EQ(dark, 0);                                // no text
    }
    {
        Canvas c;
        Timestamp t(3723456);
        t.render(&c.dc, false, font, wxPoint(5, 5), false);
        EXPECT_EQ(t.getSize(), wxSize(-1, -1));  // not measured
        const auto [accent, dark] = c.count();
        EXPECT_EQ(accent, 0);
        EXPECT_GT(dark, 0);
    }
    {
        Canvas c;
        Timestamp t(3723456);
        t.render(&c.dc, false, font, wxPoint(5, 5), true);
        const auto [accent, dark] = c.count();
        EXPECT_GT(accent, 0);
        EXPECT_GT(dark, 0);  // text over the background
    }
}
