#pragma once
// TFKunden: customers and prospects. On the left the filter panel (items of
// a data inspector, saved filters of USERFILTER, the list of the customers
// found); on the right the head data of the current customer, the tabs
// "Weiteres" and the customer's dependent data on the record's pages. Tabs
// of areas that are not built here are created by class name through the
// form register; a page says so when the program is linked without its class.
// The customer shown is the current row of the list, read and written by
// the window itself on the record base (own record): the base asks about
// unsaved changes on closing and shows the customer anew when another
// window or a service reports it changed. Its key is the customer number;
// a second part "KDLIEFAD" or "KDRECHAD" starts it on that address tab.
// The rules live in kundenfilter.h and kundenstamm.h; the window only
// drives them.
#include <QVariantMap>
#include <memory>

#include "core/forms/satzfenster.h"
#include "partners/kunden/kundenfilter.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QToolButton;
class TDruckknopf;
class TRavePrintDialog;
class TqvFormData;
class TwwDataInspector;
namespace mv::comp {
class TwowDBGrid;
}
namespace mv::vcl {
class DBComboBox;
}
namespace mv::db {
class DataSource;
class Query;
class Transaction;
}

class TKontakteVorgaenge;
class TFKunden : public TFSatzfenster {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFKunden")
    Q_CLASSINFO("Uebergabe", "Formular_Schluessel Formular_Schluessel_2")
public:
    explicit TFKunden(QWidget* owner = nullptr);
    ~TFKunden() override;

    // --- filter panel ---------------------------------------------------------------
    TKundenFilter Filterwerte() const;
    void Filter_Setzen(const TKundenFilter& Filter);
    // builds the statement from the items and opens the list
    void _Einstellen();
    // "Filter aufheben"
    void _Filter_Zuruecksetzen();
    // saves the items: new (with a name) or into the chosen saved filter
    bool _Filter_Speichern(bool Neu, const QString& Name = QString(), const QString& Beschreibung = QString(),
                           bool Oeffentlich = false);
    void _Filter_Laden(int Index);
    void _Filter_Loeschen();
    void _Filterliste_Laden();

    // --- commands ---------------------------------------------------------------------
    // "Aktualisieren" / Enter in the number field
    void Aktualisieren();
    void Neu();
    void Loeschen();
    void Kopieren();
    void Drucken();
    void Auswahl();
    void Farbauswahl();
    void Umsatz();
    // the captions of the two additional information fields (settings)
    void _ZusatzInfo_Anwenden();
    // asks a caption for field 1 or 2 and stores it as system parameter
    void _ZusatzInfo_Benennen(int Nummer);
    void _Konsignationslager_Fuellen();
    // "KDLIEFAD" or "KDRECHAD" start on that address tab, else on the contacts
    void _Startreiter_Waehlen(const QString& Tabelle);

    // --- head panel and tab menus -------------------------------------------------------
    static constexpr int Kopf_Hoehe_Zu = 21;
    // collapses the head data to the button strip or restores them
    void _Kopfdaten_Umschalten();
    bool _Kopfdaten_Zu() const { return m_kopfZu; }
    // the menu of a tab group: its visible tabs by caption (with their
    // pictures); choosing one activates it
    QMenu* _Reitermenue(QTabWidget* Reiter);
    // the side bar's keys of the current customer: filing by KUNDENNR, the
    // archive by DMS_GRUPPE_NR with "Kunde <nr> - <search name>"
    void _Seitenleiste_Fuellen();

    // --- data tabs ------------------------------------------------------------------
    void _Ansprechpartner_Neu();
    void _Ansprechpartner_Bearbeiten();
    void _Ansprechpartner_Loeschen();
    void _Aktion_Neu();
    void _Aktion_Aendern();
    void _Aktion_Bearbeiten(bool Neu);
    void _Aktion_Loeschen();
    void _Aktion_Aufgabe_Erstellen();
    void _Lieferadresse_Neu();
    void _Lieferadresse_Neu_Aus_Liste();
    void _Lieferadresse_Loeschen();
    void _Lieferadresse_Vorgabe();
    void _Rechnungsadresse_Neu();
    void _Rechnungsadresse_Loeschen();
    void _Rechnungsadresse_Vorgabe();
    // "Preise/Definitionen bearbeiten": the sales price definitions (by
    // name) for the customer, over its discount groups or its extra prices
    void _Preise_Definitionen_Bearbeiten(bool Rabatte);
    // the current customer's number (empty when the list is empty)
    QString Aktuelle_Nummer() const;

    QWidget* pnl_Kopfdaten;
    QToolButton* btn_Kopfdaten;
    TwwDataInspector* insp_Filter;
    QComboBox* cb_Filter;
    QPushButton* btn_Suchen;
    QPushButton* btn_FilterMenue;
    QMenu* pm_Filter;
    mv::comp::TwowDBGrid* grd_Kunden;
    QLineEdit* edt_Nummer;
    QPushButton *btn_ListeF8, *btn_Aktualisieren, *btn_Neu, *btn_Kopieren, *btn_Loeschen, *btn_Drucken, *btn_Auswahl,
        *btn_Ende, *btn_EMail, *btn_Internet;
    QTabWidget* pc_Weiteres;
    QLabel* pnl_Farbe;
    QPushButton *btn_Farbauswahl, *btn_Umsatz;
    mv::vcl::DBComboBox* dbc_Konsignationslager;
    QTabWidget* pc_Daten;
    QWidget *ts_Ansprech, *ts_Aktionen, *ts_Rabatte, *ts_Lieferadressen, *ts_Rechnungsadressen;
    // "Kontakte-Vorgänge" (only when the contacts program is configured)
    TKontakteVorgaenge* ts_KontakteVorgaenge = nullptr;
    QPushButton *btn_AspNeu, *btn_AspBearbeiten, *btn_AspLoeschen;
    QPushButton *btn_AktNeu, *btn_AktAendern, *btn_AktLoeschen, *btn_AktAufgabe;
    QPushButton *btn_LiefNeu, *btn_LiefNeuAusListe, *btn_LiefLoeschen, *btn_LiefVorgabe;
    QPushButton *btn_RechNeu, *btn_RechLoeschen, *btn_RechVorgabe;
    mv::comp::TwowDBGrid* grd_Aktionen;
    mv::comp::TwowDBGrid* grd_Ansprech;
    mv::comp::TwowDBGrid* grd_Rabatte;
    // "Preise/Definitionen bearbeiten" over the discounts and over the extra prices
    QPushButton* btn_RabatteDefinitionen;
    QPushButton* btn_ZusatzpreiseDefinitionen;
    mv::comp::TwowDBGrid* grd_Zusatzpreise;
    mv::comp::TwowDBGrid* grd_Lieferadressen;
    mv::comp::TwowDBGrid* grd_Rechnungsadressen;
    // the print button's dialog
    TRavePrintDialog* rpd_Kunde;
    TDruckknopf* m_druck;
    // size, position, grid layouts and the side bar
    TqvFormData* qvFormData_ESB;
    // dials the customer's telephone number (with name, name line 2, postcode and town)
    QToolButton* btn_Telefon_Waehlen;
    // dials the customer's number, or a contact's number with his name, with the customer's address
    void _Telefon_Waehlen();
    void _Telefon_Waehlen(const QString& Nummer, const QString& Ansprechpartner);

    mv::db::Transaction* ta_Haupt;
    mv::db::Transaction* ta_Daten;
    mv::db::Transaction* ta_Filter;
    mv::db::Query *qryKunden, *qryAnsprech, *qryRabatte, *qryZusatzpreise, *qryLieferadressen, *qryRechnungsadressen,
        *qryAktionen;
    mv::db::DataSource *dsKunden, *dsAnsprech, *dsRabatte, *dsZusatzpreise, *dsLieferadressen, *dsRechnungsadressen,
        *dsAktionen;

protected:
    void FormCreate() override;
    void doShow() override;
    // changes of the head are saved on closing without a question; only a
    // head that could not be saved asks (the record base's question)
    bool closeQuery() override;
    void doClose(mv::vcl::CloseAction& action) override;
    void keyDown(mv::vcl::KeyEventArgs& args) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    // the customer of the key shown (positioned in the list, the list read
    // again); before the first showing it is noted and shown then
    bool Kopf_Laden(const QString& Nr) override;
    // the head record being edited is posted
    bool Kopf_Speichern() override;
    void Kopf_Verwerfen() override;
    bool Kopf_Geaendert() const override;

private:
    void weiteresAufbauen(QWidget* eltern);
    void datenreiterAufbauen(QWidget* eltern);
    void auswahllistenFuellen();
    void farbeAnzeigen();
    void sperrenFaerben();
    void knoepfeDatenSteuern();
    bool adresseAnhaengen(mv::db::Query* Adressen, int Nummer, const QVariantMap& Werte);
    void adresseLoeschen(mv::db::Query* Adressen, const QString& Frage);
    void adresseVorgabe(mv::db::Query* Adressen, const QString& Feld);
    void kundeGewechselt();
    void datenLaden();
    void seiteEinbetten(int Index);
    bool positionieren(const QString& Nr);
    QList<TGespeicherterFilter> m_filter;
    std::unique_ptr<TKundenFilterSpeicher> m_speicher;
    QString m_letzteNummer;
    // a customer a caller loaded before the window was shown
    QString m_vorgemerkt;
    bool m_geoeffnet = false;
    bool m_kopfZu = false;
};
