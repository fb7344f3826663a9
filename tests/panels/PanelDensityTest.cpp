// Runs on the normal test display and once more with GDK_SCALE=2 (see
// tests/CMakeLists.txt): the background of the code tree's and the groups
// panel's scrolling rows covers every device pixel of the panel, up to its
// last column and row.
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/sizer.h>

#include <string>

#include "panels/CodeManager.h"
#include "panels/GroupManager.h"
#include "panels/PanelTestSupport.h"
#include "support/GuiTestUtils.h"
#include "support/TestUtils.h"

namespace {

class PanelDensity : public vntest::GuiProjectFixture {
protected:
    void TearDown() override {
        if (frame) frame->Destroy();
        vntest::pumpEvents(10);
        GuiProjectFixture::TearDown();
    }
    // The device pixels of the window's last column and last row that are
    // not of its background colour, as "(x,y)".
    static std::string offEdges(wxWindow* window) {
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
        window->Refresh();
        window->Update();
        vntest::pumpEvents(100);
        vntest::TempDir dir;
        const wxImage screen = vntest::grabScreen((dir.path() / "panel.png").string());
        const wxImage shown = vntest::cropToWindow(screen, window);
        if (!shown.IsOk()) return "no screenshot";
        const wxColour bg = window->GetBackgroundColour();
        std::string off;
        auto check = [&](int x, int y) {
            if (shown.GetRed(x, y) != bg.Red() || shown.GetGreen(x, y) != bg.Green() || shown.GetBlue(x, y) != bg.Blue())
                off += " (" + std::to_string(x) + "," + std::to_string(y) + ")";
        };
        for (int y = 0; y < shown.GetHeight(); ++y) check(shown.GetWidth() - 1, y);
        for (int x = 0; x < shown.GetWidth(); ++x) check(x, shown.GetHeight() - 1);
        return off;
    }
    wxFrame* frame = nullptr;
};

}  // namespace

TEST_F(PanelDensity, TheRowsBackgroundReachesTheLastDevicePixel) {
    frame = new wxFrame(nullptr, wxID_ANY, "panels", wxPoint(40, 40), wxSize(640, 500));
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    GroupManager* groups = GroupManager::create(frame);
    groups->init();
    auto* codes = new CodeManager(frame);
    sizer->Add(groups, 1, wxEXPAND);
    sizer->Add(codes, 1, wxEXPAND);
    frame->SetSizer(sizer);
    frame->Show();
    frame->Layout();
    vntest::pumpEvents(100);
    for (wxWindow* rows : {groups->getRowsPanel(), codes->getCodePanel()}) {
        ASSERT_GT(rows->GetSize().x, 10);
        ASSERT_GT(rows->GetSize().y, 10);
        const std::string off = offEdges(rows);
        EXPECT_TRUE(off.empty()) << rows->GetName() << ": not the background at device pixels" << off.substr(0, 300);
    }
}
