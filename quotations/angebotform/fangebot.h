#pragma once
// TFAngebot ("Angebot"): one customer quotation at a time, chosen by its
// number. The number bar loads, lists, creates (after the kind choice),
// deletes, prints and turns the quotation into a customer order; the head
// holds customer, address, references and terms; the positions grid shows
// the rows with their values, which are computed whenever quantity, price
// or discount change; positions come from the article master, from
// pre-calculation articles (with their scale prices) and from enquiry
// positions; the tasks page lists the tasks of exactly this quotation.
//
// The rules live in the quotation service T_dataAngebot (numbers, standard
// texts, customer take-over with VAT, rows with prices, the position check,
// the order, the print stamp); the window posts its own edits before it
// calls one and shows the result afterwards.
#include <QPointer>
#include <QColor>
#include <QDateTime>
#include <QStringList>
#include <QVariantMap>

#include "core/forms/belegfenster.h"

class QCheckBox;
class QTextEdit;
class TqvFormData;
namespace mv::vcl {
class DBCheckBox;
class DBComboBox;
class DBLookupComboBox;
}
class QComboBox;
class QFormLayout;
class QVBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class TRavePrintDialog;
class QMenu;
namespace mv::comp {
class TImageList;
class TInfoPanel;
class TwowDBGrid;
}
namespace mv::db {
class DataSet;
class DataSource;
class Query;
class Transaction;
}

class TFAngebot : public TFBelegfenster {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFAngebot")
    Q_CLASSINFO("Uebergabe", "Formular_Schluessel")
public:
    explicit TFAngebot(QWidget* owner = nullptr);
    ~TFAngebot() override;

    // --- head and frame ---------------------------------------------------------------------
    // loads the quotation of the number edit
    void btn_AktualisierenClick();
    void btn_ListeClick();
    // a new quotation after the kind choice; the text presets the customer,
    // the flag preselects the quick quotation
    Q_INVOKABLE void _Angebot_Neu(const QString& KundenNr, bool Schnellangebot);
    // sets or replaces the customer of the shown quotation
    Q_INVOKABLE bool _Kunde_Setzen(const QString& KundenNr);
    void btn_LoeschenClick();
    void btn_KundenlisteClick();
    void btn_KundenstammClick();
    // Richtung 0 first, 1 last, 2 previous, 3 next
    void _Blaettern(int Richtung);
    // the shown quotation's number (0 when none)
    int AngebotNr() const;
    // the head field as text ("" when no quotation is shown)
    QString Kopf(const char* Feld) const;
    // posts a pending edit of the head and commits
    bool _Kopf_Speichern();

    // --- positions ----------------------------------------------------------------------------
    // Appends one row through the quotation service and shows it; the
    // service's result (false when the row was not written).
    Q_INVOKABLE bool _Neue_AngebotPos(int Pos, const QString& ArtikelNr, const QString& ArtikelBez, double BMenge,
                                      int MehNr, double EinzelPreis, double PreisMenge, double Rabatt,
                                      const QString& Bemerkung, const QString& PreisArt, const QString& Skontofaehig,
                                      const QString& WertArt, int AnfrageNr, int AnfragePos);
    // SUMME, MWST and GESAMT of the row being edited
    void _Position_rechnen();
    Q_INVOKABLE void _Positionen_Lesen();
    // posts a pending row edit and commits
    Q_INVOKABLE bool _Positionen_Speichern();
    void btnStammartikelClick();
    // an article dropped from the article overview: inserted like one
    // picked through "Stammartikel"
    Q_INVOKABLE void _Artikel_Ablegen(const QString& ArtikelNr);
    // drags of an article from the article overview onto the positions
    bool ablageEreignis(QObject* o, QEvent* e);
    // the user picks price rows of the article (a master article added with
    // quantity 0); the rows added
    int _Preise_Auswaehlen(const QString& ArtikelNr, const QString& ArtikelBez, int AnfragePos, int AnfrageNr);
    void btnKalkArtikelClick();
    void btnAngefrArtikelClick();
    void btnPositionLoeschenClick();
    void btnInKalkulationClick();
    // the sum of SUMME over every row, shown in "Angebotswert"
    void _Angebotswert_Anzeigen();
    // the order positions linked to the current row ("Verknüpfte Aufträge");
    // a row marked ordered without any is marked open again
    void _AufPos_Zu_AngPos_Ermitteln();
    void btn_AuftragZuordnenClick();
    void btn_ZuordnungEntfernenClick();
    // the reason chosen in the combo for every row, after the question
    void btn_AbsagegrundZuweisenClick();
    // "+ Zusatzartikel": an additional-cost article of the customer with its
    // price rows under the POS after the current row's
    void btnZusatzartikelClick();
    // F3: the description column and the foreign-language column take turns
    void _Bezeichnung_Tauschen();
    // F8 in the article column: a pre-calculation article for the current row
    void _VkArtikel_Zuweisen();
    // ARTIKELBEZ_FREMDSPRACHE of the current row: the article's description
    // in the language of the customer in the customer edit, starting from the
    // row's present text; with Fragen the user confirms it first. The row is
    // posted; without Fragen a row that was being edited stays in edit.
    Q_INVOKABLE void _Fremdsprache_Zuweisen(bool Fragen);
    // the flag of the customer's language into the title picture of the
    // foreign-language column (an empty picture without language or flag)
    void _Sprachflagge_Setzen();

    // --- head texts, contact person, head panel (fangebot_kopftexte.cpp) ----------------------------
    // "Vorspann" / "Nachspann": a standard text from the text list joins the
    // head's text (before it when the list says "voranstellen")
    void btn_VorspannClick();
    void btn_NachspannClick();
    // the shown head texts edited in their editors are written back
    bool _Kopftexte_Speichern();
    // a contact person picked in the contact combo: BRIEF_ANREDE follows
    void cb_AnsprechpartnerCloseUp();
    // collapses or expands the head panels
    void btn_KopfUmschaltenClick();
    // colour of a task's due time against the start of today: later light
    // green, exactly then light yellow, before light red
    static QColor _Terminfarbe(const QDateTime& Termin, const QDate& Heute);

    // --- archive, side bar, scan companion, text editor (fangebot_archiv.cpp) -----------------------
    // "Vorgang": the archive's cases of the quotation (document kind
    // "Angebot (Kunde)", "Schnellangebot (Kunde)" for a quick quotation)
    void AdvGlowBtn_VorgangClick();
    // the button shows "Vorgang (n)" and is enabled while cases exist
    void _Vorgang_Anzeigen();
    // the archive kind of the shown quotation
    QString Belegart() const;
    // the side bar files under the quotation number and its archive group
    void _Seitenleiste_Aktualisieren();
    // the scan companion's hand-over with the quotation's index rows
    bool _Scan_Indexdaten();
    // the rich-text editor for a text field of the current row (ARTIKELBEZ,
    // ARTIKELBEZ_FREMDSPRACHE, BEMERKUNG); the rows are posted afterwards
    void _Positionstext_Bearbeiten(const QString& Feld);
    // the rich-text editor for the header (false) or footer (true) text
    void _Kopftext_Bearbeiten(bool Nachspann);

    // --- order, printing, tasks -------------------------------------------------------------------
    void btn_AuftragErzeugenClick();
    void btn_DruckenClick();
    // the tasks of the quotation; their number (0 on an error)
    int _Hole_Aufgaben();
    void btn_AufgabeNeuClick();
    void btn_AufgabeAendernClick();
    void btn_AufgabeLoeschenClick();

    // the enquiry head "+ Anfrageartikel" offers first (0: any)
    int FAnfrageKopfNummer = 0;

    // --- controls -----------------------------------------------------------------------------------
    QLineEdit* edt_AngebotNr;
    // the number bar of the window's own (the base's is removed, its names
    // are taken again here)
    QPushButton* btn_Liste;
    QPushButton* btn_Aktualisieren;
    QPushButton* btn_Neu;
    QPushButton* btn_Loeschen;
    // the output button of the kit
    QPushButton* const& btn_Drucken = btn_Ausgabe;
    QPushButton* btn_AuftragErzeugen;
    QPushButton* AdvGlowBtn_Vorgang;
    TqvFormData* qvFormData_ESB = nullptr;
    QPointer<QObject> ESB_ExtendedSideBar;
    QPushButton* btn_Erster;
    QPushButton* btn_Vorheriger;
    QPushButton* btn_Naechster;
    QPushButton* btn_Letzter;
    QLabel* lbl_Art;
    QLineEdit* edt_KundenNr;
    QPushButton* btn_Kundenliste;
    QPushButton* btn_Kundenstamm;
    QLabel* lbl_Erstellt;
    QLabel* lbl_Gedruckt;
    QLabel* lbl_Angebotswert;
    mv::vcl::DBCheckBox* chk_Nachgefragt;
    QTabWidget* pc_Kopf;
    QWidget* pnl_Client;
    QWidget* pnl_Kopf;
    QPushButton* btn_KopfUmschalten;
    QPushButton* btn_Vorspann;
    QPushButton* btn_Nachspann;
    QTextEdit* red_Vorspann;
    QTextEdit* red_Nachspann;
    mv::vcl::DBComboBox* cb_Ansprechpartner;
    mv::vcl::DBComboBox* cb_BriefAnrede;
    mv::vcl::DBComboBox* cb_Username;
    mv::vcl::DBLookupComboBox* lcb_ZahlZiel;
    mv::vcl::DBLookupComboBox* lcb_LieferBed;
    mv::vcl::DBLookupComboBox* lcb_Versandart;
    mv::vcl::DBLookupComboBox* lcb_Vertreter;

    // the positions grid with the linked order positions under it
    QWidget* pnl_Positionsraster;
    mv::comp::TwowDBGrid* grdAngebotPos;
    // the positions' menu ("Fremdsprachige Artikelbezeichnung zuweisen")
    QMenu* pm_Positionen;
    // title pictures of the positions grid: 0 the description, 1 the
    // customer's language flag over the foreign-language column
    mv::comp::TImageList* il_Titel;
    QPushButton* btnStammartikel;
    QPushButton* btnKalkArtikel;
    QPushButton* btnAngefrArtikel;
    QPushButton* btnPositionLoeschen;
    QPushButton* btnInKalkulation;
    QPushButton* btnZusatzartikel;
    QPushButton* btn_VerknuepfteAuftraege;
    QPushButton* btn_AuftragZuordnen;
    QPushButton* btn_ZuordnungEntfernen;
    QTableWidget* grdAufPos;
    QComboBox* cb_Absagegrund;
    QPushButton* btn_AbsagegrundZuweisen;

    mv::comp::TwowDBGrid* grdAufgaben;
    QLabel* lbl_AnzahlAufgaben;
    QComboBox* cb_Status;
    QCheckBox* chk_NurEigene;
    QPushButton* btn_AufgabeNeu;
    QPushButton* btn_AufgabeAendern;
    QPushButton* btn_AufgabeLoeschen;

    mv::db::Transaction* ta_Kopf;
    // the positions' transaction of the window's own (the base's is removed)
    mv::db::Transaction* ta_Positionen;
    mv::db::Transaction* ta_View;
    mv::db::Transaction* ta_Listen;
    // one-shot reads (articles, customers, reasons): their commit leaves the
    // tasks list of ta_View open
    mv::db::Transaction* ta_Lesen;
    mv::db::Query* TabAngebot;
    mv::db::Query* QAngebotPos;
    mv::db::Query* QAufgaben;
    mv::db::DataSource* dsAngebot;
    mv::db::DataSource* dsAngebotPos;
    mv::db::DataSource* dsAufgaben;
    mv::db::Query* QAnsprech;
    mv::db::Query* qry_LpZahlungsziele;
    mv::db::Query* qry_LpLieferBed;
    mv::db::Query* QVersandarten;
    mv::db::Query* qryLpVertreter;
    TRavePrintDialog* RPD = nullptr;

protected:
    void FormCreate() override;
    bool closeQuery() override;
    bool eventFilter(QObject* o, QEvent* e) override;
    // the document base's hooks: head and positions of the window's own
    bool Kopf_Laden(const QString& Schluessel) override;
    bool Kopf_Speichern() override { return allesSpeichern(); }
    void Kopf_Verwerfen() override;
    bool Kopf_Geaendert() const override;
    void Positionen_Lesen() override;
    void Ausgabe() override { btn_DruckenClick(); }

private:
    bool kopfOeffnen(int Nr);
    void kopfAnzeigen();
    void leeren();
    void knoepfeSchalten();
    bool allesSpeichern();
    // the quotation's article rows checked: one article per position
    // number (otherwise told), a database error shown; true when they are
    bool eindeutigeArtikel(int nr);
    int aktuelleZeile() const;
    // the next POS (last + 1)
    int naechstePos() const;
    // a master article with its price rows under the next POS (under Pos
    // when it is above 0); false when the user stopped
    bool stammartikelEinfuegen(const QString& ArtikelNr, const QString& Typ, int AnfragePos, int AnfrageNr,
                               const QString& ArtikelBez, int Pos = 0);
    QObject* aufgabendienst(bool melden);
    // builds the head texts, contact, lookup combos and the head toggle
    void kopfteileAufbauen(QFormLayout* links, QFormLayout* kunde, QFormLayout* bedingungen, QBoxLayout* nummernleiste);
    void kopftexteAnzeigen();
    void kopftextWaehlen(bool Nachspann);
    void nachschlagelistenOeffnen();
    // a picked master article checked: another customer's article after the
    // warning, its substitute after the question; false when the user stopped
    bool artikelPruefen(QVariantMap& Artikel, const QString& KundenNr);
    void druckdialogEinrichten();
    // the side bar companion, the "Vorgang" button and the text editors' ways
    void archivEinrichten();
    // a click on a title or a double click on a cell of the positions grid
    void positionsspalteGeklickt(const QString& Spalte, bool Titel);
    bool m_laden = false;
    bool m_kopfEingeklappt = false;
    int m_kopfHoehe = 0;
};
