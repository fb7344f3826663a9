/*
 * Turns an enumerator's value back into its name by cutting the declared name list at the commas
 * and trimming the piece at that position.
 */
#include "EnumNames.h"

#include <locale>
#include <vector>

namespace vn::enums {

std::string nameAt(const std::string& list, int index) {
    // Cut at every comma; the commas are dropped and empty pieces skipped.
    std::vector<std::string> tokens;
    std::string::size_type start = 0;
    while (start <= list.size()) {
        const auto comma = list.find(',', start);
        const auto end = comma == std::string::npos ? list.size() : comma;
        if (end > start) tokens.push_back(list.substr(start, end - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    // The sign is tested before the cast to an unsigned index below; an enumeration can hold a
    // value outside its list.
    if (index < 0 || index >= static_cast<int>(tokens.size())) return std::string();

    // For "OR, AND, NAND" and index 1 the piece is " AND", trimmed below to "AND".
    std::string name = tokens[static_cast<std::size_t>(index)];
    const std::locale loc;
    while (!name.empty() && std::isspace(name.back(), loc)) name.pop_back();
    std::string::size_type first = 0;
    while (first < name.size() && std::isspace(name[first], loc)) ++first;
    return name.substr(first);
}

}  // namespace vn::enums

std::string toString(CodeFilterOperator op) {
    return vn::enums::nameAt(CodeFilterOperatorNames, enumValue(op));
}
