#pragma once
// The configurable hotkeys: for each of the 59 named actions the key
// combination that triggers it now, its default and the interface-text key of
// its label. The current keys live in "hotkeys.pref" in the configuration
// directory.
//
// A key string is the modifier words "CTRL+", "SHIFT+", "ALT+" (in this
// order, each only when held) followed by the toolkit's key code in decimal;
// the empty string means no key.
#include <wx/string.h>

#include <memory>
#include <set>
#include <vector>

#include "PreferenceManager.h"

class wxKeyEvent;

class HotkeyManager {
public:
    // The process-wide instance, created empty on the first call.
    static HotkeyManager* getInstance();

    // The program uses getInstance(); separate instances serve tests.
    HotkeyManager();
    ~HotkeyManager();
    HotkeyManager(const HotkeyManager&) = delete;
    HotkeyManager& operator=(const HotkeyManager&) = delete;

    // Called once at start-up with the configuration directory (ending with
    // the path separator): registers the hotkeys and loads the file.
    void init(wxString configDir);
    void associateI18nAndDefaultKeys();
    void addHotkey(wxString name, wxString labelKey, wxString defaultKey);
    void addStaticHotkey(wxString name, wxString labelKey, wxString defaultKey);
    // Fills the current keys from the file, resolving conflicts.
    void load();
    void save();
    void resetToDefaultKeys();

    wxString getHotkey(wxString name) const;
    // Sets the key of a hotkey; a real change notifies and writes the file.
    // There is no conflict test: the caller frees the key first.
    void setHotkey(wxString name, wxString keyString);
    bool isStaticHotkey(wxString name) const;
    // Tell the observers of the named hotkey that it is unavailable or
    // available again (the preference rows grey or restore their button);
    // the key itself stays as it is.
    void disableHotkey(wxString name);
    void enableHotkey(wxString name);

    // The name of the hotkey holding the key string, "" when none.
    wxString getKeyId(wxString keyString) const;
    wxString getKeyId(const wxKeyEvent& event) const;
    // Whether the event's key and Ctrl, Alt and Shift states match the key
    // of the named hotkey; false for a hotkey without key. A hotkey named by
    // a character (Ctrl+"+") also matches every press that types that
    // character on the user's keyboard layout with its Ctrl and Alt states,
    // whatever Shift or AltGr typing it takes (Ctrl+Shift+= on a US layout,
    // Ctrl with the keypad's plus); getKeyId with an event finds it so too.
    bool isHotkeyEvent(const wxKeyEvent& event, wxString name) const;

    wxString getI18nId(wxString name) const;
    // The readable form of the hotkey's key, such as "Ctrl+Shift+C".
    wxString getLabel(wxString name) const;
    wxString getLabelForKeyString(wxString keyString) const;
    // "<label> (<key>)", e.g. "Bold (Ctrl+B)".
    wxString getTooltip(wxString name) const;
    wxString addLabelWithBrackets(wxString text, wxString name) const;

    // The observer hears every change of the named hotkey's key.
    void registerObserver(PreferenceObserver* observer, wxString name);
    // Withdraws the observer from one hotkey, or from every hotkey.
    void deregisterObserver(PreferenceObserver* observer, wxString name);
    void deregisterObserver(PreferenceObserver* observer);

    // The key string of a key event.
    static wxString keyStringOf(const wxKeyEvent& event);

private:
    bool isTaken(const wxString& keyString) const;
    wxString getDefault(const wxString& name) const;

    std::vector<wxString> names;
    std::set<wxString> staticNames;
    std::unique_ptr<PreferenceManager> current;
    std::unique_ptr<PreferenceManager> defaults;
    std::unique_ptr<PreferenceManager> labels;
    wxString configDir;
};
