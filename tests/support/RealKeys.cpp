#include "support/RealKeys.h"

#include <wx/utils.h>

#include <cstdlib>
#include <utility>
#include <vector>

#include "support/GuiTestUtils.h"

// After every toolkit header: Xlib's macros (Above, Below, None, ...) would
// break them.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vntest {

namespace {

Display* dpy(void* display) { return static_cast<Display*>(display); }

// The character of a keyboard symbol of the main block: Latin-1 symbols are
// their character, Unicode symbols carry it.
wchar_t characterOf(KeySym symbol) {
    if ((symbol >= 0x20 && symbol <= 0x7e) || (symbol >= 0xa0 && symbol <= 0xff)) return static_cast<wchar_t>(symbol);
    if (symbol >= 0x01000100 && symbol <= 0x0110ffff) return static_cast<wchar_t>(symbol - 0x01000000);
    return 0;
}

bool isKeypad(KeySym symbol) { return symbol >= XK_KP_Space && symbol <= XK_KP_Equal; }

// The levels of the four-level key types: none, Shift, AltGr, both.
const int LEVEL_MODIFIERS[] = {RealKeys::NONE, RealKeys::SHIFT, RealKeys::ALTGR, RealKeys::SHIFT | RealKeys::ALTGR};

}  // namespace

void turnWheel(int notches) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return;
    // Buttons 4 and 5 are the wheel's two directions.
    const unsigned button = notches > 0 ? 5 : 4;
    for (int i = 0; i < std::abs(notches); ++i) {
        XTestFakeButtonEvent(display, button, True, CurrentTime);
        XTestFakeButtonEvent(display, button, False, CurrentTime);
        XFlush(display);
        pumpEvents(60);
    }
    XCloseDisplay(display);
}

RealKeys::RealKeys() { reopen(); }

RealKeys::~RealKeys() {
    if (current != "us") setLayout("us");
    if (display) XCloseDisplay(dpy(display));
}

void RealKeys::reopen() {
    if (display) XCloseDisplay(dpy(display));
    display = XOpenDisplay(nullptr);
    // A press and its release are two requests: on a loaded machine the
    // release may come later than the server's repeat delay, and the key
    // would repeat as if held. The display is the test's own.
    if (display) {
        XAutoRepeatOff(dpy(display));
        XFlush(dpy(display));
    }
}

bool RealKeys::setLayout(const std::string& name) {
    const char* shown = std::getenv("DISPLAY");
    const std::string command =
        "setxkbmap -display '" + std::string(shown ? shown : "") + "' " + name + " >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) return false;
    current = name;
    // A new connection reads the new key map; the program's own connection
    // and the toolkit's key map follow once they have seen the server's
    // notice of the change.
    reopen();
    Display* program = static_cast<Display*>(wxGetDisplay());
    auto follows = [&] {
        if (!program || !display) return true;
        for (unsigned keycode = 10; keycode < 62; ++keycode)
            for (int level = 0; level < 2; ++level)
                if (XkbKeycodeToKeysym(program, keycode, 0, level) != XkbKeycodeToKeysym(dpy(display), keycode, 0, level))
                    return false;
        return true;
    };
    pumpUntil(follows, 5000);
    pumpEvents(300);
    return display != nullptr;
}

RealKeys::Stroke RealKeys::strokeFor(wchar_t character) const {
    Stroke best;
    if (!display) return best;
    int minCode = 0, maxCode = 0;
    XDisplayKeycodes(dpy(display), &minCode, &maxCode);
    for (int level = 0; level < 4 && !best; ++level) {
        for (int keycode = minCode; keycode <= maxCode; ++keycode) {
            const KeySym symbol = XkbKeycodeToKeysym(dpy(display), static_cast<KeyCode>(keycode), 0, level);
            if (symbol == NoSymbol || isKeypad(symbol) || characterOf(symbol) != character) continue;
            best.keycode = static_cast<unsigned>(keycode);
            best.modifiers = LEVEL_MODIFIERS[level];
            break;
        }
    }
    return best;
}

unsigned RealKeys::keycodeOf(unsigned long keySymbol) const {
    return display ? XKeysymToKeycode(dpy(display), static_cast<KeySym>(keySymbol)) : 0;
}

void RealKeys::fake(unsigned keycode, bool down) {
    if (!display || keycode == 0) return;
    XTestFakeKeyEvent(dpy(display), keycode, down ? True : False, CurrentTime);
    XFlush(dpy(display));
}

std::vector<unsigned> RealKeys::holdModifiers(int modifiers) {
    std::vector<unsigned> held;
    const std::pair<int, KeySym> order[] = {
        {CTRL, XK_Control_L}, {SHIFT, XK_Shift_L}, {ALT, XK_Alt_L}, {ALTGR, XK_ISO_Level3_Shift}};
    for (const auto& [bit, symbol] : order) {
        if (!(modifiers & bit)) continue;
        const unsigned code = keycodeOf(symbol);
        if (code == 0) continue;
        fake(code, true);
        held.push_back(code);
    }
    return held;
}

void RealKeys::press(unsigned keycode, int modifiers) {
    if (!display || keycode == 0) return;
    const std::vector<unsigned> held = holdModifiers(modifiers);
    fake(keycode, true);
    pumpEvents(20);
    fake(keycode, false);
    for (auto it = held.rbegin(); it != held.rend(); ++it) fake(*it, false);
    pumpEvents(80);
}

void RealKeys::pressChord(unsigned keycode, int modifiers) {
    if (!display || keycode == 0) return;
    const std::vector<unsigned> held = holdModifiers(modifiers);
    fake(keycode, true);
    pumpEvents(20);
    for (auto it = held.rbegin(); it != held.rend(); ++it) fake(*it, false);
    fake(keycode, false);
    pumpEvents(80);
}

bool RealKeys::type(wchar_t character, int modifiers) {
    const Stroke stroke = strokeFor(character);
    if (!stroke) return false;
    press(stroke, modifiers);
    return true;
}

bool WindowManager::start() {
    if (pid > 0) return true;
    Display* display = XOpenDisplay(nullptr);
    if (!display) return false;
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    pid = fork();
    if (pid == 0) {
        execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
        _exit(127);
    }
    // It manages the display once it names its check window on the root.
    bool running = false;
    for (int i = 0; i < 200 && pid > 0 && !running; ++i) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, AnyPropertyType, &type,
                               &format, &count, &after, &data) == Success &&
            count > 0)
            running = true;
        if (data) XFree(data);
        if (!running) {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) pid = -1;
            pumpEvents(50);
        }
    }
    XCloseDisplay(display);
    pumpEvents(300);
    return running;
}

void WindowManager::pause() {
    if (pid > 0) kill(pid, SIGSTOP);
}

void WindowManager::resume() {
    if (pid > 0) kill(pid, SIGCONT);
}

void WindowManager::stop() {
    if (pid <= 0) return;
    // A frozen one ends only once it runs again.
    kill(pid, SIGCONT);
    kill(pid, SIGTERM);
    int status = 0;
    for (int i = 0; i < 100; ++i) {
        if (waitpid(pid, &status, WNOHANG) == pid) {
            pid = -1;
            return;
        }
        pumpEvents(20);
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    pid = -1;
}

}  // namespace vntest
