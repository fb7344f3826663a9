// Merging a generated project into a second generated project of the same
// size, where half of the texts carry the same title and content in both:
// the merge as one undo step, its undo and its redo. At 100 % each project
// has 1,000 texts, 500 codes, 100,000 codings and 2,000 comments (500
// fusions, 500 copies); 300 % and 1,000 % show how the cost grows.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <memory>

#include "Inits.h"
#include "PreferenceManager.h"
#include "commands/CommandRegistry.h"
#include "commands/ContextCommand.h"
#include "commands/FusionProjectCommand.h"
#include "data/Project.h"
#include "data/ProjectRegistry.h"
#include "data/Text.h"
#include "support/ProjectGenerator.h"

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
Projects makeProjects(int percent) {
    Projects made;
    const vnbench::GeneratorOptions options = vnbench::scaledOptions(percent);
    made.source = vnbench::generateProject(options);
    for (std::size_t i = 1; i < made.source.texts.size(); i += 2)
        made.source.texts[i]->setTitle(made.source.texts[i]->getTitle() + L" (second)");
    made.target = vnbench::generateProject(options);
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

// phase 0: the merge; 1: its undo; 2: the redo after that undo; at the
// scale in percent.
void BM_Merge(benchmark::State& state) {
    useEnglishTexts();
    const int phase = static_cast<int>(state.range(0));
    const int percent = static_cast<int>(state.range(1));
    for (auto _ : state) {
        Projects projects = makeProjects(percent);
        double seconds = secondsOf([&] { mergeInto(projects); });
        if (phase >= 1) seconds = secondsOf([&] { CommandRegistry::undo(projects.target.project); });
        if (phase == 2) seconds = secondsOf([&] { CommandRegistry::redo(projects.target.project); });
        state.SetIterationTime(seconds);
        release(projects);
    }
}
BENCHMARK(BM_Merge)
    ->ArgNames({"phase", "percent"})
    ->ArgsProduct({{0, 1, 2}, {100, 300, 1000}})
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace
