#pragma once
// The base of every control row of the preferences panel: a borderless panel
// with two cells of equal width, the caption on the left and the row's
// control on the right, separated by a scalable gap. It keeps the store and
// the key the row edits but reads and writes neither itself.
#include <wx/panel.h>
#include <wx/sizer.h>

#include "gui/PPISupport.h"
#include "gui/VnLabel.h"

class PreferenceManager;

class PrefCtrl : public wxPanel, public PPISupport {
public:
    // The store may be null and the key empty.
    PrefCtrl(wxWindow* parent, int id, wxString caption, PreferenceManager* store, wxString key);
    ~PrefCtrl() override = default;

    // The row's interactive control.
    virtual wxWindow* getFocusObject() = 0;
    virtual void onSize(wxSizeEvent& event);
    void updateSizes() override;

    VnLabel* getCaptionLabel() const { return captionLabel; }
    const wxString& getPrefKey() const { return prefKey; }
    PreferenceManager* getPrefManager() const { return prefManager; }
    int getColumnGap() const { return *columnGap; }

protected:
    void onPaint(wxPaintEvent& event);

    PreferenceManager* prefManager;
    wxString prefKey;
    wxGridSizer* gridSizer = nullptr;
    int* columnGap = nullptr;
    VnLabel* captionLabel = nullptr;
};
