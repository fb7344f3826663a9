// Importing a text of 10k, 100k and 1M characters from plain text and RTF,
// the whole import with the timestamp scan: generated prose, a style change
// every few words, about 5 % non-ASCII characters. The DOCX import reads a
// document of 1M characters that LibreOffice wrote (the benchmarks' build
// makes it with scripts/make-import-fixtures from bench/data/interview.txt).
#include <benchmark/benchmark.h>

#include <boost/filesystem.hpp>
#include <boost/make_shared.hpp>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <string>

#include "commands/CommandRegistry.h"
#include "data/Document.h"
#include "data/DocumentRegistry.h"
#include "data/Project.h"
#include "data/ProjectRegistry.h"
#include "data/Text.h"
#include "import/TextImporter.h"
#include "support/ProjectGenerator.h"
#include "support/ScratchDir.h"
#include "utils/Converter.h"

namespace fs = boost::filesystem;

namespace {

using vnbench::scratchDir;

// Generated prose of about the length, every twentieth letter made non-ASCII,
// with bold or italic runs every few words.
boost::shared_ptr<Document> sampleDocument(int length) {
    // Only the text is wanted here, so the options ask for a single code and for no codings or
    // comments.
    vnbench::GeneratorOptions options;
    options.texts = 1;
    options.textLength = length;
    options.codes = 1;
    options.topLevelCodes = 1;
    options.codings = 0;
    options.comments = 0;
    auto generated = vnbench::generateProject(options);
    std::wstring content = generated.texts.front()->getContent();
    // The content was copied into a string of its own, so the project can go before the document
    // is built.
    vnbench::discardProject(generated);
    const wchar_t replacements[] = {L'\u00E9', L'\u20AC', L'\u0436', L'\u03B1', L'\u65E5'};
    // Replaces positions 7, 27, 47 and so on, one character in 20, which gives the 5 %. k walks
    // through the five replacements, so position 107 gets the first one again. A paragraph
    // separator is left alone, as overwriting it would join two paragraphs.
    for (size_t i = 7, k = 0; i < content.size(); i += 20, ++k) {
        if (content[i] != L'\u2029') content[i] = replacements[k % 5];
    }
    // Paragraph starts: 0, then the position after each separator. Two letters, a separator and
    // two more letters give 0 and 3.
    std::vector<int> starts{0};
    for (size_t i = 0; i < content.size(); ++i) {
        if (content[i] == L'\u2029') starts.push_back(static_cast<int>(i + 1));
    }
    auto document = boost::make_shared<Document>(content, starts);
    // Runs of 12 characters start at 0, 37, 74 and so on, so 25 plain characters lie between them
    // and bold never meets italic. The bound keeps each run's end below the content's size: 100
    // characters get three runs, the last one ending at 86.
    for (int at = 0, n = 0; at + 12 < static_cast<int>(content.size()); at += 37, ++n) {
        document->getStyles().addStyle(Range(at, 12), n % 2 == 0 ? Style::BOLD : Style::ITALIC);
    }
    return document;
}

std::string rtfOf(const boost::shared_ptr<Document>& document) {
    const std::wstring& content = document->getContent();
    // Control words by the text position they stand before. The map is sorted, so one forward pass
    // over the text can write them; += lets several share a position.
    std::map<int, std::string> marks;
    for (Style style : {Style::BOLD, Style::ITALIC}) {
        const std::string word = style == Style::BOLD ? "\\b" : "\\i";
        for (const Range& r : document->getStyles().getStyleRanges(style)) {
            // A bold run at 0 of length 12 puts the switch-on word at 0 and the same word with a 0
            // at 12. The space ends the control word and is not part of the text.
            marks[r.getStart()] += word + " ";
            marks[r.getStart() + r.getLength()] += word + "0 ";
        }
    }
    std::string out = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\uc1 ";
    auto mark = marks.begin();
    // Marks are written before the character at their position. One at content.size() would never
    // be reached, which the bound in sampleDocument rules out.
    for (int i = 0; i < static_cast<int>(content.size()); ++i) {
        while (mark != marks.end() && mark->first <= i) out += (mark++)->second;
        if (content[i] == L'\u2029')
            out += "\\par\n";
        else
            vnbench::appendRtfCharacters(out, content, i, i + 1);
    }
    return out + "}";
}

// Returns the sample's path and writes the file only if it is not there yet. Any extension other
// than .txt gets RTF content.
fs::path sampleFile(int length, const std::string& extension) {
    const fs::path path = scratchDir() / ("sample" + std::to_string(length) + extension);
    // Goes by the name alone: after a change to sampleDocument or rtfOf, a file left in this
    // directory would still be used as it is.
    if (fs::exists(path)) return path;
    const auto document = sampleDocument(length);
    std::string bytes;
    if (extension == ".txt") {
        std::wstring content = document->getContent();
        for (wchar_t& c : content) {
            if (c == L'\u2029') c = L'\n';
        }
        bytes = Converter::wstr2str(content);
    } else {
        bytes = rtfOf(document);
    }
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // its path is returned.
    std::ofstream(path.string(), std::ios::binary) << bytes;
    return path;
}

// Imports the file once per iteration into a fresh project.
void importPath(benchmark::State& state, const fs::path& path) {
    for (auto _ : state) {
        // Creating and clearing the project happen with the clock stopped; the importer's
        // construction and the import itself are timed.
        state.PauseTiming();
        auto project = ProjectRegistry::create();
        Project::setActiveProject(project);
        state.ResumeTiming();
        TextImporter importer(project, nullptr);
        // A failed import does not leave the loop body, so the registries are still cleared below.
        if (!importer.import(path)) state.SkipWithError("import failed");
        state.PauseTiming();
        ProjectRegistry::clearRegistries(project);
        state.ResumeTiming();
    }
}

void importFile(benchmark::State& state, const std::string& extension) {
    const int length = static_cast<int>(state.range(0));
    importPath(state, sampleFile(length, extension));
    // Gives the library the N against which Complexity() fits the measured times.
    state.SetComplexityN(length);
}

void BM_ImportTxt(benchmark::State& state) { importFile(state, ".txt"); }
void BM_ImportRtf(benchmark::State& state) { importFile(state, ".rtf"); }
void BM_ImportDocx(benchmark::State& state) {
    const fs::path path(VN_BENCH_DOCX);
    if (!fs::exists(path)) {
        // Not a result without the input: the run stops here.
        std::cerr << "BM_ImportDocx: " << path.string()
                  << " is missing; the benchmarks' build writes it with LibreOffice "
                     "(scripts/make-import-fixtures --bench)\n";
        std::exit(EXIT_FAILURE);
    }
    importPath(state, path);
    state.SetLabel(std::to_string(fs::file_size(path)) + " bytes");
}

}  // namespace

BENCHMARK(BM_ImportTxt)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_ImportRtf)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_ImportDocx)->Unit(benchmark::kMillisecond)->Repetitions(5);
