#pragma once
// TFKalkulationswerte ("Kalkulationswerte"): the defaults of the
// pre-calculation with their coded columns (cost kind, plus or minus, unit,
// reference, currency) and flags; rows marked "Erforderlich" go into every
// new pre-calculation.
#include "admin/basisdaten/fstammtabelle.h"

class TFKalkulationswerte : public TFStammtabelle {
    Q_OBJECT
public:
    explicit TFKalkulationswerte(QWidget* owner = nullptr);

    // the value lists of the coded columns ("text TAB stored value")
    static QStringList Kostenarten();
    static QStringList PlusMinus();
    static QStringList Einheiten();
    static QStringList Bezuege();

    QPushButton* btnErster;
    QPushButton* btnVoriger;
    QPushButton* btnNaechster;
    QPushButton* btnLetzter;
    mv::db::Query* qry_Waehrung;
    mv::db::DataSource* ds_Waehrung;

protected:
    void FormCreate() override;
    void Neu_Vorbelegen(mv::db::DataSet& Zeile) override;
    bool Loeschen_Bestaetigen() override;
};
