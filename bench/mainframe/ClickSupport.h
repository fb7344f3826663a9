#pragma once
// What the click benchmarks of the main window share: the window with a
// project loaded and a view shown, rows of the side panels brought into
// view, and a real click (XTest) on a window timed until the screen has
// settled, with the part after the row's click series beside it.
#include <benchmark/benchmark.h>
#include <wx/gdicmn.h>
#include <wx/scrolwin.h>
#include <wx/window.h>

#include <boost/filesystem/path.hpp>

#include <algorithm>
#include <chrono>
#include <functional>

#include "commands/CommandRegistry.h"
#include "mainframe/MainFrame.h"
#include "mainframe/MainFrameBenchSetup.h"
#include "mainframe/RealInput.h"
#include "support/GuiBenchHost.h"
#include "views/ViewSelector.h"

namespace vnbench {

// The main window with the project file loaded and the view shown.
inline MainFrame* showView(const boost::filesystem::path& file, int view) {
    MainFrame* frame = mainFrameBenchWindow();
    CommandRegistry::setDirty(false);
    frame->loadProject(file);
    frame->getViewSelector()->setSelectedView(view);
    settle(frame, false);
    return frame;
}

// Whether the whole row stands inside the visible part of its list (its
// parent, the list's scrolled rows).
inline bool standsInView(wxWindow* row) {
    const wxWindow* rows = row->GetParent();
    return row->IsShownOnScreen() && rows &&
           wxRect(rows->GetScreenPosition(), rows->GetClientSize())
               .Contains(wxRect(row->GetScreenPosition(), row->GetSize()));
}

// Scrolls the list's rows so that the row stands at the top of the view, or
// as far down as the list goes.
inline void scrollToRow(wxWindow* row) {
    auto* rows = dynamic_cast<wxScrolledWindow*>(row->GetParent());
    if (!rows) return;
    int stepX = 0, stepY = 0;
    rows->GetScrollPixelsPerUnit(&stepX, &stepY);
    if (stepY <= 0) return;
    const int top = rows->CalcUnscrolledPosition(row->GetPosition()).y;
    const int last = std::max(0, rows->GetVirtualSize().y - rows->GetClientSize().y);
    rows->Scroll(0, (std::min(top, last) + stepY - 1) / stepY);
}

// The part of each click from the end of its click series (the row's click
// tracker reports a click only once its time for a further click has run
// out) to the settled screen: the program's own work. Reported beside the
// whole time from the press, as the counter "after_series_ms" (the mean of
// the repetition's clicks).
struct AfterSeries {
    double sum = 0;
    int clicks = 0;
    void report(benchmark::State& state) const {
        if (clicks > 0) state.counters["after_series_ms"] = sum * 1000 / clicks;
    }
};

// A real click on the window's middle, timed from the press until `done`
// holds and the screen settled; negative when the click did not arrive or
// did not get done (within giveUpAfter). The pointer comes to rest on the
// window first (its hover is not timed), and the click waits out the
// double-click time of the one before, so that each is a click of its own.
inline double timedClick(RealInput& input, MainFrame* frame, wxWindow* target, const std::function<bool()>& done,
                         AfterSeries& afterSeries, std::chrono::seconds giveUpAfter = std::chrono::seconds(10)) {
    input.moveTo(target);
    settle(frame, false);
    double ownWork = -1;
    const double seconds = clickUntilSettled(input, frame, done, &ownWork, giveUpAfter);
    if (seconds >= 0 && ownWork < 0) return -1;
    afterSeries.sum += ownWork;
    ++afterSeries.clicks;
    return seconds;
}

}  // namespace vnbench
