#pragma once
// What a painted statistics cell asks its table data for.
#include <wx/string.h>

class TableCellLabelProvider {
public:
    virtual ~TableCellLabelProvider() = default;
    virtual wxString getLabel(int column, int row) = 0;
};

class TableCellToolTipProvider {
public:
    virtual ~TableCellToolTipProvider() = default;
    virtual wxString getToolTip(int column, int row) = 0;
};
