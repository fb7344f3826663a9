/*
 * Maps the window size to a breakpoint per axis and sends an event when either differs from that
 * of the size handled last. Size and density signals both end in evaluateAndNotify, which
 * compares, stores the new size and then calls notifyComponents. The lookup tables are static and
 * shared, and lastSize is the state that decides whether a plain resize is worth an event.
 */
#include "controllers/MainFrameBreakpointController.h"

#include <map>

namespace {
// The keys have to match horizontalBreakpoints(): a breakpoint missing here gets itself as its
// base. A width of 1600 falls to breakpoint 1500 and so to the base 1680.
const std::map<int, double>& horizontalRatioBases() {
    static const std::map<int, double> bases = {
        {0, 1280},    {960, 1280},  {1200, 1280}, {1500, 1680}, {1800, 1920}, {2100, 2240}, {2400, 2560},
        {2700, 2905}, {3000, 3250}, {3600, 3840}, {4200, 5120}, {6000, 6400}, {7200, 7680},
    };
    return bases;
}

const std::map<int, double>& verticalRatioBases() {
    static const std::map<int, double> bases = {{0, 1080}, {1080, 1080}, {1440, 1440}};
    return bases;
}
}  // namespace

MainFrameBreakpointController* MainFrameBreakpointController::getInstance() {
    static MainFrameBreakpointController* instance = new MainFrameBreakpointController();
    return instance;
}

// Must stay in ascending order, because mapToBreakpoint keeps the last entry that fits.
const std::vector<int>& MainFrameBreakpointController::horizontalBreakpoints() {
    static const std::vector<int> table = {0, 960, 1200, 1500, 1800, 2100, 2400, 2700, 3000, 3600, 4200, 6000, 7200};
    return table;
}

const std::vector<int>& MainFrameBreakpointController::verticalBreakpoints() {
    static const std::vector<int> table = {0, 1080, 1440};
    return table;
}

SlotResult MainFrameBreakpointController::onSizeChanged(MainFrameActionSlotData) {
    evaluateAndNotify(false);
    return NEXT_SLOT;
}

SlotResult MainFrameBreakpointController::onPPIChanged(MainFrameActionSlotData) {
    evaluateAndNotify(true);
    return NEXT_SLOT;
}

void MainFrameBreakpointController::addBreakpointAwarenessComponent(BreakpointAwareness* component) {
    components.add(component);
}

void MainFrameBreakpointController::removeBreakpointAwarenessComponent(BreakpointAwareness* component) {
    components.remove(component);
}

// For a width of 1300 the result moves through 0, 960 and 1200 and stays there, as 1500 is too
// large. A value of -1 fits no entry and gives the first one, 0. An empty table hands the value
// back.
int MainFrameBreakpointController::mapToBreakpoint(const std::vector<int>& table, const int& value) {
    if (table.empty()) return value;
    int result = table.front();
    for (int breakpoint : table) {
        if (breakpoint <= value) result = breakpoint;
    }
    return result;
}

int MainFrameBreakpointController::mapToHorizontalBreakpoint(const int& width) {
    return mapToBreakpoint(horizontalBreakpoints(), width);
}

int MainFrameBreakpointController::mapToVerticalBreakpoint(const int& height) {
    return mapToBreakpoint(verticalBreakpoints(), height);
}

double MainFrameBreakpointController::getHorizontalRatioBase(const int& breakpoint) {
    const auto& bases = horizontalRatioBases();
    auto it = bases.find(breakpoint);
    return it == bases.end() ? breakpoint : it->second;
}

double MainFrameBreakpointController::getVerticalRatioBase(const int& breakpoint) {
    const auto& bases = verticalRatioBases();
    auto it = bases.find(breakpoint);
    return it == bases.end() ? breakpoint : it->second;
}

void MainFrameBreakpointController::evaluateAndNotify(bool forced) {
    // A weak reference, which turns null once the window is destroyed.
    if (!mainFrame) return;
    const wxSize size = mainFrame->GetSize();

    // Compares breakpoints, not pixels: going from 1300 to 1400 stays at 1200 and is no change,
    // while reaching 1500 is one. The initial lastSize of -1 maps to 0, so a first width of 1300
    // counts as a change.
    const int lastHorizontal = mapToHorizontalBreakpoint(lastSize.GetWidth());
    const int horizontal = mapToHorizontalBreakpoint(size.GetWidth());
    const bool horizontalChanged = forced || horizontal != lastHorizontal;

    const int lastVertical = mapToVerticalBreakpoint(lastSize.GetHeight());
    const int vertical = mapToVerticalBreakpoint(size.GetHeight());
    const bool verticalChanged = forced || vertical != lastVertical;

    // Stored first: a component that resizes the window while it handles the
    // event starts a new evaluation against the size that was just handled.
    lastSize = size;
    if (horizontalChanged || verticalChanged) {
        // Carries the values of both axes even if one changed, with a flag for each. It lives on
        // the stack, so components must not keep a pointer to it beyond the call.
        const BreakpointEvent event(horizontalChanged, horizontal, getHorizontalRatioBase(horizontal),
                                    verticalChanged, vertical, getVerticalRatioBase(vertical), forced);
        notifyComponents(&event);
    }
}

void MainFrameBreakpointController::notifyComponents(const BreakpointEvent* event) {
    if (!event) return;
    components.forEach([this, event](BreakpointAwareness* component) {
        // The ratio base is set before notify so that the handler can already work with it,
        // whereas the breakpoint follows only after the handler has run.
        component->setNewHorizontalRatioBase(event->getNewHorizontalRatioBase());
        component->notify(*event);
        // The component may have been destroyed by its own handler.
        if (components.contains(component)) component->setHorizontalBreakpoint(event->getNewHorizontalBreakpoint());
    });
}
