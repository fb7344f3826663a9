#include "mainframe/RealInput.h"

#include <wx/window.h>

// Last: the X headers define short macros (None, Status, ...).
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace vnbench {

namespace {
Display* asDisplay(void* display) { return static_cast<Display*>(display); }
}  // namespace

RealInput::RealInput() : display(XOpenDisplay(nullptr)) {}

RealInput::~RealInput() {
    if (display) XCloseDisplay(asDisplay(display));
}

void RealInput::moveTo(wxWindow* window, wxPoint at) {
    if (!display || !window) return;
    if (at == wxDefaultPosition) at = wxPoint(window->GetSize().x / 2, window->GetSize().y / 2);
    const wxPoint screen = window->ClientToScreen(at);
    XTestFakeMotionEvent(asDisplay(display), -1, screen.x, screen.y, 0);
    XSync(asDisplay(display), False);
}

void RealInput::click() {
    if (!display) return;
    XTestFakeButtonEvent(asDisplay(display), 1, True, 0);
    XTestFakeButtonEvent(asDisplay(display), 1, False, 0);
    XFlush(asDisplay(display));
}

bool RealInput::type(char character) {
    if (!display) return false;
    const char name[2] = {character, 0};
    const KeySym symbol = XStringToKeysym(name);
    const KeyCode code = symbol == NoSymbol ? 0 : XKeysymToKeycode(asDisplay(display), symbol);
    if (code == 0) return false;
    XTestFakeKeyEvent(asDisplay(display), code, True, 0);
    XTestFakeKeyEvent(asDisplay(display), code, False, 0);
    XFlush(asDisplay(display));
    return true;
}

}  // namespace vnbench
