#pragma once
// T_dataReport: the program-wide report data module around the print runs
// of the print dialog.
//
//   - fills a print dialog with the logged-in user's data
//     (_Set_PrintDialog_UserDaten), which every form does right before Print;
//   - replaces a dialog's report list by the reports of its report group
//     (_Get_Reports_Reportgruppe, from the forms' OnLoadReporte handlers);
//   - writes the records a form prints into TEMP_DRUCK under a new print id
//     (_Selected_To_TempDruck) and deletes them again by that id
//     (_TempDruck_Delete, from the forms' OnEnding handlers);
//   - writes one output-history row per archived output
//     (_Druckhistorie_Schreiben, from the forms' OnHistorieAppend handlers);
//   - points the letterhead picture paths of REPORTLAYOUT at the report
//     folder (_Check_ReportLayout_Pfad, when the main window is activated).
//
// A business form prints like this:
//
//   _dataReport->_Set_PrintDialog_UserDaten(rpd);
//   rpd->SetHistorieDaten("TFRechnung", QString::number(rechNr));
//   rpd->OnReportPrepare = [&](auto&, auto& project, auto&, auto& daten, bool&) {
//       m_druckId = _TempDruck_Id(_dataReport->_Selected_To_TempDruck(QStringList{QString::number(rechNr)}));
//       daten.DruckID = m_druckId;
//       project.setParameter("iDRUCKID", m_druckId);
//   };
//   rpd->OnEnding = [&](auto&) { _TempDruck_Geloescht(_dataReport->_TempDruck_Delete(m_druckId)); };
//   rpd->OnHistorieAppend = [](QObject*, int nr, auto& aus, auto& datei, auto& art, auto& satz,
//                              auto& bearb, auto& mail, auto& ziel) {
//       _dataReport->_Druckhistorie_Schreiben(nr, aus, datei, art, satz, bearb, mail, ziel);
//   };
//   rpd->Print();
//
// The selection rows of a print run are deleted by their print id only, so
// two windows of one user keep their own sets; rows that a crashed run left
// behind are removed by the user's next selection once they are a day old.
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QStringList>
#include <functional>

#include "core/data/ergebnis.h"
#include "platform/db/dataset.h"

namespace mv::db {
class Query;
class StoredProcedure;
class Transaction;
}
class TRavePrintDialog;
namespace mv::comp {
class TwowCustomDBGrid;
}

// What the print dialog needs of the logged-in user beyond the program-wide
// login values: the rights group and the fax and e-mail settings of the
// user data module, and the installation's fax command.
struct TDruckBenutzerDaten {
    QString Gruppe;
    QString TelFaxPrefix;
    QString FaxTyp;
    QString FaxDrucker;
    QString FaxParam;
    QString EMailPgm;
    QString FaxBefehl;
};

class T_dataReport : public QObject {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "T_dataReport")
public:
    explicit T_dataReport(QObject* owner = nullptr);
    ~T_dataReport() override;

    // The user's data for _Set_PrintDialog_UserDaten; the main program
    // binds it to the login (group name) and the user data module. Default:
    // the fax command of Haupt.ini [Haupt] "FaxBefehl", nothing else.
    std::function<TDruckBenutzerDaten()> Benutzerdaten;

    void _Set_PrintDialog_UserDaten(TRavePrintDialog* Dialog);
    // the dialog's report list, replaced (and returned in Text) by the
    // reports of its group and subgroup when the group has any; a report
    // the list held keeps its tag ("Report;Tag"), a new one has none (-1).
    // Fehler ("Fehler beim Ermitteln der Reports der Reportgruppe!") when
    // they cannot be read: the list stays as it was
    TErgebnis<> _Get_Reports_Reportgruppe(TRavePrintDialog* Dialog, QString& Text);

    // --- print records (result: the print id, 0 when nothing was written;
    // Fehler "Fehler beim Füllen der temporären Drucktabelle!" when the rows
    // could not be written; a window shows it with _TempDruck_Id) ---
    // the marked rows of a dataset (bookmarks of its grid); with a detail
    // dataset one more row per detail row (inspection protocols)
    TErgebnis<int> _Selected_To_TempDruck(mv::db::DataSet* DataSet, const QList<mv::db::DataSet::Bookmark>& Markiert,
                               const QString& Schluesselfeld, mv::db::DataSet* Detail);
    // every row of a dataset
    TErgebnis<int> _Selected_To_TempDruck(mv::db::DataSet* DataSet, const QString& Schluesselfeld);
    // every cached row of a grid, or its selected rows when it has a
    // row-selection column
    TErgebnis<int> _Selected_To_TempDruck(mv::comp::TwowCustomDBGrid* Grid, const QString& Schluesselfeld);
    // one row per line; nothing for an empty list; with a detail dataset
    // one more row per detail row (inspection protocols)
    TErgebnis<int> _Selected_To_TempDruck(const QStringList& Schluessel, mv::db::DataSet* Detail = nullptr);

    // Fehler "Fehler beim Löschen aus der temporären Drucktabelle!" when the
    // rows could not be deleted (a window shows it with _TempDruck_Geloescht)
    TErgebnis<> _TempDruck_Delete(int DruckID);
    // every row of a login name (forms whose runs write under the login)
    TErgebnis<> _TempDruck_Delete(const QString& LoginName);

    // one row of DOKUMENTE_RAVE; database errors pass to the caller
    void _Druckhistorie_Schreiben(int FormularNr, const QString& Ausgabe, const QString& DateiName,
                                  const QString& DateiArt, const QString& SatzID, const QString& Bearbeiter,
                                  const QString& EMail, const QString& ZielDateiName);

    // a new print id; -1 on an error
    int _Get_DruckID();

    // the main window has it checked when it is activated (IReportLayout);
    // Fehler ("Problem beim Prüfen auf korrekten Pfad in Tabelle
    // Reportlayout") when the layouts cannot be updated
    TErgebnis<> _Check_ReportLayout_Pfad(const QString& Verzeichnis);

    // rows older than this are a crashed run's leftovers
    static constexpr int TempDruck_Alter_Stunden = 24;
    std::function<QDateTime()> Jetzt = [] { return QDateTime::currentDateTime(); };

    // --- components --------------------------------------------------------
    mv::db::Transaction* IBTransReport;
    mv::db::Query* qry_TempDruck;
    mv::db::StoredProcedure* sp_GetDruckID;
    mv::db::StoredProcedure* sp_DokumenteRaveIns;
    mv::db::Query* qry_Reportgruppe;
    mv::db::Query* qry_Exec;

private:
    void binden();
    // removes the user's rows that a crashed run left behind
    void altlastenEntfernen();
};

// the one instance; created and freed by the program block (tests create
// their own)
inline T_dataReport* _dataReport = nullptr;
