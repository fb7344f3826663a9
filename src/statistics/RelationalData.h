#pragma once
// The sparse cell store behind every statistics table: entries keyed by
// (column, row), -1 standing for the sum over that direction.
//
// The store owns its entries: they lie in a pool of a few large blocks
// (stable addresses, no heap block each), a removed one's place is taken by
// the next insertion. Point lookups go through an open-addressing index from
// the key to the entry's place; the R-tree answers rectangle queries. After a
// clear the tree is left empty and is packed in one go from the index on the
// first rectangle query, so a full recalculation does not pay for thousands
// of single R-tree insertions; from then on it follows every insertion and
// removal. Entries added one after the other into fresh places are filed in
// the index together when it is next consulted, their slots fetched ahead:
// a full calculation's cells would otherwise wait for the memory at every
// insertion once the index outgrows the caches.
//
// A full calculation fills the empty store row by row, each row's cells in
// ascending columns: as long as entries come that way, each row's entries
// stay a run of neighbouring places that a lookup searches by column, and
// none of them is filed in the index at all. The first entry that comes
// otherwise, and any removal, ends the runs: what is added from then on goes
// to the index, and the entries of the runs stay where they are (a removed
// one is marked) until the next clear.
#include <boost/geometry.hpp>
#include <boost/geometry/geometries/box.hpp>
#include <boost/geometry/geometries/point.hpp>
#include <boost/geometry/index/rtree.hpp>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include "statistics/CellKeyMap.h"
#include "statistics/IntArena.h"
#include "utils/signals/RelationalDataActionObserveable.h"

// The ids of the passages behind a cell, in counting order. They lie either
// in a block of the list's own or, for the cells of a full calculation, in
// the arena of the store holding the entry (see RelationalData::keepIds),
// where they live until the store is cleared. Packed to four bytes, so that
// an entry takes 40 bytes instead of 48.
#pragma pack(push, 4)
class PassageIdList {
public:
    PassageIdList() = default;
    PassageIdList(const PassageIdList& other) { assign(other.span()); }
    PassageIdList(PassageIdList&& other) noexcept : first(other.first), count(other.count) {
        other.first = nullptr;
        other.count = 0;
    }
    PassageIdList& operator=(const PassageIdList& other) {
        if (this != &other) assign(other.span());
        return *this;
    }
    PassageIdList& operator=(PassageIdList&& other) noexcept {
        const int* ids = first;
        const std::uint32_t n = count;
        first = other.first;
        count = other.count;
        other.first = ids;
        other.count = n;
        return *this;
    }
    ~PassageIdList() { release(); }

    const int* begin() const { return first; }
    const int* end() const { return first + size(); }
    const int* data() const { return first; }
    std::size_t size() const { return count & ~OWNED; }
    bool empty() const { return size() == 0; }
    int operator[](std::size_t at) const { return first[at]; }
    std::span<const int> span() const { return {first, size()}; }

    // Copies the ids into a block of the list's own.
    void assign(std::span<const int> ids) {
        if (ids.empty()) {
            clear();
            return;
        }
        int* block = new int[ids.size()];
        std::memcpy(block, ids.data(), ids.size() * sizeof(int));
        release();
        first = block;
        count = static_cast<std::uint32_t>(ids.size()) | OWNED;
        owned.fetch_add(1, std::memory_order_relaxed);
    }
    // Lets the list show ids that lie elsewhere and outlive it.
    void refer(std::span<const int> ids) {
        release();
        first = ids.data();
        count = static_cast<std::uint32_t>(ids.size());
    }
    void clear() {
        release();
        first = nullptr;
        count = 0;
    }

    friend bool operator==(const PassageIdList& a, const PassageIdList& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

    // How many lists of the process hold a block of their own: while none
    // does, a store lets go of its entries without visiting them.
    static std::size_t ownedBlocks() { return owned.load(std::memory_order_relaxed); }

private:
    // The top bit of count: the ids are the list's own block.
    static constexpr std::uint32_t OWNED = 0x80000000u;
    static inline std::atomic<std::size_t> owned{0};

    void release() {
        if (count & OWNED) {
            delete[] first;
            owned.fetch_sub(1, std::memory_order_relaxed);
        }
        count &= ~OWNED;
    }

    const int* first = nullptr;
    std::uint32_t count = 0;
};
#pragma pack(pop)

// One cell's value.
struct BaseTypeDataEntry {
    enum Type : int { BOOL = 0, REAL = 1, INTEGER = 2 };

    int column = 0;
    int row = 0;
    int type = INTEGER;
    // The count behind the cell whatever the type; sums add up this field.
    int intValue = 0;
    double doubleValue = 0.0;
    bool boolValue = false;
    // The passages behind the cell in counting order; empty for sums.
    PassageIdList passageIds;
};

// Whether an entry of the type holds nothing to free but its ids' block of
// its own, if it has one.
template <class T>
inline constexpr bool freesOnlyIds = false;
template <>
inline constexpr bool freesOnlyIds<BaseTypeDataEntry> = true;

template <class T>
struct RelationalScope {
    int column = 0;
    int row = 0;
    T* entry = nullptr;

    bool operator==(const RelationalScope& other) const { return column == other.column && row == other.row; }
};

namespace vn::statistics {
using CellPoint = boost::geometry::model::point<int, 2, boost::geometry::cs::cartesian>;
using CellBox = boost::geometry::model::box<CellPoint>;
}  // namespace vn::statistics

template <class T>
struct IndexableRelationalScope {
    using result_type = vn::statistics::CellPoint;
    result_type operator()(const RelationalScope<T>& scope) const { return result_type(scope.column, scope.row); }
};

template <class T>
class RelationalData : public RelationalDataActionObserveable {
public:
    using Scope = RelationalScope<T>;
    using Tree = boost::geometry::index::rtree<Scope, boost::geometry::index::quadratic<8, 4>, IndexableRelationalScope<T>>;

    RelationalData() = default;
    RelationalData(const RelationalData&) = delete;
    RelationalData& operator=(const RelationalData&) = delete;
    ~RelationalData() override { destroyAll(); }

    // The entry at the key, null when there is none; the first added when
    // several share it.
    T* find(int column, int row) const {
        order(column, row);
        if (const std::uint32_t place = placeInRun(column, row); place != NONE) return &slotAt(place).entry;
        fileAdded();
        const Place* place = index.find(key(column, row));
        return place ? &slotAt(place->at).entry : nullptr;
    }

    // The first entry at the key, or a new default one when there is none;
    // second tells which.
    std::pair<T*, bool> emplace(int column, int row) {
        order(column, row);
        if (const std::uint32_t place = placeInRun(column, row); place != NONE) return {&slotAt(place).entry, false};
        endRuns();
        fileAdded();
        auto [first, fresh] = index.emplace(key(column, row));
        if (!fresh) return {&slotAt(first->at).entry, false};
        const std::uint32_t place = take();
        // take() does not touch the index: first still points into it.
        first->at = place;
        return {settle(column, row, place), true};
    }

    // A new default entry at the key, after any already there; it stays
    // valid until it is removed or the store is cleared.
    T* add(int column, int row) {
        order(column, row);
        if (runsOpen && joinRun(column, row)) return settle(column, row, take());
        endRuns();
        if (!freePlaces.empty()) {
            fileAdded();
            const std::uint32_t place = take();
            file(key(column, row), place);
            return settle(column, row, place);
        }
        // A fresh place at the end: filed with the others on the next
        // lookup.
        added.push_back(key(column, row));
        return settle(column, row, take());
    }

    // Removes every entry at the key.
    void remove(int column, int row) {
        order(column, row);
        endRuns();
        fileAdded();
        const std::uint64_t k = key(column, row);
        const std::uint32_t inRun = placeInRun(column, row);
        const Place* first = inRun == NONE ? index.find(k) : nullptr;
        if (inRun == NONE && !first) return;
        for (std::uint32_t place = inRun == NONE ? first->at : inRun; place != NONE;) {
            Slot& slot = slotAt(place);
            if (treeCurrent) tree.remove(Scope{column, row, &slot.entry});
            const std::uint32_t next = nextAt(place);
            if (next != NONE) successors.erase(place);
            slot = Slot();
            if (place == inRun) {
                // The place keeps its key for the search of its run.
                slot.entry.column = column;
                slot.entry.row = row;
                if (removedInRuns.size() <= place / 64) removedInRuns.resize(place / 64 + 1, 0);
                removedInRuns[place / 64] |= std::uint64_t(1) << (place % 64);
                --inRuns;
            } else {
                freePlaces.push_back(place);
            }
            place = next;
        }
        if (inRun == NONE) index.erase(k);
    }

    // Empties the store, its entries with it, and resets the maxima. The
    // flag is kept for the overrides: the entries are the store's either way.
    // The room the entries took is kept for the recalculation that follows
    // (fresh memory costs a page fault per page); what the entries before
    // them took beyond that is given back.
    virtual void clear(bool destroy) {
        (void)destroy;
        destroyEntries();
        tree.clear();
        treeCurrent = false;
        maxColumn = 0;
        maxRow = 0;
    }

    // The values whose keys lie in the rectangle, borders included.
    std::vector<Scope> query(int fromColumn, int fromRow, int toColumn, int toRow) const {
        ensureTree();
        std::vector<Scope> result;
        const vn::statistics::CellBox box(vn::statistics::CellPoint(fromColumn, fromRow),
                                         vn::statistics::CellPoint(toColumn, toRow));
        tree.query(boost::geometry::index::intersects(box), std::back_inserter(result));
        return result;
    }

    int getMaxColumn() const { return maxColumn; }
    int getMaxRow() const { return maxRow; }
    bool isSymmetric() const { return symmetric; }
    // The number of keys holding entries.
    std::size_t size() const {
        fileAdded();
        return inRuns + index.size();
    }

protected:
    // Gives the entry the ids as a run of the store's arena: no block of its
    // own, freed with all others by the next clear. For the cells of a full
    // calculation; an entry written again later takes a block of its own
    // (PassageIdList::assign), its run is then left unused until the clear.
    void keepIds(T& entry, std::span<const int> ids) {
        if (ids.empty()) {
            entry.passageIds.clear();
            return;
        }
        std::memcpy(keepRun(entry, ids.size()), ids.data(), ids.size() * sizeof(int));
    }
    // The same with a run of n ids for the caller to write, valid until the
    // next clear.
    int* keepRun(T& entry, std::size_t n) {
        if (n == 0) {
            entry.passageIds.clear();
            return nullptr;
        }
        int* run = arena.take(n);
        entry.passageIds.refer({run, n});
        return run;
    }

    bool symmetric = false;

private:
    static constexpr std::uint32_t NONE = 0xffffffffu;
    // The first block of the pool holds this many slots, every further one
    // as many as all before it.
    static constexpr unsigned FIRST_BLOCK_BITS = 6;
    // Entries filed ahead of the one being filed (see fileAdded).
    static constexpr std::uint32_t AHEAD = 16;
    // A row may start a run while it lies no further than this beyond four
    // times the places taken: a table's rows come in any order (a text's row
    // is its place in the filter, the rows are filled in the order of the
    // items' ids), and the list of runs stays in proportion to the entries.
    static constexpr std::size_t RUN_ROWS = 65536;

    struct Slot {
        T entry{};
    };
    struct FreeBlock {
        void operator()(Slot* block) const { ::operator delete(block, std::align_val_t(alignof(Slot))); }
    };

    // Row first: the cells of a row have neighbouring keys.
    static std::uint64_t key(int column, int row) {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(row)) << 32) |
               static_cast<std::uint32_t>(column);
    }
    void order(int& column, int& row) const {
        if (symmetric && column > row) std::swap(column, row);
    }

    // The next entry at the key of the one at the place, NONE after the last.
    std::uint32_t nextAt(std::uint32_t place) const {
        const std::uint32_t* next = successors.find(place);
        return next ? *next : NONE;
    }

    // Block b (from 0) starts at place (2^b - 1) * 2^FIRST_BLOCK_BITS and
    // holds 2^b * 2^FIRST_BLOCK_BITS slots.
    static unsigned blockOf(std::uint32_t place) {
        return static_cast<unsigned>(std::bit_width((place >> FIRST_BLOCK_BITS) + 1u)) - 1u;
    }
    static std::uint32_t blockStart(unsigned block) { return ((1u << block) - 1u) << FIRST_BLOCK_BITS; }
    Slot& slotAt(std::uint32_t place) const {
        const unsigned block = blockOf(place);
        return blocks[block].get()[place - blockStart(block)];
    }

    std::uint32_t take() {
        if (!freePlaces.empty()) {
            const std::uint32_t place = freePlaces.back();
            freePlaces.pop_back();
            return place;
        }
        const std::uint32_t place = places;
        const unsigned block = blockOf(place);
        if (block == blocks.size()) {
            const std::size_t size = std::size_t(1) << (block + FIRST_BLOCK_BITS);
            blocks.emplace_back(
                static_cast<Slot*>(::operator new(size * sizeof(Slot), std::align_val_t(alignof(Slot)))));
        }
        new (&blocks[block].get()[place - blockStart(block)]) Slot();
        ++places;
        return place;
    }
    // Files the place in the index, after the entries already at the key.
    void file(std::uint64_t k, std::uint32_t place) const {
        // A key held in a run has its first entry there.
        std::uint32_t last = runs.empty() ? NONE
                                          : placeInRun(static_cast<int>(static_cast<std::int32_t>(k & 0xffffffffu)),
                                                       static_cast<int>(static_cast<std::int32_t>(k >> 32)));
        if (last == NONE) {
            auto [first, fresh] = index.emplace(k);
            if (fresh) {
                first->at = place;
                return;
            }
            last = first->at;
        }
        while (nextAt(last) != NONE) last = nextAt(last);
        successors[last] = place;
    }
    // Files the entries added at fresh places since the index was last
    // complete, in the order they were added; their keys are read from the
    // list kept beside them, not from the entries, which a large table has
    // long pushed out of the caches by now.
    void fileAdded() const {
        if (added.empty()) return;
        const auto n = static_cast<std::uint32_t>(added.size());
        const std::uint32_t from = places - n;
        index.reserve(index.size() + n);
        for (std::uint32_t i = 0; i < n; ++i) {
            if (i + AHEAD < n) index.prefetch(added[i + AHEAD]);
            file(added[i], from + i);
        }
        added.clear();
    }
    // The index of the row's run in runs; runs.size() or more when the row
    // can have none.
    static std::size_t runAt(int row) {
        return row < -1 ? std::numeric_limits<std::size_t>::max()
                        : static_cast<std::size_t>(static_cast<std::int64_t>(row) + 1);
    }
    bool removedInRun(std::uint32_t place) const {
        return place / 64 < removedInRuns.size() && (removedInRuns[place / 64] >> (place % 64) & 1u) != 0;
    }
    // The place of the entry at the key in the runs, NONE when there is none
    // (or it was removed).
    std::uint32_t placeInRun(int column, int row) const {
        const std::size_t at = runAt(row);
        if (at >= runs.size()) return NONE;
        const Run& run = runs[at];
        std::uint32_t low = run.first;
        std::uint32_t high = run.first + run.count;
        while (low < high) {
            const std::uint32_t middle = low + (high - low) / 2;
            if (slotAt(middle).entry.column < column)
                low = middle + 1;
            else
                high = middle;
        }
        if (low == run.first + run.count || slotAt(low).entry.column != column || removedInRun(low)) return NONE;
        return low;
    }
    // Whether a new entry at the key, in the next fresh place, joins the
    // run of its row: it starts the row's run or follows the run's last
    // entry, which is the last entry added, in a greater column.
    bool joinRun(int column, int row) {
        const std::size_t at = runAt(row);
        if (at > std::size_t{4} * places + RUN_ROWS) return false;
        if (at >= runs.size()) runs.resize(at + 1);
        Run& run = runs[at];
        if (run.count == 0) {
            run.first = places;
        } else if (run.first + run.count != places || slotAt(places - 1).entry.column >= column) {
            return false;
        }
        ++run.count;
        ++inRuns;
        return true;
    }
    void endRuns() { runsOpen = false; }
    // The new entry at the place, keyed (already ordered) and in the tree.
    T* settle(int column, int row, std::uint32_t place) {
        T* entry = &slotAt(place).entry;
        entry->column = column;
        entry->row = row;
        maxColumn = std::max(maxColumn, column);
        maxRow = std::max(maxRow, row);
        if (treeCurrent) tree.insert(Scope{column, row, entry});
        return entry;
    }
    // Destroys the entries; the blocks of the pool and the arena they used
    // and the index's room stay for the next ones.
    void destroyEntries() {
        const std::size_t used = places == 0 ? 0 : blockOf(places - 1) + 1;
        const std::size_t keys = index.size() + added.size();
        // Reading every entry of a large table costs as much as writing it.
        if (!freesOnlyIds<T> || PassageIdList::ownedBlocks() != 0)
            for (std::uint32_t place = 0; place < places; ++place) slotAt(place).~Slot();
        blocks.resize(used);
        places = 0;
        added.clear();
        runs.clear();
        removedInRuns.clear();
        inRuns = 0;
        runsOpen = true;
        freePlaces = {};
        arena.reset();
        // Room for eight times the keys held is not kept.
        if (keys * 8 < index.capacity())
            index.release();
        else
            index.clear();
        successors.release();
    }
    void destroyAll() {
        destroyEntries();
        blocks.clear();
        arena.release();
        index.release();
        added = {};
    }
    void ensureTree() const {
        if (treeCurrent) return;
        fileAdded();
        std::vector<Scope> values;
        values.reserve(size());
        for (std::size_t at = 0; at < runs.size(); ++at)
            for (std::uint32_t place = runs[at].first; place < runs[at].first + runs[at].count; ++place) {
                if (removedInRun(place)) continue;
                for (std::uint32_t next = place; next != NONE; next = nextAt(next)) {
                    T& entry = slotAt(next).entry;
                    values.push_back(Scope{entry.column, entry.row, &entry});
                }
            }
        index.forEach([&](std::uint64_t k, Place first) {
            const int row = static_cast<int>(static_cast<std::int32_t>(k >> 32));
            const int column = static_cast<int>(static_cast<std::int32_t>(k & 0xffffffffu));
            for (std::uint32_t place = first.at; place != NONE; place = nextAt(place))
                values.push_back(Scope{column, row, &slotAt(place).entry});
        });
        tree = Tree(values.begin(), values.end());
        treeCurrent = true;
    }

    // Entries by place: the blocks keep their addresses when more are
    // added; places below `places` hold constructed slots.
    std::vector<std::unique_ptr<Slot, FreeBlock>> blocks;
    std::uint32_t places = 0;
    std::vector<std::uint32_t> freePlaces;
    // Key -> the place of its first entry, for the entries outside the runs;
    // the last added.size() places are not filed yet. Up to three quarters
    // full, at twelve bytes a slot: the index of a large table filled other
    // than in runs is the largest part of its memory after the entries.
    struct Place {
        std::uint32_t at = 0;
        static Place unused() { return {NONE}; }
        bool operator==(const Place&) const = default;
    };
    mutable vn::statistics::CellKeyMap<Place, 75> index;
    // The keys of the places not filed yet, in order.
    mutable std::vector<std::uint64_t> added;
    // The runs by row + 1 (row -1 holds the column sums); a run's entries
    // lie in the places [first, first + count), in ascending columns. Every
    // entry in a run was added before any entry outside them.
    struct Run {
        std::uint32_t first = 0;
        std::uint32_t count = 0;
    };
    std::vector<Run> runs;
    // A bit by place for the removed entries of the runs.
    std::vector<std::uint64_t> removedInRuns;
    std::size_t inRuns = 0;
    bool runsOpen = true;
    // Place -> the place of the next entry at the same key, for the keys
    // holding more than one.
    mutable vn::statistics::CellKeyMap<std::uint32_t> successors;
    // The ids of the entries given runs by keepIds.
    vn::statistics::IntArena arena;
    mutable Tree tree;
    mutable bool treeCurrent = true;
    int maxRow = 0;
    int maxColumn = 0;
};
