#pragma once
// Reading the interface-text catalogues that the program carries as
// embedded files ("lang/en.txt" and the like).
//
// Format, UTF-8, one entry per line:
//     KEY=text
// The key is everything before the first "=", taken as it stands; the text is
// everything after it, blanks at either end included. Inside the text "\n"
// stands for a line break and "\\" for a backslash; any other character,
// a backslash before any other character included, stands for itself.
// Empty lines and lines whose first character is "#" are ignored. A key
// listed twice keeps the text of its last line.
#include <string_view>
#include <vector>

#include "PreferenceManager.h"

namespace vn::catalogue {

// A new, empty catalogue map. The size hint 100 gives the toolkit's hash
// map 193 buckets; growing beyond that is left to the map.
preferenceMap makeMap();

// Reads one catalogue file into `into`, entry by entry in file order.
// Lines that are not entries (no "=", an empty key, invalid UTF-8) are
// skipped; their 1-based numbers go to `badLines` when it is given.
void parse(std::string_view content, preferenceMap& into, std::vector<int>* badLines = nullptr);

}  // namespace vn::catalogue
