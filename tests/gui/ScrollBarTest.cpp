/*
 * Drives a scroll bar against content of adjustable size and checks its position arithmetic,
 * picker geometry, visibility, painting and registry of scroll elements. The fixture links the bar
 * to the content and records every scroll event together with the picker rectangle at that moment.
 * Scroll events are queued, so tests handle pending events before they look at the recorded ones,
 * and clear the records before the step they examine. Synthetic mouse events are processed at
 * once, so the position can be read right after them.
 */
#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include <vector>

#include "GlobalEventManager.h"
#include "gui/ScrollBar.h"
#include "support/GuiTestUtils.h"

namespace {

// Content whose view and content sizes the test sets.
class FakeContent : public wxPanel, public Scrollable {
public:
    // A real window, since the bar's registry holds windows, but with sizes that are plain fields.
    // A test changes them without telling the bar, which reads them when it next needs them.
    FakeContent(wxWindow* parent, const wxPoint& pos, const wxSize& size) : wxPanel(parent, wxID_ANY, pos, size) {}
    wxSize getScrollViewSize() override { return view; }
    wxSize getScrollSize() override { return content; }
    // Does nothing, so a position seen in a test is the bar's own and not an answer from the
    // content.
    void scroll(int) override {}
    // With 100 of 1000 visible, the highest position is 1000 - 100 = 900.
    wxSize view{100, 100};
    wxSize content{1000, 1000};
};

// Opens the protected steps for the tests.
class TestBar : public ScrollBar {
public:
    using ScrollBar::onAutoScrollTick;
    using ScrollBar::ScrollBar;
    int autoScrollInterval() const { return autoScrollTimer->GetInterval(); }
    bool autoScrollRunning() const { return autoScrollTimer->IsRunning(); }
    void stopAutoScrollTimer() { autoScrollTimer->Stop(); }
    // The bar painted into a bitmap of its size.
    wxImage render() {
        wxBitmap bitmap(GetSize(), 24);
        wxMemoryDC dc(bitmap);
        // The bar draws on whatever context is current. It is lent for this one call and taken
        // back, as it dies with this function.
        currentDc = &dc;
        draw();
        currentDc = nullptr;
        dc.SelectObject(wxNullBitmap);
        return bitmap.ConvertToImage();
    }
};

wxColour pixel(const wxImage& image, int x, int y) {
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

// The bar is 24 wide and 200 high with a track 8 wide. The view's share of the track would be 200
// * 100 / 1000 = 20 pixels, but the picker is never shorter than 32 here, so many expected numbers
// rest on that minimum.
struct ScrollBarTest : ::testing::Test {
    void SetUp() override {
        frame = new wxFrame(nullptr, wxID_ANY, "bar", wxPoint(100, 100), wxSize(500, 400));
        content = new FakeContent(frame, wxPoint(0, 0), wxSize(200, 200));
        bar = new TestBar(frame, 77, wxPoint(200, 0), wxSize(24, 200));
        bar->SetBackgroundColour(*wxWHITE);
        bar->setScrollObject(content, true);
        // The handler takes the base event type, so the cast checks that what arrives is really a
        // scroll event. The picker is stored here because by the time the test resumes it may have
        // moved on.
        frame->Bind(wxEVT_SCROLLBAR, [this](wxCommandEvent& e) {
            positions.push_back(e.GetInt());
            pickersAtEvent.push_back(bar->getPickerRect());
            EXPECT_EQ(e.GetId(), 77);
            EXPECT_EQ(e.GetEventObject(), bar);
            EXPECT_NE(dynamic_cast<wxScrollEvent*>(&e), nullptr);
        });
        frame->Show();
        vntest::pumpEvents(50);
        // Showing the frame may already have produced events; they do not belong to the test.
        positions.clear();
        pickersAtEvent.clear();
    }
    // The frame's handler records into this fixture: it goes, with the
    // events still queued for it, while the fixture lives.
    void TearDown() override {
        frame->Destroy();
        vntest::pumpEvents(10);
    }
    // Makes the bar lay out its track again at the given height.
    void resize(int height) {
        // Asking for the size the bar already has may raise no size event, so one is sent by hand.
        // This way resize(200) brings in changed alignment and paddings even though the height
        // stays the same.
        bar->SetSize(wxSize(24, height));
        wxSizeEvent event(bar->GetSize(), bar->GetId());
        event.SetEventObject(bar);
        bar->GetEventHandler()->ProcessEvent(event);
    }
    // Tests that read getPickerRect() directly call this first, so that the rectangle reflects the
    // current position and sizes.
    void paint() {
        bar->Refresh();
        bar->Update();
        vntest::pumpEvents(30);
    }
    // A motion counts as a drag only while the button is reported down, hence the flag. The event
    // goes through ProcessEvent(), which returns after the bar has handled it.
    void sendMouse(wxEventType type, wxPoint at, bool leftDown) {
        wxMouseEvent event(type);
        event.SetPosition(at);
        event.m_leftDown = leftDown;
        event.SetEventObject(bar);
        bar->GetEventHandler()->ProcessEvent(event);
    }

    // The synthetic pointer events below stand for the real pointer, which
    // the bar's application-wide catchers would read instead.
    vntest::AppFilterOff filterOff;
    // The frame is the parent of content and bar and deletes both, so the fixture frees nothing
    // itself.
    wxFrame* frame = nullptr;
    FakeContent* content = nullptr;
    TestBar* bar = nullptr;
    std::vector<int> positions;
    std::vector<wxRect> pickersAtEvent;
};

}  // namespace

// The minimum makes the picker 32 - 20 = 12 pixels longer than its share, and the effective track
// is shorter by as much: 200 - 12 = 188. At the highest position the picker starts at 188 - 32 =
// 156 and ends at 188, not at 200.
TEST_F(ScrollBarTest, PickerOfMinimumLengthEndsShortOfTheTrack) {
    ASSERT_EQ(bar->getTrackRect(), wxRect(8, 0, 8, 200));
    bar->setScrollPosition(900, ScrollBar::SCROLL_PLAIN);
    paint();
    EXPECT_DOUBLE_EQ(bar->getEffectiveTrackLength(), 188.0);
    EXPECT_EQ(bar->getPickerRect(), wxRect(8, 156, 8, 32));

    // Half the content is visible, so the picker needs 100 pixels and no minimum applies. Position
    // 250 of at most 500 puts it at half of its 100 pixels of travel.
    content->view = wxSize(500, 500);
    bar->setScrollPosition(250, ScrollBar::SCROLL_PLAIN);
    paint();
    EXPECT_EQ(bar->getPickerRect(), wxRect(8, 50, 8, 100));
    EXPECT_DOUBLE_EQ(bar->getEffectiveTrackLength(), 200.0);
}

// Plain requests are clamped to 0 and 900. With flags 8 a request for 300 changes nothing, as it
// lies within the visible 250 to 350, while 351 does not and becomes the new position. With 10 or
// 6 the request lands in the middle of the view, 500 - 50 = 450, and with 4 at its end, 500 - 100
// = 400.
TEST_F(ScrollBarTest, PositionFlagsClampAndPostOneEventPerChange) {
    struct Case {
        int start, request, flags, expected;
    };
    const Case cases[] = {
        {0, 950, 1, 900},   {100, -5, 1, 0},     {250, 300, 8, 250}, {250, 351, 8, 351},
        {250, 500, 10, 450}, {0, 500, 6, 450},   {0, 500, 4, 400},   {250, 250, 8, 250},
    };
    for (const Case& c : cases) {
        bar->setScrollPosition(c.start, ScrollBar::SCROLL_PLAIN);
        // Moving to the start position queues an event of its own, which must be handled and
        // forgotten before the request under test.
        vntest::pumpEvents(10);
        positions.clear();
        bar->setScrollPosition(c.request, c.flags);
        EXPECT_EQ(bar->getScrollPosition(), c.expected) << c.request << " flags " << c.flags;
        vntest::pumpEvents(10);
        if (c.expected == c.start)
            EXPECT_TRUE(positions.empty());
        else
            EXPECT_EQ(positions, std::vector<int>{c.expected});
    }
    // Content that fits: every request yields 0, and no event while already 0.
    bar->setScrollPosition(0, ScrollBar::SCROLL_PLAIN);
    vntest::pumpEvents(10);
    positions.clear();
    // The content is now shorter than the view, so content minus view is negative and must not
    // become a position.
    content->content = wxSize(80, 80);
    for (int request : {0, 50, 500, -3}) bar->setScrollPosition(request, ScrollBar::SCROLL_PLAIN);
    EXPECT_EQ(bar->getScrollPosition(), 0);
    vntest::pumpEvents(10);
    EXPECT_TRUE(positions.empty());
}

TEST_F(ScrollBarTest, PickerIsPaintedBeforeTheEventArrives) {
    bar->setScrollPosition(450, ScrollBar::SCROLL_PLAIN);
    vntest::pumpEvents(20);
    ASSERT_EQ(pickersAtEvent.size(), 1u);
    // 450 of 900 on 156 pixels of travel.
    EXPECT_EQ(pickersAtEvent[0], wxRect(8, 78, 8, 32));
}

// A press on the bare track jumps there, whereas a press on the picker keeps the distance between
// pointer and picker.
TEST_F(ScrollBarTest, PressingTheTrackCentresTheViewAndDraggingThePickerDoesNotJump) {
    paint();
    // Picker at 0 ... 32; a press 50 px below its centre.
    sendMouse(wxEVT_LEFT_DOWN, wxPoint(12, 66), true);
    EXPECT_TRUE(bar->isDragging());
    // trunc(1000 / 188 * (66 - 6)) = 319, centred: 269.
    EXPECT_EQ(bar->getScrollPosition(), 269);
    sendMouse(wxEVT_LEFT_UP, wxPoint(12, 66), false);
    EXPECT_FALSE(bar->isDragging());

    content->view = wxSize(500, 500);
    bar->setScrollPosition(250, ScrollBar::SCROLL_PLAIN);
    paint();
    ASSERT_EQ(bar->getPickerRect(), wxRect(8, 50, 8, 100));
    sendMouse(wxEVT_LEFT_DOWN, wxPoint(12, 103), true);  // 3 px below the picker's centre
    EXPECT_EQ(bar->getScrollPosition(), 250);
    // Ten pixels of pointer movement move the picker by ten. On 100 pixels of travel for 500
    // positions that is 50, so the position goes from 250 to 300.
    sendMouse(wxEVT_MOTION, wxPoint(12, 113), true);
    paint();
    EXPECT_EQ(bar->getPickerRect().y, 60);
    sendMouse(wxEVT_LEFT_UP, wxPoint(12, 113), false);
    // Without a button a motion only hovers.
    sendMouse(wxEVT_MOTION, wxPoint(12, 150), false);
    EXPECT_EQ(bar->getScrollPosition(), 300);
}

TEST_F(ScrollBarTest, TrackFollowsAlignmentAndPaddings) {
    struct Case {
        int alignment, padTop, padBottom;
        wxRect track;
    };
    // In a bar of 24 a track of 8 starts at (24 - 8) / 2 = 8 when centred and at 24 - 8 = 16 on
    // the right. Paddings of 10 and 4 leave 200 - 14 = 186 of the height.
    for (const Case& c : {Case{wxALIGN_CENTER, 0, 0, wxRect(8, 0, 8, 200)}, Case{wxALIGN_RIGHT, 0, 0, wxRect(16, 0, 8, 200)},
                          Case{0, 0, 0, wxRect(0, 0, 8, 200)}, Case{wxALIGN_CENTER, 10, 4, wxRect(8, 10, 8, 186)}}) {
        bar->setAlignment(c.alignment);
        bar->setVerticalPaddingTop(c.padTop);
        bar->setVerticalPaddingBottom(c.padBottom);
        resize(200);
        EXPECT_EQ(bar->getTrackRect(), c.track) << c.alignment;
    }
    // The bar keeps its thickness from the styled width.
    bar->setWidth(16, 4);
    // resize() asks for a width of 24, and the bar goes back to its own 16.
    resize(200);
    EXPECT_EQ(bar->GetSize().x, 16);
    EXPECT_EQ(bar->getBarWidth().getStandard(), 16);
}

// The position keeps its proportion to the content: 1000 of 2000 becomes 500 of 1000. For this the
// bar must remember the length it saw last.
TEST_F(ScrollBarTest, RelativePositionSurvivesAContentChange) {
    content->content = wxSize(2000, 2000);
    bar->setScrollPosition(1000, ScrollBar::SCROLL_PLAIN);
    EXPECT_EQ(bar->getScrollLength(), 2000);
    content->content = wxSize(1000, 1000);
    bar->refreshWithAutoscroll();
    EXPECT_EQ(bar->getScrollPosition(), 500);
    // Unchanged length: nothing happens.
    bar->setCurScrollPos(700);
    bar->refreshWithAutoscroll();
    EXPECT_EQ(bar->getScrollPosition(), 700);
}

// isVisible() tells whether the picker is due to show, which is separate from the window being
// shown. A position change turns it on for a while, and setAlwaysHide() turns it off at once.
TEST_F(ScrollBarTest, PickerVisibilityWhenNotAlwaysVisible) {
    bar->setAlwaysVisible(false);
    EXPECT_FALSE(bar->isVisible());
    bar->setScrollPosition(300, ScrollBar::SCROLL_PLAIN);
    EXPECT_TRUE(bar->isVisible());
    bar->setAlwaysHide(false);
    EXPECT_FALSE(bar->isVisible());
    bar->setScrollPosition(400, ScrollBar::SCROLL_PLAIN);
    EXPECT_TRUE(bar->isVisible());
    // The hide timer takes it away after two seconds.
    EXPECT_TRUE(vntest::pumpUntil([&] { return !bar->isVisible(); }, 3500));
    bar->setAlwaysHide(true);
    bar->showAWhile();
    EXPECT_TRUE(bar->isVisible());  // marked, but never painted while always hide is set
}

// Here the whole window is hidden and shown, not just the picker. The sizes are compared when
// autoShowHide() is called, so the test calls it after each change.
TEST_F(ScrollBarTest, BarWithoutReservedSpaceHidesWhileContentFits) {
    bar->setReserveSpace(false);
    content->content = wxSize(80, 80);
    bar->autoShowHide();
    EXPECT_FALSE(bar->IsShown());
    content->content = wxSize(1000, 1000);
    bar->autoShowHide();
    EXPECT_TRUE(bar->IsShown());
}

// With 10 of 1000 visible the share is below one pixel, and the picker's 32 pixels use up the
// track or exceed it. The effective length is then zero or negative and no use as a divisor, so a
// point maps to position 0.
TEST_F(ScrollBarTest, TrackShorterThanThePickerMapsPointsSafely) {
    for (int height : {32, 20, 4}) {
        content->view = wxSize(10, 10);
        resize(height);
        paint();
        EXPECT_LE(bar->getEffectiveTrackLength(), 0.0) << height;
        EXPECT_EQ(bar->calcScrollPos(wxPoint(10, height / 2)), 0);
        sendMouse(wxEVT_LEFT_DOWN, wxPoint(10, height - 1), true);
        sendMouse(wxEVT_MOTION, wxPoint(10, 0), true);
        sendMouse(wxEVT_LEFT_UP, wxPoint(10, 0), false);
        EXPECT_GE(bar->getScrollPosition(), 0);
        // The highest position is 1000 - 10 = 990.
        EXPECT_LE(bar->getScrollPosition(), 990);
    }
}

TEST_F(ScrollBarTest, WithoutScrollObjectNothingHappens) {
    auto* lone = new ScrollBar(frame, wxID_ANY, wxPoint(300, 0), wxSize(24, 100));
    lone->setScrollPosition(50, ScrollBar::SCROLL_PLAIN);
    EXPECT_EQ(lone->getScrollPosition(), 0);
    EXPECT_EQ(lone->calcScrollPos(wxPoint(5, 50)), 0);
    EXPECT_EQ(lone->getScrollLength(), 0);
    EXPECT_FALSE(lone->AcceptsFocus());
    EXPECT_FALSE(lone->AcceptsFocusFromKeyboard());
    // A second bar of the same orientation cannot attach to the same content.
    lone->setScrollObject(content, true);
    EXPECT_EQ(lone->getScrollable(), nullptr);
    lone->setScrollObject(content, false);
    EXPECT_EQ(lone->getScrollable(), content);
    EXPECT_FALSE(lone->isVertical());
}

TEST_F(ScrollBarTest, RegistryEntriesLeaveWithTheirOwners) {
    const auto count = [](bool vertical, wxWindow* w) {
        const auto& list = ScrollBar::getScrollElements(vertical);
        return std::count(list.begin(), list.end(), w);
    };
    EXPECT_EQ(count(true, content), 1);
    bar->addAsScrollElement();
    bar->addAsScrollElement();
    // Registering twice gives two entries, and a single removal takes out both.
    EXPECT_EQ(count(true, bar), 2);
    bar->removeAsScrollElement();
    EXPECT_EQ(count(true, bar), 0);
    ScrollBar::addIgnorable(frame);
    // An ignorable window is entered for scrolling in both directions, hence the sum over the two
    // lists.
    EXPECT_EQ(count(true, frame) + count(false, frame), 2);
    ScrollBar::removeIgnorable(frame);
    EXPECT_EQ(count(true, frame) + count(false, frame), 0);
    // The bar holds two registrations for events and must give up both when it dies, along with
    // the entry of its content. TearDown() does not need the bar itself, only the frame.
    const int registrations = GlobalEventManager::size();
    bar->Destroy();
    EXPECT_EQ(count(true, content), 0);
    EXPECT_EQ(GlobalEventManager::size(), registrations - 2);
}

// Windows destroyed while registered (a bar dying with its popup's parent,
// an ignorable never removed) leave the registry with them.
TEST_F(ScrollBarTest, DestroyedWindowsLeaveTheRegistry) {
    const auto count = [](wxWindow* w) {
        int n = 0;
        for (bool vertical : {true, false}) {
            const auto& list = ScrollBar::getScrollElements(vertical);
            n += static_cast<int>(std::count(list.begin(), list.end(), w));
        }
        return n;
    };
    auto* owner = new wxPanel(frame, wxID_ANY, wxPoint(300, 0), wxSize(100, 100));
    auto* ignorable = new wxPanel(owner);
    auto* popupBar = new ScrollBar(owner);
    ScrollBar::addIgnorable(ignorable);
    popupBar->addAsScrollElement();
    EXPECT_EQ(count(ignorable), 2);
    EXPECT_EQ(count(popupBar), 1);
    // Deleting the parent deletes its children too. Afterwards the pointers serve only as values
    // to search for and must not be dereferenced.
    delete owner;
    EXPECT_EQ(count(ignorable), 0);
    EXPECT_EQ(count(popupBar), 0);
}

TEST_F(ScrollBarTest, PickerColourFallsBackByBackground) {
    bar->setScrollPosition(450, ScrollBar::SCROLL_PLAIN);
    struct Case {
        wxColour background, picker, expected;
    };
    // Without a picker colour the bar chooses one that stands out from the background, light grey
    // on white and near white on dark. A colour that is set wins over this choice.
    for (const Case& c : {Case{*wxWHITE, wxNullColour, wxColour(237, 237, 237)},
                          Case{wxColour(71, 71, 71), wxNullColour, wxColour(245, 245, 247)},
                          Case{wxColour(71, 71, 71), wxColour(94, 94, 94), wxColour(94, 94, 94)}}) {
        bar->SetBackgroundColour(c.background);
        bar->setPickerClr(c.picker);
        const wxImage image = bar->render();
        // Picker at 78 ... 109 in the track at x 8 ... 15.
        EXPECT_EQ(pixel(image, 12, 90), c.expected);
        // One pixel above the picker and one point left of the track: both show the background, so
        // the track has no colour of its own.
        EXPECT_EQ(pixel(image, 12, 77), c.background);
        EXPECT_EQ(pixel(image, 4, 90), c.background);
    }
    // Not always visible and always hidden: the picker is not painted.
    bar->setAlwaysVisible(false);
    bar->setAlwaysHide(true);
    bar->showAWhile();
    EXPECT_EQ(pixel(bar->render(), 12, 90), wxColour(71, 71, 71));
    // Lifting the ban does not bring the picker back, because this call also clears the mark left
    // by showAWhile(). It takes a new call to make the picker appear.
    bar->setAlwaysHide(false);
    EXPECT_EQ(pixel(bar->render(), 12, 90), wxColour(71, 71, 71));
    bar->showAWhile();
    EXPECT_EQ(pixel(bar->render(), 12, 90), wxColour(94, 94, 94));
}
