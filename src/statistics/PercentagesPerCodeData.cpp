#include "statistics/PercentagesPerCodeData.h"

#include "statistics/PercentageLabels.h"
#include "statistics/StatisticsTexts.h"

PercentagesPerCodeData::PercentagesPerCodeData() { calculation = Calculation::PERCENTAGES_PER_CODE; }

void PercentagesPerCodeData::updateGlobal(bool initial) {
    FrequenceAbsoluteData::updateGlobal(initial);
    const auto percentColumn = [this](int column) {
        BaseTypeDataEntry* sum = find(column, -1);
        if (!sum) return;
        sum->type = BaseTypeDataEntry::REAL;
        sum->doubleValue = 100.0;
        const double c = sum->intValue;
        if (c <= 0) return;
        for (int row : colCells[static_cast<std::size_t>(column)])
            if (BaseTypeDataEntry* cell = find(column, row)) {
                cell->type = BaseTypeDataEntry::REAL;
                cell->doubleValue = cell->intValue / c * 100.0;
            }
    };
    if (initial)
        for (const auto& [item, column] : itemsToCol) percentColumn(column);
    else
        for (int column : changedCols) percentColumn(column);

    BaseTypeDataEntry* totalEntry = find(-1, -1);
    if (!totalEntry) return;
    totalEntry->type = BaseTypeDataEntry::REAL;
    totalEntry->doubleValue = 100.0;
    const double t = totalEntry->intValue;
    if (t <= 0) return;
    const auto percentRow = [this, t](int row) {
        if (BaseTypeDataEntry* sum = find(-1, row)) {
            sum->type = BaseTypeDataEntry::REAL;
            sum->doubleValue = sum->intValue / t * 100.0;
        }
    };
    if (initial || totalChanged)
        for (const auto& [item, row] : itemsToRow) percentRow(row);
    else
        for (int row : changedRows) percentRow(row);
}

wxString PercentagesPerCodeData::getLabel(int column, int row) {
    return vn::statistics::percentageLabel(find(column, row), column == -1 && row == -1);
}

wxString PercentagesPerCodeData::getToolTip(int column, int row) {
    using vn::statistics::uiText;
    if (column == -1 && row == -1) return uiText("CALCULATION_PERCENTAGES_PER_CODE_GLOBAL_AGGREGATION_TOOLTIP");
    if (row == -1) {
        if (isMemo(column))
            return insertNumber(uiText("CALCULATION_PERCENTAGES_PER_CODE_AGGREGATION_ROW_TOOLTIP_MEMO"),
                                countText(column, row));
        return insertNumber(insertCodeName(uiText("CALCULATION_PERCENTAGES_PER_CODE_AGGREGATION_ROW_TOOLTIP"), column),
                            countText(column, row));
    }
    const char* key;
    if (column == -1)
        key = isGroup(row) ? "CALCULATION_PERCENTAGES_PER_CODE_AGGREGATION_COL_TOOLTIP_GROUP"
                           : "CALCULATION_PERCENTAGES_PER_CODE_AGGREGATION_COL_TOOLTIP_TEXT";
    else if (isGroup(row))
        key = isMemo(column) ? "CALCULATION_PERCENTAGES_PER_CODE_CELL_TOOLTIP_GROUP_MEMO"
                             : "CALCULATION_PERCENTAGES_PER_CODE_CELL_TOOLTIP_GROUP";
    else
        key = isMemo(column) ? "CALCULATION_PERCENTAGES_PER_CODE_CELL_TOOLTIP_MEMO"
                             : "CALCULATION_PERCENTAGES_PER_CODE_CELL_TOOLTIP";
    return insertInformation(uiText(key), column, row, percentageText(column, row));
}
