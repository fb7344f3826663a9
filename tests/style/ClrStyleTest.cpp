/*
 * Checks that the null style holds no valid colour and that a style's fields keep their order.
 */
#include <gtest/gtest.h>

#include "style/ClrStyle.h"
#include "style/SharedStyle.h"
#include "support/WxPrinters.h"

TEST(ClrStyle, NullStyleHoldsOnlyNullColours) {
    EXPECT_FALSE(NULL_CLR_STYLE.background.IsOk());
    EXPECT_FALSE(NULL_CLR_STYLE.text.IsOk());
    EXPECT_FALSE(NULL_CLR_STYLE.underline.IsOk());
}

TEST(ClrStyle, AggregateKeepsMemberOrder) {
    // Initialisation goes by position, so swapping fields of the same type would compile and mix
    // up colours.
    const clrStyle s = {*wxWHITE, CLR_CODE_DEFAULT, wxNullColour};
    EXPECT_EQ(s.background, wxColour(255, 255, 255));
    EXPECT_EQ(s.text, wxColour(4, 75, 155));
    EXPECT_FALSE(s.underline.IsOk());
}
