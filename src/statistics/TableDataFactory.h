#pragma once
// Makes the table data object of a calculation.
#include "data/Calculation.h"

class TableData;

class TableDataFactory {
public:
    // A new, otherwise untouched object for the calculations 1 to 5; null for
    // any other value. The caller owns it.
    static TableData* create(Calculation calculation);
};
