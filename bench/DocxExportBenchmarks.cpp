// DOCX exports of the generated project (1,000 texts, 500 codes, 100,000
// codings, 2,000 comments): all texts as one archive, the code system report
// with every quotation, and the memos report.
#include <benchmark/benchmark.h>

#include <boost/filesystem.hpp>
#include <boost/make_shared.hpp>

#include <memory>

#include "Inits.h"
#include "PreferenceManager.h"
#include "data/Code.h"
#include "data/Project.h"
#include "export/AllTextsExporter.h"
#include "export/DocxCodesystemExporter.h"
#include "export/DocxMemosExporter.h"
#include "export/DocxTextExporter.h"
#include "support/ProjectGenerator.h"

namespace fs = boost::filesystem;

namespace {

// Makes the English catalogue the active languagePrefs. languagePrefs receives a plain pointer, so
// the static unique_ptr keeps the PreferenceManager alive until the program ends; later calls
// return at once.
void useEnglishTexts() {
    static std::unique_ptr<PreferenceManager> english;
    if (english) return;
    english = std::make_unique<PreferenceManager>("lang");
    english->SetPreferences(Inits::buildEnglishCatalogue());
    languagePrefs = english.get();
}

// The first caller builds the project and the others share it. The initialiser installs the
// English texts before it generates anything.
vnbench::GeneratedProject& generated() {
    static vnbench::GeneratedProject project = [] {
        useEnglishTexts();
        return vnbench::generateProject();
    }();
    return project;
}

// The random part of the directory name is drawn once per process, so the same name gives the same
// path on each call.
fs::path target(const char* name) {
    static const fs::path dir = fs::temp_directory_path() / fs::unique_path("vn-bench-docx-%%%%%%");
    fs::create_directories(dir);
    return dir / name;
}

void BM_AllTextsArchive(benchmark::State& state) {
    // Called only for its effect: the project must exist before the loop, so that its generation
    // is not timed. The exporter itself is handed no project.
    generated();
    const AllTextsExporter exporter(boost::make_shared<DocxTextExporter>());
    for (auto _ : state) exporter.doExport(target("all.zip"));
    state.counters["bytes"] = static_cast<double>(fs::file_size(target("all.zip")));
}
BENCHMARK(BM_AllTextsArchive)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

void BM_CodeSystemReport(benchmark::State& state) {
    // Fetched before the loop, which keeps a first-time generation out of the timing.
    const auto root = generated().project->getRootCode();
    for (auto _ : state) {
        DocxCodesystemExporter exporter(root);
        exporter.doExport(target("codes.docx"));
    }
}
// One export per run and three runs, from which the library also reports mean, median and standard
// deviation.
BENCHMARK(BM_CodeSystemReport)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

void BM_MemosReport(benchmark::State& state) {
    const auto project = generated().project;
    for (auto _ : state) {
        DocxMemosExporter exporter(project);
        exporter.doExport(target("memos.docx"));
    }
}
BENCHMARK(BM_MemosReport)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

}  // namespace

BENCHMARK_MAIN();
