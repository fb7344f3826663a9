#include "statistics/IntersectionData.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "data/Code.h"
#include "data/CodeRegistry.h"
#include "data/Coding.h"
#include "data/Comment.h"
#include "data/DataItem.h"
#include "data/Document.h"
#include "data/DocumentRegistry.h"
#include "data/Group.h"
#include "data/GroupRegistry.h"
#include "data/Memo.h"
#include "data/PassageRegistry.h"
#include "data/Text.h"
#include "statistics/StatisticsTexts.h"

namespace {

std::uint64_t pairKey(int a, int b) {
    if (a > b) std::swap(a, b);
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) << 32) | static_cast<std::uint32_t>(b);
}
int firstOf(std::uint64_t key) { return static_cast<int>(static_cast<std::int32_t>(key >> 32)); }
int secondOf(std::uint64_t key) { return static_cast<int>(static_cast<std::int32_t>(key & 0xffffffffu)); }

// One document's count of a cell, by the cell's place in the square of the
// rows: the larger index of the pair times the rows, plus the smaller. Four
// bytes hold the place up to 65,535 rows.
template <class Cell>
struct PairTotal {
    Cell cell;
    int count;
};
constexpr std::size_t NARROW_ROWS = 65535;

// Least significant digit first, in as few passes of at most thirteen bits
// as the largest cell needs.
template <class Total>
void sortByCell(std::vector<Total>& totals, std::uint64_t cells) {
    const unsigned bits = static_cast<unsigned>(std::bit_width(cells > 0 ? cells - 1 : 0));
    if (bits == 0) return;
    const unsigned passes = (bits + 12) / 13;
    const unsigned width = (bits + passes - 1) / passes;
    const std::size_t mask = (std::size_t{1} << width) - 1;
    std::vector<Total> buffer(totals.size());
    std::vector<std::size_t> starts(mask + 1);
    for (unsigned shift = 0; shift < bits; shift += width) {
        std::fill(starts.begin(), starts.end(), 0);
        for (const auto& total : totals) ++starts[(static_cast<std::uint64_t>(total.cell) >> shift) & mask];
        std::size_t sum = 0;
        for (std::size_t& start : starts) sum += std::exchange(start, sum);
        for (const auto& total : totals) buffer[starts[(static_cast<std::uint64_t>(total.cell) >> shift) & mask]++] = total;
        totals.swap(buffer);
    }
}

// By position; at equal positions an end before a start.
bool borderLess(const IntervalBorder& a, const IntervalBorder& b) {
    if (a.position != b.position) return a.position < b.position;
    return !a.start && b.start;
}

}  // namespace

IntersectionData::IntersectionData() {
    calculation = Calculation::INTERSECTIONS;
    calculationType = 2;
    symmetric = true;
    connectComponents();
}

IntersectionData::~IntersectionData() { disconnectComponents(); }

void IntersectionData::connectComponents() {
    CodeRegistry::enregisterObserver(*this, true);
    GroupRegistry::enregisterObserver(*this, true);
    PassageRegistry::enregisterObserver(*this, true);
}

void IntersectionData::disconnectComponents() {
    GroupRegistry::deregisterObserver(*this);
    PassageRegistry::deregisterObserver(*this);
    CodeRegistry::deregisterObserver(*this);
}

void IntersectionData::clear(bool destroy) {
    TableData::clear(destroy);
    codes.clear();
    laidOut = false;
    documentCounts.clear();
    codeSums.clear();
    total = 0;
    changedSums.clear();
}

// --- Layout ------------------------------------------------------------------------------

bool IntersectionData::applyFilterData(const TableFilterData& filter) {
    if (&filter != &storedFilter) storedFilter = filter;
    if (storedFilter.codesEmpty()) return false;
    createColRowToItemIdMappings(storedFilter);
    if (storedFilter.getCodes(false).size() == 1 && !aggregationByCodes) return false;
    updateRelevantDocuments(storedFilter);
    codeSums.assign(rowToItems.size(), 0);
    laidOut = true;
    return true;
}

void IntersectionData::createColRowToItemIdMappings(const TableFilterData& filter) {
    int k = 0;
    for (const auto& weak : filter.getCodes(false)) {
        auto code = weak.lock();
        if (!code) continue;
        const int id = code->getId();
        itemsToCol[id] = k;
        colToItems[k] = id;
        itemsToRow[id] = k;
        rowToItems[k] = id;
        codes.push_back(code);
        ++k;
    }
}

boost::container::flat_set<int> IntersectionData::getAllConnectedDocuments(const boost::shared_ptr<Text>& text) {
    boost::container::flat_set<int> ids;
    if (!text) return ids;
    ids.insert(text->getId());
    ids.insert(text->getMemo()->getId());
    for (const auto& comment : PassageRegistry::getComments(boost::shared_ptr<Document>(text)))
        ids.insert(comment->getMemo()->getId());
    return ids;
}

boost::container::flat_set<int> IntersectionData::getAllConnectedDocuments(const boost::shared_ptr<Group>& group) {
    boost::container::flat_set<int> ids;
    if (!group) return ids;
    ids.insert(group->getMemo()->getId());
    for (const auto& weak : GroupRegistry::getTextMembers(group))
        if (auto text = weak.lock()) {
            const auto more = getAllConnectedDocuments(text);
            ids.insert(more.begin(), more.end());
        }
    return ids;
}

boost::container::flat_set<int> IntersectionData::getAllConnectedDocuments(const TableFilterData& filter) {
    std::vector<int> ids;
    for (const auto& text : filter.getAllTexts()) {
        const auto more = getAllConnectedDocuments(text);
        ids.insert(ids.end(), more.begin(), more.end());
    }
    for (const auto& weak : filter.getGroups())
        if (auto group = weak.lock()) ids.push_back(group->getMemo()->getId());
    for (const auto& weak : filter.getCodes(false))
        if (auto code = weak.lock()) ids.push_back(code->getMemo()->getId());
    return boost::container::flat_set<int>(ids.begin(), ids.end());
}

void IntersectionData::updateRelevantDocuments(const TableFilterData& filter) {
    relevantDocumentIds = getAllConnectedDocuments(filter);
}

// --- Counting ----------------------------------------------------------------------------

boost::shared_ptr<Document> IntersectionData::documentOf(int id) const {
    auto* document = dynamic_cast<Document*>(DataItem::findById(id));
    return document ? DocumentRegistry::getDocument(document) : nullptr;
}

IntersectionData::PairCounts IntersectionData::countDocument(const boost::shared_ptr<Document>& document) const {
    if (!document) return {};
    CountScratch scratch;
    return countCodings(PassageRegistry::getPlacedCodingsInOrder({document}).front(), scratch);
}

// The rows the code counts in: its own, or with aggregation those of its
// path that are rows, from the code up; looked up once per code and scratch.
std::pair<std::uint32_t, std::uint32_t> IntersectionData::rowsOfCode(const Code* code, CountScratch& scratch) const {
    auto [known, fresh] = scratch.codeRows.emplace(static_cast<std::uint32_t>(code->getId()));
    if (!fresh) return *known;
    const auto first = static_cast<std::uint32_t>(scratch.codeRowList.size());
    if (aggregationByCodes) {
        // getReverseIdPath only reads, but is not marked const.
        for (int id : const_cast<Code*>(code)->getReverseIdPath()) {
            auto row = itemsToRow.find(id);
            if (row != itemsToRow.end()) scratch.codeRowList.push_back(row->second);
        }
    } else if (auto row = itemsToRow.find(code->getId()); row != itemsToRow.end()) {
        scratch.codeRowList.push_back(row->second);
    }
    *known = {first, static_cast<std::uint32_t>(scratch.codeRowList.size()) - first};
    return *known;
}

IntersectionData::PairCounts IntersectionData::countCodings(
    const std::vector<PassageRegistry::PlacedCoding>& codings, CountScratch& scratch) const {
    PairCounts counts;
    if (codings.empty()) return counts;
    // The document's codes are numbered in order of appearance; each carries
    // the rows it counts in: its own, or with aggregation those of its path
    // that are rows, from the code up. Numbers stand for codes one to one,
    // so the sweep below sees what it would see with the codes' ids. Rows
    // are numbered locally as well, so that the pairs are tallied in a
    // small square over the rows the document touches.
    auto& numberOf = scratch.numberOf;
    auto& localOf = scratch.localOf;
    auto& rowsOf = scratch.rowsOf;
    auto& rowAt = scratch.rowAt;
    auto& borders = scratch.borders;
    numberOf.clear();
    localOf.clear();
    rowsOf.clear();
    rowAt.clear();
    scratch.runs.clear();
    borders.clear();
    borders.reserve(2 * codings.size());
    for (const PassageRegistry::PlacedCoding& coding : codings) {
        const Code* code = coding.code;
        if (!code) continue;
        const int d = code->getId();
        auto [known, fresh] = numberOf.emplace(static_cast<std::uint32_t>(d));
        if (fresh) {
            const std::size_t first = rowsOf.size();
            const auto addRow = [&](int row) {
                auto [local, added] = localOf.emplace(static_cast<std::uint32_t>(row));
                if (added) {
                    *local = static_cast<int>(rowAt.size());
                    rowAt.push_back(row);
                }
                rowsOf.push_back(*local);
            };
            const auto [rowsFirst, rowsCount] = rowsOfCode(code, scratch);
            for (std::uint32_t i = rowsFirst; i < rowsFirst + rowsCount; ++i) addRow(scratch.codeRowList[i]);
            // Numbers are places in the list of runs; -1 for a code that
            // counts nowhere.
            if (rowsOf.size() == first) {
                *known = -1;
            } else {
                *known = static_cast<int>(scratch.runs.size());
                scratch.runs.emplace_back(first, rowsOf.size() - first);
            }
        }
        if (*known < 0) continue;
        borders.push_back({coding.range.getStart(), true, *known});
        borders.push_back({coding.range.getEnd(), false, *known});
    }
    const auto& runs = scratch.runs;
    if (borders.empty()) return counts;
    std::stable_sort(borders.begin(), borders.end(), borderLess);
    // A square over the local rows, the smaller first; it is all zeros
    // between documents, only the touched cells are read and reset, so a
    // document costs what it touches, not the square of its rows.
    const std::size_t n = rowAt.size();
    auto& tally = scratch.tally;
    if (tally.size() < n * n) tally.resize(n * n, 0);
    auto& touched = scratch.touched;
    touched.clear();
    const auto cell = [n](std::size_t a, std::size_t b) {
        if (a > b) std::swap(a, b);
        return a * n + b;
    };
    const auto tallyAt = [&](std::size_t at) {
        if (tally[at]++ == 0) touched.push_back(at);
    };
    auto& open = scratch.open;
    open.clear();
    auto& seen = scratch.seen;
    for (const auto& border : borders) {
        if (!border.start) {
            open.erase(border.id);
            continue;
        }
        if (open.count(border.id)) continue;
        const auto [hereFirst, hereCount] = runs[static_cast<std::size_t>(border.id)];
        for (int x : open) {
            const auto [thereFirst, thereCount] = runs[static_cast<std::size_t>(x)];
            if (!aggregationByCodes) {
                tallyAt(cell(static_cast<std::size_t>(rowsOf[thereFirst]), static_cast<std::size_t>(rowsOf[hereFirst])));
                continue;
            }
            // Each pair of rows once, however often the two paths meet it.
            seen.clear();
            for (std::size_t j = thereFirst; j < thereFirst + thereCount; ++j)
                for (std::size_t k = hereFirst; k < hereFirst + hereCount; ++k) {
                    const std::size_t at =
                        cell(static_cast<std::size_t>(rowsOf[j]), static_cast<std::size_t>(rowsOf[k]));
                    if (std::find(seen.begin(), seen.end(), at) != seen.end()) continue;
                    seen.push_back(at);
                    tallyAt(at);
                }
        }
        open.insert(border.id);
    }
    counts.reserve(touched.size());
    for (std::size_t at : touched) {
        counts.emplace_back(pairKey(rowAt[at / n], rowAt[at % n]), tally[at]);
        tally[at] = 0;
    }
    return counts;
}

void IntersectionData::adjustCell(int a, int b, int delta) {
    if (delta == 0) return;
    // A cell only grows with a positive change: found or made in one look.
    auto [entry, fresh] = delta > 0 ? emplace(a, b) : std::pair<BaseTypeDataEntry*, bool>(find(a, b), false);
    const int count = (entry && !fresh ? entry->intValue : 0) + delta;
    if (count < 1)
        remove(a, b);
    else
        entry->intValue = count;
    codeSums[static_cast<std::size_t>(a)] += delta;
    changedSums.insert(a);
    if (a != b) {
        codeSums[static_cast<std::size_t>(b)] += delta;
        changedSums.insert(b);
    }
    total += a == b ? delta : 2 * delta;
    cellsChanged = true;
}

void IntersectionData::addCounts(const PairCounts& counts, int sign) {
    for (const auto& [key, count] : counts) adjustCell(firstOf(key), secondOf(key), sign * count);
}

void IntersectionData::increase(int a, int b) { adjustCell(std::min(a, b), std::max(a, b), 1); }

void IntersectionData::countIntersectionsPerCode(const boost::shared_ptr<Document>& document) {
    if (!document) return;
    PairCounts counts = countDocument(document);
    addCounts(counts, 1);
    keepCounts(document->getId(), std::move(counts));
}

void IntersectionData::keepCounts(int documentId, PairCounts counts) {
    PairCounts& kept = documentCounts[documentId];
    if (kept.empty()) {
        kept = std::move(counts);
        return;
    }
    std::unordered_map<std::uint64_t, int> merged(kept.begin(), kept.end());
    for (const auto& [key, count] : counts) merged[key] += count;
    kept.assign(merged.begin(), merged.end());
}

// The documents' counts are added up first and each cell is written once:
// writing them document by document costs a store lookup per cell and
// document. Up to DENSE_ROWS rows the totals go into a square grid, beyond
// they are listed and sorted. Either way the cells are written row by row
// (the larger index of the pair), as the store keys them. The registry is
// asked for the codings of a batch of documents at a time, which lets it
// overlap the waits for their lists.
void IntersectionData::updateIntersectionsPerCode() {
    const std::size_t rows = codeSums.size();
    const bool dense = rows <= DENSE_ROWS;
    std::vector<long long> grid(dense ? rows * rows : 0, 0);
    // Beyond, every document's pairs are listed and sorted by cell: a hash
    // map over all cells would miss the cache at nearly every addition.
    std::size_t listedCount = 0;
    // The kept counts are this calculation's own when none were kept before
    // (the store was cleared); otherwise the new ones are held on to.
    const bool keptAreNew = documentCounts.empty();
    std::vector<PairCounts> newCounts;
    CountScratch scratch;
    constexpr std::size_t BATCH = 256;
    std::vector<boost::shared_ptr<Document>> batch;
    batch.reserve(BATCH);
    const auto countBatch = [&] {
        const auto placed = PassageRegistry::getPlacedCodingsInOrder(batch);
        for (std::size_t i = 0; i < batch.size(); ++i) {
            PairCounts counts = countCodings(placed[i], scratch);
            if (dense)
                for (const auto& [key, count] : counts)
                    grid[static_cast<std::size_t>(secondOf(key)) * rows + static_cast<std::size_t>(firstOf(key))] +=
                        count;
            else
                listedCount += counts.size();
            if (!dense && !keptAreNew) newCounts.push_back(counts);
            keepCounts(batch[i]->getId(), std::move(counts));
        }
        batch.clear();
    };
    for (int id : relevantDocumentIds) {
        auto document = documentOf(id);
        if (!document) continue;
        batch.push_back(std::move(document));
        if (batch.size() == BATCH) countBatch();
    }
    countBatch();
    if (!dense) {
        // Listed at their exact size, after the counting.
        const auto addUp = [&](auto sample) {
            using Total = decltype(sample);
            using Cell = decltype(sample.cell);
            std::vector<Total> listed;
            listed.reserve(listedCount);
            const auto list = [&](const PairCounts& counts) {
                for (const auto& [key, count] : counts)
                    listed.push_back({static_cast<Cell>(static_cast<std::uint64_t>(secondOf(key)) * rows +
                                                        static_cast<std::uint64_t>(firstOf(key))),
                                      count});
            };
            if (keptAreNew)
                for (const auto& [document, counts] : documentCounts) list(counts);
            else
                for (const auto& counts : newCounts) list(counts);
            sortByCell(listed, static_cast<std::uint64_t>(rows) * rows);
            for (std::size_t i = 0; i < listed.size();) {
                const std::uint64_t at = listed[i].cell;
                long long count = 0;
                for (; i < listed.size() && listed[i].cell == at; ++i) count += listed[i].count;
                adjustCell(static_cast<int>(at % rows), static_cast<int>(at / rows), static_cast<int>(count));
            }
        };
        if (rows <= NARROW_ROWS)
            addUp(PairTotal<std::uint32_t>{});
        else
            addUp(PairTotal<std::uint64_t>{});
        return;
    }
    for (std::size_t b = 0; b < rows; ++b)
        for (std::size_t a = 0; a <= b; ++a)
            if (const long long count = grid[b * rows + a])
                adjustCell(static_cast<int>(a), static_cast<int>(b), static_cast<int>(count));
}

void IntersectionData::writeSum(int row) {
    const long long sum = codeSums[static_cast<std::size_t>(row)];
    if (sum < 1) {
        remove(-1, row);
        return;
    }
    BaseTypeDataEntry* entry = find(-1, row);
    if (!entry) {
        entry = add(-1, row);
    }
    entry->type = BaseTypeDataEntry::INTEGER;
    entry->intValue = static_cast<int>(sum);
}

int IntersectionData::aggregateRow(int row) {
    if (row < 0 || row >= static_cast<int>(codeSums.size())) return 0;
    writeSum(row);
    return static_cast<int>(codeSums[static_cast<std::size_t>(row)]);
}

void IntersectionData::updateGlobal(bool) {
    if (!laidOut) return;
    updateIntersectionsPerCode();
    if (itemsToRow.empty()) {
        remove(-1, -1);
        return;
    }
    long long sum = 0;
    for (const auto& [item, row] : itemsToRow) sum += aggregateRow(row);
    total = sum;
    changedSums.clear();
    if (total < 1) {
        remove(-1, -1);
        return;
    }
    BaseTypeDataEntry* entry = find(-1, -1);
    if (!entry) {
        entry = add(-1, -1);
    }
    entry->intValue = static_cast<int>(total);
}

// --- Incremental update ------------------------------------------------------------------

void IntersectionData::recount(int documentId) {
    auto kept = documentCounts.find(documentId);
    if (kept != documentCounts.end()) {
        addCounts(kept->second, -1);
        documentCounts.erase(kept);
    }
    if (relevantDocumentIds.count(documentId))
        if (auto document = documentOf(documentId)) countIntersectionsPerCode(document);
}

void IntersectionData::workOff() {
    if (treeChanged && aggregationByCodes) {
        for (const auto& [id, counts] : documentCounts) dirtyDocuments.insert(id);
        for (int id : relevantDocumentIds) dirtyDocuments.insert(id);
    }
    if (documentsChanged) {
        auto fresh = getAllConnectedDocuments(storedFilter);
        for (int id : relevantDocumentIds)
            if (!fresh.count(id)) dirtyDocuments.insert(id);
        for (int id : fresh)
            if (!relevantDocumentIds.count(id)) dirtyDocuments.insert(id);
        relevantDocumentIds = std::move(fresh);
    }
    for (int id : dirtyDocuments) recount(id);
    for (int row : changedSums) writeSum(row);
    changedSums.clear();
    if (total < 1) {
        remove(-1, -1);
    } else {
        BaseTypeDataEntry* entry = find(-1, -1);
        if (!entry) {
            entry = add(-1, -1);
        }
        entry->intValue = static_cast<int>(total);
    }
}

void IntersectionData::doUpdate() {
    const bool work = !dirtyDocuments.empty() || documentsChanged || treeChanged;
    if (!recalculationNeeded && !work) return;
    cellsChanged = false;
    if (laidOut && work) workOff();
    dirtyDocuments.clear();
    documentsChanged = false;
    treeChanged = false;
    if (!recalculationNeeded && !cellsChanged) return;
    recalculationNeeded = false;
    notifyRelationalDataAction(RelationalDataAction::CHANGED);
}

// --- Relevance and marks -----------------------------------------------------------------

bool IntersectionData::countsFor(const Code* code) const {
    if (!code) return false;
    if (!aggregationByCodes) return itemsToRow.count(code->getId()) > 0;
    for (int id : const_cast<Code*>(code)->getReverseIdPath())
        if (itemsToRow.count(id)) return true;
    return false;
}

// A coding counts when its code (or, aggregating, an ancestor) is a row and
// its document is one of the table's: through the text or group it belongs
// to, as the memo of a row code, or as a relevant document itself. The memo
// of a filtered group counts through its group, also when it was written
// after the layout and is no relevant document yet.
bool IntersectionData::isRelevant(Passage* passage) const {
    if (!passage || passage->getType() != PassageType::CODING) return false;
    if (!countsFor(static_cast<Coding*>(passage)->getCode().get())) return false;
    for (int id : PassageRegistry::getTopConnectedTextOrGroupIds(passage)) {
        if (relevantDocumentIds.count(id)) return true;
        for (const auto& weak : storedFilter.getGroups())
            if (auto group = weak.lock(); group && group->getId() == id) return true;
    }
    Document* document = passage->getDocument().get();
    if (!document) return false;
    if (relevantDocumentIds.count(document->getId())) return true;
    if (document->getDocType() == 2)
        if (auto* memo = dynamic_cast<Memo*>(document))
            if (auto code = boost::dynamic_pointer_cast<Code>(memo->getOwner().lock()))
                return itemsToRow.count(code->getId()) > 0;
    return false;
}

// Marks the documents to recount, or the set of documents to redetermine
// when the change may add or remove one (a comment on a table text, a coding
// in a memo the table does not know yet).
void IntersectionData::touch(Passage* passage) {
    if (!laidOut || !passage || !passage->getDocument()) return;
    const int documentId = passage->getDocument()->getId();
    if (passage->getType() == PassageType::COMMENT) {
        if (relevantDocumentIds.count(documentId)) documentsChanged = true;
        return;
    }
    if (passage->getType() != PassageType::CODING || !countsFor(static_cast<Coding*>(passage)->getCode().get()))
        return;
    if (relevantDocumentIds.count(documentId))
        dirtyDocuments.insert(documentId);
    else if (passage->getDocument()->getDocType() == 2)
        documentsChanged = true;
}

void IntersectionData::afterInsertPassage(Passage* passage) {
    if (!handleNotifications) return;
    recalculationNeeded |= isRelevant(passage);
    touch(passage);
    update();
}

// Judged before the change as well: a coding recoded away from a row code
// leaves the old overlap behind otherwise.
void IntersectionData::beforeUpdatePassage(PassageEvent event) {
    if (!handleNotifications) return;
    recalculationNeeded |= isRelevant(event.getPassage());
    touch(event.getPassage());
}

void IntersectionData::afterUpdatePassage(PassageEvent event) {
    if (!handleNotifications) return;
    recalculationNeeded |= isRelevant(event.getPassage());
    touch(event.getPassage());
    update();
}

// A shift keeps every passage's code and document: each passage is judged and
// marked once (as its moves would mark it before and after), and the table
// recounts once, after the last move.
void IntersectionData::afterShiftPassages(const std::vector<Passage*>& passages) {
    if (!handleNotifications) return;
    for (Passage* passage : passages) {
        if (!recalculationNeeded) recalculationNeeded = isRelevant(passage);
        touch(passage);
    }
    update();
}

void IntersectionData::beforeDeletePassage(Passage* passage) {
    if (!handleNotifications) return;
    recalculationNeeded |= isRelevant(passage);
    touch(passage);
}

void IntersectionData::afterDeletePassage(void*) {
    if (!handleNotifications) return;
    update();
}

void IntersectionData::afterUpdateGroup(boost::weak_ptr<Group> group, Group::Property property) {
    if (!handleNotifications) return;
    auto locked = group.lock();
    if (locked && property == Group::MEMBERS && !storedFilter.groupsEmpty()) {
        for (const auto& weak : storedFilter.getGroups())
            if (weak.lock() == locked) {
                recalculationNeeded = true;
                if (laidOut) documentsChanged = true;
            }
    }
    update();
}

void IntersectionData::afterUpdateCode(Code* code, Code::Property property) {
    if (!handleNotifications || !code || property != Code::CHILDREN || !aggregationByCodes) return;
    if (laidOut) treeChanged = true;
    bool marked = false;
    for (int id : code->getReverseIdPath()) marked = marked || itemsToCol.count(id) > 0;
    if (!marked)
        for (const auto& descendant : code->getDescendants())
            if (descendant->hasChildren() && itemsToCol.count(descendant->getId())) marked = true;
    if (marked) recalculationNeeded = true;
    update();
}

void IntersectionData::beforeDeleteCode(Code* code) {
    if (!handleNotifications || !code || !aggregationByCodes) return;
    if (laidOut) treeChanged = true;
    for (int id : code->getReverseIdPath())
        if (itemsToCol.count(id)) recalculationNeeded = true;
}

void IntersectionData::afterDeleteCode(Code*) {
    if (!handleNotifications) return;
    update();
}

// --- Reading -----------------------------------------------------------------------------

std::list<boost::shared_ptr<Passage>> IntersectionData::getPassages(int column, int row) {
    std::list<boost::shared_ptr<Passage>> result;
    if (column < 0 || row < 0 || !find(column, row)) return result;
    auto codeAt = [this](const std::map<int, int>& map, int index) -> boost::shared_ptr<Code> {
        auto it = map.find(index);
        if (it == map.end()) return nullptr;
        auto* code = dynamic_cast<Code*>(DataItem::findById(it->second));
        return code ? CodeRegistry::getCode(code) : nullptr;
    };
    auto code1 = codeAt(colToItems, column);
    auto code2 = codeAt(rowToItems, row);
    if (!code1 || !code2) return result;
    if (!aggregationByCodes) {
        getPassages(code1, code2, result);
        return result;
    }
    std::list<boost::shared_ptr<Code>> a{code1};
    a.splice(a.end(), code1->getDescendants());
    std::list<boost::shared_ptr<Code>> b{code2};
    b.splice(b.end(), code2->getDescendants());
    std::set<std::uint64_t> handled;
    for (const auto& x : a)
        for (const auto& y : b)
            if (handled.insert(pairKey(x->getId(), y->getId())).second) getPassages(x, y, result);
    return result;
}

void IntersectionData::getPassages(const boost::shared_ptr<Code>& code1, const boost::shared_ptr<Code>& code2,
                                   std::list<boost::shared_ptr<Passage>>& out) {
    if (!code1 || !code2) return;
    for (int id : relevantDocumentIds) {
        auto document = documentOf(id);
        if (!document) continue;
        std::vector<IntervalBorder> borders;
        for (const auto& coding : PassageRegistry::getCodings(document)) {
            const auto& code = coding->getCode();
            if (!code || (code->getId() != code1->getId() && code->getId() != code2->getId())) continue;
            borders.push_back({coding->getStart(), true, code->getId()});
            borders.push_back({coding->getEnd(), false, code->getId()});
        }
        std::stable_sort(borders.begin(), borders.end(), borderLess);
        int depth = 0;
        int from = -1;
        for (const auto& border : borders) {
            if (border.start) {
                if (++depth == 2) from = border.position;
            } else {
                if (depth == 2) {
                    Range range(0, 0);
                    range.setLimits(from, border.position);
                    out.push_back(boost::shared_ptr<Passage>(new DocRange(document, range)));
                    from = -1;
                }
                --depth;
            }
        }
    }
}

wxString IntersectionData::snippedPath(int index) const {
    return index >= 0 && index < static_cast<int>(codes.size())
               ? wxString(codes[static_cast<std::size_t>(index)]->getSnippedPath(60))
               : wxString();
}

wxString IntersectionData::getLabel(int column, int row) {
    const BaseTypeDataEntry* entry = find(column, row);
    return entry && entry->intValue != 0 ? wxString::Format("%i", entry->intValue) : wxString("-");
}

wxString IntersectionData::getToolTip(int column, int row) {
    using vn::statistics::uiText;
    if (column == -1 && row == -1) return uiText("CALCULATION_INTERSECTION_GLOBAL_AGGREGATION_TOOLTIP");
    const BaseTypeDataEntry* entry = find(column, row);
    const wxString number = wxString::Format("%i", entry ? entry->intValue : 0);
    wxString text;
    if (column >= 0 && row >= 0) {
        text = uiText("CALCULATION_INTERSECTION_CELL_TOOLTIP");
        text.Replace("%code1%", snippedPath(column));
        text.Replace("%code2%", snippedPath(row));
    } else {
        text = uiText("CALCULATION_INTERSECTION_AGGREGATION_TOOLTIP");
        text.Replace("%code%", snippedPath(column == -1 ? row : column));
    }
    text.Replace("%number%", number);
    return text;
}
