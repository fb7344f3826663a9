#pragma once
// Options of a search in documents, a bit set passed by value.
enum class SearchMode : int {
    // No option: letters match in either case, hits may begin and end anywhere.
    NONE = 0,
    // Letters must match in case.
    CASE_SENSITIVE = 1,
    // A hit must begin and end at word boundaries.
    WHOLE_WORD = 2,
};

constexpr SearchMode operator|(SearchMode a, SearchMode b) {
    return static_cast<SearchMode>(static_cast<int>(a) | static_cast<int>(b));
}

constexpr SearchMode operator&(SearchMode a, SearchMode b) {
    return static_cast<SearchMode>(static_cast<int>(a) & static_cast<int>(b));
}

// Whether every bit of the option is set in the mode.
constexpr bool hasSearchOption(SearchMode mode, SearchMode option) {
    return (mode & option) == option;
}
