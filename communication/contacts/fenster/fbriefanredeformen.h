#pragma once
// TFBriefanredeFormen ("Briefanredeformen"): the list of letter
// salutations, editable in the grid ("Anrede", "Sortierung"), in the order
// of SORTIERUNG. "Neu" (also the Insert key) adds a row with a new number
// for the user to fill, "Speichern" stores the rows changed, "Löschen" asks
// first; closing with unsaved rows asks whether to store them.
#include "core/forms/quorform_mv.h"

class QPushButton;
class QTableWidget;
namespace mv::comp {
class TInfoPanel;
}
namespace mv::db {
class Transaction;
}

class TFBriefanredeFormen : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFBriefanredeFormen")
public:
    Q_INVOKABLE explicit TFBriefanredeFormen(QWidget* owner = nullptr);

    void _AnredeFormen_Ermitteln();
    void _Neue_AnredeForm();
    void _AnredeForm_Loeschen();
    // stores every changed row; false when one failed
    bool _AnredeForm_Speichern();
    bool Geaendert() const;

    mv::comp::TInfoPanel* ip_Kopf;
    QTableWidget* grd_Anredeformen;
    QPushButton* btn_Neu;
    QPushButton* btn_Loeschen;
    QPushButton* btn_Aktualisieren;
    QPushButton* btn_Speichern;
    QPushButton* btn_Schliessen;

protected:
    void doShow() override;
    bool closeQuery() override;
    void keyDown(mv::vcl::KeyEventArgs& args) override;

private:
    mv::db::Transaction* ta_Anrede = nullptr;
    bool m_laden = false;
};
