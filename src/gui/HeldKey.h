#pragma once
// Whether a key is held down on the display, known without asking the
// display each time. Asking (wxGetKeyState) is a round trip: the answer comes
// only after the display has carried out everything sent before, a
// millisecond or more after a repaint. A watch asks once when it starts and
// from then on follows the key's presses and releases, which the display
// reports for every window as input events; they reach the watch whenever
// the toolkit reads its events (a turn of the event loop, wxYield), so a key
// pressed during a turn is known right after it. Where the display cannot
// report them (or for a key other than Escape), each question is asked.
#include <wx/defs.h>

#include <memory>

class HeldKey {
public:
    explicit HeldKey(wxKeyCode key);
    ~HeldKey();
    HeldKey(const HeldKey&) = delete;
    HeldKey& operator=(const HeldKey&) = delete;

    bool isHeld() const;

private:
    struct Events;
    wxKeyCode key;
    std::unique_ptr<Events> events;
};
