#include "gui/PointerState.h"

#include <wx/toplevel.h>
#include <wx/utils.h>
#include <wx/window.h>

#ifdef __WXGTK3__
#include <gtk/gtk.h>
#endif

namespace vn {

namespace {

const wxEvent* scopedEvent = nullptr;

#ifdef __WXGTK3__
// The display's event that the toolkit is dispatching, when it is the
// pointer event under the scope: a copy, freed with the object.
class DisplayEvent {
public:
    DisplayEvent() {
        const auto* mouse = dynamic_cast<const wxMouseEvent*>(scopedEvent);
        if (!mouse) return;
        event = gtk_get_current_event();
        if (!event) return;
        bool pointer = false;
        switch (gdk_event_get_event_type(event)) {
            case GDK_MOTION_NOTIFY:
            case GDK_BUTTON_PRESS:
            case GDK_2BUTTON_PRESS:
            case GDK_3BUTTON_PRESS:
            case GDK_BUTTON_RELEASE:
            case GDK_SCROLL:
            case GDK_ENTER_NOTIFY:
            case GDK_LEAVE_NOTIFY:
                pointer = true;
                break;
            default:
                break;
        }
        // The toolkit stamps its mouse events with the display event's time.
        if (!pointer || gdk_event_get_time(event) != static_cast<guint32>(mouse->GetTimestamp())) {
            gdk_event_free(event);
            event = nullptr;
        }
    }
    ~DisplayEvent() {
        if (event) gdk_event_free(event);
    }
    DisplayEvent(const DisplayEvent&) = delete;
    DisplayEvent& operator=(const DisplayEvent&) = delete;

    GdkEvent* event = nullptr;
};
#endif

}  // namespace

PointerEventScope::PointerEventScope(const wxEvent& event) : previous(scopedEvent) { scopedEvent = &event; }

PointerEventScope::~PointerEventScope() { scopedEvent = previous; }

PointerState pointerState() {
    PointerState state;
#ifdef __WXGTK3__
    const DisplayEvent current;
    double x = 0;
    double y = 0;
    GdkModifierType modifiers = GdkModifierType(0);
    if (current.event && gdk_event_get_root_coords(current.event, &x, &y) &&
        gdk_event_get_state(current.event, &modifiers)) {
        // The display's own query gives whole pixels cut toward zero.
        state.position = wxPoint(static_cast<int>(x), static_cast<int>(y));
        // The state is the one before the event: a press or release of the
        // left button changes it.
        state.leftDown = (modifiers & GDK_BUTTON1_MASK) != 0;
        guint button = 0;
        if (gdk_event_get_button(current.event, &button) && button == 1) {
            const GdkEventType type = gdk_event_get_event_type(current.event);
            state.leftDown = type != GDK_BUTTON_RELEASE;
        }
        state.shift = (modifiers & GDK_SHIFT_MASK) != 0;
        state.control = (modifiers & GDK_CONTROL_MASK) != 0;
        state.alt = (modifiers & GDK_MOD1_MASK) != 0;
        return state;
    }
#endif
    state.position = wxGetMousePosition();
    state.leftDown = wxGetMouseState().LeftIsDown();
    state.shift = wxGetKeyState(WXK_SHIFT);
    state.control = wxGetKeyState(WXK_CONTROL);
    state.alt = wxGetKeyState(WXK_ALT);
    return state;
}

wxPoint screenPosition(const wxWindow* window) {
    if (!window) return wxPoint();
#ifdef __WXGTK3__
    const wxWindow* top = wxGetTopLevelParent(const_cast<wxWindow*>(window));
    GtkWidget* widget = window->GetHandle();
    GtkWidget* topWidget = top ? top->GetHandle() : nullptr;
    GdkWindow* topWindow = topWidget && gtk_widget_get_realized(topWidget) ? gtk_widget_get_window(topWidget) : nullptr;
    if (widget && topWindow && top != window && gtk_widget_get_realized(widget)) {
        // Where the server last placed the top-level window (the toolkit
        // keeps it from the server's reports) and where the layout put the
        // window inside it.
        int topX = 0;
        int topY = 0;
        gdk_window_get_position(topWindow, &topX, &topY);
        int x = 0;
        int y = 0;
        if (gtk_widget_translate_coordinates(widget, topWidget, 0, 0, &x, &y)) return wxPoint(topX + x, topY + y);
    }
#endif
    return window->GetScreenPosition();
}

wxRect screenRect(const wxWindow* window) {
    return window ? wxRect(screenPosition(window), window->GetSize()) : wxRect();
}

wxWindow* windowAtPointer() {
#ifdef __WXGTK3__
    const DisplayEvent current;
    if (current.event) return dynamic_cast<wxWindow*>(scopedEvent->GetEventObject());
#endif
    wxPoint unused;
    return wxFindWindowAtPointer(unused);
}

}  // namespace vn
