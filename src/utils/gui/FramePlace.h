#pragma once
// Where a top-level frame reaches the screen.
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
};
