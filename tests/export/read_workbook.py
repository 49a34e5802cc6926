"""Prints what openpyxl reads from a workbook, one line per cell of the first sheet:
coordinate, data type, number format and value, tab-separated, the value escaped (\\ \\t \\n \\r).
The first line is "sheet", the sheet count and the used range."""
import sys

import openpyxl


def escape(text):
    return text.replace("\\", "\\\\").replace("\t", "\\t").replace("\n", "\\n").replace("\r", "\\r")


def main():
    book = openpyxl.load_workbook(sys.argv[1])
    sheet = book.worksheets[0]
    out = sys.stdout
    out.write("sheet\t%d\t%s\n" % (len(book.worksheets), sheet.dimensions))
    for row in sheet.iter_rows():
        for cell in row:
            value = "" if cell.value is None else str(cell.value)
            out.write("%s\t%s\t%s\t%s\n" % (cell.coordinate, cell.data_type, escape(cell.number_format),
                                            escape(value)))


if __name__ == "__main__":
    sys.stdout.reconfigure(encoding="utf-8")
    main()
