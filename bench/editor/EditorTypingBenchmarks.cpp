// Typing and double-click selection at the top and at the end of a long text
// of short paragraphs, shown whole in a 1000 x 800 editor: real keys and
// clicks (XTest), each timed from the moment it is sent until the screen has
// settled (the editor has painted what it brought and no work is left; a
// keystroke includes the wait for the typing buffer's tick, a double click
// the wait that tells it from a triple click). The argument is the text's
// length in MB. Run on a virtual display:
//   tests/support/own-display build/bench/bench_editor --benchmark_filter=Typing
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>

#include <chrono>
#include <string>

#include "data/Text.h"
#include "editor/Editor.h"
#include "mainframe/RealInput.h"
#include "support/GuiBenchHost.h"
#include "support/ProjectGenerator.h"

namespace {

using vnbench::settle;

constexpr int WIDTH = 1000;
constexpr int HEIGHT = 800;

// The project of one text of `megabytes` million characters in paragraphs
// of 30 to 120 characters, without codings or comments; the last one asked
// for is kept (the sizes are run one after the other).
vnbench::GeneratedProject& shortParagraphsProject(int megabytes) {
    static vnbench::GeneratedProject generated;
    static int made = 0;
    if (made != megabytes) {
        if (generated.project) vnbench::discardProject(generated);
        vnbench::GeneratorOptions options;
        options.texts = 1;
        options.textLength = megabytes * 1000000;
        options.minParagraphLength = 30;
        options.maxParagraphLength = 120;
        options.codes = 10;
        options.topLevelCodes = 5;
        options.maxDepth = 2;
        options.codings = 0;
        options.comments = 0;
        generated = vnbench::generateProject(options);
        made = megabytes;
    }
    return generated;
}

// A shown editor over the whole text, laid out, active, focused and with the
// pointer resting on it, its caret at `position` and scrolled into view.
struct TypingEditor {
    wxFrame* frame = nullptr;
    Editor* editor = nullptr;
    boost::shared_ptr<Text> text;
    TypingEditor(const boost::shared_ptr<Text>& shown, bool atEnd, vnbench::RealInput& input) : text(shown) {
        frame = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), wxDefaultSize);
        frame->SetClientSize(WIDTH, HEIGHT);
        editor = new Editor(frame, wxID_ANY, wxPoint(0, 0), wxSize(WIDTH, HEIGHT));
        frame->Show();
        vnbench::pump();
        editor->SetSize(WIDTH, HEIGHT);
        editor->addText(text, 0, 0, false, nullptr);
        editor->renderAll(false, wxString());
        editor->activate(true);
        editor->setCaretPositionAndScroll(atEnd ? text->getContentLength() : 0, text, atEnd ? 12 : 9);
        editor->SetFocus();
        input.moveTo(editor);
        settle(frame, false);
    }
    ~TypingEditor() {
        frame->Destroy();
        vnbench::pump();
    }
    TypingEditor(const TypingEditor&) = delete;
    TypingEditor& operator=(const TypingEditor&) = delete;
};

// One character typed at the top (argument 2: at the end) of the text.
void typeOne(benchmark::State& state, bool atEnd) {
    vnbench::RealInput input;
    if (!input) return state.SkipWithError("no display");
    auto text = shortParagraphsProject(static_cast<int>(state.range(0))).texts.front();
    TypingEditor shown(text, atEnd, input);
    const int before = text->getContentLength();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!input.type('x')) return state.SkipWithError("the layout has no key for x");
        const vnbench::Settled settled = settle(shown.frame);
        state.SetIterationTime(std::chrono::duration<double>(settled.end - start).count());
    }
    shown.editor->writeBuffer();
    if (text->getContentLength() != before + static_cast<int>(state.iterations()))
        state.SkipWithError("the keys did not reach the text");
    state.SetLabel(std::to_string(text->getContentLength()) + " characters");
}

void BM_TypingKeystrokeAtTheTop(benchmark::State& state) { typeOne(state, false); }
void BM_TypingKeystrokeAtTheEnd(benchmark::State& state) { typeOne(state, true); }
BENCHMARK(BM_TypingKeystrokeAtTheTop)
    ->Arg(1)
    ->Arg(5)
    ->Arg(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(3);
BENCHMARK(BM_TypingKeystrokeAtTheEnd)
    ->Arg(1)
    ->Arg(5)
    ->Arg(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(3);

// The first keys typed into a text just opened (at its top, argument 2: at
// its end): a fresh editor for each iteration (not timed), then three
// characters one after the other, each timed on its own; the second is the
// iteration's time, the first and third are reported beside it in the
// counters "first_ms" and "third_ms" (the means of the repetition's keys).
void typeFirstKeys(benchmark::State& state, bool atEnd) {
    vnbench::RealInput input;
    if (!input) return state.SkipWithError("no display");
    auto text = shortParagraphsProject(static_cast<int>(state.range(0))).texts.front();
    double first = 0;
    double third = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const int before = text->getContentLength();
        double seconds[3] = {0, 0, 0};
        {
            TypingEditor shown(text, atEnd, input);
            for (double& key : seconds) {
                const auto start = std::chrono::steady_clock::now();
                if (!input.type('x')) return state.SkipWithError("the layout has no key for x");
                const vnbench::Settled settled = settle(shown.frame);
                key = std::chrono::duration<double>(settled.end - start).count();
            }
            shown.editor->writeBuffer();
        }
        if (text->getContentLength() != before + 3) return state.SkipWithError("the keys did not reach the text");
        // The text as it was, for the next editor.
        text->removeContent(Range(atEnd ? before : 0, 3));
        first += seconds[0];
        third += seconds[2];
        state.SetIterationTime(seconds[1]);
        state.ResumeTiming();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["first_ms"] = first * 1000 / n;
    state.counters["third_ms"] = third * 1000 / n;
    state.SetLabel(std::to_string(text->getContentLength()) + " characters");
}

void BM_TypingFirstKeysAtTheTop(benchmark::State& state) { typeFirstKeys(state, false); }
void BM_TypingFirstKeysAtTheEnd(benchmark::State& state) { typeFirstKeys(state, true); }
BENCHMARK(BM_TypingFirstKeysAtTheTop)
    ->Arg(5)
    ->Arg(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2)
    ->Repetitions(3);
BENCHMARK(BM_TypingFirstKeysAtTheEnd)
    ->Arg(5)
    ->Arg(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2)
    ->Repetitions(3);

// Counts the paints of the editor while it shows a selection.
struct SelectionPaints : wxEventFilter {
    Editor* editor;
    long count = 0;
    explicit SelectionPaints(Editor* watched) : editor(watched) { wxEvtHandler::AddFilter(this); }
    ~SelectionPaints() override { wxEvtHandler::RemoveFilter(this); }
    SelectionPaints(const SelectionPaints&) = delete;
    SelectionPaints& operator=(const SelectionPaints&) = delete;
    int FilterEvent(wxEvent& event) override {
        if (event.GetEventType() == wxEVT_PAINT && event.GetEventObject() == editor && !editor->getSelections().empty())
            ++count;
        return Event_Skip;
    }
};

// A double click on the first word of a line at the top of the view, with
// the view at the top (at the end) of the text, until its selection shows.
void doubleClickWord(benchmark::State& state, bool atEnd) {
    vnbench::RealInput input;
    if (!input) return state.SkipWithError("no display");
    auto text = shortParagraphsProject(static_cast<int>(state.range(0))).texts.front();
    TypingEditor shown(text, atEnd, input);
    Editor* editor = shown.editor;
    // Two lines below the view's top, a little into the text.
    input.moveTo(editor, wxPoint(editor->getViewRect().x + 12, 60));
    settle(shown.frame, false);
    int selected = 0;
    for (auto _ : state) {
        editor->clearSelections();
        settle(shown.frame, false);
        input.waitOutDoubleClick();
        SelectionPaints painted(editor);
        using Clock = std::chrono::steady_clock;
        const auto start = Clock::now();
        input.click();
        input.click();
        wxEventLoopGuarantor loop;
        const auto giveUp = start + std::chrono::seconds(10);
        while (editor->getSelections().empty() && Clock::now() < giveUp)
            if (!vnbench::runWaitingEvents()) wxMilliSleep(1);
        if (!editor->getSelections().empty()) ++selected;
        // The paint that shows the selection may have come already.
        const vnbench::Settled settled = settle(shown.frame, painted.count == 0);
        state.SetIterationTime(std::chrono::duration<double>(settled.end - start).count());
    }
    if (selected != static_cast<int>(state.iterations())) state.SkipWithError("a double click selected nothing");
}

void BM_TypingDoubleClickAtTheTop(benchmark::State& state) { doubleClickWord(state, false); }
void BM_TypingDoubleClickAtTheEnd(benchmark::State& state) { doubleClickWord(state, true); }
BENCHMARK(BM_TypingDoubleClickAtTheTop)
    ->Arg(1)
    ->Arg(5)
    ->Arg(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(3);
BENCHMARK(BM_TypingDoubleClickAtTheEnd)
    ->Arg(1)
    ->Arg(5)
    ->Arg(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(3);

}  // namespace
