#pragma once
// The first-start language choice: asks in English and German at once and
// offers one button per interface language, each named in its own language.
// Only a language button ends it; Escape, a close request and clicks outside
// leave it open. The chosen code ("de", "en", "tr", "fr", "pt") is read with
// getSelection() after showModal().
#include <wx/sizer.h>

#include <map>

#include "gui/VnButton.h"
#include "gui/VnDialog.h"

class LanguageDlg : public VnDialog {
public:
    // Window ids of the language buttons, in the order of the buttons.
    static constexpr int FIRST_LANGUAGE_ID = 224;

    LanguageDlg();
    ~LanguageDlg() override;

    // Does nothing: the dialog cannot be cancelled.
    void onCancel() override {}

    void init();
    void initLanguages();
    VnButton* addLanguage(int id, wxString code, wxString label);
    void onLanguageButton(wxCommandEvent& event);
    void onErase(wxEraseEvent& event);
    // The code of the button pressed; empty before any button was pressed.
    wxString getSelection() const;
    int getSelectedId() const { return selectedId; }

private:
    int selectedId = -1;
    std::map<int, wxString> languageCodes;
    wxBoxSizer* languageSizer = nullptr;

    wxDECLARE_EVENT_TABLE();
};
