// Runs on the normal test display and once more with GDK_SCALE=2 (see
// tests/CMakeLists.txt): the statistics table's white canvases are painted up
// to their last device pixel, the labels of narrow cells stay inside their
// cells, and the label above the row sums is not cut off at its top.
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/sizer.h>

#include <functional>
#include <string>
#include <vector>

#include "Inits.h"
#include "gui/DropDownCtrl.h"
#include "gui/DropDownOption.h"
#include "gui/VnCanvas.h"
#include "gui/VnExtendedLabel.h"
#include "statistics/gui/PaintedCell.h"
#include "statistics/gui/Table.h"
#include "support/GuiProjectFixture.h"
#include "support/TestUtils.h"

namespace {

// Only pure 255/255/255 counts as white, so a faintly tinted antialiased edge of a glyph already
// counts as drawn.
bool isWhite(const wxImage& image, int x, int y) {
    return image.GetRed(x, y) == 255 && image.GetGreen(x, y) == 255 && image.GetBlue(x, y) == 255;
}

// Holds a project of six codes and five texts plus a frame with one table. A test calls build()
// first, since setStyle(), fill() and choose() use the table it creates, then compares screenshots
// from shot() pixel by pixel.
class TableDensity : public vntest::GuiProjectFixture {
protected:
    void SetUp() override {
        GuiProjectFixture::SetUp();
        // Image handlers are global to the process and SetUp runs for each test, so the lookup
        // keeps the PNG handler from being added twice. wxImage owns the handler.
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
        for (const wchar_t* name : {L"Family", L"Work", L"Health", L"Money", L"Friends", L"Worries"})
            codes.push_back(addCode(name));
        for (int i = 1; i <= 5; ++i) texts.push_back(addText(L"Interview " + std::to_wstring(i)));
        // The last argument runs through 1, 2 and 3 and is never 0, so every pair of text and code
        // is coded. For t = 1 and c = 1 it is 1 + 2 % 3 = 3.
        for (std::size_t t = 0; t < texts.size(); ++t)
            for (std::size_t c = 0; c < codes.size(); ++c) addCodings(codes[c], texts[t], 1 + static_cast<int>((t + c) % 3));
    }
    void TearDown() override {
        // The frame is still null when a test stops before build(). Destroy() only queues a
        // top-level window for deletion, so events are pumped before the base fixture tears down.
        if (frame) frame->Destroy();
        vntest::pumpEvents(10);
        GuiProjectFixture::TearDown();
    }
    void build(ElementStyle style) {
        // Small enough for the test screen at two device pixels per pixel.
        frame = new wxFrame(nullptr, wxID_ANY, "table", wxPoint(0, 0), wxSize(780, 490));
        table = Table::create(frame, Table::TEXTS_BY_CODES);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(table, 1, wxEXPAND);
        frame->SetSizer(sizer);
        frame->Show();
        table->setActive(true);
        setStyle(style);
    }
    // The row sums' label gets the event directly as well as the table, and the new layout follows
    // at once, so callers can take a screenshot straight away.
    void setStyle(ElementStyle style) {
        const ElementStyleEvent event(style, ElementStyleSource::PREFERENCE);
        table->notifyElementStyleChange(event);
        table->getColAggregationLabel()->notifyElementStyleChange(event);
        relayout();
    }
    void relayout() {
        // The frame goes first because its sizer gives the table the size within which the table
        // then arranges its own children.
        frame->Layout();
        table->Layout();
        vntest::pumpEvents(50);
    }
    void fill() {
        FilterData filter;
        filter.setCodes(std::list<boost::shared_ptr<Code>>(codes.begin(), codes.end()));
        filter.setTexts(std::list<boost::shared_ptr<Text>>(texts.begin(), texts.end()));
        table->setFilterData(filter);
        relayout();
    }
    void choose(int option) {
        table->getCalculationDropDown()->setSelection(table->getCalculationDropDown()->getOptions().at(option), true);
        relayout();
    }
    // The window as the screen shows it now.
    wxImage shot(wxWindow* window) {
        // Refresh() only marks the window as dirty and Update() paints it. The events pumped
        // afterwards give the screen time to show the result before it is grabbed.
        window->Refresh();
        window->Update();
        vntest::pumpEvents(100);
        vntest::TempDir dir;
        return vntest::cropToWindow(vntest::grabScreen((dir.path() / "table.png").string()), window);
    }
    // The stretches of eight or more device pixels along the outermost
    // columns and rows that show the table's grey background instead of the
    // canvas's white, as "edge@from-to" (texts cut by the edge are no seam).
    std::string seams(wxWindow* window) {
        const wxImage shown = shot(window);
        // The text is deliberately not empty: callers take an empty result as success, so a failed
        // grab must not look like a canvas without seams.
        if (!shown.IsOk()) return " no screenshot";
        const wxColour grey = table->GetBackgroundColour();
        auto isGrey = [&](int x, int y) {
            return shown.GetRed(x, y) == grey.Red() && shown.GetGreen(x, y) == grey.Green() &&
                   shown.GetBlue(x, y) == grey.Blue();
        };
        std::string found;
        const int w = shown.GetWidth(), h = shown.GetHeight();
        auto walk = [&](const std::string& edge, int length, const std::function<bool(int)>& greyAt) {
            int run = 0;
            // The loop runs one step past the end so that a run reaching the corner is closed too.
            // With length 100 and grey from 90 to 99, step 100 finds run = 10 and reports
            // "@90-99". The check of i before greyAt(i) keeps that step from reading outside the
            // image.
            for (int i = 0; i <= length; ++i) {
                if (i < length && greyAt(i)) {
                    ++run;
                    continue;
                }
                if (run >= 8) found += " " + edge + "@" + std::to_string(i - run) + "-" + std::to_string(i - 1);
                run = 0;
            }
        };
        walk("left", h, [&](int y) { return isGrey(0, y); });
        walk("right", h, [&](int y) { return isGrey(w - 1, y); });
        walk("top", w, [&](int x) { return isGrey(x, 0); });
        walk("bottom", w, [&](int x) { return isGrey(x, h - 1); });
        return found;
    }

    std::vector<boost::shared_ptr<Code>> codes;
    std::vector<boost::shared_ptr<Text>> texts;
    // The table is a child of the frame and is deleted with it, so only the frame is destroyed in
    // TearDown().
    wxFrame* frame = nullptr;
    Table* table = nullptr;
};

}  // namespace

TEST_F(TableDensity, TheWhiteCanvasesArePaintedToTheirLastDevicePixel) {
    build(ElementStyle::normal);
    // The empty state has to come first, because fill() is not undone between the passes.
    for (bool filled : {false, true}) {
        SCOPED_TRACE(filled ? "filled" : "empty");
        if (filled) fill();
        for (VnCanvas* canvas : {table->getValueCanvas(), table->getRowSumCanvas(), table->getColumnSumCanvas(),
                                 table->getTotalCanvas()}) {
            // A canvas that is hidden or has collapsed to under two pixels has no edges to
            // examine.
            if (!canvas->IsShownOnScreen() || canvas->GetSize().x < 2 || canvas->GetSize().y < 2) continue;
            const std::string found = seams(canvas);
            EXPECT_TRUE(found.empty()) << "canvas at " << canvas->GetRect().x << "," << canvas->GetRect().y
                                       << ": grey seams" << found.substr(0, 300);
        }
    }
}

TEST_F(TableDensity, NarrowSumsStayInsideTheirCells) {
    // In the space-saving mode every column sum of the percentages per code
    // reads "100%" in a cell 32 pixels wide.
    build(ElementStyle::xsmall);
    fill();
    // The option is an index into the drop-down's list, and the label check below fails if it no
    // longer leads to percentages that add up to 100 per code.
    choose(2);
    VnCanvas* sums = table->getColumnSumCanvas();
    std::vector<wxRect> cells;
    for (const PaintedScope& scope : table->getColumnSumScopes()) {
        auto* cell = dynamic_cast<PaintedCell*>(scope.getPainted());
        if (!cell || cell->getType() != PaintedCell::SUM) continue;
        ASSERT_EQ(cell->getLabel(), "100%");
        // Scopes are kept in the canvas's virtual coordinates, while the screenshot starts at the
        // client area's corner, so the position is converted.
        cells.push_back(wxRect(sums->virtualToClientPos(scope.getRect().GetTopLeft()), scope.getRect().GetSize()));
    }
    // One sum per code is required, as an empty list would leave the later loop over the cells
    // nothing to check.
    ASSERT_EQ(cells.size(), codes.size());
    const wxImage shown = shot(sums);
    ASSERT_TRUE(shown.IsOk());
    // Cells are measured in logical pixels and the image in device pixels. A canvas 200 wide that
    // is grabbed 400 wide gives 2.0, and device column 65 then belongs to logical column 32.
    const double scale = static_cast<double>(shown.GetWidth()) / sums->GetSize().x;
    // Every drawn pixel lies inside a cell, with a free pixel at the cell's
    // sides: the labels neither touch nor leave the canvas.
    std::string outside;
    std::vector<int> inked(cells.size(), 0);
    for (int y = 0; y < shown.GetHeight(); ++y) {
        for (int x = 0; x < shown.GetWidth(); ++x) {
            if (isWhite(shown, x, y)) continue;
            const int logicalX = static_cast<int>(x / scale);
            bool inside = false;
            for (std::size_t i = 0; i < cells.size(); ++i) {
                // Both comparisons are strict, which keeps the outer columns free. A cell at x =
                // 32 with width 32 has GetRight() = 63, so ink is accepted from 33 to 62. Only the
                // horizontal position is tested.
                if (logicalX > cells[i].x && logicalX < cells[i].GetRight()) {
                    inside = true;
                    ++inked[i];
                }
            }
            // The length check merely keeps the failure message short; one stray pixel is enough
            // to fail.
            if (!inside && outside.size() < 200) outside += " (" + std::to_string(x) + "," + std::to_string(y) + ")";
        }
    }
    EXPECT_TRUE(outside.empty()) << "drawn outside the cells at device pixels" << outside;
    // Without this a blank canvas would pass, since it has no pixel outside the cells.
    for (std::size_t i = 0; i < cells.size(); ++i) EXPECT_GT(inked[i], 0) << "cell " << i << " shows no label";
}

TEST_F(TableDensity, TheLabelAboveTheRowSumsIsNotCutOffInAnyLanguage) {
    build(ElementStyle::normal);
    fill();
    VnVerticalLabel* label = table->getColAggregationLabel();
    struct Language {
        const char* code;
        // Points to the function that builds the catalogue, which is called afresh for each style
        // and language.
        preferenceMap (*catalogue)();
    };
    const Language languages[] = {{"en", &Inits::buildEnglishCatalogue}, {"de", &Inits::buildGermanCatalogue},
                                  {"fr", &Inits::buildFrenchCatalogue},  {"pt", &Inits::buildPortugueseCatalogue},
                                  {"tr", &Inits::buildTurkishCatalogue}};
    const char* keys[] = {"CALCULATION_FREQUENCY_ABSOLUTE_AGGREGATION_COL", "CALCULATION_PERCENTAGES_PER_TEXT_AGGREGATION_COL",
                          "CALCULATION_PERCENTAGES_PER_CODE_AGGREGATION_COL", "CALCULATION_OCCURENCE_AGG_COL",
                          "CALCULATION_INTERSECTION_AGG"};
    for (ElementStyle style : {ElementStyle::normal, ElementStyle::xsmall}) {
        setStyle(style);
        for (const Language& language : languages) {
            preferenceMap catalogue = language.catalogue();
            for (const char* key : keys) {
                const wxString shortKey = wxString(key) + "_SHORT";
                // The short text is used only in the space-saving style and only where the
                // catalogue has one; otherwise the full text is measured in that style too.
                const bool useShort = style == ElementStyle::xsmall && catalogue.find(shortKey) != catalogue.end();
                auto found = catalogue.find(useShort ? shortKey : wxString(key));
                // A key that this language's catalogue lacks is skipped and does not fail the
                // test.
                if (found == catalogue.end()) continue;
                SCOPED_TRACE(std::string(language.code) + " " + key + (style == ElementStyle::xsmall ? " xsmall" : ""));
                // The text is set on the label directly, so every wording is tested without
                // choosing the matching calculation.
                label->setLabel(found->second);
                const wxImage shown = shot(label);
                ASSERT_TRUE(shown.IsOk());
                // A label squeezed to almost nothing would make the look at its top row
                // meaningless.
                ASSERT_GT(shown.GetHeight(), 20);
                // The text reads from the bottom upwards: a text cut off at the
                // top leaves its pieces in the top row.
                int topInk = 0, ink = 0;
                const wxColour background = label->GetBackgroundColour();
                for (int y = 0; y < shown.GetHeight(); ++y)
                    for (int x = 0; x < shown.GetWidth(); ++x) {
                        // Any difference from the background in one channel counts as ink,
                        // including antialiased edges.
                        const bool drawn = shown.GetRed(x, y) != background.Red() ||
                                           shown.GetGreen(x, y) != background.Green() ||
                                           shown.GetBlue(x, y) != background.Blue();
                        ink += drawn;
                        if (drawn && y == 0) ++topInk;
                    }
                // A label that draws nothing also has a clean top row, so ink must be present for
                // the next check to mean anything.
                EXPECT_GT(ink, 0) << "no text drawn";
                EXPECT_EQ(topInk, 0) << "\"" << found->second.utf8_string() << "\" reaches the top of a label "
                                     << label->GetSize().y << " pixels high";
            }
        }
    }
}
