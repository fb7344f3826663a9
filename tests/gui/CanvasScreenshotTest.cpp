// A canvas as the interface shows it: labels, code chips, an icon at half
// opacity beside its hovered twin, wrapped text cut with "…" and a link.
// With VN_SCREENSHOT_DIR set, the canvas is saved there as "canvas.png"
// (scripts/screenshot-canvas does this).
#include <gtest/gtest.h>
#include <wx/dcclient.h>
#include <wx/image.h>

#include <cstdlib>
#include <memory>

#include "Constants.h"
#include "gui/PaintedImage.h"
#include "gui/PaintedLabel.h"
#include "gui/VnCanvas.h"
#include "style/SharedIcons.h"
#include "style/SharedStyle.h"
#include "support/GuiTestUtils.h"

TEST(CanvasScreenshot, LabelsIconAndWrappedText) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "canvas", wxPoint(40, 40), wxSize(520, 300));
    auto* canvas = new VnCanvas(frame);
    canvas->SetBackgroundColour(CLR_PANEL_BG);
    frame->Show();
    // Lets the frame come up before a device context of the canvas is used to measure text.
    vntest::pumpEvents(50);

    const double scale = 1.0;
    const ElementStyle style = ElementStyle::normal;
    wxClientDC dc(canvas);
    std::vector<std::unique_ptr<Painted>> elements;
    PaintedScopeList scopes;
    // Takes ownership of the element, renders it at the given point and keeps the resulting scope
    // for the canvas. Rendering also settles the element's size, so getSize is meaningful only
    // after this call.
    auto place = [&](Painted* p, int x, int y) {
        elements.emplace_back(p);
        scopes.push_back(p->renderScope(wxPoint(x, y), scale, style, &dc));
        return p;
    };

    auto* title = PaintedLabel::create(scale, style, "Interview transcripts", "");
    title->setFont(TEXT_FONT_BOLD);
    place(title, 16, 12);

    int x = 16;
    for (const char* code : {"Family", "Work", "Health", "Migration"}) {
        auto* chip = PaintedLabel::create(scale, style, code, wxString("Code ") + code);
        // The colour follows from the position: the first chip at x = 16 takes entry 16 % 7 = 2,
        // and the later ones depend on the measured widths before them.
        chip->setBackgroundColour(CLR_CODE_PALETTE[static_cast<size_t>(x % 7)]);
        chip->setPaddingLeftRightBase(BaseSize<int>(8));
        chip->setHeightBase(BaseSize<int>(24));
        place(chip, x, 44);
        // Uses the size that place has just measured and leaves a gap of 8 pixels.
        x += chip->getSize().x + 8;
    }

    auto* faded = PaintedImage::create(scale, style, new VnImageResource(ICON_DELETE_RED), "Delete",
                                       BaseSize<wxSize>(wxSize(36, 36)));
    place(faded, 16, 84);
    auto* hovered = PaintedImage::create(scale, style, new VnImageResource(ICON_DELETE_RED), "Delete",
                                         BaseSize<wxSize>(wxSize(36, 36)));
    place(hovered, 64, 84);
    // Any hover point raises the icon to full opacity; its twin above is left alone for
    // comparison.
    hovered->setHovered(wxPoint(1, 1));
    auto* iconCaption = PaintedLabel::create(scale, style, "50 % and hovered (100 %)", "");
    iconCaption->setForegroundColour(CLR_TEXT_LABEL_TEXT);
    place(iconCaption, 112, 94);

    auto* paragraph = PaintedLabel::create(
        scale, style,
        "The respondent describes how the family moved twice during her childhood, "
        "first to the coast and later back to the city, and how each move changed "
        "her school, her friends and the language spoken at home.",
        "");
    paragraph->setWidth(300);
    // The text needs more than three lines at a width of 300, so this limit is what forces the cut
    // checked below.
    paragraph->setMaxLines(3);
    paragraph->setBackgroundColour(CLR_DARK);
    paragraph->setPaddingLeftRightBase(BaseSize<int>(0));
    place(paragraph, 16, 136);

    auto* link = PaintedHyperlink::create(scale, style, "Open the project manual", "https://example.invalid/manual", "");
    place(link, 16, 216);

    canvas->clearAndBulkInsert(scopes);
    canvas->Refresh();
    // Refresh only marks the canvas as dirty; Update paints it at once, before the layout is read
    // and the screen is grabbed.
    canvas->Update();
    vntest::pumpEvents(100);

    // The paragraph was cut on its third line and ends with the ellipsis.
    const auto& layout = paragraph->getLayout();
    EXPECT_TRUE(layout.truncated);
    wxSize size;
    const auto placed = DrawingSupport::placeTokens(&dc, layout, size);
    // Calling back() on an empty list is undefined, so the test stops here if nothing was placed.
    ASSERT_FALSE(placed.empty());
    EXPECT_TRUE(placed.back().text.EndsWith(ELLIPSIS));
    EXPECT_EQ(size.y, 3 * layout.height);
    EXPECT_EQ(faded->determineOpacity(), 50);
    EXPECT_EQ(hovered->determineOpacity(), 100);

    // Without the variable the test ends with the checks above. With it, the whole screen is
    // grabbed first and the canvas is then cut out of that image.
    if (const char* dir = std::getenv("VN_SCREENSHOT_DIR")) {
        const wxImage screen = vntest::grabScreen(std::string(dir) + "/screen.png");
        ASSERT_TRUE(screen.IsOk());
        ASSERT_TRUE(vntest::cropToWindow(screen, canvas).SaveFile(std::string(dir) + "/canvas.png", wxBITMAP_TYPE_PNG));
    }
    // The canvas gives up its scopes while the elements still exist; they are freed only when the
    // test returns.
    canvas->clearAndBulkInsert({});
    frame->Destroy();
    // A top-level window is not deleted inside Destroy but later, while events are processed.
    vntest::pumpEvents(10);
}
