#include "preferences/PathPrefCtrl.h"

#include <wx/dirdlg.h>

#include "PreferenceManager.h"
#include "gui/FileChooser.h"

PathPrefCtrl::PathPrefCtrl(wxWindow* parent, int id, wxString caption, PreferenceManager* store, wxString key)
    : PrefCtrl(parent, id, caption, store, std::move(key)) {
    pathLabel = new VnLabel(this, caption, true);
    pathLabel->setFont(TEXT_FONT_NORMAL);
    pathLabel->SetForegroundColour(wxColour(36, 36, 36));
    pathLabel->SetBackgroundColour(wxColour(255, 255, 255));
    if (prefManager && !prefKey.empty()) {
        const wxString stored = prefManager->GetPref(prefKey);
        pathLabel->setLabel(stored);
        pathLabel->SetToolTip(stored);
    }
    changeButton = new VnButton(this, CHANGE_BUTTON_ID, wxEmptyString, wxALIGN_CENTER);
    changeButton->setLabel(languagePrefs ? languagePrefs->GetPref("CHANGE") : wxString(), BUTTON_FONT, wxNullColour);
    changeButton->setHeightBase(BaseSize<int>(32));
    auto* box = new wxBoxSizer(wxVERTICAL);
    wxSizerItem* labelItem = box->Add(pathLabel, 0, wxEXPAND | wxBOTTOM, 0);
    addScalableBorderItem(labelItem, BaseSize<int>(9));
    box->Add(changeButton, 0, wxEXPAND, 0);
    gridSizer->Add(box, 0, wxEXPAND, 0);
    Bind(wxEVT_BUTTON, &PathPrefCtrl::onDataUpdated, this, CHANGE_BUTTON_ID);
    updatePPI();
}

void PathPrefCtrl::onDataUpdated(wxCommandEvent& event) {
    if (!pathLabel || !changeButton || !prefManager || prefKey.empty() || event.GetId() != CHANGE_BUTTON_ID) return;
    const wxString path = FileChooser::chooseDirectory(
        languagePrefs ? languagePrefs->GetPref("SELECT_DIRECTORY") : wxString(), prefManager->GetPref(prefKey),
        wxDD_DEFAULT_STYLE, wxDefaultPosition, nullptr);
    if (path.empty()) return;
    pathLabel->setLabel(path);
    pathLabel->SetToolTip(path);
    prefManager->ChangePref(prefKey, path);
    Layout();
}

void PathPrefCtrl::onSize(wxSizeEvent& event) {
    const int width = (GetClientSize().GetWidth() - *columnGap) / 2;
    pathLabel->SetMaxSize(wxSize(width, -1));
    event.Skip();
}
