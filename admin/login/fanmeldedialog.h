#pragma once
// TFAnmeldedialog: the login before the program reaches its database, on a
// workstation of a server installation whose settings hold no database
// administrator's password: the user types his login name and password;
// the program attaches with the user's own database login and checks the
// password against the users of the rights text afterwards. A failed
// attempt shows the dialog again with its notice in red.
//
// "OK" closes with OK when both fields hold text (the name trimmed).
#include "platform/vcl/form.h"

class QLabel;
class QLineEdit;
class QPushButton;

class TFAnmeldedialog : public mv::vcl::Form {
    Q_OBJECT
public:
    explicit TFAnmeldedialog(QWidget* owner = nullptr);

    QLabel* lblBenutzername;
    QLineEdit* edBenutzername;
    QLabel* lblKennwort;
    QLineEdit* edKennwort;
    // why the previous attempt failed (hidden when empty)
    QLabel* lblHinweis;
    QPushButton* btOk;
    QPushButton* btAbbruch;

    // Shows the dialog modally with the name given and the notice; true on
    // OK with the typed name (trimmed) and password, false when cancelled.
    static bool Execute(const QString& Hinweis, QString& Name, QString& Kennwort);

private:
    void updateOk();
    void okClicked();
    QString m_name, m_kennwort;
};
