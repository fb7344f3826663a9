#pragma once
// A bitmap made from pixmap data compiled into the program, in a normal and a
// high-density version.
#include <wx/bitmap.h>

#include "gui/Painted.h"

class PaintedBitmap : public Painted {
public:
    using PixmapData = const char* const*;

    PaintedBitmap(double scaleFactor, ElementStyle style, int zIndex, PixmapData normal, PixmapData highDensity)
        : Painted(scaleFactor, style, zIndex), normalData(normal), highDensityData(highDensity) {}
    static PaintedBitmap* create(double scaleFactor, ElementStyle style, int zIndex, PixmapData normal,
                                 PixmapData highDensity) {
        return new PaintedBitmap(scaleFactor, style, zIndex, normal, highDensity);
    }

    void draw() override;
    wxSize doRender(wxDC* dc) override;

private:
    PixmapData normalData;
    PixmapData highDensityData;
    wxBitmap normalBitmap;
    wxBitmap highDensityBitmap;
};
