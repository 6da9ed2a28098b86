// The statements of the stock overview's total-stock pages.
#include "stock/uebersicht/gesamtbestandsabfrage.h"

#include <QStringList>

#include "stock/uebersicht/lagerbestandsabfrage.h"

// Builds the SQL text for the total-stock pages, where each article or material is listed with its
// stock summed over the locations. The sort entries offered here carry column expressions that
// _Gesamtbestand_Sql later places in its order by, so their aliases m, a and llsb must match the
// ones in that statement's from part. The detail statement is separate and takes one item number.
// All three functions treat a TeileArt other than "M" as articles.
QList<TSortEintrag> _Gesamtbestand_Sortierung(const QString& TeileArt)
{
    if (TeileArt == QLatin1String("M"))
        return {{QStringLiteral("Materialnummer"), QStringLiteral("m.materialnr"), true},
                {QStringLiteral("Materialbezeichnung"), QStringLiteral("m.matbezeich"), false},
                {QStringLiteral("Gesamtlagerbestand"), QStringLiteral("llsb.odsumme_bestand"), false}};
    return {{QStringLiteral("Artikelnummer"), QStringLiteral("a.artikelnr"), true},
            {QStringLiteral("Artikelbezeichnung"), QStringLiteral("a.artikelbez"), false},
            {QStringLiteral("Gesamtlagerbestand"), QStringLiteral("llsb.odsumme_bestand"), false}};
}

// Collects the statement line by line in s while the helpers receive Werte for the bound values.
// Sql is assigned only at the end: on false it keeps its former text, Werte may already hold
// values of earlier filters, and neither should be used.
bool _Gesamtbestand_Sql(const TGesamtbestandsFilter& f, QString& Sql, QVariantMap& Werte, QString& Fehler)
{
    Werte.clear();
    Fehler.clear();
    const bool material = f.TeileArt == QLatin1String("M");
    QStringList s = {QStringLiteral("select")};
    // The weight is derived per row: a unit weight of 2.5 and a total stock of 40 give 100. A null
    // stock makes it null.
    if (material)
        s << QStringLiteral("  m.materialnr,") << QStringLiteral("  m.matbezeich,") << QStringLiteral("  m.minbestand,")
          << QStringLiteral("  m.maxbestand,") << QStringLiteral("  m.matwerkst,") << QStringLiteral("  m.mstformat,")
          << QStringLiteral("  m.formatx,") << QStringLiteral("  m.formaty,") << QStringLiteral("  m.formatz,")
          << QStringLiteral("  m.gruppe,") << QStringLiteral("  (m.gewicht * llsb.odsumme_bestand) as gewicht,")
          << QStringLiteral("  m.meldebestand,") << QStringLiteral("  m.preis,") << QStringLiteral("  m.kalkekpreis,")
          << QStringLiteral("  m.mehnr,") << QStringLiteral("  g.bezeichnung as matgruppbez,")
          << QStringLiteral("  llsb.odsumme_bestand as gesamtbestand,");
    else
        s << QStringLiteral("  a.artikelnr,") << QStringLiteral("  a.artikelbez,") << QStringLiteral("  a.minbestand,")
          << QStringLiteral("  a.maxbestand,") << QStringLiteral("  a.gruppennr,")
          << QStringLiteral("  (a.gewicht * llsb.odsumme_bestand) as gewicht,") << QStringLiteral("  a.typ,")
          << QStringLiteral("  a.meldebestand,") << QStringLiteral("  a.mehnr,") << QStringLiteral("  g.gruppenname as warengruppe,")
          << QStringLiteral("  llsb.odsumme_bestand as gesamtbestand,");
    // Fetched before the from part because one result feeds two places: Spalte closes the select
    // list, Join follows the tables. The list so far ends in a comma, so Spalte must supply a
    // final column even without MitLagerwert.
    const TLagerwertSql wert = _Lagerwert_Sql(f.TeileArt, f.Bewertung, f.MitLagerwert,
                                              material ? QStringLiteral("m.materialnr") : QStringLiteral("a.artikelnr"),
                                              QStringLiteral("llsb.odsumme_bestand"));
    s << wert.Spalte;
    const QString& wertJoin = wert.Join;
    s << QStringLiteral("from");
    // The summing procedure takes the item number as its argument, which already ties it to the
    // row, hence the join on (1 = 1). The outer join keeps an item for which it returns no row.
    if (material)
        s << QStringLiteral("  matstamm m") << QStringLiteral("  left outer join matgrupp g on (g.nummer = m.gruppe)")
          << QStringLiteral("  left outer join lag_lagerorte_summe_bestand(m.materialnr, 'M') llsb on (1 = 1)");
    else
        s << QStringLiteral("  artikel a") << QStringLiteral("  left outer join artikelgruppen g on (g.nummer = a.gruppennr)")
          << QStringLiteral("  left outer join lag_lagerorte_summe_bestand(a.artikelnr, 'A') llsb on (1 = 1)");
    if (!wertJoin.isEmpty())
        s << wertJoin;
    // A base condition always stands first, so the group filter below can start with "and". It
    // also drops articles whose number is blank or null.
    s << QStringLiteral("where") << (material ? QStringLiteral("    (m.materialnr > 0)") : QStringLiteral("    (trim(a.artikelnr) <> '')"));
    if (!f.TeileNr.trimmed().isEmpty()) {
        if (material)  // a material number is a number: its text is compared
            s << _Text_Bedingung(QStringLiteral("cast(m.materialnr as varchar(40))"), f.TeileNr, QStringLiteral("cTeileNr"), Werte,
                                 true);
        else
            s << _Text_Bedingung(QStringLiteral("a.artikelnr"), f.TeileNr, QStringLiteral("cTeileNr"), Werte, true);
    }
    if (!f.Bezeichnung.trimmed().isEmpty())
        s << _Text_Bedingung(material ? QStringLiteral("m.matbezeich") : QStringLiteral("a.artikelbez"), f.Bezeichnung,
                             QStringLiteral("cBezeichnung"), Werte, true);
    // With no group chosen the condition is left out, since an empty "in ()" is invalid SQL.
    if (!f.Gruppen.isEmpty())
        s << (material ? QStringLiteral("and (m.gruppe in (") : QStringLiteral("and (a.gruppennr in ("))
                 + _Zahlen_Platzhalter(QStringLiteral("iGruppe"), f.Gruppen, Werte) + QStringLiteral("))");
    // The braces fill the filter by position, so their order must follow the struct's fields. This
    // helper appends to s itself and can refuse the input.
    if (!_Bestand_Bedingungen({f.TeileArt, QStringLiteral("llsb.odsumme_bestand"), f.Bestand, f.Mindestbestand,
                               f.Konsignationslager, f.Format},
                              s, Werte, Fehler))
        return false;
    s << _Sortierung_SQL(f.Sortierung, f.Absteigend, material ? QStringLiteral("m.materialnr") : QStringLiteral("a.artikelnr"));
    Sql = s.join(QLatin1Char('\n'));
    return true;
}

QString _Gesamtbestand_Detail_Sql(const QString& TeileArt)
{
    const bool material = TeileArt == QLatin1String("M");
    // TEILENR is shared by both kinds, so TEILEART must be compared too. For "M" the text asks for
    // :cMaterialNr and 'M', otherwise for :cArtikelNr and 'A'; the caller has to bind the matching
    // name. NUMMER settles the order of bookings with equal DATUM.
    return QStringLiteral(
               "select LB.NUMMER, LB.DATUM, LB.CHARGENNUMMER, O.LAGERORT, LB.BESTAND_LAGERORT, LBG.BEZEICHNUNG as LAGERBUCHUNGSGRUND "
               "from LAGERBEW LB left outer join LAGERORT O on (O.NUMMER = LB.LAGERORTNR) "
               "left outer join LAGERBUCHUNGSGRUND LBG on (LBG.NUMMER = LB.BUCHUNGSGRUND) "
               "where (LB.TEILENR = :%1) and (LB.LETZTER_BUCHUNGSSATZ = 'J') and (LB.TEILEART = '%2') "
               "order by LB.DATUM desc, LB.NUMMER desc")
        .arg(material ? QStringLiteral("cMaterialNr") : QStringLiteral("cArtikelNr"),
             material ? QStringLiteral("M") : QStringLiteral("A"));
}
