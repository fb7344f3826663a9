#pragma once
// Icons of the side panels: the plus of the new-item buttons and the two
// states of a code branch's expand button.
#include <string>

// A white plus of two 24 x 2 bars crossing at the centre.
inline const std::string PANEL_ICON_PLUS = R"SVG(<?xml version="1.0" encoding="UTF-8"?>
<svg width="32px" height="32px" viewBox="0 0 32 32" version="1.1" xmlns="http://www.w3.org/2000/svg">
    <title>icon/32/plus</title>
    <g id="icon/32/plus" stroke="none" fill="#FFFFFF">
        <rect x="4" y="15" width="24" height="2"></rect>
        <rect x="4" y="15" width="24" height="2" transform="rotate(90 16 16)"></rect>
    </g>
</svg>
)SVG";

// Expanded branch: a white triangle pointing down.
inline const std::string PANEL_ICON_ARROW_OPEN = R"SVG(<?xml version="1.0" encoding="UTF-8"?>
<svg width="18px" height="18px" viewBox="0 0 18 18" version="1.1" xmlns="http://www.w3.org/2000/svg">
    <title>icon/18/white/arrow-open</title>
    <g id="icon/18/white/arrow-open" stroke="none" fill="#FFFFFF">
        <polygon points="3 5 15 5 9 14"></polygon>
    </g>
</svg>
)SVG";

// Collapsed branch: a white triangle pointing right.
inline const std::string PANEL_ICON_ARROW_CLOSED = R"SVG(<?xml version="1.0" encoding="UTF-8"?>
<svg width="18px" height="18px" viewBox="0 0 18 18" version="1.1" xmlns="http://www.w3.org/2000/svg">
    <title>icon/18/grey/arrow</title>
    <g id="icon/18/grey/arrow" stroke="none" fill="#FFFFFF">
        <polygon points="5 3 14 9 5 15"></polygon>
    </g>
</svg>
)SVG";
