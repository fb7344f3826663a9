/*
 * Writes an XML document as indented UTF-8 into one growing buffer, which is handed to a sink
 * piece by piece or, without a sink, collected by take(). Calls follow the document: open(), then
 * the attributes, then text or child elements, then close(), and a last flush() passes on what the
 * buffer still holds. A start tag stays unfinished until the next node, text or close() decides
 * how it ends. The indentation depends on depth, textDepth and firstNode, which carry over from
 * one call to the next. Wide strings are converted and escaped in chunks, with a fast path for
 * plain ASCII.
 */
#include "loader/XmlStreamPrinter.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vn::xml {

namespace {

// What becomes of an ASCII character: kept, blanked (a control character XML
// cannot carry) or written as an entity.
enum : std::uint8_t { KEEP, BLANK, QUOT, AMP, APOS, LT, GT };

// Characters not set here are KEEP, the zero that the braces fill in. Quotes are escaped in
// attribute values only, as they could end the value there.
constexpr std::array<std::uint8_t, 128> asciiClasses(bool inAttribute) {
    std::array<std::uint8_t, 128> classes{};
    for (int c = 0; c < 0x20; ++c) classes[c] = c == '\t' || c == '\n' || c == '\r' ? KEEP : BLANK;
    classes['&'] = AMP;
    classes['<'] = LT;
    classes['>'] = GT;
    if (inAttribute) {
        classes['"'] = QUOT;
        classes['\''] = APOS;
    }
    return classes;
}

constexpr std::array<std::uint8_t, 128> ATTRIBUTE_CLASSES = asciiClasses(true);
constexpr std::array<std::uint8_t, 128> TEXT_CLASSES = asciiClasses(false);

// The entities by class, each at most six bytes.
constexpr std::string_view ENTITIES[] = {"", " ", "&quot;", "&amp;", "&apos;", "&lt;", "&gt;"};
// Covers the longest entity (&quot;) as well as the four bytes of the longest UTF-8 sequence, so
// one reservation of this many bytes per character is enough for either.
constexpr size_t MAX_BYTES_PER_CHARACTER = 6;

// Wide characters converted per reservation of the buffer.
constexpr size_t WIDE_CHUNK = 4096;

// Returns the position after the bytes written. BLANK works here too, since its entry is a single
// blank.
char* putEntity(char* out, std::uint8_t cls) {
    const std::string_view entity = ENTITIES[cls];
    std::memcpy(out, entity.data(), entity.size());
    return out + entity.size();
}

// Copies the leading run of characters that stand for themselves (ASCII from
// the blank on, markup characters excepted), eight at a time; the number
// copied, a multiple of eight.
size_t copyPlainRun(const wchar_t* in, size_t n, char* out, bool inAttribute) {
    size_t i = 0;
#if defined(__SSE2__)
    // Two loads of four characters make up each block of eight.
    static_assert(sizeof(wchar_t) == 4);
    const __m128i first = _mm_set1_epi16(0x20);
    const __m128i last = _mm_set1_epi16(0x7f);
    const __m128i amp = _mm_set1_epi16('&');
    const __m128i lt = _mm_set1_epi16('<');
    const __m128i gt = _mm_set1_epi16('>');
    // In text the quotes are ordinary, so these two comparisons repeat the one for the ampersand
    // and find nothing new.
    const __m128i quot = _mm_set1_epi16(inAttribute ? '"' : '&');
    const __m128i apos = _mm_set1_epi16(inAttribute ? '\'' : '&');
    for (; i + 8 <= n; i += 8) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i + 4));
        // Saturated to 16 bits: a value beyond ASCII stays beyond it, and a
        // negative one stays below the blank.
        const __m128i w = _mm_packs_epi32(a, b);
        __m128i special = _mm_or_si128(_mm_cmplt_epi16(w, first), _mm_cmpgt_epi16(w, last));
        special = _mm_or_si128(special, _mm_or_si128(_mm_cmpeq_epi16(w, amp), _mm_cmpeq_epi16(w, lt)));
        special = _mm_or_si128(special, _mm_or_si128(_mm_cmpeq_epi16(w, gt), _mm_cmpeq_epi16(w, quot)));
        special = _mm_or_si128(special, _mm_cmpeq_epi16(w, apos));
        // One special character rejects the whole block; the caller then handles it character by
        // character.
        if (_mm_movemask_epi8(special) != 0) break;
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(w, w));
    }
#else
    (void)in;
    (void)n;
    (void)out;
    (void)inAttribute;
#endif
    return i;
}

}  // namespace

// The size is chosen by the member, because the parameter of the same name has already been moved
// from.
XmlStreamPrinter::XmlStreamPrinter(Sink sink)
    : sink(std::move(sink)),
      buffer(std::make_unique_for_overwrite<char[]>(this->sink ? FIRST_FLUSH_SIZE : size_t{64} << 10)),
      capacity(this->sink ? FIRST_FLUSH_SIZE : size_t{64} << 10) {}

// Makes room for count more bytes. With a sink the pending bytes go out first, and the buffer
// doubles up to FLUSH_SIZE. Earlier pointers into the buffer must not be used afterwards.
void XmlStreamPrinter::grow(size_t count) {
    if (sink && used > 0) {
        flush();
        if (capacity < FLUSH_SIZE) {
            // Emptied: the old buffer goes before the larger one comes.
            const size_t larger = std::min(FLUSH_SIZE, 2 * capacity);
            buffer.reset();
            buffer = std::make_unique_for_overwrite<char[]>(larger);
            capacity = larger;
        }
        if (capacity >= count) return;
    }
    // Reached without a sink, with an empty buffer, or when one request exceeds the flushed
    // buffer. With capacity 65536, used 65000 and count 1000, the new size is 131072.
    const size_t larger = std::max(capacity * 2, used + count);
    auto grown = std::make_unique_for_overwrite<char[]>(larger);
    if (used > 0) std::memcpy(grown.get(), buffer.get(), used);
    buffer = std::move(grown);
    capacity = larger;
}

void XmlStreamPrinter::flush() {
    if (!sink || used == 0) return;
    if (!sink(std::string_view(buffer.get(), used))) throw std::runtime_error("The document could not be written.");
    // Reset only after the sink has accepted the bytes; when it refuses, they stay in the buffer.
    used = 0;
}

std::string XmlStreamPrinter::take() {
    std::string printed(buffer.get(), used);
    used = 0;
    return printed;
}

void XmlStreamPrinter::put(std::string_view bytes) {
    char* out = reserve(bytes.size());
    std::memcpy(out, bytes.data(), bytes.size());
    used += bytes.size();
}

void XmlStreamPrinter::newLine(int levels) {
    const size_t blanks = 4 * static_cast<size_t>(std::max(levels, 0));
    char* out = reserve(1 + blanks);
    *out = '\n';
    std::memset(out + 1, ' ', blanks);
    used += 1 + blanks;
}

// The ">" is held back so that attributes can still be added and an empty element can end in "/>".
void XmlStreamPrinter::sealIfJustOpened() {
    if (!elementJustOpened) return;
    elementJustOpened = false;
    put(">");
}

void XmlStreamPrinter::prepareForNewNode() {
    sealIfJustOpened();
    if (firstNode) {
        // The first node stands at the start of the document.
        firstNode = false;
    } else if (textDepth < 0) {
        // Skipped beside text, where a line break and blanks would become part of the content.
        newLine(depth);
    }
}

void XmlStreamPrinter::declaration(std::string_view value) {
    prepareForNewNode();
    put("<?");
    put(value);
    put("?>");
}

void XmlStreamPrinter::open(std::string_view name) {
    prepareForNewNode();
    openNames.push_back(name);
    char* out = reserve(1 + name.size());
    *out = '<';
    std::memcpy(out + 1, name.data(), name.size());
    used += 1 + name.size();
    elementJustOpened = true;
    ++depth;
}

void XmlStreamPrinter::close() {
    // Lowered first, so that the end tag is indented like its start tag.
    --depth;
    // Used after its entry is popped, so the characters of the name must live outside openNames
    // until the element is closed.
    const std::string_view name = openNames.back();
    openNames.pop_back();
    if (elementJustOpened) {
        put("/>");
    } else {
        if (textDepth < 0) newLine(depth);
        char* out = reserve(3 + name.size());
        out[0] = '<';
        out[1] = '/';
        std::memcpy(out + 2, name.data(), name.size());
        out[2 + name.size()] = '>';
        used += 3 + name.size();
    }
    // Text in an element at depth 2 sets textDepth to 1. Closing that element lowers depth to 1,
    // and the match switches indentation on again.
    if (textDepth == depth) textDepth = -1;
    if (depth == 0) put("\n");
    elementJustOpened = false;
}

void XmlStreamPrinter::attribute(std::string_view name, std::string_view value) {
    // Like the library's, the value ends at a NUL character.
    value = value.substr(0, std::min(value.size(), value.find('\0')));
    // Room for the worst case, including the blank, the equals sign and two quotes, so the loop
    // needs no checks.
    char* out = reserve(name.size() + 4 + value.size() * MAX_BYTES_PER_CHARACTER);
    char* const start = out;
    *out++ = ' ';
    std::memcpy(out, name.data(), name.size());
    out += name.size();
    *out++ = '=';
    *out++ = '"';
    for (const char c : value) {
        const auto u = static_cast<unsigned char>(c);
        // Bytes of multi-byte characters and control characters are written
        // as they come; only the markup characters are escaped.
        if (u < 0x80 && ATTRIBUTE_CLASSES[u] > BLANK) {
            // The comparison with BLANK relies on the markup classes coming after KEEP and BLANK
            // in the enumeration.
            out = putEntity(out, ATTRIBUTE_CLASSES[u]);
        } else {
            *out++ = c;
        }
    }
    *out++ = '"';
    used += static_cast<size_t>(out - start);
}

// Unlike in the narrow overload, a NUL does not end the value but becomes a blank.
void XmlStreamPrinter::attribute(std::string_view name, std::wstring_view value) {
    char* out = reserve(name.size() + 3);
    *out++ = ' ';
    std::memcpy(out, name.data(), name.size());
    out[name.size()] = '=';
    out[name.size() + 1] = '"';
    // Counted before putWide() makes its own reservations, which may flush or replace the buffer.
    used += name.size() + 3;
    putWide(value, true);
    put("\"");
}

void XmlStreamPrinter::attribute(std::string_view name, int value) {
    // Eleven characters hold the longest value, -2147483648.
    char* out = reserve(name.size() + 4 + 11);
    char* const start = out;
    *out++ = ' ';
    std::memcpy(out, name.data(), name.size());
    out += name.size();
    *out++ = '=';
    *out++ = '"';
    out = std::to_chars(out, out + 11, value).ptr;
    *out++ = '"';
    used += static_cast<size_t>(out - start);
}

void XmlStreamPrinter::text(std::wstring_view text) {
    // The depth that close() will have reached when it ends this element.
    textDepth = depth - 1;
    sealIfJustOpened();
    putWide(text, false);
}

void XmlStreamPrinter::putWide(std::wstring_view text, bool inAttribute) {
    const std::uint8_t* const classes = inAttribute ? ATTRIBUTE_CLASSES.data() : TEXT_CLASSES.data();
    while (!text.empty()) {
        const size_t n = std::min(text.size(), WIDE_CHUNK);
        char* out = reserve(n * MAX_BYTES_PER_CHARACTER);
        char* const start = out;
        for (size_t i = 0; i < n; ++i) {
            // Blocks start at multiples of eight. With 20 plain characters left, 16 may be copied
            // at once and the last four follow singly.
            if ((i & 7) == 0) {
                // Plain runs go eight characters at a time; the rest of
                // a block of eight that holds any other goes one by one.
                const size_t plain = copyPlainRun(text.data() + i, n - i, out, inAttribute);
                out += plain;
                i += plain;
                // The run may have used up the chunk, and text[i] would then lie beyond it.
                if (i == n) break;
            }
            // A negative wchar_t becomes a huge unsigned value and is blanked below as beyond
            // Unicode.
            auto u = static_cast<std::uint32_t>(text[i]);
            if (u < 0x80) {
                const std::uint8_t cls = classes[u];
                if (cls == KEEP) {
                    *out++ = static_cast<char>(u);
                } else {
                    out = putEntity(out, cls);
                }
                continue;
            }
            // Surrogates, U+FFFE, U+FFFF and values beyond Unicode are no XML
            // characters.
            if ((u >= 0xd800 && u <= 0xdfff) || u == 0xfffe || u == 0xffff || u > 0x10ffff) u = 0x20;
            // Tested again because a forbidden character has just become a blank. Longer sequences
            // split the bits into groups of six: U+20AC gives the bytes E2 82 AC.
            if (u < 0x80) {
                *out++ = static_cast<char>(u);
            } else if (u < 0x800) {
                *out++ = static_cast<char>(0xc0 | (u >> 6));
                *out++ = static_cast<char>(0x80 | (u & 0x3f));
            } else if (u < 0x10000) {
                *out++ = static_cast<char>(0xe0 | (u >> 12));
                *out++ = static_cast<char>(0x80 | ((u >> 6) & 0x3f));
                *out++ = static_cast<char>(0x80 | (u & 0x3f));
            } else {
                *out++ = static_cast<char>(0xf0 | (u >> 18));
                *out++ = static_cast<char>(0x80 | ((u >> 12) & 0x3f));
                *out++ = static_cast<char>(0x80 | ((u >> 6) & 0x3f));
                *out++ = static_cast<char>(0x80 | (u & 0x3f));
            }
        }
        used += static_cast<size_t>(out - start);
        text.remove_prefix(n);
    }
}

}  // namespace vn::xml
