/*
 * Checks how tokens, the styled pieces of a line, recognise word ends, keep underline rows, split,
 * copy, compare and measure themselves. A token has no width until calcAndSetWidth has run, and
 * kerning and partial widths build on that result. TokenMeasureCache can supply the same numbers
 * without measuring; it is shared by the process, so the tests using it clear it before and after.
 * TimestampToken goes through the same calls but measures its timestamp's label in place of its
 * text. Expected widths come from the same device context and font, so they do not depend on the
 * fonts installed.
 */
#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include "Constants.h"
#include "editor/StyledToken.h"
#include "editor/TimestampToken.h"
#include "editor/TokenMeasureCache.h"

namespace {

// A wxMemoryDC needs a bitmap selected into it before it can measure; its small size does not
// matter, as nothing is drawn. The bitmap is declared first because the context is built from it.
struct MeasuringDc {
    wxBitmap bitmap{10, 10};
    wxMemoryDC dc{bitmap};
    wxFont font{wxFontInfo(12).Family(wxFONTFAMILY_SWISS)};
    wxFont mono{wxFontInfo(12).Family(wxFONTFAMILY_TELETYPE)};
    // Leaves the given font selected in the context, so later direct calls on it must set their
    // own font first.
    int extent(const wxString& s, const wxFont& f) {
        dc.SetFont(f);
        return dc.GetTextExtent(s).GetWidth();
    }
};

}  // namespace

// A lone tab counts as a tab but not as ending on one, and "a\t" the other way round. The no-break
// space and the paragraph separator do not end a word, while comma and backslash do.
TEST(StyledToken, WordEndsAndTabs) {
    struct Case {
        const wchar_t* text;
        bool wordEnd, tab, endsOnTab;
    };
    const Case cases[] = {
        {L"", false, false, false},          {L"word", false, false, false},
        {L"word ", true, false, false},      {L"a,", true, false, false},
        {L"\t", true, true, false},          {L"a\t", true, false, true},
        {L"\uF475", true, false, false},     {L"a\u2029", false, false, false},
        {L"a\u00A0", false, false, false},   {L"x\\", true, false, false},
    };
    for (const Case& c : cases) {
        StyledToken t{wxString(c.text)};
        EXPECT_EQ(t.isWordEnd(), c.wordEnd) << wxString(c.text);
        EXPECT_EQ(t.isTab(), c.tab) << wxString(c.text);
        EXPECT_EQ(t.endsOnTab(), c.endsOnTab) << wxString(c.text);
    }
}

// There are ten rows, 0 to 9, and -1 asks for the lowest free one. With row 2 taken, three such
// calls give 0, 1 and 3, the loop fills 4 to 9, and the next call returns -1 because none is left.
TEST(StyledToken, UnderlineRows) {
    StyledToken t("abc");
    EXPECT_EQ(t.addUlClr(12, *wxRED), 12);  // ignored
    EXPECT_EQ(t.addUlClr(2, *wxRED), 2);
    EXPECT_EQ(t.addUlClr(-1, *wxBLUE), 0);
    EXPECT_EQ(t.addUlClr(-1, *wxBLUE), 1);
    EXPECT_EQ(t.addUlClr(-1, *wxBLUE), 3);  // row 2 is taken
    EXPECT_EQ(t.addUlClr(2, *wxGREEN), 2);  // replaces
    EXPECT_EQ(t.ulClrs[2], *wxGREEN);
    for (int i = 4; i < 10; ++i) EXPECT_EQ(t.addUlClr(-1, *wxBLUE), i);
    EXPECT_EQ(t.addUlClr(-1, *wxBLUE), -1);
}

TEST(StyledToken, SplitCopyAndEquality) {
    MeasuringDc m;
    StyledToken t("Hello ");
    t.style = 3;
    t.bgClr = *wxRED;
    t.addUlClr(4, *wxBLUE);
    t.calcAndSetWidth(&m.dc, &m.font, false);
    ASSERT_GT(t.width, 0);
    EXPECT_EQ(t.getVisibleCharCount(), 6);

    StyledToken copy(t);
    EXPECT_EQ(copy.width, t.width);
    // The copy takes over the width but not the character count; -1 means not counted yet.
    // Equality ignores that difference.
    EXPECT_EQ(copy.visibleCharCount, -1);
    EXPECT_TRUE(copy == t);
    copy.fgClr = *wxGREEN;  // colours count for equality, not for render attributes
    EXPECT_TRUE(copy != t);
    EXPECT_TRUE(copy.hasSameRenderAttr(t));
    EXPECT_FALSE(copy.hasSameColourAttr(t));

    // The token keeps the first two characters and the caller owns the returned rest. Style and
    // colours go to both parts, but the measurements are dropped, since the old width fits
    // neither.
    std::unique_ptr<StyledToken> rest(t.splitTokenOn(2));
    EXPECT_EQ(t.text, "He");
    EXPECT_EQ(rest->text, "llo ");
    EXPECT_EQ(t.width, 0);
    EXPECT_EQ(t.visibleCharCount, -1);
    EXPECT_EQ(rest->style, 3u);
    EXPECT_EQ(rest->bgClr, *wxRED);
    EXPECT_EQ(rest->ulClrs[4], *wxBLUE);
    EXPECT_EQ(rest->width, 0);
}

// A token's underline rows are its own: copies and assignments take them
// apart, and an assignment from a token without rows clears them.
TEST(StyledToken, UnderlineRowsAreCopiedApart) {
    StyledToken t("abc");
    t.addUlClr(3, *wxRED);
    StyledToken copy(t);
    copy.addUlClr(3, *wxBLUE);
    EXPECT_EQ(t.ulClrs[3], *wxRED);

    StyledToken assigned("abc");
    assigned = t;
    t.addUlClr(0, *wxGREEN);
    EXPECT_FALSE(assigned.ulClrs[0].IsOk());
    EXPECT_EQ(assigned.ulClrs[3], *wxRED);
    EXPECT_TRUE(assigned != t);

    // Row 3 was set before this assignment, so it would shine through if only the rows present in
    // the source were copied.
    assigned = StyledToken("abc");
    EXPECT_FALSE(assigned.ulClrs[3].IsOk());
    EXPECT_TRUE(assigned == StyledToken("abc"));
    for (const wxColour& c : assigned.ulClrs) EXPECT_FALSE(c.IsOk());
}

// The width of a token's start looked up in the measure cache is the one
// measured, also where the rest is a tab (which the cache keeps as -1).
TEST(StyledToken, WidthOnLengthFromTheCacheIsTheMeasuredOne) {
    MeasuringDc m;
    TokenMeasureCache& cache = TokenMeasureCache::get();
    cache.clear();
    m.dc.SetFont(m.font);
    cache.select(&m.dc, m.font);
    StyledToken tab("\t");
    tab.calcAndSetWidth(&m.dc, &m.font, false);
    // Puts a tab with its width of -1 into the cache. For "a\t" the rest after one character is
    // that tab, and subtracting -1 as if it were pixels would make the start one pixel too wide.
    cache.keep(tab);
    for (const char* text : {"Wave ", "a\t", "x"}) {
        StyledToken t(text);
        t.calcAndSetWidth(&m.dc, &m.font, false);
        // One character less than the text, so the rest looked up is the last character. For "x"
        // the start is empty.
        const int length = static_cast<int>(t.text.length()) - 1;
        const int measured = t.getWidthOnLength(&m.dc, length, &m.font, false);
        EXPECT_EQ(t.getWidthOnLength(&m.dc, length, &m.font, false, &cache), measured) << text;
        // Asked twice, so that the answer is also checked once the cache has had the chance to
        // keep the rest.
        EXPECT_EQ(t.getWidthOnLength(&m.dc, length, &m.font, false, &cache), measured) << text;
    }
    cache.clear();
}

TEST(StyledToken, Measuring) {
    MeasuringDc m;
    // Soft hyphen and zero-width joiner are not visible characters.
    StyledToken invisible(wxString(L"a\u00ADb\u200Dc"));
    EXPECT_EQ(invisible.getVisibleCharCount(), 3);
    EXPECT_EQ(invisible.getRealCharCount(), 5u);
    invisible.calcAndSetWidth(&m.dc, &m.mono, true);
    m.dc.SetFont(m.mono);
    // In a fixed-width font the width is the count of visible characters times the character
    // width: 3 here, although the text has 5.
    EXPECT_EQ(invisible.width, 3 * m.dc.GetCharWidth());

    StyledToken tab("\t");
    tab.calcAndSetWidth(&m.dc, &m.font, false);
    // A tab's width depends on where it stands in the line, so -1 is stored and
    // getDimensionOfTokens works out the real advance. The height is measured as usual.
    EXPECT_EQ(tab.width, -1);
    EXPECT_GT(tab.height, 0);
    EXPECT_EQ(tab.getWidthOnLength(&m.dc, 1, &m.font, false), 0);

    StyledToken word("Wave");
    word.calcAndSetWidth(&m.dc, &m.font, false);
    EXPECT_EQ(word.width, m.extent("Wave", m.font));
    // The start's width is the whole minus the measured rest "ave", not the width of "W" alone, so
    // the kerning between "W" and "a" falls to the start.
    EXPECT_EQ(word.getWidthOnLength(&m.dc, 1, &m.font, false), word.width - m.extent("ave", m.font));
    EXPECT_EQ(word.getWidthOnLength(&m.dc, -1, &m.font, false), 0);
    StyledToken next("To");
    word.calcAndSetKerning(&m.dc, next, &m.font, false);
    // Kerning is the number of pixels by which the word gets narrower when "To" follows it. It is
    // positive when the two move together.
    const int kerning = word.width - (m.extent("WaveTo", m.font) - m.extent("To", m.font));
    EXPECT_EQ(word.kerning, kerning);
    word.calcAndSetKerning(&m.dc, next, &m.font, true);
    EXPECT_EQ(word.kerning, 0);
    // Taken from the measure cache the same, the second time from what the
    // first kept.
    TokenMeasureCache& cache = TokenMeasureCache::get();
    cache.clear();
    cache.select(&m.dc, m.font);
    for (int round = 0; round < 2; ++round) {
        word.calcAndSetKerning(&m.dc, next, &m.font, false, &cache);
        EXPECT_EQ(word.kerning, kerning) << round;
    }
    // The fixed-width flag wins over the kerning that the cache has just been used for.
    word.calcAndSetKerning(&m.dc, next, &m.font, true, &cache);
    EXPECT_EQ(word.kerning, 0);
    cache.clear();
}

TEST(StyledToken, DimensionOfTokensAdvancesALastTabToTheNextStop) {
    std::list<boost::shared_ptr<StyledToken>> tokens;
    auto add = [&](const char* text, int width, int height, int kerning = 0) {
        auto t = boost::shared_ptr<StyledToken>(new StyledToken(text));
        t->width = width;
        t->height = height;
        t->kerning = kerning;
        tokens.push_back(t);
    };
    add("ab", 20, 10, 2);
    add("c\t", 15, 12);
    add("\t", -1, 30);
    // Without the last tab: 20 - 2 + 15 = 33, and the greater height, 12. "c\t" keeps its own 15
    // although it comes last, since just a lone tab is advanced. The lone tab's height of 30 does
    // not count in the checks below either.
    EXPECT_EQ(StyledToken::getDimensionOfTokens(tokens.begin(), std::prev(tokens.end()), 5), wxSize(33, 12));
    // 5 + 33 = 38: the tab goes on to 60; from 27 + 33 = 60 it goes a whole stop.
    EXPECT_EQ(StyledToken::getDimensionOfTokens(tokens.begin(), tokens.end(), 5), wxSize(33 + 22, 12));
    EXPECT_EQ(StyledToken::getDimensionOfTokens(tokens.begin(), tokens.end(), 27), wxSize(33 + 60, 12));
    // The count takes plain pointers, while the shared pointers in the first list keep the tokens
    // alive: 2 + 2 + 1 = 5 characters, tabs included.
    std::list<StyledToken*> plain;
    for (auto& t : tokens) plain.push_back(t.get());
    EXPECT_EQ(StyledToken::getCharCountOfTokens(plain), 5);
}

TEST(StyledToken, StyleBitsReachTheFont) {
    wxFont font(wxFontInfo(11));
    StyledToken::setStyleToFont(&font, 1 | 8);
    EXPECT_EQ(font.GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_EQ(font.GetStyle(), wxFONTSTYLE_NORMAL);
    EXPECT_TRUE(font.GetStrikethrough());
    EXPECT_FALSE(font.GetUnderlined());
    // Set on the same font as before: bold and strikethrough must go off again, so the bits
    // replace the font's attributes and do not add to them.
    StyledToken::setStyleToFont(&font, 2 | 4);
    EXPECT_EQ(font.GetWeight(), wxFONTWEIGHT_NORMAL);
    EXPECT_EQ(font.GetStyle(), wxFONTSTYLE_ITALIC);
    EXPECT_FALSE(font.GetStrikethrough());
    EXPECT_TRUE(font.GetUnderlined());
}

TEST(TimestampToken, StandsForOneMarkAndMeasuresItsTimestamp) {
    MeasuringDc m;
    TimestampToken token(Timestamp(61500));
    EXPECT_EQ(token.text, wxString(TIMESTAMP_MARKER));
    EXPECT_TRUE(token.hasTimeStamp());
    EXPECT_FALSE(StyledToken("x").hasTimeStamp());
    EXPECT_EQ(token.width, 0);
    const wxString label = token.getTimestamp().getRenderString();
    // An ASSERT, because the fixed-width check below multiplies by this length.
    ASSERT_EQ(label.length(), 12u);

    token.calcAndSetWidth(&m.dc, &m.mono, true);
    m.dc.SetFont(m.mono);
    EXPECT_EQ(token.width, 12 * m.dc.GetCharWidth());
    EXPECT_EQ(token.height, m.dc.GetCharHeight());

    token.calcAndSetWidth(&m.dc, &m.font, false);
    EXPECT_EQ(token.width, m.extent(label, m.font));
    // Measuring also stores the size in the timestamp itself, so both must agree.
    EXPECT_EQ(token.getTimestamp().getSize().GetWidth(), token.width);

    // A later timestamp is measured again, proportionally whatever was used
    // before.
    token.setTimestamp(&m.dc, Timestamp(36000000), m.font);
    EXPECT_EQ(token.width, m.extent(token.getTimestamp().getRenderString(), m.font));

    StyledToken word("a");
    token.calcAndSetKerning(&m.dc, word, &m.font, false);
    // A timestamp gets no kerning towards the word after it, even in a proportional font.
    EXPECT_EQ(token.kerning, 0);

    TimestampToken empty;
    EXPECT_TRUE(empty.text.empty());
    empty.calcAndSetWidth(&m.dc, &m.mono, true);
    EXPECT_EQ(empty.width, 0);
}

TEST(TimestampToken, TokensOfOneStyleMatchButCompareByTheirTexts) {
    TimestampToken a(Timestamp(1000)), b(Timestamp(2000)), c(Timestamp(1000));
    // The two show different times but are drawn with the same attributes. Equality goes by the
    // time as well, so a equals c, a separate token with the same 1000.
    EXPECT_TRUE(a.hasSameRenderAttr(b));
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(a != b);
    EXPECT_TRUE(a == c);
    b.style = 1;
    EXPECT_FALSE(a.hasSameRenderAttr(b));

    TimestampToken copy(a);
    EXPECT_EQ(copy.getTimestamp().getRenderString(), a.getTimestamp().getRenderString());
    b = a;
    EXPECT_TRUE(b == a);
    // Assignment brings the style along too: b goes from 1 back to 0.
    EXPECT_EQ(b.style, 0u);
}
