/*
 * Checks how the passage registry lists, counts, merges and looks up codings and comments, by
 * document, by range and by code. The small tests compare with lists worked out by hand; the
 * random ones keep a plain model of what was registered and rebuild the expected answer from it
 * after a change. The fixture's helpers create a passage and register it in one go, and the tests
 * then move, resize, recode or remove it through the shared pointer they got back. Many checks
 * therefore depend on order: a query asked before a change gives the registry a chance to keep an
 * answer that the change must make stale. The random generators start from fixed numbers, so a
 * failing step comes back in the next run of the same build.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>

#include "RegistryTestSupport.h"
#include "data/Coding.h"
#include "data/Comment.h"
#include "data/Memo.h"
#include "data/Text.h"

using vntest::ProjectFixture;

namespace {

// Keeps the announced deletions in the order they come and counts update announcements, before and
// after alike, so one update announced both ways would add two.
class DeleteRecorder : public PassageRegistryObserver {
public:
    void beforeUpdatePassage(PassageEvent) override { ++updates; }
    void afterUpdatePassage(PassageEvent) override { ++updates; }
    void beforeDeletePassage(Passage* p) override { deleted.push_back(p); }
    // Plain pointers that are compared by address; the test that reads them holds the passages in
    // shared pointers, so no address can be reused meanwhile.
    std::vector<Passage*> deleted;
    int updates = 0;
};

template <class P>
std::vector<Range> rangesOf(const std::list<boost::shared_ptr<P>>& passages) {
    std::vector<Range> out;
    for (const auto& p : passages) out.push_back(p->getRange());
    return out;
}

}  // namespace

// Gives the tests registered passages: creating one does not list it, so the helpers pair creation
// with registration.
class PassageRegistryQueryTest : public ProjectFixture {
protected:
    // Returns the registered coding itself, not a copy, so a test can compare it by pointer with
    // what a query lists and change it in place later.
    boost::shared_ptr<Coding> code(const boost::shared_ptr<Document>& document, Range range,
                                   const boost::shared_ptr<Code>& c) {
        auto coding = PassageRegistry::create(document, range, c);
        PassageRegistry::insert(coding, false);
        return coding;
    }
    // Registers a comment that has a memo of its own. The memo is not passed to
    // DocumentRegistry::insert, as memoOf does, yet tests use it as a document that holds codings
    // and comments.
    boost::shared_ptr<Comment> comment(const boost::shared_ptr<Document>& document, Range range) {
        auto comment = PassageRegistry::create(document, range, NullMemo::getShPtr());
        // Two steps are needed: the memo is made with a pointer to its owner, so the comment must
        // exist first and starts out with the null memo. The pointer is weak, so the memo does not
        // keep its comment alive.
        comment->setMemo(DocumentRegistry::createMemo(boost::weak_ptr<Memoable>(comment), {L"note"}));
        PassageRegistry::insert(comment, false);
        return comment;
    }
    // Attaches a memo to a text, group or code and registers it as a document of the project, so
    // it can be coded like a text.
    boost::shared_ptr<Memo> memoOf(const boost::shared_ptr<Memoable>& item) {
        auto memo = DocumentRegistry::createMemo(boost::weak_ptr<Memoable>(item), {L"memo text of enough length"});
        item->setMemo(memo);
        DocumentRegistry::insert(memo, -1, project, false);
        return memo;
    }
};

// Creation alone makes the coding the recent one. The lists by document and by code and the count
// stay empty until it is inserted.
TEST_F(PassageRegistryQueryTest, CreatedButNotInsertedIsOnlyRecent) {
    auto text = addText(L"T", {L"some text here"});
    auto a = addCode(L"A");
    auto coding = PassageRegistry::create(text, Range(0, 4), a);
    EXPECT_EQ(PassageRegistry::getRecentCoding(), coding);
    EXPECT_TRUE(PassageRegistry::getCodings(text).empty());
    EXPECT_TRUE(PassageRegistry::getCodings(a).empty());
    EXPECT_EQ(PassageRegistry::getCodingCount(a), 0);
}

// A range ends before start plus length, so the query (10, 5) covers 10 to 15. The coding (5, 5)
// stops at 10 and the comment (15, 3) begins at 15: both merely touch and stay out. The coding (5,
// 6) reaches 11 and is in.
TEST_F(PassageRegistryQueryTest, RangeQueriesLeaveOutTouchingPassages) {
    auto text = addText(L"T", {L"0123456789012345678901234"});
    auto a = addCode(L"A");
    auto touching = code(text, Range(5, 5), a);
    auto overlapping = code(text, Range(5, 6), a);
    auto inside = comment(text, Range(11, 2));
    auto after = comment(text, Range(15, 3));
    EXPECT_EQ(PassageRegistry::getCodings(text, Range(10, 5)), (std::list<boost::shared_ptr<Coding>>{overlapping}));
    EXPECT_EQ(PassageRegistry::getComments(text, Range(10, 5)), (std::list<boost::shared_ptr<Comment>>{inside}));
    EXPECT_EQ(PassageRegistry::getPassages(text, Range(10, 5)),
              (std::list<boost::shared_ptr<Passage>>{overlapping, inside}));
    // One character more, 10 to 16, now takes in the comment that starts at 15. This form goes by
    // plain pointers and lists comments alone.
    std::list<Comment*> raw = PassageRegistry::getComments(text.get(), Range(10, 6));
    EXPECT_EQ(raw, (std::list<Comment*>{inside.get(), after.get()}));
    // The whole document without a range, handed out as weak pointers: both kinds of passage,
    // touching ones included. Of the two codings that start at 5 the shorter one leads.
    auto weak = PassageRegistry::getPassages(text.get());
    ASSERT_EQ(weak.size(), 4u);
    EXPECT_EQ(weak.front().lock(), touching);
}

// Passages are ordered by start, then the shorter first, then by code, with a comment behind the
// codings of its own range. So n1 at (2, 2) follows c2 and c3 but precedes the longer c4 at (2,
// 3). Code A sorts before B although B was made first, and nothing is registered in the expected
// order.
TEST_F(PassageRegistryQueryTest, PositionOrderWithCodePathsAndCommentsLast) {
    auto text = addText(L"T", {L"0123456789"});
    auto b = addCode(L"B");
    auto a = addCode(L"A");
    auto c3 = code(text, Range(2, 2), b);
    auto n1 = comment(text, Range(2, 2));
    auto c2 = code(text, Range(2, 2), a);
    auto c1 = code(text, Range(0, 5), b);
    auto c4 = code(text, Range(2, 3), a);
    EXPECT_EQ(PassageRegistry::getCodings(text), (std::list<boost::shared_ptr<Coding>>{c1, c2, c3, c4}));
    EXPECT_EQ(PassageRegistry::getCodingsInOrder(text), (std::vector<Coding*>{c1.get(), c2.get(), c3.get(), c4.get()}));
    EXPECT_EQ(PassageRegistry::getPassages(text), (std::list<boost::shared_ptr<Passage>>{c1, c2, c3, n1, c4}));
    // Within one document the codings of a code come by position, c1 at 0 before c3 at 2. The
    // query by code alone, just below, gives the same two the other way round.
    EXPECT_EQ(PassageRegistry::getCodings(boost::shared_ptr<Document>(text), b),
              (std::list<boost::shared_ptr<Coding>>{c1, c3}));
    // Per-code query in registration order; counts.
    EXPECT_EQ(PassageRegistry::getCodings(b), (std::list<boost::shared_ptr<Coding>>{c3, c1}));
    EXPECT_EQ(PassageRegistry::getCodingCount(a), 2);
    // Equal ranges leave the decision to the code, and asking both ways round shows that the
    // comparison is strict, as sorting with it requires.
    EXPECT_TRUE(PassageRegistry::compare_pos_code(c2, c3));
    EXPECT_FALSE(PassageRegistry::compare_pos_code(c3, c2));
}

// Puts negative lengths among the passages, one from creation on and others set after
// registration, and asks for the order both as a list and as a vector.
TEST_F(PassageRegistryQueryTest, VectorFormGivesTheListOrderWithReversedRanges) {
    auto text = addText(L"T", {L"0123456789"});
    auto a = addCode(L"A");
    auto b = addCode(L"B");
    code(text, Range(6, 2), a);
    code(text, Range(5, -3), b);
    code(text, Range(1, 4), a);
    code(text, Range(2, 3), b);
    code(text, Range(2, 3), a);
    // The length turns negative after the coding was registered, so a place worked out at
    // registration would be out of date here.
    code(text, Range(4, 4), a)->setLength(-3);
    code(text, Range(1, 1), b)->setLength(-1);
    comment(text, Range(3, 3));
    comment(text, Range(6, 2))->setLength(-4);
    comment(text, Range(1, 2));
    // Asked first, with no sorted view current, the whole-document queries
    // sort the lists themselves; then with the view that the list query
    // builds: the same order both ways.
    const auto vectorFirst = PassageRegistry::getCodingsInOrder(text);
    // Has to be asked before the list query below, which builds the sorted view; the later
    // comparison would otherwise set one view against itself.
    const auto commentsFirst = PassageRegistry::getComments(boost::shared_ptr<Document>(text));
    const auto list = PassageRegistry::getCodings(text);
    const auto vector = PassageRegistry::getCodingsInOrder(text);
    std::vector<Coding*> listed;
    for (const auto& coding : list) listed.push_back(coding.get());
    EXPECT_EQ(listed, vector);
    EXPECT_EQ(vectorFirst, vector);
    EXPECT_EQ(commentsFirst, PassageRegistry::getComments(boost::shared_ptr<Document>(text)));
    EXPECT_EQ(commentsFirst.size(), 3u);
    // A null document is accepted and answers with an empty vector.
    EXPECT_TRUE(PassageRegistry::getCodingsInOrder(boost::shared_ptr<Document>()).empty());
}

// Asked for several documents at once (their lists walked side by side),
// each document's codings come in the order of the list query: with and
// without a current view, for documents without codings and for no
// document.
TEST_F(PassageRegistryQueryTest, CodingsOfSeveralDocumentsAsOfEachAlone) {
    auto a = addCode(L"A");
    auto b = addCode(L"B");
    std::vector<boost::shared_ptr<Document>> documents;
    for (int t = 0; t < 4; ++t) {
        auto text = addText(L"T" + std::to_wstring(t), {L"0123456789"});
        // Text t gets 3 * t codings, that is 0, 3, 6 and 9. The factor 7 mixes up the starts: for
        // t = 1 they are 1, 8 and 6, so registration order and position order differ.
        for (int i = 0; i < 3 * t; ++i) code(text, Range((7 * i + t) % 9, 1 + i % 3), i % 2 == 0 ? a : b);
        documents.push_back(text);
    }
    // The null entry must keep its slot in the answer, or the results would no longer line up with
    // the documents by index.
    documents.push_back(nullptr);
    // A seventh coding for the third text, reversed after it was registered.
    code(documents[2], Range(4, 3), a)->setLength(-2);
    PassageRegistry::getCodings(documents[3]);  // builds the view of the last text
    // Must run before the single queries in the loop: each of those builds a view, and this call
    // is meant to meet documents both with and without one.
    const auto together = PassageRegistry::getCodingsInOrder(documents);
    ASSERT_EQ(together.size(), documents.size());
    for (size_t i = 0; i < documents.size(); ++i) {
        std::vector<Coding*> listed;
        for (const auto& coding : PassageRegistry::getCodings(documents[i])) listed.push_back(coding.get());
        EXPECT_EQ(together[i], listed) << i;
        // Expected sizes are 0, 3, 7 and 9, the 7 being 3 * 2 plus the extra coding, and 0 for the
        // null entry.
        EXPECT_EQ(together[i].size(), i < 4 ? 3 * i + (i == 2 ? 1 : 0) : 0u) << i;
    }
}

// The registry does not refuse a coding it already holds: the second insert lists and counts it
// again. One removal takes out both listings, so the count falls from 2 to 0.
TEST_F(PassageRegistryQueryTest, DuplicatesAreListedTwiceAndRemovedTogether) {
    auto text = addText(L"T", {L"0123456789"});
    auto a = addCode(L"A");
    auto coding = code(text, Range(1, 2), a);
    PassageRegistry::insert(coding, false);
    EXPECT_EQ(PassageRegistry::getCodings(text).size(), 2u);
    EXPECT_EQ(PassageRegistry::getCodingCount(a), 2);
    EXPECT_TRUE(PassageRegistry::remove(coding));
    EXPECT_TRUE(PassageRegistry::getCodings(text).empty());
    EXPECT_EQ(PassageRegistry::getCodingCount(a), 0);
}

// Passages are changed through their own setters, with no call to the registry in between, and the
// next query must still see the new range and code.
TEST_F(PassageRegistryQueryTest, QueriesFollowPassagesChangedInPlace) {
    auto text = addText(L"T", {L"0123456789012345678901234"});
    auto a = addCode(L"A");
    auto b = addCode(L"B");
    auto coding = code(text, Range(0, 3), a);
    auto note = comment(text, Range(0, 3));
    // Asked before the change, so that whatever the registry keeps from this answer has to be
    // renewed for the same query below.
    EXPECT_EQ(PassageRegistry::getCodings(text, Range(10, 2)).size(), 0u);
    coding->setRange(Range(9, 4));
    // The note moves as a whole: with its length of 3 it now spans 10 to 13 and so meets the query
    // at 11.
    note->setStart(10);
    EXPECT_EQ(PassageRegistry::getCodings(text, Range(10, 2)).size(), 1u);
    EXPECT_EQ(PassageRegistry::getComments(text, Range(11, 1)).size(), 1u);
    coding->setCode(b);
    EXPECT_TRUE(PassageRegistry::getCodings(boost::shared_ptr<Document>(text), a).empty());
    EXPECT_EQ(PassageRegistry::getCodings(boost::shared_ptr<Document>(text), b).size(), 1u);
    // Recoding moves the coding from one code's count to the other's without a removal and a new
    // insert.
    EXPECT_EQ(PassageRegistry::getCodingCount(a), 0);
    EXPECT_EQ(PassageRegistry::getCodingCount(b), 1);
}

// Compares the range query with a plain pass over the codings that calls intersects on each, for
// 200 random ranges, some of them empty.
TEST_F(PassageRegistryQueryTest, RangeQueriesAgreeWithAFullScan) {
    auto text = addText(L"T", {std::wstring(400, L'x')});
    std::vector<boost::shared_ptr<Code>> codes{addCode(L"A"), addCode(L"B"), addCode(L"C")};
    std::mt19937 rng(7);
    std::vector<boost::shared_ptr<Coding>> all;
    for (int i = 0; i < 300; ++i) {
        // The remainder is taken while the number is still unsigned, so the start cannot be
        // negative. A long passage may end behind the 400 characters (389 + 199 = 588); the
        // comparison looks at ranges, not at the text.
        const int start = static_cast<int>(rng() % 390);
        // Mostly short, some long and a few empty passages.
        const int length = i % 17 == 0 ? static_cast<int>(rng() % 200) : i % 23 == 0 ? 0 : static_cast<int>(rng() % 8);
        all.push_back(code(text, Range(start, length), codes[rng() % 3]));
    }
    for (int q = 0; q < 200; ++q) {
        Range range(static_cast<int>(rng() % 400), static_cast<int>(rng() % 30));
        std::list<boost::shared_ptr<Coding>> expected;
        for (const auto& c : all)
            if (c->intersects(range)) expected.push_back(c);
        // list::sort is stable: codings that isLessThen holds equal stay in registration order
        // here, and the registry must list them the same way to pass.
        expected.sort([](const auto& x, const auto& y) { return x->isLessThen(y.get()); });
        ASSERT_EQ(PassageRegistry::getCodings(text, range), expected) << range.getStart() << "," << range.getLength();
    }
}

// Codings of one code that overlap or touch become one: 0 to 5, 5 to 8 and 8 to 10 end as a single
// coding (0, 10). The one at 12 leaves a gap and stays, and the coding of the other code neither
// joins nor interrupts the run.
TEST_F(PassageRegistryQueryTest, FixPassagesMergesRunsOfOneCodeIntoTheFirst) {
    auto text = addText(L"T", {L"0123456789012345"});
    auto a = addCode(L"A");
    auto b = addCode(L"B");
    // Registered before the coding at 0, yet it is the one that goes: the survivor is the first by
    // position, not by registration.
    auto second = code(text, Range(5, 3), a);
    auto first = code(text, Range(0, 5), a);
    auto third = code(text, Range(8, 2), a);
    auto apart = code(text, Range(12, 2), a);
    auto other = code(text, Range(4, 4), b);
    auto memo = memoOf(text);
    auto m1 = code(memo, Range(0, 3), a);
    auto m2 = code(memo, Range(2, 4), a);
    // These two touch at 2 and would be merged in a text; in a memo both must remain.
    auto n1 = comment(memo, Range(0, 2));
    auto n2 = comment(memo, Range(2, 2));
    auto t1 = comment(text, Range(0, 2));
    auto t2 = comment(text, Range(1, 5));

    DeleteRecorder recorder;
    // Registered after the set-up, so the recorder sees what fixPassages announces and nothing
    // earlier. It is a local object handed over by reference and must be taken out again before
    // the test ends.
    PassageRegistry::enregisterObserver(recorder, false);
    PassageRegistry::fixPassages(project);
    PassageRegistry::deregisterObserver(recorder);

    EXPECT_EQ(PassageRegistry::getCodings(text), (std::list<boost::shared_ptr<Coding>>{first, other, apart}));
    EXPECT_EQ(first->getRange(), Range(0, 10));
    EXPECT_EQ(PassageRegistry::getCodings(memo), (std::list<boost::shared_ptr<Coding>>{m1}));
    EXPECT_EQ(m1->getRange(), Range(0, 6));
    // Comments are merged in texts only.
    EXPECT_EQ(PassageRegistry::getComments(text), (std::list<boost::shared_ptr<Comment>>{t1}));
    EXPECT_EQ(t1->getRange(), Range(0, 6));
    EXPECT_EQ(PassageRegistry::getComments(memo).size(), 2u);
    // The order counts: the text's comment first, then the text's codings by position, then the
    // memo's coding. Only passages that disappear are announced.
    EXPECT_EQ(recorder.deleted, (std::vector<Passage*>{t2.get(), second.get(), third.get(), m2.get()}));
    // The survivors grew, t1 from (0, 2) to (0, 6) for one, but no update is announced for that.
    EXPECT_EQ(recorder.updates, 0);
}

// A loader merges each document's codings before registering them; that
// must leave what registering all of them and merging afterwards leaves.
TEST_F(PassageRegistryQueryTest, MergingBeforeRegistrationMatchesFixPassages) {
    std::mt19937 rng(7);
    // Three codes, and in every other round many more, most of which then
    // have a single coding in the text, which has nothing to merge with.
    std::vector<boost::shared_ptr<Code>> codes{addCode(L"A"), addCode(L"B"), addCode(L"C")};
    for (int i = 0; i < 60; ++i) codes.push_back(addCode(L"Many " + std::to_wstring(i)));
    // As a load merges: one room for all texts, whatever the one before
    // held.
    PassageRegistry::MergeScratch scratch;
    for (int round = 0; round < 20; ++round) {
        const std::wstring content(300, L'x');
        // Two texts receive the same ranges and codes. One is merged after registration, the other
        // before, and the two must end alike.
        auto afterwards = addText(L"afterwards " + std::to_wstring(round), {content});
        auto before = addText(L"before " + std::to_wstring(round), {content});
        std::vector<boost::shared_ptr<Coding>> late;
        std::vector<boost::shared_ptr<Coding>> early;
        const int count = 1 + static_cast<int>(rng() % 60);
        for (int i = 0; i < count; ++i) {
            // Mostly short, some long, some empty; runs that touch, overlap,
            // repeat or stand apart.
            const Range range(static_cast<int>(rng() % 280),
                              i % 11 == 0 ? static_cast<int>(rng() % 120) : static_cast<int>(rng() % 9));
            // Even rounds draw from 3 codes, which gives long runs to merge; odd rounds draw from
            // all 63 for at most 60 codings.
            const auto& c = codes[rng() % (round % 2 == 0 ? 3 : codes.size())];
            late.push_back(PassageRegistry::create(afterwards, range, c));
            early.push_back(PassageRegistry::create(before, range, c));
        }
        PassageRegistry::bulkInsert(late);
        // Rounds 3, 7, 11, 15 and 19 use the form without the shared room. The scratch is then
        // used again by the next round, where it still holds what an earlier text left in it.
        if (round % 4 == 3)
            PassageRegistry::mergeUnregistered(early);
        else
            PassageRegistry::mergeUnregistered(early, scratch);
        // Handed over for good: the vector must come back empty. The other text's vector is passed
        // without a move.
        PassageRegistry::bulkInsert(std::move(early));
        EXPECT_TRUE(early.empty());
        // Counted before fixPassages, which runs over the whole project and so over this text too.
        // If the early merge had missed a pair, the later count would be lower than this one.
        const size_t mergedEarly = PassageRegistry::getCodings(before).size();
        PassageRegistry::fixPassages(project);

        const auto a = PassageRegistry::getCodings(afterwards);
        const auto b = PassageRegistry::getCodings(before);
        ASSERT_EQ(b.size(), mergedEarly) << "round " << round << ": left something to merge";
        ASSERT_EQ(a.size(), b.size()) << "round " << round;
        // Both lists come in position order and have the same length by now, so they can be
        // compared pair by pair.
        for (auto x = a.begin(), y = b.begin(); x != a.end(); ++x, ++y) {
            EXPECT_EQ((*x)->getRange(), (*y)->getRange()) << "round " << round;
            EXPECT_EQ((*x)->getCode(), (*y)->getCode()) << "round " << round;
        }
    }
    // The per-code index agrees with the lists.
    for (const auto& c : codes) {
        // Codings merged away must have left the index by code as well as the document's list, so
        // the totals over the texts of every round have to agree.
        size_t inLists = 0;
        for (const auto& text : DocumentRegistry::getAllTexts(project))
            for (const auto& coding : PassageRegistry::getCodings(text)) inLists += coding->getCode() == c;
        EXPECT_EQ(PassageRegistry::getCodings(c).size(), inLists);
    }
}

// For a coding, candidates are those of its code that overlap or touch its own range, in
// registration order. The new one covers 5 to 8: (8, 2) touches, (3, 3) overlaps. The coding at 10
// touches just a candidate and is left out, so the range does not grow from one coding to the
// next.
TEST_F(PassageRegistryQueryTest, MergeCandidates) {
    auto text = addText(L"T", {L"01234567890123456789"});
    auto a = addCode(L"A");
    auto b = addCode(L"B");
    auto far = code(text, Range(12, 2), a);
    auto touching = code(text, Range(8, 2), a);
    auto overlapping = code(text, Range(3, 3), a);
    code(text, Range(4, 4), b);
    auto chained = code(text, Range(10, 2), a);  // touches only "touching"
    auto fresh = PassageRegistry::create(text, Range(5, 3), a);
    EXPECT_EQ(PassageRegistry::findMergeCandidates(fresh),
              (std::list<boost::shared_ptr<Passage>>{touching, overlapping}));
    (void)far;
    (void)chained;

    // Comments: a running range grows in registration order; a comment
    // listed before the one that made the range reach it is not taken.
    auto late = comment(text, Range(12, 2));
    auto bridge = comment(text, Range(6, 6));
    auto near = comment(text, Range(4, 2));
    auto newComment = PassageRegistry::create(text, Range(0, 4), NullMemo::getShPtr());
    // The new comment covers 0 to 4. In registration order 12 to 14 and 6 to 12 are out of reach;
    // 4 to 6 touches and stretches the range to 6, but the comment at 6 has already been passed
    // by.
    EXPECT_EQ(PassageRegistry::findMergeCandidates(newComment), (std::list<boost::shared_ptr<Passage>>{near}));
    // Asked for a registered comment, which is not its own candidate: 6 to 12 touches the one at
    // 12 and the one that ends at 6.
    EXPECT_EQ(PassageRegistry::findMergeCandidates(bridge), (std::list<boost::shared_ptr<Passage>>{late, near}));
}

// Codings connected with a text are its own, those in its comments' memos and those in its memo. A
// group adds up its members and then its own memo.
TEST_F(PassageRegistryQueryTest, ConnectedCodingsAndTopIds) {
    auto t1 = addText(L"T1", {L"0123456789"});
    auto t2 = addText(L"T2", {L"0123456789"});
    auto a = addCode(L"A");
    auto g1 = GroupRegistry::create(L"G1", project, -1, false);
    auto g2 = GroupRegistry::create(L"G2", project, -1, false);
    g1->add(boost::weak_ptr<Groupable>(t1));
    // The first text is in both groups, the second in one, so the ids found for a coding in the
    // first text must name two groups.
    g2->add(boost::weak_ptr<Groupable>(t1));
    g1->add(boost::weak_ptr<Groupable>(t2));

    auto inText = code(t1, Range(5, 2), a);
    auto early = comment(t1, Range(0, 2));
    auto late = comment(t1, Range(6, 2));
    // Registered before the coding in the earlier comment's memo, but expected after it: the
    // comments are gone through by position.
    auto inLateNote = code(late->getMemo(), Range(0, 2), a);
    auto inEarlyNote = code(early->getMemo(), Range(0, 2), a);
    auto inTextMemo = code(memoOf(t1), Range(0, 2), a);
    auto inT2 = code(t2, Range(0, 2), a);
    auto inGroupMemo = code(memoOf(g1), Range(0, 2), a);

    EXPECT_EQ(PassageRegistry::getAllConnectedCodings(t1, a),
              (std::list<boost::shared_ptr<Coding>>{inText, inEarlyNote, inLateNote, inTextMemo}));
    EXPECT_EQ(PassageRegistry::getAllConnectedCodings(g1, a),
              (std::list<boost::shared_ptr<Coding>>{inText, inEarlyNote, inLateNote, inTextMemo, inT2, inGroupMemo}));

    // A coding in a group's memo leads to that group alone, not on to the texts in it.
    EXPECT_EQ(PassageRegistry::getTopConnectedTextOrGroupIds(inGroupMemo.get()), (std::list<int>{g1->getId()}));
    const std::list<int> textAndGroups{t1->getId(), g1->getId(), g2->getId()};
    // From the comment's memo the way leads up to the comment and its text, so the answer is the
    // same as for a coding in the text itself: the text's id, then its groups.
    EXPECT_EQ(PassageRegistry::getTopConnectedTextOrGroupIds(inLateNote.get()), textAndGroups);
    EXPECT_EQ(PassageRegistry::getTopConnectedTextOrGroupIds(inText.get()), textAndGroups);
    EXPECT_EQ(PassageRegistry::getTopConnectedTextOrGroupIds(inTextMemo.get()), textAndGroups);
    // A code's memo hangs below neither a text nor a group, so there is nothing to report.
    auto codeMemo = memoOf(a);
    auto inCodeMemo = code(codeMemo, Range(0, 1), a);
    EXPECT_TRUE(PassageRegistry::getTopConnectedTextOrGroupIds(inCodeMemo.get()).empty());
}

// The child count covers all levels below a code but not the code itself: 1 for the child and 2
// for the grandchild give 3. The grandchild has codings but no children, so its own child count is
// 0.
TEST_F(PassageRegistryQueryTest, CountsPerProjectAndDescendants) {
    auto text = addText(L"T", {L"0123456789"});
    auto parent = addCode(L"P");
    auto child = addCode(L"C", parent);
    auto grandchild = addCode(L"D", child);
    code(text, Range(0, 1), parent);
    code(text, Range(1, 1), child);
    code(text, Range(2, 1), grandchild);
    code(text, Range(3, 1), grandchild);
    auto note = comment(text, Range(0, 2));
    // A comment inside another comment's memo counts for the project too, which makes 2.
    comment(note->getMemo(), Range(0, 1));
    EXPECT_EQ(PassageRegistry::getChildCodingCount(parent), 3);
    EXPECT_EQ(PassageRegistry::getChildCodingCount(grandchild), 0);
    EXPECT_EQ(PassageRegistry::getCommentCount(project), 2);
    EXPECT_EQ(PassageRegistry::getComments(project).size(), 2u);
}

// The per-code index and the document lists are kept current with every
// change; after each step of a random sequence they answer as a rebuild from
// the registered lists would: documents in map order, each document's
// codings in registration order.
TEST_F(PassageRegistryQueryTest, PerCodeIndexMatchesAFullRebuild) {
    std::mt19937 rng(19);
    // Needs n above 0, as it takes a remainder; the callers check that their list has entries
    // first.
    auto pick = [&rng](std::size_t n) { return static_cast<std::size_t>(rng() % n); };
    std::vector<boost::shared_ptr<Document>> documents;
    for (int i = 0; i < 4; ++i) documents.push_back(addText(L"T" + std::to_wstring(i), {std::wstring(200, L'x')}));
    std::vector<boost::shared_ptr<Code>> codes;
    for (int i = 0; i < 5; ++i) codes.push_back(addCode(L"C" + std::to_wstring(i)));
    // What the registry holds, in the registry's order: documents in the
    // order they were made.
    struct ByCreation {
        bool operator()(const boost::shared_ptr<Document>& a, const boost::shared_ptr<Document>& b) const {
            return a->getCreationSerial() < b->getCreationSerial();
        }
    };
    // The model: under each document its codings in registration order, a coding registered twice
    // standing there twice. Codes are not stored, they are read from the coding when answers are
    // compared.
    std::map<boost::shared_ptr<Document>, std::vector<boost::shared_ptr<Coding>>, ByCreation> registered;
    // Keeps registered codings even after they are removed or cleared, so later steps also remove,
    // recode or insert again codings the registry no longer holds.
    std::vector<boost::shared_ptr<Coding>> all;

    // Creates a coding on a random document without registering it; the caller decides what
    // becomes of it.
    auto fresh = [&] {
        auto document = documents[pick(documents.size())];
        return PassageRegistry::create(document, Range(static_cast<int>(pick(190)), 5), codes[pick(codes.size())]);
    };
    auto expectRebuilt = [&](int step) {
        // Each document lists what the model registered there, duplicates
        // included (position order aside).
        for (const auto& document : documents) {
            auto listed = PassageRegistry::getCodings(document);
            // Both sides are sorted by address, which leaves position order aside but still shows
            // a coding listed once too often or too seldom.
            std::vector<Coding*> got, want;
            for (const auto& coding : listed) got.push_back(coding.get());
            auto known = registered.find(document);
            if (known != registered.end())
                for (const auto& coding : known->second) want.push_back(coding.get());
            std::sort(got.begin(), got.end());
            std::sort(want.begin(), want.end());
            ASSERT_EQ(got, want) << "step " << step;
        }
        for (const auto& code : codes) {
            std::list<boost::shared_ptr<Coding>> expected;
            for (const auto& [document, codings] : registered)
                for (const auto& coding : codings)
                    if (coding->getCode() == code) expected.push_back(coding);
            ASSERT_EQ(PassageRegistry::getCodings(code), expected) << "step " << step;
            ASSERT_EQ(PassageRegistry::getCodingsInOrder(code),
                      std::vector<boost::shared_ptr<Coding>>(expected.begin(), expected.end()))
                << "step " << step;
            ASSERT_EQ(PassageRegistry::getCodingCount(code), static_cast<int>(expected.size())) << "step " << step;
        }
        // Merge candidates of a new coding and of a registered one: the
        // document's codings of the same code object that overlap or touch
        // it, in registration order.
        std::vector<boost::shared_ptr<Coding>> probes{fresh()};
        if (!all.empty()) probes.push_back(all[pick(all.size())]);
        for (const auto& probe : probes) {
            // The test uses >= on both ends, so touching is enough: 5 to 10 and 10 to 15 match.
            // Comparing ids keeps a registered probe from being its own candidate, also when it is
            // listed twice.
            std::list<boost::shared_ptr<Passage>> expected;
            for (const auto& coding : registered[probe->getDocument()])
                if (coding->getCode() == probe->getCode() && coding->getEnd() >= probe->getStart() &&
                    probe->getEnd() >= coding->getStart() && coding->getId() != probe->getId())
                    expected.push_back(coding);
            ASSERT_EQ(PassageRegistry::findMergeCandidates(probe), expected) << "step " << step;
        }
    };
    for (int step = 0; step < 3000; ++step) {
        // Of 100 draws 35 insert one coding, 7 insert three at once, 3 insert an old one again, 20
        // remove, 25 recode, 2 recode an unregistered coding, 1 clears and 1 clears in bulk. The
        // remaining 6 change nothing.
        const std::size_t action = pick(100);
        if (action < 35 || all.empty()) {
            auto coding = fresh();
            PassageRegistry::insert(coding, false);
            registered[coding->getDocument()].push_back(coding);
            all.push_back(coding);
        } else if (action < 42) {
            std::vector<boost::shared_ptr<Coding>> batch{fresh(), fresh(), fresh()};
            PassageRegistry::bulkInsert(batch);
            for (const auto& coding : batch) registered[coding->getDocument()].push_back(coding);
            all.insert(all.end(), batch.begin(), batch.end());
        } else if (action < 45) {
            // Registered twice: listed twice until removed.
            auto coding = all[pick(all.size())];
            // The coding may have been removed earlier, in which case it simply comes back, at the
            // end of its document's list.
            PassageRegistry::insert(coding, false);
            registered[coding->getDocument()].push_back(coding);
        } else if (action < 65) {
            auto coding = all[pick(all.size())];
            // The result is not looked at because the coding may not be registered; then the
            // model's erase finds nothing either. Otherwise both sides drop all its listings.
            PassageRegistry::remove(coding);
            auto& list = registered[coding->getDocument()];
            list.erase(std::remove(list.begin(), list.end(), coding), list.end());
        } else if (action < 90) {
            // The model needs no update, since it filters by the current code. That also fixes the
            // order: a recoded coding takes its place by registration among the new code's
            // codings, not the last place.
            all[pick(all.size())]->setCode(codes[pick(codes.size())]);
        } else if (action < 92) {
            fresh()->setCode(codes[pick(codes.size())]);  // not registered: no effect
        } else if (action == 92) {
            PassageRegistry::clear(project);
            registered.clear();
        } else if (action == 93) {
            PassageRegistry::bulkClear(project);
            registered.clear();
        }
        // Several changes may come between two queries.
        if (pick(3) == 0) expectRebuilt(step);
        // A failed ASSERT in the lambda leaves just the lambda, so the test has to stop itself
        // here or it would go on with the registry and the model out of step.
        if (HasFatalFailure()) return;
    }
    expectRebuilt(-1);

    // A bulk registration over the documents in random order, then removals
    // until few are left: the index sorts what was appended and drops what
    // was removed along the way.
    for (int batch = 0; batch < 40; ++batch) {
        std::vector<boost::shared_ptr<Coding>> codings;
        for (int i = 0; i < 50; ++i) codings.push_back(fresh());
        PassageRegistry::bulkInsert(codings);
        for (const auto& coding : codings) registered[coding->getDocument()].push_back(coding);
        all.insert(all.end(), codings.begin(), codings.end());
        // Each phase numbers its steps from another base, so the number in a failure message tells
        // which phase it came from.
        if (batch % 10 == 9) expectRebuilt(10000 + batch);
    }
    std::shuffle(all.begin(), all.end(), rng);
    // A coding stands in this vector once even if it was registered twice, so one removal must be
    // enough to clear it from the registry.
    for (int step = 0; all.size() > 5; ++step) {
        auto coding = all.back();
        all.pop_back();
        PassageRegistry::remove(coding);
        auto& list = registered[coding->getDocument()];
        list.erase(std::remove(list.begin(), list.end(), coding), list.end());
        if (step % 97 == 0) expectRebuilt(20000 + step);
        if (HasFatalFailure()) return;
    }
    expectRebuilt(-2);
}

// Documents made one after the other at falling addresses: a code's codings,
// the registry's lists of a project and the order of passages across
// documents follow the order the documents were made in, not where they lie.
TEST_F(PassageRegistryQueryTest, DocumentsComeInTheOrderTheyWereMadeWhereverTheyLie) {
    constexpr int COUNT = 3;
    // One block, each document in a slot of its own, the first made in the
    // last slot; the block goes with the last document.
    struct Slot {
        // Raw storage of a document's size and alignment, so that making the block constructs no
        // document.
        alignas(Document) unsigned char bytes[sizeof(Document)];
    };
    const std::shared_ptr<Slot[]> block(new Slot[COUNT]);
    std::vector<boost::shared_ptr<Document>> made;
    for (int i = 0; i < COUNT; ++i) {
        // The first document goes to slot 2, the second to 1 and the third to 0, so creation order
        // and address order are exactly opposed.
        auto* document = new (block[COUNT - 1 - i].bytes) Document(std::wstring(20, L'x'));
        // The deleter runs the destructor but frees nothing, as the memory belongs to the block.
        // Its captured copy of the block keeps the memory alive until the last document is gone.
        made.emplace_back(document, [block](Document* d) { d->~Document(); });
        made.back()->setProject(project);
    }
    // Checks the premise: if the addresses did not fall, the order by creation and the order by
    // address could not be told apart.
    ASSERT_LT(made[2].get(), made[1].get());
    ASSERT_LT(made[1].get(), made[0].get());
    auto a = addCode(L"A");
    // Registered in neither order.
    std::vector<boost::shared_ptr<Coding>> codings(COUNT);
    std::vector<boost::shared_ptr<Comment>> comments(COUNT);
    for (int i : {1, 2, 0}) {
        codings[i] = code(made[i], Range(2, 3), a);
        comments[i] = comment(made[i], Range(4, 2));
    }
    EXPECT_EQ(PassageRegistry::getCodings(a), (std::list<boost::shared_ptr<Coding>>(codings.begin(), codings.end())));
    EXPECT_EQ(PassageRegistry::getCodingsInOrder(a), codings);
    // Starts from the reverse order, so the comparison has to do the sorting across documents.
    std::list<boost::shared_ptr<Passage>> across(codings.rbegin(), codings.rend());
    across.sort(PassageRegistry::compare_shared_doc_pos_code);
    EXPECT_EQ(across, (std::list<boost::shared_ptr<Passage>>(codings.begin(), codings.end())));
    EXPECT_EQ(PassageRegistry::getComments(project),
              (std::list<boost::shared_ptr<Comment>>(comments.begin(), comments.end())));
    // Taken out one by one, after which the code's count must be back at 0.
    for (const auto& coding : codings) PassageRegistry::remove(coding);
    for (const auto& note : comments) PassageRegistry::remove(note);
    EXPECT_EQ(PassageRegistry::getCodingCount(a), 0);
}

// Many codes filed, emptied and filed again in random order: each code's
// count and codings stay its own, and a code emptied and filed again starts
// from nothing.
TEST_F(PassageRegistryQueryTest, PerCodeIndexKeepsManyCodesApartWhileTheyComeAndGo) {
    std::mt19937 rng(31);
    auto pick = [&rng](std::size_t n) { return static_cast<std::size_t>(rng() % n); };
    const std::vector<boost::shared_ptr<Text>> texts = {addText(L"T1", {std::wstring(100, L'x')}),
                                                        addText(L"T2", {std::wstring(100, L'x')})};
    std::vector<boost::shared_ptr<Code>> codes;
    for (int i = 0; i < 400; ++i) codes.push_back(addCode(L"C" + std::to_wstring(i)));
    // Plain pointers serve as keys because the vector of codes keeps them alive for the whole
    // test.
    std::map<const Code*, std::vector<boost::shared_ptr<Coding>>> filed;
    const auto check = [&](const boost::shared_ptr<Code>& code, int step) {
        const auto& expected = filed[code.get()];
        ASSERT_EQ(PassageRegistry::getCodingCount(code), static_cast<int>(expected.size())) << "step " << step;
        std::vector<boost::shared_ptr<Coding>> sorted(expected.begin(), expected.end());
        auto listed = PassageRegistry::getCodingsInOrder(code);
        // The index groups a code's codings by document while the model has them in the order they
        // were filed. Sorting both by address compares the contents and leaves order to the other
        // tests.
        const auto byAddress = [](const auto& a, const auto& b) { return a.get() < b.get(); };
        std::sort(sorted.begin(), sorted.end(), byAddress);
        std::sort(listed.begin(), listed.end(), byAddress);
        ASSERT_EQ(listed, sorted) << "step " << step;
    };
    for (int step = 0; step < 6000; ++step) {
        const auto& code = codes[pick(codes.size())];
        auto& codings = filed[code.get()];
        // Adding and removing are equally likely and an empty code is filled again, so a code
        // holds few codings and often drops to none. With 6000 steps over 400 codes each gets
        // about 15 turns.
        if (codings.empty() || pick(2) == 0) {
            auto coding = PassageRegistry::create(texts[pick(2)], Range(static_cast<int>(pick(90)), 3), code);
            PassageRegistry::insert(coding, false);
            codings.push_back(coding);
        } else {
            // Often the code's last coding: the code leaves the index.
            const std::size_t at = pick(codings.size());
            PassageRegistry::remove(codings[at]);
            codings.erase(codings.begin() + static_cast<std::ptrdiff_t>(at));
        }
        check(code, step);
        // A second code picked at random shows whether the step disturbed a neighbour's codings.
        check(codes[pick(codes.size())], step);
        if (HasFatalFailure()) return;
    }
    for (const auto& code : codes) check(code, -1);
}

// Filing and querying one document at a time, as a merge does, on a code
// with many codings: the codings filed since the last sort are found by their
// document, also after removals and recodings among them.
TEST_F(PassageRegistryQueryTest, PerCodeIndexAnswersEachDocumentBetweenFilings) {
    std::mt19937 rng(23);
    auto pick = [&rng](std::size_t n) { return static_cast<std::size_t>(rng() % n); };
    std::vector<boost::shared_ptr<Document>> documents;
    for (int i = 0; i < 30; ++i) documents.push_back(addText(L"T" + std::to_wstring(i), {std::wstring(300, L'x')}));
    const auto busy = addCode(L"busy");
    const auto other = addCode(L"other");
    // In the registry's order: documents in the order they were made.
    const auto made = [](const Document* a, const Document* b) {
        return a->getCreationSerial() < b->getCreationSerial();
    };
    // The comparator is passed to the constructor because the map's type names just the lambda's
    // type, and the map needs an object of it to call.
    std::map<const Document*, std::vector<boost::shared_ptr<Coding>>, decltype(made)> registered(made);
    std::vector<boost::shared_ptr<Coding>> all;
    auto fresh = [&](const boost::shared_ptr<Code>& code) {
        const auto& document = documents[pick(documents.size())];
        return PassageRegistry::create(document, Range(static_cast<int>(pick(290)), 8), code);
    };
    // Registers a coding and enters it in the model in the same step, so the two keep the same
    // order within a document.
    auto file = [&](const boost::shared_ptr<Coding>& coding) {
        PassageRegistry::insert(coding, false);
        registered[coding->getDocument().get()].push_back(coding);
        all.push_back(coding);
    };
    auto expectCandidates = [&](const boost::shared_ptr<Coding>& probe, int step) {
        std::list<boost::shared_ptr<Passage>> expected;
        for (const auto& coding : registered[probe->getDocument().get()])
            if (coding->getCode() == probe->getCode() && coding->getEnd() >= probe->getStart() &&
                probe->getEnd() >= coding->getStart() && coding->getId() != probe->getId())
                expected.push_back(coding);
        ASSERT_EQ(PassageRegistry::findMergeCandidates(probe), expected) << "step " << step;
    };
    // About 50 codings for each of the 30 documents, large enough that later filings are a small
    // addition to what is already sorted.
    for (int i = 0; i < 1500; ++i) file(fresh(busy));
    ASSERT_EQ(PassageRegistry::getCodingCount(busy), 1500);
    (void)PassageRegistry::getCodings(busy);  // sorted once, as after a load

    for (int step = 0; step < 4000; ++step) {
        const std::size_t action = pick(100);
        if (action < 70) {
            auto coding = fresh(busy);
            // Asked before the coding is filed, so the lookup falls between two filings, as it
            // does when a passage is merged on being added.
            expectCandidates(coding, step);
            file(coding);
        } else if (action < 85) {
            auto coding = all[pick(all.size())];
            PassageRegistry::remove(coding);
            auto& list = registered[coding->getDocument().get()];
            list.erase(std::remove(list.begin(), list.end(), coding), list.end());
            // Unlike the rebuild test, this one forgets removed codings, so the draws below hit
            // registered ones.
            all.erase(std::find(all.begin(), all.end(), coding));
        } else {
            auto coding = all[pick(all.size())];
            // Switches the coding between the two codes. It stays where it was in the model, so it
            // must show up under the new code in its registration place.
            coding->setCode(coding->getCode() == busy ? other : busy);
        }
        expectCandidates(all[pick(all.size())], step);
        if (HasFatalFailure()) return;
    }
    for (const auto& code : {busy, other}) {
        std::list<boost::shared_ptr<Coding>> expected;
        std::vector<const Document*> order;
        for (const auto& [document, codings] : registered) order.push_back(document);
        for (const Document* document : order)
            for (const auto& coding : registered[document])
                if (coding->getCode() == code) expected.push_back(coding);
        EXPECT_EQ(PassageRegistry::getCodings(code), expected);
    }

    // Looked up one document after another, as a merge, its undo and a
    // project's removal go, forwards, backwards and skipping; documents
    // without a coding of the code lie among them. A code with a few
    // filings per document finds the next document close by, the others
    // far off.
    for (int i = 0; i < 6; ++i) documents.push_back(addText(L"E" + std::to_wstring(i), {std::wstring(300, L'x')}));
    const auto sparse = addCode(L"sparse");
    // Stops short of the last six documents, which were added just above and remain without any
    // coding. The others get 0 to 3 of the sparse code, as pick(4) is drawn once per document.
    for (std::size_t d = 0; d + 6 < documents.size(); ++d)
        for (std::size_t k = pick(4); k > 0; --k)
            file(PassageRegistry::create(documents[d], Range(static_cast<int>(pick(290)), 8), sparse));
    (void)PassageRegistry::getCodings(sparse);
    // Sorted by creation, so that a step to the next index is a step to the next document in the
    // registry's order.
    std::sort(documents.begin(), documents.end(),
              [&made](const auto& a, const auto& b) { return made(a.get(), b.get()); });
    std::vector<std::size_t> walk;
    for (std::size_t i = 0; i < documents.size(); ++i) walk.push_back(i);
    // Counts down with an unsigned index: the test compares before it decrements, so the body sees
    // 35 down to 0 and the loop ends without wrapping round.
    for (std::size_t i = documents.size(); i-- > 0;) walk.push_back(i);
    for (std::size_t i = 0; i < documents.size(); i += 3) walk.push_back(i);
    // Halving and doubling rounds down to an even index, so this walk goes 34, 34, 32, 32 and so
    // on: each stop is asked for twice in a row.
    for (std::size_t i = documents.size(); i-- > 0;) walk.push_back(i / 2 * 2);
    for (std::size_t i = 0; i < 60; ++i) walk.push_back(pick(documents.size()));
    for (std::size_t n = 0; n < walk.size(); ++n) {
        // The three codes take turns, so consecutive lookups of one code lie three stops of the
        // walk apart.
        const boost::shared_ptr<Code>& code = n % 3 == 0 ? busy : n % 3 == 1 ? other : sparse;
        // Spans the whole text. Codings start at 289 at most and are 8 long, so the candidates are
        // all codings of that code in the document.
        const auto probe = PassageRegistry::create(documents[walk[n]], Range(0, 300), code);
        expectCandidates(probe, -static_cast<int>(n) - 1);
        if (HasFatalFailure()) return;
    }
}

// A walk over every coding (a save) keeps what it read of each document for
// the next one: every kind of change between two walks still shows, in the
// order, the ranges and the codes, also in a document the change did not
// touch and when only a code's name reorders codings over one range.
TEST_F(PassageRegistryQueryTest, PlacedCodingsFollowEveryChangeBetweenWalks) {
    auto text = addText(L"T", {std::wstring(300, L'x')});
    auto other = addText(L"U", {std::wstring(50, L'y')});
    std::vector<boost::shared_ptr<Code>> codes{addCode(L"A"), addCode(L"B"), addCode(L"C")};
    std::mt19937 rng(5);
    std::vector<boost::shared_ptr<Coding>> codings;
    for (int i = 0; i < 60; ++i) {
        // Every fifth coding takes over the range of the one before it. Such twins can be told
        // apart by code alone, which is what makes recoding and renaming change the order.
        const Range range = i % 5 == 4 ? codings.back()->getRange()
                                       : Range(static_cast<int>(rng() % 280), 1 + static_cast<int>(rng() % 9));
        codings.push_back(code(text, range, codes[rng() % 3]));
    }
    // Its document is left alone throughout, so its answer must stay the same while the other text
    // changes.
    const auto untouched = code(other, Range(3, 4), codes[0]);
    const auto check = [&](int round) {
        std::list<boost::shared_ptr<Coding>> all(codings.begin(), codings.end());
        all.sort([](const auto& x, const auto& y) { return x->isLessThen(y.get()); });
        // The null entry gets an empty answer in its own slot, so results still match the
        // documents by index.
        const auto placed = PassageRegistry::getPlacedCodingsInOrder({text, other, nullptr});
        ASSERT_EQ(placed.size(), 3u);
        ASSERT_EQ(placed[0].size(), all.size()) << round;
        auto expected = all.begin();
        for (const auto& p : placed[0]) {
            // Moves along with the placed codings; the sizes were found equal above, so it cannot
            // run past the end.
            const boost::shared_ptr<Coding>& coding = *expected++;
            ASSERT_EQ(p.coding, coding.get()) << round;
            ASSERT_EQ(p.range, coding->getRange()) << round;
            ASSERT_EQ(p.code, coding->getCode().get()) << round;
        }
        ASSERT_EQ(placed[1].size(), 1u);
        EXPECT_EQ(placed[1][0].coding, untouched.get());
        EXPECT_EQ(placed[1][0].range, Range(3, 4));
        EXPECT_TRUE(placed[2].empty());
    };
    // The first walk, so that the registry has something kept from it before the first change.
    check(-1);
    for (int round = 0; round < 40; ++round) {
        const int at = static_cast<int>(rng() % 280);
        // Over 40 rounds the adding and the removing case each come up five times, so the number
        // of codings ends at 60 again and the list cannot run empty.
        switch (round % 7) {
            case 0:  // nothing
                break;
            case 1:  // as typing does: everything from a point on moves along
                for (const auto& c : codings)
                    if (at <= c->getStart()) c->setStart(c->getStart() + 2);
                break;
            case 2:  // one coding moves past others
                codings[rng() % codings.size()]->setStart(at);
                break;
            case 3:
                codings[rng() % codings.size()]->setCode(codes[rng() % 3]);
                break;
            case 4:  // a new name puts the code elsewhere among codings over one range
                codes[rng() % 3]->setName(std::wstring(1, static_cast<wchar_t>(L'A' + rng() % 26)));
                break;
            case 5:
                codings.push_back(code(text, Range(at, 3), codes[rng() % 3]));
                break;
            default: {
                const auto gone = codings.begin() + static_cast<std::ptrdiff_t>(rng() % codings.size());
                // Has to come before the erase, because the iterator still points at the coding in
                // the vector.
                ASSERT_TRUE(PassageRegistry::remove(*gone));
                codings.erase(gone);
                break;
            }
        }
        check(round);
        if (HasFatalFailure()) return;
    }
}

// The sorted views follow passages moved, resized and recoded in place, be
// it a shift of everything behind a point (kept in order) or a change that
// reorders them.
TEST_F(PassageRegistryQueryTest, QueriesAgreeWithAFullScanAfterChangesInPlace) {
    auto text = addText(L"T", {std::wstring(400, L'x')});
    std::vector<boost::shared_ptr<Code>> codes{addCode(L"A"), addCode(L"B"), addCode(L"C")};
    std::mt19937 rng(11);
    std::vector<boost::shared_ptr<Coding>> codings;
    std::vector<boost::shared_ptr<Comment>> notes;
    for (int i = 0; i < 150; ++i) {
        // Some twins over one range.
        const Range range = i % 10 == 9 ? codings.back()->getRange()
                                        : Range(static_cast<int>(rng() % 380), static_cast<int>(rng() % 12));
        codings.push_back(code(text, range, codes[rng() % 3]));
        if (i % 6 == 0) notes.push_back(comment(text, Range(static_cast<int>(rng() % 380), 1 + static_cast<int>(rng() % 5))));
    }
    // Takes its list by value, so the caller's list stays in registration order; it serves codings
    // and comments alike.
    const auto sorted = [](auto list) {
        list.sort([](const auto& x, const auto& y) { return x->isLessThen(y.get()); });
        return list;
    };
    for (int round = 0; round < 24; ++round) {
        const int at = static_cast<int>(rng() % 380);
        const int delta = 1 + static_cast<int>(rng() % 4);
        switch (round % 4) {
            case 0:
            case 1:  // as typing does: widen what spans the point, move what follows
                for (const auto& c : codings) {
                    // With a point of 10 and a delta of 2, a coding from 8 to 12 grows to 14 and
                    // one that starts at 10 moves to 12. One that ends at 10 stays as it is.
                    if (c->getStart() < at && at < c->getEnd())
                        c->setLength(c->getLength() + delta);
                    else if (at <= c->getStart())
                        c->setStart(c->getStart() + delta);
                }
                // Comments are just moved here; one that spans the point keeps its length.
                for (const auto& n : notes)
                    if (at <= n->getStart()) n->setStart(n->getStart() + delta);
                break;
            case 2:
                codings[rng() % codings.size()]->setStart(at);
                notes[rng() % notes.size()]->setStart(at);
                break;
            default:
                codings[rng() % codings.size()]->setCode(codes[rng() % 3]);
                break;
        }
        std::list<boost::shared_ptr<Coding>> all(codings.begin(), codings.end());
        ASSERT_EQ(PassageRegistry::getCodings(text), sorted(all)) << round;
        std::vector<Coding*> expectedOrder;
        for (const auto& coding : sorted(all)) expectedOrder.push_back(coding.get());
        ASSERT_EQ(PassageRegistry::getCodingsInOrder(text), expectedOrder) << round;
        for (const auto& c : codes) {
            std::list<boost::shared_ptr<Coding>> ofCode;
            for (const auto& coding : codings)
                if (coding->getCode() == c) ofCode.push_back(coding);
            ASSERT_EQ(PassageRegistry::getCodings(boost::shared_ptr<Document>(text), c), sorted(ofCode)) << round;
        }
        for (int q = 0; q < 20; ++q) {
            // Query starts go up to 419, past the 400 characters, because codings may lie there by
            // now: a start of 379 can be shifted twelve times by up to 4.
            const Range range(static_cast<int>(rng() % 420), static_cast<int>(rng() % 30));
            std::list<boost::shared_ptr<Coding>> hit;
            for (const auto& c : codings)
                if (c->intersects(range)) hit.push_back(c);
            std::list<boost::shared_ptr<Comment>> hitNotes;
            for (const auto& n : notes)
                if (n->intersects(range)) hitNotes.push_back(n);
            ASSERT_EQ(PassageRegistry::getCodings(text, range), sorted(hit)) << round << " " << q;
            ASSERT_EQ(PassageRegistry::getComments(text, range), sorted(hitNotes)) << round << " " << q;
        }
    }
}
