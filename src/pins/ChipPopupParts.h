#pragma once
// What the pin board's pop-up and the comment owners' pop-up build alike:
// the closing rules of a pop-up of chips, its canvas with the scroll bar at
// the right, the margin around both, and the scroll bar's end.
#include <wx/colour.h>

#include "style/BaseSize.h"

class ScrollBar;
class VnCanvas;
class VnDialog;

namespace chippopup {

// Closed by a click elsewhere and when its parent moves or is resized, not
// when the pointer leaves it.
void setUp(VnDialog* popup, const wxColour& background);
// The canvas in the pop-up's content panel and its scroll bar, which takes
// no room while it is hidden.
void createCanvas(VnDialog* popup, const wxColour& background, VnCanvas*& canvas, ScrollBar*& scrollBar);
// The canvas and the scroll bar side by side, `margin` all around.
void layoutCanvas(VnDialog* popup, VnCanvas* canvas, ScrollBar* scrollBar, const BaseSize<int>& margin);
// The scroll bar stops scrolling the canvas and goes.
void destroyScrollBar(ScrollBar*& scrollBar);

}  // namespace chippopup
