// Merging a generated project into a second generated project of the same
// size, where half of the texts carry the same title and content in both:
// the merge as one undo step, its undo and its redo. At 100 % each project
// has 1,000 texts, 500 codes, 100,000 codings and 2,000 comments (500
// fusions, 500 copies); 300 % and 1,000 % show how the cost grows.
// BM_MergeInMemory builds both projects in memory and merges one into the
// other. BM_MergeFromFile merges the source project the way the program
// does, from its native file: load, comparison, the copy of the open
// project written before the merge, the merge; then that merge's undo and
// redo.
#include <benchmark/benchmark.h>

#include <boost/filesystem.hpp>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "Inits.h"
#include "PreferenceManager.h"
#include "commands/CommandContext.h"
#include "commands/CommandRegistry.h"
#include "commands/ContextCommand.h"
#include "commands/FusionProjectCommand.h"
#include "data/Project.h"
#include "data/ProjectRegistry.h"
#include "data/Text.h"
#include "loader/ProjectFileWriter.h"
#include "loader/VnProjectLoader.h"
#include "support/ProjectGenerator.h"
#include "support/ScratchDir.h"
#include "utils/AllocatorSettings.h"

namespace {

void useEnglishTexts() {
    static std::unique_ptr<PreferenceManager> english;
    if (english) return;
    english = std::make_unique<PreferenceManager>("lang");
    english->SetPreferences(Inits::buildEnglishCatalogue());
    languagePrefs = english.get();
}

struct Projects {
    vnbench::GeneratedProject source;
    vnbench::GeneratedProject target;
};

// The same seed gives the same texts; every second source text gets a title
// of its own, so that it is copied instead of fused.
vnbench::GeneratedProject makeSource(int percent) {
    vnbench::GeneratedProject source = vnbench::generateProject(vnbench::scaledOptions(percent));
    for (std::size_t i = 1; i < source.texts.size(); i += 2)
        source.texts[i]->setTitle(source.texts[i]->getTitle() + L" (second)");
    return source;
}

Projects makeProjects(int percent) {
    Projects made;
    made.source = makeSource(percent);
    made.target = vnbench::generateProject(vnbench::scaledOptions(percent));
    return made;
}

void mergeInto(Projects& projects) {
    const auto& target = projects.target.project;
    const auto& source = projects.source.project;
    FusionProjectCommand::TextList toCopy, toFuse, toRename;
    FusionProjectCommand::findTextDifferences(target, source, L"bench", toCopy, toFuse, toRename);
    Command* start = ContextCommand::createStartCommand(8, target);
    start->execute();
    Command* merge =
        FusionProjectCommand::createFusionProjectCommand(target, source, toCopy, toFuse, toRename, L"bench");
    merge->execute();
    start->bundleWith(merge);
    Command* end = ContextCommand::createEndCommand(8, target);
    end->execute();
    start->bundleWith(end);
    ProjectRegistry::remove(source);
}

void release(Projects& projects) {
    CommandRegistry::removeCommandStack(projects.target.project);
    vnbench::discardProject(projects.target);
    vnbench::discardProject(projects.source);
}

double secondsOf(const std::function<void()>& step) {
    const auto start = std::chrono::steady_clock::now();
    step();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The steps up to the phase (merge, undo, redo) as counters.
void reportSteps(benchmark::State& state, const double (&stepSeconds)[3], int phase) {
    const char* names[3] = {"merge_ms", "undo_ms", "redo_ms"};
    for (int step = 0; step <= phase; ++step)
        state.counters[names[step]] = benchmark::Counter(stepSeconds[step] * 1000.0, benchmark::Counter::kAvgIterations);
}

// Both projects generated in memory; phase 0: the merge; 1: its undo; 2: the
// redo after that undo; at the scale in percent.
void BM_MergeInMemory(benchmark::State& state) {
    vn::memory::useDirectFrees();
    useEnglishTexts();
    const int phase = static_cast<int>(state.range(0));
    const int percent = static_cast<int>(state.range(1));
    // Each step before the timed one, counted as well.
    double stepSeconds[3] = {0, 0, 0};
    for (auto _ : state) {
        Projects projects = makeProjects(percent);
        double seconds = secondsOf([&] { mergeInto(projects); });
        stepSeconds[0] += seconds;
        if (phase >= 1) stepSeconds[1] += seconds = secondsOf([&] { CommandRegistry::undo(projects.target.project); });
        if (phase == 2) stepSeconds[2] += seconds = secondsOf([&] { CommandRegistry::redo(projects.target.project); });
        state.SetIterationTime(seconds);
        release(projects);
    }
    reportSteps(state, stepSeconds, phase);
}
BENCHMARK(BM_MergeInMemory)
    ->ArgNames({"phase", "percent"})
    ->ArgsProduct({{0, 1, 2}, {100, 300, 1000}})
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond);

namespace fs = boost::filesystem;

using vnbench::scratchDir;

// The source project's file at the scale, saved once; empty when saving
// failed.
fs::path sourceFile(int percent) {
    static std::map<int, fs::path> saved;
    auto found = saved.find(percent);
    if (found == saved.end()) {
        const fs::path file = scratchDir() / ("source-" + std::to_string(percent) + ".vnq3");
        vnbench::GeneratedProject source = makeSource(percent);
        const bool ok = ProjectFileWriter::save(source.project, file);
        vnbench::discardProject(source);
        found = saved.emplace(percent, ok ? file : fs::path()).first;
    }
    return found->second;
}

// From the chosen file to the merged project, the dialogs left out: the
// load into a project of its own, the comparison of the texts, the copy of
// the open project written before the merge, the merge as one undo step and
// the removal of the loaded project. The target is the open project. Phase
// 0 times that merge; 1 the merge's undo after it; 2 the redo after that
// undo. The parts of the merge and the steps before the timed one are
// counted apart as well.
void BM_MergeFromFile(benchmark::State& state) {
    vn::memory::useDirectFrees();
    useEnglishTexts();
    const int phase = static_cast<int>(state.range(0));
    const int percent = static_cast<int>(state.range(1));
    const fs::path file = sourceFile(percent);
    if (file.empty()) return state.SkipWithError("saving the source project failed");
    const fs::path beforeMerge = scratchDir() / "before-merge.vnq3";
    double loadSeconds = 0;
    double copySeconds = 0;
    double stepSeconds[3] = {0, 0, 0};
    for (auto _ : state) {
        vnbench::GeneratedProject target = vnbench::generateProject(vnbench::scaledOptions(percent));
        Project::setActiveProject(target.project);
        const auto start = std::chrono::steady_clock::now();
        auto loader = std::make_unique<VnProjectLoader>();
        boost::shared_ptr<Project> source = loader->getProject();
        if (!loader->loadProject(file)) return state.SkipWithError("loading failed");
        const std::wstring label = loader->getProjectName();
        loader.reset();
        const auto loaded = std::chrono::steady_clock::now();
        FusionProjectCommand::TextList toCopy, toFuse, toRename;
        FusionProjectCommand::findTextDifferences(target.project, source, label, toCopy, toFuse, toRename);
        const auto compared = std::chrono::steady_clock::now();
        if (!ProjectFileWriter::save(target.project, beforeMerge))
            return state.SkipWithError("writing the copy before the merge failed");
        const auto copied = std::chrono::steady_clock::now();
        Command* begin = ContextCommand::createStartCommand(CommandContext::MERGE_PROJECTS, target.project);
        begin->execute();
        Command* merge =
            FusionProjectCommand::createFusionProjectCommand(target.project, source, toCopy, toFuse, toRename, label);
        merge->execute();
        begin->bundleWith(merge);
        Command* end = ContextCommand::createEndCommand(CommandContext::MERGE_PROJECTS, target.project);
        end->execute();
        begin->bundleWith(end);
        ProjectRegistry::remove(source);
        source.reset();
        const auto merged = std::chrono::steady_clock::now();
        double seconds = std::chrono::duration<double>(merged - start).count();
        stepSeconds[0] += seconds;
        loadSeconds += std::chrono::duration<double>(loaded - start).count();
        copySeconds += std::chrono::duration<double>(copied - compared).count();
        if (phase >= 1) stepSeconds[1] += seconds = secondsOf([&] { CommandRegistry::undo(target.project); });
        if (phase == 2) stepSeconds[2] += seconds = secondsOf([&] { CommandRegistry::redo(target.project); });
        state.SetIterationTime(seconds);
        Project::setActiveProject(nullptr);
        CommandRegistry::removeCommandStack(target.project);
        vnbench::discardProject(target);
    }
    state.counters["load_ms"] = benchmark::Counter(loadSeconds * 1000.0, benchmark::Counter::kAvgIterations);
    state.counters["copy_ms"] = benchmark::Counter(copySeconds * 1000.0, benchmark::Counter::kAvgIterations);
    reportSteps(state, stepSeconds, phase);
    state.counters["file MB"] = static_cast<double>(fs::file_size(file)) / 1e6;
}
BENCHMARK(BM_MergeFromFile)
    ->ArgNames({"phase", "percent"})
    ->ArgsProduct({{0, 1, 2}, {100, 300, 1000}})
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace
