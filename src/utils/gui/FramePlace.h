#pragma once
// Where a top-level frame reaches the screen.
#include <wx/gdicmn.h>

#include <functional>

class wxWindow;

class FramePlace {
public:
    // Keeps the place the frame has now for the moment it reaches the
    // screen: a window manager may put a frame that is shown at a place of
    // its own choosing (the screen's top left) while the toolkit still takes
    // the place asked for. Call it before showing the frame; a maximised or
    // full-screen frame is left where the window manager puts it.
    static void keepWhenMapped(wxWindow* frame);
    // Asks for the keyboard for the frame as soon as it is on the screen (at
    // once when it is already): a window manager gives a new frame the
    // keyboard only when the frame asks with a fresh time stamp, and without
    // one the keys go to the window under the pointer.
    static void activateWhenMapped(wxWindow* frame);
    // Whether the display has put the shown frame on the screen (under a
    // window manager only once the manager has framed it). Until then the
    // places of its windows on the screen are the toolkit's guesses.
    static bool isOnScreen(wxWindow* frame);
    // Runs `then` once, from the event loop, as soon as the frame is on the
    // screen (at once when it is already); a frame without a window of its
    // own never runs it.
    static void whenOnScreen(wxWindow* frame, std::function<void()> then);
    // Keeps a frame that was hidden before the display put it on the screen
    // hidden: a window manager on a busy machine may get to the request to
    // show it only after the hide, put it on the screen all the same, and
    // the toolkit then takes it for shown again. Call it when the frame is
    // hidden; `forgetKeepHidden` ends the wish before the frame is shown again.
    static void keepHiddenWhenMapped(wxWindow* frame);
    static void forgetKeepHidden(wxWindow* frame);
    // What a frame keeps when its window manager's frame is counted.
    enum class Keep { OUTER_SIZE, INSIDE };
    // Tells the toolkit the room the window manager's frame (title bar and
    // borders) takes around a top-level frame not shown yet, asked of the
    // window manager ahead; returns that room, or (0, 0) when the toolkit
    // knows it already or no window manager tells. The frame keeps its outer
    // size (the inside gives the room), or its inside when it was given one.
    //
    // The toolkit counts no frame for a window built before the window
    // manager has framed one of its kind, and then holds the first show back
    // until the window manager has told: it puts the window on the screen at
    // a place of the window manager's choosing first, and takes the frame
    // from the inside only then. Counted here, the frame is shown at once at
    // its own place and size.
    static wxSize countFrameBeforeShowing(wxWindow* frame, Keep keep = Keep::OUTER_SIZE);
};
