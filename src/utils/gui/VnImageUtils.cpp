/*
 * Rasterizes the SVG text into an RGBA buffer of exactly the bitmap's size, then copies it pixel
 * by pixel through wxWidgets' raw bitmap access. One variant keeps the alpha channel, the other
 * mixes it into a background colour. The std::string overloads forward to the char* ones.
 */
#include "utils/gui/VnImageUtils.h"

#include <wx/rawbmp.h>

#include <cstring>

#include "utils/SvgRasterizer.h"

namespace {
// Bitmaps of at least one pixel: the toolkit refuses empty ones.
wxSize bitmapSize(const wxSize& size) { return wxSize(std::max(size.x, 1), std::max(size.y, 1)); }
}  // namespace

// A null text is rasterized as an empty one, and a size of 0 by 16 gives a bitmap of 1 by 16.
wxBitmap VnImageUtils::renderBitmapWithAlpha(char* svg, wxSize size, int percent) {
    const wxSize bmpSize = bitmapSize(size);
    vn::svg::RgbaImage rgba;
    vn::svg::rasterize(svg ? std::string_view(svg, std::strlen(svg)) : std::string_view(), bmpSize.x, bmpSize.y,
                       rgba);

    wxBitmap bitmap(bmpSize, 32);
    bitmap.UseAlpha();
    wxAlphaPixelData data(bitmap);
    // Without pixel access the bitmap is returned with no icon drawn into it.
    if (!data) return bitmap;
    wxAlphaPixelData::Iterator rowStart(data);
    for (int y = 0; y < bmpSize.y; ++y) {
        // p runs along the row while rowStart stays at column 0, so OffsetY below reaches the
        // start of the next row whatever the row's padding.
        wxAlphaPixelData::Iterator p = rowStart;
        for (int x = 0; x < bmpSize.x; ++x, ++p) {
            const std::uint8_t* src = rgba.at(x, y);
            p.Red() = src[0];
            p.Green() = src[1];
            p.Blue() = src[2];
            p.Alpha() = vn::svg::scaledAlpha(src[3], percent);
        }
        rowStart.OffsetY(data, 1);
    }
    return bitmap;
}

wxBitmap VnImageUtils::renderBitmapWithAlpha(std::string svg, wxSize size, int percent) {
    // The by-value parameter lives until the call returns, so the pointer stays valid throughout.
    return renderBitmapWithAlpha(svg.data(), size, percent);
}

wxBitmap VnImageUtils::renderBitmapWithoutAlpha(char* svg, wxSize size, int percent, const wxColour& background) {
    const wxSize bmpSize = bitmapSize(size);
    vn::svg::RgbaImage rgba;
    vn::svg::rasterize(svg ? std::string_view(svg, std::strlen(svg)) : std::string_view(), bmpSize.x, bmpSize.y,
                       rgba);
    const std::array<std::uint8_t, 3> bg{background.Red(), background.Green(), background.Blue()};

    wxBitmap bitmap(bmpSize, 24);
    wxNativePixelData data(bitmap);
    if (!data) return bitmap;
    wxNativePixelData::Iterator rowStart(data);
    for (int y = 0; y < bmpSize.y; ++y) {
        wxNativePixelData::Iterator p = rowStart;
        for (int x = 0; x < bmpSize.x; ++x, ++p) {
            // The percentage and the background are applied here together, because a 24-bit bitmap
            // has no alpha to carry the fading.
            const auto c = vn::svg::flattenedPixel(rgba.at(x, y), percent, bg);
            p.Red() = c[0];
            p.Green() = c[1];
            p.Blue() = c[2];
        }
        rowStart.OffsetY(data, 1);
    }
    return bitmap;
}

wxBitmap VnImageUtils::renderBitmapWithoutAlpha(std::string svg, wxSize size, int percent,
                                                const wxColour& background) {
    return renderBitmapWithoutAlpha(svg.data(), size, percent, background);
}
