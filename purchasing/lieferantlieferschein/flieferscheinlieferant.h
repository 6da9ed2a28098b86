#pragma once
// TFLieferscheinLieferant ("Lieferschein an Lieferant"): a delivery note to
// a supplier (LIEFKOPFLIEFERANT) with its positions (LIEFPOSLIEFERANT).
// The head is edited in the window; every position is written through
// T_dataLiefLief, which books what the note's kind asks (stock movement,
// goods-receipt row "RLB"/"RMB", or nothing) in the position's own
// transaction, so a refused stock booking saves nothing.
//
// Other windows create this one by name and call, in this order:
//   _Neuer_Lieferscheinkopf(...)  a new head, shown and current
//   _Neue_LieferscheinPos(...)    one position each, saved and booked at once
//   _Positionen_Speichern(), _Lieferscheinart_Anzeigen(), _Positionen_Oeffnen()
#include <QVariantMap>

#include "core/forms/belegfenster.h"
#include "purchasing/lieflief/datalieflief.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTextEdit;
class QComboBox;
class QPushButton;
class QTableWidget;
class TRavePrintDialog;
class TqvFormData;

class TFLieferscheinLieferant : public TFBelegfenster {
    Q_OBJECT
    // the note number the window opens with
    Q_CLASSINFO("Uebergabe", "Formular_Schluessel")
public:
    explicit TFLieferscheinLieferant(QWidget* owner = nullptr);

    // --- what other windows call ------------------------------------------------
    // a new note without supplier, numbers or kind ("Beistellteile")
    Q_INVOKABLE int _Neuer_Lieferscheinkopf();
    // a new note of the supplier (0: none), purchase order and commission
    // numbers and kind (empty: "Beistellteile"), shown in the window; its
    // number, or -1 (reported)
    Q_INVOKABLE int _Neuer_Lieferscheinkopf(int LiefNr, const QString& BestellNr, const QString& ProjektNr,
                                            const QString& Art);
    // One position of the shown note from the keys BESTNR, BESTPOS, MEHNR,
    // AUFPOS (or POS), AUFTRAGNR, MENGE (or LMENGE), ARTIKELBEZ, ARTIKELNR,
    // ARTIKELART (or PREISART), AUFART, TERMIN; BESTELLNR_ZUSATZ and
    // PROJEKTNR_ZUSATZ (numbers led by a blank, the same for every position
    // of one take-over) are appended to the head once. The position's
    // NUMMER, or -1 when nothing was saved.
    Q_INVOKABLE int _Neue_LieferscheinPos(const QVariantMap& Werte);
    int _Neue_LieferscheinPos(TLiefLiefPosition Position);
    Q_INVOKABLE void _Positionen_Oeffnen();
    // positions are saved as they are entered; commits the window's reading
    Q_INVOKABLE bool _Positionen_Speichern();
    Q_INVOKABLE void _Lieferscheinart_Anzeigen();
    bool _Lieferschein_Vorhanden() const;
    // saves pending changes of the head
    bool _Kopf_Speichern();
    // opens the note of the number ("Lieferscheinnummer nicht gefunden."
    // when there is none)
    bool _Lieferschein_Suchen(const QString& Nummer);

    // the side pager's archive group and filing key of the shown note
    TqvFormData* qvFormData_ESB;
    int LieferscheinNr() const;
    QString Lieferscheinart() const;
    // banner text and colour of a kind; false for an unknown kind
    static bool Bannerdaten(const QString& Art, QString& Text, QColor& Farbe);

    // --- the window's actions ------------------------------------------------
    void BtNeuClick();
    void BtLoeschenClick();
    void BtRueckClick();
    void BtVorClick();
    void BtAktualisierenClick();
    // the supplier typed in the head: address and terms copied
    void _Lieferant_Setzen(int LiefNr);
    void btArtikelListeClick();
    void BtMaterial_hinzuClick();
    // "+ Kundenauftrag (F4)": the positions marked in the picker of open
    // customer-order positions, each with its quantity not yet delivered;
    // their purchase and project numbers go into the head
    void btnKundAuftragClick();
    // "+ Fert.-Auftrag (F3)": the production order position picked in the
    // production order position list
    void BtFertAuftragClick();
    void BtPosLoeschenClick();
    void btnAllePosErledigtClick();
    // a new quantity for the current position (booked as the kind says)
    void _Menge_Aendern();
    void BtDruckenClick();
    // "Liste F8": a note from the list of notes
    void btn_ListeClick();
    // "Rücklieferung": the returns of the current position
    void btLieferungenClick();
    // a production order position into a new position: quantity, unit,
    // part number and description of LAUFPOS, or empty when there is none
    // (nothing while either number is not above 0); its NUMMER or -1
    int _Auftragsposition_Uebernehmen(int AuftragNr, int Pos);
    // leaving the scanner field "Pos.:" with both fields filled
    void edBarcodeAufposExit();
    // F8 on BEARBEITUNG: the work steps of the position's article
    void _Arbeitsgaenge_Auswaehlen();
    // F9: a part of the article's parts list as the position's ARTIKELNR
    void _Stuecklistenteil_Auswaehlen();
    // a click on a column title of the position grid
    void grdLiefposLieferantTitleButtonClick(const QString& Spalte);
    // BEARBEITUNG (TFBearbeitungAendern) or TERMIN (the date dialog) for a
    // range of positions, offered from the first to the last one
    void _Bereich_Aendern(const QString& Spalte);
    // pop-up "ins Lager": the stock form of the position's part
    void insLager1Click();
    // title or F2 on ARTIKELBEZ / BEARBEITUNG: the position's whole text in
    // the text editor, saved on OK
    void _Text_Aendern(const QString& Feld);
    // "Vorspann": a standard header replaces the note's header; "Nachspann":
    // a standard footer joined with the note's footer (before it when the
    // picker says so); both saved at once
    void BtVospannListeClick();
    void btn_NachspannListeClick();
    void _Kopftext_Waehlen(bool Nachspann);
    // title of BERLIEFBEWERT: the supplier's evaluations of this position
    void _Lieferantenbewertung_Oeffnen();

    // --- pallets ------------------------------------------------------------------
    void _Paletten_Lesen();
    // "Abgang" / "Zugang": a new booking, its count negative / positive
    void btPalette_NeuClick();
    void btPalette_ZugangClick();
    void btPaletten_SpeichernClick();
    void btPaletteLoeschenClick();
    // the forwarding agent of the head (only while there are no bookings)
    void _Spedition_Setzen(int SpeditionNr);

    QLineEdit* edt_suchtxt;
    QPushButton* btn_Aktualisieren;
    QPushButton* BtNeu;
    QPushButton* BtLoeschen;
    QPushButton* BtDrucken;
    QPushButton* BtRueck;
    QPushButton* BtVor;
    QPushButton* btn_Liste;
    QPushButton* btLieferungen;
    QGroupBox* ip_LSTyp;
    QLabel* lbl_LSTyp;
    QTextEdit* edVorspann;
    QTextEdit* edNachspann;
    QPushButton* BtVospannListe;
    QPushButton* btn_NachspannListe;
    mv::comp::TwowDBGrid* grdLiefposLieferant;
    mv::db::Query* qry_LiefposLieferant;
    mv::db::DataSource* ds_LiefposLieferant;
    mv::db::Transaction* ta_Positionen;
    QPushButton* btnAllePosErledigt;
    QPushButton* btArtikelListe;
    QPushButton* BtFertAuftrag;
    QPushButton* btnKundAuftrag;
    QPushButton* BtMaterial_hinzu;
    QPushButton* BtPosLoeschen;
    QPushButton* btn_MengeAendern;
    // scanner fields and mode
    QLineEdit* edBarcodeAuftragNr;
    QLineEdit* edBarcodeAufpos;
    QLabel* lbModus;
    // the pallet panel
    QGroupBox* ip_Paletten;
    QComboBox* dbcbSpedition;
    QTableWidget* grdPaletten;
    QLineEdit* edPalettenAnzahl;
    QComboBox* cbPalettenart;
    QLineEdit* edPalettenBemerkung;
    QPushButton* btPaletteLoeschen;
    QPushButton* btPaletten_Speichern;
    QPushButton* btPalette_Zugang;
    QPushButton* btPalette_Neu;
    TRavePrintDialog* RavePrintDialog = nullptr;
    T_dataLiefLief* dataLiefLief;

protected:
    void FormCreate() override;
    bool Pruefen() override;
    bool closeQuery() override;
    bool eventFilter(QObject* Objekt, QEvent* Ereignis) override;
    // the positions read again (the head loaded, saved or reported), the
    // current one kept; a pallet booking being typed stays
    void Positionen_Lesen() override;
    // the head read again (the base) with its kind, texts and supplier
    void Aenderung_Gemeldet(const TAenderung& Aenderung) override;

private:
    int aktuellePosition() const;
    void positionenLesen();
    void texteLaden();
    void zustandSetzen();
    void nachDemDruck(int ReportTag);
    void palettenpanelBauen();
    void speditionenLaden();
    // 0: no booking being entered, -1 "Abgang", +1 "Zugang"
    int m_palettenRichtung = 0;
    bool m_laedt = false;
    int m_lieferantGespeichert = 0;
    // the take-over numbers already appended to the head of the note
    int m_zusatzSchein = -1;
    QString m_zusatzBestell;
    QString m_zusatzProjekt;
};
