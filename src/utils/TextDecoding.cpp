/*
 * Finds out the encoding of a text and hands its lines to a callback as UTF-8. readLines strips a
 * byte-order mark and sends UTF-16 and UTF-32 to splitUnits, which decodes unit by unit; other
 * bytes go to splitBytes with a decoder chosen for the case. Both splitters number the lines from
 * 0 and stop once the sink returns false. The views given to the sink point into the input or into
 * a buffer that the next line reuses, so a sink must copy what it wants to keep.
 */
#include "utils/TextDecoding.h"

#include <utf8.h>

#include <cstdint>
#include <iterator>

namespace TextDecoding {
namespace {

using namespace std::string_view_literals;

enum class Mark { None, Utf8, Utf16LE, Utf16BE, Utf32LE, Utf32BE };

struct MarkFound {
    Mark mark;
    std::size_t length;
};

MarkFound findMark(std::string_view bytes) {
    // The sv suffix keeps the NUL bytes inside the marks. As plain C strings they would end at the
    // first NUL, and one starting with NUL would be empty and match every text.
    static const struct {
        std::string_view bytes;
        Mark mark;
    } MARKS[] = {{"\xFF\xFE\0\0"sv, Mark::Utf32LE},
                 {"\0\0\xFE\xFF"sv, Mark::Utf32BE},
                 {"\xFF\xFE"sv, Mark::Utf16LE},
                 {"\xFE\xFF"sv, Mark::Utf16BE},
                 {"\xEF\xBB\xBF"sv, Mark::Utf8}};
    for (const auto& m : MARKS) {
        // substr shortens itself to what is there, so an input shorter than the mark compares
        // unequal.
        if (bytes.substr(0, m.bytes.size()) == m.bytes) return {m.mark, m.bytes.size()};
    }
    return {Mark::None, 0};
}

bool isScalarValue(std::uint32_t c) { return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF); }

bool isUtf8(std::string_view bytes) { return utf8::is_valid(bytes.begin(), bytes.end()); }

// Needed beside isUtf8, because NUL is valid UTF-8.
bool holdsNul(std::string_view bytes) { return bytes.find('\0') != std::string_view::npos; }

// Cuts bytes whose line ends are the bytes CR and LF (UTF-8, ISO-8859-1)
// into lines and tells `decode`'s result for each.
template <typename Decode>
Summary splitBytes(std::string_view text, const LineSink& sink, Decode&& decode) {
    Summary summary;
    const std::size_t size = text.size();
    std::size_t start = 0;
    while (start < size) {
        std::size_t end = start;
        while (end < size && text[end] != '\n' && text[end] != '\r') ++end;
        // The line is counted before the sink answers, so the count includes the line at which it
        // stopped.
        if (!sink(summary.lines++, decode(text.substr(start, end - start)))) {
            summary.stopped = true;
            return summary;
        }
        if (end == size) return summary;
        start = end + 1;
        // CR LF is one line end, while "\r\r" ends two lines. The bound covers a CR as the last
        // byte.
        if (text[end] == '\r' && start < size && text[start] == '\n') ++start;
    }
    // Reached when the text is empty or its last byte belongs to a line end; the size tells the
    // two apart.
    summary.finalLineEnd = size > 0;
    return summary;
}

// Cuts UTF-16 or UTF-32 code units (of `unitSize` bytes) into lines of UTF-8.
Summary splitUnits(std::string_view text, std::size_t unitSize, bool bigEndian, const LineSink& sink) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    // Builds the value from its most significant byte down, one byte at a time, so the text needs
    // no alignment. Little-endian 41 00 is read from the back and gives 0x0041.
    const auto unitAt = [&](std::size_t at) {
        std::uint32_t value = 0;
        for (std::size_t k = 0; k < unitSize; ++k) {
            const std::size_t index = bigEndian ? at + k : at + unitSize - 1 - k;
            value = (value << 8) | bytes[index];
        }
        return value;
    };
    Summary summary;
    std::string line;
    bool isText = true;
    bool open = false;  // characters since the last line end
    // Hands over the collected line and resets the state for the next one, whether or not the sink
    // wants more.
    const auto emit = [&] {
        const bool more = sink(summary.lines++, isText ? std::optional<std::string_view>(line) : std::nullopt);
        line.clear();
        isText = true;
        open = false;
        summary.stopped = !more;
        return more;
    };
    bool afterCr = false;
    std::size_t at = 0;
    for (; at + unitSize <= size; at += unitSize) {
        std::uint32_t c = unitAt(at);
        // The line was already told at the CR, so an LF directly after it is swallowed. Other
        // units reset the flag below.
        if (c == '\n' && afterCr) {
            afterCr = false;
            continue;
        }
        afterCr = c == '\r';
        if (c == '\r' || c == '\n') {
            if (!emit()) return summary;
            continue;
        }
        open = true;
        // Joins a surrogate pair: 0xD83D 0xDE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. A high
        // surrogate without its partner keeps its value and fails the test below.
        if (unitSize == 2 && c >= 0xD800 && c <= 0xDBFF && at + 2 * unitSize <= size) {
            const std::uint32_t low = unitAt(at + unitSize);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                at += unitSize;
            }
        }
        // The scan goes on to the line end after a bad character, so the whole line is told as no
        // text and later lines keep their numbers.
        if (c == 0 || !isScalarValue(c)) {
            isText = false;
        } else if (isText) {
            // append throws on an invalid code point, so the isScalarValue test has to come first.
            utf8::append(c, std::back_inserter(line));
        }
    }
    if (at < size) {
        // Bytes cut off inside the last code unit.
        isText = false;
        open = true;
    }
    if (open) {
        emit();
    } else {
        summary.finalLineEnd = size > 0;
    }
    return summary;
}

}  // namespace

Summary readLines(std::string_view bytes, Fallback fallback, const LineSink& sink) {
    const MarkFound found = findMark(bytes);
    const std::string_view text = bytes.substr(found.length);
    switch (found.mark) {
        case Mark::Utf32LE:
            return splitUnits(text, 4, false, sink);
        case Mark::Utf32BE:
            return splitUnits(text, 4, true, sink);
        case Mark::Utf16LE:
            return splitUnits(text, 2, false, sink);
        case Mark::Utf16BE:
            return splitUnits(text, 2, true, sink);
        case Mark::Utf8:
        case Mark::None:
            break;
    }
    std::string latin1;
    const auto asLatin1 = [&latin1](std::string_view line) -> std::optional<std::string_view> {
        if (holdsNul(line)) return std::nullopt;
        latin1.clear();
        for (const char byte : line) {
            const auto c = static_cast<unsigned char>(byte);
            // ISO-8859-1 bytes equal the code points up to U+00FF, so two UTF-8 bytes are enough:
            // 0xE9 becomes 0xC3 0xA9.
            if (c < 0x80) {
                latin1 += byte;
            } else {
                latin1 += static_cast<char>(0xC0 | (c >> 6));
                latin1 += static_cast<char>(0x80 | (c & 0x3F));
            }
        }
        return std::string_view(latin1);
    };
    const auto asUtf8 = [](std::string_view line) -> std::optional<std::string_view> {
        if (holdsNul(line) || !isUtf8(line)) return std::nullopt;
        return line;
    };
    // After a UTF-8 mark the bytes are UTF-8 or no text.
    if (found.mark == Mark::Utf8) return splitBytes(text, sink, asUtf8);
    // Each line is judged alone, so one ISO-8859-1 line leaves its UTF-8 neighbours as they are.
    if (fallback == Fallback::EachLine) {
        return splitBytes(text, sink, [&](std::string_view line) {
            return isUtf8(line) ? asUtf8(line) : asLatin1(line);
        });
    }
    // One check of the whole text is enough: CR and LF bytes never occur inside a multi-byte
    // sequence, so cutting there leaves each line valid. Only NUL is still to be tested.
    if (isUtf8(text)) {
        return splitBytes(text, sink, [](std::string_view line) -> std::optional<std::string_view> {
            if (holdsNul(line)) return std::nullopt;
            return line;
        });
    }
    return splitBytes(text, sink, asLatin1);
}

}  // namespace TextDecoding
