/*
 * Renders a small SVG drawing to bitmaps and checks size, depth and single pixels, once with the
 * alpha channel kept and once flattened onto a colour. The last test covers text that is no SVG.
 */
#include <gtest/gtest.h>
#include <wx/image.h>

#include <string>

#include "utils/gui/VnImageUtils.h"

namespace {
// 32 × 32: opaque black top half, white bottom half at alpha 128 on the left,
// nothing on the bottom right.
const std::string ICON =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32">)"
    R"(<rect x="0" y="0" width="32" height="16" fill="#000000"/>)"
    R"(<rect x="0" y="16" width="16" height="16" fill="#ffffff" fill-opacity="0.502"/></svg>)";

struct Px { int r, g, b, a; };
// An image without an alpha channel reads as fully opaque, so callers get four values in either
// case.
Px at(const wxImage& img, int x, int y) {
    return {img.GetRed(x, y), img.GetGreen(x, y), img.GetBlue(x, y), img.HasAlpha() ? img.GetAlpha(x, y) : 255};
}
}  // namespace

TEST(VnImageUtils, WithAlphaKeepsColourAndScalesAlpha) {
    // The drawing shrinks to half its size, so row 3 lies in the black half and row 12 in the
    // lower one, where x = 3 is white and x = 12 is empty.
    const wxBitmap bmp = VnImageUtils::renderBitmapWithAlpha(ICON, wxSize(16, 16), 40);
    ASSERT_TRUE(bmp.IsOk());
    EXPECT_EQ(bmp.GetSize(), wxSize(16, 16));
    EXPECT_EQ(bmp.GetDepth(), 32);
    const wxImage img = bmp.ConvertToImage();
    ASSERT_TRUE(img.HasAlpha());
    const Px black = at(img, 3, 3);
    // Opaque black at 40 percent: 255 × 0.4 = 102.
    EXPECT_EQ(black.a, 102);
    EXPECT_EQ(black.r + black.g + black.b, 0);
    const Px white = at(img, 3, 12);
    EXPECT_EQ(white.a, 51);  // 128 × 0.4
    EXPECT_EQ(white.r, 255);
    EXPECT_EQ(at(img, 12, 12).a, 0);
}

TEST(VnImageUtils, WithoutAlphaFlattensOntoTheBackground) {
    const wxColour bg(10, 200, 30);
    // The target is twice as high as wide. The square drawing keeps its shape and fills the top 16
    // rows.
    const wxBitmap bmp = VnImageUtils::renderBitmapWithoutAlpha(ICON, wxSize(16, 32), 70, bg);
    ASSERT_TRUE(bmp.IsOk());
    EXPECT_EQ(bmp.GetDepth(), 24);
    const wxImage img = bmp.ConvertToImage();
    const Px black = at(img, 5, 2);
    EXPECT_EQ((std::array<int, 3>{black.r, black.g, black.b}), (std::array<int, 3>{50, 50, 50}));
    const Px empty = at(img, 12, 12);
    EXPECT_EQ((std::array<int, 3>{empty.r, empty.g, empty.b}), (std::array<int, 3>{10, 200, 30}));
    // Rows below the scaled image keep the background.
    const Px below = at(img, 2, 25);
    EXPECT_EQ((std::array<int, 3>{below.r, below.g, below.b}), (std::array<int, 3>{10, 200, 30}));
}

TEST(VnImageUtils, UnparsableTextGivesAnEmptyImageOfTheSize) {
    // Bad input is no error for the caller: the bitmap is valid, has the requested size and is
    // transparent at the pixel read.
    const wxBitmap bmp = VnImageUtils::renderBitmapWithAlpha(std::string("garbage"), wxSize(8, 4), 100);
    ASSERT_TRUE(bmp.IsOk());
    EXPECT_EQ(bmp.GetSize(), wxSize(8, 4));
    EXPECT_EQ(at(bmp.ConvertToImage(), 1, 1).a, 0);
}
