/*
 * Runs a user's login, from the stored user data to the program-wide values of the session. It
 * works through the guard, the rights data, the user data and the admin module, and steps whose
 * module is null are left out. The security settings have to be applied before a database
 * reconnect, which takes its password and connection parameters from them. The session values have
 * to be set before the languages are determined, because that lookup reads the user number and
 * login name from the globals.
 */
#include "admin/login/anmeldung.h"

#include "admin/login/dataadmin.h"
#include "admin/login/fchangepasswort.h"
#include "admin/rights/appguard.h"
#include "admin/rights/dataappguard.h"
#include "admin/rights/rechtetext.h"
#include "admin/userdata/datauser.h"
#include "core/globals.h"
#include "core/forms/ergebnisanzeige.h"
#include "platform/db/database.h"
#include "platform/vcl/messages.h"

TAnmeldung::TAnmeldung(TApplicationGuard* guard, TdataAppGuard* rechte, T_dataUser* user, T_dataAdmin* admin,
                       QObject* owner)
    : QObject(owner), m_guard(guard), m_rechte(rechte), m_user(user), m_admin(admin)
{
    // The handler captures this object, so it must stay alive as long as the guard can report a
    // failed login.
    if (m_guard)
        m_guard->OnLogInFailure = [this](TApplicationGuard* s, bool& weiter) { AppGuardLogInFailure(s, weiter); };
}

void TAnmeldung::_Sicherheit_Anwenden(const TAppGuardSicherheit& s)
{
    // The copy is kept because _Datenbank_Neu_Verbinden needs it later, after the caller's
    // settings may be gone.
    m_sicherheit = s;
    if (m_guard) {
        m_guard->AdminName = s.AdminName;
        m_guard->AdminPassword = s.AdminKennwort;
    }
    if (m_admin)
        m_admin->_Admin_Passwort_Setzen(s.AdminModusKennwort);
}

bool TAnmeldung::_AppGuard_Daten_Laden()
{
    bool ok = false;
    if (m_guard && m_rechte) {
        const TErgebnis<QString> text = m_rechte->_ApplicationGuard_Daten_Lesen();
        _Ergebnis_Zeigen(text, QStringLiteral("dataAppGuard._ApplicationGuard_Daten_Lesen"));
        // The && stops at a failed read, so the text is dereferenced only when there is one. A
        // null guard, a failed read and unusable text all end in the same message and false.
        ok = text && m_guard->CustomData()->LoadFromText(*text);
    }
    if (!ok)
        mv::vcl::messageDlg(QStringLiteral("Application-Guard-Daten konnten nicht eingelesen werden!"),
                            mv::vcl::MsgType::Error, mv::vcl::mbOK);
    return ok;
}

void TAnmeldung::_AppGuard_Daten_Speichern()
{
    // Without a change in the guard's data nothing is written, so calling this repeatedly costs no
    // database access.
    if (!m_guard || !m_rechte || !m_guard->CustomData()->Modified())
        return;
    QStringList zeilen;
    m_guard->CustomData()->SaveToList(zeilen);
    _Ergebnis_Zeigen(m_rechte->_ApplicationGuard_Daten_Schreiben(_AppGuard_Text(zeilen)),
                     QStringLiteral("dataAppGuard._ApplicationGuard_Daten_Schreiben"));
}

void TAnmeldung::AppGuardLogInFailure(TApplicationGuard*, bool& AContinue)
{
    ++Anmeldeversuche;
    // The third failure ends the attempts: counts 1 and 2 leave AContinue as the guard passed it,
    // count 3 sets it to false.
    if (Anmeldeversuche > 2)
        AContinue = false;
}

TAnmeldeErgebnis TAnmeldung::_Anmelden(const QString& ParamUser, const QString& ParamPasswort)
{
    // The count belongs to one call; a value left from an earlier login would use up attempts of
    // this one.
    Anmeldeversuche = 0;
    if (!m_guard)
        return TAnmeldeErgebnis::Abgebrochen;
    // The passed credentials are tried first, and the dialog appears only if they are refused.
    if (m_guard->Users()->LogIn(ParamPasswort, ParamUser))
        return TAnmeldeErgebnis::Angemeldet;
    if (!m_guard->Users()->LogInDialog())
        return TAnmeldeErgebnis::Abgebrochen;
    // Reached only when the dialog returned true; a false result counts as cancelled whatever the
    // number of failures. The logout comes before the message, so no user stays logged in while it
    // is open.
    if (Anmeldeversuche >= 3) {
        m_guard->Users()->LogOut();
        mv::vcl::messageDlg(QStringLiteral("Sie haben 3 mal ein falsches Passwort eingegeben.\r\nDas Programm wird beendet."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return TAnmeldeErgebnis::DreiFehlversuche;
    }
    return TAnmeldeErgebnis::Angemeldet;
}

bool TAnmeldung::_Sicherheitseinstellung_Erlaubt() const
{
    return m_guard && m_guard->User()->LoggedIn && m_guard->User()->ProgrammAendern;
}

bool TAnmeldung::_Anmeldewerte_Setzen()
{
    if (!m_guard)
        return false;
    const TApplicationGuardUser* u = m_guard->User();
    // the user's number first: without it the login stops before any
    // program-wide value is set (bookings would carry user 0)
    int benutzernummer = 0;
    if (m_user) {
        const TErgebnis<int> nummer = m_user->_User_GetUserNummer(u->LoginName);
        // This is the only failed lookup that makes the method return false; errors in the later
        // steps are shown and the login goes on.
        if (!_Ergebnis_Zeigen(nummer, QStringLiteral("_User_GetUserNummer")))
            return false;
        benutzernummer = *nummer;
    }
    m_guard->InitialUserWorkDir = Programm_Verzeichnis + QStringLiteral("User");
    Aktuelles_Benutzerverzeichnis = u->WorkDir;
    Aktueller_Anmeldename = u->LoginName;
    if (m_user) {
        Aktuelle_Benutzernummer = benutzernummer;
        _Ergebnis_Zeigen(m_user->_User_GetFaxEMailEinstellung(Aktueller_Anmeldename),
                         QStringLiteral("_User_GetFaxEMailEinstellung"));
    }
    Anwender_Nummer = u->UserNr;
    Aktueller_Anwendername = u->Name;
    Aktueller_Gruppenname = m_guard->Users()->GetGroupName(u->GroupNr);
    if (m_rechte)
        m_rechte->_Laufzeit_Rechte_Laden();
    if (m_user)
        _Ergebnis_Zeigen(m_user->_Userdaten_User_Anmelden(Aktueller_Anmeldename), QStringLiteral("_Userdaten_User_Change"));
    return true;
}

void TAnmeldung::_Sprachen_Ermitteln(QString& Sprache1, QString& Sprache2)
{
    // DE stays in both languages if neither source has an entry. The user data is asked last and
    // therefore overrides the rights data: with EN/FR there and IT/DE here, the result is IT/DE.
    Sprache1 = QStringLiteral("DE");
    Sprache2 = QStringLiteral("DE");
    QString a, b;
    if (m_rechte) {
        const TErgebnis<bool> gefunden = m_rechte->_User_GetSpracheFremd(Anwender_Nummer, a, b);
        if (_Ergebnis_Zeigen(gefunden, QStringLiteral("dataAppGuard._User_GetSpracheFremd")) && *gefunden) {
            Sprache1 = a;
            Sprache2 = b;
        }
    }
    if (m_user) {
        const TErgebnis<bool> gefunden = m_user->_User_GetSpracheFremd(Aktueller_Anmeldename, a, b);
        if (!_Ergebnis_Zeigen(gefunden, QStringLiteral("_User_GetSpracheFremd")) || !*gefunden)
            return;
        Sprache1 = a;
        Sprache2 = b;
    }
}

void TAnmeldung::_Datenbank_Neu_Verbinden(mv::db::Database* Datenbank, const QString& DatenbankName,
                                          mv::db::Database::OldAttachment Alte)
{
    if (!Datenbank || !m_guard)
        return;
    const QString login = m_guard->User()->LoginName;
    // The check gets the same password source as the reconnect below, and has to come first
    // because that connection is made under this login. A failure is shown but doesn't stop the
    // reconnect.
    if (m_user)
        _Ergebnis_Zeigen(m_user->_IBLogin_Pruefen(login, m_sicherheit.DB_Benutzer_Passwort),
                         QStringLiteral("_IBUser_Anlegen"));
    // the new login is attached before the old connection ends: the engine
    // keeps an embedded database open across the change
    Datenbank->reconnect(m_sicherheit.Anmeldeparameter(login), DatenbankName, Alte);
}

void TAnmeldung::_Admin_Modus_Nach_Anmeldung(const QString& ParamAdminPasswort)
{
    if (!m_admin || !m_guard)
        return;
    if (m_guard->User()->IsAdministrator)
        m_admin->_Admin_Modus_Setzen(true);
    else
        m_admin->_Admin_Modus_Setzen(!ParamAdminPasswort.trimmed().isEmpty()
                                     && m_admin->_Admin_Passwort_Pruefen(ParamAdminPasswort));
}

void TAnmeldung::_Passwort_Aendern(const QString& NeuesPasswort)
{
    if (!m_guard)
        return;
    TApplicationGuardUser* u = m_guard->User();
    u->SetPassword(NeuesPasswort);
    _AppGuard_Daten_Speichern();
    // The password is read back from the user after SetPassword, so the rights data receives it in
    // the form the guard holds. Administrators are left out of this second write.
    if (m_rechte && !u->IsAdministrator)
        _Ergebnis_Zeigen(m_rechte->_Passwort_Aendern(u->LoginName, u->Password),
                         QStringLiteral("TdataAppGuard._Passwort_Aendern"));
}

void TAnmeldung::_Passwort_Aendern_Dialog()
{
    auto* dlg = mv::vcl::createForm<TFChangePasswort>();
    const bool ok = dlg->showModal() == mv::vcl::mrOk;
    // The password is copied out before free(), since the dialog's fields can't be read
    // afterwards.
    const QString neu = dlg->NeuesPasswort;
    dlg->free();
    if (ok)
        _Passwort_Aendern(neu);
}
