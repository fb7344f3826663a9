#pragma once
// Renders SVG icon texts into toolkit bitmaps of a requested pixel size, with
// an alpha channel or flattened onto a background colour, at an opacity
// percentage. Holds no state: every call parses the text anew.
#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/gdicmn.h>

#include <string>

class VnImageUtils {
public:
    // 32-bit bitmap with straight alpha; each pixel's alpha is scaled by
    // percent ÷ 100, its colour kept. The text must be NUL-terminated.
    static wxBitmap renderBitmapWithAlpha(char* svg, wxSize size, int percent);
    static wxBitmap renderBitmapWithAlpha(std::string svg, wxSize size, int percent);

    // 24-bit bitmap: the icon faded by the percentage and blended onto the
    // background colour.
    static wxBitmap renderBitmapWithoutAlpha(char* svg, wxSize size, int percent, const wxColour& background);
    static wxBitmap renderBitmapWithoutAlpha(std::string svg, wxSize size, int percent,
                                             const wxColour& background);
};
