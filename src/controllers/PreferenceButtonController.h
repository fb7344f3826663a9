#pragma once
// Carries out the action buttons of a preferences panel: the support mail,
// the reset of the hints and the reset of the preferences. Each panel makes
// and owns its own controller.
#include "utils/signals/PreferencePanelActionObserveable.h"

class PreferencePanel;

class PreferenceButtonController : public ActionListener {
public:
    static constexpr int SUPPORT_MAIL_ID = 151;
    static constexpr int RESET_HINTS_ID = 219;
    static constexpr int RESET_PREFERENCES_ID = 220;

    PreferenceButtonController() = default;
    virtual ~PreferenceButtonController() = default;

    // Listens to the panel's BUTTON_CLICKED from now on.
    void setPreferencePanel(PreferencePanel* panel);
    // Acts on the id of the panel's last clicked button.
    SlotResult onPreferenceButton(PreferencePanelActionSlotData data);
    // Every hint the user switched off shows again.
    void resetHints();
    // Hotkeys and resettable settings back to their defaults; a notice names
    // the settings that keep their values.
    void resetPreferences();

private:
    PreferencePanel* panel = nullptr;
};
