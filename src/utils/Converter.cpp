#include "utils/Converter.h"

#include <utf8.h>

#include <cstring>
#include <iterator>
#include <wx/strconv.h>

namespace {

bool isHighSurrogate(std::uint32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(std::uint32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Encodes wide elements as UTF-8. A surrogate pair becomes the one character
// it stands for; a lone surrogate raises utf8::invalid_utf16.
template <typename It>
std::string encode(It begin, It end) {
    std::string out;
    out.reserve(static_cast<std::size_t>(std::distance(begin, end)));
    auto sink = std::back_inserter(out);
    for (It it = begin; it != end; ++it) {
        std::uint32_t cp = static_cast<std::uint32_t>(*it);
        if (isHighSurrogate(cp)) {
            It next = std::next(it);
            if (next == end || !isLowSurrogate(static_cast<std::uint32_t>(*next)))
                throw utf8::invalid_utf16(static_cast<std::uint16_t>(cp));
            cp = 0x10000 + ((cp - 0xD800) << 10) + (static_cast<std::uint32_t>(*next) - 0xDC00);
            it = next;
        } else if (isLowSurrogate(cp)) {
            throw utf8::invalid_utf16(static_cast<std::uint16_t>(cp));
        }
        utf8::append(cp, sink);  // raises utf8::invalid_code_point above U+10FFFF
    }
    return out;
}

// Strict decoding into a wxString of the bytes up to the first NUL; "" when
// they are not valid UTF-8 (encoded surrogates included).
wxString decodeToWx(const char* bytes) {
    const std::size_t len = std::strlen(bytes);
    if (len == 0 || utf8::find_invalid(bytes, bytes + len) != bytes + len) return wxString();
    return wxString(bytes, wxMBConvUTF8(wxMBConvUTF8::MAP_INVALID_UTF8_NOT), len);
}

}  // namespace

std::wstring Converter::wxstr2wstr(const wxString& s) { return std::wstring(s.wc_str()); }

std::string Converter::wxstr2str(const wxString& s) {
    const std::wstring w = wxstr2wstr(s);
    return encode(w.begin(), w.end());
}

wxString Converter::str2wxstr(const std::string& s) { return decodeToWx(s.c_str()); }

std::wstring Converter::str2wstr(std::string s) {
    std::wstring out;
    out.reserve(s.size());
    auto it = s.cbegin();
    const auto end = s.cend();
    while (it != end) out.push_back(static_cast<wchar_t>(utf8::next(it, end)));
    return out;
}

std::string Converter::wstr2str(std::wstring s) { return encode(s.begin(), s.end()); }

wxString Converter::wstr2wxstr(std::wstring s) {
    const std::string utf8 = encode(s.begin(), s.end());
    return decodeToWx(utf8.c_str());
}
