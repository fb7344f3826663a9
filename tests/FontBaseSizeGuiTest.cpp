/*
 * Checks that an entry pairing a set of sizes with a font starts out empty, replaces either part
 * as a whole, and copies by value.
 */
#include <gtest/gtest.h>
#include <wx/font.h>

#include "wxFontBaseSize.h"

TEST(FontBaseSize, ADefaultEntryHasSizeZeroAndNoFont) {
    const wxFontBaseSize entry;
    EXPECT_EQ(entry.getBaseSize().getStandard(), 0);
    EXPECT_FALSE(entry.getBaseSize().isStyled());
    EXPECT_FALSE(entry.getBaseFont().IsOk());
}

TEST(FontBaseSize, SettersReplaceWholeValues) {
    const wxFont font(wxFontInfo(11).Family(wxFONTFAMILY_SWISS));
    // The standard size is 11, with own values for xsmall and small only. The normal style has
    // none and falls back to 11.
    wxFontBaseSize entry(BaseSize<int>(11).xsmall(9).small(10), font);
    EXPECT_EQ(entry.getBaseSize().get(ElementStyle::xsmall), 9);
    EXPECT_EQ(entry.getBaseSize().get(ElementStyle::normal), 11);
    EXPECT_TRUE(entry.getBaseFont().IsSameAs(font));

    // A size without per-style values removes the old ones.
    entry.setBaseSize(BaseSize<int>(14));
    // The earlier 9 for xsmall must not survive, so that style now gives the new standard, 14.
    EXPECT_EQ(entry.getBaseSize().getStandard(), 14);
    EXPECT_FALSE(entry.getBaseSize().isStyled());
    EXPECT_EQ(entry.getBaseSize().get(ElementStyle::xsmall), 14);

    // Assigning an object to itself changes nothing.
    entry.setBaseSize(entry.getBaseSize());
    entry.setBaseFont(entry.getBaseFont());
    EXPECT_EQ(entry.getBaseSize().getStandard(), 14);
    EXPECT_TRUE(entry.getBaseFont().IsSameAs(font));

    const wxFont bold = font.Bold();
    entry.setBaseFont(bold);
    EXPECT_EQ(entry.getBaseFont().GetWeight(), wxFONTWEIGHT_BOLD);

    // A copy is whole and independent of later changes.
    const wxFontBaseSize copy = entry;
    // Changes the source after copying; the copy must still report 14, not 8.
    entry.setBaseSize(BaseSize<int>(8).normal(12));
    EXPECT_EQ(copy.getBaseSize().getStandard(), 14);
    EXPECT_TRUE(copy.getBaseFont().IsSameAs(bold));
}
