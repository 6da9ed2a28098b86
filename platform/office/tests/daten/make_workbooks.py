"""Writes the workbooks of the engine tests (run with Debian's python3 from
this folder when they are to change): workbook.xls and macro.ods."""

import os
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", ".."))

import uno  # noqa: E402
from com.sun.star.table import CellAddress  # noqa: E402
from calcbridge import Office, prop  # noqa: E402


def new_workbook(office, sheets):
    doc = office.desktop.loadComponentFromURL("private:factory/scalc", "_blank", 0, (prop("Hidden", True),))
    all_sheets = doc.Sheets
    first = all_sheets.getByIndex(0)
    first.setName(sheets[0])
    for i, name in enumerate(sheets[1:], start=1):
        all_sheets.insertNewByName(name, i)
    return doc


def name(doc, text, content):
    doc.NamedRanges.addNewByName(text, content, CellAddress(0, 0, 0), 0)


def store(doc, file, filter_name):
    doc.storeToURL(uno.systemPathToFileUrl(os.path.join(HERE, file)), (prop("FilterName", filter_name),))
    doc.close(True)


def workbook(office):
    doc = new_workbook(office, ["Blatt1", "Zweites Blatt"])
    s = doc.Sheets.getByName("Blatt1")
    s.getCellRangeByName("A1").setValue(2)
    s.getCellRangeByName("A2").setString("Text")
    s.getCellRangeByName("A3").setFormula("=A1*3")
    s.getCellRangeByName("A4").setFormula("=\"x\"&A2")
    s.getCellRangeByName("A5").setFormula("=1/0")
    s.getCellRangeByName("C9").setValue(1.5)
    s2 = doc.Sheets.getByName("Zweites Blatt")
    s2.getCellRangeByName("B2").setValue(7)
    name(doc, "Eingabe", "$Blatt1.$A$1")
    name(doc, "Tabelle", "$Blatt1.$A$1:$C$9")
    name(doc, "Preis", "$'Zweites Blatt'.$B$2")
    name(doc, "Satz", "0.19")
    store(doc, "workbook.xls", "MS Excel 97")


def macro(office):
    doc = new_workbook(office, ["Blatt1"])
    doc.Sheets.getByName("Blatt1").getCellRangeByName("A1").setValue(1)
    libs = doc.BasicLibraries
    lib = libs.getByName("Standard") if libs.hasByName("Standard") else libs.createLibrary("Standard")
    lib.insertByName("Module1", "Sub Beim_Laden\n"
                     "  ThisComponent.Sheets.getByIndex(0).getCellByPosition(0, 0).setValue(4711)\n"
                     "End Sub\n")
    event = (prop("EventType", "Script"),
             prop("Script", "vnd.sun.star.script:Standard.Module1.Beim_Laden?language=Basic&location=document"))
    uno.invoke(doc.Events, "replaceByName", ("OnLoad", uno.Any("[]com.sun.star.beans.PropertyValue", event)))
    store(doc, "macro.ods", "calc8")


def main():
    with tempfile.TemporaryDirectory() as profile:
        office = Office("soffice", profile, 120)
        try:
            workbook(office)
            macro(office)
        finally:
            office.quit()


if __name__ == "__main__":
    main()
