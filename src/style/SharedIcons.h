#pragma once
// Shared SVG icons: complete SVG 1.1 documents in UTF-8, 18 by 18 pixels,
// turned into bitmaps by the image resources. The two arrows declare a
// default namespace other than the standard SVG one; the renderer ignores
// namespaces, so they draw all the same.
#include <string>

// Close mark of a painted entity in the dark look.
inline const std::string ICON_CLOSE_WHITE = R"SVG(<?xml version="1.0" encoding="UTF-8"?>
<svg width="18px" height="18px" viewBox="0 0 18 18" version="1.1" xmlns="http://www.w3.org/2000/svg">
    <title>icon/18/white/close</title>
    <g id="icon/18/white/close" stroke="none" stroke-width="1" fill="none" fill-rule="evenodd">
        <g transform="translate(3.000000, 3.500000)" fill="#FFFFFF">
            <rect transform="translate(6.000000, 5.600000) rotate(-45.000000) translate(-6.000000, -5.600000) " x="-1" y="5.04" width="14" height="1.12"></rect>
            <rect transform="translate(6.000000, 5.600000) rotate(45.000000) translate(-6.000000, -5.600000) " x="-1" y="5" width="14" height="1.2"></rect>
        </g>
    </g>
</svg>
)SVG";

// Close mark of a painted entity in the light look.
inline const std::string ICON_CLOSE_DARK = R"SVG(<?xml version="1.0" encoding="UTF-8"?>
<svg width="18px" height="18px" viewBox="0 0 18 18" version="1.1" xmlns="http://www.w3.org/2000/svg">
    <title>icon/18/dark/close</title>
    <g id="icon/18/dark/close" stroke="none" stroke-width="1" fill="none" fill-rule="evenodd">
        <g transform="translate(3.000000, 3.500000)" fill="#242424">
            <rect transform="translate(6.000000, 5.600000) rotate(-45.000000) translate(-6.000000, -5.600000) " x="-1" y="5.04" width="14" height="1.12"></rect>
            <rect transform="translate(6.000000, 5.600000) rotate(45.000000) translate(-6.000000, -5.600000) " x="-1" y="5" width="14" height="1.2"></rect>
        </g>
    </g>
</svg>
)SVG";

// Menu button of a pin: three dots one above the other.
inline const std::string ICON_KEBAP_WHITE = R"SVG(<?xml version="1.0" encoding="UTF-8"?>
<svg width="18px" height="18px" viewBox="0 0 18 18" version="1.1" xmlns="http://www.w3.org/2000/svg">
    <title>icon/18/white/kebap</title>
    <g id="icon/18/white/kebap" stroke="none" stroke-width="1" fill="none" fill-rule="evenodd">
        <g transform="translate(7.500000, 2.000000)" fill="#FFFFFF">
            <circle cx="1.5" cy="1.5" r="1.5"></circle>
            <circle cx="1.5" cy="7" r="1.5"></circle>
            <circle cx="1.5" cy="12.5" r="1.5"></circle>
        </g>
    </g>
</svg>
)SVG";

// Comment button of the coding pop-up: a speech bubble drawn in white lines.
inline const std::string ICON_COMMENT_WHITE = R"SVG(<?xml version="1.0" encoding="UTF-8"?>
<svg width="18px" height="18px" viewBox="0 0 18 18" version="1.1" xmlns="http://www.w3.org/2000/svg">
    <title>icon/18/white/comment</title>
    <g display="none">
        <rect x="-2.75" y="-2.15" width="23.5" height="22.3" fill="#000000" stroke="#FFFFFF"></rect>
    </g>
    <g transform="translate(0.018000, -0.107000)" fill="none" stroke="#ffffff" stroke-linecap="round" stroke-linejoin="round">
        <path d="M4.85,10.22 A5.39,5.39 0 1 1 13.08,10.28" stroke-width="1"></path>
        <line x1="6.18" y1="4.8" x2="11.78" y2="4.8" stroke-width="1"></line>
        <line x1="6.83" y1="6.8" x2="11.13" y2="6.8" stroke-width="0.909"></line>
        <line x1="6.13" y1="8.9" x2="11.83" y2="8.9" stroke-width="1"></line>
        <polyline points="4.85 10.22 8.78 16.04 13.08 10.28" stroke-width="1"></polyline>
    </g>
</svg>
)SVG";

// Delete button of the coding pop-up: a waste bin.
inline const std::string ICON_DELETE_RED = R"SVG(<?xml version="1.0" encoding="UTF-8"?>
<svg width="18px" height="18px" viewBox="0 0 18 18" version="1.1" xmlns="http://www.w3.org/2000/svg">
    <title>icon/18/red/delete</title>
    <g id="icon/18/red/delete" stroke="none" stroke-width="1" fill="none" fill-rule="evenodd">
        <g transform="translate(2.000000, 1.000000)" fill="#FF1954" fill-rule="nonzero">
            <rect x="0" y="2" width="14" height="1"></rect>
            <path d="M4,0 L10,0 L10,2 L9,2 L9,1 L5,1 L5,2 L4,2 Z"></path>
            <path d="M1,3 L13,3 L13,14 C13,15.1045695 12.1045695,16 11,16 L3,16 C1.8954305,16 1,15.1045695 1,14 L1,3 Z M2,3 L2,14 C2,14.5522847 2.44771525,15 3,15 L11,15 C11.5522847,15 12,14.5522847 12,14 L12,3 L2,3 Z"></path>
        </g>
    </g>
</svg>
)SVG";

// Toggled image of the hide button of the filter panels: an arrow pointing right.
inline const std::string ICON_ARROW_GREY = R"SVG(<?xml version="1.0" encoding="UTF-8"?>
<svg width="18px" height="18px" viewBox="0 0 18 18" version="1.1" xmlns="http://www.w3.org/2000/standardSvg">
    <title>icon/18/grey/arrow</title>
    <g id="icon/18/grey/arrow" stroke="none" stroke-width="1" fill="none" fill-rule="evenodd">
        <polygon fill="#83888B" transform="translate(9.000000, 9.500000) rotate(90.000000) translate(-9.000000, -9.500000) " points="9 4.5 14.5 14.5 3.5 14.5"></polygon>
    </g>
</svg>
)SVG";

// Normal image of the hide button of the filter panels: an arrow pointing down.
inline const std::string ICON_ARROW_OPEN_GREY = R"SVG(<?xml version="1.0" encoding="UTF-8"?>
<svg width="18px" height="18px" viewBox="0 0 18 18" version="1.1" xmlns="http://www.w3.org/2000/standardSvg">
    <title>icon/18/grey/arrow-open</title>
    <g id="icon/18/grey/arrow-open" stroke="none" stroke-width="1" fill="none" fill-rule="evenodd">
        <polygon fill="#83888B" transform="translate(9.000000, 9.500000) rotate(180.000000) translate(-9.000000, -9.500000) " points="9 5 15 14 3 14"></polygon>
    </g>
</svg>
)SVG";
