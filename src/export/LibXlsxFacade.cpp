/*
 * Wraps the XLSX library so that a failed call surfaces as a LibXlsxException, turns a chain of
 * builder settings into a library format, and lays out the code columns and header row for the
 * sheet writers. The facade calls hand their error code to evalResult, which throws. A sheet
 * writer adds its worksheet on construction and then writes through the facade with formats from
 * the builder. The formats belong to the workbook and last until closeWorkbook.
 */
#include "export/LibXlsxFacade.h"

#include <wx/log.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "data/Code.h"
#include "utils/Converter.h"

void LibXlsxFacade::evalResult(lxw_error& result) {
    if (result != LXW_NO_ERROR) throw LibXlsxException(result);
}

// The library's column type has 16 bits: a column of -1 becomes 65535, which lies beyond the
// sheet's 16384 columns, so it is refused and ends as an exception.
void LibXlsxFacade::writeNumber(lxw_worksheet* sheet, int row, int column, double value, lxw_format* format) {
    lxw_error r = worksheet_write_number(sheet, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(column), value,
                                         format);
    evalResult(r);
}

// Text longer than the cell limit of 32767 characters is refused by the library and throws, so
// callers must shorten it first.
void LibXlsxFacade::writeString(lxw_worksheet* sheet, int row, int column, const std::string& text,
                                lxw_format* format) {
    lxw_error r = worksheet_write_string(sheet, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(column),
                                         text.c_str(), format);
    evalResult(r);
}

void LibXlsxFacade::writeWxString(lxw_worksheet* sheet, int row, int column, const wxString& text,
                                  lxw_format* format) {
    writeString(sheet, row, column, Converter::wxstr2str(text), format);
}

void LibXlsxFacade::setColumn(lxw_worksheet* sheet, int first, int last, double width, lxw_format* format) {
    lxw_error r = worksheet_set_column(sheet, static_cast<lxw_col_t>(first), static_cast<lxw_col_t>(last), width,
                                       format);
    evalResult(r);
}

void LibXlsxFacade::setRow(lxw_worksheet* sheet, int row, double height, lxw_format* format) {
    lxw_error r = worksheet_set_row(sheet, static_cast<lxw_row_t>(row), height, format);
    evalResult(r);
}

void LibXlsxFacade::setRowPxl(lxw_worksheet* sheet, int row, double height, lxw_format* format) {
    lxw_error r = worksheet_set_row_pixels(sheet, static_cast<lxw_row_t>(row), static_cast<uint32_t>(height), format);
    evalResult(r);
}

// The library treats a range of a single cell as an error, so the range must span at least two
// cells.
void LibXlsxFacade::mergeCells(lxw_worksheet* sheet, int firstRow, int firstColumn, int lastRow, int lastColumn,
                               const std::string& text, lxw_format* format) {
    lxw_error r = worksheet_merge_range(sheet, static_cast<lxw_row_t>(firstRow), static_cast<lxw_col_t>(firstColumn),
                                        static_cast<lxw_row_t>(lastRow), static_cast<lxw_col_t>(lastColumn),
                                        text.c_str(), format);
    evalResult(r);
}

void LibXlsxFacade::writeComment(lxw_worksheet* sheet, int row, int column, const std::string& text,
                                 lxw_comment_options* options) {
    lxw_error r = worksheet_write_comment_opt(sheet, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(column),
                                              text.c_str(), options);
    evalResult(r);
}

// The library frees the workbook with its sheets and formats even when writing fails, so no
// pointer to them may be used after this call, whether it returns or throws.
void LibXlsxFacade::closeWorkbook(lxw_workbook* workbook) {
    lxw_error r = workbook_close(workbook);
    evalResult(r);
}

// --- CellFormatBuilder ---------------------------------------------------------

int CellFormatBuilder::colourToInt(const wxColour& colour) {
    // Packs the channels with red highest: (255, 128, 0) gives 16711680 + 32768 + 0, which is
    // 0xFF8000. Alpha is dropped.
    return colour.Red() * 65536 + colour.Green() * 256 + colour.Blue();
}

CellFormatBuilder& CellFormatBuilder::fontColor(const wxColour& colour) { return fontColor(colourToInt(colour)); }

CellFormatBuilder& CellFormatBuilder::bgColor(const wxColour& colour) { return bgColor(colourToInt(colour)); }

lxw_format* CellFormatBuilder::build(lxw_workbook* workbook) const {
    lxw_format* format = workbook_add_format(workbook);
    format_set_font_name(format, fontName.c_str());
    if (fontSizeValue > 0) format_set_font_size(format, fontSizeValue);
    if (fontColorSet) format_set_font_color(format, static_cast<lxw_color_t>(fontColorValue));
    if (boldValue) format_set_bold(format);
    if (italicValue) format_set_italic(format);
    if (wrapValue) format_set_text_wrap(format);
    if (rotationValue > 0) format_set_rotation(format, static_cast<int16_t>(rotationValue));
    if (bgColorSet) format_set_bg_color(format, static_cast<lxw_color_t>(bgColorValue));
    if (horizontalAlign > 0) format_set_align(format, static_cast<uint8_t>(horizontalAlign & 0xFF));
    if (verticalAlign > 0) format_set_align(format, static_cast<uint8_t>(verticalAlign & 0xFF));
    const Border& bottom = borders[BOTTOM];
    if (bottom.set) {
        format_set_bottom(format, static_cast<uint8_t>(bottom.style & 0xFF));
        format_set_bottom_color(format, static_cast<lxw_color_t>(bottom.colour));
    }
    const Border& right = borders[RIGHT];
    if (right.set) {
        format_set_right(format, static_cast<uint8_t>(right.style & 0xFF));
        format_set_right_color(format, static_cast<lxw_color_t>(right.colour));
    }
    const Border& left = borders[LEFT];
    if (left.set) {
        format_set_left(format, static_cast<uint8_t>(left.style & 0xFF));
        format_set_left_color(format, static_cast<lxw_color_t>(left.colour));
    }
    const Border& top = borders[TOP];
    if (top.set) {
        format_set_top(format, static_cast<uint8_t>(top.style & 0xFF));
        format_set_top_color(format, static_cast<lxw_color_t>(top.colour));
    }
    // Applied after the single sides, since this sets all four at once: a builder given both
    // bottomBorder and border ends up with the style and colour of border on every side.
    const Border& all = borders[ALL];
    if (all.set) {
        format_set_border(format, static_cast<uint8_t>(all.style & 0xFF));
        format_set_border_color(format, static_cast<lxw_color_t>(all.colour));
    }
    format_set_indent(format, static_cast<uint8_t>(indentValue & 0xFF));
    if (!numberFormat.empty()) format_set_num_format(format, numberFormat.c_str());
    return format;
}

// --- ExcelSheetWriter ----------------------------------------------------------

ExcelSheetWriter::ExcelSheetWriter(lxw_workbook* workbook, const wxString& name) : workbook(workbook) {
    // The name goes into a writable, null-terminated buffer because adaptSheetTile takes a char
    // pointer. The library copies the name, so the buffer may end with the constructor.
    std::string utf8 = Converter::wxstr2str(name);
    std::vector<char> buffer(utf8.begin(), utf8.end());
    buffer.push_back('\0');
    worksheet = workbook_add_worksheet(workbook, adaptSheetTile(buffer.data()));
}

// The library refuses, among others, names over 31 characters, names with characters such as / or
// ?, and a name already used in the workbook. Null makes it number the sheet itself, as in Sheet1.
const char* ExcelSheetWriter::adaptSheetTile(char* name) {
    if (workbook_validate_sheet_name(workbook, name) == LXW_NO_ERROR) return name;
    wxLogMessage("%s", wxString("WARN: ExcelSheetWriter: Invalid sheet title ('") + wxString::FromUTF8(name) +
                           "'). Falling back to default name.");
    return nullptr;
}

lxw_format* ExcelSheetWriter::getCodeColorFormat(Code* code) const {
    int colour = CellFormatBuilder::colourToInt(code->getColour());
    // Black packs to 0, which the library takes as no colour set. LXW_COLOR_BLACK is its separate
    // value for real black; without it the cell would stay unfilled.
    if (colour <= 0) colour = LXW_COLOR_BLACK;
    return CellFormatBuilder().bottomBorder(0x474747, LXW_BORDER_THIN).bgColor(colour).build(workbook);
}

lxw_format* ExcelSheetWriter::getCodeFormat(Code* code) const {
    return CellFormatBuilder()
        .bottomBorder(0x474747, LXW_BORDER_THIN)
        .bgColor(0x5F5E5F)
        .indent(code->getDepth())
        .fontColor(0xFFFFFF)
        .alignVertical(LXW_ALIGN_VERTICAL_CENTER)
        .build(workbook);
}

void ExcelSheetWriter::writeCodeColumn(int row, int offset, Code* code) const {
    LibXlsxFacade::writeString(worksheet, row + offset, 0, "", getCodeColorFormat(code));
    LibXlsxFacade::writeString(worksheet, row + offset, 1, Converter::wstr2str(code->getName()), getCodeFormat(code));
}

void ExcelSheetWriter::adjustCodeColumnDimensions(Code* longest, int minimumWidth) {
    LibXlsxFacade::setColumn(worksheet, 0, 0, 0.5, nullptr);
    // Depth counts as width because the name is indented by it: depth 3 and 12 characters give 16,
    // and with a minimum of 10 the column gets 20. Without a code only the minimum plus 4 remains,
    // here 14.
    const int nameWidth = longest ? longest->getDepth() + static_cast<int>(longest->getName().size()) + 1 : 0;
    LibXlsxFacade::setColumn(worksheet, 1, 1, std::max(nameWidth, minimumWidth) + 4, nullptr);
}

void ExcelSheetWriter::adjustHeaderRowDimensions(int longestTitle, int minimumLength) {
    // The cap of 270 points holds for the title only, and the minimum may exceed it: 20 characters
    // give 111, 60 give 270 instead of 333, and a minimum of 50 gives 277.5.
    const double height = std::max(minimumLength * 5.55, std::min(longestTitle * 5.55, 270.0));
    LibXlsxFacade::setRow(worksheet, 0, height, nullptr);
}
