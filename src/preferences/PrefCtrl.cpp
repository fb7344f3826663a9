#include "preferences/PrefCtrl.h"

#include <wx/dcbuffer.h>

#include "PreferenceManager.h"

namespace {
const BaseSize<int> COLUMN_GAP(20);
}

PrefCtrl::PrefCtrl(wxWindow* parent, int id, wxString caption, PreferenceManager* store, wxString key)
    : wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER),
      PPISupport(this),
      prefManager(store),
      prefKey(std::move(key)) {
    columnGap = addScalableSize(COLUMN_GAP);
    SetBackgroundColour(parent->GetBackgroundColour());
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    captionLabel = new VnLabel(this, caption, false);
    captionLabel->setFont(TEXT_FONT_NORMAL);
    gridSizer = new wxGridSizer(1, 2, 0, 0);
    gridSizer->Add(captionLabel, 0, wxEXPAND | wxALIGN_CENTER_VERTICAL, 0);
    SetSizer(gridSizer, true);
    // Through the virtual slot, so a row's own size handling replaces this one.
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) { onSize(event); });
    Bind(wxEVT_PAINT, &PrefCtrl::onPaint, this);
    updatePPI();
}

void PrefCtrl::updateSizes() {
    if (gridSizer) gridSizer->SetHGap(*columnGap);
}

void PrefCtrl::onSize(wxSizeEvent& event) {
    Layout();
    Refresh(true);
    event.Skip();
}

void PrefCtrl::onPaint(wxPaintEvent& event) {
    wxBufferedPaintDC dc(this);
    const wxColour background = GetBackgroundColour();
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(background, wxBRUSHSTYLE_SOLID));
    dc.DrawRectangle(wxPoint(0, 0), GetSize());
    event.Skip();
}
