/*
 * Keeps the image at its scaled base size in the middle of an element that may be larger, and
 * picks the opacity from the hover state.
 */
#include "gui/PaintedImage.h"

PaintedImage::PaintedImage(double scaleFactor, ElementStyle style, VnImageResource* image, const wxString& toolTip,
                           const BaseSize<wxSize>& imageSize)
    : Painted(scaleFactor, style, 0), image(image), toolTip(toolTip), imageSize(imageSize) {
    setWidthBase(getX(imageSize));
    setHeightBase(getY(imageSize));
}

wxSize PaintedImage::doRender(wxDC*) { return wxSize(getFixedWidth(), getFixedHeight()); }

int PaintedImage::determineOpacity() const {
    if (!hoverEnabled) return normalOpacity;
    return isHovered(&fullScope) ? hoveredOpacity : notHoveredOpacity;
}

void PaintedImage::draw() {
    const wxRect full = fullScope.getRect();
    if (backgroundColour.IsOk()) drawRectangle(full, backgroundColour);
    const wxSize size = basedOn(imageSize);
    // Half the element minus half the image: in an element 30 wide, an image 20 wide starts 15 -
    // 10 = 5 from the left.
    const wxPoint at(full.x + full.width / 2 - size.x / 2, full.y + full.height / 2 - size.y / 2);
    drawBitmap(image.get(), size, determineOpacity(), backgroundColour, at, forceAlpha);
}
