/*
 * Builds two SQL select statements as text, each with a map of named values for the caller to
 * bind, and offers small helpers for article types, position numbers and marked articles. Both
 * builders clear the map first, then add one condition per filled filter field and put the
 * matching value into the map under the parameter name used in the text. Text patterns go through
 * one shared helper that picks between equality and like. Group lists are the exception to
 * binding: they are checked and then written into the statement itself. A failed check ends the
 * builder before it assigns the statement.
 */
#include "articles/uebersicht/uebersichtregeln.h"

#include <QHash>
#include <QRegularExpression>

#include "core/data/dataglobal.h"

namespace uebersichtregeln {

namespace {

// Accepts whole numbers separated by single commas, with optional minus signs and spaces: "12,
// 14,-3" passes, while "12,,14", "12," and an empty text fail. The anchors at both ends matter,
// because the callers paste the whole text into an "in (...)".
bool zahlenliste(const QString& liste)
{
    static const QRegularExpression muster(QStringLiteral("^\\s*-?\\d+(\\s*,\\s*-?\\d+)*\\s*$"));
    return muster.match(liste).hasMatch();
}

// " like :P" (with a trailing "%" for the pattern) or " = :P" as the
// program-wide filter rule decides for the value
QString bedingung(const QString& wert, const QString& parameter, QVariantMap& werte)
{
    // The jokers are converted before the test below, so that the test and the bound value both
    // see the converted text. Without _dataGlobal the value is used as it stands.
    QString w = _dataGlobal ? _dataGlobal->_Joker_Umsetzen(wert) : wert;
    // An underscore counts as a joker too. Without _dataGlobal, "A_1" becomes like "A_1%", "A%"
    // stays as it is, and "A-1" is compared with "=".
    const bool like = w.contains(QLatin1Char('%')) || w.contains(QLatin1Char('_'))
                      || (_dataGlobal && _dataGlobal->_Filter_Bedingung(w, true, false, true).startsWith(QLatin1String(" like")));
    if (like && !w.endsWith(QLatin1Char('%')))
        w += QLatin1Char('%');
    // The map holds one value per name, so every call for the same statement needs its own
    // parameter name; a repeated one would replace the earlier value.
    werte.insert(parameter, w);
    // a value longer than the column matches nothing (instead of failing)
    return (like ? QStringLiteral(" like cast(:%1 as varchar(1000))") : QStringLiteral(" = cast(:%1 as varchar(1000))"))
        .arg(parameter);
}

} // namespace

bool uebersichtSql(const TArtikelUebersichtFilter& f, QString& sql, QVariantMap& werte)
{
    werte.clear();
    const bool kunde = !f.KundenNr.trimmed().isEmpty();
    const bool lieferant = f.LiefNr > 0;
    // The list holds just this one entry until the from part is added, which is why the optional
    // columns below can be appended to s.last(). They have to stay ahead of that step.
    QStringList s{QStringLiteral(
        "select A.NUMMER, A.ARTIKELNR, A.ARTIKELBEZ, A.MEHNR, M.MENG_EINH, G.GRUPPENNAME, A.TYP, A.ARTBESCHR, "
        "A.RABATTFAEHIG, A.RABATTGRUPPE, P.ABMENGE, P.WERTART, P.WERT, P.ZUSATZARTIKELNR, P.GUELTIGVON, P.GUELTIGBIS, "
        "A.KUNDENNR AS ARTIKELKDNR, K.SUCHNAME, B.ARTIKELBEZ as PREISBEZ")};
    if (kunde)
        s.last() += QStringLiteral(", P.KUNDENNR");
    if (lieferant)
        s.last() += QStringLiteral(", L.LIEFNR, L.SUCHNAME as LIEFERANTENNAME");
    // The outer joins keep articles that have no price row; their P columns are then null. K is
    // the customer of the price row, not the one assigned to the article, and B supplies the name
    // of the article in ZUSATZARTIKELNR.
    s << QStringLiteral(" from ARTIKEL A ") << QStringLiteral("  left outer join MENGEINH M on (A.MEHNR = M.NUMMER) ")
      << QStringLiteral("  left outer join ARTIKELGRUPPEN G on (A.GRUPPENNR = G.NUMMER) ")
      << QStringLiteral("  left outer join PREISE P on (A.ARTIKELNR = P.ARTIKELNR)")
      << QStringLiteral("  left outer join ARTIKEL B on (B.ARTIKELNR = P.ZUSATZARTIKELNR)")
      << QStringLiteral("  left outer join KUNDEN K on (K.KUNDENNR = P.KUNDENNR) ");
    // The supplier columns selected above use alias L, so this join must depend on the same
    // condition as they do.
    if (lieferant)
        s << QStringLiteral("  left outer join LIEFERST L on (A.LIEFERANT = L.LIEFNR)")
          << QStringLiteral("  left outer join PREISE_EK PEK on (A.ARTIKELNR = PEK.ARTIKELNR)");
    // This condition is always present, so each optional filter can simply start with "and".
    s << QStringLiteral("where (A.ARTIKELNR <> '') ");
    // A price row with both dates null passes none of the three date tests and stays only if the
    // article itself belongs to the customer. The outer brackets keep the "or" from bypassing the
    // other filters. The parameter occurs twice but needs one map entry.
    if (kunde) {
        s << QStringLiteral("and (((P.KUNDENNR = cast(:KUNDENNR as varchar(40))) and "
                            "(((P.GUELTIGVON <= current_date) and (P.GUELTIGBIS >= current_date)) or "
                            "((P.GUELTIGVON <= current_date) and (P.GUELTIGBIS is null)) or "
                            "((P.GUELTIGVON is null) and (P.GUELTIGBIS >= current_date)))) "
                            "or (A.KUNDENNR = cast(:KUNDENNR as varchar(40))))");
        werte.insert(QStringLiteral("KUNDENNR"), f.KundenNr.trimmed());
    }
    if (lieferant) {
        // LIEFERST.LIEFNR and ARTIKEL.LIEFERANT are numbers, PREISE_EK.LIEFERANTENNR as well
        s << QStringLiteral("and ((L.LIEFNR = :LIEFNR) or (A.LIEFERANT = :LIEFNR) or (PEK.LIEFERANTENNR = :LIEFNR))");
        werte.insert(QStringLiteral("LIEFNR"), f.LiefNr);
    }
    // A comparison with null is not true, so this filter and the next also drop articles without a
    // price row.
    if (f.PreisGroesserNull)
        s << QStringLiteral(" and (P.WERT > 0) ");
    if (f.Kundenpreis)
        s << QStringLiteral(" and (P.KUNDENNR <> '') ");
    const QString von = f.ArtikelNrVon.trimmed();
    const QString bis = f.ArtikelNrBis.trimmed();
    // With both ends given the values are plain inclusive bounds and jokers have no special
    // meaning. An upper end alone adds no condition.
    if (!von.isEmpty() && !bis.isEmpty()) {
        s << QStringLiteral("and (A.ARTIKELNR >= :ARTNRVON) and (A.ARTIKELNR <= :ARTNRBIS) ");
        werte.insert(QStringLiteral("ARTNRVON"), von);
        werte.insert(QStringLiteral("ARTNRBIS"), bis);
    } else if (!von.isEmpty()) {
        s << QStringLiteral("and (A.ARTIKELNR") + bedingung(von, QStringLiteral("ARTNR"), werte) + QStringLiteral(") ");
    }
    // The column is compared in upper case, so the value must be as well: "blech" is searched as
    // "BLECH". Only the first 255 characters of the description take part.
    if (!f.Bezeichnung.trimmed().isEmpty())
        s << QStringLiteral("and upper(substring(A.ARTIKELBEZ from 1 for 255))")
                 + bedingung(f.Bezeichnung.trimmed().toUpper(), QStringLiteral("BEZ"), werte);
    // "X" has to be tested first; the branch below would bind it as an ordinary type.
    if (f.Typ == QLatin1String("X")) {
        s << QStringLiteral("and (A.TYP in ('B','K','E')) ");
    } else if (!f.Typ.trimmed().isEmpty()) {
        s << QStringLiteral("and (A.TYP = :TYP) ");
        werte.insert(QStringLiteral("TYP"), f.Typ.trimmed());
    }
    // A blank list means no group filter and must be sorted out here, since zahlenliste rejects
    // it. On false, sql keeps its old content while werte already holds the values of the earlier
    // filters.
    if (!f.Gruppenliste.trimmed().isEmpty()) {
        if (!zahlenliste(f.Gruppenliste))
            return false;
        s << QStringLiteral(" and (A.GRUPPENNR in (") + f.Gruppenliste.trimmed() + QStringLiteral(")) ");
    }
    // The null test keeps open-ended prices and also articles that have no price row at all.
    if (f.NurGueltigePreise)
        s << QStringLiteral(" and ((P.GUELTIGBIS is null) or (P.GUELTIGBIS >= current_date)) ");
    if (f.PreiseErledigt == QLatin1String("N"))
        s << QStringLiteral(" and (P.BERECHERLEDIGT = 'N') ");
    else if (f.PreiseErledigt == QLatin1String("J"))
        s << QStringLiteral(" and (P.BERECHERLEDIGT = 'J') ");
    if (!f.Sortierung.isEmpty())
        s << QStringLiteral("order by ") + f.Sortierung.join(QStringLiteral(", "));
    // The line break separates the pieces, some of which end without a space.
    sql = s.join(QLatin1Char('\n'));
    return true;
}

QString typText(const QString& typ)
{
    // Letters are matched in upper case only, after trimming; a missing key yields an empty
    // string.
    static const QHash<QString, QString> texte{
        {QStringLiteral("B"), QStringLiteral("Baugruppe")},    {QStringLiteral("E"), QStringLiteral("Einzelteil")},
        {QStringLiteral("K"), QStringLiteral("Kaufteil")},     {QStringLiteral("P"), QStringLiteral("Preisartikel")},
        {QStringLiteral("T"), QStringLiteral("Textartikel")},  {QStringLiteral("D"), QStringLiteral("Dienstleistung")}};
    return texte.value(typ.trimmed());
}

bool brauchtMenge(const QString& typ)
{
    // This list is independent of the names in typText: "A" and "R" need a quantity but have no
    // name there, "P" and "T" have a name but need none.
    static const QStringList mitMenge{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("E"),
                                      QStringLiteral("K"), QStringLiteral("R"), QStringLiteral("D")};
    return mitMenge.contains(typ.trimmed());
}

QList<int> positionsNummern(int letzte, int anzahl)
{
    QList<int> n;
    // With letzte 3 and anzahl 2 the result is 4, 5; an anzahl of zero or less gives an empty
    // list.
    for (int i = 1; i <= anzahl; ++i)
        n << letzte + i;
    return n;
}

bool vkArtikelSql(const TVkArtikelFilter& f, QString& sql, QVariantMap& werte)
{
    werte.clear();
    QString s = QStringLiteral("select\r\n  vka.*,\r\n  case when (vka.TYP is null)\r\n       then '<Kein Artikeltyp "
                               "angegeben>'\r\n       else t.ARTIKELTYPBEZEICHNUNG\r\n  end as ARTIKEL_TYP\r\nfrom "
                               "VKARTIKEL vka\r\n  left outer join ARTIKELTYP t on (t.ARTIKELTYP = vka.TYP)\r\nwhere\r\n "
                               " (vka.Nummer > 0)");
    if (!f.KundenNr.trimmed().isEmpty()) {
        s += QStringLiteral("  and (vka.ARTKUNDE = cast(:ARTKUNDE as varchar(40))) ");
        werte.insert(QStringLiteral("ARTKUNDE"), f.KundenNr.trimmed());
    }
    if (!f.ArtikelNr.trimmed().isEmpty())
        s += QStringLiteral("  and (vka.ARTIKELNR") + bedingung(f.ArtikelNr.trimmed(), QStringLiteral("ARTNR"), werte)
             + QStringLiteral(") ");
    if (!f.Bezeichnung.trimmed().isEmpty())
        s += QStringLiteral("  and (upper(substring(vka.ARTIKELBEZ from 1 for 255))")
             + bedingung(f.Bezeichnung.trimmed().toUpper(), QStringLiteral("BEZ"), werte) + QStringLiteral(") ");
    // Any other type, including one with surrounding spaces, leaves the statement unfiltered by
    // type.
    if (f.Typ == QLatin1String("B") || f.Typ == QLatin1String("E") || f.Typ == QLatin1String("K")) {
        s += QStringLiteral("  and (vka.TYP = :TYP) ");
        werte.insert(QStringLiteral("TYP"), f.Typ);
    }
    if (!f.Gruppenliste.trimmed().isEmpty()) {
        // As in uebersichtSql, a rejected list leaves sql unchanged but werte partly filled.
        if (!zahlenliste(f.Gruppenliste))
            return false;
        s += QStringLiteral("  and (vka.ARTIKELGRUPPENR in (") + f.Gruppenliste.trimmed() + QStringLiteral(")) ");
    }
    s += QStringLiteral("\r\norder by\r\n  vka.NUMMER Desc");
    sql = s;
    return true;
}

QStringList auswahlInListe(const QStringList& markiert)
{
    QStringList l;
    // Trimming serves the test only: kept entries retain their spaces, and duplicates stay.
    for (const QString& n : markiert)
        if (!n.trimmed().isEmpty())
            l << n;
    return l;
}

QString auswahlAlsText(const QStringList& nummern)
{
    QStringList t;
    // Blank entries are not skipped here and would appear as an empty pair of quotes;
    // auswahlInListe is the step that removes them.
    for (const QString& n : nummern)
        t << QLatin1Char('"') + n + QLatin1Char('"');
    return t.join(QStringLiteral(", "));
}

} // namespace uebersichtregeln
