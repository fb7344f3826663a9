// The six canvases of the statistics table: their painted content, its
// placement, the linked scrolling and the hover cross.
#include <wx/scrolbar.h>
#include <wx/utils.h>

#include <algorithm>
#include <initializer_list>

#include "data/Code.h"
#include "data/CodeRegistry.h"
#include "data/DataItem.h"
#include "data/DocumentRegistry.h"
#include "data/Group.h"
#include "data/GroupRegistry.h"
#include "data/Text.h"
#include "gui/ScrollBar.h"
#include "gui/VnCanvas.h"
#include "gui/VnExtendedLabel.h"
#include "mainframe/VerticalPaintedCode.h"
#include "pins/PaintedEntity.h"
#include "statistics/TableData.h"
#include "statistics/gui/PaintedCell.h"
#include "statistics/gui/Table.h"

namespace {
// Upper limit for the height of the column aggregation label, applied in updateSizes().
const BaseSize<int> HEADER_HEIGHT = BaseSize<int>(203).xsmall(114);

PaintedCell* cellOf(const PaintedScope& scope) { return dynamic_cast<PaintedCell*>(scope.getPainted()); }
// A scroll step shows at once rather than with the toolkit's next frame,
// which may be most of a frame's time away; hover changes keep waiting for it.
void paintAtOnce(std::initializer_list<VnCanvas*> canvases) {
    for (VnCanvas* canvas : canvases) canvas->Update();
}
// False for header chips as well, because cellOf() gives null for anything that is not a
// PaintedCell.
bool isCellOfType(const PaintedScope& scope, PaintedCell::Type type) {
    PaintedCell* cell = cellOf(scope);
    return cell && cell->getType() == type;
}
}  // namespace

// ---- content

void Table::createScopes() {
    // The previous generation stays alive until render() has refilled the
    // canvases; an older one left over from a rebuild without render goes now.
    previousPainted = std::move(painted);
    painted.clear();
    // The value canvas still refers to these cells by plain pointer, so they move to the previous
    // generation instead of being destroyed here.
    for (auto& cell : windowCells) previousPainted.emplace_back(std::move(cell));
    windowCells.clear();
    // An empty window tells moveCellWindow() that no cell can be reused, so the next render()
    // builds them all anew.
    cellWindow = wxRect();
    for (PaintedScopeList* scopes : {&columnHeaderScopes, &rowHeaderScopes, &valueScopes, &columnSumScopes,
                                     &rowSumScopes, &totalScopes, &rowBandScopes, &columnBandScopes})
        scopes->clear();
    rowIndices.clear();
    columnIndices.clear();

    TableData* data = getTableData();
    const double scale = determineScale();
    const ElementStyle style = elementStyle;
    TableCellLabelProvider** labels = &labelProvider;
    TableCellToolTipProvider** tips = &toolTipProvider;
    const bool columns = data->containsColItems();
    const bool rows = data->containsRowItems();
    const std::map<int, int>& colToItems = data->getColToItems();
    const std::map<int, int>& rowToItems = data->getRowToItems();

    // Makes a cell owned by the table through keep(), with an empty rectangle that render() fills
    // in. A column or row of -1 means the cell belongs to no single one, as in sums and totals.
    // Bands get a negative z, -2 for column bands and -1 for the others, while sums have 0.
    auto cell = [&](int z, int column, int row, bool withProviders, PaintedCell::Type kind) {
        return PaintedScope(keep(new PaintedCell(scale, style, z, column, row, withProviders ? labels : nullptr,
                                                 withProviders ? tips : nullptr, kind)),
                            wxRect(), -1);
    };

    // The value cells themselves come with render(), for the part in view.
    for (const auto& [row, itemId] : rowToItems) {
        PaintedEntity* chip = nullptr;
        DataItem* item = DataItem::findById(itemId);
        if (auto* text = dynamic_cast<Text*>(item)) {
            if (auto registered = boost::dynamic_pointer_cast<Text>(DocumentRegistry::getDocument(text)))
                chip = new PaintedText(scale, style, registered, true);
        } else if (auto* group = dynamic_cast<Group*>(item)) {
            if (auto registered = GroupRegistry::getGroup(group)) chip = new PaintedGroup(scale, style, registered, true);
        } else if (auto* code = dynamic_cast<Code*>(item)) {
            if (auto registered = CodeRegistry::getCode(code)) chip = new PaintedCode(scale, style, registered, true);
        }
        if (chip) {
            chip->initLayout();
            rowHeaderScopes.emplace_back(keep(chip), wxRect(), -1);
        }
        // Translates a place on screen to the row number of the table data. The window of value
        // cells counts in places, so the two must not be mixed up.
        rowIndices.push_back(row);
        if (columns) {
            rowSumScopes.push_back(cell(0, -1, row, true, PaintedCell::SUM));
            // Each sum is followed by its band in the same list; render() tells them apart by type
            // and places them with separate counters.
            rowSumScopes.push_back(cell(-1, -1, -1, false, PaintedCell::SUM_BAND));
        }
        rowBandScopes.push_back(cell(-1, -1, row, false, PaintedCell::ROW_BAND));
    }
    for (const auto& [column, itemId] : colToItems) {
        if (auto* code = dynamic_cast<Code*>(DataItem::findById(itemId))) {
            if (auto registered = CodeRegistry::getCode(code)) {
                auto* chip = new VerticalPaintedCode(scale, style, registered, true);
                chip->initLayout();
                columnHeaderScopes.emplace_back(keep(chip), wxRect(), -1);
            }
        }
        columnIndices.push_back(column);
        if (rows) {
            columnSumScopes.push_back(cell(0, column, -1, true, PaintedCell::SUM));
            columnSumScopes.push_back(cell(-1, -1, -1, false, PaintedCell::SUM_BAND));
        }
        columnBandScopes.push_back(cell(-2, column, -1, false, PaintedCell::COLUMN_BAND));
    }
    if (rows && columns) totalScopes.push_back(cell(0, -1, -1, true, PaintedCell::SUM));
    // The window is empty at this point, so the list holds only the bands until render() adds
    // value cells.
    composeValueScopes();
}

// ---- the window of value cells

wxRect Table::cellWindowAt(const wxPoint& scrollPosition, int slack) const {
    const int columnCount = static_cast<int>(columnIndices.size());
    const int rowCount = static_cast<int>(rowIndices.size());
    if (columnCount == 0 || rowCount == 0 || cellPitch.x <= 0 || cellPitch.y <= 0) return wxRect();
    const wxSize view = valueCanvas->GetSize();
    if (view.x <= 0 || view.y <= 0) return wxRect();
    // What a paint may draw: the view and the labels' overflow beside it.
    const int left = std::max(0, scrollPosition.x - CELL_OVERFLOW);
    const int top = std::max(0, scrollPosition.y);
    const int right = scrollPosition.x + view.x + CELL_OVERFLOW - 1;
    const int bottom = scrollPosition.y + view.y - 1;
    // Integer division rounds towards zero, so a slightly negative edge would otherwise count as
    // column or row 0 and select cells that are out of view.
    if (right < 0 || bottom < 0) return wxRect();
    const int firstColumn = std::max(0, left / cellPitch.x - slack);
    const int lastColumn = std::min(columnCount - 1, right / cellPitch.x + slack);
    // With a pitch of 20, a view 100 high and a scroll position of 45, top is 45 and bottom 144,
    // which gives rows 2 to 7. A slack of 2 makes that rows 0 to 9, if the table has that many.
    const int firstRow = std::max(0, top / cellPitch.y - slack);
    const int lastRow = std::min(rowCount - 1, bottom / cellPitch.y + slack);
    if (firstColumn > lastColumn || firstRow > lastRow) return wxRect();
    return wxRect(firstColumn, firstRow, lastColumn - firstColumn + 1, lastRow - firstRow + 1);
}

// The pitch includes the gap, so multiplying it by the place puts the cell on the crossing of its
// row band and column band.
PaintedScope Table::placeCell(PaintedCell* cell, int columnPlace, int rowPlace) {
    return PaintedScope(cell, wxRect(wxPoint(columnPlace * cellPitch.x, rowPlace * cellPitch.y), cell->getSize()), -1);
}

// Makes the window cover the given position and returns whether it was rebuilt. Cells that drop
// out go to leaving, so the caller can keep them alive until the canvas has new content. With
// always set, the scopes are placed again even if the same cells stay.
bool Table::moveCellWindow(const wxPoint& scrollPosition, bool always,
                           std::vector<std::unique_ptr<Painted>>& leaving) {
    const wxRect needed = cellWindowAt(scrollPosition, 0);
    const bool covered = needed.IsEmpty() ? cellWindow.IsEmpty() : cellWindow.Contains(needed);
    if (covered && !always) return false;
    // Half a view more on every side, so that scrolling moves the window
    // only now and then.
    const wxSize view = valueCanvas->GetSize();
    // One slack serves both directions. A view of 800 by 600 with a pitch of 80 by 24 shows 10
    // columns and 25 rows, so the slack is 25 / 2 = 12; it is never below 2.
    const int slack = cellPitch.x > 0 && cellPitch.y > 0
                          ? std::max(2, std::max(view.x / cellPitch.x, view.y / cellPitch.y) / 2)
                          : 0;
    const wxRect window = needed.IsEmpty() ? wxRect() : cellWindowAt(scrollPosition, slack);
    if (window == cellWindow && !always) return false;

    const double scale = determineScale();
    const ElementStyle style = elementStyle;
    std::vector<std::unique_ptr<PaintedCell>> cells;
    cells.reserve(static_cast<std::size_t>(window.width) * static_cast<std::size_t>(window.height));
    for (int r = window.y; r < window.y + window.height; ++r) {
        for (int c = window.x; c < window.x + window.width; ++c) {
            if (cellWindow.Contains(c, r)) {
                // Cells lie row by row. In an old window starting at column 2 and row 3 with 5
                // columns, the cell at column 6, row 4 has index 1 * 5 + 4 = 9.
                const std::size_t old = static_cast<std::size_t>(r - cellWindow.y) * cellWindow.width + (c - cellWindow.x);
                cells.push_back(std::move(windowCells[old]));
            } else {
                cells.push_back(std::make_unique<PaintedCell>(scale, style, 0, columnIndices[c], rowIndices[r],
                                                              &labelProvider, &toolTipProvider, PaintedCell::VALUE));
                // A new cell needs its size before placeCell() reads it below; reused cells
                // already have theirs.
                cells.back()->render(scale, style);
            }
        }
    }
    // Reused cells were moved out and left null pointers behind, so only those outside the new
    // window remain here.
    for (auto& cell : windowCells)
        if (cell) leaving.emplace_back(std::move(cell));
    // Cells and window have to change together before composeValueScopes(), which walks the window
    // and takes the cells in the same order.
    windowCells = std::move(cells);
    cellWindow = window;
    composeValueScopes();
    return true;
}

void Table::composeValueScopes() {
    // Per row its value cells and its band, then the column bands.
    valueScopes.clear();
    valueScopes.reserve(rowBandScopes.size() + columnBandScopes.size() + windowCells.size());
    // Runs through windowCells across all rows, which works because moveCellWindow() stores them
    // in the order of these loops.
    std::size_t next = 0;
    for (std::size_t r = 0; r < rowBandScopes.size(); ++r) {
        const int row = static_cast<int>(r);
        if (row >= cellWindow.y && row < cellWindow.y + cellWindow.height) {
            for (int c = cellWindow.x; c < cellWindow.x + cellWindow.width; ++c)
                valueScopes.push_back(placeCell(windowCells[next++].get(), c, row));
        }
        valueScopes.push_back(rowBandScopes[r]);
    }
    valueScopes.insert(valueScopes.end(), columnBandScopes.begin(), columnBandScopes.end());
}

void Table::showCellsAt(const wxPoint& scrollPosition) {
    // Lives until the end of the method, so the cells that left are destroyed only after the
    // canvas has received its new scopes.
    std::vector<std::unique_ptr<Painted>> leaving;
    if (!moveCellWindow(scrollPosition, false, leaving)) return;
    // The cells that stay are where they were and the new ones lie outside
    // what was shown: the kept pixels stay right.
    valueCanvas->replaceShownContent(valueScopes);
}

// Measures and places everything in order of dependence: header chips first, then the bands that
// span them, the pitch taken from the bands, the value cells and the sums. Only then are the
// remaining canvases refilled and the old painted objects released. The scroll bars come last, so
// that the chip that was in front before stays there if it still exists.
void Table::render() {
    const double scale = determineScale();
    const ElementStyle style = elementStyle;
    const int gap = cellGap ? *cellGap : 0;

    // Places header chips one after the other along an axis and finds where
    // the chip that was first visible before went.
    auto placeHeaders = [&](VnCanvas* canvas, PaintedScopeList& scopes, bool vertical, int& newPosition) {
        bool found = false;
        // Still reads the canvas's old content, which is why the previous painted objects must be
        // alive. The new chips are different objects, so they are matched by id.
        const PaintedScope remembered = canvas->findNearestAtPos(canvas->getScrollPos());
        const int rememberedId = remembered.isEmpty() ? -1 : remembered.getPainted()->getId();
        int along = 0;
        for (PaintedScope& scope : scopes) {
            Painted* chip = scope.getPainted();
            chip->render(scale, style);
            const wxSize size = chip->getSize();
            scope.setRect(vertical ? wxRect(wxPoint(0, along), size) : wxRect(wxPoint(along, 0), size));
            if (!found && chip->getId() == rememberedId) {
                found = true;
                const wxPoint client = canvas->virtualToClientPos(remembered.getRect().GetTopLeft());
                const int oldLength = vertical ? remembered.getRect().height : remembered.getRect().width;
                const int newLength = vertical ? size.y : size.x;
                const int offset = oldLength > 0 ? (vertical ? client.y : client.x) / oldLength * newLength : 0;
                newPosition = along - offset;
            }
            along += (vertical ? size.y : size.x) + gap;
        }
        return found;
    };
    int newV = 0, newH = 0;
    const bool keepRow = !rowHeaderScopes.empty() && placeHeaders(rowHeaderCanvas, rowHeaderScopes, true, newV);
    const bool keepColumn = placeHeaders(columnHeaderCanvas, columnHeaderScopes, false, newH);
    // Both header canvases are refilled first because the scroll sizes read next determine how far
    // the bands reach.
    columnHeaderCanvas->clearAndBulkInsert(columnHeaderScopes);
    rowHeaderCanvas->clearAndBulkInsert(rowHeaderScopes);

    const int bandHeight = rowHeaderCanvas->getScrollSize().y;
    const int bandWidth = columnHeaderCanvas->getScrollSize().x;
    int xb = 0, yb = 0;
    for (PaintedScope& scope : columnBandScopes) {
        PaintedCell* cell = cellOf(scope);
        cell->setHeight(bandHeight);
        cell->render(scale, style);
        scope.setRect(wxRect(wxPoint(xb, 0), cell->getSize()));
        xb += cell->getSize().x + gap;
    }
    for (PaintedScope& scope : rowBandScopes) {
        PaintedCell* cell = cellOf(scope);
        cell->setWidth(bandWidth);
        cell->render(scale, style);
        scope.setRect(wxRect(wxPoint(0, yb), cell->getSize()));
        yb += cell->getSize().y + gap;
    }
    // A value cell is as wide as a column band and as high as a row band;
    // cells follow each other with the gap between them.
    cellPitch = wxSize(columnBandScopes.empty() ? 0 : columnBandScopes.front().getRect().width + gap,
                       rowBandScopes.empty() ? 0 : rowBandScopes.front().getRect().height + gap);
    // Cells kept from before need the current scale and style too; moveCellWindow() renders only
    // those it creates.
    for (auto& cell : windowCells) cell->render(scale, style);
    std::vector<std::unique_ptr<Painted>> leaving;
    // Forced, because the pitch may have changed and the scopes then need new positions even if
    // the window covers the same cells.
    moveCellWindow(valueCanvas->getScrollPos(), true, leaving);

    // Sums run along one axis; their bands span the other one.
    auto placeSums = [&](VnCanvas* canvas, PaintedScopeList& scopes, bool vertical) {
        const int span = vertical ? canvas->getScrollSize().x : canvas->getScrollSize().y;
        int sumAt = 0, bandAt = 0;
        for (PaintedScope& scope : scopes) {
            PaintedCell* cell = cellOf(scope);
            // Separate counters let a sum and its band share a position. With heights of 20 and a
            // gap of 2, the first pair lies at 0 and the second at 22, not at 22 and 44.
            int& at = cell->getType() == PaintedCell::SUM_BAND ? bandAt : sumAt;
            if (cell->getType() == PaintedCell::SUM_BAND) {
                if (vertical)
                    cell->setWidth(span);
                else
                    cell->setHeight(span);
            }
            cell->render(scale, style);
            const wxSize size = cell->getSize();
            scope.setRect(vertical ? wxRect(wxPoint(0, at), size) : wxRect(wxPoint(at, 0), size));
            at += (vertical ? size.y : size.x) + gap;
        }
    };
    placeSums(columnSumCanvas, columnSumScopes, false);
    placeSums(rowSumCanvas, rowSumScopes, true);
    for (PaintedScope& scope : totalScopes) {
        scope.getPainted()->render(scale, style);
        scope.setRect(wxRect(wxPoint(0, 0), scope.getPainted()->getSize()));
    }

    valueCanvas->clearAndBulkInsert(valueScopes);
    columnSumCanvas->clearAndBulkInsert(columnSumScopes);
    rowSumCanvas->clearAndBulkInsert(rowSumScopes);
    totalCanvas->clearAndBulkInsert(totalScopes);
    // Only now does no canvas refer to the previous generation any more; releasing it earlier
    // would leave dangling pointers in their scopes.
    previousPainted.clear();
    leaving.clear();

    if (keepRow) vScrollBar->setScrollPosition(newV, 0);
    if (keepColumn) hScrollBar->setScrollPosition(newH, 0);
    vScrollBar->Refresh();
    hScrollBar->Refresh();
}

void Table::renderAndRefresh() {
    render();
    Refresh();
}

void Table::updateSizes() {
    // Limits only the height, as -1 leaves the width free. Label and canvas are each checked, so
    // the call does nothing for one that is null.
    if (colAggregationLabel) colAggregationLabel->SetMaxSize(wxSize(-1, basedOn(HEADER_HEIGHT)));
    if (valueCanvas) render();
}

// ---- scrolling

wxSize Table::getScrollViewSize() {
    // The headers set the measure for the whole table: the width comes from the column header and
    // the height from the row header.
    return wxSize(columnHeaderCanvas->getScrollViewSize().x, rowHeaderCanvas->getScrollViewSize().y);
}

wxSize Table::getScrollSize() {
    return wxSize(columnHeaderCanvas->getScrollSize().x, rowHeaderCanvas->getScrollSize().y);
}

void Table::scroll(int position) { vScrollBar->setScrollPosition(position, 0); }

void Table::hscroll(const int& position) { hScrollBar->setScrollPosition(position, 0); }

void Table::onVScrollEvent(wxScrollEvent& event) {
    const int position = event.GetPosition();
    // Comes before the scrolling, so that the cells for the new position are in place when the
    // canvas moves there. The horizontal position stays as it is.
    showCellsAt(wxPoint(valueCanvas->getScrollPos().x, position));
    rowHeaderCanvas->scroll(position);
    valueCanvas->scroll(position);
    rowSumCanvas->scroll(position);
    // The content moved under a mouse that may have stood still, so the hovered row and column are
    // determined again.
    syncHovers();
    refreshValueAndAggCanvas();
    paintAtOnce({rowHeaderCanvas, valueCanvas, rowSumCanvas});
}

void Table::onHScrollEvent(wxScrollEvent& event) {
    const int position = event.GetPosition();
    showCellsAt(wxPoint(position, valueCanvas->getScrollPos().y));
    columnHeaderCanvas->hscroll(position);
    valueCanvas->hscroll(position);
    columnSumCanvas->hscroll(position);
    syncHovers();
    refreshValueAndAggCanvas();
    paintAtOnce({columnHeaderCanvas, valueCanvas, columnSumCanvas});
}

void Table::refreshValueAndAggCanvas() {
    valueCanvas->showChanges();
    columnSumCanvas->showChanges();
    rowSumCanvas->showChanges();
}

// ---- hover cross

SlotResult Table::onMouseMoved(VnCanvasActionSlotData data) {
    syncHovers(data.sender);
    return NEXT_SLOT;
}

SlotResult Table::onCanvasLeft(VnCanvasActionSlotData) {
    valueCanvas->unsetHover();
    rowSumCanvas->unsetHover();
    columnSumCanvas->unsetHover();
    refreshValueAndAggCanvas();
    return NEXT_SLOT;
}

// Carries the hover from the canvas under the mouse to the other two. Their old hovers are removed
// first, since the mouse may have left a row or column. For any other source, such as a header,
// the hovers stay and only pending changes are shown.
void Table::syncHovers(const VnCanvasActionObserveable* source) {
    if (source == valueCanvas) {
        columnSumCanvas->unsetHover();
        rowSumCanvas->unsetHover();
        for (const PaintedScope& scope : valueCanvas->getHoveredScopes()) {
            // Bands and sums share their offsets along an axis, so the x of a column band finds
            // the matching column sum and the y of a row band the matching row sum.
            if (isCellOfType(scope, PaintedCell::COLUMN_BAND))
                columnSumCanvas->setHover(wxPoint(scope.getRect().x, 0), -1);
            else if (isCellOfType(scope, PaintedCell::ROW_BAND))
                rowSumCanvas->setHover(wxPoint(0, scope.getRect().y), -1);
        }
    } else if (source == columnSumCanvas) {
        rowSumCanvas->unsetHover();
        valueCanvas->unsetHover();
        // The last argument of setHover() equals the z that createScopes() gave the wanted band:
        // -2 picks the column band here, and -1 in the branch below picks the row band.
        for (const PaintedScope& scope : columnSumCanvas->getHoveredScopes())
            if (isCellOfType(scope, PaintedCell::SUM_BAND)) valueCanvas->setHover(wxPoint(scope.getRect().x, 0), -2);
    } else if (source == rowSumCanvas) {
        columnSumCanvas->unsetHover();
        valueCanvas->unsetHover();
        for (const PaintedScope& scope : rowSumCanvas->getHoveredScopes())
            if (isCellOfType(scope, PaintedCell::SUM_BAND)) valueCanvas->setHover(wxPoint(0, scope.getRect().y), -1);
    }
    refreshValueAndAggCanvas();
}

// For changes without a mouse event, such as scrolling. It takes the canvas under the pointer as
// the source; if the pointer is over none of the three, the hovers stay untouched.
void Table::syncHovers() {
    const wxPoint mouse = wxGetMousePosition();
    for (VnCanvas* canvas : {valueCanvas, rowSumCanvas, columnSumCanvas}) {
        if (canvas->GetScreenRect().Contains(mouse)) {
            syncHovers(canvas);
            return;
        }
    }
}
