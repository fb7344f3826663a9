#pragma once
// Percentages per code (calculation 3): how the counted passages of a code
// are distributed over the texts and groups.
#include "statistics/PercentageData.h"

class PercentagesPerCodeData : public PercentageData {
public:
    PercentagesPerCodeData();

    wxString getToolTip(int column, int row) override;
};
