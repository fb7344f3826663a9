/*
 * Feeds hand-made events straight into the application's event filter and the main window's lock
 * check, and compares the verdicts: 1 when an event is taken, -1 when normal handling goes on.
 * Windows builds a main frame, a child dialog and an unrelated frame, and installs the main frame
 * in the application for the length of a test. The verdict depends on state outside the event
 * (locks, catchers, drag clipboard, media player), so the filter tests set that up first. The last
 * two tests pump the real event loop instead, to see which windows idle time reaches.
 */
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include <functional>

#include "GlobalEventManager.h"
#include "HotkeyManager.h"
#include "Main.h"
#include "gui/DragClipboard.h"
#include "mainframe/MainFrame.h"
#include "mainframe/MediaPlayer.h"
#include "support/GuiTestUtils.h"
#include "support/MediaFiles.h"
#include "support/TestUtils.h"

namespace {

struct Windows {
    Windows() {
        main = new wxFrame(nullptr, MainFrame::WINDOW_ID, "main");
        mainPanel = new wxPanel(main);
        dialog = new wxFrame(main, wxID_ANY, "dialog");
        dialogPanel = new wxPanel(dialog);
        other = new wxFrame(nullptr, wxID_ANY, "other");
        otherPanel = new wxPanel(other);
        app()->setMainFrame(main);
    }
    ~Windows() {
        // The application lets go of the frame before it is destroyed. Only the two frames without
        // a parent need destroying: the dialog is a child of main and goes with it, as the panels
        // go with their frames.
        app()->setMainFrame(nullptr);
        main->Destroy();
        other->Destroy();
    }
    // The cast is unchecked, so the test program must run with this class as its wxTheApp.
    static Varnolith* app() { return static_cast<Varnolith*>(wxTheApp); }
    static int filter(wxWindow* source, wxEvent& event) {
        // The filter takes no window argument; the source travels as the event object. It is set
        // on each call, so one event can be sent several times.
        event.SetEventObject(source);
        return app()->FilterEvent(event);
    }
    wxFrame *main, *dialog, *other;
    wxPanel *mainPanel, *dialogPanel, *otherPanel;
};

// Returning false stops the event: the filter is expected to answer 1 for it.
struct Consumer : GlobalEventCatcher {
    bool handleEvent(wxEvent&) override {
        ++calls;
        return false;
    }
    int calls = 0;
};

struct Dragged : Dragable {
    DragObjectType getType() override { return DRAG_TEXT; }
    void onDragEnd() override { ++ends; }
    int ends = 0;
};

}  // namespace

TEST(MainFrameLocks, BlockingFollowsTheNewestLocksExceptionWindow) {
    Windows w;
    EXPECT_FALSE(MainFrame::blockEventsFor(w.main, w.mainPanel));
    {
        // The lock covers the main frame and what lies in it. The dialog it names is let through
        // although main is its parent, and so are an unrelated window and a null one.
        MainFrame::MainLocker modal(w.dialog);
        EXPECT_TRUE(MainFrame::blockEventsFor(w.main, w.mainPanel));
        EXPECT_TRUE(MainFrame::blockEventsFor(w.main, w.main));
        EXPECT_FALSE(MainFrame::blockEventsFor(w.main, w.dialogPanel));
        EXPECT_FALSE(MainFrame::blockEventsFor(w.main, w.otherPanel));
        EXPECT_FALSE(MainFrame::blockEventsFor(w.main, nullptr));
        {
            MainFrame::MainLocker loader;  // no exception window: the catchers decide
            EXPECT_FALSE(MainFrame::blockEventsFor(w.main, w.mainPanel));
        }
        // The inner lock ended with its scope, so the outer one with its exception window counts
        // again.
        EXPECT_TRUE(MainFrame::blockEventsFor(w.main, w.mainPanel));
    }
    EXPECT_FALSE(MainFrame::blockEventsFor(w.main, w.mainPanel));
}

TEST(AppEventFilter, ALockSwallowsInputToTheMainWindowOnly) {
    Windows w;
    MainFrame::MainLocker modal(w.dialog);
    struct Case {
        wxEventType type;
        wxWindow* source;
        int result;
    };
    // Buttons, keys and closing are held back from the main window, while motion, wheel, enter and
    // char hook pass even there. The same left press gives 1 on mainPanel and -1 on dialogPanel.
    const Case cases[] = {
        {wxEVT_LEFT_DOWN, w.mainPanel, 1},   {wxEVT_RIGHT_UP, w.mainPanel, 1},
        {wxEVT_MIDDLE_DCLICK, w.mainPanel, 1}, {wxEVT_KEY_DOWN, w.mainPanel, 1},
        {wxEVT_CHAR, w.mainPanel, 1},        {wxEVT_CLOSE_WINDOW, w.main, 1},
        {wxEVT_LEFT_DOWN, w.dialogPanel, -1}, {wxEVT_KEY_UP, w.dialogPanel, -1},
        {wxEVT_MOTION, w.mainPanel, -1},     {wxEVT_MOUSEWHEEL, w.mainPanel, -1},
        {wxEVT_ENTER_WINDOW, w.mainPanel, -1}, {wxEVT_CHAR_HOOK, w.mainPanel, -1},
    };
    for (const Case& c : cases) {
        // A command event can carry any type number, so one loop serves mouse, key and close rows
        // alike.
        wxCommandEvent event(c.type);
        EXPECT_EQ(Windows::filter(c.source, event), c.result) << c.type;
    }
}

TEST(AppEventFilter, CatchersDecideUnderALockWithoutExceptionAndWithoutLock) {
    Windows w;
    Consumer consumer;
    GlobalEventManager::registerCatcher(&consumer, wxEVT_LEFT_DOWN, false);
    wxMouseEvent down(wxEVT_LEFT_DOWN);
    EXPECT_EQ(Windows::filter(w.mainPanel, down), 1);
    {
        MainFrame::MainLocker loader;
        EXPECT_EQ(Windows::filter(w.mainPanel, down), 1);
    }
    EXPECT_EQ(consumer.calls, 2);
    // The manager was given the address of a local, so it must be withdrawn before the test
    // returns.
    GlobalEventManager::deregisterCatcher(&consumer);
    EXPECT_EQ(Windows::filter(w.mainPanel, down), -1);
}

TEST(AppEventFilter, TheDragClipboardFollowsTheLeftButton) {
    Windows w;
    Dragged dragged;
    DragClipboard::setDragObject(&dragged);
    wxMouseEvent up(wxEVT_LEFT_UP);
    EXPECT_EQ(Windows::filter(w.mainPanel, up), -1);
    // A release ends the drag but keeps the object available; it takes the next press to clear it.
    EXPECT_FALSE(DragClipboard::isDraging());
    EXPECT_EQ(DragClipboard::getDragObject(), &dragged);
    wxMouseEvent down(wxEVT_LEFT_DOWN);
    EXPECT_EQ(Windows::filter(w.mainPanel, down), -1);
    EXPECT_EQ(DragClipboard::getDragObject(), nullptr);
}

TEST(AppEventFilter, TheMediaKeysMoveTheMainWindowsPlayer) {
    vntest::UiTextsAndPrefs texts;
    vntest::TempDir dir;
    HotkeyManager::getInstance()->init(wxString::FromUTF8(dir.path().string()) + "/");
    vntest::useSilentAudio();
    const wxString wav = wxString::FromUTF8(dir.path().string()) + "/talk.wav";
    ASSERT_TRUE(vntest::writeSilentWav(wav, 6000));
    Windows w;
    w.main->Show();
    MediaPlayer player(w.mainPanel);
    MainFrame::setMediaPlayer(&player);
    const auto press = [&](int code) {
        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.m_keyCode = code;
        return Windows::filter(w.mainPanel, key);
    };
    const auto waitFor = [](const std::function<bool()>& done) { return vntest::pumpUntil(done, 20000); };

    player.playFile(wav.ToStdWstring());
    ASSERT_TRUE(waitFor([&] { return player.isPlaying() && player.getPosition() >= 200; }));
    // While paused the position moves only by seeking, so the checks below measure the keys and
    // not playback.
    player.pause();
    ASSERT_TRUE(waitFor([&] { return !player.isPlaying(); }));
    // Paused at 250, for example, F5 must bring the position to at least 2150, and F3 must then
    // bring it back to 350 or less. The slack allows for inexact seeks.
    const long paused = player.getPosition();
    EXPECT_EQ(press(WXK_F5), 1);  // forward by PLAYER_SEEK
    EXPECT_TRUE(waitFor([&] { return player.getPosition() >= paused + 1900; })) << player.getPosition();
    EXPECT_EQ(press(WXK_F3), 1);  // rewind
    EXPECT_TRUE(waitFor([&] { return player.getPosition() <= paused + 100; })) << player.getPosition();
    player.play();
    ASSERT_TRUE(waitFor([&] { return player.isPlaying(); }));
    EXPECT_EQ(press(WXK_F2), 1);  // stop
    EXPECT_TRUE(waitFor([&] { return !player.isPlaying(); }));

    // Without a player the keys are still taken.
    MainFrame::setMediaPlayer(nullptr);
    EXPECT_EQ(press(WXK_F5), 1);
}

// No window of the program handles update-UI events, so idle time sends none:
// a shown window with a handler for them hears nothing while events are
// pumped, unless it asks for them.
TEST(Application, IdleTimeSendsUpdateUIEventsOnlyToWindowsThatAskForThem) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "update-UI");
    auto* panel = new wxPanel(frame);
    int framesEvents = 0;
    int panelsEvents = 0;
    frame->Bind(wxEVT_UPDATE_UI, [&](wxUpdateUIEvent& event) {
        // Update-UI events are command events and travel up to the parent, so the event object
        // tells the frame's own from those of the panel.
        if (event.GetEventObject() == frame) ++framesEvents;
        event.Skip();
    });
    panel->Bind(wxEVT_UPDATE_UI, [&](wxUpdateUIEvent& event) {
        if (event.GetEventObject() == panel) ++panelsEvents;
    });
    frame->Show();
    vntest::pumpEvents(100);
    EXPECT_EQ(framesEvents, 0);
    EXPECT_EQ(panelsEvents, 0);
    panel->SetExtraStyle(panel->GetExtraStyle() | wxWS_EX_PROCESS_UI_UPDATES);
    panel->Refresh();
    // Idle events are sent when the queue runs empty; this makes sure another round comes after
    // the style has changed.
    wxWakeUpIdle();
    vntest::pumpEvents(100);
    EXPECT_GT(panelsEvents, 0);
    EXPECT_EQ(framesEvents, 0);
    // Destroy() on a frame is deferred, so events are pumped once more to delete it while the
    // counters its handlers refer to still exist.
    frame->Destroy();
    vntest::pumpEvents(10);
}

// Idle time sends idle events only to windows that ask for them: a shown
// window with a handler for them hears none while events are pumped, unless
// it asks; the application's own idle handler is called as before.
TEST(Application, IdleTimeSendsIdleEventsOnlyToWindowsThatAskForThem) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "idle");
    auto* panel = new wxPanel(frame);
    int framesEvents = 0;
    int panelsEvents = 0;
    int applicationsEvents = 0;
    frame->Bind(wxEVT_IDLE, [&](wxIdleEvent& event) {
        if (event.GetEventObject() == frame) ++framesEvents;
        event.Skip();
    });
    panel->Bind(wxEVT_IDLE, [&](wxIdleEvent& event) {
        if (event.GetEventObject() == panel) ++panelsEvents;
    });
    const auto onApplicationIdle = [&](wxIdleEvent& event) {
        ++applicationsEvents;
        // Without Skip() this handler would end the processing and the application's own idle work
        // would not run.
        event.Skip();
    };
    wxTheApp->Bind(wxEVT_IDLE, onApplicationIdle);
    frame->Show();
    vntest::pumpEvents(100);
    EXPECT_EQ(framesEvents, 0);
    EXPECT_EQ(panelsEvents, 0);
    EXPECT_GT(applicationsEvents, 0);
    panel->SetExtraStyle(panel->GetExtraStyle() | wxWS_EX_PROCESS_IDLE);
    panel->Refresh();
    wxWakeUpIdle();
    vntest::pumpEvents(100);
    EXPECT_GT(panelsEvents, 0);
    EXPECT_EQ(framesEvents, 0);
    // Unbind finds a functor by the object given to Bind, hence the named lambda. The application
    // outlives this test, so the handler must go before the counter it refers to.
    wxTheApp->Unbind(wxEVT_IDLE, onApplicationIdle);
    frame->Destroy();
    vntest::pumpEvents(10);
}
