// Typing in a shown editor: a burst written inside one long paragraph, and
// the flush of an unchanged rebuilt content (a single keystroke to its
// repaint is timed in the main window, bench/mainframe). Run on a virtual
// display:
//   tests/support/own-display build/bench/bench_editor --benchmark_filter=Input
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>

#include <boost/make_shared.hpp>

#include <string>

#include "data/Code.h"
#include "data/CodeRegistry.h"
#include "data/DocumentRegistry.h"
#include "data/PassageRegistry.h"
#include "data/Project.h"
#include "data/ProjectRegistry.h"
#include "data/Text.h"
#include "editor/Block.h"
#include "editor/Editor.h"
#include "support/ProjectGenerator.h"
#include "utils/gui/GuiUtils.h"

namespace {

void pump() {
    for (int i = 0; i < 5 && wxTheApp->Pending(); ++i) wxTheApp->Dispatch();
    wxTheApp->ProcessIdle();
}

// A shown 1000 x 800 editor over one text, active and with its caret in the
// middle of the text.
struct ShownEditor {
    wxFrame* frame = nullptr;
    Editor* editor = nullptr;
    explicit ShownEditor(const boost::shared_ptr<Text>& text) {
        frame = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), wxSize(1040, 840));
        editor = new Editor(frame, wxID_ANY, wxPoint(0, 0), wxSize(1000, 800));
        frame->Show();
        pump();
        editor->addText(text, 0, 0, false, nullptr);
        editor->renderAll(false, wxString());
        editor->activate(true);
        editor->setCaretPositionAndScroll(text->getContentLength() / 2, text, 2);
        editor->Update();
        pump();
    }
    ~ShownEditor() {
        frame->Destroy();
        pump();
    }
};

vnbench::GeneratedProject& megabyteProject() {
    static vnbench::GeneratedProject generated = [] {
        vnbench::GeneratorOptions options;
        options.texts = 1;
        options.textLength = 1000000;
        options.codes = 50;
        options.codings = 10000;
        options.comments = 0;
        return vnbench::generateProject(options);
    }();
    return generated;
}

// 20 characters written at once inside a 100,000-character paragraph with
// 1,000 codings: relayout and repaint.
void BM_InputBurstInLongParagraph(benchmark::State& state) {
    static boost::shared_ptr<Text> text = [] {
        auto project = Project::getActiveProject();
        std::wstring content;
        const std::wstring words[] = {L"market ", L"neighbours ", L"bus ", L"doctor ", L"noise ", L"morning "};
        for (int i = 0; content.size() < 100000; ++i) content += words[i % 6];
        content.resize(100000);
        auto t = DocumentRegistry::createText(L"long", std::list<std::wstring>{content}, project);
        DocumentRegistry::insert(t, -1, project, false);
        auto code = megabyteProject().codes.front();
        for (int i = 0; i < 1000; ++i)
            PassageRegistry::insert(PassageRegistry::create(t, Range(i * 100, 40), code), false);
        return t;
    }();
    ShownEditor shown(text);
    for (auto _ : state) {
        for (int i = 0; i < 20; ++i) GuiUtils::emulateKeyPressed(shown.editor, 'a' + i);
        shown.editor->writeBuffer();
        shown.editor->Update();
    }
}
BENCHMARK(BM_InputBurstInLongParagraph)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(5);

// The unchanged 1 MB content rebuilt off screen and flushed.
void BM_InputFlushUnchanged(benchmark::State& state) {
    auto& generated = megabyteProject();
    auto text = generated.texts.front();
    ShownEditor shown(text);
    for (auto _ : state) {
        state.PauseTiming();
        shown.editor->addText(text, 0, 0, true, nullptr);
        state.ResumeTiming();
        shown.editor->flushBuffer(wxString());
    }
}
BENCHMARK(BM_InputFlushUnchanged)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5);

}  // namespace
