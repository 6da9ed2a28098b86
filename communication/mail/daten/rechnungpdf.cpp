// The invoice PDF of the e-mail dispatch: the report rendered into a PDF
// file on the main connection, then converted to PDF/A in place.
#include <QFile>
#include <QFileInfo>

#include "communication/mail/daten/datapostausgang.h"
#include "core/data/dataglobal.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "platform/db/query.h"
#include "documents/daten/pdfakonverter.h"
#include "platform/report/error.h"
#include "platform/report/project.h"
#include "platform/report/reportsystem.h"

// Works on a project that is already open, since the view names and their SQL come from the loaded
// file. It runs before the report is selected and rendered.
void T_dataPostausgang::_Report_Datenbank_Setzen(mv::report::Project& Projekt)
{
    // Without the global data module the project keeps the database setting it already has.
    if (_dataGlobal)
        Projekt.setDatabase(_dataGlobal->hauptDatenbank());
    for (const QString& sicht : Projekt.dataViewNames()) {
        QString sql = Projekt.dataViewSql(sicht);
        // Text such as ART = "A" becomes ART = 'A'. Every double quote in the view is replaced, so
        // a quoted identifier would turn into a string literal as well. Views without one are not
        // written back.
        if (sql.contains(QLatin1Char('"')))
            Projekt.setDataViewSql(sicht, sql.replace(QLatin1Char('"'), QLatin1Char('\'')));
    }
}

void T_dataPostausgang::_Report_Parameter_Setzen(mv::report::Project& Projekt, const QString& Name, const QString& Wert)
{
    Projekt.setParameter(Name, Wert);
}

// Go by the return value, not by Fehler: the conversion may leave a text there even when it
// succeeds.
bool T_dataPostausgang::_Rechnung_PDF_Erzeugen(const QString& PdfPfad, const QString& Projektdatei,
                                               const QString& Report, const QString& ParameterName,
                                               const QString& ParameterWert, QString& Fehler)
{
    Fehler.clear();
    try {
        mv::report::Project projekt;
        projekt.open(Projektdatei);
        _Report_Datenbank_Setzen(projekt);
        _Report_Parameter_Setzen(projekt, ParameterName, ParameterWert);
        // "Gedruckt am … von" names the user as a print does
        _Report_Parameter_Setzen(projekt, QStringLiteral("TmpUsername"), Aktueller_Anwendername);
        // The destination is set up only after this check, so an unknown report name ends here
        // with nothing rendered.
        if (!projekt.selectReport(Report)) {
            Fehler = QStringLiteral("Der Report \"") + Report + QStringLiteral("\" ist im Projekt nicht vorhanden.");
            return false;
        }
        mv::report::ReportSystem system;
        system.setDestination(mv::report::ReportSystem::Destination::File);
        system.setFileFormat(mv::report::ReportSystem::FileFormat::Pdf);
        system.setOutputFile(PdfPfad);
        system.execute(projekt);
    } catch (const std::exception& e) {
        Fehler = QString::fromUtf8(e.what());
        return false;
    }
    // A render that ends without an exception is not taken as proof of a file; the conversion
    // below needs one at PdfPfad.
    if (!QFileInfo::exists(PdfPfad)) {
        Fehler = QStringLiteral("Das PDF-Dokument existiert nicht oder konnte nicht erzeugt werden.");
        return false;
    }
    QString text;
    const bool ok = _Convert_To_PDFA_1_4(PdfPfad, text);
    if (!text.trimmed().isEmpty())
        Fehler = text.trimmed();
    return ok;
}

// The stored procedure chooses the reports by login name and kind; an empty list is a valid result
// and differs from the error result.
TErgebnis<QList<T_dataPostausgang::TVersandReport>> T_dataPostausgang::_Versand_Reporte(const QString& Art)
{
    using namespace datenzugriff;
    QList<TVersandReport> out;
    try {
        TransaktionsWaechter ta(gebunden(ta_View), TransaktionsBeginn::Neu);
        auto q = abfrage(ta_View, QStringLiteral("select OCREPORTNAME, OCREPORT, OCREPORTDATEI from "
                                                 "EMAIL_VERSAND_GET_REPORTE(:LOGIN, :ART)"),
                         {{QStringLiteral("LOGIN"), Anmeldename}, {QStringLiteral("ART"), Art}});
        q->open();
        // Each row is copied into trimmed strings before the query closes and the transaction
        // commits, so the returned list no longer depends on the cursor.
        while (!q->eof()) {
            out << TVersandReport{q->fieldByName(QStringLiteral("OCREPORTNAME")).asString().trimmed(),
                                  q->fieldByName(QStringLiteral("OCREPORT")).asString().trimmed(),
                                  q->fieldByName(QStringLiteral("OCREPORTDATEI")).asString().trimmed()};
            q->next();
        }
        q->close();
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Ermitteln der verfügbaren Reporte."), e);
    }
    return out;
}
