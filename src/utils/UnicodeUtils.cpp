#include "utils/UnicodeUtils.h"

#include <unicode/uchar.h>
#include <utf8.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>

namespace {

// Bytes of the sequence that the lead byte starts; 0 for a byte that starts none.
int sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 0;
}

bool isIgnorable(std::uint32_t cp) {
    return u_hasBinaryProperty(static_cast<UChar32>(cp), UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
}

// Decodes the character at `it` whose sequence is `len` bytes long, cut short
// at `end`; advances `it` past it. Errors propagate.
std::uint32_t decodeOne(std::string::const_iterator& it, std::string::const_iterator end, int len) {
    const auto limit = it + std::min<std::ptrdiff_t>(len, end - it);
    return utf8::next(it, limit);
}

}  // namespace

int UnicodeUtils::utf8_strlen(std::string::const_iterator begin, std::string::const_iterator end) {
    int count = 0;
    auto it = begin;
    while (it != end) {
        const int len = sequenceLength(static_cast<unsigned char>(*it));
        if (len == 0) return 0;
        if (!isIgnorable(decodeOne(it, end, len))) ++count;
    }
    return count;
}

std::wstring UnicodeUtils::remove_ignoreables(std::string::const_iterator begin, std::string::const_iterator end) {
    std::wstring out;
    auto it = begin;
    while (it != end) {
        const int len = sequenceLength(static_cast<unsigned char>(*it));
        if (len == 0) throw std::logic_error("Invalid UTF-8 lead byte");
        const std::uint32_t cp = decodeOne(it, end, len);
        if (!isIgnorable(cp)) out.push_back(static_cast<wchar_t>(cp));
    }
    return out;
}

void UnicodeUtils::utf8_advance(std::string::const_iterator& it, int count) {
    int counted = 0;
    while (counted < count) {
        const unsigned char lead = static_cast<unsigned char>(*it);
        const int len = sequenceLength(lead);
        // A NUL byte may be the string's terminator: never walk past it.
        if (len == 0 || lead == 0) return;
        // No end is known: check every trail byte before reading the next, so
        // the string's terminating NUL stops the walk.
        std::uint32_t cp = lead & (len == 1 ? 0x7F : (0xFF >> (len + 1)));
        for (int i = 1; i < len; ++i) {
            const unsigned char trail = static_cast<unsigned char>(*(it + i));
            if ((trail & 0xC0) != 0x80) return;
            cp = (cp << 6) | (trail & 0x3F);
        }
        it += len;
        if (u_isprint(static_cast<UChar32>(cp))) ++counted;
    }
}
