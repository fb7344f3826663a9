/*
 * Converts between the UTF-16 of xerces-c, UTF-8 and wide strings with one character per element.
 * The functions that use the library's transcoders start the library first, while the wide
 * conversions are plain arithmetic and need no start. Unpaired surrogates pass through the
 * widening unchanged, and turn into blanks only when the wide text is written out as XML-safe
 * UTF-8.
 */
#include "loader/XmlStrings.h"

#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/TransService.hpp>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <mutex>

using namespace xercesc;

namespace vn::xml {

namespace {

bool isXmlChar(std::uint32_t u) {
    if (u < 0x20) return u == 0x09 || u == 0x0a || u == 0x0d;
    if (u >= 0xd800 && u <= 0xdfff) return false;
    if (u == 0xfffe || u == 0xffff) return false;
    return u <= 0x10ffff;
}

// The first byte carries the length mark and the top bits, each further byte six more bits: 0x20ac
// becomes e2 82 ac. Nothing is checked here, so the caller must have ruled out surrogates and
// values above 0x10ffff.
void appendUtf8(std::string& out, std::uint32_t u) {
    if (u < 0x80) {
        out += static_cast<char>(u);
    } else if (u < 0x800) {
        out += static_cast<char>(0xc0 | (u >> 6));
        out += static_cast<char>(0x80 | (u & 0x3f));
    } else if (u < 0x10000) {
        out += static_cast<char>(0xe0 | (u >> 12));
        out += static_cast<char>(0x80 | ((u >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (u & 0x3f));
    } else {
        out += static_cast<char>(0xf0 | (u >> 18));
        out += static_cast<char>(0x80 | ((u >> 12) & 0x3f));
        out += static_cast<char>(0x80 | ((u >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (u & 0x3f));
    }
}

}  // namespace

void appendXmlSafeText(std::string& out, std::wstring_view text) {
    out.reserve(out.size() + text.size() + text.size() / 8);
    for (wchar_t c : text) {
        const auto u = static_cast<std::uint32_t>(c);
        // Only ASCII that XML allows takes the short way; forbidden control characters fall
        // through to the full check and become a blank there.
        if (u < 0x80 && (u >= 0x20 || u == 0x09 || u == 0x0a || u == 0x0d)) {
            out += static_cast<char>(u);
        } else {
            appendUtf8(out, isXmlChar(u) ? u : 0x20u);
        }
    }
}

std::string xmlSafeText(const std::wstring& text) {
    std::string out;
    appendXmlSafeText(out, text);
    return out;
}

void ensurePlatform() {
    // Threads that arrive during the first call wait until it has finished; if it throws, the next
    // caller tries again.
    static std::once_flag started;
    std::call_once(started, [] { XMLPlatformUtils::Initialize(); });
}

std::string toUtf8(const XMLCh* text) {
    if (text == nullptr || *text == 0) return std::string();
    ensurePlatform();
    TranscodeToStr out(text, "UTF-8");
    return std::string(reinterpret_cast<const char*>(out.str()), out.length());
}

void appendWide(std::wstring& out, const XMLCh* text) {
    if (text == nullptr) return;
    for (const XMLCh* p = text; *p != 0; ++p) {
        const char32_t c = *p;
        // Reading p[1] stays inside the string: *p is not the terminator, so p[1] is at worst the
        // terminator, which fails the range test.
        if (c >= 0xd800 && c <= 0xdbff && p[1] >= 0xdc00 && p[1] <= 0xdfff) {
            // Ten bits come from each half: d83d de00 gives 0x10000 + 0xf400 + 0x200 = 0x1f600.
            out += static_cast<wchar_t>(0x10000 + ((c - 0xd800) << 10) + (p[1] - 0xdc00));
            ++p;
        } else {
            out += static_cast<wchar_t>(c);
        }
    }
}

namespace {

// Widens the eight UTF-16 units at `from` into `to` unless one of them is a
// surrogate; whether it did.
inline bool widenPlainBlock(const char16_t* from, wchar_t* to) {
#if defined(__SSE2__)
    const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
    // All surrogates, d800 to dfff, share their top five bits, so one mask and one comparison find
    // both halves of a pair.
    const __m128i surrogates = _mm_cmpeq_epi16(_mm_and_si128(units, _mm_set1_epi16(static_cast<short>(0xf800))),
                                               _mm_set1_epi16(static_cast<short>(0xd800)));
    if (_mm_movemask_epi8(surrogates) != 0) return false;
    const __m128i zero = _mm_setzero_si128();
    // Interleaving with zeros puts a zero high half above each unit, which makes it a 32-bit
    // element.
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to), _mm_unpacklo_epi16(units, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 4), _mm_unpackhi_epi16(units, zero));
    return true;
#else
    unsigned surrogates = 0;
    for (size_t k = 0; k < 8; ++k) surrogates |= (from[k] & 0xf800u) == 0xd800u;
    if (surrogates != 0) return false;
    for (size_t k = 0; k < 8; ++k) to[k] = static_cast<wchar_t>(from[k]);
    return true;
#endif
}

}  // namespace

void appendWide(std::wstring& out, std::u16string_view text) {
    // Written in place into room for the longest result (no surrogate
    // pairs), then cut to what was written: a paragraph is converted in one
    // pass without a check of the capacity per character.
    const size_t n = text.size();
    const size_t at = out.size();
    // This may move the string's memory, so `text` must not point into `out`, and `begin` is taken
    // only afterwards.
    out.resize(at + n);
    wchar_t* const begin = out.data() + at;
    wchar_t* to = begin;
    // Blocks of characters outside the surrogate range, as nearly all are,
    // are widened together, eight at a time; a block with one goes
    // character by character, and a pair may reach one beyond it.
    constexpr size_t BLOCK = 8;
    static_assert(sizeof(wchar_t) == 4, "wide strings hold UTF-32");
    size_t i = 0;
    while (i < n) {
        // No unit yields more than one element, so `to` never runs ahead of `i` and a whole block
        // always fits.
        if (i + BLOCK <= n && widenPlainBlock(text.data() + i, to)) {
            to += BLOCK;
            i += BLOCK;
            continue;
        }
        for (const size_t stop = std::min(n, i + BLOCK); i < stop; ++i) {
            const char32_t c = text[i];
            if (c >= 0xd800 && c <= 0xdbff && i + 1 < n && text[i + 1] >= 0xdc00 && text[i + 1] <= 0xdfff) {
                *to++ = static_cast<wchar_t>(0x10000 + ((c - 0xd800) << 10) + (text[i + 1] - 0xdc00));
                ++i;
            } else {
                *to++ = static_cast<wchar_t>(c);
            }
        }
    }
    out.resize(at + static_cast<size_t>(to - begin));
}

std::wstring toWide(const XMLCh* text) {
    std::wstring out;
    appendWide(out, text);
    return out;
}

XStr::XStr(std::string_view utf8) {
    ensurePlatform();
    TranscodeFromStr in(reinterpret_cast<const XMLByte*>(utf8.data()), utf8.size(), "UTF-8");
    // The buffer now belongs to this object, and the destructor returns it to the memory manager
    // it came from.
    text = in.adopt();
}

XStr::~XStr() {
    XMLPlatformUtils::fgMemoryManager->deallocate(text);
}

}  // namespace vn::xml
