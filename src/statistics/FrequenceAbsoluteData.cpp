#include "statistics/FrequenceAbsoluteData.h"

#include <wx/numformatter.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <map>
#include <tuple>

#include "PreferenceManager.h"
#include "data/Code.h"
#include "data/CodeRegistry.h"
#include "data/Coding.h"
#include "data/Comment.h"
#include "data/DataItem.h"
#include "data/Document.h"
#include "data/Group.h"
#include "data/GroupRegistry.h"
#include "data/Memo.h"
#include "data/PassageRegistry.h"
#include "data/Project.h"
#include "data/Text.h"
#include "statistics/StatisticsTexts.h"

namespace {

template <class P>
std::vector<int> idsOf(const std::list<boost::shared_ptr<P>>& passages) {
    std::vector<int> ids;
    ids.reserve(passages.size());
    for (const auto& passage : passages) ids.push_back(passage->getId());
    return ids;
}

}  // namespace

FrequenceAbsoluteData::FrequenceAbsoluteData() {
    calculation = Calculation::ABSOLUTE_FREQUENCIES;
    connectComponents();
}

FrequenceAbsoluteData::~FrequenceAbsoluteData() { disconnectComponents(); }

void FrequenceAbsoluteData::connectComponents() {
    GroupRegistry::enregisterObserver(*this, true);
    PassageRegistry::enregisterObserver(*this, true);
    CodeRegistry::enregisterObserver(*this, true);
}

void FrequenceAbsoluteData::disconnectComponents() {
    GroupRegistry::deregisterObserver(*this);
    PassageRegistry::deregisterObserver(*this);
    CodeRegistry::deregisterObserver(*this);
}

// --- Layout and counting ---------------------------------------------------------

void FrequenceAbsoluteData::clear(bool destroy) {
    FrequencyBasedData::clear(destroy);
    resetCounting();
}

void FrequenceAbsoluteData::resetCounting() {
    laidOut = false;
    memoColumns.clear();
    contributions.clear();
    contributionRuns.release();
    contributionList.clear();
    textCounts.clear();
    groupMemoCounts.clear();
    groupMembers.clear();
    groupRowsOfText.clear();
    rowSums.clear();
    colSums.clear();
    rowCells.clear();
    colCells.clear();
    rowsByItem.clear();
    shownSources.clear();
    countArena.reset();
    total = 0;
    changedRows.clear();
    changedCols.clear();
    totalChanged = false;
}

bool FrequenceAbsoluteData::applyFilterData(const TableFilterData& filter) {
    resetCounting();
    if (!FrequencyBasedData::applyFilterData(filter)) return false;
    laidOut = true;
    rowsByItem.assign(itemsToRow.begin(), itemsToRow.end());
    rowSums.assign(rowToItems.size(), 0);
    rowCells.assign(rowToItems.size(), {});
    colSums.assign(colToItems.size(), 0);
    if (keepsColumnCells) colCells.assign(colToItems.size(), {});
    for (const auto& [item, column] : itemsToCol)
        if (isMemo(column)) memoColumns.push_back(column);
    std::sort(memoColumns.begin(), memoColumns.end());
    contributions = buildContributions();
    indexContributions();
    layingOut = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{layingOut};
    trackTexts();
    for (const auto& [item, row] : rowsByItem)
        if (isGroup(row)) {
            refreshMembers(row);
            groupMemoCounts[item] = countGroupMemo(groups[static_cast<std::size_t>(row - textCount)]);
        }
    rebuildGroupRowsOfText();
    shownSources = collectShownSources();
    return true;
}

std::unordered_map<int, std::vector<std::pair<int, int>>> FrequenceAbsoluteData::buildContributions() const {
    std::unordered_map<int, std::vector<std::pair<int, int>>> result;
    result.reserve(itemsToCol.size());
    for (const auto& [item, column] : itemsToCol) {
        if (std::binary_search(memoColumns.begin(), memoColumns.end(), column)) continue;
        const auto& code = codes[static_cast<std::size_t>(column)];
        result[code->getId()].emplace_back(column, 0);
        if (!aggregationByCodes) continue;
        int order = 1;
        for (const auto& descendant : code->getDescendants()) result[descendant->getId()].emplace_back(column, order++);
    }
    return result;
}

void FrequenceAbsoluteData::indexContributions() {
    contributionRuns.release();
    contributionList.clear();
    contributionRuns.reserve(contributions.size());
    for (const auto& [code, columns] : contributions) {
        contributionRuns[static_cast<std::uint32_t>(code)] = {static_cast<std::uint32_t>(contributionList.size()),
                                                              static_cast<std::uint32_t>(columns.size())};
        contributionList.insert(contributionList.end(), columns.begin(), columns.end());
    }
}

// The texts of the rows counted in batches: the registry first brings the
// codings of a whole batch into position order, following their lists side
// by side (in a large project, whose list nodes lie all over memory, the
// waits for them then overlap instead of adding up), and the batch is
// counted while what was read is still at hand.
void FrequenceAbsoluteData::trackTexts() {
    constexpr std::size_t batchSize = 64;
    std::vector<boost::shared_ptr<Document>> batch;
    batch.reserve(batchSize);
    std::vector<const boost::shared_ptr<Text>*> counted;
    counted.reserve(batchSize);
    const auto countBatch = [&] {
        PassageRegistry::getKeptCodingsInOrder(batch);
        for (const auto* text : counted) track(*text);
        batch.clear();
        counted.clear();
    };
    for (const auto& [item, row] : rowsByItem) {
        if (isGroup(row)) continue;
        const auto& text = texts[static_cast<std::size_t>(row)];
        batch.push_back(text);
        counted.push_back(&text);
        if (batch.size() == batchSize) countBatch();
    }
    if (!batch.empty()) countBatch();
}

// A column lists the codings of its code first, then those of each
// descendant in the column's order; the codings of one code in the order
// the documents give them (the documents one after the other). Only codings
// of one code keep their order in a column, so the registry's kept order
// serves as it is where it is the position order (start, then length) up to
// the order of equal ranges; a document with a reversed range out of that
// order is taken in position order. Either carries code and id: neither
// coding nor code is looked at.
FrequenceAbsoluteData::ColumnIds FrequenceAbsoluteData::countDocuments(
    const std::vector<boost::shared_ptr<Document>>& documents, const std::vector<int>& commentIds) const {
    std::vector<Hit>& hits = scratch.hits;
    hits.clear();
    int sequence = 0;
    const auto count = [&](const auto& codings) {
        for (const auto& coding : codings) {
            if (!coding.code) continue;
            const auto* run = contributionRuns.find(static_cast<std::uint32_t>(coding.codeId));
            if (!run) continue;
            for (std::uint32_t i = run->first; i < run->first + run->second; ++i)
                hits.push_back({contributionList[i].first, contributionList[i].second, sequence, coding.id});
            ++sequence;
        }
    };
    const auto byPosition = [](const auto& a, const auto& b) { return a.range < b.range; };
    const auto kept = PassageRegistry::getKeptCodingsInOrder(documents);
    for (std::size_t i = 0; i < documents.size(); ++i) {
        if (std::is_sorted(kept[i].begin(), kept[i].end(), byPosition))
            count(kept[i]);
        else
            count(PassageRegistry::getPlacedCodingsInOrder({documents[i]}).front());
    }
    // The all-memos columns count no code: their ids do not mix with others.
    if (!commentIds.empty())
        for (int column : memoColumns)
            for (int id : commentIds) hits.push_back({column, 0, sequence++, id});

    // The hits in column order, each column's in counting order: counted
    // out into their columns, which keeps that order. Only a column that
    // counts codings of several of its codes is sorted by the place in its
    // order.
    std::vector<std::uint32_t>& next = scratch.columnNext;
    if (next.size() < colToItems.size()) next.assign(colToItems.size(), 0);
    std::vector<int>& columns = scratch.columns;
    columns.clear();
    for (const Hit& hit : hits)
        if (next[static_cast<std::size_t>(hit.column)]++ == 0) columns.push_back(hit.column);
    // In ascending order: read off a bit per column when that is quicker
    // than a sort.
    const std::size_t words = (colToItems.size() + 63) / 64;
    if (columns.size() * 16 >= words) {
        std::vector<std::uint64_t>& seen = scratch.seen;
        if (seen.size() < words) seen.assign(words, 0);
        for (int column : columns) seen[static_cast<std::size_t>(column) / 64] |= 1ull << (column % 64);
        columns.clear();
        for (std::size_t word = 0; word < words; ++word) {
            for (std::uint64_t bits = seen[word]; bits != 0; bits &= bits - 1)
                columns.push_back(static_cast<int>(word * 64 + static_cast<std::size_t>(std::countr_zero(bits))));
            seen[word] = 0;
        }
    } else {
        std::sort(columns.begin(), columns.end());
    }
    std::uint32_t start = 0;
    for (int column : columns) {
        const std::uint32_t count = next[static_cast<std::size_t>(column)];
        next[static_cast<std::size_t>(column)] = start;
        start += count;
    }
    std::vector<Hit>& sorted = scratch.sorted;
    sorted.resize(hits.size());
    for (const Hit& hit : hits) sorted[next[static_cast<std::size_t>(hit.column)]++] = hit;
    ColumnIds cells(columns.size(), hits.size(), layingOut ? &countArena : nullptr);
    start = 0;
    for (int column : columns) {
        const std::uint32_t end = next[static_cast<std::size_t>(column)];
        next[static_cast<std::size_t>(column)] = 0;
        const auto from = sorted.begin() + start;
        const auto to = sorted.begin() + end;
        const auto byPlace = [](const Hit& a, const Hit& b) {
            return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
        };
        if (!std::is_sorted(from, to, byPlace)) std::sort(from, to, byPlace);
        for (auto hit = from; hit != to; ++hit) cells.add(column, hit->id);
        start = end;
    }
    return cells;
}

// The text's codings as the registry query of each column would list them:
// the text itself, the memos of its comments in position order, its memo.
FrequenceAbsoluteData::ColumnIds FrequenceAbsoluteData::countText(const boost::shared_ptr<Text>& text) const {
    const boost::shared_ptr<Document> document = text;
    const auto comments = PassageRegistry::getComments(document);
    std::vector<boost::shared_ptr<Document>> documents;
    documents.reserve(comments.size() + 2);
    documents.push_back(document);
    for (const auto& comment : comments) documents.push_back(comment->getMemo());
    documents.push_back(text->getMemo());
    return countDocuments(documents, memoColumns.empty() ? std::vector<int>() : idsOf(comments));
}

FrequenceAbsoluteData::ColumnIds FrequenceAbsoluteData::countGroupMemo(const boost::shared_ptr<Group>& group) const {
    return countDocuments({group->getMemo()}, {});
}

void FrequenceAbsoluteData::track(const boost::shared_ptr<Text>& text) {
    if (!text || textCounts.count(text->getId())) return;
    textCounts.emplace(text->getId(), TextCount{text, countText(text)});
}

void FrequenceAbsoluteData::refreshMembers(int groupRow) {
    const auto& group = groups[static_cast<std::size_t>(groupRow - textCount)];
    std::vector<int> members;
    for (const auto& weak : GroupRegistry::getTextMembers(group))
        if (auto text = weak.lock()) {
            track(text);
            members.push_back(text->getId());
        }
    groupMembers[group->getId()] = std::move(members);
}

void FrequenceAbsoluteData::rebuildGroupRowsOfText() {
    groupRowsOfText.clear();
    for (const auto& [groupId, members] : groupMembers) {
        const int row = itemsToRow.at(groupId);
        for (int text : members) {
            auto& rows = groupRowsOfText[text];
            if (std::find(rows.begin(), rows.end(), row) == rows.end()) rows.push_back(row);
        }
    }
}

std::vector<int> FrequenceAbsoluteData::cellIds(int column, int row) const {
    const int item = getRowItem(row);
    if (!isGroup(row)) {
        auto it = textCounts.find(item);
        if (it == textCounts.end()) return {};
        const auto ids = it->second.cells.find(column);
        return std::vector<int>(ids.begin(), ids.end());
    }
    std::vector<int> result;
    auto members = groupMembers.find(item);
    if (members != groupMembers.end())
        for (int text : members->second) {
            auto it = textCounts.find(text);
            if (it == textCounts.end()) continue;
            const auto ids = it->second.cells.find(column);
            result.insert(result.end(), ids.begin(), ids.end());
        }
    auto memo = groupMemoCounts.find(item);
    if (memo != groupMemoCounts.end()) {
        const auto ids = memo->second.find(column);
        result.insert(result.end(), ids.begin(), ids.end());
    }
    return result;
}

// A new cell of a full calculation counting `count` passages: the store
// holds nothing at the key yet, so it is not looked up. Returns the room for
// its ids in the store's arena, which the caller fills.
int* FrequenceAbsoluteData::fillNew(int column, int row, std::size_t count) {
    // The columns of a row come in ascending order: the set grows at its
    // end. The rows of each column follow once all are written.
    auto& columns = rowCells[static_cast<std::size_t>(row)];
    // A row with a cell has a sum: its entry goes first, in column -1, and
    // so joins the run of the row's cells in the store instead of being
    // filed on its own. Its value is written once the row is complete.
    if (columns.empty()) rowSumEntries[static_cast<std::size_t>(row)] = add(-1, row);
    BaseTypeDataEntry* entry = add(column, row);
    fillCell(*entry, static_cast<int>(count));
    columns.insert(columns.end(), column);
    rowSums[static_cast<std::size_t>(row)] += entry->intValue;
    return keepRun(*entry, count);
}

// Sets the cell and carries the change of its count into its row's sum.
// Column sums follow the sources of the passages (see addSource).
void FrequenceAbsoluteData::writeCell(int column, int row, std::span<const int> ids) {
    if (filling) {
        if (!ids.empty()) std::memcpy(fillNew(column, row, ids.size()), ids.data(), ids.size() * sizeof(int));
        return;
    }
    BaseTypeDataEntry* entry = find(column, row);
    if (entry && !ids.empty() && std::equal(ids.begin(), ids.end(), entry->passageIds.begin(), entry->passageIds.end()))
        return;
    if (!entry && ids.empty()) return;
    const int before = entry ? entry->intValue : 0;
    setCellValue(column, row, static_cast<int>(ids.size()), ids);
    entry = find(column, row);
    const int after = entry ? entry->intValue : 0;
    if (entry)
        rowCells[static_cast<std::size_t>(row)].insert(column);
    else
        rowCells[static_cast<std::size_t>(row)].erase(column);
    if (keepsColumnCells) {
        if (entry)
            colCells[static_cast<std::size_t>(column)].insert(row);
        else
            colCells[static_cast<std::size_t>(column)].erase(row);
    }
    changedRows.insert(row);
    changedCols.insert(column);
    rowSums[static_cast<std::size_t>(row)] += after - before;
}

// Every passage lies in one source: a text (with the memos of its comments
// and its memo) or a group's memo. A text shows in its own row and in the
// rows of the groups holding it, so a column's sum adds up what each shown
// source holds in the column, once however many rows show it: its passages,
// or 1 for the occurrence. The total is the sum of the column sums.
long long FrequenceAbsoluteData::weightOf(std::span<const int> ids) const {
    if (ids.empty()) return 0;
    return sumsCountTexts ? 1 : static_cast<long long>(ids.size());
}

const FrequenceAbsoluteData::ColumnIds* FrequenceAbsoluteData::cellsOfSource(int source) const {
    auto text = textCounts.find(source);
    if (text != textCounts.end()) return &text->second.cells;
    auto memo = groupMemoCounts.find(source);
    return memo != groupMemoCounts.end() ? &memo->second : nullptr;
}

void FrequenceAbsoluteData::addToColumnSum(int column, long long delta) {
    if (delta == 0 || column < 0 || column >= static_cast<int>(colSums.size())) return;
    colSums[static_cast<std::size_t>(column)] += delta;
    total += delta;
    totalChanged = true;
    // A full calculation has marked every column already.
    if (!filling) changedCols.insert(column);
}

// A source joins (sign 1) or leaves (sign -1) the shown ones.
void FrequenceAbsoluteData::addSource(int source, int sign) {
    if (const ColumnIds* cells = cellsOfSource(source))
        for (const auto& [column, ids] : *cells) addToColumnSum(column, sign * weightOf(ids));
}

// A shown source was counted again.
void FrequenceAbsoluteData::recountSource(int source, const ColumnIds& before, const ColumnIds& after) {
    if (!shownSources.count(source)) return;
    for (const auto& [column, ids] : before) addToColumnSum(column, -weightOf(ids));
    for (const auto& [column, ids] : after) addToColumnSum(column, weightOf(ids));
}

// The column's sum counted anew from the shown sources.
void FrequenceAbsoluteData::recountColumnSum(int column) {
    if (column < 0 || column >= static_cast<int>(colSums.size())) return;
    long long sum = 0;
    for (const auto& [source, rows] : shownSources)
        if (const ColumnIds* cells = cellsOfSource(source))
            sum += weightOf(cells->find(column));
    addToColumnSum(column, sum - colSums[static_cast<std::size_t>(column)]);
}

// The sources the rows show, with the number of rows showing each.
std::unordered_map<int, int> FrequenceAbsoluteData::collectShownSources() const {
    std::unordered_map<int, int> shown;
    for (const auto& [item, row] : rowsByItem) {
        if (!isGroup(row)) {
            ++shown[item];
            continue;
        }
        auto members = groupMembers.find(item);
        if (members != groupMembers.end())
            for (int text : members->second) ++shown[text];
        if (groupMemoCounts.count(item)) ++shown[item];
    }
    return shown;
}

// A sum of a full calculation: the store holds nothing at the key yet.
void FrequenceAbsoluteData::fillSum(int column, int row, long long sum) {
    if (sum < 1) return;
    BaseTypeDataEntry* entry = add(column, row);
    entry->type = BaseTypeDataEntry::INTEGER;
    entry->intValue = static_cast<int>(sum);
}

void FrequenceAbsoluteData::writeSum(int column, int row, long long sum) {
    if (sum < 1) {
        remove(column, row);
        return;
    }
    BaseTypeDataEntry* entry = find(column, row);
    if (!entry) {
        entry = add(column, row);
    }
    entry->type = BaseTypeDataEntry::INTEGER;
    entry->intValue = static_cast<int>(sum);
}

// --- Cells and sums ----------------------------------------------------------------

void FrequenceAbsoluteData::setCellValue(int column, int row, int count, std::span<const int> ids) {
    if (count < 1) {
        remove(column, row);
        return;
    }
    BaseTypeDataEntry* entry = find(column, row);
    if (!entry) entry = add(column, row);
    fillCell(*entry, count);
    entry->passageIds.assign(ids);
}

void FrequenceAbsoluteData::fillCell(BaseTypeDataEntry& entry, int count) {
    entry.type = BaseTypeDataEntry::INTEGER;
    entry.intValue = count;
}

void FrequenceAbsoluteData::setCellValue(int column, int row, const std::list<boost::shared_ptr<Coding>>& codings) {
    const std::vector<int> ids = idsOf(codings);
    setCellValue(column, row, static_cast<int>(codings.size()), ids);
}

void FrequenceAbsoluteData::setCellValue(int column, int row, const std::list<boost::shared_ptr<Comment>>& comments) {
    const std::vector<int> ids = idsOf(comments);
    setCellValue(column, row, static_cast<int>(comments.size()), ids);
}

// Row by row from the counts, writing only the occupied cells; a group's
// cell lists its members' ids in member order, then its memo's, as cellIds
// does.
void FrequenceAbsoluteData::initCells() {
    if (!laidOut) {
        TableData::initCells();
        return;
    }
    // The store is empty after the layout: each cell and sum is written
    // once, without a lookup. The shown sources (the texts tracked and the
    // group memos, see collectShownSources) are added to the column sums as
    // their counts are read for the cells: a text with its row or with the
    // first group row that holds it.
    filling = true;
    ++fillRound;
    rowSumEntries.assign(rowToItems.size(), nullptr);
    std::vector<std::size_t> sizes(colToItems.size(), 0);
    std::vector<int*> runs(colToItems.size(), nullptr);
    std::vector<const ColumnIds*> sources;
    std::vector<bool> summing;
    std::vector<int> touched;
    for (const auto& [item, row] : rowsByItem) {
        if (!isGroup(row)) {
            auto it = textCounts.find(item);
            if (it == textCounts.end()) continue;
            TextCount& count = it->second;
            const bool sum = count.summedIn != fillRound;
            count.summedIn = fillRound;
            rowCells[static_cast<std::size_t>(row)].reserve(count.cells.size());
            for (const auto& [column, ids] : count.cells) {
                writeCell(column, row, ids);
                if (sum) addToColumnSum(column, weightOf(ids));
            }
            continue;
        }
        // The group's cells by column: their sizes first, then the ids of
        // each source in turn straight into the cells' runs.
        auto members = groupMembers.find(item);
        if (members != groupMembers.end())
            for (int text : members->second) {
                auto it = textCounts.find(text);
                if (it == textCounts.end()) continue;
                sources.push_back(&it->second.cells);
                summing.push_back(it->second.summedIn != fillRound);
                it->second.summedIn = fillRound;
            }
        auto memo = groupMemoCounts.find(item);
        if (memo != groupMemoCounts.end()) {
            sources.push_back(&memo->second);
            summing.push_back(true);
        }
        for (std::size_t source = 0; source < sources.size(); ++source)
            for (const auto& [column, ids] : *sources[source]) {
                if (ids.empty()) continue;
                std::size_t& size = sizes[static_cast<std::size_t>(column)];
                if (size == 0) touched.push_back(column);
                size += ids.size();
                if (summing[source]) addToColumnSum(column, weightOf(ids));
            }
        std::sort(touched.begin(), touched.end());
        rowCells[static_cast<std::size_t>(row)].reserve(touched.size());
        for (int column : touched) {
            const auto at = static_cast<std::size_t>(column);
            runs[at] = fillNew(column, row, sizes[at]);
            sizes[at] = 0;
        }
        for (const ColumnIds* cells : sources)
            for (const auto& [column, ids] : *cells) {
                if (ids.empty()) continue;
                int*& run = runs[static_cast<std::size_t>(column)];
                std::memcpy(run, ids.data(), ids.size() * sizeof(int));
                run += ids.size();
            }
        sources.clear();
        summing.clear();
        touched.clear();
    }
    if (keepsColumnCells) {
        // Row by row in ascending order: each column's set grows at its end.
        std::vector<std::uint32_t> counts(colCells.size(), 0);
        for (const auto& columns : rowCells)
            for (int column : columns) ++counts[static_cast<std::size_t>(column)];
        for (std::size_t column = 0; column < colCells.size(); ++column) colCells[column].reserve(counts[column]);
        for (std::size_t row = 0; row < rowCells.size(); ++row)
            for (int column : rowCells[row]) {
                auto& rows = colCells[static_cast<std::size_t>(column)];
                rows.insert(rows.end(), static_cast<int>(row));
            }
    }
    for (const auto& [item, column] : itemsToCol) fillSum(column, -1, colSums[static_cast<std::size_t>(column)]);
    for (std::size_t row = 0; row < rowSumEntries.size(); ++row)
        if (BaseTypeDataEntry* sum = rowSumEntries[row]) {
            sum->type = BaseTypeDataEntry::INTEGER;
            sum->intValue = static_cast<int>(rowSums[row]);
        }
    rowSumEntries = {};
    filling = false;
    updateGlobal(true);
}

void FrequenceAbsoluteData::updateCol(int itemId, bool) {
    auto it = itemsToCol.find(itemId);
    if (!laidOut || it == itemsToCol.end()) return;
    for (const auto& [item, row] : rowsByItem) writeCell(it->second, row, cellIds(it->second, row));
    recountColumnSum(it->second);
    updateColAggregation(it->second);
}

void FrequenceAbsoluteData::updateRow(int itemId, bool initial) {
    auto it = itemsToRow.find(itemId);
    if (!laidOut || it == itemsToRow.end()) return;
    if (!initial)
        for (const auto& [item, column] : itemsToCol) writeCell(column, it->second, cellIds(column, it->second));
    updateRowAggregation(it->second);
}

void FrequenceAbsoluteData::updateGlobal(bool) { writeSum(-1, -1, laidOut ? total : 0); }

void FrequenceAbsoluteData::updateColAggregation(int column) {
    if (column >= 0 && column < static_cast<int>(colSums.size())) writeSum(column, -1, colSums[column]);
}

void FrequenceAbsoluteData::updateRowAggregation(int row) {
    if (row >= 0 && row < static_cast<int>(rowSums.size())) writeSum(-1, row, rowSums[row]);
}

int FrequenceAbsoluteData::aggregateCol(int column) const {
    return column >= 0 && column < static_cast<int>(colSums.size()) ? static_cast<int>(colSums[column]) : 0;
}

int FrequenceAbsoluteData::aggregateRow(int row) const {
    return row >= 0 && row < static_cast<int>(rowSums.size()) ? static_cast<int>(rowSums[row]) : 0;
}

// --- Incremental update ------------------------------------------------------------

void FrequenceAbsoluteData::doUpdate() {
    if (treeChanged) {
        treeChanged = false;
        if (laidOut) {
            auto rebuilt = buildContributions();
            if (rebuilt != contributions) {
                contributions = std::move(rebuilt);
                indexContributions();
                for (const auto& [id, count] : textCounts) touchedTexts.insert(id);
                for (const auto& [id, cells] : groupMemoCounts) touchedGroupMemos.insert(id);
                countingWork = true;
            }
        }
    }
    if (pendingCols.empty() && pendingRows.empty() && pendingGroupRows.empty() && !countingWork) return;
    if (laidOut) workOff();
    pendingCols.clear();
    pendingRows.clear();
    pendingGroupRows.clear();
    touchedTexts.clear();
    touchedGroupMemos.clear();
    touchedGroups.clear();
    countingWork = false;
    notifyRelationalDataAction(RelationalDataAction::CHANGED);
}

void FrequenceAbsoluteData::workOff() {
    changedRows.clear();
    changedCols.clear();
    totalChanged = false;
    std::map<int, std::set<int>> dirty;
    const auto differing = [](const ColumnIds& a, const ColumnIds& b, std::set<int>& columns) {
        std::size_t x = 0;
        std::size_t y = 0;
        while (x < a.size() || y < b.size()) {
            if (y == b.size() || (x < a.size() && a.columnAt(x) < b.columnAt(y))) {
                columns.insert(a.columnAt(x++));
            } else if (x == a.size() || b.columnAt(y) < a.columnAt(x)) {
                columns.insert(b.columnAt(y++));
            } else {
                const auto before = a.idsAt(x);
                const auto after = b.idsAt(y);
                if (!std::equal(before.begin(), before.end(), after.begin(), after.end())) columns.insert(a.columnAt(x));
                ++x;
                ++y;
            }
        }
    };

    for (int groupId : touchedGroups) {
        auto at = itemsToRow.find(groupId);
        if (at == itemsToRow.end() || !isGroup(at->second)) continue;
        std::set<int>& columns = dirty[at->second];
        columns.insert(rowCells[static_cast<std::size_t>(at->second)].begin(),
                       rowCells[static_cast<std::size_t>(at->second)].end());
        refreshMembers(at->second);
        for (int text : groupMembers[groupId])
            for (const auto& [column, ids] : textCounts[text].cells) columns.insert(column);
    }
    if (!touchedGroups.empty()) {
        rebuildGroupRowsOfText();
        auto shown = collectShownSources();
        for (const auto& [source, rows] : shownSources)
            if (!shown.count(source)) addSource(source, -1);
        for (const auto& [source, rows] : shown)
            if (!shownSources.count(source)) addSource(source, 1);
        shownSources = std::move(shown);
    }

    for (int textId : touchedTexts) {
        auto it = textCounts.find(textId);
        if (it == textCounts.end()) continue;
        ColumnIds fresh = countText(it->second.text);
        std::set<int> columns;
        differing(it->second.cells, fresh, columns);
        if (!columns.empty()) recountSource(textId, it->second.cells, fresh);
        it->second.cells = std::move(fresh);
        if (columns.empty()) continue;
        auto row = itemsToRow.find(textId);
        if (row != itemsToRow.end() && !isGroup(row->second)) dirty[row->second].insert(columns.begin(), columns.end());
        auto groupRows = groupRowsOfText.find(textId);
        if (groupRows != groupRowsOfText.end())
            for (int groupRow : groupRows->second) dirty[groupRow].insert(columns.begin(), columns.end());
    }
    for (int groupId : touchedGroupMemos) {
        auto it = groupMemoCounts.find(groupId);
        auto at = itemsToRow.find(groupId);
        if (it == groupMemoCounts.end() || at == itemsToRow.end()) continue;
        ColumnIds fresh = countGroupMemo(groups[static_cast<std::size_t>(at->second - textCount)]);
        std::set<int> columns;
        differing(it->second, fresh, columns);
        if (!columns.empty()) recountSource(groupId, it->second, fresh);
        it->second = std::move(fresh);
        dirty[at->second].insert(columns.begin(), columns.end());
    }

    for (const auto& [row, columns] : dirty)
        for (int column : columns)
            if (colToItems.count(column) && itemsToCol.at(colToItems.at(column)) == column)
                writeCell(column, row, cellIds(column, row));
    for (int row : changedRows) updateRowAggregation(row);
    for (int column : changedCols) updateColAggregation(column);
    updateGlobal(false);
}

// --- Marks ---------------------------------------------------------------------------

void FrequenceAbsoluteData::cacheRelevantForUpdate(Passage* passage) {
    if (!passage) return;
    if (passage->getType() == PassageType::CODING) {
        const auto& code = static_cast<Coding*>(passage)->getCode();
        if (!code) return;
        if (aggregationByCodes) {
            for (int id : code->getReverseIdPath())
                if (itemsToCol.count(id)) pendingCols.insert(id);
        } else if (itemsToCol.count(code->getId())) {
            pendingCols.insert(code->getId());
        }
    } else if (passage->getType() == PassageType::COMMENT) {
        const auto project = Project::getActiveProject();
        if (!project || !project->getMemoCode() || !itemsToCol.count(project->getMemoCode()->getId())) return;
        for (int id : PassageRegistry::getTopConnectedTextOrGroupIds(passage))
            if (itemsToRow.count(id)) pendingRows.insert(id);
    }
}

void FrequenceAbsoluteData::cacheRelevantForUpdate(const boost::weak_ptr<Group>& group) {
    auto locked = group.lock();
    if (locked && itemsToRow.count(locked->getId())) pendingGroupRows.insert(locked->getId());
}

bool FrequenceAbsoluteData::countsFor(const Code* code) const { return code && contributions.count(code->getId()); }

bool FrequenceAbsoluteData::memoHoldsCountedCodings(Comment* comment) const {
    for (const auto& coding : PassageRegistry::getCodings(comment->getMemo()))
        if (countsFor(coding->getCode().get())) return true;
    return false;
}

// Marks the texts and groups whose counts the passage can change. A comment
// matters for the all-memos column and for the codings in its memo, which
// count for its text.
void FrequenceAbsoluteData::touch(Passage* passage) {
    if (!laidOut || !passage) return;
    if (passage->getType() == PassageType::CODING) {
        if (countsFor(static_cast<Coding*>(passage)->getCode().get())) touchDocument(passage->getDocument().get());
    } else if (passage->getType() == PassageType::COMMENT) {
        if (!memoColumns.empty() || memoHoldsCountedCodings(static_cast<Comment*>(passage)))
            touchDocument(passage->getDocument().get());
    }
}

void FrequenceAbsoluteData::touchDocument(Document* document) {
    if (!document) return;
    if (auto* text = dynamic_cast<Text*>(document)) {
        if (textCounts.count(text->getId())) {
            touchedTexts.insert(text->getId());
            countingWork = true;
        }
        return;
    }
    auto* memo = dynamic_cast<Memo*>(document);
    if (!memo) return;
    const auto owner = memo->getOwner().lock();
    if (auto comment = boost::dynamic_pointer_cast<Comment>(owner)) {
        touchDocument(comment->getDocument().get());
    } else if (auto text = boost::dynamic_pointer_cast<Text>(owner)) {
        touchDocument(text.get());
    } else if (auto group = boost::dynamic_pointer_cast<Group>(owner)) {
        if (groupMemoCounts.count(group->getId())) {
            touchedGroupMemos.insert(group->getId());
            countingWork = true;
        }
    }
}

void FrequenceAbsoluteData::touchGroup(const boost::weak_ptr<Group>& group) {
    auto locked = group.lock();
    if (!laidOut || !locked || !groupMemoCounts.count(locked->getId())) return;
    touchedGroups.insert(locked->getId());
    countingWork = true;
}

void FrequenceAbsoluteData::afterInsertPassage(Passage* passage) {
    if (!handleNotifications) return;
    cacheRelevantForUpdate(passage);
    touch(passage);
    update();
}

void FrequenceAbsoluteData::beforeDeletePassage(Passage* passage) {
    if (!handleNotifications) return;
    cacheRelevantForUpdate(passage);
    touch(passage);
}

void FrequenceAbsoluteData::afterDeletePassage(void*) {
    if (!handleNotifications) return;
    update();
}

// The property carries the sum of what changed; a change of document counts
// like a change of code.
void FrequenceAbsoluteData::beforeUpdatePassage(PassageEvent event) {
    if (!handleNotifications) return;
    if (event.getProperty() & (PassageEvent::CODE | PassageEvent::DOCUMENT)) {
        cacheRelevantForUpdate(event.getPassage());
        touch(event.getPassage());
    }
}

void FrequenceAbsoluteData::afterUpdatePassage(PassageEvent event) {
    if (!handleNotifications) return;
    if ((event.getProperty() & (PassageEvent::CODE | PassageEvent::DOCUMENT)) || updateAfterPassageRangeUpdate) {
        cacheRelevantForUpdate(event.getPassage());
        touch(event.getPassage());
    }
    update();
}

// The moves of a shift change ranges only: what each would mark is marked,
// and the table updates once, after the last move.
void FrequenceAbsoluteData::afterShiftPassages(const std::vector<Passage*>& passages) {
    if (!handleNotifications) return;
    if (updateAfterPassageRangeUpdate)
        for (Passage* passage : passages) {
            cacheRelevantForUpdate(passage);
            touch(passage);
        }
    update();
}

// A change of members comes with two notices, the members update and the
// addition or removal; whichever comes second finds the row counted already.
bool FrequenceAbsoluteData::membersCounted(const boost::weak_ptr<Group>& group) const {
    auto locked = group.lock();
    if (!laidOut || !locked || touchedGroups.count(locked->getId())) return false;
    auto counted = groupMembers.find(locked->getId());
    if (counted == groupMembers.end()) return false;
    std::vector<int> members;
    for (const auto& weak : GroupRegistry::getTextMembers(locked))
        if (auto text = weak.lock()) members.push_back(text->getId());
    return members == counted->second;
}

void FrequenceAbsoluteData::afterAddMember(boost::weak_ptr<Group> group, boost::weak_ptr<Groupable>) {
    if (!handleNotifications || membersCounted(group)) return;
    cacheRelevantForUpdate(group);
    touchGroup(group);
    update();
}

void FrequenceAbsoluteData::afterRemoveMember(boost::weak_ptr<Group> group, boost::weak_ptr<Groupable>) {
    if (!handleNotifications || membersCounted(group)) return;
    cacheRelevantForUpdate(group);
    touchGroup(group);
    update();
}

// A member moved within the group changes the order of the row's passages.
void FrequenceAbsoluteData::afterUpdateGroup(boost::weak_ptr<Group> group, Group::Property property) {
    if (!handleNotifications || property != Group::MEMBERS || !laidOut || membersCounted(group)) return;
    cacheRelevantForUpdate(group);
    touchGroup(group);
    update();
}

void FrequenceAbsoluteData::afterUpdateCode(Code* code, Code::Property property) {
    if (!handleNotifications || !aggregationByCodes || !code) return;
    if (property != Code::CHILDREN && property != Code::MOVED) return;
    treeChanged = true;
    if (property == Code::CHILDREN) {
        for (int id : code->getReverseIdPath())
            if (itemsToCol.count(id)) pendingCols.insert(id);
        for (const auto& descendant : code->getDescendants())
            if (descendant->hasChildren() && itemsToCol.count(descendant->getId()))
                pendingCols.insert(descendant->getId());
    }
    update();
}

void FrequenceAbsoluteData::beforeDeleteCode(Code* code) {
    if (!handleNotifications || !aggregationByCodes || !code) return;
    treeChanged = true;
    for (int id : code->getReverseIdPath())
        if (itemsToCol.count(id)) pendingCols.insert(id);
}

void FrequenceAbsoluteData::afterDeleteCode(Code*) {
    if (!handleNotifications) return;
    update();
}

// --- Reading -------------------------------------------------------------------------

std::list<boost::shared_ptr<Passage>> FrequenceAbsoluteData::getPassages(int column, int row) {
    std::list<boost::shared_ptr<Passage>> result;
    if (column < 0 || row < 0) return result;
    const BaseTypeDataEntry* entry = find(column, row);
    if (!entry) return result;
    for (int id : entry->passageIds) {
        auto* passage = dynamic_cast<Passage*>(DataItem::findById(id));
        if (!passage) continue;
        if (auto shared = PassageRegistry::getPassage(passage)) result.push_back(shared);
    }
    return result;
}

std::wstring FrequenceAbsoluteData::getTextName(int row) const {
    return row >= 0 && row < static_cast<int>(texts.size()) ? texts[static_cast<std::size_t>(row)]->getName()
                                                            : std::wstring();
}

std::wstring FrequenceAbsoluteData::getGroupName(int row) const {
    const int index = row - textCount;
    return row >= 0 && index >= 0 && index < static_cast<int>(groups.size())
               ? groups[static_cast<std::size_t>(index)]->getName()
               : std::wstring();
}

std::wstring FrequenceAbsoluteData::getCodeName(int column) const {
    return column >= 0 && column < static_cast<int>(codes.size())
               ? codes[static_cast<std::size_t>(column)]->getSnippedPath(60)
               : std::wstring();
}

wxString FrequenceAbsoluteData::insertNumber(wxString text, const wxString& number) {
    text.Replace("%number%", number);
    return text;
}

wxString FrequenceAbsoluteData::insertTextName(wxString text, int row) const {
    text.Replace("%text%", wxString(getTextName(row)));
    return text;
}

wxString FrequenceAbsoluteData::insertCodeName(wxString text, int column) const {
    text.Replace("%code%", wxString(getCodeName(column)));
    return text;
}

wxString FrequenceAbsoluteData::insertGroupName(wxString text, int row) const {
    text.Replace("%group%", wxString(getGroupName(row)));
    return text;
}

wxString FrequenceAbsoluteData::insertInformation(wxString text, int column, int row, const wxString& number) const {
    return insertNumber(insertTextName(insertGroupName(insertCodeName(text, column), row), row), number);
}

wxString FrequenceAbsoluteData::countText(int column, int row) const {
    const BaseTypeDataEntry* entry = find(column, row);
    return wxString::Format("%i", entry ? entry->intValue : 0);
}

wxString FrequenceAbsoluteData::percentageText(int column, int row) const {
    const BaseTypeDataEntry* entry = find(column, row);
    return wxNumberFormatter::ToString(entry ? entry->doubleValue : 0.0, 2,
                                       wxNumberFormatter::Style_NoTrailingZeroes) +
           "%";
}

wxString FrequenceAbsoluteData::getLabel(int column, int row) {
    const BaseTypeDataEntry* entry = find(column, row);
    return entry ? wxString::Format("%i", entry->intValue) : wxString("-");
}

wxString FrequenceAbsoluteData::getToolTip(int column, int row) {
    using vn::statistics::uiText;
    const wxString number = countText(column, row);
    if (column == -1 && row == -1) return uiText("CALCULATION_FREQUENCY_ABSOLUTE_GLOBAL_AGGREGATION_TOOLTIP");
    if (row == -1)
        return insertNumber(uiText(isMemo(column) ? "CALCULATION_FREQUENCY_ABSOLUTE_COL_AGGREGATION_TOOLTIP_MEMOS"
                                                  : "CALCULATION_FREQUENCY_ABSOLUTE_COL_AGGREGATION_TOOLTIP"),
                            number);
    if (column == -1)
        return insertNumber(uiText(isGroup(row) ? "CALCULATION_FREQUENCY_ABSOLUTE_ROW_AGGREGATION_TOOLTIP_GROUP"
                                                : "CALCULATION_FREQUENCY_ABSOLUTE_ROW_AGGREGATION_TOOLTIP_TEXT"),
                            number);
    if (isGroup(row)) {
        if (isMemo(column))
            return insertNumber(insertGroupName(uiText("CALCULATION_FREQUENCY_ABSOLUTE_CELL_TOOLTIP_GROUP_MEMO"), row),
                                number);
        return insertNumber(
            insertGroupName(insertCodeName(uiText("CALCULATION_FREQUENCY_ABSOLUTE_CELL_TOOLTIP_GROUP"), column), row),
            number);
    }
    if (isMemo(column))
        return insertNumber(insertTextName(uiText("CALCULATION_FREQUENCY_ABSOLUTE_CELL_TOOLTIP_MEMO"), row), number);
    return insertNumber(insertTextName(insertCodeName(uiText("CALCULATION_FREQUENCY_ABSOLUTE_CELL_TOOLTIP"), column), row),
                        number);
}
