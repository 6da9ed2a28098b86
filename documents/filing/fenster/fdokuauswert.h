#pragma once
// TFDokuAuswert ("Übersicht über Dokumente"): every filed document of every
// form with filters (form, kind, user, days, file name, title, key, type)
// and a sort; opens a document's details or file, deletes a reference
// (after asking, with the right to delete). The rows are the filing
// module's overview; "Aktualisieren" reads them again.
#include "core/forms/listenfenster.h"
#include "documents/filing/daten/datadoku.h"

class QPushButton;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

class TFDokuAuswert : public TFListenfenster {
    Q_OBJECT
public:
    explicit TFDokuAuswert(QWidget* owner = nullptr);

    TDokuFilter Filter() const;
    // reads the rows of the filter again
    void _Einstellen();
    // the current row's number (0: none)
    int Nummer() const;
    void BezugBearbeitenClick();
    bool BezugLoeschenClick();
    void DateiOeffnenClick();

    QComboBox* cbFormular;
    QComboBox* cbArt;
    QComboBox* cbBenutzer;
    QLineEdit* edVon;
    QLineEdit* edBis;
    QLineEdit* edDateiname;
    QLineEdit* edDokument;
    QLineEdit* edDokumentId;
    QRadioButton* rbEingang;
    QRadioButton* rbAusgang;
    QRadioButton* rbIntern;
    QRadioButton* rbKeinTyp;
    QRadioButton* rbEgal;
    QComboBox* cbSortierung;
    QLabel* lblAnzahl;
    // the kit's list, button and close button under the window's names
    mv::comp::TwowDBGrid* const& grdDokumente = grd_Liste;
    QPushButton* const& btnAktualisieren = btn_Aktualisieren;
    QPushButton* const& btnSchliessen = btn_Schliessen;

protected:
    void Geladen() override;

private:
    T_dataDoku* doku() const;
    std::optional<QList<QVariantMap>> zeilen();
};
