// The statement of the stock overview's stock-level pages.
#include "stock/uebersicht/lagerbestandsabfrage.h"

#include <QStringList>
#include <algorithm>
#include <tuple>

#include "stock/uebersicht/lagerbewegungsabfrage.h"

// Assembles the stock-level statement from text pieces, while user input travels separately as
// bound values in a map. _Lagerbestand_Sql is the main path: it takes the value column and its
// join from _Lagerwert_Sql, adds the conditions of the set filters through the helpers, and joins
// the pieces at the end. Each helper that adds a placeholder also inserts its value under the same
// name, so statement and map must be used together. For the numbers 7 and 9 with the prefix
// iGruppe, the list helper returns ":iGruppe0, :iGruppe1"; an empty list gives empty text, which
// callers have to avoid.
QString _Zahlen_Platzhalter(const QString& praefix, const QList<int>& zahlen, QVariantMap& werte)
{
    QStringList namen;
    for (int i = 0; i < zahlen.size(); ++i) {
        namen << QLatin1Char(':') + praefix + QString::number(i);
        werte.insert(praefix + QString::number(i), zahlen[i]);
    }
    return namen.join(QStringLiteral(", "));
}

// Builds one condition and binds its text. Input with a wildcard, or with Praefix set, becomes a
// "like" search, anything else an exact comparison. The field name goes into the statement as it
// is, so it must come from the code and not from input.
QString _Text_Bedingung(const QString& feld, const QString& text, const QString& name, QVariantMap& werte, bool Praefix)
{
    QString w = text.trimmed();
    w.replace(QLatin1Char('*'), QLatin1Char('%'));
    // A wildcard anywhere also opens the end: "*12" becomes "%12%" and "a*b" becomes "a%b%".
    // Without Praefix, plain "12" matches only "12".
    if (Praefix || w.contains(QLatin1Char('%'))) {
        if (!w.endsWith(QLatin1Char('%')))
            w += QLatin1Char('%');
        werte.insert(name, w);
        return QStringLiteral("and (") + feld + QStringLiteral(" like :") + name + QLatin1Char(')');
    }
    werte.insert(name, w);
    return QStringLiteral("and (") + feld + QStringLiteral(" = :") + name + QLatin1Char(')');
}

// Appends the conditions for total and minimum stock and, for materials, consignment and format.
// On a false result the list and the map may already hold the first comparison, so the caller must
// drop them.
bool _Bestand_Bedingungen(const TBestandsBedingung& b, QStringList& s, QVariantMap& Werte, QString& Fehler)
{
    const bool material = b.TeileArt == QLatin1String("M");
    for (const auto& [text, feld, name] :
         {std::tuple{b.Bestand, b.BestandFeld, QStringLiteral("dBestand")},
          std::tuple{b.Mindestbestand, material ? QStringLiteral("m.minbestand") : QStringLiteral("a.minbestand"),
                     QStringLiteral("dMindestbestand")}}) {
        // An empty comparison means no restriction and is not an error.
        if (text.trimmed().isEmpty())
            continue;
        TVergleich v;
        // Splits the text into operator and number. The operator becomes part of the statement
        // itself, so only one accepted here may get there; the number is bound.
        if (!_Vergleich_Lesen(text, v)) {
            Fehler = QStringLiteral("Bitte geben Sie einen Vergleich wie \"> 0\" an.");
            return false;
        }
        // A missing stock counts as 0, so "= 0" and ">= 0" also find rows without a value. "> 0"
        // on the stock field becomes "and (coalesce(lb.bestand_lagerort, 0) > :dBestand)" with 0
        // bound.
        s << QStringLiteral("and (coalesce(") + feld + QStringLiteral(", 0) ") + v.Operator + QStringLiteral(" :") + name
                 + QLatin1Char(')');
        Werte.insert(name, v.Zahl);
    }
    if (material) {
        if (b.Konsignationslager)
            s << QStringLiteral("and (m.konsignationslager = 'J')");
        // Format 0 adds no condition. For standard formats null has to be named separately,
        // because comparing null with 0 is not true in SQL and those rows would be missing.
        if (b.Format == 1)
            s << QStringLiteral("and (m.rest_von_materialnr > 0)");
        else if (b.Format == 2)
            s << QStringLiteral("and ((m.rest_von_materialnr = 0) or (m.rest_von_materialnr is null))");
    }
    return true;
}

// Returns a column and, if a value is wanted, the join it reads from; both must go into the same
// statement. Teil and Menge are SQL expressions of that statement and are inserted as text.
TLagerwertSql _Lagerwert_Sql(const QString& TeileArt, int Bewertung, bool MitLagerwert, const QString& Teil,
                             const QString& Menge)
{
    TLagerwertSql w;
    // The column exists even without a stock value, so the grid and the select list keep the same
    // shape.
    w.Spalte = QStringLiteral("  cast(0.00 as double precision) as LAGERWERTMITTEL");
    if (!MitLagerwert)
        return w;
    // Values outside the range take the nearest kind: -1 becomes 0, 7 becomes 3. This also keeps
    // the array indexes below valid.
    const int art = std::clamp(Bewertung, 0, 3);
    if (TeileArt == QLatin1String("M")) {
        // the value with overhead is the value without it raised by the material's MGK
        const QString preis = art <= 1 ? QStringLiteral("m.kalkekpreis") : QStringLiteral("m.preis");
        // Even kinds carry the overhead: with matgem 10 the factor is 1.1, and a missing
        // percentage gives 1. A value of 20 and a quantity of 5 thus make 110 with overhead and
        // 100 without.
        const QString mgk = art % 2 == 0 ? QStringLiteral(" * (1 + coalesce(m.matgem, 0.0) / 100)") : QString();
        // The procedure already receives the part as its argument, so the join condition can be
        // constantly true. The outer join keeps the stock row if no price comes back.
        w.Join = QStringLiteral("  left outer join mat_get_materialwert_ohne_mgk(%1, 1.0, %2) mp on (1 = 1)").arg(Teil, preis);
        w.Spalte = QStringLiteral("  (coalesce(mp.wert, 0.00)%1 * %2) as LAGERWERTMITTEL").arg(mgk, Menge);
        return w;
    }
    // Both arrays are indexed by the same kind: entry 2 reads p.reinzelpreis from
    // art_get_last_aufpos. A new kind needs an entry in each, and a wider clamp above.
    static const char* const spalten[] = {"p.fpreis", "p.odherstellkosten", "p.reinzelpreis", "p.fkalkekpreis"};
    static const char* const prozeduren[] = {"art_get_preis_mittel(%1)", "art_get_herstellkosten(%1, 1.0)",
                                             "art_get_last_aufpos(%1)", "art_get_kalkekpreis(%1)"};
    w.Join = QStringLiteral("  left outer join ") + QString::fromLatin1(prozeduren[art]).arg(Teil) + QStringLiteral(" p on (1 = 1)");
    w.Spalte = QStringLiteral("  (coalesce(%1, 0.00) * %2) as LAGERWERTMITTEL").arg(QLatin1String(spalten[art]), Menge);
    return w;
}

// Fills Sql only at the very end, so on a false result it still holds what the caller passed in.
// Werte may then be partly filled and belongs to no statement.
bool _Lagerbestand_Sql(const TLagerbestandsFilter& f, QString& Sql, QVariantMap& Werte, QString& Fehler)
{
    Werte.clear();
    Fehler.clear();
    const bool material = f.TeileArt == QLatin1String("M");
    // Here the quantity is the stock at one location, so the value applies to that row and not to
    // the part as a whole.
    const TLagerwertSql wert = _Lagerwert_Sql(f.TeileArt, f.Bewertung, f.MitLagerwert,
                                              material ? QStringLiteral("m.materialnr") : QStringLiteral("lb.teilenr"),
                                              QStringLiteral("lb.bestand_lagerort"));
    const QString& wertSpalte = wert.Spalte;
    const QString& wertJoin = wert.Join;
    QStringList s = {QStringLiteral("select"), QStringLiteral("  lb.nummer,"), QStringLiteral("  lb.teilenr,")};
    // Weight is calculated per row as unit weight times the stock at the location: 2.5 and a stock
    // of 4 give 10.
    if (material)
        s << QStringLiteral("  m.matbezeich,") << QStringLiteral("  m.matwerkst,") << QStringLiteral("  m.mstformat,")
          << QStringLiteral("  m.formatx,") << QStringLiteral("  m.formaty,") << QStringLiteral("  m.formatz,")
          << QStringLiteral("  m.minbestand,") << QStringLiteral("  m.maxbestand,") << QStringLiteral("  m.gruppe,")
          << QStringLiteral("  (m.gewicht * lb.bestand_lagerort) as gewicht,") << QStringLiteral("  m.meldebestand,")
          << QStringLiteral("  m.mehnr,") << QStringLiteral("  mg.bezeichnung as matgruppbez,");
    else
        s << QStringLiteral("  a.artikelbez,") << QStringLiteral("  a.minbestand,") << QStringLiteral("  a.maxbestand,")
          << QStringLiteral("  a.gruppennr,") << QStringLiteral("  (a.gewicht * lb.bestand_lagerort) as gewicht,")
          << QStringLiteral("  a.typ,") << QStringLiteral("  a.meldebestand,") << QStringLiteral("  a.mehnr,")
          << QStringLiteral("  g.gruppenname as warengruppe,");
    // The value column closes the select list and carries no comma; further columns have to go in
    // front of it.
    s << QStringLiteral("  lb.chargennummer,") << QStringLiteral("  lo.lagerort,") << QStringLiteral("  lb.bestand_lagerort,")
      << QStringLiteral("  lo.nummer as lagerortnr,") << QStringLiteral("  lb.datum,")
      << QStringLiteral("  lbg.bezeichnung as lagerbuchungsgrund,") << wertSpalte << QStringLiteral("from")
      << QStringLiteral("  lagerbew lb");
    // Part numbers are text in lagerbew, so the material number is cast for the comparison. The
    // inner joins drop stock rows without master data or location, while a missing group only
    // leaves its name empty.
    if (material)
        s << QStringLiteral("  join matstamm m on ((cast(m.materialnr as varchar(40)) = lb.teilenr) and (lb.teileart = 'M'))")
          << QStringLiteral("  join lagerort lo on (lo.nummer = lb.lagerortnr)")
          << QStringLiteral("  left outer join matgrupp mg on (mg.nummer = m.gruppe)");
    else
        s << QStringLiteral("  join artikel a on ((a.artikelnr = lb.teilenr) and (lb.teileart = 'A'))")
          << QStringLiteral("  join lagerort lo on (lo.nummer = lb.lagerortnr)")
          << QStringLiteral("  left outer join artikelgruppen g on (g.nummer = a.gruppennr)");
    s << QStringLiteral("  left outer join lagerbuchungsgrund lbg on (lbg.nummer = lb.buchungsgrund)");
    // Has to follow the master data joins, because the procedure's argument refers to lb or m.
    if (!wertJoin.isEmpty())
        s << wertJoin;
    // Restricts the result to rows marked as the last booking; without this, earlier bookings
    // would appear as stock too.
    s << QStringLiteral("where") << QStringLiteral("    (lb.nummer > 0)") << QStringLiteral("and (lb.letzter_buchungssatz = 'J')")
      << QStringLiteral("and (lb.teileart = :cTeileArt)");
    Werte.insert(QStringLiteral("cTeileArt"), material ? QStringLiteral("M") : QStringLiteral("A"));
    if (!f.TeileNr.trimmed().isEmpty())
        s << _Text_Bedingung(QStringLiteral("lb.teilenr"), f.TeileNr, QStringLiteral("cTeileNr"), Werte);
    if (!f.Bezeichnung.trimmed().isEmpty())
        s << _Text_Bedingung(material ? QStringLiteral("m.matbezeich") : QStringLiteral("a.artikelbez"), f.Bezeichnung,
                           QStringLiteral("cBezeichnung"), Werte);
    // Batch numbers are compared as integers, so "12a" or a number too large for int is refused
    // with a message instead of finding nothing.
    if (!f.ChargenNr.trimmed().isEmpty()) {
        bool ok = false;
        const int charge = f.ChargenNr.trimmed().toInt(&ok);
        if (!ok) {
            Fehler = QStringLiteral("Bitte geben Sie eine gültige Chargennummer an.");
            return false;
        }
        s << QStringLiteral("and (lb.chargennummer = :iChargenNr)");
        Werte.insert(QStringLiteral("iChargenNr"), charge);
    }
    // An empty choice must skip the condition, since "in ()" is not valid SQL. The prefixes
    // iGruppe and iOrt keep the names of the two lists apart in the shared map.
    if (!f.Gruppen.isEmpty())
        s << (material ? QStringLiteral("and (m.gruppe in (") : QStringLiteral("and (a.gruppennr in ("))
                 + _Zahlen_Platzhalter(QStringLiteral("iGruppe"), f.Gruppen, Werte) + QStringLiteral("))");
    if (!f.Lagerorte.isEmpty())
        s << QStringLiteral("and (lo.nummer in (") + _Zahlen_Platzhalter(QStringLiteral("iOrt"), f.Lagerorte, Werte)
                 + QStringLiteral("))");
    // Both bounds are inclusive and independent, so one alone gives a range open on the other
    // side.
    if (!f.LagerortVon.trimmed().isEmpty()) {
        s << QStringLiteral("and (lo.lagerort >= :cOrtVon)");
        Werte.insert(QStringLiteral("cOrtVon"), f.LagerortVon.trimmed());
    }
    if (!f.LagerortBis.trimmed().isEmpty()) {
        s << QStringLiteral("and (lo.lagerort <= :cOrtBis)");
        Werte.insert(QStringLiteral("cOrtBis"), f.LagerortBis.trimmed());
    }
    if (!_Bestand_Bedingungen({f.TeileArt, QStringLiteral("lb.bestand_lagerort"), f.Bestand, f.Mindestbestand,
                               f.Konsignationslager, f.Format},
                              s, Werte, Fehler))
        return false;
    // The customer number is a column of artikel, which the material statement does not join, so
    // it is ignored there.
    if (!material && !f.KundenNr.trimmed().isEmpty()) {
        s << QStringLiteral("and (a.kundennr = :cKundenNr)");
        Werte.insert(QStringLiteral("cKundenNr"), f.KundenNr.trimmed());
    }
    // Without sort items there is no order clause and the row order is left to the database.
    if (!f.Sortierung.isEmpty())
        s << _Sortierung_SQL(f.Sortierung, f.Absteigend, QStringLiteral("lb.teilenr, lo.lagerort, lb.chargennummer"));
    // The line break is also the separator: most pieces start without a blank and would otherwise
    // run into the one before.
    Sql = s.join(QLatin1Char('\n'));
    return true;
}
