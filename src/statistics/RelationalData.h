#pragma once
// The sparse cell store behind every statistics table: entries keyed by
// (column, row), -1 standing for the sum over that direction.
//
// The store owns its entries: they lie in one pool (stable addresses, no
// heap block each), a removed one's place is taken by the next insertion.
// Point lookups go through an open-addressing index from the key to the
// entry's place; the R-tree answers rectangle queries. After a clear the
// tree is left empty and is packed in one go from the index on the first
// rectangle query, so a full recalculation does not pay for thousands of
// single R-tree insertions; from then on it follows every insertion and
// removal.
#include <boost/geometry.hpp>
#include <boost/geometry/geometries/box.hpp>
#include <boost/geometry/geometries/point.hpp>
#include <boost/geometry/index/rtree.hpp>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

#include "statistics/CellKeyMap.h"
#include "utils/signals/RelationalDataActionObserveable.h"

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
    std::vector<int> passageIds;
};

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
    ~RelationalData() override { destroyAll(); }

    // The entry at the key, null when there is none; the first added when
    // several share it.
    T* find(int column, int row) const {
        order(column, row);
        const std::uint32_t* place = index.find(key(column, row));
        return place ? &pool[*place].entry : nullptr;
    }

    // The first entry at the key, or a new default one when there is none;
    // second tells which.
    std::pair<T*, bool> emplace(int column, int row) {
        order(column, row);
        auto [first, fresh] = index.emplace(key(column, row));
        if (!fresh) return {&pool[*first].entry, false};
        const std::uint32_t place = take();
        // take() does not touch the index: first still points into it.
        *first = place;
        return {settle(column, row, place), true};
    }

    // A new default entry at the key, after any already there; it stays
    // valid until it is removed or the store is cleared.
    T* add(int column, int row) {
        order(column, row);
        const std::uint32_t place = take();
        auto [first, fresh] = index.emplace(key(column, row));
        if (fresh) {
            *first = place;
        } else {
            std::uint32_t last = *first;
            while (pool[last].next != NONE) last = pool[last].next;
            pool[last].next = place;
        }
        return settle(column, row, place);
    }

    // Removes every entry at the key.
    void remove(int column, int row) {
        order(column, row);
        const std::uint64_t k = key(column, row);
        const std::uint32_t* first = index.find(k);
        if (!first) return;
        for (std::uint32_t place = *first; place != NONE;) {
            Slot& slot = pool[place];
            if (treeCurrent) tree.remove(Scope{column, row, &slot.entry});
            const std::uint32_t next = slot.next;
            slot = Slot();
            freePlaces.push_back(place);
            place = next;
        }
        index.erase(k);
    }

    // Empties the store, its entries with it, and resets the maxima. The
    // flag is kept for the overrides: the entries are the store's either way.
    virtual void clear(bool destroy) {
        (void)destroy;
        destroyAll();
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
    std::size_t size() const { return index.size(); }

protected:
    bool symmetric = false;

private:
    static constexpr std::uint32_t NONE = 0xffffffffu;
    struct Slot {
        T entry{};
        // The next entry at the same key.
        std::uint32_t next = NONE;
    };

    // Row first: the cells of a row have neighbouring keys.
    static std::uint64_t key(int column, int row) {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(row)) << 32) |
               static_cast<std::uint32_t>(column);
    }
    void order(int& column, int& row) const {
        if (symmetric && column > row) std::swap(column, row);
    }
    std::uint32_t take() {
        if (!freePlaces.empty()) {
            const std::uint32_t place = freePlaces.back();
            freePlaces.pop_back();
            return place;
        }
        pool.emplace_back();
        return static_cast<std::uint32_t>(pool.size() - 1);
    }
    // The new entry at the place, keyed (already ordered) and in the tree.
    T* settle(int column, int row, std::uint32_t place) {
        T* entry = &pool[place].entry;
        entry->column = column;
        entry->row = row;
        maxColumn = std::max(maxColumn, column);
        maxRow = std::max(maxRow, row);
        if (treeCurrent) tree.insert(Scope{column, row, entry});
        return entry;
    }
    void destroyAll() {
        index.release();
        pool.clear();
        pool.shrink_to_fit();
        freePlaces = {};
    }
    void ensureTree() const {
        if (treeCurrent) return;
        std::vector<Scope> values;
        values.reserve(index.size());
        index.forEach([&](std::uint64_t k, std::uint32_t first) {
            const int row = static_cast<int>(static_cast<std::int32_t>(k >> 32));
            const int column = static_cast<int>(static_cast<std::int32_t>(k & 0xffffffffu));
            for (std::uint32_t place = first; place != NONE; place = pool[place].next)
                values.push_back(Scope{column, row, &pool[place].entry});
        });
        tree = Tree(values.begin(), values.end());
        treeCurrent = true;
    }

    // Entries by place; a deque keeps their addresses when it grows.
    mutable std::deque<Slot> pool;
    std::vector<std::uint32_t> freePlaces;
    // Key -> the place of its first entry.
    vn::statistics::CellKeyMap<std::uint32_t> index;
    mutable Tree tree;
    mutable bool treeCurrent = true;
    int maxRow = 0;
    int maxColumn = 0;
};
