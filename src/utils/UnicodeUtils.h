#pragma once
// Helpers over ranges of UTF-8 bytes that consult the Unicode character
// database. Decoding errors are the UTF-8 library's (see Converter.h).
#include <string>

class UnicodeUtils {
public:
    // Number of characters in [begin, end) that are not default-ignorable.
    // A byte in the place of a lead byte that starts no UTF-8 sequence makes
    // the result 0.
    static int utf8_strlen(std::string::const_iterator begin, std::string::const_iterator end);
    // The characters of [begin, end) without the default-ignorable ones. A
    // byte that starts no UTF-8 sequence raises std::logic_error.
    static std::wstring remove_ignoreables(std::string::const_iterator begin, std::string::const_iterator end);
    // Moves the iterator past `count` printable characters, passing the
    // characters that are not printable. The caller guarantees that enough
    // characters follow; the move stops early at a byte that starts no UTF-8
    // sequence, at a malformed sequence or at a NUL byte (which may be the
    // string's terminator).
    static void utf8_advance(std::string::const_iterator& it, int count);
};
