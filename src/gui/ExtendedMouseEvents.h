#pragma once
// Click series and drag gestures in place of the platform's click and
// double-click events.
//
// A gesture tracker (ExtendedMouseEvents) watches one window's left press,
// left release, motion and leave events. A click series is reported once,
// 300 ms after its last release, with the number of clicks; a press followed
// by a motion of more than 10 px (or by leaving the window with the left
// button held) begins a drag gesture, which then reports moves and its end.
// The watched window receives the gestures as an ExtendedMouseEventObserver:
// as virtual calls and as the BEGIN_DRAG, ON_DRAG and END_DRAG signals.
#include <wx/event.h>
#include <wx/timer.h>
#include <wx/window.h>

#include "utils/signals/ExtendedMouseActionObserveable.h"

class ExtendedMouseEventObserver;

class ExtendedMouseEvents : public wxWindow {
public:
    static constexpr int TIMER_ID = 218;
    static constexpr int CLICK_MILLIS = 300;
    // A drag begins when the pointer is more than this far from the press.
    static constexpr int DRAG_DISTANCE = 10;

    // Watches the target's mouse events. Creating a tracker cancels the
    // gesture flag of a drag in progress.
    explicit ExtendedMouseEvents(wxWindow* target);
    ~ExtendedMouseEvents() override;

    bool isClicked() const { return clicked; }
    static bool isDragging() { return dragging; }
    wxPoint getInitPos() const { return pressPosition; }
    static void cancelDrag() { dragging = false; }
    ExtendedMouseEventObserver* getObserver();
    // Ends the running click series, reporting it when clicks were counted.
    void endClick();

private:
    void onClickDown(wxMouseEvent& event);
    void onClickUp(wxMouseEvent& event);
    void onMove(wxMouseEvent& event);
    void onLeave(wxMouseEvent& event);
    void onEventTimer(wxTimerEvent& event);
    void beginDrag(wxMouseEvent& event);

    wxPoint pressPosition{0, 0};
    bool clicked = false;
    wxWindow* target = nullptr;
    ExtendedMouseEventObserver* observer = nullptr;
    bool observerLooked = false;
    wxTimer* clickTimer = nullptr;
    int count = 0;
    wxMouseEvent firstRelease{wxEVT_NULL};

    // Shared by every tracker: a drag gesture runs.
    static inline bool dragging = false;
};

// The mix-in of a window that wants click series and drag gestures. It owns
// the gesture tracker on its window.
class ExtendedMouseEventObserver : public ExtendedMouseActionObserveable {
public:
    explicit ExtendedMouseEventObserver(wxWindow* target);
    ~ExtendedMouseEventObserver() override;

    // Destroys the gesture tracker (before the window goes, when the observer
    // part lives on); without one nothing happens.
    void removeExtendedMouseEvents();

    bool isClicked() const { return tracker && tracker->isClicked(); }
    bool isDragging() const { return tracker && ExtendedMouseEvents::isDragging(); }
    wxPoint getInitPos() const { return tracker ? tracker->getInitPos() : wxPoint(0, 0); }
    void cancelDrag() {
        if (tracker) ExtendedMouseEvents::cancelDrag();
    }
    void endClick() {
        if (tracker) tracker->endClick();
    }

    // A click series of count clicks ended; event is its first release.
    virtual void onClick(int count, const wxMouseEvent& event) = 0;
    virtual void onDragBegin(wxMouseEvent& event) = 0;
    virtual void onDrag(wxMouseEvent& event) = 0;
    virtual void onDragEnd(wxMouseEvent& event) = 0;
    // The pointer moved with no mouse button held.
    virtual void onMouseMove(wxMouseEvent& event) = 0;

private:
    ExtendedMouseEvents* tracker = nullptr;
};
