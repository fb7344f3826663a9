#pragma once
// Layout breakpoints: the main window's width and height mapped to fixed
// size classes. Components that lay themselves out by breakpoint derive from
// BreakpointAwareness and are told by the main-frame breakpoint controller
// when a breakpoint changes.

// The message of a breakpoint change; only valid while it is delivered.
class BreakpointEvent {
public:
    BreakpointEvent(bool horizontalBreakpointChanged, int newHorizontalBreakpoint, double newHorizontalRatioBase,
                    bool verticalBreakpointChanged, int newVerticalBreakpoint, double newVerticalRatioBase,
                    bool forced)
        : horizontalBreakpointChanged(horizontalBreakpointChanged),
          newHorizontalBreakpoint(newHorizontalBreakpoint),
          newHorizontalRatioBase(newHorizontalRatioBase),
          verticalBreakpointChanged(verticalBreakpointChanged),
          newVerticalBreakpoint(newVerticalBreakpoint),
          newVerticalRatioBase(newVerticalRatioBase),
          forced(forced) {}

    bool isHorizontalBreakpointChanged() const { return horizontalBreakpointChanged; }
    int getNewHorizontalBreakpoint() const { return newHorizontalBreakpoint; }
    double getNewHorizontalRatioBase() const { return newHorizontalRatioBase; }
    bool isVerticalBreakpointChanged() const { return verticalBreakpointChanged; }
    int getNewVerticalBreakpoint() const { return newVerticalBreakpoint; }
    double getNewVerticalRatioBase() const { return newVerticalRatioBase; }
    // The evaluation was forced (the display density changed), not caused by a resize.
    bool isForced() const { return forced; }

private:
    bool horizontalBreakpointChanged;
    int newHorizontalBreakpoint;
    double newHorizontalRatioBase;
    bool verticalBreakpointChanged;
    int newVerticalBreakpoint;
    double newVerticalRatioBase;
    bool forced;
};

// Mixin of components that follow the main window's breakpoints. Registered
// with the breakpoint controller for its whole life. While its handler runs,
// a component already holds the new ratio base but still its previous
// horizontal breakpoint.
class BreakpointAwareness {
public:
    BreakpointAwareness();
    BreakpointAwareness(const BreakpointAwareness&) = delete;
    BreakpointAwareness& operator=(const BreakpointAwareness&) = delete;
    virtual ~BreakpointAwareness();

    // Does nothing unless overridden.
    virtual void onBreakpointChange(const BreakpointEvent& event);

    void notify(const BreakpointEvent& event) { onBreakpointChange(event); }
    int getHorizontalBreakpoint() const { return horizontalBreakpoint; }
    void setHorizontalBreakpoint(int breakpoint) { horizontalBreakpoint = breakpoint; }
    double getNewHorizontalRatioBase() const { return horizontalRatioBase; }
    void setNewHorizontalRatioBase(double ratioBase) { horizontalRatioBase = ratioBase; }

private:
    int horizontalBreakpoint = 0;
    double horizontalRatioBase = 0.0;
};
