#pragma once
// Shared by the panel tests: a frame holding one side panel, row events sent
// as the rows send them, signal recorders and drags with the real pointer.
#include <wx/frame.h>
#include <wx/settings.h>
#include <wx/stopwatch.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "gui/DragClipboard.h"
#include "gui/ExtendedMouseEvents.h"
#include "support/GuiProjectFixture.h"
#include "support/PointerLock.h"
#include "utils/signals/ActionSignal.h"

namespace vntest {

// Processes the button event a row posts to its parent (1 click, 2 double
// click, 3 pointer entered) at once.
inline void rowEvent(wxWindow* row, int id, int what) {
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(row);
    event.SetInt(what);
    row->GetParent()->GetEventHandler()->ProcessEvent(event);
}

// Sends a button event with an id to a window, as a tool bar button does.
inline void command(wxWindow* target, int id) {
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(target);
    target->GetEventHandler()->ProcessEvent(event);
}

// Records the actions a panel fires, in order; connect slot(i) to action i.
template <typename SlotData>
struct Recorder : ActionListener {
    std::vector<int> fired;
    std::function<SlotResult(int)> hook;
    SlotResult record(int action) {
        fired.push_back(action);
        return hook ? hook(action) : NEXT_SLOT;
    }
    SlotResult a0(SlotData) { return record(0); }
    SlotResult a1(SlotData) { return record(1); }
    SlotResult a2(SlotData) { return record(2); }
    SlotResult a3(SlotData) { return record(3); }
    using Slot = SlotResult (Recorder::*)(SlotData);
    static Slot slot(int i) {
        static const Slot slots[] = {&Recorder::a0, &Recorder::a1, &Recorder::a2, &Recorder::a3};
        return slots[i];
    }
    int count(int action) const {
        int n = 0;
        for (int a : fired) n += a == action;
        return n;
    }
};

// The real pointer: moves, presses and releases go through the application's
// event filter like a user's.
class Pointer {
public:
    void moveTo(const wxPoint& screen) {
        sim.MouseMove(screen);
        pumpUntil([&] { return wxGetMousePosition() == screen; }, 1000);
        pumpEvents(20);
    }
    // A press soon after a release near the same place is a double click,
    // which starts no drag: each press waits out the double-click time.
    void press() {
        const long doubleClick = std::max(wxSystemSettings::GetMetric(wxSYS_DCLICK_MSEC), 400) + 100;
        if (hasReleased) {
            while (released.Time() < doubleClick) pumpEvents(10);
        }
        sim.MouseDown();
        pumpUntil([] { return wxGetMouseState().LeftIsDown(); }, 1000);
        pumpEvents(20);
    }
    void release() {
        sim.MouseUp();
        pumpUntil([] { return !wxGetMouseState().LeftIsDown(); }, 1000);
        pumpEvents(40);
        released.Start();
        hasReleased = true;
    }
    // Presses at `from`, moves in small steps to `to` (starting a row drag
    // on the way) and stays there with the button held.
    void dragTo(const wxPoint& from, const wxPoint& to) {
        moveTo(from);
        press();
        const int steps = 8;
        for (int i = 1; i <= steps; ++i) moveTo(from + (to - from) * i / steps);
        moveTo(to + wxPoint(0, 1));
        moveTo(to);
    }
    ~Pointer() {
        if (wxGetMouseState().LeftIsDown()) release();
        ExtendedMouseEvents::cancelDrag();
        DragClipboard::forget(DragClipboard::getDragObject());
    }

private:
    PointerLock lock;
    wxUIActionSimulator sim;
    wxStopWatch released;
    bool hasReleased = false;
};

inline wxPoint centreOf(wxWindow* w) {
    const wxRect r = w->GetScreenRect();
    return {r.x + r.width / 2, r.y + r.height / 2};
}

}  // namespace vntest
