/*
 * Keeps what the table calculations share: the registration with the project registries, the four
 * index maps, and the active and mute flags. calculateCells empties the data, has the subclass lay
 * out the axes and then fills the cells through its update methods; later changes are worked off
 * by doUpdate, which update() and setActive(true) lead to.
 */
#include "statistics/TableData.h"

#include "data/Project.h"
#include "data/ProjectRegistry.h"

TableData::TableData() { ProjectRegistry::enregisterObserver(*this, true); }

TableData::~TableData() { ProjectRegistry::deregisterObserver(*this); }

void TableData::calculateCells(const TableFilterData& filter) {
    clear(true);
    if (applyFilterData(filter)) initCells();
}

void TableData::initCells() {
    for (const auto& [item, column] : itemsToCol) updateCol(item, true);
    for (const auto& [item, row] : itemsToRow) updateRow(item, true);
    updateGlobal(true);
}

void TableData::clear(bool destroy) {
    RelationalData<BaseTypeDataEntry>::clear(destroy);
    itemsToCol.clear();
    itemsToRow.clear();
    colToItems.clear();
    rowToItems.clear();
}

void TableData::update() {
    if (active) doUpdate();
}

void TableData::setActive(bool value) {
    active = value;
    if (value) doUpdate();
}

// Only the open project's clearing mutes: another project is cleared when an
// import or a merge source fails to load, and no afterInitProject follows.
void TableData::beforeClearRegistries(Project* project) {
    if (project && project == Project::getActiveProject().get()) handleNotifications = false;
}

void TableData::afterInitProject(Project*) { handleNotifications = true; }

int TableData::getRowItem(int row) const {
    // find inserts nothing, unlike operator[], so an unknown index gives 0 without making
    // containsRowItems true.
    auto it = rowToItems.find(row);
    return it == rowToItems.end() ? 0 : it->second;
}

int TableData::getColItem(int column) const {
    auto it = colToItems.find(column);
    return it == colToItems.end() ? 0 : it->second;
}
