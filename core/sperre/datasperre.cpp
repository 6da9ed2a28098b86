/*
 * Turns each lock operation into one execution of the stored procedure DATENSATZ_SPERRE. The four
 * operations differ mainly in three J/N request flags: a check sets none, while set, release and
 * release all set one each. They go through aufrufen, which begins a transaction, fills the
 * parameters, executes, copies the outputs into an Ergebnis and commits. Check and set then pass
 * the lock on through melden; the two release operations take only their own flag. One transaction
 * and one procedure object serve all calls of an instance, so two calls must not overlap.
 */
#include "core/sperre/datasperre.h"

#include "core/data/transaktionsabschluss.h"
#include "core/data/transaktionswaechter.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

namespace {

// Stands for "no lock" in the date result, so callers receive a valid QDateTime instead of a null
// one.
const QDateTime& leeresDatum()
{
    static const QDateTime d(QDate(1900, 1, 1), QTime(0, 0));
    return d;
}

} // namespace

// Carries the procedure's outputs from aufrufen to the public operations. Its defaults describe a
// call that found and released nothing, which is why a fresh object also serves as the failure
// result.
struct T_dataSperre::Ergebnis {
    bool gesetzt = false;
    bool geloescht = false;
    bool alleGeloescht = false;
    QString bereich;
    int satzNummer = -1;
    QString anwender;
    QDateTime datum;
    int applicationHandle = 0;
    int formHandle = 0;

    // the lock as the caller learns it: empty unless the record is locked
    void melden(bool& gesperrt, QString& sperreBereich, int& sperreSatzNummer, QString& sperreAnwender,
                QDateTime& sperreDatum) const
    {
        // Each output is written in both cases, so nothing from an earlier call survives in the
        // caller's variables.
        gesperrt = gesetzt;
        sperreBereich = gesetzt ? bereich : QString();
        sperreSatzNummer = gesetzt ? satzNummer : -1;
        sperreAnwender = gesetzt ? anwender : QString();
        sperreDatum = gesetzt ? datum : leeresDatum();
    }
};

T_dataSperre::T_dataSperre(mv::db::Database* db, QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("dataSperre"));
    m_taSperre = new mv::db::Transaction(this);
    m_taSperre->setObjectName(QStringLiteral("ta_Sperre"));
    // With nowait, meeting another connection's uncommitted change to the same lock raises an
    // error at once instead of blocking the window; rec_version lets reads take the last committed
    // version meanwhile.
    m_taSperre->setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    m_spSperre = new mv::db::StoredProcedure(this);
    m_spSperre->setObjectName(QStringLiteral("sp_DS_Sperre"));
    m_spSperre->setStoredProcName(QStringLiteral("DATENSATZ_SPERRE"));
    m_spSperre->setTransaction(m_taSperre);
    // Has to come last, because setDatabase uses both objects created above.
    setDatabase(db);
}

T_dataSperre::~T_dataSperre()
{
    // Runs before QObject deletes the children, so the transaction object still exists here.
    transaktionAbschliessen(m_taSperre);
}

void T_dataSperre::setDatabase(mv::db::Database* db)
{
    // Work on the previous database is finished before the transaction is pointed at another one.
    transaktionFestschreiben(m_taSperre);
    m_taSperre->setDefaultDatabase(db);
    m_spSperre->setDatabase(db);
}

// Catches only mv::db::Error and turns it into a returned error; other exceptions pass through to
// the caller.
TErgebnis<> T_dataSperre::aufrufen(const QString& bereich, int satzNummer, const QString& anwender,
                                    const QString& setzen, const QString& loeschen, const QString& alleLoeschen,
                                    int applicationHandle, int formHandle, Ergebnis& e, const QString& meldung)
{
    try {
        // one short transaction per call; any error rolls it back
        TransaktionsWaechter ta(m_taSperre, TransaktionsBeginn::Neu);
        mv::db::StoredProcedure& sp = *m_spSperre;
        // All eight inputs are set on each call because the procedure object is reused; one left
        // out would keep the value of the previous operation.
        sp.paramByName(QStringLiteral("ICBEREICH")).setAsString(bereich);
        sp.paramByName(QStringLiteral("IISATZNUMMER")).setAsInteger(satzNummer);
        sp.paramByName(QStringLiteral("ICANWENDER")).setAsString(anwender);
        sp.paramByName(QStringLiteral("ICSATZSPERRE_SETZEN")).setAsString(setzen);
        sp.paramByName(QStringLiteral("ICSATZSPERRE_LOESCHEN")).setAsString(loeschen);
        sp.paramByName(QStringLiteral("ICALLE_SATZSPERREN_LOESCHEN")).setAsString(alleLoeschen);
        sp.paramByName(QStringLiteral("IIAPPLICATION_HANDLE")).setAsInteger(applicationHandle);
        sp.paramByName(QStringLiteral("IIFORM_HANDLE")).setAsInteger(formHandle);
        sp.execProc();
        // Anything other than exactly "J" counts as no.
        e.gesetzt = sp.paramByName(QStringLiteral("OCSATZSPERRE_GESETZT")).asString() == QLatin1String("J");
        e.geloescht = sp.paramByName(QStringLiteral("OCSATZSPERRE_GELOESCHT")).asString() == QLatin1String("J");
        e.alleGeloescht =
            sp.paramByName(QStringLiteral("OCALLE_SATZSPERREN_GELOESCHT")).asString() == QLatin1String("J");
        // Without a lock the detail fields keep their defaults, whatever the procedure put into
        // these outputs.
        if (e.gesetzt) {
            e.bereich = sp.paramByName(QStringLiteral("OCSPERRE_BEREICH")).asString();
            e.satzNummer = sp.paramByName(QStringLiteral("OISPERRE_SATZNUMMER")).asInteger();
            e.anwender = sp.paramByName(QStringLiteral("OCSPERRE_ANWENDER")).asString();
            e.datum = sp.paramByName(QStringLiteral("ODSPERRE_DATUM")).asDateTime();
            e.applicationHandle = sp.paramByName(QStringLiteral("OISPERRE_APPLICATION_HANDLE")).asInteger();
            e.formHandle = sp.paramByName(QStringLiteral("OISPERRE_FORM_HANDLE")).asInteger();
        }
        sp.close();
        // Until this commit other connections cannot see a lock set or released above, so success
        // is answered only afterwards.
        ta.festschreiben();
        return {};
    } catch (const mv::db::Error& err) {
        // The outputs may already be filled when the commit fails. Without this reset a set could
        // report gesetzt = true for a lock that was rolled back.
        e = Ergebnis();
        return TErgebnis<>::Fehler(meldung, err);
    }
}

TErgebnis<> T_dataSperre::_Sperre_Pruefen(const QString& bereich, int satzNummer, const QString& anwender,
                                           int applicationHandle, int formHandle, bool& gesperrt,
                                           QString& sperreBereich, int& sperreSatzNummer,
                                           QString& sperreAnwender, QDateTime& sperreDatum,
                                           int& sperreApplicationHandle, int& sperreFormHandle)
{
    Ergebnis e;
    // Empties the outputs before the call, so they are defined even if an exception leaves
    // aufrufen. The input strings are references and must therefore not be the same variables as
    // the outputs.
    e.melden(gesperrt, sperreBereich, sperreSatzNummer, sperreAnwender, sperreDatum);
    const TErgebnis<> r = aufrufen(bereich, satzNummer, anwender, QStringLiteral("N"), QStringLiteral("N"),
                                    QStringLiteral("N"), applicationHandle, formHandle, e,
                                    QStringLiteral("Beim Überprüfen der Datensatzsperre ist ein Fehler aufgetreten."));
    e.melden(gesperrt, sperreBereich, sperreSatzNummer, sperreAnwender, sperreDatum);
    // For a free record or a failed call the two handles keep whatever the caller had in them, so
    // read them only when gesperrt is true.
    if (gesperrt) {
        sperreApplicationHandle = e.applicationHandle;
        sperreFormHandle = e.formHandle;
    }
    return r;
}

// Works like the check but with the set flag "J". A true gesperrt alone does not say who holds the
// record: if MEIER has 4711 and SCHULZ asks for it, SCHULZ also gets true, with sperreAnwender =
// MEIER. The holder's handles are not passed on here.
TErgebnis<> T_dataSperre::_Sperre_Setzen(const QString& bereich, int satzNummer, const QString& anwender,
                                          int applicationHandle, int formHandle, bool& gesperrt,
                                          QString& sperreBereich, int& sperreSatzNummer, QString& sperreAnwender,
                                          QDateTime& sperreDatum)
{
    Ergebnis e;
    e.melden(gesperrt, sperreBereich, sperreSatzNummer, sperreAnwender, sperreDatum);
    const TErgebnis<> r = aufrufen(bereich, satzNummer, anwender, QStringLiteral("J"), QStringLiteral("N"),
                                    QStringLiteral("N"), applicationHandle, formHandle, e,
                                    QStringLiteral("Beim Setzen der Datensatzsperre ist ein Fehler aufgetreten."));
    e.melden(gesperrt, sperreBereich, sperreSatzNummer, sperreAnwender, sperreDatum);
    return r;
}

TErgebnis<> T_dataSperre::_Sperre_Loeschen(const QString& bereich, int satzNummer, const QString& anwender,
                                            int applicationHandle, int formHandle, bool& geloescht)
{
    geloescht = false;
    Ergebnis e;
    const TErgebnis<> r = aufrufen(bereich, satzNummer, anwender, QStringLiteral("N"), QStringLiteral("J"),
                                    QStringLiteral("N"), applicationHandle, formHandle, e,
                                    QStringLiteral("Beim Löschen der Datensatzsperre ist ein Fehler aufgetreten."));
    // After an error e has been reset, so this is false and r carries the reason.
    geloescht = e.geloescht;
    return r;
}

// Passes -1 as record number and form handle, since the request concerns no single record or
// window. The area becomes part of the error message, for example "... für den Bereich Rechnung
// ist ein Fehler aufgetreten:".
TErgebnis<> T_dataSperre::_Alle_Sperren_Loeschen(const QString& bereich, const QString& anwender,
                                                  int applicationHandle, bool& geloescht)
{
    geloescht = false;
    Ergebnis e;
    const TErgebnis<> r = aufrufen(
        bereich, -1, anwender, QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("J"), applicationHandle, -1,
        e, QStringLiteral("Beim Löschen aller Datensatzsperren für den Bereich ") + bereich
               + QStringLiteral(" ist ein Fehler aufgetreten:"));
    geloescht = e.alleGeloescht;
    return r;
}
