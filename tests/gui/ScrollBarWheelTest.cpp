/*
 * Drives scroll bars with built wheel and mouse events, while the real pointer, buttons and
 * modifier keys are simulated on the display. The built wheel events carry no position, so the
 * pointer has to be moved to the wanted spot before an event is offered. The event then goes
 * through GlobalEventManager or straight to a bar, and the result is read from the return value
 * and the bar's scroll position. Both routes return false for a consumed event and true for one
 * that goes on. Most tests share a fixture with one content surface and a bar for each axis; the
 * nested-panel test builds its own frame.
 */
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/uiaction.h>

#include "GlobalEventManager.h"
#include "gui/ScrollBar.h"
#include "gui/VnScrollPanel.h"
#include "support/PointerLock.h"
#include "support/GuiTestUtils.h"

namespace {

class FakeContent : public wxPanel, public Scrollable {
public:
    FakeContent(wxWindow* parent, const wxPoint& pos, const wxSize& size) : wxPanel(parent, wxID_ANY, pos, size) {}
    wxSize getScrollViewSize() override { return view; }
    wxSize getScrollSize() override { return content; }
    void scroll(int) override {}
    wxSize view{100, 100};
    wxSize content{1000, 1000};
};

// Opens the auto-scroll tick and its timer to the tests, so they can stop the timer and call ticks
// by hand. Otherwise a tick fired while events are pumped could add a step of its own.
class TestBar : public ScrollBar {
public:
    using ScrollBar::onAutoScrollTick;
    using ScrollBar::ScrollBar;
    int autoScrollInterval() const { return autoScrollTimer->GetInterval(); }
    void stopAutoScrollTimer() { autoScrollTimer->Stop(); }
};

// One notch is 120 units, so a rotation of 60 is half a notch. With the default 3 lines and the
// bar's 10 px line, a full notch moves 30 px; a negative rotation moves toward the end.
wxMouseEvent wheel(int rotation, int linesPerAction = 3) {
    wxMouseEvent event(wxEVT_MOUSEWHEEL);
    event.m_wheelRotation = rotation;
    event.m_wheelDelta = 120;
    event.m_linesPerAction = linesPerAction;
    event.m_wheelAxis = wxMOUSE_WHEEL_VERTICAL;
    return event;
}

// Offers a wheel event as the application's event filter does; true when a
// catcher consumed it.
bool offerWheel(int rotation, int linesPerAction = 3) {
    wxMouseEvent event = wheel(rotation, linesPerAction);
    // handleEvent returns false for a consumed event, hence the negation.
    return !GlobalEventManager::handleEvent(event);
}

// A simulated move reaches the display asynchronously, so this waits until the toolkit reports the
// new position. The short pump afterwards lets windows handle the motion events the move caused.
void movePointer(const wxPoint& screen) {
    wxUIActionSimulator().MouseMove(screen);
    vntest::pumpUntil([&] { return wxGetMousePosition() == screen; }, 1000);
    vntest::pumpEvents(20);
}

// Holds the left button down, pressed where no test window lies.
void pressAwayFromWindows() {
    movePointer(wxPoint(wxGetDisplaySize().x - 5, wxGetDisplaySize().y - 5));
    // The button really has to be down, since an auto-scroll tick does nothing once it is up.
    // Pressing in the display's corner keeps the real press off the content and bars; the tests
    // hand the bar a press event of their own.
    wxUIActionSimulator().MouseDown();
    vntest::pumpUntil([] { return wxGetMouseState().LeftIsDown(); }, 1000);
}

struct WheelTest : ::testing::Test {
    // As a member it is taken before SetUp and released after TearDown, so it still covers the
    // button release there.
    vntest::PointerLock lock;
    void SetUp() override {
        frame = new wxFrame(nullptr, wxID_ANY, "wheel", wxPoint(100, 400), wxSize(500, 400));
        content = new FakeContent(frame, wxPoint(10, 10), wxSize(200, 200));
        vbar = new TestBar(frame, wxID_ANY, wxPoint(210, 10), wxSize(24, 200));
        hbar = new TestBar(frame, wxID_ANY, wxPoint(10, 210), wxSize(200, 24));
        vbar->setScrollObject(content, true);
        hbar->setScrollObject(content, false);
        frame->Show();
        vntest::pumpEvents(50);
        // Starting at 100 rather than 0 leaves room to see a move in either direction.
        vbar->setScrollPosition(100, ScrollBar::SCROLL_PLAIN);
        hbar->setScrollPosition(100, ScrollBar::SCROLL_PLAIN);
    }
    // Also runs after a failed assertion, and covers tests that end with the button still held, so
    // the press does not carry over into the next test.
    void TearDown() override {
        if (wxGetMouseState().LeftIsDown()) {
            wxUIActionSimulator().MouseUp();
            vntest::pumpUntil([] { return !wxGetMouseState().LeftIsDown(); }, 1000);
        }
    }
    // Asks for the screen position at each call, because the window manager may place the frame
    // elsewhere than requested. The offset is half of the 200 px window, not of the reported view
    // size.
    wxPoint contentCentre() const { return content->GetScreenPosition() + wxPoint(100, 100); }

    wxFrame* frame = nullptr;
    FakeContent* content = nullptr;
    TestBar* vbar = nullptr;
    TestBar* hbar = nullptr;
};

}  // namespace

TEST_F(WheelTest, PartialTurnsAddUpAndTheDirectionFollowsTheWheel) {
    movePointer(contentCentre());
    EXPECT_TRUE(offerWheel(60));
    EXPECT_EQ(vbar->getScrollPosition(), 100);  // consumed, not moved
    EXPECT_TRUE(offerWheel(60));
    EXPECT_EQ(vbar->getScrollPosition(), 70);  // one line of 3 x 10 px toward the start
    EXPECT_TRUE(offerWheel(-120));
    EXPECT_EQ(vbar->getScrollPosition(), 100);
    vbar->setLineHeight(20);
    // Two notches of one line at the new height: 2 x 1 x 20 = 40 px, from 100 to 140.
    EXPECT_TRUE(offerWheel(-240, 1));
    EXPECT_EQ(vbar->getScrollPosition(), 140);
    // The plain wheel leaves the horizontal bar alone.
    EXPECT_EQ(hbar->getScrollPosition(), 100);
    // Over the bar itself the wheel only counts once the bar is registered.
    movePointer(vbar->GetScreenPosition() + wxPoint(12, 100));
    EXPECT_FALSE(offerWheel(-120));
    vbar->addAsScrollElement();
    // One notch of 3 lines at 20 px is 60 px, from 140 to 200. The refused event before it left no
    // trace in the position.
    EXPECT_TRUE(offerWheel(-120));
    EXPECT_EQ(vbar->getScrollPosition(), 200);
    vbar->removeAsScrollElement();
    // Outside every surface the wheel goes on to the toolkit.
    movePointer(frame->GetScreenPosition() + wxPoint(400, 300));
    EXPECT_FALSE(offerWheel(-120));
}

TEST_F(WheelTest, ModifierKeysChooseTheBar) {
    movePointer(contentCentre());
    wxUIActionSimulator sim;
    sim.KeyDown(WXK_SHIFT);
    // Key state changes arrive asynchronously as well; offering the wheel too early would test it
    // without the modifier.
    ASSERT_TRUE(vntest::pumpUntil([] { return wxGetKeyState(WXK_SHIFT); }, 1000));
    EXPECT_TRUE(offerWheel(-120));
    EXPECT_EQ(hbar->getScrollPosition(), 130);
    EXPECT_EQ(vbar->getScrollPosition(), 100);
    sim.KeyUp(WXK_SHIFT);
    ASSERT_TRUE(vntest::pumpUntil([] { return !wxGetKeyState(WXK_SHIFT); }, 1000));
    sim.KeyDown(WXK_CONTROL);
    ASSERT_TRUE(vntest::pumpUntil([] { return wxGetKeyState(WXK_CONTROL); }, 1000));
    // With Control held neither bar consumes the wheel, and both positions stay as they were.
    EXPECT_FALSE(offerWheel(-120));
    sim.KeyUp(WXK_CONTROL);
    ASSERT_TRUE(vntest::pumpUntil([] { return !wxGetKeyState(WXK_CONTROL); }, 1000));
    EXPECT_EQ(vbar->getScrollPosition(), 100);
    EXPECT_EQ(hbar->getScrollPosition(), 130);
}

TEST_F(WheelTest, WheelStepsMovedToIdleDoNotAddUp) {
    movePointer(contentCentre());
    vbar->setMoveWheelScrollingToIdle(true);
    for (int i = 0; i < 3; ++i) {
        wxMouseEvent event = wheel(-120);
        // False means consumed, though the position does not change yet. Each event replaces the
        // kept step instead of adding to it, so three notches end at 130 and not at 190.
        EXPECT_FALSE(vbar->onWheel(event));
    }
    EXPECT_EQ(vbar->getScrollPosition(), 100);
    wxIdleEvent idle;
    vbar->onIdle(idle);
    EXPECT_EQ(vbar->getScrollPosition(), 130);
    // The first idle call used up the kept step, so a second one moves nothing.
    vbar->onIdle(idle);
    EXPECT_EQ(vbar->getScrollPosition(), 130);
    // The toolkit's own idle time applies a kept step too.
    wxMouseEvent event = wheel(-120);
    EXPECT_FALSE(vbar->onWheel(event));
    wxWakeUpIdle();
    EXPECT_TRUE(vntest::pumpUntil([&] { return vbar->getScrollPosition() == 160; }, 1000))
        << vbar->getScrollPosition();
}

TEST_F(WheelTest, ContentThatFitsLetsTheWheelGoOn) {
    movePointer(contentCentre());
    // 80 px of content in a 100 px view leaves nothing to scroll, so the bar lets the event pass.
    content->content = wxSize(80, 80);
    EXPECT_FALSE(offerWheel(-120));
}

TEST_F(WheelTest, IgnorableDialogAboveTheSurfaceKeepsTheWheel) {
    auto* dialog = new wxFrame(frame, wxID_ANY, "dialog", content->GetScreenPosition() + wxPoint(50, 50),
                               wxSize(100, 100), wxFRAME_FLOAT_ON_PARENT | wxBORDER_NONE);
    dialog->Show();
    ScrollBar::addIgnorable(dialog);
    vntest::pumpEvents(50);
    // This point lies over the dialog and also within the content's rectangle, so only the
    // ignorable entry keeps the bar from answering.
    movePointer(dialog->GetScreenPosition() + wxPoint(50, 50));
    EXPECT_FALSE(vbar->isResponsibleOnPos(wxGetMousePosition()));
    EXPECT_FALSE(offerWheel(-120));
    EXPECT_EQ(vbar->getScrollPosition(), 100);
    // Beside the dialog the surface takes it.
    movePointer(content->GetScreenPosition() + wxPoint(10, 10));
    EXPECT_TRUE(offerWheel(-120));
    EXPECT_EQ(vbar->getScrollPosition(), 130);
    // The list is static and outlives this test, so the dialog is taken out before it is
    // destroyed.
    ScrollBar::removeIgnorable(dialog);
    dialog->Destroy();
}

TEST_F(WheelTest, PopupSurfaceUnderThePointerTakesTheWheel) {
    auto* popup = new wxFrame(frame, wxID_ANY, "popup", content->GetScreenPosition() + wxPoint(40, 40),
                              wxSize(120, 120), wxFRAME_FLOAT_ON_PARENT | wxBORDER_NONE);
    auto* inner = new FakeContent(popup, wxPoint(0, 0), wxSize(100, 120));
    auto* innerBar = new ScrollBar(popup, wxID_ANY, wxPoint(100, 0), wxSize(20, 120));
    innerBar->setScrollObject(inner, true);
    popup->Show();
    vntest::pumpEvents(50);
    movePointer(inner->GetScreenPosition() + wxPoint(50, 60));
    // Both surfaces contain the point and are candidates, but only the pop-up's bar is
    // responsible. Its position therefore goes from 0 to 30 while the bar below stays at 100.
    EXPECT_EQ(vbar->getScrollElementsOnPos(wxGetMousePosition()).size(), 2u);
    EXPECT_FALSE(vbar->isResponsibleOnPos(wxGetMousePosition()));
    EXPECT_TRUE(innerBar->isResponsibleOnPos(wxGetMousePosition()));
    EXPECT_TRUE(offerWheel(-120));
    EXPECT_EQ(innerBar->getScrollPosition(), 30);
    EXPECT_EQ(vbar->getScrollPosition(), 100);
    // A hidden pop-up is no candidate.
    popup->Hide();
    EXPECT_EQ(vbar->getScrollElementsOnPos(wxGetMousePosition()).size(), 1u);
    popup->Destroy();
}

// The inner panel shows 200 px of 1000, and the outer one holds 200 + 1200 px in a frame 400 px
// high, so both can scroll at first. Both bars call themselves responsible at the pointer, yet one
// notch moves only the outer one.
TEST(NestedPanels, OuterPanelTakesTheWheelWhileItsContentScrolls) {
    vntest::PointerLock lock;
    auto* frame = new wxFrame(nullptr, wxID_ANY, "nested", wxPoint(100, 100), wxSize(400, 400));
    auto* outer = new VnScrollPanel(frame);
    auto* outerSizer = new wxBoxSizer(wxVERTICAL);
    auto* inner = new VnScrollPanel(outer->getContentPanel(), wxID_ANY, wxID_ANY, wxDefaultPosition, wxSize(300, 200));
    auto* innerSizer = new wxBoxSizer(wxVERTICAL);
    innerSizer->Add(new wxPanel(inner->getContentPanel(), wxID_ANY, wxDefaultPosition, wxSize(250, 1000)));
    inner->getContentPanel()->SetSizer(innerSizer);
    outerSizer->Add(inner, 0, wxEXPAND);
    auto* filler = new wxPanel(outer->getContentPanel(), wxID_ANY, wxDefaultPosition, wxSize(300, 1200));
    outerSizer->Add(filler);
    outer->getContentPanel()->SetSizer(outerSizer);
    auto* frameSizer = new wxBoxSizer(wxVERTICAL);
    frameSizer->Add(outer, 1, wxEXPAND);
    frame->SetSizer(frameSizer);
    frame->Show();
    frame->Layout();
    outer->refresh();
    inner->refresh();
    vntest::pumpEvents(100);

    movePointer(inner->getContentPanel()->GetScreenPosition() + wxPoint(50, 50));
    const wxPoint at = wxGetMousePosition();
    ASSERT_TRUE(outer->getScrollBar()->isResponsibleOnPos(at));
    ASSERT_TRUE(inner->getScrollBar()->isResponsibleOnPos(at));
    EXPECT_TRUE(offerWheel(-120));
    EXPECT_EQ(outer->getScrollBar()->getScrollPosition(), 30);
    EXPECT_EQ(inner->getScrollBar()->getScrollPosition(), 0);

    // Once the outer content fits, the wheel reaches the inner bar.
    filler->Hide();
    outer->getContentPanel()->Scroll(0, 0);
    outer->getContentPanel()->setForceNextLayout(true);
    outer->refresh();
    vntest::pumpEvents(50);
    // The inner panel shifted when the outer one scrolled back, so the pointer is placed afresh.
    movePointer(inner->getContentPanel()->GetScreenPosition() + wxPoint(50, 50));
    EXPECT_TRUE(offerWheel(-120));
    EXPECT_EQ(inner->getScrollBar()->getScrollPosition(), 30);
    frame->Destroy();
}

TEST_F(WheelTest, AutoScrollStepsGrowWithTheDistance) {
    wxUIActionSimulator sim;
    const wxRect r(content->GetScreenPosition(), content->GetSize());
    pressAwayFromWindows();
    movePointer(contentCentre());
    wxMouseEvent press(wxEVT_LEFT_DOWN);
    EXPECT_TRUE(vbar->handleEvent(press));  // armed; the press goes on
    vbar->stopAutoScrollTimer();

    struct Case {
        wxPoint at;
        int step, interval;
    };
    // The expected values fit a distance d measured from 4 px inside the top edge: the step is d /
    // 5 + 15 in whole numbers and the interval is 200 - d, but at least 50. For 20 px above, d =
    // 24 gives 4 + 15 = 19 and 176 ms; for 300 px above, d = 304 gives 60 + 15 = 75 and the floor
    // of 50. At 3 px inside, d = 1 gives 15 and 199.
    const Case cases[] = {
        {wxPoint(r.x + 50, r.y - 20), -19, 176},            // 20 px above: d = 24
        {wxPoint(r.x + 50, r.y - 300), -75, 50},            // 300 px above: d = 304
        {wxPoint(r.x + 50, r.y + r.height - 5), 15, 200},   // inside the bottom strip
        {wxPoint(r.x + 50, r.y + 3), -15, 199},             // inside the top strip
        {wxPoint(r.x + 50, r.y + 100), 0, 200},             // in the middle: no step
    };
    for (const Case& c : cases) {
        // Going back to 500 makes each difference the step of one tick alone.
        vbar->setScrollPosition(500, ScrollBar::SCROLL_PLAIN);
        movePointer(c.at);
        vbar->onAutoScrollTick();
        EXPECT_EQ(vbar->getScrollPosition() - 500, c.step) << c.at.y - r.y;
        EXPECT_EQ(vbar->autoScrollInterval(), c.interval);
        // The tick sets the timer going with the new interval, so it is stopped again before the
        // next pointer move pumps events.
        vbar->stopAutoScrollTimer();
    }
    // Releasing stops the ticks.
    sim.MouseUp();
    ASSERT_TRUE(vntest::pumpUntil([] { return !wxGetMouseState().LeftIsDown(); }, 1000));
    vbar->setScrollPosition(500, ScrollBar::SCROLL_PLAIN);
    movePointer(wxPoint(r.x + 50, r.y - 20));
    vbar->onAutoScrollTick();
    EXPECT_EQ(vbar->getScrollPosition(), 500);
}

TEST_F(WheelTest, HorizontalAutoScrollNeedsThePointerBeyondItsStart) {
    wxUIActionSimulator sim;
    const wxRect r(content->GetScreenPosition(), content->GetSize());
    // Pressed near the left edge, then held a little further left: the first
    // tick records where the pointer was and does not scroll back past it.
    pressAwayFromWindows();
    movePointer(wxPoint(r.x + 20, r.y + 50));
    wxMouseEvent press(wxEVT_LEFT_DOWN);
    hbar->handleEvent(press);
    hbar->stopAutoScrollTimer();
    hbar->setScrollPosition(500, ScrollBar::SCROLL_PLAIN);
    movePointer(wxPoint(r.x - 10, r.y + 50));
    hbar->onAutoScrollTick();  // start point recorded here
    EXPECT_EQ(hbar->getScrollPosition(), 500);
    movePointer(wxPoint(r.x - 30, r.y + 50));
    hbar->onAutoScrollTick();
    // At 30 px left of the edge d = 34, so the step is 6 + 15 = 21 and the position becomes 479.
    // This pointer lies beyond the start recorded at 10 px left, which is why this tick scrolls.
    EXPECT_EQ(hbar->getScrollPosition(), 500 - (34 / 5 + 15));
    hbar->stopAutoScrollTimer();
}

TEST_F(WheelTest, MotionWithTheButtonUpEndsADragOnTheBar) {
    wxMouseEvent press(wxEVT_LEFT_DOWN);
    press.SetPosition(wxPoint(12, 150));
    press.m_leftDown = true;
    press.SetEventObject(vbar);
    vbar->GetEventHandler()->ProcessEvent(press);
    ASSERT_TRUE(vbar->isDragging());
    // Counted while the drag is on, so the number includes the registration that the drag holds
    // and gives up at its end.
    const int registrations = GlobalEventManager::size();
    // A fresh mouse event reports no button down, which tells the bar that the release went
    // unseen. The drag ends, and the motion itself still goes on.
    wxMouseEvent motion(wxEVT_MOTION);
    EXPECT_TRUE(vbar->handleEvent(motion));
    EXPECT_FALSE(vbar->isDragging());
    EXPECT_EQ(GlobalEventManager::size(), registrations - 1);
}
