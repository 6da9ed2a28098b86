#pragma once
// TFLieferschein_Kunde ("Lieferschein an Kunde"): the delivery note to a
// customer. A note is opened by its number (the key handed to the window)
// or made new (for the customer handed to _Neuer_Lieferschein); order
// positions come in through the order-position picker or a whole order,
// and the first print locks the note until "Ändern" unlocks it. The work
// on the database is the delivery-note service's (T_dataLieferscheinKunde);
// the window shows the head and positions and keeps the lock state.
//
// A document window of the kit: the head (with the note's own number field
// and list) and the positions pages are the window's own, the base holds the
// positions' and the note's button rows and the output button "Drucken", and
// reads the note again when another window or a service saved it.
#include <QString>
#include <QVariantMap>
#include <optional>

#include "core/data/aenderungsdienst.h"
#include "core/forms/belegfenster.h"
#include "orders/daten/belege/auftragsbeleg.h"

class QCheckBox;
class QComboBox;
class QBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QTableWidget;
class TFPaletten_LSKunde;
class TRavePrintDialog;
class TqvFormData;

class TFLieferschein_Kunde : public TFBelegfenster {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFLieferschein_Kunde")
    Q_CLASSINFO("Uebergabe", "Formular_Schluessel Auswahl_Name")
    Q_PROPERTY(int Lieferscheinnummer READ Lieferscheinnummer)
public:
    explicit TFLieferschein_Kunde(QWidget* owner = nullptr);
    ~TFLieferschein_Kunde() override;

    // a new note for the customer (empty: none)
    Q_INVOKABLE bool _Neuer_Lieferschein(const QString& KundenNr);
    // shows the note (0: none); false when it does not exist
    Q_INVOKABLE bool _Lieferschein_Laden(int LieferscheinNr);
    // "Aufträge hinzu [F7]": the picker (preset with the order, when given,
    // and the note's customer) and its ticked positions
    Q_INVOKABLE void BtAuftragNrClick(int AuftragNr);
    // every open position of an order, as the order form hands it over
    Q_INVOKABLE int _Auftrag_Uebernehmen(int AuftragNr);
    Q_INVOKABLE bool _Auftragsposition_Uebernehmen(int AuftragNr, int AuftragPos, int Gruppe, const QString& Modus,
                                                   double Menge);
    // reloads the note
    Q_INVOKABLE void BtSuchenClick();
    // "Liste F8": a note chosen in the delivery-note picker
    void BtListeClick();
    // "Ändern": unlocks a printed or invoiced note and notes it in the remark
    void BtAendernClick();
    // deletes the note (refused when invoiced)
    void BtLoeschenClick();
    // deletes the current position (refused when invoiced or locked)
    void BtPositionLoeschenClick();
    // the output through the print dialog (report "Lieferschein")
    void BtDruckenClick();

    // --- head: customer, delivery address, texts, terms -------------------------
    // the customer field's rule on Enter or leaving it
    Q_INVOKABLE void edKundenNrExit();
    // F3: the description column between German and the customer's language
    void _Bezeichnung_Umschalten();
    // "Fremdsprachige Artikelbezeichnung zuweisen" for the current position
    void _Fremdsprache_Zuweisen();
    bool Fremdsprache_Angezeigt() const { return m_fremdsprache; }
    // "Kundennummer zur Eingabe freigeben": a note with positions but no customer
    void _Kundennummer_Freigeben();
    // the customer list; a pick goes through the field's rule
    void btKundenListeClick();
    // the customer's delivery addresses (TFKdLadLst); true when one was taken
    Q_INVOKABLE bool _Lieferadresse_Auswaehlen();
    void btLieferadresseKundeClick();
    void btLieferadresseLoeschenClick();
    // the delivery address as text on the clipboard
    void btLieferadresseKopierenClick();
    // a header or footer text from the text lists joined to the note's text
    Q_INVOKABLE void _Get_VorspannListe();
    Q_INVOKABLE void _Get_NachspannListe();

    // --- positions -------------------------------------------------------------------
    // "Artikel hinzu (F9)" (appended) or "Artikel vor akuteller Position einfügen"
    Q_INVOKABLE void _Artikel_Hinzufuegen(bool Einfuegen);
    Q_INVOKABLE void _Alle_Positionen_Berechnet_Setzen(const QString& Kennzeichen);
    Q_INVOKABLE void _PosNrUmSort(int Kriterium);
    // the re-sort dialog: 1 to 4, or 0 when cancelled
    static int _Sortierung_Abfragen(QWidget* Owner);
    // the right to change the invoiced flag (the label the rights may hide)
    bool Berechnet_Erlaubt() const;

    // --- shipping costs and weight ---------------------------------------------
    // mode 0 deletes the current row (asked), 1 adds the article (picked
    // from the price articles when none is given), 2 refreshes and sums
    Q_INVOKABLE void _Versandkosten_bearbeiten(int Modus, const QString& ArtikelNr, double Wert);
    // the default shipping-cost articles
    Q_INVOKABLE void _Vorgabe_Versandkosten();
    // "Gewicht rechnen"
    Q_INVOKABLE void _Gewicht_Aktualisieren();
    // the packing times of the note on the page "Zeitverbrauch im Versand"
    void _Zeitverbrauch_Anzeigen();
    // "Zeiten neu eingeben" / "Zeiten bearbeiten": the time recording for the note
    void _Zeiten_Erfassen(bool Neu);
    // "Lagerdaten": the stock form of the current position's article
    void BtLagerdatenClick();
    // "Seriennummern" of the current position
    void BtSeriennummernClick();
    // the pallet bookings of the note on the page "Paletten"
    void _Paletten_Anzeigen();
    // "Versandpaletten hinzu [F11]": pallet notes of the dispatch store chosen
    // for the customer; their positions not yet delivered come in
    Q_INVOKABLE void _Versandpaletten_Hinzufuegen(const QString& KundenNr);

    // --- shipping orders ---------------------------------------------------------------
    // "Neuer Versandauftrag": asked, then the kind; a new order of the note
    void btn_VersandauftragNeuClick();
    // "Zu Versandauftrag hinzufügen ...": the note's positions into a picked order
    void pmi_VersandauftragHinzuClick();
    // the note's positions into the order: the number refused as already
    // open (told), -1 on a database error (reported)
    int _Versandauftrag_Positionen_Hinzufuegen(int Versandauftrag);
    void pmi_VersandauftragUebersichtClick();
    void varianteHinzufuegen();
    // the first-article inspection reports of the note
    void btn_EmpbUebersichtClick();
    // after an order position was taken over: its reports chosen in the
    // completion dialog get the note's number and the new note position
    void erstmusterberichteErgaenzen(int AuftragNr, int AuftragPos);
    QPushButton* btn_VersandauftragNeu = nullptr;
    QPushButton* btn_VersandauftragHinzu = nullptr;
    QPushButton* btn_VersandauftragUebersicht = nullptr;
    QPushButton* btn_EmpbUebersicht = nullptr;

    // --- invoices (flieferscheinkunde_rechnung.cpp) -----------------------------
    // "Neue Rechnung": the kind dialog, then _Rechnung_Erzeugen for "R"/"P"
    void BtRechnungClick();
    // the note into a new invoice of the kind through the invoice window
    // (common-invoice-address dialog first when its orders have several)
    Q_INVOKABLE void _Rechnung_Erzeugen(const QString& Art);
    // "Rechnungen" (F3): the invoice positions made from the note
    void BtBerechnetClick();
    // "Berechnet-Status prüfen/setzen"; true when the flag was corrected
    Q_INVOKABLE bool pmi_CheckBerechnetLiefKopfClick();
    QPushButton* BtRechnung;
    QPushButton* BtBerechnet;
    QCheckBox* chk_Berechnet;
    QMenu* PopBerechnet;

    int Lieferscheinnummer() const { return m_nr; }
    // printed or invoiced and not unlocked
    bool Gesperrt() const { return m_gesperrt; }

    QLineEdit* edt_LieferscheinNr;
    // the side pager's archive group and filing key of the shown note
    TqvFormData* qvFormData_ESB;
    QLabel* lbl_Kunde;
    QLabel* lbl_Adresse;
    QLabel* lbl_Status;
    QLabel* lbl_Gewicht;
    QLineEdit* edKundenNr;
    QPushButton* btKundenListe;
    QPushButton* btLieferadresse;
    QPushButton* btLieferadresseKunde;
    QPushButton* btLieferadresseLoeschen;
    QPushButton* btLieferadresseKopieren;
    QComboBox* cbVersandart;
    QComboBox* cbLieferbed;
    QPushButton* btVorspann;
    QPushButton* btNachspann;
    QTabWidget* pcSeiten;
    // the editable positions (the base's read-only grid is not used)
    QTableWidget* grd_Positionen;
    QMenu* PopPositionen;
    QLabel* lbl_BerechnetErlaubt;
    QPushButton* BtArtikelHinzu;
    QPushButton* BtGewicht;
    QTableWidget* grd_Versandkosten;
    QMenu* PopVersandkosten;
    QLabel* lbl_VersandkostenSumme;
    QWidget* pnl_Paletten;
    QTableWidget* grd_Zeiten;
    QLabel* lbl_Versandkosten;
    QMenu* PopZeiten;
    QPushButton* BtLagerdaten;
    QPushButton* BtSeriennummern;
    QPushButton* btKundenstamm;
    TFPaletten_LSKunde* Paletten = nullptr;
    QPushButton* BtVersandpaletten;
    QPushButton* BtNeu;
    QPushButton* BtSuchen;
    QPushButton* BtListe;
    QPushButton* BtAuftragNr;
    QPushButton* BtAendern;
    QPushButton* BtLoeschen;
    QPushButton* BtPositionLoeschen;
    // the base's output button under the window's name
    QPushButton* BtDrucken;
    TRavePrintDialog* RavePrintDialog = nullptr;

protected:
    void FormCreate() override;
    bool Kopf_Laden(const QString& Schluessel) override;
    void Positionen_Lesen() override;
    void Ausgabe() override { BtDruckenClick(); }
    void Aenderung_Gemeldet(const TAenderung& Aenderung) override;

private:
    // the head's editing controls and the pages below the head
    void bearbeitungAufbauen(class QVBoxLayout* haupt);
    void versandAufbauen(class QVBoxLayout* haupt);
    void kopfAnzeigen(const QVariantMap& kopf);
    void versandkostenAnzeigen();
    void positionGeaendert(int Zeile, int Spalte);
    void kopftextUebernehmen(bool Nachspann);
    QString kundeDesKopfs() const;
    void anzeigen();
    void zustandSetzen();
    void rechnungsbefehleAufbauen(QBoxLayout* zeile);
    void rechnungsbefehleSetzen();
    // the position barcodes of the note's customer, written before printing
    void barcodesErzeugen();
    // the head's weight and invoiced flag from its positions; a failure reported
    void kopfAktualisieren();

    // a notice not yet followed: read once the window's own step is done,
    // unless that step showed the note itself
    std::optional<TAenderung> m_gemeldet;
    int m_nr = 0;
    bool m_gesperrt = false;
    bool m_entsperrt = false;
    bool m_berechnet = false;
    bool m_fuellen = false;
    bool m_hatPositionen = false;
    bool m_fremdsprache = false;
    auftragbelege::TEdiPartner m_ediPartner;
};
