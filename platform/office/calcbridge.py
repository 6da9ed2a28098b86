"""Bridge between the program and a LibreOffice Calc without a screen.

Started by mv::office::SpreadsheetEngine with Debian's Python (python3-uno).
It starts soffice headless on a profile of its own, connects through a named
pipe and then answers one JSON request per line on stdin with one JSON line
on stdout. At most one workbook is open at a time. Workbooks are loaded
hidden and read-only, with macros never executed and links never updated;
cell values are written as numbers or texts, never as formulas. Nothing is
ever stored.

Requests: {"op": "open", "path": P} | {"op": "close"} | {"op": "names"}
| {"op": "sheets"} | {"op": "set", "sheet": S, "cell": A, "number": N}
| {"op": "set", "sheet": S, "cell": A, "text": T}
| {"op": "get", "sheet": S, "cell": A} | {"op": "quit"}.
Text documents (apart from the open workbook, each loaded for one request
and closed again, macros never executed): {"op": "fill", "template": P,
"target": Q, "fields": [[name, text], ...]} writes each text over the
template's bookmark of that name (names the template lacks are skipped)
and stores the result as Q, in the format its extension names, without
touching the template; {"op": "text", "path": P} gives a document's text;
{"op": "pdf", "path": P, "target": Q, "pages": R} stores the pages R ("1",
"1-3"; empty: all) of a text document as the PDF file Q.
Answers: {"ok": true, ...} or {"ok": false, "error": text}.
"""

import json
import os
import re
import signal
import subprocess
import sys
import time

import uno
from com.sun.star.beans import PropertyValue

# com.sun.star.document.MacroExecMode.NEVER_EXECUTE, UpdateDocMode.NO_UPDATE
NEVER_EXECUTE = 0
NO_UPDATE = 0
# com.sun.star.sheet.FormulaResult
RESULT_VALUE = 1
RESULT_STRING = 2

# The profile every engine starts with: no first-start work (the graphics
# self-test of a "new version"), macros disabled altogether.
PROFILE_SETTINGS = """<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" \
xmlns:xs="http://www.w3.org/2001/XMLSchema" \
xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Setup/Product"><prop oor:name="ooSetupLastVersion" \
oor:op="fuse"><value>99.0</value></prop></item>
<item oor:path="/org.openoffice.Office.Common/Security/Scripting"><prop \
oor:name="MacroSecurityLevel" oor:op="fuse"><value>3</value></prop></item>
<item oor:path="/org.openoffice.Office.Common/Security/Scripting"><prop \
oor:name="DisableMacrosExecution" oor:op="fuse"><value>true</value></prop></item>
</oor:items>
"""


CELL_ADDRESS = re.compile(r"^\$?[A-Za-z]{1,3}\$?[0-9]+(:\$?[A-Za-z]{1,3}\$?[0-9]+)?$")


class BridgeError(Exception):
    pass


def prop(name, value):
    p = PropertyValue()
    p.Name = name
    p.Value = value
    return p


def message(e):
    text = getattr(e, "Message", None) or str(e) or type(e).__name__
    return text.splitlines()[0] if text else type(e).__name__


def column_letters(index):
    letters = ""
    index += 1
    while index > 0:
        index, rest = divmod(index - 1, 26)
        letters = chr(ord("A") + rest) + letters
    return letters


def absolute(col, row):
    return "$%s$%d" % (column_letters(col), row + 1)


def sheet_reference(name):
    """The sheet as a spreadsheet writes it before "!": quoted unless plain."""
    if re.match(r"^[A-Za-z_][A-Za-z0-9_]*$", name):
        return name
    return "'" + name.replace("'", "''") + "'"


class Office:
    def __init__(self, program, profile, timeout):
        self.process = None
        self.desktop = None
        self.doc = None
        user = os.path.join(profile, "user")
        os.makedirs(user, exist_ok=True)
        settings = os.path.join(user, "registrymodifications.xcu")
        if not os.path.exists(settings):
            with open(settings, "w", encoding="utf-8") as f:
                f.write(PROFILE_SETTINGS)
        pipe = "mv_office_%d_%d" % (os.getpid(), int(time.time() * 1000) % 1000000)
        self.process = subprocess.Popen(
            [program, "--headless", "--invisible", "--nologo", "--norestore", "--nodefault",
             "--nolockcheck", "-env:UserInstallation=" + uno.systemPathToFileUrl(profile),
             "--accept=pipe,name=%s;urp;" % pipe],
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            start_new_session=True)
        local = uno.getComponentContext()
        resolver = local.ServiceManager.createInstanceWithContext(
            "com.sun.star.bridge.UnoUrlResolver", local)
        end = time.time() + timeout
        while True:
            try:
                ctx = resolver.resolve("uno:pipe,name=%s;urp;StarOffice.ComponentContext" % pipe)
                break
            except Exception as e:  # not listening yet
                if self.process.poll() is not None:
                    raise BridgeError("soffice ended during start (code %d)" % self.process.returncode)
                if time.time() > end:
                    raise BridgeError("soffice did not answer within %d s: %s" % (timeout, message(e)))
                time.sleep(0.1)
        self.desktop = ctx.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", ctx)

    # --- workbook -------------------------------------------------------------------
    def open(self, path):
        self.close()
        if not os.path.isfile(path):
            raise BridgeError("no such file: " + path)
        url = uno.systemPathToFileUrl(os.path.abspath(path))
        doc = self.desktop.loadComponentFromURL(url, "_blank", 0, (
            prop("Hidden", True), prop("ReadOnly", True), prop("Silent", True),
            prop("MacroExecutionMode", NEVER_EXECUTE), prop("UpdateDocMode", NO_UPDATE)))
        if doc is None:
            raise BridgeError("the file could not be loaded: " + path)
        if not doc.supportsService("com.sun.star.sheet.SpreadsheetDocument"):
            self.doc = doc
            self.close()
            raise BridgeError("not a workbook: " + path)
        self.doc = doc
        # the load arguments should have disabled the document's macros; a
        # workbook that would still run them is not used
        if getattr(doc, "AllowMacroExecution", False):
            self.close()
            raise BridgeError("macros could not be disabled: " + path)
        if not doc.isAutomaticCalculationEnabled():
            doc.enableAutomaticCalculation(True)
        return {}

    def close(self):
        doc, self.doc = self.doc, None
        if doc is None:
            return {}
        try:
            doc.close(True)
        except Exception:
            try:
                doc.dispose()
            except Exception:
                pass
        return {}

    def workbook(self):
        if self.doc is None:
            raise BridgeError("no workbook is open")
        return self.doc

    def sheet(self, name):
        sheets = self.workbook().Sheets
        if not sheets.hasByName(name):
            raise BridgeError("no such worksheet: " + name)
        return sheets.getByName(name)

    def names(self):
        doc = self.workbook()
        sheet_names = doc.Sheets.getElementNames()
        result = []
        ranges = doc.NamedRanges
        for name in ranges.getElementNames():
            named = ranges.getByName(name)
            try:
                a = named.getReferredCells().getRangeAddress()
                ref = "=" + sheet_reference(sheet_names[a.Sheet]) + "!" + absolute(a.StartColumn, a.StartRow)
                if a.EndColumn != a.StartColumn or a.EndRow != a.StartRow:
                    ref += ":" + absolute(a.EndColumn, a.EndRow)
            except Exception:  # no single cell range: a constant, a formula, several areas
                ref = "=" + named.getContent()
            result.append({"name": name, "refersTo": ref})
        return {"names": result}

    def sheets(self):
        return {"sheets": list(self.workbook().Sheets.getElementNames())}

    def cells(self, sheet, address):
        # a plain address ("A4", "$B$2", "A1:C9"); names and other sheets
        # are resolved by the caller
        if not CELL_ADDRESS.match(address):
            raise BridgeError("no such cell: " + address)
        try:
            return self.sheet(sheet).getCellRangeByName(address)
        except BridgeError:
            raise
        except Exception as e:
            raise BridgeError("no such cell: %s (%s)" % (address, message(e)))

    def set(self, sheet, address, number=None, text=None):
        block = self.cells(sheet, address)
        a = block.getRangeAddress()
        for row in range(a.EndRow - a.StartRow + 1):
            for col in range(a.EndColumn - a.StartColumn + 1):
                cell = block.getCellByPosition(col, row)
                if number is not None:
                    cell.setValue(float(number))
                else:
                    cell.setString(text or "")
        return {}

    def get(self, sheet, address):
        cell = self.cells(sheet, address).getCellByPosition(0, 0)
        kind = cell.getType().value
        if kind == "EMPTY":
            return {"kind": "empty"}
        if kind == "VALUE":
            return {"kind": "number", "number": cell.getValue()}
        if kind == "TEXT":
            return {"kind": "text", "text": cell.getString()}
        if cell.getError() != 0:
            return {"kind": "error", "text": cell.getString()}
        if cell.FormulaResultType2 == RESULT_VALUE:
            return {"kind": "number", "number": cell.getValue()}
        return {"kind": "text", "text": cell.getString()}

    # --- text documents ----------------------------------------------------------------
    def load_text(self, path):
        if not os.path.isfile(path):
            raise BridgeError("no such file: " + path)
        url = uno.systemPathToFileUrl(os.path.abspath(path))
        doc = self.desktop.loadComponentFromURL(url, "_blank", 0, (
            prop("Hidden", True), prop("ReadOnly", True), prop("Silent", True),
            prop("MacroExecutionMode", NEVER_EXECUTE), prop("UpdateDocMode", NO_UPDATE)))
        if doc is None:
            raise BridgeError("the file could not be loaded: " + path)
        if not doc.supportsService("com.sun.star.text.TextDocument"):
            doc.close(True)
            raise BridgeError("not a text document: " + path)
        return doc

    def fill(self, template, target, fields):
        filters = {".doc": "MS Word 97", ".docx": "MS Word 2007 XML", ".odt": "writer8"}
        ext = os.path.splitext(target)[1].lower()
        if ext not in filters:
            raise BridgeError("no text format for: " + target)
        doc = self.load_text(template)
        try:
            marks = doc.getBookmarks()
            filled = []
            for name, text in fields:
                if marks.hasByName(name):
                    marks.getByName(name).getAnchor().setString(text)
                    filled.append(name)
            doc.storeToURL(uno.systemPathToFileUrl(os.path.abspath(target)), (
                prop("FilterName", filters[ext]), prop("Overwrite", True)))
        finally:
            doc.close(True)
        return {"filled": filled}

    def text(self, path):
        doc = self.load_text(path)
        try:
            return {"text": doc.getText().getString()}
        finally:
            doc.close(True)

    def pdf(self, path, target, pages):
        doc = self.load_text(path)
        try:
            options = (prop("PageRange", pages),) if pages else ()
            # a sequence of properties inside a property goes through uno.Any
            uno.invoke(doc, "storeToURL", (uno.systemPathToFileUrl(os.path.abspath(target)), (
                prop("FilterName", "writer_pdf_Export"), prop("Overwrite", True),
                prop("FilterData", uno.Any("[]com.sun.star.beans.PropertyValue", options)))))
        finally:
            doc.close(True)
        if not os.path.isfile(target):
            raise BridgeError("no PDF was written: " + target)
        return {"target": target}

    # --- end ------------------------------------------------------------------------------
    def quit(self):
        try:
            self.close()
        except Exception:
            pass
        if self.desktop is not None:
            try:
                self.desktop.terminate()
            except Exception:  # the connection goes away with the office
                pass
            self.desktop = None
        if self.process is not None:
            try:
                self.process.wait(timeout=15)
            except subprocess.TimeoutExpired:
                try:
                    os.killpg(self.process.pid, signal.SIGKILL)
                except OSError:
                    pass
                self.process.wait()
            self.process = None


def answer(out, data):
    out.write(json.dumps(data) + "\n")
    out.flush()


def main():
    args = sys.argv[1:]
    options = {"--program": "soffice", "--profile": None, "--timeout": "60"}
    for i in range(0, len(args) - 1, 2):
        options[args[i]] = args[i + 1]
    if not options["--profile"]:
        sys.stderr.write("usage: calcbridge.py --profile DIR [--program soffice] [--timeout S]\n")
        return 2
    # the protocol owns stdout; anything else printed goes to stderr
    out = sys.stdout
    sys.stdout = sys.stderr
    office = None

    def stop(*_):
        if office is not None:
            office.quit()
        os._exit(0)

    signal.signal(signal.SIGTERM, stop)
    try:
        office = Office(options["--program"], options["--profile"], int(options["--timeout"]))
    except Exception as e:
        answer(out, {"ok": False, "error": message(e)})
        if office is not None:
            office.quit()
        return 1
    answer(out, {"ok": True, "ready": True})
    try:
        for line in sys.stdin:
            line = line.strip()
            if not line:
                continue
            try:
                req = json.loads(line)
                op = req.get("op")
                if op == "quit":
                    break
                if op == "open":
                    res = office.open(req["path"])
                elif op == "close":
                    res = office.close()
                elif op == "names":
                    res = office.names()
                elif op == "sheets":
                    res = office.sheets()
                elif op == "set":
                    res = office.set(req["sheet"], req["cell"], req.get("number"), req.get("text"))
                elif op == "get":
                    res = office.get(req["sheet"], req["cell"])
                elif op == "fill":
                    res = office.fill(req["template"], req["target"], req.get("fields", []))
                elif op == "text":
                    res = office.text(req["path"])
                elif op == "pdf":
                    res = office.pdf(req["path"], req["target"], req.get("pages", ""))
                else:
                    raise BridgeError("unknown request: %s" % op)
                res["ok"] = True
                answer(out, res)
            except Exception as e:
                answer(out, {"ok": False, "error": message(e)})
    finally:
        office.quit()
    answer(out, {"ok": True, "ended": True})
    return 0


if __name__ == "__main__":
    sys.exit(main())
