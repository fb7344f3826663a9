/*
 * Runs from a panel's click event to one of three actions: onPreferenceButton asks the stored
 * panel which button was clicked last, then calls the matching reset or has the support mail
 * created. Both resets change the global stores first and then confirm in the status line. The
 * preference reset also shows a modal notice on the panel.
 */
#include "controllers/PreferenceButtonController.h"

#include "HotkeyManager.h"
#include "PreferenceManager.h"
#include "controllers/StatusController.h"
#include "dialogs/MessageDlg.h"
#include "mainframe/Mail.h"
#include "preferences/PreferencePanel.h"

namespace {

wxString text(const wxString& key) { return languagePrefs ? languagePrefs->GetPref(key) : wxString(); }

// How long the status line shows the confirmation.
constexpr int STATUS_MS = 1000;

}  // namespace

void PreferenceButtonController::setPreferencePanel(PreferencePanel* newPanel) {
    // A null panel is stored too; it connects nothing, and the slot returns early on it.
    panel = newPanel;
    if (panel)
        panel->connectPreferencePanelAction(PreferencePanelAction::BUTTON_CLICKED,
                                            &PreferenceButtonController::onPreferenceButton, this);
}

SlotResult PreferenceButtonController::onPreferenceButton(PreferencePanelActionSlotData data) {
    (void)data;
    if (!panel) return NEXT_SLOT;
    switch (panel->getLastButtonId()) {
        case RESET_HINTS_ID:
            resetHints();
            break;
        case RESET_PREFERENCES_ID:
            resetPreferences();
            break;
        case SUPPORT_MAIL_ID:
            Mail::createSupportMail();
            break;
        default:
            break;
    }
    return NEXT_SLOT;
}

void PreferenceButtonController::resetHints() {
    if (mainPrefs) mainPrefs->RemoveAllFromRemoveList();
    StatusController::getInstance().setStatusText(text("HINTS_TO_DEFAULT_STATUS"), STATUS_MS, -1);
}

void PreferenceButtonController::resetPreferences() {
    // Hotkeys go back even when no main preference store is loaded; only the next step needs
    // mainPrefs.
    HotkeyManager::getInstance()->resetToDefaultKeys();
    if (mainPrefs) mainPrefs->ResetAll();
    StatusController::getInstance().setStatusText(text("PREFERENCES_TO_DEFAULT_STATUS"), STATUS_MS, -1);
    MessageDlg* notice = MessageDlg::createNotificationDlg(panel, text("RESET_SETTINGS"));
    for (const char* key : {"PREF_TEXT_AS_MONO", "PREF_COMMENT_AS_MONO", "PREF_TEXT_IN_FIXED_WIDTH", "AUTOSAVE_DIR"})
        notice->addLabel(text(key), BaseSize<int>(0), true);
    // Blocks until the notice is closed, so it comes after the labels and before Destroy.
    notice->showModal();
    notice->Destroy();
}
