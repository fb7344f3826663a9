// Runs on the normal test display and once more with GDK_SCALE=2 (see
// tests/CMakeLists.txt): whatever the display's content scale, icons are
// rasterised at device pixels and outlines cover whole device pixels.
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include <cstdlib>
#include <string>

#include "gui/VnButton.h"
#include "gui/VnDialog.h"
#include "support/GuiTestUtils.h"
#include "support/TestUtils.h"

namespace {

// A black square from 4.5 to 13.5: its edges fall on half logical pixels,
// which are whole device pixels only when the icon is rendered for the display.
const std::string HALF_PIXEL_SQUARE = R"SVG(<?xml version="1.0" encoding="UTF-8"?>
<svg width="18px" height="18px" viewBox="0 0 18 18" version="1.1" xmlns="http://www.w3.org/2000/svg">
  <rect fill="#000000" x="4.5" y="4.5" width="9" height="9"></rect>
</svg>
)SVG";

int expectedScale() {
    const char* env = std::getenv("GDK_SCALE");
    return env && std::string(env) == "2" ? 2 : 1;
}

class HighDensity : public ::testing::Test {
protected:
    void SetUp() override {
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
        frame = new wxFrame(nullptr, wxID_ANY, "density", wxPoint(20, 20), wxSize(300, 200));
        panel = new wxPanel(frame);
        panel->SetBackgroundColour(*wxWHITE);
        auto* sizer = new wxBoxSizer(wxHORIZONTAL);
        icon = new VnButton(panel, wxID_ANY, wxSize(18, 18), HALF_PIXEL_SQUARE, wxALIGN_CENTER);
        icon->setOpacityStandard(100);
        text = new VnButton(panel, wxID_ANY, "Outline", wxALIGN_CENTER);
        text->setInnerClr(*wxWHITE);
        text->setBorderClr(*wxBLACK);
        sizer->Add(icon, 0, wxALL, 10);
        sizer->Add(text, 0, wxALL, 10);
        panel->SetSizer(sizer);
        frame->Show();
        frame->Layout();
        ASSERT_TRUE(vntest::pumpUntil([&] { return icon->IsShownOnScreen() && text->GetSize().x > 0; }));
        vntest::pumpEvents(100);
    }

    // The screen in device pixels.
    wxImage screen(const std::string& name) {
        const std::string path = (dir.path() / (name + ".png")).string();
        EXPECT_TRUE(vntest::takeScreenshot(path));
        vntest::screenshotIfRequested(name + "-scale" + std::to_string(expectedScale()));
        wxImage image;
        EXPECT_TRUE(image.LoadFile(path, wxBITMAP_TYPE_PNG));
        return image;
    }
    static int grey(const wxImage& image, int x, int y) { return image.GetRed(x, y); }

    vntest::TempDir dir;
    wxFrame* frame = nullptr;
    wxPanel* panel = nullptr;
    VnButton* icon = nullptr;
    VnButton* text = nullptr;
};

}  // namespace

TEST_F(HighDensity, IconsAreRasterisedAtDevicePixels) {
    const int s = expectedScale();
    ASSERT_EQ(icon->getContentScale(), s);
    const wxImage image = screen("high-density-icon");
    ASSERT_TRUE(image.IsOk());
    const wxPoint origin = icon->GetScreenPosition() * s;  // the icon fills the button
    const int middle = origin.y + 9 * s;
    // The square's left edge lies at 4.5 logical pixels: device column 9 at
    // scale 2 is black and column 8 white; at scale 1 column 4 is half grey.
    if (s == 2) {
        EXPECT_GE(grey(image, origin.x + 8, middle), 240);
        EXPECT_LE(grey(image, origin.x + 9, middle), 15);
        EXPECT_LE(grey(image, origin.x + 26, middle), 15);
        EXPECT_GE(grey(image, origin.x + 27, middle), 240);
    } else {
        EXPECT_GE(grey(image, origin.x + 3, middle), 240);
        EXPECT_LE(grey(image, origin.x + 5, middle), 15);
    }
}

TEST_F(HighDensity, OutlinesAreEvenOnEverySide) {
    const int s = expectedScale();
    auto* dialog = new VnDialog(frame, wxID_ANY, wxDefaultPosition, wxSize(120, 80), false, 0);
    dialog->setBackgroundColour(*wxWHITE);
    dialog->setPadding(BaseSize<int>(10));
    dialog->Show();
    dialog->Layout();
    dialog->SetPosition(wxPoint(40, 200));
    ASSERT_TRUE(vntest::pumpUntil([&] { return dialog->IsShownOnScreen(); }));
    vntest::pumpEvents(150);
    const wxImage image = screen("high-density-outlines");
    ASSERT_TRUE(image.IsOk());

    struct Case {
        const char* name;
        wxWindow* window;
        int border;  // grey value of the outline
    };
    for (const Case& c : {Case{"button", text, 0}, Case{"dialog", dialog, 207}}) {
        const wxRect r(c.window->GetScreenPosition() * s, c.window->GetSize() * s);
        const int midX = r.x + r.width / 2, midY = r.y + r.height / 2;
        auto isBorder = [&](int x, int y) { return std::abs(grey(image, x, y) - c.border) <= 8; };
        // Each side: exactly s device pixels of outline, then the fill.
        for (int i = 0; i < s; ++i) {
            EXPECT_TRUE(isBorder(r.x + i, midY)) << c.name << " left " << i;
            EXPECT_TRUE(isBorder(r.GetRight() - i, midY)) << c.name << " right " << i;
            EXPECT_TRUE(isBorder(midX, r.y + i)) << c.name << " top " << i;
            EXPECT_TRUE(isBorder(midX, r.GetBottom() - i)) << c.name << " bottom " << i;
        }
        EXPECT_GE(grey(image, r.x + s, midY), 240) << c.name << " left";
        EXPECT_GE(grey(image, r.GetRight() - s, midY), 240) << c.name << " right";
        EXPECT_GE(grey(image, midX + 1, r.y + s), 240) << c.name << " top";
        EXPECT_GE(grey(image, midX + 1, r.GetBottom() - s), 240) << c.name << " bottom";
    }
}
