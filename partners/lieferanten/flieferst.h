#pragma once
// TFLieferst ("Lieferanten"): one supplier of LIEFERST with his contact
// persons on the record window of the kit. The number field loads a
// supplier (Enter); an unknown number is offered to be created under
// exactly that number ("Lieferanten-Nr. nicht vorhanden ! Neu anlegen ?").
// "Neu" creates one under the next free number, "Löschen" is refused while
// articles, materials, purchase prices or purchase documents name him, the
// web address opens only as an http(s) address, "Drucken" offers the four
// supplier reports. Tabs beside the contacts: his actions, parts and
// materials bought from him, sources of supply, his last purchase documents,
// his certifications, and the automatic notices and quality reports of
// other areas (hosted by class name; a page says so when the program is
// linked without them). The header button hides and shows the header data, the tab
// strip's menu lists the visible tabs, the side bar files documents under
// the supplier's number and archive group.
#include "core/forms/satzfenster.h"

class QLineEdit;
class QMenu;
class QToolButton;
class QTreeWidget;
class T_dataLieferst;
class TqvFormData;
class TKontakteVorgaenge;
namespace mv::comp { class TwowDBGrid; }

class TFLieferst : public TFSatzfenster {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFLieferst")
    Q_CLASSINFO("Uebergabe", "Formular_Schluessel")
public:
    explicit TFLieferst(QWidget* owner = nullptr);
    ~TFLieferst() override;

    int LiefNr() const;
    // dials the number (the supplier's, or a contact's with his name) with the supplier's address
    void Telefon_Waehlen(const QString& Nummer, const QString& Ansprechpartner);

    // --- commands --------------------------------------------------------------------
    void Lieferant_Suchen(const QString& Nummer);
    void Neu_Anlegen();
    void Lieferant_Loeschen();
    void Lieferant_Drucken();
    // false when the address is no http(s) address (nothing is opened)
    bool Internet_Oeffnen();
    // "Auswahl": the supplier selection (TFLieferantenAuswahl)
    void Auswahl_Oeffnen();
    // "Liste F8": the supplier picker; a pick is loaded
    void Liste_F8();
    // "Adresse kopieren": name, name line 2, street, postcode and town
    QString Adresse_Kopieren();
    // "Lieferantenbewertungen (n)"
    void Bewertungen_Oeffnen();

    // --- header, tab menu, side bar ---------------------------------------------------------
    void Kopfdaten_Umschalten();
    bool Kopfdaten_Zu() const { return m_kopfZu; }
    // one entry per visible tab (the menu frees itself when closed)
    QMenu* Reitermenue();
    void Seitenleiste_Fuellen();

    // --- tabs ---------------------------------------------------------------------------
    void Reiter_Laden();
    void Aktionen_Laden();
    void Aktion_Bearbeiten(bool Neu);
    void Aktion_Loeschen();
    void Aktion_Aufgabe_Erstellen();
    void Zertifikat_Bearbeiten(bool Neu);
    void Zertifikat_Loeschen();
    // the group chosen in the tree becomes a source of supply
    void Bezugsquelle_Zuordnen();
    void Bezugsquelle_Loeschen();

    QLineEdit* edLiefNr;
    QPushButton* btnAktualisieren;
    QPushButton* btnNeu;
    QPushButton* btnLoeschen;
    QPushButton* btnDrucken;
    QPushButton* btnInternet;
    QPushButton* btnListeF8;
    QPushButton* btnAdresseKopieren;
    QPushButton* btnBewertungen;
    mv::comp::TwowDBGrid* grdTeile;
    mv::comp::TwowDBGrid* grdMaterial;
    mv::comp::TwowDBGrid* grdBezugsquellen;
    QTreeWidget* tvBezugsquellen;
    QPushButton* btnBezugNeu;
    QPushButton* btnBezugLoeschen;
    mv::comp::TwowDBGrid* grdBestellungen;
    mv::comp::TwowDBGrid* grdAnforderungen;
    mv::comp::TwowDBGrid* grdAnfragen;
    mv::comp::TwowDBGrid* grdZertifikate;
    QPushButton* btnZertNeu;
    QPushButton* btnZertBearbeiten;
    QPushButton* btnZertLoeschen;
    QPushButton* btnZertAktualisieren;
    mv::db::Transaction* ta_View;
    mv::db::Query* qryTeile;
    mv::db::Query* qryMaterial;
    mv::db::Query* qryBezugsquellen;
    mv::db::Query* qryBestellungen;
    mv::db::Query* qryAnforderungen;
    mv::db::Query* qryAnfragen;
    mv::db::Query* qryZertifikate;
    QPushButton* btnAuswahl;
    QToolButton* btnKopfdaten;
    QWidget* tsAktionen;
    // "Kontakte-Vorgänge" (only when the contacts program is configured)
    TKontakteVorgaenge* tsKontakteVorgaenge = nullptr;
    mv::comp::TwowDBGrid* grdAktionen;
    QPushButton* btnAktNeu;
    QPushButton* btnAktAendern;
    QPushButton* btnAktLoeschen;
    QPushButton* btnAktAufgabe;
    mv::db::Query* qryAktionen;
    QToolButton* btn_Telefon_Waehlen = nullptr;
    TqvFormData* qvFormData_ESB;
    T_dataLieferst* dataLieferst;

protected:
    void FormCreate() override;
    // every read of the record (a load, a save, a change another window
    // saved): what the window shows beside the bound fields follows it
    void Satz_Geladen() override;

    void doShow() override;
    void doClose(mv::vcl::CloseAction& action) override;

private:
    // FormCreate has run (until then it shows the record once at its end)
    bool m_erzeugt = false;
    void nachDemLaden();
    void reiterAufbauen();
    void seitenAufbauen();
    void seiteEinbetten(QWidget* Seite);
    void fremdeSeitenLaden();
    bool m_kopfZu = false;
};
