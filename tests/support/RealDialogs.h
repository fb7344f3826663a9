#pragma once
// What a user sees of a shown dialog and how it answers the real keyboard.
#include <wx/gdicmn.h>

#include <functional>
#include <string>
#include <vector>

class MessageDlg;
class VnDialog;
class wxTimer;
class wxWindow;

namespace vntest {

// The faults of a shown message dialog, one per line; empty when the frame
// lies on the display, every text line and button lies whole inside the
// frame, no line is cut or shortened, and the keyboard focus (the toolkit's
// and the display's) is on `focused`.
std::string messageDlgFaults(MessageDlg& dlg, wxWindow* focused);

// The window's rectangle on the screen, in logical pixels.
wxRect screenRect(const wxWindow* window);

// Whether the display's keyboard focus is in the window's top-level frame.
bool hasDisplayFocus(const wxWindow* window);

// Whether a key pressed now goes to the window's top-level frame: the
// display's keyboard focus is in it, or, where the keyboard follows the
// pointer (a display without a window manager), the pointer is over it.
bool keysGoTo(const wxWindow* window);

// Whether the window's top-level frame stands maximised on the screen: the
// window manager has put both maximised states on its window, as the display
// holds them now, and the toolkit takes it for maximised too. Before a
// window manager has answered, the toolkit takes a frame for maximised as
// soon as it has asked for it.
bool isMaximisedOnScreen(const wxWindow* window);

// Answers the next modal run of one of the program's own dialogs with keys
// of the display's keyboard, in the dialog's real nested loop: once the
// dialog is on the screen and has settled, `look` sees it, then the keys (X
// key symbols) are pressed one after the other. A run the keys do not end
// within a few seconds is cancelled, and answeredByKeys() stays false.
class RealDialogAnswer {
public:
    RealDialogAnswer(std::vector<unsigned long> keySymbols, std::function<void(VnDialog&)> look);
    // The user's hands answer instead of the keys: `hands` clicks or presses
    // on the settled dialog (after `look`, when given).
    RealDialogAnswer(std::function<void(VnDialog&)> hands, std::function<void(VnDialog&)> look = {});
    ~RealDialogAnswer();
    RealDialogAnswer(const RealDialogAnswer&) = delete;
    RealDialogAnswer& operator=(const RealDialogAnswer&) = delete;

    bool dialogSeen() const { return seen; }
    bool answeredByKeys() const { return answered; }

private:
    void poll();

    std::function<void(VnDialog&)> hands;
    std::function<void(VnDialog&)> look;
    wxTimer* timer = nullptr;
    bool seen = false;
    bool answered = false;
};

}  // namespace vntest
