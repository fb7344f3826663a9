/*
 * Fixes the shared percentage calculation to rows as wholes: a row sum is 100 % and its cells
 * split it, while column sums are shares of the total. Tooltips follow that split between counts
 * and percentages.
 */
#include "statistics/PercentagesPerTextData.h"

#include "statistics/StatisticsTexts.h"

PercentagesPerTextData::PercentagesPerTextData() : PercentageData(Whole::ROW, CellShare::MULTIPLY_FIRST) {
    calculation = Calculation::PERCENTAGES_PER_TEXT;
}

wxString PercentagesPerTextData::getToolTip(int column, int row) {
    using vn::statistics::uiText;
    if (column == -1 && row == -1) return uiText("CALCULATION_PERCENTAGES_PER_TEXT_GLOBAL_AGGREGATION_TOOLTIP");
    // Row sums are the wholes here, so their tooltip carries the count, with the name of the group
    // or text.
    if (column == -1) {
        if (isGroup(row))
            return insertNumber(insertGroupName(uiText("CALCULATION_PERCENTAGES_PER_TEXT_AGGREGATION_COL_TOOLTIP_GROUP"),
                                                row),
                                countText(column, row));
        return insertNumber(
            insertTextName(uiText("CALCULATION_PERCENTAGES_PER_TEXT_AGGREGATION_COL_TOOLTIP_TEXT"), row),
            countText(column, row));
    }
    // This default stands for column sums, which have one text for memo and code columns alike; a
    // real row replaces it below. Both cases end in a percentage.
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
