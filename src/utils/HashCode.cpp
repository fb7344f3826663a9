/*
 * Folds values one at a time into a running 32-bit number. Each overload reduces its argument to
 * ints, passes them to step and returns the same object, so calls chain and their order changes
 * the result.
 */
#include "utils/HashCode.h"

#include <cstdint>

#include "data/DataItem.h"

void HashCode::step(int value) {
    // Unsigned arithmetic wraps around by definition; the conversion back is
    // two's complement (guaranteed since C++20).
    hash = static_cast<int>(static_cast<std::uint32_t>(hash) * 31u + static_cast<std::uint32_t>(value));
}

HashCode& HashCode::add(int value) {
    step(value);
    return *this;
}

HashCode& HashCode::add(bool value) {
    step(value ? 1 : 0);
    return *this;
}

HashCode& HashCode::add(char value) {
    step(static_cast<std::int8_t>(value));
    return *this;
}

HashCode& HashCode::add(long value) {
    const auto bits = static_cast<std::uint64_t>(value);
    // For -1 both halves are all ones, so the step gets 0, the same as for 0L.
    step(static_cast<int>(static_cast<std::uint32_t>(bits ^ (bits >> 32))));
    return *this;
}

HashCode& HashCode::add(DataItem* item) {
    step(item->hashCode());
    return *this;
}

HashCode& HashCode::add(wxString value) {
    const wxScopedCharBuffer utf8 = value.utf8_str();
    const char* bytes = utf8.data();
    // Without the sign a byte such as 0xC3 would add 195 instead of -61.
    for (std::size_t i = 0; bytes && i < utf8.length(); ++i) step(static_cast<std::int8_t>(bytes[i]));
    return *this;
}
