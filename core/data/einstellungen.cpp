// The settings record: the SYSTEM row, the named parameters and the
// database update level.
#include "core/data/dataglobal.h"
#include "core/data/intern.h"
#include "core/data/systemparameterquelle.h"
#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

using namespace dataglobal_intern;

namespace {

// The lesen functions are picked by the field macro further down, which joins "lesen" with the
// kind given in the field list; a new kind needs a function of that name here. For this one only
// the exact text "J" is true: "j" or "J " with a trailing blank gives false.
void lesenFLAG(const mv::db::Field& f, bool& m) { m = f.asString() == QLatin1String("J"); }
void lesenTEXT(const mv::db::Field& f, QString& m) { m = f.asString(); }
void lesenINT(const mv::db::Field& f, int& m) { m = f.isNull() ? 0 : f.asInteger(); }
// Differs from lesenINT only for NULL, which becomes 1; a stored 0 stays 0.
void lesenINT1(const mv::db::Field& f, int& m) { m = f.isNull() ? 1 : f.asInteger(); }
void lesenFLOAT(const mv::db::Field& f, double& m) { m = f.isNull() ? 0.0 : f.asDouble(); }
void lesenTRIM(const mv::db::Field& f, QString& m) { m = f.asString().trimmed(); }
void lesenUPPERTRIM(const mv::db::Field& f, QString& m) { m = f.asString().toUpper().trimmed(); }

} // namespace

// The two reads are independent: the second runs even when the first failed. The SYSTEM row's
// result is returned, that of the named parameters goes to Parameter and is dropped when the
// caller passes null.
TErgebnis<> T_dataGlobal::_Systemeinstellungen_Laden(const QString& Passwort, TErgebnis<>* Parameter)
{
    const TErgebnis<> zeile = _SystemParam_Einlesen(Passwort);
    // the named parameters keep their values on a failure: the start goes on
    const TErgebnis<> benannt = _SystemParameter_Benannt_Einlesen();
    if (Parameter)
        *Parameter = benannt;
    return zeile;
}

// Reports the state found by the last _SystemParam_Einlesen, so it is to be called after loading.
// The flag is needed because INTERNKDNR itself may already have been replaced by KdNr.
TErgebnis<> T_dataGlobal::_Systemeinstellungen_Hinweis() const
{
    if (m_ohneKundennummer)
        return TErgebnis<>::Abgelehnt(QStringLiteral("Es wurde noch keine interne Kundennummer vergeben!"));
    return {};
}

TErgebnis<> T_dataGlobal::_SystemParam_Einlesen(const QString& Passwort)
{
    // The password only ever reached the error report; it is not shown.
    Q_UNUSED(Passwort);
    const QString pfad = m_hauptDb ? m_hauptDb->databaseName() : QString();
    const QString fehlerMeldung = QStringLiteral("Fehler beim Einlesen der Systemparameter! Falsches Passwort in "
                                                 "Ini-Datei oder falscher DB-Pfad ?")
                                  + kCrLf + QStringLiteral("aktueller Pfad: ") + pfad;
    try {
        // The table is closed and the previous transaction ended before both are bound to the main
        // database again, so a repeated load starts from a fresh transaction.
        tabSystem->close();
        transaktionFestschreiben(IBTransactionTemp);
        IBTransactionTemp->setDefaultDatabase(m_hauptDb);
        tabSystem->setDatabase(m_hauptDb);
        tabSystem->setTransaction(IBTransactionTemp);
        IBTransactionTemp->start();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(fehlerMeldung, e);
    }

    try {
        tabSystem->open();
    } catch (const std::exception& e) {
        // Ends the transaction started above. An error while doing so is swallowed, because the
        // failed open is what the caller has to be told.
        try {
            transaktionFestschreiben(IBTransactionTemp);
        } catch (const std::exception&) {
        }
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Öffnen der Systemtabelle. Kamen Felder hinzu?"), e);
    }

    // a failure after the row was opened: the rest is read, the first
    // failure is the answer
    TErgebnis<> ergebnis;
    try {
        // Runs after each field of the list, when its member already holds the stored value. Two
        // columns have a follow-up; the others pass through unchanged.
        auto nachFeld = [this, &ergebnis](const char* name) {
            const QLatin1String n(name);
            if (n == QLatin1String("INTERNKDNR")) {
                // Must come before the assignment below, which would hide that the row held 0.
                m_ohneKundennummer = INTERNKDNR == 0;
                // NULL is tested separately because lesenINT turns it into 0: with KdNr 0 the
                // comparison alone would see no difference and leave NULL in the row. With 17
                // stored and KdNr 42, the row and the member both become 42.
                if (tabSystem->fieldByName(QStringLiteral("INTERNKDNR")).isNull() || INTERNKDNR != KdNr) {
                    mv::db::Statement update(m_hauptDb, IBTransactionTemp);
                    update.setSql(QStringLiteral("update SYSTEM set INTERNKDNR = :KDNR where NUMMER = :NUMMER"));
                    update.paramByName(QStringLiteral("KDNR")).setAsInteger(KdNr);
                    update.paramByName(QStringLiteral("NUMMER"))
                        .setAsInteger(tabSystem->fieldByName(QStringLiteral("NUMMER")).asInteger());
                    // Runs in the same transaction as the read and becomes permanent with the
                    // commit at the end of the method. The member follows only after the statement
                    // succeeded.
                    update.execQuery();
                    update.close();
                    INTERNKDNR = KdNr;
                }
            } else if (n == QLatin1String("ARTIKELNR_SUFFIX")) {
                // A failure comes back as a result, not as an exception, so the fields after this
                // one are still read. DB_Aenderindex is then empty, and the failure is kept only
                // if none was noted before.
                const TErgebnis<QString> index = _Get_DB_Aenderindex();
                DB_Aenderindex = index.wertOder(QString());
                if (!index && ergebnis)
                    ergebnis = index;
            }
        };
// Each entry of the list reads the column NAME into the member of the same name and then calls
// nachFeld, in list order. An exception at one entry ends the reading: earlier members have new
// values, later ones keep their old ones.
#define MV_SYSTEMFELD(NAME, ART)                                              \
    lesen##ART(tabSystem->fieldByName(QStringLiteral(#NAME)), NAME);          \
    nachFeld(#NAME);
#include "core/data/systemfelder.inc"
#undef MV_SYSTEMFELD
    } catch (const std::exception& e) {
        tabSystem->close();
        ergebnis = TErgebnis<>::Fehler(fehlerMeldung, e);
    }

    tabSystem->close();
    try {
        transaktionFestschreiben(IBTransactionTemp);
    } catch (const std::exception& e) {
        // A failed commit is reported only when nothing went wrong before it, so it does not cover
        // the earlier cause.
        if (ergebnis)
            ergebnis = TErgebnis<>::Fehler(fehlerMeldung, e);
    }
    return ergebnis;
}

TErgebnis<> T_dataGlobal::_SystemParameter_Benannt_Einlesen()
{
    const QString meldung = QStringLiteral("Problem beim Einlesen der Systemparameter.");
    // Without a source no member is touched.
    if (!m_parameterQuelle)
        return TErgebnis<>::Fehler(meldung, QStringLiteral("Kein Parameterspeicher angegeben."));
    try {
        SystemParameterQuelle& q = *m_parameterQuelle;
// Each entry first asks the source for the parameter's default and passes it along with the read.
// When one entry throws, the members before it are already replaced and the rest keep their
// values.
#define MV_SYSTEMPARAMETER(MEMBER, NAME)                                      \
    {                                                                         \
        const QString name = QString::fromUtf8(NAME);                         \
        const QString standard = q._Get_SystemParameter_Standardwert(name);   \
        MEMBER = q._Get_SystemParameter(name, standard);                      \
    }
#include "core/data/systemparameter.inc"
#undef MV_SYSTEMPARAMETER
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(meldung, e);
    }
    return {};
}

TErgebnis<QString> T_dataGlobal::_Get_DB_Aenderindex()
{
    try {
        int dbStand = 0;
        qryUpdateProtokoll->close();
        _Dataset_DB_Setzen(qryUpdateProtokoll);
        // The inner try gives a failed open its own message; errors from binding or reading reach
        // the outer one.
        try {
            qryUpdateProtokoll->open();
        } catch (const std::exception& e) {
            return TErgebnis<>::Fehler(QStringLiteral("Problem beim Ermitteln, der Datenbank-Updates."), e);
        }
        dbStand = qryUpdateProtokoll->fieldByName(QStringLiteral("MaxTaetNr")).asInteger();
        qryUpdateProtokoll->close();
        // Puts the program's level before the database's and marks a difference: 120 and 118 give
        // " (DB 120/118 !)", 120 and 120 give " (DB 120/120)". The leading blank lets the text be
        // appended to another.
        QString text = QStringLiteral(" (DB ") + QString::number(Programm_DB_Stand) + QLatin1Char('/')
                       + QString::number(dbStand);
        if (Programm_DB_Stand != dbStand)
            text += QStringLiteral(" !");
        return text + QLatin1Char(')');
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Ermitteln von Update-Stand der Datenbank"), e);
    }
}
