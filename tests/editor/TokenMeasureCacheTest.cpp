#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/font.h>

#include <string>

#include "editor/StyledToken.h"
#include "editor/TokenMeasureCache.h"

namespace {

StyledToken tokenOf(const wxString& text, int width, int height) {
    StyledToken t(text);
    t.width = width;
    t.height = height;
    return t;
}

}  // namespace

// Sizes kept for many texts (the table grows several times on the way) are
// found again for exactly those texts: texts that share a start, differ in
// their last character or only in length, the empty text and a long one;
// a text kept twice keeps its first sizes, and every font has its own.
TEST(TokenMeasureCache, FindsTheSizesOfEveryTextKeptThroughGrowth) {
    wxBitmap bitmap(10, 10);
    wxMemoryDC dc(bitmap);
    const wxFont font(wxFontInfo(12).Family(wxFONTFAMILY_SWISS));
    const wxFont bold(wxFontInfo(12).Family(wxFONTFAMILY_SWISS).Bold());
    TokenMeasureCache& cache = TokenMeasureCache::get();
    cache.clear();
    cache.select(&dc, font);
    const auto textOf = [](int i) {
        return i == 0 ? wxString() : i == 1 ? wxString(std::wstring(300, L'x')) : wxString::Format("w%d. ", i);
    };
    constexpr int TEXTS = 5000;
    for (int i = 0; i < TEXTS; ++i) cache.keep(tokenOf(textOf(i), i + 1, i % 7));
    cache.keep(tokenOf("w12. ", 999, 999));
    for (int i = 0; i < TEXTS; ++i) {
        StyledToken t(textOf(i));
        ASSERT_TRUE(cache.take(t)) << i;
        EXPECT_EQ(t.width, i + 1) << i;
        EXPECT_EQ(t.height, i % 7) << i;
    }
    for (const wxString& other : {wxString("w12."), wxString("w12. x"), wxString("w12, "), wxString(L"w\u00e9. "),
                                  wxString(std::wstring(299, L'x'))}) {
        StyledToken t(other);
        EXPECT_FALSE(cache.take(t)) << other;
    }
    cache.select(&dc, bold);
    StyledToken boldToken("w12. ");
    EXPECT_FALSE(cache.take(boldToken));
    cache.select(&dc, font);
    EXPECT_TRUE(cache.take(boldToken));
    EXPECT_EQ(boldToken.width, 13);
    cache.clear();
}
