// Saving and loading the native project file of a generated project of
// 1,000 texts, 500 codes, 100,000 codings and 2,000 comments.
#include <benchmark/benchmark.h>

#include <boost/filesystem.hpp>

#include <memory>

#include "Inits.h"
#include "PreferenceManager.h"
#include "data/Project.h"
#include "data/ProjectRegistry.h"
#include "loader/ProjectFileWriter.h"
#include "loader/VnProjectLoader.h"
#include "support/ProjectGenerator.h"

namespace {

// The English interface texts, which the loader's messages use.
void useEnglishTexts() {
    static std::unique_ptr<PreferenceManager> english;
    if (english) return;
    english = std::make_unique<PreferenceManager>("lang");
    english->SetPreferences(Inits::buildEnglishCatalogue());
    languagePrefs = english.get();
}

vnbench::GeneratedProject& sharedProject() {
    static vnbench::GeneratedProject project = vnbench::generateProject();
    return project;
}

// A scratch file that is removed with the program.
const boost::filesystem::path& scratchFile() {
    static const struct Scratch {
        boost::filesystem::path dir =
            boost::filesystem::temp_directory_path() / boost::filesystem::unique_path("vn-bench-%%%%-%%%%");
        Scratch() { boost::filesystem::create_directories(dir); }
        ~Scratch() {
            boost::system::error_code ignored;
            boost::filesystem::remove_all(dir, ignored);
        }
    } scratch;
    static const boost::filesystem::path file = scratch.dir / "generated.vnq3";
    return file;
}

void BM_SaveProject(benchmark::State& state) {
    useEnglishTexts();
    auto& project = sharedProject();
    for (auto _ : state) {
        if (!ProjectFileWriter::save(project.project, scratchFile())) {
            state.SkipWithError("saving failed");
            break;
        }
    }
    state.counters["file MB"] = static_cast<double>(boost::filesystem::file_size(scratchFile())) / 1e6;
}
BENCHMARK(BM_SaveProject)->Unit(benchmark::kMillisecond);

// Loading with schema validation, into a new project each time.
void BM_LoadProject(benchmark::State& state) {
    useEnglishTexts();
    if (!ProjectFileWriter::save(sharedProject().project, scratchFile())) {
        state.SkipWithError("saving failed");
        return;
    }
    for (auto _ : state) {
        const boost::shared_ptr<Project> into = ProjectRegistry::create();
        VnProjectLoader loader(into);
        const bool ok = loader.loadProject(scratchFile());
        state.PauseTiming();
        ProjectRegistry::clearRegistries(into);
        state.ResumeTiming();
        if (!ok) {
            state.SkipWithError("loading failed");
            break;
        }
    }
}
BENCHMARK(BM_LoadProject)->Unit(benchmark::kMillisecond);

// Saving a project as a user does: opened from its file, then saved again.
// The first save after the load is timed like every later one.
void BM_SaveLoadedProject(benchmark::State& state) {
    useEnglishTexts();
    static boost::shared_ptr<Project> loaded;
    if (!loaded) {
        if (!ProjectFileWriter::save(sharedProject().project, scratchFile())) {
            state.SkipWithError("saving failed");
            return;
        }
        loaded = ProjectRegistry::create();
        VnProjectLoader loader(loaded);
        if (!loader.loadProject(scratchFile())) {
            state.SkipWithError("loading failed");
            return;
        }
    }
    const boost::filesystem::path copy = scratchFile().parent_path() / "resaved.vnq3";
    for (auto _ : state) {
        if (!ProjectFileWriter::save(loaded, copy)) {
            state.SkipWithError("saving failed");
            break;
        }
    }
}
BENCHMARK(BM_SaveLoadedProject)->Unit(benchmark::kMillisecond);

}  // namespace
