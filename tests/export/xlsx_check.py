#!/usr/bin/env python3
"""Prints what an outside reader sees of an XLSX workbook, one fact a line:
sheet names, frozen panes, merged ranges, cells (value, number format,
fill, rotation, comment), column widths and row heights."""
import sys

import openpyxl


def main(path):
    book = openpyxl.load_workbook(path)
    for sheet in book.worksheets:
        print("sheet %s" % sheet.title)
        print("freeze %s" % sheet.freeze_panes)
        for merged in sorted(str(r) for r in sheet.merged_cells.ranges):
            print("merge %s" % merged)
        for row in sheet.iter_rows():
            for cell in row:
                if cell.value is None and cell.comment is None:
                    continue
                value = cell.value
                fill = cell.fill.fgColor.rgb if cell.fill and cell.fill.fill_type else "-"
                line = "cell %s %r fmt=%s fill=%s rot=%s" % (
                    cell.coordinate, value, cell.number_format, fill, cell.alignment.textRotation)
                if cell.comment is not None:
                    line += " comment=%r" % cell.comment.text
                print(line)
        for key, dim in sorted(sheet.column_dimensions.items()):
            if dim.width is not None:
                print("width %s %s" % (key, dim.width))
        for key, dim in sorted(sheet.row_dimensions.items()):
            if dim.height is not None:
                print("height %d %s" % (key, dim.height))


if __name__ == "__main__":
    main(sys.argv[1])
