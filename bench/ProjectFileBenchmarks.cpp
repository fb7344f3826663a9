// Saving and loading the native project file of a generated project of
// 1,000 texts, 500 codes, 100,000 codings and 2,000 comments (argument 100),
// and of a tenth, three and ten times that (10, 300, 1000), beside what the
// machine allows: the parser alone (the reference) and a plain write of the
// same bytes. "NewProcess" benchmarks time a first load in a process of its
// own (bench_project_file_probe), which also reports the peak memory. The
// loads compare themselves with the reference parse of the same file, timed
// in turn with them ("x reference": the median load over the median parse).
#include <benchmark/benchmark.h>

#include <boost/filesystem.hpp>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Inits.h"
#include "PreferenceManager.h"
#include "ProjectFileProbe.h"
#include "data/Project.h"
#include "data/ProjectRegistry.h"
#include "loader/ProjectFileWriter.h"
#include "loader/VnProjectLoader.h"
#include "support/ProjectGenerator.h"
#include "support/ScratchDir.h"
#include "utils/AllocatorSettings.h"

extern char** environ;

namespace {

namespace fs = boost::filesystem;

// The English interface texts, which the loader's messages use.
void useEnglishTexts() {
    static std::unique_ptr<PreferenceManager> english;
    if (english) return;
    english = std::make_unique<PreferenceManager>("lang");
    english->SetPreferences(Inits::buildEnglishCatalogue());
    languagePrefs = english.get();
}

vnbench::GeneratedProject& projectAt(int percent) {
    static std::map<int, vnbench::GeneratedProject> projects;
    auto found = projects.find(percent);
    if (found == projects.end()) {
        found = projects.emplace(percent, vnbench::generateProject(vnbench::scaledOptions(percent))).first;
    }
    return found->second;
}

using vnbench::scratchDir;

fs::path scratchFile(int percent, const char* what = "generated") {
    return scratchDir() / (std::string(what) + "-" + std::to_string(percent) + ".vnq3");
}

// The generated project's file at the scale, saved once.
const fs::path* savedFile(int percent) {
    static std::map<int, bool> saved;
    const fs::path file = scratchFile(percent);
    if (saved.count(percent) == 0) {
        useEnglishTexts();
        saved[percent] = ProjectFileWriter::save(projectAt(percent).project, file);
    }
    static std::map<int, fs::path> paths;
    paths[percent] = file;
    return saved[percent] ? &paths[percent] : nullptr;
}

void fileCounter(benchmark::State& state, const fs::path& file) {
    state.counters["file MB"] = static_cast<double>(fs::file_size(file)) / 1e6;
}

// Runs the probe program and reads its "key=value" figures; empty when it
// failed.
std::map<std::string, double> runProbe(const std::vector<std::string>& args) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    std::vector<std::string> all{VN_PROBE_PATH};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& arg : all) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, VN_PROBE_PATH, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    std::string output;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0) output.append(buffer, static_cast<size_t>(n));
    ::close(pipeFds[0]);
    if (spawned != 0) return {};
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    std::map<std::string, double> figures;
    std::istringstream words(output);
    for (std::string word; words >> word;) {
        const size_t eq = word.find('=');
        if (eq != std::string::npos) figures[word.substr(0, eq)] = std::stod(word.substr(eq + 1));
    }
    return figures;
}

// ---------------------------------------------------------------------------
// Reference: the parser alone.

void BM_ReferenceParse(benchmark::State& state) {
    const fs::path* file = savedFile(static_cast<int>(state.range(0)));
    if (file == nullptr) return state.SkipWithError("saving failed");
    for (auto _ : state) {
        if (!vnbench::referenceParse(file->string())) return state.SkipWithError("parsing failed");
    }
    fileCounter(state, *file);
}
BENCHMARK(BM_ReferenceParse)->Arg(10)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);

// The reference parse in a process of its own; nanoseconds, or a negative
// number when the probe failed. `cpuNanos`, when given: its processor time.
double referenceParseNewProcess(const fs::path& file, double* cpuNanos = nullptr) {
    const auto figures = runProbe({"reference", file.string()});
    if (cpuNanos != nullptr) *cpuNanos = figures.count("cpu_ns") != 0 ? figures.at("cpu_ns") : -1;
    return figures.count("ns") != 0 ? figures.at("ns") : -1;
}

void BM_ReferenceParseNewProcess(benchmark::State& state) {
    const fs::path* file = savedFile(static_cast<int>(state.range(0)));
    if (file == nullptr) return state.SkipWithError("saving failed");
    for (auto _ : state) {
        const double ns = referenceParseNewProcess(*file);
        if (ns < 0) return state.SkipWithError("the probe failed");
        state.SetIterationTime(ns / 1e9);
    }
    fileCounter(state, *file);
}
BENCHMARK(BM_ReferenceParseNewProcess)->Arg(100)->Arg(300)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond);

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 != 0 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// ---------------------------------------------------------------------------
// Loading

// Loading with schema validation, into a new project each time.
void BM_LoadProject(benchmark::State& state) {
    vn::memory::useDirectFrees();
    const fs::path* file = savedFile(static_cast<int>(state.range(0)));
    if (file == nullptr) return state.SkipWithError("saving failed");
    std::vector<double> loads;
    std::vector<double> references;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const boost::shared_ptr<Project> into = ProjectRegistry::create();
        VnProjectLoader loader(into);
        const bool ok = loader.loadProject(*file);
        loads.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        state.PauseTiming();
        ProjectRegistry::clearRegistries(into);
        // The reference parse of the same file, in turn with the loads.
        const auto referenceStart = std::chrono::steady_clock::now();
        const bool parsed = vnbench::referenceParse(file->string());
        references.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - referenceStart).count());
        state.ResumeTiming();
        if (!ok) return state.SkipWithError("loading failed");
        if (!parsed) return state.SkipWithError("parsing failed");
    }
    state.counters["x reference"] = median(loads) / median(references);
    fileCounter(state, *file);
}
BENCHMARK(BM_LoadProject)->Arg(10)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);

// The first load of a process, then a save of what it loaded. Counters: the
// peak resident size the load added over the idle process with the XML
// library started, as the program starts it ("load peak / file"; "with
// library" counts the library's start too; "without code" leaves out the
// pages of program and library code that the load runs for the first time,
// which the system shares and can drop), and what the save added to that,
// each in file sizes. "thread x reference": the processor time of the
// loading thread over that of the reference parse (medians), which leaves
// out the time either waited for a processor.
void BM_FirstLoadNewProcess(benchmark::State& state) {
    const int percent = static_cast<int>(state.range(0));
    const fs::path* file = savedFile(percent);
    if (file == nullptr) return state.SkipWithError("saving failed");
    const double fileKiB = static_cast<double>(fs::file_size(*file)) / 1024;
    double loadPeak = 0;
    double withLibrary = 0;
    double withoutCode = 0;
    double savePeak = 0;
    double saveSeconds = 0;
    std::vector<double> loads;
    std::vector<double> references;
    std::vector<double> threadTimes;
    std::vector<double> referenceTimes;
    for (auto _ : state) {
        const auto figures = runProbe({"load", file->string(), scratchFile(percent, "probe-copy").string()});
        if (figures.count("ns") == 0) return state.SkipWithError("the probe failed");
        state.SetIterationTime(figures.at("ns") / 1e9);
        loads.push_back(figures.at("ns"));
        // The reference parse of the same file in a fresh process, in turn
        // with the loads.
        double referenceCpu = -1;
        const double reference = referenceParseNewProcess(*file, &referenceCpu);
        if (reference < 0 || referenceCpu < 0) return state.SkipWithError("the reference probe failed");
        references.push_back(reference);
        referenceTimes.push_back(referenceCpu);
        threadTimes.push_back(figures.at("thread_cpu_ns"));
        loadPeak += (figures.at("load_kib") - figures.at("library_kib")) / fileKiB;
        withLibrary += (figures.at("load_kib") - figures.at("idle_kib")) / fileKiB;
        withoutCode +=
            (figures.at("load_kib") - figures.at("library_kib") - figures.at("file_pages_kib")) / fileKiB;
        savePeak += (figures.at("save_kib") - figures.at("load_kib")) / fileKiB;
        saveSeconds += figures.at("save_ns") / 1e9;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["load peak / file"] = loadPeak / n;
    state.counters["with library"] = withLibrary / n;
    state.counters["without code"] = withoutCode / n;
    state.counters["save peak / file"] = savePeak / n;
    state.counters["save ms"] = saveSeconds / n * 1e3;
    state.counters["x reference"] = median(loads) / median(references);
    state.counters["thread x reference"] = median(threadTimes) / median(referenceTimes);
    fileCounter(state, *file);
}
BENCHMARK(BM_FirstLoadNewProcess)
    ->Arg(10)
    ->Arg(100)
    ->Arg(300)
    ->Arg(1000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------------------
// Saving

void BM_SaveProject(benchmark::State& state) {
    const int percent = static_cast<int>(state.range(0));
    useEnglishTexts();
    auto& project = projectAt(percent);
    const fs::path file = scratchFile(percent, "save");
    for (auto _ : state) {
        if (!ProjectFileWriter::save(project.project, file)) return state.SkipWithError("saving failed");
    }
    fileCounter(state, file);
}
BENCHMARK(BM_SaveProject)->Arg(10)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);

// What the disk allows: the bytes of the saved file written to a new file
// and synchronised, nothing else.
void BM_PlainWrite(benchmark::State& state) {
    const int percent = static_cast<int>(state.range(0));
    const fs::path* file = savedFile(percent);
    if (file == nullptr) return state.SkipWithError("saving failed");
    std::ifstream in(file->string(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const fs::path target = scratchFile(percent, "plain");
    for (auto _ : state) {
        const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        bool ok = fd >= 0 && ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
        if (fd >= 0) ok = ::fsync(fd) == 0 && ::close(fd) == 0 && ok;
        if (!ok) return state.SkipWithError("writing failed");
    }
    fileCounter(state, *file);
}
BENCHMARK(BM_PlainWrite)->Arg(10)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);

// Saving a project as a user does: opened from its file, then saved again
// and again. The first save after the load reads every coding and keeps
// what it read for the later ones, which only look again at documents whose
// codings changed; BM_FirstLoadNewProcess's "save ms" is that first save.
// (The generated project of BM_SaveProject has its codings made in random
// order all over memory; a loaded one has them in the order of its file.)
void BM_SaveLoadedProject(benchmark::State& state) {
    const int percent = static_cast<int>(state.range(0));
    static std::map<int, boost::shared_ptr<Project>> projects;
    const fs::path* file = savedFile(percent);
    if (file == nullptr) return state.SkipWithError("saving failed");
    boost::shared_ptr<Project>& loaded = projects[percent];
    if (!loaded) {
        loaded = ProjectRegistry::create();
        VnProjectLoader loader(loaded);
        if (!loader.loadProject(*file)) {
            loaded.reset();
            return state.SkipWithError("loading failed");
        }
    }
    const fs::path copy = scratchFile(percent, "resaved");
    for (auto _ : state) {
        if (!ProjectFileWriter::save(loaded, copy)) return state.SkipWithError("saving failed");
    }
    fileCounter(state, copy);
}
BENCHMARK(BM_SaveLoadedProject)->Arg(10)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);

}  // namespace
