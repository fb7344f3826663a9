// The side panels over the generated project (500 codes, 100,000 codings,
// 1,000 texts): building the code tree with its counts, refreshing counts
// after one coding and after deleting a code's codings as one bundle,
// collapsing and expanding a branch, and building the text list.
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>

#include <malloc.h>

#include <algorithm>

#include "support/GuiBenchHost.h"
#include "commands/CommandRegistry.h"
#include "commands/PassageCommand.h"
#include "data/Code.h"
#include "data/PassageRegistry.h"
#include "data/Project.h"
#include "data/Text.h"
#include "data/ProjectRegistry.h"
#include "panels/CodeLabel.h"
#include "panels/CodeManager.h"
#include "panels/TextManager.h"
#include "support/ProjectGenerator.h"

namespace {

using vnbench::GeneratedProject;

using vnbench::pump;

// One generated project, active while the benchmarks run.
GeneratedProject& project() {
    static GeneratedProject generated = [] {
        GeneratedProject g = vnbench::generateProject();
        Project::setActiveProject(g.project);
        return g;
    }();
    return generated;
}

// The frame of a side panel: the panels' width in the main window, the
// panel laid out over the frame's client area as there.
struct Host : vnbench::BenchFrame {
    Host() : vnbench::BenchFrame(wxHORIZONTAL, wxSize(360, 900)) {}
    CodeManager* codeTree() {
        auto* tree = add(new CodeManager(frame));
        pump();
        return tree;
    }
};

boost::shared_ptr<Code> mostUsedCode() {
    boost::shared_ptr<Code> best;
    int most = -1;
    for (const auto& code : project().codes) {
        const int n = PassageRegistry::getCodingCount(code);
        if (n > most) {
            most = n;
            best = code;
        }
    }
    return best;
}

boost::shared_ptr<Code> firstBranch() {
    for (const auto& code : project().project->getRootCode()->getChildren())
        if (code->hasChildren()) return code;
    return {};
}

void BM_CodeTreeInit(benchmark::State& state) {
    project();
    Host host;
    auto* tree = host.codeTree();
    for (auto _ : state) {
        state.PauseTiming();
        tree->clear();
        pump();
        state.ResumeTiming();
        tree->init();
    }
    state.counters["rows"] = static_cast<double>(tree->getRowCodes().size());
}
BENCHMARK(BM_CodeTreeInit)->Unit(benchmark::kMillisecond)->Iterations(8);

void BM_CountRefreshAfterOneCoding(benchmark::State& state) {
    auto& generated = project();
    Host host;
    auto* tree = host.codeTree();
    const auto code = mostUsedCode();
    const auto text = generated.texts.front();
    for (auto _ : state) {
        PassageCommand::createNewCodingCommand(text, Range(3, 1), code)->execute();
        state.PauseTiming();
        CommandRegistry::undo(generated.project);
        state.ResumeTiming();
    }
    (void)tree;
}
BENCHMARK(BM_CountRefreshAfterOneCoding)->Unit(benchmark::kMillisecond)->Iterations(50);

// Deletes the most used code's codings as one bundle per run, undone after
// each run outside the timing. With `warmUp`, one untimed delete and undo
// come first: undo re-inserts the generator's overlapping codings merged, so
// every timed run deletes the same, smaller set, and each discards the undone
// delete of the run before.
void deleteMostUsedCodesCodings(benchmark::State& state, bool warmUp) {
    auto& generated = project();
    Host host;
    auto* tree = host.codeTree();
    const auto code = mostUsedCode();
    if (warmUp) {
        tree->deleteCodings(code);
        CommandRegistry::undo(generated.project);
    }
    state.counters["codings"] = PassageRegistry::getCodingCount(code);
    for (auto _ : state) {
        tree->deleteCodings(code);
        state.PauseTiming();
        CommandRegistry::undo(generated.project);
        state.ResumeTiming();
    }
}

// The first delete of the code's codings in the process: its codings, their
// registry entries and index filings are cold, and the allocator has no freed
// commands to reuse. One run per process (run the program several times for a
// spread); it must come before every other delete of the code.
void BM_DeleteMostUsedCodesCodingsFirst(benchmark::State& state) { deleteMostUsedCodesCodings(state, false); }
BENCHMARK(BM_DeleteMostUsedCodesCodingsFirst)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(1);

// Later deletes of the same code's codings.
void BM_DeleteMostUsedCodesCodings(benchmark::State& state) { deleteMostUsedCodesCodings(state, true); }
BENCHMARK(BM_DeleteMostUsedCodesCodings)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_CollapseAndExpandTopLevelBranch(benchmark::State& state) {
    project();
    Host host;
    auto* tree = host.codeTree();
    const auto branch = firstBranch();
    for (auto _ : state) {
        tree->expandFromNode(branch, false);
        tree->expandFromNode(branch, true);
    }
}
BENCHMARK(BM_CollapseAndExpandTopLevelBranch)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_TextListInit(benchmark::State& state) {
    project();
    Host host;
    auto* list = host.add(TextManager::create(host.frame, wxID_ANY));
    pump();
    for (auto _ : state) {
        state.PauseTiming();
        list->clear();
        pump();
        state.ResumeTiming();
        list->init();
    }
    state.counters["rows"] = static_cast<double>(list->getRowCount());
    state.counters["row windows"] = static_cast<double>(list->getTextLabels().size());
}
BENCHMARK(BM_TextListInit)->Unit(benchmark::kMillisecond)->Iterations(5);

// The heap a new text list takes for the generated project's texts once it
// is filled and painted: the bytes malloc counts in use (the toolkit's
// windows, their signal closures and slices included).
void BM_TextListHeap(benchmark::State& state) {
    project();
    double grown = 0;
    size_t windows = 0;
    for (auto _ : state) {
        // A frame of its own each time: the lists do not share it.
        Host host;
        pump();
        const size_t before = mallinfo2().uordblks;
        auto* list = host.add(TextManager::create(host.frame, wxID_ANY));
        list->init();
        vnbench::settle(list);
        grown = static_cast<double>(mallinfo2().uordblks) - static_cast<double>(before);
        windows = list->GetChildren().size() + list->getRowsPanel()->GetChildren().size();
    }
    state.counters["heap_MiB"] = grown / (1024.0 * 1024.0);
    state.counters["windows"] = static_cast<double>(windows);
}
BENCHMARK(BM_TextListHeap)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

}  // namespace
