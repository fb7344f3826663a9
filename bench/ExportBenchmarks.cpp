// RTF, XHTML and XLSX exports: the distribution workbook and the RTF code
// system report of the generated project (1,000 texts, 500 codes, 100,000
// codings, 2,000 comments), and the XHTML page of one text of 1,000,000
// characters with 10,000 codings and 200 comments.
#include <benchmark/benchmark.h>

#include <boost/filesystem.hpp>

#include <fstream>
#include <memory>

#include "Inits.h"
#include "PreferenceManager.h"
#include "data/Project.h"
#include "export/ExcelExporter.h"
#include "export/RtfWriter.h"
#include "export/XhtmlWriter.h"
#include "support/ProjectGenerator.h"

namespace fs = boost::filesystem;

namespace {

// Whichever project is built first installs the texts; the call made for the second one finds them
// in place and returns.
void useEnglishTexts() {
    static std::unique_ptr<PreferenceManager> english;
    if (english) return;
    english = std::make_unique<PreferenceManager>("lang");
    english->SetPreferences(Inits::buildEnglishCatalogue());
    languagePrefs = english.get();
}

// Made once each; the benchmark that uses one makes it the active project.
vnbench::GeneratedProject& largeProject() {
    static vnbench::GeneratedProject project = [] {
        useEnglishTexts();
        return vnbench::generateProject();
    }();
    // Stands outside the static initialiser on purpose: it runs on each call, so this project
    // becomes active again even if longTextProject() made the other one active in between.
    Project::setActiveProject(project.project);
    return project;
}

vnbench::GeneratedProject& longTextProject() {
    static vnbench::GeneratedProject project = [] {
        useEnglishTexts();
        vnbench::GeneratorOptions options;
        // All codings and comments land in a single text: on average one coding per 100 characters
        // and one comment per 5,000.
        options.texts = 1;
        options.textLength = 1000000;
        options.codings = 10000;
        options.comments = 200;
        return vnbench::generateProject(options);
    }();
    Project::setActiveProject(project.project);
    return project;
}

// The directory is created on demand and its name stays the same for the process, so the size
// counters can find the file that the loop wrote.
fs::path target(const char* name) {
    static const fs::path dir = fs::temp_directory_path() / fs::unique_path("vn-bench-export-%%%%%%");
    fs::create_directories(dir);
    return dir / name;
}

void BM_DistributionWorkbook(benchmark::State& state) {
    const auto project = largeProject().project;
    for (auto _ : state) {
        ExcelExporter exporter(project, nullptr);
        exporter.doExport(target("distribution.xlsx").string(), ExcelExportType::DISTRIBUTION);
        // SkipWithError marks the run as failed but does not leave the loop body; here it is the
        // last statement of the only iteration.
        if (!exporter.getErrors().empty()) state.SkipWithError(exporter.getErrors().begin()->c_str());
    }
    state.counters["bytes"] = static_cast<double>(fs::file_size(target("distribution.xlsx")));
}
BENCHMARK(BM_DistributionWorkbook)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

void BM_RtfCodeSystemReport(benchmark::State& state) {
    const auto project = largeProject().project;
    for (auto _ : state) {
        // The stream lives inside the loop body, so it is flushed and closed before file_size
        // reads the file below. Moved outside the loop, the counter could miss bytes still in the
        // buffer.
        std::ofstream out(target("codes.rtf").string(), std::ios::binary | std::ios::trunc);
        if (!RtfWriter::exportCodesAndQuotes(project, out)) state.SkipWithError("the report was not written");
    }
    state.counters["bytes"] = static_cast<double>(fs::file_size(target("codes.rtf")));
}
BENCHMARK(BM_RtfCodeSystemReport)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

void BM_XhtmlPageOfALongText(benchmark::State& state) {
    auto& generated = longTextProject();
    // Kept outside the loop because the page is destroyed with each iteration, while the counter
    // is set afterwards.
    std::size_t bytes = 0;
    for (auto _ : state) {
        XhtmlWriter writer(generated.project);
        const std::string page = writer.write(generated.texts.front());
        bytes = page.size();
        // Stops the compiler from treating the page as an unused result.
        benchmark::DoNotOptimize(page.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_XhtmlPageOfALongText)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

}  // namespace
