#pragma once
// One SVG icon with every bitmap rendered from it, cached by pixel size,
// opacity and (for opaque bitmaps) background colour.
#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/gdicmn.h>

#include <map>
#include <string>

struct SizeComparator {
    bool operator()(const wxSize& a, const wxSize& b) const {
        return a.x != b.x ? a.x < b.x : a.y < b.y;
    }
};

struct ColourComparator {
    bool operator()(const wxColour& a, const wxColour& b) const {
        if (a.Red() != b.Red()) return a.Red() < b.Red();
        if (a.Green() != b.Green()) return a.Green() < b.Green();
        return a.Blue() < b.Blue();
    }
};

class VnImageResource {
public:
    using AlphaCache = std::map<wxSize, std::map<int, wxBitmap>, SizeComparator>;
    using OpaqueCache = std::map<wxSize, std::map<int, std::map<wxColour, wxBitmap, ColourComparator>>, SizeComparator>;

    VnImageResource() = default;
    explicit VnImageResource(std::string svgText) : svg(std::move(svgText)) {}

    std::string getSvg() const { return svg; }
    // Replaces the image and renders every cached bitmap again under its key.
    void setSvg(std::string svgText);

    wxBitmap getBitmapWithAlpha(wxSize size, int opacity);
    wxBitmap getBitmapWithoutAlpha(wxSize size, int opacity, const wxColour& background);
    // What painting code asks for: always the bitmap with alpha; the colour
    // and the flag do not change the result.
    wxBitmap getBitmap(wxSize size, int opacity, const wxColour& colour, bool forceAlpha);
    // For a display with `scale` device pixels per logical pixel (above 1):
    // rendered at size × scale device pixels and marked with that scale, so
    // that it is drawn `size` logical pixels large without being enlarged.
    // A scale of 1 or less gives getBitmapWithAlpha(size, opacity).
    wxBitmap getBitmapForScale(wxSize size, int opacity, double scale);

    // Number of bitmaps rendered so far by this resource (for diagnostics and tests).
    int getRenderCount() const { return renderCount; }

private:
    wxBitmap renderWithAlpha(const wxSize& size, int opacity);
    wxBitmap renderWithoutAlpha(const wxSize& size, int opacity, const wxColour& background);
    wxBitmap renderForScale(const wxSize& deviceSize, int opacity, double scale);

    std::string svg;
    AlphaCache bitmapsWithAlpha;
    OpaqueCache bitmapsWithoutAlpha;
    // Bitmaps for high-density displays, by scale, then device size and opacity.
    std::map<double, AlphaCache> bitmapsForScale;
    int renderCount = 0;
};
