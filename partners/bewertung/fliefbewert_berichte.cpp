// The evaluation window's defect report file and quality report of a row,
// and the grid's popup.
#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>

#include "components/grid/dbgrid.h"
#include "core/data/dataglobal.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/listendienste.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "core/schnittstellen/qualitaetsberichte.h"
#include "core/schnittstellen/schnittstellen.h"
#include "partners/bewertung/fliefbewert.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/office/documents.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "platform/win/inifile.h"

using mv::vcl::messageDlg;
using mv::vcl::MsgType;

namespace {

// the kinds of files a defect report may be
QStringList berichtArten()
{
    // Extensions without a dot, passed to openDocument as the permitted kinds; a file type to be
    // supported must be added here.
    return {QStringLiteral("pdf"), QStringLiteral("doc"),  QStringLiteral("docx"), QStringLiteral("odt"),
            QStringLiteral("rtf"), QStringLiteral("txt"),  QStringLiteral("xls"),  QStringLiteral("xlsx"),
            QStringLiteral("ods"), QStringLiteral("jpg"),  QStringLiteral("jpeg"), QStringLiteral("png"),
            QStringLiteral("bmp"), QStringLiteral("tif"),  QStringLiteral("tiff"), QStringLiteral("msg"),
            QStringLiteral("eml")};
}

bool ja(const QString& frage)
{
    return messageDlg(frage, MsgType::Confirmation, mv::vcl::mbYesNo) == mv::vcl::mrYes;
}

} // namespace

// Called once from the constructor, after the grid exists. It builds the popup, ties the entries
// to the methods below and installs the default file dialog.
void TFLiefBewert::berichteAufbauen()
{
    pm_Bewertungen = new QMenu(grd_Bewertungen);
    pm_Bewertungen->setObjectName(QStringLiteral("pm_Bewertungen"));
    // Creates one entry. The action to run is captured by value, because it is called long after
    // this function has returned, and guarded wraps it like the window's other commands.
    auto eintrag = [this](const char* name, const QString& text, auto tun) {
        QAction* a = pm_Bewertungen->addAction(text);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, [tun] { mv::vcl::guarded(tun); });
        return a;
    };
    mi_MaengelOeffnen = eintrag("mi_MaengelOeffnen", QStringLiteral("Externen Mängelbericht öffnen"),
                                [this] { Maengelbericht_Oeffnen(); });
    mi_MaengelZuweisen = eintrag("mi_MaengelZuweisen", QStringLiteral("Externen Mängelbericht zuweisen"),
                                 [this] { Maengelbericht_Zuweisen(); });
    mi_MaengelEntfernen = eintrag("mi_MaengelEntfernen", QStringLiteral("Externen Mängelbericht entfernen"),
                                  [this] { Maengelbericht_Entfernen(); });
    mi_QSOeffnen = eintrag("mi_QSOeffnen", QStringLiteral("QS-Bericht öffnen / neu erstellen"),
                           [this] { QS_Bericht_Oeffnen(); });
    mi_QSZuweisen = eintrag("mi_QSZuweisen", QStringLiteral("QS-Bericht zuweisen"), [this] { QS_Bericht_Zuweisen(); });
    mi_QSEntfernen = eintrag("mi_QSEntfernen", QStringLiteral("QS-Bericht entfernen"), [this] { QS_Bericht_Entfernen(); });
    pm_Bewertungen->addSeparator();
    mi_CSVExport = eintrag("mi_CSVExport", QStringLiteral("CSV-Export"), [this] {
        // The export service is optional, so its presence is tested before the call; the rows come
        // from the open query, that is, with the current filter.
        if (qry_LiefBewert->active() && _Listendienst_Da(Listendienste().Exportieren))
            Listendienste().Exportieren(qry_LiefBewert, QStringLiteral("Lieferantenbewertungen"));
    });
    // The entries depend on the focused column and on whether there is a row, so they are set anew
    // whenever the menu is about to open.
    connect(pm_Bewertungen, &QMenu::aboutToShow, this, &TFLiefBewert::Menue_Einstellen);
    grd_Bewertungen->PopupMenu = pm_Bewertungen;

    // Clicking the title of one of the two report columns opens the report of the current row;
    // other titles do nothing here.
    grd_Bewertungen->OnTitleClick = [this](mv::comp::TwowCustomDBGrid&, const QString& spalte) {
        if (spalte == QLatin1String("DATEINAME")) {
            if (qry_LiefBewert->active() && !qry_LiefBewert->isEmpty()
                && !qry_LiefBewert->fieldByName(QStringLiteral("DATEINAME")).asString().trimmed().isEmpty())
                mv::vcl::guarded([this] { Maengelbericht_Oeffnen(); });
        } else if (spalte == QLatin1String("QS_MELDUNG_NUMMER")) {
            // There is no test for an empty number as there is for the file name, because
            // QS_Bericht_Oeffnen creates a report when the row has none.
            mv::vcl::guarded([this] { QS_Bericht_Oeffnen(); });
        }
    };
    // Kept in a replaceable function so that the dialog can be exchanged; an empty result means
    // that nothing was chosen.
    DateiWaehlen = [this](const QString& start) {
        return QFileDialog::getOpenFileName(this, QStringLiteral("Mängelbericht"), start);
    };
}

void TFLiefBewert::Menue_Einstellen()
{
    const mv::comp::TwowDBGridColumn* spalte =
        grd_Bewertungen->Columns().ColumnAtPosition(grd_Bewertungen->CellCursorColumn());
    // Without a column under the cursor the name is empty, which matches neither report column, so
    // both groups are hidden and the CSV export remains.
    const QString name = spalte ? spalte->FieldName() : QString();
    const bool zeile = qry_LiefBewert->active() && !qry_LiefBewert->isEmpty();
    for (QAction* a : {mi_MaengelOeffnen, mi_MaengelZuweisen, mi_MaengelEntfernen})
        a->setVisible(name == QLatin1String("DATEINAME"));
    for (QAction* a : {mi_QSOeffnen, mi_QSZuweisen, mi_QSEntfernen})
        a->setVisible(name == QLatin1String("QS_MELDUNG_NUMMER"));
    // Visibility follows the column, but enabling follows the row: on an empty list the entries
    // can be seen and not used.
    for (QAction* a : {mi_MaengelOeffnen, mi_MaengelZuweisen, mi_MaengelEntfernen, mi_QSOeffnen, mi_QSZuweisen,
                       mi_QSEntfernen, mi_CSVExport})
        a->setEnabled(zeile);
}

// Common path by which the report commands store a value: it sets one field and posts the row. An
// invalid QVariant clears the field to null, while a valid one, even holding an empty string, is
// set as a value.
bool TFLiefBewert::feldSpeichern(const QString& Feld, const QVariant& Wert)
{
    if (!qry_LiefBewert->active() || qry_LiefBewert->isEmpty())
        return false;
    // A row already in edit or insert state keeps that state, and the changes typed so far are
    // posted together with this field.
    if (qry_LiefBewert->state() == mv::db::DataSetState::Browse)
        qry_LiefBewert->edit();
    if (Wert.isValid())
        qry_LiefBewert->fieldByName(Feld).setValue(Wert);
    else
        qry_LiefBewert->fieldByName(Feld).clear();
    // The post goes through the check for supplier and criterion, so a row lacking either is
    // refused here too and the caller gets false.
    return Speichern();
}

void TFLiefBewert::Maengelbericht_Zuweisen()
{
    if (!qry_LiefBewert->active() || qry_LiefBewert->isEmpty() || !DateiWaehlen)
        return;
    const QString alt = qry_LiefBewert->fieldByName(QStringLiteral("DATEINAME")).asString().trimmed();
    // The configured folder is only a starting point for the dialog; without an ini file or an
    // entry it stays empty.
    QString ordner = Ini_Datei.isEmpty()
                         ? QString()
                         : mv::win::IniFile(Ini_Datei).readString(QStringLiteral("Haupt"),
                                                                  QStringLiteral("Pfad_Maengelruege"), QString());
    // An assigned report wins over the folder, so the dialog starts at the present file.
    const QString start = alt.isEmpty() ? ordner : alt;
    const QString datei = DateiWaehlen(start).trimmed();
    // Cancelling and choosing the same file again both end without a question. Case is ignored:
    // "Bericht.PDF" and "bericht.pdf" count as the same file.
    if (datei.isEmpty() || datei.compare(alt, Qt::CaseInsensitive) == 0)
        return;
    if (!ja(QStringLiteral("Soll der Lieferbewertung der ausgewählte Mängelbericht zugewiesen werden ?")))
        return;
    feldSpeichern(QStringLiteral("DATEINAME"), datei.left(100));
}

bool TFLiefBewert::Maengelbericht_Oeffnen()
{
    if (!qry_LiefBewert->active() || qry_LiefBewert->isEmpty())
        return false;
    const QString datei = qry_LiefBewert->fieldByName(QStringLiteral("DATEINAME")).asString().trimmed();
    if (datei.isEmpty())
        return false;
    // Qt expects forward slashes, so "D:\Berichte\a.pdf" is tested as "D:/Berichte/a.pdf"; the
    // copy serves this test, and datei keeps its stored form. A folder fails the test as well.
    if (!QFileInfo(QString(datei).replace(QLatin1Char('\\'), QLatin1Char('/'))).isFile()) {
        messageDlg(QStringLiteral("Datei wurde nicht gefunden!"), MsgType::Warning, mv::vcl::mbCancel);
        return false;
    }
    // only documents are handed to the desktop; a program is never started
    if (mv::office::openDocument(datei, berichtArten()) != mv::office::OpenResult::Opened) {
        messageDlg(QStringLiteral("Datei kann nicht geöffnet werden !"), MsgType::Error, mv::vcl::mbOK);
        return false;
    }
    return true;
}

void TFLiefBewert::Maengelbericht_Entfernen()
{
    if (!qry_LiefBewert->active() || qry_LiefBewert->isEmpty())
        return;
    if (!ja(QStringLiteral("Soll der Mängelbericht zu dieser Lieferantenbewertung gelöscht werden?")))
        return;
    // An empty QString still makes a valid QVariant, so the field is set to an empty text rather
    // than cleared; readers of DATEINAME therefore test for empty text, not for null.
    feldSpeichern(QStringLiteral("DATEINAME"), QString());
}

void TFLiefBewert::QS_Bericht_Oeffnen()
{
    // The row is posted first, so that a new report is not made from a row that the check would
    // refuse.
    if (!qry_LiefBewert->active() || qry_LiefBewert->isEmpty() || !Speichern())
        return;
    // the quality reports are the quality area's
    if (!Formularregister().vorhanden(QStringLiteral("TFQS_Bericht"))) {
        _Nicht_Enthalten_Melden(QStringLiteral("TFQS_Bericht"));
        return;
    }
    const mv::db::Field& nr = qry_LiefBewert->fieldByName(QStringLiteral("QS_MELDUNG_NUMMER"));
    // The -1 is a placeholder that is replaced below by the new report's number before the window
    // is created.
    int bericht = nr.isNull() ? -1 : nr.asInteger();
    if (nr.isNull()) {
        const auto f = [this](const char* n) { return qry_LiefBewert->fieldByName(QLatin1String(n)).asString().trimmed(); };
        // ARTIKELNR holds either a material or an article number, and the kind decides which
        // argument receives it. With "M" and "4711" the material is "4711" and the article empty;
        // any other kind, blank included, gives the reverse.
        const bool material = f("KENNZEICHEN") == QLatin1String("M");
        // supplier, customer, material, article, purchase document, order
        const TErgebnis<int> neu = Schnittstelle<IQualitaetsberichte>().Meldung_Neu(
            2, f("LIEFNR"), QString(), material ? f("ARTIKELNR") : QString(), material ? QString() : f("ARTIKELNR"),
            f("BESTNR"), QString());
        // The result may be read only after this test; on an error the user has been told and the
        // row stays without a report.
        if (!_Ergebnis_Zeigen(neu, QStringLiteral("T_dataQS._QS_Meldung_Neu()")))
            return;
        bericht = *neu;
        // The number is stored in the row before the report window opens, so the next call finds
        // it and opens the same report instead of creating another.
        if (!feldSpeichern(QStringLiteral("QS_MELDUNG_NUMMER"), bericht))
            return;
    }
    // The report window gets no owner, unlike the selection list in QS_Bericht_Zuweisen, and the
    // number is passed as its key. A null result is skipped.
    if (mv::vcl::Form* w = Formularregister().erzeugen(QStringLiteral("TFQS_Bericht"), nullptr, TFormularSchluessel(bericht)))
        w->show();
}

void TFLiefBewert::QS_Bericht_Zuweisen()
{
    if (!qry_LiefBewert->active() || qry_LiefBewert->isEmpty())
        return;
    // The question is asked only when a report would be replaced; a row without one goes straight
    // to the selection.
    if (qry_LiefBewert->fieldByName(QStringLiteral("QS_MELDUNG_NUMMER")).asInteger() > 0
        && !ja(QStringLiteral("Dieser Lieferantenbewertung ist bereits ein QS-Bericht\r\nzugeordnet. Durch Zuordnung "
                              "eines anderen QS-Berichtes\r\nwird der aktuelle QS-Bericht ersetzt.\r\n\r\nMöchten Sie "
                              "einen neuen QS-Bericht zuordnen?")))
        return;
    if (!Formularregister().vorhanden(QStringLiteral("TFQSBerichteUebersicht"))) {
        _Nicht_Enthalten_Melden(QStringLiteral("TFQSBerichteUebersicht"));
        return;
    }
    mv::vcl::Form* w = Formularregister().erzeugen(QStringLiteral("TFQSBerichteUebersicht"), this, TFormularSchluessel());
    if (!w)
        return;
    // Must be set before the list is run modally, so that it is already in selection mode when
    // shown.
    w->setProperty("Auswahlmodus", true);
    const TAuswahl a = _Auswahl_Modal(w);
    bool ok = false;
    // The choice arrives as text: " 57 " becomes 57, while an empty or non-numeric text leaves ok
    // false.
    const int bericht = a.Nummer.trimmed().toInt(&ok);
    // A closed list, an unreadable number and a number of zero or less all leave the present
    // assignment as it is.
    if (a.Gewaehlt && ok && bericht > 0)
        feldSpeichern(QStringLiteral("QS_MELDUNG_NUMMER"), bericht);
}

void TFLiefBewert::QS_Bericht_Entfernen()
{
    if (!qry_LiefBewert->active() || qry_LiefBewert->isEmpty())
        return;
    // With no report assigned there is nothing to remove, so the user is not asked.
    if (qry_LiefBewert->fieldByName(QStringLiteral("QS_MELDUNG_NUMMER")).isNull())
        return;
    if (!ja(QStringLiteral("Möchten Sie den aktuellen QS-Bericht aus der Lieferantenbewertung entfernen?\r\n\r\nDer "
                           "QS-Bericht selbst wird hierbei nicht gelöscht.")))
        return;
    // The invalid QVariant makes feldSpeichern clear the field to null, which is what
    // QS_Bericht_Oeffnen tests to decide on a new report. The reload then brings the list in line
    // with the filter, which may depend on a report being present.
    if (feldSpeichern(QStringLiteral("QS_MELDUNG_NUMMER"), QVariant()))
        _Bereich_Einstellen();
}
