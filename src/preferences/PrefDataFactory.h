#pragma once
// The content of the preferences dialog as one tree of PrefData nodes: five
// categories with their entries in the order they appear on screen. Every
// call builds a new tree with the texts and hotkeys in force at that moment.
#include <wx/string.h>

#include <vector>

#include "preferences/PrefData.h"

class PrefDataFactory {
public:
    // Fixed ids of the action buttons of the Info category.
    static constexpr int SUPPORT_MAIL_ID = 151;
    static constexpr int RESET_HINTS_ID = 219;
    static constexpr int RESET_PREFERENCES_ID = 220;

    static PrefDataFactory* getInstance();
    virtual ~PrefDataFactory() = default;

    // A new root with the categories View, Hotkeys, Autosave, Language, Info.
    PrefData::Ptr createPrefData();

    PrefData::Ptr createCategoryView();
    PrefData::Ptr createCategoryHotkeys();
    PrefData::Ptr createCategoryAutosave();
    PrefData::Ptr createCategoryLanguage();
    PrefData::Ptr createCategoryInfo();

    PrefData::Ptr createProjectHotkeys();
    PrefData::Ptr createTextAndSearchHotkeys();
    PrefData::Ptr createMemoAndCodeHotkeys();
    PrefData::Ptr createViewHotkeys();
    PrefData::Ptr createTranscriptionHotkeys();

    // A HOTKEY node labelled with the hotkey's label key.
    PrefData::Ptr createHotkeyPref(const wxString& hotkeyName);
    PrefData::Ptr createFilePref(const wxString& prefKey, const wxString& labelKey);
    PrefData::Ptr createCombo(const wxString& prefKey, const wxString& labelKey,
                              const std::vector<PrefData::Option>& options);

    // Options whose title and value are the same number text.
    static std::vector<PrefData::Option> numberOptions(const std::vector<int>& numbers);

private:
    PrefDataFactory() = default;
};
