#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

#include "data/ObserverMap.h"

namespace {

// Observers in an array: the map's key order is the array's order.
struct Watcher {
    std::function<void()> onCall;
};

class ObserverMapTest : public ::testing::Test {
protected:
    ObserverMapTest() {
        // The last one is entered by the tests.
        for (int i = 0; i < 5; ++i) vn::observers::enter(map, watchers[i], true);
    }
    int indexOf(const Watcher* w) const { return static_cast<int>(w - watchers); }
    // One walk; the indices of the observers called, in order.
    std::vector<int> walk() {
        std::vector<int> called;
        vn::observers::forEach(
            map, [](bool flag) { return flag; },
            [&](Watcher* w) {
                called.push_back(indexOf(w));
                if (w->onCall) w->onCall();
            });
        return called;
    }

    Watcher watchers[6];
    std::map<Watcher*, bool> map;
};

TEST_F(ObserverMapTest, ChangesDuringAWalkActOnTheRestOfIt) {
    // Removing itself and a later observer, entering one: the removed later
    // one is skipped, the entered one waits for the next walk.
    watchers[1].onCall = [&] {
        vn::observers::remove(map, watchers[1]);
        vn::observers::remove(map, watchers[3]);
        vn::observers::enter(map, watchers[5], true);
    };
    EXPECT_EQ(walk(), (std::vector<int>{0, 1, 2, 4}));
    watchers[1].onCall = nullptr;
    EXPECT_EQ(walk(), (std::vector<int>{0, 2, 4, 5}));
}

TEST_F(ObserverMapTest, FlagsAreReadWhenTheirTurnComes) {
    watchers[0].onCall = [&] { vn::observers::enter(map, watchers[2], false); };
    EXPECT_EQ(walk(), (std::vector<int>{0, 1, 3, 4}));
}

TEST_F(ObserverMapTest, NestedWalksEachKeepTheirOwnRest) {
    // The outer walk is at 1 when the inner one, at 3, removes 4 and 2:
    // the inner walk ends at 3, the outer one goes on with 3 alone (called
    // a second time, as the map still holds it).
    std::vector<int> inner;
    watchers[1].onCall = [&] {
        watchers[1].onCall = nullptr;
        watchers[3].onCall = [&] {
            watchers[3].onCall = nullptr;
            vn::observers::remove(map, watchers[4]);
            vn::observers::remove(map, watchers[2]);
        };
        inner = walk();
    };
    EXPECT_EQ(walk(), (std::vector<int>{0, 1, 3}));
    EXPECT_EQ(inner, (std::vector<int>{0, 1, 2, 3}));
}

}  // namespace
