"""Writes Preisberechnung.xls, the workbook of the demo firm's Excel formula
"Blechzuschnitt" (run with Debian's python3 from this folder when it is to
change). Inputs: the quantity (name "Menge") and the sheet thickness in mm
("Dicke"); results: the unit price ("Einzelpreis", 12 plus 4 per mm, 10 %
less from 100 pieces) and the total ("Gesamtpreis")."""

import os
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "platform", "office"))

import uno  # noqa: E402
from com.sun.star.table import CellAddress  # noqa: E402
from calcbridge import Office, prop  # noqa: E402


def main():
    with tempfile.TemporaryDirectory() as profile:
        office = Office("soffice", profile, 120)
        try:
            doc = office.desktop.loadComponentFromURL("private:factory/scalc", "_blank", 0, (prop("Hidden", True),))
            s = doc.Sheets.getByIndex(0)
            s.setName("Kalkulation")
            for address, text in (("A1", "Menge"), ("A2", "Dicke (mm)"), ("A3", "Grundpreis"),
                                  ("A5", "Einzelpreis"), ("A6", "Gesamtpreis")):
                s.getCellRangeByName(address).setString(text)
            s.getCellRangeByName("B1").setValue(1)
            s.getCellRangeByName("B2").setValue(1)
            s.getCellRangeByName("B3").setValue(12)
            s.getCellRangeByName("B5").setFormula("=IF(B1>=100;0.9;1)*(B3+B2*4)")
            s.getCellRangeByName("B6").setFormula("=B5*B1")
            for name, content in (("Menge", "$Kalkulation.$B$1"), ("Dicke", "$Kalkulation.$B$2"),
                                  ("Einzelpreis", "$Kalkulation.$B$5"), ("Gesamtpreis", "$Kalkulation.$B$6")):
                doc.NamedRanges.addNewByName(name, content, CellAddress(0, 0, 0), 0)
            doc.storeToURL(uno.systemPathToFileUrl(os.path.join(HERE, "Preisberechnung.xls")),
                           (prop("FilterName", "MS Excel 97"),))
            doc.close(True)
        finally:
            office.quit()


if __name__ == "__main__":
    main()
