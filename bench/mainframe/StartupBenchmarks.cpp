// The start-up of the real program in a process of its own: from the spawn
// until the screen shows the window's final look (the last change of the
// screen's pixels, the project painted in every panel), with the generated
// project named on the command line and without a file. The log line "MAIN
// WINDOW PAINTED" comes before that; its time is reported beside (in ms).
// Each start gets fresh configuration and data directories (English chosen,
// so no language question). Besides the time, each start reports the
// process's peak resident memory (VmHWM); the start with the project also
// reports that peak minus the median peak of starts without a file, per byte
// of the project file. Run on a virtual display:
//   tests/support/own-display build/bench/bench_mainframe --benchmark_filter=Startup
#include <benchmark/benchmark.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <wx/app.h>
#include <wx/toplevel.h>

#include <boost/filesystem.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "Inits.h"
#include "PreferenceManager.h"
#include "data/Text.h"
#include "loader/ProjectFileWriter.h"
#include "utils/Converter.h"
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

// The program built beside the benchmarks, or another build of it named by
// VN_BENCH_PROGRAM (to compare two builds in turn).
const char* const PROGRAM = std::getenv("VN_BENCH_PROGRAM") ? std::getenv("VN_BENCH_PROGRAM") : VN_PROGRAM_PATH;
const char* const PAINTED_LINE = "MAIN WINDOW PAINTED";
constexpr auto TIMEOUT = std::chrono::seconds(60);
// Where the text list's first row lies in a freshly started main window
// (its default layout), from the window's top left corner.
constexpr int FIRST_TEXT_ROW_X = 70;
constexpr int FIRST_TEXT_ROW_Y = 112;
// The screen counts as at rest once its pixels stayed the same this long.
constexpr auto AT_REST = std::chrono::milliseconds(1500);

struct StartResult {
    double seconds = 0;
    double paintedLineSeconds = 0;
    long peakKiB = 0;
    int grabs = 0;
    int changes = 0;
};

// Watches the pixels of the display's root window: each look() grabs them
// and tells whether they changed since the last grab. A change within a
// column of a few pixels is a blinking caret and does not count.
class ScreenWatch {
public:
    ScreenWatch() : display(XOpenDisplay(nullptr)) {
        if (!display) return;
        root = DefaultRootWindow(display);
        XWindowAttributes attributes;
        XGetWindowAttributes(display, root, &attributes);
        width = attributes.width;
        height = attributes.height;
        // A window that goes leaves its pixels on a root without background
        // (the last start's window would look like this start's): the root
        // gets a black one and is cleared.
        XSetWindowBackground(display, root, BlackPixel(display, DefaultScreen(display)));
        XClearWindow(display, root);
        XSync(display, False);
    }
    ~ScreenWatch() {
        if (last) XDestroyImage(last);
        if (display) XCloseDisplay(display);
    }
    ScreenWatch(const ScreenWatch&) = delete;
    ScreenWatch& operator=(const ScreenWatch&) = delete;

    bool ok() const { return display != nullptr; }

    bool look() {
        XImage* now = XGetImage(display, root, 0, 0, width, height, AllPlanes, ZPixmap);
        if (!now) return false;
        const bool changed = last && differsBeyondCaret(*last, *now);
        if (last) XDestroyImage(last);
        last = now;
        return changed;
    }

private:
    bool differsBeyondCaret(const XImage& a, const XImage& b) const {
        const int bytesPerPixel = a.bits_per_pixel / 8;
        int left = width;
        int right = -1;
        for (int y = 0; y < height; ++y) {
            const char* rowA = a.data + static_cast<long>(y) * a.bytes_per_line;
            const char* rowB = b.data + static_cast<long>(y) * b.bytes_per_line;
            const std::size_t rowBytes = static_cast<std::size_t>(width) * bytesPerPixel;
            if (std::memcmp(rowA, rowB, rowBytes) == 0) continue;
            int first = 0;
            while (std::memcmp(rowA + first * bytesPerPixel, rowB + first * bytesPerPixel, bytesPerPixel) == 0) ++first;
            int lastX = width - 1;
            while (std::memcmp(rowA + lastX * bytesPerPixel, rowB + lastX * bytesPerPixel, bytesPerPixel) == 0) --lastX;
            left = std::min(left, first);
            right = std::max(right, lastX);
            if (right - left >= CARET_COLUMN) return true;
        }
        return false;
    }

    static constexpr int CARET_COLUMN = 3;
    Display* display = nullptr;
    Window root = 0;
    int width = 0;
    int height = 0;
    XImage* last = nullptr;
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

// Hides this process's own windows (the other benchmarks' main window with
// the project) while it lives, so that the screen shows the started
// program's window alone; shows them again at the end.
class OwnWindowsHidden {
public:
    OwnWindowsHidden() {
        for (wxWindow* window : wxTopLevelWindows)
            if (window->IsShown()) {
                window->Hide();
                hidden.push_back(window);
            }
        wxTheApp->Yield(true);
    }
    ~OwnWindowsHidden() {
        for (wxWindow* window : hidden) window->Show();
        wxTheApp->Yield(true);
    }
    OwnWindowsHidden(const OwnWindowsHidden&) = delete;
    OwnWindowsHidden& operator=(const OwnWindowsHidden&) = delete;

private:
    std::vector<wxWindow*> hidden;
};

// Starts the program (with the file when given) in fresh directories and
// watches the screen until it has come to rest after the painted line is in
// the program's log; the time is the one of the screen's last change.
// `whenPainted` (when given) then has the running process, whose log is at
// the path, and says whether it did what it had to; the process is ended
// after the peak memory was read. Empty on failure.
using WhenPainted = std::function<bool(pid_t, const fs::path& log)>;
std::optional<StartResult> startProgram(const std::optional<fs::path>& file, const WhenPainted& whenPainted = {},
                                        std::chrono::seconds timeout = TIMEOUT) {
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
    ScreenWatch screen;
    if (screen.ok()) screen.look();
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (screen.ok() && posix_spawn(&pid, PROGRAM, nullptr, nullptr, argv.data(), envp.data()) == 0) {
        auto lastChange = start;
        int grabs = 0;
        int changes = 0;
        std::optional<std::chrono::steady_clock::time_point> painted;
        while (std::chrono::steady_clock::now() - start < timeout) {
            // The change came before this grab began.
            const auto grab = std::chrono::steady_clock::now();
            ++grabs;
            if (screen.look()) {
                lastChange = grab;
                ++changes;
            }
            const auto now = std::chrono::steady_clock::now();
            if (!painted && readAll(log).find(PAINTED_LINE) != std::string::npos) painted = now;
            if (painted && now - lastChange >= AT_REST && now - *painted >= AT_REST) {
                StartResult r;
                r.seconds = std::chrono::duration<double>(lastChange - start).count();
                r.paintedLineSeconds = std::chrono::duration<double>(*painted - start).count();
                r.peakKiB = peakResidentKiB(pid);
                r.grabs = grabs;
                r.changes = changes;
                if (!whenPainted || whenPainted(pid, log)) result = r;
                break;
            }
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                pid = 0;
                break;
            }
            // Leaves the X server time to draw.
            std::this_thread::sleep_for(std::chrono::milliseconds(4));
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
    const OwnWindowsHidden alone;
    for (auto _ : state) {
        const auto result = startProgram(std::nullopt);
        if (!result) {
            state.SkipWithError("the program's window did not come to rest");
            return;
        }
        state.SetIterationTime(result->seconds);
        state.counters["painted_line_ms"] = result->paintedLineSeconds * 1000.0;
        state.counters["grabs"] = result->grabs;
        state.counters["changes"] = result->changes;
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
    const OwnWindowsHidden alone;
    for (auto _ : state) {
        const auto result = startProgram(file);
        if (!result) {
            state.SkipWithError("the program's window did not come to rest");
            return;
        }
        state.SetIterationTime(result->seconds);
        state.counters["painted_line_ms"] = result->paintedLineSeconds * 1000.0;
        state.counters["grabs"] = result->grabs;
        state.counters["changes"] = result->changes;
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

// The interface texts that saving a project needs, in English, unless some
// are set already.
void useEnglishTexts() {
    if (languagePrefs != nullptr) return;
    static PreferenceManager english("lang");
    english.SetPreferences(Inits::buildEnglishCatalogue());
    languagePrefs = &english;
}

// The generated project at the scale, saved once.
const fs::path& scaledProjectFile(int percent) {
    static std::map<int, fs::path> files;
    auto found = files.find(percent);
    if (found != files.end()) return found->second;
    useEnglishTexts();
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

// ---------------------------------------------------------------------------
// Large texts of 2 and 20 MB. Import: the program started with a text file
// on the command line, which it imports and shows in the text view, timed
// from the spawn until the screen has come to rest; besides, the peak
// resident memory per byte of the file. Opening: the program started with a
// project that holds one text of that size, and the text opened by a double
// click on the text list's first row (real X input), timed from the click
// until the screen has come to rest.

constexpr auto LARGE_TEXT_TIMEOUT = std::chrono::seconds(300);

// A generated text of about `megabytes` million characters in paragraphs of
// 150 to 450 characters (no codings), or with `shortLines` of 15 to 45: as a
// project file, or as a text file of one line per paragraph.
vnbench::GeneratedProject largeTextProject(int megabytes, bool shortLines) {
    useEnglishTexts();
    vnbench::GeneratorOptions options;
    options.texts = 1;
    options.textLength = megabytes * 1000000;
    if (shortLines) {
        options.minParagraphLength = 15;
        options.maxParagraphLength = 45;
    }
    options.codes = 10;
    options.topLevelCodes = 5;
    options.maxDepth = 2;
    options.codings = 0;
    options.comments = 0;
    return vnbench::generateProject(options);
}

const fs::path& largeTextFile(int megabytes, bool asProject, bool shortLines = false) {
    static std::map<std::tuple<int, bool, bool>, fs::path> files;
    const auto key = std::make_tuple(megabytes, asProject, shortLines);
    if (auto found = files.find(key); found != files.end()) return found->second;
    vnbench::GeneratedProject generated = largeTextProject(megabytes, shortLines);
    const std::string stem = (shortLines ? "short-paragraphs-" : "interview-") + std::to_string(megabytes) + "mb";
    fs::path file = vnbench::scratchDir() / (stem + (asProject ? ".vnq3" : ".txt"));
    if (asProject) {
        if (!ProjectFileWriter::save(generated.project, file)) fs::remove(file);
    } else {
        std::wstring content = generated.texts.front()->getContent();
        for (wchar_t& c : content)
            if (c == L'\u2029') c = L'\n';
        std::ofstream(file.string(), std::ios::binary) << Converter::wstr2str(content) << '\n';
    }
    vnbench::discardProject(generated);
    return files.emplace(key, file).first->second;
}

// Starts the program with the file once per iteration: the time until the
// screen has come to rest, the peak resident memory, and what the import
// added to the peak of the program started without a file, per byte of the
// file.
void importOnStart(benchmark::State& state, const fs::path& file) {
    const double fileKiB = static_cast<double>(fs::file_size(file)) / 1024.0;
    if (idlePeaks().empty()) {
        if (const auto idle = startProgram(std::nullopt)) idlePeaks().push_back(static_cast<double>(idle->peakKiB));
    }
    const double idlePeak = median(idlePeaks());
    const OwnWindowsHidden alone;
    for (auto _ : state) {
        const auto result = startProgram(file, {}, LARGE_TEXT_TIMEOUT);
        if (!result) return state.SkipWithError("the program's window did not come to rest");
        state.SetIterationTime(result->seconds);
        state.counters["painted_line_ms"] = result->paintedLineSeconds * 1000.0;
        state.counters["peak_MiB"] = result->peakKiB / 1024.0;
        state.counters["file_MiB"] = fileKiB / 1024.0;
        state.counters["peak / file"] = result->peakKiB / fileKiB;
        state.counters["above idle / file"] = (result->peakKiB - idlePeak) / fileKiB;
    }
}

void BM_ImportLargeTextOnStart(benchmark::State& state) {
    importOnStart(state, largeTextFile(static_cast<int>(state.range(0)), false));
}
// The same text in paragraphs of 15 to 45 characters: one block each.
void BM_ImportShortParagraphsOnStart(benchmark::State& state) {
    importOnStart(state, largeTextFile(static_cast<int>(state.range(0)), false, true));
}
// A further size by hand: VN_BENCH_SHORT_LINES_MB=200 with
// --benchmark_filter=ShortParagraphs.
BENCHMARK(BM_ImportShortParagraphsOnStart)
    ->Arg(2)
    ->Arg(20)
    ->Apply([](benchmark::internal::Benchmark* b) {
        if (const char* extra = std::getenv("VN_BENCH_SHORT_LINES_MB")) b->Arg(std::atoi(extra));
    })
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3);
BENCHMARK(BM_ImportLargeTextOnStart)
    ->Arg(2)
    ->Arg(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3);

// Transcripts of 5, 20 and 40 MB imported from RTF on start, as above: the
// generated text in turns of 60 to 180 characters with a speaker's name in
// bold at the start of every turn (a styled run per paragraph), and the same
// text with the names not bold. And a text file of 20 MB in lines of 15 to 45 characters (many
// short paragraphs), for its peak memory per byte of the file.

const fs::path& transcriptFile(int megabytes, bool boldNames) {
    static std::map<std::pair<int, bool>, fs::path> files;
    const auto key = std::make_pair(megabytes, boldNames);
    if (auto found = files.find(key); found != files.end()) return found->second;
    useEnglishTexts();
    vnbench::GeneratorOptions options;
    options.texts = 1;
    options.textLength = megabytes * 1000000;
    options.minParagraphLength = 60;
    options.maxParagraphLength = 180;
    options.codes = 1;
    options.topLevelCodes = 1;
    options.codings = 0;
    options.comments = 0;
    vnbench::GeneratedProject generated = vnbench::generateProject(options);
    const std::wstring& content = generated.texts.front()->getContent();
    std::string rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\uc1\n";
    rtf.reserve(content.size() + content.size() / 8);
    std::size_t paragraph = 0;
    for (std::size_t from = 0; from <= content.size(); ++paragraph) {
        std::size_t to = content.find(L'\u2029', from);
        if (to == std::wstring::npos) to = content.size();
        const char* name = paragraph % 2 == 0 ? "Interviewer:" : "B:";
        rtf += boldNames ? std::string("{\\b ") + name + "} " : std::string(name) + " ";
        vnbench::appendRtfCharacters(rtf, content, from, to);
        rtf += "\\par\n";
        from = to + 1;
    }
    rtf += "}";
    vnbench::discardProject(generated);
    const fs::path file = vnbench::scratchDir() /
                          ("transcript-" + std::to_string(megabytes) + (boldNames ? "mb-bold.rtf" : "mb-plain.rtf"));
    std::ofstream(file.string(), std::ios::binary) << rtf;
    return files.emplace(key, file).first->second;
}

void BM_ImportBoldNamesTranscriptOnStart(benchmark::State& state) {
    importOnStart(state, transcriptFile(static_cast<int>(state.range(0)), true));
}
void BM_ImportPlainTranscriptOnStart(benchmark::State& state) {
    importOnStart(state, transcriptFile(static_cast<int>(state.range(0)), false));
}
BENCHMARK(BM_ImportPlainTranscriptOnStart)
    ->Arg(5)
    ->Arg(20)
    ->Arg(40)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3);
BENCHMARK(BM_ImportBoldNamesTranscriptOnStart)
    ->Arg(5)
    ->Arg(20)
    ->Arg(40)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3);

// Double-clicks the text list's first row and watches the screen until the
// text view shows something else than before and the screen has come to
// rest (a window busy laying out changes no pixel: the view must have
// changed first); the time from the click to the screen's last change, or
// nothing when the view did not change.
std::optional<double> openFirstTextTimed(pid_t pid) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return std::nullopt;
    std::optional<double> seconds;
    if (const auto window = programWindow(display, pid)) {
        const int viewX = window->x + window->width / 2;
        const int viewY = window->y + window->height / 3;
        const auto view = [&] { return pixels(display, viewX - 100, viewY - 50, 200, 100); };
        ScreenWatch screen;
        XTestFakeMotionEvent(display, -1, window->x + FIRST_TEXT_ROW_X, window->y + FIRST_TEXT_ROW_Y, 0);
        XSync(display, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const std::vector<unsigned long> before = view();
        screen.look();
        const auto click = std::chrono::steady_clock::now();
        for (int i = 0; i < 2; ++i) {
            XTestFakeButtonEvent(display, 1, True, 0);
            XTestFakeButtonEvent(display, 1, False, 0);
        }
        XSync(display, False);
        auto lastChange = click;
        bool opened = false;
        while (std::chrono::steady_clock::now() - click < LARGE_TEXT_TIMEOUT) {
            const auto grab = std::chrono::steady_clock::now();
            if (screen.look()) lastChange = grab;
            if (!opened && view() != before) {
                opened = true;
                lastChange = grab;
            }
            if (opened && std::chrono::steady_clock::now() - lastChange >= AT_REST) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(4));
        }
        if (opened) seconds = std::chrono::duration<double>(lastChange - click).count();
    }
    XCloseDisplay(display);
    return seconds;
}

void openLargeText(benchmark::State& state, bool shortLines) {
    const fs::path& file = largeTextFile(static_cast<int>(state.range(0)), true, shortLines);
    if (!fs::exists(file)) return state.SkipWithError("saving the project failed");
    const OwnWindowsHidden alone;
    for (auto _ : state) {
        std::optional<double> opened;
        long peakKiB = 0;
        const auto started = startProgram(
            file,
            [&](pid_t pid, const fs::path&) {
                opened = openFirstTextTimed(pid);
                peakKiB = peakResidentKiB(pid);
                return opened.has_value();
            },
            LARGE_TEXT_TIMEOUT);
        if (!started || !opened) return state.SkipWithError("the text did not open in the text view");
        state.SetIterationTime(*opened);
        state.counters["peak_MiB"] = peakKiB / 1024.0;
    }
}
void BM_OpenLargeText(benchmark::State& state) { openLargeText(state, false); }
void BM_OpenShortParagraphs(benchmark::State& state) { openLargeText(state, true); }
BENCHMARK(BM_OpenShortParagraphs)->Arg(2)->Arg(20)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_OpenLargeText)->Arg(2)->Arg(20)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

}  // namespace
