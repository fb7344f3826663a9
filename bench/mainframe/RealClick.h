#pragma once
// Clicks of the first mouse button as a user's mouse makes them: through the
// XTest extension they pass the X server, the window manager and the
// toolkit's event handling. The pointer is moved first and the benchmark
// lets the hover settle; the click alone is then timed.
#include <wx/gdicmn.h>

#include <chrono>

class wxWindow;

namespace vnbench {

class RealPointer {
public:
    RealPointer();
    ~RealPointer();
    RealPointer(const RealPointer&) = delete;
    RealPointer& operator=(const RealPointer&) = delete;

    // False when the display has no XTest extension or could not be opened.
    explicit operator bool() const { return display != nullptr; }

    // Moves the pointer into the window from just outside it, to the point
    // of the window (its middle by default).
    void moveTo(wxWindow* window, wxPoint at = wxDefaultPosition);
    // Presses and releases the button where the pointer stands; both have
    // reached the X server when it returns.
    void click();
    // Waits until a click would no longer make a double click with the last
    // one (the toolkit then reports no press, only the double click).
    void waitOutDoubleClick() const;

private:
    void* display = nullptr;  // a connection of its own (Display*)
    std::chrono::steady_clock::time_point lastClick;
};

// Clicks where the pointer stands and runs the toolkit until the click has
// come in and the screen is done with it (settle on the window): the time
// from the press until the last paint ended; negative when the click did
// not arrive within ten seconds.
double clickUntilSettled(RealPointer& pointer, wxWindow* window);

}  // namespace vnbench
