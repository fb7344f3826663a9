// Where the program's windows reach the screen, as the display itself shows
// them (not as the toolkit believes they are): the main window at its stored
// size, centred on the display, and the dialogs built with it centred on it,
// each at its final place and size from its first frame on. Driven through a real start and the
// display's own pointer. Also run at double density on a 3840x2160 screen
// (tests/CMakeLists.txt).
#include <gtest/gtest.h>
#include <wx/display.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "Main.h"
#include "gui/ScrollBar.h"
#include "dialogs/VnMenuPopup.h"
#include "mainframe/MainFrame.h"
#include "mainframe/ToolBar.h"
#include "pins/PinBoard.h"
#include "preferences/PreferenceDlg.h"
#include "preferences/PreferencePanel.h"
#include "support/GuiTestUtils.h"
#include "support/PointerLock.h"
#include "support/ProgramStart.h"
#include "support/RealKeys.h"
#include "support/TestUtils.h"

// After every toolkit header: Xlib's macros would break them.
#include <gdk/gdkx.h>
#include <gtk/gtk.h>


namespace {

constexpr int WAIT = 15000;

Display* xDisplay() { return gdk_x11_display_get_xdisplay(gdk_display_get_default()); }

std::string describe(const wxRect& r) {
    std::ostringstream out;
    out << "(" << r.x << "," << r.y << " " << r.width << "x" << r.height << ")";
    return out.str();
}

// A top-level window as the display has it, in device pixels.
struct OnScreen {
    bool viewable = false;
    wxRect inside;  // the window itself
    wxRect frame;   // with the window manager's frame around it

    bool operator==(const OnScreen& o) const { return viewable == o.viewable && inside == o.inside && frame == o.frame; }
};

OnScreen onScreen(GtkWidget* widget) {
    OnScreen result;
    GdkWindow* gdk = widget ? gtk_widget_get_window(widget) : nullptr;
    if (!gdk) return result;
    Display* display = xDisplay();
    const ::Window xid = gdk_x11_window_get_xid(gdk);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, xid, &attributes)) return result;
    result.viewable = attributes.map_state == IsViewable;
    int x = 0, y = 0;
    ::Window child = 0;
    XTranslateCoordinates(display, xid, attributes.root, 0, 0, &x, &y, &child);
    result.inside = wxRect(x, y, attributes.width, attributes.height);
    // The window manager's frame is the ancestor right below the root.
    ::Window top = xid;
    for (int depth = 0; depth < 16; ++depth) {
        ::Window root = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display, top, &root, &parent, &children, &count)) break;
        if (children) XFree(children);
        if (parent == 0 || parent == root) break;
        top = parent;
    }
    XWindowAttributes frameAttributes;
    if (XGetWindowAttributes(display, top, &frameAttributes)) {
        XTranslateCoordinates(display, top, attributes.root, 0, 0, &x, &y, &child);
        result.frame = wxRect(x, y, frameAttributes.width, frameAttributes.height);
    }
    return result;
}

OnScreen onScreen(const wxWindow* window) { return onScreen(window ? window->GetHandle() : nullptr); }

// The pixels the display shows in the area (device pixels), as one string of
// bytes; empty when the area is not on the screen.
std::string pixels(const wxRect& area) {
    Display* display = xDisplay();
    const wxRect screen(0, 0, DisplayWidth(display, DefaultScreen(display)),
                        DisplayHeight(display, DefaultScreen(display)));
    const wxRect shown = area.Intersect(screen);
    if (shown.IsEmpty()) return std::string();
    XImage* image = XGetImage(display, DefaultRootWindow(display), shown.x, shown.y, shown.width, shown.height,
                              AllPlanes, ZPixmap);
    if (!image) return std::string();
    std::string bytes;
    const int rowBytes = shown.width * image->bits_per_pixel / 8;
    for (int row = 0; row < shown.height; ++row) bytes.append(image->data + row * image->bytes_per_line, rowBytes);
    XDestroyImage(image);
    return bytes;
}

// The centre of a rectangle, doubled (no rounding).
wxPoint centre2(const wxRect& r) { return wxPoint(2 * r.x + r.width, 2 * r.y + r.height); }

// Whether the window's frame stands centred on the inside of the other
// window (where a dialog is centred on it), within two logical pixels.
std::string centringFault(const std::string& what, const OnScreen& window, const std::string& on,
                          const OnScreen& other, double scale) {
    const wxPoint a = centre2(window.frame);
    const wxPoint b = centre2(other.inside);
    const int tolerance = static_cast<int>(2 * 2 * scale) + 1;
    if (std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance) return std::string();
    return what + " " + describe(window.frame) + " is not centred on " + on + " " + describe(other.inside);
}

// The preferences as the display shows them from the moment they are mapped:
// their place and size, whether the shown tab's rows fit (no scroll bar, the
// last row inside the list), and the pixels of the list from the first frame
// drawn on.
class PreferencesWatch {
public:
    struct Sample {
        OnScreen place;
        bool scrollBar = false;
        bool lastRowInside = false;
        // A digest of the list's pixels, once the dialog has drawn; 0 before.
        size_t list = 0;
    };

    explicit PreferencesWatch(PreferenceDlg* dlg) : dlg(dlg) {
        GtkWidget* widget = dlg->GetHandle();
        mapHandler = g_signal_connect(widget, "map-event", G_CALLBACK(&PreferencesWatch::onMap), this);
        drawHandler = g_signal_connect_after(widget, "draw", G_CALLBACK(&PreferencesWatch::onDraw), this);
        timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { tick(); });
        timer.Start(10);
    }
    ~PreferencesWatch() {
        timer.Stop();
        g_signal_handler_disconnect(dlg->GetHandle(), mapHandler);
        g_signal_handler_disconnect(dlg->GetHandle(), drawHandler);
    }
    PreferencesWatch(const PreferencesWatch&) = delete;
    PreferencesWatch& operator=(const PreferencesWatch&) = delete;

    const std::optional<Sample>& atMap() const { return mapped; }
    const std::vector<Sample>& samples() const { return seen; }
    // The state now, with the list's pixels.
    Sample now() const { return sample(true); }

private:
    static gboolean onMap(GtkWidget*, GdkEvent*, gpointer self) {
        auto* watch = static_cast<PreferencesWatch*>(self);
        if (!watch->mapped) watch->mapped = watch->sample(false);
        return FALSE;
    }
    static gboolean onDraw(GtkWidget*, cairo_t*, gpointer self) {
        static_cast<PreferencesWatch*>(self)->drawn = true;
        return FALSE;
    }
    Sample sample(bool withPixels) const {
        Sample s;
        s.place = onScreen(dlg);
        PreferencePanel* panel = dlg->getPanel();
        s.scrollBar = panel->getScrollBar()->isActive();
        wxWindow* last = nullptr;
        for (wxWindow* row : panel->getContentPanel()->GetChildren())
            if (row->IsShown()) last = row;
        const wxRect list = panel->GetScreenRect();
        s.lastRowInside = last && last->GetScreenRect().GetBottom() <= list.GetBottom();
        if (withPixels) {
            const double scale = dlg->GetContentScaleFactor();
            const wxPoint origin = s.place.inside.GetPosition();
            const wxPoint at = panel->GetScreenPosition() - dlg->GetClientAreaOrigin() - dlg->GetScreenPosition();
            s.list = std::hash<std::string>()(pixels(wxRect(origin.x + static_cast<int>(at.x * scale), origin.y + static_cast<int>(at.y * scale),
                                   static_cast<int>(list.width * scale), static_cast<int>(list.height * scale)))) | 1;
        }
        return s;
    }
    void tick() {
        if (!mapped) return;
        // Pixels only once the dialog has drawn its first frame: before that
        // the display shows what lay under it.
        // The pixels of the first frame drawn, then ten times a second: a
        // frame grabbed more often would hold the dialog up.
        const bool grab = drawn && (!grabbed || ++ticksSinceGrab >= 10);
        if (grab) {
            grabbed = true;
            ticksSinceGrab = 0;
        }
        seen.push_back(sample(grab));
    }

    PreferenceDlg* dlg;
    gulong mapHandler = 0;
    gulong drawHandler = 0;
    wxTimer timer;
    bool drawn = false;
    bool grabbed = false;
    int ticksSinceGrab = 0;
    std::optional<Sample> mapped;
    std::vector<Sample> seen;
};

// The display's pointer, moved in the toolkit's logical pixels also where
// one of them is two device pixels wide: the simulator takes device pixels
// or logical ones depending on the toolkit's state, so the pointer is moved
// again in the other unit when it did not arrive.
class Pointer {
public:
    explicit Pointer(double scale) : scale(scale) {}
    void moveTo(const wxPoint& logical) {
        for (int attempt = 0; attempt < 2; ++attempt) {
            sim.MouseMove(wxPoint(static_cast<int>(logical.x * factor), static_cast<int>(logical.y * factor)));
            if (vntest::pumpUntil([&] { return wxGetMousePosition() == logical; }, 2000)) break;
            factor = factor == 1.0 ? scale : 1.0;
        }
        vntest::pumpEvents(30);
    }
    void moveAway() {
        const wxRect display = wxDisplay(0u).GetGeometry();
        sim.MouseMove(wxPoint(static_cast<int>((display.GetRight() - 2) * factor),
                              static_cast<int>((display.GetBottom() - 2) * factor)));
    }
    // Presses and lets go where the pointer is; `afterRelease` runs right
    // after the button went up, before the program has seen it.
    void click(const std::function<void()>& afterRelease = {}) {
        sim.MouseDown();
        vntest::pumpUntil([] { return wxGetMouseState().LeftIsDown(); }, 2000);
        vntest::pumpEvents(30);
        sim.MouseUp();
        if (afterRelease) afterRelease();
        vntest::pumpUntil([] { return !wxGetMouseState().LeftIsDown(); }, 2000);
        vntest::pumpEvents(50);
    }
    static wxPoint centreOf(wxWindow* w) {
        const wxRect r = w->GetScreenRect();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }

private:
    double scale;
    double factor = scale;
    wxUIActionSimulator sim;
};

// Chooses the entry of the tool bar's main menu with the pointer: rests on
// the menu button, then clicks the entry; the pointer then leaves for the
// display's bottom right corner at once.
void chooseFromMainMenu(Pointer& pointer, MainFrame* frame, int id) {
    // The shown button of the main menu.
    wxWindow* opener = nullptr;
    std::function<void(wxWindow*)> findOpener = [&](wxWindow* w) {
        if (w->GetId() == ToolBar::MAIN_BUTTON_ID && w->IsShownOnScreen() && w->GetSize().x > 8) opener = w;
        for (wxWindow* child : w->GetChildren()) findOpener(child);
    };
    // The shown menu that holds the entry.
    wxWindow* entry = nullptr;
    auto findEntry = [&] {
        for (wxWindow* top : wxTopLevelWindows)
            if (auto* menu = dynamic_cast<VnMenuPopup*>(top); menu && menu->IsShown())
                for (wxWindow* item : menu->getMenuItems())
                    if (item->GetId() == id) entry = item;
        return entry != nullptr;
    };
    // The tool bar may still be laid out after the start.
    ASSERT_TRUE(vntest::pumpUntil(
        [&] {
            opener = nullptr;
            findOpener(frame);
            return opener != nullptr;
        },
        WAIT))
        << "no main menu button";
    vntest::pumpUntilSeen(opener);
    const wxRect button = opener->GetScreenRect();
    pointer.moveTo(wxPoint(button.GetRight() + 5, button.GetBottom() + 200));
    pointer.moveTo(Pointer::centreOf(opener));
    // A click opens the menu; the first one may only bring the window to
    // the front.
    for (int attempt = 0; attempt < 3 && !findEntry(); ++attempt) {
        pointer.click();
        vntest::pumpUntil(findEntry, 3000);
    }
    ASSERT_TRUE(findEntry()) << "the main menu with entry " << id;
    // A shown menu comes on the display once the window manager has mapped
    // it, on a busy machine a while later: the pointer goes to the entry once
    // the menu is viewable and stands still, or the click lands beside it.
    wxWindow* menu = wxGetTopLevelParent(entry);
    OnScreen before;
    ASSERT_TRUE(vntest::pumpUntil(
        [&] {
            const OnScreen now = onScreen(menu);
            const bool still = now.viewable && now == before;
            before = now;
            return still;
        },
        WAIT))
        << "the main menu did not come on the display";
    pointer.moveTo(wxPoint(button.x + button.width / 2, button.GetBottom() - 1));
    pointer.moveTo(Pointer::centreOf(entry));
    pointer.click([&] { pointer.moveAway(); });
}

// Every top-level window as the display shows it from its first mapping
// on: a sample when the toolkit sees it mapped, then every 10 ms.
class TopLevelWatch {
public:
    TopLevelWatch() {
        mapSignal = g_signal_lookup("map-event", GTK_TYPE_WIDGET);
        hook = g_signal_add_emission_hook(mapSignal, 0, &TopLevelWatch::onMap, this, nullptr);
        timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
            for (auto& [widget, samples] : seen) samples.push_back(onScreen(widget));
        });
        timer.Start(10);
    }
    ~TopLevelWatch() {
        timer.Stop();
        g_signal_remove_emission_hook(mapSignal, hook);
        for (auto& e : seen) g_object_unref(e.first);
    }
    TopLevelWatch(const TopLevelWatch&) = delete;
    TopLevelWatch& operator=(const TopLevelWatch&) = delete;

    // The window's samples, the first one taken when it was mapped.
    std::vector<OnScreen> of(const wxWindow* window) const {
        for (const auto& [widget, samples] : seen)
            if (widget == window->GetHandle()) return samples;
        return {};
    }

private:
    static gboolean onMap(GSignalInvocationHint*, guint count, const GValue* values, gpointer self) {
        auto* watch = static_cast<TopLevelWatch*>(self);
        GtkWidget* widget = count > 0 ? GTK_WIDGET(g_value_get_object(&values[0])) : nullptr;
        if (!widget || !GTK_IS_WINDOW(widget)) return TRUE;
        for (const auto& e : watch->seen)
            if (e.first == widget) return TRUE;
        // Held, so that a window that goes meanwhile is still asked safely.
        watch->seen.emplace_back(GTK_WIDGET(g_object_ref(widget)), std::vector<OnScreen>{onScreen(widget)});
        return TRUE;
    }

    guint mapSignal = 0;
    gulong hook = 0;
    wxTimer timer;
    std::vector<std::pair<GtkWidget*, std::vector<OnScreen>>> seen;
};

// The first sample that differs from the last one, described; empty when
// the window stood still from its first mapping on.
std::string firstChange(const std::vector<OnScreen>& samples) {
    for (size_t i = 0; i < samples.size(); ++i)
        if (!(samples[i] == samples.back()))
            return "sample " + std::to_string(i) + " of " + std::to_string(samples.size()) + ": " +
                   describe(samples[i].frame) + " inside " + describe(samples[i].inside) + (samples[i].viewable ? "" : " not viewable") +
                   ", at last " + describe(samples.back().frame) + " inside " + describe(samples.back().inside);
    return std::string();
}

// A value of the preferences file as the program wrote it.
std::string storedPreference(const vntest::ProgramStart& program, const std::string& key) {
    std::istringstream lines(vntest::readFileBytes(program.configDir() / "prefs.pref"));
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
    return std::string();
}

void waitForTheMainWindow(MainFrame* frame) {
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(vntest::pumpUntil(
        [&] { return frame->IsShownOnScreen() && frame->isInitialised() && onScreen(frame).viewable; }, WAIT));
    for (int i = 0; i < 15; ++i) vntest::pumpEvents(100);
}

// The main window, built and shown by the real start-up before any window
// has been framed, stands at its stored size centred on the display (or
// maximised) from its first frame on; the size stored at the end is the
// one it was started with, so a second start shows the same window again.
void mainWindowStartsInPlace(bool windowManager, bool maximised) {
    vntest::TempDir home;
    vntest::ProgramStart program(home.path());
    program.writePreferences(std::string("WINDOW_WIDTH=1000\nWINDOW_HEIGHT=700\nWINDOW_MAXIMIZED=") +
                             (maximised ? "1" : "0") + "\n");
    std::optional<vntest::WindowManager> manager;
    if (windowManager) {
        manager.emplace();
        ASSERT_TRUE(manager->start());
    }
    OnScreen firstStart;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "the first start" : "the second start");
        std::optional<TopLevelWatch> watch(std::in_place);
        ASSERT_TRUE(program.start());
        MainFrame* frame = program.frame();
        ASSERT_NO_FATAL_FAILURE(waitForTheMainWindow(frame));
        const std::vector<OnScreen> samples = watch->of(frame);
        watch.reset();
        ASSERT_FALSE(samples.empty()) << "the main window was not seen mapped";
        EXPECT_TRUE(samples.front().viewable);
        EXPECT_EQ(firstChange(samples), "") << "the main window moved or changed its size after it was mapped";
        const OnScreen last = onScreen(frame);
        const double scale = frame->GetContentScaleFactor();
        const wxRect area = wxDisplay(0u).GetClientArea();
        const wxRect areaOnScreen(static_cast<int>(area.x * scale), static_cast<int>(area.y * scale),
                                  static_cast<int>(area.width * scale), static_cast<int>(area.height * scale));
        if (maximised) {
            EXPECT_TRUE(frame->IsMaximized());
        } else {
            // The stored size is the window's with its frame. Where a logical
            // pixel is two device pixels wide, the toolkit counts each side of
            // the frame in whole logical pixels: up to one short in all.
            const wxRect outer = windowManager ? last.frame : last.inside;
            const int slack = scale > 1 ? static_cast<int>(scale) : 0;
            EXPECT_LE(std::abs(outer.width - static_cast<int>(1000 * scale)), slack) << describe(outer);
            EXPECT_LE(std::abs(outer.height - static_cast<int>(700 * scale)), slack) << describe(outer);
            EXPECT_NEAR(centre2(outer).x, centre2(areaOnScreen).x, 4 * scale) << describe(outer);
            EXPECT_NEAR(centre2(outer).y, centre2(areaOnScreen).y, 4 * scale) << describe(outer);
        }
        if (run == 0)
            firstStart = last;
        else
            EXPECT_EQ(describe(last.inside), describe(firstStart.inside)) << "the second start shows another window";
        program.stop();
        EXPECT_EQ(storedPreference(program, "WINDOW_WIDTH"), "1000");
        EXPECT_EQ(storedPreference(program, "WINDOW_HEIGHT"), "700");
        EXPECT_EQ(storedPreference(program, "WINDOW_MAXIMIZED"), maximised ? "1" : "0");
    }
}

struct PreferencesCase {
    const char* language;
    bool windowManager;  // without one the toolkit knows no frame to count
};

}  // namespace

// The preferences are built with the main window, before a window manager
// has framed any window: from the frame the display first shows to the last
// one, the dialog keeps its place and size, the shown tab's rows fit (no
// scroll bar, the last row inside the list) and the list's pixels do not
// change. The dialog is centred on the main window.
TEST(PreferencesOnScreen, FinalFromTheFirstFrameAndCentredOnTheMainWindow) {
    const PreferencesCase cases[] = {{"de", true}, {"en", true}};
    for (const PreferencesCase& c : cases) {
        SCOPED_TRACE(std::string(c.language) + (c.windowManager ? " under a window manager" : " without one"));
        vntest::TempDir home;
        vntest::ProgramStart program(home.path());
        program.writePreferences(std::string("LANGUAGE=") + c.language +
                                 "\nWINDOW_WIDTH=1000\nWINDOW_HEIGHT=700\nWINDOW_MAXIMIZED=0\n");
        std::optional<vntest::WindowManager> manager;
        if (c.windowManager) {
            manager.emplace();
            ASSERT_TRUE(manager->start());
        }
        ASSERT_TRUE(program.start());
        MainFrame* frame = program.frame();
        ASSERT_NE(frame, nullptr);
        ASSERT_TRUE(vntest::pumpUntil(
            [&] { return frame->IsShownOnScreen() && frame->isInitialised() && onScreen(frame).viewable; }, WAIT));
        vntest::pumpEvents(300);
        // The main window at its stored size, centred on the display.
        const double scale = frame->GetContentScaleFactor();
        const wxRect area = wxDisplay(0u).GetClientArea();
        const wxRect areaOnScreen(static_cast<int>(area.x * scale), static_cast<int>(area.y * scale),
                                  static_cast<int>(area.width * scale), static_cast<int>(area.height * scale));
        const wxPoint mainCentre = centre2(onScreen(frame).frame);
        EXPECT_NEAR(mainCentre.x, centre2(areaOnScreen).x, 60 * scale) << describe(onScreen(frame).frame);
        EXPECT_NEAR(mainCentre.y, centre2(areaOnScreen).y, 60 * scale) << describe(onScreen(frame).frame);
        PreferenceDlg* dlg = frame->getPreferenceDlg();
        ASSERT_NE(dlg, nullptr);
        ASSERT_FALSE(dlg->IsShown());

        vntest::PointerLock lock;
        Pointer pointer(frame->GetContentScaleFactor());
        std::optional<PreferencesWatch> watching(std::in_place, dlg);
        PreferencesWatch& watch = *watching;
        // The pointer leaves at once, so that no row lights up under it.
        chooseFromMainMenu(pointer, frame, MainFrame::ID_PREFERENCES);
        ASSERT_TRUE(vntest::pumpUntil([&] { return watch.atMap().has_value(); }, WAIT)) << "the dialog was not mapped";
        for (int i = 0; i < 30; ++i) vntest::pumpEvents(100);

        const PreferencesWatch::Sample last = watch.now();
        const PreferencesWatch::Sample& first = *watch.atMap();
        EXPECT_FALSE(first.scrollBar) << "a scroll bar when mapped";
        EXPECT_TRUE(first.lastRowInside) << "the last row is cut off when mapped";
        EXPECT_FALSE(last.scrollBar);
        EXPECT_TRUE(last.lastRowInside);
        EXPECT_EQ(describe(first.place.inside), describe(last.place.inside)) << "the size or place changed after mapping";
        int changes = 0;
        int drawnSamples = 0;
        std::string firstChange;
        for (size_t i = 0; i < watch.samples().size(); ++i) {
            const auto& s = watch.samples()[i];
            if (s.list) ++drawnSamples;
            const bool same = s.place.inside == last.place.inside && s.scrollBar == last.scrollBar &&
                              (!s.list || s.list == last.list);
            if (same) continue;
            if (changes++ == 0)
                firstChange = "sample " + std::to_string(i) + " of " + std::to_string(watch.samples().size()) + ": " +
                              describe(s.place.inside) + (s.scrollBar ? " with a scroll bar" : "") +
                              (s.list && s.list != last.list ? ", other pixels" : "");
        }
        EXPECT_EQ(changes, 0) << "the dialog changed on the screen after its first frame, first at " << firstChange
                              << "; last " << describe(last.place.inside);
        EXPECT_GT(drawnSamples, 5) << "the dialog drew no frame";
        const std::string shot = vntest::screenshotIfRequested(std::string("preferences-first-") + c.language);
        (void)shot;

        EXPECT_EQ(centringFault("the preferences", last.place, "the main window", onScreen(frame), scale), "");
        watching.reset();
        dlg->Hide();
        vntest::pumpEvents(100);
        program.stop();
    }
}


// Under a window manager, and without one (where the toolkit counts no
// frame and nothing may change), at the stored size and maximised. Each in
// a process of its own: the toolkit keeps what it learnt of the window
// manager's frames for every window built later.
TEST(MainWindowOnScreen, AtItsStoredPlaceFromTheFirstFrameOnUnderAWindowManager) { mainWindowStartsInPlace(true, false); }
TEST(MainWindowOnScreen, MaximisedFromTheFirstFrameOnUnderAWindowManager) { mainWindowStartsInPlace(true, true); }
TEST(MainWindowOnScreen, AtItsStoredPlaceWithoutAWindowManager) { mainWindowStartsInPlace(false, false); }

// The pin board is built with the main window, with an inside of its own
// (room for three pins): opened by its button under a window manager, it
// stands centred on the main window with that inside from its first frame
// on.
TEST(PinBoardOnScreen, CentredOnTheMainWindowWithItsInsideFromTheFirstFrameOn) {
    vntest::TempDir home;
    vntest::ProgramStart program(home.path());
    program.writePreferences("WINDOW_WIDTH=1000\nWINDOW_HEIGHT=700\nWINDOW_MAXIMIZED=0\n");
    vntest::WindowManager manager;
    ASSERT_TRUE(manager.start());
    ASSERT_TRUE(program.start());
    MainFrame* frame = program.frame();
    ASSERT_NO_FATAL_FAILURE(waitForTheMainWindow(frame));
    PinBoard* board = PinBoard::getInstance(nullptr);
    ASSERT_NE(board, nullptr);
    ASSERT_FALSE(board->IsShown());
    const wxSize inside = board->GetClientSize();
    wxWindow* button = frame->FindWindow(MainFrame::PIN_BOARD_BUTTON_ID);
    ASSERT_NE(button, nullptr);

    vntest::PointerLock lock;
    const double scale = frame->GetContentScaleFactor();
    Pointer pointer(scale);
    std::optional<TopLevelWatch> watch(std::in_place);
    pointer.moveTo(Pointer::centreOf(button));
    pointer.click();
    ASSERT_TRUE(vntest::pumpUntil([&] { return !watch->of(board).empty(); }, WAIT)) << "the pin board was not mapped";
    for (int i = 0; i < 15; ++i) vntest::pumpEvents(100);
    const std::vector<OnScreen> samples = watch->of(board);
    watch.reset();
    EXPECT_EQ(firstChange(samples), "") << "the pin board moved or changed its size after it was mapped";
    const OnScreen last = onScreen(board);
    EXPECT_EQ(last.inside.GetSize(), wxSize(static_cast<int>(inside.x * scale), static_cast<int>(inside.y * scale)));
    EXPECT_EQ(centringFault("the pin board", last, "the main window", onScreen(frame), scale), "");
    const std::string shot = vntest::screenshotIfRequested("pin-board-first");
    (void)shot;
    board->Hide();
    vntest::pumpEvents(100);
    program.stop();
}
