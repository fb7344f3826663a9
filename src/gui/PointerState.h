#pragma once
// The pointer and window places that the application-wide pointer handling
// (scroll bars, splitters, buttons that follow the pointer) asks for on every
// pointer event, without a round trip to the display server: the toolkit's
// own queries (wxGetMousePosition, wxGetMouseState, wxGetKeyState,
// wxWindow::GetScreenPosition) each wait for the server's answer.
#include <wx/event.h>
#include <wx/gdicmn.h>

class wxWindow;

namespace vn {

struct PointerState {
    wxPoint position;  // on the screen
    bool leftDown = false;
    bool shift = false;
    bool control = false;
    bool alt = false;
};

// Marks the event as the one being handed to the application-wide handlers
// for as long as it lives (scopes nest).
class PointerEventScope {
public:
    explicit PointerEventScope(const wxEvent& event);
    ~PointerEventScope();
    PointerEventScope(const PointerEventScope&) = delete;
    PointerEventScope& operator=(const PointerEventScope&) = delete;

private:
    const wxEvent* previous;
};

// While a pointer event that came from the display (motion, button, wheel,
// crossing) is handed on under a PointerEventScope: the pointer as that event
// found it (the left button counts as down from its press on and as up from
// its release on). Otherwise the server is asked.
PointerState pointerState();

// The window's position on the screen, as wxWindow::GetScreenPosition gives
// it, from the toolkit's layout and the place the server last reported for
// the window's top-level window.
wxPoint screenPosition(const wxWindow* window);

// The rectangle of the window on the screen (screenPosition and its size).
wxRect screenRect(const wxWindow* window);

// The window the pointer event under the scope went to (the window under
// the pointer, unless the pointer is captured), or the toolkit's answer for
// the window at the pointer outside such an event.
wxWindow* windowAtPointer();

}  // namespace vn
