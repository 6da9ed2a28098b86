#pragma once
// TFInventur "Inventur": one count list open at a time — its head (number,
// title, state) read by the window itself, its lines in the counting grid
// with the counting columns, defaults for count date and employee, the
// barcode field, resets, zeroing, the closing booking, adding a part,
// deleting, printing (the output button) and the handheld export. Business
// rules live in TInventurDaten, TInventurAbschluss and TPdaExport.
#include <QDateTime>
#include <QList>

#include "core/forms/belegfenster.h"
#include "stock/inventur/inventurdaten.h"

class QAction;
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QPlainTextEdit;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace mv::db {
class Transaction;
}

class TFInventur : public TFBelegfenster {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TFInventur(QWidget* owner = nullptr);
    ~TFInventur() override;

    // columns of the line grid
    enum Spalte {
        spNummer, spLagerort, spTeileart, spTeileNr, spBezeichnung, spEinheit, spCharge, spBestand, spMenge,
        spDatum, spPersNr, spGrad, spGebucht, spLagerbew, spFehler, spFormatwert, spFormatwertGesamt, spAnzahl
    };

    // opens the list (false when there is none)
    bool _Inventurliste_Oeffnen(int Nummer);
    // the wizard makes a new list (KopieVon > 0: with that list's head data
    // and staff); the new list is opened
    void Neue_Liste(int KopieVon);
    void _Aktualisieren();
    int Kopfnummer() const { return m_kopf.Nummer; }

    // the count typed into a line's quantity or degree cell, saved at once
    void _Zaehlung_Eintragen(int Zeile);
    // the barcode field left: its line becomes current
    void _Barcode_Auswerten();
    void _Abschlussbuchung_Zuruecksetzen();
    void _Inventurdaten_Zuruecksetzen();
    void _Zaehlmengen_Null_Setzen();
    // ask: the confirmation question first
    void _Inventur_Abschlussbuchung(bool Fragen);
    // "J" by "Erledigt", "N" by "Erledigt-Status zurücksetzen", each after
    // its question
    void _Status_Erledigt_Setzen(const QString& Wert);
    void _Inventurliste_Loeschen();
    void _Teil_Erfassen();
    void _Drucken();
    void _PDA_Export();
    // context menu "CSV-Export": the lines of the open list through the core's export
    void _CSV_Export();
    // a click on the title of "Teileart" or "Teile-Nr. *": the article or
    // material form of the current line's part
    void _Stammformular_Oeffnen(int Spalte);

    // format values of the material lines: the current line's value typed
    // in, every material line's value from the master data, the totals
    // recomputed, and "Berechnen": the sum of the material lines' totals
    void _Formatwert_Aendern();
    void _Formatwerte_Ermitteln();
    void _Formatwerte_Gesamt_Setzen();
    void _Material_Summe_Formatwert_Gesamt();

    QList<int> Markierte_Zeilen() const;
    int Zeilennummer(int Zeile) const;
    QString Aktuelle_Position() const override;
    QStringList Gewaehlte_Positionen() const override;

    QLineEdit* edt_InventurNr;
    QPushButton* btn_ListeAuswahl;
    QLabel* lbl_Titel;
    QLabel* lbl_Status;
    QDateTimeEdit* dtp_Erfassungsdatum;
    QComboBox* cb_Mitarbeiter_Erfassung;
    QComboBox* wwDBLookupCB_Mitarbeiter_IAB;
    QLineEdit* edt_Barcode;
    QTableWidget* wowgrd_InventurListe;
    QPushButton* btn_Aktualisieren;
    QPushButton* btn_NeueListe;
    QPushButton* btn_Kopieren;  // a new list with the open list's head data and staff
    QPushButton* btn_Erledigt;
    QToolButton* btn_ErledigtAuswahl;  // its drop-down: "Erledigt-Status zurücksetzen"
    QPushButton* btn_Loeschen;
    QPushButton* btn_Abschlussbuchung;
    QPushButton* btn_BuchungsdatenZuruecksetzen;
    QPushButton* btn_InventurdatenZuruecksetzen;
    QPushButton* btn_ZaehlmengenNull;
    QPushButton* btn_TeilErfassen;
    QPushButton* btn_Drucken;  // the output button
    QPushButton* btn_Berechnen;
    QLabel* lbl_SummeFormatwert;
    QAction* pmi_ErledigtZuruecksetzen;
    QAction* pmi_InventurlisteLoeschen;
    QAction* pmi_FormatwertAendern;
    QAction* pmi_FormatwerteErmitteln;
    QAction* pmi_FormatwerteGesamt;
    QComboBox* cb_PDA;
    QPushButton* btn_ExportPDA;
    QPushButton* btn_ExportAllePDAs;
    QCheckBox* chk_MehrereListen;
    QLineEdit* edt_Von;
    QLineEdit* edt_Bis;
    // "Info / Beschreibung": the list's filter description and the colour
    // legend; a click on its title folds it
    QGroupBox* grp_Info;
    QPlainTextEdit* mem_FilterBeschreibung;
    QLabel* lbl_Legende_EingabeFrei;
    QLabel* lbl_Legende_Buchungsfehler;

    // the export folder of the settings (Haupt.ini)
    QString PDA_Ordner;

protected:
    // the list's head of the number (empty: none open); its lines are read
    // after it
    bool Kopf_Laden(const QString& Schluessel) override;
    void Positionen_Lesen() override;
    void Ausgabe() override { _Drucken(); }
    void doShow() override;
    // F8 opens the selection like "Liste F8"
    void keyPressEvent(QKeyEvent* e) override;

private:
    void kopfZeigen();
    void zeilenFuellen();
    // the line with this number becomes current again after a reload
    void zeileWaehlen(int Nummer);
    void mitarbeiterFuellen(QComboBox* box);
    int persNr(QComboBox* box) const;
    bool exportieren(bool meldung);

    mv::db::Transaction* m_t;
    TInventurKopf m_kopf;
    QList<TInventurZeile> m_zeilen;
    bool m_fuellen = false;
};
