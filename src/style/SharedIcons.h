#pragma once
// The program's SVG icons: complete SVG 1.1 documents in UTF-8, 18 by 18
// pixels unless named otherwise, turned into bitmaps by the image resources.
// Each names itself "icon/<size>/<colour>/<shape>" in its title and in the id
// of the group holding its shapes; an icon drawn in several colours has one
// shape. The two arrows declare a default namespace other than the standard
// SVG one; the renderer ignores namespaces, so they draw all the same.
#include <string>

namespace vnicons {

const std::string SVG_NAMESPACE = "http://www.w3.org/2000/svg";

// The document around the shapes: `groupAttributes` go on the named group.
inline std::string svgIcon(int size, const std::string& colourName, const std::string& shape,
                           const std::string& groupAttributes, const std::string& shapes,
                           const std::string& xmlns = SVG_NAMESPACE) {
    const std::string s = std::to_string(size);
    const std::string name = "icon/" + s + "/" + colourName + "/" + shape;
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg width=\"" + s + "px\" height=\"" + s +
           "px\" viewBox=\"0 0 " + s + " " + s + "\" version=\"1.1\" xmlns=\"" + xmlns + "\">\n    <title>" +
           name + "</title>\n    <g id=\"" + name + "\" " + groupAttributes + ">\n" + shapes + "    </g>\n</svg>\n";
}

// A cross of two bars.
inline std::string closeIcon(const std::string& colourName, const std::string& colour) {
    return svgIcon(18, colourName, "close", "stroke=\"none\" stroke-width=\"1\" fill=\"none\" fill-rule=\"evenodd\"",
                   "        <g transform=\"translate(3.000000, 3.500000)\" fill=\"" + colour + "\">\n"
                   R"SVG(            <rect transform="translate(6.000000, 5.600000) rotate(-45.000000) translate(-6.000000, -5.600000) " x="-1" y="5.04" width="14" height="1.12"></rect>
            <rect transform="translate(6.000000, 5.600000) rotate(45.000000) translate(-6.000000, -5.600000) " x="-1" y="5" width="14" height="1.2"></rect>
        </g>
)SVG");
}

// A pencil pointing to the lower left: one filled outline (body, tip and the
// line that sets the tip off).
inline std::string pencilIcon(const std::string& colourName, const std::string& colour) {
    return svgIcon(18, colourName, "pencil", "stroke=\"none\" stroke-width=\"1\" fill=\"none\" fill-rule=\"evenodd\"",
                   "        <g transform=\"translate(2.000000, 1.000000)\" fill=\"" + colour +
                       "\" fill-rule=\"evenodd\">\n"
                   R"SVG(            <path d="M10.5,0.8 L14.2,4.5 L4.6,14.1 L0,15 L0.9,10.4 L10.5,0.8 Z M10.5,2.2 L9.4,3.3 L11.7,5.6 L12.8,4.5 L10.5,2.2 Z M8.7,4 L1.8,10.9 L1.3,13.7 L4.1,13.2 L11,6.3 L8.7,4 Z"></path>
        </g>
)SVG");
}

// A waste bin with lid and handle.
inline std::string deleteIcon(const std::string& colourName, const std::string& colour) {
    return svgIcon(18, colourName, "delete", "stroke=\"none\" stroke-width=\"1\" fill=\"none\" fill-rule=\"evenodd\"",
                   "        <g transform=\"translate(2.000000, 1.000000)\" fill=\"" + colour +
                       "\" fill-rule=\"nonzero\">\n"
                   R"SVG(            <rect x="0" y="2" width="14" height="1"></rect>
            <path d="M4,0 L10,0 L10,2 L9,2 L9,1 L5,1 L5,2 L4,2 Z"></path>
            <path d="M1,3 L13,3 L13,14 C13,15.1045695 12.1045695,16 11,16 L3,16 C1.8954305,16 1,15.1045695 1,14 L1,3 Z M2,3 L2,14 C2,14.5522847 2.44771525,15 3,15 L11,15 C11.5522847,15 12,14.5522847 12,14 L12,3 L2,3 Z"></path>
        </g>
)SVG");
}

// A grey triangle turned by the angle.
inline std::string arrowIcon(const std::string& shape, const std::string& angle, const std::string& points) {
    return svgIcon(18, "grey", shape, "stroke=\"none\" stroke-width=\"1\" fill=\"none\" fill-rule=\"evenodd\"",
                   "        <polygon fill=\"#83888B\" transform=\"translate(9.000000, 9.500000) rotate(" + angle +
                       ") translate(-9.000000, -9.500000) \" points=\"" + points + "\"></polygon>\n",
                   "http://www.w3.org/2000/standardSvg");
}

}  // namespace vnicons

// Close mark of a painted entity in the dark look, and in the light look.
inline const std::string ICON_CLOSE_WHITE = vnicons::closeIcon("white", "#FFFFFF");
inline const std::string ICON_CLOSE_DARK = vnicons::closeIcon("dark", "#242424");

// Edit button of the hover tool bars, and edit entry of the code menu.
inline const std::string ICON_PENCIL_WHITE = vnicons::pencilIcon("white", "#FFFFFF");
inline const std::string ICON_PENCIL_DARK = vnicons::pencilIcon("dark", "#242424");

// Delete button of the hover tool bars, and of the coding pop-up.
inline const std::string ICON_DELETE_WHITE = vnicons::deleteIcon("white", "#FFFFFF");
inline const std::string ICON_DELETE_RED = vnicons::deleteIcon("red", "#FF1954");

// New-subcode button of the code tool bar: a white plus, 32 units.
inline const std::string ICON_PLUS_32 = vnicons::svgIcon(32, "white", "plus", "stroke=\"none\" fill=\"#FFFFFF\"",
                                                         R"SVG(        <rect x="15" y="6" width="2" height="20"></rect>
        <rect x="6" y="15" width="20" height="2"></rect>
)SVG");

// New-subcode entry of the code menu: a dark plus.
inline const std::string ICON_PLUS_DARK = vnicons::svgIcon(18, "dark", "plus", "stroke=\"none\" fill=\"#242424\"",
                                                           R"SVG(        <rect x="8.5" y="3" width="1" height="12"></rect>
        <rect x="3" y="8.5" width="12" height="1"></rect>
)SVG");

// Clear entry of the code menu: an eraser.
inline const std::string ICON_ERASER_DARK = vnicons::svgIcon(
    18, "dark", "eraser", "fill=\"none\" stroke=\"#242424\" stroke-width=\"1\" stroke-linejoin=\"round\"",
    R"SVG(        <path d="M10,3 L15.5,8.5 L8.5,15.5 L5.5,15.5 L2.5,12.5 Z"></path>
        <line x1="6" y1="7" x2="11.5" y2="12.5"></line>
        <line x1="8.5" y1="15.5" x2="15.5" y2="15.5"></line>
)SVG");

// Menu button of a pin: three dots one above the other.
inline const std::string ICON_KEBAP_WHITE = vnicons::svgIcon(
    18, "white", "kebap", "stroke=\"none\" stroke-width=\"1\" fill=\"none\" fill-rule=\"evenodd\"",
    R"SVG(        <g transform="translate(7.500000, 2.000000)" fill="#FFFFFF">
            <circle cx="1.5" cy="1.5" r="1.5"></circle>
            <circle cx="1.5" cy="7" r="1.5"></circle>
            <circle cx="1.5" cy="12.5" r="1.5"></circle>
        </g>
)SVG");

// Hide button of the filter panels: toggled, an arrow pointing right;
// normal, an arrow pointing down.
inline const std::string ICON_ARROW_GREY = vnicons::arrowIcon("arrow", "90.000000", "9 4.5 14.5 14.5 3.5 14.5");
inline const std::string ICON_ARROW_OPEN_GREY = vnicons::arrowIcon("arrow-open", "180.000000", "9 5 15 14 3 14");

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
