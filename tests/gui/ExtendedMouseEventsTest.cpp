#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/uiaction.h>

#include <memory>
#include <string>
#include <vector>

#include "support/PointerLock.h"
#include "support/GuiTestUtils.h"
#include "gui/DragClipboard.h"
#include "gui/ExtendedMouseEvents.h"

namespace {

// A window that writes every gesture call and signal into a log.
class Probe : public wxPanel, public ExtendedMouseEventObserver, public ActionListener {
public:
    explicit Probe(wxWindow* parent) : wxPanel(parent, wxID_ANY, wxPoint(50, 50), wxSize(200, 100)), ExtendedMouseEventObserver(this) {
        connectExtendedMouseAction(ExtendedMouseAction::BEGIN_DRAG, &Probe::onSignal, this);
        connectExtendedMouseAction(ExtendedMouseAction::ON_DRAG, &Probe::onSignal, this);
        connectExtendedMouseAction(ExtendedMouseAction::END_DRAG, &Probe::onSignal, this);
    }
    ~Probe() override { disconnectActionSlots(); }

    void onClick(int count, const wxMouseEvent& event) override {
        log.push_back("click" + std::to_string(count));
        firstReleaseX = event.GetX();
    }
    void onDragBegin(wxMouseEvent&) override { log.push_back("dragBegin"); }
    void onDrag(wxMouseEvent&) override { log.push_back("drag"); }
    void onDragEnd(wxMouseEvent&) override { log.push_back("dragEnd"); }
    // Only when asked: other test processes may move the shared pointer over the window.
    void onMouseMove(wxMouseEvent&) override {
        if (logMoves) log.push_back("move");
    }

    SlotResult onSignal(ExtendedMouseActionSlotData data) {
        // The signal is identified by the last virtual call or by elimination.
        (void)data;
        log.push_back("signal");
        return NEXT_SLOT;
    }

    std::vector<std::string> log;
    int firstReleaseX = -1;
    bool logMoves = false;
};

// Sends a synthetic mouse event to the window; true when it was consumed.
bool send(wxWindow* w, wxEventType type, wxPoint at, bool leftDown) {
    wxMouseEvent event(type);
    event.SetPosition(at);
    event.m_leftDown = leftDown;
    event.SetEventObject(w);
    event.SetTimestamp(static_cast<long>(wxGetLocalTimeMillis().GetValue()));
    return w->GetEventHandler()->ProcessEvent(event);
}

void press(wxWindow* w, wxPoint at = {10, 10}) { send(w, wxEVT_LEFT_DOWN, at, true); }
void release(wxWindow* w, wxPoint at = {10, 10}) { send(w, wxEVT_LEFT_UP, at, false); }

struct GestureTest : ::testing::Test {
    // Presses held by other tests would reach these windows as real motions.
    vntest::PointerLock lock;
    void SetUp() override {
        frame = new wxFrame(nullptr, wxID_ANY, "gestures", wxPoint(100, 100), wxSize(400, 300));
        probe = new Probe(frame);
        frame->Show();
        vntest::pumpEvents(20);
    }
    void TearDown() override { ExtendedMouseEvents::cancelDrag(); }
    bool clickReported() {
        return vntest::pumpUntil([&] {
            for (const auto& s : probe->log)
                if (s.rfind("click", 0) == 0) return true;
            return false;
        }, 1500);
    }
    wxFrame* frame = nullptr;
    Probe* probe = nullptr;
};

}  // namespace

TEST_F(GestureTest, ClickSeriesIsReportedOnceAfterTheLastRelease) {
    for (int clicks = 1; clicks <= 3; ++clicks) {
        probe->log.clear();
        for (int i = 0; i < clicks; ++i) {
            press(probe);
            release(probe, {10 + i, 10});
        }
        // Nothing at the release itself.
        EXPECT_TRUE(probe->log.empty());
        EXPECT_TRUE(probe->isClicked());
        ASSERT_TRUE(clickReported());
        EXPECT_EQ(probe->log, std::vector<std::string>{"click" + std::to_string(clicks)});
        // The event passed on is the first release of the series.
        EXPECT_EQ(probe->firstReleaseX, 10);
        EXPECT_FALSE(probe->isClicked());
    }
}

TEST_F(GestureTest, TimerRunningOutBeforeTheSecondReleaseEndsTheSeries) {
    press(probe);
    release(probe);
    press(probe);
    ASSERT_TRUE(clickReported());
    release(probe);
    vntest::pumpEvents(400);
    EXPECT_EQ(probe->log, std::vector<std::string>{"click1"});
}

TEST_F(GestureTest, LongPressStillCountsAsOneClick) {
    press(probe);
    vntest::pumpEvents(500);
    EXPECT_TRUE(probe->log.empty());
    release(probe);
    ASSERT_TRUE(clickReported());
    EXPECT_EQ(probe->log, std::vector<std::string>{"click1"});
}

TEST_F(GestureTest, DragBeginsBeyondTenPixels) {
    press(probe, {20, 20});
    send(probe, wxEVT_MOTION, {28, 27}, true);  // distance 10.6 -> 10
    EXPECT_FALSE(probe->isDragging());
    EXPECT_TRUE(probe->log.empty());
    send(probe, wxEVT_MOTION, {28, 28}, true);  // distance 11.3 -> 11
    EXPECT_TRUE(probe->isDragging());
    EXPECT_EQ(probe->getInitPos(), wxPoint(20, 20));
    // The press alone counted no click, so nothing is reported before the drag.
    EXPECT_EQ(probe->log, (std::vector<std::string>{"dragBegin", "signal"}));
}

TEST_F(GestureTest, EventOrderOfAWholeDrag) {
    auto* other = new Probe(frame);
    // A click, then a press that is dragged before the 300 ms are over.
    press(probe);
    release(probe);
    press(probe);
    send(probe, wxEVT_MOTION, {40, 10}, true);
    send(probe, wxEVT_MOTION, {50, 10}, true);
    ASSERT_TRUE(probe->isDragging());
    // A press during the drag is swallowed on every window with a tracker.
    EXPECT_TRUE(send(other, wxEVT_LEFT_DOWN, {5, 5}, true));
    EXPECT_FALSE(other->isClicked());
    release(probe, {50, 10});
    EXPECT_FALSE(probe->isDragging());
    const std::vector<std::string> expected{"click1", "dragBegin", "signal", "drag", "signal", "signal", "dragEnd"};
    EXPECT_EQ(probe->log, expected);
    // The release that ended the drag counted no click.
    vntest::pumpEvents(400);
    EXPECT_EQ(probe->log, expected);
    // Outside a drag a press goes on to the window's own handlers.
    EXPECT_FALSE(send(other, wxEVT_LEFT_DOWN, {5, 5}, true));
    EXPECT_TRUE(other->isClicked());
}

TEST_F(GestureTest, NewTrackerCancelsTheDragFlag) {
    press(probe);
    send(probe, wxEVT_MOTION, {40, 10}, true);
    ASSERT_TRUE(probe->isDragging());
    new Probe(frame);
    EXPECT_FALSE(probe->isDragging());
    // The release then reports neither a drag end nor a click.
    release(probe);
    vntest::pumpEvents(400);
    EXPECT_EQ(probe->log, (std::vector<std::string>{"dragBegin", "signal"}));
}

TEST_F(GestureTest, SignalOrderAroundTheVirtualCalls) {
    // Recorded with the signal names: BEGIN and ON after the call, END before it.
    struct Named : ActionListener {
        std::vector<std::string>* log;
        SlotResult begin(ExtendedMouseActionSlotData) { log->push_back("BEGIN_DRAG"); return NEXT_SLOT; }
        SlotResult on(ExtendedMouseActionSlotData) { log->push_back("ON_DRAG"); return NEXT_SLOT; }
        SlotResult end(ExtendedMouseActionSlotData d) {
            log->push_back(d.sender == static_cast<ExtendedMouseActionObserveable*>(sender) ? "END_DRAG" : "?");
            return NEXT_SLOT;
        }
        Probe* sender;
    } named;
    named.log = &probe->log;
    named.sender = probe;
    probe->disconnectActionSlots();
    probe->connectExtendedMouseAction(ExtendedMouseAction::BEGIN_DRAG, &Named::begin, &named);
    probe->connectExtendedMouseAction(ExtendedMouseAction::ON_DRAG, &Named::on, &named);
    probe->connectExtendedMouseAction(ExtendedMouseAction::END_DRAG, &Named::end, &named);
    probe->logMoves = true;
    press(probe);
    send(probe, wxEVT_MOTION, {30, 10}, true);
    send(probe, wxEVT_MOTION, {35, 10}, true);
    send(probe, wxEVT_MOTION, {36, 10}, false);
    release(probe);
    EXPECT_EQ(probe->log, (std::vector<std::string>{"dragBegin", "BEGIN_DRAG", "drag", "ON_DRAG", "move",
                                                    "END_DRAG", "dragEnd"}));
}

TEST_F(GestureTest, LeavingWithTheButtonHeldBeginsADrag) {
    wxUIActionSimulator sim;
    const wxRect screen(probe->GetScreenPosition(), probe->GetSize());
    // A leave towards a child (pointer still inside) begins nothing.
    sim.MouseMove(screen.GetPosition() + wxPoint(20, 20));
    ASSERT_TRUE(vntest::pumpUntil([&] { return screen.Contains(wxGetMousePosition()); }));
    vntest::pumpEvents(50);
    probe->log.clear();  // real motions of the pointer
    press(probe, {20, 20});
    send(probe, wxEVT_LEAVE_WINDOW, {20, 20}, true);
    EXPECT_FALSE(probe->isDragging());
    // Outside the window it does, before any motion crossed the distance.
    sim.MouseMove(screen.GetBottomRight() + wxPoint(30, 30));
    ASSERT_TRUE(vntest::pumpUntil([&] { return !screen.Contains(wxGetMousePosition()); }));
    vntest::pumpEvents(50);
    EXPECT_FALSE(probe->isDragging());
    probe->log.clear();
    send(probe, wxEVT_LEAVE_WINDOW, {22, 22}, true);
    EXPECT_TRUE(probe->isDragging());
    send(probe, wxEVT_MOTION, {230, 150}, true);
    release(probe, {230, 150});
    EXPECT_EQ(probe->log, (std::vector<std::string>{"dragBegin", "signal", "drag", "signal", "signal", "dragEnd"}));
}

TEST_F(GestureTest, ObserverDestroyedWithAPendingClickIsNotCalled) {
    press(probe);
    release(probe);
    probe->Destroy();
    vntest::pumpEvents(450);  // the timer went with the tracker
    SUCCEED();
}

TEST_F(GestureTest, RemovedTrackerAnswersDefaults) {
    press(probe, {7, 8});
    probe->removeExtendedMouseEvents();
    probe->removeExtendedMouseEvents();
    EXPECT_FALSE(probe->isClicked());
    EXPECT_EQ(probe->getInitPos(), wxPoint(0, 0));
    release(probe);
    vntest::pumpEvents(400);
    EXPECT_TRUE(probe->log.empty());
}

namespace {
struct Payload : Dragable {
    explicit Payload(DragObjectType type) : type(type) {}
    DragObjectType getType() override { return type; }
    void onDragEnd() override { ++ends; }
    DragObjectType type;
    int ends = 0;
};
}  // namespace

TEST(DragClipboard, PayloadStates) {
    Payload p(DRAG_TEXT);
    // With no object set, clear and stopDrag change nothing.
    DragClipboard::clear();
    DragClipboard::stopDrag();
    EXPECT_EQ(DragClipboard::getDragObject(), nullptr);

    DragClipboard::setDragObject(&p);
    EXPECT_TRUE(DragClipboard::isDraging());
    EXPECT_TRUE(DragClipboard::isDragingFor(DRAG_TEXT));
    EXPECT_FALSE(DragClipboard::isDragingFor(DRAG_CODE));
    DragClipboard::stopDrag();
    EXPECT_EQ(p.ends, 1);
    EXPECT_FALSE(DragClipboard::isDragingFor(DRAG_TEXT));
    EXPECT_TRUE(DragClipboard::isDragObjectSet(DRAG_TEXT));
    EXPECT_FALSE(DragClipboard::isDragObjectSet(DRAG_GROUP));
    EXPECT_EQ(DragClipboard::getDragObject(), &p);
    DragClipboard::clear();
    EXPECT_EQ(p.ends, 2);
    EXPECT_EQ(DragClipboard::getDragObject(), nullptr);
    EXPECT_FALSE(DragClipboard::isDragObjectSet(DRAG_TEXT));
    EXPECT_FALSE(DragClipboard::isDraging());
}

TEST(DragClipboard, EmptyClipboardKeepsTheDragFlag) {
    Payload p(DRAG_CODE);
    DragClipboard::setDragObject(&p);
    DragClipboard::forget(&p);
    // No object: clear and stopDrag leave the flag as it is.
    DragClipboard::setDragObject(nullptr);
    EXPECT_TRUE(DragClipboard::isDraging());
    DragClipboard::clear();
    DragClipboard::stopDrag();
    EXPECT_TRUE(DragClipboard::isDraging());
    EXPECT_FALSE(DragClipboard::isDragingFor(DRAG_CODE));
    DragClipboard::forget(nullptr);
    EXPECT_TRUE(DragClipboard::isDraging());
}

TEST(DragClipboard, DestroyedSourceLeavesTheClipboard) {
    for (bool stopped : {false, true}) {
        Payload other(DRAG_GROUP);
        {
            auto p = std::make_unique<Payload>(DRAG_GROUP_MEMBER);
            DragClipboard::setDragObject(p.get());
            if (stopped) DragClipboard::stopDrag();
        }
        EXPECT_EQ(DragClipboard::getDragObject(), nullptr);
        EXPECT_FALSE(DragClipboard::isDraging());
        EXPECT_FALSE(DragClipboard::isDragObjectSet(DRAG_GROUP_MEMBER));
        DragClipboard::clear();  // nothing left to call
        // Another object going away leaves a stored one alone.
        DragClipboard::setDragObject(&other);
        { Payload gone(DRAG_GROUP); }
        EXPECT_EQ(DragClipboard::getDragObject(), &other);
        DragClipboard::clear();
    }
}
