#pragma once
// The data of one statistics table: cells keyed (column, row), column sums at
// (column, -1), row sums at (-1, row), the total at (-1, -1), and the maps
// between row or column indices and the ids of the items behind them.
//
// A table data follows the registries of the active project. Changes mark
// work; update() does it only while the data is active, and setActive(true)
// does what waited. Clearing the active project's registries mutes the data
// until a project is complete again.
#include <boost/shared_ptr.hpp>

#include <list>
#include <map>

#include "data/Calculation.h"
#include "data/ProjectRegistryObserver.h"
#include "filters/TableFilterData.h"
#include "statistics/RelationalData.h"
#include "statistics/TableCellProviders.h"

class Passage;

class TableData : public RelationalData<BaseTypeDataEntry>,
                  public TableCellLabelProvider,
                  public TableCellToolTipProvider,
                  public ProjectRegistryObserver {
public:
    TableData();
    ~TableData() override;
    TableData(const TableData&) = delete;
    TableData& operator=(const TableData&) = delete;

    // Empties everything, lays out rows and columns from the filter and, when
    // there is at least one row and one column, computes every cell and sum.
    // Fires no change signal.
    void calculateCells(const TableFilterData& filter);
    // Every cell, then the sums; fires no change signal.
    virtual void initCells();
    void clear(bool destroy) override;

    // Does the marked work when active.
    void update();
    void setActive(bool value);
    bool isActive() const { return active; }
    void setAggregationByCodes(bool value) { aggregationByCodes = value; }
    bool isAggregationByCodes() const { return aggregationByCodes; }
    void setHandleNotifications(bool value) { handleNotifications = value; }
    bool isHandleNotifications() const { return handleNotifications; }

    void beforeClearRegistries(Project* project) override;
    void afterInitProject(Project* project) override;
    using ProjectRegistryObserver::afterInitProject;

    Calculation getCalculation() const { return calculation; }
    int getCalculationType() const { return calculationType; }
    const std::map<int, int>& getColToItems() const { return colToItems; }
    const std::map<int, int>& getRowToItems() const { return rowToItems; }
    const std::map<int, int>& getItemsToCol() const { return itemsToCol; }
    const std::map<int, int>& getItemsToRow() const { return itemsToRow; }
    bool containsColItems() const { return !colToItems.empty(); }
    bool containsRowItems() const { return !rowToItems.empty(); }
    // The item id of the index; 0 when the index is not in the table.
    int getRowItem(int row) const;
    int getColItem(int column) const;

    // The passages behind a cell that still exist.
    virtual std::list<boost::shared_ptr<Passage>> getPassages(int column, int row) = 0;
    // Lays out rows and columns; false when there is no row or no column.
    virtual bool applyFilterData(const TableFilterData& filter) = 0;
    // The first argument is an item id; initial is true during calculateCells.
    virtual void updateRow(int itemId, bool initial) = 0;
    virtual void updateCol(int itemId, bool initial) = 0;
    virtual void updateGlobal(bool initial) = 0;
    // Works off the marked changes and signals CHANGED when there were any.
    virtual void doUpdate() = 0;

protected:
    Calculation calculation = static_cast<Calculation>(0);
    int calculationType = 0;
    std::map<int, int> itemsToCol;
    std::map<int, int> itemsToRow;
    std::map<int, int> colToItems;
    std::map<int, int> rowToItems;
    bool aggregationByCodes = false;
    bool handleNotifications = true;
    bool active = false;
};
