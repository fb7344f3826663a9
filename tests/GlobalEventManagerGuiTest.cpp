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
