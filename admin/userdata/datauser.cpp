/*
 * Reads and changes the users' rows in USERDATEN, writes the login log, creates and tests database
 * logins and grants the schema's privileges. The queries, procedures and local statements on the
 * main database share the one transaction IBTransExec, so an operation has to close its dataset
 * and end the transaction before the next begins. Methods first wire the components to the current
 * main database, then work inside a transaction. Simple lookups go through one shared reader, row
 * changes through one editable query. Exceptions from statements come back as a TErgebnis, or are
 * dropped where the program can go on without the result.
 */
#include "admin/userdata/datauser.h"

#include <QDateTime>
#include <QRegularExpression>
#include <optional>

#include "core/data/dataglobal.h"
#include "core/data/satzaenderung.h"
#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/fehlertext.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/win/inifile.h"
#include "platform/win/workstation.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Code 0 starts the transaction and code 1 commits it. With the global data module present the
// call is handed on to it; without it, an already active transaction is simply kept for code 0,
// and any code other than 0 and 1 does nothing.
void transaktion(mv::db::Transaction* t, quint8 code)
{
    if (_dataGlobal) {
        _dataGlobal->_Transaktion(t, code);
        return;
    }
    if (code == 0 && !t->active())
        t->start();
    else if (code == 1)
        transaktionFestschreiben(t);
}

// Commit for the clean-up paths. It is called from destructors, where an escaping exception would
// end the program, and from catch blocks, where it would take the place of the error about to be
// returned.
void festschreiben(mv::db::Transaction* t)
{
    try {
        transaktion(t, 1);
    } catch (const std::exception&) {
    }
}

// Closes a dataset whatever state it is in. A row still being edited is cancelled first, so a
// half-filled change is dropped and not written. Errors are swallowed for the same reason as in
// festschreiben.
void schliessen(mv::db::DataSet* d)
{
    try {
        if (d->isEditing())
            d->cancel();
        d->close();
    } catch (const std::exception&) {
    }
}

// A name set in Rechnername takes precedence over the machine's own. The login log both stores
// this value and compares it with the stored one, so the two uses must go through the same
// function.
QString rechner()
{
    return Rechnername.isEmpty() ? mv::win::computerName() : Rechnername;
}

QString version()
{
    return _dataGlobal ? _dataGlobal->Programm_Versionstext : QString();
}

// Null as long as there is no global data module, so callers have to check before they ask for the
// database's name or connection.
mv::db::Database* hauptDb()
{
    return _dataGlobal ? _dataGlobal->hauptDatenbank() : nullptr;
}

// a name from the system tables as a quoted identifier
QString bezeichner(const QString& name)
{
    // Quotes inside the name are doubled, so A"B becomes "A""B" and stays one identifier. A quoted
    // name keeps its case, so it has to arrive in the spelling the database has stored.
    QString n = name.trimmed();
    n.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

} // namespace

// Builds the components but gives them no database; that is left to datenbankSetzen. All of them
// are children of this object, which frees them, and the destructor and datenbankSetzen find the
// queries through that parentage. A query created without this as its parent would be neither
// wired nor closed there.
T_dataUser::T_dataUser(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("_dataUser"));
    IBTransExec = new mv::db::Transaction(this);
    IBTransExec->setObjectName(QStringLiteral("IBTransExec"));
    // Read committed lets each statement see what others have committed meanwhile, rec_version
    // reads the last committed version of a row that someone else is changing, and nowait turns a
    // lock conflict into an immediate error instead of a pause in the program.
    IBTransExec->setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});

    IBDS_UserDaten = new mv::db::Query(this);
    IBDS_UserDaten->setObjectName(QStringLiteral("IBDS_UserDaten"));
    IBDS_UserDaten->setTransaction(IBTransExec);
    // These nine columns are the eight that _Userdaten_User_Add fills plus NUMMER from
    // onNewRecord. A further field set on a new row reaches the table only if it is added here as
    // well; columns not named are left to the database.
    IBDS_UserDaten->setInsertSql(QStringLiteral(
        "insert into USERDATEN (NUMMER, APPGUARDNUMMER, USERNAME, NAME, AUFGABENTIMER, TELFAXPREFIX, "
        "AUFGABENERINNERUNGSTON, SHOW_NEWSFLASH, VERSIONSCHECK) values (:NUMMER, :APPGUARDNUMMER, :USERNAME, "
        ":NAME, :AUFGABENTIMER, :TELFAXPREFIX, :AUFGABENERINNERUNGSTON, :SHOW_NEWSFLASH, :VERSIONSCHECK)"));
    // a user's row written by the columns that changed
    satzaenderung::nurGeaenderteSchreiben(IBDS_UserDaten, QStringLiteral("USERDATEN"), QStringLiteral("NUMMER"),
                                          {QStringLiteral("USERNAME"), QStringLiteral("EINGELOGGT"),
                                           QStringLiteral("AUSGELOGGT"), QStringLiteral("VERSION"),
                                           QStringLiteral("EINGELOGGT_IP")});
    spUserdatenNextNummer = new mv::db::StoredProcedure(this);
    spUserdatenNextNummer->setObjectName(QStringLiteral("spUserdatenNextNummer"));
    spUserdatenNextNummer->setStoredProcName(QStringLiteral("USERDATEN_NEXTNUMMER"));
    spUserdatenNextNummer->setTransaction(IBTransExec);
    // Runs when a row is appended and gives it its key before the caller fills the other fields.
    // The procedure works in IBTransExec, so the append has to happen inside a running
    // transaction.
    IBDS_UserDaten->onNewRecord = [this](mv::db::DataSet& d) {
        spUserdatenNextNummer->execProc();
        d.fieldByName(QStringLiteral("NUMMER"))
            .setAsInteger(spUserdatenNextNummer->paramByName(QStringLiteral("NEXT_ID")).asInteger());
    };

    IBDS_Logout = new mv::db::Query(this);
    IBDS_Logout->setObjectName(QStringLiteral("IBDS_Logout"));
    IBDS_Logout->setTransaction(IBTransExec);
    // Selects only the key, needed to write the row back, and the one column that changes. Case
    // and surrounding blanks of the name do not count here.
    IBDS_Logout->setSql(QStringLiteral("select u.nummer, u.ausgeloggt from userdaten u "
                                       "where Trim(Upper(u.username)) = Trim(Upper(:USERNAME))"));
    satzaenderung::nurGeaenderteSchreiben(IBDS_Logout, QStringLiteral("USERDATEN"), QStringLiteral("NUMMER"),
                                          {QStringLiteral("AUSGELOGGT")});

    qryLetzteAnmeldung = new mv::db::Query(this);
    qryLetzteAnmeldung->setObjectName(QStringLiteral("qryLetzteAnmeldung"));
    qryLetzteAnmeldung->setTransaction(IBTransExec);
    // The newest log row of one user. Two rows with the same time are put in order by their
    // number, so the later one wins. Unlike the queries on USERDATEN, the name is compared as it
    // stands.
    qryLetzteAnmeldung->setSql(QStringLiteral("select first (1) Art, Rechnername, IP from ANMELDEPROTOKOLL "
                                              "where Username = :cUsername order by DatumZeit desc, Nummer desc"));

    qryAnmeldeprotokoll = new mv::db::Query(this);
    qryAnmeldeprotokoll->setObjectName(QStringLiteral("qryAnmeldeprotokoll"));
    qryAnmeldeprotokoll->setTransaction(IBTransExec);
    // Neither NUMMER nor DATUMZEIT is given, so both are left to the database. The order of
    // qryLetzteAnmeldung depends on them.
    qryAnmeldeprotokoll->setSql(QStringLiteral(
        "insert into anmeldeprotokoll (USERNAME, RECHNERNAME, IP, ART, DOPPELTE_ANMELDUNG, VERSION) values "
        "(:USERNAME, :RECHNERNAME, :IP, :ART, :DOPPELTE_ANMELDUNG, :VERSION)"));

    // The one reader behind all the lookups. It gets its statement anew in lesen, so just one
    // lookup can be open at a time.
    qryLesen = new mv::db::Query(this);
    qryLesen->setObjectName(QStringLiteral("qryLesen"));
    qryLesen->setTransaction(IBTransExec);

    spUserAddIbUser = new mv::db::StoredProcedure(this);
    spUserAddIbUser->setObjectName(QStringLiteral("spUserAddIbUser"));
    spUserAddIbUser->setStoredProcName(QStringLiteral("USER_ADDIBUSER"));
    spUserAddIbUser->setTransaction(IBTransExec);
}

// Datasets are closed before the commit, so no cursor is open on the transaction when it ends. The
// children still exist here, since QObject's destructor deletes them only after this body. Both
// helpers swallow errors, so nothing escapes.
T_dataUser::~T_dataUser()
{
    for (mv::db::Query* q : findChildren<mv::db::Query*>())
        schliessen(q);
    festschreiben(IBTransExec);
}

// Called at the start of an operation and not once in the constructor, so the components follow
// the database that the global data module has at that moment. Queries are found as children, the
// two stored procedures are wired by name. Without a global data module everything keeps the
// database it had.
void T_dataUser::datenbankSetzen()
{
    if (!_dataGlobal)
        return;
    _dataGlobal->_Transaktion_DB_Setzen(IBTransExec);
    for (mv::db::Query* q : findChildren<mv::db::Query*>())
        _dataGlobal->_Dataset_DB_Setzen(q);
    _dataGlobal->_Dataset_DB_Setzen(spUserdatenNextNummer);
    _dataGlobal->_Dataset_DB_Setzen(spUserAddIbUser);
}

// --- readers --------------------------------------------------------------------------

TErgebnis<> T_dataUser::lesen(const QString& spalten, const QString& user, const QString& text,
                              const QString& parameter)
{
    // On success the reader stays open and the transaction running, and the caller must set up a
    // LeseEnde to end both. On failure both are already cleaned up here, which is why the callers
    // return before they create theirs. An unknown user is no failure but an empty result.
    try {
        datenbankSetzen();
        transaktionZumLesen(IBTransExec);
        qryLesen->close();
        // The columns and the parameter's name become part of the statement's text, so callers
        // pass literals for them; the user's name is bound as a value. NUMMER is selected in each
        // case, whatever columns are asked for, and _User_GetUserNummer relies on that.
        qryLesen->setSql(QStringLiteral("select u.nummer, ") + spalten
                         + QStringLiteral(" from userdaten u where Trim(Upper(u.username)) = Trim(Upper(:") + parameter
                         + QStringLiteral("))"));
        qryLesen->paramByName(parameter).setAsString(user);
        qryLesen->open();
        return {};
    } catch (const std::exception& e) {
        schliessen(qryLesen);
        festschreiben(IBTransExec);
        return TErgebnis<>::Fehler(text, e);
    }
}

namespace {
// closes the reader and commits, also after an error
struct LeseEnde {
    // Both pointers are borrowed from T_dataUser, which outlives the lookup that holds this
    // object.
    mv::db::Query* q;
    mv::db::Transaction* t;
    // Runs after the return expression has been evaluated, so a caller may still read fields in
    // its return statement. The reader is closed first and the transaction committed after it.
    ~LeseEnde()
    {
        schliessen(q);
        festschreiben(t);
    }
};
QString fuerText(const QString& user)
{
    return QStringLiteral("Für den Anwender \"") + user + QLatin1Char('"');
}
} // namespace

// The number is also left in the member UserNummer. It is reset first, so after an unknown name or
// an error it is 0 and not the number of the user asked for before; only the result tells these
// two apart.
TErgebnis<int> T_dataUser::_User_GetUserNummer(const QString& User)
{
    UserNummer = 0;
    if (const TErgebnis<> r = lesen(QStringLiteral("u.username"), User,
                                    fuerText(User) + QStringLiteral(" konnten die User-Nummer nicht ermittelt werden."));
        !r)
        return r;
    LeseEnde ende{qryLesen, IBTransExec};
    if (!qryLesen->isEmpty())
        UserNummer = qryLesen->fieldByName(QStringLiteral("NUMMER")).asInteger();
    return UserNummer;
}

// Flag is J unless a row is found, also when the read fails. A row that is found replaces the
// default even if its column is empty, so the caller can get an empty Flag. Lower case and blanks
// are evened out: " n " becomes N.
TErgebnis<> T_dataUser::_User_GetNewsFlashEinstellung(const QString& User, QString& Flag)
{
    Flag = QStringLiteral("J");
    if (const TErgebnis<> r = lesen(QStringLiteral("u.show_newsflash"), User,
                                    fuerText(User) + QStringLiteral(" konnte die NewsFlash-Einstellung nicht ermittelt werden."));
        !r)
        return r;
    LeseEnde ende{qryLesen, IBTransExec};
    if (!qryLesen->isEmpty())
        Flag = qryLesen->fieldByName(QStringLiteral("SHOW_NEWSFLASH")).asString().trimmed().toUpper();
    return {};
}

// Three outcomes: an error, false for a user without a row, and true when both values were read.
// In the first two the interval is 0 and the sound off.
TErgebnis<bool> T_dataUser::_User_GetAufgabenTimerEinstellung(const QString& User, int& Intervall, bool& Ton)
{
    Intervall = 0;
    Ton = false;
    if (const TErgebnis<> r = lesen(QStringLiteral("u.aufgabentimer, u.aufgabenerinnerungston"), User,
                                    fuerText(User) + QStringLiteral(" konnten die Aufgaben-Timer-Daten nicht ermittelt werden."));
        !r)
        return r;
    LeseEnde ende{qryLesen, IBTransExec};
    if (qryLesen->isEmpty())
        return false;
    Intervall = qryLesen->fieldByName(QStringLiteral("AUFGABENTIMER")).asInteger();
    // Compared without trimming or changing case, unlike the news flash flag: a lower-case j
    // counts as off.
    Ton = qryLesen->fieldByName(QStringLiteral("AUFGABENERINNERUNGSTON")).asString() == QLatin1String("J");
    return true;
}

// Leaves the limit in EKLimit as well. A result of 0 can mean a stored 0 or a user without a row;
// the two are not told apart.
TErgebnis<double> T_dataUser::_User_GetEKLimitEinstellung(const QString& User)
{
    EKLimit = 0;
    if (const TErgebnis<> r = lesen(QStringLiteral("u.eklimit"), User,
                                    fuerText(User) + QStringLiteral(" konnten das EK-Limit nicht ermittelt werden."));
        !r)
        return r;
    LeseEnde ende{qryLesen, IBTransExec};
    if (!qryLesen->isEmpty())
        EKLimit = qryLesen->fieldByName(QStringLiteral("EKLIMIT")).asDouble();
    return EKLimit;
}

// The five members are cleared before the read, so an error or a missing row never leaves the
// previous user's settings in place. False means that there is no row. No sentence is passed for
// the error, so the result adds no text of its own to the exception.
TErgebnis<bool> T_dataUser::_User_GetFaxEMailEinstellung(const QString& User)
{
    TelFaxPrefix.clear();
    FaxTyp.clear();
    FaxDrucker.clear();
    FaxParam.clear();
    EMailPgm.clear();
    if (const TErgebnis<> r = lesen(QStringLiteral("u.telfaxprefix, u.faxtyp, u.faxdrucker, u.faxparam, u.emailpgm"),
                                    User, QString());
        !r)
        return r;
    LeseEnde ende{qryLesen, IBTransExec};
    if (qryLesen->isEmpty())
        return false;
    TelFaxPrefix = qryLesen->fieldByName(QStringLiteral("TELFAXPREFIX")).asString();
    FaxTyp = qryLesen->fieldByName(QStringLiteral("FAXTYP")).asString();
    FaxDrucker = qryLesen->fieldByName(QStringLiteral("FAXDRUCKER")).asString();
    FaxParam = qryLesen->fieldByName(QStringLiteral("FAXPARAM")).asString();
    EMailPgm = qryLesen->fieldByName(QStringLiteral("EMAILPGM")).asString();
    return true;
}

// Same contract as _User_GetFaxEMailEinstellung, for the four contact members: cleared first,
// filled only when a row exists, false when there is none.
TErgebnis<bool> T_dataUser::_User_GetUserKomEinstellung(const QString& User)
{
    Name.clear();
    Telefon.clear();
    Fax.clear();
    EMail.clear();
    if (const TErgebnis<> r = lesen(QStringLiteral("u.name, u.usertelefon, u.userfax, u.useremail"), User,
                                    fuerText(User) + QStringLiteral(" konnten die Kommunikationsdaten nicht ermittelt werden."));
        !r)
        return r;
    LeseEnde ende{qryLesen, IBTransExec};
    if (qryLesen->isEmpty())
        return false;
    Name = qryLesen->fieldByName(QStringLiteral("NAME")).asString();
    Telefon = qryLesen->fieldByName(QStringLiteral("USERTELEFON")).asString();
    Fax = qryLesen->fieldByName(QStringLiteral("USERFAX")).asString();
    EMail = qryLesen->fieldByName(QStringLiteral("USEREMAIL")).asString();
    return true;
}

// Both languages stay DE when the user has no row or the read fails. A row that is found replaces
// both, also with an empty value, so true does not promise that a language is set.
TErgebnis<bool> T_dataUser::_User_GetSpracheFremd(const QString& User, QString& Sprache1, QString& Sprache2)
{
    Sprache1 = QStringLiteral("DE");
    Sprache2 = QStringLiteral("DE");
    if (const TErgebnis<> r = lesen(QStringLiteral("u.sprache_fremd_1, u.sprache_fremd_2"), User,
                                    fuerText(User) + QStringLiteral(" konnten die Spracheinstellung zur Anwenderoberfläche nicht ")
                                        + QStringLiteral("ermittelt werden."));
        !r)
        return r;
    LeseEnde ende{qryLesen, IBTransExec};
    if (qryLesen->isEmpty())
        return false;
    Sprache1 = qryLesen->fieldByName(QStringLiteral("SPRACHE_FREMD_1")).asString();
    Sprache2 = qryLesen->fieldByName(QStringLiteral("SPRACHE_FREMD_2")).asString();
    return true;
}

// False stands for a user without a row as well as for any value other than J; only a failed read
// is reported separately.
TErgebnis<bool> T_dataUser::_User_GetEDIStatusInfoAnzeige(const QString& User)
{
    if (const TErgebnis<> r = lesen(QStringLiteral("u.edi_vda_status_info_anzeigen"), User,
                                    fuerText(User) + QStringLiteral(" konnten die Einstellung zur Statusanzeige EDI-Status nicht ")
                                        + QStringLiteral("ermittelt werden."));
        !r)
        return r;
    LeseEnde ende{qryLesen, IBTransExec};
    return !qryLesen->isEmpty()
           && qryLesen->fieldByName(QStringLiteral("EDI_VDA_STATUS_INFO_ANZEIGEN")).asString() == QLatin1String("J");
}

// Names its parameter cUserName instead of taking the default. lesen uses the name both in the
// text and for the binding, so the result does not depend on the choice.
TErgebnis<bool> T_dataUser::_User_GetAuswertungOffeneAuftraege(const QString& User)
{
    if (const TErgebnis<> r = lesen(QStringLiteral("u.auswertung_offene_auftraege"), User,
                                    fuerText(User) + QStringLiteral(" konnten die Einstellung zur Schnellauswertung offener ")
                                        + QStringLiteral("Aufträge nicht ermittelt werden."),
                                    QStringLiteral("cUserName"));
        !r)
        return r;
    LeseEnde ende{qryLesen, IBTransExec};
    return !qryLesen->isEmpty()
           && qryLesen->fieldByName(QStringLiteral("AUSWERTUNG_OFFENE_AUFTRAEGE")).asString() == QLatin1String("J");
}

// --- rows --------------------------------------------------------------------------------

void T_dataUser::userZeileOeffnen(const QString& bedingung, const QString& parameter, const QVariant& wert)
{
    // The caller has to have wired the database and started the transaction, and the condition
    // must contain the named parameter. The query is closed before its text is replaced, and is
    // left open for the caller to read or edit.
    IBDS_UserDaten->close();
    IBDS_UserDaten->setSql(QStringLiteral("select * from Userdaten \n") + bedingung);
    IBDS_UserDaten->paramByName(parameter).setValue(wert);
    IBDS_UserDaten->open();
}

// Creates the row for a new user and leaves an existing one as it is: a name that is already there
// also ends in success, with its old data. The name is compared as given, without the Trim and
// Upper used by the lookups.
TErgebnis<> T_dataUser::_Userdaten_User_Add(int AppGuardNummer, const QString& User, const QString& Name_)
{
    try {
        datenbankSetzen();
        TransaktionsWaechter ta(IBTransExec, TransaktionsBeginn::Neu);
        userZeileOeffnen(QStringLiteral("where UserName = :USERNAME"), QStringLiteral("USERNAME"), User);
        if (IBDS_UserDaten->isEmpty()) {
            // Without an ini file the new row gets timer 0 and an empty prefix. The same values
            // apply when the file exists but lacks the entry, as they are also the defaults of the
            // two reads.
            int timer = 0;
            QString prefix;
            if (!Ini_Datei.isEmpty()) {
                mv::win::IniFile ini(Ini_Datei);
                timer = ini.readInteger(QStringLiteral("Haupt"), QStringLiteral("Aufgabentimer-Vorgabe"), 0);
                prefix = ini.readString(QStringLiteral("Haupt"), QStringLiteral("TelFaxPrefix-Vorgabe"), QString());
            }
            // Appending triggers onNewRecord, which fetches NUMMER through the stored procedure.
            // That is why the number is not among the fields set below.
            IBDS_UserDaten->append();
            IBDS_UserDaten->fieldByName(QStringLiteral("APPGUARDNUMMER")).setAsInteger(AppGuardNummer);
            IBDS_UserDaten->fieldByName(QStringLiteral("USERNAME")).setAsString(User);
            IBDS_UserDaten->fieldByName(QStringLiteral("NAME")).setAsString(Name_);
            IBDS_UserDaten->fieldByName(QStringLiteral("AUFGABENTIMER")).setAsInteger(timer);
            IBDS_UserDaten->fieldByName(QStringLiteral("TELFAXPREFIX")).setAsString(prefix);
            IBDS_UserDaten->fieldByName(QStringLiteral("AUFGABENERINNERUNGSTON")).setAsString(QStringLiteral("J"));
            IBDS_UserDaten->fieldByName(QStringLiteral("SHOW_NEWSFLASH")).setAsString(QStringLiteral("J"));
            IBDS_UserDaten->fieldByName(QStringLiteral("VERSIONSCHECK")).setAsString(QStringLiteral("J"));
            IBDS_UserDaten->post();
        }
        IBDS_UserDaten->close();
        ta.festschreiben();
        return {};
    } catch (const std::exception& e) {
        schliessen(IBDS_UserDaten);
        return TErgebnis<>::Fehler(QStringLiteral("Der Benutzer ") + User + kCrLf
                                       + QStringLiteral("konnte nicht in die Tabelle \"Userdaten\" eingetragen werden!"),
                                   e);
    }
}

// Common frame for changing one user's row: open, edit, let aendern set the fields, post, commit.
// The condition must use :USERNAME, which is bound to wert; User serves only the message. False
// means that no row matched. If several match, just the first is changed. The fields set by the
// two callers are exactly the ones listed for IBDS_UserDaten in the constructor, and a new caller
// with another column should check that list.
TErgebnis<bool> T_dataUser::userZeileAendern(const QString& bedingung, const QString& User, const QString& wert,
                                             const std::function<void()>& aendern)
{
    try {
        datenbankSetzen();
        TransaktionsWaechter ta(IBTransExec, TransaktionsBeginn::Neu);
        userZeileOeffnen(bedingung, QStringLiteral("USERNAME"), wert);
        if (IBDS_UserDaten->isEmpty()) {
            IBDS_UserDaten->close();
            ta.festschreiben();
            return false;
        }
        IBDS_UserDaten->edit();
        // Called between edit and post, so it only has to set fields. An exception thrown in it
        // lands in the catch block below, where schliessen cancels the edit.
        aendern();
        IBDS_UserDaten->post();
        IBDS_UserDaten->close();
        ta.festschreiben();
        return true;
    } catch (const std::exception& e) {
        schliessen(IBDS_UserDaten);
        return TErgebnis<>::Fehler(QStringLiteral("Der Mitarbeiter \"") + User + QStringLiteral("\" konnte in der Tabelle ")
                                       + QStringLiteral("\"Userdaten\" nicht geändert werden!"),
                                   e);
    }
}

// Renames the row whose name equals Alt as given, and returns false if there is none. Only
// USERDATEN is changed here. Neu can be captured by reference because the callback has run before
// this method returns.
TErgebnis<bool> T_dataUser::_Userdaten_User_Change(const QString& Alt, const QString& Neu)
{
    return userZeileAendern(QStringLiteral("where UserName = :USERNAME"), Alt, Alt, [this, &Neu] {
        IBDS_UserDaten->fieldByName(QStringLiteral("USERNAME")).setAsString(Neu);
    });
}

// The five output values are written only when a row is found; with a false result they keep what
// the caller had in them. It opens the editable query but never puts it into edit mode.
TErgebnis<bool> T_dataUser::_Userdaten_Get_Data(int Nummer, QString& Name_, QString& User, QString& Fax_, QString& Telefon_,
                                     QString& EMail_)
{
    try {
        datenbankSetzen();
        TransaktionsWaechter ta(IBTransExec, TransaktionsBeginn::Neu);
        userZeileOeffnen(QStringLiteral("where Nummer = :NUMMER"), QStringLiteral("NUMMER"), Nummer);
        bool gefunden = false;
        if (!IBDS_UserDaten->isEmpty()) {
            Name_ = IBDS_UserDaten->fieldByName(QStringLiteral("NAME")).asString();
            User = IBDS_UserDaten->fieldByName(QStringLiteral("USERNAME")).asString();
            Fax_ = IBDS_UserDaten->fieldByName(QStringLiteral("USERFAX")).asString();
            Telefon_ = IBDS_UserDaten->fieldByName(QStringLiteral("USERTELEFON")).asString();
            EMail_ = IBDS_UserDaten->fieldByName(QStringLiteral("USEREMAIL")).asString();
            gefunden = true;
        }
        IBDS_UserDaten->close();
        ta.festschreiben();
        return gefunden;
    } catch (const std::exception& e) {
        schliessen(IBDS_UserDaten);
        return TErgebnis<>::Fehler(QStringLiteral("Die Anwenderdaten zu UserNr \"") + QString::number(Nummer)
                                       + QStringLiteral("\" konnten nicht ermittelt werden."),
                                   e);
    }
}

// An unknown number gives a successful result with an empty name, so a caller who must tell it
// from a user without a name needs _Userdaten_Get_Data. A failed read is passed on with its
// message.
TErgebnis<QString> T_dataUser::_Userdaten_Get_Name(int Nummer)
{
    QString name, user, fax, tel, mail;
    const TErgebnis<bool> gefunden = _Userdaten_Get_Data(Nummer, name, user, fax, tel, mail);
    if (!gefunden)
        return gefunden;
    return *gefunden ? name : QString();
}

// --- login and logout -------------------------------------------------------------------

TErgebnis<> T_dataUser::_Userdaten_User_Anmelden(const QString& User)
{
    // a user without a row is not stamped, without a message
    return _Userdaten_Eingeloggt_Setzen(User.toUpper());
}

// The stored name is put in upper case by the statement and the given one here, so max finds the
// row Max. Without Upper on both sides the match would fail. The message on an error still shows
// the name as it was passed.
TErgebnis<bool> T_dataUser::_Userdaten_Eingeloggt_Setzen(const QString& User)
{
    return userZeileAendern(QStringLiteral("where Upper(UserName) = :USERNAME"), User, User.toUpper(), [this] {
        IBDS_UserDaten->fieldByName(QStringLiteral("EINGELOGGT")).setAsDateTime(QDateTime::currentDateTime());
        // Removed so that the stamp of an earlier logout does not stand beside the new login.
        IBDS_UserDaten->fieldByName(QStringLiteral("AUSGELOGGT")).clear();
        IBDS_UserDaten->fieldByName(QStringLiteral("VERSION")).setAsString(version());
        IBDS_UserDaten->fieldByName(QStringLiteral("EINGELOGGT_IP")).setAsString(Arbeitsplatz_Kennung);
    });
}

// Stamps the logout time. It uses no guard but its own clean-up, which runs after success and
// failure alike. In contrast to the login stamp, a user without a row is an error here: the throw
// leads it into the same message as a database error.
TErgebnis<> T_dataUser::_User_AusLoggen(const QString& User)
{
    TErgebnis<> ergebnis;
    try {
        datenbankSetzen();
        transaktion(IBTransExec, 0);
        IBDS_Logout->close();
        IBDS_Logout->paramByName(QStringLiteral("USERNAME")).setAsString(User);
        IBDS_Logout->open();
        if (IBDS_Logout->isEmpty())
            throw mv::db::Error(QStringLiteral("Für den Anwender gibt es keinen Eintrag in der Tabelle \"Userdaten\"."));
        IBDS_Logout->edit();
        IBDS_Logout->fieldByName(QStringLiteral("AUSGELOGGT")).setAsDateTime(QDateTime::currentDateTime());
        IBDS_Logout->post();
    } catch (const std::exception& e) {
        ergebnis = TErgebnis<>::Fehler(QStringLiteral("Der Anwender \"") + User + QStringLiteral("\" konnte nicht ordnungsgemäß ")
                                           + QStringLiteral("ausgeloggt werden."),
                                       e);
    }
    // After a successful post the dataset is no longer being edited and this does nothing. It acts
    // when the block above stopped between edit and the end of post. The first error stays the
    // result either way, and an edit still open afterwards is cancelled by schliessen.
    try {
        if (IBDS_Logout->isEditing())
            IBDS_Logout->post();
    } catch (const std::exception&) {
    }
    schliessen(IBDS_Logout);
    festschreiben(IBTransExec);
    return ergebnis;
}

// Art 0 writes a login, any other value a logout. Returns nothing: a failure is dropped, so a
// broken log does not keep anyone from logging in or out.
void T_dataUser::_User_Anmeldeprotokoll_Schreiben(int Art)
{
    try {
        datenbankSetzen();
        TransaktionsWaechter ta(IBTransExec, TransaktionsBeginn::Neu);
        QString doppelt = QStringLiteral("N");
        // A login counts as double when the user's newest log row is a login from another
        // computer. With PC1 logged in last, a login on PC2 gets J; after a logout on PC1, or for
        // a second login on PC1, it gets N. The query has to run before the insert, or it would
        // find the row just being written.
        if (Art == 0) {
            qryLetzteAnmeldung->close();
            qryLetzteAnmeldung->paramByName(QStringLiteral("cUsername")).setAsString(Anmeldename);
            qryLetzteAnmeldung->open();
            if (!qryLetzteAnmeldung->isEmpty()
                && qryLetzteAnmeldung->fieldByName(QStringLiteral("ART")).asString() == QLatin1String("Anmeldung")
                && qryLetzteAnmeldung->fieldByName(QStringLiteral("RECHNERNAME")).asString() != rechner())
                doppelt = QStringLiteral("J");
            qryLetzteAnmeldung->close();
        }
        qryAnmeldeprotokoll->paramByName(QStringLiteral("USERNAME")).setAsString(Anmeldename);
        qryAnmeldeprotokoll->paramByName(QStringLiteral("RECHNERNAME")).setAsString(rechner());
        qryAnmeldeprotokoll->paramByName(QStringLiteral("IP")).setAsString(QString());
        qryAnmeldeprotokoll->paramByName(QStringLiteral("ART"))
            .setAsString(Art == 0 ? QStringLiteral("Anmeldung") : QStringLiteral("Abmeldung"));
        qryAnmeldeprotokoll->paramByName(QStringLiteral("DOPPELTE_ANMELDUNG")).setAsString(doppelt);
        qryAnmeldeprotokoll->paramByName(QStringLiteral("VERSION")).setAsString(version());
        qryAnmeldeprotokoll->execSql();
        ta.festschreiben();
    } catch (const std::exception&) {
        // the row is not written; the program goes on without it
    }
}

// --- database logins and privileges -------------------------------------------------------

TErgebnis<> T_dataUser::_IBUser_Anlegen(const QString& Server, const QString& User, const QString& Passwort)
{
    // Without a known main database the check is passed over and the procedure is called all the
    // same; only a database known to be local ends here, with success and without a login being
    // created.
    mv::db::Database* db = hauptDb();
    // an embedded database has no user database: every name may connect
    if (db && !mv::db::Database::isRemoteName(db->databaseName()))
        return {};
    const QString grund = QStringLiteral("Benutzer schon angelegt oder unzulässige Zeichen in Benutzername/Passwort!");
    const QString fehler = QStringLiteral("Fehler beim Anlegen des Interbase-Benutzers ") + User + kCrLf;
    try {
        datenbankSetzen();
        TransaktionsWaechter ta(IBTransExec, TransaktionsBeginn::Neu);
        spUserAddIbUser->paramByName(QStringLiteral("IPROTOKOLL")).setAsInteger(4);
        spUserAddIbUser->paramByName(QStringLiteral("SERVERNAME")).setAsString(Server);
        spUserAddIbUser->paramByName(QStringLiteral("USER_NAME")).setAsString(User);
        spUserAddIbUser->paramByName(QStringLiteral("PASSWORT")).setAsString(Passwort);
        spUserAddIbUser->execProc();
        const int code = spUserAddIbUser->paramByName(QStringLiteral("EXITCODE")).asInteger();
        // The password is taken out of the parameter once the call is over, here and in the catch
        // block, so it does not stay in the long-lived procedure object. EXITCODE has been read
        // before.
        spUserAddIbUser->paramByName(QStringLiteral("PASSWORT")).clear();
        // the login is made when the transaction commits: a failing commit
        // means no login
        if (code < 1) {
            ta.festschreiben();
            return {};
        }
        // Codes from 1 up are failures, so whatever the procedure did is rolled back. One of them
        // gets a text; the others return Abgebrochen, which _IBLogin_Pruefen leaves out of its
        // message because it only adds results of the kind Fehler.
        ta.zuruecknehmen();
        if (code == 335544754)
            return TErgebnis<>::Fehler(fehler + QStringLiteral("Grund: [") + QString::number(code) + QStringLiteral("] ")
                                       + grund);
        // another code: the login is not there, nothing more to tell
        return TErgebnis<>::Abgebrochen();
    } catch (const std::exception& e) {
        spUserAddIbUser->paramByName(QStringLiteral("PASSWORT")).clear();
        return TErgebnis<>::Fehler(fehler + QStringLiteral("Grund: ") + grund, e);
    }
}

// Tries the user's name and password on the server. If that fails and IBUser_Automatic is set, it
// creates the login and tries once more. Without a main database, or with a local one, there is
// nothing to test and the result is success.
TErgebnis<> T_dataUser::_IBLogin_Pruefen(const QString& User, const QString& Passwort)
{
    mv::db::Database* db = hauptDb();
    if (!db || !mv::db::Database::isRemoteName(db->databaseName()))
        return {};
    // Opens a connection of its own to the same database and closes it at once, so the program's
    // main connection is not touched. Only yes or no comes back: an unreachable server looks just
    // like a wrong password.
    auto versuchen = [&]() {
        try {
            mv::db::Database probe;
            probe.setDatabaseName(db->databaseName());
            probe.setParams({QStringLiteral("user_name=") + User, QStringLiteral("password=") + Passwort,
                             QStringLiteral("lc_ctype=WIN1252")});
            probe.open();
            probe.close();
            return true;
        } catch (const std::exception&) {
            return false;
        }
    };
    if (versuchen())
        return {};
    const TErgebnis<> fehlgeschlagen = TErgebnis<>::Abgelehnt(
        QStringLiteral("Der Interbase-Login für ") + User + QStringLiteral(" ist fehlgeschlagen.") + kCrLf + kCrLf
        + QStringLiteral("Sie erhalten keine Datenbank-Ereignisse (z.B. Aufgaben und Hinweise).") + kCrLf
        + QStringLiteral("Neue Benutzer müssen in der Datenbank manuell angelegt werden."));
    if (IBUser_Automatic) {
        const QString name = db->databaseName();
        // The server is the part before the first colon. For SRV:C:\db\x.fdb the colon is at 3 and
        // the server is SRV. A colon at 1 belongs to a drive letter, as in C:\db\x.fdb, and
        // without a colon the position is -1; both give an empty server name.
        const qsizetype p = name.indexOf(QLatin1Char(':'));
        const QString server = p > 1 ? name.left(p) : QString();
        const TErgebnis<> angelegt = _IBUser_Anlegen(server, User, Passwort);
        // A created login counts only if the connection then works, so success needs both. If
        // creation went through but the second try fails, the refusal below is returned.
        if (angelegt && versuchen())
            return {};
        // the failed creation is told before the failed login
        if (angelegt.art() == TErgebnisBasis::Fehler)
            return TErgebnis<>::Fehler(angelegt.Meldung() + kCrLf + kCrLf + fehlgeschlagen.Meldung(), angelegt.Detail());
    }
    return fehlgeschlagen;
}

namespace {

// How many privileges the schema's objects lack for PUBLIC, in one pass over
// PUBLIC's privileges: four per table or view (select, insert, update,
// delete), execute per procedure and function, usage per generator and
// exception, less the distinct ones PUBLIC holds on them. 0 exactly when the
// counts of _Rechte_Gewaehren would find nothing.
const char* const kFehlendeRechte =
    "select (select count(*) from RDB$RELATIONS r where coalesce(r.RDB$SYSTEM_FLAG, 0) = 0) * 4 "
    "+ (select count(*) from RDB$PROCEDURES p where coalesce(p.RDB$SYSTEM_FLAG, 0) = 0 and p.RDB$PACKAGE_NAME is null) "
    "+ (select count(*) from RDB$FUNCTIONS f where coalesce(f.RDB$SYSTEM_FLAG, 0) = 0 and f.RDB$PACKAGE_NAME is null) "
    "+ (select count(*) from RDB$GENERATORS g where coalesce(g.RDB$SYSTEM_FLAG, 0) = 0) "
    "+ (select count(*) from RDB$EXCEPTIONS e where coalesce(e.RDB$SYSTEM_FLAG, 0) = 0) "
    "- (select count(*) from (select distinct i.RDB$RELATION_NAME, i.RDB$OBJECT_TYPE, i.RDB$PRIVILEGE "
    "from RDB$USER_PRIVILEGES i where i.RDB$USER = 'PUBLIC' and ("
    "(i.RDB$OBJECT_TYPE = 0 and i.RDB$PRIVILEGE in ('S', 'I', 'U', 'D') and exists (select 1 from RDB$RELATIONS r "
    "where r.RDB$RELATION_NAME = i.RDB$RELATION_NAME and coalesce(r.RDB$SYSTEM_FLAG, 0) = 0)) "
    "or (i.RDB$OBJECT_TYPE = 5 and i.RDB$PRIVILEGE = 'X' and exists (select 1 from RDB$PROCEDURES p "
    "where p.RDB$PROCEDURE_NAME = i.RDB$RELATION_NAME and coalesce(p.RDB$SYSTEM_FLAG, 0) = 0 "
    "and p.RDB$PACKAGE_NAME is null)) "
    "or (i.RDB$OBJECT_TYPE = 15 and i.RDB$PRIVILEGE = 'X' and exists (select 1 from RDB$FUNCTIONS f "
    "where f.RDB$FUNCTION_NAME = i.RDB$RELATION_NAME and coalesce(f.RDB$SYSTEM_FLAG, 0) = 0 "
    "and f.RDB$PACKAGE_NAME is null)) "
    "or (i.RDB$OBJECT_TYPE = 14 and i.RDB$PRIVILEGE = 'G' and exists (select 1 from RDB$GENERATORS g "
    "where g.RDB$GENERATOR_NAME = i.RDB$RELATION_NAME and coalesce(g.RDB$SYSTEM_FLAG, 0) = 0)) "
    "or (i.RDB$OBJECT_TYPE = 7 and i.RDB$PRIVILEGE = 'G' and exists (select 1 from RDB$EXCEPTIONS e "
    "where e.RDB$EXCEPTION_NAME = i.RDB$RELATION_NAME and coalesce(e.RDB$SYSTEM_FLAG, 0) = 0))))) "
    "from RDB$DATABASE";

} // namespace

// Works in stages: check the name, ask with one statement whether anything is missing, count per
// kind of object, then grant kind by kind. What is missing is always judged by PUBLIC, even for
// another Grantee. So if PUBLIC lacks nothing, no grant is made for that name either; PUBLIC's
// privileges hold for every user.
TErgebnis<> T_dataUser::_Rechte_Gewaehren(const QString& Grantee)
{
    const QString empfaenger = Grantee.trimmed().toUpper();
    // The name becomes part of the GRANT text, which takes no bound values, so only plain
    // identifiers pass: MAX_1 does, 1MAX, A B and an empty name do not. A name refused here ends
    // as Abgebrochen, without a message.
    static const QRegularExpression name(QStringLiteral("^[A-Z][A-Z0-9_$]*$"));
    if (!name.match(empfaenger).hasMatch())
        return TErgebnis<>::Abgebrochen();
    // PUBLIC is a keyword and must stay unquoted; in quotes it would mean a user of that name.
    // Other names are quoted, in the upper case made above.
    const QString empf = empfaenger == QLatin1String("PUBLIC") ? empfaenger : bezeichner(empfaenger);
    // every grant that failed, one line each; the others are kept
    QStringList fehler;
    // Holds the text of the latest error only, while fehler collects a line for each of them.
    QString detail;
    // One kind of database object with its statements and messages. The loops below run over these
    // entries by position, so a new kind needs only another entry here, plus its share in
    // kFehlendeRechte; otherwise the quick check would not see its gaps.
    struct Art {
        QString zaehlen;       // objects of the schema lacking a privilege of PUBLIC
        QString liste;         // their names
        QString gewaehren;     // "GRANT ... ON %1 TO "
        QString fehlerZaehlen;
        QString fehlerGewaehren;
    };
    // a table or view lacks one of S, I, U, D; a procedure or a function
    // (the schema's PSQL functions: STRREPLACE and the like) lacks X; a
    // generator or an exception lacks usage (G)
    const QList<Art> arten = {
        {QStringLiteral("select count(*) as Anzahl from RDB$RELATIONS r where coalesce(r.RDB$SYSTEM_FLAG, 0) = 0 "
                        "and (select count(distinct i.RDB$PRIVILEGE) from RDB$USER_PRIVILEGES i "
                        "where i.RDB$RELATION_NAME = r.RDB$RELATION_NAME and i.RDB$USER = 'PUBLIC' "
                        "and i.RDB$OBJECT_TYPE = 0 and i.RDB$PRIVILEGE in ('S', 'I', 'U', 'D')) < 4"),
         QStringLiteral("select r.RDB$RELATION_NAME as Name from RDB$RELATIONS r "
                        "where coalesce(r.RDB$SYSTEM_FLAG, 0) = 0 order by r.RDB$RELATION_NAME"),
         QStringLiteral("Grant SELECT, INSERT, UPDATE, DELETE on %1 to "),
         QStringLiteral("Probleme beim Ermitteln der Rechte (Grants on Tables)."),
         QStringLiteral("Probleme beim Gewähren der Rechte für Tabelle ")},
        {QStringLiteral("select count(*) as Anzahl from RDB$PROCEDURES p where coalesce(p.RDB$SYSTEM_FLAG, 0) = 0 "
                        "and p.RDB$PACKAGE_NAME is null and not exists (select 1 from RDB$USER_PRIVILEGES i "
                        "where i.RDB$RELATION_NAME = p.RDB$PROCEDURE_NAME and i.RDB$USER = 'PUBLIC' "
                        "and i.RDB$OBJECT_TYPE = 5 and i.RDB$PRIVILEGE = 'X')"),
         QStringLiteral("select p.RDB$PROCEDURE_NAME as Name from RDB$PROCEDURES p "
                        "where coalesce(p.RDB$SYSTEM_FLAG, 0) = 0 and p.RDB$PACKAGE_NAME is null "
                        "order by p.RDB$PROCEDURE_NAME"),
         QStringLiteral("Grant EXECUTE on PROCEDURE %1 to "),
         QStringLiteral("Probleme beim Ermitteln der Rechte (Grants on Procedures)."),
         QStringLiteral("Probleme beim Gewähren der Rechte für Prozedur ")},
        {QStringLiteral("select count(*) as Anzahl from RDB$FUNCTIONS f where coalesce(f.RDB$SYSTEM_FLAG, 0) = 0 "
                        "and f.RDB$PACKAGE_NAME is null and not exists (select 1 from RDB$USER_PRIVILEGES i "
                        "where i.RDB$RELATION_NAME = f.RDB$FUNCTION_NAME and i.RDB$USER = 'PUBLIC' "
                        "and i.RDB$OBJECT_TYPE = 15 and i.RDB$PRIVILEGE = 'X')"),
         QStringLiteral("select f.RDB$FUNCTION_NAME as Name from RDB$FUNCTIONS f "
                        "where coalesce(f.RDB$SYSTEM_FLAG, 0) = 0 and f.RDB$PACKAGE_NAME is null "
                        "order by f.RDB$FUNCTION_NAME"),
         QStringLiteral("Grant EXECUTE on FUNCTION %1 to "),
         QStringLiteral("Probleme beim Ermitteln der Rechte (Grants on Functions)."),
         QStringLiteral("Probleme beim Gewähren der Rechte für Funktion ")},
        {QStringLiteral("select count(*) as Anzahl from RDB$GENERATORS g where coalesce(g.RDB$SYSTEM_FLAG, 0) = 0 "
                        "and not exists (select 1 from RDB$USER_PRIVILEGES i "
                        "where i.RDB$RELATION_NAME = g.RDB$GENERATOR_NAME and i.RDB$USER = 'PUBLIC' "
                        "and i.RDB$OBJECT_TYPE = 14 and i.RDB$PRIVILEGE = 'G')"),
         QStringLiteral("select g.RDB$GENERATOR_NAME as Name from RDB$GENERATORS g "
                        "where coalesce(g.RDB$SYSTEM_FLAG, 0) = 0 order by g.RDB$GENERATOR_NAME"),
         QStringLiteral("Grant USAGE on SEQUENCE %1 to "),
         QStringLiteral("Probleme beim Ermitteln der Rechte (Grants on Sequences)."),
         QStringLiteral("Probleme beim Gewähren der Rechte für Generator ")},
        {QStringLiteral("select count(*) as Anzahl from RDB$EXCEPTIONS e where coalesce(e.RDB$SYSTEM_FLAG, 0) = 0 "
                        "and not exists (select 1 from RDB$USER_PRIVILEGES i "
                        "where i.RDB$RELATION_NAME = e.RDB$EXCEPTION_NAME and i.RDB$USER = 'PUBLIC' "
                        "and i.RDB$OBJECT_TYPE = 7 and i.RDB$PRIVILEGE = 'G')"),
         QStringLiteral("select e.RDB$EXCEPTION_NAME as Name from RDB$EXCEPTIONS e "
                        "where coalesce(e.RDB$SYSTEM_FLAG, 0) = 0 order by e.RDB$EXCEPTION_NAME"),
         QStringLiteral("Grant USAGE on EXCEPTION %1 to "),
         QStringLiteral("Probleme beim Ermitteln der Rechte (Grants on Exceptions)."),
         QStringLiteral("Probleme beim Gewähren der Rechte für Exception ")}};

    datenbankSetzen();
    mv::db::Statement s;
    s.setObjectName(QStringLiteral("IBSQL_Rechte"));
    s.setTransaction(IBTransExec);
    if (hauptDb())
        s.setDatabase(hauptDb());
    // As a rule nothing is missing (the start asks every time): one
    // statement says so. On an error the counts below tell what failed.
    try {
        // Lives only inside this block, so its read transaction has ended before the writing one
        // begins on the same IBTransExec.
        TransaktionsWaechter pruefung(IBTransExec, TransaktionsBeginn::Lesen);
        s.setSql(QString::fromLatin1(kFehlendeRechte));
        s.execQuery();
        const int fehlend = s.field(0).asInteger();
        s.close();
        pruefung.festschreiben();
        if (fehlend == 0)
            return {};
    } catch (const std::exception&) {
        s.close();
    }
    // what was granted is kept although a later grant fails; a failing
    // commit keeps nothing
    std::optional<TransaktionsWaechter> ta;
    // The guard is held in an optional because it has to outlive the try block that creates it:
    // counting, granting and the commit at the end all run under it. If the transaction cannot
    // start, nothing has been changed yet and the method returns.
    try {
        ta.emplace(IBTransExec, TransaktionsBeginn::Neu);
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(arten[0].fehlerZaehlen, e);
    }
    // One count per kind, at the same position as in arten. A failed count enters 0 to keep the
    // positions in step; that kind is then skipped, with its error noted, and the others go on.
    QList<int> anzahl;
    for (const Art& a : arten) {
        try {
            s.setSql(a.zaehlen);
            s.execQuery();
            anzahl << s.field(0).asInteger();
            s.close();
        } catch (const std::exception& e) {
            s.close();
            fehler << a.fehlerZaehlen;
            detail = mv::db::fehlerText(e);
            anzahl << 0;
        }
    }
    for (int i = 0; i < arten.size(); ++i) {
        if (anzahl[i] <= 0)
            continue;
        // The names are read to the end and the statement closed before the first grant, since the
        // grants use the same statement object. The list holds all objects of the kind, not just
        // those with a gap: one table lacking a privilege leads to a grant on every table, and
        // repeating a grant changes nothing.
        QStringList namen;
        try {
            s.setSql(arten[i].liste);
            for (s.execQuery(); !s.eof(); s.next())
                namen << s.field(0).asString().trimmed();
            s.close();
        } catch (const std::exception& e) {
            s.close();
            fehler << arten[i].fehlerZaehlen;
            detail = mv::db::fehlerText(e);
            continue;
        }
        for (const QString& n : namen) {
            try {
                // For a table KUNDE and PUBLIC this gives: Grant SELECT, INSERT, UPDATE, DELETE on
                // "KUNDE" to PUBLIC.
                s.setSql(arten[i].gewaehren.arg(bezeichner(n)) + empf);
                s.execQuery();
                s.close();
            } catch (const std::exception& e) {
                s.close();
                fehler << arten[i].fehlerGewaehren + n;
                detail = mv::db::fehlerText(e);
                // The first failing grant ends its kind, so a cause shared by all objects does not
                // yield a line for each one. The next kind is still tried.
                break;
            }
        }
    }
    try {
        // Grants take effect with the commit, and it runs even when some have failed, so the
        // successful ones stay. The result is still an error then, which keeps
        // _Rechte_Public_Sichern from setting its mark.
        ta->festschreiben();
    } catch (const std::exception& e) {
        // nothing of the grants is kept
        fehler << QStringLiteral("Probleme beim Gewähren der Rechte.");
        detail = mv::db::fehlerText(e);
    }
    if (!fehler.isEmpty())
        return TErgebnis<>::Fehler(fehler.join(QStringLiteral("\r\n")), detail);
    return {};
}

namespace {
// the row of UPDATEPROTOKOLL that marks a grants check
const QString kRechteGeprueft = QStringLiteral("Datenbankrechte für PUBLIC geprüft");
} // namespace

// True only if the newest row of the update log is the mark of a grants check. Any row written
// later, such as an update step that may have created objects, makes the check due again.
bool T_dataUser::_Rechte_Geprueft()
{
    datenbankSetzen();
    mv::db::Database* db = hauptDb();
    if (!db || !db->connected())
        return false;
    mv::db::Statement s(db, IBTransExec);
    try {
        // This guard hides the method lesen within the block. The statement is closed before the
        // guard commits.
        TransaktionsWaechter lesen(IBTransExec, TransaktionsBeginn::Lesen);
        s.setSql(QStringLiteral("select first 1 TAETIGKEIT from UPDATEPROTOKOLL order by NUMMER desc"));
        s.execQuery();
        // An empty log has no row to compare and counts as not checked.
        const bool geprueft = !s.eof() && s.field(0).asString() == kRechteGeprueft;
        s.close();
        lesen.festschreiben();
        return geprueft;
    } catch (const std::exception&) {
        // An error also counts as not checked: it leads to one check too many, not to one left
        // out.
        s.close();
        return false;
    }
}

// Makes sure that PUBLIC has its privileges, and does the work only when the mark is missing. The
// mark is written after the grants went through without an error; if one failed, the error is
// returned and the next call tries again.
TErgebnis<> T_dataUser::_Rechte_Public_Sichern()
{
    if (_Rechte_Geprueft())
        return {};
    if (TErgebnis<> r = _Rechte_Gewaehren(QStringLiteral("PUBLIC")); !r)
        return r;
    // at the database's level: the mark upgrades nothing
    mv::db::Statement s(hauptDb(), IBTransExec);
    try {
        TransaktionsWaechter ta(IBTransExec, TransaktionsBeginn::Neu);
        // The highest step number is repeated and not raised: with 1012 as the maximum the mark
        // gets 1012 in both columns. The maximum also yields one row when the table is empty, so
        // the mark is then written with 0. NUMMER is left to the database, and the mark is
        // recognised only while it has the highest one.
        s.setSql(QStringLiteral("insert into UPDATEPROTOKOLL (TAETIGKEITNR, VERSIONSNR, TAETIGKEIT) "
                                "select coalesce(max(TAETIGKEITNR), 0), coalesce(max(TAETIGKEITNR), 0), :T "
                                "from UPDATEPROTOKOLL"));
        // Must be the same constant that _Rechte_Geprueft compares with, or the check would run at
        // every start.
        s.paramByName(QStringLiteral("T")).setAsString(kRechteGeprueft);
        s.execQuery();
        s.close();
        ta.festschreiben();
    } catch (const std::exception&) {
        // the grants stand; the next start checks once more
        s.close();
    }
    return {};
}
