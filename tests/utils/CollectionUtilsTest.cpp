/*
 * Checks the CollectionUtils functions on lists of weak pointers, where entries may have expired.
 * The fixture owns three live items and makes expired references on demand, and names() turns a
 * list into strings so that order and expired entries can be compared.
 */
#include "utils/CollectionUtils.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>
#include <string>
#include <vector>

namespace {

struct Item {
    std::string name;
};

using Ref = boost::weak_ptr<Item>;

std::vector<std::string> names(const std::list<Ref>& list) {
    std::vector<std::string> out;
    for (const auto& r : list) {
        auto item = r.lock();
        out.push_back(item ? item->name : "<expired>");
    }
    return out;
}

class CollectionUtilsTest : public ::testing::Test {
protected:
    boost::shared_ptr<Item> a = boost::make_shared<Item>(Item{"a"});
    boost::shared_ptr<Item> b = boost::make_shared<Item>(Item{"b"});
    boost::shared_ptr<Item> c = boost::make_shared<Item>(Item{"c"});
    // The only owner ends with this function, so the returned reference has already expired when
    // the caller gets it.
    Ref expired() {
        auto gone = boost::make_shared<Item>(Item{"gone"});
        return Ref(gone);
    }
};

TEST_F(CollectionUtilsTest, UnionKeepsTheOrderOfAThenTheNewItemsOfB) {
    std::list<Ref> listA{a, expired(), b};
    // Of B, the live a and b are dropped as already present, while c and the expired entry are
    // appended: an expired entry does not count as a duplicate of the one in A.
    std::list<Ref> listB{c, b, expired(), a};
    EXPECT_EQ(names(CollectionUtils::unionOfAandB(listA, listB)),
              (std::vector<std::string>{"a", "<expired>", "b", "c", "<expired>"}));
    // A duplicate inside B comes once.
    std::list<Ref> twice{c, c};
    EXPECT_EQ(names(CollectionUtils::unionOfAandB(std::list<Ref>{}, twice)),
              (std::vector<std::string>{"c"}));
}

TEST_F(CollectionUtilsTest, AExclusiveBComparesByItemAndPassesExpiredEntries) {
    std::list<Ref> listA{c, expired(), a, b};
    std::list<Ref> listB{Ref(a), expired()};
    EXPECT_EQ(names(CollectionUtils::aExclusiveB(listA, listB)),
              (std::vector<std::string>{"c", "<expired>", "b"}));
    EXPECT_TRUE(CollectionUtils::aExclusiveB(std::list<Ref>{}, listB).empty());
}

TEST_F(CollectionUtilsTest, ContainsAndRemoveIgnoreExpiredEntries) {
    std::list<Ref> list{a, expired(), b, a};
    EXPECT_TRUE(CollectionUtils::contains(Ref(b), list));
    EXPECT_FALSE(CollectionUtils::contains(Ref(c), list));
    EXPECT_FALSE(CollectionUtils::contains(expired(), list));
    EXPECT_FALSE(CollectionUtils::contains(Ref(), list));

    // Removes both entries of a, the first and the last.
    CollectionUtils::remove(a.get(), list);
    EXPECT_EQ(names(list), (std::vector<std::string>{"<expired>", "b"}));
    // A null pointer must not match the expired entry, although locking that entry also gives
    // null.
    CollectionUtils::remove(static_cast<Item*>(nullptr), list);
    EXPECT_EQ(list.size(), 2u);
}

}  // namespace

TEST_F(CollectionUtilsTest, SameItemsIgnoresOrderAndMatchesExpiredWithExpired) {
    const Ref gone = expired();
    struct Case {
        std::list<Ref> left, right;
        bool same;
    };
    // The third row differs in length only: both items on the left are also on the right. In the
    // fifth, two separately expired references count as a match.
    const std::vector<Case> cases = {
        {{}, {}, true},
        {{a, b}, {b, a}, true},
        {{a, b}, {a, b, c}, false},
        {{a, b}, {a, c}, false},
        {{a, gone}, {expired(), a}, true},
        {{a, gone}, {a, b}, false},
        {{a, b}, {a, gone}, false},
        {{a, a}, {a, b}, true},  // each item of the left list is found on the right
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(CollectionUtils::sameItems(cases[i].left, cases[i].right), cases[i].same) << "case " << i;
}
