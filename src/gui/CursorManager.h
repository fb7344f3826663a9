#pragma once
// The one way the own widgets change the mouse cursor.
//
// A component that needs a cursor for a while (the splitter during a drag, a
// long operation showing the busy cursor) passes itself as owner and so locks
// the cursor: requests of other owners are then ignored and the toolkit's own
// set-cursor events are swallowed until the lock is released with reset() or
// setLock(nullptr).
#include <wx/cursor.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include <memory>

#include "GlobalEventManager.h"

class CursorManager : public wxWindow, public GlobalEventCatcher {
public:
    // The toolkit calls with application-wide effect. Tests put their own in
    // place to watch them; the default one calls the toolkit.
    class Toolkit {
    public:
        virtual ~Toolkit() = default;
        virtual void setApplicationCursor(const wxCursor& cursor);  // wxSetCursor
        virtual void beginBusyCursor(const wxCursor* cursor);       // wxBeginBusyCursor
        virtual void endBusyCursor();                               // wxEndBusyCursor
    };

    static CursorManager* getInstance();

    // Sets the cursor on the window, or application-wide without a window,
    // unless another owner holds the lock. A non-null owner takes the lock.
    void setCursor(const wxCursor& cursor, wxWindow* window = nullptr, const void* owner = nullptr);

    void left(wxWindow* window = nullptr, const void* owner = nullptr);
    void right(wxWindow* window = nullptr, const void* owner = nullptr);
    void leftRight(wxWindow* window = nullptr, const void* owner = nullptr);
    void topDown(wxWindow* window = nullptr, const void* owner = nullptr);
    void hand(wxWindow* window = nullptr, const void* owner = nullptr);
    void text(wxWindow* window = nullptr, const void* owner = nullptr);
    void arrow(wxWindow* window = nullptr, const void* owner = nullptr);
    // The application-wide busy cursor; the window is not used.
    void busy(wxWindow* window = nullptr, const void* owner = nullptr);

    // Releases the lock, whoever holds it, and ends the busy cursor or
    // restores the default cursor where the last one was set.
    void reset();

    bool isLocked() const { return lockOwner != nullptr; }
    // Sets the lock owner directly (null releases); nothing else changes.
    void setLock(const void* owner) { lockOwner = owner; }

    // Lets set-cursor events pass while unlocked and consumes them while
    // locked.
    bool handleEvent(wxEvent& event) override;

    // Replaces the toolkit calls; returns the previous ones.
    std::unique_ptr<Toolkit> setToolkit(std::unique_ptr<Toolkit> toolkit);

    // The shared object of a stock cursor, made once.
    static const wxCursor& stockCursor(wxStockCursor id);

private:
    CursorManager();
    ~CursorManager() override;

    void applyApplicationCursor(const wxCursor& cursor);

    wxWeakRef<wxWindow> cursorWindow;
    const void* lockOwner = nullptr;
    bool busyCursorActive = false;

    // The cursor last set and whether it was set application-wide and is
    // still in force (on GTK such a cursor stays until it is cleared).
    wxCursor currentCursor;
    bool applicationCursorSet = false;
    std::unique_ptr<Toolkit> toolkit;
};
