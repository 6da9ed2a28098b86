#pragma once
// The editors of departments and job functions (main menu "Stammdaten",
// "Personal"): beside the table the employees of the current row, whose
// personnel form opens from a column title.
#include "admin/basisdaten/fstammtabelle.h"

class QLabel;

class TFPersonalgruppe : public TFStammtabelle {
    Q_OBJECT
public:
    // the employees of the current row
    void Mitarbeiter_Laden();
    // the personnel form of the highlighted employee
    void Mitarbeiter_Oeffnen();

    QLabel* lblGruppe;
    mv::comp::TwowDBGrid* grdPersonal;
    mv::db::Query* qry_Personal;
    mv::db::DataSource* ds_Personal;

protected:
    // `Schluesselfeld`: the code field of the table (ABTNR), `Personalfeld`
    // the personnel column holding it, `Namensfeld` the name shown
    TFPersonalgruppe(QWidget* owner, const QString& Schluesselfeld, const QString& Personalfeld,
                     const QString& Namensfeld, const QString& Fehlertext);
    void Zeile_Gewechselt() override;
    // empty: "Möchten Sie die ... wirklich löschen?"; with employees the warning
    bool Loeschen_Pruefen(const QString& Frage, const QString& Warnung);

private:
    QString m_code, m_personalfeld, m_namensfeld, m_fehlertext;
};

class TFAbteil : public TFPersonalgruppe {
    Q_OBJECT
public:
    explicit TFAbteil(QWidget* owner = nullptr);

protected:
    bool Loeschen_Bestaetigen() override;
};

class TFFunktion : public TFPersonalgruppe {
    Q_OBJECT
public:
    explicit TFFunktion(QWidget* owner = nullptr);

protected:
    bool Loeschen_Bestaetigen() override;
};
