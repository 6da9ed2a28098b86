#pragma once
#include <QPointer>
// TFKundenAnfrage ("Anfrage von Kunde / Interessent"): one customer
// enquiry at a time, chosen by its number. The number bar loads, lists,
// creates, deletes and prints the enquiry ("AnfrageBestaetigung", which
// stamps the confirmation date) and makes a quotation of picked positions;
// the head holds customer, address, references and terms; the positions
// grid keeps the customer's wishes, an article number typed there is looked
// up in the pre-calculation first and then in the article master; "In
// Kalkulation" hands a position to the pre-calculation window.
//
// The rules live in the enquiry service TKundenanfrageDM (numbers, new
// positions, the article look-up, the quotation, the stamp, deletion with
// tasks). Saving posts head and positions and commits; a failed save is
// reported and the edit stays in the window to be corrected.
//
// A document window of the kit that reads and writes its head and edits its
// positions itself: the head's fields above the positions grid, the
// position buttons under it, the enquiry's actions with "Drucken" as the
// output button at the bottom; it keeps its own number bar. An enquiry saved
// elsewhere is shown again while the window holds no unsaved edit.
#include <QDate>
#include <QList>

#include "core/forms/belegfenster.h"

class QComboBox;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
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

class TFKundenAnfrage : public TFBelegfenster {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFKundenAnfrage")
    Q_CLASSINFO("Uebergabe", "Formular_Schluessel")
public:
    explicit TFKundenAnfrage(QWidget* owner = nullptr);
    ~TFKundenAnfrage() override;

    // --- head ------------------------------------------------------------------------------
    void btn_AktualisierenClick();
    void btn_AnfrageListeClick();
    void btn_AnfrageNeuClick();
    void btn_AnfrageLoeschenClick();
    // Richtung 2 previous, 3 next
    void _Blaettern(int Richtung);
    // a new head (with the customer when the text is not blank), shown
    Q_INVOKABLE void _Anfrage_Neu(const QString& KundenNr);
    // the customer's data into the head; false when stopped or not found
    bool _Kundendaten_Uebernehmen(const QString& KundenNr);
    void BtKundenNrClick();
    // the customer number typed into "Kundennummer"
    void kundennummerGetippt();
    void btKundenFensterClick();
    // "Adresse eintragen": the head's address as a new prospect in the
    // customer master, its number into the head, the customer window opened
    void btnKundeEintragenClick();
    // posts head and positions and commits; false (reported) when the
    // database refused it: the edit stays in the window
    bool _Speichern();
    int AnfrageNr() const;
    QString Kopf(const char* Feld) const;

    // --- positions ----------------------------------------------------------------------
    // a new position under the last one with the default due date; its
    // record number, -1 on an error
    int _Position_Neu();
    void btPositionLoeschenClick();
    void BtArtikelListeClick();
    void btVKArtikelListeClick();
    void BtKalkulationClick();
    void _Hole_Positionen();

    // --- quotation, printing, tasks ---------------------------------------------------------
    void btn_AngebotErzeugenClick();
    void btn_DruckenClick();
    int _Hole_Aufgaben();

    // the due date new positions get (the last one typed)
    QDate Vorgabe_Abgabetermin;

    QLineEdit* tAnfrageNr;
    QPushButton* btn_AnfrageListe;
    QPushButton* btn_Aktualisieren;
    QPushButton* btn_AnfrageNeu;
    QPushButton* btn_AnfrageLoeschen;
    // the output button of the kit
    QPushButton* const& btn_Drucken = btn_Ausgabe;
    QPushButton* AdvGlowBtn_Prior;
    QPushButton* AdvGlowBtn_Next;
    QPushButton* btn_AngebotErzeugen;
    QWidget* pnl_Client;
    QLineEdit* edKdNr;
    QPushButton* BtKundenNr;
    QPushButton* btKundenFenster;
    QPushButton* btnKundeEintragen;
    QLabel* lbl_Bestaetigt;
    mv::comp::TwowDBGrid* grdAnfragePos;
    QPushButton* btPositionNeu;
    QPushButton* btPositionLoeschen;
    QPushButton* BtKalkulation;
    QPushButton* btVKArtikelListe;
    QPushButton* BtArtikelListe;
    mv::comp::TwowDBGrid* wowgrd_Aufgaben;
    QLabel* lbl_AnzahlAufgaben;
    QComboBox* cbStatus;
    QCheckBox* chk_NurEigene;

    mv::db::Transaction* ta_Lokal;
    mv::db::Transaction* ta_View;
    mv::db::Query* qryKundAnfrageKopf;
    mv::db::Query* qryKundAnfragePos;
    mv::db::Query* qryAufgaben;
    mv::db::DataSource* dsKopf;
    mv::db::DataSource* dsPos;
    mv::db::DataSource* dsAufgaben;
    TRavePrintDialog* RPD = nullptr;
    QPushButton* AdvGlowBtn_Vorgang;
    TqvFormData* qvFormData_ESB = nullptr;
    QPointer<QObject> ESB_ExtendedSideBar;

    // --- archive and side bar (fkundenanfrage_archiv.cpp) -----------------------------------
    // "Vorgang": the archive's cases of the enquiry (document kind "Anfrage (Kunde)")
    void AdvGlowBtn_VorgangClick();
    // the button shows "Vorgang (n)" and is enabled while cases exist
    void _Vorgang_Anzeigen();
    // the side bar files under the enquiry number and its archive group
    void _Seitenleiste_Aktualisieren();

protected:
    void FormCreate() override;
    bool closeQuery() override;
    bool eventFilter(QObject* o, QEvent* e) override;
    // the document base's hooks: head and positions of the window's own
    bool Kopf_Laden(const QString& Schluessel) override;
    bool Kopf_Speichern() override { return _Speichern(); }
    void Kopf_Verwerfen() override;
    bool Kopf_Geaendert() const override;
    void Positionen_Lesen() override { _Hole_Positionen(); }
    void Beleg_Geladen() override;
    void Ausgabe() override { btn_DruckenClick(); }

private:
    // the side bar companion, the "Vorgang" button
    void archivEinrichten();
    bool kopfOeffnen(int Nr);
    // the opened head's fields, then the base reads positions and the rest
    void anzeigen();
    void kopfAnzeigen();
    void leeren();
    void knoepfeSchalten();
    int aktuellePosition() const;
    // NUMMER of the position the user highlighted in the grid (0: none),
    // and the dataset put on it: the grid shows the rows without moving
    // the dataset's record
    int markiertePosition() const;
    bool markiertePositionWaehlen(int Nummer);
    void positionAnhaengen(const QString& ArtikelNr, int MehNr, bool Nachschlagen, const QString& Bezeichnung,
                           const QString& PreisArt);
    // positions whose article number was typed since the last save
    QList<int> m_nachschlagen;
    bool m_kundeGetippt = false;
};
