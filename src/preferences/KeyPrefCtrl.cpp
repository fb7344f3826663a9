#include "preferences/KeyPrefCtrl.h"

#include <iterator>

#include "HotkeyManager.h"
#include "dialogs/MessageDlg.h"
#include "utils/KeyUtils.h"
#include "utils/gui/GuiUtils.h"

const wxColour KeyPrefCtrl::BUTTON_CLR(255, 255, 255);
const wxColour KeyPrefCtrl::BUTTON_CLR_CAPTURING(247, 107, 50);
const wxColour KeyPrefCtrl::BUTTON_CLR_HOVERED(254, 216, 177);

namespace {

wxString text(const wxString& key) { return languagePrefs ? languagePrefs->GetPref(key) : wxString(); }

const int CAPTURED_EVENTS[] = {wxEVT_KEY_DOWN, wxEVT_KEY_UP, wxEVT_KILL_FOCUS};

// The modifiers that a key string names, with their keys.
struct ChordModifier {
    int flag;
    int keyCode;
};
const ChordModifier CHORD_MODIFIERS[] = {{wxMOD_CONTROL, WXK_CONTROL}, {wxMOD_SHIFT, WXK_SHIFT}, {wxMOD_ALT, WXK_ALT}};

int heldModifiers(const wxKeyEvent& event) {
    return (event.ControlDown() ? wxMOD_CONTROL : 0) | (event.ShiftDown() ? wxMOD_SHIFT : 0) |
           (event.AltDown() ? wxMOD_ALT : 0);
}

}  // namespace

KeyPrefCtrl::KeyPrefCtrl(wxWindow* parent, wxString caption, wxString hotkeyName)
    : PrefCtrl(parent, ROW_ID, std::move(caption), nullptr, hotkeyName) {
    const wxString label = HotkeyManager::getInstance()->getLabel(hotkeyName);
    keyButton = new VnButton(this, wxID_ANY, label, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
    keyButton->setInnerClr(BUTTON_CLR);
    keyButton->enableToggleButton(true);
    keyButton->setInnerClrSelected(BUTTON_CLR_CAPTURING);
    keyButton->setInnerClrHovered(BUTTON_CLR_HOVERED);
    keyButton->SetToolTip(label);
    keyButton->setHeightBase(BaseSize<int>(32));
    gridSizer->Add(keyButton, 0, wxEXPAND, 0);
    connectComponents(hotkeyName);
}

KeyPrefCtrl::~KeyPrefCtrl() {
    deactivate();
    keyButton->Unbind(wxEVT_KILL_FOCUS, &KeyPrefCtrl::onKeyFieldKillFocus, this);
    keyButton->Unbind(wxEVT_CHAR_HOOK, &KeyPrefCtrl::onKeyFieldCharHook, this);
    HotkeyManager::getInstance()->deregisterObserver(this);
}

void KeyPrefCtrl::connectComponents(const wxString& hotkeyName) {
    HotkeyManager::getInstance()->registerObserver(this, hotkeyName);
    Bind(wxEVT_BUTTON, &KeyPrefCtrl::onKeyField, this);
    keyButton->Bind(wxEVT_KILL_FOCUS, &KeyPrefCtrl::onKeyFieldKillFocus, this);
    keyButton->Bind(wxEVT_CHAR_HOOK, &KeyPrefCtrl::onKeyFieldCharHook, this);
}

void KeyPrefCtrl::onKeyFieldCharHook(wxKeyEvent& event) {
    // While capturing, every key but Tab and Escape is one to capture:
    // Return and Space do not press the button. The toolkit generates no
    // key-down after a char hook that was handled, whatever
    // DoAllowNextEvent() asks, so the press counts here and its release
    // assigns it. Escape ends the capture and goes on as a key-down, so that
    // the dialog's own Escape handling applies.
    if (!capturing || event.GetKeyCode() == WXK_TAB) {
        event.Skip();
        return;
    }
    keyDownSeen = true;
    notePress(event);
    if (event.GetKeyCode() == WXK_ESCAPE) {
        deactivate();
        event.Skip();
    }
}

void KeyPrefCtrl::notePress(const wxKeyEvent& event) {
    for (const ChordModifier& modifier : CHORD_MODIFIERS)
        if (event.GetKeyCode() == modifier.keyCode) return;
    modifiersAtPress = heldModifiers(event);
}

void KeyPrefCtrl::noteModifierRelease(const wxKeyEvent& event) {
    for (std::size_t i = 0; i < std::size(CHORD_MODIFIERS); ++i)
        if (event.GetKeyCode() == CHORD_MODIFIERS[i].keyCode) releasedAt[i] = event.GetTimestamp();
}

wxKeyEvent KeyPrefCtrl::withChordModifiers(const wxKeyEvent& release) const {
    wxKeyEvent key(release);
    int held = heldModifiers(release);
    for (std::size_t i = 0; i < std::size(CHORD_MODIFIERS); ++i) {
        const int flag = CHORD_MODIFIERS[i].flag;
        if (held & flag || !(modifiersAtPress & flag) || releasedAt[i] < 0) continue;
        const long before = release.GetTimestamp() - releasedAt[i];
        if (before >= 0 && before <= CHORD_RELEASE_MS) held |= flag;
    }
    key.SetControlDown((held & wxMOD_CONTROL) != 0);
    key.SetShiftDown((held & wxMOD_SHIFT) != 0);
    key.SetAltDown((held & wxMOD_ALT) != 0);
    return key;
}

bool KeyPrefCtrl::isValidHotkey(const wxKeyEvent& event) const {
    if (event.ControlDown() || event.AltDown() || event.MetaDown()) return true;
    const int code = event.GetKeyCode();
    if (allowedKeyCodes.count(code)) return true;
    return code >= WXK_F1 && code <= WXK_F12;
}

void KeyPrefCtrl::activate() {
    capturing = true;
    keyButton->SetFocus();
    for (int type : CAPTURED_EVENTS) GlobalEventManager::registerCatcher(this, type, true);
}

void KeyPrefCtrl::deactivate() {
    if (!capturing) return;
    for (int type : CAPTURED_EVENTS) GlobalEventManager::deregisterCatcher(this, type);
    capturing = false;
    keyDownSeen = false;
    modifiersAtPress = 0;
    for (long& at : releasedAt) at = -1;
    keyButton->setSelected(false);
}

void KeyPrefCtrl::onKeyField(wxCommandEvent& event) {
    (void)event;
    if (keyButton->isSwitched())
        activate();
    else
        deactivate();
}

void KeyPrefCtrl::onKeyFieldKillFocus(wxFocusEvent& event) {
    deactivate();
    event.Skip();
}

bool KeyPrefCtrl::handleEvent(wxEvent& event) {
    if (!capturing) return false;
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_KILL_FOCUS) {
        wxWindow* next = static_cast<wxFocusEvent&>(event).GetWindow();
        if (next && GuiUtils::isChildOf(this, next)) return false;
        deactivate();
        return true;
    }
    if (type == wxEVT_KEY_DOWN) {
        keyDownSeen = true;
        notePress(static_cast<wxKeyEvent&>(event));
    } else if (type == wxEVT_KEY_UP) {
        // The release of a key held before the capture began.
        if (!keyDownSeen) return false;
    } else {
        return false;
    }
    const wxKeyEvent key(static_cast<wxKeyEvent&>(event));
    const int code = key.GetKeyCode();
    if (code == WXK_TAB) return true;
    if (code == WXK_ESCAPE) {
        deactivate();
        return true;
    }
    if (type == wxEVT_KEY_DOWN) return false;
    if (KeyUtils::keyCodeToString(code).empty()) {
        noteModifierRelease(key);
        return false;
    }
    assign(withChordModifiers(key));
    return false;
}

void KeyPrefCtrl::assign(const wxKeyEvent& event) {
    HotkeyManager* hotkeys = HotkeyManager::getInstance();
    wxString modifiers;
    KeyUtils::keyCodeToString(event.GetKeyCode(), event.ControlDown(), event.ShiftDown(), event.AltDown(), modifiers);
    const wxString keyString = modifiers + wxString::Format("%d", event.GetKeyCode());
    const wxString holderLabel = hotkeys->getLabelForKeyString(keyString);
    deactivate();
    if (keyString == hotkeys->getHotkey(prefKey)) return;
    if (!isValidHotkey(event)) {
        MessageDlg::displayNotificationDlg(GetParent(), text("HOTKEY_UNAVAILABLE"), wxString());
        keyButton->SetFocus();
        return;
    }
    if (holderLabel.empty()) {
        hotkeys->setHotkey(prefKey, keyString);
        return;
    }
    const wxString holder = hotkeys->getKeyId(keyString);
    if (hotkeys->isStaticHotkey(holder)) {
        MessageDlg::displayNotificationDlg(this, text("HOTKEY_UNAVAILABLE"), wxString());
        return;
    }
    const wxString question = wxString::Format(text("HOTKEY_USED"), hotkeys->getLabel(holder), holderLabel) +
                              "\n" + text("HOTKEY_MOVE_QUESTION");
    MessageDlg* dlg = MessageDlg::createQuestionDlg(this, question);
    const int answer = dlg->showModal();
    dlg->Destroy();
    if (answer != MessageDlg::ID_YES) return;
    hotkeys->setHotkey(holder, wxString());
    hotkeys->setHotkey(prefKey, keyString);
}

void KeyPrefCtrl::onPreferenceEvent(wxString key, PreferenceEventType type) {
    (void)key;
    switch (type) {
        case REMOVED:
        case CHANGED:
            keyText = HotkeyManager::getInstance()->getLabel(prefKey);
            keyButton->setLabel(keyText, BUTTON_FONT, wxNullColour);
            keyButton->SetToolTip(keyText);
            break;
        case DISABLED:
            keyButton->Enable(false);
            break;
        case ENABLED:
            keyButton->Enable(true);
            break;
    }
}
