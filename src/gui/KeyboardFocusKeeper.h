#pragma once
// Keeps the keyboard focus of a top-level window from coming to rest
// nowhere. The toolkit drops the focus when the window that holds it is
// hidden (a dragged row hides and shows itself), destroyed (a panel rebuilt
// by a load or an undo) or goes with a dialog that was in front; it gives
// the focus back to none of them, and until a click every key, the
// application's hotkeys included, is lost. Whenever the event loop runs out
// of work while the window has the keyboard but no focus inside it, the
// focus goes back to the window that held it last, when that window can
// still take keys, and otherwise to the window the owner names.
#include <wx/toplevel.h>

#include <functional>

namespace KeyboardFocusKeeper {

// Both functions are asked only when the focus is lost: `paused` true leaves
// it as it is (modal work); `fallback` focuses the window that is to take the
// keys when the last one cannot. Lasts as long as the window.
void attach(wxTopLevelWindow* window, std::function<bool()> paused, std::function<void()> fallback);

// Whether the window has the keyboard (it is the active window, or on a
// display without a window manager the one under the pointer) while no
// window inside it has the focus.
bool isFocusLost(wxTopLevelWindow* window);

}  // namespace KeyboardFocusKeeper
