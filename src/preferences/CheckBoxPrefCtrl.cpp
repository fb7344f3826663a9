#include "preferences/CheckBoxPrefCtrl.h"

#include "dialogs/MessageDlg.h"

const wxColour CheckBoxPrefCtrl::CAPTION_CLR(36, 36, 36);
const wxColour CheckBoxPrefCtrl::CAPTION_CLR_DISABLED(165, 176, 185);

CheckBoxPrefCtrl::CheckBoxPrefCtrl(wxWindow* parent, int id, const wxString& caption, PreferenceManager* store,
                                   const wxString& key, const wxString& requestMessage)
    : PrefCtrl(parent, id, caption, store, key), requestMessage(requestMessage) {
    checkBox = new VnCheckBox(this, id, wxEmptyString);
    checkBox->setHeightBase(BaseSize<int>(32));
    gridSizer->Add(checkBox, 0, 0, 0);
    // At build time any number but 0 checks the box.
    if (!prefKey.empty()) checkBox->setChecked(prefManager->GetPrefInt(prefKey) != 0);
    Bind(wxEVT_CHECKBOX, &CheckBoxPrefCtrl::onBoxClick, this, id);
    prefManager->registerObserver(this, prefKey, false);
}

CheckBoxPrefCtrl::~CheckBoxPrefCtrl() { prefManager->deregisterObserver(this, prefKey); }

void CheckBoxPrefCtrl::onBoxClick(wxCommandEvent& event) {
    event.Skip();
    if (prefKey.empty()) return;
    if (!requestMessage.empty() && checkBox->isChecked()) {
        MessageDlg* question = MessageDlg::createQuestionDlg(this, requestMessage);
        const int answer = question->showModal();
        question->Destroy();
        if (answer != MessageDlg::ID_YES) {
            checkBox->setChecked(false);
            return;
        }
    }
    prefManager->ChangePref(prefKey, wxString::Format("%d", checkBox->isChecked() ? 1 : 0));
}

void CheckBoxPrefCtrl::onPreferenceEvent(wxString key, PreferenceEventType type) {
    (void)key;
    switch (type) {
        case CHANGED: {
            const bool on = prefManager->GetPrefBool(prefKey);
            if (on != checkBox->isChecked()) checkBox->setChecked(on);
            break;
        }
        case DISABLED:
        case ENABLED:
            checkBox->Enable(type == ENABLED);
            captionLabel->SetForegroundColour(type == ENABLED ? CAPTION_CLR : CAPTION_CLR_DISABLED);
            Refresh(true);
            break;
        default:
            break;
    }
}
