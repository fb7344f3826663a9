#pragma once
// The preference row of an on/off setting: "1" checked, "0" unchecked. A
// setting with a request message asks it before it is switched on.
#include "PreferenceManager.h"
#include "gui/VnCheckBox.h"
#include "preferences/PrefCtrl.h"

class CheckBoxPrefCtrl : public PrefCtrl, public PreferenceObserver {
public:
    static const wxColour CAPTION_CLR;
    static const wxColour CAPTION_CLR_DISABLED;

    // The store must be given.
    CheckBoxPrefCtrl(wxWindow* parent, int id, const wxString& caption, PreferenceManager* store,
                     const wxString& key, const wxString& requestMessage);
    ~CheckBoxPrefCtrl() override;

    void onBoxClick(wxCommandEvent& event);
    void onPreferenceEvent(wxString key, PreferenceEventType type) override;
    wxWindow* getFocusObject() override { return checkBox->getFocusObject(); }

    VnCheckBox* getCheckBox() const { return checkBox; }

private:
    VnCheckBox* checkBox = nullptr;
    wxString requestMessage;
};
