// Everyday clicks in the main window on the generated project (1,000 texts,
// 500 codes, 100,000 codings, 2,000 comments), each a real click (XTest)
// timed from the moment it is sent until the screen has settled: every
// window has painted what the click brought and no work is left (see
// vnbench::settle). Moving the pointer to the row comes before the timer
// starts. Run on a virtual display:
//   tests/support/own-display build/bench/bench_mainframe --benchmark_filter=Click
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/scrolwin.h>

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

using vnbench::settle;

// The main window with the project file loaded and the view shown.
MainFrame* showView(const boost::filesystem::path& file, int view) {
    MainFrame* frame = vnbench::mainFrameBenchWindow();
    CommandRegistry::setDirty(false);
    frame->loadProject(file);
    frame->getViewSelector()->setSelectedView(view);
    settle(frame, false);
    return frame;
}

bool shows(Editor* editor, const boost::shared_ptr<Text>& text) {
    return editor && editor->getStartBlock() && !editor->hasNoDocument() &&
           Block::findFirstBlockForDoc(editor->getStartBlock(), text.get()) != nullptr;
}

// Whether the whole row stands inside the visible part of its list (its
// parent, the list's scrolled rows).
bool standsInView(wxWindow* row) {
    const wxWindow* rows = row->GetParent();
    return row->IsShownOnScreen() && rows &&
           wxRect(rows->GetScreenPosition(), rows->GetClientSize())
               .Contains(wxRect(row->GetScreenPosition(), row->GetSize()));
}

// Scrolls the list's rows so that the row stands at the top of the view, or
// as far down as the list goes.
void scrollToRow(wxWindow* row) {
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
// did not get done. The pointer comes to rest on the window first (its hover
// is not timed), and the click waits out the double-click time of the one
// before, so that each is a click of its own.
double timedClick(vnbench::RealInput& input, MainFrame* frame, wxWindow* target, const std::function<bool()>& done,
                  AfterSeries& afterSeries) {
    input.moveTo(target);
    settle(frame, false);
    double ownWork = -1;
    const double seconds = vnbench::clickUntilSettled(input, frame, done, &ownWork);
    if (seconds >= 0 && ownWork < 0) return -1;
    afterSeries.sum += ownWork;
    ++afterSeries.clicks;
    return seconds;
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
// codings.
void BM_ClickCodeIntoSelectionView(benchmark::State& state) {
    vnbench::RealInput input;
    if (!input) return state.SkipWithError("no display");
    MainFrame* frame = showView(vnbench::mainFrameBenchProject(), ViewId::SELECTION);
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
BENCHMARK(BM_ClickCodeIntoSelectionView)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(5);

// One click on a code in the code tree makes it the summary view's item
// (the view empty before each click, its coded passages and memos shown).
void BM_ClickCodeIntoSummaryView(benchmark::State& state) {
    vnbench::RealInput input;
    if (!input) return state.SkipWithError("no display");
    MainFrame* frame = showView(vnbench::mainFrameBenchProject(), ViewId::SUMMARY);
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
BENCHMARK(BM_ClickCodeIntoSummaryView)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5);

}  // namespace
