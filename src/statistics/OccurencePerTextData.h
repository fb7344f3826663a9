#pragma once
// Occurrence per text (calculation 4): whether a code occurs in a text or
// group at all. A value cell counts 1 however many passages lie behind it.
#include "statistics/FrequenceAbsoluteData.h"

class OccurencePerTextData : public FrequenceAbsoluteData {
public:
    OccurencePerTextData();

    wxString getLabel(int column, int row) override;
    wxString getToolTip(int column, int row) override;

protected:
    // A yes: the count 1, whatever the passages.
    void fillCell(BaseTypeDataEntry& entry, int count) override;
};
