#pragma once
// Reads the bytes of a plain-text file as lines of UTF-8, the way the text
// import and the settings files read them. A byte-order mark chooses UTF-8,
// UTF-16 or UTF-32 in either byte order (UTF-32 little-endian before UTF-16
// little-endian, as the marks overlap); without one the bytes are UTF-8 where
// they are valid UTF-8 (RFC 3629: no surrogates, nothing above U+10FFFF) and
// ISO-8859-1 elsewhere. Lines end at LF, CR LF or a lone CR; a line end at the
// very end makes no extra line.
//
// A line that decodes to something no text holds (a NUL character, a
// surrogate that is not half of a UTF-16 pair, a value above U+10FFFF, bytes
// cut off inside a code unit, bytes after a UTF-8 mark that are no UTF-8) is
// handed on as no text, so that no caller stores a broken or empty line in
// its place.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace TextDecoding {

// Where bytes without a byte-order mark that are not valid UTF-8 are read as
// ISO-8859-1.
enum class Fallback {
    WholeText,  // all of them, when any line is not valid UTF-8
    EachLine,   // each line that is not valid UTF-8 by itself
};

// Told each line in order: its number (from 0) and its UTF-8 bytes without
// the line end, or no value when the line is no text. Returns false to stop.
using LineSink = std::function<bool(std::size_t number, std::optional<std::string_view> utf8)>;

struct Summary {
    std::size_t lines = 0;      // lines told to the sink
    bool finalLineEnd = false;  // the text is not empty and ends with a line end
    bool stopped = false;       // the sink asked to stop
};

Summary readLines(std::string_view bytes, Fallback fallback, const LineSink& sink);

}  // namespace TextDecoding
