#pragma once
// Percentages per text (calculation 2): how the counted passages of a text or
// group are distributed over the codes.
#include "statistics/PercentageData.h"

class PercentagesPerTextData : public PercentageData {
public:
    PercentagesPerTextData();

    wxString getToolTip(int column, int row) override;
};
