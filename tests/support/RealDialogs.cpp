/*
 * Checks shown windows as a user would see them, by asking both the toolkit and the X server, and
 * answers a modal dialog from inside its own nested loop. The focus, key and maximised checks
 * first turn a window into the X id of its top-level frame and report false while there is none.
 * The dialog answer polls with a timer; the tick that finds a running modal dialog stops the
 * timer, waits for the dialog to settle, runs the callbacks and cancels what is still open. It
 * therefore has to exist before the dialog runs and outlive that run.
 */
#include "support/RealDialogs.h"

#include <wx/display.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>

#include <chrono>
#include <sstream>

#include "dialogs/MessageDlg.h"
#include "gui/VnButton.h"
#include "gui/VnLabel.h"
#include "support/GuiTestUtils.h"
#include "support/RealKeys.h"

// After every toolkit header: Xlib's macros would break them.
#include <X11/Xatom.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

namespace vntest {

namespace {

std::string describe(const wxRect& r) {
    std::ostringstream out;
    out << "(" << r.x << "," << r.y << " " << r.width << "x" << r.height << ")";
    return out.str();
}

// The X window of the window's top-level frame, 0 when it has none yet.
::Window frameWindow(const wxWindow* window) {
    const wxWindow* top = wxGetTopLevelParent(const_cast<wxWindow*>(window));
    if (!top || !top->GetHandle()) return 0;
    // The GDK window exists only once the widget is realised, so a frame that was created but not
    // yet realised also gives 0.
    GdkWindow* gdk = gtk_widget_get_window(top->GetHandle());
    return gdk ? gdk_x11_window_get_xid(gdk) : 0;
}

// Whether `outer` is `inner` or one of the windows that hold it, below the
// root.
bool isWithin(Display* display, ::Window inner, ::Window outer) {
    // Climbs from `inner` towards the root. The focus may be None (0) or PointerRoot, which are no
    // real windows and would make XQueryTree raise an X error; the depth bound ends the walk in
    // any case.
    for (int depth = 0; inner != 0 && inner != PointerRoot && depth < 32; ++depth) {
        if (inner == outer) return true;
        ::Window root = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display, inner, &root, &parent, &children, &count)) return false;
        // Only the parent is wanted, but Xlib allocates the list of children as well, so it is
        // freed at each step.
        if (children) XFree(children);
        if (parent == root) return false;
        inner = parent;
    }
    return false;
}

}  // namespace

wxRect screenRect(const wxWindow* window) { return wxRect(window->GetScreenPosition(), window->GetSize()); }

bool hasDisplayFocus(const wxWindow* window) {
    const ::Window frame = frameWindow(window);
    if (!frame) return false;
    Display* display = gdk_x11_display_get_xdisplay(gdk_display_get_default());
    ::Window focus = 0;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    // The focus may sit on the frame or on a window inside it.
    return isWithin(display, focus, frame);
}

bool isMaximisedOnScreen(const wxWindow* window) {
    const auto* top = dynamic_cast<const wxTopLevelWindow*>(wxGetTopLevelParent(const_cast<wxWindow*>(window)));
    const ::Window frame = frameWindow(window);
    if (!top || !frame || !top->IsMaximized()) return false;
    Display* display = gdk_x11_display_get_xdisplay(gdk_display_get_default());
    const Atom vertical = XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_VERT", False);
    const Atom horizontal = XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_HORZ", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    bool vert = false, horz = false;
    // Reads up to 64 atoms. A window without the property still gives Success, but with no data,
    // and so counts as not maximised.
    if (XGetWindowProperty(display, frame, XInternAtom(display, "_NET_WM_STATE", False), 0, 64, False, XA_ATOM,
                           &type, &format, &count, &after, &data) == Success &&
        data && format == 32) {
        // Xlib hands out format 32 items as C longs, even where a long has 64 bits, so the data
        // can be read as an array of Atom.
        const auto* states = reinterpret_cast<const Atom*>(data);
        for (unsigned long i = 0; i < count; ++i) {
            vert = vert || states[i] == vertical;
            horz = horz || states[i] == horizontal;
        }
    }
    if (data) XFree(data);
    // A frame maximised in one direction only does not count.
    return vert && horz;
}

bool keysGoTo(const wxWindow* window) {
    ::Window frame = frameWindow(window);
    if (!frame) return false;
    Display* display = gdk_x11_display_get_xdisplay(gdk_display_get_default());
    ::Window focus = 0;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    // PointerRoot means that the keyboard follows the pointer. Any other focus value, None
    // included, is settled by the plain focus check.
    if (focus != PointerRoot) return hasDisplayFocus(window);
    // The keys go to the top-level window under the pointer: the frame, or
    // a window manager's frame around it.
    ::Window root = 0, child = 0;
    int rootX = 0, rootY = 0, x = 0, y = 0;
    unsigned buttons = 0;
    // `child` is the root's direct child under the pointer, 0 over the bare root.
    if (!XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rootX, &rootY, &x, &y, &buttons) ||
        child == 0)
        return false;
    // The climb starts at the frame here, not at the focus, because `child` may be a window that
    // encloses the frame.
    return isWithin(display, frame, child);
}

// Collects every fault instead of stopping at the first, so one failed test shows them all. A null
// `focused` expects that nothing has the focus.
std::string messageDlgFaults(MessageDlg& dlg, wxWindow* focused) {
    std::ostringstream faults;
    const wxRect inside(dlg.ClientToScreen(wxPoint(0, 0)), dlg.GetClientSize());
    int display = wxDisplay::GetFromWindow(&dlg);
    if (display == wxNOT_FOUND) display = 0;
    const wxRect area = wxDisplay(static_cast<unsigned>(display)).GetClientArea();
    if (!area.Contains(screenRect(&dlg)))
        faults << "the frame " << describe(screenRect(&dlg)) << " leaves the display's area " << describe(area) << "\n";
    for (VnLabel* label : dlg.getLabels()) {
        const wxRect r = screenRect(label);
        const std::string name = "the line \"" + label->getUnwrappedText().utf8_string().substr(0, 30) + "\"";
        if (!label->IsShownOnScreen()) faults << name << " is not shown\n";
        if (!inside.Contains(r))
            faults << name << " " << describe(r) << " leaves the frame " << describe(inside) << "\n";
        // Every wrapped line whole: as wide and as high as the label shows.
        int height = 0;
        // The '\0' switches off wxSplit's escape character, so a backslash in the text stays as it
        // is.
        for (const wxString& line : wxSplit(label->GetLabelText(), '\n', '\0')) {
            // An empty line is measured as a space so that it still adds its height: three lines
            // of 18 pixels need 54, and a label 50 high is reported.
            const wxSize extent = label->GetTextExtent(line.empty() ? wxString(" ") : line);
            if (extent.x > r.width) faults << name << ": \"" << line.utf8_string() << "\" is cut\n";
            height += extent.y;
        }
        if (height > r.height) faults << name << " needs " << height << " pixels, has " << r.height << "\n";
    }
    for (VnButton* button : dlg.getButtons()) {
        const wxRect r = screenRect(button);
        if (!button->IsShownOnScreen() || r.IsEmpty()) faults << "the button " << button->GetId() << " is not shown\n";
        if (!inside.Contains(r))
            faults << "the button " << button->GetId() << " " << describe(r) << " leaves the frame " << describe(inside)
                   << "\n";
    }
    wxWindow* focus = wxWindow::FindFocus();
    if (focus != focused)
        faults << "the focus is on "
               << (focus ? wxString(focus->GetClassInfo()->GetClassName()).utf8_string() : std::string("nothing"))
               << " " << (focus ? focus->GetId() : 0) << ", not on " << (focused ? focused->GetId() : 0) << "\n";
    // The toolkit's idea of the focus was compared above; the X server is asked separately, as the
    // two can differ.
    if (!hasDisplayFocus(&dlg)) faults << "the display's keyboard focus is outside the dialog\n";
    return faults.str();
}

RealDialogAnswer::RealDialogAnswer(std::vector<unsigned long> keySymbols, std::function<void(VnDialog&)> look)
    : RealDialogAnswer(
          [keys = std::move(keySymbols)](VnDialog& dialog) {
              wxWeakRef<VnDialog> alive(&dialog);
              RealKeys keyboard;
              for (unsigned long key : keys) {
                  // A key may end or destroy the dialog. The remaining keys are then dropped, or
                  // they would go to whatever window has the keyboard next.
                  if (!alive || !alive->IsShown()) break;
                  keyboard.pressSymbol(key);
              }
          },
          std::move(look)) {}

RealDialogAnswer::RealDialogAnswer(std::function<void(VnDialog&)> hands, std::function<void(VnDialog&)> look)
    : hands(std::move(hands)), look(std::move(look)) {
    // Without real loops the dialog would take a scripted answer and end before the timer could
    // find it.
    ModalAnswers::runRealLoops(true);
    timer = new wxTimer();
    timer->Bind(wxEVT_TIMER, [this](wxTimerEvent&) { poll(); });
    timer->Start(50);
}

RealDialogAnswer::~RealDialogAnswer() {
    // The handler captures `this`, so no tick may come after the object is gone.
    timer->Stop();
    delete timer;
    ModalAnswers::runRealLoops(false);
}

void RealDialogAnswer::poll() {
    VnDialog* dialog = nullptr;
    // When several dialogs qualify, the last one in the list is answered.
    for (VnDialog* open : VnDialog::getOpenDialogs())
        if (open->isModalRunning() && open->IsShownOnScreen()) dialog = open;
    if (!dialog) return;
    // The waits below run the event loop, where further ticks would enter this method again. The
    // timer is not restarted, so one object answers one run.
    timer->Stop();
    seen = true;
    wxWeakRef<VnDialog> alive(dialog);
    // The toolkit and a window manager size, place and focus a new frame in
    // steps of their own: a user sees it only after they are done, however
    // long a busy machine takes for them.
    pumpUntilSeen(dialog);
    // A dialog that vanishes ends the wait early; one that never becomes active is still handed to
    // the callbacks after 15 seconds.
    pumpUntil([&] { return !alive || alive->IsActive(); }, 15000);
    if (!alive) return;
    if (look) look(*dialog);
    // `look` may itself have closed or destroyed the dialog.
    if (alive && alive->IsShown()) hands(*dialog);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (alive && alive->IsShown() && std::chrono::steady_clock::now() < end) pumpEvents(20);
    // Taken before the cancel below, so a run that had to be cancelled stays unanswered.
    answered = !alive || !alive->IsShown();
    // Ends the nested loop, which would otherwise keep the test waiting.
    if (alive && alive->IsShown()) alive->answerModal(VnDialog::RESULT_CANCELLED);
}

}  // namespace vntest
