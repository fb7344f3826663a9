// The main window's project life cycle on the generated project (1,000
// texts, 500 codes, 100,000 codings): saving, autosaving, and loading with
// the panels rebuilt.
#include <benchmark/benchmark.h>
#include <wx/app.h>

#include <boost/filesystem.hpp>

#include "Constants.h"
#include "CrashGuard.h"
#include "Inits.h"
#include "PreferenceManager.h"
#include "data/Project.h"
#include "gui/FileChooser.h"
#include "loader/ProjectFileWriter.h"
#include "mainframe/MainFrame.h"
#include "support/ProjectGenerator.h"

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
