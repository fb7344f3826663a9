// A scrolled panel of entity rows with its own scroll bar, and a status line
// with a progress bar, as the side panels and the main window show them. With
// VN_SCREENSHOT_DIR set the test also checks the picker and the progress bar
// on the screen and saves "scrolled-panel.png" and "status-line.png" there
// (scripts/screenshot-scrolling does this; the screen is only read then, since
// test processes running in parallel share the display).
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/sizer.h>

#include <cstdlib>
#include <string>

#include "gui/EntityLabel.h"
#include "gui/StatusCtrl.h"
#include "gui/VnScrollPanel.h"
#include "style/SharedStyle.h"
#include "support/GuiTestUtils.h"
#include "support/PointerLock.h"
#include "support/TestUtils.h"

namespace {

class CodeRow : public EntityLabel {
public:
    CodeRow(wxWindow* parent, const wxString& name, int count)
        : EntityLabel(parent, wxID_ANY, 1, wxDefaultPosition, wxDefaultSize, SHOW_COUNT), name(name), count(count) {
        activateSilentDC();
        setLabelTextClr(CLR_CODE_MANAGER_TEXT);
        setLabelTextSelectedClr(*wxWHITE);
        setBackgroundSelectedClr(CLR_ACCENT);
        setCountTextClr(CLR_CODE_MANAGER_TEXT);
        refreshItemCount();
    }
    wxString getName() override { return name; }
    DragObjectType getType() override { return DRAG_CODE; }
    void updateItemCount() override { itemCount = count; }

private:
    wxString name;
    int count;
};

}  // namespace

TEST(ScrollingScreenshot, ScrolledPanelAndStatusLine) {
    // Real wheel turns and clicks of other tests must not land on this panel.
    vntest::PointerLock lock;
    auto* frame = new wxFrame(nullptr, wxID_ANY, "scrolling", wxPoint(40, 40), wxSize(420, 520));
    frame->SetBackgroundColour(CLR_FRAME_BG);
    auto* panel = new VnScrollPanel(frame, wxID_ANY, wxID_ANY, wxDefaultPosition, wxSize(360, 400));
    panel->SetBackgroundColour(CLR_CODE_MANAGER_BG);
    panel->setPickerClr(CLR_MANAGER_SCROLL_PICKER);
    auto* rows = new wxBoxSizer(wxVERTICAL);
    const char* names[] = {"Family",         "Childhood",   "Moving house", "School",    "Friends",
                           "Language at home", "Work",      "First job",    "Colleagues", "Health",
                           "Migration",      "Arrival",     "Paperwork",    "Belonging", "Future plans"};
    int count = 3;
    CodeRow* selected = nullptr;
    for (const char* name : names) {
        auto* row = new CodeRow(panel->getContentPanel(), wxString::FromUTF8(name), count);
        count = (count * 7 + 5) % 41;
        rows->Add(row, 0, wxEXPAND);
        if (!selected && std::string(name) == "Work") selected = row;
    }
    selected->setSelected(true, true);
    panel->getContentPanel()->SetSizer(rows);

    const int statusWidth = -1;
    auto* status = new StatusCtrl(frame, wxID_ANY, statusWidth);
    status->SetBackgroundColour(CLR_FRAME_BG);
    status->SetForegroundColour(CLR_CODE_MANAGER_TEXT);

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(panel, 1, wxEXPAND);
    column->Add(status, 0, wxEXPAND);
    frame->SetSizer(column);
    frame->Show();
    frame->Layout();
    panel->refresh();
    vntest::pumpEvents(100);

    panel->scrollTo(100, ScrollBar::SCROLL_PLAIN);
    status->setStatusText("Loading text 3 of 8", 0, 40, wxNullColour);
    vntest::pumpEvents(150);

    ScrollBar* bar = panel->getScrollBar();
    ASSERT_EQ(bar->getScrollPosition(), 100);
    const wxRect picker = bar->getPickerRect();
    ASSERT_GT(picker.height, 0);

    const wxRect progress = status->getBarRect();
    ASSERT_EQ(progress.width, 100);
    const char* dir = std::getenv("VN_SCREENSHOT_DIR");
    if (dir) {
        vntest::TempDir tmp;
        const wxImage screen = vntest::grabScreen((tmp.path() / "screen.png").string());
        ASSERT_TRUE(screen.IsOk());
        // The picker is painted where the bar put it, the track beside it is background.
        const wxPoint pickerCentre(picker.x + picker.width / 2, picker.y + picker.height / 2);
        EXPECT_EQ(vntest::colourOnScreen(screen, bar, pickerCentre), CLR_MANAGER_SCROLL_PICKER);
        EXPECT_EQ(vntest::colourOnScreen(screen, bar, wxPoint(2, picker.y + picker.height / 2)), CLR_CODE_MANAGER_BG);
        // The progress bar's outline is drawn in the foreground colour.
        EXPECT_EQ(vntest::colourOnScreen(screen, status, wxPoint(progress.x, progress.y + progress.height / 2)),
                  CLR_CODE_MANAGER_TEXT);

        EXPECT_TRUE(vntest::cropToWindow(screen, panel)
                        .SaveFile(std::string(dir) + "/scrolled-panel.png", wxBITMAP_TYPE_PNG));
        EXPECT_TRUE(vntest::cropToWindow(screen, status)
                        .SaveFile(std::string(dir) + "/status-line.png", wxBITMAP_TYPE_PNG));
    }
    frame->Destroy();
    vntest::pumpEvents(10);
}
