#pragma once
// TFInventur_HE "Inventur Halbfertige Erzeugnisse": one semi-finished count
// list open at a time — new lists and their heads through the head dialog,
// the selection (F8), the lines with filter, sort and search by order, the
// valuation, the takeover of finished lines into a stock count list, the
// handheld export, printing and deleting. The rules live in TInventurHE.
#include "core/forms/quorform_mv.h"
#include "stock/inventur_he/halbfertiginventur.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace mv::db {
class Transaction;
}

class TFInventur_HE : public TFQuorForm_MV {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TFInventur_HE(QWidget* owner = nullptr);
    ~TFInventur_HE() override;

    bool _Liste_Oeffnen(int Nummer);
    void _Aktualisieren();
    // "Neu": asks, makes the list through the head dialog and opens it
    void _Neu();
    // "Bearbeiten": the head dialog for the open list, then reopens it
    void _Bearbeiten();
    // "Liste F8": the selection; a chosen other list is opened
    void _Liste_Waehlen();
    // the first line of the order typed in the search field
    bool _Suchen();
    void _Filter_Zuruecksetzen(bool Filter, bool Sortierung, bool Suche);
    THEAnsicht Ansicht() const;
    // the degree or quantity typed into a line's cell, saved at once
    void _Erfassung_Eintragen(int Zeile);
    // context menu: an order position added by hand, the current line removed
    void _Hinzufuegen();
    void _Entfernen();
    void _Bewertung();
    void _Uebernahme();
    void _PDA_Export();
    void _Drucken();
    void _Loeschen();
    int Kopfnummer() const { return m_kopf; }
    // the line numbers in the shown order
    const QList<int>& Zeilen() const { return m_zeilen; }

    // grid columns
    enum Spalte {
        spNummer, spAuftrag, spPosition, spKunde, spArtikel, spBezeichnung, spOffeneMenge, spGradSystem, spGrad,
        spZaehlmenge, spBewertung, spSatzNr, spMaterialKosten, spFertigungsKosten, spArtikelPreis, spRechnung,
        spRechnungDatum, spAnzahl
    };

    QLineEdit* edt_InventurListeNr;
    QPushButton* btn_InventurListe;
    QLabel* lbl_Titel;
    QPushButton* AdvGlowBtn_Neu;
    QPushButton* AdvGlowBtn_Edit;
    QPushButton* AdvGlowBtn_Delete;
    QPushButton* AdvGlowBtn_Print;
    QPushButton* AdvGlowBtn_PDA_Export;
    QPushButton* AdvGlowBtn_Uebernahme;
    QPushButton* btn_Aktualisieren;
    QPushButton* btn_Schliessen;

    QComboBox* cb_Filter;
    QCheckBox* chk_GradGroesserNull;
    QComboBox* cb_Sortierung;
    QCheckBox* chk_Absteigend;
    QLineEdit* edt_Suche_Auftrag;
    QPushButton* btn_Suchen;
    QPushButton* btn_Filter_Aktualisieren;
    QPushButton* btn_Filter_Zuruecksetzen;
    QPushButton* btn_Sortierung_Zuruecksetzen;
    QPushButton* btn_Suche_Zuruecksetzen;
    QPushButton* btn_Alles_Zuruecksetzen;
    QCheckBox* chk_NurOhneWert;
    QPushButton* btn_Bewertung;
    QProgressBar* pb_Fortschritt;

    QTableWidget* grd_Inventurliste;

    QLineEdit* edt_ZielListe;
    QComboBox* cb_Zielort;
    QComboBox* cb_ZielLagerort;

    // the export folder and devices of the settings (Haupt.ini)
    QString PDA_Ordner;
    QStringList PDA_Geraete;

protected:
    void doShow() override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void zielorteLaden();

    mv::db::Transaction* m_t;
    int m_kopf = -1;
    QList<int> m_zeilen;
    QList<int> m_auftraege;
    bool m_fuellen = false;
};
