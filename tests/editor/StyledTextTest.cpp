#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include <boost/make_shared.hpp>

#include "data/Document.h"
#include "data/FixedWidthLayout.h"
#include "data/Memo.h"
#include "data/Text.h"
#include "editor/StyledText.h"
#include "editor/TimestampToken.h"

namespace {

struct Measuring {
    wxBitmap bitmap{10, 10};
    wxMemoryDC dc{bitmap};
    wxFont font{wxFontInfo(12).Family(wxFONTFAMILY_SWISS)};
};

std::vector<std::wstring> texts(const StyledText& text) {
    std::vector<std::wstring> out;
    for (const auto& t : text.getTokens()) out.push_back(t->text.ToStdWstring());
    return out;
}

// Counts the measurements a layout makes by wrapping the tokens' measuring.
int unmeasured(const StyledText& text) {
    int n = 0;
    for (const auto& t : text.getTokens()) n += t->width == 0 ? 1 : 0;
    return n;
}

}  // namespace

TEST(StyledText, CutsWordsAndTimestamps) {
    auto text = boost::make_shared<Text>(L"T", std::list<std::wstring>{L"a b\uF475c"}, NullMemo::getShPtr(), nullptr);
    text->insertTimestamp(3, 5000);
    Document plain(L"a b\uF475c");
    StyledText ofText(text.get(), Range(0, 5), nullptr, false, 1.0);
    StyledText ofPlain(&plain, Range(0, 5), nullptr, false, 1.0);
    EXPECT_EQ(texts(ofText), (std::vector<std::wstring>{L"a ", L"b", L"\uF475", L"c"}));
    auto it = std::next(ofText.getTokens().begin(), 2);
    ASSERT_TRUE((*it)->hasTimeStamp());
    EXPECT_EQ(static_cast<TimestampToken&>(**it).timestamp.getMillis(), 5000);
    for (const auto& t : ofPlain.getTokens()) EXPECT_FALSE(t->hasTimeStamp());
    EXPECT_EQ(ofPlain.getText(), L"a b\uF475c");
    // A range past the end gives no tokens.
    EXPECT_TRUE(StyledText(&plain, Range(9, 3), nullptr, false, 1.0).empty());
}

TEST(StyledText, AddStyleSplitsAndTakesUnderlineRows) {
    Document doc(L"abc");
    StyledText t(&doc, Range(0, 3), nullptr, false, 1.0);
    t.addStyle(1, 1, Style::BOLD, NULL_CLR_STYLE);
    EXPECT_EQ(texts(t), (std::vector<std::wstring>{L"a", L"b", L"c"}));
    auto b = std::next(t.getTokens().begin());
    EXPECT_EQ((*b)->style, 1u);
    EXPECT_EQ(t.getTokens().front()->style, 0u);

    // Rows: overlapping ranges take rows 0 and 1 (the second in all its
    // tokens), a range that only touches the first takes row 0 again.
    Document words(L"one two three four");
    StyledText u(&words, Range(0, 18), nullptr, false, 1.0);
    const clrStyle red{wxNullColour, wxNullColour, *wxRED};
    const clrStyle blue{wxNullColour, wxNullColour, *wxBLUE};
    const clrStyle green{wxNullColour, wxNullColour, *wxGREEN};
    u.addStyle(4, 4, 0u, red);    // "two "
    u.addStyle(0, 14, 0u, blue);  // "one two three "
    u.addStyle(8, 5, 0u, green);  // "three": touches "two " only
    for (const auto& tok : u.getTokens()) {
        const std::wstring s = tok->text.ToStdWstring();
        if (s == L"one " || s == L"three ") EXPECT_EQ(tok->ulClrs[1], *wxBLUE) << s;
        if (s == L"two ") EXPECT_EQ(tok->ulClrs[0], *wxRED);
        if (s == L"three") EXPECT_EQ(tok->ulClrs[0], *wxGREEN);
    }
    EXPECT_EQ(u.getFreeUlLine(4, 0), 0);

    // All ten rows taken: no underline stored, colours still applied.
    Document one(L"x");
    StyledText full(&one, Range(0, 1), nullptr, false, 1.0);
    for (int i = 0; i < 10; ++i) full.addStyle(0, 1, 0u, red);
    EXPECT_EQ(full.getFreeUlLine(0, 1), 10);
    full.addStyle(0, 1, 2u, clrStyle{*wxCYAN, wxNullColour, *wxBLUE});
    EXPECT_EQ(full.getTokens().front()->bgClr, *wxCYAN);
    EXPECT_EQ(full.getTokens().front()->style, 2u);
    for (const auto& c : full.getTokens().front()->ulClrs) EXPECT_EQ(c, *wxRED);
}

TEST(StyledText, SetContentMeasuresOnlyWhatItCannotTakeOver) {
    Measuring m;
    Document abc(L"Aa Bb Cc");
    Document axbc(L"Aa Xx Bb Cc");
    StyledText kept;
    StyledText first(&abc, Range(0, 8), &m.font, false, 1.0);
    kept.setContent(&m.dc, first);
    const auto a0 = kept.getTokens().front();
    const int aWidth = a0->width;
    ASSERT_GT(aWidth, 0);

    StyledText second(&axbc, Range(0, 11), &m.font, false, 1.0);
    EXPECT_EQ(unmeasured(second), 4);
    // Mark the measurements taken over so that new measuring shows.
    for (auto& t : kept.getTokens()) t->width += 1000;
    kept.setContent(&m.dc, second);
    auto it = kept.getTokens().begin();
    EXPECT_EQ((*it++)->width, aWidth + 1000);  // A taken over
    EXPECT_LT((*it++)->width, 1000);           // X measured
    EXPECT_GT((*it++)->width, 1000);           // B taken over
    EXPECT_GT((*it++)->width, 1000);           // C taken over
    EXPECT_EQ(kept.getTokens().back()->kerning, 0);

    // Same tokens again: nothing new; another zoom: everything again.
    StyledText again(&axbc, Range(0, 11), &m.font, false, 1.0);
    kept.setContent(&m.dc, again);
    for (const auto& t : kept.getTokens()) EXPECT_NE(t->width, 0);
    StyledText zoomed(&axbc, Range(0, 11), &m.font, false, 2.0);
    kept.setContent(&m.dc, zoomed);
    for (const auto& t : kept.getTokens()) EXPECT_LT(t->width, 1000);
}

TEST(StyledText, LinesWrapWholeWordsWithTabStops) {
    Measuring m;
    Document doc(L"\tx");
    StyledText t(&doc, Range(0, 2), &m.font, false, 1.0);
    StyledText kept;
    kept.setContent(&m.dc, t);
    wxSize size(0, 0);
    auto [first, last] = kept.getLineAsIteratorPair(1000, size);
    EXPECT_EQ(StyledToken::getDimensionOfTokens(first, std::next(first), 0).GetWidth(), 60);
    EXPECT_EQ(StyledToken::getDimensionOfTokens(first, std::next(first), 59).GetWidth(), 1);
    EXPECT_EQ(StyledToken::getDimensionOfTokens(first, std::next(first), 60).GetWidth(), 60);

    Document words(L"aaaaaaaaaaaaaaaaaaaa bb");
    StyledText w(&words, Range(0, 23), &m.font, false, 1.0);
    kept.setContent(&m.dc, w);
    size = wxSize(0, 0);
    auto line1 = kept.getLineAsIteratorPair(5, size);
    EXPECT_EQ(std::distance(line1.first, line1.second), 1);  // too wide, but alone
    size = wxSize(0, 0);
    auto line2 = kept.getLineAsIteratorPair(5, size);
    EXPECT_EQ((*line2.first)->text, "bb");
    EXPECT_FALSE(kept.hasMoreTokens());
}

// The texts of the lines a width gives, joined by "|".
std::string wrapped(const std::wstring& content, int width) {
    Measuring m;
    Document doc(content);
    StyledText t(&doc, Range(0, static_cast<int>(content.size())), &m.font, false, 1.0);
    StyledText kept;
    kept.setContent(&m.dc, t);
    std::string out;
    while (kept.hasMoreTokens()) {
        wxSize size(0, 0);
        auto [first, last] = kept.getLineAsIteratorPair(width, size);
        if (!out.empty()) out += "|";
        for (auto it = first; it != last; ++it) out += (*it)->text.ToStdString();
        if (first == last) break;
    }
    return out;
}

TEST(StyledText, TheSpaceALineBreaksAtStaysAtItsEnd) {
    Measuring m;
    m.dc.SetFont(m.font);
    const int said = m.dc.GetTextExtent("said,").GetWidth();
    const int saidFor = m.dc.GetTextExtent("said, for").GetWidth();
    struct Case {
        std::wstring text;
        int width;
        const char* lines;
    };
    const Case cases[] = {
        // "said," fills the line: the space after it stays there.
        {L"said, for", said, "said, |for"},
        {L"said, for", said + 1, "said, |for"},
        {L"said, for", saidFor + 2, "said, for"},
        // Only the space broken at: the rest of a run of spaces goes on on
        // the next line.
        {L"said,   for", said, "said, |  for"},
        // A space after a word's letters is part of the word anyway.
        {L"said for", 1, "said |for"},
    };
    for (const Case& c : cases) EXPECT_EQ(wrapped(c.text, c.width), c.lines) << wxString(c.text) << " at " << c.width;
    // With lines of 6 characters "said," and its space make one line.
    Document doc(L"said, for");
    StyledText fixed(&doc, Range(0, 9), nullptr, true, 1.0);
    int pos = 6;  // 'f'
    EXPECT_EQ(fixed.getInnerLineStartForInnerPos(pos, 5), 6);
}

TEST(StyledText, InnerLineStartCountsTimestampsAsTheirText) {
    auto text = boost::make_shared<Text>(L"T", std::list<std::wstring>{L"ab \uF475 cd ef"}, NullMemo::getShPtr(), nullptr);
    text->insertTimestamp(3, 1000);
    StyledText t(text.get(), Range(0, 10), nullptr, true, 1.0);
    // Render text of a never-rendered timestamp is empty: counts 12.
    int pos = 5;  // 'c'
    t.rewind();
    EXPECT_EQ(t.getInnerLineStartForInnerPos(pos, 100), 0);
    EXPECT_EQ(pos, 16);
    // With lines of 10 characters "ab " stays, the timestamp opens line 2,
    // and the space after it stays at that line's end: "cd" opens line 3.
    StyledText t2(text.get(), Range(0, 10), nullptr, true, 1.0);
    pos = 5;
    EXPECT_EQ(t2.getInnerLineStartForInnerPos(pos, 10), 16);

    // The document's fixed-width line starts agree once the editor's layout
    // is installed.
    StyledText::installFixedWidthLayout();
    int docPos = 5;
    const int start = text->getLineStartForPosOnFixedWidth(docPos, 10);
    EXPECT_EQ(start, 16);
    EXPECT_EQ(docPos, 16);
}

TEST(StyledText, EqualityIgnoresMeasurements) {
    Measuring m;
    Document doc(L"one two");
    StyledText a(&doc, Range(0, 7), &m.font, false, 1.0);
    StyledText b(&doc, Range(0, 7), &m.font, false, 1.0);
    StyledText kept;
    kept.setContent(&m.dc, a);
    EXPECT_TRUE(kept == b);
    b.addStyle(0, 3, 0u, clrStyle{wxNullColour, wxNullColour, *wxRED});
    EXPECT_FALSE(kept == b);
}

TEST(StyledText, EqualWordsTakeTheMeasurementsOfTheirFont) {
    // Words met before are not measured again, but only within one font,
    // zoom and style.
    Measuring m;
    Document doc(L"Wording Wording");
    auto measure = [&](double zoom, std::uint32_t style) {
        StyledText text(&doc, Range(0, 15), &m.font, false, zoom);
        if (style) text.addStyle(0, 15, style, clrStyle{});
        StyledText kept;
        kept.setContent(&m.dc, text);
        return kept.getTokens().back()->width;
    };
    const int plain = measure(1.0, 0);
    EXPECT_EQ(measure(1.0, 0), plain);
    EXPECT_GT(measure(2.0, 0), plain * 3 / 2);
    EXPECT_EQ(measure(1.0, 0), plain);
    EXPECT_GT(measure(1.0, 1), plain);  // bold
    EXPECT_EQ(measure(1.0, 0), plain);
}
