/*
 * Measures and paints two kinds of toggle tab, a flat rectangle and a pill. The constructors
 * register scalable sizes and keep pointers to them, and both measuring and painting read through
 * those pointers at the moment of use, so a rescale needs no copying. The best size comes from the
 * label's width, which each kind widens in its own adaptLabelWidth(). Colours are looked up from
 * the switched state on each paint.
 */
#include "views/SelectorTab.h"

#include <wx/dcclient.h>
#include <wx/dcgraph.h>

#include "Fonts.h"

namespace {
const wxColour DARK(36, 36, 36);
const wxColour ACTIVE_FLAT(71, 71, 71);
const wxColour INACTIVE_TEXT(179, 178, 178);

// A missing or invalid font leaves the DC with the font it already has, so text is still measured
// and drawn.
void useFont(wxDC& dc, const wxFont* font) {
    if (font && font->IsOk()) dc.SetFont(*font);
}
}  // namespace

// --- Flat tab -----------------------------------------------------------------------

SelectorTab::SelectorTab(wxWindow* parent, int id, const wxString& label) : VnGroupedButton(parent, id) {
    labelPadding = addScalableSize(BaseSize<int>(32).small(20).xsmall(16));
    tabHeight = addScalableSize(BaseSize<int>(44).xsmall(32));
    activeTabBackgroundColor = ACTIVE_FLAT;
    inactiveTabBackgroundColor = DARK;
    activeTabTextColor = *wxWHITE;
    inactiveTabTextColor = INACTIVE_TEXT;
    setLabel(label, BUTTON_FONT, wxNullColour);
}

SelectorTab* SelectorTab::create(wxWindow* parent, int id, const wxString& label) {
    auto* tab = new SelectorTab(parent, id, label);
    tab->initialize();
    return tab;
}

void SelectorTab::initialize() { updatePPI(); }

// Sizing runs through const methods, but the measuring DC is set up on first need, hence the
// const_cast. Without a DC the extent is zero and the tab shrinks to its padding.
wxSize SelectorTab::measureLabel() const {
    auto* self = const_cast<SelectorTab*>(this);
    if (!self->getSilentDc()) self->activateSilentDC();
    wxDC* dc = self->getSilentDc();
    if (!dc) return wxSize(0, 0);
    useFont(*dc, Fonts::getFont(determineFont()));
    return dc->GetTextExtent(getLabel());
}

wxSize SelectorTab::DoGetBestSize() const { return wxSize(adaptLabelWidth(measureLabel().x), *tabHeight); }

void SelectorTab::updateSizes() {
    // wxWidgets caches the best size, so without this call layouts would go on using the width
    // from before the rescale.
    InvalidateBestSize();
    VnGroupedButton::updateSizes();
}

FontName SelectorTab::determineFont() const { return MAIN_FONT; }

// Padding counts once per side: a label 100 wide with padding 32 gives a tab 164 wide.
int SelectorTab::adaptLabelWidth(int labelWidth) const { return labelWidth + 2 * *labelPadding; }

wxColour SelectorTab::determineTextColor() const { return isSwitched() ? activeTabTextColor : inactiveTabTextColor; }

wxColour SelectorTab::determineBackgroundColor() const {
    return isSwitched() ? activeTabBackgroundColor : inactiveTabBackgroundColor;
}

void SelectorTab::draw(wxDC* dc, wxGraphicsContext*) {
    if (!dc) return;
    const wxSize size = GetSize();
    useFont(*dc, Fonts::getFont(determineFont()));
    const wxSize text = dc->GetTextExtent(getLabel());
    const wxColour background = determineBackgroundColor();
    dc->SetBrush(wxBrush(background, wxBRUSHSTYLE_SOLID));
    dc->SetPen(*wxTRANSPARENT_PEN);
    dc->SetTextForeground(determineTextColor());
    dc->DrawRectangle(0, 0, size.x, size.y);
    dc->DrawText(getLabel(), (size.x - text.x) / 2, (size.y - text.y) / 2);
}

// --- Pill tab -----------------------------------------------------------------------

SelectiveViewSelectorTab::SelectiveViewSelectorTab(wxWindow* parent, int id, const wxString& label)
    : SelectorTab(parent, id, label) {
    cornerRadius = addScalableSize(BaseSize<int>(22).xsmall(16));
    // The base constructor has already registered a padding, so that entry is changed instead of a
    // second one being added. It can be tiny because the round ends already keep the label off the
    // edges.
    updateScalableSize(labelPadding, BaseSize<int>(1).xsmall(9));
    activeTabBackgroundColor = DARK;
    inactiveTabBackgroundColor = *wxWHITE;
    activeTabTextColor = *wxWHITE;
    inactiveTabTextColor = DARK;
    updatePPI();
}

FontName SelectiveViewSelectorTab::determineFont() const { return FILTER_MAIN_FONT; }

// With radius 22 and padding 1, a label 100 wide gives 100 + 2 + 44 + 2 = 148.
int SelectiveViewSelectorTab::adaptLabelWidth(int labelWidth) const {
    return labelWidth + 2 * *labelPadding + 2 * *cornerRadius + 2;
}

void SelectiveViewSelectorTab::draw(wxDC* dc, wxGraphicsContext*) {
    // Only a window's paint DC is drawn on; it is wrapped for anti-aliasing.
    auto* paintDc = dynamic_cast<wxPaintDC*>(dc);
    if (!paintDc) return;
    wxGCDC gdc(*paintDc);
    const wxSize size = GetSize();
    const int w = size.x;

    const wxFont* font = Fonts::getFont(determineFont());
    const double scale = determineScale();
    if (font && font->IsOk() && scale > 1.0) {
        wxFont scaled(*font);
        // The cast cuts off the fraction: 11 points at scale 1.25 become 13. The text is measured
        // after this, so the centring fits the font really used.
        scaled.SetPointSize(static_cast<int>(font->GetPointSize() * scale));
        gdc.SetFont(scaled);
    } else {
        useFont(gdc, font);
    }
    const wxSize text = gdc.GetTextExtent(getLabel());

    // The white ground goes down first because the circles leave the corners of the tab uncovered.
    gdc.SetBrush(wxBrush(*wxWHITE, wxBRUSHSTYLE_SOLID));
    gdc.SetPen(*wxTRANSPARENT_PEN);
    gdc.DrawRectangle(0, 0, w, size.y);

    const wxColour background = determineBackgroundColor();
    gdc.SetBrush(wxBrush(background, wxBRUSHSTYLE_SOLID));
    gdc.SetPen(wxPen(background, 1, wxPENSTYLE_SOLID));
    gdc.SetTextForeground(determineTextColor());
    const int r = *cornerRadius;
    // Two circles and a bar between their centres make the pill. At width 148 and radius 22 the
    // circles start at 0 and 103, and the bar starts at 22 and is 102 wide.
    gdc.DrawEllipse(0, 0, 2 * r, 2 * r);
    gdc.DrawEllipse(w - 1 - 2 * r, 0, 2 * r, 2 * r);
    gdc.DrawRectangle(r, 0, w - 2 - 2 * r, 2 * r + 1);
    gdc.DrawText(getLabel(), (w - text.x) / 2, (size.y - text.y) / 2);
}
