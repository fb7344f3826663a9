#pragma once
// The label of a cell of the two percentage calculations.
#include <wx/numformatter.h>
#include <wx/string.h>

#include "statistics/RelationalData.h"

namespace vn::statistics {

inline wxString percentageLabel(const BaseTypeDataEntry* entry, bool isTotal) {
    if (!entry) return "-";
    if (isTotal) return "100%";
    if (entry->doubleValue > 0)
        return wxNumberFormatter::ToString(entry->doubleValue, 0, wxNumberFormatter::Style_NoTrailingZeroes) + "%";
    return "-";
}

}  // namespace vn::statistics
