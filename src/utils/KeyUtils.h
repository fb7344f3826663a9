#pragma once
// Display names of the toolkit's key codes for hotkeys ("F1", "NUM 7",
// "CTRL+B"). The modifier prefix is always written as "CTRL+", "SHIFT+",
// "ALT+" in this order, so that prefix + decimal key code forms a stored key id.
#include <wx/hashmap.h>
#include <wx/string.h>

WX_DECLARE_HASH_MAP(int, wxString, wxIntegerHash, wxIntegerEqual, keyCodeStringTable);

class KeyUtils {
public:
    // Names of the special keys, built once before main and never changed.
    static const keyCodeStringTable keyStringTable;

    static keyCodeStringTable createKeyCodeStringTable();

    // The table's name of the key; otherwise the ASCII character of a code
    // from 32 to 127; otherwise "".
    static wxString keyCodeToString(int keyCode);
    // The modifier prefix followed by the key's name; `modifiers` receives
    // the prefix alone.
    static wxString keyCodeToString(int keyCode, bool ctrl, bool shift, bool alt, wxString& modifiers);
};
