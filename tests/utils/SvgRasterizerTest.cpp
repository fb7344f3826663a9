#include <gtest/gtest.h>

#include <string>

#include "utils/SvgRasterizer.h"

using vn::svg::RgbaImage;

namespace {
// A 32 × 32 image: red left half, blue right half.
const std::string HALVES =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32">)"
    R"(<rect x="0" y="0" width="16" height="32" fill="#ff0000"/>)"
    R"(<rect x="16" y="0" width="16" height="32" fill="#0000ff"/></svg>)";

std::array<int, 4> px(const RgbaImage& img, int x, int y) {
    const auto* p = img.at(x, y);
    return {p[0], p[1], p[2], p[3]};
}
}  // namespace

TEST(SvgRasterizer, ScalesByTheWidthRatioOnBothAxes) {
    RgbaImage img;
    ASSERT_TRUE(vn::svg::rasterize(HALVES, 16, 16, img));
    ASSERT_EQ(img.pixels.size(), 16u * 16u * 4u);
    EXPECT_EQ(px(img, 0, 0), (std::array<int, 4>{255, 0, 0, 255}));
    EXPECT_EQ(px(img, 7, 15), (std::array<int, 4>{255, 0, 0, 255}));
    EXPECT_EQ(px(img, 8, 0), (std::array<int, 4>{0, 0, 255, 255}));
    EXPECT_EQ(px(img, 15, 15), (std::array<int, 4>{0, 0, 255, 255}));

    // A taller request than the image's proportions fills only the upper rows.
    ASSERT_TRUE(vn::svg::rasterize(HALVES, 16, 32, img));
    EXPECT_EQ(px(img, 3, 15)[3], 255);
    EXPECT_EQ(px(img, 3, 16), (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_EQ(px(img, 12, 31), (std::array<int, 4>{0, 0, 0, 0}));

    // A wider request scales by the width and cuts off the bottom.
    ASSERT_TRUE(vn::svg::rasterize(HALVES, 64, 16, img));
    EXPECT_EQ(px(img, 31, 15), (std::array<int, 4>{255, 0, 0, 255}));
    EXPECT_EQ(px(img, 32, 0), (std::array<int, 4>{0, 0, 255, 255}));
}

TEST(SvgRasterizer, GivesStraightAlpha) {
    const std::string half = R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4">)"
                             R"(<rect width="4" height="4" fill="#c86432" fill-opacity="0.5"/></svg>)";
    RgbaImage img;
    ASSERT_TRUE(vn::svg::rasterize(half, 4, 4, img));
    const auto p = px(img, 1, 1);
    EXPECT_NEAR(p[3], 128, 1);
    EXPECT_NEAR(p[0], 200, 1);
    EXPECT_NEAR(p[1], 100, 1);
    EXPECT_NEAR(p[2], 50, 1);
}

TEST(SvgRasterizer, UsesTheViewBoxWhenThereIsNoSize) {
    const std::string viewBoxOnly = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10">)"
                                    R"(<rect x="5" width="5" height="10" fill="#00ff00"/></svg>)";
    RgbaImage img;
    ASSERT_TRUE(vn::svg::rasterize(viewBoxOnly, 20, 20, img));
    EXPECT_EQ(px(img, 9, 5)[3], 0);
    EXPECT_EQ(px(img, 10, 5), (std::array<int, 4>{0, 255, 0, 255}));
}

TEST(SvgRasterizer, BrokenTextGivesATransparentBuffer) {
    for (const std::string bad : {std::string(), std::string("not an svg"), std::string("<svg><rect")}) {
        RgbaImage img;
        EXPECT_FALSE(vn::svg::rasterize(bad, 8, 6, img)) << bad;
        EXPECT_EQ(img.width, 8);
        EXPECT_EQ(img.height, 6);
        ASSERT_EQ(img.pixels.size(), 8u * 6u * 4u);
        for (auto b : img.pixels) ASSERT_EQ(b, 0);
    }
    RgbaImage empty;
    vn::svg::rasterize(HALVES, 0, 5, empty);
    EXPECT_TRUE(empty.pixels.empty());
}

TEST(SvgRasterizer, OpacityScalesAlphaAndIsKeptInRange) {
    struct Case { int alpha, percent, expected; };
    const Case cases[] = {{255, 40, 102}, {128, 40, 51}, {255, 100, 255}, {200, 0, 0},
                          {255, 150, 255}, {255, -20, 0}, {3, 50, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(vn::svg::scaledAlpha(static_cast<std::uint8_t>(c.alpha), c.percent), c.expected)
            << c.alpha << " at " << c.percent;
}

TEST(SvgRasterizer, FlattensOntoTheBackgroundToTheLastUnit) {
    struct Case {
        std::array<std::uint8_t, 4> rgba;
        int percent;
        std::array<std::uint8_t, 3> background;
        std::array<std::uint8_t, 3> expected;
    };
    const Case cases[] = {
        {{0, 0, 0, 255}, 70, {10, 200, 30}, {50, 50, 50}},          // dark pulled towards white, cut
        {{255, 255, 255, 255}, 70, {0, 0, 0}, {178, 178, 178}},     // light towards black
        {{40, 40, 40, 255}, 90, {255, 255, 255}, {40, 40, 40}},     // dark unchanged at 90
        {{40, 40, 40, 0}, 30, {12, 34, 56}, {12, 34, 56}},          // transparent takes the background
        {{0, 0, 0, 255}, 100, {0, 0, 0}, {0, 0, 0}},                // -25.5 kept at 0
        {{255, 255, 255, 255}, 120, {0, 0, 0}, {255, 255, 255}},    // 306 kept at 255
    };
    for (const auto& c : cases)
        EXPECT_EQ(vn::svg::flattenedPixel(c.rgba.data(), c.percent, c.background), c.expected)
            << int(c.rgba[0]) << " at " << c.percent;
}
