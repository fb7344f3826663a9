// The cell store, the factory, the frequency and intersection calculations
// with their labels and tool tips, and the marking protocol.
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>

#include "StatisticsFixture.h"
#include "commands/DocumentCommand.h"
#include "commands/GroupCommand.h"
#include "commands/PassageCommand.h"
#include "statistics/OccurencePerTextData.h"
#include "statistics/PercentagesPerCodeData.h"
#include "statistics/PercentagesPerTextData.h"

using namespace vntest;

namespace {

// Lets a test choose whether the store is symmetric and call keepIds directly, without a table
// around it.
class Store : public RelationalData<BaseTypeDataEntry> {
public:
    explicit Store(bool isSymmetric) { symmetric = isSymmetric; }
    using RelationalData::keepIds;
};

// A missing entry gives {-1}, which keeps it apart from an entry that is there but holds no ids.
std::vector<int> idsOf(const BaseTypeDataEntry* entry) {
    return entry ? std::vector<int>(entry->passageIds.begin(), entry->passageIds.end()) : std::vector<int>{-1};
}

// Finding or removing a key in an empty store is allowed. The maxima only grow: after (3, -1) and
// (-1, 7) have been added and removed again they still read 3 and 7, and only clear(true) brings
// them back to 0.
TEST(TableDataStore, KeysMaximaAndEmptyStore) {
    Store plain(false);
    EXPECT_EQ(plain.find(0, 0), nullptr);
    plain.remove(0, 0);
    plain.add(3, -1);
    plain.add(-1, 7);
    plain.remove(3, -1);
    plain.remove(-1, 7);
    EXPECT_EQ(plain.getMaxColumn(), 3);
    EXPECT_EQ(plain.getMaxRow(), 7);
    plain.clear(true);
    EXPECT_EQ(plain.getMaxColumn(), 0);
    EXPECT_EQ(plain.getMaxRow(), 0);

    Store symmetric(true);
    // A symmetric store files the smaller number as the column, so add(5, 2) becomes column 2, row
    // 5. Lookups and removals accept either order.
    BaseTypeDataEntry* entry = symmetric.add(5, 2);
    EXPECT_EQ(entry->column, 2);
    EXPECT_EQ(entry->row, 5);
    EXPECT_EQ(symmetric.find(5, 2), entry);
    EXPECT_EQ(symmetric.find(2, 5), entry);
    EXPECT_EQ(symmetric.query(2, 5, 2, 5).size(), 1u);
    symmetric.remove(5, 2);
    EXPECT_EQ(symmetric.find(2, 5), nullptr);
}

// Entries added in a run are filed in the index later, their ids kept in the
// store's arena: every lookup, removal and rewrite in between sees them as if
// each had been filed at once, and a clear leaves nothing behind.
TEST(TableDataStore, EntriesAddedInARunAndTheirArenaIds) {
    Store store(false);
    // The second round repeats the work on the memory the first one left after its clear.
    for (int round = 0; round < 2; ++round) {
        // Taken anew in each round, after the copy of the round before has gone out of scope, so
        // the counts below are relative to this round.
        const std::size_t ownedBefore = PassageIdList::ownedBlocks();
        // More cells than one block of the pool and the arena holds, one key
        // twice.
        const int rows = 300, columns = 40;
        std::vector<int> ids;
        for (int row = 0; row < rows; ++row)
            for (int column = 0; column < columns; ++column) {
                // The ids tell which cell they belong to, in one to three copies. Column 3 of row
                // 2 gets 1 + 5 % 3 = 3 copies of 2003, column 2 of the same row gets 1 + 4 % 3 = 2
                // copies of 2002.
                ids.assign(static_cast<std::size_t>(1 + (row + column) % 3), row * 1000 + column);
                // One cell gets a very long list, so that a single run far larger than its
                // neighbours lies among them.
                if (row == 7 && column == 3) ids.assign(70000, 5);
                store.keepIds(*store.add(column, row), ids);
            }
        // A second entry under a key that is already there. The size stays at 300 * 40 = 12000,
        // since it counts keys, and find still gives the entry added first.
        store.keepIds(*store.add(3, 2), std::vector<int>{99});
        EXPECT_EQ(store.size(), static_cast<std::size_t>(rows * columns));
        EXPECT_EQ(idsOf(store.find(3, 2)), std::vector<int>({2003, 2003, 2003}));
        EXPECT_EQ(store.find(7, 300), nullptr);
        EXPECT_EQ(store.find(3, 7)->passageIds.size(), 70000u);
        EXPECT_EQ(store.query(0, 5, columns - 1, 5).size(), static_cast<std::size_t>(columns));

        // A rewritten entry takes a block of its own; a removed key's place
        // goes to the next entry, which is filed at once.
        store.find(1, 1)->passageIds.assign(std::vector<int>{4, 5});
        // Removes both entries under this key, so the find below gives null and not the second one
        // with its 99.
        store.remove(3, 2);
        BaseTypeDataEntry* moved = store.add(-1, 2);
        moved->intValue = 8;
        // The copy must have its ids to itself: it is read again after the store has been cleared.
        BaseTypeDataEntry copy = *store.find(2, 2);
        // Row 300 lies just below the filled rows 0 to 299 and so raises the largest row to 300.
        store.keepIds(*store.add(0, rows), std::vector<int>{1});
        EXPECT_EQ(idsOf(store.find(1, 1)), std::vector<int>({4, 5}));
        EXPECT_EQ(store.find(3, 2), nullptr);
        EXPECT_EQ(store.find(-1, 2)->intValue, 8);
        EXPECT_EQ(idsOf(store.find(2, 2)), std::vector<int>({2002, 2002}));
        EXPECT_EQ(copy.passageIds, store.find(2, 2)->passageIds);
        EXPECT_EQ(idsOf(store.find(0, rows)), std::vector<int>({1}));
        EXPECT_EQ(idsOf(store.find(columns - 1, rows - 1)), std::vector<int>(3, (rows - 1) * 1000 + columns - 1));
        EXPECT_EQ(store.getMaxRow(), rows);

        // The rewritten entry's block and the copy's.
        EXPECT_EQ(PassageIdList::ownedBlocks(), ownedBefore + 2);

        store.clear(true);
        EXPECT_EQ(store.size(), 0u);
        EXPECT_EQ(store.find(1, 1), nullptr);
        EXPECT_TRUE(store.query(-1, -1, columns, rows).empty());
        EXPECT_EQ(copy.passageIds.size(), 2u);
        // The clear gives back the block of the rewritten entry, while the copy still holds its
        // own, so one more than before remains.
        EXPECT_EQ(PassageIdList::ownedBlocks(), ownedBefore + 1);
    }
}

// Random work on the store against a plain map of the entries at each key,
// in the order they were added: fills from empty row by row (as a full
// calculation writes its cells, with now and then an entry out of that
// order), then additions, removals and lookups anywhere. Each entry carries
// its number in intValue.
TEST(TableDataStore, BehavesLikeAMapOfEntryLists) {
    for (const bool isSymmetric : {false, true}) {
        SCOPED_TRACE(isSymmetric ? "symmetric" : "plain");
        Store store(isSymmetric);
        std::map<std::pair<int, int>, std::vector<int>> model;
        // Each kind of store has its own fixed seed, so a failure comes back on the next run.
        std::mt19937 random(isSymmetric ? 11 : 5);
        // Takes the remainder of the raw number instead of a distribution, whose results may
        // differ between standard libraries.
        const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
        int number = 0;
        // Orders the key as the symmetric store does, smaller number first, so that (5, 2) and (2,
        // 5) meet in one list of the model. The parameters are copies, so the swap does not reach
        // the caller.
        const auto keyOf = [&](int column, int row) {
            if (isSymmetric && column > row) std::swap(column, row);
            return std::pair{column, row};
        };
        // Each entry gets a number of its own, which lets check() tell which of several entries at
        // one key it was given.
        const auto add = [&](int column, int row) {
            store.add(column, row)->intValue = ++number;
            model[keyOf(column, row)].push_back(number);
        };
        // Where a key has several entries, find must give the one added first, so its number is
        // compared with the front of the list. An entry must also report its key in the order in
        // which it is filed.
        const auto check = [&](int column, int row) {
            const BaseTypeDataEntry* entry = store.find(column, row);
            const auto it = model.find(keyOf(column, row));
            if (it == model.end()) {
                EXPECT_EQ(entry, nullptr) << column << "," << row;
                return;
            }
            ASSERT_NE(entry, nullptr) << column << "," << row;
            EXPECT_EQ(entry->intValue, it->second.front()) << column << "," << row;
            EXPECT_EQ(std::pair(entry->column, entry->row), keyOf(column, row));
        };
        // size() counts keys, while a query shows each entry, so a key with three entries counts
        // once in the one and three times in the other. That is why multisets are compared. The
        // upper row of 200000 takes in the far rows, which start at 150000.
        const auto checkAll = [&] {
            EXPECT_EQ(store.size(), model.size());
            std::multiset<std::pair<int, int>> shown, expected;
            for (const auto& scope : store.query(-1, -1, 40, 200000)) shown.insert({scope.column, scope.row});
            for (const auto& [key, numbers] : model)
                for (std::size_t i = 0; i < numbers.size(); ++i) expected.insert(key);
            EXPECT_EQ(shown, expected);
        };
        for (int round = 0; round < 30; ++round) {
            // The store is reused, not rebuilt, so each round also checks that a clear leaves no
            // entry of the round before.
            store.clear(true);
            model.clear();
            // The fill: rows in any order, each row's columns ascending.
            std::vector<int> rows;
            // Rows run from -1, the place of the sums, to 29, and each is left out in about one
            // case of three.
            for (int row = -1; row < 30; ++row)
                if (pick(3) != 0) rows.push_back(row);
            // Now and then a row far beyond the others, also as the first.
            if (pick(4) == 0) rows.push_back(150000 + pick(10));
            // The far row is shuffled in with the rest, so a fill can begin with it or jump to it
            // and back.
            std::shuffle(rows.begin(), rows.end(), random);
            for (int row : rows) {
                for (int column = -1; column < 30; ++column)
                    if (pick(4) == 0) add(column, row);
                // After about one row in twenty an entry lands anywhere, which breaks the order of
                // the fill and may double a key that is already there.
                if (pick(20) == 0) add(pick(31) - 1, pick(31) - 1);
            }
            if (pick(2) == 0) checkAll();
            for (int step = 0; step < 60; ++step) {
                const int column = pick(32) - 1, row = pick(32) - 1;
                switch (pick(5)) {
                    case 0:
                    case 1:
                        add(column, row);
                        break;
                    case 2: {
                        // emplace adds an entry only if the key has none; otherwise it returns the
                        // first one with fresh false. model[] creates an empty list for an unknown
                        // key, which is why an empty list means that a new entry is expected. It
                        // is filled at once, so no empty list stays behind in the model.
                        auto [entry, fresh] = store.emplace(column, row);
                        auto& numbers = model[keyOf(column, row)];
                        EXPECT_EQ(fresh, numbers.empty());
                        if (fresh) {
                            entry->intValue = ++number;
                            numbers.push_back(number);
                        }
                        EXPECT_EQ(entry->intValue, numbers.front());
                        break;
                    }
                    case 3:
                        store.remove(column, row);
                        // Removing a key takes all its entries, not just the first, so the whole
                        // list leaves the model.
                        model.erase(keyOf(column, row));
                        break;
                    default:
                        check(column, row);
                }
            }
            // Goes through the keys of the model first, because the grid below ends at row 30 and
            // would miss a far row. The grid then also checks that keys without an entry give
            // null.
            for (const auto& [key, numbers] : model) check(key.first, key.second);
            for (int row = -1; row < 31; ++row)
                for (int column = -1; column < 31; ++column) check(column, row);
            checkAll();
        }
    }
}

// Values just outside the range, 0 and 6, must give null instead of some default table.
// Calculations 1 to 4 report type 1 and calculation 5 reports type 2, and a new table starts
// inactive.
TEST(TableDataFactory, MakesTheFiveCalculations) {
    struct Case {
        int value;
        int type;
    } cases[] = {{0, -1}, {6, -1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 2}};
    for (const auto& c : cases) {
        std::unique_ptr<TableData> data(TableDataFactory::create(static_cast<Calculation>(c.value)));
        if (c.type < 0) {
            EXPECT_EQ(data, nullptr) << c.value;
            // There is no object to ask further in this case, so the checks below must not be
            // reached.
            continue;
        }
        ASSERT_NE(data, nullptr) << c.value;
        EXPECT_EQ(static_cast<int>(data->getCalculation()), c.value);
        EXPECT_EQ(data->getCalculationType(), c.type);
        EXPECT_FALSE(data->isActive());
    }
}

// Helpers that build a filter and a table in one line each. In the labels below, column -1 holds
// the row sums, row -1 the column sums, and (-1, -1) the grand total.
class FrequencyTable : public StatisticsFixture {
protected:
    // Activates the table only after it has been calculated, so the tests get a full table that
    // follows later changes. The caller owns it.
    std::unique_ptr<TableData> table(Calculation calculation, const TableFilterData& filter, bool aggregation = false) {
        std::unique_ptr<TableData> data(TableDataFactory::create(calculation));
        data->setAggregationByCodes(aggregation);
        data->calculateCells(filter);
        data->setActive(true);
        return data;
    }
    // The order of the lists is the order of the table: a text or code is found at its place in
    // the list, and the groups follow after the texts. With two texts the first group is row 2.
    TableFilterData filterOf(std::list<boost::shared_ptr<Text>> texts, std::list<boost::shared_ptr<Code>> codes,
                             std::list<boost::shared_ptr<Group>> groups = {}) {
        TableFilterData filter;
        filter.setTexts(texts);
        filter.setCodes(codes);
        filter.setGroups(groups);
        return filter;
    }
    void code(const boost::shared_ptr<Document>& doc, int start, const boost::shared_ptr<Code>& c, int length = 3) {
        addCoding(doc, Range(start, length), c);
    }
};

// Without codes there are rows but no columns, and then not even a sum is stored. A row beyond the
// last gives the item 0 instead of failing.
TEST_F(FrequencyTable, LayoutAndLookups) {
    auto t = addText(L"T", L"some text");
    auto u = addText(L"U", L"more text");
    auto v = addText(L"V", L"third one");
    auto data = table(Calculation::ABSOLUTE_FREQUENCIES, filterOf({t, u, v}, {}));
    EXPECT_TRUE(data->containsRowItems());
    EXPECT_FALSE(data->containsColItems());
    EXPECT_EQ(entriesOf(*data).size(), 0u);
    EXPECT_EQ(data->getRowItem(99), 0);
    EXPECT_EQ(data->getRowItem(1), u->getId());
    EXPECT_EQ(data->getRowToItems().size(), 3u);
}

// T holds three codings of A, two of B and one of A in its comment's memo, which makes 4, 2 and
// one comment in its row, 7 together. Aggregating adds the codings of B to A: 6 + 2 + 1 = 9. The
// row of G joins T with the coding in the memo of U, so B has 3 there.
TEST_F(FrequencyTable, CountsLabelsAndToolTips) {
    auto t = addText(L"T", L"a text with enough room for codings here");
    auto u = addText(L"U", L"another text");
    auto a = addCode(L"A");
    auto b = addCode(L"B", a);
    for (int i = 0; i < 3; ++i) code(t, i * 5, a);
    code(t, 20, b);
    code(t, 25, b);
    auto comment = addComment(t, Range(30, 4), L"comment memo");
    code(comment->getMemo(), 0, a);
    // This memo belongs to the text itself and not to a comment, so it does not count in the memo
    // column and that cell of U stays "-". The coding inside it does count for B.
    addMemo(u, L"memo of u");
    code(u->getMemo(), 0, b);
    auto g = GroupRegistry::create(L"G", project, -1, false);
    g->add(boost::shared_ptr<Groupable>(t));
    g->add(boost::shared_ptr<Groupable>(u));
    const auto filter = filterOf({t, u}, {a, b, project->getMemoCode()}, {g});

    auto flat = table(Calculation::ABSOLUTE_FREQUENCIES, filter);
    auto summed = table(Calculation::ABSOLUTE_FREQUENCIES, filter, true);
    struct Case {
        TableData* data;
        int column, row;
        const char* label;
        const char* toolTip;
    } cases[] = {
        {flat.get(), 0, 0, "4", "In the text \"T\" the code \"A\" was assigned 4 times."},
        {flat.get(), 1, 0, "2", nullptr},
        {flat.get(), -1, 0, "7", nullptr},
        {summed.get(), 0, 0, "6", nullptr},
        {summed.get(), -1, 0, "9", nullptr},
        {summed.get(), 0, 1, "1", nullptr},
        {flat.get(), 2, 0, "1", "1 memo(s) were assigned in the text \"T\"."},
        {flat.get(), 2, 1, "-", "0 memo(s) were assigned in the text \"U\"."},
        {flat.get(), 2, 2, "1", "1 memo(s) were assigned in the group \"G\"."},
        {flat.get(), 1, 2, "3", "In the group \"G\" the code \"A — B\" was assigned 3 times"},
        // T and U are rows of their own and members of G: their passages count once in the sums.
        {flat.get(), -1, -1, "8", "Sum of all text passages"},
        {flat.get(), 0, -1, "4", "The code was assigned 4 times in total in the selected texts."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.data->getLabel(c.column, c.row), wxString::FromUTF8(c.label)) << c.column << "," << c.row;
        // A null tool tip means that only the label of that cell is checked.
        if (c.toolTip)
            EXPECT_EQ(c.data->getToolTip(c.column, c.row), wxString::FromUTF8(c.toolTip)) << c.column << "," << c.row;
    }
    EXPECT_EQ(flat->getPassages(0, 0).size(), 4u);
}

// A cell lists its passages as the registry's query for the text and the
// code gives them, also when a reversed range (counted from its lower end)
// puts the text's codings out of position order.
TEST_F(FrequencyTable, ACellListsItsPassagesInTheRegistrysOrder) {
    auto t = addText(L"T", L"a text with enough room for codings here");
    auto a = addCode(L"A");
    auto b = addCode(L"B", a);
    // Created first but placed behind the others; its range is changed below, once the other
    // codings exist.
    auto late = addCoding(t, Range(20, 3), a);
    code(t, 12, a);
    code(t, 7, a, 2);
    code(t, 7, b, 2);
    Range reversed(24, 0);
    // Starts at 24 and goes back by 14, so the range covers 10 to 24 and its lower end lies
    // between the codings at 7 and 12.
    reversed.setLength(-14);
    late->setRange(reversed);
    const auto filter = filterOf({t}, {a, b});
    for (bool aggregation : {false, true}) {
        auto data = table(Calculation::ABSOLUTE_FREQUENCIES, filter, aggregation);
        std::vector<Passage*> expected;
        for (const auto& coding : PassageRegistry::getAllConnectedCodings(t, a)) expected.push_back(coding.get());
        // When aggregating, the codings of A itself come first and those of its child B follow,
        // four in all. They are not merged by position.
        if (aggregation)
            for (const auto& coding : PassageRegistry::getAllConnectedCodings(t, b)) expected.push_back(coding.get());
        std::vector<Passage*> passages;
        for (const auto& passage : data->getPassages(0, 0)) passages.push_back(passage.get());
        EXPECT_EQ(passages, expected) << aggregation;
        EXPECT_EQ(passages.size(), aggregation ? 4u : 3u);
    }
}

// T has 23 codings of A and 17 of B, 40 in all; U has two of C and one each of A and B. Per code,
// A in T is 23 of 24, or 95.83, shown as 96%. The occurrence table counts codes present: U has 3,
// A is found in 2 texts, and the total is 2 + 2 + 1 = 5.
TEST_F(FrequencyTable, PercentagesAndOccurrence) {
    auto t = addText(L"T", std::wstring(400, L'x'));
    auto u = addText(L"U", std::wstring(400, L'y'));
    auto a = addCode(L"A");
    auto b = addCode(L"B");
    auto c = addCode(L"C");
    for (int i = 0; i < 23; ++i) code(t, i * 5, a, 2);
    for (int i = 0; i < 17; ++i) code(t, 200 + i * 5, b, 2);
    code(u, 0, c);
    code(u, 5, c);
    code(u, 10, b);
    code(u, 20, a);
    const auto filter = filterOf({t, u}, {a, b, c});
    auto perText = table(Calculation::PERCENTAGES_PER_TEXT, filter);
    auto perCode = table(Calculation::PERCENTAGES_PER_CODE, filter);
    auto occurrence = table(Calculation::OCCURRENCE_PER_TEXT, filter);
    struct Case {
        TableData* data;
        int column, row;
        const char* label;
    } cases[] = {
        {perText.get(), 0, 0, "58%"},    // 23 of 40, multiplied first: exactly 57.5
        {perText.get(), -1, 0, "100%"},
        {perText.get(), -1, -1, "100%"},
        {perText.get(), 2, 1, "50%"},
        {perCode.get(), 2, 1, "100%"},
        {perCode.get(), 0, 0, "96%"},
        {occurrence.get(), 0, 0, "Yes"},
        {occurrence.get(), -1, 1, "3"},
        {occurrence.get(), 2, 0, "-"},
        {occurrence.get(), 0, -1, "2"},
        {occurrence.get(), -1, -1, "5"},
    };
    for (const auto& k : cases)
        EXPECT_EQ(k.data->getLabel(k.column, k.row), wxString::FromUTF8(k.label)) << k.column << "," << k.row;
    // Compared exactly, not nearly: 23 * 100 / 40 is 57.5 without any rounding error, and the
    // label 58% depends on that.
    EXPECT_EQ(perText->find(0, 0)->doubleValue, 57.5);
    EXPECT_EQ(occurrence->getToolTip(2, 0), wxString());
    EXPECT_EQ(perText->getToolTip(2, 1),
              wxString::FromUTF8("50% of the selected text passages from text \"U\" were assigned to code \"C\"."));

    // A column sum of 23 of a total of 40, divided first, lies below 57.5.
    auto v = addText(L"V", std::wstring(400, L'z'));
    for (int i = 0; i < 23; ++i) code(v, i * 5, a, 2);
    for (int i = 0; i < 17; ++i) code(v, 200 + i * 5, b, 2);
    auto only = table(Calculation::PERCENTAGES_PER_TEXT, filterOf({v}, {a, b}));
    EXPECT_EQ(only->getLabel(0, -1), "57%");

    struct Tip {
        double value;
        const char* text;
    } tips[] = {{100.0 / 3, "33.33%"}, {12.5, "12.5%"}, {50.0, "50%"}, {0.4, "0.4%"}};
    for (const auto& tip : tips) {
        // Writes the value straight into the stored entry, so only the formatting is tested. The
        // tool tip keeps up to two decimals and drops trailing zeros, so 33.333 becomes 33.33 and
        // 50.0 becomes 50.
        perText->find(0, 0)->doubleValue = tip.value;
        EXPECT_TRUE(perText->getToolTip(0, 0).StartsWith(tip.text)) << perText->getToolTip(0, 0);
    }
    perText->find(0, 0)->doubleValue = 0.4;
    // The label rounds to whole numbers, so a small share reads 0% in the cell while its tool tip
    // still says 0.4%.
    EXPECT_EQ(perText->getLabel(0, 0), "0%");
}

// A and B overlap twice in U, B and C once, and the touching ranges in T do not count. The sums
// are 2 for A, 3 for B and 1 for C. The grand total of 6 adds these sums and so counts each of the
// three overlaps from both sides.
TEST_F(FrequencyTable, IntersectionsCountEachStartInsideAnOpenCoding) {
    auto t = addText(L"T", std::wstring(300, L'x'));
    auto u = addText(L"U", std::wstring(300, L'x'));
    auto a = addCode(L"A");
    auto b = addCode(L"B");
    auto c = addCode(L"C");
    auto p = addCode(L"P");
    auto q = addCode(L"Q", p);
    auto x = addCode(L"x", q);
    auto y = addCode(L"y", q);
    addCoding(t, Range(0, 10), a);     // touches B: no overlap
    addCoding(t, Range(10, 10), b);
    addCoding(u, Range(0, 100), a);    // encloses two B
    addCoding(u, Range(10, 10), b);
    addCoding(u, Range(30, 10), b);
    addCoding(u, Range(150, 50), c);   // crosses B [170, 230)
    addCoding(u, Range(170, 60), b);
    addCoding(t, Range(100, 10), x);   // x and y overlap once
    addCoding(t, Range(105, 10), y);
    const auto filter = filterOf({t, u}, {a, b, c});
    auto data = table(Calculation::INTERSECTIONS, filter);
    EXPECT_EQ(data->getLabel(0, 1), "2");
    EXPECT_EQ(data->getLabel(1, 0), "2");
    EXPECT_EQ(data->getLabel(0, 0), "-");
    EXPECT_EQ(data->getLabel(-1, 0), "2");
    EXPECT_EQ(data->getLabel(1, -1), "3");
    EXPECT_EQ(data->getLabel(-1, -1), "6");
    // The passage given for an overlap is the shared stretch, not one of the two codings: [150,
    // 200) and [170, 230) share 170 to 200.
    const auto crossing = data->getPassages(2, 1);
    ASSERT_EQ(crossing.size(), 1u);
    EXPECT_EQ(crossing.front()->getStart(), 170);
    EXPECT_EQ(crossing.front()->getEnd(), 200);
    EXPECT_EQ(data->getToolTip(-1, 2), data->getToolTip(2, -1));
    EXPECT_EQ(data->getToolTip(0, 1), wxString::FromUTF8("\"A\" intersects 2 times with \"B\""));

    // x and y both lie below P, so when aggregating their overlap is one of P with itself. It
    // stands on the diagonal and enters the total once, not twice. Without aggregation P has no
    // codings of its own and the table stays empty.
    auto single = table(Calculation::INTERSECTIONS, filterOf({t}, {p}), true);
    EXPECT_EQ(single->getLabel(0, 0), "1");
    EXPECT_EQ(single->getLabel(-1, -1), "1");
    auto flat = table(Calculation::INTERSECTIONS, filterOf({t}, {p}));
    EXPECT_EQ(entriesOf(*flat).size(), 0u);
    // With P and its child Q both shown, the one overlap of x and y counts once in each of the
    // pairs P with P, P with Q and Q with Q. It is not doubled for P with Q, although either
    // coding could stand for either code.
    auto nested = table(Calculation::INTERSECTIONS, filterOf({t}, {p, q}), true);
    EXPECT_EQ(nested->getLabel(0, 0), "1");
    EXPECT_EQ(nested->getLabel(0, 1), "1");
    EXPECT_EQ(nested->getLabel(1, 1), "1");
}

// A full calculation adds up all documents before it writes a cell; an
// update recounts a document and carries the difference into the cells. Many
// overlapping codings, arriving one by one in texts and their memos, give the
// same table either way: with a nested tree and with more codes than the
// full calculation adds up in its grid.
TEST_F(FrequencyTable, IntersectionsEqualWhetherCountedAtOnceOrCodingByCoding) {
    struct Case {
        int topCodes;
        int childrenEach;
        // The first case makes 3 * (1 + 3 * 2) = 21 codes in a tree three deep, the second 1400
        // codes side by side.
        int codings;
    } cases[] = {{3, 3, 400}, {1400, 0, 300}};
    std::mt19937 random(11);
    const auto pick = [&random](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    for (const auto& c : cases) {
        std::vector<boost::shared_ptr<Document>> documents;
        std::list<boost::shared_ptr<Text>> texts;
        for (int i = 0; i < 3; ++i) {
            auto text = addText(L"T" + std::to_wstring(i), std::wstring(120, L'x'));
            texts.push_back(text);
            documents.push_back(text);
            documents.push_back(addMemo(text, std::wstring(120, L'y')));
        }
        std::vector<boost::shared_ptr<Code>> codes;
        for (int i = 0; i < c.topCodes; ++i) {
            auto top = addCode(L"C" + std::to_wstring(i));
            codes.push_back(top);
            for (int j = 0; j < c.childrenEach; ++j) {
                auto child = addCode(L"C" + std::to_wstring(i) + L"." + std::to_wstring(j), top);
                codes.push_back(child);
                codes.push_back(addCode(L"leaf", child));
            }
        }
        // Every code a row but one in five.
        std::list<boost::shared_ptr<Code>> rows;
        // Leaving out each fifth code gives 17 rows of 21 codes, and 1120 of 1400. Codings of the
        // codes left out arrive too, and count only where an ancestor with a row adds them up.
        for (std::size_t i = 0; i < codes.size(); ++i)
            if (i % 5 != 4) rows.push_back(codes[i]);
        const auto filter = filterOf(texts, rows);
        // Both tables are laid out before the first coding arrives, so whatever they hold at the
        // end has come from updates.
        auto flat = table(Calculation::INTERSECTIONS, filter);
        auto aggregated = table(Calculation::INTERSECTIONS, filter, true);
        for (int i = 0; i < c.codings; ++i) {
            const auto& document = documents[static_cast<std::size_t>(pick(static_cast<int>(documents.size())))];
            const int start = pick(110);
            // The length is cut so that the range ends inside the 120 characters: from start 100
            // it is at most 20, from start 109 at most 11.
            auto coding = PassageRegistry::create(document, Range(start, 1 + pick(std::min(40, 120 - start))),
                                                  codes[static_cast<std::size_t>(pick(static_cast<int>(codes.size())))]);
            PassageRegistry::insert(coding, true);
        }
        // The ids are compared as sets, since codings arriving one by one need not be listed in
        // the order a full calculation finds them.
        EXPECT_EQ(difference(*flat, *table(Calculation::INTERSECTIONS, filter), false), "") << c.topCodes;
        EXPECT_EQ(difference(*aggregated, *table(Calculation::INTERSECTIONS, filter, true), false), "")
            << c.topCodes;
        // Makes sure that the comparisons above did not just match two nearly empty tables.
        EXPECT_GT(entriesOf(*flat).size(), 10u);
    }
}

// Texts shown in their own rows and in the rows of groups that hold them:
// each column sum counts a passage once however many rows show it (and the
// occurrence counts each text once), checked against a count made from the
// registries. Cells and row sums stay as they are.
TEST_F(FrequencyTable, ColumnSumsCountEachPassageOnceWhicheverRowsShowIt) {
    // In the case of texts and groups, T1 shows in its own row and in those of G1 and G2. Column A
    // then holds one passage of T0, three of T1 and one of the memo of G3: a sum of 5 from 3
    // holders. Aggregating adds the codings of A1 in T0 and T2, which makes 7 from 4 holders.
    std::vector<boost::shared_ptr<Text>> t;
    for (int i = 0; i < 4; ++i) t.push_back(addText(L"T" + std::to_wstring(i), std::wstring(60, L'x')));
    auto a = addCode(L"A");
    auto a1 = addCode(L"A1", a);
    auto b = addCode(L"B");
    code(t[0], 0, a);
    code(t[0], 0, a1);  // the same stretch with the child: twice in A's column when aggregating
    code(t[0], 10, b);
    code(t[1], 0, a);
    code(t[1], 5, a);
    code(t[2], 0, a1);
    code(t[3], 0, b);
    auto comment = addComment(t[1], Range(20, 4), L"comment memo");
    code(comment->getMemo(), 0, a);
    addMemo(t[2], L"text memo");
    code(t[2]->getMemo(), 0, b);
    addComment(t[3], Range(30, 4), L"another");
    auto group = [&](const wchar_t* name, std::initializer_list<int> members) {
        auto g = GroupRegistry::create(name, project, -1, false);
        for (int i : members) g->add(boost::shared_ptr<Groupable>(t[static_cast<std::size_t>(i)]));
        return g;
    };
    auto g1 = group(L"G1", {0, 1});
    auto g2 = group(L"G2", {1, 2});
    auto g3 = group(L"G3", {3});
    addMemo(g3, L"group memo");
    code(g3->getMemo(), 0, a);
    const std::list<boost::shared_ptr<Code>> columns{a, a1, b, project->getMemoCode()};
    const std::list<boost::shared_ptr<Text>> allTexts(t.begin(), t.end());

    // Per column of code k: the passages of each row (texts, their comments'
    // memos and memos; groups add their memo), and which texts or group memos
    // hold them.
    using Sources = std::map<int, int>;  // passage id -> the text or group it lies in
    // Maps the id of each passage to the text that holds it. The memo column counts the comments
    // of a text and not the memo of the text itself. For other codes, the descendants are added
    // when aggregating.
    auto passagesOf = [&](const boost::shared_ptr<Code>& k, bool aggregation, const boost::shared_ptr<Text>& text) {
        Sources found;
        if (k == project->getMemoCode()) {
            for (const auto& c : PassageRegistry::getComments(boost::shared_ptr<Document>(text)))
                found[c->getId()] = text->getId();
            return found;
        }
        std::list<boost::shared_ptr<Code>> counted{k};
        if (aggregation) counted.splice(counted.end(), k->getDescendants());
        for (const auto& c : counted)
            for (const auto& coding : PassageRegistry::getAllConnectedCodings(text, c)) found[coding->getId()] = text->getId();
        return found;
    };
    // A group's own memo belongs to no text, so its codings are held by the group itself. For the
    // occurrence count the group is then one more holder beside the texts.
    auto groupMemoPassages = [&](const boost::shared_ptr<Code>& k, bool aggregation, const boost::shared_ptr<Group>& g) {
        Sources found;
        if (k == project->getMemoCode()) return found;
        for (const auto& coding : PassageRegistry::getCodings(boost::shared_ptr<Document>(g->getMemo()))) {
            const auto& c = coding->getCode();
            if (c == k || (aggregation && c->isDescendantOf(k.get()))) found[coding->getId()] = g->getId();
        }
        return found;
    };

    struct Case {
        const char* what;
        std::list<boost::shared_ptr<Text>> texts;
        std::list<boost::shared_ptr<Group>> groups;
    } cases[] = {
        {"texts only", allTexts, {}},
        {"groups only", {}, {g1, g3}},
        {"texts and groups", allTexts, {g1, g2, g3}},
        {"overlapping groups", {}, {g1, g2}},
        {"one text and a group that holds it", {t[1]}, {g2}},
    };
    // Each case is counted with and without aggregation, and the four frequency tables are checked
    // against the same count.
    for (const auto& c : cases)
        for (bool aggregation : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (aggregation ? ", aggregating" : ""));
            const auto filter = filterOf(c.texts, columns, c.groups);
            auto absolute = table(Calculation::ABSOLUTE_FREQUENCIES, filter, aggregation);
            auto perCode = table(Calculation::PERCENTAGES_PER_CODE, filter, aggregation);
            auto perText = table(Calculation::PERCENTAGES_PER_TEXT, filter, aggregation);
            auto occurrence = table(Calculation::OCCURRENCE_PER_TEXT, filter, aggregation);
            const int rows = static_cast<int>(absolute->getRowToItems().size());
            // A cell without a count may have no entry at all, so a missing one is read as 0.
            auto value = [](const TableData& data, int column, int row) {
                const BaseTypeDataEntry* entry = data.find(column, row);
                return entry ? entry->intValue : 0;
            };
            int total = 0;
            int occurrences = 0;
            std::map<int, int> rowSums;
            int column = 0;
            for (const auto& k : columns) {
                Sources passages;
                // map::merge takes over only ids that are not there yet. This is what makes a
                // passage count once, however many of the shown texts and groups lead to it.
                for (const auto& text : c.texts) passages.merge(passagesOf(k, aggregation, text));
                for (const auto& g : c.groups) {
                    for (const auto& member : GroupRegistry::getTextMembers(g))
                        passages.merge(passagesOf(k, aggregation, member.lock()));
                    passages.merge(groupMemoPassages(k, aggregation, g));
                }
                // The occurrence sum counts holders and not passages, so three codings in one text
                // add 1.
                std::set<int> holders;
                for (const auto& [id, holder] : passages) holders.insert(holder);
                const int sum = static_cast<int>(passages.size());
                EXPECT_EQ(value(*absolute, column, -1), sum) << "column " << column;
                EXPECT_EQ(value(*perCode, column, -1), sum) << "column " << column;
                EXPECT_EQ(value(*occurrence, column, -1), static_cast<int>(holders.size())) << "column " << column;
                for (int row = 0; row < rows; ++row) {
                    rowSums[row] += value(*absolute, column, row);
                    // Written in the order divide first, then multiply, because EXPECT_EQ compares
                    // the doubles exactly and the other order can differ in the last bit.
                    if (const BaseTypeDataEntry* cell = perCode->find(column, row))
                        EXPECT_EQ(cell->doubleValue, cell->intValue / static_cast<double>(sum) * 100.0)
                            << column << "," << row;
                }
                // The total adds up the column sums and is not a count of distinct passages: when
                // aggregating, a coding of A1 enters it through column A and again through column
                // A1. With all texts and groups shown this gives 12 plain and 14 aggregated.
                total += sum;
                occurrences += static_cast<int>(holders.size());
                ++column;
            }
            EXPECT_EQ(value(*absolute, -1, -1), total);
            EXPECT_EQ(value(*occurrence, -1, -1), occurrences);
            // A second pass over the columns, because the share of a column sum needs the total,
            // which is known only after the first.
            column = 0;
            for (const auto& k : columns) {
                if (const BaseTypeDataEntry* sum = perText->find(column, -1))
                    EXPECT_EQ(sum->doubleValue, sum->intValue / static_cast<double>(total) * 100.0) << column;
                ++column;
            }
            for (const auto& [row, sum] : rowSums) {
                // Row sums are plain sums over the cells of the row. Only the column sums leave
                // out passages that several rows show.
                EXPECT_EQ(value(*absolute, -1, row), sum) << "row " << row;
                if (const BaseTypeDataEntry* entry = perCode->find(-1, row))
                    EXPECT_EQ(entry->doubleValue, sum / static_cast<double>(total) * 100.0) << "row " << row;
            }
        }
}


// One change of a group's members is one update of every frequency table
// that shows the group, whichever notices the change sends.
TEST_F(FrequencyTable, AMemberChangeOfAShownGroupSignalsOnce) {
    auto t = addText(L"T", std::wstring(40, L'x'));
    auto u = addText(L"U", std::wstring(40, L'y'));
    auto a = addCode(L"A");
    code(t, 0, a);
    code(u, 0, a);
    auto g = GroupRegistry::create(L"G", project, -1, false);
    g->add(boost::shared_ptr<Groupable>(t));
    const auto filter = filterOf({t}, {a}, {g});
    for (Calculation calculation : {Calculation::ABSOLUTE_FREQUENCIES, Calculation::PERCENTAGES_PER_TEXT,
                                    Calculation::PERCENTAGES_PER_CODE, Calculation::OCCURRENCE_PER_TEXT}) {
        auto data = table(calculation, filter);
        ChangeCounter counter(*data);
        // The commands are made by functions, so each is created only when its turn comes: moving
        // U before T requires that the step before has already added U to the group.
        struct Case {
            const char* what;
            std::function<Command*()> command;
            const char* groupCell;
        } cases[] = {
            {"add", [&] { return GroupCommand::createInsertToGroupCommand(g, u); }, "2"},
            {"move", [&] { return GroupCommand::createMoveMemberCommand(g, u, t); }, "2"},
            {"remove", [&] { return GroupCommand::createRemoveFromGroupCommand(g, t); }, "1"},
        };
        for (const auto& c : cases) {
            const int before = counter.count;
            c.command()->execute();
            EXPECT_EQ(counter.count - before, 1) << static_cast<int>(calculation) << " " << c.what;
            // Only the absolute table shows the plain count of the group's row: T and U give 2,
            // the move changes nothing, and without T it is 1.
            if (calculation == Calculation::ABSOLUTE_FREQUENCIES)
                EXPECT_EQ(data->getLabel(0, 1), c.groupCell) << c.what;
        }
        // One undo for each of the three commands, so that the next calculation starts again with
        // T as the only member.
        CommandRegistry::undo(project);
        CommandRegistry::undo(project);
        CommandRegistry::undo(project);
    }
}

// A coding of a row code in the memo of a filtered group is counted by the
// intersections and signals its update, also when the memo was written after
// the table was laid out.
TEST_F(FrequencyTable, IntersectionsSignalACodingInAFilteredGroupsMemo) {
    auto t = addText(L"T", std::wstring(40, L'x'));
    auto a = addCode(L"A");
    auto b = addCode(L"B");
    auto g = GroupRegistry::create(L"G", project, -1, false);
    g->add(boost::shared_ptr<Groupable>(t));
    auto h = GroupRegistry::create(L"H", project, -1, false);
    addMemo(h, L"memo of a group the table does not show");
    // The filter names no texts and only the group G, which has no memo at this point. H stays
    // outside, although it has one.
    auto data = table(Calculation::INTERSECTIONS, filterOf({}, {a, b}, {g}));
    ChangeCounter counter(*data);
    auto coding = [&](const boost::shared_ptr<Document>& document, int start, const boost::shared_ptr<Code>& k) {
        PassageRegistry::insert(PassageRegistry::create(document, Range(start, 4), k), true);
    };
    // Each case below takes its own starting count, so a signal this command may cause does not
    // enter the numbers.
    DocumentCommand::createNewMemoCommand(g, L"a memo written after the layout", {0})->execute();
    struct Case {
        const char* what;
        std::function<void()> act;
        int signals;
        const char* overlaps;
    } cases[] = {
        {"first coding in the group's memo", [&] { coding(g->getMemo(), 0, a); }, 1, "-"},
        {"overlapping coding in the group's memo", [&] { coding(g->getMemo(), 2, b); }, 1, "1"},
        {"coding in another group's memo", [&] { coding(h->getMemo(), 0, a); }, 0, "1"},
    };
    for (const auto& c : cases) {
        const int before = counter.count;
        c.act();
        EXPECT_EQ(counter.count - before, c.signals) << c.what;
        EXPECT_EQ(data->getLabel(0, 1), c.overlaps) << c.what;
    }
}

TEST_F(FrequencyTable, ChangedFiresOncePerUpdateWithWork) {
    auto t = addText(L"T", std::wstring(100, L'x'));
    auto a = addCode(L"A");
    auto other = addCode(L"O");
    for (Calculation calculation : {Calculation::ABSOLUTE_FREQUENCIES, Calculation::INTERSECTIONS}) {
        // Each round has its own code B, while the codings of A made in the round before stay in
        // the text.
        auto b = addCode(L"B");
        auto data = table(calculation, filterOf({t}, {a, b}));
        ChangeCounter counter(*data);
        // The intersection table judges every update of a passage, and the new
        // coding command reports the coding's range after inserting it.
        const int perNotification = calculation == Calculation::INTERSECTIONS ? 2 : 1;
        // The cases build on one another and must run in this order: the codings made while the
        // table is inactive are what its activation then reports.
        struct Case {
            const char* what;
            std::function<void()> act;
            int signals;
        } cases[] = {
            {"coding of a column", [&] { PassageCommand::createNewCodingCommand(t, Range(0, 5), a)->execute(); },
             perNotification},
            {"coding of no column", [&] { PassageCommand::createNewCodingCommand(t, Range(20, 5), other)->execute(); }, 0},
            {"inactive", [&] {
                 data->setActive(false);
                 PassageCommand::createNewCodingCommand(t, Range(2, 5), b)->execute();
                 PassageCommand::createNewCodingCommand(t, Range(40, 5), b)->execute();
                 // Even an explicit update() does not signal while the table is inactive. The two
                 // codings of B wait for the activation, which reports them together with one
                 // signal.
                 data->update();
             }, 0},
            {"activated", [&] { data->setActive(true); }, 1},
            {"activated again", [&] { data->setActive(true); }, 0},
            // The three codings of columns behind the typed text move as one
            // shift: the intersections recount once, not once per coding.
            {"typing before the codings",
             [&] {
                 DocumentCommand::createInsertTextCommand(t, 0, L"ab", {})->execute();
                 // The count of signals alone would not show a wrong recount, so the table is also
                 // compared with a fresh one, ids in order.
                 EXPECT_EQ(difference(*data, *table(calculation, filterOf({t}, {a, b})), true), "");
             },
             calculation == Calculation::INTERSECTIONS ? 1 : 0},
            {"muted", [&] {
                 // Between these two calls for its own project the table does not listen. The
                 // coding made meanwhile causes no signal, and neither does the update() after it
                 // listens again.
                 data->beforeClearRegistries(project.get());
                 PassageCommand::createNewCodingCommand(t, Range(50, 5), a)->execute();
                 data->afterInitProject(project.get());
                 data->update();
             }, 0},
        };
        for (const auto& c : cases) {
            const int before = counter.count;
            c.act();
            EXPECT_EQ(counter.count - before, c.signals) << static_cast<int>(calculation) << " " << c.what;
        }
        // Another project's clearing leaves the table listening.
        auto other_project = ProjectRegistry::create();
        // The table must compare the project it is given with its own, or closing one project
        // would silence the tables of another.
        data->beforeClearRegistries(other_project.get());
        EXPECT_TRUE(data->isHandleNotifications());
        ProjectRegistry::remove(other_project);
    }
}

}  // namespace
