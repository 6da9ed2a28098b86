#pragma once
// TFArtikel ("Artikel"): one article at a time. A head row with the number
// field, "Liste F8" and the record buttons; the header panel pnl_Daten with
// the type and the always visible article data; the pager aopgr_Artikel
// with the pages "Stammdaten" and "Lager" of its own and one host page per
// article tab. A tab is a form class of its own, created by its class name
// through the form register the first time its page is shown ("noch nicht
// verfügbar" while no subsystem offers it), named by its prefix and this
// form's name, given this form as its dynamic property "OwnerForm" and
// loaded with _Laden(number, TabArtikel, keys) whenever another article is
// shown; tabs with editable data are posted through _Speichern before the
// form saves.
//
// The form stands on the record base with a record of its own (the article
// row with the tabs editing its columns): the base takes the shown article
// by its number, tells of unsaved changes and shows the article anew when
// another window or a service reports it changed while it is unchanged here.
// The form saves on its own (on leaving it, on switching the article, on
// closing), so it has no "Speichern"/"Abbrechen" and never asks on closing.
//
// Opening from the menu shows an empty, disabled form; nothing is written
// on opening (also not when the article table is empty). The key handed to
// the window (an article number) shows that article, or offers to create it. The rules
// without a window are TArtikelstamm's (artikelstamm.h).
#include <QHash>
#include <QPointer>
#include <QVariantMap>

#include "core/forms/satzfenster.h"

class QFormLayout;
class QBoxLayout;
class QGridLayout;
class QHBoxLayout;
class QMenu;
class QVBoxLayout;

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QToolButton;
class TWarengruppenCombo;
class QTimer;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TArtikelstamm;
class TRavePrintDialog;
class TqvFormData;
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

class TFArtikel : public TFSatzfenster {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFArtikel")
    Q_CLASSINFO("Uebergabe", "Formular_Schluessel Formular_Schluessel_2")
public:
    explicit TFArtikel(QWidget* owner = nullptr);
    ~TFArtikel() override;

    // --- what the head row and other forms call ------------------------------------------
    // Enter in the number field, "Aktualisieren", F5
    Q_INVOKABLE void _Artikel_Suchen();
    // shows the article (saving the one shown first)
    Q_INVOKABLE void _Artikel_Anzeigen(const QString& ArtikelNr);
    // posts the tabs and the article and keeps it; false after a reported error
    Q_INVOKABLE bool _Daten_Speichern();
    Q_INVOKABLE void _Artikeltyp_Baugruppe_Setzen();
    // an entry of the type menu: the ARTIKELTYP row of that NUMMER becomes
    // the article's type (stored with the next save)
    void _Artikeltyp_Aendern(int Nummer);
    // the type menu, built from ARTIKELTYP when the form is shown
    QMenu* ppm_ArtikelTyp;
    void _Artikel_Neu();
    void _Artikel_Kopieren();
    void _Artikel_Loeschen();
    void _Artikel_Drucken();
    // 2 previous, 3 next
    void _Blaettern(int Richtung);
    void _Liste_Auswahl();
    void _Meldebestand_Berechnen();
    void _Bestandsdaten_Anzeigen();
    void _Bearbeitung_Freigeben(bool Frei);
    // --- header and master data ---------------------------------------------------------------
    // F9: the description in the text dialog TFArtikelbez
    void _Artikelbezeichnung_Bearbeiten();
    // F8 at "Ersatz-Artikel": a pick of the article list
    void _Ersatzartikel_Auswahl();
    // "Kostenstelle": a pick of the cost-centre list
    void _Kostenstelle_Auswahl();
    // the ident-number dialog TFArtikelNrIntern
    void _Identnummer_Vergeben();
    // the group button: the modal group tree
    void _Artikelgruppe_Auswahl_Starten();
    // "Warengruppe automatisch zuordnen" ticked or unticked
    void _Warengruppe_Automatisch(bool An);
    // the automatic group of the article (the bill-of-materials and
    // production tabs call it after their changes)
    Q_INVOKABLE void _Warengruppe_Automatisch_Setzen();
    // the header panel open or closed
    void _Kopfdaten_Umschalten();
    bool Kopfdaten_Offen() const { return m_kopfOffen; }
    // the pager popup: one entry per visible page
    void _Register_Menue_Fuellen(QMenu* Menue);
    // the index lines for the document archive (side bar)
    QString _Archiv_Funktionsdaten(const QString& Funktion, int DokTypNr, QString& Aenderungsindex) const;
    // "Verfügbarkeit prüfen"
    void _Verfuegbarkeit_Pruefen();
    // --- stock ----------------------------------------------------------------------------------
    void _Bestaende_Alle_Lagerorte(bool NullBestaende);
    void _Alle_Lagerbewegungen();
    void _Lagerbewegungen_Filtern(bool NachLagerort, bool NachCharge);
    // "Inventur" / "Berichtigung" at the selected location
    void _Lagerbuchung_Lagerort(const QString& Titel, const QString& Buchung);
    void _Stammlagerort_Setzen();
    void _Alle_Auf_Null_Setzen();
    void _Inventur_Multilager_Anzeigen();
    void _Lagerwerte_Anzeigen();
    // --- first article inspection reports (page "Stammdaten") ----------------------------------
    // the reports of the article (deleted ones while the box is ticked)
    void _Erstmusterpruefberichte_Laden();
    // double click: the report of the current row in the report window
    void _Erstmusterpruefbericht_Oeffnen();
    bool Bearbeitung_Frei() const { return m_frei; }
    QString Angezeigte_Nummer() const;
    // the tab form of a class once its page was shown (nullptr before)
    QObject* Reiter(const QString& Klasse) const { return m_reiter.value(Klasse); }

    // --- head row (under the base's info panel ip_Kopf) ------------------------------------
    QWidget* pnl_Artikel;
    QLineEdit* edt_Artikelnummer;
    QPushButton* btn_Liste;
    QPushButton* btn_Aktualisieren;
    QPushButton* btn_Neu;
    QPushButton* btn_Kopieren;
    QPushButton* btn_Loeschen;
    QPushButton* btn_Drucken;
    QPushButton* btn_Zurueck;
    QPushButton* btn_Vor;
    QPushButton* btn_Lieferantenbewertung;
    QPushButton* btn_Historie;
    // the form's own "Schließen" in its head row (the base's row is removed)
    QPushButton* btn_Schliessen;
    // --- header panel --------------------------------------------------------------------------
    QWidget* pnl_Daten;
    // the header's fields below its type row: folding the header hides them
    QWidget* pnl_Kopffelder;
    QWidget* pnl_Client;
    QLabel* lbl_ArtikelTyp;
    QPushButton* btn_TypAendern;
    mv::vcl::DBMemo* dbArtikelbez;
    mv::vcl::DBEdit* dbAendIndex;
    mv::vcl::DBEdit* dbIdentNr;
    mv::vcl::DBEdit* dbKundenNr;
    mv::vcl::DBEdit* dbArtikelNrFremd;
    mv::vcl::DBEdit* dbAenderungsnummer;
    mv::vcl::DBCheckBox* dbGesperrt;
    mv::vcl::DBLookupComboBox* dbMehNr;
    mv::vcl::DBComboBox* dbPersKz;
    TWarengruppenCombo* cmb_Warengruppe;
    QPushButton* btn_Warengruppe;
    mv::vcl::DBCheckBox* dbWarengruppeAutomatisch;
    mv::vcl::DBEdit* dbErsatzartikel;
    mv::vcl::DBLookupComboBox* dbRabattgruppe;
    mv::vcl::DBCheckBox* dbHerstellernummern;
    QPushButton* btn_Bezeichnung;
    QPushButton* btn_Identnummer;
    QToolButton* btn_Kopfdaten;
    QToolButton* btn_Register;
    // --- pages ---------------------------------------------------------------------------------
    QTabWidget* aopgr_Artikel;
    QWidget* aop_Stammdaten;
    QWidget* aop_Lager;
    // Stammdaten
    QCheckBox* chk_KostenZeigen;
    QLineEdit* edt_Materialkosten;
    QLineEdit* edt_Fertigungskosten;
    QLineEdit* edt_Herstellkosten;
    mv::vcl::DBEdit* dbDurchlaufzeit;
    mv::vcl::DBEdit* dbMeldebestand;
    mv::vcl::DBEdit* dbMinbestand;
    QPushButton* btn_Meldebestand;
    mv::vcl::DBEdit* dbMaxbestand;
    mv::vcl::DBCheckBox* dbMinbestandFreigeben;
    QLabel* lbl_Parameter1;
    QLabel* lbl_Parameter2;
    QLabel* lbl_Parameter3;
    mv::vcl::DBEdit* dbKopieVon;
    mv::vcl::DBComboBox* dbBerechTyp;
    mv::vcl::DBLookupComboBox* dbZolltarifnummer;
    QGroupBox* pnl_KennzeichenFertigung;
    QButtonGroup* rg_KennzeichenFertigung;
    mv::vcl::DBEdit* dbKostenstelle;
    QPushButton* btn_Kostenstelle;
    mv::vcl::DBComboBox* dbZustBenutzer;
    QLabel* lbl_Rohgewicht;
    QLineEdit* edt_Menge;
    QPushButton* btn_Verfuegbarkeit;
    QGroupBox* gb_Erstmuster;
    QCheckBox* chk_GeloeschteEMPB;
    mv::comp::TwowDBGrid* grd_Erstmuster;
    // Lager
    QLabel* lbl_Lagerbestand;
    QLabel* lbl_Reserviert;
    QLabel* lbl_Bestellt;
    QLabel* lbl_InFertigung;
    QLabel* lbl_Verfuegbar;
    mv::comp::TwowDBGrid* grd_BestaendeAlleLO;
    mv::comp::TwowDBGrid* grd_LagerBew;
    QLabel* lbl_BestelltText;
    QComboBox* cmb_BestandSortierung;
    QCheckBox* chk_Absteigend;
    QCheckBox* chk_NullBestaende;
    QRadioButton* rb_AlleBewegungen;
    QRadioButton* rb_BewegungenZu;
    QCheckBox* chk_FilterLagerort;
    QCheckBox* chk_FilterCharge;
    QPushButton* btn_Inventur;
    QPushButton* btn_Berichtigung;
    QPushButton* btn_Stammlagerort;
    QPushButton* btn_AlleAufNull;
    QPushButton* btn_InsLager;
    QComboBox* cmb_Lagerort;
    mv::vcl::DBCheckBox* dbLagerteil;
    mv::vcl::DBLookupComboBox* dbArtikelart;
    mv::vcl::DBLookupComboBox* dbWerkstoffgruppe;
    mv::vcl::DBEdit* dbInventurpreis;
    QLabel* lbl_WertAktuell;
    QLabel* lbl_WertInventur;
    QLabel* lbl_WertKalkuliert;
    QLabel* lbl_Gesamtgewicht;
    QGroupBox* pnl_Inventur;
    mv::comp::TwowDBGrid* grd_Inventur;

    mv::db::Transaction* ta_View;
    mv::db::Query* TabArtikel;
    mv::db::DataSource* datArtikel;
    mv::db::Query* qry_ArtikelTyp;
    mv::db::Query* qry_BestaendeAlleLO;
    mv::db::DataSource* dat_BestaendeAlleLO;
    mv::db::Query* qry_LagerBew;
    mv::db::DataSource* dat_LagerBew;
    mv::db::Query* ibMengEinh;
    mv::db::Query* QRabattgruppen;
    mv::db::Query* qryLPZolltarifnummer;
    mv::db::Query* QArtikelArt;
    mv::db::Query* QWerkstoffgruppe;
    // the side bar of the document area (by class name), nullptr while none
    QPointer<QObject> ESB_ExtendedSideBar;
    TqvFormData* qvFormData_ESB = nullptr;
    QTimer* tmr_Seitenleiste;
    TRavePrintDialog* RPD = nullptr;
    TArtikelstamm* Artikelstamm;

protected:
    // the record base's hooks: the article of the number read afresh (empty:
    // nothing shown), saved, its changes dropped, unsaved changes
    bool Kopf_Laden(const QString& Schluessel) override;
    bool Kopf_Speichern() override;
    void Kopf_Verwerfen() override;
    bool Kopf_Geaendert() const override;
    // the tabs write their rows (one that cannot be written keeps the form
    // open); the form saves the article on closing itself (doClose): no
    // question
    bool closeQuery() override;
    void FormCreate() override;
    void doShow() override;
    void doDeactivate() override;
    void doClose(mv::vcl::CloseAction& action) override;
    void doDestroy() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    struct Seite {
        QWidget* seite;
        // what the tabs are placed in on the page (rolls when they are taller)
        QWidget* inhalt;
        QStringList klassen;
    };
    void aufbauen();
    void kopfErgaenzen(QHBoxLayout* Typzeile, QGridLayout* Kopf);
    // the page "Stammdaten" in columns: the stock levels (with the costs and
    // the availability), the article's further data, its quantities and
    // production mark, its first-article inspection reports
    void stammdatenErgaenzen(QFormLayout* Bestand, QFormLayout* Daten, QFormLayout* Mengen);
    void erstmusterErgaenzen(QBoxLayout* Seite);
    void lagerErgaenzen(QVBoxLayout* Lager, QFormLayout* Zahlen);
    void lookupsOeffnen();
    void lagerorteFuellen();
    void lagerNeuLaden();
    void seitenleisteAktualisieren(int Modus);
    void gruppeAnzeigen();
    void kennzeichenAnzeigen();
    void datenBinden();
    void seiteGezeigt(int index);
    void reiterErzeugen(QWidget* seite, const QString& klasse);
    void reiterLaden(QObject* reiter);
    void registerLaden();
    // each tab writes its rows and shows its own failure; false when one
    // could not write (its row stays in edit)
    bool registerSpeichern();
    void pflichtdatenPruefen();
    void typAnwenden();
    void typMenueAufbauen();
    void kopfVerlassen(QWidget* alt, QWidget* neu);
    void anzeigeAktualisieren();
    void datenGeaendert();
    void kostenAnzeigen();
    void bestaendeLaden();
    bool oeffnen(const QString& ArtikelNr);
    // commits the view transaction (retaining); an article posted since the
    // last commit is told to the other windows
    void behalten();
    // reads the article and shows it with its pages; false (told) when it
    // is not there
    bool artikelLesen(const QString& ArtikelNr, bool Fokus);
    QString feld(const char* name) const;

    QList<Seite> m_seiten;
    QHash<QString, QPointer<QObject>> m_reiter;
    QString m_letzteNr;
    QString m_gepostet;
    QString m_typ;
    QString m_typName;
    bool m_frei = false;
    bool m_neuAngelegt = false;
    bool m_stammdatenGefuellt = false;
    bool m_kopfOffen = true;
    bool m_kopfStattSeiten = false;
    bool m_gruppeAutomatischAngefordert = false;
    bool m_anzeigen = false;
    QString m_esbNummer;
    QString m_esbIndex;
    bool m_schliessen = false;
    int m_druckId = 0;
};
