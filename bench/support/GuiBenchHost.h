#pragma once
// What the benchmarks that need a display share: running the pending events,
// running them until every window has painted and no work is left, and a
// shown frame that holds the windows under measurement and goes with the
// benchmark.
#include <wx/app.h>
#include <wx/eventfilter.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/utils.h>

#include <chrono>

namespace vnbench {

inline void pump() {
    while (wxTheApp->Pending()) wxTheApp->Dispatch();
    wxTheApp->ProcessIdle();
}

// Counts the events of the type that reach any window while it lives.
struct AllEventsCounter : wxEventFilter {
    const wxEventType type;
    long count = 0;
    explicit AllEventsCounter(wxEventType counted) : type(counted) { wxEvtHandler::AddFilter(this); }
    ~AllEventsCounter() override { wxEvtHandler::RemoveFilter(this); }
    AllEventsCounter(const AllEventsCounter&) = delete;
    AllEventsCounter& operator=(const AllEventsCounter&) = delete;
    int FilterEvent(wxEvent& event) override {
        if (event.GetEventType() == type) ++count;
        return Event_Skip;
    }
};

// Counts the paint events of every window while it lives (PaintWait.h counts
// those of one window).
struct AllPaintsCounter : AllEventsCounter {
    long& paints = count;
    AllPaintsCounter() : AllEventsCounter(wxEVT_PAINT) {}
};

// What settle() saw: the paints, and when it was done (when the last paint
// had ended, or without paints when the last work was done).
// Runs the toolkit's waiting events and then the program's queued ones (a
// button's press, a CallAfter: the toolkit's idle source would run them, but
// Pending() holds it back); true when there was any.
inline bool runWaitingEvents() {
    bool worked = false;
    while (wxTheApp->Pending()) {
        wxTheApp->Dispatch();
        worked = true;
    }
    if (wxTheApp->HasPendingEvents()) {
        wxTheApp->ProcessPendingEvents();
        worked = true;
    }
    return worked;
}

struct Settled {
    int paints = 0;
    std::chrono::steady_clock::time_point end;
};

// Runs the toolkit's events and idle work, painting what they invalidated in
// the window at once, until the screen is done: no event waits and no paint
// followed for the grace time (a frame or so; a later paint of the same
// change would come within it). With
// needPaint, at least one paint must have come (the toolkit paints on its
// own schedule, so the first may take a frame). Gives up after ten seconds
// (or giveUpAfter).
// The benchmark programs run no main loop; an event loop is made active for
// the time, so that the toolkit's events (and its paints) are dispatched at
// all.
inline Settled settle(wxWindow* window, bool needPaint = true,
                      std::chrono::milliseconds grace = std::chrono::milliseconds(20),
                      std::chrono::seconds giveUpAfter = std::chrono::seconds(10)) {
    using Clock = std::chrono::steady_clock;
    wxEventLoopGuarantor loop;
    AllPaintsCounter counter;
    Settled settled;
    settled.end = Clock::now();
    const auto giveUp = settled.end + giveUpAfter;
    while (Clock::now() < giveUp) {
        const long before = counter.paints;
        window->Update();
        bool worked = runWaitingEvents();
        // An idle handler may ask for more idle time for good (the main
        // window's does); idle work alone does not keep this waiting.
        wxTheApp->ProcessIdle();
        window->Update();
        const bool painted = counter.paints != before;
        if (painted || (worked && (!needPaint || counter.paints == 0))) settled.end = Clock::now();
        // Queued events are handled by the idle work; the queue of the main
        // window is never empty for long, so it is not waited for either.
        if (painted || wxTheApp->Pending()) continue;
        if ((counter.paints > 0 || !needPaint) && Clock::now() - settled.end >= grace) break;
        wxMilliSleep(1);
    }
    settled.paints = static_cast<int>(counter.paints);
    return settled;
}

struct BenchFrame {
    wxFrame* frame = nullptr;
    explicit BenchFrame(int orientation = wxHORIZONTAL, const wxSize& size = wxSize(1400, 900)) {
        frame = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), size);
        frame->SetSizer(new wxBoxSizer(orientation));
        frame->Show();
        pump();
    }
    ~BenchFrame() {
        frame->Destroy();
        pump();
    }
    BenchFrame(const BenchFrame&) = delete;
    BenchFrame& operator=(const BenchFrame&) = delete;

    template <typename W>
    W* add(W* window, int proportion = 1) {
        frame->GetSizer()->Add(window, proportion, wxEXPAND);
        frame->Layout();
        return window;
    }
};

}  // namespace vnbench
