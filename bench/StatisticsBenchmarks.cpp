// Statistics table data over a generated project, at 100 % of 1,000 texts,
// 500 codes, 100,000 codings and 2,000 comments, with five groups of a fifth
// of the texts each; the filter holds every text, group and code and the
// all-memos code. BM_CalculateCells takes the scale in percent (300 % and
// 1,000 % show how the full calculation grows); BM_UpdateAfterCoding runs
// at 100 %.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "commands/CommandRegistry.h"
#include "commands/PassageCommand.h"
#include "data/Code.h"
#include "data/Group.h"
#include "data/GroupRegistry.h"
#include "data/Project.h"
#include "data/Text.h"
#include "statistics/FrequenceAbsoluteData.h"
#include "statistics/TableDataFactory.h"
#include "support/ProjectGenerator.h"
#include "utils/AllocatorSettings.h"

namespace {

struct Fixture {
    int percent = 0;
    vnbench::GeneratedProject generated;
    TableFilterData filter;
};

// The project at the scale; one scale at a time is kept, the one before is
// discarded when another is asked for.
Fixture& fixture(int percent = 100) {
    static std::unique_ptr<Fixture> f;
    if (f && f->percent == percent) return *f;
    if (f) {
        CommandRegistry::cleanUp(f->generated.project);
        vnbench::discardProject(f->generated);
        f.reset();
    }
    vn::memory::useDirectFrees();
    f = std::make_unique<Fixture>();
    f->percent = percent;
    f->generated = vnbench::generateProject(vnbench::scaledOptions(percent));
    const auto& texts = f->generated.texts;
    const std::size_t members = texts.size() / 5;
    std::list<boost::shared_ptr<Group>> groups;
    for (std::size_t g = 0; g < 5; ++g) {
        auto group = GroupRegistry::create(L"Group " + std::to_wstring(g), f->generated.project, -1, false);
        for (std::size_t i = 0; i < members; ++i)
            group->add(boost::shared_ptr<Groupable>(texts[g * members + i]));
        groups.push_back(group);
    }
    f->filter.setTexts(std::list<boost::shared_ptr<Text>>(texts.begin(), texts.end()));
    f->filter.setGroups(groups);
    std::list<boost::shared_ptr<Code>> codes(f->generated.codes.begin(), f->generated.codes.end());
    codes.push_back(f->generated.project->getMemoCode());
    f->filter.setCodes(codes);
    return *f;
}

std::unique_ptr<TableData> makeTable(int calculation, bool aggregation) {
    std::unique_ptr<TableData> data(TableDataFactory::create(static_cast<Calculation>(calculation)));
    data->setAggregationByCodes(aggregation);
    return data;
}

// Arguments: calculation, aggregation, scale in percent.
void BM_CalculateCells(benchmark::State& state) {
    auto& f = fixture(static_cast<int>(state.range(2)));
    auto data = makeTable(static_cast<int>(state.range(0)), state.range(1) != 0);
    // calculateCells in its three steps, each timed on its own as well.
    double clearing = 0, layout = 0, cells = 0;
    const auto since = [](std::chrono::steady_clock::time_point start) {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    };
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        data->clear(true);
        clearing += since(start);
        start = std::chrono::steady_clock::now();
        const bool laidOut = data->applyFilterData(f.filter);
        layout += since(start);
        start = std::chrono::steady_clock::now();
        if (laidOut) data->initCells();
        cells += since(start);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["clear_ms"] = clearing / n;
    state.counters["layout_ms"] = layout / n;
    state.counters["cells_ms"] = cells / n;
    state.counters["entries"] = static_cast<double>(data->size());
}
BENCHMARK(BM_CalculateCells)
    ->ArgNames({"calculation", "aggregation", "percent"})
    ->ArgsProduct({{1, 2, 3, 4, 5}, {0, 1}, {100, 300, 1000}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// One coding added, removed by undo, and added again by redo, with the table
// active; every step is one update with its change signal. Reports the
// median and the 95th percentile of the steps in milliseconds.
void BM_UpdateAfterCoding(benchmark::State& state) {
    auto& f = fixture();
    auto data = makeTable(static_cast<int>(state.range(0)), state.range(1) != 0);
    data->calculateCells(f.filter);
    data->setActive(true);
    const auto& project = f.generated.project;
    std::mt19937 rng(7);
    // Wall time, and the thread's processor time, which a loaded machine
    // disturbs less.
    std::vector<double> times, cpuTimes;
    const auto cpuNow = [] {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
    };
    for (auto _ : state) {
        const auto& text = f.generated.texts[rng() % f.generated.texts.size()];
        const auto& code = f.generated.codes[rng() % f.generated.codes.size()];
        const Range range(static_cast<int>(rng() % 1500), 20);
        auto timed = [&](auto&& step) {
            const double cpuStart = cpuNow();
            const auto start = std::chrono::steady_clock::now();
            step();
            times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            cpuTimes.push_back(cpuNow() - cpuStart);
        };
        timed([&] { PassageCommand::createNewCodingCommand(text, range, code)->execute(); });
        timed([&] { CommandRegistry::undo(project); });
        timed([&] { CommandRegistry::redo(project); });
        timed([&] { CommandRegistry::undo(project); });
    }
    CommandRegistry::cleanUp(project);
    const auto report = [&state](std::vector<double>& values, const std::string& prefix) {
        if (values.empty()) return;
        std::sort(values.begin(), values.end());
        state.counters[prefix + "median_ms"] = values[values.size() / 2];
        state.counters[prefix + "p95_ms"] = values[std::min(values.size() - 1, values.size() * 95 / 100)];
        state.counters[prefix + "max_ms"] = values.back();
    };
    report(times, "");
    report(cpuTimes, "cpu_");
}
BENCHMARK(BM_UpdateAfterCoding)
    ->ArgsProduct({{1, 2, 3, 4, 5}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(100);

}  // namespace
