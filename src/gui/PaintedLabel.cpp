/*
 * Labels measure in doRender() and paint in draw(), which reuses the layout and text size stored
 * by the last render. A render with a context therefore has to come before drawing, and again
 * after a change that affects the layout.
 */
#include "gui/PaintedLabel.h"

PaintedLabel::PaintedLabel(double scaleFactor, ElementStyle style, int zIndex, const wxString& text,
                           const wxString& toolTip)
    : Painted(scaleFactor, style, zIndex), text(text), toolTip(toolTip) {
    paddingLeft = addScalableSize(BaseSize<int>(0));
    paddingRight = addScalableSize(BaseSize<int>(0));
    foregroundColour = *wxWHITE;
}

wxSize PaintedLabel::doRender(wxDC* dc) {
    if (!dc) return textSize;  // nothing to measure with: keep the last layout
    const int fixed = getFixedWidth();
    // An unset fixed width is below 1 and selects the very wide limit, so the text stays on one
    // line.
    const int wrapWidth = fixed >= 1 ? fixed : UNWRAPPED_WIDTH;
    if (wxFont* f = Fonts::getFont(font)) dc->SetFont(*f);
    layout = tokenizeText(dc, text, wrapWidth, maxLines);
    textSize = drawText(dc, layout, true, wxDefaultPosition);
    textSize.x += *paddingLeft + *paddingRight;
    return textSize;
}

wxPoint PaintedLabel::getTextPosition() const {
    int x = *paddingLeft;
    const int fixedW = getFixedWidth();
    // textSize already includes both paddings, so only the spare width is halved. Fixed width 100,
    // text 50 and paddings of 5 give 5 + (100 - 60) / 2 = 25, which leaves 25 on each side.
    if (*paddingLeft < fixedW) x += (fixedW - textSize.x) / 2;
    const int fixedH = getFixedHeight();
    const int y = fixedH >= 1 ? (fixedH - textSize.y) / 2 : 0;
    return wxPoint(x, y);
}

wxColour PaintedLabel::getTextColour() const {
    if (isHovered(&fullScope) && hoveredTextColour.IsOk()) return hoveredTextColour;
    if (foregroundColour.IsOk()) return foregroundColour;
    return wxColour();
}

void PaintedLabel::draw() {
    if (!currentDc) return;
    if (backgroundColour.IsOk())
        drawRectangle(fullScope.getRect(), backgroundColour, borderColour.IsOk() ? borderColour : backgroundColour);
    const wxColour colour = getTextColour();
    if (colour.IsOk()) currentDc->SetTextForeground(colour);
    if (wxFont* f = Fonts::getFont(font)) currentDc->SetFont(*f);
    drawText(currentDc, layout, false, getTextPosition());
}

PaintedHyperlink::PaintedHyperlink(double scaleFactor, ElementStyle style, int zIndex, const wxString& text,
                                   const wxString& hyperlink, const wxString& toolTip)
    : PaintedLabel(scaleFactor, style, zIndex, text, toolTip), hyperlink(hyperlink) {
    adaptToHyperlink(this);
}

void PaintedHyperlink::adaptToHyperlink(PaintedLabel* label) {
    // Replaces the white foreground set by the label's constructor; the caller still has to
    // render, as the font changes the size.
    if (!label) return;
    label->setFont(TEXT_FONT_UNDERLINE);
    label->setForegroundColour(wxColour(150, 192, 232));
    label->setTextClrHovered(*wxWHITE);
    label->setCursor(wxCursor(wxCURSOR_HAND));
}
