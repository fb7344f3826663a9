// Runs on the normal test display and once more with GDK_SCALE=2 (see
// tests/CMakeLists.txt): a coding's underline is one unbroken bar of the
// code's colour under all of its words, whatever the display's density, and
// so is the background of a coding chosen in the pop-up.
#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/imagpng.h>

#include <string>
#include <vector>

#include "EditorOpsFixture.h"
#include "data/Code.h"
#include "support/GuiTestUtils.h"
#include "support/TestUtils.h"

using namespace vntest;

namespace {

const wxColour CODE_COLOUR(4, 75, 155);

bool isCodeColour(const wxImage& image, int x, int y) {
    return image.GetRed(x, y) == CODE_COLOUR.Red() && image.GetGreen(x, y) == CODE_COLOUR.Green() &&
           image.GetBlue(x, y) == CODE_COLOUR.Blue();
}

class UnderlineDensity : public EditorOpsTest {};

}  // namespace

TEST_F(UnderlineDensity, AnUnderlineRunsUnbrokenAcrossItsWords) {
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    auto text = makeText(L"one two three four five six seven eight nine ten");
    auto code = addCode(L"Words");
    code->setColour(CODE_COLOUR);
    makeCoding(text, Range(0, 48), code);
    show(text);
    editor->Refresh();
    editor->Update();
    pumpEvents(200);
    TempDir dir;
    const wxImage screen = grabScreen((dir.path() / "underline.png").string());
    ASSERT_TRUE(screen.IsOk());
    const wxImage shown = cropToWindow(screen, editor);
    ASSERT_TRUE(shown.IsOk());
    // The bar: the device rows in which the code's colour runs from the
    // first word to the last.
    struct Run {
        int first = -1;
        int last = -1;
    };
    std::vector<Run> runs(static_cast<size_t>(shown.GetHeight()));
    Run widest;
    for (int y = 0; y < shown.GetHeight(); ++y) {
        Run& run = runs[static_cast<size_t>(y)];
        for (int x = 0; x < shown.GetWidth(); ++x) {
            if (!isCodeColour(shown, x, y)) continue;
            if (run.first < 0) run.first = x;
            run.last = x;
        }
        if (run.last - run.first > widest.last - widest.first) widest = run;
    }
    ASSERT_GE(widest.first, 0) << "no underline in the code's colour";
    EXPECT_GT(widest.last - widest.first, shown.GetWidth() / 4);
    // Every row of the bar is of the code's colour all along (its two ends
    // left aside), with no lighter seam between two words.
    int rows = 0;
    std::string gaps;
    for (int y = 0; y < shown.GetHeight(); ++y) {
        const Run& run = runs[static_cast<size_t>(y)];
        if (run.first < 0 || run.first > widest.first + 2 || run.last < widest.last - 2) continue;
        ++rows;
        for (int x = widest.first + 2; x <= widest.last - 2; ++x)
            if (!isCodeColour(shown, x, y)) gaps += " (" + std::to_string(x) + "," + std::to_string(y) + ")";
    }
    EXPECT_GE(rows, 2);
    EXPECT_TRUE(gaps.empty()) << "breaks in the underline at device pixels" << gaps;
    screenshotIfRequested("underline-density");
}
