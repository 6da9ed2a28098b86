#pragma once
// The records and codes of a print run of the print dialog (TRavePrintDialog):
// one settings object per offered report, the output targets, the print
// modes and the result codes of Print.
#include <QString>

// Output target of one output (archive events and the print-job list).
enum TRPDAusgabeZiel : int {
    az_Unbekannt = 0,
    az_Vorschau = 1,
    az_EMail = 2,
    az_Dokument = 3,
    az_Historie = 4,
    az_Fax = 5,
    az_Drucker = 6
};
// "Unbekannt", "Vorschau", "E-Mail", "Dokument", "Historie", "Fax", "Drucker"
QString _AusgabeZiel_Text(int ziel);

// Print mode chosen in the output settings dialog.
enum TAusgabeArt : int {
    aa_EinzelDruck = 0,  // each report goes to its output at once
    aa_DruckJob = 1,     // the reports are rendered into files of a print job
    aa_DruckServer = 2   // offered but never enabled
};

// Result codes of Print and Print_InDialog.
constexpr int pcErr_OK = 0;
constexpr int pcErr_NoReportsDefine = -3;
constexpr int pcErr_DatenFehlen = -4;

// The component's version, shown in the dialog's title.
constexpr double RavePrintDialog_Version = 1.51;

// One offered report of a print run: its report object, the user's output
// defaults from REPORTLISTE and the choices made in the dialog.
struct TRaveReportSettingsObject {
    int Index = 0;
    QString Report;
    int ReportListeNr = 0;
    QString ReportName;
    QString ReportDatei;
    int AnzahlKopien = 0;
    int SchachtNr = 0;
    QString DruckerSchacht;
    int DruckerIndex = 0;
    QString DruckerName;
    bool Vorschau = false;
    bool AusgabeDrucker = false;
    QString ExportFormat;
    bool AusgabeEMail = false;
    QString EMailEmpfaenger;
    QString EMailBetreff;
    QString EMailText;
    bool AusgabeDatei = false;
    QString ExportDateiname;
    QString ExportVerzeichnis;
    QString ExportDatei;
    bool AusgabeFax = false;
    QString FaxNr;
    QString FaxEmpfName;
    QString FaxBetreff;
    QString ReportParameter;
    bool Ausgewaehlt = false;
    QString UserVerzeichnis;
    int ReportTag = 0;
    bool Geaendert = false;
    int DruckID = 0;
    QString PDFSpeichern;
    QString DateiPfad;
    QString SprachKZ;
    QString DokumenteTypKlasse;
    QString DMSDokumentErzeugen;
    int ReportObjektNummer = 0;
    QString ExterneDokumente;
    QString MitDeckblattDrucken;
};
