#pragma once
// TFInventur_HE "Inventur Halbfertige Erzeugnisse": one semi-finished count
// list open at a time — new lists and their heads through the head dialog,
// the selection (F8), the lines with filter, sort and search by order, the
// valuation, the takeover of finished lines into a stock count list, the
// handheld export, printing (the output button) and deleting. The window
// reads the head itself and edits the lines in its own grid. The rules live
// in TInventurHE.
#include <QDateTime>
#include <QPair>
#include <QVariant>

#include "core/forms/belegfenster.h"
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

class TFInventur_HE : public TFBelegfenster {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TFInventur_HE(QWidget* owner = nullptr);
    ~TFInventur_HE() override;

    bool _Liste_Oeffnen(int Nummer);
    // the lines again, with the filter and sort set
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
    // the takeover dialog when the open list has lines, then the list again
    void _Uebernahme();
    void _PDA_Export();
    // context menu "Daten exportieren (CSV)": the shown lines through the core's export
    void _CSV_Export();
    // context menu "Daten exportieren (Excel)": the grid export dialog over the shown lines
    void _Excel_Export();
    // a click on a title: "Artikel"/"Bezeichnung" open the article form,
    // "Auftrag"/"Pos." the order form of the current line
    void _Stammformular_Oeffnen(int Spalte);
    void _Drucken();
    void _Loeschen();
    int Kopfnummer() const { return m_kopf; }
    // the line numbers in the shown order
    const QList<int>& Zeilen() const { return m_zeilen; }

    // grid columns
    enum Spalte {
        spNummer, spAuftrag, spPosition, spPreismenge, spArtikel, spBezeichnung, spMengeneinheit, spMaterialKosten,
        spFertigungsKosten, spArtikelPreis, spGradSystem, spGrad, spDatum, spZaehlmenge, spPersonal1, spPersonal2, spGeraet,
        spOffeneMenge, spBestellmenge, spGeliefert, spKundenNr, spKunde, spBewertung, spStammListeNr, spSatzNr, spRechnung,
        spRechnungDatum, spAnzahl
    };
    // the group a column belongs to ("Auftrag", "Teiledaten", ...; empty: none)
    static QString Spaltengruppe(int Spalte);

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
    QPushButton* btn_Schliessen;  // in the list's actions (the base's saving buttons are gone)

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

    // the export folder and devices of the settings (Haupt.ini)
    QString PDA_Ordner;
    QStringList PDA_Geraete;
    // the employees offered in the employee cells, by name
    const QList<QPair<int, QString>>& Personal() const { return m_personal; }

protected:
    // the list's head of the number (empty: none open), then its lines
    bool Kopf_Laden(const QString& Schluessel) override;
    void Positionen_Lesen() override;
    void Ausgabe() override { _Drucken(); }
    void doShow() override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    // the employees (PERSNR → "Nachname, Vorname") for the employee cells
    void personalLaden();
    // the counting cells of a row from the stored values
    void erfassungZeigen(int Zeile, const QVariant& Grad, const QVariant& Menge, const QDateTime& Datum, int Pers1,
                         int Pers2, const QString& Geraet);

    mv::db::Transaction* m_t;
    int m_kopf = -1;
    QList<int> m_zeilen;
    QList<int> m_auftraege;
    QList<QPair<int, QString>> m_personal;
    bool m_fuellen = false;
};
