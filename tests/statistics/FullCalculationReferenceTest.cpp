// The absolute frequencies and the intersections of a full calculation
// against counts made the plain way on random small projects: every coding
// of every document looked at for every cell.
#include <algorithm>
#include <climits>
#include <map>
#include <random>
#include <set>
#include <tuple>
#include <vector>

#include "StatisticsFixture.h"
#include "data/Group.h"
#include "data/GroupRegistry.h"

using namespace vntest;

namespace {

// Each seed makes one random project. The expected cells are built as multisets of passage ids, so
// a wrong passage shows up even where the number happens to be right.
class FullCalculationReferenceTest : public StatisticsFixture, public ::testing::WithParamInterface<unsigned> {
protected:
    void SetUp() override {
        StatisticsFixture::SetUp();
        // Has to come before the first pick(), or the seed would have no influence on the project.
        random.seed(GetParam());
        for (int i = 0; i < 7; ++i)
            texts.push_back(addText(L"T" + std::to_wstring(i), L"Words enough for a few codings in a text of ours."));
        codes.push_back(addCode(L"A"));
        // The tree is A with A1 (and A11 below it) and A2, then B with B1, then C. With
        // aggregation column A therefore collects four codes and column A1 two.
        codes.push_back(addCode(L"A1", codes[0]));
        codes.push_back(addCode(L"A11", codes[1]));
        codes.push_back(addCode(L"A2", codes[0]));
        codes.push_back(addCode(L"B"));
        codes.push_back(addCode(L"B1", codes[4]));
        codes.push_back(addCode(L"C"));
        for (int i = 0; i < 12; ++i) {
            const auto& text = texts[pick(texts.size())];
            // The texts have 49 characters. A start of at most 39 and a length of at most 8 end at
            // 47, so each comment fits.
            const int start = static_cast<int>(pick(40));
            comments.push_back(addComment(text, Range(start, 1 + static_cast<int>(pick(8))), L"a memo with words"));
        }
        // Texts 0, 2, 4 and 6 get a memo, the others stay without, so both cases are counted.
        for (std::size_t i = 0; i < texts.size(); i += 2) addMemo(texts[i], L"the text's memo, with words");
        for (int g = 0; g < 3; ++g) {
            auto group = GroupRegistry::create(L"G" + std::to_wstring(g), project, -1, false);
            // Each text joins each group by a coin toss: it may be in several groups or in none,
            // which the column sums have to cope with.
            for (const auto& text : texts)
                if (pick(2) == 0) group->add(boost::shared_ptr<Groupable>(text));
            // Group 1 stays without a memo; codingsIn() answers a null document with an empty set.
            if (g != 1) addMemo(group, L"the group's memo, with words");
            groups.push_back(group);
        }
        // Codings in the texts and in every memo.
        std::vector<boost::shared_ptr<Document>> documents(texts.begin(), texts.end());
        for (const auto& comment : comments) documents.push_back(comment->getMemo());
        for (std::size_t i = 0; i < texts.size(); i += 2) documents.push_back(texts[i]->getMemo());
        documents.push_back(groups[0]->getMemo());
        documents.push_back(groups[2]->getMemo());
        for (int i = 0; i < 150; ++i) {
            const auto& document = documents[pick(documents.size())];
            const int length = document->getContentLength();
            // The start leaves at least one character and the length takes at most the rest: with
            // 49 characters and start 40 the length is 1 to 9, ending at 49 at the latest. The
            // document needs two characters or more, since pick(0) would divide by zero. Codings
            // may overlap here, even those of one code.
            const int start = static_cast<int>(pick(static_cast<std::size_t>(length - 1)));
            addCoding(document, Range(start, 1 + static_cast<int>(pick(static_cast<std::size_t>(length - start)))),
                      codes[pick(codes.size())]);
        }
    }

    // Gives 0 to n - 1; n must not be 0. The plain remainder is used because the standard
    // distributions may give other numbers in another standard library.
    std::size_t pick(std::size_t n) { return static_cast<std::size_t>(random() % n); }

    // The ids of the codings in the document whose code is the column's
    // code or, with aggregation, one of its descendants.
    static std::multiset<int> codingsIn(const boost::shared_ptr<Document>& document, Code* column,
                                        bool aggregation) {
        std::multiset<int> ids;
        if (!document) return ids;
        for (const auto& coding : PassageRegistry::getCodings(document)) {
            Code* code = coding->getCode().get();
            // A coding is taken once per column however deep its code lies: one of A11 counts for
            // A, A1 and A11 with aggregation, for A11 alone without. A coding without a code
            // matches no column.
            if (code == column || (aggregation && code && code->isDescendantOf(column))) ids.insert(coding->getId());
        }
        return ids;
    }
    static void add(std::multiset<int>& to, const std::multiset<int>& more) { to.insert(more.begin(), more.end()); }

    // What a text contributes to a column: its codings and those of its
    // comments' memos and its memo; for the all-memos column its comments.
    std::multiset<int> ofText(const boost::shared_ptr<Text>& text, const boost::shared_ptr<Code>& column,
                              bool aggregation) const {
        std::multiset<int> ids;
        const boost::shared_ptr<Document> document = text;
        // This column holds ids of comments, not of codings, and aggregation makes no difference
        // to it. The text's own memo is not counted here.
        if (column == project->getMemoCode()) {
            for (const auto& comment : PassageRegistry::getComments(document)) ids.insert(comment->getId());
            return ids;
        }
        add(ids, codingsIn(document, column.get(), aggregation));
        for (const auto& comment : PassageRegistry::getComments(document))
            add(ids, codingsIn(comment->getMemo(), column.get(), aggregation));
        add(ids, codingsIn(text->getMemo(), column.get(), aggregation));
        return ids;
    }
    std::vector<boost::shared_ptr<Text>> membersOf(const boost::shared_ptr<Group>& group) const {
        std::vector<boost::shared_ptr<Text>> members;
        // The registry hands out weak pointers; members that are gone are skipped, and the result
        // keeps the others alive while they are counted.
        for (const auto& weak : GroupRegistry::getTextMembers(group))
            if (auto text = weak.lock()) members.push_back(text);
        return members;
    }
    std::multiset<int> ofGroupMemo(const boost::shared_ptr<Group>& group, const boost::shared_ptr<Code>& column,
                                   bool aggregation) const {
        // A group's memo adds nothing to the all-memos column, even where the group has one.
        if (column == project->getMemoCode()) return {};
        return codingsIn(group->getMemo(), column.get(), aggregation);
    }

    std::mt19937 random;
    std::vector<boost::shared_ptr<Text>> texts;
    std::vector<boost::shared_ptr<Code>> codes;
    std::vector<boost::shared_ptr<Comment>> comments;
    std::vector<boost::shared_ptr<Group>> groups;
};

TEST_P(FullCalculationReferenceTest, AbsoluteFrequenciesEqualAPlainCount) {
    // Some texts, every group (members outside the chosen texts count in
    // their groups), some codes and the all-memos code.
    std::list<boost::shared_ptr<Text>> shownTexts{texts[0], texts[2], texts[3], texts[5]};
    // A and A1 are both shown, so with aggregation one coding of A1 appears in two columns.
    std::list<boost::shared_ptr<Code>> shownCodes{codes[0], codes[1], codes[4], codes[6], project->getMemoCode()};
    TableFilterData filter;
    filter.setTexts(shownTexts);
    filter.setGroups(std::list<boost::shared_ptr<Group>>(groups.begin(), groups.end()));
    filter.setCodes(shownCodes);
    // The second calculation of each table starts from the room the first
    // one left.
    std::unique_ptr<TableData> data;
    for (const auto& [aggregation, pass] : {std::pair{false, 0}, std::pair{false, 1}, std::pair{true, 0},
                                            std::pair{true, 1}}) {
        SCOPED_TRACE(std::string(aggregation ? "with aggregation" : "without aggregation") + ", calculation " +
                     std::to_string(pass + 1));
        // The second pass keeps the same table object and filter. Cells left over from the first
        // pass would show as doubled ids or sums.
        if (pass == 0) {
            data.reset(TableDataFactory::create(Calculation::ABSOLUTE_FREQUENCIES));
            data->setAggregationByCodes(aggregation);
        }
        data->calculateCells(filter);
        // An empty cell may have no entry at all; it is read as an empty set here and as 0 in
        // count(). The multiset keeps duplicates, so a passage listed twice in a cell fails the
        // comparison.
        const auto cellIds = [&](int column, int row) {
            const BaseTypeDataEntry* entry = data->find(column, row);
            return entry ? std::multiset<int>(entry->passageIds.begin(), entry->passageIds.end())
                         : std::multiset<int>();
        };
        const auto count = [&](int column, int row) {
            const BaseTypeDataEntry* entry = data->find(column, row);
            return entry ? entry->intValue : 0;
        };
        long long total = 0;
        for (const auto& code : shownCodes) {
            ASSERT_EQ(data->getItemsToCol().count(code->getId()), 1u);
            const int column = data->getItemsToCol().at(code->getId());
            // The column's sum counts each text and group memo once, however
            // many rows show it.
            std::set<boost::shared_ptr<Text>> shown(shownTexts.begin(), shownTexts.end());
            long long columnSum = 0;
            for (const auto& text : shownTexts) {
                const int row = data->getItemsToRow().at(text->getId());
                const auto expected = ofText(text, code, aggregation);
                EXPECT_EQ(cellIds(column, row), expected) << "text " << row << " column " << column;
            }
            for (const auto& group : groups) {
                const int row = data->getItemsToRow().at(group->getId());
                std::multiset<int> expected;
                for (const auto& member : membersOf(group)) {
                    add(expected, ofText(member, code, aggregation));
                    shown.insert(member);
                }
                const auto memo = ofGroupMemo(group, code, aggregation);
                add(expected, memo);
                // The memo belongs to this one group, so it can be added at once; the members wait
                // in the set until all groups are through.
                columnSum += static_cast<long long>(memo.size());
                EXPECT_EQ(cellIds(column, row), expected) << "group " << row << " column " << column;
            }
            // A chosen text that is also in two groups stands in three cells of the column but
            // adds to the sum once. Adding up the cells would give three times its codings.
            for (const auto& text : shown) columnSum += static_cast<long long>(ofText(text, code, aggregation).size());
            EXPECT_EQ(count(column, -1), columnSum) << "sum of column " << column;
            // The total adds the column sums, so with aggregation a coding of A1 counts twice in
            // it, under A and under A1.
            total += columnSum;
        }
        for (const auto& [row, item] : data->getRowToItems()) {
            long long rowSum = 0;
            // Unlike a column sum, a row sum is the plain sum of its cells, as no passage is
            // hidden behind another row. Index -1 stands for the sums in both directions, and (-1,
            // -1) for the total.
            for (const auto& [column, code] : data->getColToItems()) rowSum += count(column, row);
            EXPECT_EQ(count(-1, row), rowSum) << "sum of row " << row;
        }
        EXPECT_EQ(count(-1, -1), total);
    }
}

// The end of the range is excluded: seeds 1 to 6.
INSTANTIATE_TEST_SUITE_P(Seeds, FullCalculationReferenceTest, ::testing::Range(1u, 7u));

}  // namespace

// The intersections of a full calculation against a plain count: every two
// overlapping codings of different codes in a document of the table meet
// once, in each pair of rows their codes count in. No two codings of one code
// overlap in a document here, which keeps the plain count that simple. The
// wide variant has more codes than the calculation adds up in a square grid.
class IntersectionReferenceTest : public StatisticsFixture,
                                  public ::testing::WithParamInterface<std::tuple<unsigned, bool>> {
protected:
    void SetUp() override {
        StatisticsFixture::SetUp();
        random.seed(std::get<0>(GetParam()));
        for (int i = 0; i < 6; ++i)
            texts.push_back(addText(L"T" + std::to_wstring(i), L"Words enough for a few codings in a text of ours."));
        codes.push_back(addCode(L"A"));
        codes.push_back(addCode(L"A1", codes[0]));
        codes.push_back(addCode(L"A11", codes[1]));
        codes.push_back(addCode(L"B"));
        codes.push_back(addCode(L"B1", codes[3]));
        codes.push_back(addCode(L"C"));
        if (std::get<1>(GetParam()))
            for (int i = 0; i < 1030; ++i) {
                // The 1030 extra codes go in turn below A1, B and C, which gives 1036 in all. The
                // reference points into the vector that grows in the next line, so it is taken
                // anew in each round and not used after push_back.
                const auto& parent = codes[i % 3 == 0 ? 1 : i % 3 == 1 ? 3 : 5];
                codes.push_back(addCode(L"L" + std::to_wstring(i), parent));
            }
        std::vector<boost::shared_ptr<Document>> documents(texts.begin(), texts.end());
        for (int i = 0; i < 8; ++i) {
            const auto& text = texts[pick(texts.size())];
            documents.push_back(addComment(text, Range(static_cast<int>(pick(40)), 3), L"a memo with words in it")
                                    ->getMemo());
        }
        for (std::size_t i = 0; i < texts.size(); i += 2)
            documents.push_back(addMemo(texts[i], L"the text's memo, with words"));
        // Codings of one code in one document never overlap (they may touch).
        std::map<std::pair<Document*, Code*>, std::vector<Range>> placed;
        // These are attempts: one that overlaps an earlier coding of the same code is dropped, so
        // fewer than 400 codings may result.
        for (int i = 0; i < 400; ++i) {
            const auto& document = documents[pick(documents.size())];
            const auto& code = codes[pick(codes.size())];
            const int length = document->getContentLength();
            const int start = static_cast<int>(pick(static_cast<std::size_t>(length - 1)));
            // At most 12 characters and never past the end: with 49 characters and start 45 the
            // length is 1 to 4.
            const Range range(start, 1 + static_cast<int>(pick(std::min<std::size_t>(12, length - start))));
            auto& taken = placed[{document.get(), code.get()}];
            // The end is exclusive. Ranges 3 to 7 and 7 to 9 just touch: 3 < 9 holds, 7 < 7 does
            // not, so both may stay.
            if (std::any_of(taken.begin(), taken.end(), [&](const Range& r) {
                    return r.getStart() < range.getEnd() && range.getStart() < r.getEnd();
                }))
                continue;
            taken.push_back(range);
            addCoding(document, range, code);
        }
        // The local list hides the member of the same name, so the test would find it empty
        // without this copy.
        this->documents = documents;
    }

    std::size_t pick(std::size_t n) { return static_cast<std::size_t>(random() % n); }

    std::mt19937 random;
    std::vector<boost::shared_ptr<Text>> texts;
    std::vector<boost::shared_ptr<Code>> codes;
    std::vector<boost::shared_ptr<Document>> documents;
};

TEST_P(IntersectionReferenceTest, IntersectionsEqualAPlainCount) {
    // Every code but A1: with aggregation its descendants still count for A.
    std::list<boost::shared_ptr<Code>> shownCodes(codes.begin(), codes.end());
    // A1 has no row now. Without aggregation its codings meet nothing in the table; with it they
    // count for A, and those of A11 for A and A11.
    shownCodes.remove(codes[1]);
    TableFilterData filter;
    filter.setTexts(std::list<boost::shared_ptr<Text>>(texts.begin(), texts.end()));
    filter.setCodes(shownCodes);
    for (const bool aggregation : {false, true}) {
        SCOPED_TRACE(aggregation ? "with aggregation" : "without aggregation");
        std::unique_ptr<TableData> data(TableDataFactory::create(Calculation::INTERSECTIONS));
        data->setAggregationByCodes(aggregation);
        data->calculateCells(filter);
        const auto& rowOf = data->getItemsToRow();
        // Codes stand on both sides of this table, and the expected pairs use the row numbers for
        // columns as well.
        ASSERT_EQ(rowOf.size(), shownCodes.size());
        // The rows a coding of this code counts in: its own if shown, and with aggregation those
        // of its shown ancestors. The set may be empty, and then the coding adds no pair.
        const auto rowsOf = [&](Code* code) {
            std::set<int> rows;
            for (const auto& shown : shownCodes)
                if (shown.get() == code || (aggregation && code->isDescendantOf(shown.get())))
                    rows.insert(rowOf.at(shown->getId()));
            return rows;
        };
        std::map<std::pair<int, int>, long long> expected;
        for (const auto& document : documents) {
            const auto list = PassageRegistry::getCodings(document);
            const std::vector<boost::shared_ptr<Coding>> codings(list.begin(), list.end());
            for (std::size_t i = 0; i < codings.size(); ++i)
                for (std::size_t j = i + 1; j < codings.size(); ++j) {
                    const auto& x = codings[i];
                    const auto& y = codings[j];
                    // Passes over codings of one code and those that merely touch or lie apart,
                    // with ends exclusive as in SetUp.
                    if (x->getCode() == y->getCode() || x->getStart() >= y->getEnd() || y->getStart() >= x->getEnd())
                        continue;
                    std::set<std::pair<int, int>> pairs;
                    // The smaller row comes first, so (2, 1) and (1, 2) are one cell, and the set
                    // lets two codings count once in it. With aggregation a coding of A11 over one
                    // of A gives the pairs (A, A) and (A, A11), one each.
                    for (int a : rowsOf(x->getCode().get()))
                        for (int b : rowsOf(y->getCode().get())) pairs.insert(std::minmax(a, b));
                    for (const auto& pair : pairs) ++expected[pair];
                }
        }
        const auto count = [&](int column, int row) -> long long {
            const BaseTypeDataEntry* entry = data->find(column, row);
            return entry ? entry->intValue : 0;
        };
        std::map<std::pair<int, int>, long long> found;
        // Starting at 0 leaves out the sums at -1. Comparing whole maps also catches cells that
        // should not be there, which looking up the expected ones would miss.
        for (const auto& scope : data->query(0, 0, INT_MAX, INT_MAX))
            found[std::minmax(scope.column, scope.row)] = count(scope.column, scope.row);
        EXPECT_EQ(found, expected);
        std::map<int, long long> sums;
        for (const auto& [pair, n] : expected) {
            sums[pair.first] += n;
            // A pair on the diagonal belongs to one row and is added once. With 3 at (0, 0) and 4
            // at (0, 2), row 0 sums to 7 and row 2 to 4.
            if (pair.first != pair.second) sums[pair.second] += n;
        }
        long long total = 0;
        for (const auto& [item, row] : rowOf) {
            // A row without intersections is not in the map yet; the lookup creates it with 0,
            // which is the sum expected.
            EXPECT_EQ(count(-1, row), sums[row]) << "sum of row " << row;
            // Adding the row sums counts pairs off the diagonal twice: the 7 and 4 from above make
            // 11, not 7.
            total += sums[row];
        }
        EXPECT_EQ(count(-1, -1), total);
        // Two empty maps would be equal too, so this keeps the comparison from passing with
        // nothing in it.
        EXPECT_GE(expected.size(), 5u) << "the fixture should make intersections";
    }
}

// Seeds 1 to 4, each with the few codes and with the many: eight projects.
INSTANTIATE_TEST_SUITE_P(Seeds, IntersectionReferenceTest,
                         ::testing::Combine(::testing::Range(1u, 5u), ::testing::Bool()));
