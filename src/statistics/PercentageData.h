#pragma once
// The two percentage calculations: absolute counts turned into shares. One
// direction (columns or rows) holds the wholes: each of its sums is 100 % and
// each cell on it is a share of that sum; the sums across are shares of the
// total.
#include "statistics/FrequenceAbsoluteData.h"

class PercentageData : public FrequenceAbsoluteData {
public:
    wxString getLabel(int column, int row) override;

protected:
    enum class Whole { COLUMN, ROW };
    // How a cell's share of its line's sum is worked out. The two tables round
    // differently at exact halves, and both are what the table shows.
    enum class CellShare { DIVIDE_FIRST, MULTIPLY_FIRST };

    PercentageData(Whole whole, CellShare cellShare);

    // After the counts: rewrites the percentages of the lines the update
    // touched, or of all lines when initial.
    void updateGlobal(bool initial) override;

private:
    BaseTypeDataEntry* entryOn(int line, int across) const;
    void percentLine(int line);
    void percentColumnsByRows();
    // A cell's share of its line's sum in percent, worked out as cellShare says.
    double shareOf(int count, double lineSum) const;
    void percentAcross(int across, double total);

    Whole whole;
    CellShare cellShare;
};
