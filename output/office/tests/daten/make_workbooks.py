"""Writes formeln.xls, the workbook of the formula and search tests (run with
Debian's python3 from this folder when it is to change)."""

import os
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "..", "platform", "office"))

import uno  # noqa: E402
from com.sun.star.table import CellAddress  # noqa: E402
from calcbridge import Office, prop  # noqa: E402


def main():
    with tempfile.TemporaryDirectory() as profile:
        office = Office("soffice", profile, 120)
        try:
            doc = office.desktop.loadComponentFromURL("private:factory/scalc", "_blank", 0, (prop("Hidden", True),))
            doc.Sheets.getByIndex(0).setName("Blatt1")
            doc.Sheets.insertNewByName("Blatt2", 1)
            b1 = doc.Sheets.getByName("Blatt1")
            b2 = doc.Sheets.getByName("Blatt2")
            # the price table searched by "Find"
            rows = [("Material", "Dicke", "Preis"), ("St37", 1, 1.5), ("St37", 2, 2.75), ("V2A", 1, 4),
                    ("V2A", 2, 6.5), ("Alu", 1, 3), ("Alu", 2, 4.25), ("Cu", 1, 9), ("Ms", 1, "auf Anfrage")]
            for r, row in enumerate(rows):
                for c, v in enumerate(row):
                    cell = b1.getCellByPosition(c, r)
                    if isinstance(v, str):
                        cell.setString(v)
                    else:
                        cell.setValue(v)
            # the formula: quantity E2 times unit price E3, with a surcharge
            # on the other sheet
            b1.getCellRangeByName("E2").setValue(1)
            b1.getCellRangeByName("E3").setValue(0)
            b1.getCellRangeByName("F1").setFormula("=E2*E3")
            b1.getCellRangeByName("F2").setString("kein Wert")
            b1.getCellRangeByName("F3").setFormula("=E2+1")
            b2.getCellRangeByName("B2").setValue(0)
            b2.getCellRangeByName("B4").setFormula("=$Blatt1.F1*(1+B2)")
            # a range from column Y to column AB
            for r in range(3):
                for c, col in enumerate(("Y", "Z", "AA", "AB")):
                    cell = b2.getCellRangeByName("%s%d" % (col, r + 1))
                    if r == 1:
                        cell.setValue(1.5 + c)
                    else:
                        cell.setString("%s%d" % (col, r + 1))
            names = doc.NamedRanges
            for name, content in (("Preisliste", "$Blatt1.$A$1:$C$9"), ("Zuschlag", "$Blatt2.$B$2"),
                                  ("Endpreis", "$Blatt2.$B$4"), ("Bereich", "$Blatt2.$Y$1:$AB$3")):
                names.addNewByName(name, content, CellAddress(0, 0, 0), 0)
            doc.storeToURL(uno.systemPathToFileUrl(os.path.join(HERE, "formeln.xls")),
                           (prop("FilterName", "MS Excel 97"),))
            doc.close(True)
        finally:
            office.quit()


if __name__ == "__main__":
    main()
