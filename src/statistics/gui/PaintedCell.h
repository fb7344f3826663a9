#pragma once
// One cell of a statistics table on a canvas: a value, a sum (row, column or
// grand total) or one of the invisible bands that light up the row and the
// column under the pointer. A cell holds no value: it asks whatever data
// object the table's two provider slots hold at the moment, so retargeting
// the slots changes every cell at once.
#include "gui/Painted.h"
#include "statistics/TableCellProviders.h"

class PaintedCell : public Painted {
public:
    enum Type { VALUE = 0, COLUMN_BAND = 1, ROW_BAND = 2, SUM = 3, SUM_BAND = 4 };

    // Bands get no providers (null slots). A cell is 44 (xsmall 32) square
    // unless the table gives it a fixed length.
    PaintedCell(double scale, const ElementStyle& style, int zIndex, int column, int row,
                TableCellLabelProvider** labelProvider, TableCellToolTipProvider** toolTipProvider,
                const Type& type);
    ~PaintedCell() override;

    void draw() override;
    // No natural size: the base or fixed lengths decide.
    wxSize doRender(wxDC* dc) override;
    wxString getToolTip(const wxPoint& point) override;

    int getRow() const { return row; }
    int getColumn() const { return column; }
    Type getType() const { return type; }
    void setType(Type value) { type = value; }
    // Empty without a label slot or provider.
    wxString getLabel() const;
    // True when the cell shows text and was not drawn since its label last
    // changed (or was never drawn).
    bool isLabelOutdated() const;

    // Paints of cells since the start of the process; benchmarks and tests
    // read it to see how many cells a repaint touched.
    static inline long drawCalls = 0;

private:
    void drawLabel(const wxColour& colour);

    Type type;
    int row;
    int column;
    TableCellLabelProvider** labelProvider;
    TableCellToolTipProvider** toolTipProvider;
    // The label of the last drawing, for cells that show one.
    wxString drawnLabel;
    bool drawn = false;
};
