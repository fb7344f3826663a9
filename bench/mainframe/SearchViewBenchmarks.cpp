// The search view of the main window on the generated project (1,000 texts,
// 500 codes, 100,000 codings, 2,000 comments): a search of the whole project
// for "und" (some 5,000 hits) started by a real click on the find button,
// timed until the screen has stopped changing: the hits and the comments in
// them stand in the result editor, the status line has shown the progress
// and every window has painted.
#include <benchmark/benchmark.h>
#include <wx/app.h>

#include <string>

#include "commands/CommandRegistry.h"
#include "editor/Editor.h"
#include "filters/gui/SearchFilter.h"
#include "gui/VnButton.h"
#include "gui/VnTextCtrl.h"
#include "mainframe/MainFrame.h"
#include "mainframe/MainFrameBenchSetup.h"
#include "mainframe/RealInput.h"
#include "support/GuiBenchHost.h"
#include "views/SearchViewArea.h"
#include "views/ViewArea.h"
#include "views/ViewPanelArea.h"
#include "views/ViewSelector.h"

namespace {

using vnbench::settle;

void BM_SearchIntoTheEditorByTheFindButton(benchmark::State& state) {
    MainFrame* frame = vnbench::mainFrameBenchWindow();
    CommandRegistry::setDirty(false);
    frame->loadProject(vnbench::mainFrameBenchProject());
    settle(frame, false);
    frame->getViewSelector()->setSelectedView(ViewId::SEARCH);
    settle(frame, false);
    auto* view = dynamic_cast<SearchViewArea*>(frame->getViewPanelArea()->getView(ViewId::SEARCH));
    SearchFilter* filter = view->getFilter();
    filter->getInputCtrl()->getTextCtrl()->SetValue("und");
    settle(frame, false);
    vnbench::RealInput pointer;
    if (!pointer) return state.SkipWithError("the display has no XTest extension");
    for (auto _ : state) {
        filter->resetSearch();
        pointer.moveTo(filter->getFindButton());
        settle(frame, false);
        const double seconds = vnbench::clickUntilSettled(pointer, frame);
        if (seconds < 0) return state.SkipWithError("the click did not arrive");
        if (filter->getResultCount() == 0 || view->getEditor()->hasNoDocument())
            return state.SkipWithError("the search showed no hits");
        state.SetIterationTime(seconds);
    }
    state.SetLabel(std::to_string(filter->getResultCount()) + " hits");
}
BENCHMARK(BM_SearchIntoTheEditorByTheFindButton)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(5);

}  // namespace
