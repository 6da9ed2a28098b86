#pragma once
// TFrmRaveSettingForm: the modal window "Ausgabe von Berichte / Dokumente"
// in which the user chooses, for one run of the print dialog, which reports
// to output and how (printer, document file, e-mail, fax; preview; print
// job), saves a choice as the new default in REPORTLISTE, opens the output
// history and, for EDI partners, creates EDI messages. There is one
// program-wide instance per run; it holds the report project and report
// system every output of the run uses, and the files of the print job,
// which it deletes when it is destroyed.
#include <QPointer>
#include <QStringList>
#include <memory>
#include <vector>

#include "core/forms/quorform_mv.h"
#include "output/print/druckdialogtypen.h"
#include "output/print/raveprintdialog.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace mv::comp {
class TInfoPanel;
}
namespace mv::db {
class Query;
class Transaction;
}
namespace mv::report {
class Project;
class ReportSystem;
}

class TFrmRaveSettingForm : public TFQuorForm_MV {
    Q_OBJECT
public:
    explicit TFrmRaveSettingForm(QWidget* owner = nullptr);
    ~TFrmRaveSettingForm() override;

    // --- what the print dialog calls ------------------------------------------
    bool Execute(TRavePrintDialog* Dialog, std::vector<TRaveLaufEintrag>& Laufliste);
    void _EDI_Vorbereiten(bool Flag);
    void _AusgabeArt_Setzen(int Art);
    void _Einstellungen_Anzeigen(TRaveReportSettingsObject* Daten);
    void _Drucken_Nach_Dialog_Schliessen();
    void _Einstellungen_Speichern();
    int _Formular_Nummer(const QString& Klassenname);
    bool _Rave_Dokument_speichern(const QString& Art, const QString& Pfad, const QString& Adresse,
                                  const QString& HistorieFlag, const QString& HistorieVerzeichnis);
    // the print job list emptied / output
    void _DruckJob_Leeren();
    // refills the visible documents list from the internal one
    void _Dokumente_Aktualisieren();
    // reads the documents from the print dialog's OnGetDokumente
    void _Dokumente_Laden();

    TRavePrintDialog* DruckDialog() const { return m_dialog; }
    TRaveReportSettingsObject* Aktuell() const { return m_aktuell; }
    int AusgabeArt() const { return m_ausgabeArt; }
    bool DMSKopie() const;
    // the printer list's entry (empty for an index outside it)
    QString DruckerEintrag(int Index) const;
    QStringList Druckerliste() const;
    // texts of the output fields
    QString EMailFeld() const;
    QString FaxNrFeld() const;
    QString DateiFeld() const;
    // files of the print job, deleted when the window is destroyed
    QStringList& Loeschliste() { return m_loeschliste; }
    // the column numbers of the documents lists (OnGetDokumente may change them)
    TDokumentenSpalten Spalten;

    // --- report pack objects ------------------------------------------------------
    std::unique_ptr<mv::report::Project> RvProject;
    std::unique_ptr<mv::report::ReportSystem> RvSystem;

    // --- datasets ------------------------------------------------------------------
    mv::db::Transaction* ta_Einstellungen;
    mv::db::Query* qry_Einstellungen;
    mv::db::Transaction* ta_Formular;
    mv::db::Query* qry_Formular;

    // --- controls (named as the window resource names them) -------------------------
    mv::comp::TInfoPanel* ip_Kopf;
    QPushButton* btn_Historie;
    QTabWidget* pc_Haupt;
    QWidget* ts_DruckerFax;
    QWidget* ts_EDI;
    mv::comp::TInfoPanel* ip_Berichte;
    QListWidget* clb_Reporte;
    QPushButton* btn_EinzelDruck;
    QPushButton* btn_DruckJob;
    QPushButton* btn_DruckServer;
    QPushButton* btn_Alle;
    QPushButton* btn_Keine;
    QPushButton* btn_Vorschau;
    mv::comp::TInfoPanel* ip_Ausgabe;
    QTabWidget* pc_Ausgabe;
    QComboBox* cb_Drucker;
    QSpinBox* se_Kopien;
    QComboBox* cb_Schacht;
    QPushButton* btn_SpeichernDrucker;
    QPushButton* btn_Druckereinstellung;
    QLineEdit* ed_Datei;
    QButtonGroup* rg_FormatDatei;
    QPushButton* btn_Verzeichnis;
    QPushButton* btn_SpeichernDatei;
    QComboBox* cb_EMailListe;
    QLineEdit* ed_EMail;
    QButtonGroup* rg_FormatEMail;
    QPushButton* btn_SpeichernEMail;
    QComboBox* cb_FaxListe;
    QLineEdit* ed_FaxNr;
    QLineEdit* ed_FaxEmpf;
    QLabel* lbl_FaxDienst;
    QPushButton* btn_SpeichernFax;
    QTreeWidget* lv_DruckJob;
    QCheckBox* cb_DMS;
    QLabel* img_Ausgabe;
    QPushButton* btn_Start;
    QPushButton* btn_DruckJobErzeugen;
    QPushButton* btn_Schliessen;
    QWidget* pnl_Dokumente;
    QTreeWidget* lv_Dokumente;
    QTreeWidget* lv_DokumenteIntern;
    QPushButton* btn_DokumentOeffnen;
    QCheckBox* cb_Deckblatt;
    QPushButton* btn_Kombinieren;
    QPushButton* btn_AusgabeSetzen;
    QLabel* lbl_Status;
    // EDI page
    QTreeWidget* lv_EDIAusgabe;
    QTreeWidget* lv_EDIHistorie;
    QCheckBox* cb_Geloeschte;
    QPushButton* btn_EDIAktualisieren;
    QPushButton* btn_EDIErstellen;
    QPushButton* btn_EDIAnzeigen;
    QPushButton* btn_EDILoeschen;
    QPushButton* btn_EDISchliessen;
    QProgressBar* pb_EDI;

    // output pages
    enum Seite { SeiteDrucker = 0, SeiteDokument = 1, SeiteEMail = 2, SeiteFax = 3, SeiteDruckJob = 4 };

    // --- actions of the buttons (also for tests) -----------------------------------
    void Start_Klick();
    void DruckJob_Klick();
    void Vorschau_Klick();
    void Historie_Klick();
    void Alle_Klick();
    void Keine_Klick();
    void Speichern_Klick();
    void Report_Geklickt(int Zeile);
    void Report_Angehakt(int Zeile, bool An);
    void Seite_Gewechselt(int Seite);
    void Dokumente_Kombinieren();
    void Dokumente_AusgabeSetzen();
    void Dokument_Angehakt(QTreeWidgetItem* Eintrag);
    void DruckJob_Loeschen();
    void EDI_Erstellen();
    void EDI_Loeschen();
    void EDI_Historie_Laden();
    void Report_Aendern();

protected:
    void doShow() override;
    void doClose(mv::vcl::CloseAction& action) override;
    void doDestroy() override;

private:
    void aufbauen();
    void titelSetzen();
    void startFreigeben();
    // the printer list, filled from the print system when first needed (a
    // run to a file or mail never asks it)
    void druckerFuellen() const;
    // the printer step of the shown settings: the stored printer or the
    // default one, its trays
    void druckerAnzeigen(TRaveReportSettingsObject* Daten);
    void schachtFuellen();
    void formatAnwenden(QButtonGroup* Gruppe);
    void seiteFokussieren(int Seite);
    void bildSetzen(int Seite);
    QString formatText(QButtonGroup* Gruppe) const;
    void formatWaehlen(QButtonGroup* Gruppe, const QString& Format);
    void dokumenteLoeschen();

    QPointer<TRavePrintDialog> m_dialog;
    std::vector<TRaveLaufEintrag>* m_lauf = nullptr;
    TRaveReportSettingsObject* m_aktuell = nullptr;
    bool m_aktualisieren = false;
    mutable bool m_druckerGefuellt = false;
    int m_ausgabeArt = aa_EinzelDruck;
    bool m_edi = false;
    QStringList m_loeschliste;
    QString m_titel;
};

// the window during a run
TFrmRaveSettingForm* FrmRaveSettingForm();
void FrmRaveSettingForm_Setzen(TFrmRaveSettingForm* Fenster);
