#pragma once
#include "core/globals.h"
// The login of the main program, as the program block and the main window
// run it with the modules of the users-and-rights subsystem:
//
//   TAnmeldung a(appGuard, dataAppGuard, dataUser, dataAdmin);
//   a._Sicherheit_Anwenden(TAppGuardSicherheit::Lesen(Ini_Datei));
//   if (!a._AppGuard_Daten_Laden())            -> no login, program ends
//   dataUser->_Rechte_Gewaehren("Public");
//   switch (a._Anmelden(Param_User, Param_Passwort)) {
//   case Angemeldet:  if (!a._Anmeldewerte_Setzen()) -> no login;  // program-wide values,
//                     a._Datenbank_Neu_Verbinden(db); // run-time rights, stamp
//                     a._Admin_Modus_Nach_Anmeldung(Param_AdminPasswort); ...
//   default:          no login (the main window closes itself)
//   }
//
// and later the password change of the main menu (_Passwort_Aendern_Dialog).
#include <QObject>
#include <QPointer>
#include <QString>

#include "admin/rights/sicherheit.h"
#include "platform/db/database.h"

class TApplicationGuard;
class TdataAppGuard;
class T_dataUser;
class T_dataAdmin;


enum class TAnmeldeErgebnis {
    Angemeldet,        // silently or through the dialog
    Abgebrochen,       // the dialog was cancelled: no login, no message
    DreiFehlversuche,  // the third wrong password: message shown, no login
};

class TAnmeldung : public QObject {
    Q_OBJECT
public:
    // binds the rights component's OnLogInFailure to AppGuardLogInFailure
    TAnmeldung(TApplicationGuard* guard, TdataAppGuard* rechte, T_dataUser* user, T_dataAdmin* admin,
               QObject* owner = nullptr);

    // the failed dialog attempts (reset by _Anmelden)
    quint8 Anmeldeversuche = 0;

    // Gives the modules the installation's secrets: the built-in
    // administrator's name and password, the administrator-mode password and
    // the password of the users' database logins.
    void _Sicherheit_Anwenden(const TAppGuardSicherheit& s);
    const TAppGuardSicherheit& Sicherheit() const { return m_sicherheit; }

    // Reads the rights text and loads it into the rights component; on
    // failure the error box "Application-Guard-Daten konnten nicht
    // eingelesen werden!" and false.
    bool _AppGuard_Daten_Laden();
    // Stores the rights component's text when it was modified.
    void _AppGuard_Daten_Speichern();
    // the rights component's login-failure handler: counts, and stops the
    // dialog after the third failure
    void AppGuardLogInFailure(TApplicationGuard* Sender, bool& AContinue);

    // The silent login with /U and /P, else the login dialog; after three
    // wrong passwords the message "Sie haben 3 mal ein falsches Passwort
    // eingegeben.\r\nDas Programm wird beendet.".
    TAnmeldeErgebnis _Anmelden(const QString& ParamUser, const QString& ParamPasswort);

    // After the login: the rights component's initial user folder, the
    // program-wide login values (Aktueller_Anmeldename,
    // Aktuelles_Benutzerverzeichnis, Anwender_Nummer, Aktuelle_Benutzernummer,
    // Aktueller_Anwendername, Aktueller_Gruppenname), the user's fax and
    // e-mail settings, the run-time rights and the login stamp in USERDATEN.
    // False, with the problem shown and nothing set, when the user's number
    // cannot be read: the caller treats it as no login.
    bool _Anmeldewerte_Setzen();
    // true when the logged-in user may change the security settings (the
    // menu item "Sicherheitseinstellung")
    bool _Sicherheitseinstellung_Erlaubt() const;
    // the user's two interface languages: APPGUARD_USER, overridden by
    // USERDATEN when the user has a row there; "DE" by default
    void _Sprachen_Ermitteln(QString& Sprache1, QString& Sprache2);
    // Makes sure the user's database login exists, then reconnects the
    // connection under it ("user_name=" login name, "password=" the
    // database password of the settings, "lc_ctype=WIN1252", the role of the
    // settings when they name one); `datenbank`
    // keeps its database name unless one is given. Errors of the reconnect
    // reach the caller. With Alte = Keep the old login's attachment is only
    // detached by the connection's detachReplaced() (the program's start
    // calls it once its main window is painted); nothing runs on it.
    void _Datenbank_Neu_Verbinden(mv::db::Database* Datenbank, const QString& DatenbankName = QString(),
                                  mv::db::Database::OldAttachment Alte = mv::db::Database::OldAttachment::Detach);
    // on for the built-in administrator, else exactly when the /ADMINP value
    // is the administrator-mode password
    void _Admin_Modus_Nach_Anmeldung(const QString& ParamAdminPasswort);

    // The password change of the main menu with the new password given:
    // the user record and the rights text get its hash, and so does
    // APPGUARD_USER.KENNWORT of the user's login name.
    void _Passwort_Aendern(const QString& NeuesPasswort);
    // the same after the dialog TFChangePasswort (nothing on cancel)
    void _Passwort_Aendern_Dialog();

private:
    QPointer<TApplicationGuard> m_guard;
    QPointer<TdataAppGuard> m_rechte;
    QPointer<T_dataUser> m_user;
    QPointer<T_dataAdmin> m_admin;
    TAppGuardSicherheit m_sicherheit = TAppGuardSicherheit::Standard();
};
