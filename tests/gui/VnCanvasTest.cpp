/*
 * Tests a canvas that holds rectangular scopes of painted elements: lookup by position, sizes,
 * painting, scrolling, and turning mouse events into hover state and signals. Small 20 by 20
 * elements are placed on it, hand-made mouse events go to its handler, and a recorder notes the
 * order of the resulting signals. The canvas refers to elements that are local to a test body, so
 * it is emptied before it can paint again. Many checks rest on inclusive pixel ranges: an element
 * at x = 10 covers 10 to 29.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/VnCanvas.h"
#include <wx/uiaction.h>

#include "support/GuiTestUtils.h"
#include "support/PointerLock.h"

namespace {
// An element with a tool tip and an optional sub-scope (id 5) on its left half.
class Chip : public Painted {
public:
    // With the sub-scope, a hit in local columns 0 to 9 reports id 5 while the right half still
    // belongs to the whole element.
    Chip(int z, wxString tip = "", bool withSubScope = false) : Painted(1.0, ElementStyle::normal, z), tip(tip) {
        if (withSubScope) addScalableScope(this, BaseSize<wxRect>(wxRect(0, 0, 10, 20)), 5);
    }
    wxSize doRender(wxDC*) override { return wxSize(20, 20); }
    // Keeps what the painting test needs: how often this element was drawn, at which offset, and
    // its place in the order shared by all elements.
    void draw() override { ++draws; lastOffset = drawingOffset; drawOrder.push_back(id); }
    wxString getToolTip(const wxPoint&) override { return tip; }
    wxString tip;
    int draws = 0;
    wxPoint lastOffset;
    static std::vector<int> drawOrder;
};
// Static and so kept from one test to the next; a test that reads the order clears it first.
std::vector<int> Chip::drawOrder;

// Records the canvas's signals in the order they fire.
class Recorder : public ActionListener {
public:
    // One slot per signal, because the slots are told apart by the name they add, not by the data
    // passed in.
    explicit Recorder(VnCanvas* canvas) {
        canvas->connectVnCanvasAction(VnCanvasAction::MOUSE_LEFT_CANVAS, &Recorder::mouseLeft, this);
        canvas->connectVnCanvasAction(VnCanvasAction::LEFT_CLICK, &Recorder::click, this);
        canvas->connectVnCanvasAction(VnCanvasAction::LEFT_DOWN, &Recorder::down, this);
        canvas->connectVnCanvasAction(VnCanvasAction::LEFT_UP, &Recorder::up, this);
        canvas->connectVnCanvasAction(VnCanvasAction::MOUSE_MOVED_ON_CANVAS, &Recorder::moved, this);
        canvas->connectVnCanvasAction(VnCanvasAction::MOTION_ON_PAINTED, &Recorder::motion, this);
        canvas->connectVnCanvasAction(VnCanvasAction::PAINTED_ENTERED, &Recorder::entered, this);
        canvas->connectVnCanvasAction(VnCanvasAction::PAINTED_LEFT, &Recorder::left, this);
    }
    std::vector<std::string> events;
    // Hands over the names and leaves the list empty, so each comparison covers what happened
    // since the previous call.
    std::vector<std::string> take() { return std::exchange(events, {}); }

private:
    SlotResult add(const char* name) { events.push_back(name); return NEXT_SLOT; }
    SlotResult mouseLeft(VnCanvasActionSlotData) { return add("MOUSE_LEFT_CANVAS"); }
    SlotResult click(VnCanvasActionSlotData) { return add("LEFT_CLICK"); }
    SlotResult down(VnCanvasActionSlotData) { return add("LEFT_DOWN"); }
    SlotResult up(VnCanvasActionSlotData) { return add("LEFT_UP"); }
    SlotResult moved(VnCanvasActionSlotData) { return add("MOUSE_MOVED_ON_CANVAS"); }
    SlotResult motion(VnCanvasActionSlotData) { return add("MOTION_ON_PAINTED"); }
    SlotResult entered(VnCanvasActionSlotData) { return add("PAINTED_ENTERED"); }
    SlotResult left(VnCanvasActionSlotData) { return add("PAINTED_LEFT"); }
};

using Events = std::vector<std::string>;

// Builds a fresh frame and canvas for each test. Element positions are chosen in content
// coordinates, which equal client coordinates until a test scrolls.
class VnCanvasTest : public ::testing::Test {
protected:
    void SetUp() override {
        frame = new wxFrame(nullptr, wxID_ANY, "canvas", wxPoint(50, 50), wxSize(300, 200));
        canvas = new VnCanvas(frame);
        canvas->SetBackgroundColour(*wxWHITE);
        frame->Show();
        vntest::pumpEvents(30);
    }
    // The elements of a test are gone by now: the canvas must not paint them.
    void TearDown() override {
        canvas->clearAndBulkInsert({});
        frame->Destroy();
        vntest::pumpEvents(10);
    }

    // Places an element at a content position with its full size (id −1).
    PaintedScope place(Painted& p, int x, int y) { return p.renderScope(wxPoint(x, y), 1.0, ElementStyle::normal, nullptr); }

    void mouse(wxEventType type, int x, int y) {
        wxMouseEvent e(type);
        e.SetEventObject(canvas);
        e.SetPosition(wxPoint(x, y));
        // Each event gets a new time stamp, starting at 1001, since the canvas ignores a motion
        // event that repeats the previous stamp.
        e.SetTimestamp(++timestamp);
        canvas->GetEventHandler()->ProcessEvent(e);
    }

    wxFrame* frame = nullptr;
    VnCanvas* canvas = nullptr;
    long timestamp = 1000;
};
}  // namespace

TEST_F(VnCanvasTest, IndexQueriesUseInclusiveBoxes) {
    // The middle element has z-index 0 and gets a box of zero width, to show that such a box is
    // left out of lookups.
    Chip a(0), empty(0), b(1);
    PaintedScopeList scopes{PaintedScope(&a, wxRect(10, 10, 20, 20), 1), PaintedScope(&empty, wxRect(0, 0, 0, 50), 2),
                            PaintedScope(&b, wxRect(50, 0, 10, 10), 3)};
    canvas->clearAndBulkInsert(scopes);

    PaintedScopeList out;
    // The box starts at 10 and is 20 long, so 29 is its last row and column; x = 30 in the next
    // query is already outside.
    canvas->findAtPos(wxPoint(29, 29), out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].getId(), 1);
    out.clear();
    canvas->findAtPos(wxPoint(30, 10), out);
    EXPECT_TRUE(out.empty());
    canvas->findAtPos(wxPoint(0, 5), out);  // the scope without width is never hit
    EXPECT_TRUE(out.empty());
    // The far edges come from the other two boxes: 50 + 10 across and 10 + 20 down. The zero-width
    // scope is 50 high and does not stretch the result.
    EXPECT_EQ(canvas->getSpanningRect(), wxRect(0, 0, 60, 30));

    // Covers columns 30 to 49, exactly the space between the first box, which ends at 29, and the
    // last, which starts at 50.
    canvas->findIntersecting(wxRect(30, 0, 20, 10), out);  // touches neither box
    EXPECT_TRUE(out.empty());
    // Now columns 29 to 50 and rows 0 to 10: one shared pixel at (29, 10) is enough to hit the
    // first box, and column 50 hits the other.
    canvas->findIntersecting(wxRect(29, 0, 22, 11), out);
    EXPECT_EQ(out.size(), 2u);

    out.clear();
    canvas->findNearestAtPos(wxPoint(45, 5), out, 2);
    ASSERT_EQ(out.size(), 2u);
    // Results are ordered by distance, not by insertion, so id 3 comes before id 1.
    EXPECT_EQ(out[0].getId(), 3);  // 5 away, then the first at 15
    EXPECT_EQ(out[1].getId(), 1);
    EXPECT_EQ(canvas->findNearestAtPos(wxPoint(15, 15)).getId(), 1);

    canvas->clearAndBulkInsert({});
    // With nothing to find, the single-result form returns an empty scope.
    EXPECT_TRUE(canvas->findNearestAtPos(wxPoint(1, 1)).isEmpty());
}

TEST_F(VnCanvasTest, BestAndScrollSizesFollowTheSpanningRectangle) {
    Chip a(0), b(0);
    canvas->clearAndBulkInsert({PaintedScope(&a, wxRect(0, 0, 100, 20), 1), PaintedScope(&b, wxRect(0, 20, 100, 20), 2)});
    EXPECT_EQ(canvas->GetBestSize(), wxSize(100, 40));
    // Smaller than the content in both directions, so the scroll size stays that of the content,
    // 100 by 40. Without content the scroll size falls back to the visible area, and the best size
    // to 1 by 1 instead of zero.
    canvas->SetSize(wxSize(50, 30));
    EXPECT_EQ(canvas->getScrollSize(), wxSize(100, 40));
    canvas->clearAndBulkInsert({});
    EXPECT_EQ(canvas->GetBestSize(), wxSize(1, 1));
    EXPECT_EQ(canvas->getScrollSize(), canvas->getScrollViewSize());
}

TEST_F(VnCanvasTest, MotionFiresSignalsInOrder) {
    Chip a(0, "tip A"), b(0, "tip B");
    // The elements touch: the first covers columns 10 to 29 and the second 30 to 49, so the
    // pointer can cross over without passing empty space.
    canvas->clearAndBulkInsert({place(a, 10, 10), place(b, 30, 10)});
    Recorder rec(canvas);

    mouse(wxEVT_MOTION, 15, 15);
    EXPECT_EQ(rec.take(), (Events{"MOTION_ON_PAINTED", "PAINTED_ENTERED", "MOUSE_MOVED_ON_CANVAS"}));
    EXPECT_EQ(canvas->GetToolTipText(), "tip A");
    // An element without sub-scopes reports 107 while the pointer is on it, and NO_HOVER
    // otherwise.
    EXPECT_EQ(a.getHoveredScopeId(), 107);

    mouse(wxEVT_MOTION, 16, 15);  // inside A
    EXPECT_EQ(rec.take(), (Events{"MOTION_ON_PAINTED", "MOUSE_MOVED_ON_CANVAS"}));

    mouse(wxEVT_MOTION, 30, 15);  // to the adjacent B
    // Leaving is reported before entering, so a listener can drop the old element first; the
    // general movement signal comes last.
    EXPECT_EQ(rec.take(), (Events{"MOTION_ON_PAINTED", "PAINTED_LEFT", "PAINTED_ENTERED", "MOUSE_MOVED_ON_CANVAS"}));
    EXPECT_EQ(a.getHoveredScopeId(), Painted::NO_HOVER);
    EXPECT_EQ(canvas->GetToolTipText(), "tip B");
    // The scopes just left stay available after the move, which lets a listener learn what
    // PAINTED_LEFT referred to.
    ASSERT_EQ(canvas->getLeftScopes().size(), 1u);
    EXPECT_EQ(canvas->getLeftScopes()[0].getPainted(), &a);

    mouse(wxEVT_MOTION, 100, 100);  // empty space
    EXPECT_EQ(rec.take(), (Events{"PAINTED_LEFT", "MOUSE_MOVED_ON_CANVAS"}));
    EXPECT_EQ(canvas->GetToolTipText(), "");
    mouse(wxEVT_MOTION, 101, 100);
    EXPECT_EQ(rec.take(), (Events{"MOUSE_MOVED_ON_CANVAS"}));

    // The same time stamp again fires nothing.
    wxMouseEvent again(wxEVT_MOTION);
    again.SetPosition(wxPoint(15, 15));
    again.SetTimestamp(timestamp);
    canvas->GetEventHandler()->ProcessEvent(again);
    EXPECT_TRUE(rec.take().empty());

    // Puts the pointer back on an element and discards those signals, so leaving the window has
    // something to end.
    mouse(wxEVT_MOTION, 15, 15);
    rec.take();
    mouse(wxEVT_LEAVE_WINDOW, 400, 15);
    EXPECT_EQ(rec.take(), (Events{"PAINTED_LEFT", "MOUSE_LEFT_CANVAS"}));
    EXPECT_TRUE(canvas->getHoveredScopes().empty());
    EXPECT_EQ(a.getHoveredScopeId(), Painted::NO_HOVER);
}

// A click needs press and release on the same scope of the same element; moving in between is
// allowed. Both elements sit at the same place, so z-index and event handling decide which one is
// hit.
TEST_F(VnCanvasTest, ClicksGoToTheTopScopeThatHandlesEvents) {
    Chip low(1, "", true), high(2);
    PaintedScope lowScope = place(low, 10, 10);
    PaintedScope highScope = place(high, 10, 10);
    canvas->clearAndBulkInsert({lowScope, highScope});
    Recorder rec(canvas);

    mouse(wxEVT_LEFT_DOWN, 12, 12);
    mouse(wxEVT_LEFT_UP, 25, 25);  // same element, moved
    EXPECT_EQ(rec.take(), (Events{"LEFT_DOWN", "LEFT_UP", "LEFT_CLICK"}));
    EXPECT_EQ(canvas->getLeftClickScope().getPainted(), &high);
    EXPECT_EQ(canvas->getLeftClickScope().getId(), 107);

    // The higher scope passes events on: the lower one and its sub-scopes take them.
    highScope.setHandleEvents(false);
    // The braced list holds copies of the local scopes, so the changed flag is passed on by
    // inserting them again.
    canvas->clearAndBulkInsert({lowScope, highScope});
    mouse(wxEVT_LEFT_DOWN, 12, 12);
    EXPECT_EQ(canvas->getLeftDownScope().getPainted(), &low);
    // Canvas point (12, 12) is local point (2, 2), inside the left half with id 5.
    EXPECT_EQ(canvas->getLeftDownScope().getId(), 5);
    EXPECT_EQ(canvas->getLeftDownScope().getRect(), wxRect(0, 0, 10, 20));  // element-local
    // Local x is 12 here, in the right half: the element is the same but the scope is not, so no
    // click follows and the click scope is empty.
    mouse(wxEVT_LEFT_UP, 22, 12);  // other sub-scope of the same element
    EXPECT_EQ(rec.take(), (Events{"LEFT_DOWN", "LEFT_UP"}));
    EXPECT_TRUE(canvas->getLeftClickScope().isEmpty());
    mouse(wxEVT_LEFT_DOWN, 15, 15);
    // Local points (5, 5) and (1, 19) both lie in the left half, the second on its last row, so
    // this pair is a click.
    mouse(wxEVT_LEFT_UP, 11, 29);
    EXPECT_EQ(rec.take(), (Events{"LEFT_DOWN", "LEFT_UP", "LEFT_CLICK"}));
    EXPECT_EQ(canvas->getLeftClickScope().getId(), 5);

    // Over empty space nothing fires and the press is forgotten.
    mouse(wxEVT_LEFT_DOWN, 150, 150);
    EXPECT_TRUE(canvas->getLeftDownScope().isEmpty());
    mouse(wxEVT_LEFT_UP, 12, 12);
    // The earlier press on the element is gone, so the release gives LEFT_UP without LEFT_CLICK.
    // The press on empty space left no entry either.
    EXPECT_EQ(rec.take(), (Events{"LEFT_UP"}));
}

TEST_F(VnCanvasTest, PaintsVisibleScopesByZIndexAtScrolledOffsets) {
    Chip top(3), bottom(1), far(1);
    // The element with the higher z-index is inserted first, so the expected order can't come from
    // insertion.
    canvas->clearAndBulkInsert({place(top, 10, 10), place(bottom, 15, 15), place(far, 10, 1000)});
    Chip::drawOrder.clear();
    canvas->Refresh();
    canvas->Update();
    vntest::pumpUntil([&] { return top.draws > 0; });
    EXPECT_EQ(far.draws, 0);  // outside the visible area
    // Must be an ASSERT: the next lines index the vector and would read past its end if fewer
    // draws had happened.
    ASSERT_GE(Chip::drawOrder.size(), 2u);
    EXPECT_EQ(Chip::drawOrder[0], bottom.getId());
    EXPECT_EQ(Chip::drawOrder[1], top.getId());

    canvas->scroll(995);
    canvas->hscroll(4);
    EXPECT_EQ(canvas->getScrollPos(), wxPoint(4, 995));
    EXPECT_EQ(canvas->clientToVirtualPos(wxPoint(1, 1)), wxPoint(5, 996));
    canvas->Update();
    vntest::pumpUntil([&] { return far.draws > 0; });
    // The drawing offset is the content position minus the scroll position: 10 - 4 = 6 and 1000 -
    // 995 = 5.
    EXPECT_EQ(far.lastOffset, wxPoint(6, 5));
}

TEST_F(VnCanvasTest, ProgrammaticHoverTouchesOnlyTheGivenZIndex) {
    Chip low(1), high(2);
    canvas->clearAndBulkInsert({place(low, 0, 0), place(high, 0, 0)});
    Recorder rec(canvas);
    // Both elements lie under the point and both are listed as hovered, but only the one with
    // z-index 2 has its hover state changed. Taking the hover back resets that state and leaves
    // the list as it is; neither call sends a signal.
    canvas->setHover(wxPoint(5, 5), 2);
    EXPECT_EQ(high.getHoveredScopeId(), 107);
    EXPECT_EQ(low.getHoveredScopeId(), Painted::NO_HOVER);
    EXPECT_EQ(canvas->getHoveredScopes().size(), 2u);
    canvas->unsetHover();
    EXPECT_EQ(high.getHoveredScopeId(), Painted::NO_HOVER);
    EXPECT_EQ(canvas->getHoveredScopes().size(), 2u);
    EXPECT_TRUE(rec.take().empty());
}

TEST_F(VnCanvasTest, ScrollingMovesHoverToTheElementUnderThePointer) {
    Chip a(0), b(0);
    canvas->clearAndBulkInsert({place(a, 0, 0), place(b, 0, 40)});
    const wxPoint inside = canvas->ClientToScreen(wxPoint(5, 5));
    // This fixture has no lock of its own, and the test moves the pointer that other tests share.
    vntest::PointerLock lock;
    wxUIActionSimulator sim;
    sim.MouseMove(inside);
    // Waits for the real pointer to arrive, as the hover after scrolling depends on where it is.
    vntest::pumpUntil([&] { return canvas->GetScreenRect().Contains(wxGetMousePosition()); });
    // Sets the first hover directly, so the test need not wait for a motion event from the
    // simulated move.
    canvas->handleMove(wxPoint(5, 5));
    ASSERT_EQ(a.getHoveredScopeId(), 107);
    // The pointer stays at client (5, 5), which is now content (5, 45), within the second
    // element's rows 40 to 59. The hover must change without another mouse event.
    canvas->scroll(40);
    EXPECT_EQ(a.getHoveredScopeId(), Painted::NO_HOVER);
    EXPECT_EQ(b.getHoveredScopeId(), 107);
}
