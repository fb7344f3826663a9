// The table view of the main window on the generated project (1,000 texts,
// 500 codes, 100,000 codings, 2,000 comments; some at ten times that): the
// switch to it with every text against every code in its table, the "All
// texts", "Clear" and "All codes" buttons of its table filter. "All texts"
// also hands every text to the comment strip below the table and the owners
// that do not fit to the strip's pop-up. Each is timed from a real click of
// the mouse until the screen has stopped changing: every window has painted
// what the click brought and no work is left.
#include <benchmark/benchmark.h>
#include <wx/app.h>

#include <list>
#include <string>

#include "commands/CommandRegistry.h"
#include "data/DocumentRegistry.h"
#include "data/Project.h"
#include "data/Text.h"
#include "filters/FilterData.h"
#include "gui/VnButton.h"
#include "mainframe/MainFrame.h"
#include "mainframe/MainFrameBenchSetup.h"
#include "mainframe/RealInput.h"
#include "pins/CommentArea.h"
#include "pins/CommentPopup.h"
#include "pins/CommentSelector.h"
#include "statistics/gui/Table.h"
#include "support/GuiBenchHost.h"
#include "views/SelectorTab.h"
#include "views/TableViewArea.h"
#include "views/ViewArea.h"
#include "views/ViewPanelArea.h"
#include "views/ViewSelector.h"

namespace {

using vnbench::settle;

// The main window on the freshly loaded project at the scale, the text view
// shown.
MainFrame* freshWindow(int percent) {
    const auto& file = vnbench::mainFrameBenchProject(percent);
    MainFrame* frame = vnbench::mainFrameBenchWindow();
    CommandRegistry::setDirty(false);
    frame->loadProject(file);
    settle(frame, false);
    frame->getViewSelector()->setSelectedView(ViewId::TEXT);
    settle(frame, false);
    return frame;
}

TableViewArea* tableView(MainFrame* frame) {
    return dynamic_cast<TableViewArea*>(frame->getViewPanelArea()->getView(ViewId::TABLE));
}

// The table view of a freshly loaded project at the scale, shown.
struct ShownTable {
    MainFrame* frame;
    Table* table;
    CommentPopup* popup;
    std::size_t texts;
    explicit ShownTable(int percent) : frame(freshWindow(percent)) {
        frame->getViewSelector()->setSelectedView(ViewId::TABLE);
        settle(frame, false);
        TableViewArea* view = tableView(frame);
        table = view->getTextsCodesTable();
        popup = view->getTextsCodesCommentArea()->getCommentSelector()->getCommentPopup();
        texts = DocumentRegistry::getAllTexts(Project::getActiveProject()).size();
    }
};

FilterData chosen(bool texts, bool codes) {
    const boost::shared_ptr<Project> project = Project::getActiveProject();
    FilterData filter;
    if (texts) filter.setTexts(DocumentRegistry::getAllTexts(project));
    if (codes) filter.setCodes(project->getCodes());
    return filter;
}

// The filter as the table's own controls would leave it, on a settled screen.
void setFilter(MainFrame* frame, Table* table, const FilterData& filter) {
    table->setFilterData(filter);
    table->updateVisibilities();
    settle(frame, false);
}

SelectorTab* tabOf(ViewSelector* selector, int viewId) {
    for (SelectorTab* tab : selector->getTabs())
        if (tab->GetId() == viewId) return tab;
    return nullptr;
}

// Clicks the button in each iteration after `prepare` and records the time
// to the settled screen; false (and the benchmark marked failed) when a
// click did not arrive or the check after it failed.
template <typename Prepare, typename Check>
bool timeClicks(benchmark::State& state, MainFrame* frame, wxWindow* button, Prepare prepare, Check check) {
    vnbench::RealInput pointer;
    if (!pointer) {
        state.SkipWithError("the display has no XTest extension");
        return false;
    }
    for (auto _ : state) {
        prepare();
        pointer.moveTo(button);
        settle(frame, false);
        const double seconds = vnbench::clickUntilSettled(pointer, frame);
        if (seconds < 0) {
            state.SkipWithError("the click did not arrive");
            return false;
        }
        state.SetIterationTime(seconds);
        if (!check()) {
            state.SkipWithError("the click did not do its work");
            return false;
        }
    }
    return true;
}

// From the text view to the table view whose table shows every text against
// every code, by a click on the view's tab.
void BM_SwitchToTheFilledTableView(benchmark::State& state) {
    MainFrame* frame = freshWindow(100);
    ViewSelector* selector = frame->getViewSelector();
    selector->setSelectedView(ViewId::TABLE);
    settle(frame, false);
    setFilter(frame, tableView(frame)->getTextsCodesTable(), chosen(true, true));
    timeClicks(
        state, frame, tabOf(selector, ViewId::TABLE),
        [&] {
            selector->setSelectedView(ViewId::TEXT);
            settle(frame, false);
        },
        [&] { return selector->getSelectedViewId() == ViewId::TABLE; });
}
BENCHMARK(BM_SwitchToTheFilledTableView)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5);

// A click on "All texts" of the texts-by-codes table with an empty filter
// (first argument 0) or with every code chosen (1), on the project at the
// scale in percent (second argument); the comment pop-up then holds the
// texts that the strip has no room for.
void BM_AllTextsButtonOfTheTableFilter(benchmark::State& state) {
    const bool withCodes = state.range(0) != 0;
    const ShownTable shown(static_cast<int>(state.range(1)));
    MainFrame* frame = shown.frame;
    Table* table = shown.table;
    CommentPopup* popup = shown.popup;
    const std::size_t texts = shown.texts;
    timeClicks(
        state, frame, table->getAllTextsButton(), [&] { setFilter(frame, table, chosen(false, withCodes)); },
        [&] { return table->getFilterData().getTexts().size() == texts && !popup->isEmpty(); });
    state.counters["in pop-up"] = static_cast<double>(popup->size());
    state.SetLabel(std::to_string(texts) + " texts" + (withCodes ? ", every code" : ", no codes"));
}
BENCHMARK(BM_AllTextsButtonOfTheTableFilter)
    ->Args({0, 100})
    ->Args({1, 100})
    ->Args({0, 300})
    ->Args({0, 1000})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(5);

// A click on "Clear" of the texts-by-codes table whose filter holds every
// text, on the project at the scale in percent (the argument); the comment
// strip and its pop-up empty.
void BM_ClearButtonOfTheTableFilter(benchmark::State& state) {
    const ShownTable shown(static_cast<int>(state.range(0)));
    MainFrame* frame = shown.frame;
    Table* table = shown.table;
    CommentPopup* popup = shown.popup;
    timeClicks(
        state, frame, table->getResetButton(), [&] { setFilter(frame, table, chosen(true, false)); },
        [&] { return table->getFilterData().empty() && popup->isEmpty(); });
    state.SetLabel(std::to_string(shown.texts) + " texts");
}
BENCHMARK(BM_ClearButtonOfTheTableFilter)
    ->Arg(100)
    ->Arg(1000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(5);

// A click on "All codes" of the texts-by-codes table whose filter holds
// every text: the full calculation of every text against every code, shown.
void BM_FullCalculationShownByAllCodes(benchmark::State& state) {
    const ShownTable shown(100);
    MainFrame* frame = shown.frame;
    Table* table = shown.table;
    const std::size_t codes = Project::getActiveProject()->getCodes().size();
    timeClicks(
        state, frame, table->getAllCodesButton(), [&] { setFilter(frame, table, chosen(true, false)); },
        [&] { return table->getFilterData().codes.size() == codes; });
}
BENCHMARK(BM_FullCalculationShownByAllCodes)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(5);

}  // namespace
