#include "gui/KeyboardFocusKeeper.h"

#include <wx/weakref.h>

#include <memory>

#ifdef __WXGTK3__
#include <gtk/gtk.h>
#endif

namespace {

struct Kept {
    wxWeakRef<wxWindow> last;
};

bool inside(wxWindow* window, wxTopLevelWindow* top) {
    return window && !window->IsBeingDeleted() && wxGetTopLevelParent(window) == top;
}

// A window that the keyboard reaches when it is given the focus.
bool takesKeys(wxWindow* window) {
    return window && !window->IsTopLevel() && window->IsShownOnScreen() && window->IsEnabled() &&
           window->AcceptsFocus();
}

}  // namespace

namespace KeyboardFocusKeeper {

bool isFocusLost(wxTopLevelWindow* window) {
    if (!window || !window->IsShown() || window->IsBeingDeleted()) return false;
#ifdef __WXGTK3__
    // The toolkit's own record: the window that gets the keys. The program's
    // record of the focus can still name a window that was hidden.
    auto* native = GTK_WINDOW(window->GetHandle());
    if (!native || !gtk_window_has_toplevel_focus(native)) return false;
    GtkWidget* focus = gtk_window_get_focus(native);
    return !focus || !gtk_widget_get_mapped(focus);
#else
    return window->IsActive() && !inside(wxWindow::FindFocus(), window);
#endif
}

void attach(wxTopLevelWindow* window, std::function<bool()> paused, std::function<void()> fallback) {
    auto kept = std::make_shared<Kept>();
    window->Bind(wxEVT_CHILD_FOCUS, [window, kept](wxChildFocusEvent& event) {
        event.Skip();
        // The window that took the focus, not the child on the way up.
        if (wxWindow* focus = wxWindow::FindFocus(); inside(focus, window)) kept->last = focus;
    });
    // The program sends idle events only to the windows that ask for them.
    window->SetExtraStyle(window->GetExtraStyle() | wxWS_EX_PROCESS_IDLE);
    window->Bind(wxEVT_IDLE, [window, kept, paused, fallback](wxIdleEvent& event) {
        event.Skip();
        if (!isFocusLost(window) || (paused && paused())) return;
        wxWindow* last = kept->last.get();
        if (inside(last, window) && takesKeys(last)) last->SetFocus();
        // A window may take the focus in the program's record and not in the
        // toolkit's.
        if (isFocusLost(window) && fallback) fallback();
    });
}

}  // namespace KeyboardFocusKeeper
