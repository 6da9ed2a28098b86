/*
 * Reads a data grid, table widget or tree widget into a neutral TGridTabelle and turns that table
 * into text in one of six formats. GridExportText picks the writer for a format, and
 * GridExportDatei adds the Windows-1252 conversion. Cell i of a row belongs to title i; the
 * readers keep to this by collecting the visible columns first and filling each row from that
 * list. Only the data grid reader fills Zahl. The writers ask it with value(), which answers false
 * past the end, so tables of the two widgets count as text throughout.
 */
#include "output/export/gridexport.h"

#include <QFile>
#include <QTableWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "components/grid/dbgrid.h"
#include "components/util/helpers.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/globals.h"
#include "core/services/shellstart.h"
#include "platform/text/win1252.h"
#include "platform/vcl/messages.h"

using mv::comp::TwowCustomDBGrid;
using mv::comp::TwowDBGridColumn;
using mv::db::FieldType;

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// A type not listed here counts as text, which means quoted in separated text and aligned left in
// HTML and fixed columns.
bool istZahl(FieldType t)
{
    return t == FieldType::Smallint || t == FieldType::Integer || t == FieldType::Word || t == FieldType::Float
           || t == FieldType::Currency || t == FieldType::BCD || t == FieldType::FMTBcd || t == FieldType::Largeint
           || t == FieldType::AutoInc;
}

// The ampersand has to go first: "<" becomes "&lt;", and a later pass over "&" would turn that
// into "&amp;lt;". The XML writer uses this too, and its Name attribute relies on the quote being
// replaced.
QString htmlText(QString t)
{
    t.replace(u'&', QStringLiteral("&amp;"));
    t.replace(u'<', QStringLiteral("&lt;"));
    t.replace(u'>', QStringLiteral("&gt;"));
    t.replace(u'"', QStringLiteral("&quot;"));
    return t;
}

QString getrennt(const TGridTabelle& t, QChar trenner, bool anfuehren)
{
    // Inner quotes are doubled and the text is then enclosed, so 5" Rohr becomes "5"" Rohr".
    // Without anfuehren the text goes out unchanged.
    const auto zelle = [&](const QString& text, bool zahl) {
        if (!anfuehren || zahl)
            return text;
        return QStringLiteral("\"") + QString(text).replace(u'"', QStringLiteral("\"\"")) + QStringLiteral("\"");
    };
    QString out;
    QStringList titel;
    // Titles count as text even above a number column.
    for (const QString& s : t.Titel)
        titel << zelle(s, false);
    out += titel.join(trenner) + kCrLf;
    for (const QStringList& z : t.Zeilen) {
        QStringList felder;
        for (int i = 0; i < z.size(); ++i)
            felder << zelle(z[i], t.Zahl.value(i));
        out += felder.join(trenner) + kCrLf;
    }
    return out;
}

// Each cell is a record that names its own row (Y) and column (X), both counted from 1. The ID
// record must come first and the E record last.
QString sylk(const TGridTabelle& t)
{
    QString out = QStringLiteral("ID;PWXL;N;E") + kCrLf;
    const auto text = [](QString s) {
        // A semicolon separates the fields of a SYLK record, so one inside a text is doubled.
        s.replace(u';', QStringLiteral(";;"));
        return QStringLiteral("\"") + s + QStringLiteral("\"");
    };
    for (int c = 0; c < t.Titel.size(); ++c)
        out += QStringLiteral("C;Y1;X%1;K").arg(c + 1) + text(t.Titel[c]) + kCrLf;
    for (int r = 0; r < t.Zeilen.size(); ++r) {
        const QStringList& z = t.Zeilen[r];
        for (int c = 0; c < z.size(); ++c) {
            // An empty cell can be left out, because the next record carries its own position.
            if (z[c].isEmpty())
                continue;
            QString wert = z[c];
            if (t.Zahl.value(c)) {
                // SYLK numbers use the decimal point, without grouping
                QString n = wert;
                n.remove(u'.');
                n.replace(u',', u'.');
                bool ok = false;
                n.toDouble(&ok);
                wert = ok ? n : text(wert);
            } else {
                wert = text(wert);
            }
            // Titles fill row 1, so data row r = 0 goes to Y2. The third cell of the second data
            // row (r = 1, c = 2) starts with C;Y3;X3;K.
            out += QStringLiteral("C;Y%1;X%2;K").arg(r + 2).arg(c + 1) + wert + kCrLf;
        }
    }
    out += QStringLiteral("E") + kCrLf;
    return out;
}

QString html(const TGridTabelle& t)
{
    // The charset named here has to match the encoding GridExportDatei writes; change both
    // together, and the XML declaration with them.
    QString out = QStringLiteral("<html>") + kCrLf + QStringLiteral("<head>") + kCrLf
                  + QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">")
                  + kCrLf + QStringLiteral("</head>") + kCrLf + QStringLiteral("<body>") + kCrLf
                  + QStringLiteral("<table border=\"1\">") + kCrLf + QStringLiteral("<tr>");
    for (const QString& s : t.Titel)
        out += QStringLiteral("<th>") + htmlText(s) + QStringLiteral("</th>");
    out += QStringLiteral("</tr>") + kCrLf;
    for (const QStringList& z : t.Zeilen) {
        out += QStringLiteral("<tr>");
        // An empty cell gets a non-breaking space, since some browsers draw no border around a
        // cell without content.
        for (int c = 0; c < z.size(); ++c)
            out += (t.Zahl.value(c) ? QStringLiteral("<td align=\"right\">") : QStringLiteral("<td>"))
                   + (z[c].isEmpty() ? QStringLiteral("&nbsp;") : htmlText(z[c])) + QStringLiteral("</td>");
        out += QStringLiteral("</tr>") + kCrLf;
    }
    out += QStringLiteral("</table>") + kCrLf + QStringLiteral("</body>") + kCrLf + QStringLiteral("</html>") + kCrLf;
    return out;
}

// The title goes into an attribute, so it may hold blanks or other characters an element name
// cannot. Titles appear only with their cells: a table without rows gives an empty Export element.
QString xml(const TGridTabelle& t)
{
    QString out = QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1252\"?>") + kCrLf
                  + QStringLiteral("<Export>") + kCrLf;
    for (const QStringList& z : t.Zeilen) {
        out += QStringLiteral("  <Zeile>") + kCrLf;
        for (int c = 0; c < z.size(); ++c)
            out += QStringLiteral("    <Feld Name=\"") + htmlText(t.Titel.value(c)) + QStringLiteral("\">")
                   + htmlText(z[c]) + QStringLiteral("</Feld>") + kCrLf;
        out += QStringLiteral("  </Zeile>") + kCrLf;
    }
    out += QStringLiteral("</Export>") + kCrLf;
    return out;
}

// Works in two passes, as the widths must be known before the first line is written. Title "Preis"
// (5) with the cells "7" and "1234,50" (7) gives width 7, and "7" gets six blanks in front.
QString formatiert(const TGridTabelle& t)
{
    QList<int> breite;
    for (const QString& s : t.Titel)
        breite << s.size();
    for (const QStringList& z : t.Zeilen)
        for (int c = 0; c < z.size() && c < breite.size(); ++c)
            breite[c] = qMax(breite[c], int(z[c].size()));
    const auto zeile = [&](const QStringList& z, bool titel) {
        QString out;
        // The number of titles sets the number of columns: a missing cell is padded with blanks, a
        // surplus one left out. One blank separates the columns.
        for (int c = 0; c < breite.size(); ++c) {
            const QString s = z.value(c);
            out += (!titel && t.Zahl.value(c)) ? s.rightJustified(breite[c]) : s.leftJustified(breite[c]);
            if (c + 1 < breite.size())
                out += u' ';
        }
        return out;
    };
    QString out = zeile(t.Titel, true) + kCrLf;
    for (const QStringList& z : t.Zeilen)
        out += zeile(z, false) + kCrLf;
    return out;
}

} // namespace

TGridTabelle GridTabelle(const TwowCustomDBGrid& grid, bool nurAuswahl)
{
    TGridTabelle t;
    std::vector<const TwowDBGridColumn*> spalten;
    // Columns, titles and number flags grow in the same pass, so one index fits all three. A
    // skipped column has to be skipped for all of them.
    for (int idx : grid.Columns().DisplayOrder) {
        const TwowDBGridColumn* c = const_cast<TwowCustomDBGrid&>(grid).Columns().Items(idx);
        if (!c || !c->Visible())
            continue;
        spalten.push_back(c);
        // The first non-empty one of title, menu text and name is taken.
        QString titel = !c->Title().isEmpty() ? c->Title() : (!c->MenuText.isEmpty() ? c->MenuText : c->Name());
        titel.replace(u'~', u' ');
        t.Titel << titel;
        t.Zahl << istZahl(c->FieldType);
    }
    const auto& link = grid.DataLink();
    for (int p = 0; p < grid.Count(); ++p) {
        // p is a position in the shown order; the values and the selection are looked up by the
        // record number behind it.
        const int row = link.RecNoOfIndex(p);
        if (row < 0)
            continue;
        // A row without a node counts as not selected. If nothing is selected, the result has
        // titles but no rows.
        if (nurAuswahl) {
            mv::comp::TwowDBGridNode node;
            if (!link.GetNodeByRecNo(row, node) || !node.Selected)
                continue;
        }
        QStringList zellen;
        for (const TwowDBGridColumn* c : spalten) {
            // The value is found by the column's own index, not by its place in the display order.
            // RTF is converted first, so that line breaks left by the conversion are handled
            // below.
            QString text = link.GetValueByColumn(row, c->Index());
            if (mv::comp::IsRTFText(text))
                text = mv::comp::RTFToPlainText(text);
            // The line-based formats need each row on one line: a CR LF pair becomes a single
            // blank.
            text.replace(u'\r', u' ');
            text.remove(u'\n');
            // Formatting comes last, so a number cell can hold more than digits; sylk() then falls
            // back to text.
            if (!c->FormatString().isEmpty())
                text = c->FormatValue(c->FormatString(), text);
            zellen << text;
        }
        t.Zeilen << zellen;
    }
    return t;
}

QString GridExportDateiname(TGridExportFormat format)
{
    return QStringLiteral("Export") + GridExportEndung(format);
}

// Tabulator text, CSV and fixed columns share ".txt".
QString GridExportEndung(TGridExportFormat format)
{
    switch (format) {
    case TGridExportFormat::Excel:
        return QStringLiteral(".slk");
    case TGridExportFormat::XML:
        return QStringLiteral(".xml");
    case TGridExportFormat::HTML:
        return QStringLiteral(".html");
    default:
        return QStringLiteral(".txt");
    }
}

QString GridExportText(const TGridTabelle& tabelle, TGridExportFormat format)
{
    switch (format) {
    case TGridExportFormat::Excel:
        return sylk(tabelle);
    case TGridExportFormat::XML:
        return xml(tabelle);
    case TGridExportFormat::TabText:
        return getrennt(tabelle, u'\t', false);
    case TGridExportFormat::HTML:
        return html(tabelle);
    case TGridExportFormat::CSV:
        return getrennt(tabelle, u',', true);
    case TGridExportFormat::Formatiert:
        return formatiert(tabelle);
    }
    // Reached only with a value outside the enum.
    return QString();
}

QString GridExportGetrennt(const TGridTabelle& tabelle, QChar trenner)
{
    return getrennt(tabelle, trenner, true);
}

QByteArray GridExportDatei(const TGridTabelle& tabelle, TGridExportFormat format)
{
    return mv::text::toWin1252(GridExportText(tabelle, format));
}

// A row counts as selected as soon as one of its visible cells is; a selected cell in a hidden
// column does not count. Places without an item give empty text, which keeps the columns aligned.
TGridTabelle GridTabelle(const QTableWidget& tabelle, bool nurAuswahl)
{
    TGridTabelle t;
    QList<int> spalten;
    for (int s = 0; s < tabelle.columnCount(); ++s) {
        if (tabelle.isColumnHidden(s))
            continue;
        spalten << s;
        const QTableWidgetItem* kopf = tabelle.horizontalHeaderItem(s);
        t.Titel << (kopf ? kopf->text().replace(u'\n', u' ') : QString());
    }
    for (int z = 0; z < tabelle.rowCount(); ++z) {
        if (tabelle.isRowHidden(z))
            continue;
        bool gewaehlt = false;
        QStringList zeile;
        for (int s : std::as_const(spalten)) {
            const QTableWidgetItem* it = tabelle.item(z, s);
            zeile << (it ? it->text() : QString());
            gewaehlt = gewaehlt || (it && it->isSelected());
        }
        if (!nurAuswahl || gewaehlt)
            t.Zeilen << zeile;
    }
    return t;
}

// The iterator takes only a non-const tree, hence the cast; the items are just read. Children
// follow their parent as rows of their own, also under collapsed items, and their depth is not
// kept.
TGridTabelle GridTabelle(const QTreeWidget& baum)
{
    TGridTabelle t;
    QList<int> spalten;
    for (int s = 0; s < baum.columnCount(); ++s) {
        if (baum.isColumnHidden(s))
            continue;
        spalten << s;
        t.Titel << baum.headerItem()->text(s).replace(u'\n', u' ');
    }
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(&baum)); *it; ++it) {
        QStringList zeile;
        for (int s : std::as_const(spalten))
            zeile << (*it)->text(s);
        t.Zeilen << zeile;
    }
    return t;
}

bool GridTabelle_Als_CSV_Speichern(QWidget* Fenster, const TGridTabelle& Tabelle, const QString& Dateiname)
{
    // datei goes into the dialog as the proposed name and comes back with the chosen file.
    QString datei = Dateiname;
    if (!_Datei_Dialog(Fenster, QStringLiteral("*.csv"), QStringLiteral("CSV-Dateien|*.csv"),
                       Aktuelles_Benutzerverzeichnis, QStringLiteral("CSV-Datei für Export auswählen"), datei, false,
                       true, false, false))
        return false;
    QFile f(datei);
    // The write is tried only if opening worked; both failures share one message, and
    // errorString() tells them apart. An existing file is emptied on opening.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || f.write(mv::text::toWin1252(GridExportGetrennt(Tabelle, u';'))) < 0) {
        mv::vcl::messageDlg(QStringLiteral("Die Datei ") + datei + QStringLiteral(" kann nicht geschrieben werden:\r\n")
                                + f.errorString(),
                            mv::vcl::MsgType::Error, mv::vcl::mbOK);
        return false;
    }
    // Closing flushes the buffered bytes and releases the file before another program may open it.
    f.close();
    // The answer decides only about opening the file; the export is reported as done either way.
    if (mv::vcl::messageDlg(QStringLiteral("Die Daten wurden in folgende Datei exportiert:\r\n") + datei
                                + QStringLiteral(".\r\n\r\nMöchten Sie die Datei jetzt öffnen?"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbOKCancel)
        == mv::vcl::mrOk)
        _Ergebnis_Zeigen(_Datei_Ausfuehren(datei, QString(), SW_SHOWNORMAL, Fenster),
                         QStringLiteral("_Datei_Ausfuehren"));
    return true;
}
