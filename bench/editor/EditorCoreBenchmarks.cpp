// Layout, painting and token measuring of the editor over one large text.
// Run on a virtual display from a Release build:
//   tests/support/own-display build/bench/bench_editor
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "editor/EditorBenchSupport.h"
#include "editor/StyledText.h"
#include "editor/TokenMeasureCache.h"

namespace {

using vnbench::EditorBench;

// The default project (1,000,000 characters, 10,000 codings, 200 comments),
// generated once and shared by the benchmarks below. Shared set-ups live
// until the process ends (the toolkit is gone before static destructors).
EditorBench& largeText() {
    static EditorBench* bench = new EditorBench();
    return *bench;
}

// One paragraph of 100,000 characters with 1,000 codings.
EditorBench& longParagraph() {
    static EditorBench* bench = [] {
        vnbench::GeneratorOptions options = vnbench::editorTextOptions(100000, 1000, 0);
        options.minParagraphLength = options.maxParagraphLength = 200000;
        return new EditorBench(options);
    }();
    return *bench;
}

// Fresh blocks with nothing measured, then the full layout; with argument 0
// no word has been measured before either, with 1 every word has.
void BM_FirstFullLayout(benchmark::State& state) {
    EditorBench& bench = largeText();
    for (auto _ : state) {
        state.PauseTiming();
        bench.showText();
        if (state.range(0) == 0) TokenMeasureCache::get().clear();
        state.ResumeTiming();
        bench.layOutAll();
    }
}
BENCHMARK(BM_FirstFullLayout)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

// The full layout of a text of 20,000,000 characters without codings, as
// the text view lays it out when it opens (every word measured before).
void BM_FullLayoutOfLongText(benchmark::State& state) {
    static EditorBench* bench = new EditorBench(vnbench::editorTextOptions(20000000, 0, 0));
    for (auto _ : state) {
        state.PauseTiming();
        bench->showText();
        state.ResumeTiming();
        bench->layOutAll();
    }
}
BENCHMARK(BM_FullLayoutOfLongText)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

// A text of `megabytes` million characters whose every paragraph begins with
// a bold name, as an interview transcript does: the stylings set one by one
// as the project loader sets them, without notifications (timed), then the full layout (timed
// apart, in the "layout_ms" counter).
void BM_StyledLongText(benchmark::State& state) {
    const int megabytes = static_cast<int>(state.range(0));
    EditorBench bench(vnbench::editorTextOptions(megabytes * 1000000, 0, 0), false);
    const boost::shared_ptr<Text> text = bench.text();
    std::vector<int> starts{0};
    const std::wstring& content = text->getContent();
    for (std::size_t at = content.find(L'\u2029'); at != std::wstring::npos; at = content.find(L'\u2029', at + 1))
        starts.push_back(static_cast<int>(at) + 1);
    for (auto _ : state) {
        state.PauseTiming();
        text->removeStylings(Range(0, text->getContentLength()));
        text->setInfoOnUpdate(false);
        state.ResumeTiming();
        for (int start : starts) text->insertStyling(Range(start, 5), Style::BOLD);
        state.PauseTiming();
        text->setInfoOnUpdate(true);
        bench.showText();
        const auto began = std::chrono::steady_clock::now();
        bench.layOutAll();
        state.counters["layout_ms"] =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
        state.counters["runs"] = static_cast<double>(starts.size());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StyledLongText)->Arg(2)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

// One zoom step (alternately up and down) to a size of which no word has
// been measured: every token is measured again.
void BM_LayoutAfterZoomStep(benchmark::State& state) {
    EditorBench& bench = largeText();
    double step = 0.2;
    for (auto _ : state) {
        state.PauseTiming();
        TokenMeasureCache::get().clear();
        state.ResumeTiming();
        bench.editor->doZoom(step);
        step = -step;
    }
}
BENCHMARK(BM_LayoutAfterZoomStep)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(6);

// A width change (alternately 1000 and 900 pixels): the measurements stay,
// the lines are broken again. The toolkit may handle the size event within
// SetSize or later; either way the one layout it causes is timed.
void BM_LayoutAfterWidthChange(benchmark::State& state) {
    EditorBench& bench = largeText();
    bool narrow = true;
    for (auto _ : state) {
        const wxSize size(narrow ? vnbench::EDITOR_BENCH_WIDTH - 100 : vnbench::EDITOR_BENCH_WIDTH,
                          vnbench::EDITOR_BENCH_HEIGHT);
        const int layouts = bench.editor->getLayoutCount();
        bench.editor->SetSize(size);
        wxSizeEvent event(size, bench.editor->GetId());
        event.SetEventObject(bench.editor);
        bench.editor->onSize(event);
        state.PauseTiming();
        const int done = bench.editor->getLayoutCount() - layouts;
        vnbench::pumpEditorEvents(5);
        narrow = !narrow;
        if (done != 1 || bench.editor->getLayoutCount() - layouts != 1) {
            state.SkipWithError("a width change must cause exactly one layout");
            break;
        }
        state.ResumeTiming();
    }
    bench.editor->SetSize(vnbench::EDITOR_BENCH_WIDTH, vnbench::EDITOR_BENCH_HEIGHT);
    vnbench::pumpEditorEvents(20);
}
BENCHMARK(BM_LayoutAfterWidthChange)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(6);

// A full-view paint at the start, middle and end of the text (0, 50 and
// 100 per cent of the scroll range).
void BM_PaintView(benchmark::State& state) {
    EditorBench& bench = largeText();
    bench.scrollToFraction(state.range(0) / 100.0);
    for (auto _ : state) bench.paint();
}
BENCHMARK(BM_PaintView)->Arg(0)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);

// The same with a search term of many hits.
void BM_PaintViewWithSearch(benchmark::State& state) {
    EditorBench& bench = largeText();
    bench.editor->setSearchString(L"und", SearchMode::NONE);
    bench.scrollToFraction(state.range(0) / 100.0);
    for (auto _ : state) bench.paint();
    bench.editor->setSearchString(std::wstring(), SearchMode::NONE);
}
BENCHMARK(BM_PaintViewWithSearch)->Arg(0)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);

// A full-view paint inside one 100,000-character paragraph with 1,000
// codings.
void BM_PaintInsideLongParagraph(benchmark::State& state) {
    EditorBench& bench = longParagraph();
    bench.scrollToFraction(state.range(0) / 100.0);
    for (auto _ : state) bench.paint();
}
BENCHMARK(BM_PaintInsideLongParagraph)->Arg(0)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);

// Measuring a styled text of n characters after one of which no token
// matches (other words): every token is measured, none taken over.
void BM_SetContentNothingMatches(benchmark::State& state) {
    const int length = static_cast<int>(state.range(0));
    vnbench::GeneratorOptions options = vnbench::editorTextOptions(length, 0, 0);
    options.minParagraphLength = options.maxParagraphLength = 2 * length;
    EditorBench bench(options, false);
    const boost::shared_ptr<Text> text = bench.text();
    const Range all(0, text->getContentLength());
    wxFont font = *wxNORMAL_FONT;
    for (auto _ : state) {
        state.PauseTiming();
        // The earlier tokens: the text with every letter shifted, so no
        // word is left as it was.
        StyledText earlier(text.get(), all, &font, false, 1.4);
        for (auto& token : earlier.getTokens()) {
            wxString shifted;
            for (wxUniChar c : token->text) shifted += wxUniChar(c.GetValue() + 1);
            token->resetText(shifted);
            token->width = 10;
            token->height = 10;
        }
        StyledText fresh(text.get(), all, &font, false, 1.4);
        state.ResumeTiming();
        earlier.setContent(&bench.dc, fresh);
    }
    state.SetComplexityN(length);
}
BENCHMARK(BM_SetContentNothingMatches)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Complexity(benchmark::oN);

}  // namespace
