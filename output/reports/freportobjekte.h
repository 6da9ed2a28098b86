#pragma once
// TFReportobjekte ("Grundeinstellungen Reporte"): the report objects, the
// system-wide definitions of the printable reports (project file, report
// name, title, filing and archive options, report group, customer,
// parameters) with their per-language texts and the list of user settings
// that point to them. All datasets run in the window's own transaction;
// leaving the window (deactivating or closing it) saves.
#include <functional>

#include "core/forms/quorform_mv.h"

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;

namespace mv::comp {
class TInfoPanel;
class TwowDBGrid;
}
namespace mv::db {
class DataSource;
class Query;
class Transaction;
}
namespace mv::vcl {
class DBCheckBox;
class DBComboBox;
class DBEdit;
class DBLookupComboBox;
class DBMemo;
}

class TFReportobjekte : public TFQuorForm_MV {
    Q_OBJECT
public:
    explicit TFReportobjekte(QWidget* owner = nullptr);
    ~TFReportobjekte() override;

    // --- actions ----------------------------------------------------------------
    Q_INVOKABLE void Liste_Aufbauen();
    void Neu();
    void Loeschen();
    Q_INVOKABLE void Speichern();
    // the report names of the row's project file into the report drop-down
    void Reports_Der_Datei();
    void Report_Layout_Aendern();
    void Verwendung_Aktualisieren();
    void Reporteinstellungen_Des_Anwenders();
    void Gruppen_Fuellen();
    void Untergruppen_Fuellen();
    void Gruppe_Gewaehlt(const QString& Gruppe);
    void Untergruppe_Gewaehlt(const QString& Untergruppe);
    void Feld_Neu();
    void Feld_Loeschen();
    // the title filter set from outside (the report list window)
    void Titelfilter_Setzen(const QString& Titel);

    // chooses the project file and the filing folder (dialogs); tests set them
    std::function<QString(const QString& Start)> DateiWaehlen;
    std::function<QString(const QString& Start)> VerzeichnisWaehlen;

    mv::comp::TInfoPanel* ip_Kopf;
    QLineEdit* ed_FilterTitel;
    QLineEdit* ed_FilterReport;
    QLineEdit* ed_FilterDatei;
    QButtonGroup* rg_Sortierung;  // 0 Reporttitel, 1 Report, 2 Bereich, 3 Reportdatei
    QPushButton* btn_Aktualisieren;
    mv::comp::TwowDBGrid* grd_Reporte;
    QTabWidget* pc_Details;
    QTabWidget* pc_Definition;
    QPushButton* btn_Neu;
    QPushButton* btn_Loeschen;
    QPushButton* btn_Speichern;
    mv::vcl::DBComboBox* cb_Bereich;
    mv::vcl::DBEdit* ed_Reportdatei;
    QPushButton* btn_Reportdatei;
    mv::vcl::DBComboBox* cb_Report;
    QPushButton* btn_LayoutAendern;
    mv::vcl::DBEdit* ed_Reporttitel;
    mv::vcl::DBEdit* ed_Kundennummer;
    mv::vcl::DBCheckBox* chk_EMailVersand;
    mv::vcl::DBMemo* memo_Parameter;
    mv::vcl::DBEdit* ed_DokumentenTyp;
    mv::vcl::DBCheckBox* chk_DMS;
    mv::vcl::DBCheckBox* chk_Kombinierbar;
    mv::vcl::DBCheckBox* chk_ExterneDokumente;
    mv::vcl::DBCheckBox* chk_Deckblatt;
    mv::vcl::DBCheckBox* chk_PdfSpeichern;
    mv::vcl::DBEdit* ed_Dateipfad;
    QPushButton* btn_Dateipfad;
    mv::vcl::DBEdit* ed_Reportgruppe;
    mv::vcl::DBEdit* ed_Reportuntergruppe;
    QComboBox* cb_Gruppe;
    QComboBox* cb_Untergruppe;
    mv::comp::TwowDBGrid* grd_Felder;
    mv::vcl::DBLookupComboBox* cb_Sprache;
    mv::vcl::DBMemo* memo_Kontaktzusatz;
    QPushButton* btn_FeldNeu;
    QPushButton* btn_FeldLoeschen;
    QButtonGroup* rg_Verwendung;  // 0 Anwender, 1 Anzahl
    QPushButton* btn_VerwendungAktualisieren;
    mv::comp::TwowDBGrid* grd_Verwendung;
    QPushButton* btn_Reporteinstellungen;

    mv::db::Transaction* ta_Reportobjekte;
    mv::db::Query* qry_Reportobjekte;
    mv::db::DataSource* ds_Reportobjekte;
    mv::db::Query* qry_Felder;
    mv::db::DataSource* ds_Felder;
    mv::db::Query* qry_Sprache;
    mv::db::DataSource* ds_Sprache;
    mv::db::Query* qry_Verwendung;
    mv::db::DataSource* ds_Verwendung;
    mv::db::Transaction* ta_Gruppen;
    mv::db::Query* qry_Gruppen;

protected:
    void FormCreate() override;
    void doDeactivate() override;
    void doClose(mv::vcl::CloseAction& action) override;

private:
    void aufbauen();
    void felderOeffnen();
    bool felderSpeichern();
    bool listeSpeichern();
    void parameterSchutz();
    QStringList gruppenLesen(const QString& Sql, const QVariantMap& Parameter);
    // the group or subgroup column of the row, saved at once
    void gruppeSetzen(const char* Feld, const QString& Wert);
    bool m_zeilenwechsel = false;
};
