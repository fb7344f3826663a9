#include "gui/HeldKey.h"

#include <wx/utils.h>

#include <memory>

#ifdef __WXGTK3__
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <X11/keysym.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#endif

#ifdef __WXGTK3__

namespace {

// The keys followed through events; any other is asked each time.
KeySym keySymOf(wxKeyCode key) { return key == WXK_ESCAPE ? XK_Escape : NoSymbol; }

// The input extension's major opcode, asked of the display once per run; -1
// without the extension.
int inputOpcode(Display* display) {
    static const int opcode = [display] {
        int major = 0;
        int event = 0;
        int error = 0;
        return XQueryExtension(display, "XInputExtension", &major, &event, &error) ? major : -1;
    }();
    return opcode;
}

}  // namespace

struct HeldKey::Events {
    Display* display = nullptr;
    Window root = 0;
    int opcode = -1;
    KeyCode keyCode = 0;
    bool held = false;

    // Raw key events come for every key of every keyboard, whichever window
    // has the focus; the toolkit itself passes over them.
    static GdkFilterReturn filter(GdkXEvent* native, GdkEvent*, gpointer data) {
        auto* self = static_cast<Events*>(data);
        auto* event = static_cast<XEvent*>(native);
        if (event->type != GenericEvent || event->xcookie.extension != self->opcode) return GDK_FILTER_CONTINUE;
        const int type = event->xcookie.evtype;
        if (type != XI_RawKeyPress && type != XI_RawKeyRelease) return GDK_FILTER_CONTINUE;
        // The toolkit fetches an event's data before it hands the event on;
        // fetched here, it is released here.
        XGenericEventCookie* cookie = &event->xcookie;
        const bool fetched = !cookie->data && XGetEventData(self->display, cookie);
        if (const auto* raw = static_cast<const XIRawEvent*>(cookie->data); raw && raw->detail == self->keyCode)
            self->held = type == XI_RawKeyPress;
        if (fetched) XFreeEventData(self->display, cookie);
        return GDK_FILTER_CONTINUE;
    }

    // Watches alive: the selection is one per program, made by the first
    // and taken back by the last.
    static int& watches() {
        static int count = 0;
        return count;
    }

    void select(bool on) {
        unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
        if (on) {
            XISetMask(bits, XI_RawKeyPress);
            XISetMask(bits, XI_RawKeyRelease);
        }
        XIEventMask mask;
        // The master devices' own selection: the toolkit selects for all
        // devices on the root window, which this leaves alone.
        mask.deviceid = XIAllMasterDevices;
        mask.mask_len = sizeof(bits);
        mask.mask = bits;
        XISelectEvents(display, root, &mask, 1);
    }
};

HeldKey::HeldKey(wxKeyCode key) : key(key) {
    GdkDisplay* gdkDisplay = gdk_display_get_default();
    if (!gdkDisplay || !GDK_IS_X11_DISPLAY(gdkDisplay)) return;
    // The toolkit speaks the input extension's second version with the
    // display only where the display has it; raw events need it.
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    const bool withRawEvents = GDK_IS_X11_DEVICE_MANAGER_XI2(gdk_display_get_device_manager(gdkDisplay));
    G_GNUC_END_IGNORE_DEPRECATIONS
    if (!withRawEvents) return;
    Display* display = GDK_DISPLAY_XDISPLAY(gdkDisplay);
    const KeySym sym = keySymOf(key);
    const int opcode = inputOpcode(display);
    if (sym == NoSymbol || opcode < 0) return;
    const KeyCode keyCode = XKeysymToKeycode(display, sym);
    if (keyCode == 0) return;
    events = std::make_unique<Events>();
    events->display = display;
    events->root = DefaultRootWindow(display);
    events->opcode = opcode;
    events->keyCode = keyCode;
    // Selected before the state is asked, so that no press or release falls
    // between the two.
    if (Events::watches()++ == 0) events->select(true);
    gdk_window_add_filter(nullptr, &Events::filter, events.get());
    char keys[32] = {};
    XQueryKeymap(display, keys);
    events->held = (keys[keyCode / 8] >> (keyCode % 8)) & 1;
}

HeldKey::~HeldKey() {
    if (!events) return;
    gdk_window_remove_filter(nullptr, &Events::filter, events.get());
    if (--Events::watches() == 0) events->select(false);
    XFlush(events->display);
}

bool HeldKey::isHeld() const { return events ? events->held : wxGetKeyState(key); }

#else

struct HeldKey::Events {};
HeldKey::HeldKey(wxKeyCode key) : key(key) {}
HeldKey::~HeldKey() = default;
bool HeldKey::isHeld() const { return wxGetKeyState(key); }

#endif
