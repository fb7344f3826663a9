#pragma once
// Small stateless helpers shared by the widgets, panels, dialogs and
// exporters: colour arithmetic, window-tree queries, event binding over a
// window tree, focus movement, synthetic key input, display geometry,
// bordered rectangles, text fitted into a width, and the check of a file the
// user chose.
#include <wx/colour.h>
#include <wx/dc.h>
#include <wx/event.h>
#include <wx/gdicmn.h>
#include <wx/string.h>
#include <wx/window.h>

#include <boost/shared_ptr.hpp>

#include <list>
#include <vector>

class wxGraphicsContext;
class Code;
class Memoable;

class GuiUtils {
public:
    GuiUtils() = delete;

    // --- Colours --------------------------------------------------------

    // 0.2126 r + 0.7152 g + 0.0722 b on the 0 … 255 channels. Inline, like
    // the dark test below, so that the icon renderer of the core library can
    // use the same rule.
    static double calcRealtiveLuminance(double r, double g, double b) { return 0.2126 * r + 0.7152 * g + 0.0722 * b; }
    // Dark: the luminance is below 128 (128 itself is light).
    static bool isDarkClr(double r, double g, double b) { return calcRealtiveLuminance(r, g, b) < 128.0; }
    static bool isDarkClr(const wxColour& colour);
    // Each channel minus (plus) the amount, modulo 256; alpha 255.
    static wxColour makeDarker(const wxColour& colour, int amount);
    static wxColour makeLighter(const wxColour& colour, int amount);
    // The colour of a control under the pointer: a dark colour lifted to
    // channel × 0.4 + 153, a light one darkened to channel × 0.8.
    static wxColour getHoverClr(const wxColour& colour);
    // 0xRRGGBB, alpha ignored.
    static int wxColourToInt(const wxColour& colour);
    // The contrast ratio of two colours, 1 (equal) to 21 (black and white):
    // (L1 + 0.05) / (L2 + 0.05) over the relative luminances of the
    // linearised sRGB channels, the lighter one above. Alpha ignored.
    static double contrastRatio(const wxColour& a, const wxColour& b);
    // `preferred` when it contrasts at least `minimum` with every colour of
    // `against` (invalid ones are left out); otherwise the grey whose
    // smallest contrast with them is largest.
    static wxColour contrastingColour(const wxColour& preferred, const std::vector<wxColour>& against,
                                      double minimum = 3.0);

    // --- Geometry and window tree -----------------------------------------

    // Euclidean distance of two points, truncated toward zero.
    static int getDistance(const wxPoint& a, const wxPoint& b);
    // The centre of the primary display, or of the display under the pointer.
    static wxPoint getDisplayCentre(bool primary);
    // The top-left point at which a window of `size` is centred on that display.
    static wxPoint getDisplayCentre(const wxSize& size, bool primary);
    // True when the window and every ancestor up to the top are shown.
    static bool isHierarchicalVisible(wxWindow* window);

    // True when both are set and parent is child itself or one of its ancestors.
    static bool isChildOf(wxWindow* parent, wxWindow* child);

    // The nearest window of type T on the way from window itself up through
    // its ancestors, or null. With onlyShown the walk gives up (null) at the
    // first window on the way that is not shown.
    template <typename T>
    static T* getNearestWindow(wxWindow* window, bool onlyShown) {
        for (wxWindow* w = window; w; w = w->GetParent()) {
            if (onlyShown && !w->IsShown()) return nullptr;
            if (T* found = dynamic_cast<T*>(w)) return found;
        }
        return nullptr;
    }

    // Lays out `levels` ancestors above the window (top-level windows are
    // never laid out) and refreshes the window reached.
    static void ReLayoutParent(wxWindow* window, int levels);
    // Binds the event type for the id on root and every window below it
    // (depth first, each window before its children) to method on handler.
    static void connectRecursive(wxWindow* handler, wxWindow* root, int id, int eventType,
                                 void (wxEvtHandler::*method)(wxEvent&));
    // Moves the focus to the element after (before) the one that holds it,
    // wrapping at both ends; the first (last) element when none holds it.
    static void navigateFocus(wxWindowList* list, bool forward);

    // --- Keyboard ---------------------------------------------------------

    // Has the handler process, at once, a character event for the code.
    static void emulateKeyPressed(wxEvtHandler* handler, int code);
    // The decimal number spelt by the numeric-keypad digits of the list (other
    // codes skipped; no digits give 0).
    static int createKeyCodeOfNumpadCombination(std::list<int>& keys);

    // --- Drawing ----------------------------------------------------------

    // Each character in a cell of the context's average character width.
    static void drawMonoSpaceTextPerChar(wxDC* dc, const wxString& text, const wxPoint& pos);
    // Fills the rectangle and draws a border on the sides given as direction
    // flags (wxTOP, wxBOTTOM, wxLEFT, wxRIGHT; 0 for none). An invalid fill
    // gives no fill, the null colour no outline of the fill; an invalid border
    // colour draws no border.
    static void drawBorderedRectangle(wxDC* dc, const wxRect& rect, const wxColour& fill, const int& sides,
                                      const wxColour& borderColour, const int& borderWidth);
    // The same on a graphics context, over the rectangle grown by one pixel.
    static void drawBorderedRectangle(wxGraphicsContext* gc, const wxRect& rect, const wxColour& fill,
                                      const int& sides, const wxColour& borderColour, const int& borderWidth);

    // --- Texts ------------------------------------------------------------

    // The text shortened with an ellipsis ("…") at its end, or with cutFront
    // at its beginning, so that it fits into maxWidth pixels in the context's
    // current font; it is cut only between visible characters, and a text of
    // one visible character is never cut. size receives the width of the
    // result and the context's character height.
    static wxString cutStringToLength(wxDC& dc, const wxString& text, int maxWidth, wxSize& size, bool cutFront);
    // The font, font itself or a smaller copy of it, in which the one-line
    // text is at most maxWidth pixels long; never below six points (or the
    // font's own size when that is smaller), where a text may stay longer.
    // Leaves the result set on the context; extent receives its size.
    static wxFont fitFontToWidth(wxDC& dc, const wxString& text, const wxFont& font, int maxWidth, wxSize& extent);
    // The label of a code in a width-limited place: the name cut at its end
    // when it alone is too wide; otherwise as much of the parents' path as
    // fits (cut at its end) followed by the whole name. Sets the font on the
    // context, which keeps it; size receives the label's width and the
    // character height.
    static wxString getSnippedCodeLabel(wxDC* dc, boost::shared_ptr<Code> code, const wxFont& font, int maxWidth,
                                        wxSize& size);
    // The tool tip of the comment of a text or code: what it is a comment of,
    // then ": " and the first 160 characters of the memo ("…" when longer).
    static wxString getCommentToolTip(boost::shared_ptr<Memoable> item);

    // --- Files --------------------------------------------------------------

    // True when a file exists at path and is readable; otherwise shows the
    // error over parent (always, without a never-show-again box) and returns
    // false.
    static bool checkFileExistenceWithGuiErrorNotification(wxWindow* parent, const wxString& path);
};
