#include "gui/DrawTextNow.h"

#include <wx/graphics.h>

namespace vn {

void drawText(wxDC& dc, const wxString& text, int x, int y) {
    wxGraphicsContext* context = dc.GetGraphicsContext();
    // What the DC would do itself: several lines are drawn as a label, an
    // opaque background or another raster mode need the DC's own handling.
    if (!context || text.empty() || text.find('\n') != wxString::npos ||
        dc.GetBackgroundMode() != wxBRUSHSTYLE_TRANSPARENT || dc.GetLogicalFunction() != wxCOPY ||
        context->GetCompositionMode() != wxCOMPOSITION_OVER) {
        dc.DrawText(text, x, y);
        return;
    }
    // The DC hands the same text and place to its context; the font and
    // the text colour are the context's already.
    context->DrawText(text, x, y);
}

}  // namespace vn
