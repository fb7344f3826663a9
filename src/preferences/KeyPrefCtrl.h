#pragma once
// The preference row of one configurable hotkey: a toggle button showing the
// key combination. Switching the button on starts a capture: the row watches
// the application's key events, takes the next combination the user presses
// and releases, checks it and assigns it through the hotkey manager.
#include <wx/event.h>

#include <set>

#include "GlobalEventManager.h"
#include "PreferenceManager.h"
#include "gui/VnButton.h"
#include "preferences/PrefCtrl.h"

class KeyPrefCtrl : public PrefCtrl, public GlobalEventCatcher, public PreferenceObserver {
public:
    // Every hotkey row carries this window id.
    static constexpr int ROW_ID = 256;
    static const wxColour BUTTON_CLR;
    static const wxColour BUTTON_CLR_CAPTURING;
    static const wxColour BUTTON_CLR_HOVERED;

    KeyPrefCtrl(wxWindow* parent, wxString caption, wxString hotkeyName);
    ~KeyPrefCtrl() override;

    void connectComponents(const wxString& hotkeyName);
    // A key code accepted without Control, Alt or Meta for this hotkey.
    void addAllowedKeyCode(int keyCode) { allowedKeyCodes.insert(keyCode); }
    // Control, Alt or Meta held, an allowed key code, or F1 to F12.
    bool isValidHotkey(const wxKeyEvent& event) const;
    void activate();
    void deactivate();

    void onKeyField(wxCommandEvent& event);
    void onKeyFieldKillFocus(wxFocusEvent& event);
    void onKeyFieldCharHook(wxKeyEvent& event);
    bool handleEvent(wxEvent& event) override;
    void onPreferenceEvent(wxString key, PreferenceEventType type) override;
    wxWindow* getFocusObject() override { return keyButton; }

    VnButton* getKeyButton() const { return keyButton; }
    bool isCapturing() const { return capturing; }

    // A modifier let go at most this many milliseconds before the key still
    // counts as held with it: a quick hand (or a scripted chord) lets both go
    // together, the modifier a moment first.
    static constexpr long CHORD_RELEASE_MS = 100;

private:
    // Decides the released combination; the capture has ended.
    void assign(const wxKeyEvent& event);
    // Remembers the modifiers held when a key went down and when each
    // modifier key came up during the capture.
    void notePress(const wxKeyEvent& event);
    void noteModifierRelease(const wxKeyEvent& event);
    // The key's release with the modifiers that were held at its press and
    // let go together with it.
    wxKeyEvent withChordModifiers(const wxKeyEvent& release) const;

    VnButton* keyButton = nullptr;
    bool capturing = false;
    bool keyDownSeen = false;
    wxString keyText;
    std::set<int> allowedKeyCodes;
    // wxMOD_CONTROL, wxMOD_SHIFT and wxMOD_ALT held at the last key press.
    int modifiersAtPress = 0;
    // When Control, Shift and Alt last came up during this capture, or -1.
    long releasedAt[3] = {-1, -1, -1};
};
