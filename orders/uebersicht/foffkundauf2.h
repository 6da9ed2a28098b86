#pragma once
// TFOffKundAuf2 ("Auftragsübersicht"): the positions of all customer orders
// under many filters, coloured by kind, coverage and production state; the
// same positions grouped by article with their costs; CSV export, printing,
// the order intake chart and branches to the order, customer, article,
// disposition, reservations and documents of a position. The statements are
// built by uebersichtabfrage.h.
#include <QSet>

#include "core/forms/listenfenster.h"
#include "orders/uebersicht/uebersichtabfrage.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTimer;
class TRavePrintDialog;
namespace mv::comp {
class TInfoPanel;
class TwowDBGrid;
}
namespace mv::db {
class DataSource;
class Query;
class Transaction;
}

class TFOffKundAuf2 : public TFListenfenster {
    Q_OBJECT
    Q_CLASSINFO("Uebergabe", "cbStatus")
public:
    explicit TFOffKundAuf2(QWidget* owner = nullptr);
    ~TFOffKundAuf2() override;

    // "Aktualisieren": the position list, and the grouped list while its page
    // is shown
    Q_INVOKABLE void BtStartenClick();
    Q_INVOKABLE void _Schnellauswertung_Setzen(bool Wert);
    // the main window's call at start: start mode, then the user's setting
    Q_INVOKABLE void _Schnellauswertung(bool Wert);
    // presets the customer filter; false when the number is no customer
    Q_INVOKABLE bool _Kunde_Vorbelegen(const QString& KundenNr);
    // the name the application core calls it by
    Q_INVOKABLE bool _Kunde_Filter_Setzen(const QString& KundenNr) { return _Kunde_Vorbelegen(KundenNr); }
    // the welcome window's call after showing
    Q_INVOKABLE void Aktualisieren() { BtStartenClick(); }

    void _Auftraege_Filtern();
    void _Auftraege_ArtikelGruppiert_Filtern();
    void _Artikel_Auftraege_Anzeigen(const QString& ArtikelNr);
    // the filter as the controls hold it
    auftragsuebersicht::Filter Filter();
    QString Filterbeschreibung() const { return m_beschreibung; }
    void Filter_Loeschen();
    void CSV_Export();
    void Statistik();
    void Drucken();
    // writes the grouped rows for printing; the print id or -1
    int _Auftraege_ArtikelGruppiert_Drucken();
    bool Startmodus = false;

    mv::comp::TInfoPanel* const& ip_Header = ip_Kopf;
    QWidget* ip_FilterContainer;
    QTabWidget* aopgr_Filter;
    QCheckBox* chbx_Schnellauswertung;
    QPushButton* btn_OpenCloseFilter;
    QListWidget* lvw_Sortierung;
    QPushButton* btn_MoveItemUp;
    QPushButton* btn_MoveItemDown;
    QRadioButton* rbn_SortAsc;
    QRadioButton* rbn_SortDesc;
    QPushButton* BtFilterLoeschen;
    QPushButton* BtStarten;
    QPushButton* btn_Close;
    QDateEdit* VonTermin;
    QDateEdit* bisTermin;
    QDateEdit* dtp_InternerTerminVon;
    QDateEdit* dtp_InternerTerminBis;
    QListWidget* cle_AuftragArt;
    QCheckBox* wwCBox_Lagerdeckung;
    QComboBox* cbStatus;
    QLineEdit* edAuftragNr;
    QComboBox* LCBKundenfilter;
    QLabel* LKundennr;
    QComboBox* trcb_warengruppe;
    QPushButton* btn_WarengruppeLoeschen;
    QLineEdit* edBestellNr;
    QComboBox* cbBestellwert;
    QDateEdit* dtp_bestellt_von;
    QDateEdit* dtp_bestellt_bis;
    QCheckBox* chbx_GruppierungEinzelpreis;
    QComboBox* lcMeldebestand;
    QComboBox* cbLagerbestand;
    QLineEdit* edArtikelNr;
    QLineEdit* edBezeichnung;
    QComboBox* cbxUser;
    QComboBox* cbZustaendig;
    QComboBox* lcZustaendig_Fertigung;
    QComboBox* lcVertreter;
    QComboBox* cbPlanverzug;
    QComboBox* wwDBLpCLandtyp;
    QCheckBox* AOcbLandtyp;
    QComboBox* cbTyp;
    QComboBox* cbDisponiert;
    QTabWidget* aopgr_Auftraege;
    QWidget* aop_AufPos;
    QWidget* aop_AufPos_ArtikelGruppiert;
    mv::comp::TInfoPanel* ip_Auftraege;
    mv::comp::TwowDBGrid* const& wowGridAuftrag = grd_Liste;
    QLabel* lbl_Anzahl;
    QLabel* lbl_Bestellmenge;
    QLabel* lbl_Liefermenge;
    QLabel* lbl_Bestellwert;
    QLabel* lbl_OffenerWert;
    mv::comp::TwowDBGrid* wowgrd_AufPos_ArtikelGruppiert;
    QLabel* lbl_GrAnzahl;
    QLabel* lbl_GrBestellmenge;
    QLabel* lbl_GrBestellwert;
    mv::comp::TInfoPanel* ip_Artikel_AufPos_Detail_Container;
    QCheckBox* chbx_Detail;
    mv::comp::TwowDBGrid* wowgrd_Artikel_AufPos_Detail;
    QPushButton* BitBtn_GrafischeAuswertung;
    QPushButton* BtDrucken;
    QPushButton* btn_Export;
    QPushButton* const& BtEnde = btn_Schliessen;
    QLabel* lbl_Progress;
    QMenu* popupAuftraege;
    QMenu* ppm_Auftraege2;
    QTimer* tmr_Schnellauswertung;
    mv::db::Transaction* const& IBTa = ta_Liste;
    mv::db::Query* const& IBQAufpos = qry_Liste;
    mv::db::DataSource* const& dsAufpos = ds_Liste;
    mv::db::Query* qry_AufPos_ArtikelGruppiert;
    mv::db::DataSource* ds_ArtikelGruppiert;
    mv::db::Query* qry_Detail;
    mv::db::DataSource* ds_Detail;
    TRavePrintDialog* RPD = nullptr;

protected:
    void FormCreate() override;
    void doShow() override;
    // the positions' statement of the filters; nothing before the first start
    bool Abfrage_Bilden(QString& Sql, QVariantMap& Werte) override;
    void Geladen() override;
    void doClose(mv::vcl::CloseAction& action) override;
    void keyDown(mv::vcl::KeyEventArgs& args) override;

private:
    void filterAufbauen(QWidget* seite1, QWidget* seite2);
    void ergebnisAufbauen();
    void menueAufbauen();
    void nachschlagenFuellen();
    void sortierungFuellen();
    void sortierungVerschieben(int richtung);
    QString sortierungErmitteln();
    void layoutsDesBenutzers();
    bool laden(mv::db::Query* q, mv::comp::TwowDBGrid* g, const auftragsuebersicht::Abfrage& a, const QString& routine);
    void summenPositionen();
    void faerben();
    void artGeklickt(int zeile);
    void lagerdeckungHinweis();
    void filterUmschalten();
    int kundeZumText() const;
    // the highlighted position row
    int zeileAuftrag() const;
    int zeilePosition() const;

    QString m_beschreibung;
    bool m_schnell = false;
    bool m_filterOffen = true;
    int m_druckId = 0;
    bool m_artenSperre = false;
    // the positions are read on "Aktualisieren" (or the quick evaluation), not on opening
    bool m_gestartet = false;
    bool m_geladen = false;
};
