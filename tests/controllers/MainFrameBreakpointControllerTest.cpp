/*
 * Checks how main window sizes become breakpoints and how changes reach the components that listen
 * for them. The mapping functions are static and tested with plain numbers. For delivery, a
 * recorder copies what each event says and what its own state is at that moment, while a test
 * frame is resized or reports a density change. A size change is reported only if it crosses a
 * breakpoint, whereas a density change is always forced through.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ControllerTestFrames.h"
#include "controllers/MainFrameBreakpointController.h"
#include "support/GuiTestUtils.h"

namespace {

// Values are copied out of the event during delivery, so they can be checked after the handler has
// returned.
struct Seen {
    bool horizontalChanged;
    int horizontal;
    double horizontalRatio;
    bool verticalChanged;
    int vertical;
    double verticalRatio;
    bool forced;
    int breakpointDuringHandler;  // the component's own breakpoint while it handles the event
    double ratioDuringHandler;
};

// The tests never register a recorder by hand: constructing one is enough to receive events, and
// destroying it ends that. Its place in the delivery order follows from when it was made.
class Recorder : public BreakpointAwareness {
public:
    void onBreakpointChange(const BreakpointEvent& e) override {
        // The values fill Seen by position, so their order here must match the order of its
        // fields.
        seen.push_back({e.isHorizontalBreakpointChanged(), e.getNewHorizontalBreakpoint(),
                        e.getNewHorizontalRatioBase(), e.isVerticalBreakpointChanged(), e.getNewVerticalBreakpoint(),
                        e.getNewVerticalRatioBase(), e.isForced(), getHorizontalBreakpoint(),
                        getNewHorizontalRatioBase()});
        // Runs after the event is stored, so a callback that changes the set of components cannot
        // lose the record. The check is needed because calling an empty std::function throws.
        if (onEvent) onEvent();
    }
    std::vector<Seen> seen;
    std::function<void()> onEvent;
};

// A main window of the given size that the controller has measured once.
TestMainFrame* measuredFrame(int width, int height) {
    // The size is set before the controller knows the frame, so the density report is what
    // triggers the first measurement. Recorders made before this call see that one event; those
    // made later start with none.
    auto* frame = new TestMainFrame();
    frame->SetSize(width, height);
    MainFrameBreakpointController::getInstance()->setMainFrame(frame);
    frame->densityChanged();
    return frame;
}

}  // namespace

TEST(MainFrameBreakpointController, MapsSizesToBreakpointsAndRatioBases) {
    using C = MainFrameBreakpointController;
    // A width maps to the largest step not above it: 1199 stays at 960, and 1200 starts the next
    // band. Beyond the last step the result stays 7200, and negative widths give 0.
    const std::vector<std::pair<int, int>> widths = {{959, 0},     {960, 960},   {1199, 960}, {1200, 1200},
                                                     {1450, 1200}, {7300, 7200}, {7500, 7200}, {-1, 0},
                                                     {-5, 0},      {0, 0},       {2699, 2400}};
    for (auto [width, breakpoint] : widths) EXPECT_EQ(C::mapToHorizontalBreakpoint(width), breakpoint) << width;
    const std::vector<std::pair<int, int>> heights = {{1079, 0}, {1080, 1080}, {2000, 1440}, {-3, 0}};
    for (auto [height, breakpoint] : heights) EXPECT_EQ(C::mapToVerticalBreakpoint(height), breakpoint) << height;

    // The base is looked up by breakpoint, and a value without an entry, such as 1234, comes back
    // as its own base.
    const std::vector<std::pair<int, double>> ratios = {{0, 1280},    {960, 1280},  {1200, 1280}, {1500, 1680},
                                                        {1800, 1920}, {2100, 2240}, {2400, 2560}, {2700, 2905},
                                                        {3000, 3250}, {3600, 3840}, {4200, 5120}, {6000, 6400},
                                                        {7200, 7680}, {1234, 1234}};
    for (auto [breakpoint, ratio] : ratios) EXPECT_EQ(C::getHorizontalRatioBase(breakpoint), ratio) << breakpoint;
    EXPECT_EQ(C::getVerticalRatioBase(0), 1080);
    EXPECT_EQ(C::getVerticalRatioBase(1080), 1080);
    EXPECT_EQ(C::getVerticalRatioBase(1440), 1440);
    // A size below the smallest step yields that first step, so 50 gives 100.
    EXPECT_EQ(C::mapToBreakpoint({100, 200}, 50), 100);
}

TEST(MainFrameBreakpointController, NotifiesOnlyWhenABreakpointChanges) {
    Recorder recorder;
    TestMainFrame* frame = measuredFrame(1250, 900);
    // Stops the test if the window system did not grant the size, since the bands below are
    // reckoned from it.
    ASSERT_EQ(frame->GetSize(), wxSize(1250, 900));
    ASSERT_EQ(recorder.seen.size(), 1u);
    EXPECT_EQ(recorder.getHorizontalBreakpoint(), 1200);

    frame->resizeTo(1450, 900);  // same band
    EXPECT_EQ(recorder.seen.size(), 1u);

    frame->resizeTo(1500, 900);
    ASSERT_EQ(recorder.seen.size(), 2u);
    // This reference points into the vector and becomes invalid when another event is appended, so
    // all its uses must come before the next resize.
    const Seen& widened = recorder.seen.back();
    EXPECT_TRUE(widened.horizontalChanged);
    EXPECT_EQ(widened.horizontal, 1500);
    EXPECT_EQ(widened.horizontalRatio, 1680);
    EXPECT_FALSE(widened.verticalChanged);
    EXPECT_EQ(widened.vertical, 0);
    EXPECT_EQ(widened.verticalRatio, 1080);
    EXPECT_FALSE(widened.forced);
    // While handling, the new ratio base is in place but the old breakpoint stays.
    EXPECT_EQ(widened.breakpointDuringHandler, 1200);
    EXPECT_EQ(widened.ratioDuringHandler, 1680);
    EXPECT_EQ(recorder.getHorizontalBreakpoint(), 1500);

    frame->resizeTo(1520, 1100);  // only the height class changes
    // 1520 remains in the 1500 band, while the height passes 1080.
    ASSERT_EQ(recorder.seen.size(), 3u);
    EXPECT_FALSE(recorder.seen.back().horizontalChanged);
    EXPECT_TRUE(recorder.seen.back().verticalChanged);
    EXPECT_EQ(recorder.seen.back().vertical, 1080);

    frame->densityChanged();  // forced: both flags set although nothing changed
    ASSERT_EQ(recorder.seen.size(), 4u);
    EXPECT_TRUE(recorder.seen.back().horizontalChanged);
    EXPECT_TRUE(recorder.seen.back().verticalChanged);
    EXPECT_TRUE(recorder.seen.back().forced);
    EXPECT_EQ(recorder.seen.back().horizontal, 1500);

    // A component made now starts without a breakpoint until the next event.
    Recorder late;
    EXPECT_EQ(late.getHorizontalBreakpoint(), 0);
    EXPECT_EQ(late.getNewHorizontalRatioBase(), 0.0);
}

TEST(MainFrameBreakpointController, ComponentsMayComeAndGoDuringDelivery) {
    TestMainFrame* frame = measuredFrame(1000, 900);
    Recorder killer;
    auto victim = std::make_unique<Recorder>();  // registered after the killer
    std::unique_ptr<Recorder> added;
    killer.onEvent = [&] {
        victim.reset();
        // The callback runs again on the second resize. Without this guard it would replace the
        // added recorder, and the check that it received that event would fail.
        if (!added) added = std::make_unique<Recorder>();
    };
    frame->resizeTo(1300, 900);
    EXPECT_EQ(killer.seen.size(), 1u);
    EXPECT_FALSE(victim);  // destroyed by the killer before its turn, and not called
    ASSERT_TRUE(added);
    EXPECT_TRUE(added->seen.empty());  // registered during the walk: told from the next event on
    // 1000 to 1300 crossed the step at 1200 and this crosses the one at 1500, so each resize
    // causes one event.
    frame->resizeTo(1600, 900);
    EXPECT_EQ(added->seen.size(), 1u);
    EXPECT_EQ(killer.seen.size(), 2u);
}
