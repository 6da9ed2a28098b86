#pragma once
// TFBestell: one purchase document (BESTKOPF) with its positions (BESTPOS):
// the head's fields, the kind banner, the positions list with the document
// sums, and the operations of the purchasing service on it: new document,
// new article or material position (part data, price and values taken
// over, purchase limit checked), delete a position or the document, set
// positions done, copy, enquiry to order, kind change, renumbering. The
// positions are written only through the purchasing service, so its rules
// (numbers, limit, kept history) hold for every way a position is made.
#include <QColor>
#include <QVariantMap>

#include "core/forms/belegfenster.h"

class QAction;
class QBoxLayout;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
namespace mv::vcl {
class DBCheckBox;
class DBComboBox;
class DBDateEdit;
class DBEdit;
class DBLookupComboBox;
class DBMemo;
}
class TFWareneingangbuchung;
struct TBestellposition;
class TRavePrintDialog;
class TqvFormData;

class TFBestell : public TFBelegfenster {
    Q_OBJECT
    // the document number the window opens with
    Q_CLASSINFO("Uebergabe", "Formular_Schluessel")
public:
    explicit TFBestell(QWidget* owner = nullptr);

    // How a kind of document is shown: its code (1 enquiry, 2 purchase
    // order, 3 call-off order, 4 blanket order, 5 requisition document, 0
    // none), banner text and colours, the caption of the number and its top.
    struct TBelegartAnzeige {
        int Code = 0;
        QString Text;
        QColor Hintergrund;
        QColor Schrift;
        QString Nummerntitel;
        int NummerOben = 22;
    };
    static TBelegartAnzeige _Belegart_Darstellung(const QString& Belegart, const QString& MKKZ, const QString& MKABRUF);

    // a new document of the kind the user picks in "Neuer Beleg" for the
    // supplier (-1: none yet) and shows it; false when cancelled or when it
    // could not be created
    Q_INVOKABLE bool _Beleg_Neu(int LiefNr);
    // a new document of one kind directly
    Q_INVOKABLE bool _Bestellung_Neu(int LiefNr);
    Q_INVOKABLE bool _Anfrage_Neu(int LiefNr);
    Q_INVOKABLE bool _Anforderung_Neu(int LiefNr);
    Q_INVOKABLE bool _Rahmenbestellung_Neu(int LiefNr);
    Q_INVOKABLE bool _Abrufbestellung_Neu(int LiefNr);
    // "Aktualisieren": the document whose number stands in the search field
    Q_INVOKABLE void BtSuchenClick();
    // banner, number caption and the buttons of the loaded document's kind
    Q_INVOKABLE void _Belegart_Anzeigen();
    // F8 in the search field: a document picked in the list of purchase
    // documents is loaded
    void _Beleg_Auswaehlen();
    // "Vorheriger Datensatz" / "Nächster Datensatz"
    void btn_VorherigerClick();
    void btn_NaechsterClick();
    // the supplier picked from the supplier list (asked before one is
    // replaced, a blocked one refused), "Lieferantenstamm" opens it
    void btn_LieferantenlisteClick();
    void btn_LieferantenstammClick();
    // the supplier of the head with its terms; false (told) when blocked
    bool _Lieferant_Setzen(int LiefNr);
    // "Vorspanntext" / "Nachspann": a standard text picked from its list
    // replaces the head's header or footer text
    void btn_VorspannClick();
    void btn_NachspannClick();
    // "Lieferantenbewertungen (n)": the evaluations of the supplier for this
    // document (the window shown; the document is reloaded once it closes)
    QWidget* btnLiefbewertClick();
    // the head panel's toggle: the head's fields hidden or shown again
    void btn_KopfEinAusClick();
    // requisitions dragged from the demand list onto the positions: one
    // position each in this document (its supplier), the requisitions set
    // done; the number of positions written, -1 (told) when refused
    int _Anforderungen_Uebernehmen(const QList<int>& Nummern);
    // "Nach Excel exportieren": the positions grid into the user's folder
    void DatennachExcelexportieren1Click();
    // a new purchase order with a position of the material
    Q_INVOKABLE bool _Beleg_Neu_Material(int LiefNr, const QString& MaterialNr);
    // a position of the article in the loaded document (its supplier set
    // when the head has none)
    Q_INVOKABLE void _Artikel_Position_Anlegen(const QString& ArtikelNr, int LiefNr);
    // the article's additional purchase prices for the head's supplier as
    // price positions under the position number (0: the current
    // position's); the number written, -1 on failure
    Q_INVOKABLE int _Zusatzpreise_Einfuegen(const QString& ArtikelNr, int BestPos);
    // loads a document and its positions
    Q_INVOKABLE bool _Beleg_Laden(int BestNr);

    int BestNr() const;
    QString Belegart() const;
    // reloads the positions, the kind banner and the sums
    void _Positionen_Laden();
    // a position of the part (kind "A" or "M") with the quantity; its row
    // number or -1
    int _Position_Anlegen(const QString& Kennzeichen, const QString& TeileNr, double Menge);

    // "+ Artikel (F6)": an article from the article list as a new position
    // (a call-off order takes articles of blanket orders only); "+ Material
    // (F7)" a material from the material list; the quantity is typed into
    // the grid
    void btn_ArtikelHinzufuegenClick();
    void btn_MaterialHinzufuegenClick();
    // posts a pending edit of the current position and commits it
    Q_INVOKABLE void _Positionen_Speichern();
    // F2 on the grid: the position text in the text editor
    bool _Positionstext_Bearbeiten();
    // Adding from an order position by barcode: the fields "Auftrag" and
    // "Position" below the grid. F2 in them switches between keyboard and
    // scanner mode, Shift returns to the keyboard; in scanner mode "A"
    // clears and focuses the order field, "P" the position field. Leaving
    // the position field with both filled adds a position of the production
    // order's position (its quantity, unit and part); its row number or -1.
    void _Modus_Setzen(bool Scanner);
    bool Scannermodus() const { return m_scanner; }
    int _Barcode_Position_Anlegen();
    // Insert in the grid: an empty position (no part yet) at the end of the
    // document, current in the grid; its row number or -1. Typing a
    // production order and its position into a row without part number
    // fills the row from that order position as the barcode does.
    int _Leere_Position_Anlegen();
    // title click on "Termin": one delivery date for a range of positions
    // (preset with the first and the last), picked in the date dialog
    bool _Termin_Bereich_Aendern();
    // "Zeile löschen": the current position after the question
    void btn_PositionLoeschenClick();
    void btn_ErledigtClick();
    void btn_KopierenClick();
    void btn_AnfrageBestellungClick();
    void btn_BelegLoeschenClick();
    // kind change to the entry (0 "Anforderung" … 4 "Abrufbestellung"),
    // offered by the menu of "Ändern" beside the kind banner
    void _Belegtyp_Aendern(int Eintrag);
    // double click on "Aus Anfrage": the enquiry in a further form (shown)
    TFBestell* ed_BESTNRANFRAGEDblClick();
    void btn_NeuNummerierenClick();
    // "Wareneingang": the goods-receipt booking for this document (every
    // status, the booked list of the document); the window shown
    TFWareneingangbuchung* BtLieferungClick();
    // "Lieferungen": the deliveries of the current position, modal; the
    // positions are reloaded afterwards
    void Lieferungenanzeigen1Click();
    // "Drucken": the document through the print dialog with the reports of
    // its kind and its sums; printing records the print date
    // "QS-Bericht": the overview of the quality reports, or a new report of
    // the current position (origin 6)
    void pmi_QSBerichtUebersichtClick();
    void pmi_QSBerichtNeuClick();
    // page "Aufgaben/Termine": the document's tasks (subject kind 3 for
    // purchase orders, 4 for enquiries and requisition documents), the
    // filter's statement with bound values; the number listed
    int _Hole_Aufgaben();
    // the subject kind of the document's tasks: 3 for purchase orders ("B"),
    // 4 for enquiries and requisition documents
    static int _Aufgaben_Betreff(const QString& Belegart);
    static QString _Aufgaben_Abfrage(const QString& Belegart, int BestNr, bool NurEigene, const QString& Anmeldename,
                                     int Status, QVariantMap& Werte);
    // a new task (Neu) or the selected one through the tasks area, then reloaded
    void _Aufgabe_Oeffnen(bool Neu);
    void _Aufgabe_Loeschen();
    // whether the tasks are there (IAufgaben); names them as missing from
    // the program when not
    bool _Aufgaben_Da();
    // "Öffnen": the newest quality report of the current position, if any
    void pmi_QSBerichtOeffnenClick();
    // "Vorgang": the archive's process chains of the document (kind 5)
    void AdvGlowBtn_VorgangClick();
    // "Neue Aufgabe / Termin" for the document
    void btn_NeueAufgabeClick();
    void btnDruckenClick();
    // "Lieferschein": the ticked positions into a new delivery note to the
    // supplier of the kind asked for; the note window shown (nullptr when
    // nothing was made)
    QWidget* BtLieferscheinClick();
    // "Rechnung": a new supplier invoice with the positions the user marks
    // in the picker (those with a quantity still to invoice start marked),
    // each with that quantity; the invoice window shown (nullptr when
    // nothing was made)
    QWidget* btnRechnungClick();
    // "Rechnungen": the supplier-invoice positions of the document
    QWidget* BtBerechnetClick();
    // "Rahmenbestellungen zu diesem Artikel anzeigen": a blanket-order
    // position of the part picked and assigned to the current position
    bool _Rahmenbestellung_Zuordnen();
    // "Rahmenbestellung ..." on a call-off order: the blanket-order
    // positions picked in the overview of open blanket orders (of the
    // head's supplier) become call-off positions; a call-off without
    // supplier takes the supplier of the blanket order picked. The number of
    // positions added.
    int btn_RahmenbestellungClick();
    // "Abrufe": the call-offs of the current blanket-order position; a new
    // call-off order, a further call-off position in a picked call-off, or
    // the picked call-off is opened in a further form (returned)
    TFBestell* btn_AbrufeClick();
    // "Status der Bestellung" over the article and material positions:
    // done, expected certificates, received order confirmations
    struct TBestellstatus {
        int Erledigt = 0, Gezaehlt = 0;
        int WpzErledigt = 0, WpzErwartet = 0;
        int AbErhalten = 0, AbErwartet = 0;
    };
    TBestellstatus _Status_Anzeigen();
    // the WPZ status (0, 10, 50, 100) of every position of the document
    void _WPZ_Status_Setzen(int Status);
    // "Aktuelle Bestellposition" done after the question
    void _Position_Erledigt();
    // order-confirmation data for several positions (Vorbelegung: preset
    // from the current position, else the grace days of the parameter)
    bool _ABDaten_Erfassen(bool Vorbelegung);

    // the head: search, steps, "Neu", kind banner and the head's fields
    QLineEdit* edSuchen;
    QPushButton* BtSuchen;
    QPushButton* btn_Vorheriger;
    QPushButton* btn_Naechster;
    QPushButton* btn_Neu;
    QLabel* lbl_Nummer;
    QLabel* lbl_Lieferant;
    QPushButton* btn_Lieferantenliste;
    QPushButton* btn_Lieferantenstamm;
    mv::vcl::DBEdit* ed_LIEFNR;
    mv::vcl::DBDateEdit* ed_DATUM;
    mv::vcl::DBEdit* ed_KOMMISSION;
    mv::vcl::DBComboBox* cb_BESTELLART;
    mv::vcl::DBComboBox* cb_BESTELLER;
    mv::vcl::DBComboBox* cb_ANGEFORDERT_USER;
    mv::vcl::DBComboBox* cb_ANSPRECHPARTNER;
    mv::vcl::DBComboBox* cb_BRIEF_ANREDE;
    mv::vcl::DBLookupComboBox* cb_LIEFERBEDNR;
    mv::vcl::DBLookupComboBox* cb_VERSANDARTNR;
    mv::vcl::DBLookupComboBox* cb_ZAHLZIELNR;
    mv::vcl::DBEdit* ed_WAEHRUNGNR;
    mv::vcl::DBDateEdit* ed_MKLAUFZEITVON;
    mv::vcl::DBDateEdit* ed_MKLAUFZEITBIS;
    QLabel* lbl_MKLAUFZEITVON;
    QLabel* lbl_MKLAUFZEITBIS;
    mv::vcl::DBEdit* ed_BESTNRANFRAGE;
    mv::vcl::DBDateEdit* ed_DRUCKDATUM;
    mv::vcl::DBDateEdit* ed_LIEFERMAHNUNGSDATUM;
    mv::vcl::DBMemo* mm_VORSPANN;
    mv::vcl::DBMemo* mm_NACHSPANN;
    mv::vcl::DBMemo* mm_BEMERKUNGINTERN;
    mv::db::Query* qry_Lieferbed;
    mv::db::Query* qry_Versandarten;
    mv::db::Query* qry_Zahlungsziele;
    QPushButton* btn_Vorspann;
    QPushButton* btn_Nachspann;
    QPushButton* btnLiefbewert;
    QPushButton* btn_KopfEinAus;
    QWidget* pnl_Kopfdaten;
    QLabel* lbl_Belegart;
    // the side pager's archive group and filing key of the shown document
    TqvFormData* qvFormData_ESB;
    QPushButton* btn_BelegtypAendern;
    QMenu* ppm_BestellTyp;
    // status panel and order-confirmation panel of the current position
    QLabel* lbl_StatusErledigt;
    QLabel* lbl_StatusWPZ;
    QLabel* lbl_StatusAB;
    QProgressBar* pb_Erledigt;
    QProgressBar* pb_WPZ;
    QProgressBar* pb_AB;
    mv::vcl::DBCheckBox* cb_AB_ERWARTET;
    mv::vcl::DBEdit* ed_KARENZTAGE;
    mv::vcl::DBDateEdit* ed_AB_ERWARTET_AM;
    mv::vcl::DBEdit* ed_AB_NUMMER;
    mv::vcl::DBDateEdit* ed_AB_BESTAETIGT_TERMIN;
    mv::vcl::DBCheckBox* cb_AB_ERHALTEN;
    mv::vcl::DBEdit* ed_AB_BEMERKUNG;
    QMenu* pm_Positionen;
    mv::comp::TwowDBGrid* brBestpos;
    mv::db::Query* QBestpos;
    mv::db::DataSource* ds_Bestpos;
    mv::db::Transaction* ta_Positionen;
    QLabel* lbl_Modus;
    QLineEdit* ed_BarcodeAuftrag;
    QLineEdit* ed_BarcodePosition;
    QPushButton* btn_ArtikelHinzufuegen;
    QPushButton* btn_MaterialHinzufuegen;
    QPushButton* btn_PositionLoeschen;
    QPushButton* btn_Erledigt;
    QPushButton* btn_Kopieren;
    QPushButton* btn_AnfrageBestellung;
    QPushButton* btn_BelegLoeschen;
    QPushButton* btn_NeuNummerieren;
    QPushButton* BtLieferung;
    QPushButton* btn_Lieferungen;
    QPushButton* btnDrucken;
    QPushButton* BtLieferschein;
    QPushButton* btnRechnung;
    QPushButton* BtBerechnet;
    QPushButton* btn_Abrufe;
    QPushButton* btn_Rahmenbestellung;
    QPushButton* btn_ABDaten;
    // quality reports of the current position and tasks of the document
    // (their areas by name)
    QPushButton* btn_QSBericht;
    QPushButton* btn_NeueAufgabe;
    QPushButton* AdvGlowBtn_Vorgang;
    QWidget* TSAufgaben = nullptr;
    mv::db::Transaction* ta_Aufgaben = nullptr;
    mv::db::Query* QAufgaben = nullptr;
    mv::comp::TwowDBGrid* wowgrd_Aufgaben = nullptr;
    QCheckBox* cbAufgabenNurEigene = nullptr;
    QComboBox* cbAufgabenStatus = nullptr;
    QLabel* lAnzAufgaben = nullptr;
    QAction* mnuAufgabeEdit = nullptr;
    QAction* mnuAufgabeDelete = nullptr;
    TRavePrintDialog* RavePrintDialog = nullptr;

protected:
    void FormCreate() override;
    void Neu_Vorbelegen(mv::db::DataSet& Kopf) override;
    bool Pruefen() override;
    void Satz_Geladen() override;
    // a notice of the document while its head holds changes: the positions
    void Positionen_Lesen() override;
    bool eventFilter(QObject* Objekt, QEvent* Ereignis) override;
    // a pending position edit is saved before the window closes
    bool closeQuery() override;
    // a notice of the document: the head and the rest read again; a
    // position the user is typing counts as unsaved and stays until it is
    // posted
    void Aenderung_Gemeldet(const TAenderung& Aenderung) override;

private:
    int aktuelleSatznummer() const;
    void aufgabenAufbauen();
    void kopfAufbauen();
    // a head of the kind for the supplier, shown; false (told) on failure
    bool belegkopfAnlegen(const QString& Belegart, const QString& MKKZ, const QString& MKABRUF, int LiefNr);
    void lieferantAnzeigen();
    // the count of the supplier's evaluations of this document on its button
    void liefbewertAnzeigen();
    void kopftextWaehlen(bool Nachspann);
    // the remark page's image: empty or holding text
    void bemerkungAnzeigen();
    void ansprechpartnerFuellen();
    // the positions' field rules: part price on a quantity change, values on
    // every price field, the status rule; limit check before a post
    void positionFelderBinden();
    void positionRechnen(bool PreisSuchen);
    void positionVorPost(mv::db::DataSet& Position);
    void positionStatusGeaendert();
    void statusAufbauen(QWidget* Seite, QBoxLayout* Spalte);
    void barcodeAufbauen(QWidget* Seite, QBoxLayout* Spalte);
    // the keys of the barcode fields; true when the key was taken
    bool barcodeTaste(QObject* Objekt, QEvent* Ereignis);
    bool m_scanner = false;
    // while a notice is read: the position being typed is kept
    bool m_positionHalten = false;
    // the blanket order a call-off took its supplier from (-1: none)
    int m_rahmenNr = -1;
    // a new position of the record (its kind columns and part data added),
    // the positions reloaded; its row number or -1 (told)
    int positionEinfuegen(TBestellposition& Position);
    // number, supplier and kind columns of the loaded head
    void kopfwerteSetzen(TBestellposition& Position);
    // an order position typed into a row without part number
    void auftragsPositionGetippt();
    // the automatic notices of an article added to an order or an enquiry
    void artikelHinweise(const QString& ArtikelNr);
    void abErwartetRechnen();
    bool m_rechnen = false;
    // a part kind typed into KENNZEICHEN: a material needs its number in the
    // material master, an article leaving "M" in the article master; a
    // refused kind goes back to the old one
    void positionKennzeichenGetippt();
    bool m_kennzeichen = false;
    // a part number typed into TEILENR: the part's text, units, price and
    // values from its master (the service's take-over); an unknown number
    // stays as typed after the message of its kind
    void positionTeilGetippt();
    bool m_teil = false;
    // a typed account is one of the purchase accounts, or kept after the
    // lookup's question; refused, the old account stays
    void positionKontoGetippt();
    bool m_konto = false;
    QString m_status;
    void blaettern(quint8 Richtung);
    int m_code = 0;
};
