/*
 * Turns key codes into display text. The names of special keys sit in a hash map that is filled
 * during static initialisation, and both lookups go through it before they fall back to plain
 * characters. The assertions tie the build to the toolkit's numbering, since a shifted code would
 * give a stored hotkey another meaning.
 */
#include "utils/KeyUtils.h"

#include <wx/defs.h>

// Stored hotkeys hold these numbers: the toolkit's codes must not have moved.
static_assert(WXK_F1 == 340 && WXK_F24 == 363);
static_assert(WXK_MULTIPLY == 334 && WXK_ADD == 335 && WXK_SUBTRACT == 337 && WXK_DIVIDE == 339);
static_assert(WXK_LEFT == 314 && WXK_UP == 315 && WXK_RIGHT == 316 && WXK_DOWN == 317);
static_assert(WXK_NUMPAD_MULTIPLY == 387 && WXK_NUMPAD_ADD == 388 && WXK_NUMPAD_SUBTRACT == 390 &&
              WXK_NUMPAD_DIVIDE == 392);
static_assert(WXK_NUMPAD_LEFT == 376 && WXK_NUMPAD_UP == 377 && WXK_NUMPAD_RIGHT == 378 && WXK_NUMPAD_DOWN == 379);
// Only the two ends are checked; the loop that fills the table counts through the codes between
// them.
static_assert(WXK_NUMPAD0 == 324 && WXK_NUMPAD9 == 333);
static_assert(WXK_RETURN == 13 && WXK_NUMPAD_ENTER == 370 && WXK_BACK == 8 && WXK_DELETE == 127 && WXK_TAB == 9 &&
              WXK_NUMPAD_TAB == 369 && WXK_SPACE == 32);

// Built during dynamic initialisation, so static objects of other source files must not rely on it
// in their own constructors.
const keyCodeStringTable KeyUtils::keyStringTable = KeyUtils::createKeyCodeStringTable();

keyCodeStringTable KeyUtils::createKeyCodeStringTable() {
    keyCodeStringTable table;
    // Code 340 becomes "F1" and 340 + 23 = 363 becomes "F24".
    for (int i = 0; i < 24; ++i) table[WXK_F1 + i] = wxString::Format("F%d", i + 1);
    table[WXK_MULTIPLY] = "*";
    table[WXK_ADD] = "+";
    table[WXK_SUBTRACT] = "-";
    table[WXK_DIVIDE] = "/";
    table[WXK_LEFT] = wxString(wchar_t(0x2190));
    table[WXK_UP] = wxString(wchar_t(0x2191));
    table[WXK_RIGHT] = wxString(wchar_t(0x2192));
    table[WXK_DOWN] = wxString(wchar_t(0x2193));
    table[WXK_NUMPAD_MULTIPLY] = "NUM *";
    table[WXK_NUMPAD_ADD] = "NUM +";
    table[WXK_NUMPAD_SUBTRACT] = "NUM -";
    table[WXK_NUMPAD_DIVIDE] = "NUM /";
    table[WXK_NUMPAD_LEFT] = "NUM " + wxString(wchar_t(0x2190));
    table[WXK_NUMPAD_UP] = "NUM " + wxString(wchar_t(0x2191));
    table[WXK_NUMPAD_RIGHT] = "NUM " + wxString(wchar_t(0x2192));
    table[WXK_NUMPAD_DOWN] = "NUM " + wxString(wchar_t(0x2193));
    for (int i = 0; i < 10; ++i) table[WXK_NUMPAD0 + i] = wxString::Format("NUM %d", i);
    table[WXK_RETURN] = "ENTER";
    table[WXK_NUMPAD_ENTER] = "NUM ENTER";
    table[WXK_BACK] = "BACKSPACE";
    table[WXK_DELETE] = "DEL";
    table[WXK_TAB] = "TAB";
    table[WXK_NUMPAD_TAB] = "NUM TAB";
    table[WXK_SPACE] = "SPACE";
    return table;
}

wxString KeyUtils::keyCodeToString(int keyCode) {
    const auto it = keyStringTable.find(keyCode);
    // The table goes first because 32 and 127 also lie in the character range below: they must
    // read "SPACE" and "DEL". Code 66 is not in the table and gives "B".
    if (it != keyStringTable.end()) return it->second;
    if (keyCode >= 32 && keyCode <= 127) return wxString(static_cast<char>(keyCode));
    return wxString();
}

wxString KeyUtils::keyCodeToString(int keyCode, bool ctrl, bool shift, bool alt, wxString& modifiers) {
    wxString prefix;
    if (ctrl) prefix += "CTRL+";
    if (shift) prefix += "SHIFT+";
    if (alt) prefix += "ALT+";
    // Overwrites whatever the caller had in it. Ctrl and shift with code 66 store "CTRL+SHIFT+"
    // here and return "CTRL+SHIFT+B"; a key without a name returns the prefix alone.
    modifiers = prefix;
    return prefix + keyCodeToString(keyCode);
}
