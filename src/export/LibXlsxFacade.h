#pragma once
// The layer between the statistics sheet writers and the XLSX library: calls
// whose error codes become exceptions, cell formats with this system's
// defaults, and the base of every sheet writer (sheet name, code cells,
// code column width and header row height).
#include <xlsxwriter.h>

#include <exception>
#include <string>

#include <wx/colour.h>
#include <wx/string.h>

class Code;

// A library call failed; the code gives the library's error text
// (lxw_strerror).
class LibXlsxException : public std::exception {
public:
    explicit LibXlsxException(lxw_error error) : error(error) {}
    lxw_error error;
};

class LibXlsxFacade {
public:
    static void writeNumber(lxw_worksheet* sheet, int row, int column, double value, lxw_format* format);
    static void writeString(lxw_worksheet* sheet, int row, int column, const std::string& text, lxw_format* format);
    static void writeWxString(lxw_worksheet* sheet, int row, int column, const wxString& text, lxw_format* format);
    // Width in the library's character units.
    static void setColumn(lxw_worksheet* sheet, int first, int last, double width, lxw_format* format);
    // Height in points.
    static void setRow(lxw_worksheet* sheet, int row, double height, lxw_format* format);
    // Height in whole pixels (the fraction is dropped).
    static void setRowPxl(lxw_worksheet* sheet, int row, double height, lxw_format* format);
    static void mergeCells(lxw_worksheet* sheet, int firstRow, int firstColumn, int lastRow, int lastColumn,
                           const std::string& text, lxw_format* format);
    static void writeComment(lxw_worksheet* sheet, int row, int column, const std::string& text,
                             lxw_comment_options* options);
    // Writes the file.
    static void closeWorkbook(lxw_workbook* workbook);
    // Throws when the code is not LXW_NO_ERROR.
    static void evalResult(lxw_error& result);
};

class CellFormatBuilder {
public:
    CellFormatBuilder& font(const std::string& name) {
        fontName = name;
        return *this;
    }
    CellFormatBuilder& fontSize(int size) {
        fontSizeValue = size;
        return *this;
    }
    CellFormatBuilder& fontColor(const wxColour& colour);
    CellFormatBuilder& fontColor(int colour) {
        fontColorSet = true;
        fontColorValue = colour;
        return *this;
    }
    CellFormatBuilder& bold() {
        boldValue = true;
        return *this;
    }
    CellFormatBuilder& italic() {
        italicValue = true;
        return *this;
    }
    CellFormatBuilder& wrapText() {
        wrapValue = true;
        return *this;
    }
    CellFormatBuilder& rotation(int angle) {
        rotationValue = angle;
        return *this;
    }
    CellFormatBuilder& bgColor(const wxColour& colour);
    CellFormatBuilder& bgColor(int colour) {
        bgColorSet = true;
        bgColorValue = colour;
        return *this;
    }
    CellFormatBuilder& alignVertical(int value) {
        verticalAlign = value;
        return *this;
    }
    CellFormatBuilder& alignHorizontal(int value) {
        horizontalAlign = value;
        return *this;
    }
    // Colour, then style.
    CellFormatBuilder& bottomBorder(int colour, int style) { return setBorder(BOTTOM, colour, style); }
    CellFormatBuilder& rightBorder(int colour, int style) { return setBorder(RIGHT, colour, style); }
    CellFormatBuilder& topBorder(int colour, int style) { return setBorder(TOP, colour, style); }
    CellFormatBuilder& leftBorder(int colour, int style) { return setBorder(LEFT, colour, style); }
    CellFormatBuilder& border(int colour, int style) { return setBorder(ALL, colour, style); }
    CellFormatBuilder& indent(int value) {
        indentValue = value;
        return *this;
    }
    CellFormatBuilder& numFormat(const std::string& format) {
        numberFormat = format;
        return *this;
    }

    // A new format owned by the workbook.
    lxw_format* build(lxw_workbook* workbook) const;

    // 0xRRGGBB.
    static int colourToInt(const wxColour& colour);

private:
    enum Side { BOTTOM, RIGHT, TOP, LEFT, ALL };
    struct Border {
        bool set = false;
        int style = 0;
        int colour = 0;
    };
    CellFormatBuilder& setBorder(Side side, int colour, int style) {
        borders[side] = Border{true, style, colour};
        return *this;
    }

    std::string fontName = "Liberation Sans";
    std::string numberFormat;
    int fontSizeValue = -1;
    bool fontColorSet = false;
    int fontColorValue = 0;
    bool boldValue = false;
    bool italicValue = false;
    bool wrapValue = false;
    int rotationValue = 0;
    bool bgColorSet = false;
    int bgColorValue = 0;
    int verticalAlign = -1;
    int horizontalAlign = -1;
    Border borders[5];
    int indentValue = 0;
};

class ExcelSheetWriter {
public:
    // Adds the worksheet; a name the library refuses gives its default name.
    ExcelSheetWriter(lxw_workbook* workbook, const wxString& name);
    virtual ~ExcelSheetWriter() = default;
    virtual void write() = 0;

    // The name, or null for the library's default name (after a log line).
    const char* adaptSheetTile(char* name);
    lxw_format* getCodeFormat(Code* code) const;
    lxw_format* getCodeColorFormat(Code* code) const;
    // The colour cell and the name cell in sheet row row + offset.
    void writeCodeColumn(int row, int offset, Code* code) const;
    void adjustCodeColumnDimensions(Code* longest, int minimumWidth);
    void adjustHeaderRowDimensions(int longestTitle, int minimumLength);

    lxw_worksheet* getWorksheet() const { return worksheet; }

protected:
    lxw_workbook* workbook;
    lxw_worksheet* worksheet = nullptr;
};
