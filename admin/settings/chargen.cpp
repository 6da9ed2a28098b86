/*
 * Checks and sets the start value of the batch number sequence and words the refusals for the
 * settings. Startwert_Setzen tests the text first, then compares it with the stored value, and
 * only then asks the database through Aktueller_Wert, so bad or unchanged input costs no database
 * access. Reading and setting each run in a short transaction of their own that is committed at
 * once.
 */
#include "admin/settings/chargen.h"

#include <limits>

#include "core/data/transaktionswaechter.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

namespace Chargen {

namespace {

const QString kSequenz = QStringLiteral("GEN_ALLGEMEIN_CHARGENNUMMER");

// False for empty text, for anything but digits with an optional sign, and for numbers beyond 64
// bits; surrounding spaces are allowed.
bool ganzeZahl(const QString& text, qint64& wert)
{
    bool ok = false;
    wert = text.trimmed().toLongLong(&ok);
    return ok;
}

void alleinAusfuehren(mv::db::Database* db, const QString& sql)
{
    mv::db::Transaction t;
    t.setDefaultDatabase(db);
    t.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    TransaktionsWaechter ta(&t);
    mv::db::Statement s(db, &t);
    s.setSql(sql);
    s.execQuery();
    s.close();
    ta.festschreiben();
}

} // namespace

QString Maske_Pruefen(const QString& Klasse, const QString& Maske)
{
    if (!Maske.contains(QLatin1Char('_')))
        return QString();
    return QStringLiteral("In der Dateinamensmaske für ") + Klasse
           + QStringLiteral(" darf kein '_' enthalten sein.\r\nBitte korrigieren Sie Ihre Eingabe.");
}

qint64 Aktueller_Wert(mv::db::Database* db)
{
    mv::db::Transaction t;
    t.setDefaultDatabase(db);
    t.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait"),
                 QStringLiteral("read")});
    TransaktionsWaechter ta(&t);
    mv::db::Statement s(db, &t);
    // A step of 0 returns the sequence's value without drawing a number from it.
    s.setSql(QStringLiteral("select gen_id(%1, 0) from RDB$DATABASE").arg(kSequenz));
    s.execQuery();
    const qint64 wert = s.field(0).asInt64();
    s.close();
    ta.festschreiben();
    return wert;
}

TErgebnis<TStart> Startwert_Setzen(mv::db::Database* db, const QString& Neu, const QString& Gespeichert)
{
    qint64 neu = 0;
    // The number is parsed as 64 bits so that a value such as 3000000000 is still read and then
    // refused by the upper limit.
    if (!ganzeZahl(Neu, neu) || neu < 1 || neu > std::numeric_limits<qint32>::max())
        return TStart::Ungueltig;
    qint64 bisher = 0;
    // Compared as numbers, so "0042" equals "42". A stored text that is no number counts as
    // different, and the new value goes on to the next check.
    if (ganzeZahl(Gespeichert, bisher) && bisher == neu)
        return TStart::Unveraendert;
    try {
        // With 120 as the last number, 120 is refused and 121 is taken: the sequence is set to
        // 120, and the next draw in steps of 1 gives 121.
        if (neu <= Aktueller_Wert(db))
            return TStart::Zu_Klein;
        // the number is a checked whole number: the next value handed out is `neu`
        alleinAusfuehren(db, QStringLiteral("SET GENERATOR %1 TO %2").arg(kSequenz).arg(neu - 1));
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Setzen des Startwertes für Chargennummern."), e);
    }
    return TStart::Gesetzt;
}

QString Meldung(TStart Ergebnis, const QString& Neu, qint64 Aktuell)
{
    switch (Ergebnis) {
    case TStart::Ungueltig:
        return QStringLiteral("Der Startwert für Chargennummern \"") + Neu.trimmed()
               + QStringLiteral("\" ist ungültig.\r\nBitte geben Sie eine ganze Zahl größer 0 an.");
    case TStart::Zu_Klein:
        return QStringLiteral("Der Startwert für Chargennummern muss größer als die zuletzt vergebene "
                              "Chargennummer ")
               + QString::number(Aktuell) + QStringLiteral(" sein.");
    // Gesetzt and Unveraendert are no refusals and give an empty text.
    default: return QString();
    }
}

} // namespace Chargen
