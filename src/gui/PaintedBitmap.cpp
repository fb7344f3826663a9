/*
 * Makes the bitmap for the current density at the first render that needs it and keeps it for
 * later renders and draw().
 */
#include "gui/PaintedBitmap.h"

wxSize PaintedBitmap::doRender(wxDC*) {
    if (contentScaleFactor > 1.0) {
        if (!highDensityBitmap.IsOk() && highDensityData) highDensityBitmap = wxBitmap(highDensityData);
        // Without usable data the element has no natural size.
        return highDensityBitmap.IsOk() ? highDensityBitmap.GetSize() : wxSize(0, 0);
    }
    if (!normalBitmap.IsOk() && normalData) normalBitmap = wxBitmap(normalData);
    return normalBitmap.IsOk() ? normalBitmap.GetSize() : wxSize(0, 0);
}

void PaintedBitmap::draw() { drawBitmap(fullScope.getRect().GetTopLeft(), normalBitmap, highDensityBitmap); }
