"""Writes arbeitsplan.xls (a work plan in the named range "MVArbeitsplan")
and ohne_bereich.xls (the same cells without the name), the workbooks of
the work-plan import tests (run with Debian's python3 from this folder when
they are to change)."""

import os
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "..", "platform", "office"))

import uno  # noqa: E402
from com.sun.star.table import CellAddress  # noqa: E402
from calcbridge import Office, prop  # noqa: E402

# cost centre, set-up time, production time per piece; row 2 is empty, row 4
# names no cost centre number
ROWS = [(100, 15, 0.4), (None, None, None), (200, None, 0.6), ("X1", 1, 1), (300, 20, 6)]


def write(office, name, with_range):
    doc = office.desktop.loadComponentFromURL("private:factory/scalc", "_blank", 0, (prop("Hidden", True),))
    sheet = doc.Sheets.getByIndex(0)
    sheet.setName("Kalkulation")
    sheet.getCellRangeByName("A1").setString("Arbeitsplan")
    for r, row in enumerate(ROWS):
        for c, v in enumerate(row):
            if v is None:
                continue
            cell = sheet.getCellByPosition(c, r + 4)
            if isinstance(v, str):
                cell.setString(v)
            else:
                cell.setValue(v)
    if with_range:
        doc.NamedRanges.addNewByName("MVArbeitsplan", "$Kalkulation.$A$5:$C$9", CellAddress(0, 0, 0), 0)
    doc.storeToURL(uno.systemPathToFileUrl(os.path.join(HERE, name)), (prop("FilterName", "MS Excel 97"),))
    doc.close(True)


def main():
    with tempfile.TemporaryDirectory() as profile:
        office = Office("soffice", profile, 120)
        try:
            write(office, "arbeitsplan.xls", True)
            write(office, "ohne_bereich.xls", False)
        finally:
            office.quit()


if __name__ == "__main__":
    main()
