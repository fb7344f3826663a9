// The entity chips and the table-selection chip, rendered and painted on a
// memory bitmap without a window.
#include <gtest/gtest.h>
#include <wx/dcmemory.h>

#include <functional>
#include <memory>
#include <vector>

#include "Constants.h"
#include "Fonts.h"
#include "pins/PaintedEntity.h"
#include "pins/PaintedTableSelection.h"
#include "style/SharedIcons.h"
#include "style/SharedStyle.h"
#include "utils/gui/GuiUtils.h"
#include "support/GuiProjectFixture.h"

namespace {

// Renders filter chips at a fixed size and checks their geometry, tool tips, colours and pixels. A
// test gets an item from the fixture and hands it to make(), which lays the chip out and renders
// it, so that scopes and size are ready to query. Checks on pixels go on through paint(), which
// draws the chip at the origin of a bitmap of its own size, so image coordinates equal chip
// coordinates. The table-selection tests build their composite chip through its own factory
// instead.
class ChipTest : public vntest::GuiProjectFixture {
protected:
    // Paints the element on a white bitmap of its size and returns the image.
    static wxImage paint(Painted& chip) {
        const wxSize size = chip.getSize();
        wxBitmap bitmap(size.x, size.y, 24);
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        // A new bitmap has undefined content, so the white fill comes before the chip draws.
        dc.Clear();
        // A parent that lends its context to the chip.
        struct Parent : DrawingSupport {
            // The parent draws nothing itself, so whatever is not white in the image comes from
            // the chip.
            void draw() override {}
            void use(wxDC* c) { currentDc = c; }
        } parent;
        // The chip draws on its parent's context, so the context is lent before draw() and taken
        // back before dc goes out of scope.
        parent.use(&dc);
        chip.DrawingSupport::draw(&parent, wxPoint(0, 0));
        parent.use(nullptr);
        // A bitmap has to be released from its memory context before it is converted.
        dc.SelectObject(wxNullBitmap);
        return bitmap.ConvertToImage();
    }
    static wxColour at(const wxImage& image, int x, int y) {
        return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
    }
    // Chip is named by the caller, Item follows from the pointer. The result is already laid out
    // and rendered, in that order, so scopes can be read at once.
    template <typename Chip, typename Item>
    std::unique_ptr<Chip> make(const boost::shared_ptr<Item>& item, bool closable,
                               ElementStyle style = ElementStyle::normal) {
        auto chip = std::make_unique<Chip>(1.0, style, item, closable);
        chip->initLayout();
        chip->render();
        return chip;
    }
};

}  // namespace

TEST_F(ChipTest, ScopesAndRectanglesAfterRendering) {
    auto code = addCode(L"Family");
    struct Case {
        ElementStyle style;
        int width, height, margin;
    };
    // For the normal style the close square starts at 280 - 44 = 236. The label runs from 30 with
    // a width of 206 and so ends exactly there. For xsmall the numbers are 208, 24 and 184.
    for (const Case& c : {Case{ElementStyle::normal, 280, 44, 22}, Case{ElementStyle::xsmall, 240, 32, 16}}) {
        auto chip = make<PaintedCode>(code, true, c.style);
        EXPECT_EQ(chip->getSize(), wxSize(c.width, c.height));
        EXPECT_EQ(chip->getCloseScope()->getRect(), wxRect(c.width - c.height, 0, c.height, c.height));
        // The code chip's label starts 8 further right and is 8 narrower.
        EXPECT_EQ(chip->getLabelScope()->getRect(), wxRect(c.margin + 8, 0, c.width - c.margin - c.height - 8, c.height));
        EXPECT_EQ(chip->getColorBarScope()->getRect(), wxRect(0, 0, 8, c.height));
        // The three points fall into the close square, the label and the colour bar: x is 278, 32
        // and 2 in the normal style.
        EXPECT_EQ(chip->getScope(wxPoint(c.width - 2, 2)).getId(), 5001);
        EXPECT_EQ(chip->getScope(wxPoint(c.margin + 10, 2)).getId(), -1);
        EXPECT_EQ(chip->getScope(wxPoint(2, 2)).getId(), 106);
    }
    // Without a close mark the label reaches the margin before the right edge.
    auto text = addText(L"Interview");
    auto open = make<PaintedText>(text, false);
    EXPECT_EQ(open->getCloseScope(), nullptr);
    // The label spans 22 to 258, which leaves the same margin of 22 on both sides.
    EXPECT_EQ(open->getLabelScope()->getRect(), wxRect(22, 0, 280 - 44, 44));
    // x = 270 would lie in the close square of a closable chip; here it is plain margin and must
    // not answer with the close id.
    EXPECT_NE(open->getScope(wxPoint(270, 2)).getId(), 5001);
}

TEST_F(ChipTest, ToolTipsNameTheWholeItemAndTheCloseMark) {
    auto parent = addCode(std::wstring(50, L'P'));
    auto code = addCode(L"Child", parent);
    auto group = addGroup(L"Group with a rather long name that will never fit into the chip at all");
    auto codeChip = make<PaintedCode>(code, true);
    auto groupChip = make<PaintedGroup>(group, true);
    auto openChip = make<PaintedGroup>(group, false);
    const wxString remove = languagePrefs->GetPref("REMOVE_FROM_FILTER");
    // With an empty text the comparisons below could pass on a chip that has no tool tip at all.
    ASSERT_FALSE(remove.empty());
    EXPECT_EQ(codeChip->getToolTip(wxPoint(275, 5)), remove);
    EXPECT_EQ(codeChip->getToolTip(wxPoint(40, 5)), wxString(code->getSnippedPath(60)));
    // The path is asked for with a limit of 60; one more character is allowed.
    EXPECT_LE(codeChip->getToolTip(wxPoint(40, 5)).length(), 61u);
    EXPECT_EQ(groupChip->getToolTip(wxPoint(40, 5)), wxString(group->getName()));
    // The chip without a close mark gives its name even at x = 275, where the closable chip offers
    // removal.
    EXPECT_EQ(openChip->getToolTip(wxPoint(275, 5)), wxString(group->getName()));
    // x = 400 is outside the chip, which is 280 wide.
    EXPECT_EQ(groupChip->getToolTip(wxPoint(400, 5)), wxString());
    // A deleted code leaves an empty label and tool tip.
    auto gone = boost::make_shared<Code>(L"Gone");
    auto goneChip = make<PaintedCode>(gone, true);
    // The chip was rendered while the code was alive and does not keep it alive, so label and tool
    // tip must cope with an item that vanishes later.
    gone.reset();
    EXPECT_EQ(goneChip->getLabel(), wxString());
    EXPECT_EQ(goneChip->getToolTip(wxPoint(40, 5)), wxString());
    // A document range without a document.
    PaintedDocRange noDocument(1.0, ElementStyle::normal, DocRange(boost::shared_ptr<Document>(), Range(0, 3)), true);
    noDocument.initLayout();
    noDocument.render();
    EXPECT_EQ(noDocument.getLabel(), wxString());
    EXPECT_EQ(noDocument.getToolTip(wxPoint(40, 5)), wxString());
}

TEST_F(ChipTest, LongLabelIsCutWithAnEllipsisWhenPainted) {
    auto group = addGroup(std::wstring(60, L'W'));
    auto chip = make<PaintedGroup>(group, true);
    const wxImage image = paint(*chip);
    // The label area ends where the close area starts: no white text there
    // beyond what "…" needs, and the close area keeps its fill around the mark.
    EXPECT_EQ(at(image, 238, 2), CLR_DARK_ENTITY_BG);
    wxMemoryDC measure;
    wxBitmap one(1, 1);
    // Text can only be measured with a bitmap selected; one pixel is enough, as nothing is drawn.
    measure.SelectObject(one);
    measure.SetFont(*Fonts::getFont(ENTITY_FONT));
    wxSize cutSize;
    // The same cut is computed apart from the chip, with the label's own width of 280 - 22 - 44 =
    // 214 as the limit.
    const wxString cut = GuiUtils::cutStringToLength(measure, chip->getLabel(), chip->getLabelScope()->getRect().width,
                                                     cutSize, false);
    EXPECT_TRUE(cut.EndsWith(ELLIPSIS));
    EXPECT_LE(cutSize.x, chip->getLabelScope()->getRect().width);
    // Text pixels start at the label margin, never left of it (the chip's
    // outermost pixels are left to the rectangle drawing).
    for (int x = 1; x < 20; ++x)
        for (int y = 1; y < 43; ++y)
            ASSERT_EQ(at(image, x, y).GetAsString(wxC2S_CSS_SYNTAX), CLR_DARK_ENTITY_BG.GetAsString(wxC2S_CSS_SYNTAX))
                << x << "," << y;
}

TEST_F(ChipTest, VariantsHighlightAndCloseMarkOpacity) {
    // The code is made directly, so this pointer can drop it at the end of the test.
    auto code = boost::make_shared<Code>(L"Family");
    code->setColour(wxColour(224, 0, 43));
    auto chip = make<PaintedCode>(code, true);
    struct Case {
        const char* what;
        std::function<void()> act;
        wxColour fill, text;
    };
    // The cases build on each other: each step acts on the chip as the one before left it, so
    // their order matters. The last shows that switching the highlight off returns to the
    // variant's own fill and drops the user's colour.
    const Case cases[] = {
        {"born dark", [] {}, wxColour(71, 71, 71), *wxWHITE},
        {"dark highlighted", [&] { chip->setHighlighted(true); }, wxColour(36, 36, 36), *wxWHITE},
        {"dark again", [&] { chip->setHighlighted(false); }, wxColour(71, 71, 71), *wxWHITE},
        {"light", [&] { chip->makeLight(); }, *wxWHITE, wxColour(36, 36, 36)},
        {"light highlighted", [&] { chip->setHighlighted(true); }, wxColour(255, 230, 30), wxColour(36, 36, 36)},
        {"a user's fill, then the highlight off",
         [&] {
             chip->setBackgroundColour(wxColour(1, 2, 3));
             chip->setHighlighted(false);
         },
         *wxWHITE, wxColour(36, 36, 36)},
    };
    for (const Case& c : cases) {
        c.act();
        EXPECT_EQ(chip->getBackgroundColour(), c.fill) << c.what;
        EXPECT_EQ(chip->getForegroundColour(), c.text) << c.what;
    }
    // The cases leave the chip light, and the pixel checks below expect the dark fill.
    chip->makeDark();
    const wxImage image = paint(*chip);
    EXPECT_EQ(at(image, 3, 20), wxColour(224, 0, 43));  // the colour bar
    EXPECT_EQ(at(image, 12, 2), wxColour(71, 71, 71));
    EXPECT_EQ(chip->closeIconOpacity(), 50);
    // The first point is in the close square, the next one, x = 100, is over the label. Only the
    // close square raises the opacity.
    chip->setHovered(wxPoint(270, 20));
    EXPECT_EQ(chip->closeIconOpacity(), 100);
    chip->setHovered(wxPoint(100, 20));
    EXPECT_EQ(chip->closeIconOpacity(), 50);
    // The hovered mark is brighter than the half-transparent one.
    auto brightness = [](const wxImage& img) {
        long sum = 0;
        for (int x = 236; x < 280; ++x)
            for (int y = 0; y < 44; ++y) sum += img.GetRed(x, y);
        return sum;
    };
    chip->setHovered(wxPoint(270, 20));
    const long hovered = brightness(paint(*chip));
    chip->unsetHoveredScope();
    EXPECT_GT(hovered, brightness(paint(*chip)));
    // A deleted code paints no colour bar.
    code.reset();
    EXPECT_EQ(at(paint(*chip), 3, 20), wxColour(71, 71, 71));
}

TEST_F(ChipTest, TableSelectionBuildsTheRowChipByKindAndReportsTwoScopes) {
    auto column = addCode(L"Column");
    auto text = addText(L"Interview");
    auto group = addGroup(L"Women");
    auto rowCode = addCode(L"Row");
    struct Case {
        TableCell cell;
        const char* kind;
    };
    const Case cases[] = {
        {TableCell(Calculation::ABSOLUTE_FREQUENCIES, text, column, TableFilterData()), "text"},
        {TableCell(Calculation::ABSOLUTE_FREQUENCIES, group, column, TableFilterData()), "group"},
        {TableCell(Calculation::INTERSECTIONS, rowCode, column, TableFilterData()), "code"},
    };
    for (const Case& c : cases) {
        // The factory returns a raw pointer, which the test takes over.
        std::unique_ptr<PaintedTableSelection> chip(
            PaintedTableSelection::create(c.cell, 1.0, ElementStyle::normal, false));
        PaintedEntity* row = chip->getRowChip();
        // Each line compares a cast with the expected kind, so a row chip of a wrong type fails as
        // well as a missing one.
        EXPECT_EQ(dynamic_cast<PaintedText*>(row) != nullptr, std::string(c.kind) == "text");
        EXPECT_EQ(dynamic_cast<PaintedGroup*>(row) != nullptr, std::string(c.kind) == "group");
        EXPECT_EQ(dynamic_cast<PaintedCode*>(row) != nullptr, std::string(c.kind) == "code");
        // The row chip has no close mark of its own; the one in the close column serves the whole
        // selection.
        EXPECT_FALSE(row->isClosable());
        // The width is set before render(), as the checks below read the layout for 400.
        chip->setWidth(400);
        chip->render();
        EXPECT_EQ(chip->getSize(), wxSize(400, 44));
        // Both chips share the width left of the square close column.
        EXPECT_EQ(chip->getRowChip()->getSize().x, 178);
        EXPECT_EQ(chip->getColumnChip()->getSize().x, 178);
        EXPECT_EQ(chip->getScope(wxPoint(10, 10)).getId(), 135);
        // Both halves answer with the same id, so the id alone does not tell row from column; the
        // tool tip still does.
        EXPECT_EQ(chip->getScope(wxPoint(250, 10)).getId(), 135);
        EXPECT_EQ(chip->getScope(wxPoint(380, 10)).getId(), 5001);
        EXPECT_EQ(chip->getToolTip(wxPoint(380, 10)), languagePrefs->GetPref("REMOVE_FROM_FILTER"));
        EXPECT_EQ(chip->getToolTip(wxPoint(250, 10)), wxString(column->getSnippedPath(60)));
    }
}

TEST_F(ChipTest, TableSelectionVariantsReachEveryChild) {
    auto column = addCode(L"Column");
    auto text = addText(L"Interview");
    std::unique_ptr<PaintedTableSelection> chip(PaintedTableSelection::create(
        TableCell(Calculation::ABSOLUTE_FREQUENCIES, text, column, TableFilterData()), 1.0, ElementStyle::normal,
        false));
    // Reads the fills of the selection and its three children anew on each call, so one comparison
    // shows whether a change reached them all.
    auto fills = [&] {
        return std::vector<wxColour>{chip->getBackgroundColour(), chip->getRowChip()->getBackgroundColour(),
                                     chip->getColumnChip()->getBackgroundColour(),
                                     chip->getCloseImage()->getBackgroundColour()};
    };
    const std::vector<wxColour> white(4, *wxWHITE);
    // Unlike a single entity chip, which starts dark, a table selection starts in the light
    // variant.
    EXPECT_EQ(fills(), white);
    EXPECT_EQ(chip->getCloseImage()->getImage()->getSvg(), ICON_CLOSE_DARK);
    chip->setHighlighted(true);
    EXPECT_EQ(fills(), std::vector<wxColour>(4, wxColour(255, 230, 30)));
    chip->setHighlighted(false);
    EXPECT_EQ(fills(), white);
    EXPECT_EQ(chip->getRowChip()->getForegroundColour(), wxColour(36, 36, 36));
    chip->makeDark();
    EXPECT_EQ(fills(), std::vector<wxColour>(4, wxColour(71, 71, 71)));
    // The icon changes with the variant, so that the mark stands out from its fill.
    EXPECT_EQ(chip->getCloseImage()->getImage()->getSvg(), ICON_CLOSE_WHITE);
    chip->setHighlighted(true);
    EXPECT_EQ(fills(), std::vector<wxColour>(4, wxColour(36, 36, 36)));
}
