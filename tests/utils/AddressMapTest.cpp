// The map by address: the same answers as a standard map through long runs
// of insertions and erasures, with many keys competing for the same slots.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <map>
#include <random>
#include <vector>

#include "utils/AddressMap.h"

namespace {

struct Item {
    char bytes[48];
};

void expectSame(const AddressMap<Item, int>& map, const std::map<const Item*, int>& expected,
                const std::vector<Item>& items) {
    ASSERT_EQ(map.size(), expected.size());
    for (const Item& item : items) {
        const auto wanted = expected.find(&item);
        const int* found = map.find(&item);
        if (wanted == expected.end()) {
            ASSERT_EQ(found, nullptr) << &item - items.data();
        } else {
            ASSERT_NE(found, nullptr) << &item - items.data();
            ASSERT_EQ(*found, wanted->second) << &item - items.data();
        }
    }
}

}  // namespace

// Erasing from the middle of a run of keys that share slots must leave every
// key after it findable; growing must keep every entry.
TEST(AddressMapTest, AgreesWithAStandardMapThroughInsertionsAndErasures) {
    std::vector<Item> items(3000);
    AddressMap<Item, int> map;
    std::map<const Item*, int> expected;
    std::mt19937 random(7);
    for (int step = 0; step < 60000; ++step) {
        const Item* key = &items[random() % items.size()];
        switch (random() % 3) {
            case 0:
            case 1:
                map[key] = step;
                expected[key] = step;
                break;
            default:
                EXPECT_EQ(map.erase(key), expected.erase(key) == 1);
                break;
        }
        if (step % 5000 == 0) expectSame(map, expected, items);
    }
    expectSame(map, expected, items);
    // Everything erased again, in an order of its own.
    std::vector<const Item*> keys;
    for (const auto& [key, value] : expected) keys.push_back(key);
    std::shuffle(keys.begin(), keys.end(), random);
    for (const Item* key : keys) ASSERT_TRUE(map.erase(key));
    EXPECT_TRUE(map.empty());
    EXPECT_FALSE(map.erase(&items[0]));
}

TEST(AddressMapTest, TheNullAddressIsAKeyLikeAnyOther) {
    AddressMap<Item, int> map;
    EXPECT_EQ(map.find(nullptr), nullptr);
    EXPECT_EQ(map.count(nullptr), 0u);
    map[nullptr] = 5;
    Item item{};
    map[&item] = 6;
    EXPECT_EQ(map.size(), 2u);
    EXPECT_EQ(*map.find(nullptr), 5);
    // Room made for more keys keeps the ones there are.
    map.reserve(1000);
    EXPECT_EQ(map.size(), 2u);
    EXPECT_EQ(*map.find(&item), 6);
    EXPECT_TRUE(map.erase(nullptr));
    EXPECT_EQ(map.find(nullptr), nullptr);
    EXPECT_EQ(*map.find(&item), 6);
    // Entered again, a key starts from a value-initialised value.
    map.erase(&item);
    EXPECT_EQ(map[&item], 0);
    map.clear();
    EXPECT_TRUE(map.empty());
}
