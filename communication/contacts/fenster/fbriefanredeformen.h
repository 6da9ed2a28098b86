#pragma once
// TFBriefanredeFormen ("Briefanredeformen"): the list of letter
// salutations, editable in the grid ("Anrede", "Sortierung"), in the order
// of SORTIERUNG. "Neu" (also the Insert key) adds a row with a new number
// for the user to fill, "Speichern" stores the rows changed, "Löschen" asks
// first and deletes at once; closing with unsaved rows asks whether to
// store them.
#include "core/forms/listenfenster.h"

class TFBriefanredeFormen : public TFListenfenster {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFBriefanredeFormen")
public:
    Q_INVOKABLE explicit TFBriefanredeFormen(QWidget* owner = nullptr);

    void _AnredeFormen_Ermitteln() { Aktualisieren(); }
    void _Neue_AnredeForm() { Neu(); }
    void _AnredeForm_Loeschen() { Loeschen(); }
    // stores every changed row; false when one failed
    bool _AnredeForm_Speichern() { return Speichern(); }
    bool Geaendert() const { return Ungespeichert(); }

    mv::comp::TwowDBGrid* const& grd_Anredeformen = grd_Liste;

protected:
    bool Zeile_Vorbelegen(mv::db::DataSet& Zeile) override;
    bool Zeile_Pruefen(mv::db::DataSet& Zeile) override;
    void Satz_Loeschen(const QString& Schluessel) override;
    void keyDown(mv::vcl::KeyEventArgs& args) override;

private:
    mv::db::Transaction* ta_Anrede = nullptr;
};
