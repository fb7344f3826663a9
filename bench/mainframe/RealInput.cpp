#include "mainframe/RealInput.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <chrono>

#include "gui/ExtendedMouseEvents.h"
#include "support/GuiBenchHost.h"

// Last: the X headers define short macros (None, Status, ...).
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace vnbench {

namespace {
Display* x(void* display) { return static_cast<Display*>(display); }

// The moment the first click series ends while it lives: a click tracker's
// timer fires, and its handler, which reports the series to the row
// (onClick), runs right after the filter.
struct SeriesEnd : wxEventFilter {
    std::chrono::steady_clock::time_point at;
    bool ended = false;
    SeriesEnd() { wxEvtHandler::AddFilter(this); }
    ~SeriesEnd() override { wxEvtHandler::RemoveFilter(this); }
    SeriesEnd(const SeriesEnd&) = delete;
    SeriesEnd& operator=(const SeriesEnd&) = delete;
    int FilterEvent(wxEvent& event) override {
        if (!ended && event.GetEventType() == wxEVT_TIMER && event.GetId() == ExtendedMouseEvents::TIMER_ID &&
            dynamic_cast<ExtendedMouseEvents*>(event.GetEventObject())) {
            at = std::chrono::steady_clock::now();
            ended = true;
        }
        return Event_Skip;
    }
};
}  // namespace

RealInput::RealInput() {
    Display* opened = XOpenDisplay(nullptr);
    if (!opened) return;
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(opened, &event, &error, &major, &minor)) {
        XCloseDisplay(opened);
        return;
    }
    display = opened;
}

RealInput::~RealInput() {
    if (display) XCloseDisplay(x(display));
}

void RealInput::moveTo(wxWindow* window, wxPoint at) {
    if (!display || !window) return;
    const wxSize size = window->GetClientSize();
    if (at == wxDefaultPosition) at = wxPoint(size.x / 2, size.y / 2);
    // Screen pixels: the toolkit's coordinates are logical ones at GDK_SCALE 2.
    const double scale = window->GetContentScaleFactor();
    // From just outside the window, so that the window sees the pointer
    // come in even when it was hidden and shown again under the pointer.
    for (const wxPoint& screen : {window->GetScreenPosition() - wxPoint(2, 2), window->ClientToScreen(at)}) {
        XTestFakeMotionEvent(x(display), -1, static_cast<int>(screen.x * scale), static_cast<int>(screen.y * scale),
                             0);
        XSync(x(display), False);
    }
}

void RealInput::click() {
    if (!display) return;
    XTestFakeButtonEvent(x(display), 1, True, 0);
    XTestFakeButtonEvent(x(display), 1, False, 0);
    XSync(x(display), False);
    lastClick = std::chrono::steady_clock::now();
}

bool RealInput::type(char character) {
    if (!display) return false;
    const char name[2] = {character, 0};
    const KeySym symbol = XStringToKeysym(name);
    const KeyCode code = symbol == NoSymbol ? 0 : XKeysymToKeycode(x(display), symbol);
    if (code == 0) return false;
    XTestFakeKeyEvent(x(display), code, True, 0);
    XTestFakeKeyEvent(x(display), code, False, 0);
    XSync(x(display), False);
    return true;
}

bool RealInput::press(unsigned long keySymbol, bool ctrl, bool shift) {
    if (!display) return false;
    const KeyCode code = XKeysymToKeycode(x(display), static_cast<KeySym>(keySymbol));
    const KeyCode control = XKeysymToKeycode(x(display), XK_Control_L);
    const KeyCode upper = XKeysymToKeycode(x(display), XK_Shift_L);
    if (code == 0 || (ctrl && control == 0) || (shift && upper == 0)) return false;
    if (ctrl) XTestFakeKeyEvent(x(display), control, True, 0);
    if (shift) XTestFakeKeyEvent(x(display), upper, True, 0);
    XTestFakeKeyEvent(x(display), code, True, 0);
    XTestFakeKeyEvent(x(display), code, False, 0);
    if (shift) XTestFakeKeyEvent(x(display), upper, False, 0);
    if (ctrl) XTestFakeKeyEvent(x(display), control, False, 0);
    XSync(x(display), False);
    return true;
}

void RealInput::waitOutDoubleClick() const {
    // Longer than the toolkit's double-click time (400 ms by default).
    const auto free = lastClick + std::chrono::milliseconds(600);
    while (std::chrono::steady_clock::now() < free) wxMilliSleep(10);
}

namespace {
// Sends the input, runs the toolkit until the release of `released` has come
// in, `done` holds and the screen is settled; see clickUntilSettled.
double inputUntilSettled(const std::function<bool()>& send, wxEventType released, wxWindow* window,
                         const std::function<bool()>& done, double* afterSeries,
                         std::chrono::seconds giveUpAfter) {
    using Clock = std::chrono::steady_clock;
    wxEventLoopGuarantor loop;
    AllEventsCounter releases(released);
    AllPaintsCounter paints;
    SeriesEnd series;
    const auto start = Clock::now();
    if (!send()) return -1;
    // The release's handler does the click's work; what it paints at once
    // counts, and no later paint then needs to come.
    const auto giveUp = start + giveUpAfter;
    while (releases.count == 0 && Clock::now() < giveUp) {
        if (wxTheApp->Pending())
            wxTheApp->Dispatch();
        else
            wxMilliSleep(0);
    }
    if (releases.count == 0) return -1;
    while (done && !done()) {
        if (Clock::now() >= giveUp) return -1;
        if (!runWaitingEvents()) wxMilliSleep(1);
    }
    const Settled settled = settle(window, paints.paints == 0, std::chrono::milliseconds(20), giveUpAfter);
    if (afterSeries)
        *afterSeries = series.ended ? std::chrono::duration<double>(settled.end - series.at).count() : -1;
    return std::chrono::duration<double>(settled.end - start).count();
}
}  // namespace

double clickUntilSettled(RealInput& input, wxWindow* window, const std::function<bool()>& done,
                         double* afterSeries, std::chrono::seconds giveUpAfter) {
    input.waitOutDoubleClick();
    // Done once the first button's release has reached a window.
    return inputUntilSettled(
        [&input] {
            input.click();
            return true;
        },
        wxEVT_LEFT_UP, window, done, afterSeries, giveUpAfter);
}

double pressUntilSettled(RealInput& input, wxWindow* window, unsigned long keySymbol,
                         const std::function<bool()>& done, std::chrono::seconds giveUpAfter) {
    // Done once the key's release has reached a window.
    return inputUntilSettled([&input, keySymbol] { return input.press(keySymbol); }, wxEVT_KEY_UP, window, done,
                             nullptr, giveUpAfter);
}

}  // namespace vnbench
