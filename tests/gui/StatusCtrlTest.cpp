#include <gtest/gtest.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/panel.h>

#include <functional>
#include <memory>
#include <vector>

#include "Constants.h"
#include "style/SharedStyle.h"
#include "gui/StatusCtrl.h"
#include "support/DisplayRoundTrips.h"
#include "support/GuiTestUtils.h"

namespace {

// The status line painted into a bitmap of its size.
class PaintedStatus : public StatusCtrl {
public:
    using StatusCtrl::StatusCtrl;
    wxImage render() {
        wxBitmap bitmap(GetSize(), 24);
        wxMemoryDC dc(bitmap);
        dc.SetFont(GetFont());
        paint(dc);
        dc.SelectObject(wxNullBitmap);
        return bitmap.ConvertToImage();
    }
};

wxColour pixel(const wxImage& image, int x, int y) {
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

struct StatusTest : ::testing::Test {
    void SetUp() override {
        frame = new wxFrame(nullptr, wxID_ANY, "status", wxPoint(60, 60), wxSize(700, 120));
        const int width = -1;
        // On a panel: a frame would stretch its only child over its whole width.
        auto* panel = new wxPanel(frame);
        status = new PaintedStatus(panel, wxID_ANY, width);
        status->SetSize(0, 0, 600, 44);
        status->SetBackgroundColour(CLR_DARK);
        status->SetForegroundColour(*wxWHITE);
        status->SetFont(wxFontInfo(9).Family(wxFONTFAMILY_SWISS));
        frame->Show();
        vntest::pumpEvents(50);
    }
    int textWidth(const wxString& text) {
        wxClientDC dc(status);
        dc.SetFont(status->GetFont());
        return dc.GetTextExtent(text).x;
    }
    wxFrame* frame = nullptr;
    PaintedStatus* status = nullptr;
};

}  // namespace

TEST_F(StatusTest, TextAndBarShareTheRoomBetweenTheMargins) {
    // No progress: no bar, the text ends at the right margin.
    status->setStatusText("Project saved", 0, -1, wxNullColour);
    EXPECT_EQ(status->getBarRect(), wxRect());
    EXPECT_EQ(status->getTextRect().GetRight() + 1, 600 - 33);
    EXPECT_EQ(status->getDrawnText(), "Project saved");

    // A short text with progress: the bar widens to its maximum.
    status->setStatusText("Loading", 0, 40, wxNullColour);
    EXPECT_EQ(status->getBarRect().width, 100);
    EXPECT_EQ(status->getBarRect().x, 600 - 33 - 100);
    EXPECT_EQ(status->getTextRect().GetRight() + 1, 600 - 33 - 100 - 30);

    // A text that leaves 25 px beyond the minimum bar: the bar takes them.
    const wxString medium = "Loading text 12 of 40";
    status->SetSize(168 + textWidth(medium), 44);
    status->setStatusText(medium, 0, 40, wxNullColour);
    EXPECT_EQ(status->getBarRect().width, 75);

    // A long text keeps the minimum bar and is cut with the ellipsis.
    status->SetSize(300, 44);
    status->setStatusText("Importing a very long list of interview transcripts from the archive", 0, 10,
                          wxNullColour);
    EXPECT_EQ(status->getBarRect().width, 50);
    EXPECT_TRUE(status->getDrawnText().EndsWith(ELLIPSIS));
    EXPECT_GE(status->getTextRect().x, 30);

    // An empty text with progress draws only the bar.
    status->setStatusText("", 0, 70, wxNullColour);
    EXPECT_EQ(status->getDrawnText(), "");
    EXPECT_EQ(status->getBarRect().width, 100);
}

// The steps of a progress repaint one text; the text is cut for the width
// of each painting all the same.
TEST_F(StatusTest, TheSameTextIsCutForTheWidthOfEachPainting) {
    const wxString text = "Searching the interviews";
    // With the least bar the text just fits at this width.
    const int fits = 143 + textWidth(text);
    status->SetSize(fits + 10, 44);
    status->setStatusText(text, 0, 10, wxNullColour);
    EXPECT_EQ(status->getDrawnText(), text);
    status->SetSize(fits - 60, 44);
    status->setStatusText(text, 0, 20, wxNullColour);
    ASSERT_TRUE(status->getDrawnText().EndsWith(ELLIPSIS));
    const wxString cutNarrow = status->getDrawnText();
    status->SetSize(fits - 25, 44);
    status->setStatusText(text, 0, 30, wxNullColour);
    EXPECT_TRUE(status->getDrawnText().EndsWith(ELLIPSIS));
    EXPECT_GT(status->getDrawnText().length(), cutNarrow.length());
    status->SetSize(fits + 10, 44);
    status->setStatusText(text, 0, 40, wxNullColour);
    EXPECT_EQ(status->getDrawnText(), text);
}

TEST_F(StatusTest, WiderWindowFontLeavesANarrowerBar) {
    const wxString text = "Searching";
    status->SetSize(130 + 63 + 80, 44);
    status->SetFont(wxFontInfo(6).Family(wxFONTFAMILY_SWISS));
    status->setStatusText(text, 0, 0, wxNullColour);
    const int narrowFontBar = status->getBarRect().width;
    status->SetFont(wxFontInfo(20).Family(wxFONTFAMILY_SWISS));
    status->setStatusText(text, 0, 0, wxNullColour);
    EXPECT_LT(status->getBarRect().width, narrowFontBar);
}

TEST_F(StatusTest, ProgressFillAndColoursArePainted) {
    status->setStatusText("Export failed", 0, 50, wxColour(255, 50, 50));
    const wxImage image = status->render();
    ASSERT_TRUE(image.IsOk());
    const wxRect bar = status->getBarRect();
    ASSERT_EQ(bar.width, 100);
    const int y = bar.y + bar.height / 2;
    // Outline at both ends, fill 50 px shrunk to 48 inside it.
    EXPECT_EQ(pixel(image, bar.x, y), *wxWHITE);
    EXPECT_EQ(pixel(image, bar.GetRight(), y), *wxWHITE);
    EXPECT_EQ(pixel(image, bar.x + 1, y), *wxWHITE);
    EXPECT_EQ(pixel(image, bar.x + 48, y), *wxWHITE);
    EXPECT_EQ(pixel(image, bar.x + 49, y), CLR_DARK);
    EXPECT_EQ(pixel(image, bar.x + 80, y), CLR_DARK);
    // The text is drawn in the message's colour.
    const wxRect text = status->getTextRect().Intersect(wxRect(image.GetSize()));
    bool red = false;
    for (int py = text.y; py <= text.GetBottom() && !red; ++py)
        for (int px = text.x; px <= text.GetRight() && !red; ++px)
            red = pixel(image, px, py) == wxColour(255, 50, 50);
    EXPECT_TRUE(red);
}

TEST_F(StatusTest, RepaintsOnlyWhenThePaintingChanges) {
    // Owned by the handler: the line may still paint after the test.
    const auto counter = std::make_shared<int>(0);
    int& paints = *counter;
    status->Bind(wxEVT_PAINT, [counter](wxPaintEvent& event) {
        ++*counter;
        event.Skip();
    });
    const wxString searching = "Searching";
    status->setStatusText(searching, 1000, 0, wxNullColour);
    ASSERT_EQ(status->getBarRect().width, 100);
    paints = 0;

    // A bar of 100 px has no fill to draw below 3 percent; the same message
    // again draws nothing new either. The values are kept all the same.
    status->setStatusText(searching, 1000, 1, wxNullColour);
    status->setStatusText(searching, 1000, 2, wxNullColour);
    EXPECT_EQ(status->getProgress(), 2);
    EXPECT_EQ(paints, 0);
    status->setStatusText(searching, 1000, 3, wxNullColour);
    EXPECT_EQ(paints, 1);
    status->setStatusText(searching, 1000, 3, wxNullColour);
    EXPECT_EQ(paints, 1);

    // A search's run from 0 to 100 percent: the first message and one paint
    // per pixel of fill from 3 percent on, each painted inside its call
    // without waiting for the display to finish the one before (the
    // toolkit's drawing itself waits about once in sixty paints).
    status->setStatusText("", -1, -1, wxNullColour);
    paints = 0;
    const long roundTrips = vntest::displayRoundTrips();
    for (int progress = 0; progress <= 100; ++progress) status->setStatusText(searching, 1000, progress, wxNullColour);
    EXPECT_EQ(paints, 99);
    EXPECT_LT(vntest::displayRoundTrips() - roundTrips, paints / 10);
    const wxImage full = status->render();
    const wxRect bar = status->getBarRect();
    EXPECT_EQ(pixel(full, bar.x + 98, bar.y + bar.height / 2), *wxWHITE);

    // Whatever else the painting shows repaints: the colour, the text, the
    // bar going, the window's size, its colours.
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    const std::vector<Change> changes = {
        {"colour", [&] { status->setStatusText(searching, 1000, 100, wxColour(255, 50, 50)); }},
        {"text", [&] { status->setStatusText("Searched", 1000, 100, wxColour(255, 50, 50)); }},
        {"no bar", [&] { status->setStatusText("Searched", 1000, -1, wxColour(255, 50, 50)); }},
        {"size",
         [&] {
             status->SetSize(500, 44);
             status->setStatusText("Searched", 1000, -1, wxColour(255, 50, 50));
         }},
        {"foreground",
         [&] {
             status->SetForegroundColour(*wxBLACK);
             status->setStatusText("Searched", 1000, -1, wxColour(255, 50, 50));
         }},
    };
    for (const Change& change : changes) {
        paints = 0;
        change.apply();
        EXPECT_GE(paints, 1) << change.what;
    }
    EXPECT_EQ(status->getTextRect().GetRight() + 1, 500 - 33);
}

TEST_F(StatusTest, MessagesStayAsLongAsAsked) {
    status->setStatusText("kept", 0, -1, wxNullColour);
    EXPECT_FALSE(status->isTimerRunning());
    vntest::pumpEvents(200);
    EXPECT_EQ(status->getText(), "kept");

    status->setStatusText("timed", 150, 30, wxColour(255, 50, 50));
    EXPECT_TRUE(status->isTimerRunning());
    ASSERT_TRUE(vntest::pumpUntil([&] { return status->getText().empty(); }, 2000));
    EXPECT_EQ(status->getProgress(), -1);
    EXPECT_FALSE(status->getColour().IsOk());

    // A new message with no duration stops a running time-out.
    status->setStatusText("first", 150, -1, wxNullColour);
    status->setStatusText("second", -1, -1, wxNullColour);
    vntest::pumpEvents(300);
    EXPECT_EQ(status->getText(), "second");

    // clear empties at once; a running time-out keeps running.
    status->setStatusText("third", 5000, 20, wxNullColour);
    status->clear();
    EXPECT_TRUE(status->getText().empty());
    EXPECT_EQ(status->getProgress(), -1);
    EXPECT_TRUE(status->isTimerRunning());
}

TEST_F(StatusTest, BestSizeFollowsTheGivenWidth) {
    const int width = 420;
    auto* sized = new StatusCtrl(frame, wxID_ANY, width);
    EXPECT_EQ(sized->GetBestSize(), wxSize(420, 44));
}
