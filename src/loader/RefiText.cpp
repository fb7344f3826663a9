#include "loader/RefiText.h"

#include <utf8.h>
#include <wx/colour.h>

#include <iterator>

#include "Constants.h"
#include "style/SharedStyle.h"

namespace refi {

namespace {
bool xmlForbidden(std::uint32_t c) {
    if (c < 0x20) return c != '\t' && c != '\n' && c != '\r';
    if (c >= 0xD800 && c <= 0xDFFF) return true;
    return c == 0xFFFE || c == 0xFFFF || c > 0x10FFFF;
}

void appendUtf8(std::string& out, std::uint32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}
}  // namespace

std::string xmlText(const std::wstring& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        std::uint32_t c = static_cast<std::uint32_t>(text[i]);
        // A surrogate pair in a wide string stands for one character.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size()) {
            const auto low = static_cast<std::uint32_t>(text[i + 1]);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                appendUtf8(out, 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00));
                ++i;
                continue;
            }
        }
        appendUtf8(out, xmlForbidden(c) ? ' ' : c);
    }
    return out;
}

std::string xmlText(std::string utf8) {
    if (!utf8::is_valid(utf8.begin(), utf8.end())) {
        std::string fixed;
        utf8::replace_invalid(utf8.begin(), utf8.end(), std::back_inserter(fixed));
        utf8.swap(fixed);
    }
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size(); ++i) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        if (b < 0x20 && b != '\t' && b != '\n' && b != '\r') {
            out += ' ';
        } else if (b == 0xEF && i + 2 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) == 0xBF &&
                   (static_cast<unsigned char>(utf8[i + 2]) == 0xBE || static_cast<unsigned char>(utf8[i + 2]) == 0xBF)) {
            out += ' ';
            i += 2;
        } else {
            out += static_cast<char>(b);
        }
    }
    return out;
}

std::string colourText(const wxColour& colour) {
    const wxColour c = colour.IsOk() ? colour : CLR_CODE_DEFAULT;
    return wxString::Format("#%02X%02X%02X", c.Red(), c.Green(), c.Blue()).ToStdString();
}

std::string originText() { return "varnolith " + APPLICATION_VERSION.ToStdString(); }

}  // namespace refi
