#include "gui/PaintNow.h"

#ifdef __WXGTK3__
#include <gtk/gtk.h>
#endif

namespace vn {

void paintNow(wxWindow* window) {
    if (!window) return;
#ifdef __WXGTK3__
    // The conditions under which the toolkit's Update paints at all.
    GtkWidget* widget = window->GetHandle();
    if (!widget || !gtk_widget_get_mapped(widget)) return;
    const wxSize size = window->GetSize();
    if (size.x <= 0 || size.y <= 0) return;
    GdkWindow* drawing = window->GTKGetDrawingWindow();
    if (!drawing) drawing = gtk_widget_get_window(widget);
    if (!drawing) return;
    // Still the way to paint outside the frame clock's cycle; the toolkit's
    // own Update calls it as well.
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    gdk_window_process_updates(drawing, TRUE);
    G_GNUC_END_IGNORE_DEPRECATIONS
    gdk_display_flush(gtk_widget_get_display(widget));
#else
    window->Update();
#endif
}

void paintAlone(wxWindow* window) {
    if (!window) return;
#ifdef __WXGTK3__
    GdkWindow* drawing = window->GTKGetDrawingWindow();
    if (!drawing && window->GetHandle()) drawing = gtk_widget_get_window(window->GetHandle());
    if (drawing && !gdk_window_has_native(drawing)) gdk_window_ensure_native(drawing);
#endif
}

}  // namespace vn
