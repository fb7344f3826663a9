#include "mainframe/VerticalPaintedCode.h"

#include <wx/dc.h>

#include "Fonts.h"
#include "utils/gui/GuiUtils.h"

VerticalPaintedCode::VerticalPaintedCode(double scaleFactor, ElementStyle style, boost::weak_ptr<Code> code,
                                         bool closable)
    : PaintedCode(scaleFactor, style, std::move(code), closable) {
    setWidthBase(width());
    setHeightBase(height());
}

void VerticalPaintedCode::initLayout() {
    PaintedCode::initLayout();
    scaledLabelOffset = addScalableSize(labelOffset());
}

void VerticalPaintedCode::relayout() {
    // Lengths per element style, so that a change of style keeps them right.
    BaseSize<int> barY(203 - 8);
    barY.xsmall(114 - 8);
    BaseSize<int> labelHeight(203 - 22 - 44);
    labelHeight.xsmall(114 - 16 - 32);
    const BaseSize<int> zero(0);
    if (PaintedScope* bar = getColorBarScope())
        updateScalableScope(bar, toWxBaseRect(zero, barY, width(), colourBarHeight()));
    if (!closable) return;
    if (closeScope) updateScalableScope(closeScope, toWxBaseRect(zero, zero, width(), width()));
    if (labelScope) updateScalableScope(labelScope, toWxBaseRect(zero, width(), width(), labelHeight));
}

wxSize VerticalPaintedCode::doRender(wxDC*) { return wxSize(getFixedWidth(), getFixedHeight()); }

void VerticalPaintedCode::drawLabel(wxDC* dc, const wxPoint& offset) {
    if (!dc || !labelScope) return;
    if (wxFont* font = Fonts::getFont(ENTITY_FONT)) dc->SetFont(*font);
    dc->SetTextForeground(*wxWHITE);
    wxSize size;
    const wxString text = GuiUtils::cutStringToLength(*dc, getLabel(), labelScope->getRect().height, size, false);
    const int barHeight = getColorBarScope() ? getColorBarScope()->getRect().height : 0;
    const int x = (getFixedWidth() - size.y) / 2;
    const int y = getFixedHeight() - barHeight - (scaledLabelOffset ? *scaledLabelOffset : 0);
    lastLabelPosition = wxPoint(x, y);
    lastLabelText = text;
    dc->DrawRotatedText(text, x + offset.x, y + offset.y, 90);
}
