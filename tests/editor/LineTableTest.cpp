// The line tables of a layout keep the answers of a map from offset to line.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <utility>
#include <vector>

#include "editor/LineTable.h"

namespace {

std::vector<std::pair<int, wxRect>> entries(const LineTable& table) { return {table.begin(), table.end()}; }
std::vector<std::pair<int, wxRect>> entries(const std::map<int, wxRect>& map) { return {map.begin(), map.end()}; }

// Every lookup of the table against the map's, for keys around all held.
void expectSameLookups(const LineTable& table, const std::map<int, wxRect>& map) {
    ASSERT_EQ(entries(table), entries(map));
    ASSERT_EQ(table.size(), map.size());
    ASSERT_EQ(table.empty(), map.empty());
    for (int key = -2; key <= 62; ++key) {
        SCOPED_TRACE(key);
        ASSERT_EQ(table.lower_bound(key) - table.begin(), std::distance(map.begin(), map.lower_bound(key)));
        ASSERT_EQ(table.upper_bound(key) - table.begin(), std::distance(map.begin(), map.upper_bound(key)));
        ASSERT_EQ(table.find(key) - table.begin(), std::distance(map.begin(), map.find(key)));
        ASSERT_EQ(table.count(key), map.count(key));
    }
}

}  // namespace

// Lines added out of order, twice at one offset (the first stays), the
// first line set by index, the tail cut off from an offset as a relayout
// does, and the table copied, moved and cleared between: from empty, one
// line held in place, and many on the heap (whose address then stands where
// the single line would).
TEST(LineTable, AnswersAsAMapFromOffsetToLine) {
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        LineTable table;
        std::map<int, wxRect> map;
        const int steps = 1 + round % 40;
        for (int step = 0; step < steps; ++step) {
            const int key = static_cast<int>(random() % 60);
            // A line's start or end has no width.
            const wxRect rect(step, key, 0, 10 + step);
            switch (random() % 8) {
                case 0: {
                    table.erase(table.lower_bound(key), table.end());
                    map.erase(map.lower_bound(key), map.end());
                    break;
                }
                case 1: {
                    table[key] = rect;
                    map[key] = rect;
                    break;
                }
                case 2: {
                    const LineTable copy = table;
                    table = copy;
                    break;
                }
                case 3: {
                    LineTable moved = std::move(table);
                    table = std::move(moved);
                    break;
                }
                case 4:
                    if (step % 5 == 4) {
                        table.clear();
                        map.clear();
                    }
                    break;
                default: {
                    const auto [at, added] = table.emplace(key, rect);
                    const auto [mapAt, mapAdded] = map.emplace(key, rect);
                    ASSERT_EQ(added, mapAdded);
                    ASSERT_EQ(at->first, mapAt->first);
                    ASSERT_EQ(wxRect(at->second), mapAt->second);
                }
            }
            expectSameLookups(table, map);
        }
        LineTable copy(table);
        EXPECT_TRUE(copy == table);
        expectSameLookups(copy, map);
    }
}

// Erasing one line in the middle, and the iterator it gives back.
TEST(LineTable, ErasesOneLineAndGoesOnBehindIt) {
    LineTable table;
    for (int key : {0, 10, 20, 30}) table.emplace(key, wxRect(key, 0, 0, 5));
    auto next = table.erase(table.find(10));
    ASSERT_NE(next, table.end());
    EXPECT_EQ(next->first, 20);
    EXPECT_EQ(entries(table), (std::vector<std::pair<int, wxRect>>{
                                  {0, wxRect(0, 0, 0, 5)}, {20, wxRect(20, 0, 0, 5)}, {30, wxRect(30, 0, 0, 5)}}));
    EXPECT_FALSE(table == LineTable());
}
