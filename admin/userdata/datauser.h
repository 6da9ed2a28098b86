#pragma once
// T_dataUser: the user data module of the main program (one instance). It
// reads and writes the user's row of USERDATEN (personal settings, login and
// logout stamps), writes the login log ANMELDEPROTOKOLL with its
// double-login mark, creates database logins for new users and grants the
// database privileges every login needs.
//
// Rows are found by USERNAME, the login name of the rights user; the
// readers compare trimmed and upper-cased, adding and renaming compare
// exactly. Every routine runs in the module's transaction IBTransExec on the
// main connection of _dataGlobal and reports its own errors; none raises.
//
// Database logins: with an embedded database (a file path) the engine takes
// the user name of the connection as given and checks no password, so
// there is nothing to create. On a server the user must exist in the
// server's user database: _IBUser_Anlegen creates it (procedure
// USER_ADDIBUSER), _IBLogin_Pruefen tries it and creates it when allowed.
#include <QObject>
#include <QString>
#include <functional>

#include "core/data/ergebnis.h"

namespace mv::db {
class Query;
class StoredProcedure;
class Transaction;
}

class T_dataUser : public QObject {
    Q_OBJECT
public:
    explicit T_dataUser(QObject* owner = nullptr);
    ~T_dataUser() override;

    // --- values kept for other modules ---------------------------------------------
    int UserNummer = 0;        // USERDATEN.NUMMER of the logged-in user
    double EKLimit = 0;
    QString TelFaxPrefix, FaxTyp, FaxDrucker, FaxParam, EMailPgm;
    QString Name, Telefon, Fax, EMail;
    // Haupt.ini [Haupt] "IBUser-Automatic" is "Ja": missing database logins
    // are created at the login (set by the main window)
    bool IBUser_Automatic = false;

    // --- readers (user name compared trimmed and upper-cased) --------------------------
    // Each answers Fehler ("Für den Anwender "…" konnte(n) … nicht ermittelt
    // werden." and the database's text) when the read fails; the values
    // then keep their defaults, which the caller must not take as read.
    // The flags: false when there is no such user.
    TErgebnis<int> _User_GetUserNummer(const QString& User);
    TErgebnis<> _User_GetNewsFlashEinstellung(const QString& User, QString& Flag);
    TErgebnis<bool> _User_GetAufgabenTimerEinstellung(const QString& User, int& Intervall, bool& Ton);
    TErgebnis<double> _User_GetEKLimitEinstellung(const QString& User);
    TErgebnis<bool> _User_GetFaxEMailEinstellung(const QString& User);
    TErgebnis<bool> _User_GetUserKomEinstellung(const QString& User);
    TErgebnis<bool> _User_GetSpracheFremd(const QString& User, QString& Sprache1, QString& Sprache2);
    TErgebnis<bool> _User_GetEDIStatusInfoAnzeige(const QString& User);
    TErgebnis<bool> _User_GetAuswertungOffeneAuftraege(const QString& User);

    // the same readers under the names the start-up code uses
    TErgebnis<int> _User_Nummer_Lesen(const QString& User) { return _User_GetUserNummer(User); }
    TErgebnis<bool> _User_FaxEMail_Lesen(const QString& User) { return _User_GetFaxEMailEinstellung(User); }
    TErgebnis<bool> _User_Fremdsprachen_Lesen(const QString& User, QString& S1, QString& S2)
    {
        return _User_GetSpracheFremd(User, S1, S2);
    }

    // --- rows ------------------------------------------------------------------------------
    // Each answers Fehler with what failed ("Der Benutzer … konnte nicht in
    // die Tabelle "Userdaten" eingetragen werden!", "Der Mitarbeiter "…"
    // konnte in der Tabelle "Userdaten" nicht geändert werden!", "Die
    // Anwenderdaten zu UserNr "…" konnten nicht ermittelt werden.").
    // appends a row unless one with exactly that USERNAME exists
    TErgebnis<> _Userdaten_User_Add(int AppGuardNummer, const QString& User, const QString& Name);
    // renames the row with exactly the old name; true when found and stored
    TErgebnis<bool> _Userdaten_User_Change(const QString& Alt, const QString& Neu);
    // true when the row is there (the values filled)
    TErgebnis<bool> _Userdaten_Get_Data(int Nummer, QString& Name, QString& User, QString& Fax, QString& Telefon,
                                        QString& EMail);
    // the NAME of the row ("" when there is none)
    TErgebnis<QString> _Userdaten_Get_Name(int Nummer);

    // --- login and logout ------------------------------------------------------------------
    // the login stamp for the user name (upper-cased)
    TErgebnis<> _Userdaten_User_Anmelden(const QString& User);
    TErgebnis<bool> _Userdaten_Eingeloggt_Setzen(const QString& User);
    // the logout stamp; Fehler ("Der Anwender "…" konnte nicht ordnungsgemäß
    // ausgeloggt werden.") also when the user has no row
    TErgebnis<> _User_AusLoggen(const QString& User);
    // 0 login, 1 logout: one row for the program-wide login name; a login
    // gets DOPPELTE_ANMELDUNG "J" when the user's newest row is a login from
    // another computer
    void _User_Anmeldeprotokoll_Schreiben(int Art);

    // --- database logins and privileges ------------------------------------------------
    // done when the login is there; Fehler ("Fehler beim Anlegen des
    // Interbase-Benutzers …") when the procedure failed or refused a name
    // already there, Abgebrochen for another refusal of the procedure
    TErgebnis<> _IBUser_Anlegen(const QString& Server, const QString& User, const QString& Passwort);
    // makes sure the user's database login works (see above); Abgelehnt
    // with "Der Interbase-Login für … ist fehlgeschlagen. …" when it does
    // not (the program goes on without database events)
    TErgebnis<> _IBLogin_Pruefen(const QString& User, const QString& Passwort);
    // grants PUBLIC what the program needs on every object of the schema
    // that lacks it: select, insert, update and delete on tables and views,
    // execute on procedures, usage of generators. What can be granted is
    // kept when a grant fails; the answer is then Fehler with one line for
    // each kind that failed ("Probleme beim Ermitteln der Rechte (Grants on
    // Tables)." or "Probleme beim Gewähren der Rechte für Tabelle NAME")
    // and the database's text of the last failure. A grantee that is no
    // plain name is refused: Abgebrochen, nothing granted.
    TErgebnis<> _Rechte_Gewaehren(const QString& Grantee);
    TErgebnis<> _Rechte_Public_Gewaehren(const QString& Grantee) { return _Rechte_Gewaehren(Grantee); }
    // The grants of PUBLIC once per state of the schema: a database build,
    // upgrade or demo data writes a row into UPDATEPROTOKOLL, and a check
    // whose grants all succeeded writes one of its own after it. Checked:
    // the newest row is such a check (false also on any error, e.g. a login
    // that may not read the table yet; nothing is reported).
    bool _Rechte_Geprueft();
    // grants PUBLIC what is missing (_Rechte_Gewaehren) unless checked, and
    // marks the check when every grant succeeded; needs the database's
    // administrator or owner; a failing grant answers as _Rechte_Gewaehren
    // and leaves the check unmarked
    TErgebnis<> _Rechte_Public_Sichern();

    // --- components ------------------------------------------------------------------------
    mv::db::Transaction* IBTransExec;
    mv::db::Query* IBDS_UserDaten;
    mv::db::Query* IBDS_Logout;
    mv::db::Query* qryAnmeldeprotokoll;
    mv::db::Query* qryLetzteAnmeldung;
    mv::db::Query* qryLesen;
    mv::db::StoredProcedure* spUserdatenNextNummer;
    mv::db::StoredProcedure* spUserAddIbUser;

private:
    void datenbankSetzen();
    // opens the reader with the columns for the user; Fehler (text and the
    // database's message) on a database error
    TErgebnis<> lesen(const QString& spalten, const QString& user, const QString& text,
                      const QString& parameter = QStringLiteral("USERNAME"));
    void userZeileOeffnen(const QString& bedingung, const QString& parameter, const QVariant& wert);
    // changes the Userdaten row of `User` (found by `bedingung` with
    // :USERNAME = `wert`) by `aendern`; false when there is none, Fehler on
    // an error
    TErgebnis<bool> userZeileAendern(const QString& bedingung, const QString& User, const QString& wert,
                          const std::function<void()>& aendern);
};

// the one instance; created and freed by the program block
inline T_dataUser* _dataUser = nullptr;
