#include <gtest/gtest.h>
#include <wx/dcmemory.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Constants.h"
#include "gui/DrawingSupport.h"
#include "support/GuiTestUtils.h"

namespace {
// A measuring context with a fixed font, independent of the desktop's settings.
struct MeasureDc {
    wxBitmap bitmap{200, 100, 24};
    wxMemoryDC dc;
    MeasureDc() {
        dc.SelectObject(bitmap);
        dc.SetFont(wxFontInfo(11).FaceName("DejaVu Sans"));
    }
    int w(const wxString& s) { return dc.GetTextExtent(s).x; }
};

// Draws nothing itself; lends tests its drawing operations.
class Drawer : public DrawingSupport {
public:
    using DrawingSupport::DrawingSupport;
    void draw() override { ++draws; seenDc = currentDc; }
    void useDc(wxDC* dc) { currentDc = dc; }
    int draws = 0;
    wxDC* seenDc = nullptr;
};

// Counts the paint events that reach one window, before any handler runs.
class PaintCounter : public wxEventFilter {
public:
    explicit PaintCounter(wxWindow* window) : window(window) { wxEvtHandler::AddFilter(this); }
    ~PaintCounter() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& event) override {
        if (event.GetEventType() == wxEVT_PAINT && event.GetEventObject() == window) ++paints;
        return Event_Skip;
    }
    wxWindow* window;
    int paints = 0;
};

wxString joined(const DrawingSupport::TokenInfo& info) {
    wxString s;
    for (const auto& t : info.tokens) s += t.first;
    return s;
}
}  // namespace

TEST(DrawingSupport, DefaultTokenInfoIsNotOk) {
    DrawingSupport::TokenInfo info;
    EXPECT_FALSE(info.isOk());
    EXPECT_TRUE(info.tokens.empty());
    EXPECT_FALSE(info.isMultiLine());
}

TEST(DrawingSupport, OneLineLimitTruncatesWithEllipsis) {
    MeasureDc m;
    const int maxWidth = m.w("alpha ") + m.w("be");  // each word fits, both do not
    const auto info = DrawingSupport::tokenizeText(&m.dc, "alpha beta", maxWidth, 1);
    EXPECT_TRUE(info.isOk());
    EXPECT_EQ(info.lines, 2);
    EXPECT_TRUE(info.truncated);
    ASSERT_EQ(info.tokens.size(), 2u);
    EXPECT_EQ(info.tokens[0].first, "alpha ");
    EXPECT_EQ(info.tokens[0].second, m.w("alpha "));
    EXPECT_EQ(info.width, maxWidth);
    EXPECT_EQ(info.height, m.dc.GetTextExtent("alpha ").y);

    wxSize size;
    const auto placed = DrawingSupport::placeTokens(&m.dc, info, size);
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[1].position, wxPoint(m.w("alpha "), 0));  // stays on the one line
    EXPECT_TRUE(placed[1].text.EndsWith(ELLIPSIS));
    EXPECT_TRUE(wxString("beta").StartsWith(placed[1].text.BeforeLast(ELLIPSIS[0])));
    EXPECT_LE(placed[1].position.x + placed[1].width, maxWidth);
    EXPECT_EQ(size.y, info.height);
}

TEST(DrawingSupport, OverlongWordIsCutWithoutLosingCharacters) {
    MeasureDc m;
    const wxString word = "Donaudampfschifffahrtsgesellschaft";
    const int maxWidth = m.w(word) / 3;
    const auto info = DrawingSupport::tokenizeText(&m.dc, word, maxWidth, 20);
    EXPECT_FALSE(info.truncated);
    EXPECT_GE(info.tokens.size(), 3u);
    EXPECT_EQ(joined(info), word);
    for (size_t i = 0; i < info.tokens.size(); ++i) {
        const auto& [text, width] = info.tokens[i];
        EXPECT_LE(width, maxWidth);
        EXPECT_EQ(width, m.w(text));
        if (i + 1 < info.tokens.size()) EXPECT_GE(text.length(), 2u);
    }
    wxSize size;
    const auto placed = DrawingSupport::placeTokens(&m.dc, info, size);
    wxString drawn;
    for (const auto& p : placed) {
        drawn += p.text;
        EXPECT_LE(p.position.x + p.width, maxWidth);
    }
    EXPECT_EQ(drawn, word);
    EXPECT_EQ(size.y, info.height * static_cast<int>(placed.back().position.y / info.height + 1));
}

// The pieces of an over-long word begin where visible characters begin:
// no flag, emoji sequence or accented letter is split between two lines.
TEST(DrawingSupport, OverlongWordIsCutBetweenVisibleCharacters) {
    MeasureDc m;
    const std::vector<std::wstring> characters = {
        L"F", L"\U0001F1E9\U0001F1EA", L"\U0001F469\u200D\U0001F469\u200D\U0001F467", L"e\u0301",
        L"\U0001F44D\U0001F3FD", L"\U0001F1EB\U0001F1F7", L"o\u0323\u0302", L"\u2764\uFE0F", L"z"};
    wxString word;
    std::vector<size_t> starts{0};
    for (int round = 0; round < 3; ++round)
        for (const std::wstring& c : characters) {
            word += wxString(c);
            starts.push_back(starts.back() + c.size());
        }
    // From the width of the widest visible character on (a narrower width
    // drops what never fits).
    int widest = 0;
    for (const std::wstring& c : characters) widest = std::max(widest, m.w(c));
    for (int maxWidth = widest; maxWidth < m.w(word); maxWidth += 3) {
        SCOPED_TRACE("width " + std::to_string(maxWidth));
        const auto info = DrawingSupport::tokenizeText(&m.dc, word, maxWidth, 1000);
        EXPECT_EQ(joined(info), word);
        size_t at = 0;
        for (const auto& token : info.tokens) {
            EXPECT_NE(std::find(starts.begin(), starts.end(), at), starts.end()) << "a piece starts at " << at;
            at += token.first.length();
        }
    }
}

TEST(DrawingSupport, NarrowWidthCutsSingleCharactersAndDropsWhatNeverFits) {
    MeasureDc m;
    // Only one character fits: every character becomes a piece of its own.
    const int oneChar = m.w("m");
    auto info = DrawingSupport::tokenizeText(&m.dc, "mmm", oneChar, 10);
    ASSERT_EQ(info.tokens.size(), 3u);
    for (const auto& t : info.tokens) EXPECT_EQ(t, std::make_pair(wxString("m"), oneChar));
    EXPECT_EQ(info.lines, 3);

    // A width below a single character shows nothing of the word.
    info = DrawingSupport::tokenizeText(&m.dc, "mmm", 1, 10);
    EXPECT_TRUE(info.tokens.empty());
}

TEST(DrawingSupport, WrappedLineLosesItsLeadingSpace) {
    MeasureDc m;
    const int maxWidth = m.w("aaa ") + 1;
    // Tokens: "aaa ", " ", "bbb": the lone space opens the second line.
    const auto info = DrawingSupport::tokenizeText(&m.dc, "aaa  bbb", maxWidth, 5);
    ASSERT_EQ(info.tokens.size(), 3u);
    wxSize size;
    const auto placed = DrawingSupport::placeTokens(&m.dc, info, size);
    ASSERT_EQ(placed.size(), 3u);
    EXPECT_EQ(placed[1].text, "");
    EXPECT_EQ(placed[1].position, wxPoint(0, info.height));
    EXPECT_EQ(placed[2].position, wxPoint(0, info.height));
    EXPECT_EQ(size, wxSize(std::max(m.w("aaa "), m.w("bbb")), 2 * info.height));
}

TEST(DrawingSupport, EmptyTextAndUnwrappedText) {
    MeasureDc m;
    const auto empty = DrawingSupport::tokenizeText(&m.dc, "", 100, 3);
    EXPECT_TRUE(empty.isOk());
    EXPECT_EQ(empty.lines, 1);
    EXPECT_EQ(empty.height, 0);
    Drawer d;
    EXPECT_EQ(d.drawText(&m.dc, empty, true, wxPoint(0, 0)), wxSize(0, 0));

    // maxWidth below 1: one piece, measured whole, in both modes.
    const wxString text = "one two three four";
    const wxSize whole = m.dc.GetTextExtent(text);
    EXPECT_EQ(d.drawText(&m.dc, true, text, wxPoint(0, 0), 0, 1), whole);
    d.useDc(&m.dc);
    EXPECT_EQ(d.drawText(&m.dc, false, text, wxPoint(0, 0), 0, 1), whole);
    // Wrapped: measuring and drawing agree.
    const wxSize measured = d.drawText(&m.dc, true, text, wxPoint(3, 4), m.w("one two "), 5);
    EXPECT_EQ(d.drawText(&m.dc, false, text, wxPoint(3, 4), m.w("one two "), 5), measured);
    EXPECT_EQ(measured.y, 3 * m.dc.GetTextExtent("one ").y);  // "one two " | "three " | "four"
    d.useDc(nullptr);
}

TEST(DrawingSupport, PaintsThroughTheBoundWindowOnce) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "paint", wxDefaultPosition, wxSize(200, 150));
    auto* panel = new wxPanel(frame);
    Drawer drawer(panel);
    drawer.bindPainting(panel);  // a second binding replaces the first
    EXPECT_EQ(panel->GetBackgroundStyle(), wxBG_STYLE_PAINT);
    PaintCounter counter(panel);
    frame->Show();
    vntest::pumpUntil([&] { return drawer.draws > 0; });
    panel->Refresh();
    panel->Update();
    vntest::pumpEvents(50);
    // Each paint event draws exactly once, however many the window system
    // sends.
    EXPECT_GE(counter.paints, 2);
    EXPECT_EQ(drawer.draws, counter.paints);
    EXPECT_NE(drawer.seenDc, nullptr);
    EXPECT_EQ(drawer.getCurrentDC(), nullptr);  // only set during a drawing
    frame->Destroy();
}

TEST(DrawingSupport, ChildDrawsOnItsParentsContextAtTheOffset) {
    MeasureDc m;
    Drawer parent, child;
    parent.useDc(&m.dc);
    child.DrawingSupport::draw(&parent, wxPoint(7, 9));
    EXPECT_EQ(child.seenDc, &m.dc);
    EXPECT_EQ(child.getDrawingOffset(), wxPoint(7, 9));
    EXPECT_EQ(child.getCurrentDC(), nullptr);
    EXPECT_EQ(DrawingSupport::translate(wxRect(1, 2, 3, 4), wxPoint(10, 20)), wxRect(11, 22, 3, 4));
    parent.useDc(nullptr);
}
