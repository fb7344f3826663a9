#include "gui/VnImageResource.h"

#include "utils/gui/VnImageUtils.h"

wxBitmap VnImageResource::renderWithAlpha(const wxSize& size, int opacity) {
    ++renderCount;
    return VnImageUtils::renderBitmapWithAlpha(svg, size, opacity);
}

wxBitmap VnImageResource::renderWithoutAlpha(const wxSize& size, int opacity, const wxColour& background) {
    ++renderCount;
    return VnImageUtils::renderBitmapWithoutAlpha(svg, size, opacity, background);
}

void VnImageResource::setSvg(std::string svgText) {
    svg = std::move(svgText);
    for (auto& [size, byOpacity] : bitmapsWithAlpha)
        for (auto& [opacity, bitmap] : byOpacity) bitmap = renderWithAlpha(size, opacity);
    for (auto& [size, byOpacity] : bitmapsWithoutAlpha)
        for (auto& [opacity, byColour] : byOpacity)
            for (auto& [colour, bitmap] : byColour) bitmap = renderWithoutAlpha(size, opacity, colour);
}

wxBitmap VnImageResource::getBitmapWithAlpha(wxSize size, int opacity) {
    auto& byOpacity = bitmapsWithAlpha[size];
    auto it = byOpacity.find(opacity);
    if (it != byOpacity.end()) return it->second;
    wxBitmap bitmap = renderWithAlpha(size, opacity);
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
