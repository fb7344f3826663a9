// Edits of long texts made of short paragraphs in a shown editor, through
// real keys (XTest) as a user makes them: a paste at the end of a text,
// select all and Delete, a cut of all, a paste over all, and the undo and
// redo of the delete of all; on a text with a bold word in every paragraph
// also the delete of all and of the first half, and their undo. Each is
// timed from the moment its key is sent
// until the screen has settled (every window has painted what the key
// brought and no work is left); the argument is the edited length in MB
// (millions of characters). Undo and redo reach the project's command stack
// as the main window passes them on. Run on a virtual display:
//   tests/support/own-display build/bench/bench_editor --benchmark_filter=Edit
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/eventfilter.h>
#include <wx/frame.h>
#include <wx/log.h>

#include <chrono>
#include <string>
#include <utility>

#include "HotkeyConstants.h"
#include "HotkeyManager.h"
#include "commands/CommandRegistry.h"
#include "data/StyleList.h"
#include "data/Text.h"
#include "editor/Editor.h"
#include "mainframe/RealInput.h"
#include "support/GuiBenchHost.h"
#include "support/ProjectGenerator.h"
#include "support/ScratchDir.h"

// Last: the X headers define short macros (None, Status, ...).
#include <X11/keysym.h>

namespace {

constexpr int MB = 1000000;

// Undo and redo keys do what the main window does with them.
struct UndoRedoKeys : wxEventFilter {
    UndoRedoKeys() { wxEvtHandler::AddFilter(this); }
    ~UndoRedoKeys() override { wxEvtHandler::RemoveFilter(this); }
    UndoRedoKeys(const UndoRedoKeys&) = delete;
    UndoRedoKeys& operator=(const UndoRedoKeys&) = delete;
    int FilterEvent(wxEvent& event) override {
        if (event.GetEventType() != wxEVT_KEY_DOWN) return Event_Skip;
        const auto& key = static_cast<wxKeyEvent&>(event);
        const HotkeyManager* hotkeys = HotkeyManager::getInstance();
        if (hotkeys->isHotkeyEvent(key, UNDO_KEY)) {
            if (CommandRegistry::canUndo()) CommandRegistry::undo();
            return Event_Processed;
        }
        if (hotkeys->isHotkeyEvent(key, REDO_KEY)) {
            if (CommandRegistry::canRedo()) CommandRegistry::redo();
            return Event_Processed;
        }
        return Event_Skip;
    }
};

// A generated text of about `length` characters in paragraphs of 40 to 120
// characters, with a coding per 2,000 characters (styled: and the first word
// of every paragraph bold, as a transcript's speaker names are), shown whole
// and laid out in a shown 1000 x 800 editor that has the keyboard focus.
struct EditedText {
    vnbench::GeneratedProject generated;
    wxFrame* frame = nullptr;
    Editor* editor = nullptr;
    EditedText(int length, bool styled) {
        static const bool hotkeys = [] {
            // Its messages would come up in a dialog.
            wxLogNull quiet;
            HotkeyManager::getInstance()->init(wxString((vnbench::scratchDir() / "").string()));
            return true;
        }();
        (void)hotkeys;
        vnbench::GeneratorOptions options;
        options.texts = 1;
        options.textLength = length;
        options.minParagraphLength = 40;
        options.maxParagraphLength = 120;
        options.codes = 20;
        options.topLevelCodes = 5;
        options.maxDepth = 2;
        options.codings = length / 2000;
        options.comments = 0;
        generated = vnbench::generateProject(options);
        if (styled) {
            const std::wstring& content = text()->getContent();
            for (std::size_t start = 0; start < content.size();) {
                std::size_t end = content.find(L'\u2029', start);
                if (end == std::wstring::npos) end = content.size();
                const std::size_t word = std::min(content.find(L' ', start), end);
                if (word > start)
                    text()->getStyles().insertStyling(Range(static_cast<int>(start), static_cast<int>(word - start)),
                                                      Style::BOLD);
                start = end + 1;
            }
        }
        frame = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), wxSize(1040, 840));
        editor = new Editor(frame, wxID_ANY, wxPoint(0, 0), wxSize(1000, 800));
        frame->Show();
        vnbench::pump();
        editor->addText(text(), 0, 0, false, nullptr);
        editor->renderAll(false, wxString());
        editor->activate(true);
        editor->SetFocus();
        vnbench::settle(frame, false);
    }
    ~EditedText() {
        frame->Destroy();
        vnbench::pump();
        CommandRegistry::setDirty(false);
        vnbench::discardProject(generated);
    }
    EditedText(const EditedText&) = delete;
    EditedText& operator=(const EditedText&) = delete;
    const boost::shared_ptr<Text>& text() const { return generated.texts.front(); }
    int length() const { return text()->getContentLength(); }
};

// The text of the length, kept for the repetitions; one at a time. The last
// one stays: the toolkit takes its window down with the program.
EditedText& editedText(int length, bool styled) {
    static EditedText* shown = nullptr;
    static std::pair<int, bool> kind{-1, false};
    if (!shown || kind != std::pair{length, styled}) {
        delete shown;
        shown = new EditedText(length, styled);
        kind = {length, styled};
    }
    return *shown;
}

void putOnClipboard(const std::wstring& text) {
    if (wxTheClipboard->Open()) {
        wxTheClipboard->SetData(new wxTextDataObject(wxString(text)));
        wxTheClipboard->Close();
    }
}

enum class Edit {
    PASTE_AT_END,
    DELETE_ALL,
    CUT_ALL,
    PASTE_OVER_ALL,
    UNDO_DELETE_ALL,
    REDO_DELETE_ALL,
    DELETE_FIRST_HALF,
    UNDO_DELETE_FIRST_HALF
};

// One timed edit per iteration on the text of the argument's MB, which is as
// before after each (through its undo, untimed). A paste at the end pastes
// the text's own content.
void runEdit(benchmark::State& state, Edit edit, bool styled = false) {
    vnbench::RealInput input;
    if (!input) return state.SkipWithError("no display");
    EditedText& shown = editedText(static_cast<int>(state.range(0)) * MB, styled);
    UndoRedoKeys undoRedo;
    Editor* editor = shown.editor;
    wxWindow* frame = shown.frame;
    const int before = shown.length();
    input.moveTo(editor);
    vnbench::settle(frame, false);
    // An untimed key, settled.
    auto key = [&](unsigned long symbol, bool ctrl, bool shift = false) {
        const bool sent = input.press(symbol, ctrl, shift);
        vnbench::settle(frame, false);
        return sent;
    };
    const unsigned long undo = 'z', redo = 'y', all = 'a', paste = 'v', cut = 'x';
    // From the middle of the text (the end of a paragraph there) to its
    // start, with Ctrl+Shift+Home; the length it selects.
    const std::wstring& content = shown.text()->getContent();
    const int half = static_cast<int>(content.find(L'\u2029', content.size() / 2));
    auto selectFirstHalf = [&] {
        editor->setCaretPositionAndScroll(half, shown.text(), 9);
        vnbench::settle(frame, false);
        const int from = editor->getCaretPosition().getPos();
        key(XK_Home, true, true);
        return from;
    };
    for (auto _ : state) {
        int expected = 0;
        unsigned long timed = XK_Delete;
        bool ctrl = false;
        bool restore = true;
        switch (edit) {
            case Edit::PASTE_AT_END:
                putOnClipboard(shown.text()->getContent());
                editor->setCaretPositionAndScroll(before, shown.text(), 9);
                vnbench::settle(frame, false);
                timed = paste;
                ctrl = true;
                expected = 2 * before;
                break;
            case Edit::DELETE_ALL: key(all, true); break;
            case Edit::CUT_ALL:
                key(all, true);
                timed = cut;
                ctrl = true;
                break;
            case Edit::PASTE_OVER_ALL:
                putOnClipboard(L"pasted");
                key(all, true);
                timed = paste;
                ctrl = true;
                expected = 6;
                break;
            case Edit::UNDO_DELETE_ALL:
                key(all, true);
                key(XK_Delete, false);
                timed = undo;
                ctrl = true;
                expected = before;
                restore = false;
                break;
            case Edit::DELETE_FIRST_HALF: expected = before - selectFirstHalf(); break;
            case Edit::UNDO_DELETE_FIRST_HALF:
                selectFirstHalf();
                key(XK_Delete, false);
                timed = undo;
                ctrl = true;
                expected = before;
                restore = false;
                break;
            case Edit::REDO_DELETE_ALL:
                key(all, true);
                key(XK_Delete, false);
                key(undo, true);
                timed = redo;
                ctrl = true;
                break;
        }
        const auto start = std::chrono::steady_clock::now();
        if (!input.press(timed, ctrl)) return state.SkipWithError("the layout lacks a key");
        const vnbench::Settled settled = vnbench::settle(frame);
        state.SetIterationTime(std::chrono::duration<double>(settled.end - start).count());
        if (shown.length() != expected)
            return state.SkipWithError(("the edit left " + std::to_string(shown.length()) + " characters, not " +
                                        std::to_string(expected))
                                           .c_str());
        if (restore) key(undo, true);
        if (shown.length() != before) return state.SkipWithError("the undo did not restore the text");
    }
    state.SetLabel(std::to_string(before / 1000) + "k characters");
}

void BM_EditPasteAtEnd(benchmark::State& state) { runEdit(state, Edit::PASTE_AT_END); }
void BM_EditSelectAllDelete(benchmark::State& state) { runEdit(state, Edit::DELETE_ALL); }
void BM_EditCutAll(benchmark::State& state) { runEdit(state, Edit::CUT_ALL); }
void BM_EditPasteOverAll(benchmark::State& state) { runEdit(state, Edit::PASTE_OVER_ALL); }
void BM_EditUndoDeleteAll(benchmark::State& state) { runEdit(state, Edit::UNDO_DELETE_ALL); }
void BM_EditRedoDeleteAll(benchmark::State& state) { runEdit(state, Edit::REDO_DELETE_ALL); }
// With a bold word in every paragraph: the delete of all, the delete of
// the first half (selected from the middle with Ctrl+Shift+Home) and their
// undo.
void BM_EditSelectAllDeleteStyled(benchmark::State& state) { runEdit(state, Edit::DELETE_ALL, true); }
void BM_EditUndoDeleteAllStyled(benchmark::State& state) { runEdit(state, Edit::UNDO_DELETE_ALL, true); }
void BM_EditDeleteFirstHalfStyled(benchmark::State& state) { runEdit(state, Edit::DELETE_FIRST_HALF, true); }
void BM_EditUndoDeleteFirstHalfStyled(benchmark::State& state) {
    runEdit(state, Edit::UNDO_DELETE_FIRST_HALF, true);
}

// Sizes in MB; the same text serves the benchmarks of one size one after the
// other when they run by size (--benchmark_filter=Edit.*/8).
#define VN_EDIT_BENCHMARK(name) \
    BENCHMARK(name)->Arg(2)->Arg(8)->Arg(20)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)
VN_EDIT_BENCHMARK(BM_EditPasteAtEnd);
VN_EDIT_BENCHMARK(BM_EditSelectAllDelete);
VN_EDIT_BENCHMARK(BM_EditCutAll);
VN_EDIT_BENCHMARK(BM_EditPasteOverAll);
VN_EDIT_BENCHMARK(BM_EditUndoDeleteAll);
VN_EDIT_BENCHMARK(BM_EditRedoDeleteAll);
VN_EDIT_BENCHMARK(BM_EditSelectAllDeleteStyled);
VN_EDIT_BENCHMARK(BM_EditUndoDeleteAllStyled);
VN_EDIT_BENCHMARK(BM_EditDeleteFirstHalfStyled);
VN_EDIT_BENCHMARK(BM_EditUndoDeleteFirstHalfStyled);
#undef VN_EDIT_BENCHMARK

}  // namespace
