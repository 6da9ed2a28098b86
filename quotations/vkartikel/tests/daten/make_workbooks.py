"""Writes kalkulation.xls and kalkulation.xlsx: the external calculation
workbook of a pre-calculation article with the named range "MVArbeitsplan"
(cost centre, set-up time, unit time; rows 3 and 7 without a cost centre),
for the work-plan import tests (run with Debian's python3 from this folder
when they are to change)."""

import os
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "..", "platform", "office"))

import uno  # noqa: E402
from com.sun.star.table import CellAddress  # noqa: E402
from calcbridge import Office, prop  # noqa: E402

ROWS = [(100, 15, 2), (200, None, 3), (None, 5, 5), (100, 10, 1.5), (300, 0, 4), ("AB", 1, 1), (None, None, 9),
        (200, 12, 0.5)]


def write(office, name, filter_name):
    doc = office.desktop.loadComponentFromURL("private:factory/scalc", "_blank", 0, (prop("Hidden", True),))
    sheet = doc.Sheets.getByIndex(0)
    sheet.setName("Kalkulation")
    sheet.getCellRangeByName("A1").setString("Arbeitsplan")
    for r, row in enumerate(ROWS):
        for c, v in enumerate(row):
            if v is None:
                continue
            cell = sheet.getCellByPosition(c, r + 2)
            if isinstance(v, str):
                cell.setString(v)
            else:
                cell.setValue(v)
    doc.NamedRanges.addNewByName("MVArbeitsplan", "$Kalkulation.$A$3:$C$27", CellAddress(0, 0, 0), 0)
    doc.storeToURL(uno.systemPathToFileUrl(os.path.join(HERE, name)), (prop("FilterName", filter_name),))
    doc.close(True)


def main():
    with tempfile.TemporaryDirectory() as profile:
        office = Office("soffice", profile, 120)
        try:
            write(office, "kalkulation.xls", "MS Excel 97")
            write(office, "kalkulation.xlsx", "Calc MS Excel 2007 XML")
        finally:
            office.quit()


if __name__ == "__main__":
    main()
