/*
 * Reads and changes the users, groups and component rights in the APPGUARD tables. Statements run
 * as Befehl objects in the one transaction m_ta, mostly as a lambda handed to
 * _Transaktion_Ausfuehren, and a failure there is passed on to the caller with the operation's
 * message. Input that breaks a rule comes back as Abgelehnt instead; rules that need a query set a
 * flag inside the lambda, which is evaluated after the transaction. The follow-up work for user
 * data and database logins sits in methods of its own, and for a new user it needs the row to be
 * saved already.
 */
#include "admin/rights/rechteverwaltung.h"

#include <QSet>

#include "admin/rights/kennwort.h"
#include "admin/rights/sicherheit.h"
#include "admin/userdata/datauser.h"
#include "core/data/dataglobal.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "core/data/transaktionsabschluss.h"

namespace {

// the built-in administrator's user number
constexpr int kEingebauterAdministrator = -2;

// one statement with bound values in the service's transaction
struct Befehl {
    mv::db::Statement s;
    Befehl(mv::db::Database* db, mv::db::Transaction* t, const QString& sql) : s(db, t)
    {
        s.setObjectName(QStringLiteral("sql_AppGuard"));
        s.setSql(sql);
    }
    // Returns the object itself so that bindings chain and end in the call that runs them, as in
    // i("NUMMER", neu)("GRUPPEN_NAME", name).ausfuehren().
    Befehl& operator()(const char* name, const QVariant& wert)
    {
        s.paramByName(QLatin1String(name)).setValue(wert);
        return *this;
    }
    // runs it; true when a select found a row
    bool ausfuehren()
    {
        s.execQuery();
        // The result tells something for a select only; callers that write ignore it and look at
        // rowsAffected() where the effect matters.
        return !s.eof();
    }
    QString text(const char* feld) const { return s.fieldByName(QLatin1String(feld)).asString(); }
    int zahl(const char* feld) const { return s.fieldByName(QLatin1String(feld)).asInteger(); }
};

// Gives an empty QVariant for 0 and below, so a user without a personnel number is not bound to
// the number 0; 17 stays 17.
QVariant oderNull(int wert)
{
    return wert > 0 ? QVariant(wert) : QVariant();
}

// a value of the rights text may not hold its separator
bool mitTrenner(const QString& s)
{
    return s.contains(QLatin1Char('~'));
}

const QString kTrennerMeldung =
    QStringLiteral("Das Zeichen \"~\" ist in Namen, Anrede und Arbeitsverzeichnis nicht erlaubt.");

} // namespace

// db may be null: db() then falls back to the main database. The transaction gets its database
// there too, not here.
TAppGuardVerwaltung::TAppGuardVerwaltung(QObject* owner, mv::db::Database* db) : QObject(owner), m_db(db)
{
    setObjectName(QStringLiteral("AppGuardVerwaltung"));
    m_ta = new mv::db::Transaction(this);
    m_ta->setObjectName(QStringLiteral("IBTransExec"));
    // Read committed with rec_version sees the last committed state of a row even while another
    // transaction is changing it; nowait reports a lock conflict at once instead of blocking the
    // window.
    m_ta->setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
}

TAppGuardVerwaltung::~TAppGuardVerwaltung()
{
    // The transaction has to be finished in this body: it is a child of this object and is
    // destroyed afterwards, by the QObject destructor.
    transaktionAbschliessen(m_ta);
}

mv::db::Database* TAppGuardVerwaltung::db() const
{
    // The database given to the constructor wins over the main database. The choice is made anew
    // on each call, and the transaction is bound to the result before anything is run with it.
    mv::db::Database* d = m_db ? m_db : (_dataGlobal ? _dataGlobal->hauptDatenbank() : nullptr);
    if (!d)
        throw mv::db::Error(QStringLiteral("Keine Datenbank"));
    m_ta->setDefaultDatabase(d);
    return d;
}

mv::db::Transaction* TAppGuardVerwaltung::transaktion()
{
    // a transaction without its database cannot start
    db();
    return m_ta;
}

// --- the logged-in user -----------------------------------------------------------------------

TErgebnis<bool> TAppGuardVerwaltung::flag(const QString& Spalte)
{
    // The built-in administrator is answered before any query, so both rights hold for that number
    // whether or not a row exists for it.
    if (Anwender_Nummer == kEingebauterAdministrator)
        return true;
    bool ergebnis = false;
    const TErgebnis<> r = _Transaktion_Ausfuehren(transaktion(), QStringLiteral("Fehler beim Ermitteln der Rechte des Anwenders."), [&] {
                        // the column is one of two names of this file
                        Befehl b(db(), m_ta, QStringLiteral("select ") + Spalte
                                                  + QStringLiteral(" as F from APPGUARD_USER where NUMMER = :NUMMER"));
                        b("NUMMER", Anwender_Nummer);
                        // Only a "J", trimmed and in any case, grants the right. A missing row or
                        // any other text leaves the answer at false.
                        if (b.ausfuehren() && b.text("F").trimmed().toUpper() == QLatin1String("J"))
                            ergebnis = true;
                    });
    if (!r)
        return r;
    return ergebnis;
}

TErgebnis<bool> TAppGuardVerwaltung::_Darf_Anwender_Aendern()
{
    return flag(QStringLiteral("AG_USER_AENDERN"));
}

TErgebnis<bool> TAppGuardVerwaltung::_Darf_Sicherheit_Aendern()
{
    return flag(QStringLiteral("AG_PROGRAM_AENDERN"));
}

// --- groups -------------------------------------------------------------------------------------

TErgebnis<QList<TAppGuardGruppe>> TAppGuardVerwaltung::_Gruppen()
{
    QList<TAppGuardGruppe> l;
    const TErgebnis<> r = _Transaktion_Ausfuehren(transaktion(), QStringLiteral("Problem beim Öffnen der Tabelle Gruppen."), [&] {
                        Befehl b(db(), m_ta,
                                 QStringLiteral("select g.NUMMER, g.GRUPPEN_NAME, g.GRUPPEN_DEFAULT from "
                                                "APPGUARD_GRUPPEN g order by g.GRUPPEN_NAME, g.NUMMER"));
                        // The return value of ausfuehren() is not needed here because the loop
                        // tests eof() itself; an empty table simply gives an empty list.
                        for (b.ausfuehren(); !b.s.eof(); b.s.next())
                            l.append({b.zahl("NUMMER"), b.text("GRUPPEN_NAME"), b.text("GRUPPEN_DEFAULT")});
                    });
    if (!r)
        return r;
    return l;
}

// Keeps the order of _Gruppen, by name and then by number, and passes its failure on unchanged.
TErgebnis<QStringList> TAppGuardVerwaltung::_Gruppennamen()
{
    const TErgebnis<QList<TAppGuardGruppe>> gruppen = _Gruppen();
    if (!gruppen)
        return gruppen;
    QStringList l;
    for (const TAppGuardGruppe& g : *gruppen)
        l << g.Name;
    return l;
}

TErgebnis<int> TAppGuardVerwaltung::_Default_Gruppe()
{
    const TErgebnis<QList<TAppGuardGruppe>> gruppen = _Gruppen();
    if (!gruppen)
        return gruppen;
    // Two passes over the name-sorted list: the first group marked "J" wins, and only when there
    // is none the first one marked "N". With A (N), B (J) and C (J) the result is B; without any
    // "J" it is A. When neither mark occurs the result is 0, which _Gruppe_Loeschen takes as no
    // default group.
    for (const QString& art : {QStringLiteral("J"), QStringLiteral("N")})
        for (const TAppGuardGruppe& g : *gruppen)
            if (g.Default.trimmed().toUpper() == art)
                return g.Nummer;
    return 0;
}

bool TAppGuardVerwaltung::_Ist_Feste_Gruppe(const QString& Name)
{
    // The leading blank is part of the fixed name, so the name must be passed as stored, not
    // trimmed. "Default" without the blank does not match, and as _Gruppe_Speichern trims its
    // input, no name it writes can become the fixed one.
    return Name.toUpper() == QLatin1String(" DEFAULT");
}

TErgebnis<int> TAppGuardVerwaltung::_Gruppe_Speichern(int Nummer, const QString& Name)
{
    const QString name = Name.trimmed();
    if (name.isEmpty())
        return TErgebnis<>::Abgelehnt(AppGuard_Gruppe_Leer);
    if (mitTrenner(name))
        return TErgebnis<>::Abgelehnt(kTrennerMeldung);
    int ergebnis = 0;
    // A return inside the lambda ends only the lambda, so both refusals are noted here and turned
    // into results after the transaction. The database failure is tested first, since the flags
    // say nothing then.
    bool vergeben = false, fest = false;
    const TErgebnis<> r = _Transaktion_Ausfuehren(transaktion(), QStringLiteral("Problem beim Speichern der Gruppe."), [&] {
                        // Only a stored group can be the fixed one; a number of 0 or below means a
                        // new group and skips this check.
                        if (Nummer > 0) {
                            Befehl alt(db(), m_ta,
                                       QStringLiteral("select GRUPPEN_NAME from APPGUARD_GRUPPEN where NUMMER = :NUMMER"));
                            alt("NUMMER", Nummer);
                            if (alt.ausfuehren() && _Ist_Feste_Gruppe(alt.text("GRUPPEN_NAME"))) {
                                fest = true;
                                return;
                            }
                        }
                        // the name is checked on every save, the row itself excepted
                        Befehl b(db(), m_ta,
                                 QStringLiteral("select g.NUMMER from APPGUARD_GRUPPEN g where "
                                                "Upper(Trim(g.GRUPPEN_NAME)) = Upper(Trim(:NAME_GRUPPE)) "
                                                "and g.NUMMER <> :NUMMER"));
                        // Case and outer blanks do not count in the comparison: "lager" collides
                        // with a stored "LAGER ". Leaving out the own number lets group 5 be saved
                        // again under its unchanged name.
                        b("NAME_GRUPPE", name)("NUMMER", Nummer);
                        if (b.ausfuehren()) {
                            vergeben = true;
                            return;
                        }
                        if (Nummer <= 0) {
                            // The number is drawn after the name check, so a refused name uses up
                            // none.
                            const int neu = datenzugriff::naechsteNummer(transaktion(), QStringLiteral("APPGUARD_GRUPPEN_NEXTNUMMER"));
                            Befehl i(db(), m_ta,
                                     QStringLiteral("insert into APPGUARD_GRUPPEN (NUMMER, GRUPPEN_NAME, GRUPPEN_DEFAULT) "
                                                    "values (:NUMMER, :GRUPPEN_NAME, 'N')"));
                            i("NUMMER", neu)("GRUPPEN_NAME", name).ausfuehren();
                            ergebnis = neu;
                        } else {
                            Befehl u(db(), m_ta,
                                     QStringLiteral("update APPGUARD_GRUPPEN set GRUPPEN_NAME = :GRUPPEN_NAME "
                                                    "where NUMMER = :NUMMER"));
                            u("GRUPPEN_NAME", name)("NUMMER", Nummer).ausfuehren();
                            // An update that meets no row means the group no longer exists; the
                            // caller then gets 0 instead of the number.
                            ergebnis = u.s.rowsAffected() > 0 ? Nummer : 0;
                        }
                    });
    if (!r)
        return r;
    if (fest)
        return TErgebnis<>::Abgelehnt(AppGuard_Feste_Gruppe);
    if (vergeben)
        return TErgebnis<>::Abgelehnt(AppGuard_Gruppe_Vergeben);
    return ergebnis;
}

TErgebnis<> TAppGuardVerwaltung::_Gruppe_Loeschen(int Nummer)
{
    // the groups could not be read: nothing is deleted
    const TErgebnis<QList<TAppGuardGruppe>> gruppen = _Gruppen();
    if (!gruppen)
        return gruppen;
    QString name;
    // An unknown number leaves the name empty. That does not count as the fixed group, and the
    // later delete then meets no row.
    for (const TAppGuardGruppe& g : *gruppen)
        if (g.Nummer == Nummer)
            name = g.Name;
    if (_Ist_Feste_Gruppe(name))
        return TErgebnis<>::Abgelehnt(AppGuard_Feste_Gruppe);
    // the users go to the default group; when that is the group itself they
    // would lose their group: refused
    const TErgebnis<int> standard = _Default_Gruppe();
    if (!standard)
        return standard;
    const int ziel = *standard;
    // With group 3 as default, deleting group 7 moves its users to 3, while deleting 3 itself is
    // refused. The value 0 stands for no default group at all.
    if (ziel <= 0 || ziel == Nummer)
        return TErgebnis<>::Abgelehnt(AppGuard_Keine_Default_Gruppe);
    return _Transaktion_Ausfuehren(transaktion(), QStringLiteral("Problem beim Löschen der Gruppe"), [&] {
                               // Users are moved before the group goes, so none of them points to
                               // a deleted group in between. Both statements belong to the same
                               // transaction and must stay together.
                               Befehl u(db(), m_ta,
                                        QStringLiteral("update appguard_user set Gruppen_Nr =:GruppenNrNeu where "
                                                       "Gruppen_Nr =:GruppenNrAlt"));
                               u("GruppenNrNeu", ziel)("GruppenNrAlt", Nummer).ausfuehren();
                               Befehl d(db(), m_ta, QStringLiteral("delete from appguard_gruppen where nummer = :NUMMER"));
                               d("NUMMER", Nummer).ausfuehren();
                           });
}

// --- users ----------------------------------------------------------------------------------------

TErgebnis<QStringList> TAppGuardVerwaltung::_Anmeldenamen()
{
    QStringList l;
    // a lookup of the windows a start opens (the task list): inside the
    // start's shared reads; a transaction the caller runs is joined as ever
    mv::db::Transaction* t = transaktion();
    // The start mode depends on the state of the transaction at this moment: if it is already
    // active the call joins it, otherwise it begins as a read.
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        t, QStringLiteral("Problem beim Öffnen der Tabelle Anwender."),
        [&] {
            Befehl b(db(), m_ta, QStringLiteral("select NAME_ANMELDUNG from APPGUARD_USER order by NAME_ANMELDUNG"));
            // Rows with a blank login name are left out and the others are returned trimmed; the
            // order is the one the database gives the stored names.
            for (b.ausfuehren(); !b.s.eof(); b.s.next())
                if (!b.text("NAME_ANMELDUNG").trimmed().isEmpty())
                    l << b.text("NAME_ANMELDUNG").trimmed();
        },
        TransaktionsEnde::Festschreiben,
        t->active() ? TransaktionsBeginn::StartenOderBeitreten : TransaktionsBeginn::Lesen);
    if (!r)
        return r;
    return l;
}

TErgebnis<bool> TAppGuardVerwaltung::_Anwender_Lesen(int Nummer, TAppGuardAnwenderDaten& d)
{
    // False with no failure means that there is no such user. In that case d keeps what the caller
    // had in it, so its fields may be used only after true.
    bool gefunden = false;
    const TErgebnis<> r = _Transaktion_Ausfuehren(transaktion(), QStringLiteral("Problem beim Öffnen der Tabelle Anwender."), [&] {
                        Befehl b(db(), m_ta, QStringLiteral("select u.* from appguard_user u where u.Nummer = :iNummer"));
                        b("iNummer", Nummer);
                        if (!b.ausfuehren())
                            return;
                        gefunden = true;
                        d.Nummer = b.zahl("NUMMER");
                        d.NAME_ANREDE = b.text("NAME_ANREDE");
                        d.NAME_ANMELDUNG = b.text("NAME_ANMELDUNG");
                        // The password is never handed out, not even as the stored hash.
                        // _Anwender_Speichern takes an empty KENNWORT as "keep the password", so a
                        // record that is read, edited and saved keeps it; a hash left in here
                        // would be hashed a second time.
                        d.KENNWORT.clear();
                        d.GRUPPEN_NR = b.zahl("GRUPPEN_NR");
                        d.AG_PROGRAM_AENDERN = b.text("AG_PROGRAM_AENDERN").trimmed().toUpper() == QLatin1String("J");
                        d.AG_USER_AENDERN = b.text("AG_USER_AENDERN").trimmed().toUpper() == QLatin1String("J");
                        d.ARBEITSVERZEICHNIS = b.text("ARBEITSVERZEICHNIS");
                        d.PERSONAL_PERSNR = b.zahl("PERSONAL_PERSNR");
                        d.SPRACHE_FREMD_1 = b.text("SPRACHE_FREMD_1");
                        d.SPRACHE_FREMD_2 = b.text("SPRACHE_FREMD_2");
                    });
    if (!r)
        return r;
    return gefunden;
}

TErgebnis<int> TAppGuardVerwaltung::_Anwender_Speichern(const TAppGuardAnwenderDaten& d)
{
    // A number of 0 or below marks a new user. Only then is the password required, because for a
    // stored user a blank one means no change.
    const bool neu = d.Nummer <= 0;
    const QString anmeldung = d.NAME_ANMELDUNG.trimmed();
    if (d.NAME_ANREDE.trimmed().isEmpty() || anmeldung.isEmpty() || d.GRUPPEN_NR <= 0
        || (neu && d.KENNWORT.trimmed().isEmpty()))
        return TErgebnis<>::Abgelehnt(AppGuard_Anwender_Unvollstaendig);
    // "ß" is tested on the name as typed: upper-casing turns it into "SS"
    const QString gross = anmeldung.toUpper();
    // These are the capitals Ü, Ä and Ö. Testing the upper-cased name covers the small letters
    // too: "müller" becomes "MÜLLER" and is refused.
    for (const QChar c : {QChar(0x00DC), QChar(0x00C4), QChar(0x00D6)})
        if (gross.contains(c))
            return TErgebnis<>::Abgelehnt(AppGuard_Anmeldename_Falsch);
    // Both forms of the sharp s, small and capital, are tested, and "~" because the login name is
    // also a field of the rights text.
    if (anmeldung.contains(QChar(0x00DF)) || anmeldung.contains(QChar(0x1E9E)) || anmeldung.contains(QLatin1Char('~')))
        return TErgebnis<>::Abgelehnt(AppGuard_Anmeldename_Falsch);
    if (mitTrenner(d.NAME_ANREDE) || mitTrenner(d.ARBEITSVERZEICHNIS))
        return TErgebnis<>::Abgelehnt(kTrennerMeldung);
    int ergebnis = 0;
    bool vergeben = false;
    const TErgebnis<> r = _Transaktion_Ausfuehren(transaktion(), QStringLiteral("Problem beim Speichern des Anwenders."), [&] {
                        // the login name is checked on every save, the row itself excepted
                        Befehl b(db(), m_ta,
                                 QStringLiteral("select u.NUMMER from appguard_user u where "
                                                "Upper(Trim(u.name_anmeldung)) = Upper(Trim(:name_anmeldung)) "
                                                "and u.NUMMER <> :NUMMER"));
                        // For a stored user the own number keeps the row from colliding with
                        // itself, so saving without a new login name passes.
                        b("name_anmeldung", anmeldung)("NUMMER", d.Nummer);
                        if (b.ausfuehren()) {
                            vergeben = true;
                            return;
                        }
                        // Both forms of the update share this list, so they differ only in the
                        // password. A column added here also needs its place in the insert and its
                        // binding below.
                        const QString spalten = QStringLiteral(
                            "NAME_ANREDE = :NAME_ANREDE, NAME_ANMELDUNG = :NAME_ANMELDUNG, GRUPPEN_NR = :GRUPPEN_NR, "
                            "AG_PROGRAM_AENDERN = :AG_PROGRAM_AENDERN, AG_USER_AENDERN = :AG_USER_AENDERN, "
                            "ARBEITSVERZEICHNIS = :ARBEITSVERZEICHNIS, PERSONAL_PERSNR = :PERSONAL_PERSNR, "
                            "SPRACHE_FREMD_1 = :SPRACHE_FREMD_1, SPRACHE_FREMD_2 = :SPRACHE_FREMD_2");
                        int nummer = d.Nummer;
                        QString sql;
                        if (neu) {
                            // As with groups, the number is taken only after the name check has
                            // passed.
                            nummer = datenzugriff::naechsteNummer(transaktion(), QStringLiteral("APPGUARD_USER_NEXTNUMMER"));
                            sql = QStringLiteral(
                                "insert into APPGUARD_USER (NUMMER, NAME_ANREDE, NAME_ANMELDUNG, KENNWORT, GRUPPEN_NR, "
                                "AG_PROGRAM_AENDERN, AG_USER_AENDERN, ARBEITSVERZEICHNIS, PERSONAL_PERSNR, "
                                "SPRACHE_FREMD_1, SPRACHE_FREMD_2) values (:NUMMER, :NAME_ANREDE, :NAME_ANMELDUNG, "
                                ":KENNWORT, :GRUPPEN_NR, :AG_PROGRAM_AENDERN, :AG_USER_AENDERN, :ARBEITSVERZEICHNIS, "
                                ":PERSONAL_PERSNR, :SPRACHE_FREMD_1, :SPRACHE_FREMD_2)");
                        } else if (!d.KENNWORT.trimmed().isEmpty()) {
                            // The password column enters the update only when a new password was
                            // typed; the other form does not mention it, so the stored hash stays
                            // as it is.
                            sql = QStringLiteral("update APPGUARD_USER set ") + spalten
                                  + QStringLiteral(", KENNWORT = :KENNWORT where NUMMER = :NUMMER");
                        } else {
                            sql = QStringLiteral("update APPGUARD_USER set ") + spalten
                                  + QStringLiteral(" where NUMMER = :NUMMER");
                        }
                        Befehl w(db(), m_ta, sql);
                        // The parameters bound in this chain occur in all three statements, the
                        // insert and both updates. Flags are stored as "J" or "N", the form that
                        // _Anwender_Lesen and flag() compare with.
                        w("NUMMER", nummer)("NAME_ANREDE", d.NAME_ANREDE.trimmed())("NAME_ANMELDUNG", anmeldung)(
                            "GRUPPEN_NR", d.GRUPPEN_NR)("AG_PROGRAM_AENDERN", d.AG_PROGRAM_AENDERN ? "J" : "N")(
                            "AG_USER_AENDERN", d.AG_USER_AENDERN ? "J" : "N")("ARBEITSVERZEICHNIS",
                                                                              d.ARBEITSVERZEICHNIS.trimmed())(
                            "PERSONAL_PERSNR", oderNull(d.PERSONAL_PERSNR))("SPRACHE_FREMD_1", d.SPRACHE_FREMD_1)(
                            "SPRACHE_FREMD_2", d.SPRACHE_FREMD_2);
                        // This condition must match the choice of the statement above, since
                        // :KENNWORT exists only in the insert and in the update with a password.
                        // The hash is made from the trimmed password.
                        if (neu || !d.KENNWORT.trimmed().isEmpty())
                            w("KENNWORT", _Kennwort_Hash(d.KENNWORT.trimmed()));
                        w.ausfuehren();
                        // The "or" binds before the "?": a new user always yields its number, an
                        // update yields it only when a row was met, and otherwise the result is 0.
                        ergebnis = neu || w.s.rowsAffected() > 0 ? nummer : 0;
                    });
    if (!r)
        return r;
    if (vergeben)
        return TErgebnis<>::Abgelehnt(AppGuard_Anmeldename_Vergeben);
    return ergebnis;
}

TErgebnis<> TAppGuardVerwaltung::_Anwender_Neu_Nacharbeiten(int Nummer)
{
    // The user is read back from the table by number, so this may run only after
    // _Anwender_Speichern has stored the row.
    TAppGuardAnwenderDaten d;
    const TErgebnis<bool> da = _Anwender_Lesen(Nummer, d);
    if (!da)
        return da;
    // Without such a user, or without the user data module, there is nothing to follow up, and
    // that counts as success.
    if (!*da || !_dataUser)
        return {};
    const TErgebnis<> zeile = _dataUser->_Userdaten_User_Add(Nummer, d.NAME_ANMELDUNG, d.NAME_ANREDE);
    // the users' shared database password from the installation's settings
    const QString server = [&] {
        // The server is the part before the first colon: "srv01:D:\db\x.fdb" gives "srv01". The
        // test p > 1 keeps a drive letter from passing as a server, as "D:\db\x.fdb" has its colon
        // at index 1. For a local database the server is empty.
        const QString name = db()->databaseName();
        const qsizetype p = name.indexOf(QLatin1Char(':'));
        return mv::db::Database::isRemoteName(name) && p > 1 ? name.left(p) : QString();
    }();
    // the login is made also when the row failed; the row's failure comes first
    const TErgebnis<> login =
        _dataUser->_IBUser_Anlegen(server, d.NAME_ANMELDUNG, TAppGuardSicherheit::Lesen(Ini_Datei).DB_Benutzer_Passwort);
    return zeile ? login : zeile;
}

TErgebnis<bool> TAppGuardVerwaltung::_Anwender_Umbenannt_Nacharbeiten(const QString& Alt, const QString& Neu)
{
    // Without the user data module nothing is renamed; the answer is then false, not a failure.
    if (!_dataUser)
        return false;
    return _dataUser->_Userdaten_User_Change(Alt, Neu);
}

TErgebnis<QString> TAppGuardVerwaltung::_Anwender_Loeschen(int Nummer)
{
    // The row is read before it is deleted because its login name is needed afterwards to remove
    // the database login.
    TAppGuardAnwenderDaten d;
    // a user that cannot be read is not deleted
    const TErgebnis<bool> gelesen = _Anwender_Lesen(Nummer, d);
    if (!gelesen)
        return gelesen;
    const bool da = *gelesen;
    // The delete also runs when no such row was found; it then meets nothing, and the check below
    // ends the method with an empty note.
    if (const TErgebnis<> r = _Transaktion_Ausfuehren(transaktion(), QStringLiteral("Problem beim Löschen des Anwenders"), [&] {
            Befehl b(db(), m_ta, QStringLiteral("delete from appguard_user where nummer = :NUMMER"));
            b("NUMMER", Nummer).ausfuehren();
        });
        !r)
        return r;
    // an embedded database has no logins of its own; on a server the
    // deleted user's login goes too
    if (!da || !mv::db::Database::isRemoteName(db()->databaseName()) || d.NAME_ANMELDUNG.trimmed().isEmpty())
        return QString();
    // The login is removed in a second call after the delete has gone through, so trouble with the
    // procedure is reported without turning the deletion into a failure.
    int code = 0;
    const TErgebnis<> login = _Transaktion_Ausfuehren(transaktion(), QStringLiteral("Der Datenbank-Benutzer konnte nicht entfernt werden."), [&] {
        mv::db::StoredProcedure sp(db(), m_ta, QStringLiteral("USER_DROPIBUSER"));
        sp.paramByName(QStringLiteral("USER_NAME")).setAsString(d.NAME_ANMELDUNG.trimmed());
        sp.execProc();
        code = sp.paramByName(QStringLiteral("EXITCODE")).asInteger();
    });
    // the user is deleted either way: what is left of its login is a note
    if (!login)
        return login.Meldung() + QStringLiteral("\r\n") + login.Detail();
    // The procedure can also report trouble through its exit code without raising an error; any
    // value but 0 becomes a note. An empty string means that nothing is left to tell.
    if (code != 0)
        return QStringLiteral("Der Datenbank-Benutzer ") + d.NAME_ANMELDUNG.trimmed()
               + QStringLiteral(" konnte nicht entfernt werden.");
    return QString();
}

// --- rights of single components ---------------------------------------------------------------------

TErgebnis<int> TAppGuardVerwaltung::_Formular_Nummer(const QString& Klasse)
{
    // Stays -1 when no form has this class name, which callers test with "< 0". If several rows
    // carry the class, the one with the lowest number is taken.
    int nummer = -1;
    const TErgebnis<> r = _Transaktion_Ausfuehren(transaktion(), QStringLiteral("Problem beim Öffnen der Tabelle Formulare."), [&] {
                        Befehl b(db(), m_ta,
                                 QStringLiteral("select first 1 f.NUMMER from appguard_formulare f where "
                                                "upper(f.klassen_name) = upper(:KLASSEN_NAME) order by f.NUMMER"));
                        b("KLASSEN_NAME", Klasse.trimmed());
                        if (b.ausfuehren())
                            nummer = b.zahl("NUMMER");
                    });
    if (!r)
        return r;
    return nummer;
}

TErgebnis<QMap<int, int>> TAppGuardVerwaltung::_Rechte_Komponente(const QString& Klasse, const QString& Komponente)
{
    QMap<int, int> rechte;
    const TErgebnis<int> formular = _Formular_Nummer(Klasse);
    if (!formular)
        return formular;
    // A class without a form row cannot have rights yet, so the empty map is a valid answer and
    // not a failure.
    if (*formular < 0)
        return rechte;
    const TErgebnis<> r = _Transaktion_Ausfuehren(transaktion(), QStringLiteral("Problem beim Öffnen der Tabelle Rechte."), [&] {
                        Befehl b(db(), m_ta,
                                 QStringLiteral("select r.* from appguard_rechte r where r.nummer >= 0 and "
                                                "r.formular_nr =:formular_nr and upper(r.komponenten_name) = "
                                                "upper(:komponenten_name)"));
                        b("formular_nr", *formular)("komponenten_name", Komponente.trimmed());
                        // Maps the group number to its right. A group missing from the map has no
                        // stored restriction for this component.
                        for (b.ausfuehren(); !b.s.eof(); b.s.next())
                            rechte.insert(b.zahl("GRUPPEN_NR"), b.zahl("RECHT"));
                    });
    if (!r)
        return r;
    return rechte;
}

TErgebnis<> TAppGuardVerwaltung::_Recht_Speichern(const QString& Klasse, const QString& Komponente, int GruppenNr,
                                           int Recht, bool GridSpalte, bool Aenderbar)
{
    // A grid column is hidden instead of disabled, so 1 becomes 2. The test for Aenderbar comes
    // second and overrides it: a column with right 1 that may not be changed goes from 1 to 2 to
    // 0, and 0 removes a stored right below.
    int recht = Recht;
    if (GridSpalte && recht == 1)
        recht = 2;
    if (!Aenderbar)
        recht = 0;
    const QString klasse = Klasse.trimmed().toUpper();
    const QString komponente = Komponente.trimmed().toUpper();
    try {
        // The lookup, a new form row and the change of the right belong to one transaction, which
        // is begun here as a new one. Each successful way out, the early one included, has to call
        // festschreiben() before it returns.
        TransaktionsWaechter ta(transaktion(), TransaktionsBeginn::Neu);
        int formular = -1;
        {
            // The inner block ends the lookup statement before anything is written to the same
            // table.
            Befehl f(db(), m_ta,
                     QStringLiteral("select first 1 f.NUMMER from appguard_formulare f where "
                                    "upper(f.klassen_name) = upper(:KLASSEN_NAME) order by f.NUMMER"));
            f("KLASSEN_NAME", klasse);
            if (f.ausfuehren())
                formular = f.zahl("NUMMER");
        }
        if (formular < 0) {
            // Without a form row there can be no right to remove, so "no restriction" is already
            // met, and no form row is created just for that.
            if (recht == 0) {
                ta.festschreiben();
                return {};
            }
            formular = datenzugriff::naechsteNummer(transaktion(), QStringLiteral("APPGUARD_FORMULARE_NEXTNUMMER"));
            // The form row is created on demand, with its number and the upper-cased class name
            // only; the right below refers to it by this number.
            Befehl i(db(), m_ta,
                     QStringLiteral("insert into APPGUARD_FORMULARE (NUMMER, KLASSEN_NAME) values (:NUMMER, :KLASSEN_NAME)"));
            i("NUMMER", formular)("KLASSEN_NAME", klasse).ausfuehren();
        }
        Befehl r(db(), m_ta,
                 QStringLiteral("select r.NUMMER, r.RECHT from appguard_rechte r where r.nummer >= 0 and "
                                "r.formular_nr =:formular_nr and r.gruppen_nr =:gruppen_nr and "
                                "upper(r.komponenten_name) = upper(:komponenten_name)"));
        r("formular_nr", formular)("gruppen_nr", GruppenNr)("komponenten_name", komponente);
        const bool vorhanden = r.ausfuehren();
        // Number and right are copied out here because the result is closed before the same table
        // is changed. Without a row both count as 0.
        const int nummer = vorhanden ? r.zahl("NUMMER") : 0;
        const int alt = vorhanden ? r.zahl("RECHT") : 0;
        r.s.close();
        // The stored row and the wanted right pick the step: no row and 2 inserts, 1 to 2 updates,
        // 1 to 0 deletes. An equal right, or no row and 0, writes nothing. So this method never
        // stores a 0; the missing row stands for "no restriction".
        if (!vorhanden && recht > 0) {
            const int neu = datenzugriff::naechsteNummer(transaktion(), QStringLiteral("APPGUARD_RECHTE_NEXTNUMMER"));
            Befehl i(db(), m_ta,
                     QStringLiteral("insert into APPGUARD_RECHTE (NUMMER, GRUPPEN_NR, FORMULAR_NR, KOMPONENTEN_NAME, "
                                    "RECHT) values (:NUMMER, :GRUPPEN_NR, :FORMULAR_NR, :KOMPONENTEN_NAME, :RECHT)"));
            i("NUMMER", neu)("GRUPPEN_NR", GruppenNr)("FORMULAR_NR", formular)("KOMPONENTEN_NAME", komponente)(
                "RECHT", recht)
                .ausfuehren();
        } else if (vorhanden && recht > 0 && alt != recht) {
            Befehl u(db(), m_ta, QStringLiteral("update APPGUARD_RECHTE set RECHT = :RECHT where NUMMER = :NUMMER"));
            u("RECHT", recht)("NUMMER", nummer).ausfuehren();
        } else if (vorhanden && recht == 0) {
            Befehl d(db(), m_ta, QStringLiteral("delete from APPGUARD_RECHTE where NUMMER = :NUMMER"));
            d("NUMMER", nummer).ausfuehren();
        }
        ta.festschreiben();
        return {};
    } catch (const std::exception& e) {
        // An exception from any step, the begin of the transaction included, ends here and becomes
        // a failed result, so callers need no handler for it.
        return TErgebnis<>::Fehler(AppGuard_Recht_Fehler, e);
    }
}

TErgebnis<QList<TAppGuardObjektRecht>> TAppGuardVerwaltung::_Objektrechte(const QString& Klasse)
{
    QList<TAppGuardObjektRecht> l;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        transaktion(), QStringLiteral("Problem beim Öffnen der Tabelle Rechte."), [&] {
            // A right whose form row is missing has no class name and drops out in the where
            // clause. One whose group is missing stays in the list, as the join to the groups
            // filters nothing.
            Befehl b(db(), m_ta,
                     QStringLiteral("select af.klassen_name, ar.komponenten_name, ar.recht, ar.gruppen_nr, "
                                    "ag.gruppen_name from appguard_rechte ar left outer join appguard_formulare af on "
                                    "(af.nummer = ar.formular_nr) left outer join appguard_gruppen ag on (ag.nummer = "
                                    "ar.gruppen_nr) where ar.nummer > 0 and upper(af.klassen_name) = "
                                    ":formular_klassen_name order by ar.komponenten_name, ar.recht, ar.gruppen_nr"));
            // The class is upper-cased here because the statement applies upper() only to the
            // column, not to the parameter.
            b("formular_klassen_name", Klasse.trimmed().toUpper());
            for (b.ausfuehren(); !b.s.eof(); b.s.next()) {
                const QString name = b.text("KOMPONENTEN_NAME");
                // The grouping relies on the order by component name, since only the last entry is
                // compared. Rows BTOK/1/A, BTOK/2/B and EDNAME/1/A give two entries, the first
                // with A disabled and B hidden.
                if (l.isEmpty() || l.last().Komponente != name)
                    l.append({name, {}, {}});
                const int recht = b.zahl("RECHT");
                // Any other value adds no group name, but the component still appears in the list.
                if (recht == 1)
                    l.last().Deaktiviert << b.text("GRUPPEN_NAME");
                else if (recht == 2)
                    l.last().NichtSichtbar << b.text("GRUPPEN_NAME");
            }
        });
    if (!r)
        return r;
    return l;
}

TErgebnis<QStringList> TAppGuardVerwaltung::_Ungueltige_Objekte(const QString& Klasse, const QStringList& Vorhanden)
{
    // Names are compared trimmed and upper-cased, because _Recht_Speichern stores them that way:
    // "btOk" on the form has to match a stored "BTOK".
    QSet<QString> da;
    for (const QString& n : Vorhanden)
        da.insert(n.trimmed().toUpper());
    QStringList l;
    // The distinct gives each component once, however many groups hold a right on it.
    const TErgebnis<> r = _Transaktion_Ausfuehren(transaktion(), QStringLiteral("Problem beim Öffnen der Tabelle Rechte."), [&] {
                        Befehl b(db(), m_ta,
                                 QStringLiteral("select distinct(r.komponenten_name) as KOMPONENTEN_NAME from "
                                                "appguard_rechte r left outer join appguard_formulare f on (f.nummer = "
                                                "r.formular_nr) where upper(f.klassen_name) =upper(:klassen_name) "
                                                "order by r.komponenten_name"));
                        b("klassen_name", Klasse.trimmed());
                        for (b.ausfuehren(); !b.s.eof(); b.s.next()) {
                            const QString n = b.text("KOMPONENTEN_NAME");
                            // A stored name that the form does not have is returned just as it
                            // stands in the table. If Vorhanden is empty, every stored component
                            // of the class is returned.
                            if (!da.contains(n.trimmed().toUpper()))
                                l << n;
                        }
                    });
    if (!r)
        return r;
    return l;
}
