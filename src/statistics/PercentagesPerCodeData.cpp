/*
 * Fixes the shared percentage calculation to columns as wholes, so a code's column sum is 100 %
 * and its cells split it: 3 passages of 12 make 25 %. What remains here is the choice of tooltip
 * text.
 */
#include "statistics/PercentagesPerCodeData.h"

#include "statistics/StatisticsTexts.h"

PercentagesPerCodeData::PercentagesPerCodeData() : PercentageData(Whole::COLUMN, CellShare::DIVIDE_FIRST) {
    calculation = Calculation::PERCENTAGES_PER_CODE;
}

wxString PercentagesPerCodeData::getToolTip(int column, int row) {
    using vn::statistics::uiText;
    if (column == -1 && row == -1) return uiText("CALCULATION_PERCENTAGES_PER_CODE_GLOBAL_AGGREGATION_TOOLTIP");
    // A column sum is labelled 100 %, so its tooltip gives the count behind it instead. The memo
    // text takes just the number, the other also the code's name.
    if (row == -1) {
        if (isMemo(column))
            return insertNumber(uiText("CALCULATION_PERCENTAGES_PER_CODE_AGGREGATION_ROW_TOOLTIP_MEMO"),
                                countText(column, row));
        return insertNumber(insertCodeName(uiText("CALCULATION_PERCENTAGES_PER_CODE_AGGREGATION_ROW_TOOLTIP"), column),
                            countText(column, row));
    }
    // From here on row is a real one, so isGroup can be asked; isMemo is asked only once column is
    // known not to be -1.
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
