#pragma once
// The mix-in through which every self-painted thing draws: windows that paint
// themselves bind their paint event here; painted elements (which are no
// windows) borrow the drawing context of whoever draws them. Offers text in a
// catalogue font, word-wrapped text with a line limit and an ellipsis, filled
// rectangles and bitmaps, all moved by the drawing offset.
//
// A class that replaces draw() hides the two-argument draw(parent, offset);
// call that one as DrawingSupport::draw(parent, offset) or bring it in with a
// using-declaration.
#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/dc.h>
#include <wx/event.h>
#include <wx/gdicmn.h>
#include <wx/string.h>
#include <wx/window.h>

#include <utility>
#include <vector>

#include "Fonts.h"

class VnImageResource;

class DrawingSupport {
public:
    // The result of word wrapping: the pieces with their widths; line breaks
    // are found again while drawing.
    struct TokenInfo {
        std::vector<std::pair<wxString, int>> tokens;
        int height = 0;
        bool truncated = false;
        int lines = 0;
        int width = 0;
        bool ok = false;

        bool isMultiLine() const { return lines > 1; }
        bool isOk() const { return ok; }
    };

    DrawingSupport() = default;
    explicit DrawingSupport(wxWindow* window);
    DrawingSupport(const DrawingSupport&) = delete;
    DrawingSupport& operator=(const DrawingSupport&) = delete;

    // Paints this object; the current drawing context is set meanwhile.
    virtual void draw() = 0;
    virtual ~DrawingSupport();

    // Binds the window's paint event to onPaint (exactly once) and makes the
    // toolkit leave the background to us.
    void bindPainting(wxWindow* window);
    void onPaint(wxPaintEvent& event);

    // Draws this object inside its parent's drawing at the given offset.
    void draw(DrawingSupport* parent, const wxPoint& offset);
    // Takes the parent's current context without drawing.
    void adaptParent(DrawingSupport* parent);
    void beforeDrawing();
    void afterDrawing();
    void cleanUp();
    void drawWithBeforeAfter();

    static wxRect translate(const wxRect& rect, const wxPoint& by) { return wxRect(rect.GetPosition() + by, rect.GetSize()); }
    static wxPoint translate(const wxPoint& point, const wxPoint& by) { return point + by; }

    void enableRetinaTranslation() { halfPixelTranslation = 0.5; }
    void disableRetinaTranslation() { halfPixelTranslation = 0.0; }
    double getRetinaTranslation() const { return halfPixelTranslation; }

    wxDC* getCurrentDC() const { return currentDc; }
    const wxPoint& getDrawingOffset() const { return drawingOffset; }
    void setDrawingOffset(const wxPoint& offset) { drawingOffset = offset; }
    wxWindow* getBoundWindow() const { return boundWindow; }

    // Drawing operations: on the current context, at the coordinates plus the
    // drawing offset.
    void drawText(const wxString& text, FontName font, const wxColour& colour, const wxPoint& at);
    // Centred in a box of the given size whose top left is the drawing offset.
    void drawText(const wxString& text, FontName font, const wxColour& colour, const wxSize& box);
    // The same in the font made smaller where the text would be longer than
    // maxWidth.
    void drawTextFitting(const wxString& text, FontName font, const wxColour& colour, const wxSize& box, int maxWidth);
    // Wrapped to maxWidth (unwrapped below 1), in the context's current font.
    void drawText(const wxString& text, const wxPoint& at, int maxWidth, int maxLines);
    // Measures with dc, and unless measureOnly draws on the current context.
    wxSize drawText(wxDC* dc, bool measureOnly, const wxString& text, const wxPoint& at, int maxWidth,
                    int maxLines);
    // Lays out wrapped pieces; dc measures and cuts, the current context draws.
    wxSize drawText(wxDC* dc, const TokenInfo& info, bool measureOnly, const wxPoint& at);

    // Where the drawing pass puts each piece of a wrapped text, relative to
    // the text's top left; size receives the laid-out size.
    struct PlacedPiece {
        wxString text;
        wxPoint position;
        int width = 0;
    };
    static std::vector<PlacedPiece> placeTokens(wxDC* dc, const TokenInfo& info, wxSize& size);

    // Word wrapping of a text to maxWidth with at most maxLines lines,
    // measured in dc's current font.
    static TokenInfo tokenizeText(wxDC* dc, const wxString& text, int maxWidth, int maxLines);

    void drawRectangle(const wxRect& rect, const wxColour& fill, const wxColour& border);
    void drawRectangle(const wxRect& rect, const wxColour& colour);
    void drawBitmap(VnImageResource* image, const wxSize& size, int opacity, const wxColour& colour,
                    const wxPoint& at, bool forceAlpha);
    void drawBitmap(const wxPoint& at, const wxBitmap& normal, const wxBitmap& highDensity);

protected:
    wxWindow* boundWindow = nullptr;
    bool ownsPaintContext = false;
    double halfPixelTranslation = 0.5;
    wxPoint drawingOffset{0, 0};
    wxDC* currentDc = nullptr;
};
