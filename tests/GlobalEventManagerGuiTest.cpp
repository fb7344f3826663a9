#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include <string>

#include "GlobalEventManager.h"

namespace {
struct Counter : GlobalEventCatcher {
    bool handleEvent(wxEvent&) override {
        ++calls;
        return true;
    }
    int calls = 0;
};
}  // namespace

// With a window given, events of windows outside it count as consumed.
TEST(GlobalEventManagerWindow, EventsFromOutsideTheGivenWindowAreConsumed) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "f");
    auto* inner = new wxPanel(frame);
    auto* deeper = new wxPanel(inner);
    auto* outside = new wxPanel(frame);
    const int type = wxNewEventType();
    wxCommandEvent event(type);

    // Without catchers for the type nothing is tested.
    event.SetEventObject(outside);
    EXPECT_TRUE(GlobalEventManager::handleEvent(event, inner));

    Counter counter;
    GlobalEventManager::registerCatcher(&counter, type, false);
    EXPECT_FALSE(GlobalEventManager::handleEvent(event, inner));
    EXPECT_EQ(counter.calls, 0);

    for (wxObject* source : {static_cast<wxObject*>(inner), static_cast<wxObject*>(deeper),
                             static_cast<wxObject*>(nullptr)}) {
        event.SetEventObject(source);
        EXPECT_TRUE(GlobalEventManager::handleEvent(event, inner));
    }
    // An object that is not a window is dispatched normally too.
    wxEvtHandler handler;
    event.SetEventObject(&handler);
    EXPECT_TRUE(GlobalEventManager::handleEvent(event, inner));
    EXPECT_EQ(counter.calls, 4);

    // Without a window every source is dispatched.
    event.SetEventObject(outside);
    EXPECT_TRUE(GlobalEventManager::handleEvent(event));
    EXPECT_EQ(counter.calls, 5);
    frame->Destroy();
}

namespace {
struct CountingPanel : wxPanel, Counter {
    explicit CountingPanel(wxWindow* parent) : wxPanel(parent) {}
};
}  // namespace

// The keys typed in the given window (the window that holds the input while
// the main window is locked) reach only the catchers that are that window or
// lie inside it: not the program's other hotkey catchers. Other events reach
// every catcher.
TEST(GlobalEventManagerWindow, KeysOfTheGivenWindowReachOnlyItsOwnCatchers) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "f");
    auto* dialog = new wxFrame(frame, wxID_ANY, "dialog");
    auto* button = new wxPanel(dialog);
    auto* own = new CountingPanel(dialog);
    auto* mainPanel = new CountingPanel(frame);
    Counter hotkeys;
    const wxEventType types[] = {wxEVT_KEY_DOWN, wxEVT_KEY_UP, wxEVT_CHAR, wxEVT_LEFT_DOWN};
    for (const wxEventType type : types) {
        SCOPED_TRACE(type);
        for (GlobalEventCatcher* c : {static_cast<GlobalEventCatcher*>(&hotkeys), static_cast<GlobalEventCatcher*>(own),
                                      static_cast<GlobalEventCatcher*>(mainPanel)})
            GlobalEventManager::registerCatcher(c, type, false);
        hotkeys.calls = own->calls = mainPanel->calls = 0;
        wxCommandEvent event(type);
        event.SetEventObject(button);
        EXPECT_TRUE(GlobalEventManager::handleEvent(event, dialog));
        const bool key = type != wxEVT_LEFT_DOWN;
        EXPECT_EQ(own->calls, 1);
        EXPECT_EQ(hotkeys.calls, key ? 0 : 1);
        EXPECT_EQ(mainPanel->calls, key ? 0 : 1);
        // Without a window every catcher is asked.
        EXPECT_TRUE(GlobalEventManager::handleEvent(event));
        EXPECT_EQ(hotkeys.calls, key ? 1 : 2);
        for (GlobalEventCatcher* c : {static_cast<GlobalEventCatcher*>(&hotkeys), static_cast<GlobalEventCatcher*>(own),
                                      static_cast<GlobalEventCatcher*>(mainPanel)})
            GlobalEventManager::deregisterCatcher(c, type);
    }
    frame->Destroy();
}
