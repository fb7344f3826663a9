// The arena behind the ids of a full calculation's cells and the counts of a
// layout: runs that never overlap, blocks kept over a reset.
#include <gtest/gtest.h>

#include <cstddef>
#include <utility>
#include <vector>

#include "statistics/IntArena.h"

namespace {

using vn::statistics::IntArena;

// Takes runs of the sizes, fills each with its own number and checks that
// every run still holds it afterwards.
std::vector<int*> takeAndCheck(IntArena& arena, const std::vector<std::size_t>& sizes) {
    std::vector<std::pair<int*, std::size_t>> runs;
    for (std::size_t n : sizes) {
        int* run = arena.take(n);
        if (n == 0) {
            EXPECT_EQ(run, nullptr);
            continue;
        }
        for (std::size_t i = 0; i < n; ++i) run[i] = static_cast<int>(runs.size());
        runs.emplace_back(run, n);
    }
    std::vector<int*> firsts;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const auto [run, n] = runs[r];
        for (std::size_t i = 0; i < n; ++i) EXPECT_EQ(run[i], static_cast<int>(r)) << "run " << r << " at " << i;
        firsts.push_back(run);
    }
    return firsts;
}

TEST(IntArena, RunsNeverOverlapAndTheBlocksOutlastAReset) {
    // Small runs over several blocks, one larger than a block, none at all.
    std::vector<std::size_t> sizes;
    for (int i = 0; i < 3000; ++i) sizes.push_back(static_cast<std::size_t>(1 + i % 97));
    sizes.push_back(200000);
    sizes.push_back(0);
    for (int i = 0; i < 500; ++i) sizes.push_back(static_cast<std::size_t>(1 + i % 13));

    IntArena arena;
    const auto first = takeAndCheck(arena, sizes);
    arena.reset();
    // After the reset the same runs come from the blocks kept.
    const auto again = takeAndCheck(arena, sizes);
    EXPECT_EQ(again.front(), first.front());
    arena.reset();
    // A run larger than any block kept gets a block of its own.
    takeAndCheck(arena, {5, 300000, 7});
    arena.release();
    takeAndCheck(arena, {3, 4});
}

}  // namespace
