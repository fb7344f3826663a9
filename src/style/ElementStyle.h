#pragma once
// The density of the interface (element style) and the event that announces
// a change of it.
#include <cstdint>

// Styles are ordered by value: xsmall, small, normal.
enum class ElementStyle : std::int32_t {
    xsmall = 0,  // most compact layout
    small = 1,   // compact layout
    normal = 2,  // full layout
};

// What caused a change of the element style.
enum class ElementStyleSource : std::int32_t {
    BREAKPOINT = 0,  // the main window's horizontal breakpoint changed
    PREFERENCE = 1,  // a preference changed
};

class ElementStyleEvent {
public:
    ElementStyleEvent(ElementStyle elementStyle, ElementStyleSource source)
        : elementStyle(elementStyle), source(source) {}

    ElementStyle getElementStyle() const { return elementStyle; }
    ElementStyleSource getSource() const { return source; }

private:
    ElementStyle elementStyle;
    ElementStyleSource source;
};
