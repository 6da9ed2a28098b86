#pragma once
// TFKontakteImport ("Kontakte: Import von Adresse in Moltrevo"): the
// contacts program's addresses to choose one for the import, filtered by
// search name (rebuilt on showing, on each change of the filter, on
// "Aktualisieren" and F5). "Importieren", a double click or Enter hand the
// highlighted address's number back in AdressNummer; "Abbrechen" and Escape
// leave it 0.
#include "core/forms/quorform_mv.h"

class QLineEdit;
class QPushButton;
class QTreeWidget;
namespace mv::comp {
class TInfoPanel;
}

class TFKontakteImport : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFKontakteImport")
    Q_PROPERTY(int AdressNummer MEMBER AdressNummer)
public:
    Q_INVOKABLE explicit TFKontakteImport(QWidget* owner = nullptr);

    int AdressNummer = 0;

    void _Einstellen();
    void btn_ImportierenClick();

    mv::comp::TInfoPanel* ip_Kopf;
    QLineEdit* ed_Suchname;
    QPushButton* btn_Aktualisieren;
    QTreeWidget* lv_Adressen;
    QPushButton* btn_Importieren;
    QPushButton* btn_Abbrechen;

protected:
    void doShow() override;
    void keyDown(mv::vcl::KeyEventArgs& args) override;
};
