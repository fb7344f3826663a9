#pragma once
// Anything that an own scroll bar scrolls. The bar asks only for the two
// sizes, afresh whenever it needs them; scroll() is the implementer's own
// scrolling step, called by the content's owner.
#include <wx/gdicmn.h>

class Scrollable {
public:
    virtual ~Scrollable() = default;
    // Width and height of the visible part of the content, in pixels.
    virtual wxSize getScrollViewSize() = 0;
    // Width and height of the whole content; an axis scrolls only where this
    // exceeds the view size.
    virtual wxSize getScrollSize() = 0;
    virtual void scroll(int position) = 0;
};
