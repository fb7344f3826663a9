#pragma once
// Rasterising SVG icon texts into plain pixel buffers, and the pixel rules by
// which icons are made transparent or faded. Needs no display; the bitmap side
// is VnImageUtils (utils/gui).
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace vn::svg {

// Pixels of one image: width × height × 4 bytes, rows one after another, each
// pixel red, green, blue, alpha with straight (not premultiplied) alpha.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    const std::uint8_t* at(int x, int y) const { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
};

// Parses the SVG text (pixel units, 96 dots per inch) and draws it into a
// buffer of the given size, cleared to transparent black, at (0, 0) with the
// single scale factor target width ÷ image width on both axes. A text that
// gives no image, or a size below 1, leaves the buffer transparent (an empty
// buffer for a size below 1). Returns false when the text gave no image.
bool rasterize(std::string_view svg, int width, int height, RgbaImage& out);

// Alpha of a pixel drawn at the given opacity percentage: alpha × percent ÷ 100
// cut toward zero, kept within 0 … 255.
std::uint8_t scaledAlpha(std::uint8_t alpha, int percent);

// The colour of one pixel flattened onto a background at the given opacity
// percentage: dark pixels are pulled towards white, light ones towards black,
// then blended onto the background by the pixel's alpha. Each channel is cut
// toward zero and kept within 0 … 255.
std::array<std::uint8_t, 3> flattenedPixel(const std::uint8_t rgba[4], int percent,
                                           const std::array<std::uint8_t, 3>& background);

}  // namespace vn::svg
