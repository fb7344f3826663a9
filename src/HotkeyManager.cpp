#include "HotkeyManager.h"

#include <wx/event.h>
#include <wx/log.h>

#include <cstdlib>

#include "HotkeyConstants.h"
#include "utils/KeyUtils.h"

namespace {

const char* const HOTKEY_FILE = "hotkeys.pref";

// The text of an interface key in the chosen language.
wxString uiText(const wxString& key) { return languagePrefs ? languagePrefs->GetPref(key) : wxString(); }

// The key code at the end of a key string: the part after the last "+" read
// as a decimal number; text that is not a number reads as 0.
int keyCodeOf(const wxString& keyString) {
    const int plus = keyString.Find('+', true);
    const wxString code = plus == wxNOT_FOUND ? keyString : keyString.Mid(plus + 1);
    return static_cast<int>(std::strtol(code.utf8_string().c_str(), nullptr, 10));
}

// The character of a keyboard symbol: Latin-1 symbols are their character,
// Unicode symbols carry it, the keypad's operator and digit keys type theirs.
// 0 for a symbol that types no character the hotkeys can name.
int characterOfKeySymbol(unsigned long symbol) {
    if ((symbol >= 0x20 && symbol <= 0x7e) || (symbol >= 0xa0 && symbol <= 0xff)) return static_cast<int>(symbol);
    if (symbol >= 0x01000100 && symbol <= 0x0110ffff) return static_cast<int>(symbol - 0x01000000);
    if (symbol == 0xff80) return ' ';  // keypad space
    if (symbol >= 0xffaa && symbol <= 0xffb9) return "*+,-./0123456789"[symbol - 0xffaa];
    if (symbol == 0xffbd) return '=';  // keypad equals
    return 0;
}

// The character a key press types on the user's keyboard layout, with the
// Shift and AltGr levels it was pressed with (Control and Alt select no
// level): the toolkit's raw key code of a press is its keyboard symbol. 0
// when the press types no character or the event carries no raw code (an
// event the program made itself).
int typedCharacterOf(const wxKeyEvent& event) { return characterOfKeySymbol(event.GetRawKeyCode()); }

// A key code that names a character: any printable one but the blank, whose
// key types the same character on every layout.
bool isCharacterCode(int code) { return (code > 0x20 && code < 0x7f) || (code >= 0xa0 && code < WXK_START); }

// The key string under which a press reaches a hotkey named by the character
// it types (Ctrl+"+" for Ctrl+Shift+= on a US layout, for Ctrl with the
// keypad's plus): the Control and Alt words and the character's code, no
// "SHIFT+", because Shift or AltGr only picked the character. Empty when the
// press types no character or the character is the one its key code names.
wxString typedKeyStringOf(const wxKeyEvent& event) {
    const int typed = typedCharacterOf(event);
    if (!isCharacterCode(typed) || typed == event.GetKeyCode()) return wxString();
    wxString prefix;
    KeyUtils::keyCodeToString(typed, event.ControlDown(), false, event.AltDown(), prefix);
    return prefix + wxString::Format("%d", typed);
}

}  // namespace

HotkeyManager* HotkeyManager::getInstance() {
    static HotkeyManager* instance = new HotkeyManager;
    return instance;
}

HotkeyManager::HotkeyManager() = default;
HotkeyManager::~HotkeyManager() = default;

void HotkeyManager::init(wxString dir) {
    configDir = dir;
    const wxString path = configDir + HOTKEY_FILE;
    wxLogMessage("Start hotkey init from %s", path);
    current = std::make_unique<PreferenceManager>(path);
    labels = std::make_unique<PreferenceManager>(wxString());
    defaults = std::make_unique<PreferenceManager>(wxString());
    associateI18nAndDefaultKeys();
    wxLogMessage("Default keys set");
    load();
    wxLogMessage("Hotkey init finished");
}

void HotkeyManager::associateI18nAndDefaultKeys() {
    addHotkey(BOLD_KEY, HOTKEYLABEL_BOLD, BOLD_KEY_DEFAULT);
    addHotkey(CODE_WITH_LASTCODE_KEY, HOTKEYLABEL_CODE_WITH_LASTCODE, CODE_WITH_LASTCODE_KEY_DEFAULT);
    addStaticHotkey(KEY_COPY, HOTKEYLABEL_COPY, KEY_COPY_DEFAULT);
    addStaticHotkey(KEY_COPY2, HOTKEYLABEL_COPY, KEY_COPY2_DEFAULT);
    addStaticHotkey(KEY_COPY_WITH_REFERENCE, HOTKEYLABEL_COPY_WITH_REFERENCE, KEY_COPY_WITH_REFERENCE_DEFAULT);
    addStaticHotkey(KEY_COPY_WITH_REFERENCE2, HOTKEYLABEL_COPY_WITH_REFERENCE, KEY_COPY_WITH_REFERENCE2_DEFAULT);
    addStaticHotkey(CUT_KEY, HOTKEYLABEL_CUT, CUT_KEY_DEFAULT);
    addStaticHotkey(CUT_KEY2, HOTKEYLABEL_CUT, CUT_KEY2_DEFAULT);
    addStaticHotkey(DELETE_WORD_BACKWARD_KEY, HOTKEYLABEL_DELETE_WORD_BACKWARD, DELETE_WORD_BACKWARD_KEY_DEFAULT);
    addStaticHotkey(DELETE_WORD_FORWARD_KEY, HOTKEYLABEL_DELETE_WORD_FORWARD, DELETE_WORD_FORWARD_KEY_DEFAULT);
    addHotkey(FORWARD_HOTKEY, HOTKEYLABEL_FORWARD, FORWARD_HOTKEY_DEFAULT);
    addHotkey(FULLSCREEN_KEY, HOTKEYLABEL_FULLSCREEN, FULLSCREEN_KEY_DEFAULT);
    addHotkey(HELP_KEY, HOTKEYLABEL_HELP, HELP_KEY_DEFAULT);
    addHotkey(ITALIC_KEY, HOTKEYLABEL_ITALIC, ITALIC_KEY_DEFAULT);
    addHotkey(LOAD_KEY, HOTKEYLABEL_LOAD, LOAD_KEY_DEFAULT);
    addHotkey(OPEN_SEARCH_KEY, HOTKEYLABEL_OPEN_SEARCH, OPEN_SEARCH_KEY_DEFAULT);
    addHotkey(MEMO_KEY, HOTKEYLABEL_MEMO, MEMO_KEY_DEFAULT);
    addHotkey(NEW_CODE_KEY, HOTKEYLABEL_CODE_WITH_NEWCODE, NEW_CODE_KEY_DEFAULT);
    addHotkey(KEY_NEW_TEXT, NEW_TEXT, KEY_NEW_TEXT_DEFAULT);
    addHotkey(NO_STYLE_KEY, HOTKEYLABEL_NO_STYLE, NO_STYLE_KEY_DEFAULT);
    addStaticHotkey(PASTE_KEY, HOTKEYLABEL_PASTE, PASTE_KEY_DEFAULT);
    addStaticHotkey(KEY_PASTE2, HOTKEYLABEL_PASTE, KEY_PASTE2_DEFAULT);
    addHotkey(PLAY_HOTKEY, HOTKEYLABEL_PLAY, PLAY_HOTKEY_DEFAULT);
    addHotkey(PLAYPAUSE_HOTKEY, HOTKEYLABEL_PLAY_PAUSE, PLAYPAUSE_HOTKEY_DEFAULT);
    addHotkey(RATE_MINUS_KEY, HOTKEYLABEL_RATE_MINUS, RATE_MINUS_KEY_DEFAULT);
    addHotkey(RATE_PLUS_KEY, HOTKEYLABEL_RATE_PLUS, RATE_PLUS_KEY_DEFAULT);
    addStaticHotkey(REDO_KEY, HOTKEYLABEL_REDO, REDO_KEY_DEFAULT);
    addStaticHotkey(REDO_KEY2, HOTKEYLABEL_REDO, REDO_KEY2_DEFAULT);
    addStaticHotkey(REDO_KEY3, HOTKEYLABEL_REDO, REDO_KEY3_DEFAULT);
    addHotkey(REWIND_HOTKEY, HOTKEYLABEL_REWIND, REWIND_HOTKEY_DEFAULT);
    addHotkey(SAVE_KEY, HOTKEYLABEL_SAVE, SAVE_KEY_DEFAULT);
    addHotkey(SAVEAS_KEY, HOTKEYLABEL_SAVEAS, SAVEAS_KEY_DEFAULT);
    addHotkey(SEARCH_NEXT_KEY, HOTKEYLABEL_SEARCH_NEXT, SEARCH_NEXT_KEY_DEFAULT);
    addHotkey(SEARCH_PREV_KEY, HOTKEYLABEL_SEARCH_PREV, SEARCH_PREV_KEY_DEFAULT);
    addStaticHotkey(SELECT_ALL_KEY, HOTKEYLABEL_SELECT_ALL, SELECT_ALL_KEY_DEFAULT);
    addHotkey(SELECT_MEMO_OR_QUOTE_KEY, HOTKEYLABEL_SELECT_MEMO_OR_QUOTE, SELECT_MEMO_OR_QUOTE_KEY_DEFAULT);
    addHotkey(SHOW_HIDE_MEMOS_KEY, HOTKEYLABEL_SHOW_HIDE_MEMOS, SHOW_HIDE_MEMOS_KEY_DEFAULT);
    addHotkey(SHOW_HIDE_CODINGS_KEY, HOTKEYLABEL_SHOW_HIDE_CODINGS, SHOW_HIDE_CODINGS_KEY_DEFAULT);
    addHotkey(KEY_SHOW_HIDE_CODEMANAGER, HOTKEYLABEL_SHOW_HIDE_CODEMANAGER, KEY_SHOW_HIDE_CODEMANAGER_DEFAULT);
    addHotkey(KEY_SHOW_HIDE_TEXTMANAGER, HOTKEYLABEL_SHOW_HIDE_TEXTMANAGER, KEY_SHOW_HIDE_TEXTMANAGER_DEFAULT);
    addHotkey(STOP_HOTKEY, HOTKEYLABEL_STOP, STOP_HOTKEY_DEFAULT);
    addHotkey(TIMESTAMP_HOTKEY, HOTKEYLABEL_TIMESTAMP, TIMESTAMP_HOTKEY_DEFAULT);
    addHotkey(TIMESTAMP_AREA_HOTKEY, HOTKEYLABEL_TIMESTAMP_AREA, TIMESTAMP_AREA_HOTKEY_DEFAULT);
    addHotkey(UNDERLINE_KEY, HOTKEYLABEL_UNDERLINE, UNDERLINE_KEY_DEFAULT);
    addHotkey(STRIKETHROUGH_KEY, HOTKEYLABEL_STRIKETHROUGH, STRIKETHROUGH_KEY_DEFAULT);
    addStaticHotkey(UNDO_KEY, HOTKEYLABEL_UNDO, UNDO_KEY_DEFAULT);
    addStaticHotkey(KEY_UNDO2, HOTKEYLABEL_UNDO, KEY_UNDO2_DEFAULT);
    addHotkey(KEY_VIEW_TEXT, EDITOR_MODE_LABEL_01, KEY_VIEW_TEXT_DEFAULT);
    addHotkey(KEY_VIEW_SELECTION, EDITOR_MODE_LABEL_02, KEY_VIEW_SELECTION_DEFAULT);
    addHotkey(KEY_VIEW_GROUP, EDITOR_MODE_LABEL_06, KEY_VIEW_GROUP_DEFAULT);
    addHotkey(KEY_VIEW_SUMMARY, EDITOR_MODE_LABEL_05, KEY_VIEW_SUMMARY_DEFAULT);
    addHotkey(KEY_VIEW_DISTRIBUTION, EDITOR_MODE_LABEL_07, KEY_VIEW_DISTRIBUTION_DEFAULT);
    addHotkey(KEY_VIEW_SEARCH, EDITOR_MODE_LABEL_03, KEY_VIEW_SEARCH_DEFAULT);
    addHotkey(KEY_VIEW_FORWARD, VIEW_NEXT, KEY_VIEW_FORWARD_DEFAULT);
    addHotkey(KEY_VIEW_BACKWARD, VIEW_PREV, KEY_VIEW_BACKWARD_DEFAULT);
    addHotkey(VOLUME_MINUS_KEY, HOTKEYLABEL_VOLUME_MINUS, VOLUME_MINUS_KEY_DEFAULT);
    addHotkey(VOLUME_PLUS_KEY, HOTKEYLABEL_VOLUME_PLUS, VOLUME_PLUS_KEY_DEFAULT);
    addHotkey(ZOOM_IN_KEY, HOTKEYLABEL_ZOOM_IN, ZOOM_IN_KEY_DEFAULT);
    addHotkey(ZOOM_OUT_KEY, HOTKEYLABEL_ZOOM_OUT, ZOOM_OUT_KEY_DEFAULT);
}

void HotkeyManager::addHotkey(wxString name, wxString labelKey, wxString defaultKey) {
    names.push_back(name);
    labels->Add(name, labelKey);
    defaults->Add(name, defaultKey);
}

void HotkeyManager::addStaticHotkey(wxString name, wxString labelKey, wxString defaultKey) {
    addHotkey(name, labelKey, defaultKey);
    staticNames.insert(name);
}

bool HotkeyManager::isTaken(const wxString& keyString) const {
    // No key conflicts with no key: any number of hotkeys may be cleared.
    if (keyString.empty()) return false;
    for (const wxString& name : names)
        if (current->keyExists(name) && current->GetPref(name) == keyString) return true;
    return false;
}

wxString HotkeyManager::getDefault(const wxString& name) const { return defaults ? defaults->GetPref(name) : wxString(); }

void HotkeyManager::load() {
    // File step: a hotkey takes its stored key unless an earlier one holds it.
    {
        PreferenceManager stored(configDir + HOTKEY_FILE);
        stored.Load();
        // Keys of a file that could not be read are not the user's: a save
        // of them would replace the file's.
        if (stored.fileUnread()) current->keepFile();
        for (const wxString& name : names) {
            if (!stored.keyExists(name)) continue;
            const wxString keyString = stored.GetPref(name);
            if (!isTaken(keyString)) current->Add(name, keyString);
        }
    }
    // Static step: every static hotkey gets its default back, taking it away
    // from any other holder.
    for (const wxString& name : staticNames) {
        const wxString keyString = getDefault(name);
        for (const wxString& other : names)
            if (other != name && current->keyExists(other) && current->GetPref(other) == keyString)
                current->ChangePref(other, wxString());
        current->Add(name, keyString);
    }
    // Default step: the rest get their default when it is free, else no key.
    for (const wxString& name : names) {
        if (current->keyExists(name)) continue;
        const wxString keyString = getDefault(name);
        current->Add(name, isTaken(keyString) ? wxString() : keyString);
    }
}

void HotkeyManager::save() {
    if (current) current->Save();
}

void HotkeyManager::resetToDefaultKeys() {
    if (!current) return;
    for (const wxString& name : names) current->ChangePref(name, getDefault(name));
}

wxString HotkeyManager::getHotkey(wxString name) const { return current ? current->GetPref(name) : wxString(); }

void HotkeyManager::setHotkey(wxString name, wxString keyString) {
    if (current) current->ChangePref(name, keyString);
}

bool HotkeyManager::isStaticHotkey(wxString name) const { return staticNames.count(name) != 0; }

wxString HotkeyManager::getKeyId(wxString keyString) const { return current ? current->findByVal(keyString) : wxString(); }

wxString HotkeyManager::keyStringOf(const wxKeyEvent& event) {
    wxString prefix;
    const int code = event.GetKeyCode();
    KeyUtils::keyCodeToString(code, event.ControlDown(), event.ShiftDown(), event.AltDown(), prefix);
    return prefix + wxString::Format("%d", code);
}

wxString HotkeyManager::getKeyId(const wxKeyEvent& event) const {
    const wxString name = getKeyId(keyStringOf(event));
    if (!name.empty()) return name;
    const wxString typed = typedKeyStringOf(event);
    return typed.empty() ? wxString() : getKeyId(typed);
}

bool HotkeyManager::isHotkeyEvent(const wxKeyEvent& event, wxString name) const {
    const wxString keyString = getHotkey(name);
    if (keyString.empty()) return false;
    if (keyString.Contains("CTRL") != event.ControlDown()) return false;
    if (keyString.Contains("ALT") != event.AltDown()) return false;
    const bool shift = keyString.Contains("SHIFT");
    const int code = keyCodeOf(keyString);
    if (shift == event.ShiftDown() && code == event.GetKeyCode()) return true;
    // A hotkey named by a character also answers whatever press types that
    // character on the user's layout, with or without the Shift it needs.
    if (shift || !isCharacterCode(code)) return false;
    const int typed = typedCharacterOf(event);
    return typed == code && typed != event.GetKeyCode();
}

wxString HotkeyManager::getI18nId(wxString name) const { return labels ? labels->GetPref(name) : wxString(); }

wxString HotkeyManager::getLabel(wxString name) const {
    const wxString keyString = getHotkey(name);
    wxString label;
    const int plus = keyString.Find('+', true);
    if (plus != wxNOT_FOUND && plus > 0) label << keyString.Left(plus) << "+";
    label << KeyUtils::keyCodeToString(keyCodeOf(keyString));
    static const char* const words[][2] = {
        {"ALT", "KEY_ALT"},     {"BACKSPACE", "KEY_BACKSPACE"}, {"CTRL", "KEY_CTRL"},
        {"DEL", "KEY_DEL"},     {"ENTER", "KEY_ENTER"},         {"NUM", "KEY_NUM"},
        {"SHIFT", "KEY_SHIFT"}, {"SPACE", "KEY_SPACE"},         {"TAB", "KEY_TAB"},
    };
    for (const auto& word : words) {
        // Without an interface text the word stays as it is.
        const wxString text = uiText(word[1]);
        if (!text.empty()) label.Replace(word[0], text);
    }
    return label;
}

wxString HotkeyManager::getLabelForKeyString(wxString keyString) const {
    const wxString name = getKeyId(keyString);
    if (name.empty()) return wxString();
    const wxString text = uiText(getI18nId(name));
    return text.empty() ? name : text;
}

wxString HotkeyManager::getTooltip(wxString name) const { return addLabelWithBrackets(uiText(getI18nId(name)), name); }

wxString HotkeyManager::addLabelWithBrackets(wxString text, wxString name) const {
    return text + " (" + getLabel(name) + ")";
}

void HotkeyManager::disableHotkey(wxString name) {
    if (current) current->Disable(name);
}

void HotkeyManager::enableHotkey(wxString name) {
    if (current) current->Enable(name);
}

void HotkeyManager::registerObserver(PreferenceObserver* observer, wxString name) {
    if (current) current->registerObserver(observer, name, false);
}

void HotkeyManager::deregisterObserver(PreferenceObserver* observer, wxString name) {
    if (current) current->deregisterObserver(observer, name);
}

void HotkeyManager::deregisterObserver(PreferenceObserver* observer) {
    if (current) current->deregisterObserver(observer);
}
