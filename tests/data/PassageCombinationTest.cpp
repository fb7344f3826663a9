/*
 * Checks how PassageRegistry combines, orders and collects pieces of texts, each a range paired
 * with the passage it was cut from. The combinations OR, AND and NAND take two lists, A and B; for
 * the last two, A's pieces are cut where B's begin and end, then kept or dropped by whether they
 * lie inside a piece of B. Fixed cases give the expected ranges, and random lists are compared
 * with a plain walk written out here. The later tests cover sorting by text and appending
 * comments.
 */
#include <gtest/gtest.h>

#include <random>

#include "RegistryTestSupport.h"
#include "data/Coding.h"
#include "data/Comment.h"
#include "data/Memo.h"
#include "data/Text.h"

using vntest::ProjectFixture;

namespace {

using Pieces = std::list<SubPassage>;
using Spans = std::vector<std::pair<int, int>>;

// Turns each piece into start and end, with the end exclusive: a range built from start 4 and
// length 3 gives {4, 7}.
Spans spans(const Pieces& pieces) {
    Spans out;
    for (const auto& piece : pieces) out.emplace_back(piece.first.getStart(), piece.first.getEnd());
    return out;
}

// The combination exactly as the walk over A and B describes it, kept here as
// the reference for the registry's faster form.
Pieces walkedCombination(Pieces a, const Pieces& b, CodeFilterOperator op) {
    // OR joins the lists as they are, B after A, and neither sorts nor merges equal ranges.
    if (op == CodeFilterOperator::OR) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }
    if (op == CodeFilterOperator::NAND && !a.empty() && b.empty()) return a;
    if (a.empty()) return {};
    Pieces r = a;
    // The loop header has no step, because a split replaces the current piece and inserts others
    // that the walk must still visit.
    for (auto cur = r.begin(); cur != r.end();) {
        bool inside = false;
        for (const auto& piece : b) {
            if (!cur->second->isInSameDocument(piece.second.get()) || !cur->first.intersects(piece.first)) continue;
            Range i = cur->first.getIntersection(piece.first);
            if (i == cur->first) {
                inside = true;
                continue;
            }
            // Range and passage are copied first, as the erase below invalidates cur.
            Range whole = cur->first;
            auto passage = cur->second;
            auto next = r.erase(cur);
            auto head = r.end();
            if (i.getStart() > whole.getStart())
                head = r.insert(next, {Range(whole.getStart(), i.getStart() - whole.getStart()), passage});
            // Head, middle and tail all go in front of next and so keep their order. Cutting 0 to
            // 10 by 2 to 6 leaves 0 to 2, 2 to 6 and 6 to 10; the walk reaches the later two in
            // turn and checks them against all of B.
            auto mid = r.insert(next, {i, passage});
            if (whole.getEnd() > i.getEnd()) r.insert(next, {Range(i.getEnd(), whole.getEnd() - i.getEnd()), passage});
            if (head != r.end()) {
                // The head lies outside this piece of B, so inside is not set; if an earlier piece
                // covered the whole, it stays true and holds for the head too.
                cur = head;
            } else {
                cur = mid;
                inside = true;
            }
        }
        // AND keeps what lies in some piece of B, NAND what lies in none.
        const bool drop = op == CodeFilterOperator::AND ? !inside : inside;
        cur = drop ? r.erase(cur) : std::next(cur);
    }
    return r;
}

}  // namespace

class PassageCombinationTest : public ProjectFixture {
protected:
    void SetUp() override {
        ProjectFixture::SetUp();
        t1 = addText(L"T1", {std::wstring(200, L'a')});
        t2 = addText(L"T2", {std::wstring(200, L'b')});
        codeA = addCode(L"A");
        codeB = addCode(L"B");
    }
    SubPassage piece(const boost::shared_ptr<Text>& text, int start, int end,
                     const boost::shared_ptr<Code>& code = nullptr) {
        auto coding = PassageRegistry::create(text, Range(start, end - start), code ? code : codeA);
        return {coding->getRange(), coding};
    }
    Pieces combine(const Pieces& a, const Pieces& b, CodeFilterOperator op) {
        return PassageRegistry::combineSubPassages(a, b, op);
    }

    boost::shared_ptr<Text> t1, t2;
    boost::shared_ptr<Code> codeA, codeB;
};

TEST_F(PassageCombinationTest, Or) {
    auto a1 = piece(t1, 0, 10);
    // Same range as a1, so only the passages can show that both were kept.
    auto b1 = piece(t1, 0, 10, codeB);
    auto b2 = piece(t2, 3, 4, codeB);
    Pieces result = combine({a1}, {b1, b2}, CodeFilterOperator::OR);
    ASSERT_EQ(result.size(), 3u);
    auto it = result.begin();
    EXPECT_EQ((it++)->second, a1.second);
    EXPECT_EQ((it++)->second, b1.second);
    EXPECT_EQ(it->second, b2.second);
}

TEST_F(PassageCombinationTest, AndNandCases) {
    struct Case {
        Spans b;
        Spans andResult;
        Spans nandResult;
    };
    const std::vector<Case> cases = {
        {{{5, 15}}, {{5, 10}}, {{0, 5}}},
        {{{2, 4}, {6, 8}}, {{2, 4}, {6, 8}}, {{0, 2}, {4, 6}, {8, 10}}},
        {{{2, 6}, {4, 8}}, {{2, 4}, {4, 6}, {6, 8}}, {{0, 2}, {8, 10}}},
        {{{10, 15}}, {}, {{0, 10}}},
        {{{0, 10}}, {{0, 10}}, {}},
        {{{-5, 20}}, {{0, 10}}, {}},
    };
    for (const Case& c : cases) {
        const SubPassage a = piece(t1, 0, 10);
        Pieces b;
        // A start below zero is clamped: -5 to 20 becomes 0 to 20, which still covers A's piece.
        for (auto [s, e] : c.b) b.push_back(piece(t1, std::max(s, 0), e, codeB));
        const Pieces andResult = combine({a}, b, CodeFilterOperator::AND);
        const Pieces nandResult = combine({a}, b, CodeFilterOperator::NAND);
        EXPECT_EQ(spans(andResult), c.andResult);
        EXPECT_EQ(spans(nandResult), c.nandResult);
        // Every result piece carries A's passage.
        for (const auto& p : andResult) EXPECT_EQ(p.second, a.second);
        for (const auto& p : nandResult) EXPECT_EQ(p.second, a.second);
    }
}

TEST_F(PassageCombinationTest, DocumentsAndEmptyLists) {
    const SubPassage a = piece(t1, 0, 10);
    const SubPassage other = piece(t2, 0, 10, codeB);
    EXPECT_TRUE(combine({a}, {other}, CodeFilterOperator::AND).empty());
    EXPECT_EQ(spans(combine({a}, {other}, CodeFilterOperator::NAND)), (Spans{{0, 10}}));
    EXPECT_EQ(spans(combine({a}, {}, CodeFilterOperator::NAND)), (Spans{{0, 10}}));
    EXPECT_TRUE(combine({}, {other}, CodeFilterOperator::NAND).empty());
    EXPECT_TRUE(combine({a}, {}, CodeFilterOperator::AND).empty());
    EXPECT_TRUE(combine({}, {other}, CodeFilterOperator::AND).empty());
}

TEST_F(PassageCombinationTest, AgreesWithTheWalkOnRandomLists) {
    std::mt19937 rng(11);
    for (int round = 0; round < 60; ++round) {
        Pieces a, b;
        const int na = static_cast<int>(rng() % 12), nb = static_cast<int>(rng() % 12);
        // Some rounds hold empty pieces, which take the walking path.
        const bool withEmpty = round % 5 == 0;
        auto random = [&](const boost::shared_ptr<Code>& code) {
            const auto& text = rng() % 3 == 0 ? t2 : t1;
            const int start = static_cast<int>(rng() % 60);
            const int length = static_cast<int>(rng() % 25) + (withEmpty ? 0 : 1);
            return piece(text, start, start + length, code);
        };
        for (int i = 0; i < na; ++i) a.push_back(random(codeA));
        for (int i = 0; i < nb; ++i) b.push_back(random(codeB));
        for (auto op : {CodeFilterOperator::AND, CodeFilterOperator::NAND, CodeFilterOperator::OR}) {
            const Pieces expected = walkedCombination(a, b, op);
            const Pieces actual = combine(a, b, op);
            ASSERT_EQ(spans(actual), spans(expected)) << "round " << round << " op " << static_cast<int>(op);
            auto e = expected.begin();
            // Equal spans also mean equal lengths, so e can step along with x without a check of
            // its own.
            for (auto x = actual.begin(); x != actual.end(); ++x, ++e) ASSERT_EQ(x->second, e->second);
        }
    }
}

TEST_F(PassageCombinationTest, OrderingByItems) {
    const SubPassage in1 = piece(t1, 5, 6);
    const SubPassage in2 = piece(t2, 1, 2);
    const SubPassage early1 = piece(t1, 1, 2);
    const Pieces pieces{in1, in2, early1};
    const Pieces byTexts = PassageRegistry::orderSubPassagesByTexts(pieces, {t1, t2});
    EXPECT_EQ(spans(byTexts), (Spans{{1, 2}, {5, 6}, {1, 2}}));
    // in2 and early1 both span 1 to 2, so the ranges alone would not tell whether t2's piece came
    // last.
    EXPECT_EQ(byTexts.back().second, in2.second);
    const Pieces byItems = PassageRegistry::orderSubPassages(pieces, {t1, t2});
    // Given the same items, orderSubPassages brings t2's piece to the front, unlike the call
    // above.
    EXPECT_EQ(byItems.front().second, in2.second);
    EXPECT_EQ(spans(byItems), (Spans{{1, 2}, {1, 2}, {5, 6}}));
}

TEST_F(PassageCombinationTest, CommentsAsPieces) {
    auto late = PassageRegistry::create(t1, Range(8, 2), NullMemo::getShPtr());
    PassageRegistry::insert(late, false);
    auto early = PassageRegistry::create(t1, Range(1, 2), NullMemo::getShPtr());
    PassageRegistry::insert(early, false);
    Pieces pieces = PassageRegistry::asSubPassage(std::list<boost::shared_ptr<Coding>>{
        boost::static_pointer_cast<Coding>(piece(t2, 0, 3).second)});
    // late was inserted first, yet the comments are appended by position, after the piece already
    // in the list.
    PassageRegistry::appendComments(pieces, t1);
    EXPECT_EQ(spans(pieces), (Spans{{0, 3}, {1, 3}, {8, 10}}));
    auto group = GroupRegistry::create(L"G", project, -1, false);
    group->add(boost::weak_ptr<Groupable>(t2));
    group->add(boost::weak_ptr<Groupable>(t1));
    Pieces memos;
    PassageRegistry::appendMemos(memos, group);
    // t2 comes first in the group but has no comments, so both ranges are from t1.
    EXPECT_EQ(spans(memos), (Spans{{1, 3}, {8, 10}}));
}
