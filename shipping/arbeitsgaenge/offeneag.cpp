/*
 * Reads one order position's quantities and unfinished operations by SQL and hands them out as
 * plain values and rows. Both row lists start from the same stored procedure with the same
 * parameters and differ in their joins and filters. The counting and capping helpers work on
 * values already read and need no database. The reads run in the transaction passed in, which is
 * neither committed nor rolled back here.
 */
#include "shipping/arbeitsgaenge/offeneag.h"
#include "shipping/daten/zeilen.h"

#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;
using lieferschein_intern::zeilenLesen;

namespace offeneag {

namespace {

// The keys must match the placeholders :AUFTRAGNR, :POS and :MENGE of both list queries. MENGE is
// fixed at 1, whatever quantity was ordered.
QVariantMap teilemengen(int AuftragNr, int AuftragPos)
{
    return {{QStringLiteral("AUFTRAGNR"), AuftragNr}, {QStringLiteral("POS"), AuftragPos}, {QStringLiteral("MENGE"), 1}};
}

} // namespace

TMengen _Mengen(mv::db::Transaction* t, int AuftragNr, int AuftragPos)
{
    // A position that is not found leaves the three zeros of TMengen. Offen is the plain
    // difference, so 10 ordered and 12 delivered give -2.
    TMengen m;
    const auto zeilen = zeilenLesen(t,
                                    QStringLiteral("select a.bmenge, a.liefmenge, a.bmenge - a.liefmenge as offene_menge "
                                                   "from aufpos a where a.auftragnr = :auftragnr and a.aufpos = :aufposnr"),
                                    {{QStringLiteral("auftragnr"), AuftragNr}, {QStringLiteral("aufposnr"), AuftragPos}});
    if (!zeilen.isEmpty()) {
        m.Sollmenge = zeilen.first().value(QStringLiteral("BMENGE")).toDouble();
        m.Geliefert = zeilen.first().value(QStringLiteral("LIEFMENGE")).toDouble();
        m.Offen = zeilen.first().value(QStringLiteral("OFFENE_MENGE")).toDouble();
    }
    return m;
}

QList<QVariantMap> _Hinweisliste(mv::db::Transaction* t, int AuftragNr, int AuftragPos, bool Meldepflichtige)
{
    QString sql = QStringLiteral(
        "select k.KOSTST, k.ARBGANG, k.RZEIT, k.FZEIT, kt.KOSTBEZ, a.ARTIKELBEZ, ap.TEILENR, ap.BEDARF, "
        "ap.ZUTEILUNGSMENGE, ap.FERTIGUNGSMENGE, k.TEILEID, k.NUMMER as KOSTRESNUMMER, k.ERLEDIGT, kt.MELDEN_OFFENE_AG, "
        "case when (select count(z.ZEITNR) from ZEIT z where z.KOSTRESNR = k.NUMMER) = 0 then 'Nicht begonnen' "
        "else 'Begonnen' end as ARBEITSGANG_STATUS from AUFTR_POS_STUECKLI_TEILEMENGEN(:AUFTRAGNR,:POS, :MENGE) ap "
        "join ARTIKEL a on (a.ARTIKELNR = ap.TEILENR) join KOSTRES k on (k.TEILEID = ap.NUMMER) join KOSTENST kt on "
        "(kt.KOSTENSTNR = k.KOSTST) where (k.ERLEDIGT = 'N') and (k.KOSTST > 0)");
    // The condition is appended to the end of the text, so the where clause has to stay the last
    // part of the query.
    if (Meldepflichtige)
        sql += QStringLiteral("  and (kt.MELDEN_OFFENE_AG = 'J')");
    QList<QVariantMap> zeilen = zeilenLesen(t, sql, teilemengen(AuftragNr, AuftragPos));
    // The database may pad the shorter status text with blanks, so it is trimmed before anyone
    // compares or shows it.
    for (QVariantMap& z : zeilen)
        z.insert(QStringLiteral("ARBEITSGANG_STATUS"), z.value(QStringLiteral("ARBEITSGANG_STATUS")).toString().trimmed());
    return zeilen;
}

void _Status_Zaehlen(const QList<QVariantMap>& Zeilen, int& NichtBegonnen, int& Begonnen)
{
    // Both counters start again at zero, and a row with another status counts in neither.
    NichtBegonnen = 0;
    Begonnen = 0;
    for (const QVariantMap& z : Zeilen) {
        const QString s = z.value(QStringLiteral("ARBEITSGANG_STATUS")).toString().trimmed().toUpper();
        if (s == QLatin1String("NICHT BEGONNEN"))
            ++NichtBegonnen;
        else if (s == QLatin1String("BEGONNEN"))
            ++Begonnen;
    }
}

QList<QVariantMap> _Buchungsliste(mv::db::Transaction* t, int AuftragNr, int AuftragPos)
{
    // Rows without an article, storage place or work centre survive the left joins, but the
    // conditions on k still demand an operation.
    return zeilenLesen(
        t,
        QStringLiteral("select k.KOSTST, k.ARBGANG, k.RZEIT, k.FZEIT, kt.KOSTBEZ, a.ARTIKELBEZ, ap.TEILENR, ap.BEDARF, "
                       "ap.ZUTEILUNGSMENGE, ap.FERTIGUNGSMENGE, k.TEILEID, K.NUMMER as Kostresnummer, a.LAGERORTNR, "
                       "lo.LAGERORT from AUFTR_POS_STUECKLI_TEILEMENGEN(:AUFTRAGNR, :POS, :MENGE) ap left outer join "
                       "ARTIKEL a on (a.ARTIKELNR = ap.TEILENR) left outer join LAGERORT lo on (lo.NUMMER = a.LAGERORTNR) "
                       "left outer join KOSTRES k on (k.TEILEID = ap.NUMMER) left outer join KOSTENST KT on "
                       "(kt.KOSTENSTNR = K.KOSTST) where (k.ERLEDIGT = 'N') and (K.KOSTST > 0)"),
        teilemengen(AuftragNr, AuftragPos));
}

double _Istmenge_Begrenzen(double Ist, double Bedarf)
{
    // Only the upper side is limited: 25 against a demand of 10 gives 10, while 8 stays 8.
    return Ist > Bedarf ? Bedarf : Ist;
}

} // namespace offeneag
