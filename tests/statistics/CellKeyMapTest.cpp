// The open-addressing map behind the cell store: emptied and filled again,
// with either kind of slot (a value that marks free slots, or a flag).
#include <gtest/gtest.h>

#include <cstdint>

#include "statistics/CellKeyMap.h"

namespace {

struct Marked {
    std::uint32_t at = 0;
    static Marked unused() { return {0xffffffffu}; }
    bool operator==(const Marked&) const = default;
};

template <class Map, class Make>
void fillClearAndRefill(Map& map, Make make) {
    // Keys of neighbouring cells and far apart ones, with row -1 among them.
    const auto keyOf = [](int i) {
        const auto row = static_cast<std::uint32_t>(i % 7 == 0 ? -1 : i / 16);
        return (static_cast<std::uint64_t>(row) << 32) | static_cast<std::uint32_t>(i * 37 % 1000);
    };
    for (int round = 0; round < 3; ++round) {
        const int n = 400 + round * 300;
        for (int i = 0; i < n; ++i) map[keyOf(i)] = make(i + round);
        ASSERT_NE(map.find(keyOf(0)), nullptr);
        EXPECT_EQ(*map.find(keyOf(n - 1)), make(n - 1 + round));
        const std::size_t capacity = map.capacity();
        map.clear();
        EXPECT_EQ(map.size(), 0u);
        EXPECT_EQ(map.capacity(), capacity);
        for (int i = 0; i < n; ++i) EXPECT_EQ(map.find(keyOf(i)), nullptr) << i;
        // The emptied map takes keys again as a new one does.
        EXPECT_TRUE(map.emplace(keyOf(5)).second);
        EXPECT_FALSE(map.emplace(keyOf(5)).second);
        EXPECT_TRUE(map.erase(keyOf(5)));
        EXPECT_EQ(map.size(), 0u);
    }
}

TEST(CellKeyMap, ClearedMapsHoldNothingAndTakeKeysAgain) {
    vn::statistics::CellKeyMap<Marked, 75> marked;
    fillClearAndRefill(marked, [](int i) { return Marked{static_cast<std::uint32_t>(i)}; });
    vn::statistics::CellKeyMap<std::uint32_t> flagged;
    fillClearAndRefill(flagged, [](int i) { return static_cast<std::uint32_t>(i) * 3u; });
}

}  // namespace
