// The main window on the generated project (1,000 texts, 500 codes, 100,000
// codings, 2,000 comments): saving, autosaving, loading with the panels
// rebuilt, switching between the six views and typing in the text view with
// every panel shown. The start-up of the real program is measured in
// StartupBenchmarks.cpp on the same project file.
#include <benchmark/benchmark.h>
#include <wx/app.h>

#include <boost/filesystem.hpp>

#include <algorithm>
#include <string>

#include "Constants.h"
#include "CrashGuard.h"
#include "Inits.h"
#include "PreferenceManager.h"
#include "commands/CommandRegistry.h"
#include "data/Project.h"
#include "gui/FileChooser.h"
#include "loader/ProjectFileWriter.h"
#include "mainframe/MainFrame.h"
#include "data/DocumentRegistry.h"
#include "data/PassageRegistry.h"
#include "data/Text.h"
#include "editor/Editor.h"
#include "mainframe/MainFrameBenchSetup.h"
#include "panels/TextManager.h"
#include "support/PaintWait.h"
#include "support/ProjectGenerator.h"
#include "utils/gui/GuiUtils.h"
#include "views/TextViewArea.h"
#include "views/ViewArea.h"
#include "views/ViewPanelArea.h"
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

// From the text view (from the table view when the text view is the target)
// to the view given by the argument, until the main window has repainted.
void BM_SwitchView(benchmark::State& state) {
    Setup& s = setup();
    s.frame->loadProject(s.projectFile);
    pump();
    showFirstText(s);
    const int target = static_cast<int>(state.range(0));
    const int from = target == ViewId::TEXT ? ViewId::TABLE : ViewId::TEXT;
    ViewSelector* selector = s.frame->getViewSelector();
    for (auto _ : state) {
        state.PauseTiming();
        selector->setSelectedView(from);
        pump();
        s.frame->Update();
        state.ResumeTiming();
        selector->setSelectedView(target);
        s.frame->Update();
        pump();
    }
    state.SetLabel(wxString::Format("view %d", target).utf8_string());
}
BENCHMARK(BM_SwitchView)
    ->Arg(ViewId::TEXT)
    ->Arg(ViewId::SELECTION)
    ->Arg(ViewId::SEARCH)
    ->Arg(ViewId::SUMMARY)
    ->Arg(ViewId::GROUP)
    ->Arg(ViewId::TABLE)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(5);

// The generated project with one more text of 1,000,000 characters and
// 10,000 codings, written once as a project file of its own (the other
// benchmarks keep the plain generated project).
const fs::path& longTextProjectFile(Setup& s) {
    static const fs::path path = [&s] {
        vnbench::GeneratorOptions options;
        options.longTextLength = 1000000;
        options.longTextCodings = 10000;
        vnbench::GeneratedProject generated = vnbench::generateProject(options);
        const fs::path file = s.dir / "long-text.vnq3";
        ProjectFileWriter::save(generated.project, file);
        vnbench::discardProject(generated);
        return file;
    }();
    return path;
}

// One character typed in the text view's editor in the middle of the long
// coded text, the typing buffer written (the passages behind the caret
// move), and everything it causes until the editor has repainted, with the
// text list, code tree and group panel shown.
void BM_KeystrokeToRepaintWithAllPanels(benchmark::State& state) {
    Setup& s = setup();
    s.frame->loadProject(longTextProjectFile(s));
    pump();
    s.frame->getViewSelector()->setSelectedView(ViewId::TEXT);
    const auto texts = DocumentRegistry::getAllTexts(Project::getActiveProject());
    auto found = std::find_if(texts.begin(), texts.end(),
                              [](const boost::shared_ptr<Text>& t) { return t->getTitle() == L"Long interview"; });
    if (found == texts.end()) {
        state.SkipWithError("the long text is missing from the project");
        return;
    }
    const boost::shared_ptr<Text> text = *found;
    MainFrame::getTextManager()->select(text);
    pump();
    auto* view = dynamic_cast<TextViewArea*>(s.frame->getViewPanelArea()->getView(ViewId::TEXT));
    Editor* editor = view->getEditor();
    editor->activate(true);
    editor->setCaretPositionAndScroll(text->getContentLength() / 2, text, 2);
    s.frame->Update();
    pump();
    const int before = text->getContentLength();
    vnbench::PaintCounter paints(editor);
    bool painted = true;
    for (auto _ : state) {
        const long paintsBefore = paints.count();
        GuiUtils::emulateKeyPressed(editor, 'x');
        editor->writeBuffer();
        pump();
        s.frame->Update();
        painted = paints.waitSince(paintsBefore) && painted;
    }
    if (text->getContentLength() != before + static_cast<int>(state.iterations()))
        state.SkipWithError("the keys did not reach the text");
    else if (!painted)
        state.SkipWithError("the editor did not repaint after a key");
    state.SetLabel(std::to_string(PassageRegistry::getPassages(text).size()) + " passages in the text");
    // What was typed is dropped: the next repetition loads the file again
    // without the question about unsaved changes.
    CommandRegistry::setDirty(false);
}
BENCHMARK(BM_KeystrokeToRepaintWithAllPanels)->Unit(benchmark::kMillisecond)->Iterations(50)->Repetitions(5);

// The typing buffer's write alone for one character typed in the middle of
// the long coded text, all panels shown: the text changes and the passages
// behind the caret move, with every notification it sends (the key press
// before it and the repaint after it are not timed).
void BM_TypingBufferWriteInLongCodedText(benchmark::State& state) {
    Setup& s = setup();
    s.frame->loadProject(longTextProjectFile(s));
    pump();
    s.frame->getViewSelector()->setSelectedView(ViewId::TEXT);
    const auto texts = DocumentRegistry::getAllTexts(Project::getActiveProject());
    auto found = std::find_if(texts.begin(), texts.end(),
                              [](const boost::shared_ptr<Text>& t) { return t->getTitle() == L"Long interview"; });
    if (found == texts.end()) {
        state.SkipWithError("the long text is missing from the project");
        return;
    }
    const boost::shared_ptr<Text> text = *found;
    MainFrame::getTextManager()->select(text);
    pump();
    auto* view = dynamic_cast<TextViewArea*>(s.frame->getViewPanelArea()->getView(ViewId::TEXT));
    Editor* editor = view->getEditor();
    editor->activate(true);
    editor->setCaretPositionAndScroll(text->getContentLength() / 2, text, 2);
    s.frame->Update();
    pump();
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
