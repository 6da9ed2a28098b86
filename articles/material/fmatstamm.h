#pragma once
// TFMatstamm ("Material"): one material of MATSTAMM on the record window of
// the kit. The number field loads a material (Enter); a number that does
// not exist is offered to be created under exactly that number. "Neu"
// proposes the next free number of the generator. The derived values
// follow every change (T_dataMatstamm._Feld_Geaendert); "Gewicht
// errechnen", "Wert des Formats rechnen" and "Faktor errechnen" ask before
// they store. "Löschen" is refused while articles use the material,
// "Drucken" prints "Materialstamm_Etikett". Pages: purchase prices of the
// material ("Einkauf", with "Preise/Definitionen" opening TFPreiseEinkauf
// set to materials) and the articles using it ("Materialverwendung").
#include "core/forms/satzfenster.h"

class QLabel;
class QLineEdit;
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

    QLineEdit* edMaterialNr;
    QPushButton* btnAktualisieren;
    QPushButton* btnNeu;
    QPushButton* btnDelete;
    QPushButton* btnDrucken;
    QPushButton* btnGewicht;
    QPushButton* btnFormatwert;
    QPushButton* btnFaktor;
    QPushButton* btnPreiseDefinitionen;
    QLabel* lblFormatpreisMGK;
    QLabel* lblFaktorEinheit;
    mv::comp::TwowDBGrid* grdPreise;
    mv::comp::TwowDBGrid* grdVerwendung;
    T_dataMatstamm* dataMatstamm;
    mv::db::Transaction* ta_View;
    mv::db::Query* qryPreise;
    mv::db::Query* qryVerwendung;

protected:
    void FormCreate() override;

private:
    void aufbauen();
    void nachDemLaden();
    void anzeigen();
    void seitenLaden();
};
