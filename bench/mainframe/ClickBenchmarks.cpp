// Everyday clicks in the main window on the generated project (1,000 texts,
// 500 codes, 100,000 codings, 2,000 comments), each a real click (XTest)
// timed from the moment it is sent until the screen has settled: every
// window has painted what the click brought and no work is left (see
// vnbench::settle). Moving the pointer to the row comes before the timer
// starts. Run on a virtual display:
//   tests/support/own-display build/bench/bench_mainframe --benchmark_filter=Click
#include <benchmark/benchmark.h>
#include <wx/app.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <string>

#include "commands/CommandRegistry.h"
#include "data/Code.h"
#include "data/DocumentRegistry.h"
#include "data/PassageRegistry.h"
#include "data/Project.h"
#include "data/Text.h"
#include "editor/Block.h"
#include "editor/Editor.h"
#include "filters/FilterData.h"
#include "filters/SummaryFilterData.h"
#include "filters/gui/SelectiveFilter.h"
#include "filters/gui/SummaryFilter.h"
#include "mainframe/ClickSupport.h"
#include "mainframe/MainFrame.h"
#include "mainframe/MainFrameBenchSetup.h"
#include "mainframe/RealInput.h"
#include "panels/CodeLabel.h"
#include "panels/CodeManager.h"
#include "panels/TextLabel.h"
#include "panels/TextManager.h"
#include "support/GuiBenchHost.h"
#include "views/SelectiveViewArea.h"
#include "views/SummaryViewArea.h"
#include "views/TextViewArea.h"
#include "views/ViewPanelArea.h"
#include "views/ViewSelector.h"

namespace {

using vnbench::AfterSeries;
using vnbench::scrollToRow;
using vnbench::settle;
using vnbench::showView;
using vnbench::standsInView;
using vnbench::timedClick;

bool shows(Editor* editor, const boost::shared_ptr<Text>& text) {
    return editor && editor->getStartBlock() && !editor->hasNoDocument() &&
           Block::findFirstBlockForDoc(editor->getStartBlock(), text.get()) != nullptr;
}

// One click on a text of the text list shows it in the text view: two texts
// of the list's top in turn (about 2,000 characters each).
void BM_ClickTextInTextList(benchmark::State& state) {
    vnbench::RealInput input;
    if (!input) return state.SkipWithError("no display");
    MainFrame* frame = showView(vnbench::mainFrameBenchProject(), ViewId::TEXT);
    const auto texts = DocumentRegistry::getAllTexts(Project::getActiveProject());
    TextManager* list = MainFrame::getTextManager();
    auto* view = dynamic_cast<TextViewArea*>(frame->getViewPanelArea()->getView(ViewId::TEXT));
    const boost::shared_ptr<Text> pair[2] = {*std::next(texts.begin(), 1), *std::next(texts.begin(), 2)};
    int round = 0;
    AfterSeries afterSeries;
    for (auto _ : state) {
        const boost::shared_ptr<Text>& text = pair[round++ % 2];
        TextLabel* row = list->findTextLabel(text);
        if (!row || !standsInView(row)) return state.SkipWithError("the text's row is out of view");
        const double seconds = timedClick(input, frame, row, [&] { return shows(view->getEditor(), text); }, afterSeries);
        if (seconds < 0) return state.SkipWithError("a clicked text did not show in the text view");
        state.SetIterationTime(seconds);
    }
    afterSeries.report(state);
}
BENCHMARK(BM_ClickTextInTextList)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(5);

// One click on the text of 1,000,000 characters (with 10,000 codings) in the
// text list opens it in the text view; a short text is opened before each
// click (not timed).
void BM_ClickLongTextInTextList(benchmark::State& state) {
    vnbench::RealInput input;
    if (!input) return state.SkipWithError("no display");
    MainFrame* frame = showView(vnbench::mainFrameLongTextProject(), ViewId::TEXT);
    const auto texts = DocumentRegistry::getAllTexts(Project::getActiveProject());
    auto found = std::find_if(texts.begin(), texts.end(),
                              [](const boost::shared_ptr<Text>& t) { return t->getTitle() == L"Long interview"; });
    if (found == texts.end()) return state.SkipWithError("the long text is missing from the project");
    const boost::shared_ptr<Text> longText = *found;
    TextManager* list = MainFrame::getTextManager();
    auto* view = dynamic_cast<TextViewArea*>(frame->getViewPanelArea()->getView(ViewId::TEXT));
    AfterSeries afterSeries;
    for (auto _ : state) {
        list->select(texts.front());
        settle(frame, false);
        // The long text's row (the last of the list), scrolled into view.
        TextLabel* row = list->takeTextLabel(longText);
        if (!row) return state.SkipWithError("the long text has no row");
        scrollToRow(row);
        settle(frame, false);
        row = list->findTextLabel(longText);
        if (!row || !standsInView(row)) return state.SkipWithError("the long text's row is out of view");
        const double seconds = timedClick(input, frame, row, [&] { return shows(view->getEditor(), longText); }, afterSeries);
        if (seconds < 0) return state.SkipWithError("the long text did not show in the text view");
        state.SetIterationTime(seconds);
    }
    afterSeries.report(state);
}
BENCHMARK(BM_ClickLongTextInTextList)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5);

// The code tree's row in view whose code's coding count lies nearest to
// 1,000 (and its count); null when no row is in view.
CodeLabel* rowNearAThousandCodings(int& codings) {
    CodeManager* tree = MainFrame::getCodeManager();
    CodeLabel* best = nullptr;
    int bestDistance = 0;
    for (CodeLabel* label : tree->getRowLabels()) {
        auto code = label->getCode().lock();
        if (!code || !standsInView(label)) continue;
        const int count = PassageRegistry::getCodingCount(code);
        if (!best || std::abs(count - 1000) < bestDistance) {
            best = label;
            bestDistance = std::abs(count - 1000);
            codings = count;
        }
    }
    return best;
}

// One click on a code in the code tree adds it to the selection view's
// filter (side A, empty before each click) and fills the view with its
// codings; on the generated project at the scale in percent.
void clickCodeIntoSelectionView(benchmark::State& state, int percent) {
    vnbench::RealInput input;
    if (!input) return state.SkipWithError("no display");
    MainFrame* frame = showView(vnbench::mainFrameBenchProject(percent), ViewId::SELECTION);
    auto* view = dynamic_cast<SelectiveViewArea*>(frame->getViewPanelArea()->getView(ViewId::SELECTION));
    int codings = 0;
    CodeLabel* row = rowNearAThousandCodings(codings);
    if (!row) return state.SkipWithError("no code row in view");
    const auto code = row->getCode().lock();
    bool filled = true;
    AfterSeries afterSeries;
    for (auto _ : state) {
        view->getFilterA()->setFilterData(FilterData());
        settle(frame, false);
        const double seconds = timedClick(input, frame, row, [&] {
            const auto chosen = view->getFilterA()->getFilterData().getCodes(false);
            return chosen.size() == 1 && chosen.front().lock() == code && view->getEditorA()->getStartBlock() &&
                   !view->getEditorA()->hasNoDocument();
        }, afterSeries);
        filled = seconds >= 0;
        if (!filled) break;
        state.SetIterationTime(seconds);
    }
    view->getFilterA()->setFilterData(FilterData());
    settle(frame, false);
    if (!filled) state.SkipWithError("the click did not fill the selection view with the code");
    state.SetLabel(std::to_string(codings) + " codings");
    afterSeries.report(state);
}
void BM_ClickCodeIntoSelectionView(benchmark::State& state) { clickCodeIntoSelectionView(state, 100); }
BENCHMARK(BM_ClickCodeIntoSelectionView)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(5);
// The same at another scale (the argument, in percent): the code's codings
// stay about as many, the project around them grows.
void BM_ClickCodeIntoSelectionViewAtScale(benchmark::State& state) {
    clickCodeIntoSelectionView(state, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_ClickCodeIntoSelectionViewAtScale)
    ->Arg(300)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(3);

// One click on a code in the code tree makes it the summary view's item
// (the view empty before each click, its coded passages and memos shown);
// on the generated project at the scale in percent.
void clickCodeIntoSummaryView(benchmark::State& state, int percent) {
    vnbench::RealInput input;
    if (!input) return state.SkipWithError("no display");
    MainFrame* frame = showView(vnbench::mainFrameBenchProject(percent), ViewId::SUMMARY);
    auto* view = dynamic_cast<SummaryViewArea*>(frame->getViewPanelArea()->getView(ViewId::SUMMARY));
    int codings = 0;
    CodeLabel* row = rowNearAThousandCodings(codings);
    if (!row) return state.SkipWithError("no code row in view");
    const auto code = row->getCode().lock();
    SummaryFilterData shown;
    shown.showCodings = true;
    shown.showMemos = true;
    bool filled = true;
    AfterSeries afterSeries;
    for (auto _ : state) {
        view->getSummaryFilter()->setData(shown);
        settle(frame, false);
        const double seconds = timedClick(input, frame, row, [&] {
            const auto chosen = view->getSummaryFilter()->getFilterData().getCodes(false);
            return chosen.size() == 1 && chosen.front().lock() == code && view->getEditor()->getStartBlock() &&
                   !view->getEditor()->hasNoDocument();
        }, afterSeries);
        filled = seconds >= 0;
        if (!filled) break;
        state.SetIterationTime(seconds);
    }
    view->getSummaryFilter()->clear();
    settle(frame, false);
    if (!filled) state.SkipWithError("the click did not fill the summary view with the code");
    state.SetLabel(std::to_string(codings) + " codings");
    afterSeries.report(state);
}
void BM_ClickCodeIntoSummaryView(benchmark::State& state) { clickCodeIntoSummaryView(state, 100); }
BENCHMARK(BM_ClickCodeIntoSummaryView)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5);
// The same at another scale (the argument, in percent).
void BM_ClickCodeIntoSummaryViewAtScale(benchmark::State& state) {
    clickCodeIntoSummaryView(state, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_ClickCodeIntoSummaryViewAtScale)
    ->Arg(300)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(3);

}  // namespace
