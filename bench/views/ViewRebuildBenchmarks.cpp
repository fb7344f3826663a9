// A view that keeps its editor and rebuilds it with unchanged content: the
// selection view over one text of 1,000,000 characters (its 10,000 codings
// and 200 comments shown) rebuilt with the same selection. Run on a virtual
// display:
//   tests/support/own-display build/bench/bench_views --benchmark_filter=Rebuilt
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>

#include <chrono>
#include <unordered_set>

#include "controllers/SelectiveFilterEditorController.h"
#include "data/Project.h"
#include "data/Text.h"
#include "editor/Block.h"
#include "editor/Editor.h"
#include "editor/EditorBenchSupport.h"
#include "filters/gui/SelectiveFilter.h"
#include "support/GuiBenchHost.h"
#include "support/ProjectGenerator.h"

namespace {

// Counts the editor's paints.
class CountingEditor : public Editor {
public:
    using Editor::Editor;
    int paints = 0;

    void draw() override {
        ++paints;
        Editor::draw();
    }
};

std::unordered_set<Block*> blocksOf(Editor* editor) {
    std::unordered_set<Block*> out;
    for (Block* b = editor->getStartBlock(); b; b = b->getNextBlock()) out.insert(b);
    return out;
}

// Argument 1: the view is shown, and the time runs to the editor's last
// paint. Argument 0: the view is not shown (its editor has no width yet, as
// in a view that was never opened), and the time runs until the rebuild and
// the events it left are done.
void BM_SelectionViewRebuiltUnchanged1MB(benchmark::State& state) {
    const bool shownView = state.range(0) == 1;
    const boost::shared_ptr<Project> before = Project::getActiveProject();
    vnbench::GeneratedProject generated = vnbench::generateProject(vnbench::editorTextOptions());
    {
        vnbench::BenchFrame host(wxVERTICAL, wxSize(1100, 900));
        auto* filter = host.add(SelectiveFilter::create(host.frame, "A"), 0);
        CountingEditor* editor = nullptr;
        if (shownView) {
            editor = host.add(new CountingEditor(host.frame, 276), 1);
        } else {
            editor = new CountingEditor(host.frame, 276, wxDefaultPosition, wxSize(0, 0));
            editor->Hide();
        }
        SelectiveFilterEditorController controller;
        controller.setEditor(editor);
        controller.setFilter(filter);
        FilterData data;
        data.setTexts(std::list<boost::shared_ptr<Text>>{generated.texts.front()});
        // The filter's change builds the content.
        filter->setFilterData(data);
        vnbench::settle(host.frame, shownView);
        std::unordered_set<Block*> shown = blocksOf(editor);
        state.counters["blocks"] = static_cast<double>(shown.size());
        int kept = 0;
        for (auto _ : state) {
            const int paints = editor->paints;
            const auto start = std::chrono::steady_clock::now();
            controller.buildEditorContent(true);
            const vnbench::Settled settled = vnbench::settle(host.frame, shownView);
            state.SetIterationTime(std::chrono::duration<double>(settled.end - start).count());
            if (shownView && editor->paints == paints)
                state.SkipWithError("the editor did not paint the rebuilt content");
            // Blocks the rebuild took over (new ones were made while the old
            // ones still lived, so an address is never taken twice).
            const std::unordered_set<Block*> now = blocksOf(editor);
            for (Block* b : now) kept += static_cast<int>(shown.count(b));
            shown = now;
        }
        state.counters["kept_blocks"] = benchmark::Counter(kept, benchmark::Counter::kAvgIterations);
    }
    vnbench::discardProject(generated);
    Project::setActiveProject(before);
}
BENCHMARK(BM_SelectionViewRebuiltUnchanged1MB)
    ->ArgName("shown")
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5);

}  // namespace
