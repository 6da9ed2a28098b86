// The print job of the print dialog: every ticked report is rendered into its
// export file, split into groups by the form, combined with the outside
// documents the user chose, and listed; the list is then printed through the
// form's PDF print handler and mailed as one mail per recipient.
#include <QDir>
#include <QFileInfo>
#include <QTreeWidget>
#include <algorithm>

#include "output/print/druckinfo.h"
#include "output/print/druckintern.h"
#include "output/print/raveprintdialog.h"
#include "output/print/ravesettingform.h"
#include "platform/report/printer.h"
#include "platform/report/project.h"
#include "platform/report/reportsystem.h"
#include "platform/vcl/messages.h"

using druck::fehlertext;
using mv::vcl::messageDlg;
using mv::vcl::MsgType;

namespace {

// the sub items of a print-job row
enum JobSpalte { jsZiel = 1, jsBereich, jsDrucken, jsMailen, jsErzeugt, jsIndex, jsPfad };

// A negative column gives an empty text.
QString text(QTreeWidgetItem* it, int spalte) { return spalte >= 0 ? it->text(spalte) : QString(); }

} // namespace

// Adds one file as a row of the print-job list. DoReport_DruckJob calls it for rendered and
// outside files, and _DruckJob_Ausgeben later reads everything it needs back from the row's
// columns, so order and spelling ("J"/"N") must match there. Without the settings form nothing
// happens.
void TRavePrintDialog::_DruckJob_Datei_Hinzufuegen(const QString& Caption, const QString& Pfad, const QString& Bereich,
                                                   int Ziel, int Index, bool Drucken, bool Mailen, bool Erzeugt,
                                                   bool Loeschen)
{
    TFrmRaveSettingForm* f = FrmRaveSettingForm();
    if (!f)
        return;
    QTreeWidget* lv = f->lv_DruckJob;
    // The path is the key of a row, compared trimmed and without case: after "C:\T\a.pdf" a call
    // with "c:\t\A.PDF " adds nothing. The first row stays as it is, and the later call does not
    // reach the deletion list either.
    const QString schluessel = Pfad.trimmed().toUpper();
    for (int i = 0; i < lv->topLevelItemCount(); ++i)
        if (lv->topLevelItem(i)->text(jsPfad).trimmed().toUpper() == schluessel)
            return;
    auto* it = new QTreeWidgetItem(lv);
    it->setText(0, Caption);
    it->setText(jsZiel, QString::number(Ziel));
    it->setText(jsBereich, Bereich);
    it->setText(jsDrucken, Drucken ? QStringLiteral("J") : QStringLiteral("N"));
    it->setText(jsMailen, Mailen ? QStringLiteral("J") : QStringLiteral("N"));
    it->setText(jsErzeugt, Erzeugt ? QStringLiteral("J") : QStringLiteral("N"));
    it->setText(jsIndex, QString::number(Index));
    it->setText(jsPfad, Pfad);
    if (OnGetDokumentImageIndex) {
        // Stays -1 when the handler finds no picture; the range test then leaves the row without
        // an icon.
        int bild = -1;
        OnGetDokumentImageIndex(*this, Pfad, bild);
        if (bild >= 0 && bild < Win32_ImageList_Small.size())
            it->setIcon(0, Win32_ImageList_Small.at(bild));
    }
    if (Loeschen && !f->Loeschliste().contains(Pfad))
        f->Loeschliste() << Pfad;
}

// Renders one report and turns the result into job rows: export, find the groups, split, merge the
// ticked documents into each group file, list the files. Printing and mailing wait for
// _DruckJob_Ausgeben. False means that nothing was listed for the report because the form, a valid
// name, the preparation or the export failed.
bool TRavePrintDialog::DoReport_DruckJob(TRaveReportSettingsObject* Daten, int Ziel)
{
    TFrmRaveSettingForm* f = FrmRaveSettingForm();
    if (!f)
        return false;
    // The group lists are members and still hold the previous report's groups; they must be empty
    // before the handlers fill them, since an empty GruppenNamen below means "no groups".
    GruppenNamen.clear();
    GruppenSeiten.clear();
    GruppenDateien.clear();
    _Show_DruckInfo_Text1(Daten->ExportDatei);
    _Show_DruckInfo_Text2(QStringLiteral("Ausgabedatei in Datei wird vorbereitet. Bitte warten ..."));
    _Show_DruckInfo_Text2(QStringLiteral("Prüfe Projektdaten ..."));
    _Show_DruckInfo_Text2(QStringLiteral("Prüfe Ausgabedatei ..."));
    if (Daten->ExportDateiname.trimmed().isEmpty()) {
        messageDlg(QStringLiteral("Die Export-Datei \"") + Daten->ExportDateiname + QStringLiteral("\" des ")
                       + QStringLiteral("Reports \"") + Daten->ReportName + QStringLiteral("\" ist ungültig."),
                   MsgType::Warning, mv::vcl::mbOK);
        return false;
    }
    // A refusal here is no error: the method ends with true before anything is rendered, and
    // OhneHistorie is set.
    if (!dateiErsetzenFragen(Daten)) {
        OhneHistorie = true;
        return true;
    }
    _ExportEinstellen(Daten->ExportDatei, Daten->ExportFormat);
    _Show_DruckInfo_Text2(QStringLiteral("Ausgabe vorbereiten ..."));
    if (!DoReportPrepare(Daten))
        return false;
    try {
        _SetParam(QStringLiteral("TmpDruckID"), QString::number(Daten->DruckID));
        _Show_DruckInfo_Text2(QStringLiteral("Ausgabe wird ausgeführt ... bitte warten ..."));
        _Export_Ausfuehren();
        // Noted directly after the export, so that the file is on the deletion list even when
        // finding the groups or splitting throws. The test keeps a path from being entered twice.
        if (!f->Loeschliste().contains(Daten->ExportDatei))
            f->Loeschliste() << Daten->ExportDatei;
        _Show_DruckInfo_Text2(QStringLiteral("Ausgabe wird ausgeführt ... beendet"));
        if (OnGetPDFGroupPageList) {
            _Show_DruckInfo_Text2(QStringLiteral("Dokumentengruppen ermitteln ..."));
            OnGetPDFGroupPageList(*this, Daten->ExportDatei, GruppenNamen, GruppenSeiten);
            _Show_DruckInfo_Text2(QStringLiteral("Dokumentengruppen ermitteln ... beendet"));
        }
        // Names and files of the groups belong together by index. No group gives the single group
        // "ALLE" with the whole export file; one group also takes the whole file, so nothing is
        // split; from two groups on, OnSplittPDF supplies one list of files for all of them.
        if (GruppenNamen.isEmpty()) {
            GruppenNamen = QStringList{QStringLiteral("ALLE")};
            GruppenSeiten = QStringList{QStringLiteral("ALLE")};
            GruppenDateien = QStringList{Daten->ExportDatei};
        } else if (GruppenNamen.size() == 1) {
            GruppenDateien = QStringList{Daten->ExportDatei};
        } else {
            _Show_DruckInfo_Text2(QStringLiteral("Dokument splitten ..."));
            if (OnSplittPDF)
                OnSplittPDF(*this, Daten->ExportDatei, GruppenNamen, GruppenSeiten, GruppenDateien);
            _Show_DruckInfo_Text2(QStringLiteral("Dokument splitten ... beendet"));
        }
    } catch (const std::exception& ex) {
        messageDlg(QStringLiteral("Es ist ein Fehler beim Erzeugen des Reports aufgetreten:\r\n\r\n") + fehlertext(ex),
                   MsgType::Error, mv::vcl::mbOK);
        return false;
    }

    const TDokumentenSpalten& sp = f->Spalten;
    // The numbers in Spalten count the sub items from 0, while column 0 of the tree is the
    // caption: sub item 0 is column 1.
    auto sub = [](QTreeWidgetItem* it, int spalte) { return text(it, spalte + 1); };
    if (OnMergeDokumente) {
        _Show_DruckInfo_Text2(QStringLiteral("PDF-Dokumente zusammenfassen ... bitte warten ..."));
        const QString titel = Daten->ReportName.trimmed().toUpper();
        // Stops at the shorter of the two lists, so that a group without a file is not touched.
        for (int g = 0; g < GruppenNamen.size() && g < GruppenDateien.size(); ++g) {
            QStringList liste;
            QTreeWidget* intern = f->lv_DokumenteIntern;
            for (int i = 0; i < intern->topLevelItemCount(); ++i) {
                QTreeWidgetItem* it = intern->topLevelItem(i);
                const QString reportText = sub(it, sp.ReportText).trimmed().toUpper();
                const QString pfad = sub(it, sp.Dokument_Pfad_Name);
                // A ticked document goes into the group file, an unticked one with the default
                // "Ja" becomes a row of its own.
                if (it->checkState(0) == Qt::Checked) {
                    // Besides the report title the group must fit: a group whose pages are "ALLE"
                    // or not given takes every ticked document of the report, otherwise the
                    // document's Bereich must equal the group name. Bereich " Rechnung" fits the
                    // group "RECHNUNG".
                    if (reportText == titel
                        && (g >= GruppenSeiten.size() || GruppenSeiten.at(g) == QLatin1String("ALLE")
                            || sub(it, sp.Bereich).trimmed().toUpper() == GruppenNamen.at(g).trimmed().toUpper()))
                        liste << pfad;
                } else if (sub(it, sp.Drucken_Vorgabe) == QLatin1String("Ja")
                           && (reportText == titel || reportText.isEmpty())) {
                    // Only a PDF is marked for printing, since the rows are printed through
                    // OnPrintPDF; other formats are still marked for mailing. The file is the
                    // user's own, so it is neither marked as generated nor put on the deletion
                    // list. This step is reached again for each group, and the path test in
                    // _DruckJob_Datei_Hinzufuegen keeps it at one row.
                    const bool pdf = QFileInfo(pfad).suffix().trimmed().toUpper() == QLatin1String("PDF");
                    _DruckJob_Datei_Hinzufuegen(it->text(0), pfad, sub(it, sp.Bereich), Ziel, Daten->Index, pdf, true,
                                                false, false);
                }
            }
            QString zielDatei = GruppenDateien.at(g);
            bool ok = true;
            {
                // ok starts as true, so only a handler that clears it brings the warning. The run
                // goes on after the warning, and the group file is still listed.
                OnMergeDokumente(*this, liste, zielDatei, ok);
                if (!ok)
                    messageDlg(QStringLiteral("Für das Dokument \"") + GruppenDateien.at(g) + QStringLiteral("\"")
                                   + QStringLiteral("\r\n") + QStringLiteral("der Gruppe \"") + GruppenNamen.at(g)
                                   + QStringLiteral("\" konnten nicht alle Dokumente ")
                                   + QStringLiteral("der Liste zusammengefasst werden:") + QStringLiteral("\r\n\r\n")
                                   + liste.join(QStringLiteral("\r\n")),
                               MsgType::Warning, mv::vcl::mbOK);
            }
        }
        _Show_DruckInfo_Text2(QStringLiteral("PDF-Dokumente zusammenfassen ... beendet"));
    }
    // Runs after the merging, so outside documents listed above stand before the report's own
    // files. Index ties each row to its settings object for the output.
    for (int g = 0; g < GruppenDateien.size(); ++g) {
        const QString bereich = g < GruppenNamen.size() ? GruppenNamen.at(g) : QStringLiteral("ALLE");
        _DruckJob_Datei_Hinzufuegen(QFileInfo(GruppenDateien.at(g)).fileName(), GruppenDateien.at(g), bereich, Ziel,
                                    Daten->Index, true, true, true, true);
    }
    return true;
}

// Position of a tray in the printer's tray list, counted from 1; 0 when the printer cannot be
// selected or has no such tray. With the trays "Oben" and "Unten", " unten" gives 2.
int TRavePrintDialog::_Schacht_Nummer(const QString& Drucker, const QString& Schacht)
{
    mv::report::PrinterDevice p;
    if (!p.selectPrinter(Drucker))
        return 0;
    const QStringList schaechte = p.trayNames();
    const QString gesucht = Schacht.trimmed().toUpper();
    for (int i = 0; i < schaechte.size(); ++i)
        if (schaechte.at(i).trimmed().toUpper() == gesucht)
            return i + 1;
    return 0;
}

// Works through the finished list in two passes, first the printer rows, then the mail rows. The
// rows hold only an index, so m_lauf must still contain the settings objects of the run.
void TRavePrintDialog::_DruckJob_Ausgeben()
{
    TFrmRaveSettingForm* f = FrmRaveSettingForm();
    if (!f)
        return;
    QTreeWidget* lv = f->lv_DruckJob;
    // Finds the settings object of a row through its index; null when the run has none with it,
    // and the callers then skip the row.
    auto objektVon = [this](QTreeWidgetItem* it) -> TRaveReportSettingsObject* {
        const int index = it->text(jsIndex).toInt();
        for (TRaveLaufEintrag& e : m_lauf)
            if (e.Objekt->Index == index)
                return e.Objekt.get();
        return nullptr;
    };
    // Without a print handler only this pass is left out; the mails are still sent.
    if (OnPrintPDF) {
        for (int i = 0; i < lv->topLevelItemCount(); ++i) {
            QTreeWidgetItem* it = lv->topLevelItem(i);
            if (it->text(jsZiel).toInt() != az_Drucker || it->text(jsDrucken) != QLatin1String("J"))
                continue;
            TRaveReportSettingsObject* o = objektVon(it);
            if (!o)
                continue;
            const int schacht = _Schacht_Nummer(o->DruckerName, o->DruckerSchacht);
            // Both flags must match exactly for the 2; in every other case -1 is passed, as for
            // the argument after it.
            const int von = (o->ExterneDokumente == QLatin1String("J") && o->MitDeckblattDrucken == QLatin1String("N"))
                                ? 2
                                : -1;
            // A copy count of 0 or less still prints once.
            OnPrintPDF(*this, it->text(jsPfad), o->DruckerName, o->DruckerSchacht, o->DruckerSchacht, schacht, schacht,
                       std::max(1, o->AnzahlKopien), true, von, -1);
            _DMS_Dokument_Kopieren(o, az_Drucker, it->text(jsPfad));
        }
    }
    // one mail per recipient with all of its files
    QStringList empfaenger;
    // Recipients are compared trimmed and in upper case, so "Lager" and " LAGER" get one mail
    // together. Reports without a recipient share the empty key in the same way.
    for (int i = 0; i < lv->topLevelItemCount(); ++i) {
        QTreeWidgetItem* it = lv->topLevelItem(i);
        if (it->text(jsZiel).toInt() != az_EMail || it->text(jsMailen) != QLatin1String("J"))
            continue;
        if (TRaveReportSettingsObject* o = objektVon(it)) {
            const QString e = o->EMailEmpfaenger.trimmed().toUpper();
            if (!empfaenger.contains(e))
                empfaenger << e;
        }
    }
    // The mails go out in the order of the recipients, not in that of the rows.
    std::sort(empfaenger.begin(), empfaenger.end());
    for (const QString& e : empfaenger) {
        // The first report of the run with this recipient supplies the address as written, the
        // subject and the text; those of further reports to the same recipient are not used.
        TRaveReportSettingsObject* erstes = nullptr;
        for (TRaveLaufEintrag& l : m_lauf)
            if (l.Objekt->EMailEmpfaenger.trimmed().toUpper() == e) {
                erstes = l.Objekt.get();
                break;
            }
        if (!erstes)
            continue;
        QStringList anlagen;
        for (int i = 0; i < lv->topLevelItemCount(); ++i) {
            QTreeWidgetItem* it = lv->topLevelItem(i);
            if (it->text(jsZiel).toInt() != az_EMail)
                continue;
            TRaveReportSettingsObject* o = objektVon(it);
            if (!o || o->EMailEmpfaenger.trimmed().toUpper() != e)
                continue;
            anlagen << it->text(jsPfad);
            // Each attachment is handed over here, before the mail itself is sent; for printer
            // rows the same call follows the printing.
            _DMS_Dokument_Kopieren(o, az_EMail, it->text(jsPfad));
        }
        _Show_DruckInfo_Text2(QStringLiteral("E-Mail-Anlagen zusammenstellen ..."));
        _Show_DruckInfo_Text2(QStringLiteral("E-Mail-Client ermitteln ..."));
        _Show_DruckInfo_Text2(QStringLiteral("E-Mail an Client \"") + _EMail_Client_Text(EmailPgm)
                              + QStringLiteral("\" übertragen ..."));
        // Called after the inner loop, so that all files of the recipient travel in this one mail.
        _Mail_Senden(erstes->EMailEmpfaenger, erstes->EMailBetreff, erstes->EMailText, anlagen);
    }
}
