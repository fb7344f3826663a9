// The start-up of the real program in a process of its own: from the spawn
// until its log says "MAIN WINDOW PAINTED", with the generated project named
// on the command line and without a file. Each start gets fresh
// configuration and data directories (English chosen, so no language
// question). Besides the time, each start reports the process's peak
// resident memory (VmHWM); the start with the project also reports that peak
// minus the median peak of starts without a file, per byte of the project
// file. Run on a virtual display:
//   tests/support/own-display build/bench/bench_mainframe --benchmark_filter=Startup
#include <benchmark/benchmark.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <boost/filesystem.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "mainframe/MainFrameBenchSetup.h"
#include "support/ChildEnvironment.h"

namespace fs = boost::filesystem;

namespace {

const char* const PROGRAM = VN_PROGRAM_PATH;
const char* const PAINTED_LINE = "MAIN WINDOW PAINTED";
constexpr auto TIMEOUT = std::chrono::seconds(60);

struct StartResult {
    double seconds = 0;
    long peakKiB = 0;
};

std::string readAll(const fs::path& path) {
    std::ifstream in(path.string(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// VmHWM of the process in KiB; 0 when it cannot be read.
long peakResidentKiB(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

// Starts the program (with the file when given) in fresh directories and
// waits until the painted line is in its log; the process is ended after the
// peak memory was read. Empty on failure.
std::optional<StartResult> startProgram(const std::optional<fs::path>& file) {
    const fs::path home = fs::temp_directory_path() / fs::unique_path("vn-startup-bench-%%%%%%");
    const fs::path config = home / "config";
    const fs::path data = home / "data";
    fs::create_directories(config / "varnolith");
    fs::create_directories(data / "varnolith");
    std::ofstream(((config / "varnolith") / "prefs.pref").string()) << "LANGUAGE=en\n";
    const fs::path log = (data / "varnolith") / "log.txt";

    std::vector<std::string> env = vntest::childEnvironment(
        home.string(), {"XDG_CONFIG_HOME=" + config.string(), "XDG_DATA_HOME=" + data.string()});
    std::vector<char*> envp = vntest::pointersTo(env);
    std::string program = PROGRAM;
    std::string argument = file ? file->string() : std::string();
    std::vector<char*> argv{program.data()};
    if (file) argv.push_back(argument.data());
    argv.push_back(nullptr);

    std::optional<StartResult> result;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, PROGRAM, nullptr, nullptr, argv.data(), envp.data()) == 0) {
        while (std::chrono::steady_clock::now() - start < TIMEOUT) {
            if (readAll(log).find(PAINTED_LINE) != std::string::npos) {
                StartResult r;
                r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                r.peakKiB = peakResidentKiB(pid);
                result = r;
                break;
            }
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                pid = 0;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        if (pid > 0) {
            kill(pid, SIGKILL);
            int status = 0;
            waitpid(pid, &status, 0);
        }
    }
    boost::system::error_code ignored;
    fs::remove_all(home, ignored);
    return result;
}

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The peaks of the starts without a file so far, in KiB.
std::vector<double>& idlePeaks() {
    static std::vector<double> peaks;
    return peaks;
}

void BM_StartupWithoutProject(benchmark::State& state) {
    for (auto _ : state) {
        const auto result = startProgram(std::nullopt);
        if (!result) {
            state.SkipWithError("the program did not report a painted main window");
            return;
        }
        state.SetIterationTime(result->seconds);
        idlePeaks().push_back(static_cast<double>(result->peakKiB));
        state.counters["peak_MiB"] = result->peakKiB / 1024.0;
    }
}
BENCHMARK(BM_StartupWithoutProject)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

void BM_StartupWithProject(benchmark::State& state) {
    const fs::path& file = vnbench::mainFrameBenchProject();
    const double fileKiB = static_cast<double>(fs::file_size(file)) / 1024.0;
    if (idlePeaks().empty()) {
        if (const auto idle = startProgram(std::nullopt)) idlePeaks().push_back(static_cast<double>(idle->peakKiB));
    }
    const double idlePeak = median(idlePeaks());
    for (auto _ : state) {
        const auto result = startProgram(file);
        if (!result) {
            state.SkipWithError("the program did not report a painted main window");
            return;
        }
        state.SetIterationTime(result->seconds);
        state.counters["peak_MiB"] = result->peakKiB / 1024.0;
        state.counters["file_MiB"] = fileKiB / 1024.0;
        // Peak memory that loading the project added, per byte of the file.
        state.counters["growth_per_file_byte"] = (result->peakKiB - idlePeak) / fileKiB;
    }
}
BENCHMARK(BM_StartupWithProject)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

}  // namespace
