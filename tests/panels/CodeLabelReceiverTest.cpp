/*
 * Checks the insertion marker by its pixels: the bar is painted on screen, copied into an image
 * and probed for the light grey part. That part has to begin at the depth of the code set as
 * insertion position and to vanish when no code is set.
 */
#include <gtest/gtest.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include "panels/CodeLabelReceiver.h"
#include "support/GuiProjectFixture.h"

namespace {

class ReceiverTest : public vntest::GuiProjectFixture {
protected:
    void SetUp() override {
        GuiProjectFixture::SetUp();
        frame = new wxFrame(nullptr, wxID_ANY, "marker", wxPoint(60, 60), wxSize(300, 100));
        // Not the frame's only child, which the frame would stretch over itself.
        auto* holder = new wxPanel(frame, wxID_ANY, wxPoint(0, 0), wxSize(300, 100));
        bar = new CodeLabelReceiver(holder, CodeLabelReceiver::WINDOW_ID, wxPoint(0, 10), wxSize(200, 6));
        frame->Show();
        vntest::pumpEvents(30);
    }
    void TearDown() override {
        frame->Destroy();
        vntest::pumpEvents(10);
        GuiProjectFixture::TearDown();
    }
    // The bar as painted, read back from the screen.
    wxImage snapshot() {
        bar->Refresh();
        // Refresh only marks the bar as dirty; Update paints it at once, and the pump lets the
        // result reach the screen before it is copied.
        bar->Update();
        vntest::pumpEvents(30);
        wxClientDC screen(bar);
        wxBitmap bitmap(200, 6, 24);
        wxMemoryDC memory(bitmap);
        memory.Blit(0, 0, 200, 6, &screen, 0, 0);
        // The bitmap has to be released from the DC before its pixels are converted.
        memory.SelectObject(wxNullBitmap);
        return bitmap.ConvertToImage();
    }
    // Compares exactly, so a blended edge pixel counts as not light.
    static bool light(const wxImage& image, int x, int y) {
        return image.GetRed(x, y) == 192 && image.GetGreen(x, y) == 192 && image.GetBlue(x, y) == 192;
    }
    wxFrame* frame = nullptr;
    CodeLabelReceiver* bar = nullptr;
};

}  // namespace

TEST_F(ReceiverTest, LightPartStartsAtTheInsertionCodesDepth) {
    auto top = addCode(L"Top");
    auto child = addCode(L"Child", top);
    bar->setMarginLeft(20);
    bar->setIndent(10);
    struct Case {
        boost::shared_ptr<Code> code;
        int start;  // first light column
    };
    // The start is margin plus indent times depth: the root gives 20 + 0 * 10 = 20, Top 30 and
    // Child 40. Probing the columns start - 1 and start pins the edge to the pixel.
    for (const Case& c : {Case{root(), 20}, Case{top, 30}, Case{child, 40}}) {
        bar->setInsPos(c.code, 0);
        const wxImage image = snapshot();
        EXPECT_FALSE(light(image, c.start - 1, 3)) << c.start;
        EXPECT_TRUE(light(image, c.start, 3)) << c.start;
        EXPECT_TRUE(light(image, 199, 1));
        EXPECT_TRUE(light(image, 199, 4));
        // One clear pixel at the top and at the bottom.
        EXPECT_FALSE(light(image, c.start + 5, 0));
        EXPECT_FALSE(light(image, c.start + 5, 5));
    }
    EXPECT_EQ(bar->getInsCode(), child);
    // Without a code the whole bar keeps its dark grey, whatever margin and indent are set.
    bar->setInsPos(nullptr, 0);
    const wxImage plain = snapshot();
    EXPECT_FALSE(light(plain, 100, 3));
    EXPECT_EQ(plain.GetRed(100, 3), 71);
}
