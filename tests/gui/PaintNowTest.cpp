#include <gtest/gtest.h>
#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/panel.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "gui/PaintNow.h"
#include "support/DisplayRoundTrips.h"
#include "support/GuiTestUtils.h"
#include "support/TestUtils.h"

namespace {

// A panel that paints itself in one colour and counts its paints.
struct Swatch {
    Swatch() {
        frame = new wxFrame(nullptr, wxID_ANY, "paint now", wxPoint(40, 40), wxSize(300, 200));
        panel = new wxPanel(frame, wxID_ANY, wxPoint(0, 0), wxSize(200, 100));
        panel->SetBackgroundStyle(wxBG_STYLE_PAINT);
        // Owned by the handler: the panel may still paint after the test.
        panel->Bind(wxEVT_PAINT, [state = state](wxPaintEvent&) {
            ++state->paints;
            wxPaintDC dc(state->panel);
            dc.SetBrush(wxBrush(state->colour));
            dc.SetPen(*wxTRANSPARENT_PEN);
            dc.DrawRectangle(state->panel->GetClientRect());
        });
        state->panel = panel;
        frame->Show();
        vntest::pumpEvents(50);
    }
    ~Swatch() { frame->Destroy(); }
    struct State {
        wxPanel* panel = nullptr;
        wxColour colour = *wxRED;
        int paints = 0;
    };
    std::shared_ptr<State> state = std::make_shared<State>();
    wxFrame* frame = nullptr;
    wxPanel* panel = nullptr;
};

// The panel's centre as another client of the display sees it now, without
// letting this program run its events first.
wxColour seenByAnotherClient(const wxPanel* panel, const std::string& pngPath) {
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    const std::string cmd = "import -window root '" + pngPath + "' >/dev/null 2>&1";
    if (std::system(cmd.c_str()) != 0) return wxNullColour;
    const wxImage screen(pngPath, wxBITMAP_TYPE_PNG);
    if (!screen.IsOk()) return wxNullColour;
    return vntest::colourOnScreen(screen, panel, wxPoint(100, 50));
}

}  // namespace

TEST(PaintNow, PaintsInsideTheCallWithoutWaitingOnTheDisplay) {
    Swatch swatch;
    vntest::TempDir dir;
    const std::string png = dir.file("screen.png").string();

    // The toolkit's own repaint at once waits for the display; the count
    // sees it.
    swatch.state->colour = *wxBLUE;
    swatch.panel->Refresh();
    const int shown = swatch.state->paints;
    long before = vntest::displayRoundTrips();
    swatch.panel->Update();
    EXPECT_EQ(swatch.state->paints, shown + 1);
    EXPECT_GE(vntest::displayRoundTrips() - before, 1);

    // Each colour is painted inside the call and is on the screen for
    // everyone once the call returns. The calls do not wait for the display:
    // only the toolkit's drawing itself does, about once in sixty paints.
    long waits = 0;
    const std::vector<wxColour> colours = {*wxGREEN, wxColour(200, 120, 40), *wxRED, wxColour(20, 60, 90)};
    for (int round = 0; round < 3; ++round) {
        for (const wxColour& colour : colours) {
            swatch.state->colour = colour;
            swatch.panel->Refresh();
            const int paints = swatch.state->paints;
            before = vntest::displayRoundTrips();
            vn::paintNow(swatch.panel);
            waits += vntest::displayRoundTrips() - before;
            EXPECT_EQ(swatch.state->paints, paints + 1);
            if (round == 0) EXPECT_EQ(seenByAnotherClient(swatch.panel, png), colour);
        }
    }
    EXPECT_LT(waits, 3);

    // Nothing invalidated, or the window hidden: nothing is painted.
    const int paints = swatch.state->paints;
    vn::paintNow(swatch.panel);
    swatch.panel->Hide();
    swatch.panel->Refresh();
    vn::paintNow(swatch.panel);
    vn::paintNow(nullptr);
    EXPECT_EQ(swatch.state->paints, paints);
}
