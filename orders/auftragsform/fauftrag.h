#pragma once
// TFAuftrag: the customer order form. One order at a time: its head
// (AUFSTAMM, dataset qryAufstamm in ta_Aufstamm) in the upper area, its
// positions (AUFPOS, dataset QAufpos in ta_Lokal) in the grid brAufpos.
//
// Opening: the key handed holds the order number (empty: no order, the
// order controls disabled until one is searched). "Neu" asks the kind in the
// order-kind dialog TFAuftragNeu (by class name) and creates the head at
// once; "Ändern" changes the kind. New positions pass through
// _Neue_AuftragPos, which other areas call too and which leaves the new row
// in edit for the caller to post. The rules without a window are
// TAufposRegeln (positions) and TAuftragskopf (head, kinds, customer).
//
// Actions of other areas (disposition, documents, overviews, tasks, stock
// bookings, articles from lists …) reach their windows by class name
// through the form register (a class it does not register is reported by name).
// Actions that change data check the user's rights when they run (a control
// the rights disabled or hid at the form's creation refuses its action).
//
// A document window of the kit that reads and writes its head and edits its
// positions itself: the number bar in the head panel, the head's pages, the
// positions pages, the order's actions with "Ausgabe" as the output button
// at the bottom. A position's notice of the shown order reads the positions
// again.
#include <QDateTime>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QString>

#include "core/data/typen.h"
#include "core/forms/belegfenster.h"
#include "orders/daten/belege/auftragsbeleg.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QTextEdit;
class QWidget;
class TAufposRegeln;
class TAuftragskopf;
class TRavePrintDialog;
class TqvFormData;
namespace mv::comp {
class TInfoPanel;
class TwowDBGrid;
}
namespace mv::db {
class DataSet;
class DataSource;
class Field;
class Query;
class Transaction;
}
namespace mv::vcl {
class DBCheckBox;
class DBComboBox;
class DBDateEdit;
class DBEdit;
class DBLookupComboBox;
class DBMemo;
}

class TFAuftrag : public TFBelegfenster {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFAuftrag")
    Q_CLASSINFO("Uebergabe", "Formular_Schluessel Formular_Schluessel_2 Formular_Schluessel_3")
public:
    explicit TFAuftrag(QWidget* owner = nullptr);
    ~TFAuftrag() override;

    // --- the order -----------------------------------------------------------------------
    // loads the head of the order; true when it exists (controls enabled as
    // the rights allow), false: no order shown, controls disabled
    Q_INVOKABLE bool _Auftrag_Laden(int AuftragNr);
    // opens the order whose number stands in edt_suchtxt
    Q_INVOKABLE void _Auftrag_Suchen();
    // the number of the order shown, 0 when none
    int Auftragsnummer() const;
    // 2 previous, 3 next order (after the search of the typed number)
    void _Blaettern(int Richtung);
    // posts a pending head (with the duplicate check) and position edit
    bool _Speichern_Ausstehend();

    // --- new orders and kinds --------------------------------------------------------------
    // Asks the kind, creates the order and takes the customer number (when
    // given) into it. EDI: the incoming EDI order's data are taken over by
    // the EDI area; here the flag only carries the customer number.
    Q_INVOKABLE void _Auftrag_Neu(const QString& KundenNr, bool EDI);
    // a case taken over: linked to the order this window makes next
    Q_INVOKABLE void _Vorgang_Uebergeben(int VorgangSatznummer, const QString& BelegArt)
    {
        Vorgang_Uebergabe = {true, VorgangSatznummer, BelegArt, QStringLiteral("-1"), -1};
    }
    // "Ändern": changes the kind of the shown order
    void _Auftragstyp_Aendern();
    // sets lbl_AuftragTyp and the kind-dependent buttons from AUFTRAGTYP
    void _Auftragstyp_Anzeigen();
    // hand-over records of other areas, read by _Auftrag_Neu
    TVorgangZielBelegData Vorgang_Uebergabe;
    TrecEDI_IN_ORDERS EDI_Uebergabe;
    bool Neuer_Auftrag() const { return m_neuerAuftrag; }

    // --- positions ----------------------------------------------------------------------
    // (re)reads the positions with the display filters, keeps the current one
    Q_INVOKABLE void _Aufpos_Lesen();
    // posts a pending position edit and commits retaining
    Q_INVOKABLE void _Aufpos_Speichern();
    // an article dropped from the article overview: inserted with its price
    // rows like one picked from the article list
    Q_INVOKABLE void _Artikel_Ablegen(const QString& ArtikelNr);
    // Appends a position with the given values (see the rules of a new
    // position); it stays in edit for the caller to post. False after a
    // reported error (the row is cancelled).
    Q_INVOKABLE bool _Neue_AuftragPos(int AufPos, int RaAuftragNr, int RaAufPos, const QString& ArtikelNr,
                                      const QString& ArtikelBez, const QString& Termin, double BMenge, int MehNr,
                                      double Einzelpreis, double Preismenge, double Rabatt, const QString& Anhang,
                                      const QString& Preisart, const QString& Skontofaehig, const QString& Bemerkung,
                                      int AngebotNr, int AngebotPos, const QString& ProjektNr, int PreissatzNr,
                                      const QString& Wertart, int ReklaAuftragNr, int ReklaAufPos);
    Q_INVOKABLE int _Count_Auftragsposition(int AuftragNr, int AufPos);
    Q_INVOKABLE int _Auftrag_Get_MaxAufpos(int AuftragNr);
    // rereads the order's tasks and appointments; their number (0 on error)
    Q_INVOKABLE int _Hole_Aufgaben();

    // --- complaints -------------------------------------------------------------------------
    // Copies picked positions of the order AuftragNr (-1: picked from the
    // order list, filtered by KundenNr when above 0) into a new complaint
    // order made from the order shown (Anlegen) or into the order shown.
    Q_INVOKABLE void _Reklamationsauftrag(int AuftragNr, bool Anlegen, int KundenNr, bool Intern = false);
    Q_INVOKABLE void _Reklamationsauftrag_Intern(int AuftragNr, bool Anlegen)
    {
        _Reklamationsauftrag(AuftragNr, Anlegen, 0, true);
    }
    // NETTOSUMME of the head := BESTELLWERT of all lines of the order
    void _Nettosumme_Berechnen();
    // "Position löschen"
    void _Position_Loeschen();

    // --- head: customer, addresses --------------------------------------------------------
    // takes the customer's data into the head in edit; false (edit
    // cancelled, the former customer kept) when refused
    Q_INVOKABLE bool _Kunde_Uebernehmen(const QString& KundenNr);
    Q_INVOKABLE bool _Lieferadresse_Uebernehmen(int Nummer);
    void _Kundennummer_Sperre();

    // --- copy, delete, print ----------------------------------------------------------------
    void _Auftrag_Kopieren();
    void _Auftrag_Loeschen();
    void _Ausgabe();

    // --- button bar ------------------------------------------------------------------------------
    mv::comp::TInfoPanel* InfoPanel7;
    QLineEdit* edt_suchtxt;
    // the number bar of the form's own (the base's is removed, its name is
    // taken again here)
    QPushButton* btn_Liste;
    QPushButton* btn_suchenneu1;
    QPushButton* btn_new1;
    QPushButton* btn_kopieren;
    QPushButton* btn_loeschen1;
    // the output button of the kit
    QPushButton* const& btn_print1 = btn_Ausgabe;
    QPushButton* LMDButton1;
    QPushButton* btnFertUeber;
    QPushButton* BtFertigungsbelegedrucken;
    QPushButton* btn_Dispo_Alle;
    QPushButton* BtLiefUebersicht;
    QPushButton* BtRechUebersicht;
    QPushButton* btn_prev1;
    QPushButton* btn_next1;
    QPushButton* AdvGlowBtn_Vorgang;
    QPushButton* btn_EmpbUebersicht;
    QPushButton* btn_EmpbErzeugen = nullptr;
    QPushButton* AdvGlowBtn_Seriennummern = nullptr;
    QPushButton* btn_close1;
    QWidget* IP_EDI_Main;
    QLabel* Label_EDI_Nummer;
    QLabel* Lbl_EDI_Status;

    // --- head ------------------------------------------------------------------------------------
    QWidget* panOben;
    QWidget* panKopfdaten;
    mv::vcl::DBEdit* tKundenum;
    QPushButton* BtKundenNr;
    mv::vcl::DBEdit* tBestellNr;
    mv::vcl::DBEdit* tProjektNr;
    mv::vcl::DBComboBox* cbxUser;
    mv::vcl::DBComboBox* cbxZustaendig;
    mv::vcl::DBLookupComboBox* lcZustaendig_Fertigung;
    QPushButton* btn_OpenCloseKopfdaten;
    QTabWidget* PageControl1;
    QWidget* TSKundenAdresse;
    QWidget* TSLieferAdresse;
    QWidget* TSRechnungsAdresse;
    QWidget* TSBemerkung;
    QWidget* TSAufgaben;
    QWidget* TSAutoHinweise;
    // the automatic-notices view of the communication area, created the
    // first time its tab is shown
    QWidget* IP_AutoHinweise_Container = nullptr;
    QPushButton* btn_VorspannListe = nullptr;
    QPushButton* btn_NachspannListe = nullptr;
    // tab "Aufgaben/Termine" (fauftrag_aufgaben.cpp)
    QCheckBox* cbAufgabenNurEigene = nullptr;
    QComboBox* cbStatus = nullptr;
    QLabel* lAnzAufgaben = nullptr;
    mv::comp::TwowDBGrid* wowgrd_Aufgaben = nullptr;
    QMenu* PopupAufgaben = nullptr;
    QAction* mnuAufgabeNeu = nullptr;
    QAction* mnuAufgabeDelete = nullptr;
    QAction* mnuAufgabeEdit = nullptr;
    mv::db::Transaction* ta_Aufgaben = nullptr;
    mv::db::Query* QAufgaben = nullptr;
    mv::db::DataSource* dsAufgaben = nullptr;
    QStackedWidget* NB_Knd_Adresse;
    QStackedWidget* NB_Lief_Adresse;
    mv::vcl::DBComboBox* cbAnsprech;
    mv::vcl::DBComboBox* dbc_Briefanrede;
    mv::vcl::DBLookupComboBox* dblpLieferbed;
    mv::vcl::DBLookupComboBox* dblpZahlungsziele;
    mv::vcl::DBLookupComboBox* dblpVERSANDART;
    mv::vcl::DBComboBox* cbVersandtermin;
    mv::vcl::DBCheckBox* dbcb_Komplettlieferung;
    QPushButton* btKundenFenster;
    mv::vcl::DBEdit* dbe_LiefAdNr;
    QLabel* lbl_LiefAdNr;
    QPushButton* BtLieferadress;
    QPushButton* btLoescheLieferAdresse;
    QPushButton* btn_KundStLiefAdEdit;
    QPushButton* BtRechAd;
    QPushButton* BtRechnungsAdresseLoeschen;
    QPushButton* btn_KundStRechAdEdit;
    mv::vcl::DBMemo* dbm_Bemerkung;
    QWidget* ip_TypWeiteres;
    QWidget* ip_AuftragTyp;
    QLabel* lbl_AuftragTyp;
    QPushButton* lbl_TypAendern;
    mv::vcl::DBDateEdit* dbBestDatum;
    mv::vcl::DBDateEdit* dtp_AufBestDatum;
    QMenu* PopABDatum = nullptr;
    QAction* pmi_ABDatumAendern = nullptr;
    mv::vcl::DBLookupComboBox* lcVertreter;
    mv::vcl::DBEdit* edNETTOSUMME;
    QLabel* lRaLaufzeitVon;
    QLabel* LRaLaufzeitBis;
    mv::vcl::DBDateEdit* dbRaLaufzeitVon;
    mv::vcl::DBDateEdit* dbRaLaufzeitBis;
    mv::vcl::DBEdit* dbTarv_VorgangID;

    // --- positions -------------------------------------------------------------------------------
    QTabWidget* aopgr_Auftragspositionen;
    QWidget* aop_VorspannNachspann;
    QWidget* aop_Positionen;
    QWidget* ip_Vorspann;
    QWidget* ip_Nachspann;
    mv::vcl::DBMemo* dbred_Vorspann;
    mv::vcl::DBMemo* dbred_Nachspann;
    QGroupBox* GroupBoxPos;
    mv::comp::TwowDBGrid* brAufpos;
    QPushButton* btArtikelListe;
    QPushButton* btnZusatzArtikel;
    QPushButton* btnRAPos;
    QPushButton* btnAbrufe;
    QPushButton* BtDispo;
    QPushButton* BtLagerBuchen;
    QPushButton* BtZeiterfassung;
    QPushButton* BtFertAuf;
    QPushButton* BtNachkalk;
    QPushButton* BtVorkalkulation;
    QPushButton* btMaterialverbrauch;
    QMenu* popDispoAlle;
    QPushButton* BtPosLoesch;
    QPushButton* btn_UebernahmeReklamation;
    QPushButton* btn_AufPosFirst;
    QPushButton* btn_AufPosPrior;
    QPushButton* btn_AufPosNext;
    QPushButton* btn_AufPosLast;
    QWidget* ip_AnzeigeAufposContainer;
    QCheckBox* cb_AnzeigeDisponiert;
    QCheckBox* cb_AnzeigeGeliefert;
    QCheckBox* cb_AnzeigeBerechnet;
    QPushButton* btn_AnzeigeAlle;
    QPushButton* btn_AnzeigeSystemvorgabe;
    QLabel* lbl_AnzahlAufposGesamt;
    QLabel* lbl_AnzahlAufposAusgeblendet;
    QLabel* lbl_AnzahlAufposAusgeblendet0;
    QMenu* PopGrid;

    // --- data ------------------------------------------------------------------------------------
    mv::db::Transaction* ta_Aufstamm;
    mv::db::Transaction* ta_View;
    mv::db::Transaction* ta_Lokal;
    mv::db::Transaction* ta_Exec;
    mv::db::Query* qryAufstamm;
    mv::db::DataSource* dsAufstamm;
    mv::db::Query* QAufpos;
    mv::db::DataSource* dsAufpos;
    mv::db::Query* QKdLiefAd;
    mv::db::DataSource* dsKdLiefAd;
    mv::db::Query* QKdRechAd;
    mv::db::DataSource* dsKdRechAd;
    mv::db::Query* QAnsprech;
    mv::db::Query* qry_LpZahlungsziele;
    mv::db::Query* qry_LpLieferbedingungen;
    mv::db::Query* qry_LpVersandarten;
    mv::db::Query* qry_LpVertreter;
    mv::db::Query* ibUser;
    TqvFormData* qvFormData_ESB;
    TRavePrintDialog* RavePrintDialog = nullptr;
    // the EDI partner of the running print (none: no order response)
    auftragbelege::TEdiPartner m_ediPartner;
    TAufposRegeln* Positionsregeln;
    TAuftragskopf* Kopfregeln;

protected:
    void FormCreate() override;
    void doShow() override;
    void doClose(mv::vcl::CloseAction& action) override;
    void doDestroy() override;
    bool eventFilter(QObject* o, QEvent* e) override;
    // the document base's hooks: the order of the key (the form loads it
    // itself, see _Auftrag_Laden), printing, and the notices of orders
    bool Kopf_Laden(const QString& Schluessel) override;
    void Ausgabe() override;
    void Aenderung_Gemeldet(const TAenderung& Aenderung) override;

private:
    // "Es ist keine Auftragsposition vorhanden." as information
    static void keinePositionMelden();
    // building (fauftrag_aufbau.cpp)
    void aufbauen();
    void knopfleisteAufbauen(QWidget* eltern);
    void kopfAufbauen(QWidget* eltern);
    void positionenAufbauen(QWidget* eltern);
    void datenAufbauen();
    // head (fauftrag.cpp, fauftrag_kopf.cpp)
    void kopfGeoeffnet();
    void kopfVorPost(mv::db::DataSet& ds);
    void adresseSeiteSetzen();
    void bedienungFreigeben(bool gefunden);
    void aktualisieren();
    void kundennummerGeaendert();
    void bestellnummerGeaendert(const char* feld);
    bool bestellnummerPruefen();
    void lieferadresseWaehlen();
    void rechnungsadresseWaehlen();
    void lieferadresseLoeschen();
    void rechnungsadresseLoeschen();
    void adressenLaden();
    void ansprechpartnerGewaehlt();
    void kundeWaehlen();
    void kundenstammOeffnen(const QString& Seite);
    void nachrichtEmpfangen(quint8 Aktion, const QString& Text);
    // the positions read again (a pending edit posted first), the current one kept
    void positionenNeuLesen();
    // positions (fauftrag_positionen.cpp)
    void positionenBinden();
    void positionFelderBinden();
    void positionNeu(mv::db::DataSet& ds);
    void positionVorInsert(mv::db::DataSet& ds);
    void positionVorPost(mv::db::DataSet& ds);
    void positionNachPost(mv::db::DataSet& ds);
    // the change of a position, for the other windows after the commit
    void positionMelden(int AufPos);
    void positionVorLoeschen(mv::db::DataSet& ds);
    void positionWerte();
    void mengeGeaendert();
    void terminGeaendert(mv::db::Field& f);
    void internerTerminGeaendert(mv::db::Field& f);
    void statusGeaendert(mv::db::Field& f);
    void aufposGeaendert(mv::db::Field& f);
    void aenderindexGeaendert(mv::db::Field& f);
    void angebotGeaendert();
    void kreditlimitPruefen();
    void positionZeileGeaendert();
    QString positionSql() const;
    bool positionenVorhanden();
    QString kopfFeld(const char* name) const;
    QString posFeld(const char* name) const;
    // grid (fauftrag_raster.cpp)
    void rasterBinden();
    // the pick lists of the unit and price-unit columns (from the database)
    void rasterAuswahlenLaden();
    void titelKnopf(const QString& Spalte);
    void rasterTaste(QKeyEvent& e);
    void zellfarben(mv::comp::TwowDBGrid& grid, const QString& spalte, QBrush& pinsel, QPen& stift, QFont& schrift);
    void rabattUebertragen();
    void terminUebertragen(bool Termin);
    void popupOeffnen();
    void textBearbeiten(const QString& Feld, const QString& Titel);
    // actions (fauftrag_aktionen.cpp)
    bool rechtPruefen(QWidget* Komponente);
    // the right of a component by name, without a message
    bool rechtFuer(const QString& Komponente);
    // the position actions of the grid menu
    void positionsaktionenAnhaengen();
    // disposition, stock and production commands of the current position
    void dispoaktionenAnhaengen();
    void lageraktionenAnhaengen();
    void anforderungenOeffnen(bool AnDiesenAuftrag);
    void dispositionVerkauf();
    void dispositionNeu();
    void dispositionAlle();
    bool terminPruefen();
    void _Lagerbuchung();
    enum class Produktionsaktion { Fertigungsauftrag, Nachkalkulation, Vorkalkulation, Zeiterfassung, Materialverbrauch };
    void produktionsaktion(Produktionsaktion Aktion);
    void bestellpositionenZaehlen();
    void fertigungsbelegeDrucken();
    // "Abrufe": the call-offs of the current contract position, and a new
    // call-off order when the list asks for one
    void abrufeOeffnen();
    // serial numbers, quality and first article reports, archive cases and
    // automatic notices (fauftrag_qualitaet.cpp)
    void seriennummernOeffnen();
    void qsBerichteUebersicht();
    void qsBerichtOeffnen();
    void qsBerichtNeu();
    void erstmusterberichtNeu();
    // the complaint orders of the current original position: the picked one is shown
    void reklamationsauftraegeZeigen();
    void erstmusterberichteUebersicht();
    void vorgaengeAnzeigen();
    void autoHinweiseZeigen();
    void autoHinweiseAktualisieren();
    QPointer<mv::vcl::Form> m_autoHinweise;
    void formularOeffnen(const QString& Klasse);
    void artikelHinzufuegen();
    // the article with its price rows as new positions (the customer check,
    // the replacement article and the quantity asked first); Gezogen: it
    // was dragged here from the article overview
    void artikelEinfuegen(const QString& ArtikelNr, const QString& Typ, bool Gezogen);
    // drags of an article from the article overview onto the positions
    bool ablageEreignis(QObject* o, QEvent* e);
    // "Mengenkontrakte zu diesem Artikel anzeigen": links the current
    // position to the contract position picked for its article
    void mengenkontraktZuordnen();
    // "Druckdatum der Auftragsbestätigung ändern": the date becomes writable
    // (for users with the right) until the next order is loaded
    void abDatumFreigeben();
    // the checks of a chosen article ("+ Artikel"): another customer's
    // article, its replacement, the price kind, quantity and customer date;
    // false ends the action (fauftrag_artikel.cpp)
    struct TArtikelwahl {
        QString ArtikelNr;
        QString Preisart;
        double Menge = 1;
        QDateTime Datum;
    };
    bool artikelPruefen(TArtikelwahl& Wahl, const QString& Typ, bool Zusatz);
    void zusatzartikelHinzufuegen();
    // tasks (fauftrag_aufgaben.cpp)
    void aufgabenAufbauen();
    QObject* aufgabenModul();
    void aufgabeOeffnen(bool Neu);
    void aufgabeLoeschen();
    // "Vorspann" / "Nachspann": a standard text into the head
    void kopftextWaehlen(bool Nachspann);
    void mengenkontraktHinzufuegen();
    // "Neuer Beleg" (fauftrag_belegneu.cpp)
    void neuerBeleg();
    void lieferscheinKundeAnlegen();
    void bestellungAnlegen();
    void lieferscheinLieferantAnlegen();
    void anzeigeFilterSetzen(bool Disponiert, bool Geliefert, bool Berechnet);
    void kopfdatenUmschalten();
    int artCodeAbfragen(bool AbrufErlauben);
    int artAnlegen(const QString& Code);

    QString m_sprache;
    bool m_neuerAuftrag = false;
    bool m_kopfErweitert = true;
    // the head's pages show in place of the positions (a short work area)
    bool m_kopfStattPositionen = false;
    int m_kopfHoehe = 0;
    int m_letzteAufpos = 0;
    int m_letzteBestpos = 0;
    double m_offeneRechnungen = 0;
    QString m_statusVorher;
    // the rules' handlers are off while a recalculation or a new position runs
    bool m_regelnAus = false;
    bool m_terminRegelAus = false;
    bool m_kundeWirdGesetzt = false;
    bool m_laedt = false;
    bool m_schliesst = false;
    // controls the rights disabled or hid when the form was created
    QSet<QString> m_rechtVerweigert;
};
