#pragma once
// Percentages per code (calculation 3): how the counted passages of a code
// are distributed over the texts and groups.
#include "statistics/FrequenceAbsoluteData.h"

class PercentagesPerCodeData : public FrequenceAbsoluteData {
public:
    PercentagesPerCodeData();

    void updateGlobal(bool initial) override;
    wxString getLabel(int column, int row) override;
    wxString getToolTip(int column, int row) override;
};
