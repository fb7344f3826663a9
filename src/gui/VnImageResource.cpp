/*
 * Renders one SVG text into bitmaps on demand and keeps each result in one of three maps. A lookup
 * that misses goes through a render function, which also raises the render counter, and stores
 * what it got. Replacing the SVG renders all the stored entries again, so the maps never mix old
 * and new images.
 */
#include "gui/VnImageResource.h"

#include <cmath>

#include "utils/gui/VnImageUtils.h"

wxBitmap VnImageResource::renderWithAlpha(const wxSize& size, int opacity) {
    ++renderCount;
    return VnImageUtils::renderBitmapWithAlpha(svg, size, opacity);
}

wxBitmap VnImageResource::renderWithoutAlpha(const wxSize& size, int opacity, const wxColour& background) {
    ++renderCount;
    return VnImageUtils::renderBitmapWithoutAlpha(svg, size, opacity, background);
}

wxBitmap VnImageResource::renderForScale(const wxSize& deviceSize, int opacity, double scale) {
    wxBitmap bitmap = renderWithAlpha(deviceSize, opacity);
    if (bitmap.IsOk()) bitmap.SetScaleFactor(scale);
    return bitmap;
}

// Keys stay and only the bitmaps are exchanged. A copy handed out earlier still shows the old
// image, so callers have to ask again.
void VnImageResource::setSvg(std::string svgText) {
    svg = std::move(svgText);
    for (auto& [size, byOpacity] : bitmapsWithAlpha)
        for (auto& [opacity, bitmap] : byOpacity) bitmap = renderWithAlpha(size, opacity);
    for (auto& [size, byOpacity] : bitmapsWithoutAlpha)
        for (auto& [opacity, byColour] : byOpacity)
            for (auto& [colour, bitmap] : byColour) bitmap = renderWithoutAlpha(size, opacity, colour);
    for (auto& [scale, bySize] : bitmapsForScale)
        for (auto& [size, byOpacity] : bySize)
            for (auto& [opacity, bitmap] : byOpacity) bitmap = renderForScale(size, opacity, scale);
}

wxBitmap VnImageResource::getBitmapWithAlpha(wxSize size, int opacity) {
    auto& byOpacity = bitmapsWithAlpha[size];
    auto it = byOpacity.find(opacity);
    if (it != byOpacity.end()) return it->second;
    wxBitmap bitmap = renderWithAlpha(size, opacity);
    // Stored even if rendering failed, so the same request is not tried again until setSvg().
    byOpacity.emplace(opacity, bitmap);
    return bitmap;
}

wxBitmap VnImageResource::getBitmapWithoutAlpha(wxSize size, int opacity, const wxColour& background) {
    auto& byColour = bitmapsWithoutAlpha[size][opacity];
    auto it = byColour.find(background);
    if (it != byColour.end()) return it->second;
    wxBitmap bitmap = renderWithoutAlpha(size, opacity, background);
    byColour.emplace(background, bitmap);
    return bitmap;
}

wxBitmap VnImageResource::getBitmap(wxSize size, int opacity, const wxColour&, bool) {
    return getBitmapWithAlpha(size, opacity);
}

wxBitmap VnImageResource::getBitmapForScale(wxSize size, int opacity, double scale) {
    // Written as a negation so that a NaN scale also ends up here.
    if (!(scale > 1.0)) return getBitmapWithAlpha(size, opacity);
    // A negative side is passed on unscaled. Otherwise 15 logical pixels at scale 1.5 give 22.5,
    // rounded to 23.
    const wxSize device(size.x < 0 ? size.x : static_cast<int>(std::lround(size.x * scale)),
                        size.y < 0 ? size.y : static_cast<int>(std::lround(size.y * scale)));
    auto& byOpacity = bitmapsForScale[scale][device];
    auto it = byOpacity.find(opacity);
    if (it != byOpacity.end()) return it->second;
    wxBitmap bitmap = renderForScale(device, opacity, scale);
    byOpacity.emplace(opacity, bitmap);
    return bitmap;
}
