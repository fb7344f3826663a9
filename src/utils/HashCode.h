#pragma once
// Running hash from which every item of the data model computes its hash code:
// start at 17, then for every added value hash = hash * 31 + value, wrapping
// around in 32 bits. The values reach exported files, so the arithmetic must
// stay exactly as it is.
#include <wx/string.h>

class DataItem;

class HashCode {
public:
    HashCode() = default;

    HashCode& add(int value);
    HashCode& add(bool value);
    // The character counts as a signed 8-bit number (bytes 128..255 add -128..-1).
    HashCode& add(char value);
    // The low 32 bits exclusive-or the high 32 bits.
    HashCode& add(long value);
    // The item's own hash code; the pointer must not be null.
    HashCode& add(DataItem* item);
    // Every byte of the UTF-8 form, as a signed 8-bit number, first byte first.
    // A string that cannot be converted to UTF-8 adds nothing.
    HashCode& add(wxString value);
    // Literals would otherwise bind to add(bool).
    HashCode& add(const char* value) { return add(wxString(value)); }
    HashCode& add(const wchar_t* value) { return add(wxString(value)); }

    int getHashCode() const { return hash; }

private:
    void step(int value);

    int hash = 17;
};
