// Exchanging the generated project of 1,000 texts, 500 codes, 100,000
// codings and 2,000 comments as a REFI-QDA project archive: the export to a
// file and the import of that file into a new project.
#include <benchmark/benchmark.h>

#include <boost/filesystem.hpp>

#include <memory>

#include "Inits.h"
#include "PreferenceManager.h"
#include "data/Project.h"
#include "data/ProjectRegistry.h"
#include "loader/RefiExport.h"
#include "loader/RefiProjectLoader.h"
#include "support/ProjectGenerator.h"
#include "support/ScratchDir.h"

namespace {

namespace fs = boost::filesystem;

// Installs the English catalogue once per process; later calls return early, so both benchmarks
// can call it in any order.
void useEnglishTexts() {
    static std::unique_ptr<PreferenceManager> english;
    if (english) return;
    english = std::make_unique<PreferenceManager>("lang");
    english->SetPreferences(Inits::buildEnglishCatalogue());
    // The static pointer stays the owner and languagePrefs gets only the bare address, so english
    // must not be reset while texts are still looked up.
    languagePrefs = english.get();
}

// Generated on the first call and then shared; the benchmarks call this before their loops, which
// keeps the generation out of the measured time.
vnbench::GeneratedProject& sharedProject() {
    static vnbench::GeneratedProject project = vnbench::generateProject();
    return project;
}

using vnbench::scratchDir;

const fs::path& archiveFile() {
    static const fs::path file = scratchDir() / "generated.qdpx";
    return file;
}

void BM_RefiExport(benchmark::State& state) {
    useEnglishTexts();
    auto& project = sharedProject();
    for (auto _ : state) {
        if (RefiExport::writeQdpxFile(project.project, archiveFile()) != RefiExport::Result::OK) {
            return state.SkipWithError("export failed");
        }
    }
    // Decimal megabytes: an archive of 2,500,000 bytes is reported as 2.5.
    state.counters["file MB"] = static_cast<double>(fs::file_size(archiveFile())) / 1e6;
}
BENCHMARK(BM_RefiExport)->Unit(benchmark::kMillisecond);

void BM_RefiImport(benchmark::State& state) {
    useEnglishTexts();
    // Writes the archive itself, untimed, so the import also works when a filter leaves the export
    // benchmark out.
    if (RefiExport::writeQdpxFile(sharedProject().project, archiveFile()) != RefiExport::Result::OK) {
        return state.SkipWithError("export failed");
    }
    for (auto _ : state) {
        RefiProjectLoader loader;
        const bool ok = loader.loadProject(archiveFile());
        state.PauseTiming();
        const boost::shared_ptr<Project> loaded = loader.getProject();
        // Runs with the clock stopped and before ok is checked, so a failed import is cleared as
        // well.
        ProjectRegistry::clearRegistries(loaded);
        state.ResumeTiming();
        if (!ok) return state.SkipWithError("import failed");
    }
}
BENCHMARK(BM_RefiImport)->Unit(benchmark::kMillisecond);

}  // namespace
