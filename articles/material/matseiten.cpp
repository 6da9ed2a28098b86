/*
 * Builds the SQL texts and the small calculations behind a material's stock and purchase pages.
 * The functions keep no state and run nothing against the database: the caller executes the
 * returned text and binds its named parameters. Which parameters appear depends on the flags
 * passed, so building and binding must use the same flags. Where a price or value cannot be worked
 * out, the result is an invalid QVariant, not 0.
 */
#include "articles/material/matseiten.h"

#include <QDateTime>
#include <cmath>

#include "core/data/datenzugriff.h"
#include "platform/db/transaction.h"

namespace matseiten {

// Takes the stock from the booking marked as last (LETZTER_BUCHUNGSSATZ = 'J') instead of adding
// up movements. The zero filter uses <>, so negative stocks stay listed.
QString bestaendeSql(bool NullBestaende, bool NachCharge, bool Absteigend)
{
    QString s = QStringLiteral(
        "select lb.NUMMER, lb.BESTAND_LAGERORT, lb.CHARGENNUMMER, lb.LAGERORTNR, lo.LAGERORT from LAGERBEW lb left outer "
        "join LAGERORT lo on (lb.LAGERORTNR = lo.NUMMER) where (lb.TEILENR = :cTeileNr) and (lb.TEILEART = 'M') and "
        "(lb.LETZTER_BUCHUNGSSATZ = 'J')");
    if (!NullBestaende)
        s += QStringLiteral(" and (lb.BESTAND_LAGERORT <> 0.0)");
    const QString richtung = Absteigend ? QStringLiteral(" desc") : QStringLiteral(" asc");
    if (NachCharge)
        s += QStringLiteral(" order by lb.CHARGENNUMMER") + richtung + QStringLiteral(", lo.LAGERORT") + richtung;
    else
        s += QStringLiteral(" order by lo.LAGERORT") + richtung + QStringLiteral(", lb.CHARGENNUMMER") + richtung;
    return s;
}

QString bewegungenSql(bool NurLagerort, bool NurCharge)
{
    QString s = QStringLiteral(
        "select L.*, P.NACHNAME, lo.LAGERORT, lbg.BEZEICHNUNG as BUCHUNGSGRUNDBEZ from LAGERBEW L left outer join "
        "PERSONAL P on (P.PERSNR = L.PERSONALNR) left outer join LAGERORT lo on (l.LAGERORTNR = lo.NUMMER) left outer "
        "join LAGERBUCHUNGSGRUND lbg on (L.BUCHUNGSGRUND = lbg.NUMMER) where (L.TEILENR = :cTeileNr) and (L.TEILEART = "
        "'M')");
    if (NurLagerort)
        s += QStringLiteral(" and (L.LAGERORTNR = :iLagerortNr)");
    if (NurCharge)
        s += QStringLiteral(" and (L.CHARGENNUMMER = :iChargenNr)");
    return s + QStringLiteral(" order by L.DATUM desc, L.NUMMER desc");
}

QString inventurSql()
{
    // Works from the inside out: the latest date with reason 2 per location and batch, then the
    // highest NUMMER on that date, then that booking's row. A group without a match ends with a
    // null NUMMER and drops out at NUMMER > 0.
    return QStringLiteral(
        "select LB3.NUMMER, LB3.DATUM as INVENTUR_DATUM, LB3.BESTAND_LAGERORT as INVENTUR_BESTAND, O.LAGERORT, "
        "LB3.CHARGENNUMMER, LB3.BENUTZER as MITARBEITER from (select max(LB2.NUMMER) as MAXNUMMER from (select "
        "max(LB.DATUM) as MAXDATUM, LB.TEILENR, LB.LAGERORTNR, LB.CHARGENNUMMER from LAGERBEW LB where "
        "(LB.BUCHUNGSGRUND = 2) and (LB.TEILEART = 'M') and (LB.TEILENR = :cTeileNr) group by LB.TEILENR, "
        "LB.LAGERORTNR, LB.CHARGENNUMMER) lager2 left outer join LAGERBEW LB2 on ((LB2.DATUM = lager2.MAXDATUM) and "
        "(LB2.TEILENR = lager2.TEILENR) and (LB2.LAGERORTNR = lager2.LAGERORTNR) and (LB2.CHARGENNUMMER = "
        "lager2.CHARGENNUMMER)) group by LB2.TEILENR, LB2.LAGERORTNR, LB2.CHARGENNUMMER) lager3 left outer join "
        "LAGERBEW LB3 on (LB3.NUMMER = lager3.MAXNUMMER) left outer join LAGERORT O on (O.NUMMER = LB3.LAGERORTNR) "
        "where (LB3.NUMMER > 0) order by LB3.DATUM desc, O.LAGERORT asc, LB3.CHARGENNUMMER asc");
}

QString lagerortName(const QString& Name, int LagerortNr)
{
    if (!Name.trimmed().isEmpty())
        return Name;
    return QStringLiteral("<Lagerort unbekannt (") + QString::number(LagerortNr) + QStringLiteral(")>");
}

QVariant nettopreis(const QVariant& Wert, const QVariant& Prozent)
{
    const double p = Prozent.toDouble();
    // 100 with 10 per cent gives 100 - 10 * 100 / 100 = 90.
    if (Prozent.isNull() || p == 0)
        return QVariant();
    const double w = Wert.toDouble();
    return w - p * w / 100.0;
}

double verfuegbar(const TBestand& b)
{
    // Bestellt does not count here, and the result may be negative: 1 - 2 - 1 gives -2.
    return std::round((b.Bestand - b.Reserviert - b.Mindestbestand) * 100.0) / 100.0;
}

QVariant wertKalkEk(double KalkEkPreis, double FormatPreis, double Preis, double Bestand)
{
    // Keeps the division below from a zero price. With 6, 100, 50 and 3 the value is 6 * 100 / 50
    // * 3 = 36.
    if (Preis <= 0)
        return QVariant();
    return std::round(KalkEkPreis * FormatPreis / Preis * Bestand * 100.0) / 100.0;
}

} // namespace matseiten
