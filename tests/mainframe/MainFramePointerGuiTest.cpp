// Pointer events over the real main window with a project never wait for
// the display server: the scroll bars, splitters and buttons that look at
// every pointer event read the pointer from the event and the windows'
// places from the toolkit's layout.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/eventfilter.h>

#include <string>
#include <vector>

#include "data/DocumentRegistry.h"
#include "gui/PointerState.h"
#include "mainframe/MainFrameFixture.h"
#include "mainframe/MainWindowTour.h"
#include "panels/CodeManager.h"
#include "panels/TextManager.h"
#include "support/DisplayRoundTrips.h"
#include "support/PointerLock.h"
#include "support/RealKeys.h"
#include "views/TextViewArea.h"
#include "views/ViewPanelArea.h"
#include "views/ViewSelector.h"

// Last: the X headers define short macros (None, Status, ...).
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace {

using MainWindowPointerTest = vntest::MainFrameFixture;

constexpr int WAIT = 15000;

// The round trips to the display that the application's event filter (the
// scroll bars, splitters, buttons and hot keys behind it) made for the
// pointer events, counted per event while the object stands in for the
// application's filter.
class PointerEventRoundTrips : public wxEventFilter {
public:
    PointerEventRoundTrips() {
        wxEvtHandler::RemoveFilter(wxTheApp);
        wxEvtHandler::AddFilter(this);
    }
    ~PointerEventRoundTrips() override {
        wxEvtHandler::RemoveFilter(this);
        wxEvtHandler::AddFilter(wxTheApp);
    }
    PointerEventRoundTrips(const PointerEventRoundTrips&) = delete;
    PointerEventRoundTrips& operator=(const PointerEventRoundTrips&) = delete;

    int FilterEvent(wxEvent& event) override {
        if (!dynamic_cast<wxMouseEvent*>(&event)) return wxTheApp->FilterEvent(event);
        const long before = vntest::displayRoundTrips();
        const int result = wxTheApp->FilterEvent(event);
        ++events;
        const long trips = vntest::displayRoundTrips() - before;
        roundTrips += trips;
        if (trips > 0) waited.push_back(std::to_string(event.GetEventType()) + ": " + std::to_string(trips));
        return result;
    }

    int events = 0;
    long roundTrips = 0;
    std::vector<std::string> waited;  // the kinds of the events that waited
};

// The pointer of the display, moved and pressed through its test extension
// on a connection of its own (whose requests are only flushed, never waited
// for).
class FakePointer {
public:
    FakePointer() : display(XOpenDisplay(nullptr)) {}
    ~FakePointer() {
        if (display) XCloseDisplay(display);
    }
    FakePointer(const FakePointer&) = delete;
    FakePointer& operator=(const FakePointer&) = delete;
    bool ok() const { return display != nullptr; }
    void moveTo(const wxPoint& screen) {
        XTestFakeMotionEvent(display, -1, screen.x, screen.y, 0);
        XFlush(display);
    }
    void button(unsigned number) {
        XTestFakeButtonEvent(display, number, True, 0);
        XTestFakeButtonEvent(display, number, False, 0);
        XFlush(display);
    }

private:
    Display* display;
};

// The points a user's pointer crosses: the middle and the edges of the side
// panels, the text view and the borders between them (where the splitters
// catch the pointer).
std::vector<wxPoint> pointsAcross(MainFrame* frame) {
    std::vector<wxPoint> points;
    for (wxWindow* window : std::vector<wxWindow*>{MainFrame::getTextManager(), MainFrame::getCodeManager(),
                                                   frame->getViewPanelArea()}) {
        const wxRect r = window->GetScreenRect();
        for (const wxPoint& p : {wxPoint(r.x + r.width / 2, r.y + r.height / 2), wxPoint(r.x + 2, r.y + r.height / 2),
                                 wxPoint(r.GetRight() - 1, r.y + r.height / 2), wxPoint(r.x + r.width / 2, r.y + 3),
                                 wxPoint(r.x + r.width / 2, r.GetBottom() - 2), wxPoint(r.GetRight() + 2, r.y + 40)})
            points.push_back(p);
    }
    return points;
}

// Every shown window of the main window, depth first.
void collectShown(wxWindow* window, std::vector<wxWindow*>& out) {
    for (wxWindow* child : window->GetChildren()) {
        if (!child->IsShownOnScreen() || child->IsTopLevel()) continue;
        out.push_back(child);
        collectShown(child, out);
    }
}

// Whether every shown window stands where the server says.
bool screenPositionsAsTheServerSays(MainFrame* frame) {
    std::vector<wxWindow*> windows;
    collectShown(frame, windows);
    for (wxWindow* window : windows)
        if (vn::screenPosition(window) != window->GetScreenPosition()) return false;
    return true;
}

void expectScreenPositionsAsTheServerSays(MainFrame* frame) {
    std::vector<wxWindow*> windows;
    collectShown(frame, windows);
    ASSERT_GT(windows.size(), 50u);
    int differing = 0;
    for (wxWindow* window : windows) {
        const wxPoint server = window->GetScreenPosition();
        const wxPoint computed = vn::screenPosition(window);
        if (computed != server && ++differing <= 5)
            ADD_FAILURE() << window->GetClassInfo()->GetClassName() << " at " << server.x << "," << server.y
                          << " computed " << computed.x << "," << computed.y;
    }
    EXPECT_EQ(differing, 0);
}

}  // namespace

TEST_F(MainWindowPointerTest, PointerEventsNeverWaitForTheDisplay) {
    vntest::PointerLock lock;
    FakePointer pointer;
    ASSERT_TRUE(pointer.ok());
    ASSERT_TRUE(vntest::writeTourProject(dir.file("tour.vnq3")));
    ASSERT_TRUE(frame->loadProject(dir.file("tour.vnq3")));
    frame->getViewSelector()->setSelectedView(ViewId::TEXT);
    MainFrame::getTextManager()->select(DocumentRegistry::getAllTexts(Project::getActiveProject()).front());
    vntest::pumpEvents(300);

    PointerEventRoundTrips counter;
    for (const wxPoint& p : pointsAcross(frame)) {
        pointer.moveTo(p);
        vntest::pumpEvents(15);
    }
    // The wheel both ways where nothing scrolls (the tool bar; every scroll
    // bar still asks whether the wheel is its own), and a click into the
    // text.
    const wxRect bar = frame->getViewSelector()->GetScreenRect();
    pointer.moveTo(wxPoint(bar.x + bar.width / 2, bar.y + bar.height / 2));
    vntest::pumpEvents(15);
    for (unsigned button : {5u, 5u, 4u}) {
        pointer.button(button);
        vntest::pumpEvents(15);
    }
    const wxRect text = frame->getViewPanelArea()->GetScreenRect();
    pointer.moveTo(wxPoint(text.x + text.width / 2, text.y + 60));
    vntest::pumpEvents(15);
    pointer.button(1);
    vntest::pumpEvents(50);

    EXPECT_GT(counter.events, 40);
    EXPECT_EQ(counter.roundTrips, 0) << ::testing::PrintToString(counter.waited);
}

TEST_F(MainWindowPointerTest, WindowPlacesAreTheOnesTheServerGives) {
    ASSERT_TRUE(vntest::writeTourProject(dir.file("tour.vnq3")));
    ASSERT_TRUE(frame->loadProject(dir.file("tour.vnq3")));
    vntest::pumpUntilSeen(frame);
    vntest::pumpUntil([&] { return screenPositionsAsTheServerSays(frame); }, WAIT);
    expectScreenPositionsAsTheServerSays(frame);
    // Moved by the program, and under a window manager that frames it.
    wxPoint before = frame->GetScreenPosition();
    frame->Move(60, 45);
    vntest::pumpUntil([&] { return frame->GetScreenPosition() != before; }, WAIT);
    vntest::pumpUntilSeen(frame);
    vntest::pumpUntil([&] { return screenPositionsAsTheServerSays(frame); }, WAIT);
    expectScreenPositionsAsTheServerSays(frame);
    vntest::WindowManager manager;
    ASSERT_TRUE(manager.start());
    vntest::pumpUntilSeen(frame);
    before = frame->GetScreenPosition();
    frame->Move(120, 80);
    vntest::pumpUntil([&] { return frame->GetScreenPosition() != before; }, WAIT);
    vntest::pumpUntilSeen(frame);
    vntest::pumpUntil([&] { return screenPositionsAsTheServerSays(frame); }, WAIT);
    expectScreenPositionsAsTheServerSays(frame);
}
