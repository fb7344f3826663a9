/*
 * Draws text labels as windows of their own: one horizontal, optionally over several lines and
 * with hover and focus colours, and one that runs bottom to top. Both keep their text as a
 * scalable string, measure it on the silent context outside painting, and look the font up by name
 * at each measurement and paint. In the horizontal label, measuring and drawing share one layout
 * routine, so the height found on a resize matches what is painted. Hover and focus events only
 * request a repaint; the colour is chosen while drawing.
 */
#include "gui/VnExtendedLabel.h"

#include <wx/dcclient.h>

#include <algorithm>

#include "gui/PaintNow.h"
#include "style/SharedStyle.h"
#include "utils/gui/GuiUtils.h"

// --- VnExtendedLabel -------------------------------------------------------------

VnExtendedLabel::VnExtendedLabel(wxWindow* parent, const wxString& label)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0), PPISupport(this) {
    bindPainting(this);
    text = addScalableString(BaseSize<wxString>(label));
    textColor = CLR_TEXT;
    textColorHovered = CLR_WHITE_TEXT;
    textColorFocused = CLR_TEXT;
    // Zero means no height of its own: the text then starts at the top and the best height is that
    // of one line.
    height = addScalableSize(BaseSize<int>(0));
    SetLabel(label);
    // The system no longer erases the background with this style, so draw has to fill it before
    // the text.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    if (parent) SetBackgroundColour(parent->GetBackgroundColour());
    activateSilentDC();
    updatePPI();
    Bind(wxEVT_SIZE, &VnExtendedLabel::onSize, this);
    Bind(wxEVT_ENTER_WINDOW, &VnExtendedLabel::onEnter, this);
    Bind(wxEVT_LEAVE_WINDOW, &VnExtendedLabel::onLeave, this);
}

VnExtendedLabel::~VnExtendedLabel() = default;

wxSize VnExtendedLabel::layout(wxDC* dc, bool measureOnly, int width) const {
    if (!dc) return wxSize(0, 0);
    if (wxFont* f = Fonts::getFont(font)) dc->SetFont(*f);
    const wxSize oneLine = dc->GetTextExtent(*text);
    // Centres a single line when the label has a larger height: height 40 and a line of 16 start
    // at 12. With several lines the first one starts at this same offset.
    const int y = *height > oneLine.y ? (*height - oneLine.y) / 2 : 0;
    const int lines = multiline ? maxLines : 1;
    auto* self = const_cast<VnExtendedLabel*>(this);
    return self->drawText(dc, measureOnly, *text, wxPoint(0, y), width, lines);
}

wxSize VnExtendedLabel::renderLabel(wxDC* dc, bool measureOnly, const wxSize& size) const {
    // The layout draws on the current context: make it the given one meanwhile.
    auto* self = const_cast<VnExtendedLabel*>(this);
    wxDC* saved = self->currentDc;
    if (!measureOnly) self->currentDc = dc;
    // One pixel more than the given width, so a text exactly as wide as the label still has room:
    // 80 becomes 81. The other callers that lay out at the label's real width do the same.
    const wxSize result = layout(dc, measureOnly, size.x + 1);
    self->currentDc = saved;
    return result;
}

// Hover wins over focus. The pointer state is tracked even with hovering switched off, so both
// flags are tested here.
wxColour VnExtendedLabel::determineTextColor() const {
    if (hovered && hoverEnabled) return textColorHovered;
    if (HasFocus()) return textColorFocused;
    return textColor;
}

void VnExtendedLabel::drawNormalBackground(wxDC& dc) const {
    dc.SetBrush(wxBrush(GetBackgroundColour(), wxBRUSHSTYLE_SOLID));
    // Without this the rectangle would be outlined with whatever pen the context holds.
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.DrawRectangle(wxRect(wxPoint(0, 0), GetClientSize()));
}

void VnExtendedLabel::draw() {
    wxDC* dc = getCurrentDC();
    if (!dc) return;
    if (!transparent) drawNormalBackground(*dc);
    dc->SetTextForeground(determineTextColor());
    layout(dc, false, GetSize().x + 1);
}

wxSize VnExtendedLabel::DoGetBestSize() const {
    wxDC* dc = getSilentDc();
    if (!dc) return wxSize(0, std::max(*height, 0));
    // Measures at a fixed narrow width instead of the text's full length, which the branch below
    // reports.
    if (expandedBySizer) return layout(dc, true, 21);
    if (wxFont* f = Fonts::getFont(font)) dc->SetFont(*f);
    const wxSize oneLine = dc->GetTextExtent(*text);
    // The height is a minimum, not a limit: 0 with a line of 16 gives 16, 40 gives 40.
    return wxSize(oneLine.x, std::max(*height, oneLine.y));
}

void VnExtendedLabel::updateSizes() { Refresh(); }

void VnExtendedLabel::setLabel(const wxString& label) { setLabel(BaseSize<wxString>(label)); }

void VnExtendedLabel::setLabel(const BaseSize<wxString>& label) {
    updateScalableString(text, label);
    // wxWidgets caches the best size, so sizers would keep using the old text's extent without
    // this.
    InvalidateBestSize();
    // Queued rather than sent at once; onSize then measures a multiline text again and repaints.
    SendSizeEvent(wxSEND_EVENT_POST);
}

void VnExtendedLabel::setFont(FontName name) {
    font = name;
    if (Fonts::getInstance()->getFontBase(name).getBaseSize().isStyled()) enableElementStyleAutoUpdate(false);
}

void VnExtendedLabel::setFocusable(bool on) {
    focusable = on;
    // Bound once and kept: a label that is not focusable receives no focus
    // events (and onFocus ignores stray ones).
    if (on && !focusHandlersBound) {
        Bind(wxEVT_SET_FOCUS, &VnExtendedLabel::onFocus, this);
        Bind(wxEVT_KILL_FOCUS, &VnExtendedLabel::onFocus, this);
        focusHandlersBound = true;
    }
}

void VnExtendedLabel::enableTransparency() {
    // A second call changes nothing, so a background colour set since the first one survives.
    if (transparent) return;
    transparent = true;
    SetWindowStyle(wxTRANSPARENT_WINDOW);
    SetBackgroundColour(wxColour(0, 0, 0, 255));
}

void VnExtendedLabel::onSize(wxSizeEvent& event) {
    event.Skip();
    if (multiline) {
        const int h = layout(getSilentDc(), true, event.GetSize().x + 1).y;
        // Setting the height raises another size event. The comparison ends the cycle: at height
        // 16 with 48 needed it resizes once, and the next event finds 48. A minimum width of -1
        // keeps the current width.
        if (GetSize().y != h) SetSize(wxDefaultCoord, wxDefaultCoord, GetMinSize().x, h, wxSIZE_USE_EXISTING);
    }
    Refresh(true);
    vn::paintNow(this);
}

void VnExtendedLabel::onEnter(wxMouseEvent&) {
    hovered = true;
    Refresh();
}

void VnExtendedLabel::onLeave(wxMouseEvent&) {
    hovered = false;
    Refresh();
}

void VnExtendedLabel::onFocus(wxFocusEvent& event) {
    // Runs for gaining and losing the focus alike, since the text colour depends on it both ways.
    if (focusable) Refresh();
    event.Skip();
}

// --- VnVerticalLabel ---------------------------------------------------------------

VnVerticalLabel::VnVerticalLabel(wxWindow* parent, const wxString& label)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0), PPISupport(this) {
    construct(BaseSize<wxString>(label));
    SetLabel(label);
    activateSilentDC();
    updatePPI();
    Bind(wxEVT_PAINT, &VnVerticalLabel::onPaint, this);
}

VnVerticalLabel::VnVerticalLabel(wxWindow* parent, const BaseSize<wxString>& label)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0), PPISupport(this) {
    construct(label);
    activateSilentDC();
    updatePPI();
    Bind(wxEVT_PAINT, &VnVerticalLabel::onPaint, this);
}

// Has to run before anything measures or paints: both read the text and width registered here
// without a null check.
void VnVerticalLabel::construct(const BaseSize<wxString>& label) {
    textColor = CLR_TEXT;
    text = addScalableString(label);
    width = addScalableSize(SIZE_BAR_HEIGHT);
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    if (GetParent()) SetBackgroundColour(GetParent()->GetBackgroundColour());
}

wxSize VnVerticalLabel::DoGetBestSize() const {
    wxDC* dc = getSilentDc();
    if (!dc) return wxSize(*width, 0);
    if (wxFont* f = Fonts::getFont(font)) dc->SetFont(*f);
    // The axes are swapped: the text's length becomes the window's height, while the width is the
    // scaled bar size whatever the text.
    return wxSize(*width, dc->GetTextExtent(*text).x);
}

void VnVerticalLabel::updateSizes() { SetLabel(*text); }

void VnVerticalLabel::setLabel(const wxString& label) {
    updateScalableString(text, BaseSize<wxString>(label));
    SetLabel(label);
}

// Leaves the window's own label alone; updateSizes copies the current text there. Painting reads
// the scalable string, not that label.
void VnVerticalLabel::setLabel(const BaseSize<wxString>& label) { updateScalableString(text, label); }

void VnVerticalLabel::setFont(FontName name) {
    font = name;
    if (Fonts::getInstance()->getFontBase(name).getBaseSize().isStyled()) enableElementStyleAutoUpdate(false);
}

void VnVerticalLabel::paint(wxDC& dc) {
    const wxSize size = GetSize();
    GuiUtils::drawBorderedRectangle(&dc, wxRect(wxPoint(0, 0), GetClientSize()), GetBackgroundColour(), 0,
                                    wxNullColour, 0);
    dc.SetTextForeground(textColor);
    wxSize extent;
    // A text longer than the window is high is drawn smaller rather than cut
    // off at the top, where it keeps a pixel free.
    if (wxFont* f = Fonts::getFont(font))
        GuiUtils::fitFontToWidth(dc, *text, *f, size.y - 2, extent);
    else
        extent = dc.GetTextExtent(*text);
    // The text is turned a quarter counter-clockwise, so it starts at the bottom edge and its
    // height lies across the window. A width of 24 and a text height of 14 put it at x = 5.
    dc.DrawRotatedText(*text, (size.x - extent.y) / 2, size.y, 90.0);
}

void VnVerticalLabel::onPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    paint(dc);
}
