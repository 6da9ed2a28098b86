#pragma once
// TFAdmin: switches the administrator mode. While the mode is off it asks
// for the administrator-mode password and enables its button only while the
// typed text is that password; while the mode is on it offers only to switch
// it off.
#include "platform/vcl/form.h"

class QLabel;
class QLineEdit;
class QPushButton;
class T_dataAdmin;

class TFAdmin : public mv::vcl::Form {
    Q_OBJECT
public:
    explicit TFAdmin(T_dataAdmin* modul, QWidget* owner = nullptr);

    QLabel* lblTitel;
    QLabel* lblHinweis;
    QLabel* lblPasswort;
    QLineEdit* edPasswort;
    QPushButton* btnModus;
    QLabel* lblStatus;
    QPushButton* btnAbbrechen;

private:
    void passwortGeaendert();
    void modusUmschalten();

    T_dataAdmin* m_modul;
};
