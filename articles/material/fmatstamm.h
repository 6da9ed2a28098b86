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
// ("Materialverwendung"), and the quality reports of the quality area
// (hosted by class name). The header picks units, storage location, group,
// responsible employee and WPZ by name, edits the three texts (F2: the text
// editor), links the material a remnant was cut from ("Rest von"), hides
// and shows the header data; the side bar files under the material.
#include "core/forms/satzfenster.h"

#include <QPointer>

class QCheckBox;
class QLabel;
class QToolButton;
class TWarengruppenCombo;
class TqvFormData;
namespace mv::vcl {
class DBComboBox;
class DBLookupComboBox;
class DBMemo;
}
class QLineEdit;
class QRadioButton;
class QBoxLayout;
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

    // --- header ------------------------------------------------------------------------
    // the group into the record (0: none); with Speichern_ stored at once
    void Gruppe_Setzen(int Gruppe, bool Speichern_);
    // "F8" beside the group: the group window
    void Gruppe_Auswahl();
    // the "Rest von" link: the source material in another form
    void Rest_Von_Oeffnen();
    void Kopfdaten_Umschalten();
    bool Kopfdaten_Zu() const { return m_kopfZu; }
    void Seitenleiste_Fuellen();
    void QS_Berichte_Laden();
    // "Übergabe -> ": the material into the CAM program's database
    void ProFirst_Uebergeben();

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
    // "Materialreste": the remnants cut from this material with their stock
    mv::comp::TwowDBGrid* grdReste;
    QPushButton* btnRestLager;
    T_dataMatstamm* dataMatstamm;
    mv::db::Transaction* ta_View;
    mv::db::Query* qryPreise;
    mv::db::Query* qryVerwendung;
    mv::db::Query* qryReste;
    mv::db::Query* qryBestellungen;
    mv::db::Query* qryWareneingang;
    mv::db::Query* qryBestaende;
    mv::db::Query* qryBewegungen;
    mv::db::Query* qryInventur;
    mv::db::Query* qryMengEinh;
    mv::db::Query* qryLagerorte;
    TWarengruppenCombo* cbGruppe;
    QPushButton* btnGruppeF8;
    mv::vcl::DBComboBox* cbZustBenutzer;
    mv::vcl::DBComboBox* cbWPZ;
    mv::vcl::DBMemo* dmBeschreibung;
    mv::vcl::DBMemo* dmZusatzinfo;
    mv::vcl::DBMemo* dmBemerkung;
    QLabel* lblRestVon;
    QToolButton* btnKopfdaten;
    QWidget* tsQSBerichte;
    QPointer<mv::vcl::Form> QS_Liste;
    TqvFormData* qvFormData_ESB;
    QPushButton* btnProFirst;

protected:
    void FormCreate() override;
    // every read of the record (a load, a save, a change another window
    // saved): what the window shows beside the bound fields follows it
    void Satz_Geladen() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // the page "Informationen": the price definitions explained
    QWidget* informationenAufbauen();
    void aufbauen();
    void kopfErgaenzen();
    // calculation sizes, "Disponieren im Auftrag", the CAM panel and the
    // group check of a new material
    void zusatzAufbauen();
    void felderInSpalten();
    void gruppePruefen();
    bool m_gruppePruefen = false;
    void lookupsOeffnen();
    void kopfAnzeigen();
    QList<mv::vcl::DBLookupComboBox*> m_lookups;
    bool m_kopfZu = false;
    // the computing commands and the hand-over below the fields (not rolled with them)
    QBoxLayout* m_befehlszeile = nullptr;
    bool m_qsEingebettet = false;
    // FormCreate has run (until then it shows the record once at its end)
    bool m_erzeugt = false;
    void nachDemLaden();
    void anzeigen();
    void seitenLaden();
    void einkaufAufbauen(QWidget* Seite);
    void lagerAufbauen(QWidget* Seite);
    void einkaufLaden();
    void lagerLaden();
    bool preiseSpeichern();
};
