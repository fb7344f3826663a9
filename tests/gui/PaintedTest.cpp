/*
 * Checks elements that paint themselves on a borrowed device context: their ids, scaling, scopes,
 * hover state and stacking, the grid container that arranges them, and the concrete kinds such as
 * labels and images. A typical test sets up an element, calls render() to settle its size, then
 * reads its scopes or paints it into a bitmap and samples pixels. After changing a fixed size the
 * tests render again before they read the geometry. Element ids and the draw counter of Box run on
 * across tests in the same process, so they are compared with each other and not with absolute
 * values.
 */
#include <gtest/gtest.h>
#include <wx/dcmemory.h>

#include "gui/PaintedArea.h"
#include "gui/PaintedBitmap.h"
#include "Constants.h"
#include "gui/PaintedImage.h"
#include "gui/PaintedLabel.h"
#include "gui/VnPaintedContainer.h"
#include "support/WxPrinters.h"

namespace {
// An element of a fixed natural size that remembers where it was drawn.
class Box : public Painted {
public:
    // The natural size is returned as it stands at every scale, so any scaling seen in a test
    // comes from the base class and not from Box.
    Box(wxSize natural, int z = 0, double scale = 1.0, ElementStyle style = ElementStyle::normal)
        : Painted(scale, style, z), natural(natural) {}
    wxSize doRender(wxDC*) override { return natural; }
    // Records the offset that is in force during the call, and takes the next number of the shared
    // counter so that two boxes can be compared by who was drawn first.
    void draw() override { drawnAt.push_back(drawingOffset); ++drawOrder; order = drawOrder; }
    // Puts the id and the received point into the text, which lets a test of a container tell
    // which child answered and in whose coordinates.
    wxString getToolTip(const wxPoint& p) override { return wxString::Format("box %d at %d,%d", id, p.x, p.y); }

    wxSize natural;
    std::vector<wxPoint> drawnAt;
    int order = 0;
    // Shared by all boxes and not reset between tests: only the order of two values means
    // something.
    static int drawOrder;
};
int Box::drawOrder = 0;

// Draws the element once on a filled canvas and returns the pixels. It does not call render(), so
// the caller must have given the element its size before. Pixels the element leaves alone keep the
// background colour.
wxImage paint(Painted& element, wxSize canvas, const wxColour& background = *wxWHITE) {
    wxBitmap bitmap(canvas, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(background));
    dc.Clear();
    // A parent that lends its context to the element.
    struct Parent : DrawingSupport {
        void draw() override {}
        void use(wxDC* dc) { currentDc = dc; }
    } parent;
    parent.use(&dc);
    // The qualified name selects the overload that takes a parent and an offset. The offset is
    // zero, so element coordinates equal canvas coordinates.
    element.DrawingSupport::draw(&parent, wxPoint(0, 0));
    // The context is a local of this function, so the parent lets go of it before it is destroyed.
    parent.use(nullptr);
    // The bitmap has to be released from the context before its pixels are converted.
    dc.SelectObject(wxNullBitmap);
    return bitmap.ConvertToImage();
}

wxColour at(const wxImage& img, int x, int y) { return wxColour(img.GetRed(x, y), img.GetGreen(x, y), img.GetBlue(x, y)); }
}  // namespace

TEST(Painted, IdsAreUniqueAndIncreasing) {
    Box a(wxSize(1, 1)), b(wxSize(1, 1));
    EXPECT_EQ(b.getId(), a.getId() + 1);
    // The counter holds the id given out last, not the one that comes next. Creating another
    // element between these lines would break the check.
    EXPECT_EQ(Painted::nextId, b.getId());
    // Same size and settings, yet not equal: the two boxes differ in their ids.
    EXPECT_FALSE(a == b);
}

// A plain negative number passes through unscaled, while in a rectangle only -1 counts as the
// default: at scale 2, the y of -3 becomes -6 but the x and height of -1 stay.
TEST(Painted, BasedOnScalesAllButNegativesAndDefaults) {
    Box a(wxSize(0, 0), 0, 2.0);
    EXPECT_EQ(a.basedOn(BaseSize<int>(-5)), -5);
    EXPECT_EQ(a.basedOn(BaseSize<wxSize>(wxSize(-1, 10))), wxSize(-1, 20));
    EXPECT_EQ(a.basedOn(BaseSize<wxRect>(wxRect(-1, -3, 4, -1))), wxRect(-1, -6, 8, -1));
    Box b(wxSize(0, 0), 0, 1.5, ElementStyle::xsmall);
    // Halves round up: 7 * 1.5 = 10.5 gives 11. Below, the xsmall value 9 replaces the standard
    // 100 and 9 * 1.5 = 13.5 gives 14.
    EXPECT_EQ(b.basedOn(BaseSize<int>(7)), 11);
    EXPECT_EQ(b.basedOn(BaseSize<int>(100).xsmall(9)), 14);
}

// The fixed size is a lower bound and not a limit: width 30 widens a natural 10, while width 5
// leaves it at 10.
TEST(Painted, RenderRaisesToFixedSizeOrBase) {
    Box a(wxSize(10, 10));
    a.setWidth(30);
    a.render();
    EXPECT_EQ(a.getFullScope().getRect(), wxRect(0, 0, 30, 10));
    a.setWidth(5);
    a.render();
    EXPECT_EQ(a.getFullScope().getRect(), wxRect(0, 0, 10, 10));
    // -1 removes the fixed width, so the natural 10 counts again. The height comes from the base
    // for the small style, 40 * 2 = 80.
    a.setWidth(-1);
    a.setHeightBase(BaseSize<int>(20).small(40));
    a.render(2.0, ElementStyle::small);
    EXPECT_EQ(a.getFullScope().getRect(), wxRect(0, 0, 10, 80));
    EXPECT_EQ(a.getFixedHeight(), 80);
    // Rendering with another scale and style replaces the earlier result: the standard base 20 at
    // scale 1 gives height 20 instead of 80. The returned scope sits at the given position and has
    // the id -1.
    const PaintedScope placed = a.renderScope(wxPoint(5, 6), 1.0, ElementStyle::normal, nullptr);
    EXPECT_EQ(placed.getRect(), wxRect(5, 6, 10, 20));
    EXPECT_EQ(placed.getId(), -1);
    EXPECT_EQ(placed.getPainted(), &a);
}

TEST(Painted, ScopeLookupsAndHover) {
    Box a(wxSize(100, 20));
    a.render();
    // 107 is the id under which the full scope is found. An id nobody registered gives an empty
    // scope and not the full one.
    EXPECT_EQ(a.getScope(107), a.getFullScope());
    EXPECT_TRUE(a.getScope(5).isEmpty());

    // Scopes are registered in unscaled units and get their pixels at the next render. At scale 2
    // the first covers x 0 to 19 and the second x 10 to 29, so they share 10 to 19.
    PaintedScope* left = a.addScalableScope(&a, BaseSize<wxRect>(wxRect(0, 0, 10, 10)), 1);
    PaintedScope* overlap = a.addScalableScope(&a, BaseSize<wxRect>(wxRect(5, 0, 10, 10)), 2);
    a.render(2.0, ElementStyle::normal);
    EXPECT_EQ(left->getRect(), wxRect(0, 0, 20, 20));
    EXPECT_EQ(a.getScope(1).getRect(), wxRect(0, 0, 20, 20));
    EXPECT_EQ(a.getScope(wxPoint(3, 3)).getId(), 1);
    EXPECT_EQ(a.getScope(wxPoint(12, 3)).getId(), 2);  // the later registration wins the overlap
    EXPECT_EQ(a.getScope(wxPoint(29, 3)).getId(), 2);
    EXPECT_EQ(a.getScope(wxPoint(30, 3)).getId(), 107);
    EXPECT_EQ(a.getScope(wxPoint(500, 500)).getId(), 107);  // even outside the element

    a.setHovered(wxPoint(3, 3));
    EXPECT_TRUE(a.isHovered(left));
    EXPECT_FALSE(a.isHovered(overlap));
    a.unsetHoveredScope();
    EXPECT_FALSE(a.isHovered(left));
    // With nothing hovered, a scope with a negative id must not pass for the hovered one.
    const PaintedScope none(&a, wxRect(), -2);
    EXPECT_FALSE(a.isHovered(&none));
}

// Equal z-indexes put the later element first: c, created and listed after a, comes out ahead of
// it. A sort that merely kept the order of equals would give b, a, c.
TEST(Painted, SortsByZIndexDescending) {
    Box a(wxSize(1, 1), 1), b(wxSize(1, 1), 3), c(wxSize(1, 1), 1);
    PaintedScopeList list{PaintedScope(&a, wxRect(), 0), PaintedScope(&b, wxRect(), 0), PaintedScope(&c, wxRect(), 0)};
    Painted::sortByZIndexDesc(list);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].getPainted(), &b);
    EXPECT_EQ(list[1].getPainted(), &c);
    EXPECT_EQ(list[2].getPainted(), &a);
}

TEST(PaintedKinds, AreaFillsOnlyWithAValidColour) {
    std::unique_ptr<PaintedArea> area(
        PaintedArea::create(1.5, ElementStyle::normal, BaseSize<int>(20), BaseSize<int>(10), *wxRED));
    area->render();
    EXPECT_EQ(area->getFullScope().getRect(), wxRect(0, 0, 30, 15));
    wxImage img = paint(*area, wxSize(40, 20));
    // The base 20 x 10 at scale 1.5 is 30 x 15, so x 29 and y 14 are the last column and row
    // filled, and (30, 15) lies just outside.
    EXPECT_EQ(at(img, 29, 5), *wxRED);
    EXPECT_EQ(at(img, 5, 14), *wxRED);
    EXPECT_EQ(at(img, 30, 15), *wxWHITE);

    // An invalid colour turns the fill off, and the canvas shows through.
    area->setBackgroundColour(wxColour());
    img = paint(*area, wxSize(40, 20));
    EXPECT_EQ(at(img, 5, 5), *wxWHITE);
}

TEST(PaintedKinds, ImageIsCentredAtHalfOpacityUntilHovered) {
    // A rect without a fill is black in SVG, which makes the blended result easy to work out.
    const std::string black = R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><rect width="10" height="10"/></svg>)";
    std::unique_ptr<PaintedImage> image(PaintedImage::create(1.0, ElementStyle::normal, new VnImageResource(black),
                                                             "tip", BaseSize<wxSize>(wxSize(10, 10))));
    // The 10 x 10 image inside 30 x 20 starts at ((30 - 10) / 2, (20 - 10) / 2) = (10, 5), so x 9
    // and x 20 are the first columns beside it.
    image->setSize(wxSize(30, 20));
    image->render();
    EXPECT_EQ(image->getSize(), wxSize(30, 20));
    EXPECT_EQ(image->getToolTip(wxPoint(0, 0)), "tip");
    EXPECT_EQ(image->determineOpacity(), 50);

    wxImage img = paint(*image, wxSize(30, 20));
    EXPECT_EQ(at(img, 9, 5), *wxWHITE);  // left of the centred image
    const wxColour half = at(img, 15, 10);
    // Black at half opacity over white gives about 127. The tolerance allows for rounding in the
    // blend.
    EXPECT_NEAR(half.Red(), 127, 2);
    EXPECT_EQ(at(img, 20, 10), *wxWHITE);

    image->setHovered(wxPoint(1, 1));
    EXPECT_EQ(image->determineOpacity(), 100);
    img = paint(*image, wxSize(30, 20));
    EXPECT_EQ(at(img, 15, 10), *wxBLACK);

    // With the hover effect off the image is fully opaque, even though the pointer has left it.
    image->setHoverEnabled(false);
    image->unsetHoveredScope();
    EXPECT_EQ(image->determineOpacity(), 100);
}

TEST(VnPaintedContainer, CalcSizesTable) {
    using T = VnPaintedContainer::layoutedSize;
    // In each track a fixed size above 0 overrides the proportion, and the rest is shared by
    // proportion without going below the minimum. Of 130 pixels, 30 are fixed and 100 are split 1
    // to 2 into 33 and 66. Fractions are dropped, and the sum may stay below the length: 80 + 18
    // is 98 of 100. A track with proportion 0 gets just its minimum.
    struct Track { int proportion, minimum, fixed; };
    struct Case { int length; std::vector<Track> tracks; std::vector<int> expected; };
    const Case cases[] = {
        {101, {{1, 0, 0}, {1, 0, 0}}, {50, 50}},
        {130, {{0, 0, 30}, {1, 0, 0}, {2, 0, 0}}, {30, 33, 66}},
        {100, {{1, 80, 0}, {1, 0, 0}}, {80, 18}},
        {200, {{2, 0, 30}, {1, 80, 0}, {1, 0, 0}}, {30, 84, 84}},
        {50, {{1, 40, 0}, {1, 40, 0}}, {40, 40}},  // minimums win over the length
        {60, {{0, 10, 0}, {0, 0, 0}}, {10, 0}},
    };
    for (const auto& c : cases) {
        // The tracks point into this vector, so it gets its full size before any address is taken.
        // Growing it inside the loop would leave earlier pointers dangling.
        std::vector<int> storage(c.tracks.size() * 2);
        std::vector<T> tracks;
        for (size_t i = 0; i < c.tracks.size(); ++i) {
            storage[2 * i] = c.tracks[i].minimum;
            storage[2 * i + 1] = c.tracks[i].fixed;
            tracks.push_back(T{&storage[2 * i], c.tracks[i].proportion, &storage[2 * i + 1], 0});
        }
        VnPaintedContainer::calcSizes(c.length, tracks);
        std::vector<int> sizes;
        for (const auto& t : tracks) sizes.push_back(t.size);
        EXPECT_EQ(sizes, c.expected) << "length " << c.length;
    }
    // No tracks at all is valid input and leaves the list empty.
    std::vector<T> none;
    VnPaintedContainer::calcSizes(100, none);
    EXPECT_TRUE(none.empty());
}

TEST(VnPaintedContainer, LaysOutChildrenInCellsAndRoutesHits) {
    VnPaintedContainer grid(1.0, ElementStyle::normal, 0);
    grid.setSize(wxSize(60, 20));
    grid.addColumn(0, BaseSize<int>(0), BaseSize<int>(10));
    grid.addColumn(0, BaseSize<int>(0), BaseSize<int>(20));
    grid.addColumn(0, BaseSize<int>(0), BaseSize<int>(30));
    grid.addRow(1, BaseSize<int>(0), BaseSize<int>(0));
    // The boxes are locals whose addresses go to the grid, so they stay owned by the test. Natural
    // size 1 x 1 makes it plain that EXPAND stretches them to their cells.
    Box spanning(wxSize(1, 1), 2), under(wxSize(1, 1), 1), first(wxSize(1, 1), 1);
    grid.addPainted(&spanning, 1, 0, 2, 1, HAlignment::EXPAND, VAlignment::EXPAND);
    grid.addPainted(&under, 1, 0, 1, 1, HAlignment::EXPAND, VAlignment::EXPAND);
    grid.addPainted(&first, 0, 0, 1, 1, HAlignment::EXPAND, VAlignment::EXPAND);
    grid.addScope(&grid, 107, 0, 0, 1, 1);
    grid.render();
    EXPECT_EQ(grid.getSize(), wxSize(60, 20));
    // Column 1 starts after the 10 pixels of column 0 and the span adds 20 + 30 = 50. The single
    // row has proportion 1 and takes the whole height of 20.
    EXPECT_EQ(grid.translateGridRectTowxRect({1, 0, 2, 1}), wxRect(10, 0, 50, 20));
    EXPECT_EQ(grid.translateGridRectTowxRect({2, 0, 5, 1}), wxRect(30, 0, 30, 20));  // span past the end
    EXPECT_EQ(spanning.getSize(), wxSize(50, 20));
    EXPECT_TRUE(grid.contains(&under));

    // Lower z-index drawn first; the offset adds the cell position.
    grid.setDrawingOffset(wxPoint(100, 200));
    paint(grid, wxSize(10, 10));
    ASSERT_EQ(spanning.drawnAt.size(), 1u);
    // The offset of (100, 200) set above does not show up, as paint() draws with an offset of (0,
    // 0) and only the cell position is added.
    EXPECT_EQ(spanning.drawnAt[0], wxPoint(10, 0));
    EXPECT_LT(under.order, spanning.order);
    EXPECT_LT(first.order, spanning.order);

    // The higher child wins; its tool tip gets child-local points.
    wxPoint local;
    // Both spanning and under cover this point, and the local point is (15 - 10, 5 - 0).
    EXPECT_EQ(grid.getTopPainted(wxPoint(15, 5), local), &spanning);
    EXPECT_EQ(local, wxPoint(5, 5));
    EXPECT_EQ(grid.getToolTip(wxPoint(15, 5)), wxString::Format("box %d at 5,5", spanning.getId()));
    // The own scope (owned by the container) answers scope queries, not tool tips.
    EXPECT_EQ(grid.getScope(wxPoint(3, 3)).getRect(), wxRect(0, 0, 10, 20));
    EXPECT_EQ(grid.getToolTip(wxPoint(3, 3)), wxString::Format("box %d at 3,3", first.getId()));
    // Id 107 is the container's full scope, whatever the own scopes say.
    EXPECT_EQ(grid.getScope(107), grid.getFullScope());

    grid.setHovered(wxPoint(15, 5));
    // The hover goes to the child under the point, which reports its full scope. The container
    // itself records none, and clearing the hover on the container has to reach the child too.
    EXPECT_EQ(spanning.getHoveredScopeId(), 107);
    EXPECT_EQ(grid.getHoveredScopeId(), Painted::NO_HOVER);
    grid.unsetHoveredScope();
    EXPECT_EQ(spanning.getHoveredScopeId(), Painted::NO_HOVER);
}

TEST(PaintedKinds, LabelCentresItsTextInAFixedWidth) {
    wxBitmap bitmap(10, 10, 24);
    wxMemoryDC dc(bitmap);
    std::unique_ptr<PaintedLabel> label(PaintedLabel::create(1.0, ElementStyle::normal, "Word", "a tip"));
    label->render(&dc);
    // Measures with the font the label uses, so that the expected width does not depend on the
    // fonts installed.
    dc.SetFont(*Fonts::getFont(TEXT_FONT_NORMAL));
    const int textWidth = dc.GetTextExtent("Word").x;
    EXPECT_EQ(label->getSize().x, textWidth);  // no fixed width: no wrapping
    EXPECT_EQ(label->getLayout().width, PaintedLabel::UNWRAPPED_WIDTH);
    EXPECT_EQ(label->getToolTip(wxPoint(1, 1)), "a tip");

    label->setWidth(100);
    label->setPaddingLeftRightBase(BaseSize<int>(4));
    label->render(&dc);
    EXPECT_EQ(label->getSize().x, 100);
    EXPECT_EQ(label->getTextSize().x, textWidth + 8);
    // The padding counts as part of the text block, which is centred as a whole. With a text 32
    // wide the block is 40, and the text starts at 4 + (100 - 40) / 2 = 34.
    EXPECT_EQ(label->getTextPosition().x, 4 + (100 - (textWidth + 8)) / 2);
}

TEST(PaintedKinds, LabelDrawsAtMostItsLineLimit) {
    wxBitmap bitmap(10, 10, 24);
    wxMemoryDC dc(bitmap);
    wxString text;
    for (int i = 0; i < 25; ++i) text += wxString::Format("line%02d ", i);
    std::unique_ptr<PaintedLabel> label(PaintedLabel::create(1.0, ElementStyle::normal, text, ""));
    dc.SetFont(*Fonts::getFont(TEXT_FONT_NORMAL));
    label->setWidth(dc.GetTextExtent("line00 ").x + 2);  // one word per line
    label->render(&dc);
    const auto& layout = label->getLayout();
    EXPECT_TRUE(layout.truncated);
    // Of the 25 lines the layout holds 21, one more than the 20 that are placed. The last placed
    // line therefore starts at 19 line heights and carries the ellipsis.
    EXPECT_EQ(layout.lines, 21);
    wxSize size;
    const auto placed = DrawingSupport::placeTokens(&dc, layout, size);
    EXPECT_EQ(size.y, 20 * layout.height);
    EXPECT_EQ(placed.back().position.y, 19 * layout.height);
    EXPECT_TRUE(placed.back().text.EndsWith(ELLIPSIS));
}

TEST(PaintedKinds, HyperlinkColoursFollowHover) {
    std::unique_ptr<PaintedHyperlink> link(
        PaintedHyperlink::create(1.0, ElementStyle::normal, "site", "https://example.invalid", ""));
    EXPECT_EQ(link->getHyperlink(), "https://example.invalid");
    EXPECT_EQ(link->getFont(), TEXT_FONT_UNDERLINE);
    EXPECT_EQ(link->getCursor(wxPoint(0, 0)).IsOk(), true);
    EXPECT_EQ(link->getTextColour(), wxColour(150, 192, 232));
    link->setHovered(wxPoint(0, 0));
    EXPECT_EQ(link->getTextColour(), *wxWHITE);

    std::unique_ptr<PaintedLabel> plain(PaintedLabel::create(1.0, ElementStyle::normal, "x", ""));
    EXPECT_EQ(plain->getTextColour(), *wxWHITE);
    // Gives an ordinary label the colour of a link that is not hovered.
    PaintedHyperlink::adaptToHyperlink(plain.get());
    EXPECT_EQ(plain->getTextColour(), wxColour(150, 192, 232));
}

TEST(PaintedKinds, BitmapPicksTheHighDensityImageAboveScaleOne) {
    // The two images differ in colour as well as size, so a pixel tells which one was picked.
    static const char* const normal[] = {"2 1 1 1", "r c #FF0000", "rr"};
    static const char* const dense[] = {"4 2 1 1", "b c #0000FF", "bbbb", "bbbb"};
    std::unique_ptr<PaintedBitmap> low(PaintedBitmap::create(1.0, ElementStyle::normal, 0, normal, dense));
    low->render();
    EXPECT_EQ(low->getSize(), wxSize(2, 1));
    std::unique_ptr<PaintedBitmap> high(PaintedBitmap::create(2.0, ElementStyle::normal, 0, normal, dense));
    high->render();
    // The dense image already has the pixels for scale 2 and is used at its own 4 x 2.
    EXPECT_EQ(high->getSize(), wxSize(4, 2));  // not scaled again
    const wxImage img = paint(*high, wxSize(6, 4));
    EXPECT_EQ(at(img, 3, 1), *wxBLUE);
    EXPECT_EQ(at(img, 4, 1), *wxWHITE);
}
