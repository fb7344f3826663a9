/*
 * Lets the base class count first, then writes shares over the same entries. Counts stay in
 * intValue and shares go to doubleValue, so a later update can work out shares afresh from
 * unchanged counts. A "line" is a column or a row, whichever holds the wholes, and "across" is the
 * other direction; entryOn translates the pair into a store key.
 */
#include "statistics/PercentageData.h"

#include <wx/numformatter.h>

namespace {

void setReal(BaseTypeDataEntry* entry, double value) {
    entry->type = BaseTypeDataEntry::REAL;
    entry->doubleValue = value;
}

}  // namespace

PercentageData::PercentageData(Whole whole, CellShare cellShare) : whole(whole), cellShare(cellShare) {
    // percentLine walks colCells only when columns are the wholes; with rows as wholes it walks
    // rowCells.
    keepsColumnCells = whole == Whole::COLUMN;
}

// With columns as wholes, (3, 5) reads column 3, row 5; with rows as wholes, column 5, row 3. An
// across of -1 gives the line's own sum, a line of -1 the sum across.
BaseTypeDataEntry* PercentageData::entryOn(int line, int across) const {
    return whole == Whole::COLUMN ? find(line, across) : find(across, line);
}

void PercentageData::percentLine(int line) {
    BaseTypeDataEntry* sum = entryOn(line, -1);
    if (!sum) return;
    setReal(sum, 100.0);
    const double lineSum = sum->intValue;
    if (lineSum <= 0) return;
    const auto& cells = whole == Whole::COLUMN ? colCells : rowCells;
    for (int across : cells[static_cast<std::size_t>(line)])
        if (BaseTypeDataEntry* cell = entryOn(line, across)) setReal(cell, shareOf(cell->intValue, lineSum));
}

// The order of operations shows in the rounded label: 23 of 40 is exactly 57.5 when multiplied
// first, but 23 / 40.0 * 100.0 lands just below 57.5 and rounds down.
double PercentageData::shareOf(int count, double lineSum) const {
    return cellShare == CellShare::DIVIDE_FIRST ? count / lineSum * 100.0 : count * 100.0 / lineSum;
}

// What percentLine does for every column, the cells taken row by row: the
// cells of a row lie together in the store, those of a column do not.
void PercentageData::percentColumnsByRows() {
    // Columns without a sum entry keep 0 here, and the cell loop skips them, as percentLine leaves
    // cells alone when the sum is not positive.
    std::vector<double> sums(colToItems.size(), 0.0);
    for (const auto& [item, column] : itemsToCol) {
        BaseTypeDataEntry* sum = find(column, -1);
        if (!sum) continue;
        setReal(sum, 100.0);
        if (column >= 0 && static_cast<std::size_t>(column) < sums.size())
            sums[static_cast<std::size_t>(column)] = sum->intValue;
    }
    for (std::size_t row = 0; row < rowCells.size(); ++row)
        for (int column : rowCells[row]) {
            const double columnSum = sums[static_cast<std::size_t>(column)];
            if (columnSum <= 0) continue;
            if (BaseTypeDataEntry* cell = find(column, static_cast<int>(row)))
                setReal(cell, shareOf(cell->intValue, columnSum));
        }
}

void PercentageData::percentAcross(int across, double total) {
    // total is a double, so the division is not an integer one: 10 of 40 gives 25, not 0.
    if (BaseTypeDataEntry* sum = entryOn(-1, across)) setReal(sum, sum->intValue / total * 100.0);
}

void PercentageData::updateGlobal(bool initial) {
    // Must come first: the shares below are computed from the counts it leaves in the entries.
    FrequenceAbsoluteData::updateGlobal(initial);
    const bool byColumn = whole == Whole::COLUMN;
    const auto& lines = byColumn ? itemsToCol : itemsToRow;
    const auto& acrossLines = byColumn ? itemsToRow : itemsToCol;
    const auto& changedLines = byColumn ? changedCols : changedRows;
    const auto& changedAcross = byColumn ? changedRows : changedCols;

    if (initial && byColumn)
        percentColumnsByRows();
    else if (initial)
        for (const auto& [item, line] : lines) percentLine(line);
    else
        for (int line : changedLines) percentLine(line);

    BaseTypeDataEntry* totalEntry = find(-1, -1);
    if (!totalEntry) return;
    setReal(totalEntry, 100.0);
    const double total = totalEntry->intValue;
    if (total <= 0) return;
    // A new total shifts the share of sums whose own count did not change: 10 of 40 is 25 %, 10 of
    // 50 is 20 %. So a changed total redoes the whole direction.
    if (initial || totalChanged)
        for (const auto& [item, across] : acrossLines) percentAcross(across, total);
    else
        for (int across : changedAcross) percentAcross(across, total);
}

wxString PercentageData::getLabel(int column, int row) {
    const BaseTypeDataEntry* entry = find(column, row);
    if (!entry) return "-";
    if (column == -1 && row == -1) return "100%";
    // The test is on the unrounded share, so 1 of 300 shows as "0%", while "-" means no share.
    if (entry->doubleValue > 0)
        return wxNumberFormatter::ToString(entry->doubleValue, 0, wxNumberFormatter::Style_NoTrailingZeroes) + "%";
    return "-";
}
