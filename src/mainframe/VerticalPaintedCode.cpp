#include "mainframe/VerticalPaintedCode.h"

#include <wx/dc.h>

#include <algorithm>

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
    const int barHeight = getColorBarScope() ? getColorBarScope()->getRect().height : 0;
    const int y = getFixedHeight() - barHeight - (scaledLabelOffset ? *scaledLabelOffset : 0);
    // The name reads upward from y and ends at the top of the label area at
    // the latest: the label area lies the bar's height lower than the start
    // point, so its full height would run into the close mark above it.
    const int length = std::max(0, y - labelScope->getRect().y);
    wxSize size;
    const wxString text = GuiUtils::cutStringToLength(*dc, getLabel(), length, size, false);
    const int x = (getFixedWidth() - size.y) / 2;
    lastLabelPosition = wxPoint(x, y);
    lastLabelText = text;
    dc->DrawRotatedText(text, x + offset.x, y + offset.y, 90);
}
