#pragma once
// Clicks on canvas scopes without a real pointer, for the pin tests.
#include <wx/event.h>

#include "gui/VnCanvas.h"

namespace vntest {

// A press and a release at a content point of the canvas.
inline void clickCanvasAt(VnCanvas* canvas, const wxPoint& contentPoint) {
    const wxPoint client = canvas->virtualToClientPos(contentPoint);
    wxMouseEvent down(wxEVT_LEFT_DOWN);
    down.SetPosition(client);
    canvas->onLeftButtonDown(down);
    wxMouseEvent up(wxEVT_LEFT_UP);
    up.SetPosition(client);
    canvas->onLeftButtonUp(up);
}

// The middle of a sub-scope of an element placed on a canvas by `placed`.
inline wxPoint centreOf(const PaintedScope& placed, const PaintedScope* sub) {
    const wxRect r = sub ? sub->getRect() : wxRect(wxPoint(0, 0), placed.getRect().GetSize());
    return placed.getRect().GetTopLeft() + wxPoint(r.x + r.width / 2, r.y + r.height / 2);
}

}  // namespace vntest
