#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include <algorithm>

#include "Fonts.h"
#include "gui/VnExtendedLabel.h"
#include "gui/VnLabel.h"
#include "support/GuiTestUtils.h"

namespace {

const wxString LONG_TEXT = "one two three four five six seven eight nine ten eleven twelve";

struct Frame {
    Frame() {
        frame = new wxFrame(nullptr, wxID_ANY, "labels", wxPoint(0, 0), wxSize(800, 600));
        panel = new wxPanel(frame);
        frame->Show();
    }
    ~Frame() { frame->Destroy(); }
    wxFrame* frame;
    wxPanel* panel;
};

void sendSize(wxWindow* window, int width) {
    wxSizeEvent event(wxSize(width, 20));
    event.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(event);
}

wxColour pixel(const wxImage& image, int x, int y) {
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

}  // namespace

TEST(VnLabel, WrapsToTheWidthItGetsButNeverWiderThanTheText) {
    Frame f;
    auto* label = new VnLabel(f.panel, LONG_TEXT, false);
    label->unwrap();
    const wxSize natural = label->GetBestSize();

    label->rewrap(natural.x / 3);
    EXPECT_LE(label->GetSize().x, natural.x / 3);
    EXPECT_GT(label->GetSize().y, natural.y * 2);
    EXPECT_EQ(label->GetMinSize(), label->GetSize());
    EXPECT_EQ(label->getUnwrappedText(), LONG_TEXT);
    EXPECT_TRUE(label->GetLabel().Contains("\n"));

    // A width larger than the text gives the text's own width.
    label->rewrap(natural.x * 2);
    EXPECT_EQ(label->GetSize().x, natural.x);
    EXPECT_EQ(label->getWrapWidth(), natural.x);

    // unwrap: the natural size as best size, the label keeps its size.
    label->rewrap(natural.x / 2);
    const wxSize wrapped = label->GetSize();
    label->unwrap();
    EXPECT_EQ(label->GetBestSize(), natural);
    EXPECT_EQ(label->GetSize(), wrapped);
}

TEST(VnLabel, WrappedLinesAlwaysFitTheLabelSoNoWordIsEllipsized) {
    Frame f;
    auto* label = new VnLabel(f.panel, LONG_TEXT, false);
    label->unwrap();
    const int natural = label->GetBestSize().x;
    // From widths that hold the longest word on (a narrower width cannot).
    int longestWord = 0;
    for (const wxString& word : wxSplit(LONG_TEXT, ' ', '\0'))
        longestWord = std::max(longestWord, label->GetTextExtent(word).x);
    for (int width = longestWord + 8; width < natural; width += 7) {
        label->rewrap(width);
        const wxSize size = label->GetSize();
        EXPECT_LE(size.x, width);
        // What the native label needs for the wrapped lines fits the size it got.
        label->SetMinSize(wxDefaultSize);
        label->InvalidateBestSize();
        EXPECT_LE(label->GetBestSize().x, size.x) << "wrapped at " << width;
        EXPECT_EQ(wxString(label->GetLabel()).Freq(' ') + wxString(label->GetLabel()).Freq('\n'),
                  LONG_TEXT.Freq(' '));
    }
}

// A word wider than the width (a long path, a long run of letters) is
// broken inside, a path after one of its separators: every line fits the
// label, and the lines hold every character of the text in order.
TEST(VnLabel, AWordWiderThanTheWidthIsBrokenAndKeepsEveryCharacter) {
    Frame f;
    wxString path = "/home/researcher";
    while (path.length() < 200) path += "/Erhebung_Transkripte";
    const wxString texts[] = {
        "The project '" + path + ".vnq3' is already open in another window. A later save wins.",
        "Before " + wxString('x', 150) + " after",
        "C:\\Users\\researcher\\Documents\\Auswertung_Interviews_Gruppendiskussionen\\Projekt.vnq3 here",
    };
    for (const wxString& text : texts) {
        SCOPED_TRACE(text.utf8_string());
        auto* label = new VnLabel(f.panel, text, false);
        label->rewrap(240);
        const wxSize size = label->GetSize();
        EXPECT_LE(size.x, 240);
        const wxArrayString lines = wxSplit(label->GetLabelText(), '\n', '\0');
        EXPECT_GT(lines.size(), 2u);
        wxString joined;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_LE(label->GetTextExtent(lines[i]).x, size.x) << lines[i];
            // A path breaks after a separator, not inside a folder's name.
            if (i + 1 < lines.size() && lines[i + 1].StartsWith("Erhebung")) EXPECT_TRUE(lines[i].EndsWith("/")) << lines[i];
            joined += lines[i] + " ";
        }
        wxString expected = text, shown = joined;
        expected.Replace(" ", "");
        shown.Replace(" ", "");
        EXPECT_EQ(shown, expected);
        label->Destroy();
    }
}

TEST(VnLabel, SetLabelShowsOneLineAndTheSameTextChangesNothing) {
    Frame f;
    auto* label = new VnLabel(f.panel, "short", false);
    label->setLabel(LONG_TEXT);
    const wxSize oneLine = label->GetSize();
    EXPECT_EQ(label->GetMinSize(), oneLine);
    EXPECT_FALSE(label->GetLabel().Contains("\n"));
    label->rewrap(oneLine.x / 3);
    const wxSize wrapped = label->GetSize();
    const wxString shown = label->GetLabel();
    label->setLabel(LONG_TEXT);  // the same text: not even the size changes
    EXPECT_EQ(label->GetSize(), wrapped);
    EXPECT_EQ(label->GetLabel(), shown);
}

TEST(VnLabel, SizeEventsWrapOnlyForANewWidth) {
    Frame f;
    auto* label = new VnLabel(f.panel, LONG_TEXT, false);
    sendSize(label, 120);
    EXPECT_EQ(label->getWrapWidth(), 120);
    EXPECT_TRUE(label->GetLabel().Contains("\n"));
    // The same width again: no new layout (the shown text is left as it is).
    label->SetLabel("marker");
    sendSize(label, 120);
    EXPECT_EQ(label->GetLabel(), "marker");
    sendSize(label, 200);
    EXPECT_NE(label->GetLabel(), "marker");

    // In no-wrap mode size events never wrap.
    auto* fixed = new VnLabel(f.panel, LONG_TEXT, true);
    sendSize(fixed, 80);
    EXPECT_FALSE(fixed->GetLabel().Contains("\n"));
    fixed->setMaxWidth(90);
    EXPECT_EQ(fixed->GetSize().x, 90);
    EXPECT_EQ(fixed->GetMaxSize().x, 90);
    EXPECT_FALSE(fixed->GetLabel().Contains("\n"));
}

// The widest shown line in the label's font of now.
int widestLine(const VnLabel* label) {
    int widest = 0;
    for (const wxString& line : wxSplit(label->GetLabelText(), '\n', '\0'))
        widest = std::max(widest, label->GetTextExtent(line).x);
    return widest;
}

// A new font (an element-style change hands one to every label) lays the
// text out again as it was laid out last: wrapped at the same width, on one
// line, or at its fixed width; back in the first font it shows the first
// layout again.
TEST(VnLabel, ANewFontLaysTheTextOutAgainAsBefore) {
    Frame f;
    wxFont small = f.panel->GetFont();
    small.SetPointSize(8);
    wxFont large = small;
    large.SetPointSize(16);
    enum Kind { wrapped, sizeEvent, oneLine, fixed };
    for (Kind kind : {wrapped, sizeEvent, oneLine, fixed}) {
        SCOPED_TRACE(kind);
        auto* label = new VnLabel(f.panel, "short", kind == fixed);
        label->SetFont(small);
        const int width = 160;
        switch (kind) {
            case wrapped: label->setLabel(LONG_TEXT, width); break;
            case sizeEvent: label->setLabel(LONG_TEXT); sendSize(label, width); break;
            case oneLine: label->setLabel(LONG_TEXT); break;
            case fixed: label->setLabel(LONG_TEXT, width); break;
        }
        const wxString first = label->GetLabel();
        const wxSize firstSize = label->GetSize();

        label->SetFont(large);
        const int lineHeight = label->GetTextExtent("Ag").y;
        switch (kind) {
            case wrapped:
            case sizeEvent:
                EXPECT_LE(widestLine(label), width);
                EXPECT_LE(label->GetSize().x, width);
                EXPECT_GE(label->GetSize().y, lineHeight * (label->GetLabel().Freq('\n') + 1));
                EXPECT_EQ(label->GetMinSize(), label->GetSize());
                break;
            case oneLine:
                EXPECT_FALSE(label->GetLabel().Contains("\n"));
                EXPECT_GE(label->GetSize().x, widestLine(label));
                EXPECT_EQ(label->GetMinSize(), label->GetSize());
                break;
            case fixed:
                EXPECT_EQ(label->GetSize().x, width);
                EXPECT_GE(label->GetSize().y, lineHeight);
                EXPECT_EQ(label->GetMaxSize(), label->GetSize());
                break;
        }
        label->SetFont(small);
        EXPECT_EQ(label->GetLabel(), first);
        EXPECT_EQ(label->GetSize(), firstSize);
        label->Destroy();
    }
}

// A label in a row that gives it its minimum width: wrapped at a width by a
// size event, it keeps its lines however often the row lays it out again
// at the width the wrapping gave it.
TEST(VnLabel, ARowGivingBackItsOwnWidthKeepsTheLines) {
    Frame f;
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* label = new VnLabel(f.panel, LONG_TEXT, false);
    row->Add(label, 0, wxEXPAND);
    f.panel->SetSizer(row);
    for (int width : {309, 250, 200, 151}) {
        SCOPED_TRACE(width);
        sendSize(label, width);
        const wxString lines = label->GetLabel();
        for (int i = 0; i < 4; ++i) f.panel->Layout();
        EXPECT_EQ(label->GetLabel(), lines);
    }
}

TEST(VnLabel, NeverTakesTheFocusAndShowsAmpersands) {
    Frame f;
    auto* label = new VnLabel(f.panel, "R&D report", false);
    EXPECT_FALSE(label->AcceptsFocus());
    EXPECT_FALSE(label->AcceptsFocusFromKeyboard());
    EXPECT_EQ(label->GetLabelText(), "R&D report");
}

TEST(VnExtendedLabel, BestSizeIsTheOneLineExtentAtLeastTheHeight) {
    Frame f;
    auto* label = new VnExtendedLabel(f.panel, "caption text");
    wxClientDC dc(label);
    dc.SetFont(*Fonts::getFont(TEXT_FONT_BOLD));
    const wxSize extent = dc.GetTextExtent("caption text");
    EXPECT_EQ(label->GetBestSize(), extent);
    label->setHeightBase(BaseSize<int>(extent.y + 20));
    label->InvalidateBestSize();
    EXPECT_EQ(label->GetBestSize(), wxSize(extent.x, extent.y + 20));
    // Expanded by a sizer: the text laid out for the width 21, narrow and tall.
    label->setExpandedBySizer(true);
    label->setMultiline(true);
    label->InvalidateBestSize();
    EXPECT_LE(label->GetBestSize().x, 21);
    EXPECT_GT(label->GetBestSize().y, extent.y);
}

TEST(VnExtendedLabel, MultiLineResizeTakesTheWrappedHeightAndTheLineLimit) {
    Frame f;
    auto* label = new VnExtendedLabel(f.panel, LONG_TEXT);
    label->setMultiline(true);
    label->SetSize(wxSize(80, 10));
    sendSize(label, 80);
    const int wrappedHeight = label->GetSize().y;
    EXPECT_GT(wrappedHeight, label->GetBestSize().y * 2);
    EXPECT_EQ(label->GetSize().x, 80);
    label->setMaxLines(2);
    sendSize(label, 80);
    EXPECT_LT(label->GetSize().y, wrappedHeight);
}

TEST(VnExtendedLabel, SingleLineIsCentredInItsHeight) {
    Frame f;
    auto* label = new VnExtendedLabel(f.panel, "XXX");
    auto inkRows = [&](int height) {
        label->setHeightBase(BaseSize<int>(height));
        wxBitmap bitmap(60, 80, 24);
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.SetTextForeground(*wxBLACK);
        label->renderLabel(&dc, false, wxSize(60, height));
        dc.SelectObject(wxNullBitmap);
        const wxImage image = bitmap.ConvertToImage();
        int top = -1, bottom = -1;
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x)
                if (pixel(image, x, y).Red() < 128) {
                    if (top < 0) top = y;
                    bottom = y;
                }
        return std::make_pair(top, bottom);
    };
    const auto tall = inkRows(60);
    ASSERT_GE(tall.first, 0);
    EXPECT_NEAR((tall.first + tall.second) / 2.0, 30.0, 4.0);
    // A line higher than the height starts at the top.
    const auto low = inkRows(4);
    EXPECT_LT(low.first, 8);
}

TEST(VnExtendedLabel, HoverColourOnlyWhenEnabledAndItWinsOverFocus) {
    Frame f;
    auto* label = new VnExtendedLabel(f.panel, "hover");
    wxMouseEvent enter(wxEVT_ENTER_WINDOW);
    label->GetEventHandler()->ProcessEvent(enter);
    EXPECT_TRUE(label->isHovered());
    EXPECT_EQ(label->determineTextColor(), wxColour(36, 36, 36));
    label->enableHover();
    EXPECT_EQ(label->determineTextColor(), wxColour(255, 255, 255));
    EXPECT_FALSE(label->AcceptsFocus());
    label->setFocusable(true);
    EXPECT_TRUE(label->AcceptsFocus());
    label->setFocusable(false);
    EXPECT_FALSE(label->AcceptsFocus());
}

TEST(VnVerticalLabel, AsWideAsTheBarSizeAndAsHighAsItsText) {
    Frame f;
    f.panel->SetBackgroundColour(*wxWHITE);
    auto* label = new VnVerticalLabel(f.panel, "Vertical");
    wxClientDC dc(label);
    dc.SetFont(*Fonts::getFont(TEXT_FONT_BOLD));
    const wxSize extent = dc.GetTextExtent("Vertical");
    EXPECT_EQ(label->GetBestSize(), wxSize(44, extent.x));
    label->SetSize(label->GetBestSize());

    wxBitmap bitmap(44, extent.x, 24);
    wxMemoryDC memory(bitmap);
    label->paint(memory);
    memory.SelectObject(wxNullBitmap);
    const wxImage image = bitmap.ConvertToImage();
    // The ink is in the middle band of the width, the edges keep the background.
    int ink = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (pixel(image, x, y).Red() < 128) {
                ++ink;
                EXPECT_GE(x, (44 - extent.y) / 2 - 1);
                EXPECT_LE(x, (44 + extent.y) / 2 + 1);
            }
    EXPECT_GT(ink, 10);
    EXPECT_EQ(pixel(image, 0, 0), wxColour(255, 255, 255));

    // setLabel changes the text but shows only at the next repaint.
    label->setLabel("Other");
    EXPECT_EQ(label->getText(), "Other");
    EXPECT_EQ(label->GetLabel(), "Other");
}
