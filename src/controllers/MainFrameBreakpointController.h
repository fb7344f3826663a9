#pragma once
// Turns the main window's width and height into layout breakpoints and tells
// every BreakpointAwareness component when one of them changes, or when the
// display density changes (forced).
#include <wx/gdicmn.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include <type_traits>
#include <vector>

#include "gui/BreakpointAwareness.h"
#include "utils/ComponentList.h"
#include "utils/signals/MainFrameActionObserveable.h"

class MainFrameBreakpointController : public ActionListener {
public:
    // The single controller, created on first use and never destroyed.
    static MainFrameBreakpointController* getInstance();

    // Stores the main window and connects its size-changed and display-change
    // actions. The window is a wxWindow that announces MainFrameAction values.
    template <typename Frame>
    void setMainFrame(Frame* frame) {
        static_assert(std::is_base_of_v<wxWindow, Frame> && std::is_base_of_v<MainFrameActionObserveable, Frame>,
                      "the main window is a window with main-frame actions");
        mainFrame = frame;
        if (!frame) return;
        frame->connectMainFrameAction(MainFrameAction::SIZE_CHANGED, &MainFrameBreakpointController::onSizeChanged,
                                      this);
        frame->connectMainFrameAction(MainFrameAction::PPI_CHANGED, &MainFrameBreakpointController::onPPIChanged,
                                      this);
    }

    SlotResult onSizeChanged(MainFrameActionSlotData data);
    SlotResult onPPIChanged(MainFrameActionSlotData data);

    void addBreakpointAwarenessComponent(BreakpointAwareness* component);
    // Removes every entry of the component.
    void removeBreakpointAwarenessComponent(BreakpointAwareness* component);

    // The largest table entry not above the value; the first entry for a
    // value below all of them.
    static int mapToBreakpoint(const std::vector<int>& table, const int& value);
    static int mapToHorizontalBreakpoint(const int& width);
    static int mapToVerticalBreakpoint(const int& height);
    // The reference width or height of a breakpoint; the value itself for a
    // value that is not a breakpoint.
    static double getHorizontalRatioBase(const int& breakpoint);
    static double getVerticalRatioBase(const int& breakpoint);

    static const std::vector<int>& horizontalBreakpoints();
    static const std::vector<int>& verticalBreakpoints();

    // Measures the main window and notifies when a breakpoint changed or forced.
    void evaluateAndNotify(bool forced);
    void notifyComponents(const BreakpointEvent* event);

private:
    MainFrameBreakpointController() = default;

    vn::ComponentList<BreakpointAwareness> components;
    wxWeakRef<wxWindow> mainFrame;
    wxSize lastSize{-1, -1};
};
