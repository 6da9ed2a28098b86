#pragma once
// TFVersandauftrag ("Versandauftrag"): the window of a standard shipping
// order. Head with the customer and delivery address, the open positions
// taken from delivery notes with their distribution over packages, the
// packaging types, and the packing list as a tree of packages, packaging
// units and packed positions. The work is done by T_dataVersandauftrag;
// the window asks, shows and reloads.
//
// A document window whose head (the order, read-only labels) and positions
// (the packing list beside the open positions and their distribution) the
// window reads itself; it keeps its own number field and buttons. Notices
// of the order read head and grids again.
//
// Opened empty, on an order (its key above 0), for a new order (key
// "-999": customer and delivery address are picked), or by a delivery note
// for a new order of that note.
#include <QHash>
#include <QString>

#include "core/forms/belegfenster.h"
#include "shipping/versandauftrag/versandauftragdaten.h"

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class TRavePrintDialog;
class TFVersandauf_Uebernahme_LiefPos;
namespace mv::comp {
class TInfoPanel;
class TwowDBGrid;
}

class TFVersandauftrag : public TFBelegfenster {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFVersandauftrag")
    Q_CLASSINFO("Uebergabe", "Formular_Schluessel")
public:
    explicit TFVersandauftrag(QWidget* owner = nullptr);
    TFVersandauftrag(QWidget* owner, int Versandauftrag);
    // a new order of the delivery note with the note's customer and address
    TFVersandauftrag(QWidget* owner, int LieferscheinNr, const TVersandauftragDaten& Daten, int Versandauftrag);
    ~TFVersandauftrag() override;

    // --- order ----------------------------------------------------------------
    // shows the order Versandauftrag (head and grids); told when it is missing
    void _Get_Versandauftrag();
    void btn_AktualisierenClick();
    void btn_ListeClick();
    void btn_NeuClick();
    // a new order for a customer picked from the list (asked before)
    void neuErzeugen();
    void btn_LoeschenClick();
    void _Geloescht_Aufheben();
    // adds a delivery note's positions (picked, or the one given)
    void _OPos_Lieferschein_Einfuegen(int LieferscheinNr = -1);
    void btn_OPosEntfernenClick();

    // --- packing list -------------------------------------------------------------
    void _Get_Packliste();
    void _Get_OffenePositionen();
    void _Get_Verteilung();
    void btn_PackmittelErzeugenClick();
    void btn_PackmittelEntfernenClick();
    void _Packstueck_Erzeugen();
    void _Packstueck_Entfernen();
    void _Packmittel_OPos_Einfuegen();
    void _PackmittelPos_Ausbuchen();
    void _PackmittelPos_Menge_Aendern();
    void _Bruttogewicht_Eintragen();
    void _Bruttogewicht_Automatisch();
    void _Bruttogewicht_Manuell();
    // the packaging types (entry "Packstück" first)
    void _Get_PackmittelArten();

    // --- editing mode: 0 by hand, 1 through the load-carrier dialog ----------------
    // the mode of the parameter "Versandauftrag_Bearbeitungsmodus" ("Dialog": 1)
    void _Bearbeitungsmodus_Anwenden();
    // mode 1 hides the packaging-type tiles, their actions and "komplett"
    void _Modus_Setzen(int Modus);
    // pack-in in mode 1: the first selected open position through the
    // load-carrier dialog
    void _Uebernahme_LiefPos();
    // The dialog's take-over: into the package with running number Lfdnr
    // (asked first), one unit per inner carrier with its packed row, one
    // unit per chosen outer carrier. False when the user said no (the
    // dialog stays open) or packing failed.
    bool _VersandaufUebernahmeLiefPos(TFVersandauf_Uebernahme_LiefPos* Dialog, int Lfdnr, bool Vorhanden);
    int Bearbeitungsmodus = 0;

    // --- output ------------------------------------------------------------------
    // labels of every package (Packstueck -1) or of one
    void _Ausgabe(int Packstueck = -1);

    // --- forwarding-agent orders -----------------------------------------------
    void btn_SpeditionsauftragNeuClick();
    void btn_SpeditionsauftragAuswaehlenClick();

    // refreshes the highlighted open position from its delivery-note position
    void _OPos_Aktualisieren();
    // highlights the package (its NUMMER) in the packing list
    void _Packstueck_Waehlen(int Packstueck);

    // the package of the highlighted packing-list row (-1 none)
    int aktuellesPackstueck() const;
    QString aktuellerTyp() const;

    int Versandauftrag = -1;
    int LieferscheinUebergabe = -1;
    TVersandauftragDaten Daten;
    int AktuellesPackstueck = -1;
    int PackmittelArt = -1;
    QString PackmittelArtName;
    bool Geloescht = false;
    int KundenNummer = 0;
    QString Verwendung = QStringLiteral(" ");
    int DruckId = -1;

    // the head: number field, buttons and the order's labels
    QWidget* pnl_Kopf;
    QLineEdit* edt_Versandauftragsnummer;
    QPushButton* btn_Liste;
    QPushButton* btn_Aktualisieren;
    QPushButton* btn_Neu;
    QPushButton* btn_Loeschen;
    // "Ausgabe" is the base's output button, placed in the head's row
    QPushButton* btn_Schliessen;
    QPushButton* btn_SpeditionsauftragNeu;
    QPushButton* btn_SpeditionsauftragAuswaehlen;
    QLabel* lbl_KundeNummer;
    QLabel* lbl_KundeName;
    QLabel* lbl_KundePlzOrt;
    QLabel* lbl_Lieferant;
    QLabel* lbl_LieferungName;
    QLabel* lbl_LieferungStrasse;
    QLabel* lbl_LieferungPlzOrt;
    QLabel* lbl_ErstelltAm;
    QLabel* lbl_Geloescht;
    // shown while the labels of an output are prepared
    QLabel* lbl_AusgabeHinweis;
    mv::comp::TwowDBGrid* wowgrd_OffenePositionen;
    QPushButton* btn_LieferscheinHinzufuegen;
    QPushButton* btn_OPosEntfernen;
    QPushButton* btn_Einbuchen;
    QPushButton* btn_Ausbuchen;
    QCheckBox* chk_Komplett;
    QListWidget* lst_Packmittelarten;
    QPushButton* btn_PackmittelErzeugen;
    QPushButton* btn_PackmittelEntfernen;
    mv::comp::TwowDBGrid* wowgrd_Verteilung;
    mv::comp::TwowDBGrid* wowgrd_Packliste;
    QMenu* pm_Packliste;
    QMenu* pm_OffenePositionen = nullptr;
    QMenu* pm_Packmittelarten = nullptr;
    TRavePrintDialog* RavePrintDialog = nullptr;

protected:
    void FormCreate() override;
    void doShow() override;
    // the user's label rows go with the window
    void doDestroy() override;
    // the order's head into the labels (grids emptied); false when missing
    bool Kopf_Laden(const QString& Schluessel) override;
    // the open positions and the packing list of the shown order
    void Positionen_Lesen() override;
    void Beleg_Geladen() override { knoepfeSetzen(); }
    void Ausgabe() override { _Ausgabe(-1); }
    // F8 opens the list as the button "Liste F8" does
    void keyDown(mv::vcl::KeyEventArgs& args) override;

private:
    void aufbauen();
    // keys, context menus and column-title links
    void bedienungAufbauen();
    bool eventFilter(QObject* o, QEvent* e) override;
    // the window of the class on the key
    void oeffnen(const QString& Klasse, const QString& Schluessel);
    void knoepfeSetzen();
    bool frage(const QString& text);
    void hinweis(const QString& text);
    bool m_gezeigt = false;
    // the title colours of the grids without the focus
    QHash<QObject*, int> m_titelFarben;
};

// the last window made (the load-carrier dialog works on it)
inline TFVersandauftrag* FVersandauftrag = nullptr;
