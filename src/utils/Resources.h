#pragma once
// Files compiled into the program (schemas, icons, document prototypes).
#include <map>
#include <string>
#include <string_view>

namespace vn::resources {
// Every embedded file by its path below resources/embed.
const std::map<std::string, std::string_view>& all();

// The bytes of one embedded file; empty when there is none of that name.
inline std::string_view get(const std::string& path) {
    const auto& table = all();
    auto it = table.find(path);
    return it == table.end() ? std::string_view() : it->second;
}
}  // namespace vn::resources
