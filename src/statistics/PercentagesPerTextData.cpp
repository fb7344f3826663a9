#include "statistics/PercentagesPerTextData.h"

#include "statistics/PercentageLabels.h"
#include "statistics/StatisticsTexts.h"

PercentagesPerTextData::PercentagesPerTextData() { calculation = Calculation::PERCENTAGES_PER_TEXT; }

// Cells by multiplication first, column sums by division first: the two give
// different roundings at exact halves, and both are what the table shows.
void PercentagesPerTextData::updateGlobal(bool initial) {
    FrequenceAbsoluteData::updateGlobal(initial);
    const auto percentRow = [this](int row) {
        BaseTypeDataEntry* sum = find(-1, row);
        if (!sum) return;
        sum->type = BaseTypeDataEntry::REAL;
        sum->doubleValue = 100.0;
        const double r = sum->intValue;
        if (r <= 0) return;
        for (int column : rowCells[static_cast<std::size_t>(row)])
            if (BaseTypeDataEntry* cell = find(column, row)) {
                cell->type = BaseTypeDataEntry::REAL;
                cell->doubleValue = cell->intValue * 100.0 / r;
            }
    };
    if (initial)
        for (const auto& [item, row] : itemsToRow) percentRow(row);
    else
        for (int row : changedRows) percentRow(row);

    BaseTypeDataEntry* totalEntry = find(-1, -1);
    if (!totalEntry) return;
    totalEntry->type = BaseTypeDataEntry::REAL;
    totalEntry->doubleValue = 100.0;
    const double t = totalEntry->intValue;
    if (t <= 0) return;
    const auto percentColumn = [this, t](int column) {
        if (BaseTypeDataEntry* sum = find(column, -1)) {
            sum->type = BaseTypeDataEntry::REAL;
            sum->doubleValue = sum->intValue / t * 100.0;
        }
    };
    if (initial || totalChanged)
        for (const auto& [item, column] : itemsToCol) percentColumn(column);
    else
        for (int column : changedCols) percentColumn(column);
}

wxString PercentagesPerTextData::getLabel(int column, int row) {
    return vn::statistics::percentageLabel(find(column, row), column == -1 && row == -1);
}

wxString PercentagesPerTextData::getToolTip(int column, int row) {
    using vn::statistics::uiText;
    if (column == -1 && row == -1) return uiText("CALCULATION_PERCENTAGES_PER_TEXT_GLOBAL_AGGREGATION_TOOLTIP");
    if (column == -1) {
        if (isGroup(row))
            return insertNumber(insertGroupName(uiText("CALCULATION_PERCENTAGES_PER_TEXT_AGGREGATION_COL_TOOLTIP_GROUP"),
                                                row),
                                countText(column, row));
        return insertNumber(
            insertTextName(uiText("CALCULATION_PERCENTAGES_PER_TEXT_AGGREGATION_COL_TOOLTIP_TEXT"), row),
            countText(column, row));
    }
    const char* key = "CALCULATION_PERCENTAGES_PER_TEXT_AGGREGATION_ROW_TOOLTIP";
    if (row != -1) {
        if (isGroup(row))
            key = isMemo(column) ? "CALCULATION_PERCENTAGES_PER_TEXT_CELL_TOOLTIP_GROUP_MEMO"
                                 : "CALCULATION_PERCENTAGES_PER_TEXT_CELL_TOOLTIP_GROUP";
        else
            key = isMemo(column) ? "CALCULATION_PERCENTAGES_PER_TEXT_CELL_TOOLTIP_MEMO"
                                 : "CALCULATION_PERCENTAGES_PER_TEXT_CELL_TOOLTIP";
    }
    return insertInformation(uiText(key), column, row, percentageText(column, row));
}
