// Filling an editor with many passages, as the selection, search, summary
// and group views fill theirs: each passage added by itself and the whole
// laid out once, and the same passages put into the off-screen buffer and
// flushed over the shown ones; and many memo boxes opened in a text shown
// whole. The argument is the number of passages (memo boxes), so that the
// growth shows. Run on a virtual display from a Release build:
//   tests/support/own-display build/bench/bench_editor --benchmark_filter=Fill
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "data/Text.h"
#include "editor/EditorBenchSupport.h"

namespace {

using vnbench::EditorBench;

// A text of paragraphs of 150 to 450 characters with room for `passages`
// of them, and for each of its first `passages` paragraphs its first 60
// characters (apart, so that no two passages join).
struct PassageBench {
    EditorBench bench;
    std::vector<std::pair<int, int>> passages;
    PassageBench(int count, int comments)
        : bench(vnbench::editorTextOptions(count * 320, 0, comments), false) {
        const std::wstring& content = bench.text()->getContent();
        std::size_t from = 0;
        while (static_cast<int>(passages.size()) < count && from < content.size()) {
            const std::size_t end = std::min(content.find(L'\u2029', from), content.size());
            if (end > from + 1)
                passages.emplace_back(static_cast<int>(from),
                                      static_cast<int>(std::min<std::size_t>(60, end - from - 1)));
            from = end + 1;
        }
    }
    void addAll(bool toBuffer) {
        for (const auto& [start, length] : passages)
            bench.editor->addText(bench.text(), start, length, toBuffer, nullptr);
    }
};

PassageBench& passagesFor(int count, int comments) {
    static PassageBench* made = nullptr;
    static std::pair<int, int> madeFor;
    if (!made || madeFor != std::make_pair(count, comments)) {
        delete made;
        made = new PassageBench(count, comments);
        madeFor = {count, comments};
    }
    return *made;
}

// Each passage added by itself to the emptied editor, then laid out.
void BM_FillPassagesOneByOne(benchmark::State& state) {
    PassageBench& fill = passagesFor(static_cast<int>(state.range(0)), 0);
    Editor* editor = fill.bench.editor;
    for (auto _ : state) {
        editor->clear();
        fill.addAll(false);
        editor->renderAll(true, wxString());
    }
    state.SetLabel(std::to_string(fill.passages.size()) + " passages");
}
BENCHMARK(BM_FillPassagesOneByOne)
    ->Arg(2000)
    ->Arg(6000)
    ->Arg(18000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3);

// The same passages shown and laid out, put into the buffer again and
// flushed over the shown ones (as a view that keeps its state rebuilds).
void BM_FillPassagesThroughBuffer(benchmark::State& state) {
    PassageBench& fill = passagesFor(static_cast<int>(state.range(0)), 0);
    Editor* editor = fill.bench.editor;
    editor->clear();
    fill.addAll(false);
    editor->renderAll(true, wxString());
    for (auto _ : state) {
        fill.addAll(true);
        editor->flushBuffer(wxString());
        editor->renderAll(true, wxString());
    }
    state.SetLabel(std::to_string(fill.passages.size()) + " passages");
}
BENCHMARK(BM_FillPassagesThroughBuffer)
    ->Arg(2000)
    ->Arg(6000)
    ->Arg(18000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3);

// A text shown whole and laid out with one comment for about every third
// paragraph: all their memo boxes opened (and closed again, not timed).
void BM_FillMemoBoxes(benchmark::State& state) {
    const int boxes = static_cast<int>(state.range(0));
    PassageBench& fill = passagesFor(boxes * 3, boxes);
    Editor* editor = fill.bench.editor;
    editor->clear();
    editor->setShowMemos(false);
    fill.bench.showText();
    fill.bench.layOutAll();
    for (auto _ : state) {
        editor->setShowMemos(true);
        state.PauseTiming();
        editor->setShowMemos(false);
        editor->renderAll(true, wxString());
        state.ResumeTiming();
    }
    state.SetLabel(std::to_string(fill.bench.generated.comments.size()) + " comments");
}
BENCHMARK(BM_FillMemoBoxes)
    ->Arg(700)
    ->Arg(2000)
    ->Arg(6000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3);

}  // namespace
