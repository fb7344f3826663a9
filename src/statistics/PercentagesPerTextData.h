#pragma once
// Percentages per text (calculation 2): how the counted passages of a text or
// group are distributed over the codes.
#include "statistics/FrequenceAbsoluteData.h"

class PercentagesPerTextData : public FrequenceAbsoluteData {
public:
    PercentagesPerTextData();

    void updateGlobal(bool initial) override;
    wxString getLabel(int column, int row) override;
    wxString getToolTip(int column, int row) override;
};
