#pragma once
// A code chip drawn upright, for the column headers of the statistics tables:
// the colour bar at the bottom, the close mark (scope 5001) in the top square
// when closable, and the code's name between them reading bottom to top.
// initLayout() must run after construction.
#include "pins/PaintedEntity.h"

class VerticalPaintedCode : public PaintedCode {
public:
    VerticalPaintedCode(double scaleFactor, ElementStyle style, boost::weak_ptr<Code> code, bool closable);

    void initLayout() override;
    void relayout() override;
    // Keeps the upright areas that relayout() gave the scopes.
    wxSize doRender(wxDC* dc) override;
    void drawLabel(wxDC* dc, const wxPoint& offset) override;

    // Styled lengths: width W, height 4W + 27 (xsmall 3W + 18), the colour
    // bar and the distance of the label from the bar.
    static BaseSize<int> width() { return BaseSize<int>(44).xsmall(32); }
    static BaseSize<int> height() { return BaseSize<int>(203).xsmall(114); }
    static BaseSize<int> colourBarHeight() { return BaseSize<int>(8); }
    static BaseSize<int> labelOffset() { return BaseSize<int>(22).xsmall(16); }

    // Where drawLabel put the text last, relative to the element's origin,
    // and the text drawn.
    wxPoint getLastLabelPosition() const { return lastLabelPosition; }
    const wxString& getLastLabelText() const { return lastLabelText; }

private:
    int* scaledLabelOffset = nullptr;
    wxPoint lastLabelPosition;
    wxString lastLabelText;
};
