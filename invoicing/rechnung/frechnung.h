#pragma once
// TFRechnung: the invoice window for every kind of invoice. An invoice is
// opened by its number (the window's key, core/launcher/formuebergabe.h: its
// first part, or its second from the grids that show invoice numbers), or
// made from a delivery note (_Rechnung_Aus_Lieferschein on a window made
// without a key; other areas reach it through IRechnungsanlage). The work on the database is the invoice
// service's (T_dataRechnung); the window shows head, positions and sums,
// holds the record lock of area "Rechnung" and shows the read-only states
// (locked by another user, cancelled, exported).
//
// A document window of the kit: the head with its number field, steps and
// commands and the editable positions are the window's own, "Drucken" is
// the base's output button; the base reads the invoice again when another
// window or a service saved it (not while payments are being edited).
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QVariantMap>
#include <optional>

#include "core/data/aenderungsdienst.h"
#include "core/forms/belegfenster.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QAction;
class QLabel;
class QMenu;
class QTabWidget;
class QTextEdit;
class QVBoxLayout;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QWidget;
class TRavePrintDialog;
class TqvFormData;

class TFRechnung : public TFBelegfenster {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFRechnung")
    Q_CLASSINFO("Uebergabe", "Formular_Schluessel Formular_Schluessel_2 Auswahl_Nummer Auswahl_Name")
public:
    explicit TFRechnung(QWidget* owner = nullptr);
    ~TFRechnung() override;

    // a new invoice of the kind ("R", "G", "P", "V", "I"), shown; false on failure
    Q_INVOKABLE bool _Rechnung_Neu(const QString& Art);
    // a new invoice of the kind ("R", "P") from the delivery note, its
    // positions (LIEFPOS.NUMMER) only when some are given, shown; false when
    // nothing was made
    Q_INVOKABLE bool _Rechnung_Aus_Lieferschein(int LieferscheinNr, const QString& Art, const QList<int>& Positionen);
    // shows the invoice (0 or less: none) with its lock; false when it does not exist
    Q_INVOKABLE bool _Rechnung_Laden(int RechNr);
    // "+ Lieferschein": notes or positions picked in the delivery-note picker
    void btn_LieferscheinClick();
    // delivery notes or positions (LIEFPOS.NUMMER) into the shown invoice
    bool _Lieferscheinholen(const QList<int>& Nummern, bool NachPositionen, bool OhneAdressPruefung);
    // the uncharged price articles of the invoiced orders offered in their
    // picker (by name) after a take-over
    void _Preisartikel_Uebernehmen();
    // "Neu": the kind dialog (by name) and what it chose
    void btn_NeuClick();
    // "Neu" choice "GA": after its question, a correction invoice without
    // reference and without positions
    void _GutschriftAllgemein_Neu();
    // "Neu" choice "G": a correction invoice of the shown invoice with the
    // positions picked in the invoice-position picker (by name)
    void _Korrekturrechnung_Neu();
    // "Korrekturrechnung: Rechnungsposition einfügen" (the positions grid's
    // menu, correction invoices only): positions of any invoice picked in
    // the invoice-position picker (by name) go in negated
    void pmi_KorrekturPosEinfuegenClick();
    // "Stornieren": the questions, the cancel dialog and the service's steps
    void btn_StornoClick();
    // "Storno-Vermerk aufheben" (the cancellation panel's popup, only in
    // administrator mode): the mark lifted after the warning question
    void pmi_StornoAufhebenClick();
    // "Kopieren"
    void btn_kopierenClick();
    // "Drucken": the print dialog with the kind's report; a real output sets
    // the invoice date
    void btn_DruckenClick();
    // the print itself (also "Drucken" in the menu of a mailed invoice)
    void _Drucken();
    // a mailed invoice: the checks, then the dispatch dialog of the
    // communication area (by name); a saved dispatch order dates the invoice
    void _EMail_Versenden();
    // the print dialog's EDI history of the invoice's VDA exports, showing
    // one transfer (number in the first column) and deleting an export
    // entry (number in the fifth column); the EDI area's modules by name
    bool _EDI_Historie(class QTreeWidget* Liste);
    bool _EDI_Zeigen(class QTreeWidgetItem* Eintrag);
    bool _EDI_Loeschen(class QTreeWidgetItem* Eintrag);
    // the scan companion asks for index data: its hand-over window (archive
    // area, by name) gets the invoice's index rows and is shown; false
    // without an invoice or after naming a missing archive module
    bool _Scan_Indexdaten();
    // "Neue Zahlung": the payment entry for this invoice (by name)
    void btn_ZahlungClick();
    // "Liste F8": the invoice picker (by name)
    void btn_ListeClick();

    // --- editing (frechnung_bearbeiten.cpp) -------------------------------------------------------
    // "+ Artikel": the article list (by name), the quantity question and
    // _Artikel_Einfuegen in mode 0
    void btn_ArtikelClick();
    // An article into the shown invoice: Modus 0 at the end, 1 with the
    // number of the current row ("Artikel zu Position … anfügen"), 2 after
    // the current row ("Artikel nach Position … einfügen"); asks before an
    // article tied to another customer. False when nothing was added.
    bool _Artikel_Einfuegen(const QString& ArtikelNr, double Menge, int Modus = 0);
    // "+ Zusatz": the additional-cost dialog (by name) for the customer
    void btn_ZusatzClick();
    // "+ Aufträge": the order-position picker (by name), its rows taken over
    void btn_AuftraegeClick();
    // first (0), last (1), previous (2), next (3)
    void _Blaettern(int Richtung);
    // "Kundennummer ändern": the customer field editable with its hint
    void btn_KundennummerAendernClick();
    // a typed or picked customer for the head
    bool _Kunde_Eingeben(const QString& KundenNr, bool MitAnrede);
    // "Positionsnummern neu vergeben" / "... nach Kriterien" / "Konten zuweisen"
    void btn_PosNummerierenClick();
    void btn_PosSortierenClick();
    void btn_KontenZuweisenClick();
    // "Rechnung ist exportiert" clicked
    void chk_ExportiertClick();

    QTabWidget* pgc_Details;
    QLineEdit* edt_KundenNr;
    QPushButton* btn_KundeF8;
    QPushButton* btn_KundennummerAendern;
    QPushButton* btn_KundeStamm;
    // the line edits of the head by column (NAME, STRASSE, LNAME …)
    QHash<QString, QLineEdit*> Kopffelder;
    QComboBox* cbx_Zahlziel;
    QComboBox* cbx_Lieferbed;
    QComboBox* cbx_Versandart;
    QComboBox* cbx_Bearbeiter;
    QDateEdit* dte_Druckdatum;
    QLabel* lbl_Zieldatum;
    QLabel* lbl_Mahnung;
    QTextEdit* red_Vorspann;
    QTextEdit* red_Nachspann;
    QTextEdit* mem_BemerkungIntern;
    QCheckBox* chk_Exportiert;
    QCheckBox* chk_Erledigt;
    QCheckBox* chk_RechnungEmail;
    QPushButton* btn_Artikel;
    QPushButton* btn_Zusatz;
    QPushButton* btn_Auftraege;
    QPushButton* btn_Erster;
    QPushButton* btn_Zurueck;
    QPushButton* btn_Vor;
    QPushButton* btn_Letzter;
    QPushButton* btn_PosNummerieren;
    QPushButton* btn_PosSortieren;
    QPushButton* btn_KontenZuweisen;
    QWidget* pnl_Adressen;

    // --- tabs of payments and correction invoices (frechnung_reiter.cpp) ----------------------------
    // "Zahlung löschen": asks "Zahlung löschen ?", deletes the current
    // payment and shows the paid state anew
    void _Zahlung_Loeschen();
    // "Zahlung ändern": the cells of the payments grid (date, amount, cash
    // discount) become editable, the row selection is off until the grid is
    // left; then _Zahlungen_Speichern posts the changed rows
    void _Zahlung_Aendern();
    // stores the changed payment rows through the invoice service, which
    // sets the paid state anew, and shows the invoice again
    void _Zahlungen_Speichern();
    bool ZahlungBearbeitung() const { return m_zahlungAendern; }
    // another invoice (a listed correction invoice, or the invoice a
    // correction invoice corrects) in a window of its own beside this one
    void _Rechnung_Oeffnen(int RechNr);
    QTableWidget* grd_Zahlungen;
    QMenu* pop_Zahlungen;
    QLabel* lbl_SummeZahlung;
    QLabel* lbl_SummeSkonto;
    QTableWidget* grd_Korrekturrechnungen;
    QPushButton* btn_RechnungZurKorrektur;
    // F3 in the position grid: the description column shows (and takes)
    // the foreign-language description, F3 again the description
    void _Bezeichnung_Umschalten();
    bool Fremdsprache() const { return m_fremdsprache; }
    // a click on the title of the article, delivery-note or order column
    // opens that form with the current row's number
    void _Positionstitel_Klick(int Spalte);
    // "Daten neu ermitteln": the e-mail settings of the master data, taken
    // after a question when they differ from the invoice's
    void btn_EMailDatenNeuClick();
    QPushButton* btn_EMailDatenNeu;
    // the dispatch log of the invoice's e-mail orders (MAILVERSAND_ID when
    // the invoice has one), newest first
    void _Get_EMailVersandProtokoll();
    QTableWidget* grd_EMailVP = nullptr;
    // the customer's contacts; choosing one gives the salutation
    QComboBox* cbx_Ansprechpartner;
    // the salutation of a contact: trimmed letter salutation + " " +
    // surname, empty without a letter salutation
    static QString _Anrede_Ansprechpartner(const QString& Briefanrede, const QString& Nachname);
    QWidget* pnl_Vorspann;
    QWidget* pnl_Nachspann;

    // --- position grid conveniences and texts (frechnung_raster.cpp) -------------------------------
    // Enter in the description (3) or remark (14) column: the text editor
    // (by name) on the stored text, its result stored
    void _Positionstext_Bearbeiten(int Spalte);
    // article numbers dropped from an article grid ("grdArtikel"): each with
    // the quantity question, added at the end
    void _Artikel_Ablegen(const QStringList& ArtikelNummern);
    // the remark (MEMOTEXT) of the article beside the grid; read again only
    // when the article changes
    void _Artikelmemo_Zeigen(const QString& ArtikelNr);
    // double-click on header or footer: the text editor (by name)
    void _Kopftext_Bearbeiten(bool Nachspann);
    // "Vorspann" / "Nachspann": the text-block list (by name), the picked
    // block joined with the current text
    void _Get_VorspannListe();
    void _Get_NachspannListe();
    QPushButton* btn_Vorspann = nullptr;
    QPushButton* btn_Nachspann = nullptr;
    QWidget* pnl_ArtikelMemo = nullptr;
    QTextEdit* red_ArtikelMemo = nullptr;

    int Rechnungsnummer() const { return m_nr; }
    QString Rechnungsart() const { return m_art; }
    // another user holds the lock: the window is read-only
    bool Gesperrt() const { return m_fremdGesperrt; }

    // the texts of the kinds: title ("Rechnung" …)
    static QString _Rechnungsart_Text(const QString& Art);

    QWidget* pnl_Container;
    QLineEdit* edt_RechNr;
    QLabel* lbl_Art;
    QLabel* lbl_Sperre;
    QLabel* lbl_Storno;
    QAction* pmi_StornoAufheben;
    QLabel* lbl_Kunde;
    QLabel* lbl_Adresse;
    QLabel* lbl_Summen;
    QLabel* lbl_MwstHinweis;
    QLabel* lbl_Zahlung;
    // the editable positions (the base's read-only grid is not used)
    QTableWidget* grd_Positionen;
    QMenu* pop_Positionen;
    QAction* pmi_KorrekturPosEinfuegen;
    QPushButton* btn_Aktualisieren;
    QPushButton* btn_Liste;
    QPushButton* btn_Neu;
    QPushButton* btn_Lieferschein;
    QPushButton* btn_PositionLoeschen;
    QPushButton* btn_Storno;
    QPushButton* btn_kopieren;
    // the base's output button under the window's name, in the command row
    QPushButton* btn_Drucken;
    QPushButton* btn_Zahlung;
    QPushButton* btn_ProformaUmwandeln;
    TRavePrintDialog* RavePrintDialog = nullptr;
    QMenu* pop_Drucken;
    // the companion of the archive area's side bar and filing
    TqvFormData* qvFormData_ESB = nullptr;
    class QToolButton* btn_DruckenMenue;

protected:
    void FormCreate() override;
    void doDestroy() override;
    bool eventFilter(QObject* o, QEvent* e) override;
    // an invoice never printed asks before the window closes
    bool closeQuery() override;
    bool Kopf_Laden(const QString& Schluessel) override;
    void Positionen_Lesen() override;
    void Ausgabe() override { btn_DruckenClick(); }
    void Aenderung_Gemeldet(const TAenderung& Aenderung) override;

private:
    void kopfBauen(QVBoxLayout* innen);
    void kopfFuellen(const QVariantMap& k, bool daPositionen);
    void reiterBauen(QWidget* zahlungen, QVBoxLayout* zahlungsLayout, QWidget* korrektur);
    void reiterFuellen(const QVariantMap& k);
    void rasterBauen();
    void rasterZeileFuellen(int Zeile, const QVariantMap& Werte);
    void rasterFreigeben(bool Frei);
    bool rasterEreignis(QObject* o, QEvent* e);
    // the drop-down lists of the position cells (VAT rate, unit, price
    // quantity) by grid column; empty for any other column
    const QList<QPair<QString, QVariant>>& auswahlListe(int Spalte) const;
    void positionsAuswahl(int Zeile, int Spalte, const QVariant& Wert);
    void kopftextZeigen(QTextEdit* Editor, const QString& Text);
    QString kopftextLesen(QTextEdit* Editor);
    void kopftextBaustein(bool Nachspann);
    void seitenleisteBauen();
    QList<QPair<QString, QVariant>> m_ustSaetze, m_einheiten, m_preiseinheiten;
    QString m_memoArtikel, m_memoText;
    bool m_rasterFrei = false;
    // a print runs: its own change notices are shown by the one reload after it
    bool m_drucken = false;
    // after a print: the head anew, the positions only when they changed
    void nachDruckAnzeigen();
    // the number and total of every position shown, as read
    QList<QPair<int, double>> m_gezeigtePositionen;
    // posts the pending payment edits without showing the invoice anew
    void zahlungenBuchen();
    void kontakteFuellen(const QString& KundenNr);
    QString m_kontakteKunde;
    bool m_fremdsprache = false;
    void kopfSpeichern(const QString& Feld, const QVariant& Wert);
    void positionGeaendert(int Zeile, int Spalte);
    void anzeigen();
    // what the invoice service told on its way during the last call, shown
    // under the window's routine label
    void mitteilungenZeigen(const QString& Routine);
    // the head's fields, labels, buttons and tabs from its row
    void kopfAnzeigen(const QVariantMap& k);
    void sperreSetzen();
    void sperreLoesen();

    // a notice not yet followed: read once the window's own step is done,
    // unless that step showed the invoice itself
    std::optional<TAenderung> m_gemeldet;
    int m_nr = 0;
    QString m_art;
    bool m_storno = false;
    bool m_exportiert = false;
    bool m_fremdGesperrt = false;
    bool m_sperreGesetzt = false;
    bool m_fuellen = false;
    bool m_kundeOffen = false;
    QVariantMap m_kopf;
    bool m_zahlungAendern = false;
    QSet<int> m_zahlungGeaendert;
};
