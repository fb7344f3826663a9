#pragma once
// Case-insensitive search in wide strings for the merge commands. Each
// character is lower-cased on its own (one for one), so a position in the
// lower-cased text is the same position in the original.
#include <cstddef>
#include <string>

class CommandUtils {
public:
    CommandUtils() = delete;
    // The position of the first occurrence of the pattern in the text,
    // without regard to case; std::wstring::npos when there is none.
    static std::size_t find(std::wstring text, std::wstring pattern);
    // An empty pattern is always contained.
    static bool contains(std::wstring text, std::wstring pattern);
};
