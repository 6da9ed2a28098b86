/*
 * Builds one select over the invoice heads from the filter, runs it in a transaction of its own
 * and returns the rows as maps. Conditions and bound values grow side by side: a step that adds a
 * placeholder to the text also puts its value into the map. The rows are copied out before the
 * query closes, so the result does not depend on the transaction.
 */
#include "invoicing/daten/rechnungsliste.h"

#include <QDateTime>

#include "core/data/transaktionswaechter.h"
#include "invoicing/daten/satzwerte.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;

QList<QVariantMap> _Rechnungen_Ermitteln(const TRechListFilter& f)
{
    // The join on (1 = 1) runs the payment procedure with the number of the invoice at hand; being
    // an outer join it keeps an invoice for which no row comes back, and coalesce then shows 0.
    // The closing where condition lets the filters below all begin with "and".
    QString sql = QStringLiteral(
        "select R.RECHNR, R.RECHGUTKZ, R.KUNDENNR, R.GESAMT, R.NETTOSUMME, R.DRUCKDATUM, R.ZIELDATUM, R.ERLEDIGT, R.MWST, "
        "R.STORNO, R.BESTELLNR, K.SUCHNAME as NAME, "
        "coalesce(zgs.RSUMMEZAHLUNG + zgs.RSUMMESKONTO, 0) as ZAHLUNG, "
        "case when R.RECHGUTKZ = 'R' then 'Rechnung' when R.RECHGUTKZ = 'G' then 'Korrekturrechnung' "
        "when R.RECHGUTKZ = 'P' then 'Proforma-Rechnung' when R.RECHGUTKZ = 'V' then 'Vorlagenrechnung' "
        "when R.RECHGUTKZ = 'I' then 'Interne Rechnung' end as BERART "
        "from RECHKOPF R left join KUNDEN K on (K.KUNDENNR = R.KUNDENNR) "
        "left outer join ZAHLUNG_GET_SUMMEN(R.RECHNR) zgs on (1 = 1) where (R.RECHNR > 0) ");
    QVariantMap w;
    if (f.OhneVorlagen)
        sql += QStringLiteral("and (R.RECHGUTKZ <> 'V') ");
    if (f.RechNr > 0) {
        sql += QStringLiteral("and (R.RECHNR = :RECHNR) ");
        w.insert(QStringLiteral("RECHNR"), f.RechNr);
    }
    if (f.AbDruckdatum.isValid()) {
        sql += QStringLiteral("and ((R.DRUCKDATUM >= :AB) or (R.DRUCKDATUM is null)) ");
        // Midnight makes the whole first day count.
        w.insert(QStringLiteral("AB"), QDateTime(f.AbDruckdatum, QTime(0, 0)));
    }
    // The position in this array is the value of Art, so entries must not be reordered.
    static const char* const arten[] = {"",
                                        "and ((R.RECHGUTKZ = 'R') or (R.RECHGUTKZ = 'P')) ",
                                        "and (R.RECHGUTKZ = 'R') ",
                                        "and (R.RECHGUTKZ = 'P') ",
                                        "and (R.RECHGUTKZ = 'G') ",
                                        "and (R.RECHGUTKZ = 'I') ",
                                        "and (R.RECHGUTKZ = 'V') "};
    // The upper bound guards the array access; values outside 1 to 6 add no condition.
    if (f.Art > 0 && f.Art <= 6)
        sql += QLatin1String(arten[f.Art]);
    if (f.Offen == 0)
        sql += QStringLiteral("and (R.ERLEDIGT = 'N') ");
    else if (f.Offen == 1)
        sql += QStringLiteral("and (R.ERLEDIGT = 'J') ");
    if (!f.KundenNr.trimmed().isEmpty()) {
        sql += QStringLiteral("and (R.KUNDENNR = :KUNDENNR) ");
        w.insert(QStringLiteral("KUNDENNR"), f.KundenNr.trimmed());
    }
    if (!f.ArtikelNr.trimmed().isEmpty()) {
        // With exists, an invoice that has the article in two rows still appears once, which a
        // join would not give.
        sql += QStringLiteral("and exists (select 1 from RECHPOS rp where rp.RECHNR = R.RECHNR and rp.ARTIKELNR = "
                              ":ARTIKELNR) ");
        w.insert(QStringLiteral("ARTIKELNR"), f.ArtikelNr.trimmed());
    }
    if (!f.BestellNr.trimmed().isEmpty()) {
        sql += QStringLiteral("and (R.BESTELLNR starting with :BESTELLNR) ");
        w.insert(QStringLiteral("BESTELLNR"), f.BestellNr.trimmed());
    }
    // Without coalesce an invoice with STORNO NULL would drop out, because NULL <> 'J' is not true
    // in SQL.
    if (!f.MitStorno)
        sql += QStringLiteral("and (coalesce(R.STORNO, 'N') <> 'J') ");
    sql += QStringLiteral("order by R.RECHNR desc");

    mv::db::Transaction t;
    t.setParams(rcParameter());
    TransaktionsWaechter ta(gebunden(&t));
    auto q = abfrage(&t, sql, w);
    q->open();
    // Must run before close, as it steps through the open query.
    const QList<QVariantMap> out = rechnung_intern::alleSatzWerte(*q);
    q->close();
    ta.festschreiben();
    return out;
}
