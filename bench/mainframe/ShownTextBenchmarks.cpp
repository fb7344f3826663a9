// Leaving a long text shown in the text view, as a user does it with real
// clicks (XTest) in the main window: deleting it with the delete button of
// the text list's tool bar (no question comes: the delete can be undone) and
// choosing another text in the text list; and deleting a text whose memo of
// as many paragraphs is shown in the group view (the text a member of the
// group chosen there); and the first keys typed into it. The text is made of
// paragraphs of 40 to 120 characters, with a coding per 2,000 characters;
// the argument is its length in MB (millions of characters). Each click is timed from its press
// until the screen has settled (every window has painted what the click
// brought and no work is left); pointing at the row or the button and the
// coming of the tool bar come before. The project is loaded again and the
// long text shown before each click (not timed). Run on a virtual display:
//   tests/support/own-display build/bench/bench_mainframe --benchmark_filter=ShownText
#include <benchmark/benchmark.h>
#include <wx/app.h>

#include <boost/filesystem.hpp>

#include <algorithm>
#include <chrono>
#include <functional>
#include <list>
#include <map>
#include <string>

#include "commands/CommandRegistry.h"
#include "data/DocumentRegistry.h"
#include "data/Group.h"
#include "data/GroupRegistry.h"
#include "data/Memo.h"
#include "data/Project.h"
#include "data/Text.h"
#include "dialogs/TextToolPopup.h"
#include "editor/Block.h"
#include "editor/Editor.h"
#include "loader/ProjectFileWriter.h"
#include "mainframe/MainFrame.h"
#include "mainframe/MainFrameBenchSetup.h"
#include "mainframe/RealInput.h"
#include "panels/GroupManager.h"
#include "panels/TextLabel.h"
#include "panels/TextManager.h"
#include "support/GuiBenchHost.h"
#include "support/ProjectGenerator.h"
#include "support/ScratchDir.h"
#include "views/GroupViewArea.h"
#include "views/TextViewArea.h"
#include "views/ViewArea.h"
#include "views/ViewPanelArea.h"
#include "views/ViewSelector.h"

namespace {

namespace fs = boost::filesystem;
using vnbench::settle;

constexpr int MB = 1000000;

// A project of three short texts and the long text ("Long interview", the
// last), written once per size. With a memo: the long text has a memo of
// its own paragraphs and is the member of a group.
const fs::path& projectWithLongText(int megabytes, bool memo) {
    static std::map<std::pair<int, bool>, fs::path> files;
    auto found = files.find({megabytes, memo});
    if (found != files.end()) return found->second;
    vnbench::GeneratorOptions options;
    options.texts = 3;
    options.textLength = 2000;
    options.minParagraphLength = 40;
    options.maxParagraphLength = 120;
    options.codes = 20;
    options.topLevelCodes = 5;
    options.maxDepth = 2;
    options.codings = 30;
    options.comments = 0;
    options.longTextLength = megabytes * MB;
    options.longTextCodings = megabytes * MB / 2000;
    vnbench::GeneratedProject generated = vnbench::generateProject(options);
    if (memo) {
        const boost::shared_ptr<Text>& text = generated.texts.back();
        std::list<std::wstring> paragraphs;
        const std::wstring& content = text->getContent();
        for (std::size_t start = 0; start <= content.size();) {
            std::size_t end = content.find(L'\u2029', start);
            if (end == std::wstring::npos) end = content.size();
            paragraphs.push_back(content.substr(start, end - start));
            start = end + 1;
        }
        auto longMemo = DocumentRegistry::createMemo(boost::weak_ptr<Memoable>(text), paragraphs);
        DocumentRegistry::insert(longMemo, -1, generated.project, false);
        text->setMemo(longMemo);
        GroupRegistry::create(L"Long memo", generated.project, -1, false)->add(boost::weak_ptr<Groupable>(text));
    }
    const fs::path file = vnbench::scratchDir() /
                          ("long-text-" + std::to_string(megabytes) + (memo ? "mb-memo.vnq3" : "mb.vnq3"));
    ProjectFileWriter::save(generated.project, file);
    vnbench::discardProject(generated);
    return files.emplace(std::pair{megabytes, memo}, file).first->second;
}

struct Shown {
    MainFrame* frame = nullptr;
    Editor* editor = nullptr;
    boost::shared_ptr<Text> longText;
    boost::shared_ptr<Text> shortText;
    // What the editor shows: the long text, or its memo.
    boost::shared_ptr<Document> shown;
    explicit operator bool() const { return editor && longText && shortText; }
};

bool shows(Editor* editor, const boost::shared_ptr<Document>& text) {
    return editor && editor->getStartBlock() && !editor->hasNoDocument() &&
           Block::findFirstBlockForDoc(editor->getStartBlock(), text.get()) != nullptr;
}

// The project of the size loaded afresh in the main window, the long text
// shown in the text view, or (memo) the group view showing its group.
Shown showLongText(int megabytes, bool memo) {
    Shown shown;
    shown.frame = vnbench::mainFrameBenchWindow();
    CommandRegistry::setDirty(false);
    if (!shown.frame->loadProject(projectWithLongText(megabytes, memo))) return shown;
    shown.frame->getViewSelector()->setSelectedView(memo ? ViewId::GROUP : ViewId::TEXT);
    settle(shown.frame, false);
    for (const auto& text : DocumentRegistry::getAllTexts(Project::getActiveProject()))
        (text->getTitle() == L"Long interview" ? shown.longText : shown.shortText) = text;
    if (!shown.longText) return shown;
    if (memo) {
        for (const auto& group : GroupRegistry::getAllGroups(Project::getActiveProject()))
            if (group->getName() == L"Long memo") MainFrame::getGroupManager()->selectGroup(group, true, false);
        settle(shown.frame, false);
        auto* view = dynamic_cast<GroupViewArea*>(shown.frame->getViewPanelArea()->getView(ViewId::GROUP));
        shown.editor = view ? view->getEditor() : nullptr;
        shown.shown = shown.longText->getMemo();
    } else {
        MainFrame::getTextManager()->select(shown.longText);
        settle(shown.frame, false);
        auto* view = dynamic_cast<TextViewArea*>(shown.frame->getViewPanelArea()->getView(ViewId::TEXT));
        shown.editor = view ? view->getEditor() : nullptr;
        shown.shown = shown.longText;
    }
    if (!shows(shown.editor, shown.shown)) shown.editor = nullptr;
    return shown;
}

// Points at the window and lets the hover settle.
void pointAt(vnbench::RealInput& input, wxWindow* window, wxWindow* frame) {
    input.moveTo(window);
    settle(frame, false);
}

// Runs the toolkit until the condition holds; false after ten seconds.
bool waitFor(const std::function<bool()>& condition) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= giveUp) return false;
        if (!vnbench::runWaitingEvents()) wxMilliSleep(1);
    }
    return true;
}

// Runs the toolkit for longer than the double-click time, so that the next
// click is one of its own whatever clicked before (also in the benchmark
// before).
void restApartFromLastClick() {
    const auto rest = std::chrono::steady_clock::now() + std::chrono::milliseconds(700);
    waitFor([rest] { return std::chrono::steady_clock::now() >= rest; });
}

enum class Leave { DELETE_IT, CHOOSE_ANOTHER, DELETE_WITH_MEMO };

void runLeave(benchmark::State& state, Leave leave) {
    vnbench::RealInput input;
    if (!input) return state.SkipWithError("no display");
    const int megabytes = static_cast<int>(state.range(0));
    int length = 0;
    for (auto _ : state) {
        Shown shown = showLongText(megabytes, leave == Leave::DELETE_WITH_MEMO);
        if (!shown) return state.SkipWithError("the long text or its memo did not show");
        length = shown.longText->getContentLength();
        TextManager* list = MainFrame::getTextManager();
        wxWindow* target = nullptr;
        std::function<bool()> done;
        switch (leave) {
            case Leave::DELETE_IT:
            case Leave::DELETE_WITH_MEMO: {
                TextLabel* row = list->findTextLabel(shown.longText);
                if (!row) return state.SkipWithError("the long text has no row");
                pointAt(input, row, shown.frame);
                TextToolPopup* tools = list->getToolPopup();
                const bool came = waitFor([&] {
                    target = ToolPopup::getItemFromSizer(ToolPopup::DELETE_ID, tools->getItemSizer());
                    return tools->getAssignedLabel() == row && target && target->IsShownOnScreen();
                });
                if (!came) return state.SkipWithError("the row's tool bar did not come");
                done = [&shown] { return !shows(shown.editor, shown.shown); };
                break;
            }
            case Leave::CHOOSE_ANOTHER:
                target = list->findTextLabel(shown.shortText);
                if (!target) return state.SkipWithError("the short text has no row");
                done = [&shown] { return shows(shown.editor, shown.shortText); };
                break;
        }
        pointAt(input, target, shown.frame);
        restApartFromLastClick();
        const double seconds = vnbench::clickUntilSettled(input, shown.frame, done);
        if (seconds < 0) return state.SkipWithError("the click did not arrive or its work was not done");
        state.SetIterationTime(seconds);
    }
    state.SetLabel(std::to_string(length / 1000) + "k characters");
}

// The first keys typed into the long text just shown, at its end (top):
// three characters typed one after the other, each timed from its key until
// the screen has settled. The second key is the iteration's time; the first
// and the third are reported beside it in the counters "first_ms" and
// "third_ms" (the means of the repetition's keys).
void runFirstKeys(benchmark::State& state, bool atEnd) {
    vnbench::RealInput input;
    if (!input) return state.SkipWithError("no display");
    const int megabytes = static_cast<int>(state.range(0));
    int length = 0;
    double first = 0;
    double third = 0;
    for (auto _ : state) {
        Shown shown = showLongText(megabytes, false);
        if (!shown) return state.SkipWithError("the long text did not show");
        length = shown.longText->getContentLength();
        // The caret at the text's end (top), the pointer resting on the
        // text, where the keys go.
        shown.editor->activate(true);
        shown.editor->setCaretPositionAndScroll(atEnd ? length : 0, shown.longText, atEnd ? 12 : 9);
        shown.editor->SetFocus();
        pointAt(input, shown.editor, shown.frame);
        double seconds[3] = {0, 0, 0};
        for (int key = 0; key < 3; ++key) {
            const auto start = std::chrono::steady_clock::now();
            if (!input.type('x')) return state.SkipWithError("the layout has no key for x");
            const vnbench::Settled settled = settle(shown.frame);
            seconds[key] = std::chrono::duration<double>(settled.end - start).count();
        }
        shown.editor->writeBuffer();
        if (shown.longText->getContentLength() != length + 3)
            return state.SkipWithError("the keys did not reach the text");
        first += seconds[0];
        third += seconds[2];
        state.SetIterationTime(seconds[1]);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["first_ms"] = first * 1000 / n;
    state.counters["third_ms"] = third * 1000 / n;
    state.SetLabel(std::to_string(length / 1000) + "k characters");
}

void BM_ShownTextFirstKeysAtTheEnd(benchmark::State& state) { runFirstKeys(state, true); }
void BM_ShownTextFirstKeysAtTheTop(benchmark::State& state) { runFirstKeys(state, false); }

void BM_ShownTextDeleteFromTextList(benchmark::State& state) { runLeave(state, Leave::DELETE_IT); }
void BM_ShownTextChooseAnotherText(benchmark::State& state) { runLeave(state, Leave::CHOOSE_ANOTHER); }
void BM_ShownTextDeleteWithMemoInGroupView(benchmark::State& state) { runLeave(state, Leave::DELETE_WITH_MEMO); }

// Sizes in MB; one click per repetition, the project loaded afresh before it.
#define VN_SHOWN_TEXT_BENCHMARK(name) \
    BENCHMARK(name)->Arg(2)->Arg(8)->Arg(20)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)
VN_SHOWN_TEXT_BENCHMARK(BM_ShownTextDeleteFromTextList);
VN_SHOWN_TEXT_BENCHMARK(BM_ShownTextChooseAnotherText);
VN_SHOWN_TEXT_BENCHMARK(BM_ShownTextDeleteWithMemoInGroupView);
VN_SHOWN_TEXT_BENCHMARK(BM_ShownTextFirstKeysAtTheEnd);
VN_SHOWN_TEXT_BENCHMARK(BM_ShownTextFirstKeysAtTheTop);
#undef VN_SHOWN_TEXT_BENCHMARK

}  // namespace
