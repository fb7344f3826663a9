#include "dialogs/ColourDlg.h"

#include <wx/display.h>

#include "style/SharedStyle.h"

ColourDlg::ColourDlg(wxWindow* parent, wxPoint point)
    : VnDialog(parent, WINDOW_ID, point, wxDefaultSize, false, 0) {
    scaledPadding = addScalableSize(padding);
    scaledSwatchSize = addScalableSize(swatchSize);
    scaledGap = addScalableSize(gap);
    selectedClr = wxColour(255, 255, 255);
    // Sized first, so that keeping it inside the display uses its real width.
    VnDialog::SetSize(wxSize(calcWidth(), calcHeight()));
    SetPosition(point);
    disableAutoCloseOnMouseclick();
    // Without this the background would be erased before every repaint.
    Bind(wxEVT_ERASE_BACKGROUND, &ColourDlg::onErase, this);
    createSwatches();
    updatePPI();
    Show(false);
}

ColourDlg::~ColourDlg() { swatches.clear(); }

void ColourDlg::createSwatches() {
    gridSizer = new wxGridSizer(COLUMNS, 0, 0);
    const wxColour background = getBackgroundPanel()->GetBackgroundColour();
    for (const wxColour& colour : CLR_CODE_PALETTE) {
        auto* swatch = new VnButton(contentPanel, wxID_ANY, wxString(), wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL);
        swatch->setInnerClr(colour);
        swatch->setBorderClr(colour);
        swatch->setBorderClrFocused(background);
        swatch->setInnerClrHovered(colour);
        swatch->setBorderClrHovered(background);
        swatch->setPaddingBase(SIZE_NONE);
        swatch->setWidthBase(swatchSize);
        swatch->setHeightBase(swatchSize);
        gridSizer->Add(swatch, 0, 0, 0);
        swatches.push_back(swatch);
    }
    // Holds the keyboard focus while no swatch may: one pixel of the padding
    // in the top left corner, in the padding's colour.
    focusSink = new wxWindow(getBackgroundPanel(), wxID_ANY, wxPoint(0, 0), wxSize(1, 1), wxBORDER_NONE);
    focusSink->SetBackgroundColour(background);
    // Every swatch press travels up to the frame.
    Bind(wxEVT_BUTTON, &ColourDlg::onClrSelect, this);
    contentPanel->SetSizer(gridSizer);
    setPadding(padding);
}

int ColourDlg::calcWidth() const { return 2 * *scaledPadding + COLUMNS * *scaledSwatchSize + (COLUMNS - 1) * *scaledGap; }

int ColourDlg::calcHeight() const {
    const int rows = static_cast<int>(CLR_CODE_PALETTE.size()) / COLUMNS;
    return 2 * *scaledPadding + rows * *scaledSwatchSize + (rows - 1) * *scaledGap;
}

void ColourDlg::updateSizes() {
    VnDialog::SetSize(wxSize(calcWidth(), calcHeight()));
    if (gridSizer) {
        gridSizer->SetHGap(*scaledGap);
        gridSizer->SetVGap(*scaledGap);
    }
}

void ColourDlg::SetPosition(const wxPoint& point) {
    const int width = calcWidth();
    int x = point.x - width / 2;
    int display = wxDisplay::GetFromWindow(GetParent() ? GetParent() : this);
    if (display == wxNOT_FOUND) display = 0;
    if (wxDisplay::GetCount() > 0) {
        const wxRect area = wxDisplay(static_cast<unsigned>(display)).GetClientArea();
        if (x + width >= area.x + area.width)
            x = area.x + area.width - width - 1;
        else if (x < area.x)
            x = area.x;
    }
    VnDialog::SetPosition(wxPoint(x, point.y));
}

void ColourDlg::setSelectedClr(const wxColour& colour) {
    for (VnButton* swatch : swatches) {
        if (swatch->getInnerClr() == colour) {
            // A hidden pop-up cannot take the focus yet: it goes there on showing.
            setFocusWindowAfterShow(swatch);
            if (IsShown()) swatch->SetFocus();
            selectedClr = colour;
            return;
        }
    }
    // No swatch has the colour: none may hold the focus, or Return would
    // press the one focused in an earlier opening of a reused pop-up.
    setFocusWindowAfterShow(nullptr);
    if (IsShown()) unfocusSwatches();
}

bool ColourDlg::Show(bool show) {
    const bool changed = VnDialog::Show(show);
    // The modal run asks the display for the keyboard once the pop-up is on
    // the screen.
    if (show) focusSelection();
    return changed;
}

void ColourDlg::focusSelection() {
    wxWindow* target = getFocusWindowAfterShow();
    if (!target) target = focusSink;
    if (target && wxWindow::FindFocus() != target) target->SetFocus();
}

void ColourDlg::unfocusSwatches() {
    if (focusSink) focusSink->SetFocus();
}

void ColourDlg::onClrSelect(wxCommandEvent& event) {
    if (auto* swatch = dynamic_cast<VnButton*>(event.GetEventObject())) selectedClr = swatch->getInnerClr();
    onOk();
}
