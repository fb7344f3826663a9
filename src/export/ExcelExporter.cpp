/*
 * Exports a code table as an XLSX workbook with two sheets, one of figures and one of coded
 * passages and comments. ExcelExporter opens the workbook, gives both sheet writers the same
 * TableData and collects errors and warnings. TableDataSheetWriter::write() walks the grid and
 * calls writeCellData() and writeAggregationCell(), which the two derived writers fill in
 * differently. The table is turned on its side: codes, the columns of the data, become sheet rows,
 * and the data's rows become sheet columns. The workbook is closed last and moved to the target
 * only if no error was recorded.
 */
#include "export/ExcelExporter.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>

#include "PreferenceManager.h"
#include "data/Code.h"
#include "data/DataItem.h"
#include "data/DocumentRegistry.h"
#include "data/Memo.h"
#include "data/Memoable.h"
#include "data/Passage.h"
#include "data/Project.h"
#include "data/Text.h"
#include "export/ExportUtils.h"
#include "filters/TableFilterData.h"
#include "statistics/FrequenceAbsoluteData.h"
#include "statistics/TableData.h"
#include "utils/Converter.h"

namespace {

const int BORDER_COLOUR = 0xC0C0C0;
const int HIGHLIGHT = 0xFFFCCE;  // RGB(255, 252, 206)
const int SUM_BACKGROUND = 0xEEEEEE;
const int SUM_FONT = 0x8C8C8C;

// Gives an empty string as long as no language preferences are loaded, so labels go blank instead
// of failing.
wxString uiText(const char* key) { return languagePrefs ? languagePrefs->GetPref(key) : wxString(); }

std::string uiUtf8(const char* key) { return Converter::wxstr2str(uiText(key)); }

const std::map<Calculation, const char*> CALC_PARAMETER_LABELS = {
    {Calculation::ABSOLUTE_FREQUENCIES, "CALCULATION_FREQUENCY_ABSOLUTE"},
    {Calculation::PERCENTAGES_PER_TEXT, "CALCULATION_PERCENTAGES_PER_TEXT"},
    {Calculation::PERCENTAGES_PER_CODE, "CALCULATION_PERCENTAGES_PER_CODE"},
    {Calculation::OCCURRENCE_PER_TEXT, "CALCULATION_OCCURENCE_PER_TEXT"},
    {Calculation::INTERSECTIONS, "CALCULATION_INTERSECTION"},
};

// The first key labels the extra column at the right, the second the extra row at the bottom. Keys
// with ROW go with the column, since each of its cells sums up one sheet row. Intersections have
// codes on both axes and use one text for both.
const std::map<Calculation, std::pair<const char*, const char*>> CALC_AGGREGATION_LABELS = {
    {Calculation::ABSOLUTE_FREQUENCIES,
     {"CALCULATION_FREQUENCY_ABSOLUTE_AGGREGATION_ROW", "CALCULATION_FREQUENCY_ABSOLUTE_AGGREGATION_COL"}},
    {Calculation::PERCENTAGES_PER_TEXT,
     {"CALCULATION_PERCENTAGES_PER_TEXT_AGGREGATION_ROW", "CALCULATION_PERCENTAGES_PER_TEXT_AGGREGATION_COL"}},
    {Calculation::PERCENTAGES_PER_CODE,
     {"CALCULATION_PERCENTAGES_PER_CODE_AGGREGATION_ROW", "CALCULATION_PERCENTAGES_PER_CODE_AGGREGATION_COL"}},
    {Calculation::OCCURRENCE_PER_TEXT, {"CALCULATION_OCCURENCE_AGG_ROW", "CALCULATION_OCCURENCE_AGG_COL"}},
    {Calculation::INTERSECTIONS, {"CALCULATION_INTERSECTION_AGG", "CALCULATION_INTERSECTION_AGG"}},
};

const char* lookup(const std::map<Calculation, const char*>& table, Calculation c) {
    auto it = table.find(c);
    return it == table.end() ? "" : it->second;
}

std::pair<const char*, const char*> aggregationKeys(Calculation c) {
    auto it = CALC_AGGREGATION_LABELS.find(c);
    return it == CALC_AGGREGATION_LABELS.end() ? std::pair<const char*, const char*>("", "") : it->second;
}

// The cast passes a null through and also gives null for an item that is no Memoable, so callers
// have to expect null.
Memoable* memoableById(int id) { return dynamic_cast<Memoable*>(DataItem::findById(id)); }

std::string memoContent(Memoable* item) {
    if (!item) return std::string();
    const auto memo = item->getMemo();
    return memo ? Converter::wstr2str(memo->getContent()) : std::string();
}

// At most the given number of bytes, ending on a whole UTF-8 character.
std::string cutUtf8(const std::string& text, size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    // The text is longer than maxBytes here, so text[end] exists. A continuation byte at the cut
    // means that a character would be split, and the cut moves back to its first byte. For "abcé",
    // 5 bytes, and a limit of 4, text[4] is the second byte of é, so end becomes 3 and "abc"
    // remains.
    size_t end = maxBytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

}  // namespace

// --- TableDataSheetWriter ------------------------------------------------------

TableDataSheetWriter::TableDataSheetWriter(const wxString& name, lxw_workbook* workbook, TableData* data)
    : ExcelSheetWriter(workbook, name),
      data(data),
      headerRowCount(data->getCalculation() == Calculation::INTERSECTIONS ? 2 : 1),
      calculation(data->getCalculation()) {
    // The data is kept as a plain pointer and has to outlive the writer. An intersection table has
    // a second header row, which writeHeaderRow() fills with the code colours.
    calculationLabel = uiText(lookup(CALC_PARAMETER_LABELS, calculation));
    const bool aggregated = data->isAggregationByCodes();
    aggregationLabel = uiText(aggregated ? "CALCULATION_AGGREGATION_ON" : "CALCULATION_AGGREGATION_OFF");
    aggregationDetails =
        uiText(aggregated ? "CALCULATION_AGGREGATION_ON_DETAILS" : "CALCULATION_AGGREGATION_OFF_DETAILS");

    const int thin = LXW_BORDER_THIN;
    valueCell = CellFormatBuilder()
                    .alignHorizontal(LXW_ALIGN_CENTER)
                    .alignVertical(LXW_ALIGN_VERTICAL_CENTER)
                    .wrapText()
                    .build(workbook);
    itemHeader = CellFormatBuilder().alignHorizontal(LXW_ALIGN_CENTER).rotation(90).bold().build(workbook);
    passageCell = CellFormatBuilder().fontSize(8).wrapText().alignVertical(LXW_ALIGN_VERTICAL_TOP).build(workbook);
    highlightCell = CellFormatBuilder()
                        .alignHorizontal(LXW_ALIGN_CENTER)
                        .alignVertical(LXW_ALIGN_VERTICAL_CENTER)
                        .wrapText()
                        .border(BORDER_COLOUR, thin)
                        .bgColor(HIGHLIGHT)
                        .build(workbook);
    highlightPassage = CellFormatBuilder()
                           .fontSize(8)
                           .wrapText()
                           .alignVertical(LXW_ALIGN_VERTICAL_TOP)
                           .border(BORDER_COLOUR, thin)
                           .bgColor(HIGHLIGHT)
                           .build(workbook);
    highlightHeader = CellFormatBuilder()
                          .bgColor(HIGHLIGHT)
                          .alignHorizontal(LXW_ALIGN_CENTER)
                          .rotation(90)
                          .border(BORDER_COLOUR, thin)
                          .build(workbook);
    sumCell = CellFormatBuilder()
                  .bgColor(SUM_BACKGROUND)
                  .border(BORDER_COLOUR, thin)
                  .alignHorizontal(LXW_ALIGN_CENTER)
                  .alignVertical(LXW_ALIGN_VERTICAL_CENTER)
                  .fontColor(SUM_FONT)
                  .build(workbook);
    codeHeader = CellFormatBuilder()
                     .alignHorizontal(LXW_ALIGN_CENTER)
                     .rotation(90)
                     .fontColor(0xFFFFFF)
                     .bgColor(0x5F5E5F)
                     .rightBorder(0x474747, thin)
                     .build(workbook);
    sumRowLabelFormat = CellFormatBuilder()
                            .bgColor(SUM_BACKGROUND)
                            .border(BORDER_COLOUR, thin)
                            .alignVertical(LXW_ALIGN_VERTICAL_CENTER)
                            .build(workbook);
    sumColumnHeaderFormat = CellFormatBuilder()
                                .alignHorizontal(LXW_ALIGN_CENTER)
                                .rotation(90)
                                .bgColor(SUM_BACKGROUND)
                                .border(BORDER_COLOUR, thin)
                                .build(workbook);
    // The percent number format multiplies by 100 for display, so cells using it need fractions:
    // 0.375 shows as 37.50%.
    percentSum = CellFormatBuilder()
                     .fontSize(10)
                     .fontColor(SUM_FONT)
                     .bgColor(SUM_BACKGROUND)
                     .border(BORDER_COLOUR, thin)
                     .alignHorizontal(LXW_ALIGN_CENTER)
                     .alignVertical(LXW_ALIGN_VERTICAL_CENTER)
                     .numFormat("0.00%")
                     .build(workbook);
    percentValue = CellFormatBuilder()
                       .fontSize(10)
                       .alignHorizontal(LXW_ALIGN_CENTER)
                       .alignVertical(LXW_ALIGN_VERTICAL_CENTER)
                       .numFormat("0.00%")
                       .build(workbook);
    placeholder = CellFormatBuilder()
                      .bgColor(0xDDDDDD)
                      .alignHorizontal(LXW_ALIGN_LEFT)
                      .alignVertical(LXW_ALIGN_VERTICAL_CENTER)
                      .rotation(90)
                      .build(workbook);
}

// The calculation decides on the percent formats for the whole table, in step with the division by
// 100 in the basic sheet's writeCellData().
lxw_format* TableDataSheetWriter::getCellFormat(bool sum) const {
    if (calculation == Calculation::PERCENTAGES_PER_TEXT || calculation == Calculation::PERCENTAGES_PER_CODE)
        return sum ? percentSum : percentValue;
    return sum ? sumCell : valueCell;
}

void TableDataSheetWriter::writeViewParamCell() const {
    const wxString text =
        viewParameterPrefix + calculationLabel + "\n\n" + aggregationLabel + "\n(" + aggregationDetails + ")";
    // Covers columns 0 and 1 over the header rows: A1:B1 with one header row, A1:B2 with two.
    LibXlsxFacade::mergeCells(worksheet, 0, 0, headerRowCount - 1, 1, Converter::wxstr2str(text), valueCell);
}

// The row argument is an index into the data's rows and becomes sheet column row + 2, as columns 0
// and 1 are taken by the codes. Sheet row 1 is a low strip in the code's colour; each call sets
// its height to the same value again.
void TableDataSheetWriter::writeHeaderRow(const std::string& title, int row, Code* code) const {
    LibXlsxFacade::writeString(worksheet, 0, row + 2, " " + title, codeHeader);
    LibXlsxFacade::writeString(worksheet, 1, row + 2, "", getCodeColorFormat(code));
    LibXlsxFacade::setRow(worksheet, 1, 5, nullptr);
}

// Marks a code whose parent is not in the table. The parent gets one "..." row ahead of its first
// listed child, and each such child gets a cell comment with its path. Returns true only if a row
// was inserted; the caller then has to move its row index on by one.
bool TableDataSheetWriter::considerPlaceholderRow(std::set<int>& placeholders, int rows, int sheetRow, Code* code) {
    if (code->getDepth() <= 1) return false;
    const auto parent = code->getParent().lock();
    if (!parent || data->getItemsToCol().count(parent->getId())) return false;
    bool added = false;
    if (!placeholders.count(parent->getId())) {
        placeholders.insert(parent->getId());
        LibXlsxFacade::mergeCells(worksheet, headerRowCount + sheetRow, 0, headerRowCount + sheetRow, rows + 3, "...",
                                  placeholder);
        added = true;
    }
    lxw_comment_options options{};
    options.color = 0xFFFFFF;
    // The comment belongs to the code's own row, which is one lower if the placeholder was just
    // inserted. With one header row and sheetRow 3, the placeholder takes sheet row 4 and the
    // comment goes to row 5, where the caller writes the code after its increment.
    LibXlsxFacade::writeComment(worksheet, headerRowCount + sheetRow + (added ? 1 : 0), 1,
                                Converter::wstr2str(code->getPath()), &options);
    return added;
}

void TableDataSheetWriter::write() {
    const int H = headerRowCount;
    // N is the number of data rows and fixes the column layout: 0 and 1 for the code, 2 to N + 1
    // for values, N + 2 without a value, N + 3 for the sum. With N = 3 the values stand in columns
    // 2 to 4 and the sums in 6.
    const int N = static_cast<int>(data->getRowToItems().size());
    const auto project = Project::getActiveProject();
    const std::list<boost::shared_ptr<Code>> codes = project ? project->getCodes() : std::list<boost::shared_ptr<Code>>();
    worksheet_freeze_panes(worksheet, static_cast<lxw_row_t>(H), 2);
    writeViewParamCell();

    const std::map<int, int>& itemsToCol = data->getItemsToCol();
    int i = 0;
    std::set<int> placeholders;
    Code* longest = nullptr;
    int longestTitle = 0;
    bool firstRow = true;
    bool listed = false;
    // Rows follow the order of the project's codes, not that of the data columns; the map gives
    // the data column for a code's id. Codes missing from it are passed over and use up no row.
    for (const auto& code : codes) {
        auto column = itemsToCol.find(code->getId());
        if (column == itemsToCol.end()) continue;
        listed = true;
        // The placeholder pushes the code down, so i has to move before the code's cells are
        // written.
        if (considerPlaceholderRow(placeholders, N, i, code.get())) ++i;
        writeCodeColumn(i, H, code.get());
        LibXlsxFacade::setRowPxl(worksheet, H + i, getCellRowHeightPixels(), nullptr);
        if (!longest || longest->getName().size() < code->getName().size()) longest = code.get();
        const int c = column->second;
        // N + 1 is only a sheet position here and leads to column N + 3; the type tells the writer
        // that no data row is meant.
        writeCellData(c, i, N + 1, AggregationType::COLUMN_SUM);
        for (int j = 0; j < N; ++j) {
            // The headers are written once, along with the first listed code. The longest title
            // met on the way is needed right after this row to set the header's size.
            if (firstRow) {
                auto* item = memoableById(data->getRowItem(j));
                const std::string title = item ? Converter::wstr2str(item->getTitle()) : std::string();
                if (isIntersection()) {
                    writeHeaderRow(title, j, dynamic_cast<Code*>(item));
                } else {
                    LibXlsxFacade::writeString(worksheet, 0, j + 2, " " + title, itemHeader);
                }
                longestTitle = std::max(longestTitle, static_cast<int>(title.size()));
            }
            writeCellData(c, i, j, AggregationType::VALUE);
        }
        if (firstRow) {
            adjustHeaderRowDimensions(longestTitle, std::max(30, static_cast<int>(sumColumnHeader.length())));
            firstRow = false;
        }
        ++i;
    }
    // Leaves one blank row above the aggregation row. After five code rows i goes from 5 to 6, and
    // with one header row the aggregation lands in sheet row 7, while the codes end in row 5.
    if (listed) {
        ++i;
    } else if (codes.empty()) {
        i = 1;
    }
    writeAggregationCell(N + 1, i);

    const int minimumWidth = static_cast<int>(std::max(
        {calculationLabel.length(), aggregationLabel.length(), sumRowLabel.length()}));
    adjustCodeColumnDimensions(longest, minimumWidth);
    // With N = 0 the range would run backwards, from 2 to 1.
    if (N > 0) LibXlsxFacade::setColumn(worksheet, 2, N + 1, getCellColumnWidth(), nullptr);
}

// --- Basic sheet ---------------------------------------------------------------

TableDataBasicSheetWriter::TableDataBasicSheetWriter(lxw_workbook* workbook, const wxString& name, TableData* data)
    : TableDataSheetWriter(name, workbook, data) {
    const auto keys = aggregationKeys(calculation);
    sumColumnHeader = " " + uiText(keys.first);
    sumRowLabel = uiText(keys.second);
}

void TableDataBasicSheetWriter::writeCellData(int column, int sheetRow, int row, AggregationType type) {
    // In the data, index -1 stands for the aggregate: column -1 with row j belongs to data row j,
    // column c with row -1 to data column c, and -1 twice is the total. Only the lookup keys
    // change; the sheet position still comes from the row argument.
    int keyColumn = column;
    int keyRow = row;
    switch (type) {
        case AggregationType::ROW_SUM: keyColumn = -1; break;
        case AggregationType::COLUMN_SUM: keyRow = -1; break;
        case AggregationType::TOTAL:
            keyColumn = -1;
            keyRow = -1;
            break;
        case AggregationType::VALUE: break;
    }
    const int sheetRowIndex = headerRowCount + sheetRow;
    const int sheetColumn = row + 2;
    const bool sum = type != AggregationType::VALUE;
    const BaseTypeDataEntry* entry = data->find(keyColumn, keyRow);
    // The dash keeps a pair without an entry apart from a stored zero, which is written as a
    // number.
    if (!entry) {
        LibXlsxFacade::writeString(worksheet, sheetRowIndex, sheetColumn, "-", sum ? sumCell : valueCell);
        return;
    }
    lxw_format* format = getCellFormat(sum);
    switch (entry->type) {
        case BaseTypeDataEntry::REAL: {
            double value = entry->doubleValue;
            // Percentages are stored as 37.5 but the cell format expects 0.375.
            if (calculation == Calculation::PERCENTAGES_PER_TEXT || calculation == Calculation::PERCENTAGES_PER_CODE)
                value /= 100.0;
            LibXlsxFacade::writeNumber(worksheet, sheetRowIndex, sheetColumn, value, format);
            break;
        }
        case BaseTypeDataEntry::BOOL:
            LibXlsxFacade::writeString(worksheet, sheetRowIndex, sheetColumn,
                                       uiUtf8(entry->boolValue ? "YES" : "NO"), format);
            break;
        case BaseTypeDataEntry::INTEGER:
            LibXlsxFacade::writeNumber(worksheet, sheetRowIndex, sheetColumn, entry->intValue, format);
            break;
        default: break;
    }
}

// The first argument is N + 1, so N is recovered first. The total goes to column N + 3, below the
// sums of the codes, and the row sums go to columns 2 to N + 1.
void TableDataBasicSheetWriter::writeAggregationCell(int rowsPlusOne, int sheetRow) {
    const int N = rowsPlusOne - 1;
    const int S = headerRowCount + sheetRow;
    LibXlsxFacade::writeWxString(worksheet, 0, N + 3, sumColumnHeader, sumColumnHeaderFormat);
    LibXlsxFacade::writeWxString(worksheet, S, 1, sumRowLabel, sumRowLabelFormat);
    writeCellData(-1, sheetRow, N + 1, AggregationType::TOTAL);
    for (int j = 0; j < N; ++j) writeCellData(-1, sheetRow, j, AggregationType::ROW_SUM);
}

// --- Passage sheet -------------------------------------------------------------

TableDataPassageSheetWriter::TableDataPassageSheetWriter(lxw_workbook* workbook, wxString name, TableData* data)
    : TableDataSheetWriter(name, workbook, data) {
    // The outer column and row hold comments in this sheet, not sums, and are labelled
    // accordingly.
    sumColumnHeader = " " + uiText("CODE_COMMENT");
    sumRowLabel = uiText("TEXTCOMMENT_LABEL");
    viewParameterPrefix = uiText("CALCULATION_FREQUENCY_ABSOLUTE_AGGREGATION_COL_SHORT") + ":\n";
}

void TableDataPassageSheetWriter::writeCellData(int column, int sheetRow, int row, AggregationType type) {
    const int sheetRowIndex = headerRowCount + sheetRow;
    const int sheetColumn = row + 2;
    switch (type) {
        case AggregationType::VALUE: {
            const std::string text = ExportUtils::combinePassages(data->getPassages(column, row));
            // An overlong text is still written, cut to the limit. The comment marks the cell
            // itself, and the warning reaches ExcelExporter through getWarnings().
            if (text.size() <= MAX_CELL_BYTES) {
                LibXlsxFacade::writeString(worksheet, sheetRowIndex, sheetColumn, text, passageCell);
                break;
            }
            LibXlsxFacade::writeString(worksheet, sheetRowIndex, sheetColumn, cutUtf8(text, MAX_CELL_BYTES),
                                       passageCell);
            lxw_comment_options options{};
            options.color = 0xFF6600;
            LibXlsxFacade::writeComment(worksheet, sheetRowIndex, sheetColumn, uiUtf8("EXCEL_OVERLENGTH_COMMENT"),
                                        &options);
            warnings.insert(uiUtf8("EXCEL_OVERLENGTH_WARN"));
            break;
        }
        // The sum position at the end of a code's row takes the code's memo; a code without one
        // gets an empty cell that keeps the highlight.
        case AggregationType::COLUMN_SUM:
            LibXlsxFacade::writeString(worksheet, sheetRowIndex, sheetColumn,
                                       memoContent(memoableById(data->getColItem(column))), highlightPassage);
            break;
        case AggregationType::ROW_SUM:
            LibXlsxFacade::writeString(worksheet, sheetRowIndex, sheetColumn,
                                       memoContent(memoableById(data->getRowItem(row))), highlightPassage);
            break;
        case AggregationType::TOTAL: break;
    }
}

void TableDataPassageSheetWriter::writeAggregationCell(int rowsPlusOne, int sheetRow) {
    const int N = rowsPlusOne - 1;
    const int S = headerRowCount + sheetRow;
    LibXlsxFacade::writeWxString(worksheet, 0, N + 3, sumColumnHeader, highlightHeader);
    LibXlsxFacade::setColumn(worksheet, N + 3, N + 3, 18, nullptr);
    // An intersection table has two header rows, so the second needs its own cell in this column.
    // It gets no bottom row of comments, and returning here skips both its label and its cells.
    if (isIntersection()) {
        LibXlsxFacade::writeString(worksheet, 1, N + 3, "", highlightHeader);
        return;
    }
    LibXlsxFacade::writeWxString(worksheet, S, 1, sumRowLabel, highlightCell);
    for (int j = 0; j < N; ++j) writeCellData(-1, sheetRow, j, AggregationType::ROW_SUM);
    LibXlsxFacade::setRowPxl(worksheet, S, 50, nullptr);
}

// --- ExcelExporter -------------------------------------------------------------

TableData* ExcelExporter::createGlobalData() {
    // The caller takes ownership of the result. The filter is filled from the project itself, so
    // the exporter's tableData has no influence on it.
    auto* data = new FrequenceAbsoluteData();
    data->setAggregationByCodes(false);
    TableFilterData filter;
    filter.setCodes(project->getCodes());
    filter.setTexts(DocumentRegistry::getAllTexts(project));
    filter.withSubcodes = true;
    data->calculateCells(filter);
    return data;
}

// A library error in one sheet is recorded and not passed on, so the next sheet and the closing of
// the workbook still follow. Warnings gathered before the error are kept.
void ExcelExporter::write(TableDataSheetWriter& writer) {
    try {
        writer.write();
    } catch (const LibXlsxException& e) {
        errors.insert(lxw_strerror(e.error));
    }
    for (const std::string& warning : writer.getWarnings()) warnings.insert(warning);
}

void ExcelExporter::doExport(const std::string& path, ExcelExportType type) {
    // The library writes its file directly; it goes to a new file beside the
    // target, which replaces the target only once it is complete.
    const std::string partPath = path + ".part";
    lxw_workbook* workbook = workbook_new(partPath.c_str());
    if (!workbook) {
        errors.insert(lxw_strerror(LXW_ERROR_CREATING_XLSX_FILE));
        return;
    }
    if (type == ExcelExportType::DISTRIBUTION) {
        // Declared ahead of the writers and so destroyed after them, as they use the data through
        // a plain pointer.
        std::unique_ptr<TableData> data(createGlobalData());
        TableDataBasicSheetWriter basic(workbook, uiText("EXCEL_DIST_SHEET"), data.get());
        write(basic);
        TableDataPassageSheetWriter passages(workbook, uiText("EXCEL_CODING_SHEET"), data.get());
        write(passages);
    } else if (type == ExcelExportType::CURRENT_VIEW) {
        // The pointer may be null and is tested first. A refused table records an error, which
        // makes the check after closing remove the part file.
        if (tableData && tableData->size() > 0 && tableData->getCalculationType() != 0) {
            TableDataBasicSheetWriter basic(workbook, uiText("EXCEL_CURRENT_VIEW_SHEET_NUMBER"), tableData);
            write(basic);
            TableDataPassageSheetWriter passages(workbook, uiText("EXCEL_CURRENT_VIEW_SHEET_TEXT"), tableData);
            write(passages);
        } else {
            errors.insert(uiUtf8("EXCEL_INVALID_TABLE"));
        }
    }
    // Closing is done even after a failed sheet, because the library puts its file together and
    // releases the workbook at that point.
    try {
        LibXlsxFacade::closeWorkbook(workbook);
    } catch (const LibXlsxException& e) {
        errors.insert(lxw_strerror(e.error));
        std::remove(partPath.c_str());
        return;
    }
    // A workbook without its table replaces nothing.
    if (!errors.empty()) {
        std::remove(partPath.c_str());
        return;
    }
    // Part file and target share a directory, so the rename does not have to cross file systems.
    // If it fails, the part file is removed and an error recorded.
    if (std::rename(partPath.c_str(), path.c_str()) != 0) {
        errors.insert(lxw_strerror(LXW_ERROR_CREATING_XLSX_FILE));
        std::remove(partPath.c_str());
    }
}
