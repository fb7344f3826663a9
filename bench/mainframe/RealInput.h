#pragma once
// Real pointer and key input for the main-window benchmarks: through the
// XTest extension, on a connection of its own, the X server makes the
// events a user's mouse and keyboard make, and sends them to the program's
// windows (on a display without a window manager the keys go to the window
// under the pointer).
#include <wx/gdicmn.h>

class wxWindow;

namespace vnbench {

class RealInput {
public:
    RealInput();
    ~RealInput();
    RealInput(const RealInput&) = delete;
    RealInput& operator=(const RealInput&) = delete;

    bool ok() const { return display != nullptr; }
    // Moves the pointer to the point of the window (window coordinates; its
    // middle by default) and waits until the server has done it.
    void moveTo(wxWindow* window, wxPoint at = wxDefaultPosition);
    // Presses and releases the left button where the pointer is.
    void click();
    // Presses and releases the key that types the character without
    // modifiers; false when the layout has none.
    bool type(char character);

private:
    void* display = nullptr;  // Display*
};

}  // namespace vnbench
