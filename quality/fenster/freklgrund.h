#pragma once
// TFReklGrund ("Reklamationsgründe"): the complaint reasons, edited in place
// in the list's grid ("Grund-Nr.", "Bezeichnung"). A row is written and
// committed by the complaint service when it is left (a new one numbered by
// REKLAMATIONSGRUND_NEXTNUMMER, its GRUNDNR the same number until the user
// types another). The database keeps the number of a reason that complaints
// or quality reports name and refuses its deletion ("Der Reklamationsgrund
// wird noch verwendet."): the window shows the service's answer and the row
// stays in edit; "Löschen" asks and deletes through the service. Closing
// saves a row still in edit first.
#include "core/forms/listenfenster.h"

class T_dataReklamation;

class TFReklGrund : public TFListenfenster {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TFReklGrund(QWidget* owner = nullptr);
    ~TFReklGrund() override;

    mv::comp::TwowDBGrid* const& grd_Reklamationsgruende = grd_Liste;
    QPushButton* const& btn_Hinzufuegen = btn_Neu;

protected:
    bool Zeile_Vorbelegen(mv::db::DataSet& Zeile) override;
    bool Zeile_Pruefen(mv::db::DataSet& Zeile) override;
    TErgebnis<> Zeile_Schreiben(const TZeile& Zeile, TAenderung::Art Art) override;
    void Satz_Loeschen(const QString& Schluessel) override;
    void Aenderung_Gemeldet(const TAenderung& Aenderung) override;

private:
    T_dataReklamation* m_dienst;
};
