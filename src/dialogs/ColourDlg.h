#pragma once
// The pop-up in which the user picks a code colour from the palette of 24
// swatches (8 columns, 3 rows). Run modally by its caller: a click on a
// swatch (or Enter/Space on the focused one) accepts with that colour
// (5100); Escape or moving the pointer away cancels (5101). It changes
// nothing itself; the caller reads getSelectedClr after an accepting run.
#include <wx/colour.h>
#include <wx/sizer.h>

#include <vector>

#include "gui/VnButton.h"
#include "gui/VnDialog.h"

class ColourDlg : public VnDialog {
public:
    static constexpr int WINDOW_ID = 155;
    static constexpr int COLUMNS = 8;

    // Placed so that the point is the middle of its top edge; hidden.
    ColourDlg(wxWindow* parent, wxPoint point);
    ~ColourDlg() override;

    // Focuses the first swatch of the colour and selects that colour; with a
    // colour outside the palette no swatch holds the focus and the selected
    // colour stays.
    void setSelectedClr(const wxColour& colour);
    wxColour getSelectedClr() const { return selectedClr; }
    int calcWidth() const;
    int calcHeight() const;
    void SetPosition(const wxPoint& point) override;
    bool Show(bool show = true) override;
    void updateSizes() override;

    const std::vector<VnButton*>& getSwatches() const { return swatches; }

private:
    void createSwatches();
    // Moves the keyboard focus off the swatches.
    void unfocusSwatches();
    // Focuses the selected colour's swatch, or none.
    void focusSelection();
    void onClrSelect(wxCommandEvent& event);
    void onErase(wxEraseEvent&) {}

    BaseSize<int> swatchSize = BaseSize<int>(32);
    BaseSize<int> padding = BaseSize<int>(5);
    BaseSize<int> gap = BaseSize<int>(3);
    int* scaledPadding = nullptr;
    int* scaledSwatchSize = nullptr;
    int* scaledGap = nullptr;
    wxColour selectedClr;
    wxGridSizer* gridSizer = nullptr;
    std::vector<VnButton*> swatches;
    wxWindow* focusSink = nullptr;
};
