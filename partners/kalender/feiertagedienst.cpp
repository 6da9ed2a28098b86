/*
 * Checks, inserts and carries over holiday rows so that each date is taken once.
 * _Feiertage_Fuer_Jahr writes nothing; it returns a list in the form _Feiertage_Uebernehmen
 * accepts, so the two together copy a year. All database work runs in the caller's transaction,
 * which is made active before the first read.
 */
#include "partners/kalender/feiertagedienst.h"

#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;

namespace feiertage {

QString _Feiertag_Pruefen(mv::db::Transaction* Transaktion, int Nummer, int Jahr, const QDate& Datum)
{
    if (!Datum.isValid() || Datum.year() != Jahr)
        return QStringLiteral("Das eingegebene Datum gehört nicht zum ausgewählten Jahr!");
    gebunden(Transaktion)->ensureActive();
    // The row's own NUMMER is left out of the count, otherwise saving a row with an unchanged date
    // would collide with itself.
    const int anzahl = wert(Transaktion,
                            QStringLiteral("select count (*) as Anzahl from feiertage f where f.datum =:DATUM and "
                                           "f.nummer <>:NUMMER"),
                            {{QStringLiteral("DATUM"), Datum}, {QStringLiteral("NUMMER"), Nummer}})
                           .toInt();
    if (anzahl > 0)
        return QStringLiteral("Das von Ihnen eingegebene Datum existiert bereits!");
    return QString();
}

int _Feiertage_Uebernehmen(mv::db::Transaction* Transaktion, const QList<TFeiertagEintrag>& Eintraege)
{
    gebunden(Transaktion)->ensureActive();
    int neu = 0;
    for (const TFeiertagEintrag& e : Eintraege) {
        if (!e.Datum.isValid())
            continue;
        // Counted per entry inside the loop, so rows inserted a moment ago are seen too: of two
        // entries for the same date the first is added and the second skipped.
        if (wert(Transaktion, QStringLiteral("select count(*) from FEIERTAGE where DATUM = :DATUM"),
                 {{QStringLiteral("DATUM"), e.Datum}})
                .toInt()
            > 0)
            continue;
        // Fetched only after both checks, so skipped entries use up no number.
        auto nr = prozedur(Transaktion, QStringLiteral("FEIERTAGE_NEXTNUMMER"));
        nr->execProc();
        ausfuehren(Transaktion,
                   QStringLiteral("insert into FEIERTAGE (NUMMER, JAHR, DATUM, FEIERTAGBEZ) values (:NUMMER, :JAHR, "
                                  ":DATUM, :BEZ)"),
                   {{QStringLiteral("NUMMER"), nr->paramByName(QStringLiteral("NEXT_ID")).asInteger()},
                    {QStringLiteral("JAHR"), e.Datum.year()},
                    {QStringLiteral("DATUM"), e.Datum},
                    {QStringLiteral("BEZ"), e.Name.left(40)}});
        ++neu;
    }
    return neu;
}

QList<TFeiertagEintrag> _Feiertage_Fuer_Jahr(mv::db::Transaction* Transaktion, int QuellJahr, int ZielJahr)
{
    gebunden(Transaktion)->ensureActive();
    QList<TFeiertagEintrag> liste;
    auto q = abfrage(Transaktion, QStringLiteral("select DATUM, FEIERTAGBEZ from FEIERTAGE where JAHR = :JAHR order by DATUM"),
                     {{QStringLiteral("JAHR"), QuellJahr}});
    q->open();
    for (; !q->eof(); q->next()) {
        const QString name = q->field(1).asString();
        // The stored name decides whether the day moves: an Easter holiday saved under a name the
        // rule list lacks keeps its day and month.
        const QDate ziel = _Feiertag_Im_Jahr(name, q->field(0).asDate(), ZielJahr);
        if (ziel.isValid())
            liste.append({name, name, true, ziel});
    }
    q->close();
    return liste;
}

} // namespace feiertage
