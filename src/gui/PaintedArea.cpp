/*
 * A plain coloured rectangle that measures nothing itself.
 */
#include "gui/PaintedArea.h"

PaintedArea* PaintedArea::create(double scaleFactor, ElementStyle style, const BaseSize<int>& widthBase,
                                 const BaseSize<int>& heightBase, const wxColour& background) {
    auto* area = new PaintedArea(scaleFactor, style, 0);
    area->setWidthBase(widthBase);
    area->setHeightBase(heightBase);
    area->setBackgroundColour(background);
    return area;
}

void PaintedArea::draw() {
    if (backgroundColour.IsOk()) drawRectangle(fullScope.getRect(), backgroundColour);
}

// No natural size: the width and height bases or fixed sizes, as lower bounds, give the area its
// extent.
wxSize PaintedArea::doRender(wxDC*) { return wxSize(0, 0); }
