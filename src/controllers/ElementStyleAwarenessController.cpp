/*
 * Picks the element style from the frame's width and the space-saving preference and passes it to
 * the registered components. Breakpoint and preference events both end in evaluateAndNotify(),
 * which compares the result with the stored style and tells the priority components before the
 * others. The last horizontal breakpoint is remembered, so a preference event can be evaluated
 * without a new width. A preference event also refreshes the main panel and the tool bar.
 */
#include "controllers/ElementStyleAwarenessController.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "Constants.h"
#include "PreferenceManager.h"

ElementStyleAwarenessController* ElementStyleAwarenessController::getInstance() {
    static ElementStyleAwarenessController* instance = new ElementStyleAwarenessController();
    return instance;
}

ElementStyleAwarenessController::ElementStyleAwarenessController() { observePreferences(); }

void ElementStyleAwarenessController::observePreferences() {
    // Deregistering first keeps a repeated call on the same store from registering twice. A store
    // that mainPrefs no longer points to may already be gone, so its pointer is dropped without
    // being used.
    if (observedPrefs && observedPrefs == mainPrefs) observedPrefs->deregisterObserver(this, SPACE_SAVING_MODE);
    observedPrefs = mainPrefs;
    if (observedPrefs) observedPrefs->registerObserver(this, SPACE_SAVING_MODE);
}

void ElementStyleAwarenessController::observeCurrentPreferences() {
    if (mainPrefs != observedPrefs) observePreferences();
}

void ElementStyleAwarenessController::onPreferenceEvent(wxString key, PreferenceObserver::PreferenceEventType type) {
    if (key != SPACE_SAVING_MODE || type != PreferenceObserver::CHANGED) return;
    onSpaceSavingModeChanged();
}

void ElementStyleAwarenessController::addElementStyleAwarenessComponent(ElementStyleAwareness* component) {
    components.add(component);
}

void ElementStyleAwarenessController::addPriorityComponent(ElementStyleAwareness* component) {
    priorityComponents.add(component);
}

void ElementStyleAwarenessController::removeElementStyleAwarenessComponent(ElementStyleAwareness* component) {
    components.remove(component);
    // A priority component that goes away must not be told again either.
    priorityComponents.remove(component);
}

double ElementStyleAwarenessController::getMainFrameScale() const {
    // Falls back to unscaled limits until both the frame and its scale function are set.
    if (!mainFrame || !scaleOfMainFrame) return 1.0;
    return scaleOfMainFrame();
}

// Without a preference store the mode counts as off. A text of "1" turns it on, while "true" reads
// as 0 and leaves it off.
bool ElementStyleAwarenessController::isSpaceSavingModeSet() {
    if (!mainPrefs) return false;
    // A flag is set when its text reads as the integer 1.
    return std::strtol(mainPrefs->GetPref(SPACE_SAVING_MODE).utf8_str(), nullptr, 10) == 1;
}

// The limits grow with the frame's scale and are inclusive. At scale 1.5 they are 1800 and 2250,
// so a width of 1800 gives xsmall, 1801 gives small and 2251 gives normal.
ElementStyle ElementStyleAwarenessController::determineElementStyle(int width) const {
    const double scale = getMainFrameScale();
    if (width <= static_cast<int>(1200 * scale)) return ElementStyle::xsmall;
    if (width <= static_cast<int>(1500 * scale)) return ElementStyle::small;
    return ElementStyle::normal;
}

void ElementStyleAwarenessController::onBreakpointChange(const BreakpointEvent& event) {
    // A purely vertical change is dropped even when the event is forced.
    if (!event.isHorizontalBreakpointChanged()) return;
    horizontalBreakpoint = event.getNewHorizontalBreakpoint();
    // Not while a preference notification runs: registering takes the
    // store's registry lock exclusively.
    observeCurrentPreferences();
    evaluateAndNotify(ElementStyleSource::BREAKPOINT, event.isForced());
}

void ElementStyleAwarenessController::evaluateAndNotify(ElementStyleSource source, bool forced) {
    const bool spaceSaving = isSpaceSavingModeSet();
    const ElementStyle byWidth = determineElementStyle(horizontalBreakpoint);
    // The option only makes sense where the width alone does not already
    // give the most compact style; its check box hears this every time.
    if (mainPrefs) {
        if (byWidth == ElementStyle::xsmall)
            mainPrefs->Disable(SPACE_SAVING_MODE);
        else
            mainPrefs->Enable(SPACE_SAVING_MODE);
    }
    // Space saving overrides the width: at scale 1 a width of 2000 gives normal without it and
    // xsmall with it. While it is on, resizing leaves the style unchanged, so components hear of
    // it only through a forced event.
    const ElementStyle style = spaceSaving ? ElementStyle::xsmall : byWidth;
    if (style == elementStyle && !forced) return;

    const ElementStyleEvent event(style, source);
    // Weak references, because a handler may destroy a parent window before the loop at the end
    // reaches it.
    std::vector<wxWeakRef<wxWindow>> parents;
    auto tell = [&](ElementStyleAwareness* component) {
        component->notifyElementStyleChange(event);
        if (source != ElementStyleSource::PREFERENCE) return;
        // The component may be gone after its handler ran.
        if (!components.contains(component) && !priorityComponents.contains(component)) return;
        if (auto* window = dynamic_cast<wxWindow*>(component)) {
            wxWindow* parent = window->GetParent();
            // Siblings share a parent, which is listed once and so gets a single size event.
            if (parent && std::none_of(parents.begin(), parents.end(),
                                       [parent](const wxWeakRef<wxWindow>& p) { return p.get() == parent; }))
                parents.emplace_back(parent);
        }
    };
    priorityComponents.forEach(tell);
    components.forEach(tell);
    // Stored after everyone was told; while the handlers run, elementStyle still holds the former
    // style and the event carries the new one.
    elementStyle = style;

    for (auto& parent : parents) {
        // The size event is queued rather than handled at once, so the new layout happens after
        // this method has returned.
        if (parent) parent->PostSizeEvent();
    }
}

void ElementStyleAwarenessController::onSpaceSavingModeChanged() {
    // May return early when the style stays the same, for instance at a width that is xsmall
    // anyway; the refreshes below run regardless.
    evaluateAndNotify(ElementStyleSource::PREFERENCE, false);
    const bool frozen = mainFrame;
    if (frozen) mainFrame->Freeze();
    if (refreshMainPanel) refreshMainPanel();
    if (relayoutToolBar) relayoutToolBar();
    // Thaws only what this method froze. The frame is checked again because the callbacks may have
    // destroyed or thawed it, and wxWidgets does not allow a Thaw() without a matching Freeze().
    if (frozen && mainFrame && mainFrame->IsFrozen()) mainFrame->Thaw();
}
