#pragma once
// The statistics tables as XLSX workbooks of two sheets: the numbers of each
// cell (counts, percentages or yes/no, with sums and the total) and the text
// behind each cell (the coded passages, with the memos of codes and rows).
// Codes are sheet rows in code tree order, the table's row items sheet
// columns. Errors and warnings are collected, not raised.
#include <boost/shared_ptr.hpp>
#include <wx/string.h>

#include <set>
#include <string>

#include "data/Calculation.h"
#include "export/LibXlsxFacade.h"

class Code;
class Project;
class TableData;

enum class ExcelExportType : int {
    // Absolute frequencies of every code in every text, computed afresh.
    DISTRIBUTION = 0,
    // The table on screen.
    CURRENT_VIEW = 1,
};

// Which cell a sheet writer writes: the sum of a table row, of a table
// column, the total, or a value cell.
enum class AggregationType : int { ROW_SUM = 0, COLUMN_SUM = 1, TOTAL = 2, VALUE = 3 };

class TableDataSheetWriter : public ExcelSheetWriter {
public:
    TableDataSheetWriter(const wxString& name, lxw_workbook* workbook, TableData* data);

    void write() override;
    virtual int getCellRowHeightPixels() = 0;
    virtual int getCellColumnWidth() = 0;
    // Table column, sheet-row counter, table row, kind of cell.
    virtual void writeCellData(int column, int sheetRow, int row, AggregationType type) = 0;
    // Number of table rows plus one, sheet-row counter.
    virtual void writeAggregationCell(int rowsPlusOne, int sheetRow) = 0;

    void writeViewParamCell() const;
    void writeHeaderRow(const std::string& title, int row, Code* code) const;
    bool considerPlaceholderRow(std::set<int>& placeholders, int rows, int sheetRow, Code* code);
    lxw_format* getCellFormat(bool sum) const;
    bool isIntersection() const { return calculation == Calculation::INTERSECTIONS; }
    std::set<std::string> getWarnings() const { return warnings; }

protected:
    wxString sumRowLabel;
    wxString sumColumnHeader;
    wxString viewParameterPrefix;
    TableData* data;
    int headerRowCount;
    Calculation calculation;
    std::set<std::string> warnings;
    lxw_format* sumCell;
    lxw_format* sumRowLabelFormat;
    lxw_format* sumColumnHeaderFormat;
    lxw_format* valueCell;
    lxw_format* itemHeader;
    lxw_format* passageCell;
    lxw_format* highlightCell;
    lxw_format* highlightPassage;
    lxw_format* highlightHeader;
    wxString calculationLabel;
    wxString aggregationLabel;
    wxString aggregationDetails;
    lxw_format* codeHeader;
    lxw_format* percentValue;
    lxw_format* percentSum;
    lxw_format* placeholder;
};

class TableDataBasicSheetWriter : public TableDataSheetWriter {
public:
    TableDataBasicSheetWriter(lxw_workbook* workbook, const wxString& name, TableData* data);
    int getCellRowHeightPixels() override { return 25; }
    int getCellColumnWidth() override { return 8; }
    void writeCellData(int column, int sheetRow, int row, AggregationType type) override;
    void writeAggregationCell(int rowsPlusOne, int sheetRow) override;
};

class TableDataPassageSheetWriter : public TableDataSheetWriter {
public:
    TableDataPassageSheetWriter(lxw_workbook* workbook, wxString name, TableData* data);
    int getCellRowHeightPixels() override { return 50; }
    int getCellColumnWidth() override { return 18; }
    void writeCellData(int column, int sheetRow, int row, AggregationType type) override;
    void writeAggregationCell(int rowsPlusOne, int sheetRow) override;

    // The longest text a cell takes, in bytes.
    static constexpr size_t MAX_CELL_BYTES = 32766;
};

class ExcelExporter {
public:
    ExcelExporter(const boost::shared_ptr<Project>& project, TableData* tableData)
        : project(project), tableData(tableData) {}

    // Replaces the file at the path with the workbook; after an error
    // (getErrors) the file is left as it was.
    void doExport(const std::string& path, ExcelExportType type);
    void write(TableDataSheetWriter& writer);
    // The distribution data; the caller deletes it.
    TableData* createGlobalData();
    std::set<std::string> getWarnings() const { return warnings; }
    std::set<std::string> getErrors() const { return errors; }

private:
    boost::shared_ptr<Project> project;
    TableData* tableData;
    std::set<std::string> warnings;
    std::set<std::string> errors;
};
