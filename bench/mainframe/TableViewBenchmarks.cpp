// The table view of the main window on the generated project (1,000 texts,
// 500 codes, 100,000 codings, 2,000 comments): the switch to it with every
// text against every code in its table, and the "All texts" button of its
// table filter, which also hands every text to the comment strip below the
// table and the owners that do not fit to the strip's pop-up. Each runs from
// the user's action until the main window has repainted.
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/utils.h>

#include <list>

#include "data/DocumentRegistry.h"
#include "data/Project.h"
#include "data/Text.h"
#include "filters/FilterData.h"
#include "gui/VnButton.h"
#include "mainframe/MainFrame.h"
#include "mainframe/MainFrameBenchSetup.h"
#include "pins/CommentArea.h"
#include "pins/CommentPopup.h"
#include "pins/CommentSelector.h"
#include "statistics/gui/PaintedCell.h"
#include "statistics/gui/Table.h"
#include "views/TableViewArea.h"
#include "views/ViewArea.h"
#include "views/ViewPanelArea.h"
#include "views/ViewSelector.h"

namespace {

void pump() {
    while (wxTheApp->Pending()) wxTheApp->Dispatch();
    wxTheApp->ProcessIdle();
}

// Runs the event loop until the condition holds (the toolkit paints on its
// own schedule), at most about two seconds.
template <typename Condition>
void pumpUntil(Condition done) {
    for (int i = 0; i < 2000 && !done(); ++i) {
        wxTheApp->Yield(true);
        if (!done()) wxMilliSleep(1);
    }
}

// The main window on the freshly loaded project, the text view shown.
MainFrame* freshWindow() {
    MainFrame* frame = vnbench::mainFrameBenchWindow();
    frame->loadProject(vnbench::mainFrameBenchProject());
    pump();
    frame->getViewSelector()->setSelectedView(ViewId::TEXT);
    pump();
    frame->Update();
    return frame;
}

TableViewArea* tableView(MainFrame* frame) {
    return dynamic_cast<TableViewArea*>(frame->getViewPanelArea()->getView(ViewId::TABLE));
}

void showAll(Table* table, bool withCodes) {
    FilterData filter;
    if (withCodes) filter.setCodes(Project::getActiveProject()->getCodes());
    filter.setTexts(DocumentRegistry::getAllTexts(Project::getActiveProject()));
    table->setFilterData(filter);
}

// From the text view to the table view whose table shows every text against
// every code, until the main window has repainted.
void BM_SwitchToTheFilledTableView(benchmark::State& state) {
    MainFrame* frame = freshWindow();
    ViewSelector* selector = frame->getViewSelector();
    selector->setSelectedView(ViewId::TABLE);
    pump();
    showAll(tableView(frame)->getTextsCodesTable(), true);
    pump();
    frame->Update();
    for (auto _ : state) {
        state.PauseTiming();
        selector->setSelectedView(ViewId::TEXT);
        pump();
        frame->Update();
        const long painted = PaintedCell::drawCalls;
        state.ResumeTiming();
        selector->setSelectedView(ViewId::TABLE);
        frame->Update();
        pump();
        pumpUntil([&] { return PaintedCell::drawCalls != painted; });
    }
}
BENCHMARK(BM_SwitchToTheFilledTableView)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5);

// A click on "All texts" of the texts-by-codes table with an empty filter
// (argument 0) or with every code chosen (1), until the main window has
// repainted; the comment pop-up then holds the texts that the strip has no
// room for.
void BM_AllTextsButtonOfTheTableFilter(benchmark::State& state) {
    MainFrame* frame = freshWindow();
    const bool withCodes = state.range(0) != 0;
    frame->getViewSelector()->setSelectedView(ViewId::TABLE);
    pump();
    TableViewArea* view = tableView(frame);
    Table* table = view->getTextsCodesTable();
    CommentPopup* popup = view->getTextsCodesCommentArea()->getCommentSelector()->getCommentPopup();
    for (auto _ : state) {
        state.PauseTiming();
        FilterData filter;
        if (withCodes) filter.setCodes(Project::getActiveProject()->getCodes());
        table->setFilterData(filter);
        table->updateVisibilities();
        pump();
        frame->Update();
        const long painted = PaintedCell::drawCalls;
        state.ResumeTiming();
        wxCommandEvent click(wxEVT_BUTTON, Table::ALL_TEXTS_ID);
        click.SetEventObject(table->getAllTextsButton());
        table->getAllTextsButton()->GetEventHandler()->ProcessEvent(click);
        frame->Update();
        pump();
        // The strip has painted once the pop-up holds what it has no room
        // for; the table, once its cells painted.
        pumpUntil([&] { return !popup->isEmpty() && (!withCodes || PaintedCell::drawCalls != painted); });
    }
    state.counters["in pop-up"] = static_cast<double>(popup->size());
    state.SetLabel(withCodes ? "with every code" : "without codes");
}
BENCHMARK(BM_AllTextsButtonOfTheTableFilter)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(5);

}  // namespace
