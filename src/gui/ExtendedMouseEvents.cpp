/*
 * Turns one window's left presses, releases, motion and leaves into counted click series and drag
 * gestures for its observer. A press arms the tracker; releases are counted until the timer runs
 * out and endClick reports them, while enough motion, or leaving with the button held, goes to
 * beginDrag. Both ways pass through endClick, which disarms the tracker, so a release after a drag
 * has begun is not counted as a click. The drag flag is shared between trackers; the press and the
 * count are not.
 */
#include "gui/ExtendedMouseEvents.h"

#include <wx/utils.h>

#include "utils/gui/GuiUtils.h"

namespace {
bool anyButtonDown(const wxMouseEvent& event) {
    return event.LeftIsDown() || event.MiddleIsDown() || event.RightIsDown() || event.Aux1IsDown() ||
           event.Aux2IsDown();
}
}  // namespace

ExtendedMouseEvents::ExtendedMouseEvents(wxWindow* target) : target(target) {
    dragging = false;
    clickTimer = new wxTimer(this, TIMER_ID);
    if (target) {
        target->Bind(wxEVT_LEFT_DOWN, &ExtendedMouseEvents::onClickDown, this);
        target->Bind(wxEVT_LEFT_UP, &ExtendedMouseEvents::onClickUp, this);
        target->Bind(wxEVT_MOTION, &ExtendedMouseEvents::onMove, this);
        target->Bind(wxEVT_LEAVE_WINDOW, &ExtendedMouseEvents::onLeave, this);
    }
    Bind(wxEVT_TIMER, &ExtendedMouseEvents::onEventTimer, this, TIMER_ID);
}

ExtendedMouseEvents::~ExtendedMouseEvents() {
    if (target) {
        target->Unbind(wxEVT_LEFT_DOWN, &ExtendedMouseEvents::onClickDown, this);
        target->Unbind(wxEVT_LEFT_UP, &ExtendedMouseEvents::onClickUp, this);
        target->Unbind(wxEVT_MOTION, &ExtendedMouseEvents::onMove, this);
        target->Unbind(wxEVT_LEAVE_WINDOW, &ExtendedMouseEvents::onLeave, this);
    }
    Unbind(wxEVT_TIMER, &ExtendedMouseEvents::onEventTimer, this, TIMER_ID);
    clickTimer->Stop();
    delete clickTimer;
    clickTimer = nullptr;
}

ExtendedMouseEventObserver* ExtendedMouseEvents::getObserver() {
    // The target is still being built while its tracker is made, so the
    // observer is looked up on first need.
    if (!observerLooked && target) {
        observer = dynamic_cast<ExtendedMouseEventObserver*>(target);
        // A failed cast is not remembered, so the next call tries again.
        observerLooked = observer != nullptr;
    }
    return observer;
}

void ExtendedMouseEvents::onClickDown(wxMouseEvent& event) {
    // While a drag runs, presses on every window with a tracker are swallowed.
    if (dragging) return;
    pressPosition = event.GetPosition();
    clicked = true;
    event.Skip();
}

void ExtendedMouseEvents::onClickUp(wxMouseEvent& event) {
    event.Skip();
    if (dragging) {
        // Cleared before the observer is told, so isDragging() is already false in its handlers.
        dragging = false;
        if (ExtendedMouseEventObserver* obs = getObserver()) {
            obs->notifyExtendedMouseAction(ExtendedMouseAction::END_DRAG);
            obs->onDragEnd(event);
        }
    } else if (clicked) {
        if (count == 0) firstRelease = event;
        ++count;
        // Each release restarts the wait: releases at 0, 200 and 400 ms give one report at 700 ms,
        // with count 3 and the event of the first.
        clickTimer->StartOnce(CLICK_MILLIS);
    }
}

void ExtendedMouseEvents::onEventTimer(wxTimerEvent&) { endClick(); }

void ExtendedMouseEvents::endClick() {
    clickTimer->Stop();
    const bool report = clicked && count >= 1;
    const int clicks = count;
    const wxMouseEvent first = firstRelease;
    // The series is over before the observer hears of it: its reaction may
    // destroy the window and with it this tracker.
    clicked = false;
    count = 0;
    if (report)
        if (ExtendedMouseEventObserver* obs = getObserver()) obs->onClick(clicks, first);
}

void ExtendedMouseEvents::beginDrag(wxMouseEvent& event) {
    dragging = true;
    // A click still waiting for its timer is reported before the drag begins; for a plain press
    // count is 0 and nothing is reported.
    endClick();
    if (ExtendedMouseEventObserver* obs = getObserver()) {
        obs->onDragBegin(event);
        obs->notifyExtendedMouseAction(ExtendedMouseAction::BEGIN_DRAG);
    }
}

void ExtendedMouseEvents::onMove(wxMouseEvent& event) {
    event.Skip();
    if (!anyButtonDown(event)) {
        if (ExtendedMouseEventObserver* obs = getObserver()) obs->onMouseMove(event);
    } else if (dragging) {
        if (ExtendedMouseEventObserver* obs = getObserver()) {
            obs->onDrag(event);
            obs->notifyExtendedMouseAction(ExtendedMouseAction::ON_DRAG);
        }
    } else if (clicked && GuiUtils::getDistance(pressPosition, event.GetPosition()) > DRAG_DISTANCE) {
        // The comparison is strict: at distance 10 the press can still become a click, at 11 the
        // drag begins.
        beginDrag(event);
    }
}

void ExtendedMouseEvents::onLeave(wxMouseEvent& event) {
    event.Skip();
    if (!target) return;
    // Built in screen coordinates, because wxGetMousePosition returns the pointer in those.
    const wxRect screenRect(target->GetScreenPosition(), target->GetSize());
    // A leave towards a child window (pointer still inside) begins nothing.
    if (!screenRect.Contains(wxGetMousePosition()) && clicked && !dragging && event.LeftIsDown()) beginDrag(event);
}

ExtendedMouseEventObserver::ExtendedMouseEventObserver(wxWindow* target)
    : tracker(new ExtendedMouseEvents(target)) {}

ExtendedMouseEventObserver::~ExtendedMouseEventObserver() { removeExtendedMouseEvents(); }

void ExtendedMouseEventObserver::removeExtendedMouseEvents() {
    delete tracker;
    // Lets the destructor run after an explicit removal: deleting a null pointer does nothing.
    tracker = nullptr;
}
