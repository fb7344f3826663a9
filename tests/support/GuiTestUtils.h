#pragma once
// Helpers for tests that need a display (they run under Xvfb).
#include <wx/image.h>
#include <wx/wx.h>

#include <chrono>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "WxPrinters.h"
#include "gui/FileChooser.h"

class VnDialog;

namespace vntest {

// Runs the event loop for the given time, handling pending events and timers.
void pumpEvents(int milliseconds = 50);

// Runs the event loop until the predicate holds or the timeout passes;
// returns the predicate's last value.
bool pumpUntil(const std::function<bool()>& done, int timeoutMilliseconds = 2000);

// Runs the event loop until a user would see the window where it is: shown,
// its frame put on the screen by the display (under a window manager only
// once the manager has framed it), and the window standing at one place on
// the screen for a while. A busy machine
// takes its time for each of these steps: what is pressed or clicked in a
// window waits for them rather than for a fixed time. False when the window
// is not seen so by the deadline.
bool pumpUntilSeen(wxWindow* window, int timeoutMilliseconds = 15000);

// Saves a screenshot of the whole (virtual) screen as PNG; true on success.
bool takeScreenshot(const std::string& pngPath);
// The screenshot read back; not valid when it could not be taken.
wxImage grabScreen(const std::string& pngPath);

// A screenshot counts device pixels, the toolkit's positions and sizes count
// logical pixels: at a content scale of 2 (GDK_SCALE=2) one logical pixel is
// two device pixels wide and high.
// The window's area on a screenshot.
wxRect deviceRectOnScreen(const wxWindow* window);
// The part of the screenshot that shows the window, clipped to the screen.
wxImage cropToWindow(const wxImage& screen, const wxWindow* window);
// The colour the screenshot shows at a point given in the window's logical
// coordinates (the top left device pixel of that logical pixel).
wxColour colourOnScreen(const wxImage& screen, const wxWindow* window, const wxPoint& logical);

// Answers modal dialogs without waiting for a user: native ones
// (wxDialog::ShowModal, wxMessageBox) and the program's own (VnDialog::
// showModal, MessageDlg, LanguageDlg). Each takes the next scripted answer.
// An own dialog is shown and laid out first, then ended as if the user had
// pressed the button with the answer's id (5100 accepts, 5101 cancels).
// With an empty script a native dialog returns wxID_CANCEL and an own dialog
// is cancelled (Escape). Installed for every GUI test; cleared before each.
class ModalAnswers {
public:
    static void push(int result);
    // For an own dialog: the action sees the shown dialog (to tick a box or
    // read its text) and returns the answer. A native dialog taking it gets
    // wxID_CANCEL.
    static void pushAction(std::function<int(VnDialog&)> action);
    // Own dialogs run their real nested loop instead (until the test ends).
    static void runRealLoops(bool on);
    static void clear();
    static int shownCount();
    // Per dialog shown: a native dialog's title; an own message dialog's
    // text lines joined by line ends.
    static const std::deque<wxString>& shownTitles();
};

// Answers the program's file choosers (FileChooser::choose) without showing
// a dialog: each takes the next scripted choice; an empty script cancels.
class FileAnswers {
public:
    static void push(const FileChooser::Choice& choice);
    // An accepted choice of these paths (the directory of the first one),
    // with the file type of that index in the chooser's list.
    static void pushPaths(const std::vector<wxString>& paths, int filterIndex = 0);
    static void clear();
    static const std::vector<FileChooser::Request>& requests();
};

// While it lives, the choosers build the toolkit's own file dialog and hand
// it to the probe instead of showing it (cancelled); then the scripted
// answers come back.
class NativeFileChooser {
public:
    explicit NativeFileChooser(FileChooser::Probe probe);
    ~NativeFileChooser();
    NativeFileChooser(const NativeFileChooser&) = delete;
    NativeFileChooser& operator=(const NativeFileChooser&) = delete;
};

// While it lives, the program's file choosers show the toolkit's own dialog
// for real, in its own modal run: once the dialog is on the screen and the
// window manager has placed it (its frame no longer moves), what the user
// sees of it is recorded and `look` sees it, then it is cancelled as by its
// Cancel button. A dialog that does not come on the screen within a few
// seconds is cancelled unseen.
class ShownFileChooser {
public:
    struct Seen {
        bool seen = false;
        // The program's top-level window the dialog is transient for (the
        // window it belongs to); none when it is transient for nothing or
        // for a window not in the program's list (`transientForOther`).
        wxWindow* transientFor = nullptr;
        bool transientForOther = false;
        // Whether that window was on the screen (mapped).
        bool transientForMapped = false;
        // On the screen, with the window manager's frames.
        wxRect frame;
        wxRect transientForFrame;
        // The work area of the monitor that shows the dialog.
        wxRect workArea;
    };

    explicit ShownFileChooser(std::function<void(wxDialog& dialog)> look = {});
    ~ShownFileChooser();
    ShownFileChooser(const ShownFileChooser&) = delete;
    ShownFileChooser& operator=(const ShownFileChooser&) = delete;

    const Seen& seen() const;
};

// Main preferences in a fresh temporary file and the English interface texts,
// for the lifetime of the object; the previous stores come back afterwards.
class UiTextsAndPrefs {
public:
    UiTextsAndPrefs();
    ~UiTextsAndPrefs();
    UiTextsAndPrefs(const UiTextsAndPrefs&) = delete;
    UiTextsAndPrefs& operator=(const UiTextsAndPrefs&) = delete;

private:
    struct State;
    State* state;
};

// Gives the hot-key manager a configuration folder of its own, once per
// test program (the folder lives as long as the program).
void initHotkeysOnce();

// Records the criticals the toolkit and its libraries report (its own failed
// assertions, which it prints on the program's output) while it lives; they
// are still printed.
class ToolkitCriticals {
public:
    ToolkitCriticals();
    ~ToolkitCriticals();
    ToolkitCriticals(const ToolkitCriticals&) = delete;
    ToolkitCriticals& operator=(const ToolkitCriticals&) = delete;
    const std::vector<std::string>& messages() const { return seen; }

private:
    static void record(const char* domain, int level, const char* message, void* self);
    std::vector<unsigned> handlers;
    std::vector<std::string> seen;
};

// Writes a screenshot of the whole screen to $VN_SCREENSHOT_DIR/<name>.png
// when that variable is set; returns the path written, empty otherwise.
std::string screenshotIfRequested(const std::string& name);

// The test application runs the program's event filter (main-window locks,
// event catchers, drag clipboard) for every event, as the program does. A
// test that feeds synthetic pointer events to a window whose catchers would
// read the real pointer instead switches the filter off for its lifetime.
class AppFilterOff {
public:
    AppFilterOff();
    ~AppFilterOff();
    AppFilterOff(const AppFilterOff&) = delete;
    AppFilterOff& operator=(const AppFilterOff&) = delete;
    static bool isOff();

private:
    bool previous;
};

}  // namespace vntest
