// The main window on the generated project (1,000 texts, 500 codes, 100,000
// codings, 2,000 comments): saving, autosaving, loading with the panels
// rebuilt, switching between the six views once they show something, and
// typing in the text view with every panel shown. The start-up of the real program is measured in
// StartupBenchmarks.cpp on the same project file.
#include <benchmark/benchmark.h>
#include <wx/app.h>

#include <boost/filesystem.hpp>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Constants.h"
#include "CrashGuard.h"
#include "Inits.h"
#include "PreferenceManager.h"
#include "commands/CommandRegistry.h"
#include "controllers/SelectiveFilterEditorController.h"
#include "data/Code.h"
#include "data/PassageRegistry.h"
#include "filters/FilterData.h"
#include "filters/SummaryFilterData.h"
#include "filters/gui/SearchFilter.h"
#include "filters/gui/SelectiveFilter.h"
#include "filters/gui/SummaryFilter.h"
#include "gui/VnTextCtrl.h"
#include "statistics/gui/Table.h"
#include "data/Project.h"
#include "gui/FileChooser.h"
#include "loader/ProjectFileWriter.h"
#include "mainframe/MainFrame.h"
#include "data/DocumentRegistry.h"
#include "data/PassageRegistry.h"
#include "data/Text.h"
#include "editor/Editor.h"
#include "mainframe/MainFrameBenchSetup.h"
#include "mainframe/RealInput.h"
#include "panels/TextManager.h"
#include "support/GuiBenchHost.h"
#include "support/ProjectGenerator.h"
#include "utils/gui/GuiUtils.h"
#include "views/TextViewArea.h"
#include "views/ViewArea.h"
#include "views/ViewPanelArea.h"
#include "views/SearchViewArea.h"
#include "views/SelectiveViewArea.h"
#include "views/SummaryViewArea.h"
#include "views/TableViewArea.h"
#include "views/ViewSelector.h"

namespace fs = boost::filesystem;

namespace {

void pump() {
    while (wxTheApp->Pending()) wxTheApp->Dispatch();
    wxTheApp->ProcessIdle();
}


struct Setup {
    fs::path dir;
    fs::path projectFile;
    MainFrame* frame = nullptr;

    Setup() {
        dir = fs::temp_directory_path() / fs::unique_path("vn-mainframe-bench-%%%%%%");
        fs::create_directories(dir / "autosave");
        mainPrefs = new PreferenceManager(wxString((dir / "prefs.pref").string()));
        mainPrefs->Add(AUTOSAVE_DIR, wxString((dir / "autosave").string()));
        mainPrefs->Add(AUTOSAVE_TIME, 5);
        mainPrefs->Add(LAST_PATH, wxString(dir.string()));
        languagePrefs = new PreferenceManager("lang");
        languagePrefs->SetPreferences(Inits::buildEnglishCatalogue());
        CrashGuard::getInstance()->setPath(dir.string());
        frame = new MainFrame(wxPoint(0, 0), wxSize(1300, 760));
        frame->Show();
        pump();
        // The generated project, written once as the file to load.
        vnbench::GeneratedProject generated = vnbench::generateProject();
        projectFile = dir / "generated.vnq3";
        ProjectFileWriter::save(generated.project, projectFile);
        vnbench::discardProject(generated);
        frame->loadProject(projectFile);
        pump();
    }
};

Setup& setup() {
    static Setup instance;
    return instance;
}

}  // namespace

namespace vnbench {
const boost::filesystem::path& mainFrameBenchProject() { return setup().projectFile; }
const boost::filesystem::path& mainFrameBenchProject(int percent) {
    if (percent == 100) return setup().projectFile;
    static std::map<int, fs::path> files;
    auto found = files.find(percent);
    if (found != files.end()) return found->second;
    GeneratedProject generated = generateProject(scaledOptions(percent));
    const fs::path file = setup().dir / ("generated-" + std::to_string(percent) + ".vnq3");
    ProjectFileWriter::save(generated.project, file);
    discardProject(generated);
    return files.emplace(percent, file).first->second;
}
MainFrame* mainFrameBenchWindow() { return setup().frame; }
// The generated project with one more text of 1,000,000 characters and
// 10,000 codings, written once as a project file of its own (the other
// benchmarks keep the plain generated project).
const boost::filesystem::path& mainFrameLongTextProject() {
    static const fs::path path = [] {
        vnbench::GeneratorOptions options;
        options.longTextLength = 1000000;
        options.longTextCodings = 10000;
        vnbench::GeneratedProject generated = vnbench::generateProject(options);
        const fs::path file = setup().dir / "long-text.vnq3";
        ProjectFileWriter::save(generated.project, file);
        vnbench::discardProject(generated);
        return file;
    }();
    return path;
}
}  // namespace vnbench

namespace {

void BM_LoadProjectWithPanels(benchmark::State& state) {
    Setup& s = setup();
    for (auto _ : state) {
        benchmark::DoNotOptimize(s.frame->loadProject(s.projectFile));
        pump();
    }
}
BENCHMARK(BM_LoadProjectWithPanels)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);

void BM_SaveProject(benchmark::State& state) {
    Setup& s = setup();
    s.frame->loadProject(s.projectFile);
    Project::getActiveProject()->setDirty(true);
    const fs::path target = s.dir / "saved.vnq3";
    FileChooser::setHandler([&](const FileChooser::Request&) {
        FileChooser::Choice choice;
        choice.accepted = true;
        choice.paths.Add(wxString(target.string()));
        choice.directory = wxString(s.dir.string());
        return choice;
    });
    s.frame->saveProject(true);
    FileChooser::setHandler(nullptr);
    for (auto _ : state) benchmark::DoNotOptimize(s.frame->saveProject(false));
}
BENCHMARK(BM_SaveProject)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);

void BM_Autosave(benchmark::State& state) {
    Setup& s = setup();
    for (auto _ : state) s.frame->autosave(true);
}
BENCHMARK(BM_Autosave)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);

}  // namespace

namespace {

// The text view with the first text open, every side panel shown.
TextViewArea* showFirstText(Setup& s) {
    s.frame->getViewSelector()->setSelectedView(ViewId::TEXT);
    const auto texts = DocumentRegistry::getAllTexts(Project::getActiveProject());
    MainFrame::getTextManager()->select(texts.front());
    auto* view = dynamic_cast<TextViewArea*>(s.frame->getViewPanelArea()->getView(ViewId::TEXT));
    pump();
    s.frame->Update();
    return view;
}

using vnbench::settle;

// The codes whose coding counts lie nearest to 1,000.
std::list<boost::shared_ptr<Code>> twoCodesNearAThousand() {
    std::vector<std::pair<int, boost::shared_ptr<Code>>> byDistance;
    for (const auto& code : Project::getActiveProject()->getCodes())
        byDistance.emplace_back(std::abs(PassageRegistry::getCodingCount(code) - 1000), code);
    std::stable_sort(byDistance.begin(), byDistance.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    return {byDistance.at(0).second, byDistance.at(1).second};
}

bool showsContent(Editor* editor) { return editor && editor->getStartBlock() && !editor->hasNoDocument(); }

// Fills the views as a user would before going back and forth between them:
// the selection of two codes of about 1,000 codings each (side A), the
// search of "und" with its hits, the summary of one of those codes, the
// table of every text against every code. The group view stays empty (the
// generated project has no groups). False when a view did not fill.
bool fillViews(Setup& s) {
    ViewSelector* selector = s.frame->getViewSelector();
    ViewPanelArea* area = s.frame->getViewPanelArea();
    const auto codes = twoCodesNearAThousand();

    selector->setSelectedView(ViewId::SELECTION);
    settle(s.frame);
    auto* selection = dynamic_cast<SelectiveViewArea*>(area->getView(ViewId::SELECTION));
    FilterData chosen;
    chosen.setCodes(codes);
    chosen.codeOperator = CodeFilterOperator::OR;
    selection->getFilterA()->setFilterData(chosen);
    settle(s.frame);
    if (!showsContent(selection->getEditorA())) selection->getContentControllerA()->buildEditorContent(false);
    settle(s.frame);

    selector->setSelectedView(ViewId::SEARCH);
    settle(s.frame);
    auto* search = dynamic_cast<SearchViewArea*>(area->getView(ViewId::SEARCH));
    search->getFilter()->getInputCtrl()->getTextCtrl()->SetValue("und");
    search->getFilter()->startSearch();
    settle(s.frame);

    selector->setSelectedView(ViewId::SUMMARY);
    settle(s.frame);
    auto* summary = dynamic_cast<SummaryViewArea*>(area->getView(ViewId::SUMMARY));
    SummaryFilterData summaryData;
    summaryData.setCodes(std::list<boost::shared_ptr<Code>>{codes.front()});
    summaryData.showCodings = true;
    summaryData.showMemos = true;
    summary->getSummaryFilter()->setData(summaryData);
    settle(s.frame);

    selector->setSelectedView(ViewId::TABLE);
    settle(s.frame);
    auto* table = dynamic_cast<TableViewArea*>(area->getView(ViewId::TABLE));
    FilterData all;
    all.setCodes(Project::getActiveProject()->getCodes());
    all.setTexts(DocumentRegistry::getAllTexts(Project::getActiveProject()));
    table->getTextsCodesTable()->setFilterData(all);
    settle(s.frame);

    return showsContent(selection->getEditorA()) && search->getFilter()->getResultCount() > 0 &&
           showsContent(summary->getEditor()) && table->getTextsCodesTable()->getFilterData() == all;
}

// The view a switch to the given one comes from: another filled view.
int switchedFrom(int target) {
    switch (target) {
        case ViewId::TEXT: return ViewId::TABLE;
        case ViewId::SELECTION: return ViewId::SEARCH;
        case ViewId::SEARCH: return ViewId::TABLE;
        case ViewId::SUMMARY: return ViewId::SELECTION;
        case ViewId::TABLE: return ViewId::SELECTION;
        default: return ViewId::TEXT;
    }
}

// A switch between filled views (see fillViews; the text view shows the
// first text), timed from the switch until every window has painted what it
// brought and no work is left.
void BM_SwitchView(benchmark::State& state) {
    Setup& s = setup();
    // Loaded and filled once for all targets and repetitions.
    static boost::shared_ptr<Project> filled;
    if (!filled || filled != Project::getActiveProject()) {
        s.frame->loadProject(s.projectFile);
        pump();
        showFirstText(s);
        if (!fillViews(s)) {
            state.SkipWithError("a view did not fill");
            return;
        }
        filled = Project::getActiveProject();
    }
    const int target = static_cast<int>(state.range(0));
    const int from = switchedFrom(target);
    ViewSelector* selector = s.frame->getViewSelector();
    int paints = 0;
    for (auto _ : state) {
        selector->setSelectedView(from);
        settle(s.frame);
        const auto start = std::chrono::steady_clock::now();
        // A view may paint before the switch returns (its tabs and content
        // are updated at once); then no later paint needs to come.
        vnbench::AllPaintsCounter switchPaints;
        selector->setSelectedView(target);
        const bool paintedAlready = switchPaints.paints > 0;
        const vnbench::Settled settled = settle(s.frame, !paintedAlready);
        paints += static_cast<int>(switchPaints.paints);
        state.SetIterationTime(std::chrono::duration<double>(settled.end - start).count());
    }
    state.counters["paints"] = benchmark::Counter(paints, benchmark::Counter::kAvgIterations);
    state.SetLabel(wxString::Format("view %d from view %d", target, from).utf8_string());
    // The benchmarks after these load the file again without the question
    // about unsaved changes.
    CommandRegistry::setDirty(false);
}
BENCHMARK(BM_SwitchView)
    ->Arg(ViewId::TEXT)
    ->Arg(ViewId::SELECTION)
    ->Arg(ViewId::SEARCH)
    ->Arg(ViewId::SUMMARY)
    ->Arg(ViewId::GROUP)
    ->Arg(ViewId::TABLE)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(5);

// The long coded text opened in the text view of the main window with every
// panel shown, its editor active and the caret in its middle; null (and the
// benchmark marked failed) when the project lacks it.
Editor* openLongTextAtItsMiddle(Setup& s, benchmark::State& state, boost::shared_ptr<Text>& text) {
    s.frame->loadProject(vnbench::mainFrameLongTextProject());
    pump();
    s.frame->getViewSelector()->setSelectedView(ViewId::TEXT);
    const auto texts = DocumentRegistry::getAllTexts(Project::getActiveProject());
    auto found = std::find_if(texts.begin(), texts.end(),
                              [](const boost::shared_ptr<Text>& t) { return t->getTitle() == L"Long interview"; });
    if (found == texts.end()) {
        state.SkipWithError("the long text is missing from the project");
        return nullptr;
    }
    text = *found;
    MainFrame::getTextManager()->select(text);
    pump();
    auto* view = dynamic_cast<TextViewArea*>(s.frame->getViewPanelArea()->getView(ViewId::TEXT));
    Editor* editor = view->getEditor();
    editor->activate(true);
    editor->setCaretPositionAndScroll(text->getContentLength() / 2, text, 2);
    s.frame->Update();
    pump();
    return editor;
}

// One character typed in the text view's editor in the middle of the long
// coded text, with the text list, code tree and group panel shown: a real
// key (XTest), timed from the moment it is sent until the screen has settled
// (every window has painted what the key brought and no work is left; the
// typing buffer is written when the editor writes it on its own). The
// pointer rests on the editor, where the keys go.
void BM_KeystrokeToRepaintWithAllPanels(benchmark::State& state) {
    Setup& s = setup();
    vnbench::RealInput input;
    if (!input) return state.SkipWithError("no display");
    boost::shared_ptr<Text> text;
    Editor* editor = openLongTextAtItsMiddle(s, state, text);
    if (!editor) return;
    editor->SetFocus();
    input.moveTo(editor);
    settle(s.frame, false);
    const int before = text->getContentLength();
    int paints = 0;
    for (auto _ : state) {
        vnbench::AllPaintsCounter keyPaints;
        const auto start = std::chrono::steady_clock::now();
        if (!input.type('x')) return state.SkipWithError("the layout has no key for x");
        const vnbench::Settled settled = settle(s.frame);
        paints += static_cast<int>(keyPaints.paints);
        state.SetIterationTime(std::chrono::duration<double>(settled.end - start).count());
    }
    editor->writeBuffer();
    if (text->getContentLength() != before + static_cast<int>(state.iterations()))
        state.SkipWithError("the keys did not reach the text");
    state.counters["paints"] = benchmark::Counter(paints, benchmark::Counter::kAvgIterations);
    state.SetLabel(std::to_string(PassageRegistry::getPassages(text).size()) + " passages in the text");
    // What was typed is dropped: the next repetition loads the file again
    // without the question about unsaved changes.
    CommandRegistry::setDirty(false);
}
BENCHMARK(BM_KeystrokeToRepaintWithAllPanels)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(5);

// The typing buffer's write alone for one character typed in the middle of
// the long coded text, all panels shown: the text changes and the passages
// behind the caret move, with every notification it sends (the key press
// before it and the repaint after it are not timed).
void BM_TypingBufferWriteInLongCodedText(benchmark::State& state) {
    Setup& s = setup();
    boost::shared_ptr<Text> text;
    Editor* editor = openLongTextAtItsMiddle(s, state, text);
    if (!editor) return;
    const int before = text->getContentLength();
    for (auto _ : state) {
        state.PauseTiming();
        GuiUtils::emulateKeyPressed(editor, 'x');
        state.ResumeTiming();
        editor->writeBuffer();
        state.PauseTiming();
        pump();
        s.frame->Update();
        state.ResumeTiming();
    }
    if (text->getContentLength() != before + static_cast<int>(state.iterations()))
        state.SkipWithError("the keys did not reach the text");
    CommandRegistry::setDirty(false);
}
BENCHMARK(BM_TypingBufferWriteInLongCodedText)->Unit(benchmark::kMillisecond)->Iterations(50)->Repetitions(5);

}  // namespace
