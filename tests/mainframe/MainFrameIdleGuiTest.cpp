// The main window with a project at rest: once every view has been shown
// and the screen has settled, nothing wakes the program up but the focused
// editor's caret.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/eventfilter.h>
#include <wx/evtloop.h>
#include <wx/timer.h>

#include <map>
#include <string>
#include <typeinfo>

#include "mainframe/MainFrameFixture.h"
#include "mainframe/MainWindowTour.h"

namespace {

using MainWindowAtRestTest = vntest::MainFrameFixture;

// Counts the timer events of every window and the rounds of idle time (the
// idle events of the application object).
struct WakeUps : wxEventFilter {
    int idles = 0;
    std::map<std::string, int> timers;
    WakeUps() { wxEvtHandler::AddFilter(this); }
    ~WakeUps() override { wxEvtHandler::RemoveFilter(this); }
    WakeUps(const WakeUps&) = delete;
    WakeUps& operator=(const WakeUps&) = delete;
    int FilterEvent(wxEvent& event) override {
        if (event.GetEventType() == wxEVT_IDLE && event.GetEventObject() == wxTheApp) ++idles;
        if (event.GetEventType() == wxEVT_TIMER) {
            wxObject* owner = event.GetEventObject();
            ++timers[std::string(owner ? typeid(*owner).name() : "?") + " " + std::to_string(event.GetId())];
        }
        return Event_Skip;
    }
    int timerCount() const {
        int n = 0;
        for (const auto& entry : timers) n += entry.second;
        return n;
    }
    std::string describe() const {
        std::string s;
        for (const auto& entry : timers) s += entry.first + ": " + std::to_string(entry.second) + "\n";
        return s;
    }
};

// Runs the toolkit's own event loop for the time, as the program does.
void runLoop(int milliseconds) {
    wxGUIEventLoop loop;
    wxTimer stop;
    stop.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { loop.Exit(); });
    stop.StartOnce(milliseconds);
    loop.Run();
}

TEST_F(MainWindowAtRestTest, TheShownMainWindowWithAProjectGoesIdle) {
    ASSERT_TRUE(vntest::writeTourProject(dir.file("tour.vnq3")));
    ASSERT_TRUE(frame->loadProject(dir.file("tour.vnq3")));
    ViewSelector* selector = frame->getViewSelector();
    for (int view : {ViewId::SELECTION, ViewId::SEARCH, ViewId::SUMMARY, ViewId::GROUP, ViewId::TABLE, ViewId::TEXT}) {
        selector->setSelectedView(view);
        vntest::pumpEvents(100);
    }
    MainFrame::getTextManager()->select(DocumentRegistry::getAllTexts(Project::getActiveProject()).front());
    runLoop(1000);
    WakeUps wakeUps;
    runLoop(2000);
    // The focused editor's caret blinks twice a second; each blink is
    // followed by one round of idle events.
    EXPECT_LE(wakeUps.timerCount(), 6) << wakeUps.describe();
    EXPECT_LE(wakeUps.idles, 12) << wakeUps.describe();
}

}  // namespace
