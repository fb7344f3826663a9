#pragma once
// An explicit, ordered focus chain of windows, kept by the program instead of
// the toolkit's own traversal order.
#include <wx/window.h>

#include <list>

// A window whose keyboard focus really lies on a window inside it (the own
// text field around its native entry). A focus chain records that inner
// window in place of the outer one.
class FocusEntryOwner {
public:
    virtual ~FocusEntryOwner() = default;
    virtual wxWindow* getFocusEntry() const = 0;
};

class TabOrder {
public:
    enum TabOrderSwitchMode { FORWARD = 0, BACKWARD = 1 };

    TabOrder() = default;

    // Appends the window (its focus entry for a FocusEntryOwner); null is ignored.
    void addWindow(wxWindow* window);
    // Appends a snapshot of the other chain's entries.
    void addTabOrder(TabOrder* other);
    // Moves the focus from the focused window to the next (previous) window of
    // the chain that is shown and enabled with all its ancestors, wrapping at
    // both ends; after a full cycle without a candidate the focused window is
    // focused again. Returns the window focused, or null when the focused
    // window is not in the chain (nothing changes then).
    wxWindow* switchFocus(TabOrderSwitchMode mode);
    // Every ancestor of the window (not the window itself) is shown and
    // enabled in its own right.
    static bool areParentsShownAndEnabled(wxWindow* window);

    const std::list<wxWindow*>& getWindows() const { return windows; }

private:
    std::list<wxWindow*> windows;
};
