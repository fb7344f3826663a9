/*
 * Reduces the inherited counting to a yes or no: fillCell stores a 1 whatever count it is handed,
 * and labels and tooltips read that entry back. Cells print as a word, sums as plain numbers.
 */
#include "statistics/OccurencePerTextData.h"

#include "statistics/StatisticsTexts.h"

OccurencePerTextData::OccurencePerTextData() {
    calculation = Calculation::OCCURRENCE_PER_TEXT;
    sumsCountTexts = true;
}

// The count is left unnamed because it plays no part: 1 passage and 5 passages both give intValue
// 1. The number is set beside the flag because sums add up intValue.
void OccurencePerTextData::fillCell(BaseTypeDataEntry& entry, int) {
    entry.intValue = 1;
    entry.boolValue = true;
    entry.type = BaseTypeDataEntry::BOOL;
}

wxString OccurencePerTextData::getLabel(int column, int row) {
    const BaseTypeDataEntry* entry = find(column, row);
    if (!entry) return "-";
    if (column == -1 || row == -1) return wxString::Format("%i", entry->intValue);
    return entry->boolValue ? vn::statistics::uiText("YES") : wxString("-");
}

wxString OccurencePerTextData::getToolTip(int column, int row) {
    using vn::statistics::uiText;
    // The corner satisfies both sum tests below, so it has to be taken first.
    if (column == -1 && row == -1) return uiText("CALCULATION_OCCURENCE_GLOBAL_AGGREGATION_TOOLTIP");
    const char* key;
    if (row == -1) {
        key = isMemo(column) ? "CALCULATION_OCCURENCE_AGGREGATION_ROW_TOOLTIP_MEMO"
                             : "CALCULATION_OCCURENCE_AGGREGATION_ROW_TOOLTIP";
    } else if (column == -1) {
        key = isGroup(row) ? "CALCULATION_OCCURENCE_AGGREGATION_COL_TOOLTIP_GROUP"
                           : "CALCULATION_OCCURENCE_AGGREGATION_COL_TOOLTIP_TEXT";
    } else {
        // An empty cell, labelled "-", gets an empty tooltip.
        if (!find(column, row)) return wxString();
        if (isGroup(row))
            key = isMemo(column) ? "CALCULATION_OCCURENCE_CELL_TOOLTIP_GROUP_MEMO"
                                 : "CALCULATION_OCCURENCE_CELL_TOOLTIP_GROUP";
        else
            key = isMemo(column) ? "CALCULATION_OCCURENCE_CELL_TOOLTIP_MEMO" : "CALCULATION_OCCURENCE_CELL_TOOLTIP";
    }
    return insertInformation(uiText(key), column, row, countText(column, row));
}
