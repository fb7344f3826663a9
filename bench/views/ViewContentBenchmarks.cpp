// The content of the selection, search and summary views over the generated
// project (1,000 texts, 500 codes, 100,000 codings, 2,000 comments): the
// ordered piece list of one code of about 1,000 codings, AND and NAND of two
// such codes, the whole rebuild into an editor, the search of "und" with and
// without the editor's work (and the status line's repaints), autocoding its
// result and undoing it, the summary's collection, and the relevance tests of
// one new coding while all views are inactive.
#include <boost/make_shared.hpp>
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "support/GuiBenchHost.h"
#include "commands/CommandRegistry.h"
#include "controllers/SearchFilterEditorController.h"
#include "controllers/SelectiveFilterEditorController.h"
#include "controllers/StatusController.h"
#include "controllers/SummaryFilterEditorController.h"
#include "data/Code.h"
#include "data/Coding.h"
#include "data/DocumentRegistry.h"
#include "data/PassageRegistry.h"
#include "data/Project.h"
#include "data/Text.h"
#include "editor/Editor.h"
#include "filters/gui/SearchFilter.h"
#include "filters/gui/SelectiveFilter.h"
#include "filters/gui/SummaryFilter.h"
#include "gui/StatusCtrl.h"
#include "gui/VnTextCtrl.h"
#include "support/ProjectGenerator.h"
#include "utils/PassageOrder.h"

namespace {

using vnbench::GeneratedProject;

using vnbench::pump;

GeneratedProject& project() {
    static GeneratedProject generated = [] {
        GeneratedProject g = vnbench::generateProject(vnbench::GeneratorOptions());
        Project::setActiveProject(g.project);
        return g;
    }();
    return generated;
}

// The codes whose coding counts lie nearest to 1,000.
std::vector<boost::shared_ptr<Code>> codesNearAThousand() {
    static std::vector<boost::shared_ptr<Code>> picked = [] {
        std::vector<std::pair<int, boost::shared_ptr<Code>>> byDistance;
        for (const auto& code : project().codes)
            byDistance.emplace_back(std::abs(PassageRegistry::getCodingCount(code) - 1000), code);
        std::sort(byDistance.begin(), byDistance.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        return std::vector<boost::shared_ptr<Code>>{byDistance[0].second, byDistance[1].second};
    }();
    return picked;
}

struct Host : vnbench::BenchFrame {
    Host() : BenchFrame(wxVERTICAL) {}
};

FilterData chooseCodes(const std::list<boost::shared_ptr<Code>>& codes, CodeFilterOperator op) {
    FilterData data;
    data.setCodes(codes);
    data.codeOperator = op;
    return data;
}

// The fold and the order, without the editor.
void orderedPieces(SelectiveFilterEditorController& controller, const FilterData& data) {
    std::list<boost::shared_ptr<Text>> texts;
    auto pieces = controller.collectSubPassages(data, texts);
    auto ordered = PassageRegistry::orderSubPassages(std::move(pieces), controller.createMemoableSortOrder(texts));
    benchmark::DoNotOptimize(ordered);
}

void BM_SelectionOfOneCodeOrderedPieces(benchmark::State& state) {
    SelectiveFilterEditorController controller;
    const auto code = codesNearAThousand()[0];
    state.counters["codings"] = PassageRegistry::getCodingCount(code);
    const FilterData data = chooseCodes({code}, CodeFilterOperator::OR);
    for (auto _ : state) orderedPieces(controller, data);
}
BENCHMARK(BM_SelectionOfOneCodeOrderedPieces)->Unit(benchmark::kMillisecond);

void BM_SelectionOfTwoCodesOrderedPieces(benchmark::State& state) {
    SelectiveFilterEditorController controller;
    const auto codes = codesNearAThousand();
    const FilterData data = chooseCodes({codes[0], codes[1]}, static_cast<CodeFilterOperator>(state.range(0)));
    for (auto _ : state) orderedPieces(controller, data);
}
BENCHMARK(BM_SelectionOfTwoCodesOrderedPieces)
    ->Arg(static_cast<int>(CodeFilterOperator::AND))
    ->Arg(static_cast<int>(CodeFilterOperator::NAND))
    ->Unit(benchmark::kMillisecond);

void BM_SelectionOfOneCodeWholeRebuild(benchmark::State& state) {
    project();
    Host host;
    auto* filter = host.add(SelectiveFilter::create(host.frame, "A"), 0);
    auto* editor = host.add(new Editor(host.frame, 276), 1);
    SelectiveFilterEditorController controller;
    controller.setEditor(editor);
    controller.setFilter(filter);
    filter->setFilterData(chooseCodes({codesNearAThousand()[0]}, CodeFilterOperator::OR));
    for (auto _ : state) {
        controller.buildEditorContent(false);
        pump();
    }
}
BENCHMARK(BM_SelectionOfOneCodeWholeRebuild)->Unit(benchmark::kMillisecond);

struct SearchHost {
    Host host;
    SearchFilter* filter = nullptr;
    Editor* editor = nullptr;
    SearchFilterEditorController controller;
    SearchHost() {
        project();
        filter = host.add(new SearchFilter(host.frame), 0);
        editor = host.add(new Editor(host.frame, 274), 1);
        controller.setSearchFilter(filter);
        controller.setEditor(editor);
        filter->getInputCtrl()->getTextCtrl()->SetValue("und");
        pump();
    }
};

// Scope, document search, keys and sort: the search without the editor.
void BM_SearchUndWithoutTheEditor(benchmark::State& state) {
    SearchHost search;
    for (auto _ : state) {
        std::list<boost::shared_ptr<Memoable>> scope;
        std::list<boost::shared_ptr<Memoable>> sortOrder;
        SearchFilterEditorController::buildScope(*search.filter, scope, sortOrder);
        const auto found = DocumentRegistry::find(scope, L"und", SearchMode::NONE, Project::getActiveProject());
        PassageOrder order(sortOrder);
        std::vector<std::pair<PassageIndex, boost::shared_ptr<Passage>>> hits;
        for (const auto& [document, ranges] : found)
            for (const Range& range : ranges) {
                auto hit = boost::make_shared<DocRange>(document, range);
                hits.emplace_back(order.getPassageIndex(hit), hit);
            }
        std::stable_sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        state.counters["hits"] = static_cast<double>(hits.size());
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BM_SearchUndWithoutTheEditor)->Unit(benchmark::kMillisecond);

// The whole search into the editor, from the start to the editor's last paint
// of the result, with the repaints of a status line that shows its progress
// counted per search.
void BM_SearchUndWhole(benchmark::State& state) {
    SearchHost search;
    auto* status = search.host.add(new StatusCtrl(search.host.frame, wxID_ANY, -1), 0);
    // Coloured as the main window colours its status line.
    status->SetBackgroundColour(wxColour(36, 36, 36));
    status->SetForegroundColour(wxColour(200, 200, 200));
    search.host.frame->Layout();
    pump();
    StatusController::getInstance().addStatusCtrl(status);
    int repaints = 0;
    status->Bind(wxEVT_PAINT, [&repaints](wxPaintEvent& event) {
        ++repaints;
        event.Skip();
    });
    int editorPaints = 0;
    search.editor->Bind(wxEVT_PAINT, [&editorPaints](wxPaintEvent& event) {
        ++editorPaints;
        event.Skip();
    });
    for (auto _ : state) {
        const int paintsBefore = editorPaints;
        const auto start = std::chrono::steady_clock::now();
        search.filter->startSearch();
        // Until the editor has painted the result and nothing is left to do;
        // when the editor painted before the search returned (its yields let
        // paints through), no later paint needs to come.
        const bool paintedAlready = editorPaints != paintsBefore;
        const vnbench::Settled settled = vnbench::settle(search.host.frame, !paintedAlready);
        state.SetIterationTime(std::chrono::duration<double>(settled.end - start).count());
        if (editorPaints == paintsBefore) state.SkipWithError("the editor did not paint the result");
    }
    StatusController::getInstance().removeStatusCtrl(status);
    state.counters["hits"] = search.filter->getResultCount();
    state.counters["passages"] = search.filter->getPassageCount();
    state.counters["status_repaints"] = benchmark::Counter(repaints, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SearchUndWhole)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// Autocoding the shown result of "und" (4,691 passages, one undo step) and
// undoing it: the whole step is timed, each half with the events it leaves
// for the event loop; the halves are counted apart as well.
void BM_Autocode4691UndPassagesAndUndo(benchmark::State& state) {
    SearchHost search;
    search.filter->startSearch();
    pump();
    double autocodeSeconds = 0;
    double undoSeconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        search.controller.onAutocode(SearchFilterActionSlotData{search.filter});
        pump();
        const auto coded = std::chrono::steady_clock::now();
        CommandRegistry::undo(Project::getActiveProject());
        pump();
        const auto undone = std::chrono::steady_clock::now();
        autocodeSeconds += std::chrono::duration<double>(coded - start).count();
        undoSeconds += std::chrono::duration<double>(undone - coded).count();
    }
    state.counters["autocode_ms"] = benchmark::Counter(autocodeSeconds * 1000.0, benchmark::Counter::kAvgIterations);
    state.counters["undo_ms"] = benchmark::Counter(undoSeconds * 1000.0, benchmark::Counter::kAvgIterations);
    state.counters["passages"] = search.filter->getPassageCount();
}
BENCHMARK(BM_Autocode4691UndPassagesAndUndo)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SummaryOfOneCodeCollectAndOrder(benchmark::State& state) {
    SummaryFilterEditorController controller;
    SummaryFilterData data;
    data.setCodes(std::list<boost::shared_ptr<Code>>{codesNearAThousand()[0]});
    data.showCodings = true;
    data.showMemos = true;
    for (auto _ : state) benchmark::DoNotOptimize(controller.collectSummary(data));
}
BENCHMARK(BM_SummaryOfOneCodeCollectAndOrder)->Unit(benchmark::kMillisecond);

// One new coding while every view is inactive: the relevance tests of the
// two selection sides and the summary, no rebuild.
void BM_InactiveViewsOneNewCoding(benchmark::State& state) {
    project();
    Host host;
    const auto codes = codesNearAThousand();
    auto* filterA = host.add(SelectiveFilter::create(host.frame, "A"), 0);
    auto* filterB = host.add(SelectiveFilter::create(host.frame, "B"), 0);
    auto* summaryFilter = host.add(SummaryFilter::create(host.frame), 0);
    auto* editorA = host.add(new Editor(host.frame, 276), 1);
    auto* editorB = host.add(new Editor(host.frame, 277), 1);
    auto* summaryEditor = host.add(new Editor(host.frame, 282), 1);
    SelectiveFilterEditorController sideA;
    SelectiveFilterEditorController sideB;
    SummaryFilterEditorController summary;
    sideA.setEditor(editorA);
    sideA.setFilter(filterA);
    sideB.setEditor(editorB);
    sideB.setFilter(filterB);
    summary.setEditor(summaryEditor);
    summary.setSummaryFilter(summaryFilter);
    filterA->setFilterData(chooseCodes({codes[0]}, CodeFilterOperator::OR));
    filterB->setFilterData(chooseCodes({codes[1]}, CodeFilterOperator::OR));
    SummaryFilterData summaryData;
    summaryData.setCodes(std::list<boost::shared_ptr<Code>>{codes[0]});
    summaryFilter->setData(summaryData);
    auto coding = PassageRegistry::create(project().texts[0], Range(0, 5), codes[0]);
    for (auto _ : state) {
        sideA.afterInsertPassage(coding.get());
        sideB.afterInsertPassage(coding.get());
        summary.afterInsertPassage(coding.get());
    }
}
BENCHMARK(BM_InactiveViewsOneNewCoding)->Unit(benchmark::kMicrosecond);

}  // namespace
