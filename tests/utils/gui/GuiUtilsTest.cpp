/*
 * Checks the distance between points, searches in the window tree and the shortening of text to a
 * pixel width. The expected widths are built from measurements on the DC that is passed to the
 * helper, so they hold for whatever font the system supplies. Shortening is tested twice: with
 * exact results in a fixed-width font, and then over all widths that force a cut, where the cut
 * must fall between visible characters.
 */
#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Constants.h"
#include "gui/DropDownCtrl.h"
#include "gui/DropDownPopup.h"
#include "utils/gui/GuiUtils.h"

TEST(GuiUtils, Distance) {
    struct Case {
        wxPoint a, b;
        int expected;
    };
    // The distance is cut to a whole number, not rounded: (20,20) to (28,27) is the root of 113,
    // about 10.63, and gives 10.
    for (const Case& c : {Case{{0, 0}, {3, 4}, 5}, Case{{0, 0}, {1, 1}, 1}, Case{{20, 20}, {28, 27}, 10},
                          Case{{20, 20}, {28, 28}, 11}, Case{{5, 5}, {-3, -1}, 10}})
        EXPECT_EQ(GuiUtils::getDistance(c.a, c.b), c.expected) << c.b.x << "," << c.b.y;
}

TEST(GuiUtils, WindowTree) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "tree");
    auto* panel = new wxPanel(frame);
    auto* inner = new wxPanel(panel);
    frame->Show();
    // The possible ancestor comes first, and a window counts as a child of itself. A null on
    // either side gives false.
    EXPECT_TRUE(GuiUtils::isChildOf(inner, inner));
    EXPECT_TRUE(GuiUtils::isChildOf(frame, inner));
    EXPECT_FALSE(GuiUtils::isChildOf(inner, frame));
    EXPECT_FALSE(GuiUtils::isChildOf(nullptr, inner));
    EXPECT_FALSE(GuiUtils::isChildOf(inner, nullptr));

    // The search begins with the given window itself and then climbs through the parents.
    EXPECT_EQ(GuiUtils::getNearestWindow<wxFrame>(frame, true), frame);
    EXPECT_EQ(GuiUtils::getNearestWindow<wxFrame>(inner, true), frame);
    EXPECT_EQ(GuiUtils::getNearestWindow<wxFrame>(nullptr, false), nullptr);
    EXPECT_EQ(GuiUtils::getNearestWindow<DropDownPopup>(inner, false), nullptr);
    panel->Hide();
    // With true, the hidden panel on the way hides the frame from the search, although the frame
    // itself is shown. With false, visibility plays no part.
    EXPECT_EQ(GuiUtils::getNearestWindow<wxFrame>(inner, true), nullptr);
    EXPECT_EQ(GuiUtils::getNearestWindow<wxFrame>(inner, false), frame);

    DropDownOption only("only");
    auto* control = new DropDownCtrl(frame, wxID_ANY, {&only}, &only, BaseSize<int>(30));
    control->createComponents();
    control->connectComponents();
    control->initComponents();
    // Stands in for a window inside the popup, from which the search must climb to the popup.
    auto* row = new wxPanel(control->getPopup());
    EXPECT_EQ(GuiUtils::getNearestWindow<DropDownPopup>(row, false), control->getPopup());
    // A child window is deleted at once, a frame only later. Destroying the control here ends it
    // before the option whose address it was given goes out of scope.
    control->Destroy();
    frame->Destroy();
}

TEST(GuiUtils, CutStringToLength) {
    wxBitmap bitmap(10, 10);
    wxMemoryDC dc(bitmap);
    // In a fixed-width font each letter is w wide, so the limits can be written as multiples of w.
    // The ellipsis is measured separately.
    dc.SetFont(wxFont(wxFontInfo(10).Family(wxFONTFAMILY_TELETYPE)));
    const int w = dc.GetTextExtent("a").x;
    const int e = dc.GetTextExtent(ELLIPSIS).x;
    const int h = dc.GetCharHeight();
    wxSize size;

    EXPECT_EQ(GuiUtils::cutStringToLength(dc, "", 5, size, false), "");
    // An empty text has no width but still reports the height of a line.
    EXPECT_EQ(size, wxSize(0, h));
    EXPECT_EQ(GuiUtils::cutStringToLength(dc, "abcdef", 6 * w, size, false), "abcdef");
    EXPECT_EQ(size, wxSize(6 * w, h));
    // A single character is returned whole, even with no width at all.
    EXPECT_EQ(GuiUtils::cutStringToLength(dc, "x", 0, size, true), "x");

    // The width budget of "ab" plus the ellipsis (the rule measures w[j] + e).
    const int budget = 3 * w + e;
    EXPECT_EQ(GuiUtils::cutStringToLength(dc, "abcdef", budget, size, false), "ab" + ELLIPSIS);
    EXPECT_EQ(size, wxSize(3 * w + e, h));
    // At the front the kept part starts one character after the measured one.
    EXPECT_EQ(GuiUtils::cutStringToLength(dc, "abcdef", 4 * w + e - 1, size, true), ELLIPSIS + "cdef");
    EXPECT_EQ(size, wxSize(3 * w + e, h));
    // When not even the ellipsis fits, cutting at the end leaves the ellipsis alone, while cutting
    // at the front still keeps the last character.
    EXPECT_EQ(GuiUtils::cutStringToLength(dc, "ab", 1, size, false), ELLIPSIS);
    EXPECT_EQ(GuiUtils::cutStringToLength(dc, "ab", 1, size, true), ELLIPSIS + "b");
}

// Whatever the width, the cut falls where a visible character begins: never
// inside a flag, an emoji sequence, a character with a skin tone or a
// variation selector, or between a letter and its accent.
TEST(GuiUtils, CutStringToLengthKeepsWholeVisibleCharacters) {
    wxBitmap bitmap(10, 10);
    wxMemoryDC dc(bitmap);
    dc.SetFont(wxFontInfo(11).FaceName("DejaVu Sans"));
    const std::vector<std::wstring> characters = {
        L"C", L"o", L"d", L"e", L" ", L"\U0001F1E9\U0001F1EA", L"\U0001F469\u200D\U0001F469\u200D\U0001F467",
        L"\U0001F44D\U0001F3FD", L"\u2764\uFE0F", L"e\u0301", L"\U0001F1EB\U0001F1F7", L"x"};
    wxString text;
    // Positions where a visible character begins, plus the end of the text, summed from the
    // lengths of the parts.
    std::vector<size_t> starts{0};
    for (const std::wstring& c : characters) {
        text += wxString(c);
        starts.push_back(starts.back() + c.size());
    }
    auto isStart = [&](size_t at) { return std::find(starts.begin(), starts.end(), at) != starts.end(); };
    const int total = dc.GetTextExtent(text).x;
    wxSize size;
    // Stops below the full width, because from there on the text fits and gets no ellipsis.
    for (int maxWidth = 0; maxWidth < total; ++maxWidth) {
        SCOPED_TRACE("width " + std::to_string(maxWidth));
        const wxString end = GuiUtils::cutStringToLength(dc, text, maxWidth, size, false);
        ASSERT_TRUE(end.EndsWith(ELLIPSIS));
        // The check before this line keeps the unsigned subtraction from wrapping.
        const size_t kept = end.length() - ELLIPSIS.length();
        EXPECT_TRUE(isStart(kept)) << "cut at the end after " << kept << " characters";
        EXPECT_EQ(end.Left(kept), text.Left(kept));
        const wxString front = GuiUtils::cutStringToLength(dc, text, maxWidth, size, true);
        ASSERT_TRUE(front.StartsWith(ELLIPSIS));
        // The kept part is the tail of the text, so its length counted back from the end gives the
        // position of the cut.
        const size_t from = text.length() - (front.length() - ELLIPSIS.length());
        EXPECT_TRUE(isStart(from)) << "cut at the front from character " << from;
        EXPECT_EQ(front.Mid(ELLIPSIS.length()), text.Mid(from));
    }
    // One visible character is never cut, however many characters make it.
    for (const std::wstring& c : characters) {
        EXPECT_EQ(GuiUtils::cutStringToLength(dc, c, 0, size, false), wxString(c));
        EXPECT_EQ(GuiUtils::cutStringToLength(dc, c, 0, size, true), wxString(c));
    }
}
