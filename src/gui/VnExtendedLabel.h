#pragma once
// Self-painted labels on plain windows.
//
// VnExtendedLabel draws its text with a font of the font registry, on one
// line or wrapped over at most maxLines lines, a single line vertically
// centred in `height`, with optional hovered and focused colours, optional
// keyboard focus and an optional transparent background; the text may differ
// per element style.
//
// VnVerticalLabel draws one line turned by 90 degrees, reading from bottom to
// top, centred across its width.
#include <wx/colour.h>
#include <wx/window.h>

#include "Fonts.h"
#include "gui/DrawingSupport.h"
#include "gui/PPISupport.h"
#include "style/BaseSize.h"

class VnExtendedLabel : public wxWindow, public PPISupport, public DrawingSupport {
public:
    VnExtendedLabel(wxWindow* parent, const wxString& text);
    ~VnExtendedLabel() override;

    bool AcceptsFocus() const override { return focusable; }
    wxSize DoGetBestSize() const override;
    void draw() override;
    // Repaints after every rescale.
    void updateSizes() override;

    // A new text (for every element style); re-measured and repainted after
    // the current event.
    void setLabel(const wxString& text);
    void setLabel(const BaseSize<wxString>& text);
    const wxString& getText() const { return *text; }
    // A font whose size depends on the element style subscribes the label to
    // element-style changes; nothing is repainted.
    void setFont(FontName name);
    FontName getFontName() const { return font; }
    void setTextColor(const wxColour& colour) { textColor = colour; }
    void setTextColorHovered(const wxColour& colour) { textColorHovered = colour; }
    void setTextColorFocused(const wxColour& colour) { textColorFocused = colour; }
    const wxColour& getTextColor() const { return textColor; }
    void setMultiline(bool on) { multiline = on; }
    void setMaxLines(int lines) { maxLines = lines; }
    // maxLines = 20; multi-line drawing itself is switched on by setMultiline.
    void enableMultiLine() { maxLines = 20; }
    void setExpandedBySizer(bool on) { expandedBySizer = on; }
    void setHeightBase(const BaseSize<int>& size) { updateScalableSize(height, size); }
    void setFocusable(bool on);
    void enableHover() { hoverEnabled = true; }
    // The first call makes the background transparent.
    void enableTransparency();
    void enableAlignmentFix() {}
    // Lays the text out for the width size.x on dc, draws it unless
    // measureOnly, and returns the laid-out size.
    wxSize renderLabel(wxDC* dc, bool measureOnly, const wxSize& size) const;
    void drawNormalBackground(wxDC& dc) const;
    // The colour the next paint uses for the text.
    wxColour determineTextColor() const;
    bool isHovered() const { return hovered; }

protected:
    void onSize(wxSizeEvent& event);
    void onEnter(wxMouseEvent& event);
    void onLeave(wxMouseEvent& event);
    void onFocus(wxFocusEvent& event);
    // The common text layout: measure, centre one line in `height`, wrap at width.
    wxSize layout(wxDC* dc, bool measureOnly, int width) const;

    FontName font = TEXT_FONT_BOLD;
    wxString* text = nullptr;
    wxColour textColor;
    wxColour textColorHovered;
    wxColour textColorFocused;
    bool multiline = false;
    bool transparent = false;
    bool expandedBySizer = false;
    int maxLines = 20;
    int* height = nullptr;
    bool hovered = false;
    bool focusable = false;
    bool hoverEnabled = false;
    bool focusHandlersBound = false;
};

class VnVerticalLabel : public wxWindow, public PPISupport {
public:
    VnVerticalLabel(wxWindow* parent, const wxString& text);
    VnVerticalLabel(wxWindow* parent, const BaseSize<wxString>& text);

    wxSize DoGetBestSize() const override;
    // Copies the current text into the window's own label.
    void updateSizes() override;

    // Shows at the next repaint that another cause brings.
    void setLabel(const wxString& text);
    void setLabel(const BaseSize<wxString>& text);
    void setFont(FontName name);
    void setTextColor(const wxColour& colour) { textColor = colour; }
    const wxString& getText() const { return *text; }
    // Draws the turned text on dc, over the window's size.
    void paint(wxDC& dc);

protected:
    void onPaint(wxPaintEvent& event);

    FontName font = TEXT_FONT_BOLD;
    wxColour textColor;
    wxString* text = nullptr;
    int* width = nullptr;

private:
    void construct(const BaseSize<wxString>& text);
};
