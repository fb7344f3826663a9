#pragma once
// SVG icons of the hover tool bars and their menus: complete SVG 1.1
// documents in UTF-8, drawn at 18 by 18 pixels (the plus also exists at 32).
#include <string>

// Edit button of the hover tool bars: a pencil pointing to the lower left.
inline const std::string ICON_PENCIL_WHITE = R"SVG(<?xml version="1.0" encoding="UTF-8"?>
<svg width="18px" height="18px" viewBox="0 0 18 18" version="1.1" xmlns="http://www.w3.org/2000/svg">
    <title>icon/18/white/pencil</title>
    <g id="icon/18/white/pencil" fill="none" stroke="#FFFFFF" stroke-width="1" stroke-linejoin="round">
        <path d="M12.5,2.5 L15.5,5.5 L6,15 L2.5,15.5 L3,12 Z"></path>
        <line x1="10.5" y1="4.5" x2="13.5" y2="7.5"></line>
    </g>
</svg>
)SVG";

// Edit entry of the code menu: the same pencil in dark lines.
inline const std::string ICON_PENCIL_DARK = R"SVG(<?xml version="1.0" encoding="UTF-8"?>
<svg width="18px" height="18px" viewBox="0 0 18 18" version="1.1" xmlns="http://www.w3.org/2000/svg">
    <title>icon/18/dark/pencil</title>
    <g id="icon/18/dark/pencil" fill="none" stroke="#242424" stroke-width="1" stroke-linejoin="round">
        <path d="M12.5,2.5 L15.5,5.5 L6,15 L2.5,15.5 L3,12 Z"></path>
        <line x1="10.5" y1="4.5" x2="13.5" y2="7.5"></line>
    </g>
</svg>
)SVG";

// Delete button of the hover tool bars: a waste bin with lid and handle.
inline const std::string ICON_DELETE_WHITE = R"SVG(<?xml version="1.0" encoding="UTF-8"?>
<svg width="18px" height="18px" viewBox="0 0 18 18" version="1.1" xmlns="http://www.w3.org/2000/svg">
    <title>icon/18/white/delete</title>
    <g id="icon/18/white/delete" stroke="none" fill="none" fill-rule="evenodd">
        <g transform="translate(2.000000, 1.000000)" fill="#FFFFFF" fill-rule="nonzero">
            <rect x="0" y="2" width="14" height="1"></rect>
            <path d="M4,0 L10,0 L10,2 L9,2 L9,1 L5,1 L5,2 L4,2 Z"></path>
            <path d="M1,3 L13,3 L13,14 C13,15.1 12.1,16 11,16 L3,16 C1.9,16 1,15.1 1,14 L1,3 Z M2,3 L2,14 C2,14.55 2.45,15 3,15 L11,15 C11.55,15 12,14.55 12,14 L12,3 L2,3 Z"></path>
        </g>
    </g>
</svg>
)SVG";

// New-subcode button of the code tool bar: a white plus, 32 units.
inline const std::string ICON_PLUS_32 = R"SVG(<?xml version="1.0" encoding="UTF-8"?>
<svg width="32px" height="32px" viewBox="0 0 32 32" version="1.1" xmlns="http://www.w3.org/2000/svg">
    <title>icon/32/plus</title>
    <g id="icon/32/plus" stroke="none" fill="#FFFFFF">
        <rect x="15" y="6" width="2" height="20"></rect>
        <rect x="6" y="15" width="20" height="2"></rect>
    </g>
</svg>
)SVG";

// New-subcode entry of the code menu: a dark plus.
inline const std::string ICON_PLUS_DARK = R"SVG(<?xml version="1.0" encoding="UTF-8"?>
<svg width="18px" height="18px" viewBox="0 0 18 18" version="1.1" xmlns="http://www.w3.org/2000/svg">
    <title>icon/18/dark/plus</title>
    <g id="icon/18/dark/plus" stroke="none" fill="#242424">
        <rect x="8.5" y="3" width="1" height="12"></rect>
        <rect x="3" y="8.5" width="12" height="1"></rect>
    </g>
</svg>
)SVG";

// Clear entry of the code menu: an eraser.
inline const std::string ICON_ERASER_DARK = R"SVG(<?xml version="1.0" encoding="UTF-8"?>
<svg width="18px" height="18px" viewBox="0 0 18 18" version="1.1" xmlns="http://www.w3.org/2000/svg">
    <title>icon/18/dark/eraser</title>
    <g id="icon/18/dark/eraser" fill="none" stroke="#242424" stroke-width="1" stroke-linejoin="round">
        <path d="M10,3 L15.5,8.5 L8.5,15.5 L5.5,15.5 L2.5,12.5 Z"></path>
        <line x1="6" y1="7" x2="11.5" y2="12.5"></line>
        <line x1="8.5" y1="15.5" x2="15.5" y2="15.5"></line>
    </g>
</svg>
)SVG";
