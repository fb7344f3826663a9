#pragma once
// The preference row of a directory setting: the stored directory and below
// it a button that opens the directory chooser. A chosen directory is shown
// and stored at once. The row does not follow changes made elsewhere.
#include "gui/VnButton.h"
#include "gui/VnLabel.h"
#include "preferences/PrefCtrl.h"

class PathPrefCtrl : public PrefCtrl {
public:
    static constexpr int CHANGE_BUTTON_ID = 259;

    PathPrefCtrl(wxWindow* parent, int id, wxString caption, PreferenceManager* store, wxString key);

    void onDataUpdated(wxCommandEvent& event);
    void onSize(wxSizeEvent& event) override;
    wxWindow* getFocusObject() override { return changeButton; }

    VnLabel* getPathLabel() const { return pathLabel; }
    VnButton* getChangeButton() const { return changeButton; }

private:
    VnButton* changeButton = nullptr;
    VnLabel* pathLabel = nullptr;
};
