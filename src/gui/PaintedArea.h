#pragma once
// A coloured area: its size comes from its width and height bases or fixed size.
#include "gui/Painted.h"

class PaintedArea : public Painted {
public:
    PaintedArea(double scaleFactor, ElementStyle style, int zIndex) : Painted(scaleFactor, style, zIndex) {}
    static PaintedArea* create(double scaleFactor, ElementStyle style, const BaseSize<int>& widthBase,
                               const BaseSize<int>& heightBase, const wxColour& background);

    void draw() override;
    wxSize doRender(wxDC* dc) override;
};
