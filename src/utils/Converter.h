#pragma once
// Conversions between the toolkit string (wxString), the wide standard string
// (std::wstring, one element per code point) and UTF-8 in a std::string.
//
// Every code point is one element in every wide form, also above U+FFFF, so a
// position counted in one form points at the same character in the others.
// Conversions towards UTF-8 still accept a UTF-16 surrogate pair in a wide
// string and write it as the one character it stands for.
//
// Errors (the UTF-8 library's exceptions, all derived from utf8::exception):
//   utf8::invalid_utf8        "Invalid UTF-8"      bad lead or trail byte, overlong form
//   utf8::invalid_code_point  "Invalid code point" encoded surrogate, above U+10FFFF
//   utf8::not_enough_room     "Not enough space"   bytes end inside a character
//   utf8::invalid_utf16       "Invalid UTF-16"     lone surrogate in a wide string
// Conversions into a wxString never raise for bad UTF-8: they give "".
#include <wx/string.h>

#include <string>

class Converter {
public:
    // Copies up to the first NUL character.
    static std::wstring wxstr2wstr(const wxString& s);
    // As wxstr2wstr, then encoded to UTF-8.
    static std::string wxstr2str(const wxString& s);
    // Decodes up to the first NUL byte; invalid UTF-8 gives "".
    static wxString str2wxstr(const std::string& s);
    // Decodes all bytes; invalid UTF-8 raises.
    static std::wstring str2wstr(std::string s);
    // Encodes all elements.
    static std::string wstr2str(std::wstring s);
    // Encodes all elements, then decodes up to the first NUL.
    static wxString wstr2wxstr(std::wstring s);
};
