#include <gtest/gtest.h>

#include "data/RegistryTestSupport.h"
#include "data/Coding.h"
#include "data/Comment.h"
#include "data/Memo.h"
#include "data/Text.h"
#include "utils/PassageOrder.h"

using vntest::ProjectFixture;

namespace {
std::tuple<int, int, int> key(const PassageIndex& index) {
    return {index.itemIndex, index.area, index.position};
}
}  // namespace

class PassageOrderTest : public ProjectFixture {
protected:
    boost::shared_ptr<Passage> at(const boost::shared_ptr<Document>& document, int start) {
        return boost::make_shared<DocRange>(document, Range(start, 1));
    }
    boost::shared_ptr<Memo> memoOf(const boost::shared_ptr<Memoable>& item) {
        auto memo = DocumentRegistry::createMemo(boost::weak_ptr<Memoable>(item), {L"memo"});
        item->setMemo(memo);
        return memo;
    }
};

TEST_F(PassageOrderTest, KeysByWhereThePassageLies) {
    auto t1 = addText(L"T1", {std::wstring(100, L'x')});
    auto t2 = addText(L"T2", {L"abc"});
    auto unlisted = addText(L"T3", {L"abc"});
    auto code = addCode(L"C");
    auto commentAt50 = PassageRegistry::create(t1, Range(50, 3), NullMemo::getShPtr());
    auto commentAt10 = PassageRegistry::create(t1, Range(10, 3), NullMemo::getShPtr());
    auto plain = boost::make_shared<Document>(std::wstring(L"plain"));

    PassageOrder order({t1, t2, code});
    EXPECT_EQ(key(order.getPassageIndex(at(t2, 2))), std::make_tuple(1, 0, 2));
    EXPECT_EQ(key(order.getPassageIndex(at(memoOf(t1), 3))), std::make_tuple(0, 2, 3));
    EXPECT_EQ(key(order.getPassageIndex(at(memoOf(code), 4))), std::make_tuple(2, 0, 4));
    EXPECT_EQ(key(order.getPassageIndex(at(memoOf(commentAt50), 7))), std::make_tuple(0, 1, 50));
    EXPECT_EQ(key(order.getPassageIndex(at(memoOf(commentAt10), 7))), std::make_tuple(0, 1, 90));
    EXPECT_EQ(key(order.getPassageIndex(at(unlisted, 1))), std::make_tuple(-1, 0, 1));
    EXPECT_EQ(key(order.getPassageIndex(at(plain, 3))), std::make_tuple(0, 0, 3));
    // A memo whose owner is gone.
    auto orphan = DocumentRegistry::createMemo(boost::weak_ptr<Memoable>(), {L"memo"});
    EXPECT_EQ(key(order.getPassageIndex(at(orphan, 2))), std::make_tuple(0, 0, 2));

    PassageOrder empty({});
    EXPECT_EQ(key(empty.getPassageIndex(at(t1, 5))), std::make_tuple(-1, 0, 5));
    EXPECT_EQ(key(empty.getPassageIndex(at(t1->getMemo(), 5))), std::make_tuple(-1, 2, 5));

    // A passage of text 1's memo comes before text 2, an unlisted text before both.
    EXPECT_TRUE(order(at(t1->getMemo(), 0), at(t2, 0)));
    EXPECT_TRUE(order(at(unlisted, 0), at(t1->getMemo(), 0)));
    EXPECT_FALSE(order(at(t2, 0), at(t2, 0)));

    SubPassageOrder subOrder({t1});
    auto inNote = at(commentAt10->getMemo(), 0);
    EXPECT_EQ(key(subOrder.getPassageIndex(SubPassage(Range(3, 1), inNote))), std::make_tuple(0, 1, 3));
}

TEST(PassageIndexTest, LexicographicOrder) {
    EXPECT_TRUE(PassageIndex(1, 0, 5) < PassageIndex(1, 1, 0));
    EXPECT_TRUE(PassageIndex(1, 1, 0) < PassageIndex(2, 0, 0));
    EXPECT_TRUE(PassageIndex(0, 0, -3) < PassageIndex(0, 0, 0));
    EXPECT_FALSE(PassageIndex(1, 1, 1) < PassageIndex(1, 1, 1));
    EXPECT_EQ(key(PassageIndex()), std::make_tuple(0, 0, 0));
}

TEST(RangeBorderTest, ClosingBeforeOpening) {
    EXPECT_TRUE(RangeBorder(5, false) < RangeBorder(5, true));
    EXPECT_FALSE(RangeBorder(5, true) < RangeBorder(5, false));
    EXPECT_TRUE(RangeBorder(4, true) < RangeBorder(5, false));
    EXPECT_FALSE(RangeBorder(5, true) < RangeBorder(5, true));
    EXPECT_FALSE(RangeBorder(5, false) < RangeBorder(5, false));
}

// The lookup gives what a walk of the list from its front gives: the first
// place of an item listed twice, -1 for an item not listed or an empty list.
TEST_F(PassageOrderTest, IndexIsTheFirstPlaceInTheList) {
    auto t1 = addText(L"T1", {L"a"});
    auto t2 = addText(L"T2", {L"b"});
    auto t3 = addText(L"T3", {L"c"});
    auto code = addCode(L"C");
    const boost::shared_ptr<Memoable> none;
    const std::vector<std::list<boost::shared_ptr<Memoable>>> lists = {
        {},
        {t1},
        {t1, t2, code},
        {t2, t1, t2, code, t1},
        {code, none, t3},
        {none, none, t1},
    };
    const std::vector<boost::shared_ptr<Memoable>> probes = {t1, t2, t3, code, none};
    for (const auto& list : lists) {
        PassageOrder order(list);
        for (const auto& probe : probes) {
            int walked = -1;
            int place = 0;
            for (const auto& listed : list) {
                if (listed.get() == probe.get()) {
                    walked = place;
                    break;
                }
                ++place;
            }
            EXPECT_EQ(order.getIndex(probe), walked) << "list of " << list.size() << " items";
        }
        // Copies, as a sort makes them, keep the lookup.
        PassageOrder copy = order;
        if (!list.empty()) EXPECT_EQ(copy.getIndex(list.front()), 0);
    }
}
