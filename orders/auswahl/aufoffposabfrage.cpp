/*
 * Turns a Filter into one SQL statement with bound values and translates the sort setting into an
 * enum value. The text is collected as fragments in fixed order: select and joins, the conditions
 * that hold for every search, one "and (...)" per active filter, the order by last. What the user
 * types goes into Werte under the parameter's name and never into the text. A refused number
 * returns early with Fehler set and Sql still empty, so a caller has to look at Fehler before
 * running Sql.
 */
#include "orders/auswahl/aufoffposabfrage.h"

#include <QStringList>
#include <climits>

#include "core/data/filterbindung.h"

namespace aufoffpos {

namespace {

// a text filter as the program-wide rule wants it, bound
void textFilter(QStringList& sql, QVariantMap& werte, const QString& text, const char* spalte, const char* parameter)
{
    // An empty filter adds neither text nor value, which keeps parameters and Werte in step.
    // Vergleich stands directly between column and colon, so a word operator must bring its own
    // blanks.
    const TTextfilter f = _Textfilter(text);
    if (f.leer())
        return;
    sql << QStringLiteral("and (%1%2:%3) ").arg(QLatin1String(spalte), f.Vergleich, QLatin1String(parameter));
    werte.insert(QLatin1String(parameter), f.Wert);
}

bool ganzzahl(const QString& text, qint64& wert)
{
    bool ok = false;
    wert = text.trimmed().toLongLong(&ok);
    return ok;
}

} // namespace

Abfrage Abfrage_Bilden(const Filter& F)
{
    Abfrage a;
    // KUNDEN is an inner join, so a position without an order head or customer drops out despite
    // the outer join before it.
    QStringList sql{
        QStringLiteral("select P.*, A.*, D.KURZBEZEICHNUNG, K.SUCHNAME from AUFPOS P "),
        QStringLiteral("left outer join AUFSTAMM A on (A.AUFTRAGNR = P.AUFTRAGNR) "),
        QStringLiteral("join KUNDEN K on (K.KUNDENNR = A.KUNDENUM) "),
        QStringLiteral("left outer join KDLIEFAD D on (D.NUMMER = A.LIEFADNR) "),
        QStringLiteral("where (P.NUMMER > 0) "),
        QStringLiteral("and (((P.TYP <> 'Sperre') and (P.TYP <> 'Storno')) or (P.TYP is null))"),
    };
    switch (F.Art) {
    case ArtNormal:
        sql << QStringLiteral("and ((A.RAKZ = 'N') or (A.RAKZ is null)) ")
            << QStringLiteral("and ((P.PREISART = 'A') or (P.PREISART = 'T')) ");
        break;
    case ArtMengenkontrakte:
        sql << QStringLiteral("and (A.AUFTRAGTYP = 'Mengenkontrakt') ");
        break;
    case ArtReklamationen:
        sql << QStringLiteral("and ((A.AUFTRAGTYP = 'Reklamationsauftrag') or (A.AUFTRAGTYP = 'Interne Reklamation')) ");
        break;
    case ArtReparaturen:
        sql << QStringLiteral("and (A.AUFTRAGTYP = 'Reparaturauftrag') ");
        break;
    default:
        // "Alle Aufträge" and "Aufträge mit Zusatzartikel" add nothing
        break;
    }
    const QString kunde = F.KundenNr.trimmed();
    if (!kunde.isEmpty()) {
        qint64 nr = 0;
        // The number is only checked here; what gets bound is the trimmed text, leading zeros
        // included.
        if (!ganzzahl(kunde, nr)) {
            a.Fehler = QStringLiteral("Die Kundennummer muss eine ganze Zahl sein.");
            return a;
        }
        sql << QStringLiteral("and (A.KUNDENUM = cast(:KUNDENNR as varchar(20))) ");
        a.Werte.insert(QStringLiteral("KUNDENNR"), kunde);
    }
    textFilter(sql, a.Werte, F.Bestellnr, "A.BESTELLNR", "BESTELLNR");
    textFilter(sql, a.Werte, F.ArtikelNr, "P.ARTIKELNR", "ARTIKELNR");
    const QString auftrag = F.AuftragNr.trimmed();
    if (!auftrag.isEmpty()) {
        qint64 nr = 0;
        // The range check protects the cast below: 4294967396 would otherwise shrink to 100 and
        // find order 100.
        if (!ganzzahl(auftrag, nr) || nr < INT_MIN || nr > INT_MAX) {
            a.Fehler = QStringLiteral("Die Auftragsnummer muss eine ganze Zahl sein.");
            return a;
        }
        sql << QStringLiteral("and (P.AUFTRAGNR = :AUFTRAGNR) ");
        a.Werte.insert(QStringLiteral("AUFTRAGNR"), int(nr));
    }
    const QChar status = F.Status.isEmpty() ? QLatin1Char('X') : F.Status.at(0).toUpper();
    if (status == QLatin1Char('J'))
        sql << QStringLiteral("and (P.LIEFERKZ = 'J') ");
    else if (status == QLatin1Char('N'))
        sql << QStringLiteral("and (P.LIEFERKZ = 'N') ");
    // D is outer joined, but this condition drops orders without a delivery address.
    if (!F.Lieferadresse.isEmpty()) {
        sql << QStringLiteral("and (D.KURZBEZEICHNUNG = :LIEFERADRESSE) ");
        a.Werte.insert(QStringLiteral("LIEFERADRESSE"), F.Lieferadresse);
    }
    if (F.Typ == TypNurArtikel)
        sql << QStringLiteral("and (P.PREISART = 'A') ");
    else if (F.Typ == TypNurText)
        sql << QStringLiteral("and (P.PREISART = 'T') ");
    // NUMMER as the last key settles ties.
    switch (F.Sort) {
    case SortAuftrag: sql << QStringLiteral(" order by P.AUFTRAGNR, P.AUFPOS, P.NUMMER"); break;
    case SortArtikelNr: sql << QStringLiteral(" order by P.ARTIKELNR, P.AUFTRAGNR, P.AUFPOS, P.NUMMER"); break;
    case SortKunde: sql << QStringLiteral(" order by P.KUNDENNR, P.AUFTRAGNR, P.AUFPOS, P.NUMMER"); break;
    default: sql << QStringLiteral(" order by P.TERMIN, P.AUFTRAGNR, P.AUFPOS, P.NUMMER"); break;
    }
    a.Sql = sql.join(QStringLiteral("\r\n"));
    return a;
}

Sortierung Sortierung_Aus_Einstellung(const QString& Einstellung)
{
    const QString e = Einstellung.trimmed();
    // The comparison is case-sensitive: "kunde" ends up as SortTermin, " Kunde " is recognised.
    if (e == QLatin1String("Auftrag"))
        return SortAuftrag;
    if (e == QLatin1String("Kunde"))
        return SortKunde;
    if (e == QLatin1String("ArtikelNr"))
        return SortArtikelNr;
    return SortTermin;
}

} // namespace aufoffpos
