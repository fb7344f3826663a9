#pragma once
// Shared by the panel tests: a frame holding one side panel, row events sent
// as the rows send them, signal recorders and drags with the real pointer.
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>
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

// A project and a frame of its own for one side panel; the frame goes, with
// any drag that is left, after each test.
class PanelFixture : public GuiProjectFixture {
protected:
    void TearDown() override {
        ExtendedMouseEvents::cancelDrag();
        DragClipboard::forget(DragClipboard::getDragObject());
        if (frame) frame->Destroy();
        pumpEvents(10);
        GuiProjectFixture::TearDown();
    }
    // The frame for the panel, at (40, 40).
    wxFrame* makeFrame(const char* title, const wxSize& size) {
        frame = new wxFrame(nullptr, wxID_ANY, title, wxPoint(40, 40), size);
        return frame;
    }
    // The panel, 320 pixels wide, with the spare panel right of it.
    void putBesideSpare(wxWindow* panel) {
        spare = new wxPanel(frame, wxID_ANY);
        auto* sizer = new wxBoxSizer(wxHORIZONTAL);
        panel->SetMinSize(wxSize(320, -1));
        sizer->Add(panel, 0, wxEXPAND);
        sizer->Add(spare, 1, wxEXPAND);
        frame->SetSizer(sizer);
    }
    void showFrame() {
        frame->Show();
        frame->SendSizeEvent();
        pumpEvents(40);
    }

    wxFrame* frame = nullptr;
    wxPanel* spare = nullptr;  // beside the panel: the pointer leaves it there
};

}  // namespace vntest
