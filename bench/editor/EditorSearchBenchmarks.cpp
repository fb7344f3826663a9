// Searching and memo boxes in an editor holding a text of 1 MB: one next-hit
// step from the start to the only hit at the very end, and opening the boxes
// of 200 comments at once.
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>

#include <boost/make_shared.hpp>

#include <string>
#include <vector>

#include "data/Comment.h"
#include "data/DocumentRegistry.h"
#include "data/Memo.h"
#include "data/PassageRegistry.h"
#include "data/Project.h"
#include "data/ProjectRegistry.h"
#include "data/Text.h"
#include "editor/Block.h"
#include "editor/Editor.h"

namespace {

// About 1 MB of paragraphs of ordinary words; the term occurs only at the end.
std::wstring megabyteText(const std::wstring& ending) {
    static const std::wstring words[] = {L"interview ", L"answer ", L"question ", L"research ", L"people ",
                                         L"because ",   L"we ",     L"think ",    L"about ",    L"work "};
    std::wstring text;
    text.reserve(1 << 20);
    int n = 0;
    while (text.size() < (1u << 20)) {
        // The index sequence repeats every 30 words and a paragraph takes 60, so every full
        // paragraph has the same words: it opens with "interview " (n = 0, index 0) and "think "
        // (n = 1, index 7), and is 420 characters long.
        text += words[(n * 7 + n / 3) % 10];
        // The separator replaces the trailing space of each 60th word, so it adds no length. The
        // loop ends in the middle of a paragraph, which puts the ending inside that last,
        // unterminated one.
        if (++n % 60 == 0) text.back() = L'\u2029';
    }
    return text + ending;
}

struct EditorSetup {
    EditorSetup() {
        project = ProjectRegistry::create();
        Project::setActiveProject(project);
        frame = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), wxSize(900, 700));
        editor = new Editor(frame, wxID_ANY, wxPoint(0, 0), wxSize(850, 650));
        frame->Show();
    }
    // Destroy() only schedules a top-level window for deletion; handling the pending events
    // deletes the frame, and the editor with it, while the project's registries are still filled.
    ~EditorSetup() {
        frame->Destroy();
        wxTheApp->ProcessPendingEvents();
        ProjectRegistry::clearRegistries(project);
        Project::setActiveProject(nullptr);
    }
    boost::shared_ptr<Text> addText(const std::wstring& content) {
        // Paragraph starts are 0 and the position after each separator: one at index 419 gives a
        // start at 420.
        std::vector<int> starts{0};
        for (size_t i = 0; i < content.size(); ++i)
            if (content[i] == L'\u2029') starts.push_back(static_cast<int>(i) + 1);
        auto text = DocumentRegistry::createText(L"Bench", content, starts, NullMemo::getShPtr(), project);
        DocumentRegistry::insert(text, -1, project, false);
        return text;
    }

    boost::shared_ptr<Project> project;
    wxFrame* frame = nullptr;
    Editor* editor = nullptr;
};

void BM_NextHitAcrossOneMegabyte(benchmark::State& state) {
    EditorSetup setup;
    auto text = setup.addText(megabyteText(L" needle"));
    setup.editor->addText(text, 0, 0, false, nullptr);
    setup.editor->renderAll(false, wxString());
    setup.editor->setSearchString(L"needle", SearchMode::NONE);
    for (auto _ : state) {
        state.PauseTiming();
        setup.editor->clearSelections();
        // Back to the start, or the next step would set out from the hit just found instead of
        // crossing the whole text.
        setup.editor->setCaretPosition(0, text);
        state.ResumeTiming();
        if (!setup.editor->gotoNextSearchResult(false)) state.SkipWithError("no hit");
    }
}
BENCHMARK(BM_NextHitAcrossOneMegabyte)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_ShowAllCommentsTwoHundred(benchmark::State& state) {
    EditorSetup setup;
    auto text = setup.addText(megabyteText(L""));
    const auto paragraphs = text->getParaStarts();
    // 200 comments spread over the text, each on a word inside a paragraph.
    const size_t step = paragraphs.size() / 200;
    for (size_t i = 0; i < 200; ++i) {
        // 2497 paragraphs give a step of 12, so the last comment falls in paragraph 2388. Offset
        // 10 skips "interview " and the 6 characters cover "think ".
        const int start = paragraphs[i * step] + 10;
        // The comment comes first, with a null memo, because its memo is created with a weak
        // pointer back to it.
        auto comment = boost::make_shared<Comment>(text, Range(start, 6), NullMemo::getShPtr());
        auto memo = DocumentRegistry::createMemo(boost::weak_ptr<Memoable>(comment),
                                                 std::list<std::wstring>{L"A short note on this passage."});
        comment->setMemo(memo);
        PassageRegistry::insert(comment, false);
    }
    setup.editor->addText(text, 0, 0, false, nullptr);
    setup.editor->renderAll(false, wxString());
    for (auto _ : state) {
        state.PauseTiming();
        // Boxes opened by the previous iteration are closed and the text laid out again, untimed,
        // so that each timed call has all of them to open.
        setup.editor->hideAllComments(false);
        setup.editor->renderAll(false, wxString());
        state.ResumeTiming();
        setup.editor->showAllComments();
    }
}
BENCHMARK(BM_ShowAllCommentsTwoHundred)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
