#pragma once
// The login dialog of the rights component ("Paßwortabfrage"): a pick list
// of login names and a password field. OK is enabled while both hold text;
// with "user name is password" picking a name also writes it into the
// password field.
#include <QStringList>

#include "platform/vcl/form.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TFrmApplicationGuardPWDlg : public mv::vcl::Form {
    Q_OBJECT
public:
    explicit TFrmApplicationGuardPWDlg(QWidget* owner = nullptr);

    QLabel* lblBenutzername;
    QComboBox* ComboBox;
    QLabel* lblPasswort;
    QLineEdit* edPasswort;
    QPushButton* btOk;
    QPushButton* btAbbruch;

    bool UserNameIsPassword = false;
    // the values btOk stored
    QString GewaehlterName;
    QString GewaehltesPasswort;

    // Shows the dialog modally with the names (sorted), the name equal to
    // `loginName` (without regard to case) preselected. True on OK; the out
    // values are those stored by OK (empty after cancel).
    static bool Execute(const QStringList& loginNames, QString& password, QString& loginName,
                        bool userNameIsPassword);

private:
    void updateOk();
    void nameChosen();
    void okClicked();
};
