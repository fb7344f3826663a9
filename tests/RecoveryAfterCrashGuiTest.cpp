// The recovery question as the researcher meets it after a crash: the
// program runs as a child process with its main window maximised under a
// window manager, is killed with a project open, and is started again. The
// question comes up while the window manager is still maximising the main
// window (and the interface grows to its wide style), and is looked at on
// the screen. Also run at double density (tests/CMakeLists.txt).
#include <gtest/gtest.h>
#include <wx/image.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <boost/filesystem.hpp>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "CrashGuard.h"
#include "TestPaths.h"
#include "filters/gui/SelectiveFilter.h"
#include "gui/VnLabel.h"
#include "mainframe/MainFrame.h"
#include "support/ChildProgram.h"
#include "support/GuiTestUtils.h"
#include "support/Hands.h"
#include "support/PointerLock.h"
#include "support/ProgramStart.h"
#include "support/RealKeys.h"
#include "support/TestUtils.h"
#include "views/SelectiveViewArea.h"
#include "views/SelectorTab.h"
#include "views/ViewArea.h"
#include "views/ViewPanelArea.h"
#include "views/ViewSelector.h"

namespace fs = boost::filesystem;

namespace {

// A top-level window of the child as the X server shows it, in device pixels.
struct ShownWindow {
    Window id = 0;
    wxRect rect;
    bool maximised = false;
    wxSize minSize, maxSize;
};

class XWindows {
public:
    XWindows() : display(XOpenDisplay(nullptr)) {}
    ~XWindows() {
        if (display) XCloseDisplay(display);
    }
    XWindows(const XWindows&) = delete;
    XWindows& operator=(const XWindows&) = delete;

    // The mapped windows that the window manager lists for the process.
    std::vector<ShownWindow> windowsOf(pid_t pid) {
        std::vector<ShownWindow> shown;
        if (!display) return shown;
        const Window root = DefaultRootWindow(display);
        for (unsigned long w : property(root, "_NET_CLIENT_LIST", XA_WINDOW)) {
            const std::vector<unsigned long> owner = property(w, "_NET_WM_PID", XA_CARDINAL);
            if (owner.empty() || static_cast<pid_t>(owner.front()) != pid) continue;
            XWindowAttributes attributes;
            if (!XGetWindowAttributes(display, w, &attributes) || attributes.map_state != IsViewable) continue;
            ShownWindow window;
            window.id = w;
            int x = 0, y = 0;
            Window child = 0;
            XTranslateCoordinates(display, w, root, 0, 0, &x, &y, &child);
            window.rect = wxRect(x, y, attributes.width, attributes.height);
            const Atom maximised = XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_VERT", False);
            for (unsigned long state : property(w, "_NET_WM_STATE", XA_ATOM))
                if (state == maximised) window.maximised = true;
            XSizeHints hints;
            long supplied = 0;
            if (XGetWMNormalHints(display, w, &hints, &supplied)) {
                if (hints.flags & PMinSize) window.minSize = wxSize(hints.min_width, hints.min_height);
                if (hints.flags & PMaxSize) window.maxSize = wxSize(hints.max_width, hints.max_height);
            }
            shown.push_back(window);
        }
        return shown;
    }

private:
    std::vector<unsigned long> property(Window window, const char* name, Atom type) {
        std::vector<unsigned long> values;
        Atom actualType = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 4096, False, type, &actualType,
                               &format, &count, &after, &data) == Success &&
            data && format == 32) {
            const auto* longs = reinterpret_cast<const unsigned long*>(data);
            values.assign(longs, longs + count);
        }
        if (data) XFree(data);
        return values;
    }

    Display* display;
};

double displayScale() {
    const char* scale = std::getenv("GDK_SCALE");
    return scale && std::atoi(scale) > 1 ? std::atoi(scale) : 1.0;
}

// What a look at the question shows of its message and its two buttons: the
// faults, one per line, empty when the buttons stand whole in the frame, the
// text stands above them and its lines fill the frame's width.
std::string questionFaults(const wxImage& image, double scale) {
    const int w = image.GetWidth();
    const int h = image.GetHeight();
    auto is = [&](int x, int y, unsigned char grey) {
        return image.GetRed(x, y) == grey && image.GetGreen(x, y) == grey && image.GetBlue(x, y) == grey;
    };
    // A button's outline: a long horizontal run of its border colour (the
    // focused button's is white, the other's light grey); glyphs make none.
    const int run = static_cast<int>(12 * scale);
    auto outlineRows = [&](unsigned char grey) {
        std::vector<int> rows;
        for (int y = 1; y < h - 1; ++y) {
            int length = 0;
            for (int x = 1; x < w - 1 && length < run; ++x) length = is(x, y, grey) ? length + 1 : 0;
            if (length >= run) rows.push_back(y);
        }
        return rows;
    };
    const std::vector<int> focused = outlineRows(255);
    const std::vector<int> other = outlineRows(170);
    std::ostringstream faults;
    if (focused.size() < 2 || other.size() < 2) {
        faults << "the buttons are not (whole) in the frame\n";
        return faults.str();
    }
    const int buttonsTop = std::min(focused.front(), other.front());
    // The message: the rows above the buttons with white in them, in bands
    // of lines.
    int firstText = -1, lastText = -1, left = w, right = -1;
    for (int y = 1; y < buttonsTop; ++y)
        for (int x = 1; x < w - 1; ++x)
            if (is(x, y, 255)) {
                if (firstText < 0) firstText = y;
                lastText = y;
                left = std::min(left, x);
                right = std::max(right, x);
            }
    if (firstText < 0) {
        faults << "no text above the buttons\n";
        return faults.str();
    }
    // The layout keeps a gap of 20 between the text and the buttons.
    if (buttonsTop - lastText < static_cast<int>(10 * scale))
        faults << "the text runs into the buttons (text ends at " << lastText << ", buttons begin at " << buttonsTop
               << ")\n";
    // Lines wrapped for the frame reach across most of its inside (the frame
    // less its margins of 20 on either side).
    const int inside = w - static_cast<int>(40 * scale);
    if ((right - left + 1) * 10 < inside * 7)
        faults << "the lines are " << right - left + 1 << " wide in a frame " << inside << " wide inside\n";
    return faults.str();
}

struct Case {
    const char* language;
    unsigned long key;
    bool recovers;
};

}  // namespace

TEST(RecoveryAfterCrash, TheQuestionStandsWholeWithTheMainWindowMaximised) {
    const Case cases[] = {
        {"de", XK_Return, true},
        {"fr", XK_Escape, false},
        {"pt", XK_Return, true},
    };
    vntest::WindowManager manager;
    ASSERT_TRUE(manager.start());
    const double scale = displayScale();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        vntest::TempDir home;
        vntest::TempDir work;
        vntest::ProgramStart program(home.path());
        program.writePreferences(std::string("LANGUAGE=") + c.language + "\nWINDOW_MAXIMIZED=1\n");
        const fs::path project = work.file("project.vnq3");
        fs::copy_file(fs::path(VN_TEST_DATA_DIR) / "loader" / "full-project.vnq3", project);

        // The run that crashes, with the project open.
        {
            vntest::ChildProgram first(home.path(), {project.string()});
            ASSERT_GT(first.getPid(), 0);
            const fs::path lock = program.autosaveDir() / (std::to_string(first.getPid()) + ".lock");
            ASSERT_TRUE(vntest::waitFor(
                [&] {
                    return program.log().find("MAIN WINDOW PAINTED") != std::string::npos &&
                           CrashGuard::readMap(lock.string())["LAST_PROJECT"] == project.string();
                },
                std::chrono::seconds(90)))
                << "the project was not opened; log:\n"
                << program.log();
            first.kill();
        }

        // The next start asks; the question is looked at once the main
        // window is maximised and the question has stood still for a while.
        vntest::ChildProgram second(home.path(), {});
        ASSERT_GT(second.getPid(), 0);
        XWindows screen;
        std::optional<ShownWindow> question;
        std::optional<wxRect> stillSince;
        auto since = std::chrono::steady_clock::now();
        ASSERT_TRUE(vntest::waitFor(
            [&] {
                std::vector<ShownWindow> windows = screen.windowsOf(second.getPid());
                if (windows.size() < 2) return false;
                std::sort(windows.begin(), windows.end(), [](const ShownWindow& a, const ShownWindow& b) {
                    return a.rect.width * a.rect.height < b.rect.width * b.rect.height;
                });
                if (!windows.back().maximised) return false;
                question = windows.front();
                if (!stillSince || *stillSince != question->rect) {
                    stillSince = question->rect;
                    since = std::chrono::steady_clock::now();
                    return false;
                }
                return std::chrono::steady_clock::now() - since > std::chrono::milliseconds(1500);
            },
            std::chrono::seconds(90)))
            << "no question beside a maximised main window";

        const std::string shot = (work.file("question.png")).string();
        const wxImage screenImage = vntest::grabScreen(shot);
        vntest::screenshotIfRequested(std::string("recovery-after-crash-") + c.language);
        ASSERT_TRUE(screenImage.IsOk());
        const wxRect area = question->rect.Intersect(wxRect(screenImage.GetSize()));
        ASSERT_EQ(area, question->rect) << "the question is not all on the screen";
        EXPECT_EQ(questionFaults(screenImage.GetSubImage(area), scale), "");
        // The frame is fixed at the size of its layout.
        EXPECT_EQ(question->minSize, question->rect.GetSize());
        EXPECT_EQ(question->maxSize, question->rect.GetSize());

        // The keyboard answers it: Return opens the project again, Escape
        // declines. Either way the main window stays maximised.
        vntest::RealKeys keys;
        keys.pressSymbol(c.key);
        const fs::path lock = program.autosaveDir() / (std::to_string(second.getPid()) + ".lock");
        if (c.recovers) {
            EXPECT_TRUE(vntest::waitFor(
                [&] { return CrashGuard::readMap(lock.string())["LAST_PROJECT"] == project.string(); },
                std::chrono::seconds(60)))
                << "the project was not opened again";
        } else {
            EXPECT_TRUE(vntest::waitFor([&] { return screen.windowsOf(second.getPid()).size() == 1; },
                                        std::chrono::seconds(20)))
                << "the question did not go";
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            EXPECT_NE(CrashGuard::readMap(lock.string())["LAST_PROJECT"], project.string());
        }
        EXPECT_TRUE(vntest::waitFor(
            [&] {
                const std::vector<ShownWindow> windows = screen.windowsOf(second.getPid());
                return windows.size() == 1 && windows.front().maximised;
            },
            std::chrono::seconds(20)))
            << "the main window is not maximised after the question";
        second.kill();
    }
}

// The same growth of the interface in the program's own process: started
// maximised on a display without a window manager, the main window opens at
// its computed size; a window manager started afterwards maximises it, and
// the selection view's hint, which fits its column on one line, stands on
// one line in the larger font.
TEST(WindowManagerStartedLate, TheSelectionHintFollowsTheLargerInterface) {
    vntest::TempDir home;
    vntest::ProgramStart program(home.path());
    program.writePreferences("LANGUAGE=de\nWINDOW_MAXIMIZED=1\n");
    ASSERT_TRUE(program.start());
    MainFrame* frame = program.frame();
    ASSERT_NE(frame, nullptr);
    {
        vntest::Hands hands;
        ViewSelector* selector = frame->getViewSelector();
        wxWindow* tab = nullptr;
        for (wxWindow* t : selector->getTabs())
            if (t->GetId() == ViewId::SELECTION) tab = t;
        ASSERT_NE(tab, nullptr);
        hands.click(tab);
        ASSERT_TRUE(vntest::pumpUntil([&] { return selector->getSelectedViewId() == ViewId::SELECTION; }, 5000));
    }
    vntest::pumpEvents(300);
    auto* view = dynamic_cast<SelectiveViewArea*>(frame->getViewPanelArea()->getView(ViewId::SELECTION));
    ASSERT_NE(view, nullptr);
    const wxSize before = frame->GetSize();

    vntest::WindowManager manager;
    ASSERT_TRUE(manager.start());
    ASSERT_TRUE(vntest::pumpUntil([&] { return frame->GetSize().x > before.x; }, 10000))
        << "the window manager did not maximise the main window";
    vntest::pumpEvents(1000);

    VnLabel* hint = view->getFilterA()->getTextsHint();
    ASSERT_NE(hint, nullptr);
    const wxString text = hint->getUnwrappedText();
    const int room = hint->GetParent()->GetClientSize().x;
    const int needs = hint->GetTextExtent(text).x;
    ASSERT_LT(needs, room) << "the hint does not fit its column on one line";
    EXPECT_FALSE(hint->GetLabel().Contains("\n")) << hint->GetLabel() << " in a column " << room << " wide";
    EXPECT_GE(hint->GetSize().x, needs);
    program.stop();
}
