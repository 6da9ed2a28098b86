#pragma once
// T_dataAdmin: the administrator mode of the program, one program-wide flag
// that unlocks the administration area of the main menu and the
// administrator-only parts of windows. It is switched in the dialog TFAdmin
// behind the administrator-mode password and set once at login.
//
// The password comes from the installation's settings (Haupt.ini
// [SICHERHEIT] ADMINMODUS_KENNWORT, see admin/rights/sicherheit.h); it is
// compared trimmed and without regard to case and never shown.
#include <QObject>
#include <QPointer>
#include <QString>

class QAction;
class QLabel;

class T_dataAdmin : public QObject {
    Q_OBJECT
public:
    explicit T_dataAdmin(QObject* owner = nullptr);

    // the mode; other windows read it directly
    bool Admin_Modus = false;

    // the stored form of the password (a hash, or the password itself)
    void _Admin_Passwort_Setzen(const QString& gespeichert) { m_passwort = gespeichert; }
    // true when the text, trimmed, is the password (case not counted)
    bool _Admin_Passwort_Pruefen(const QString& eingabe) const;

    // sets the mode; the status label shows "Admin !" while it is on and the
    // administration menu is enabled exactly while it is on
    void _Admin_Modus_Setzen(bool an);
    // shows the administrator dialog modally
    void _Admin_Dialog();

    // elements of the main window that follow the mode (set by it)
    QPointer<QLabel> lStatusAdmin;
    QPointer<QAction> mnuAdminbereich;

private:
    QString m_passwort;
};

// the one instance; created and freed by the program block
inline T_dataAdmin* _dataAdmin = nullptr;
