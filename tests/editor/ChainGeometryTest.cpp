#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <numeric>
#include <utility>
#include <vector>

#include "data/Memo.h"
#include "data/Text.h"
#include "editor/Block.h"
#include "editor/ChainGeometry.h"

namespace {

// A chain of one block per paragraph of `content`, not laid out (each block
// zero high).
struct Chain {
    boost::shared_ptr<Text> text;
    Block* first = nullptr;
    explicit Chain(const std::wstring& content)
        : text(boost::make_shared<Text>(L"T", content, std::vector<int>{0}, NullMemo::getShPtr(), nullptr)) {
        first = new Block(text, 0, static_cast<int>(content.size()), 4, nullptr, nullptr, false, -1, 3, 16);
        first->autoSplitBlock();
        while (first->getPrevBlock()) first = first->getPrevBlock();
    }
    ~Chain() { Block::deleteAllBlock(first); }
    Chain(const Chain&) = delete;
    Chain& operator=(const Chain&) = delete;
};

}  // namespace

// The heights of layout passes, handed over in any order, give the tops and
// the blocks at heights of the chain laid out block by block.
TEST(ChainGeometry, TopsFollowTheHeightsOfEachPass) {
    Chain chain(L"a\u2029b\u2029c\u2029d\u2029e\u2029f");
    ChainGeometry geometry;
    geometry.ensure(chain.first);
    ASSERT_EQ(geometry.size(), 6u);
    std::vector<int> heights(6, 0);
    using Pass = std::vector<std::pair<std::size_t, int>>;
    const Pass passes[] = {
        {{0, 10}, {1, 20}, {2, 30}, {3, 40}, {4, 50}, {5, 60}},  // all, in order
        {{2, 35}},                                               // one in the middle
        {{1, 20}, {3, 40}},                                      // unchanged
        {{5, 1}},                                                // the last
        {{4, 5}, {1, 7}},                                        // a later one first
        {{0, 12}, {0, 9}, {3, 0}, {2, 35}, {2, 70}},             // one twice, one emptied
        {{1, 30}, {4, 5}, {5, 11}},                              // growth then none at the end
    };
    for (std::size_t p = 0; p < std::size(passes); ++p) {
        const std::uint64_t sizes = Block::getSizeChanges();
        for (const auto& [i, height] : passes[p]) {
            geometry.setHeight(i, height);
            heights[i] = height;
        }
        geometry.finishHeights(sizes, sizes);
        ASSERT_TRUE(geometry.holds(chain.first)) << "pass " << p;
        long top = 0;
        for (std::size_t i = 0; i < heights.size(); ++i) {
            EXPECT_EQ(geometry.topOf(i), top) << "pass " << p << ", block " << i;
            if (heights[i] > 0) {
                EXPECT_EQ(geometry.indexAt(top + 1), i) << "pass " << p << ", block " << i;
                EXPECT_EQ(geometry.indexAt(top + heights[i]), i) << "pass " << p << ", block " << i;
            }
            top += heights[i];
        }
        EXPECT_EQ(geometry.total(), std::accumulate(heights.begin(), heights.end(), 0L)) << "pass " << p;
        EXPECT_EQ(geometry.indexAt(top + 1), ChainGeometry::NONE) << "pass " << p;
    }
}
