/*
 * Paints the drop marker: the whole panel in the background colour, then, while an insertion point
 * is set, a bar indented by its parent's depth.
 */
#include "panels/CodeLabelReceiver.h"

#include <wx/dcbuffer.h>

#include "data/Code.h"
#include "style/SharedStyle.h"

wxBEGIN_EVENT_TABLE(CodeLabelReceiver, wxPanel)
    EVT_PAINT(CodeLabelReceiver::onPaint)
wxEND_EVENT_TABLE()

CodeLabelReceiver::CodeLabelReceiver(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size)
    : wxPanel(parent, id, position, size, wxTAB_TRAVERSAL | wxBORDER_NONE, "panel") {
    // wxAutoBufferedPaintDC requires this background style.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
}

void CodeLabelReceiver::setInsPos(const boost::shared_ptr<Code>& code, int position) {
    insCode = code;
    insPos = position;
    Refresh();
}

void CodeLabelReceiver::onPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    const wxSize size = GetClientSize();
    dc.SetBrush(wxBrush(CLR_PANEL_BG, wxBRUSHSTYLE_SOLID));
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.DrawRectangle(0, 0, size.x, size.y);
    if (!insCode) return;
    // For depth 2 with the default values, x is 2 * 9 + 44 = 62, and the bar runs from there to
    // the right edge.
    const int x = insCode->getDepth() * indent + marginLeft;
    dc.SetBrush(wxBrush(CLR_CODE_RECEIVER, wxBRUSHSTYLE_SOLID));
    dc.SetPen(wxPen(CLR_CODE_RECEIVER, 1, wxPENSTYLE_SOLID));
    dc.DrawRectangle(x, 1, size.x - x, size.y - 2);
}
