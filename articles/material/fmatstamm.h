#pragma once
// TFMatstamm ("Material"): one material of MATSTAMM on the record window of
// the kit. The number field loads a material (Enter); a number that does
// not exist is offered to be created under exactly that number. "Neu"
// proposes the next free number of the generator. The derived values
// follow every change (T_dataMatstamm._Feld_Geaendert); "Gewicht
// errechnen", "Wert des Formats rechnen" and "Faktor errechnen" ask before
// they store. "Löschen" is refused while articles use the material,
// "Drucken" prints "Materialstamm_Etikett"; "Kopieren" copies the material
// under a new number, "Liste F8" picks one from the material list, the
// four navigation buttons (Alt+Left, Alt+Right) walk MATSTAMM by number.
// Pages: purchasing ("Einkauf": the purchase prices of the material, edited
// in the grid, its purchase documents and deliveries, "Preise/Definitionen"
// opening TFPreiseEinkauf set to materials), stock ("Lager": figures, stock
// per location and batch, movements, values and the latest stocktakings;
// bookings through the stock area) and the articles using it
// ("Materialverwendung").
#include "core/forms/satzfenster.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTabWidget;
class T_dataMatstamm;
namespace mv::comp { class TwowDBGrid; }

class TFMatstamm : public TFSatzfenster {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFMatstamm")
    Q_CLASSINFO("Uebergabe", "Formular_Schluessel")
public:
    explicit TFMatstamm(QWidget* owner = nullptr);
    ~TFMatstamm() override;

    // the loaded material number, 0 when none
    int MaterialNr() const;

    // --- commands --------------------------------------------------------------------
    // Enter in the number field
    void Material_Laden(const QString& Nummer);
    void Neu_Anlegen();
    void Material_Loeschen();
    void Material_Drucken();
    void Gewicht_Errechnen();
    void Formatwert_Rechnen();
    void Faktor_Errechnen();
    void Preise_Definitionen();
    void Liste_F8();
    void Kopieren();
    // 0 first, 1 last, 2 previous, 3 next
    void Blaettern(int Richtung);
    // "Lieferantenbewertungen (n)": the evaluations of the material
    void Bewertungen_Oeffnen();
    // "Materialrest erzeugen" (asks for the remnant's values)
    void Rest_Erzeugen();

    // --- purchase page ---------------------------------------------------------------
    void Preis_Neu();
    void Preis_Loeschen();
    void Preise_Aktualisieren();
    void Neue_Bestellung();

    // --- stock page ------------------------------------------------------------------
    void Bestaende_Laden();
    void Bewegungen_Laden();
    void Inventur_Laden();
    void Bestandszahlen_Anzeigen();
    void Inventur_Buchen(bool Berichtigung);
    void Stammlagerort_Setzen();
    void Alle_Auf_Null();

    QLineEdit* edMaterialNr;
    QPushButton* btnAktualisieren;
    QPushButton* btnNeu;
    QPushButton* btnDelete;
    QPushButton* btnDrucken;
    QPushButton* btnGewicht;
    QPushButton* btnFormatwert;
    QPushButton* btnFaktor;
    QPushButton* btnPreiseDefinitionen;
    QPushButton* btnListeF8;
    QPushButton* btnKopieren;
    QPushButton* btnErster;
    QPushButton* btnVoriger;
    QPushButton* btnNaechster;
    QPushButton* btnLetzter;
    QPushButton* btnBewertungen;
    QPushButton* btnRestErzeugen;
    QPushButton* btnPreisNeu;
    QPushButton* btnPreisLoeschen;
    QPushButton* btnPreiseAktualisieren;
    QPushButton* btnNeueBestellung;
    QPushButton* btnBestelluebersicht;
    QPushButton* btnWareneingang;
    QTabWidget* pcLager;
    QLabel* lblBestand;
    QLabel* lblReserviert;
    QLabel* lblBestellt;
    QLabel* lblVerfuegbar;
    QLabel* lblWertEK;
    QLabel* lblWertInventur;
    QLabel* lblWertKalkEk;
    QLabel* lblGewicht;
    QCheckBox* chkNullBestaende;
    QRadioButton* rbSortCharge;
    QRadioButton* rbAbsteigend;
    QRadioButton* rbBewegungenZu;
    QCheckBox* chkZuLagerort;
    QCheckBox* chkZuCharge;
    QPushButton* btnInventur;
    QPushButton* btnBerichtigung;
    QPushButton* btnStammlagerort;
    QPushButton* btnAlleAufNull;
    QPushButton* btnReserviert;
    QPushButton* btnBestellt;
    QPushButton* btnLagerOeffnen;
    mv::comp::TwowDBGrid* grdBestellungen;
    mv::comp::TwowDBGrid* grdWareneingang;
    mv::comp::TwowDBGrid* grdBestaende;
    mv::comp::TwowDBGrid* grdBewegungen;
    mv::comp::TwowDBGrid* grdInventur;
    QLabel* lblFormatpreisMGK;
    QLabel* lblFaktorEinheit;
    mv::comp::TwowDBGrid* grdPreise;
    mv::comp::TwowDBGrid* grdVerwendung;
    T_dataMatstamm* dataMatstamm;
    mv::db::Transaction* ta_View;
    mv::db::Query* qryPreise;
    mv::db::Query* qryVerwendung;
    mv::db::Query* qryBestellungen;
    mv::db::Query* qryWareneingang;
    mv::db::Query* qryBestaende;
    mv::db::Query* qryBewegungen;
    mv::db::Query* qryInventur;

protected:
    void FormCreate() override;

private:
    void aufbauen();
    void nachDemLaden();
    void anzeigen();
    void seitenLaden();
    void einkaufAufbauen(QWidget* Seite);
    void lagerAufbauen(QWidget* Seite);
    void einkaufLaden();
    void lagerLaden();
    bool preiseSpeichern();
    double lagerbestand(bool& da);
    // the stock service of the stock area (nullptr while it is not installed)
    QObject* lagerdienst() const;
};
