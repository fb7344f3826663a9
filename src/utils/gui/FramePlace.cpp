#include "utils/gui/FramePlace.h"

#include <wx/toplevel.h>
#include <wx/weakref.h>

#include <gtk/gtk.h>
#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#endif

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
    activate(widget);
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
