/*
 * Changes window width, display scale and the space-saving option, then checks which element style
 * results, which listeners hear of it and in what order. A TestMainFrame is handed to both
 * controllers and announces size or density changes; the style controller answers by calling
 * onElementStyleChange on registered components. Both controllers are singletons and keep their
 * state from one test to the next, so tests that depend on a starting style call mainWindow()
 * first. The call log and the preferences are global too, and the fixture resets them around each
 * test.
 */
#include <gtest/gtest.h>
#include <wx/panel.h>

#include <memory>
#include <string>
#include <vector>

#include "Constants.h"
#include "ControllerTestFrames.h"
#include "PreferenceManager.h"
#include "controllers/ElementStyleAwarenessController.h"
#include "controllers/MainFrameBreakpointController.h"
#include "support/GuiTestUtils.h"
#include "support/TestUtils.h"

namespace {

// Shared by all recorders, because the order of calls across different objects can't be read from
// their separate event lists.
std::vector<std::string> callOrder;

class StyleRecorder : public ElementStyleAwareness {
public:
    explicit StyleRecorder(std::string name) : name(std::move(name)) {}
    void onElementStyleChange(const ElementStyleEvent& event) override {
        callOrder.push_back(name);
        events.push_back(event);
        // Takes the two inherited fields as they stand inside the callback, so the pair shows they
        // are already updated by then: going from 1900 to 1250 wide gives {normal, xsmall}.
        stylesSeen.push_back({previousElementStyle, elementStyle});
        controllerStyleDuring = ElementStyleAwarenessController::getInstance()->getElementStyle();
    }
    ElementStyle current() const { return elementStyle; }

    std::string name;
    std::vector<ElementStyleEvent> events;
    std::vector<std::pair<ElementStyle, ElementStyle>> stylesSeen;  // previous, current
    ElementStyle controllerStyleDuring = ElementStyle::normal;
};

// A listener that is also a window, so that it has a parent whose size events can be watched.
class StyledPanel : public wxPanel, public ElementStyleAwareness {
public:
    explicit StyledPanel(wxWindow* parent) : wxPanel(parent) {}
    void onElementStyleChange(const ElementStyleEvent&) override { ++changes; }
    int changes = 0;
};

// Sets up a main window of the given width, wired to both controllers and
// measured once (which also settles the element style).
TestMainFrame* mainWindow(int width, double scale = 1.0) {
    auto* frame = new TestMainFrame(scale);
    frame->SetSize(width, 900);
    ElementStyleAwarenessController::getInstance()->setMainFrame(frame);
    MainFrameBreakpointController::getInstance()->setMainFrame(frame);
    // SetSize() alone announces nothing to the controllers. The density change forces an
    // evaluation even if the breakpoint equals the one a previous test left behind.
    frame->densityChanged();
    return frame;
}

class ElementStyleTest : public ::testing::Test {
protected:
    void SetUp() override { callOrder.clear(); }
    void TearDown() override {
        // Tests that set the option create this global; for the others it is null and the delete
        // does nothing. Resetting it keeps the next test from reaching a deleted object.
        delete mainPrefs;
        mainPrefs = nullptr;
    }
};

}  // namespace

// The same breakpoint gives a smaller style as the scale grows: 1800 is normal at 1.0, small at
// 1.25 and xsmall at 1.5.
TEST_F(ElementStyleTest, StyleRuleFollowsBreakpointAndScale) {
    struct Case {
        double scale;
        int breakpoint;
        ElementStyle style;
    };
    const Case cases[] = {
        {1.0, 960, ElementStyle::xsmall},  {1.0, 1200, ElementStyle::xsmall}, {1.0, 1500, ElementStyle::small},
        {1.0, 1800, ElementStyle::normal}, {1.5, 1800, ElementStyle::xsmall}, {1.5, 2100, ElementStyle::small},
        {1.5, 2400, ElementStyle::normal}, {1.25, 1500, ElementStyle::xsmall}, {1.25, 1800, ElementStyle::small},
    };
    auto* controller = ElementStyleAwarenessController::getInstance();
    for (const auto& c : cases) {
        // The breakpoint is passed in as an argument, so the frame supplies only the scale and
        // needs no particular size.
        auto* frame = new TestMainFrame(c.scale);
        controller->setMainFrame(frame);
        EXPECT_EQ(controller->determineElementStyle(c.breakpoint), c.style) << c.scale << " " << c.breakpoint;
        frame->Destroy();
    }
}

TEST_F(ElementStyleTest, PriorityComponentsHearTheChangeFirst) {
    TestMainFrame* frame = mainWindow(1900);
    auto* controller = ElementStyleAwarenessController::getInstance();
    ASSERT_EQ(controller->getElementStyle(), ElementStyle::normal);

    StyleRecorder ordinary("ordinary"), priority("priority"), silent("silent");
    // The ordinary recorder registers first on purpose: if calls simply followed registration
    // order, "ordinary" would lead the log. The silent one never registers and must hear nothing.
    ordinary.enableElementStyleAutoUpdate(false);
    priority.enableElementStyleAutoUpdate(true);

    frame->resizeTo(1250, 900);  // breakpoint 1200: xsmall
    EXPECT_EQ(callOrder, (std::vector<std::string>{"priority", "ordinary"}));
    ASSERT_EQ(ordinary.events.size(), 1u);
    EXPECT_EQ(ordinary.events[0].getElementStyle(), ElementStyle::xsmall);
    EXPECT_EQ(ordinary.events[0].getSource(), ElementStyleSource::BREAKPOINT);
    EXPECT_EQ(ordinary.stylesSeen[0], std::make_pair(ElementStyle::normal, ElementStyle::xsmall));
    EXPECT_EQ(ordinary.controllerStyleDuring, ElementStyle::normal);  // stored after all notifications
    EXPECT_EQ(controller->getElementStyle(), ElementStyle::xsmall);
    EXPECT_TRUE(silent.events.empty());

    frame->resizeTo(1300, 1200);  // height class only: nothing
    EXPECT_EQ(ordinary.events.size(), 1u);

    frame->resizeTo(1550, 1200);  // breakpoint 1500: small
    EXPECT_EQ(ordinary.current(), ElementStyle::small);

    frame->densityChanged();  // forced: told again with the same style
    // One event each for the widths 1250 and 1550 and one for the forced evaluation; the resize
    // that changed only the height added none.
    ASSERT_EQ(ordinary.events.size(), 3u);
    EXPECT_EQ(ordinary.stylesSeen.back(), std::make_pair(ElementStyle::small, ElementStyle::small));
}

TEST_F(ElementStyleTest, RegistrationIsOnceAndEndsWithTheComponent) {
    TestMainFrame* frame = mainWindow(1900);
    StyleRecorder twice("twice");
    twice.enableElementStyleAutoUpdate(false);
    // A second registration would show up as two "twice" entries after the single resize below.
    twice.enableElementStyleAutoUpdate(true);  // ignored
    EXPECT_TRUE(twice.isAutoUpdateEnabled());

    StyleRecorder never("never");
    never.disableElementStyleAutoUpdate();  // not registered: nothing happens
    EXPECT_FALSE(never.isAutoUpdateEnabled());

    auto gone = std::make_unique<StyleRecorder>("gone");
    gone->enableElementStyleAutoUpdate(false);
    // Destroyed while still registered, once as an ordinary and once as a priority component. If
    // destruction left the entry behind, the next resize would call into a dead object.
    gone.reset();
    auto priorityGone = std::make_unique<StyleRecorder>("priorityGone");
    priorityGone->enableElementStyleAutoUpdate(true);
    priorityGone.reset();

    frame->resizeTo(1000, 900);
    EXPECT_EQ(callOrder, (std::vector<std::string>{"twice"}));

    twice.disableElementStyleAutoUpdate();
    frame->resizeTo(1900, 900);
    EXPECT_EQ(callOrder.size(), 1u);
    // A new component starts with the style in force.
    StyleRecorder fresh("fresh");
    // fresh never registers, so its style comes from construction. It also shows that the
    // controller went back to normal at 1900 although no recorder was listening.
    EXPECT_EQ(fresh.current(), ElementStyle::normal);
}

TEST_F(ElementStyleTest, SpaceSavingModeForcesXsmallAndRelaysTheParents) {
    TestMainFrame* frame = mainWindow(1900);
    auto* controller = ElementStyleAwarenessController::getInstance();
    ASSERT_EQ(controller->getElementStyle(), ElementStyle::normal);

    auto* parent = new wxPanel(frame);
    auto* panel = new StyledPanel(parent);
    panel->enableElementStyleAutoUpdate(false);
    // Shared with the handler: size events can still arrive while the
    // windows are torn down after the test.
    auto parentSizeEvents = std::make_shared<int>(0);
    parent->Bind(wxEVT_SIZE, [parentSizeEvents](wxSizeEvent& e) {
        ++*parentSizeEvents;
        e.Skip();
    });
    // Lets size events from building the windows arrive before the counter is zeroed, so that
    // later counts stem from the mode change.
    vntest::pumpEvents(20);
    *parentSizeEvents = 0;

    mainPrefs = new PreferenceManager("prefs.pref");
    preferenceMap on;
    on[SPACE_SAVING_MODE] = "1";
    mainPrefs->SetPreferences(on);
    // The frame is still 1900 wide, which alone gives normal, so xsmall here can come only from
    // the option.
    controller->onSpaceSavingModeChanged();
    EXPECT_EQ(controller->getElementStyle(), ElementStyle::xsmall);
    EXPECT_EQ(panel->changes, 1);
    EXPECT_EQ(frame->refreshes, 1);
    // A window left frozen would stop repainting, so any freeze during the switch has to be undone
    // by now.
    EXPECT_FALSE(frame->IsFrozen());
    EXPECT_TRUE(vntest::pumpUntil([&] { return *parentSizeEvents > 0; }));

    // A wide window keeps xsmall while the mode is set.
    frame->resizeTo(2400, 900);
    EXPECT_EQ(controller->getElementStyle(), ElementStyle::xsmall);

    preferenceMap off;
    off[SPACE_SAVING_MODE] = "0";
    mainPrefs->SetPreferences(off);
    controller->onSpaceSavingModeChanged();
    EXPECT_EQ(controller->getElementStyle(), ElementStyle::normal);
    // One change for switching on and one for switching off; the resize to 2400 in between kept
    // xsmall and notified nobody.
    EXPECT_EQ(panel->changes, 2);
}

namespace {
// Records what the observers of SPACE_SAVING_MODE hear.
struct OptionObserver : PreferenceObserver {
    void onPreferenceEvent(wxString, PreferenceEventType type) override { events.push_back(type); }
    std::vector<PreferenceEventType> events;
};
}  // namespace

TEST_F(ElementStyleTest, TheOptionFollowsTheWidthAndItsChangeAppliesAtOnce) {
    vntest::TempDir dir;
    mainPrefs = new PreferenceManager(wxString(dir.file("prefs.pref").string()));
    auto* controller = ElementStyleAwarenessController::getInstance();
    // The controller starts observing before the check box does. The order expected further down,
    // ENABLED and then CHANGED, needs the controller's evaluation to run before the check box
    // hears of the change.
    controller->observePreferences();
    OptionObserver checkBox;
    // Registered ahead of mainWindow(), whose forced evaluation delivers the first event; without
    // it, back() below would read an empty vector.
    mainPrefs->registerObserver(&checkBox, SPACE_SAVING_MODE);

    TestMainFrame* frame = mainWindow(1900);
    ASSERT_EQ(controller->getElementStyle(), ElementStyle::normal);
    EXPECT_EQ(checkBox.events.back(), PreferenceObserver::ENABLED);

    // Narrow: the width alone gives xsmall, so the option cannot be chosen.
    frame->resizeTo(1250, 900);
    EXPECT_EQ(checkBox.events.back(), PreferenceObserver::DISABLED);
    // Every evaluation tells the option, changed or not.
    const std::size_t heard = checkBox.events.size();
    frame->densityChanged();
    EXPECT_EQ(checkBox.events.size(), heard + 1);

    // Set while wide: xsmall at once and the option stays enabled; the
    // controller reacts to the changed event only.
    frame->resizeTo(2000, 900);
    const int refreshes = frame->refreshes;
    mainPrefs->ChangePref(SPACE_SAVING_MODE, true);
    EXPECT_EQ(controller->getElementStyle(), ElementStyle::xsmall);
    EXPECT_EQ(frame->refreshes, refreshes + 1);
    // The check box heard the evaluation (enabled), then the change itself.
    ASSERT_GE(checkBox.events.size(), 2u);
    EXPECT_EQ(checkBox.events[checkBox.events.size() - 2], PreferenceObserver::ENABLED);
    EXPECT_EQ(checkBox.events.back(), PreferenceObserver::CHANGED);
    frame->resizeTo(2400, 900);
    EXPECT_EQ(controller->getElementStyle(), ElementStyle::xsmall);
    // Enabling and disabling also send events for this option, but neither may cause another
    // refresh, so the count stays one above the baseline.
    mainPrefs->Enable(SPACE_SAVING_MODE);
    mainPrefs->Disable(SPACE_SAVING_MODE);
    EXPECT_EQ(frame->refreshes, refreshes + 1);

    mainPrefs->ChangePref(SPACE_SAVING_MODE, false);
    EXPECT_EQ(controller->getElementStyle(), ElementStyle::normal);
    // The observer lives on the stack and is gone before TearDown deletes the preferences, so it
    // must leave their list first.
    mainPrefs->deregisterObserver(&checkBox);
}
