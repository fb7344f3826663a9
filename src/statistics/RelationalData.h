#pragma once
// The sparse cell store behind every statistics table: entries keyed by
// (column, row), -1 standing for the sum over that direction.
//
// Point lookups go through a hash index; the R-tree answers rectangle
// queries. After a clear the tree is left empty and is packed in one go from
// the index on the first rectangle query, so a full recalculation does not
// pay for thousands of single R-tree insertions; from then on it follows
// every insertion and removal.
#include <boost/container/small_vector.hpp>
#include <boost/geometry.hpp>
#include <boost/geometry/geometries/box.hpp>
#include <boost/geometry/geometries/point.hpp>
#include <boost/geometry/index/rtree.hpp>

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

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

    // The entry at the key, null when there is none; the first inserted when
    // several share it.
    T* find(int column, int row) const {
        order(column, row);
        auto it = index.find(key(column, row));
        return it == index.end() || it->second.empty() ? nullptr : it->second.front();
    }

    // Adds the entry at the key without looking for one already there; the
    // store owns it from now on.
    void insert(int column, int row, T* entry) {
        order(column, row);
        index[key(column, row)].push_back(entry);
        if (entry) {
            entry->column = column;
            entry->row = row;
        }
        maxColumn = std::max(maxColumn, column);
        maxRow = std::max(maxRow, row);
        if (treeCurrent) tree.insert(Scope{column, row, entry});
    }

    // Removes and destroys every entry at the key.
    void remove(int column, int row) {
        order(column, row);
        auto it = index.find(key(column, row));
        if (it == index.end()) return;
        for (T* entry : it->second) {
            if (treeCurrent) tree.remove(Scope{column, row, entry});
            delete entry;
        }
        index.erase(it);
    }

    // Empties the store and resets the maxima; with destroy set the entries
    // are destroyed as well.
    virtual void clear(bool destroy) {
        if (destroy) destroyAll();
        index.clear();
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
    static std::uint64_t key(int column, int row) {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(column)) << 32) |
               static_cast<std::uint32_t>(row);
    }
    void order(int& column, int& row) const {
        if (symmetric && column > row) std::swap(column, row);
    }
    void destroyAll() {
        for (auto& [k, entries] : index)
            for (T* entry : entries) delete entry;
        index.clear();
    }
    void ensureTree() const {
        if (treeCurrent) return;
        std::vector<Scope> values;
        values.reserve(index.size());
        for (const auto& [k, entries] : index)
            for (T* entry : entries)
                values.push_back(Scope{static_cast<int>(static_cast<std::int32_t>(k >> 32)),
                                       static_cast<int>(static_cast<std::int32_t>(k & 0xffffffffu)), entry});
        tree = Tree(values.begin(), values.end());
        treeCurrent = true;
    }

    // One entry per key as a rule, held without a heap block of its own.
    std::unordered_map<std::uint64_t, boost::container::small_vector<T*, 1>> index;
    mutable Tree tree;
    mutable bool treeCurrent = true;
    int maxRow = 0;
    int maxColumn = 0;
};
