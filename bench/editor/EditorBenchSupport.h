#pragma once
// Shared set-up of the editor benchmarks: a generated project of one text
// (by default 1,000,000 characters with 10,000 codings and 200 comments)
// shown whole in an editor of 1000 x 800 pixels on a shown frame, laid out,
// and a memory DC of the editor's size to paint the view into.
//
//   vnbench::EditorBench bench;            // the default text, laid out
//   bench.scrollToFraction(0.5);
//   for (auto _ : state) bench.paint();
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/evtloop.h>
#include <wx/frame.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "data/Text.h"
#include "editor/Editor.h"
#include "support/ProjectGenerator.h"

namespace vnbench {

constexpr int EDITOR_BENCH_WIDTH = 1000;
constexpr int EDITOR_BENCH_HEIGHT = 800;

// Handles the toolkit's pending events and idle work for about the given
// time (at least one round).
inline void pumpEditorEvents(int milliseconds = 20) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    do {
        wxTheApp->ProcessPendingEvents();
        if (wxEventLoopBase* loop = wxEventLoopBase::GetActive()) {
            while (loop->Pending()) loop->Dispatch();
            loop->ProcessIdle();
        } else {
            wxYield();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    } while (std::chrono::steady_clock::now() < end);
}

// An editor that paints its view into a given DC on request.
class BenchEditor : public Editor {
public:
    using Editor::Editor;
    void paintInto(wxDC& dc) {
        currentDc = &dc;
        Editor::draw();
        currentDc = nullptr;
    }
};

// One text of `length` characters in paragraphs of 150 to 450 characters,
// with the given numbers of codings (over 50 codes) and comments.
inline GeneratorOptions editorTextOptions(int length = 1000000, int codings = 10000, int comments = 200) {
    GeneratorOptions options;
    options.texts = 1;
    options.textLength = length;
    options.codes = 50;
    options.topLevelCodes = 10;
    options.maxDepth = 3;
    options.codings = codings;
    options.comments = comments;
    return options;
}

class EditorBench {
public:
    // Generates the project and shows its first text; laid out unless
    // layOut is false (then the chain stays dirty).
    explicit EditorBench(const GeneratorOptions& options = editorTextOptions(), bool layOut = true)
        : generated(generateProject(options)) {
        frame = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), wxDefaultSize);
        frame->SetClientSize(EDITOR_BENCH_WIDTH, EDITOR_BENCH_HEIGHT);
        editor = new BenchEditor(frame, wxID_ANY, wxPoint(0, 0), wxSize(EDITOR_BENCH_WIDTH, EDITOR_BENCH_HEIGHT));
        frame->Show();
        pumpEditorEvents(50);
        editor->SetSize(EDITOR_BENCH_WIDTH, EDITOR_BENCH_HEIGHT);
        bitmap.Create(EDITOR_BENCH_WIDTH, EDITOR_BENCH_HEIGHT, 24);
        dc.SelectObject(bitmap);
        showText();
        if (layOut) layOutAll();
    }
    ~EditorBench() {
        dc.SelectObject(wxNullBitmap);
        frame->Destroy();
        pumpEditorEvents(10);
        discardProject(generated);
    }
    EditorBench(const EditorBench&) = delete;
    EditorBench& operator=(const EditorBench&) = delete;

    const boost::shared_ptr<Text>& text() const { return generated.texts.front(); }

    // The whole first text as the editor's only range (not laid out).
    void showText() {
        EditorData data;
        data.ranges.emplace_back(text(), Range(0, text()->getContentLength()));
        editor->setData(data);
    }
    // A full layout of every block.
    void layOutAll() { editor->renderAll(false, wxString()); }
    // Paints the view once into the memory DC.
    void paint() { editor->paintInto(dc); }
    // Scrolls so that the view starts at the fraction (0 to 1) of the
    // laid-out height.
    void scrollToFraction(double fraction) {
        const int range = std::max(0, editor->getRealSize().GetHeight() - EDITOR_BENCH_HEIGHT);
        editor->scrollTo(static_cast<int>(range * fraction), 0);
        editor->resetViewRect();
    }

    GeneratedProject generated;
    wxFrame* frame = nullptr;
    BenchEditor* editor = nullptr;
    wxBitmap bitmap;
    wxMemoryDC dc;
};

}  // namespace vnbench
