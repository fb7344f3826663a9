// Passage registry, passage combination and search over a generated project
// of 1,000 texts, 500 codes, 100,000 codings and 2,000 comments.
#include <benchmark/benchmark.h>

#include <random>

#include "data/Code.h"
#include "data/Coding.h"
#include "data/Comment.h"
#include "data/DocumentRegistry.h"
#include "data/PassageRegistry.h"
#include "data/Project.h"
#include "data/Text.h"
#include "support/ProjectGenerator.h"

namespace {

// One registered project for all read-only benchmarks.
vnbench::GeneratedProject& sharedProject() {
    // Built on first use. The benchmarks here that touch this project put it back as it was, since
    // the others measure on the same data.
    static vnbench::GeneratedProject project = vnbench::generateProject();
    return project;
}

void BM_InsertAllCodings(benchmark::State& state) {
    vnbench::GeneratorOptions options;
    // The codings are created but not registered, so the loop below starts with none of them in
    // the registry and times the inserts themselves.
    options.registerPassages = false;
    options.comments = 0;
    vnbench::GeneratedProject project = vnbench::generateProject(options);
    for (auto _ : state) {
        for (const auto& coding : project.codings) PassageRegistry::insert(coding, true);
        state.PauseTiming();
        // Empties the registry off the clock; otherwise the next iteration would insert codings
        // that are already there.
        PassageRegistry::bulkClear(project.project);
        state.ResumeTiming();
    }
    state.counters["codings"] = static_cast<double>(project.codings.size());
    vnbench::discardProject(project);
}
BENCHMARK(BM_InsertAllCodings)->Unit(benchmark::kMillisecond);

void BM_CodingsOfDocumentInRange(benchmark::State& state) {
    auto& project = sharedProject();
    // A fixed seed gives the same sequence of queries in every run, which keeps results
    // comparable.
    std::mt19937 rng(1);
    std::size_t found = 0;
    for (auto _ : state) {
        const auto& text = project.texts[rng() % project.texts.size()];
        // Starts at 0 to 1799 and spans 200 characters, so the range ends at 1999 at the latest.
        const Range range(static_cast<int>(rng() % 1800), 200);
        auto codings = PassageRegistry::getCodings(text, range);
        found += codings.size();
        benchmark::DoNotOptimize(codings);
    }
    // The average number of codings per query, which shows how much of the time may go into
    // building results.
    state.counters["hits/query"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CodingsOfDocumentInRange)->Unit(benchmark::kMicrosecond);

void BM_CodingsOfDocumentAndCode(benchmark::State& state) {
    auto& project = sharedProject();
    std::mt19937 rng(2);
    std::size_t found = 0;
    for (auto _ : state) {
        const boost::shared_ptr<Document> text = project.texts[rng() % project.texts.size()];
        // Draws from the first 40 codes only, so the figures say nothing about the others.
        const auto& code = project.codes[rng() % 40];
        auto codings = PassageRegistry::getCodings(text, code);
        found += codings.size();
        benchmark::DoNotOptimize(codings);
    }
    state.counters["hits/query"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CodingsOfDocumentAndCode)->Unit(benchmark::kMicrosecond);

// One document holding n codings: the range query's time should grow with
// log n, not with n.
void BM_RangeQueryScaling(benchmark::State& state) {
    vnbench::GeneratorOptions options;
    // A single text receives all codings. Over 200,000 characters, 1,000 codings mean one per 200
    // characters and 100,000 mean one every two.
    options.texts = 1;
    options.textLength = 200000;
    options.codes = 50;
    options.topLevelCodes = 10;
    options.codings = static_cast<int>(state.range(0));
    options.comments = 0;
    vnbench::GeneratedProject project = vnbench::generateProject(options);
    const boost::shared_ptr<Document> text = project.texts.front();
    std::mt19937 rng(3);
    std::size_t found = 0;
    for (auto _ : state) {
        // The last possible start is 198999, so the range ends within the requested text length.
        const Range range(static_cast<int>(rng() % 199000), 100);
        auto codings = PassageRegistry::getCodings(text, range);
        found += codings.size();
        benchmark::DoNotOptimize(codings);
    }
    // Hits grow with the density of the codings, so read the times together with this counter:
    // part of any increase comes from longer results, not from the lookup.
    state.counters["hits/query"] = static_cast<double>(found) / static_cast<double>(state.iterations());
    vnbench::discardProject(project);
}
BENCHMARK(BM_RangeQueryScaling)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The sorted views of a document are rebuilt after a coding changed in place.
void BM_RangeQueryAfterChange(benchmark::State& state) {
    auto& project = sharedProject();
    std::mt19937 rng(4);
    for (auto _ : state) {
        const auto& coding = project.codings[rng() % project.codings.size()];
        // Sets the range the coding already has: the data stays the same for the other benchmarks,
        // yet the change still goes through setRange.
        coding->setRange(coding->getRange());
        // Queries the document of the coding just set, as a query on another text would not show
        // the cost of the change.
        auto codings = PassageRegistry::getCodings(coding->getDocument(), Range(0, 300));
        benchmark::DoNotOptimize(codings);
    }
}
BENCHMARK(BM_RangeQueryAfterChange)->Unit(benchmark::kMicrosecond);

// The counts the code tree shows, for every code, after a change.
void BM_CodingCountsOfAllCodes(benchmark::State& state) {
    auto& project = sharedProject();
    for (auto _ : state) {
        // Taking out one coding and putting the same one back changes the registry in each
        // iteration but leaves the counts as they were.
        PassageRegistry::remove(project.codings.front());
        PassageRegistry::insert(project.codings.front(), false);
        int total = 0;
        for (const auto& code : project.codes) total += PassageRegistry::getCodingCount(code);
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_CodingCountsOfAllCodes)->Unit(benchmark::kMillisecond);

// Two lists of 10,000 sub-passages each: the codings of two sets of codes.
void BM_CombineSubPassages(benchmark::State& state) {
    auto& project = sharedProject();
    std::list<SubPassage> a, b;
    // Runs until both lists are full or the codings run out, so a list can end up shorter than
    // 10,000; the counters A and B show the real sizes.
    for (std::size_t i = 0; i < project.codings.size() && (a.size() < 10000 || b.size() < 10000); ++i) {
        const auto& coding = project.codings[i];
        // Codes with even ids feed a and odd ones feed b, so no code occurs in both lists. A
        // coding whose list is already full is passed over.
        auto& list = coding->getCode()->getId() % 2 == 0 ? a : b;
        if (list.size() < 10000) list.emplace_back(coding->getRange(), coding);
    }
    // Benchmark arguments are integers, so the operator travels as a number and is cast back here.
    const auto op = static_cast<CodeFilterOperator>(state.range(0));
    std::size_t pieces = 0;
    for (auto _ : state) {
        auto result = PassageRegistry::combineSubPassages(a, b, op);
        pieces = result.size();
        benchmark::DoNotOptimize(result);
    }
    state.counters["A"] = static_cast<double>(a.size());
    state.counters["B"] = static_cast<double>(b.size());
    state.counters["result"] = static_cast<double>(pieces);
}
BENCHMARK(BM_CombineSubPassages)
    ->Arg(static_cast<int>(CodeFilterOperator::OR))
    ->Arg(static_cast<int>(CodeFilterOperator::AND))
    ->Arg(static_cast<int>(CodeFilterOperator::NAND))
    ->Unit(benchmark::kMillisecond);

// A three-letter word over every text and memo of the project.
void BM_SearchThreeLetterWord(benchmark::State& state) {
    auto& project = sharedProject();
    const SearchMode mode = static_cast<SearchMode>(state.range(0));
    std::size_t hits = 0;
    for (auto _ : state) {
        auto found = DocumentRegistry::find({}, L"und", mode, project.project);
        // Reset in each iteration, so the counter holds the hits of one search and not a sum over
        // all of them.
        hits = 0;
        for (const auto& entry : found) hits += entry.second.size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["hits"] = static_cast<double>(hits);
}
// Two runs: one without any search option, one with case sensitivity and whole words combined into
// a single argument.
BENCHMARK(BM_SearchThreeLetterWord)
    ->Arg(static_cast<int>(SearchMode::NONE))
    ->Arg(static_cast<int>(SearchMode::CASE_SENSITIVE | SearchMode::WHOLE_WORD))
    ->Unit(benchmark::kMillisecond);

// Each iteration gets a fresh project, generated and discarded off the clock, so none works on
// passages that an earlier fixPassages call has already gone through.
void BM_FixPassages(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        vnbench::GeneratedProject project = vnbench::generateProject();
        state.ResumeTiming();
        PassageRegistry::fixPassages(project.project);
        state.PauseTiming();
        vnbench::discardProject(project);
        state.ResumeTiming();
    }
}
// The fixed count limits the untimed work: without it the library would repeat the costly
// generation until enough timed work had added up.
BENCHMARK(BM_FixPassages)->Unit(benchmark::kMillisecond)->Iterations(2);

// One new coding, then the coding count of its code: the per-code index
// follows the change instead of being rebuilt from all codings.
void BM_NewCodingThenCount(benchmark::State& state) {
    auto& project = sharedProject();
    std::mt19937 rng(5);
    std::vector<boost::shared_ptr<Coding>> added;
    // Room for 1,048,576 pointers, so that push_back does not reallocate within the timed loop up
    // to that many iterations.
    added.reserve(1 << 20);
    for (auto _ : state) {
        const auto& text = project.texts[rng() % project.texts.size()];
        const auto& code = project.codes[rng() % project.codes.size()];
        auto coding = PassageRegistry::create(text, Range(static_cast<int>(rng() % 1800), 20), code);
        PassageRegistry::insert(coding, true);
        benchmark::DoNotOptimize(PassageRegistry::getCodingCount(code));
        // Moved only after its last use; the list keeps the coding for the removal below.
        added.push_back(std::move(coding));
    }
    // Removes the new codings after the timing. Left in, they would raise the counts and hits of
    // benchmarks that use the shared project later.
    for (const auto& coding : added) PassageRegistry::remove(coding);
}
BENCHMARK(BM_NewCodingThenCount)->Unit(benchmark::kMicrosecond);

}  // namespace
