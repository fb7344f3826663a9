#pragma once
// The summary view's choice: one text, group or code (as a FilterData) and
// the three switches of what the summary shows of it.
#include "filters/FilterData.h"

class SummaryFilterData : public FilterData {
public:
    SummaryFilterData() = default;
    explicit SummaryFilterData(const FilterData& data) : FilterData(data) {}

    bool showMemos = false;
    bool showCodings = false;
    bool showComments = false;
};
