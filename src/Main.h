#pragma once
#include <wx/app.h>
#include <wx/gdicmn.h>
#include <wx/string.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "PreferenceManager.h"

class LockfileData;
class wxFrame;
class wxKeyEvent;

// The application object. Start-up prepares the process (locale with classic
// number formatting, UTF-8 file names, XML parser, directories, log), reads
// the command line, the settings, hotkeys and interface texts, asks for the
// language at the first start, shows the main window, points the crash guard
// at the autosave directory and opens the file named on the command line or
// offers the project of a crashed run. Shut-down removes this process's lock
// file and saves hotkeys and settings. Its event filter sees every event of
// the process before any handler does.
class Varnolith : public wxApp {
public:
    // Windows get update-UI events only where they ask for them (none does),
    // and idle events only where they ask for them (a scroll bar that applies
    // wheel steps at idle time): the toolkit's idle walk after every event
    // no longer offers both events to every handler of every window.
    Varnolith();
    ~Varnolith() override;
    bool OnInit() override;
    int OnExit() override;
    // Does nothing: the toolkit aborts the process after a fatal signal.
    void OnFatalException() override;

    // The application-wide event filter: -1 lets the event be processed
    // normally, 1 marks it as handled so that it is delivered no further.
    //  1. While the main window is locked, mouse-button, double-click,
    //     character, key and close events for windows of the main window
    //     outside the newest lock's exception window are swallowed; the others
    //     go to the event catchers with the exception window and nothing
    //     further runs for them.
    //  2. Every other event is offered to the event catchers first.
    //  3. Once the main window exists, a key-down of a global hotkey runs its
    //     command wherever the focus is: undo, redo, save, save as, new text
    //     and open go to the main window; full screen, help (the manual in the
    //     browser) and the media keys are handled here.
    //  4. The drag clipboard follows the left mouse button.
    int FilterEvent(wxEvent& event) override;

    // An exception that escaped an event handler is reported on the standard
    // output and dropped; the event loop goes on.
    bool OnExceptionInMainLoop() override;

    // Asks whether the project of a run that did not shut down is to be
    // opened; true exactly when the user answered YES.
    bool requestRecoverAction();
    // Makes sure the directory a main setting names exists; one that cannot
    // be created is replaced by `fallback` (which is not created here).
    void findOrCreateDirectory(const wxString& key, const wxString& fallback) const;
    // The update step: asks the update service and, when the user accepted a
    // newer version whose archive arrived complete, checks its signature and
    // members and starts unpacking it over the installation (into the parent
    // of `executableDirectory`, which ends with a separator). True when the
    // unpacking runs: start-up must then end. `upgradeVersion` receives the
    // major version the service announced (2 when none).
    bool updateCheck(const wxString& executableDirectory, int& upgradeVersion);

    // Writes the name of an event type to the standard output without a line
    // end ("NOT FOUND" for an unknown one); returns the characters written.
    static int printEventType(int type);

    // The main window; none until start-up has created it (and again once it
    // is destroyed).
    wxWindow* getMainFrame() const { return mainFrame.get(); }
    void setMainFrame(wxWindow* frame) { mainFrame = frame; }
    const wxString& getFileToOpen() const { return fileToOpen; }

    // The event types that a lock on the main window holds back.
    static bool isLockableInput(wxEventType type);

    // The main window's first size. A stored size is kept unless either
    // value is -1 or larger than the display; otherwise it is 68.2 percent of
    // the display (the height at least 650), widened to the collapse
    // threshold when the display is wider than that. Any width below the
    // minimum width becomes the minimum width.
    static wxSize initialWindowSize(int storedWidth, int storedHeight, const wxSize& display,
                                    int collapseThreshold, int minWidth);
    // Whether a display of this width is too narrow for both side columns:
    // narrower than 1200 pixels at the given display scale.
    static bool isResolutionTooSmall(int displayWidth, double scale);
    // The number before the first "." of a version text ("3.4.5" gives 3).
    static int majorVersionOf(const wxString& version);

    // Tells the user that a preference file was left as it was, and why
    // (not written, or kept since it could not be read), as a failed project
    // save is told; true when told.
    static bool reportPreferenceSaveFailure(const wxString& file, PreferenceManager::SaveFailure why);

    // After a crash: offers the newest orphaned lock file's project when it
    // names one (`askUser` decides, `recover` opens it) and then deletes all
    // orphaned lock files, also when nothing was offered or the user said no.
    // `runningPids` are the ids of the running instances of the program.
    static void recoverAfterCrash(const std::vector<int64_t>& runningPids, const std::function<bool()>& askUser,
                                  const std::function<void(const LockfileData&)>& recover);

protected:
    // The main window and the calls start-up and the event filter make on
    // it, all in one place (Main.cpp, "main window" block).
    wxFrame* createMainWindow();
    void sizeAndShowMainWindow(wxFrame* frame);
    void openFileOnStart(const wxString& file);
    std::vector<int64_t> runningInstances();
    void recoverProject(const LockfileData& data);
    void focusFirstControl();
    void passKeyToMainWindow(wxKeyEvent& event);
    // Logs "MAIN WINDOW PAINTED" once, at the first idle time after start-up.
    void onFirstIdle(wxIdleEvent& event);
    // Handles a key-down that matches a global hotkey; false when it matches none.
    bool handleHotkey(wxKeyEvent& event);

    wxWeakRef<wxWindow> mainFrame;
    wxString fileToOpen;

private:
    // Set once start-up has run to its end; shut-down saves only then.
    bool startedUp = false;
    // The configuration directory of this run, ending with the separator.
    wxString configDir;
};

wxDECLARE_APP(Varnolith);
