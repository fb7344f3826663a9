// A failed comparison of colours shows the colours' values.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "style/SharedStyle.h"
#include "support/WxPrinters.h"

TEST(ColourPrinting, FailedComparisonShowsTheValues) {
    // Passes only if the inner comparison fails with this text in its message. The two lines check
    // one operand each; alpha defaults to 255.
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(wxColour(18, 52, 86), wxColour(18, 52, 87, 128)), "RGBA(18, 52, 87, 128)");
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(wxColour(18, 52, 86), wxColour(18, 52, 87, 128)), "RGBA(18, 52, 86, 255)");
    EXPECT_EQ(::testing::PrintToString(wxNullColour), "wxNullColour");
}
