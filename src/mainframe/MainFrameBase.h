#pragma once
// What the rest of the program may use of the main window without linking
// the windows: the input locks, the panel getters and the request to open
// files. MainFrame (MainFrame.h) is the window itself and derives from this.
//
// The main window's input locks. While any lock is held the application's
// event filter withholds user input (mouse buttons, double clicks, characters,
// keys, close requests) from the main window, except from the newest lock's
// exception window.
//
// The lock bookkeeping is header-only, so that work outside the interface
// library (the project loaders) can hold a lock without linking the windows.
#include <wx/arrstr.h>

#include <algorithm>
#include <vector>

class CodeManager;
class GroupManager;
class MediaPlayer;
class TextManager;
class wxWindow;

class MainFrameBase {
public:
    // The main window carries this window id; windows without a parent (the
    // message dialogs) find it by it.
    static constexpr int WINDOW_ID = 100;

    virtual ~MainFrameBase() = default;

    // Opens one project file or imports the given texts, after checking the
    // selection and that each file exists. The main window supplies it.
    virtual void openProjectOrText(const wxArrayString& paths) { (void)paths; }

    // One lock on the main window for the life of the scope that holds it:
    // created, it registers itself; destroyed, it unregisters itself.
    class MainLocker {
    public:
        explicit MainLocker(wxWindow* exceptionWindow = nullptr) : exceptionWindow(exceptionWindow) {
            MainFrameBase::addLock(this);
        }
        ~MainLocker() { MainFrameBase::removeLock(this); }
        MainLocker(const MainLocker&) = delete;
        MainLocker& operator=(const MainLocker&) = delete;

        // The window that stays usable while the lock is held (may be none).
        wxWindow* exceptionWindow = nullptr;
    };

    // Appends the locker to the list of locks.
    static void addLock(MainLocker* locker) {
        if (locker) locks.push_back(locker);
    }
    // Removes every entry of the locker from the list.
    static void removeLock(MainLocker* locker) {
        locks.erase(std::remove(locks.begin(), locks.end(), locker), locks.end());
    }
    // True while any lock is held.
    static bool isLocked() { return !locks.empty(); }
    // The newest locker's exception window; none while no lock is held.
    static wxWindow* getLockException() { return locks.empty() ? nullptr : locks.back()->exceptionWindow; }

    // Whether an input event for `window` is to be swallowed under the locks
    // held now, `mainWindow` being the main window: never without a lock, for
    // no window, or when the newest lock has no exception window; never for
    // the exception window or windows inside it; otherwise exactly for the
    // main window and the windows below it (its children and the dialogs
    // whose parent chain leads to it). Windows of other top-level windows are
    // never blocked here.
    static bool blockEventsFor(wxWindow* mainWindow, wxWindow* window);

    // The media player the main window created; none until it sets one.
    static MediaPlayer* getMediaPlayer() { return mediaPlayer; }
    static void setMediaPlayer(MediaPlayer* player) { mediaPlayer = player; }

    // The main window's code tree, groups panel and text list; none until the
    // main window sets them (the code tree may be missing while it is built).
    static CodeManager* getCodeManager() { return codeManager; }
    static GroupManager* getGroupManager() { return groupManager; }
    static TextManager* getTextManager() { return textManager; }
    static void setCodeManager(CodeManager* manager) { codeManager = manager; }
    static void setGroupManager(GroupManager* manager) { groupManager = manager; }
    static void setTextManager(TextManager* manager) { textManager = manager; }

private:
    // The registered lockers in order of registration (GUI thread only).
    static inline std::vector<MainLocker*> locks;
    static inline MediaPlayer* mediaPlayer = nullptr;
    static inline CodeManager* codeManager = nullptr;
    static inline GroupManager* groupManager = nullptr;
    static inline TextManager* textManager = nullptr;
};
