/*
 * Turns the filter of the order list into SQL text and bound values, without touching controls or
 * database. Conditions are appended line by line to a base query that is already true for every
 * real order number, so each can start with "and" and be left out freely. What the user entered
 * goes into Werte under the name its placeholder has in the SQL. A filter that can't be used comes
 * back as a text in Fehler, with Sql still empty.
 */
#include "orders/liste/auflisteabfrage.h"

#include <algorithm>
#include <climits>

#include "core/data/filterbindung.h"

namespace aufliste {

namespace {

// a text filter as the program-wide rule wants it, bound
void textFilter(QStringList& sql, QVariantMap& werte, const QString& text, const QString& anfang, const char* parameter)
{
    const TTextfilter f = _Textfilter(text);
    if (f.leer())
        return;
    // Column, comparison and placeholder make up one condition; the name after the colon must be
    // the key used in Werte, which has no colon.
    sql << anfang + f.Vergleich + QLatin1Char(':') + QLatin1String(parameter);
    werte.insert(QLatin1String(parameter), f.Wert);
}

} // namespace

// Puts the blank entry first and then works in the two fixed ones. The second index counts in a
// list that already holds the first fixed entry. Taking the smaller of index and length appends
// the entry when there are too few kinds, as inserting beyond the end is not allowed.
QStringList Auftragsarten_Liste(const QStringList& Arten)
{
    QStringList l{QString()};
    l << Arten;
    l.insert(std::min<qsizetype>(Index_Abrufe, l.size()), Eintrag_Abrufe);
    l.insert(std::min<qsizetype>(Index_MitAbrufpositionen, l.size()), Eintrag_MitAbrufpositionen);
    return l;
}

Abfrage Abfrage_Bilden(const Filter& F, bool Begrenzen)
{
    Abfrage a;
    const QString auftrag = F.AuftragNr.trimmed();
    const QString kunde = F.KundenNr.trimmed();
    const QString projekt = F.ProjektNr.trimmed();
    const QString bestell = F.BestellNr.trimmed();
    // Limited on request, or when nothing narrows the search. A chosen kind counts as narrowing by
    // ArtGewaehlt, whatever its text is.
    a.Begrenzt = Begrenzen
                 || (auftrag.isEmpty() && kunde.isEmpty() && projekt.isEmpty() && bestell.isEmpty()
                     && !F.ArtGewaehlt && F.Bearbeiter.isEmpty());
    QStringList sql{
        a.Begrenzt ? QStringLiteral("select first(%1) ").arg(Hoechstzahl) : QStringLiteral("select "),
        QStringLiteral("  a.AUFTRAGNR, a.KUNDENUM, a.NAME, a.BESTDATUM, a.BESTELLNR,"),
        QStringLiteral("  a.PROJEKTNR, a.RAAUFTRAGNR, a.AUFTRAGTYP, a.BEARBEITER"),
        QStringLiteral("from AUFSTAMM a "),
        QStringLiteral("where"),
        QStringLiteral("  a.AUFTRAGNR > 0"),
    };
    if (!auftrag.isEmpty()) {
        bool ok = false;
        const qint64 nr = auftrag.toLongLong(&ok);
        // The number is read with 64 bits and checked before it is cut to int: 2147483648 is a
        // valid qint64 but one above INT_MAX, and is refused instead of wrapping to a negative
        // number.
        if (!ok || nr < INT_MIN || nr > INT_MAX) {
            a.Fehler = QStringLiteral("Die Auftragsnummer muss eine ganze Zahl sein.");
            return a;
        }
        sql << QStringLiteral("  and a.AUFTRAGNR = :AUFTRAGNR");
        a.Werte.insert(QStringLiteral("AUFTRAGNR"), int(nr));
    }
    textFilter(sql, a.Werte, projekt, QStringLiteral("  and a.PROJEKTNR"), "PROJEKTNR");
    if (!kunde.isEmpty()) {
        // The customer number stays text and, unlike the order number, is not checked for being a
        // number.
        sql << QStringLiteral("  and a.KUNDENUM = cast(:KUNDENNR as varchar(20))");
        a.Werte.insert(QStringLiteral("KUNDENNR"), kunde);
    }
    textFilter(sql, a.Werte, bestell, QStringLiteral(" and a.BESTELLNR"), "BESTELLNR");
    // An order counts as a call-off if one of its lines refers to a contract, its head does, or
    // its kind says so; an ordinary "Auftrag" with one such line is listed too. The outer brackets
    // keep the "or" from cancelling the conditions before it.
    if (F.Auftragsart == Eintrag_Abrufe) {
        sql << QStringLiteral("  and (a.AUFTRAGNR in") << QStringLiteral("        (")
            << QStringLiteral("          select distinct ap.AUFTRAGNR") << QStringLiteral("          from AUFPOS ap")
            << QStringLiteral("          where")
            << QStringLiteral("            ((ap.RAAUFTRAGNR is not null) and (ap.RAAUFTRAGNR > 0))")
            << QStringLiteral("        )") << QStringLiteral("        or") << QStringLiteral("        (")
            << QStringLiteral("          ((a.RAAUFTRAGNR > 0) or (a.AUFTRAGTYP = 'Abrufauftrag'))")
            << QStringLiteral("        )") << QStringLiteral("      )");
    } else if (F.Auftragsart == Eintrag_MitAbrufpositionen) {
        // Narrower than the entry above: the call-off must be in the lines, and orders of the kind
        // "Abrufauftrag" itself are left out.
        sql << QStringLiteral("  and a.AUFTRAGTYP <> 'Abrufauftrag'") << QStringLiteral("  and a.AUFTRAGNR in")
            << QStringLiteral("    (") << QStringLiteral("      select distinct ap.AUFTRAGNR")
            << QStringLiteral("      from AUFPOS ap") << QStringLiteral("      where")
            << QStringLiteral("        ((ap.RAAUFTRAGNR is not null) and (ap.RAAUFTRAGNR > 0))")
            << QStringLiteral("    )");
    } else if (!F.Auftragsart.isEmpty()) {
        // A stored kind is compared without regard to case. The blank entry reaches none of the
        // three branches and so leaves the kind open.
        sql << QStringLiteral("  and Upper(a.AUFTRAGTYP) = Upper(:AUFTRAGTYP)");
        a.Werte.insert(QStringLiteral("AUFTRAGTYP"), F.Auftragsart);
    }
    if (!F.Bearbeiter.isEmpty()) {
        sql << QStringLiteral(" and A.BEARBEITER = :BEARBEITER ");
        a.Werte.insert(QStringLiteral("BEARBEITER"), F.Bearbeiter);
    }
    // the newest first: by the order's date (one still without a date is
    // new), then by number; orders taken over from elsewhere may carry
    // numbers above the counter's
    sql << QStringLiteral("order by") << QStringLiteral(" a.BESTDATUM desc nulls first, a.AUFTRAGNR desc ");
    a.Sql = sql.join(QStringLiteral("\r\n"));
    return a;
}

} // namespace aufliste
