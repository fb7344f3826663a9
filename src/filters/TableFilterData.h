#pragma once
// The statistics table filter's selection: a FilterData of a type of its
// own, with the same fields, operations and equality.
#include "filters/FilterData.h"

class TableFilterData : public FilterData {
public:
    TableFilterData() = default;
    explicit TableFilterData(const FilterData& data) : FilterData(data) {}
};
