#pragma once
// Painting a window's invalidated area at once, inside the call, as
// wxWindow::Update does, but without its wait on the display server: the
// toolkit's Update first waits until the server has carried out everything
// sent so far (a round trip each time), which a status line repainted once per
// percent of a long step pays a hundred times. The paint events still arrive
// before the call returns, and what they draw is sent to the server at once;
// the server carries out requests in the order sent, so nothing drawn earlier
// can cover it.
#include <wx/window.h>

namespace vn {

void paintNow(wxWindow* window);

// Gives the window a window of the display server of its own (once it is
// shown), so that paintNow paints it alone. Otherwise the toolkit paints
// every invalidated part of the whole top-level window in the call: a status
// line that reports each percent of a long layout repainted the views around
// it, half built, at every step. For windows that paint all of their area.
void paintAlone(wxWindow* window);

}  // namespace vn
