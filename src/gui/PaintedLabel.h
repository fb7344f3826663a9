#pragma once
// A painted text label, wrapped to its fixed width (up to maxLines lines, the
// last one ending in "…" when cut), and a hyperlink label. A label measures
// its text and is therefore rendered with a drawing context after every
// change of text, font, padding, fixed size, scale or style.
#include "gui/Painted.h"

class PaintedLabel : public Painted {
public:
    PaintedLabel(double scaleFactor, ElementStyle style, int zIndex, const wxString& text, const wxString& toolTip);
    static PaintedLabel* create(double scaleFactor, ElementStyle style, const wxString& text, const wxString& toolTip) {
        return new PaintedLabel(scaleFactor, style, 0, text, toolTip);
    }

    void draw() override;
    wxSize doRender(wxDC* dc) override;
    wxString getToolTip(const wxPoint&) override { return toolTip; }

    void setText(const wxString& value) { text = value; }
    const wxString& getText() const { return text; }
    void setFont(FontName value) { font = value; }
    FontName getFont() const { return font; }
    void setMaxLines(int lines) { maxLines = lines; }
    void setBorderColour(const wxColour& c) { borderColour = c; }
    void setPaddingLeftBase(const BaseSize<int>& padding) { updateScalableSize(paddingLeft, padding); }
    void setPaddingRightBase(const BaseSize<int>& padding) { updateScalableSize(paddingRight, padding); }
    void setPaddingLeftRightBase(const BaseSize<int>& padding) {
        setPaddingLeftBase(padding);
        setPaddingRightBase(padding);
    }
    void setTextClrHovered(const wxColour& c) { hoveredTextColour = c; }
    const wxColour& getTextClrHovered() const { return hoveredTextColour; }

    const DrawingSupport::TokenInfo& getLayout() const { return layout; }
    const wxSize& getTextSize() const { return textSize; }
    // Where draw() puts the text's top left, relative to the element.
    wxPoint getTextPosition() const;
    // The colour draw() gives the text (invalid: the context's colour stays).
    wxColour getTextColour() const;

    // Wrap width of a label without a fixed width: in practice no wrapping.
    static constexpr int UNWRAPPED_WIDTH = 5000;

protected:
    wxString text;
    wxString toolTip;
    FontName font = TEXT_FONT_NORMAL;
    wxColour borderColour;
    wxColour hoveredTextColour;
    int* paddingLeft = nullptr;
    int* paddingRight = nullptr;
    int maxLines = 20;
    DrawingSupport::TokenInfo layout;
    wxSize textSize{0, 0};
};

class PaintedHyperlink : public PaintedLabel {
public:
    PaintedHyperlink(double scaleFactor, ElementStyle style, int zIndex, const wxString& text,
                     const wxString& hyperlink, const wxString& toolTip);
    static PaintedHyperlink* create(double scaleFactor, ElementStyle style, const wxString& text,
                                    const wxString& hyperlink, const wxString& toolTip) {
        return new PaintedHyperlink(scaleFactor, style, 0, text, hyperlink, toolTip);
    }

    const wxString& getHyperlink() const { return hyperlink; }
    // Gives any label the look of a hyperlink: font, colours and hand cursor.
    static void adaptToHyperlink(PaintedLabel* label);

private:
    wxString hyperlink;
};
