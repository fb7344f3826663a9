// The upright code label of the statistics tables' column headers.
#include <gtest/gtest.h>
#include <wx/dcmemory.h>

#include "Fonts.h"
#include "mainframe/VerticalPaintedCode.h"
#include "support/GuiProjectFixture.h"

namespace {

class VerticalCodeTest : public vntest::GuiProjectFixture {
protected:
    std::unique_ptr<VerticalPaintedCode> make(const boost::shared_ptr<Code>& code, ElementStyle style) {
        auto label = std::make_unique<VerticalPaintedCode>(1.0, style, code, true);
        label->initLayout();
        label->render();
        return label;
    }
    // Paints the label on a bitmap of its size, so that drawLabel runs.
    static void paint(VerticalPaintedCode& label) {
        wxBitmap bitmap(label.getSize().x, label.getSize().y, 24);
        wxMemoryDC dc(bitmap);
        struct Parent : DrawingSupport {
            void draw() override {}
            void use(wxDC* c) { currentDc = c; }
        } parent;
        parent.use(&dc);
        label.DrawingSupport::draw(&parent, wxPoint(0, 0));
        parent.use(nullptr);
        dc.SelectObject(wxNullBitmap);
    }
};

TEST_F(VerticalCodeTest, AreasStandUprightPerElementStyle) {
    auto code = addCode(L"Family");
    struct Case {
        ElementStyle style;
        wxSize size;
        wxRect bar, close, label;
    };
    const Case cases[] = {
        {ElementStyle::normal, wxSize(44, 203), wxRect(0, 195, 44, 8), wxRect(0, 0, 44, 44), wxRect(0, 44, 44, 137)},
        {ElementStyle::xsmall, wxSize(32, 114), wxRect(0, 106, 32, 8), wxRect(0, 0, 32, 32), wxRect(0, 32, 32, 66)},
    };
    for (const Case& c : cases) {
        auto label = make(code, c.style);
        EXPECT_EQ(label->getSize(), c.size);
        EXPECT_EQ(label->getColorBarScope()->getRect(), c.bar);
        EXPECT_EQ(label->getCloseScope()->getRect(), c.close);
        EXPECT_EQ(label->getLabelScope()->getRect(), c.label);
    }
    auto label = make(code, ElementStyle::normal);
    EXPECT_EQ(label->getToolTip(wxPoint(20, 20)), "Remove from selection");
}

TEST_F(VerticalCodeTest, NameReadsUpwardFromAboveTheBarAndLongNamesAreCut) {
    auto shortCode = addCode(L"Family");
    auto label = make(shortCode, ElementStyle::normal);
    paint(*label);
    EXPECT_EQ(label->getLastLabelText(), "Family");
    // Starts the label offset above the colour bar.
    EXPECT_EQ(label->getLastLabelPosition().y, 203 - 8 - 22);

    auto longCode = addCode(std::wstring(200, L'w'));
    auto cut = make(longCode, ElementStyle::normal);
    paint(*cut);
    EXPECT_LT(cut->getLastLabelText().length(), 200u);
    EXPECT_NE(cut->getLastLabelText(), wxString(std::wstring(200, L'w')));
    // The cut name ends below the close mark: drawn upward from y, its
    // length must not reach above the label area (which starts at W).
    wxBitmap bitmap(10, 10, 24);
    wxMemoryDC dc(bitmap);
    if (wxFont* font = Fonts::getFont(ENTITY_FONT)) dc.SetFont(*font);
    const int drawnLength = dc.GetTextExtent(cut->getLastLabelText()).x;
    EXPECT_GE(cut->getLastLabelPosition().y - drawnLength, cut->getLabelScope()->getRect().y);
    EXPECT_GE(cut->getLabelScope()->getRect().y, cut->getCloseScope()->getRect().GetBottom());
}

}  // namespace
