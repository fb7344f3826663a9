// The room a large load reserves on the heap: nothing for small loads, and
// where it is reserved, ordinary allocations inside it keep their contents.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "loader/HeapHeadroom.h"

TEST(HeapHeadroomTest, SmallRequestsReserveNothing) {
    for (const size_t bytes : {size_t{0}, size_t{4096}, HeapHeadroom::MIN_BYTES - 1}) {
        const HeapHeadroom room(bytes, bytes / 6);
        EXPECT_EQ(room.markedBytes(), 0u) << bytes;
        EXPECT_FALSE(room.holdsTop()) << bytes;
    }
}

TEST(HeapHeadroomTest, AllocationsInsideTheRoomKeepTheirContents) {
    const size_t bytes = size_t{48} << 20;
    std::vector<std::unique_ptr<std::string>> strings;
    {
        const HeapHeadroom room(bytes, bytes / 6);
        // Marked in whole large pages, never more than asked for.
        EXPECT_LE(room.markedBytes(), bytes);
        EXPECT_EQ(room.markedBytes() % (size_t{2} << 20), 0u);
        for (int i = 0; i < 200000; ++i) strings.push_back(std::make_unique<std::string>(40 + i % 50, char('a' + i % 26)));
        // Some go again while the room is there, as the element tree's parts do.
        for (size_t i = 0; i < strings.size(); i += 3) strings[i].reset();
    }
    for (int i = 0; i < 200000; ++i) {
        if (i % 3 == 0) continue;
        ASSERT_EQ(*strings[static_cast<size_t>(i)], std::string(40 + i % 50, char('a' + i % 26))) << i;
    }
    strings.clear();
    // The heap works as before afterwards.
    auto after = std::make_unique<std::vector<int>>(1 << 20, 7);
    EXPECT_EQ((*after)[12345], 7);
}
