#pragma once
// Real pointer and key input for the main-window benchmarks: through the
// XTest extension, on a connection of its own, the X server makes the
// events a user's mouse and keyboard make; they pass the window manager and
// the toolkit's event handling as a user's do (on a display without a
// window manager the keys go to the window under the pointer). The pointer
// is moved first and the benchmark lets the hover settle; the click or the
// key alone is then timed.
#include <wx/gdicmn.h>

#include <chrono>
#include <functional>

class wxWindow;

namespace vnbench {

class RealInput {
public:
    RealInput();
    ~RealInput();
    RealInput(const RealInput&) = delete;
    RealInput& operator=(const RealInput&) = delete;

    // False when the display has no XTest extension or could not be opened.
    explicit operator bool() const { return display != nullptr; }

    // Moves the pointer into the window from just outside it, to the point
    // of the window (client coordinates; its middle by default); the server
    // has done it when it returns.
    void moveTo(wxWindow* window, wxPoint at = wxDefaultPosition);
    // Presses and releases the first button where the pointer stands; both
    // have reached the X server when it returns.
    void click();
    // Waits until a click would no longer make a double click with the last
    // one (the toolkit then reports no press, only the double click).
    void waitOutDoubleClick() const;
    // Presses and releases the key that types the character without
    // modifiers; false when the layout has none.
    bool type(char character);
    // Presses and releases the key of the keyboard symbol (an X keysym such
    // as 0xffff, Delete, or 'v'), with Ctrl and Shift held as asked; all of
    // it has reached the X server when it returns. False when the layout has
    // no key for it.
    bool press(unsigned long keySymbol, bool ctrl = false, bool shift = false);

private:
    void* display = nullptr;  // a connection of its own (Display*)
    std::chrono::steady_clock::time_point lastClick;
};

// Clicks where the pointer stands and runs the toolkit until the click has
// come in, `done` holds (when given: the program's rows report a click only
// once its double-click time has passed) and the screen is done with it
// (settle on the window): the time from the press until the last paint
// ended; negative when the click did not arrive or did not get done within
// ten seconds (or giveUpAfter). With afterSeries, that also receives the
// part from the moment a row's click tracker ended the click series (its
// onClick runs) until the last paint, in seconds; negative when no series
// ended during the click.
double clickUntilSettled(RealInput& input, wxWindow* window, const std::function<bool()>& done = {},
                         double* afterSeries = nullptr,
                         std::chrono::seconds giveUpAfter = std::chrono::seconds(10));

// The same for a key (an X keysym, see RealInput::press) pressed and
// released where the keyboard focus is: timed from the press until `done`
// holds and the last paint ended; negative when the release did not come,
// the layout has no such key or the work was not done in time.
double pressUntilSettled(RealInput& input, wxWindow* window, unsigned long keySymbol,
                         const std::function<bool()>& done = {},
                         std::chrono::seconds giveUpAfter = std::chrono::seconds(10));

}  // namespace vnbench
