#pragma once
// TRavePrintDialog: the component through which every business form prints.
// A form holds one, fills it with the user's data (T_dataReport::
// _Set_PrintDialog_UserDaten), names its record (SetHistorieDaten), lists the
// reports it offers in Reports ("name;tag" lines) and calls Print. For one
// run the component
//   1. loads the offered reports that exist for the user as report objects
//      with output defaults (REPORTOBJEKTE joined with the REPORTLISTE row of
//      the user, else of the user's group, else of "<ALLE>"; a row with
//      AKTIV "N" hides the report),
//   2. shows them in the output settings dialog "Berichte & Dokumente"
//      (TFrmRaveSettingForm), where the user ticks reports and chooses
//      printer, file, e-mail or fax, and
//   3. outputs each ticked report (DoReport): opens its project file in the
//      report folder, hands over user, language, print id and parameters,
//      lets the form prepare its data (OnReportPrepare), renders it to the
//      chosen output, keeps the history copy and fires OnHistorieAppend.
// The component owns no business data; the report projects read theirs
// through their data views on IBXDatabase (no login is handed to them).
//
// Outputs through channels of other subsystems (e-mail, document archive)
// fail with a message while those channels are not installed; faxes of the
// kind "MS Fax-Konsole" go to the installation's fax command (FaxBefehl).
#include <QIcon>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>

#include "output/print/druckdialogtypen.h"
#include "output/print/druckkanaele.h"

class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class TFrmRaveSettingForm;

namespace mv::db {
class Database;
}
namespace mv::report {
class Project;
class ReportSystem;
}

// The column numbers of the documents lists of the print job (OnGetDokumente).
struct TDokumentenSpalten {
    int Drucken_Vorgabe = 0;
    int ReportText = 1;
    int Bereich = 2;
    int Dokument_Pfad_Name = 3;
    int Mergable = 4;
    int ReportObjekt_Nummer = 5;
    int Nummer_Intern = 6;
};

// One entry of a run: the report title and its settings object.
struct TRaveLaufEintrag {
    QString Titel;
    std::unique_ptr<TRaveReportSettingsObject> Objekt;
};

class TRavePrintDialog : public QObject {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TRavePrintDialog")
public:
    explicit TRavePrintDialog(QObject* owner = nullptr);
    ~TRavePrintDialog() override;

    // --- published properties ------------------------------------------------
    QString CurrentUser;
    int CurrentUserNr = 0;
    QString CurrentUserGroup;
    QString CurrentUserTelFaxPrefix;
    QString CurrentUserFaxTyp;      // "MS Fax-Konsole" (the fax command) or "Tobit"
    QString CurrentUserFaxDrucker;
    QString CurrentUserFaxParam;    // Tobit command pattern; "#N" is the number
    QString EmailPgm;
    QPointer<mv::db::Database> IBXDatabase;
    QString CurrentUserDir;
    QString ReportDir;
    QString Alias;
    QString EMailAdr;
    QString FaxNr;
    bool Historie = false;
    bool FaxTobit = false;
    QString SprachKZ;
    int KundenNummer = 0;
    QString BereichName;
    QString BereichNummer;
    QString ExportDateiname_Anhang;
    int CounterReporte = 0;
    bool PrintInDialog = false;
    QList<QIcon> Win32_ImageList_Large, Win32_ImageList_Small, Win32_ImageList_State;
    QString ReportGruppe;
    QString ReportUntergruppe;
    bool EDI = false;
    QString EDI_FTP_Name;
    int EDI_Partner_SatzNr = -1;
    QString EDI_Partner_Name;
    // the installation's fax command (see druckkanaele.h); the fax kind
    // "MS Fax-Konsole" needs it
    QString FaxBefehl;

    const QStringList& Reports() const { return m_reports; }
    void SetReports(const QStringList& liste) { m_reports = liste; }
    const QStringList& EMailAdrs() const { return m_emailAdrs; }
    void SetEMailAdrs(const QStringList& liste) { m_emailAdrs = liste; }
    const QStringList& FaxNrs() const { return m_faxNrs; }
    void SetFaxNrs(const QStringList& liste) { m_faxNrs = liste; }
    double Version() const { return RavePrintDialog_Version; }
    void SetVersion(double) {}
    int EDI_ProgressBar_Pos() const { return m_ediPos; }
    void SetEDI_ProgressBar_Pos(int wert);
    int EDI_ProgressBar_Max() const { return m_ediMax; }
    void SetEDI_ProgressBar_Max(int wert);

    // --- operations ----------------------------------------------------------------
    int Print();
    int Print_InDialog();
    int Print_InDialog_Execute();
    void DoReport(TRaveReportSettingsObject* ASettingsObject);
    void SetHistorieDaten(const QString& FormularKlasse, const QString& SatzID);
    QString HistorieFormular() const { return m_historieFormular; }
    QString HistorieSatzID() const { return m_historieSatzId; }
    QString GetReportNames(const QStringList& Liste) const;
    int GetReportTag(const QString& Report, const QStringList& Liste) const;

    // the report pack objects of the open settings dialog (nullptr without)
    mv::report::ReportSystem* RvSystem() const;
    mv::report::Project* RvProject() const;

    // --- output kinds ---------------------------------------------------------------
    void _ExportEinstellen(const QString& Pfad, const QString& Format);
    void _Export_Ausfuehren();
    bool DoReport_Vorschau(TRaveReportSettingsObject* Daten);
    bool DoReport_Printer(TRaveReportSettingsObject* Daten);
    bool DoReport_Datei(TRaveReportSettingsObject* Daten);
    bool DoReport_EMail(TRaveReportSettingsObject* Daten);
    bool DoReport_Fax(TRaveReportSettingsObject* Daten);
    bool DoReport_Tobit(TRaveReportSettingsObject* Daten);
    bool DoReport_Historie(TRaveReportSettingsObject* Daten);
    void _Report_DMS_Dokument_Erzeugen(TRaveReportSettingsObject* Daten, int Ziel, QString& Trace);
    void _DMS_Dokument_Kopieren(TRaveReportSettingsObject* Daten, int Ziel, const QString& Datei);
    // hands one mail to the e-mail channel; false with a message when there
    // is none or it refuses
    bool _Mail_Senden(const QString& Adresse, const QString& Betreff, const QString& Text,
                      const QStringList& Anlagen);
    // the client text of the progress line for an e-mail programme
    static QString _EMail_Client_Text(const QString& Programm);
    void _Add_Report_DataText_Compo(const QString& Report, const QString& Name);
    void _Warten(int Millisekunden);
    // how long the archive copy waits for its file (15 × 1000 ms)
    int Warten_Schritte = 15;
    int Warten_Ms = 1000;
    // how long the fax command may run
    int Fax_Warten_Ms = 120000;

    // the archive events bound to the installed archive channel (forms that
    // file their documents call it once; a form may then set its own
    // OnAfterDokToDMS, the channel still ends every hand-over after it).
    // NummerAnhaengen: the file name ends with the archive number too.
    void _Archiv_Anbinden(bool NummerAnhaengen = false);

    // --- print job --------------------------------------------------------------------
    bool DoReport_DruckJob(TRaveReportSettingsObject* Daten, int Ziel);
    void _DruckJob_Ausgeben();
    void _DruckJob_Datei_Hinzufuegen(const QString& Caption, const QString& Pfad, const QString& Bereich, int Ziel,
                                     int Index, bool Drucken, bool Mailen, bool Erzeugt, bool Loeschen);
    // the bin number of a printer's tray (0 when unknown)
    int _Schacht_Nummer(const QString& Drucker, const QString& Schacht);
    QStringList GruppenNamen, GruppenSeiten, GruppenDateien;

    // --- run state --------------------------------------------------------------------
    // the run list (during Print)
    std::vector<TRaveLaufEintrag>& Laufliste() { return m_lauf; }
    TRaveReportSettingsObject* AktuellesObjekt = nullptr;
    TRaveReportSettingsObject* AusgabeObjekt = nullptr;
    // the print mode of the dialog (TAusgabeArt)
    int AusgabeArt() const;
    // the output happened but is to get no history copy (a file the user did
    // not want to replace)
    bool OhneHistorie = false;

    // --- trace ---------------------------------------------------------------------------
    // adds the line and an empty line; an error line hands the buffer to
    // OnFehlerMelden, which then is emptied
    void _Trace(const QString& Zeile, bool Fehler = false);
    QStringList Trace;

    // --- events --------------------------------------------------------------------------
    using ProjektEreignis = std::function<void(TRavePrintDialog&, mv::report::Project&, mv::report::ReportSystem&,
                                               TRaveReportSettingsObject*)>;
    std::function<void(TRavePrintDialog&, bool& Acontinue)> OnStarting;
    std::function<void(TRavePrintDialog&, QStringList& pbReportList)> OnLoadReporte;
    std::function<void(TRavePrintDialog&, mv::report::Project&, mv::report::ReportSystem&, TRaveReportSettingsObject*,
                       bool& AContinue)>
        OnAfterLoadReportData;
    std::function<void(QObject* Sender, QWidget* poDruckenDialog, const QString& pcWithoutComponents)>
        OnDoDesignFormular;
    std::function<void(QObject* Sender, int& ptAusgabeArt)> OnGetAusgabeArt;
    std::function<void(QObject* Sender, QTreeWidget* poListView, TDokumentenSpalten& Spalten)> OnGetDokumente;
    std::function<void(TRavePrintDialog&, mv::report::Project&, mv::report::ReportSystem&, TRaveReportSettingsObject*,
                       bool& AContinue)>
        OnReportPrepare;
    ProjektEreignis OnReportPrint;
    ProjektEreignis OnReportAfterPrint;
    std::function<void(TRavePrintDialog&, mv::report::Project&, mv::report::ReportSystem&, TRaveReportSettingsObject*,
                       const QString& pcOutputFormat, QString& pcAblageVerzeichnis, QString& pcTicketNr,
                       QString& pcDateiname, QString& pcExtension, int& piDokKlasseNr, bool& pbContinue)>
        OnBeforeDokToDMS;
    std::function<void(TRavePrintDialog&, mv::report::Project&, mv::report::ReportSystem&, TRaveReportSettingsObject*,
                       const QString& pcOutputFormat, const QString& pcTicketNr, const QString& pcDokumentDirName,
                       int piDokKlasseNr, bool pbDokumentExist)>
        OnAfterDokToDMS;
    std::function<void(TRavePrintDialog&, const QString& pcFileDirName, int& piImageIndex)> OnGetDokumentImageIndex;
    std::function<void(TRavePrintDialog&, const QString& pcPDFFileDirName, QStringList& pcGroupList,
                       QStringList& pcGroupPageList)>
        OnGetPDFGroupPageList;
    std::function<void(TRavePrintDialog&, const QString& pcQuellPDFFileDirName, QStringList& pcGroupList,
                       QStringList& pcGroupPageList, QStringList& pcGroupPDFDokList)>
        OnSplittPDF;
    std::function<void(TRavePrintDialog&, QStringList& poDokumenteListe, QString& pcZielDatei_Pfad_Name,
                       bool& pbErfolgreich)>
        OnMergeDokumente;
    std::function<void(TRavePrintDialog&, const QString& pcPDFFileDirName, const QString& pcDruckerName,
                       const QString& pcDruckerSchacht1, const QString& pcDruckerSchacht2, int pcDruckerSchacht1_Index,
                       int pcDruckerSchacht2_Index, int piKopien, bool pcStretch, int piVonSeite, int piBisSeite)>
        OnPrintPDF;
    std::function<void(QObject* Sender, int piFormularNr, const QString& pcSatzID)> OnHistorieShow;
    std::function<void(QObject* Sender, int piFormularNr, const QString& pcAusgabe, const QString& pcDateiName,
                       const QString& pcDateiArt, const QString& pcSatzID, const QString& pcBearbeiter,
                       const QString& pcEMail, const QString& pcZielDateiName)>
        OnHistorieAppend;
    std::function<void(TRavePrintDialog&, QStringList& poListe_Name, QStringList& poListe_Typ,
                       QStringList& poListe_Checked)>
        OnEDI_GetAusgabeListe;
    std::function<bool(TRavePrintDialog&, const QString& pcEDI_Typ)> OnEDI_ErzeugeAusgabe;
    std::function<bool(TRavePrintDialog&, QTreeWidget* poAdvListView, bool pbGeloeschteAnzeigen)> OnEDI_GetHistorie;
    std::function<bool(TRavePrintDialog&, QTreeWidgetItem* poAdvListItem)> OnEDI_ShowEDI;
    std::function<bool(TRavePrintDialog&, QTreeWidgetItem* poAdvListItem)> OnEDI_DeleteEDI;
    std::function<void(TRavePrintDialog&)> OnEnding;
    std::function<void(TRavePrintDialog&, QStringList& pbFehlerText)> OnFehlerMelden;

    // virtual steps (forms may derive)
    virtual bool DoReportPrepare(TRaveReportSettingsObject* Daten);
    virtual bool DoAfterLoadReportData(TRaveReportSettingsObject* Daten);

private:
    friend class TFrmRaveSettingForm;
    bool pruefen();
    void dialogErzeugen(bool mitEdi);
    // checks the user's data and the report list, opens the settings dialog
    // and asks OnStarting; pcErr_OK when the run may begin
    int laufBeginnen(bool mitEdi, bool& weiter);
    void laufBeenden();
    void reporteLaden();
    void _EreignisseZuweisen(int Ziel);
    void _SetDBUsernamePassword();
    void _SetParam(const QString& Name, const QString& Wert);
    void reportParameterUebergeben(const QString& Text);
    void historieSchreiben(const QString& Art, const QString& Adresse);
    int gewaehlteAnzahl() const;
    bool pruefeDialog(const QString& Meldung) const;
    bool dateiErsetzenFragen(TRaveReportSettingsObject* Daten);
    // lets the form prepare the report, then hands the print id over
    bool ausgabeVorbereiten(TRaveReportSettingsObject* Daten);

    QStringList m_reports;
    QStringList m_emailAdrs;
    QStringList m_faxNrs;
    std::vector<TRaveLaufEintrag> m_lauf;
    QString m_historieFormular;
    QString m_historieSatzId;
    int m_ediPos = 0;
    int m_ediMax = 0;
    bool m_archivGemeldet = false;
    // bound to the archive channel (_Archiv_Anbinden), with the number
    bool m_archivGebunden = false;
    bool m_archivNummer = false;
    // what the channel is told of one archive copy
    TDruckArchivAuftrag archivAuftrag(TRaveReportSettingsObject* Daten, const QString& Format) const;
    // the channel ends the hand-over of `Pfad` (when bound)
    void archivBeenden(TRaveReportSettingsObject* Daten, const QString& Format, const QString& Ticket,
                       const QString& Pfad, int KlasseNr);
};

// The one output settings dialog of a run (nullptr outside a run).
TFrmRaveSettingForm* FrmRaveSettingForm();
