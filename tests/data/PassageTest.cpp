/*
 * Checks how passages, each a Range of start and length inside a shared Document, are compared,
 * queried, trimmed, extended and copied. The tests place DocRange, DocPos or Paragraph objects on
 * short documents made by doc(), so the expected positions can be counted off the literal.
 * Trimming and extending change the passage in place, and the new Range is read back from the same
 * object. The second number of a Range is a length, not an end: Range(5, 3) covers positions 5 to
 * 7.
 */
#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <memory>

#include "data/Document.h"
#include "data/Passage.h"

namespace {
// Every call makes a new Document, so two calls with the same text give two different documents;
// the checks on identity rely on that.
boost::shared_ptr<Document> doc(const std::wstring& content) {
    return boost::make_shared<Document>(content);
}
}  // namespace

TEST(Passage, MergeabilityAndDirectNeighbours) {
    // Positions: "abcde" 0-4, then 5, then "fgh".
    struct Case {
        wchar_t between;
        bool neighbours;
    };
    for (const Case& c : {Case{L'\n', true}, Case{L'\r', true}, Case{L'\u2029', true}, Case{L' ', false},
                          Case{L'\t', false}}) {
        auto d = doc(std::wstring(L"abcde") + c.between + L"fgh");
        DocRange first(d, Range(0, 5));
        DocRange touching(d, Range(5, 3));
        DocRange apart(d, Range(6, 3));
        EXPECT_TRUE(first.mergeable(&touching));
        EXPECT_TRUE(first.isDirectNeighbour(&touching));
        EXPECT_FALSE(first.mergeable(&apart));
        // Merging needs ranges that touch, while direct neighbours may also have block separators
        // between them. With 0-4 and 6-8 the character at position 5 alone decides, and a blank or
        // tab there is not enough. The character is printed as a number because separators do not
        // show in the failure output.
        EXPECT_EQ(first.isDirectNeighbour(&apart), c.neighbours) << int(c.between);
        EXPECT_EQ(apart.isDirectNeighbour(&first), c.neighbours);
        EXPECT_TRUE(first.isDirectNeighbour(&first));
    }
    auto d = doc(L"abcdefgh");
    DocRange a(d, Range(0, 5));
    DocRange b(d, Range(5, 3));
    EXPECT_TRUE(Passage::onlyBlockSeparatorsBetweenPassages(&a, &b));  // nothing between
    EXPECT_FALSE(Passage::onlyBlockSeparatorsBetweenPassages(&a, nullptr));
    EXPECT_TRUE(Passage::stringHasOnlyBlockSeparators(L""));
    EXPECT_TRUE(Passage::stringHasOnlyBlockSeparators(L"\r\n\u2029"));
    EXPECT_FALSE(Passage::stringHasOnlyBlockSeparators(L"\n \n"));
}

TEST(Passage, OtherDocumentsAreNeverMergeableNorEqualButOrderIgnoresThem) {
    auto d1 = doc(L"same text");
    auto d2 = doc(L"same text");
    DocRange a(d1, Range(2, 3));
    DocRange b(d2, Range(2, 3));
    EXPECT_FALSE(a.mergeable(&b));
    EXPECT_FALSE(a.isDirectNeighbour(&b));
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(a != b);
    // Across documents neither passage is less than the other although they are unequal. A sorted
    // set ordered by isLessThen alone would therefore take them for duplicates.
    EXPECT_FALSE(a.isLessThen(&b));
    EXPECT_FALSE(b.isLessThen(&a));
    EXPECT_TRUE(a == DocRange(d1, Range(2, 3)));

    DocRange shorter(d1, Range(2, 1));
    DocRange later(d1, Range(3, 1));
    // With equal starts the length decides, so (2, 1) comes before (2, 3). A smaller start wins
    // over length, so (2, 3) comes before (3, 1).
    EXPECT_TRUE(shorter.isLessThen(&a));
    EXPECT_TRUE(a.isLessThen(&later));
    EXPECT_TRUE(Passage::compare(boost::make_shared<DocRange>(shorter), boost::make_shared<DocRange>(a)));
}

TEST(Passage, QueriesClipToTheDocument) {
    auto d = doc(L"Hello world");
    // The range runs to position 15 but the text ends at 10, so the content is cut to positions
    // 6-10. Position 16 is the first one behind the range itself.
    DocRange p(d, Range(6, 10));
    EXPECT_EQ(p.getPassageContent(), L"world");
    EXPECT_EQ(DocRange(d, Range(20, 2)).getPassageContent(), L"");
    EXPECT_TRUE(p.intersects(Range(10, 1)));
    EXPECT_FALSE(p.intersects(Range(16, 1)));
    EXPECT_TRUE(p.inRange(6));
    EXPECT_FALSE(p.inRange(16));
    EXPECT_TRUE(DocRange(d, Range(3, 0)).isEmpty());
    // Position 5 is the blank. One visible character, such as the "o" at 4 in the next check,
    // makes the whole range visible.
    EXPECT_TRUE(DocRange(d, Range(5, 1)).isInvisible());
    EXPECT_FALSE(DocRange(d, Range(4, 2)).isInvisible());
    EXPECT_TRUE(p.isInSameDocument(&p));
}

TEST(Passage, Trimming) {
    struct Case {
        std::wstring content;
        Range range;
        Range expected;
    };
    const Case cases[] = {
        {L" ab ", Range(0, 4), Range(1, 2)},
        {L"a   b", Range(1, 3), Range(4, 0)},    // only blanks: empty at the old end
        {L"ab   ", Range(2, 3), Range(4, 0)},    // reaching the last position
        {L"ab", Range(5, 2), Range(5, 2)},       // beyond the content: untouched
        {L"a b", Range(1, 0), Range(1, 0)},      // empty: untouched
        {L"ab", Range(0, 2), Range(0, 2)},       // nothing to skip
    };
    for (const Case& c : cases) {
        DocRange p(doc(c.content), c.range);
        p.trim();
        EXPECT_EQ(p.getRange(), c.expected) << wxString(c.content);
    }
    DocRange par(doc(L"\u2029ab\u2029"), Range(0, 4));
    par.trimParSign();
    EXPECT_EQ(par.getRange(), Range(1, 2));
    DocRange custom(doc(L"xxabxx"), Range(0, 6));
    // The predicate gets a document position, not a character, and returns true for what is to be
    // cut. Positions 0, 1, 4 and 5 go, which leaves start 2 and length 2.
    custom.trim([](int position) { return position < 2 || position > 3; });
    EXPECT_EQ(custom.getRange(), Range(2, 2));
}

TEST(Passage, ExtendingEmptyPassages) {
    // Nothing follows position 3, so the passage takes the last character before it instead.
    DocRange atEnd(doc(L"abc"), Range(3, 0));
    atEnd.extendEmptyPassage();
    EXPECT_EQ(atEnd.getRange(), Range(2, 1));

    // The search runs forward over the blanks at 1 and 2 and takes the "b" at 3; without a visible
    // character the passage stays empty, as the next case shows.
    DocRange forward(doc(L"a  bc"), Range(1, 0));
    forward.extendEmptyPassage();
    EXPECT_EQ(forward.getRange(), Range(3, 1));

    DocRange blanks(doc(L"   "), Range(1, 0));
    blanks.extendEmptyPassage();
    EXPECT_EQ(blanks.getRange(), Range(1, 0));

    DocRange full(doc(L"abc"), Range(1, 1));
    full.extendEmptyPassage();
    EXPECT_EQ(full.getRange(), Range(1, 1));
}

TEST(Passage, PositionsAndTheNullPosition) {
    DocPos nullPos;
    EXPECT_TRUE(nullPos == DocPos::NULL_POS);
    // getPos gives 0 here, yet the null position equals one built with -1 and not one built with
    // 0. Test for it by comparing with NULL_POS, not by its number.
    EXPECT_EQ(nullPos.getPos(), 0);
    EXPECT_EQ(nullPos.getRange(), Range(0, 0));
    EXPECT_EQ(nullPos.getDocument(), NullDocument::getShPtr());
    EXPECT_TRUE(DocPos(NullDocument::getShPtr(), -1) == DocPos::NULL_POS);
    EXPECT_FALSE(DocPos(NullDocument::getShPtr(), 0) == DocPos::NULL_POS);

    auto d = doc(L"abc");
    DocPos pos(d, 2);
    EXPECT_EQ(pos.getRange(), Range(2, 1));
    EXPECT_EQ(pos.getType(), PassageType::DOC_RANGE);
    // A cloned position comes back as a plain DocRange of length 1, so a cast of the copy to
    // DocPos gives null. The caller owns the clone.
    std::unique_ptr<Passage> copy(pos.clone());
    EXPECT_EQ(copy->getType(), PassageType::DOC_RANGE);
    EXPECT_EQ(copy->getRange(), Range(2, 1));
    EXPECT_NE(dynamic_cast<DocRange*>(copy.get()), nullptr);
    EXPECT_EQ(dynamic_cast<DocPos*>(copy.get()), nullptr);

    Paragraph paragraph(d, Range(0, 3));
    EXPECT_EQ(paragraph.getType(), PassageType::PARAGRAPH);
    std::unique_ptr<Passage> paragraphCopy(paragraph.clone());
    EXPECT_EQ(paragraphCopy->getType(), PassageType::PARAGRAPH);
}

TEST(Passage, EventsHashesAndTexts) {
    auto d = doc(L"abc");
    DocRange p(d, Range(1, 2));
    PassageEvent event(&p, EditMode::CHANGE, PassageEvent::RANGE + PassageEvent::DOCUMENT);
    EXPECT_EQ(event.getPassage(), &p);
    EXPECT_EQ(event.getMode(), EditMode::CHANGE);
    EXPECT_EQ(event.getProperty(), 3);

    DocRange same(d, Range(1, 2));
    EXPECT_EQ(p.hashCode(), same.hashCode());
    EXPECT_NE(p.hashCode(), DocRange(d, Range(1, 1)).hashCode());
    EXPECT_NE(p.toString(), same.toString());  // the address differs
    EXPECT_NE(p.toString().find(L"start: 1  length: 2  document: "), std::wstring::npos);
}
