#pragma once
// Drawing a line of text as wxDC::DrawText does, without the measuring that a
// graphics-context DC (wxGCDC, every paint context here) adds after each text:
// it lays the text out once more only to widen the DC's bounding box, which
// nothing here reads, so each drawn word cost two layouts.
#include <wx/dc.h>

namespace vn {

void drawText(wxDC& dc, const wxString& text, int x, int y);
inline void drawText(wxDC& dc, const wxString& text, const wxPoint& at) { drawText(dc, text, at.x, at.y); }

}  // namespace vn
