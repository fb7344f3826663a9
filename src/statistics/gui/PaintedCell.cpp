/*
 * Paints a table cell in the manner of its type: values and sums draw the label fetched through
 * the provider slot, while bands and values fill their rectangle when hovered. draw() remembers
 * the label it painted, and isLabelOutdated() compares that with the provider's present answer, so
 * a caller can tell which cells need painting again.
 */
#include "statistics/gui/PaintedCell.h"

#include <algorithm>

#include "Fonts.h"

namespace {
const BaseSize<int> CELL_LENGTH = BaseSize<int>(44).xsmall(32);
const wxColour HOVER_FILL(248, 220, 160);
const wxColour HOVER_OUTLINE(247, 107, 50);
const wxColour SUM_TEXT(192, 192, 192);
// Free space kept on each side of a label.
const BaseSize<int> LABEL_MARGIN = BaseSize<int>(1);
}  // namespace

PaintedCell::PaintedCell(double scale, const ElementStyle& style, int zIndex, int column, int row,
                         TableCellLabelProvider** labelProvider, TableCellToolTipProvider** toolTipProvider,
                         const Type& type)
    : Painted(scale, style, zIndex),
      type(type),
      row(row),
      column(column),
      labelProvider(labelProvider),
      toolTipProvider(toolTipProvider) {
    setHeightBase(CELL_LENGTH);
    setWidthBase(CELL_LENGTH);
}

PaintedCell::~PaintedCell() = default;

wxSize PaintedCell::doRender(wxDC*) { return wxDefaultSize; }

wxString PaintedCell::getLabel() const {
    if (!labelProvider || !*labelProvider) return wxString();
    return (*labelProvider)->getLabel(column, row);
}

wxString PaintedCell::getToolTip(const wxPoint& point) {
    if (!toolTipProvider || !*toolTipProvider) return Painted::getToolTip(point);
    return (*toolTipProvider)->getToolTip(column, row);
}

bool PaintedCell::isLabelOutdated() const {
    if (type != VALUE && type != SUM) return false;
    // Testing drawn first matters for an empty label: it equals the initial drawnLabel, yet the
    // cell counts as outdated until draw() has run.
    return !drawn || getLabel() != drawnLabel;
}

void PaintedCell::drawLabel(const wxColour& colour) {
    // A label longer than its cell, such as "100%" in the narrow cells of the
    // space-saving mode, is drawn smaller instead of running into the next one.
    const wxSize size = getSize();
    // At least one pixel stays free at small scales; a cell 44 pixels wide with a margin of 1
    // leaves 42 for the text.
    const int margin = std::max(1, basedOn(LABEL_MARGIN));
    drawTextFitting(drawnLabel, TABLE_CELL_FONT, colour, size, size.x - 2 * margin);
}

void PaintedCell::draw() {
    ++drawCalls;
    const bool hovered = isHovered(&fullScope);
    const wxRect rect = fullScope.getRect();
    if (type == VALUE || type == SUM) {
        drawnLabel = getLabel();
        drawn = true;
    }
    switch (type) {
        case VALUE:
            if (hovered) drawRectangle(rect, HOVER_FILL, HOVER_OUTLINE);
            drawLabel(*wxBLACK);
            break;
        case COLUMN_BAND:
            // The fill runs from y 0 to the cell's lower edge. GetBottom() is the last pixel row
            // inside, so y 96 and height 44 give 139, and 1 more makes the height 140.
            if (hovered) drawRectangle(wxRect(rect.x, 0, rect.width, rect.GetBottom() + 1), HOVER_FILL);
            break;
        case ROW_BAND:
            if (hovered) drawRectangle(wxRect(0, rect.y, rect.GetRight() + 1, rect.height), HOVER_FILL);
            break;
        case SUM:
            drawLabel(SUM_TEXT);
            break;
        case SUM_BAND:
            if (hovered) drawRectangle(rect, HOVER_FILL);
            break;
    }
}
