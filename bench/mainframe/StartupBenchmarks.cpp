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
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Inits.h"
#include "PreferenceManager.h"
#include "loader/ProjectFileWriter.h"
#include "mainframe/MainFrameBenchSetup.h"
#include "support/ChildEnvironment.h"
#include "support/ProjectGenerator.h"
#include "support/ScratchDir.h"

// Last: the X headers define short macros (None, Status, ...).
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace fs = boost::filesystem;

namespace {

const char* const PROGRAM = VN_PROGRAM_PATH;
const char* const PAINTED_LINE = "MAIN WINDOW PAINTED";
constexpr auto TIMEOUT = std::chrono::seconds(60);
// Where the text list's first row lies in a freshly started main window
// (its default layout), from the window's top left corner.
constexpr int FIRST_TEXT_ROW_X = 70;
constexpr int FIRST_TEXT_ROW_Y = 112;

struct StartResult {
    double seconds = 0;
    long peakKiB = 0;
};

std::string readAll(const fs::path& path) {
    std::ifstream in(path.string(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A line of the process's status in KiB ("VmHWM", "VmRSS"); 0 when it
// cannot be read.
long statusKiB(pid_t pid, const std::string& key) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key + ":", 0) == 0) return std::stol(line.substr(key.size() + 1));
    return 0;
}

long peakResidentKiB(pid_t pid) { return statusKiB(pid, "VmHWM"); }

// Starts the program (with the file when given) in fresh directories and
// waits until the painted line is in its log; `whenPainted` (when given)
// then has the running process, whose log is at the path, and says whether
// it did what it had to; the process is ended after the peak memory was
// read. Empty on failure.
using WhenPainted = std::function<bool(pid_t, const fs::path& log)>;
std::optional<StartResult> startProgram(const std::optional<fs::path>& file, const WhenPainted& whenPainted = {}) {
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
                if (!whenPainted || whenPainted(pid, log)) result = r;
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

// ---------------------------------------------------------------------------
// The resident memory of the running program with a project shown: the
// generated project at the scale (100: 1,000 texts, 500 codes, 100,000
// codings; 300: three times that) named on the command line, so that the
// code tree and the text list show it, and its first text opened in the text
// view by a double click on the text list's first row (real X input); beside
// it the program started without a file. Each is read from /proc once its
// resident size has settled. Counters: both sizes, the file's size, and what
// the shown project adds over the idle program per byte of the file
// ("above idle / file").

// The generated project at the scale, saved once.
const fs::path& scaledProjectFile(int percent) {
    static std::map<int, fs::path> files;
    auto found = files.find(percent);
    if (found != files.end()) return found->second;
    if (languagePrefs == nullptr) {
        static PreferenceManager english("lang");
        english.SetPreferences(Inits::buildEnglishCatalogue());
        languagePrefs = &english;
    }
    vnbench::GeneratedProject generated = vnbench::generateProject(vnbench::scaledOptions(percent));
    const fs::path file = vnbench::scratchDir() / ("shown-" + std::to_string(percent) + ".vnq3");
    if (!ProjectFileWriter::save(generated.project, file)) fs::remove(file);
    vnbench::discardProject(generated);
    return files.emplace(percent, file).first->second;
}

// The resident size once it has stayed the same for half a second (at most
// twenty seconds), in KiB.
long settledResidentKiB(pid_t pid) {
    long last = statusKiB(pid, "VmRSS");
    int steady = 0;
    for (int i = 0; i < 200 && steady < 5; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const long now = statusKiB(pid, "VmRSS");
        steady = now == last ? steady + 1 : 0;
        last = now;
    }
    return last;
}

// The program's main window on this process's display: the largest mapped
// top-level window that the toolkit marked with the process's id.
struct ProgramWindow {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};
std::optional<ProgramWindow> programWindow(Display* display, pid_t pid) {
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", True);
    if (pidAtom == None) return std::nullopt;
    Window root = DefaultRootWindow(display);
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, root, &root, &parent, &children, &count) == 0) return std::nullopt;
    std::optional<ProgramWindow> found;
    for (unsigned i = 0; i < count; ++i) {
        Atom type = None;
        int format = 0;
        unsigned long items = 0;
        unsigned long after = 0;
        unsigned char* value = nullptr;
        if (XGetWindowProperty(display, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items,
                               &after, &value) != Success) {
            continue;
        }
        const bool ours = value != nullptr && items == 1 && format == 32 &&
                          static_cast<pid_t>(*reinterpret_cast<unsigned long*>(value)) == pid;
        if (value != nullptr) XFree(value);
        XWindowAttributes attributes;
        if (!ours || XGetWindowAttributes(display, children[i], &attributes) == 0 ||
            attributes.map_state != IsViewable) {
            continue;
        }
        if (!found || attributes.width * attributes.height > found->width * found->height) {
            found = ProgramWindow{attributes.x, attributes.y, attributes.width, attributes.height};
        }
    }
    if (children != nullptr) XFree(children);
    return found;
}

// The screen's pixels in the rectangle.
std::vector<unsigned long> pixels(Display* display, int x, int y, int width, int height) {
    std::vector<unsigned long> out;
    XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (image == nullptr) return out;
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column) out.push_back(XGetPixel(image, column, row));
    XDestroyImage(image);
    return out;
}

// Opens the first text of the text list with a double click on its row,
// and waits until the text view has changed. False when nothing changed.
bool openFirstText(pid_t pid) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return false;
    bool opened = false;
    if (const auto window = programWindow(display, pid)) {
        // The text view's middle, and the first row of the text list, at the
        // left edge below the tool bar and the list's header.
        const int viewX = window->x + window->width / 2;
        const int viewY = window->y + window->height / 3;
        const std::vector<unsigned long> before = pixels(display, viewX - 100, viewY - 50, 200, 100);
        XTestFakeMotionEvent(display, -1, window->x + FIRST_TEXT_ROW_X, window->y + FIRST_TEXT_ROW_Y, 0);
        XSync(display, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        for (int click = 0; click < 2; ++click) {
            XTestFakeButtonEvent(display, 1, True, 0);
            XTestFakeButtonEvent(display, 1, False, 0);
        }
        XSync(display, False);
        for (int i = 0; i < 100 && !opened; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            opened = pixels(display, viewX - 100, viewY - 50, 200, 100) != before;
        }
    }
    XCloseDisplay(display);
    return opened;
}

void BM_ShownProjectMemory(benchmark::State& state) {
    const int percent = static_cast<int>(state.range(0));
    const fs::path& file = scaledProjectFile(percent);
    if (!fs::exists(file)) return state.SkipWithError("saving the project failed");
    const double fileKiB = static_cast<double>(fs::file_size(file)) / 1024.0;
    std::vector<double> idle;
    std::vector<double> shown;
    for (auto _ : state) {
        long idleKiB = 0;
        const auto withoutFile = startProgram(std::nullopt, [&](pid_t pid, const fs::path&) {
            idleKiB = settledResidentKiB(pid);
            return true;
        });
        if (!withoutFile) return state.SkipWithError("the program did not report a painted main window");
        long shownKiB = 0;
        bool textOpened = false;
        const auto withFile = startProgram(file, [&](pid_t pid, const fs::path&) {
            textOpened = openFirstText(pid);
            shownKiB = settledResidentKiB(pid);
            return textOpened;
        });
        if (!withFile) {
            return state.SkipWithError(textOpened ? "the program did not report a painted main window"
                                                  : "the first text did not open in the text view");
        }
        state.SetIterationTime(withFile->seconds);
        idle.push_back(static_cast<double>(idleKiB));
        shown.push_back(static_cast<double>(shownKiB));
    }
    state.counters["idle_MiB"] = median(idle) / 1024.0;
    state.counters["shown_MiB"] = median(shown) / 1024.0;
    state.counters["file_MiB"] = fileKiB / 1024.0;
    std::vector<double> growth;
    for (size_t i = 0; i < idle.size(); ++i) growth.push_back((shown[i] - idle[i]) / fileKiB);
    state.counters["above idle / file"] = median(growth);
}
BENCHMARK(BM_ShownProjectMemory)
    ->Arg(100)
    ->Arg(300)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3);

}  // namespace
