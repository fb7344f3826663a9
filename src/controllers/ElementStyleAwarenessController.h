#pragma once
// Chooses the element style (interface density) of the whole interface from
// the main window's horizontal breakpoint, its display scale and the main
// preference SPACE_SAVING_MODE, and tells every registered
// ElementStyleAwareness component when it changes: the priority components
// (the font registry) first, then the others, each in registration order.
#include <wx/weakref.h>
#include <wx/window.h>

#include <functional>

#include "PreferenceManager.h"
#include "gui/BreakpointAwareness.h"
#include "gui/ElementStyleAwareness.h"
#include "style/ElementStyle.h"
#include "utils/ComponentList.h"

class ElementStyleAwarenessController : public BreakpointAwareness, public PreferenceObserver {
public:
    // The single controller, created on first use (style normal) and never destroyed.
    static ElementStyleAwarenessController* getInstance();

    // The main window, source of the display scale (its determineScale() when
    // it has one, else 1.0).
    template <typename Frame>
    void setMainFrame(Frame* frame) {
        mainFrame = frame;
        if constexpr (requires(Frame* f) { f->determineScale(); }) {
            wxWeakRef<Frame> ref(frame);
            scaleOfMainFrame = [ref]() -> double { return ref ? ref->determineScale() : 1.0; };
        } else {
            scaleOfMainFrame = nullptr;
        }
        if constexpr (requires(Frame* f) { f->refreshMainPanel(); }) {
            wxWeakRef<Frame> ref(frame);
            refreshMainPanel = [ref]() {
                if (ref) ref->refreshMainPanel();
            };
        } else {
            refreshMainPanel = nullptr;
        }
    }
    // The main tool bar, laid out again after a preference-caused change.
    template <typename Bar>
    void setToolBar(Bar* bar) {
        wxWeakRef<Bar> ref(bar);
        relayoutToolBar = [ref]() {
            if (ref) ref->reLayout();
        };
    }

    void addElementStyleAwarenessComponent(ElementStyleAwareness* component);
    void addPriorityComponent(ElementStyleAwareness* component);
    // Removes every entry of the component from both lists.
    void removeElementStyleAwarenessComponent(ElementStyleAwareness* component);

    // The style in force. During a notification this is still the old one.
    ElementStyle getElementStyle() const { return elementStyle; }
    // The style rule for a horizontal breakpoint, without the preference:
    // xsmall up to 1200 x scale, small up to 1500 x scale, else normal
    // (products truncated to whole pixels).
    ElementStyle determineElementStyle(int width) const;

    void onBreakpointChange(const BreakpointEvent& event) override;
    // Applies the rule to the stored breakpoint and the preference and, when
    // the style changed or forced, notifies every component. After a change
    // caused by a preference the parents of the notified windows lay out again.
    void evaluateAndNotify(ElementStyleSource source, bool forced);

    // Acts on the changed event of SPACE_SAVING_MODE only; the enabled and
    // disabled events (also those of the own evaluations) are ignored.
    void onPreferenceEvent(wxString key, PreferenceObserver::PreferenceEventType type) override;
    // Observes SPACE_SAVING_MODE of the main preferences in force (appended
    // after the key's earlier observers). Done at construction and whenever
    // the main preference store was replaced since.
    void observePreferences();

    // Reaction to a change of SPACE_SAVING_MODE: re-evaluates with the
    // preference as source, then refreshes the main window's main panel and
    // lays the tool bar out again, with the main window frozen meanwhile.
    void onSpaceSavingModeChanged();

    // The display scale of the main window (1.0 without one).
    double getMainFrameScale() const;
    // Whether SPACE_SAVING_MODE is set in the main preferences.
    static bool isSpaceSavingModeSet();

private:
    ElementStyleAwarenessController();
    void observeCurrentPreferences();

    vn::ComponentList<ElementStyleAwareness> components;
    vn::ComponentList<ElementStyleAwareness> priorityComponents;
    ElementStyle elementStyle = ElementStyle::normal;
    wxWeakRef<wxWindow> mainFrame;
    std::function<double()> scaleOfMainFrame;
    std::function<void()> refreshMainPanel;
    std::function<void()> relayoutToolBar;
    int horizontalBreakpoint = 0;
    PreferenceManager* observedPrefs = nullptr;
};
