#include "utils/gui/FramePlace.h"

#include <wx/app.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>

#include <gtk/gtk.h>
#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#include <X11/Xatom.h>
#endif

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

namespace {

struct WantedPlace {
    wxWeakRef<wxWindow> frame;
    wxPoint place;
};

void forgetPlace(gpointer data, GClosure*) { delete static_cast<WantedPlace*>(data); }

gboolean onFrameMapped(GtkWidget* widget, GdkEvent*, gpointer data) {
    const WantedPlace wanted = *static_cast<WantedPlace*>(data);
    g_signal_handlers_disconnect_matched(widget, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, data);
    auto* top = wanted.frame ? dynamic_cast<wxTopLevelWindow*>(wanted.frame.get()) : nullptr;
    // Past the toolkit, which believes the frame is there already.
    if (top && !top->IsMaximized() && !top->IsFullScreen())
        gtk_window_move(GTK_WINDOW(widget), wanted.place.x, wanted.place.y);
    return FALSE;
}

void activate(GtkWidget* widget) {
    GdkWindow* window = gtk_widget_get_window(widget);
    if (!window) return;
    guint32 time = GDK_CURRENT_TIME;
#ifdef GDK_WINDOWING_X11
    if (GDK_IS_X11_WINDOW(window)) time = gdk_x11_get_server_time(window);
#endif
    gtk_window_present_with_time(GTK_WINDOW(widget), time);
}

gboolean onFrameMappedToActivate(GtkWidget* widget, GdkEvent*, gpointer) {
    g_signal_handlers_disconnect_matched(widget, G_SIGNAL_MATCH_FUNC, 0, 0, nullptr,
                                         reinterpret_cast<gpointer>(onFrameMappedToActivate), nullptr);
    // A frame hidden before the display told that it had come stays hidden:
    // presenting it would show it again.
    if (gtk_widget_get_visible(widget)) activate(widget);
    return FALSE;
}

}  // namespace

void FramePlace::activateWhenMapped(wxWindow* frame) {
    GtkWidget* widget = frame ? frame->GetHandle() : nullptr;
    if (!widget || !GTK_IS_WINDOW(widget)) return;
    if (gtk_widget_get_mapped(widget)) {
        activate(widget);
        return;
    }
    g_signal_handlers_disconnect_matched(widget, G_SIGNAL_MATCH_FUNC, 0, 0, nullptr,
                                         reinterpret_cast<gpointer>(onFrameMappedToActivate), nullptr);
    g_signal_connect(widget, "map-event", G_CALLBACK(onFrameMappedToActivate), nullptr);
}

namespace {

void forgetWaiting(gpointer data, GClosure*) { delete static_cast<std::function<void()>*>(data); }

gboolean onFrameMappedToRun(GtkWidget* widget, GdkEvent*, gpointer data) {
    // Run from the event loop, after the toolkit has taken the map in.
    std::function<void()> then = *static_cast<std::function<void()>*>(data);
    g_signal_handlers_disconnect_matched(widget, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, data);
    if (wxTheApp) wxTheApp->CallAfter(std::move(then));
    return FALSE;
}

}  // namespace

bool FramePlace::isOnScreen(wxWindow* frame) {
    GtkWidget* widget = frame ? frame->GetHandle() : nullptr;
    if (!widget || !gtk_widget_get_mapped(widget)) return false;
    GdkWindow* window = gtk_widget_get_window(widget);
    if (!window) return false;
#ifdef GDK_WINDOWING_X11
    // The toolkit takes a frame for mapped once it has asked the display to
    // map it; a window manager maps it only after framing it. The display
    // itself knows.
    if (GDK_IS_X11_WINDOW(window)) {
        XWindowAttributes attributes{};
        if (!XGetWindowAttributes(GDK_WINDOW_XDISPLAY(window), GDK_WINDOW_XID(window), &attributes)) return false;
        return attributes.map_state == IsViewable;
    }
#endif
    return true;
}

void FramePlace::whenOnScreen(wxWindow* frame, std::function<void()> then) {
    GtkWidget* widget = frame ? frame->GetHandle() : nullptr;
    if (!widget || !GTK_IS_WINDOW(widget) || !then) return;
    if (isOnScreen(frame)) {
        if (wxTheApp) wxTheApp->CallAfter(std::move(then));
        return;
    }
    g_signal_connect_data(widget, "map-event", G_CALLBACK(onFrameMappedToRun),
                          new std::function<void()>(std::move(then)), forgetWaiting, GConnectFlags(0));
}

namespace {

void forgetHidden(gpointer data, GClosure*) { delete static_cast<wxWeakRef<wxWindow>*>(data); }

gboolean onFrameMappedWhileHidden(GtkWidget* widget, GdkEvent*, gpointer data) {
    wxWeakRef<wxWindow> frame = *static_cast<wxWeakRef<wxWindow>*>(data);
    g_signal_handlers_disconnect_matched(widget, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, data);
    // The toolkit has just taken the frame for shown; only the toolkit's own
    // hide, past the program's bookkeeping of a hide that was done already.
    if (auto* top = frame ? dynamic_cast<wxTopLevelWindow*>(frame.get()) : nullptr; top && !top->IsBeingDeleted())
        top->wxTopLevelWindow::Show(false);
    return FALSE;
}

void forgetHiddenWish(GtkWidget* widget) {
    g_signal_handlers_disconnect_matched(widget, G_SIGNAL_MATCH_FUNC, 0, 0, nullptr,
                                         reinterpret_cast<gpointer>(onFrameMappedWhileHidden), nullptr);
}

}  // namespace

void FramePlace::keepHiddenWhenMapped(wxWindow* frame) {
    GtkWidget* widget = frame ? frame->GetHandle() : nullptr;
    if (!widget || !GTK_IS_WINDOW(widget)) return;
    forgetHiddenWish(widget);
    g_signal_connect_data(widget, "map-event", G_CALLBACK(onFrameMappedWhileHidden), new wxWeakRef<wxWindow>(frame),
                          forgetHidden, GConnectFlags(0));
}

void FramePlace::forgetKeepHidden(wxWindow* frame) {
    GtkWidget* widget = frame ? frame->GetHandle() : nullptr;
    if (widget && GTK_IS_WINDOW(widget)) forgetHiddenWish(widget);
}

void FramePlace::keepWhenMapped(wxWindow* frame) {
    GtkWidget* widget = frame ? frame->GetHandle() : nullptr;
    if (!widget || !GTK_IS_WINDOW(widget)) return;
    // The toolkit maps a shown frame at once, its map event comes later: a
    // wish that still waits for it takes the newest place, or the frame would
    // go back to where it was shown.
    const bool waiting = g_signal_handler_find(widget, G_SIGNAL_MATCH_FUNC, 0, 0, nullptr,
                                               reinterpret_cast<gpointer>(onFrameMapped), nullptr) != 0;
    if (gtk_widget_get_mapped(widget) && !waiting) return;
    // One wish per frame: the newest place replaces an older one.
    g_signal_handlers_disconnect_matched(widget, G_SIGNAL_MATCH_FUNC, 0, 0, nullptr,
                                         reinterpret_cast<gpointer>(onFrameMapped), nullptr);
    g_signal_connect_data(widget, "map-event", G_CALLBACK(onFrameMapped), new WantedPlace{frame, frame->GetPosition()},
                          forgetPlace, GConnectFlags(0));
}


#ifdef GDK_WINDOWING_X11
namespace {

// The frame's extents the window manager has put on the window: left,
// right, top and bottom, in device pixels.
std::optional<wxTopLevelWindowGTK::DecorSize> readFrameExtents(Display* display, ::Window window, Atom property) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::optional<wxTopLevelWindowGTK::DecorSize> extents;
    if (XGetWindowProperty(display, window, property, 0, 4, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) == Success &&
        type == XA_CARDINAL && format == 32 && count == 4) {
        const auto* values = reinterpret_cast<const long*>(data);
        wxTopLevelWindowGTK::DecorSize told;
        told.left = static_cast<int>(values[0]);
        told.right = static_cast<int>(values[1]);
        told.top = static_cast<int>(values[2]);
        told.bottom = static_cast<int>(values[3]);
        extents = told;
    }
    if (data) XFree(data);
    return extents;
}

// Asks the window manager what frame it would put around the frame, on a
// window of the display's own that stands for it: the same kind, the same
// decorations and functions, the same parent and the same resizability.
// The frame's own window is left alone, so that the toolkit realizes and
// shows it the way it shows any window.
std::optional<wxTopLevelWindowGTK::DecorSize> askFrameExtents(wxTopLevelWindowGTK* frame, GtkWindow* window,
                                                               GdkScreen* screen) {
    const wxSize size = frame->GetSize();
    GdkWindowAttr attributes{};
    attributes.window_type = GDK_WINDOW_TOPLEVEL;
    attributes.wclass = GDK_INPUT_OUTPUT;
    attributes.width = std::max(1, size.x);
    attributes.height = std::max(1, size.y);
    attributes.type_hint = gtk_window_get_type_hint(window);
    GdkWindow* probe = gdk_window_new(gdk_screen_get_root_window(screen), &attributes, GDK_WA_TYPE_HINT);
    if (!probe) return std::nullopt;
    gdk_window_set_decorations(probe, static_cast<GdkWMDecoration>(frame->m_gdkDecor));
    gdk_window_set_functions(probe, static_cast<GdkWMFunction>(frame->m_gdkFunc));
    if (GtkWindow* parent = gtk_window_get_transient_for(window))
        if (GdkWindow* parentWindow = gtk_widget_get_window(GTK_WIDGET(parent)))
            gdk_window_set_transient_for(probe, parentWindow);
    if (!gtk_window_get_resizable(window)) {
        GdkGeometry fixed{};
        fixed.min_width = fixed.max_width = attributes.width;
        fixed.min_height = fixed.max_height = attributes.height;
        gdk_window_set_geometry_hints(probe, &fixed, static_cast<GdkWindowHints>(GDK_HINT_MIN_SIZE | GDK_HINT_MAX_SIZE));
    }
    Display* display = GDK_WINDOW_XDISPLAY(probe);
    const ::Window xid = GDK_WINDOW_XID(probe);
    const Atom property = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
    XClientMessageEvent request{};
    request.type = ClientMessage;
    request.window = xid;
    request.message_type = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
    request.format = 32;
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureNotifyMask | SubstructureRedirectMask,
               reinterpret_cast<XEvent*>(&request));
    // The window manager answers at once; one that does not within a
    // quarter of a second is taken to put no frame around the window.
    std::optional<wxTopLevelWindowGTK::DecorSize> extents;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(250);
    do {
        XSync(display, False);
        extents = readFrameExtents(display, xid, property);
        if (extents) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    } while (std::chrono::steady_clock::now() < until);
    const int scale = std::max(1, gdk_window_get_scale_factor(probe));
    gdk_window_destroy(probe);
    if (extents) {
        extents->left /= scale;
        extents->right /= scale;
        extents->top /= scale;
        extents->bottom /= scale;
    }
    return extents;
}

}  // namespace
#endif

wxSize FramePlace::countFrameBeforeShowing(wxWindow* frame, Keep keep) {
#ifdef GDK_WINDOWING_X11
    auto* top = dynamic_cast<wxTopLevelWindowGTK*>(frame);
    GtkWidget* widget = top ? top->GetHandle() : nullptr;
    if (!widget || !GTK_IS_WINDOW(widget) || top->IsShown() || gtk_widget_get_realized(widget)) return wxSize(0, 0);
    GtkWindow* window = GTK_WINDOW(widget);
    // A frame of a kind the toolkit has seen framed already, or one without
    // decorations, is counted right.
    if (top->m_decorSize.top != 0 || !gtk_window_get_decorated(window)) return wxSize(0, 0);
    GdkScreen* screen = gtk_widget_get_screen(widget);
    if (!GDK_IS_X11_SCREEN(screen) ||
        !gdk_x11_screen_supports_net_wm_hint(screen, gdk_atom_intern_static_string("_NET_REQUEST_FRAME_EXTENTS")))
        return wxSize(0, 0);
    const auto extents = askFrameExtents(top, window, screen);
    if (!extents) return wxSize(0, 0);
    // Known before the first show, the toolkit takes the frame from the
    // inside and shows the window at once rather than holding the show back
    // until the window manager has told.
    const wxSize inside = top->GetClientSize();
    top->GTKUpdateDecorSize(*extents);
    if (keep == Keep::INSIDE) top->SetClientSize(inside);
    return wxSize(extents->left + extents->right, extents->top + extents->bottom);
#else
    (void)frame;
    (void)keep;
    return wxSize(0, 0);
#endif
}
