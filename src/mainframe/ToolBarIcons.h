/*
 * Builds each tool bar icon as a complete SVG document held in a string. The accessors hand their
 * shapes to icon() and keep the result in a function-local static, so the text is assembled on the
 * first call and every later call returns a reference to the same string. undo() and redo() both
 * read UNDO_SHAPES, so their first call must come after that constant is initialized.
 */
#pragma once
// The eight icons of the main tool bar: white shapes without stroke in one
// even-odd group, 32 by 32 (undo and redo 41 by 32). Each names itself
// "icon/32/<shape>" in its title.
#include <string>

namespace toolbaricons {

// The width goes into both the size and the viewBox, so one drawing unit is one pixel: 41 gives
// "41px" and "0 0 41 32". The arguments are inserted unescaped, so they must already be valid SVG
// text, and the shapes must end with their own newline.
inline std::string icon(const std::string& shape, int width, const std::string& shapes) {
    const std::string w = std::to_string(width);
    const std::string name = "icon/32/" + shape;
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg width=\"" + w +
           "px\" height=\"32px\" viewBox=\"0 0 " + w +
           " 32\" version=\"1.1\" xmlns=\"http://www.w3.org/2000/svg\">\n    <title>" + name +
           "</title>\n    <g id=\"" + name + "\" stroke=\"none\" fill=\"#FFFFFF\" fill-rule=\"evenodd\">\n" + shapes +
           "    </g>\n</svg>\n";
}

// The undo arrow: a hook from the right bending over to an arrow head on the left.
inline const std::string UNDO_SHAPES =
    "        <path d=\"M13,6 L4,13.5 L13,21 L13,16.5 L24,16.5 C29.5,16.5 33,19.5 33,24 C33,25.5 32.6,26.8 "
    "31.8,28 C35,26.4 37,23.4 37,19.8 C37,14.3 32.5,10.5 25,10.5 L13,10.5 Z\"></path>\n";

// The bars start 9 units apart, and the last ends at 26, which leaves 6 units free above and
// below.
inline const std::string& hamburger() {
    static const std::string svg = icon("hamburger", 32,
                                        "        <rect x=\"3\" y=\"6\" width=\"26\" height=\"2\"></rect>\n"
                                        "        <rect x=\"3\" y=\"15\" width=\"26\" height=\"2\"></rect>\n"
                                        "        <rect x=\"3\" y=\"24\" width=\"26\" height=\"2\"></rect>\n");
    return svg;
}

// The second subpath lies inside the outline, so the even-odd rule cuts it out as the open front.
inline const std::string& folder() {
    static const std::string svg =
        icon("folder", 32,
             "        <g transform=\"translate(2, 4)\">\n"
             "            <path d=\"M0,2 C0,0.9 0.9,0 2,0 L9,0 L12,3 L24,3 C25.1,3 26,3.9 26,5 L26,8 L24,8 L24,5 "
             "L11.2,5 L8.2,2 L2,2 L2,20.5 L5.5,10 L28,10 L23.5,24 L0,24 Z M7,12 L2.7,22 L22,22 L25.3,12 Z\"></path>\n"
             "        </g>\n");
    return svg;
}

// Nested subpaths alternate between paint and gap: the point (6,14) lies inside the outer edge,
// the inner edge and the lower frame, three outlines, and is therefore painted.
inline const std::string& save() {
    static const std::string svg =
        icon("save", 32,
             "        <g transform=\"translate(4, 4)\">\n"
             "            <path d=\"M0,0 L19,0 L24,5 L24,24 L0,24 Z M2,2 L2,22 L22,22 L22,5.8 L18.2,2 L17,2 L17,9 "
             "L5,9 L5,2 Z M7,2 L7,7 L15,7 L15,2 Z M14,3 L16,3 L16,9 L14,9 Z M5,13 L19,13 L19,22 L17,22 L17,15 "
             "L7,15 L7,22 L5,22 Z\"></path>\n"
             "        </g>\n");
    return svg;
}

// The name differs from the icon's because export is a C++ keyword.
inline const std::string& exportIcon() {
    static const std::string svg =
        icon("export", 32,
             "        <g transform=\"translate(4, 3)\">\n"
             "            <path d=\"M0,6 L10,6 L10,8 L2,8 L2,24 L20,24 L20,15 L22,15 L22,26 L0,26 Z\"></path>\n"
             "            <path d=\"M15,0 L24,0 L24,9 L22,9 L22,3.4 L11.7,13.7 L10.3,12.3 L20.6,2 L15,2 Z\"></path>\n"
             "            <path d=\"M5,20 L13,20 L13,22 L5,22 Z\"></path>\n"
             "        </g>\n");
    return svg;
}

inline const std::string& undo() {
    static const std::string svg = icon("undo", 41, UNDO_SHAPES);
    return svg;
}

// The undo arrow mirrored about the vertical line through (20.5, 15.5).
inline const std::string& redo() {
    // The scale applies before the translation, so x becomes 41 - x and the arrow tip moves from 4
    // to 37; without the translation the shape would lie left of the viewBox.
    static const std::string svg =
        icon("redo", 41,
             "        <g transform=\"translate(41, 0) scale(-1, 1)\">\n    " + UNDO_SHAPES + "        </g>\n");
    return svg;
}

// The 16 by 24 ribbon is centred by the shift of (8, 4).
inline const std::string& memo() {
    static const std::string svg = icon("memo", 32,
                                        "        <g transform=\"translate(8, 4)\">\n"
                                        "            <path d=\"M0,0 L16,0 L16,24 L8,18 L0,24 Z M2,2 L2,20 L8,15.5 "
                                        "L14,20 L14,2 Z\"></path>\n"
                                        "        </g>\n");
    return svg;
}

// Ring and handle share one contour; the inner circle of radius 8 leaves a rim 2 units thick.
inline const std::string& magnifyingGlass() {
    static const std::string svg =
        icon("magnifying-glass", 32,
             "        <g transform=\"translate(4, 4)\">\n"
             "            <path d=\"M10,0 C15.5,0 20,4.5 20,10 C20,12.4 19.2,14.5 17.8,16.2 L24,22.4 L22.4,24 "
             "L16.2,17.8 C14.5,19.2 12.4,20 10,20 C4.5,20 0,15.5 0,10 C0,4.5 4.5,0 10,0 Z M10,2 C5.6,2 2,5.6 2,10 "
             "C2,14.4 5.6,18 10,18 C14.4,18 18,14.4 18,10 C18,5.6 14.4,2 10,2 Z\"></path>\n"
             "        </g>\n");
    return svg;
}

}  // namespace toolbaricons
