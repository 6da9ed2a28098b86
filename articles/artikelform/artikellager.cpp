/*
 * Builds the SQL texts for the stock and movement lists and works out stock values, location texts
 * and archive index lines from plain arguments. No function here runs a query or keeps state: the
 * two statement builders return an Abfrage whose parameter map holds a value for each named
 * placeholder in its sql, and the caller executes it. Both read LAGERBEW for rows of TEILEART 'A',
 * so they describe the same bookings, once as current stock and once as history.
 */
#include "articles/artikelform/artikellager.h"

#include <QDateTime>

namespace artikellager {

Abfrage bestaendeAbfrage(const QString& ArtikelNr, bool NachCharge, bool Absteigend, bool NullBestaende)
{
    // The direction applies to both sort keys, whichever comes first. It is put into the text
    // because a sort direction cannot be a bound value.
    const QString richtung = Absteigend ? QStringLiteral("desc") : QStringLiteral("asc");
    Abfrage a;
    a.sql = QStringLiteral(
        "select lb.NUMMER, lb.BESTAND_LAGERORT, lb.CHARGENNUMMER, lb.LAGERORTNR, lo.LAGERORT from LAGERBEW lb left "
        "outer join LAGERORT lo on (lb.LAGERORTNR = lo.NUMMER) where (lb.TEILENR = :cTeileNr) and (lb.TEILEART = "
        "'A') and (lb.LETZTER_BUCHUNGSSATZ = 'J')");
    // The test is for unequal, so locations with negative stock stay in the list.
    if (!NullBestaende)
        a.sql += QStringLiteral(" and (lb.BESTAND_LAGERORT <> 0.0)");
    a.sql += QStringLiteral(" order by\r\n");
    if (NachCharge)
        a.sql += QStringLiteral("  lb.CHARGENNUMMER ") + richtung + QStringLiteral(",\r\n  lo.LAGERORT ") + richtung;
    else
        a.sql += QStringLiteral("  lo.LAGERORT ") + richtung + QStringLiteral(",\r\n  lb.CHARGENNUMMER ") + richtung;
    a.parameter.insert(QStringLiteral("cTeileNr"), ArtikelNr);
    return a;
}

Abfrage bewegungenAbfrage(const QString& ArtikelNr, const BewegungsFilter& Filter)
{
    Abfrage a;
    a.sql = QStringLiteral(
        "select L.*, P.NACHNAME, lo.LAGERORT, lbg.BEZEICHNUNG as BUCHUNGSGRUNDBEZ from LAGERBEW L left outer join "
        "PERSONAL P on (P.PERSNR = L.PERSONALNR) left outer join LAGERORT lo on (l.LAGERORTNR = lo.NUMMER) left "
        "outer join LAGERBUCHUNGSGRUND lbg on (L.BUCHUNGSGRUND = lbg.NUMMER) where (L.TEILENR = :cTeileNr) and "
        "(L.TEILEART = 'A')");
    a.parameter.insert(QStringLiteral("cTeileNr"), ArtikelNr);
    // Flag and number are separate so that number 0 can be filtered for too. A value enters the
    // map together with its condition, which keeps placeholders and bound names in step.
    if (Filter.Lagerort) {
        a.sql += QStringLiteral(" and (L.LAGERORTNR = :iLagerortNr)");
        a.parameter.insert(QStringLiteral("iLagerortNr"), Filter.LagerortNr);
    }
    if (Filter.Charge) {
        a.sql += QStringLiteral(" and (L.CHARGENNUMMER = :iChargenNr)");
        a.parameter.insert(QStringLiteral("iChargenNr"), Filter.ChargenNr);
    }
    // NUMMER decides between bookings with the same DATUM, so their order stays fixed.
    a.sql += QStringLiteral(" order by L.DATUM desc, L.NUMMER desc");
    return a;
}

QString lagerortText(const QString& Name, int LagerortNr)
{
    if (!Name.trimmed().isEmpty())
        return Name;
    return QStringLiteral("<Lagerort unbekannt (") + QString::number(LagerortNr) + QStringLiteral(")>");
}

// Spaces around the type are ignored but case is not: " K " counts, "k" does not.
bool wertNachEinkaufspreis(const QString& Typ)
{
    const QString t = Typ.trimmed();
    return t == QLatin1String("K") || t == QLatin1String("D");
}

Lagerwerte lagerwerte(const LagerwertEingabe& E)
{
    Lagerwerte w;
    // EkProzent is a surcharge on the purchase value: price 10, stock 5 and 20 percent give 50 +
    // 10 = 60. For other types, material 4 and production 6 with stock 5 give 50.
    if (wertNachEinkaufspreis(E.Typ))
        w.Aktuell = E.EkPreis * E.Bestand + E.EkPreis * E.Bestand * E.EkProzent / 100.0;
    else
        w.Aktuell = (E.Materialkosten + E.Fertigungskosten) * E.Bestand;
    w.Inventur = E.Inventurpreis * E.Bestand;
    w.Kalkuliert = E.KalkEkPreis * E.Bestand;
    w.Gesamtgewicht = E.Gewicht * E.Bestand;
    return w;
}

QString archivIndex(const QString& Funktion, int DokTypNr, const QString& ArtikelNr, const QString& AendIndex,
                    QString& Aenderungsindex)
{
    // The trimmed, upper-cased copy serves the comparison; the NAME line gets Funktion as it was
    // passed.
    const QString f = Funktion.trimmed().toUpper();
    if (f != QLatin1String("AF_ARTIKELNUMMER_AI") && f != QLatin1String("AF_ARTIKELNUMMER_MAI")) {
        Aenderungsindex.clear();
        return QString();
    }
    Aenderungsindex = AendIndex;
    // The text starts with a line break, so it can be appended directly to existing lines. The
    // article number is upper-cased, the change index is left as given.
    return QStringLiteral("\r\nNAME=") + Funktion + QStringLiteral("\r\nDOKUMENT_TYP_NR=") + QString::number(DokTypNr)
           + QStringLiteral("\r\nARTIKELNUMMER=") + ArtikelNr.toUpper() + QStringLiteral("\r\nAENDERUNGSINDEX=")
           + AendIndex;
}

} // namespace artikellager
