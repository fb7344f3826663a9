#pragma once
// Constants shared by the whole program.
#include <wx/string.h>

#include <string>

inline const wxString APPLICATION_VERSION = "3.4.5";
inline const wxString APPLICATION_TITLE = wxString("varnolith ") + APPLICATION_VERSION;

inline const std::wstring PARAGRAPH_SEPARATOR = L"\u2029";
inline const std::wstring TIMESTAMP_MARKER = L"\uF475";
inline const std::wstring CODE_PATH_SEPARATOR = L" \u2014 ";
inline const wxString ELLIPSIS = wxString::FromUTF8("\xE2\x80\xA6");
