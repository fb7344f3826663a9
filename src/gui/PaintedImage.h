#pragma once
// An image from an SVG image resource, centred in the element, drawn at half
// opacity until hovered (unless hovering is switched off).
#include <memory>

#include "gui/Painted.h"
#include "gui/VnImageResource.h"

class PaintedImage : public Painted {
public:
    // Takes ownership of the image resource.
    PaintedImage(double scaleFactor, ElementStyle style, VnImageResource* image, const wxString& toolTip,
                 const BaseSize<wxSize>& imageSize);
    static PaintedImage* create(double scaleFactor, ElementStyle style, VnImageResource* image,
                                const wxString& toolTip, const BaseSize<wxSize>& imageSize) {
        return new PaintedImage(scaleFactor, style, image, toolTip, imageSize);
    }

    void draw() override;
    wxSize doRender(wxDC* dc) override;
    wxString getToolTip(const wxPoint& point) override { return toolTip; }

    // Replaces (and deletes) the image resource.
    void setImage(VnImageResource* newImage) { image.reset(newImage); }
    VnImageResource* getImage() const { return image.get(); }
    void setHoverEnabled(bool enabled) { hoverEnabled = enabled; }
    void setForceAlphaTransparency(bool force) { forceAlpha = force; }
    int determineOpacity() const;

private:
    std::unique_ptr<VnImageResource> image;
    wxString toolTip;
    BaseSize<wxSize> imageSize;
    int normalOpacity = 100;
    int hoveredOpacity = 100;
    int notHoveredOpacity = 50;
    bool hoverEnabled = true;
    bool forceAlpha = false;
};
