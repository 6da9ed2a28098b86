#pragma once
// TFVersandauftrag_Tarv ("Versandauftrag (Tarv)"): the window of a variant
// shipping order: the head, the open delivery-note positions, the package
// types and packages as tiles, packing and taking out, the distribution of
// a delivery-note position over packages and the VDA labels.
//
// Opened empty, with an order, or for a new order (NeuerAuftrag, -999:
// customer and delivery address are picked when the window is shown; with a
// delivery note its customer and address are taken instead and its
// positions become open positions). Other areas reach it by class name and
// call _Versandauftrag_Anzeigen or _Neu_Aus_Lieferschein before showing it.
//
// A document window whose head (the order, read-only labels) and positions
// (open positions, packages and packing list) the window reads itself; it
// keeps its own number field and buttons.
#include <QString>
#include <exception>

#include "core/forms/belegfenster.h"
#include "shipping/versandauftrag/versandauftragdaten.h"

class QBoxLayout;
class TRavePrintDialog;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;
class QWidget;
namespace mv::comp {
class TInfoPanel;
class TwowDBGrid;
class TwowScrollTile;
}
namespace mv::db {
class MemoryDataSet;
}

class TFVersandauftrag_Tarv : public TFBelegfenster {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFVersandauftrag_Tarv")
    Q_CLASSINFO("Uebergabe", "Formular_Schluessel Formular_Schluessel_2 Auswahl_Nummer Auswahl_Name")
public:
    static constexpr int NeuerAuftrag = -999;

    // takes an order number or "-999" (a new order) from its key, with
    // "-999" the delivery note of a new order from the key's second part
    explicit TFVersandauftrag_Tarv(QWidget* owner = nullptr);
    // shows that order; NeuerAuftrag creates a new one when shown
    TFVersandauftrag_Tarv(QWidget* owner, int Versandauftrag);
    // a new order from a delivery note with its customer and address
    TFVersandauftrag_Tarv(QWidget* owner, int Versandauftrag, const TVersandauftragDaten& Daten, int LieferscheinNr);
    ~TFVersandauftrag_Tarv() override;

    // for callers through the form register, before the window is shown
    Q_INVOKABLE void _Versandauftrag_Anzeigen(int Versandauftrag);
    Q_INVOKABLE void _Neu_Aus_Lieferschein(int LieferscheinNr);

    // the order shown: -1 none, NeuerAuftrag while a new one is to be made
    int Versandauftrag() const { return m_nr; }
    int Packstueck() const { return m_paket; }

    // --- head and open positions
    // shows the order (head, open positions, packages); told when missing
    void _Get_Versandauftrag();
    void _OPos_Lieferschein_Einfuegen(int LieferscheinNr);
    void _OPos_Anzeigen(int Auswahl);
    void _Geloescht_Setzen(bool Geloescht);
    void btn_AktualisierenClick();
    void btn_ListeClick();
    void btn_NeuClick();
    void btn_LoeschenClick();
    void btn_LieferscheinHinzufuegenClick();
    void btn_OPosEntfernenClick();
    void _OPos_Aktualisieren();
    // --- packages
    void _Get_PackstueckArten();
    void _Get_Packstuecke();
    void _PackstueckArt_Waehlen(int Art);
    void _Packstueck_Waehlen(int Paket);
    void btn_PackstueckErzeugenClick();
    void btn_PackstueckEntfernenClick();
    void _Packstueck_OPos_Einfuegen();
    void _Packstueck_OPos_Ausbuchen();
    void _Verteilung_Anzeigen(int LieferscheinNr, int LieferscheinPos);
    void _Bruttogewichte_Speichern();
    // --- labels (all packages, or one with Paket >= 0); the print id of the
    // run, -1 when none was drawn or nothing was written
    int _Etiketten_Drucken(int Paket = -1);
    // the label rows of the run: all packages, or one with Paket >= 0; true
    // when the run has rows
    bool _Druckdaten_Schreiben(int Paket, int DruckID);

    // the head panel of the base under its own name
    mv::comp::TInfoPanel* ip_Hilfe;
    // the head: number field, buttons and the order's data
    QWidget* pnl_Kopf;
    QLineEdit* edt_Versandauftragsnummer;
    QPushButton* btn_Liste;
    QPushButton* btn_Aktualisieren;
    QPushButton* btn_Neu;
    QPushButton* btn_Loeschen;
    // "Ausgabe" is the base's output button, placed in the head's row
    QPushButton* btn_Schliessen;
    QToolButton* btn_Auftragsdaten;
    QWidget* pnl_Auftragsdaten;
    QLabel* lbl_KundeNummer;
    QLabel* lbl_KundeSuchname;
    QLabel* lbl_KundeName;
    QLabel* lbl_KundeBezeichnung;
    QLabel* lbl_KundeStrasse;
    QLabel* lbl_KundePlzOrt;
    QLabel* lbl_KundeLieferant;
    QLabel* lbl_LieferungAnrede;
    QLabel* lbl_LieferungName;
    QLabel* lbl_LieferungBezeichnung;
    QLabel* lbl_LieferungStrasse;
    QLabel* lbl_LieferungPlzOrt;
    QLabel* lbl_ErstelltAm;
    QLabel* lbl_ErstelltVon;
    QLabel* lbl_Geloescht;
    // the open positions, packages, packing list and distribution
    QWidget* pnl_Inhalt;
    mv::comp::TwowDBGrid* wowgrd_OffenePositionen;
    QPushButton* btn_LieferscheinHinzufuegen;
    QPushButton* btn_OPosEntfernen;
    mv::comp::TwowScrollTile* tile_PackstueckArten;
    mv::comp::TwowScrollTile* tile_Packstuecke;
    QPushButton* btn_PackstueckErzeugen;
    QPushButton* btn_PackstueckEntfernen;
    QPushButton* btn_OPosZuPackstueck;
    QPushButton* btn_PosAusPackstueck;
    QLabel* lbl_Packliste;
    mv::comp::TwowDBGrid* wowgrd_Packliste;
    QLabel* lbl_Verteilung;
    mv::comp::TwowDBGrid* wowgrd_Verteilung;
    mv::db::MemoryDataSet* mt_PackstueckArten;
    mv::db::MemoryDataSet* mt_Packstuecke;

protected:
    void FormCreate() override;
    void doShow() override;
    void doDestroy() override;
    void keyDown(mv::vcl::KeyEventArgs& args) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    // the order's head into the labels; false when it is missing (told)
    bool Kopf_Laden(const QString& Schluessel) override;
    // the open positions and packages of the shown order
    void Positionen_Lesen() override;
    // a deleted order is locked
    void Beleg_Geladen() override { sperren(m_geloescht); }
    void Ausgabe() override { _Etiketten_Drucken(-1); }

private:
    void aufbauen();
    void paketBereichAufbauen(QBoxLayout* v);
    bool kachelEreignis(QObject* o, QEvent* e);
    void kopfLeeren();
    // a database error while the order is read, reported
    void datenFehler(const std::exception& e);
    void sperren(bool Gesperrt);
    void neuerAuftrag(bool Fragen);
    bool kundeWaehlen(TVersandauftragDaten& Daten, bool Melden);
    void artKachel(int Art, const QString& Name, const QByteArray& Bild);
    void paketKachel(int Paket, int LfdNr, const QString& ArtName, const QByteArray& Bild, double Brutto);
    void kachelZeichnen(QWidget* Kachel, bool Gewaehlt);
    void inhaltAnzeigen();
    void oeffnen(const QString& Klasse, const QString& Schluessel);

    int m_nr = -1;
    int m_lieferschein = -1;
    TVersandauftragDaten m_daten;
    int m_paket = -1;
    int m_paketLfdNr = -1;
    int m_art = -1;
    QString m_artName;
    int m_druckId = -1;
    bool m_gesperrt = false;
    bool m_geloescht = false;  // the shown order's deleted mark
    bool m_gezeigt = false;
    QMenu* m_geloeschtMenu = nullptr;
    TRavePrintDialog* m_druckDialog = nullptr;
};
