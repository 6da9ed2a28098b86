// The statement of the article list's search.
#include "articles/artikelform/artikelsuche.h"

#include "core/data/dataglobal.h"

namespace {

// the user's wildcards as the database takes them
QString joker(const QString& t)
{
    // Without the global data module the text is used as typed.
    return _dataGlobal ? _dataGlobal->_Joker_Umsetzen(t) : t;
}

// " like :N" with a trailing "%" when the value holds one or the setting
// fills wildcards in, else " = :N"; the value is bound
QString bedingung(const QString& wert, const QString& name, QVariantMap& werte)
{
    // The decision is made after the wildcards are converted, so a wildcard typed by the user
    // leads to "like" even when the setting is "N". With "N" and a plain "4711" the condition is "
    // = :IDENTNR" with 4711 bound; otherwise it is " like :IDENTNR" with "4711%".
    const QString w = joker(wert);
    const bool like = w.contains(QLatin1Char('%'))
                      || !_dataGlobal || _dataGlobal->Filter_Automatisch_mit_Joker != QLatin1String("N");
    werte.insert(name, like ? w + QLatin1Char('%') : w);
    return (like ? QStringLiteral(" like :") : QStringLiteral(" = :")) + name;
}

} // namespace

bool TArtikelFilter::Ungefiltert() const
{
    return ArtikelNr.trimmed().isEmpty() && Bezeichnung.trimmed().isEmpty() && KundenNr.trimmed().isEmpty()
           && IdentNr.trimmed().isEmpty() && LiefNr <= 0 && Fertigung == 0 && Typen.isEmpty()
           && Aenderungsnummer.trimmed().isEmpty() && Gruppen.isEmpty();
}

// Works in two stages. The inner select collects article numbers using the filter and the limit;
// the outer select joins them back to ARTIKEL for the display columns and sorts them for the list.
// The inner order decides which articles are picked, the outer one how they are shown, so the two
// must stay separate.
TSqlAbfrage Artikelsuche_Sql(const TArtikelFilter& F, int Limit)
{
    TSqlAbfrage a;
    QStringList s;
    const QString kunde = F.KundenNr.trimmed();
    const bool mitKunde = !kunde.isEmpty();
    const bool mitLieferant = F.LiefNr > 0;
    s << (mitKunde ? QStringLiteral("select distinct") : QStringLiteral("select"));
    s << QStringLiteral("  A.ARTIKELNR,") << QStringLiteral("  A.AENDINDEX,") << QStringLiteral("  A.ARTIKELBEZ,")
      << QStringLiteral("  A.AV,") << QStringLiteral("  A.MEHNR,") << QStringLiteral("  A.GRUPPENNR,")
      << QStringLiteral("  A.IDENTNR,") << QStringLiteral("  A.KENNZEICHEN_FERTIGUNG,")
      << QStringLiteral("  G.GRUPPENNAME,") << QStringLiteral("  A.NUMMER,") << QStringLiteral("  A.GESPERRT,")
      << QStringLiteral("  A.TYP,") << QStringLiteral("  A.AENDERUNGSNUMMER,") << QStringLiteral("  A.ARTIKELNR_FREMD,")
      << QStringLiteral("  case when ((A.TYP is null) or (trim(A.TYP) = ''))")
      << QStringLiteral("       then '<Kein Artikeltyp angegeben>'")
      << QStringLiteral("       else T.ARTIKELTYPBEZEICHNUNG") << QStringLiteral("  end as ARTIKEL_TYP");
    s << QStringLiteral("from") << QStringLiteral("  (") << QStringLiteral("      select");
    // A Limit of 0 or less leaves the clause out, which means no limit.
    if (Limit > 0)
        s << QStringLiteral("      first(%1)").arg(Limit);
    s << QStringLiteral("        a1.artikelnr") << QStringLiteral("      from ARTIKEL a1") << QStringLiteral("      where")
      << QStringLiteral("        (a1.NUMMER >= 0)");
    // A reference into the returned struct: each value inserted below is already part of the
    // result.
    QVariantMap& w = a.Werte;
    if (mitKunde) {
        s << QStringLiteral("        and (a1.KUNDENNR = :KUNDENNR)");
        w.insert(QStringLiteral("KUNDENNR"), kunde);
    }
    if (mitLieferant) {
        s << QStringLiteral("        and (a1.LIEFERANT = :LIEFNR)");
        w.insert(QStringLiteral("LIEFNR"), F.LiefNr);
    }
    const QString nr = F.ArtikelNr.trimmed();
    if (!nr.isEmpty()) {
        // Exact means equality on the trimmed number. Otherwise the search is by prefix, whatever
        // the wildcard setting says: "4711" also finds "4711-A".
        if (F.Exakt) {
            s << QStringLiteral("        and (a1.ARTIKELNR = :ARTIKELNR)");
            w.insert(QStringLiteral("ARTIKELNR"), nr);
        } else {
            s << QStringLiteral("        and (a1.ARTIKELNR like :ARTIKELNR)");
            w.insert(QStringLiteral("ARTIKELNR"), joker(nr) + QLatin1Char('%'));
        }
    }
    if (!F.ArtikelNrFremd.trimmed().isEmpty())
        s << QStringLiteral("        and (a1.ARTIKELNR_FREMD") + bedingung(F.ArtikelNrFremd.trimmed(), QStringLiteral("FREMD"), w)
                 + QLatin1Char(')');
    if (!F.IdentNr.trimmed().isEmpty())
        s << QStringLiteral("        and (a1.IDENTNR") + bedingung(F.IdentNr.trimmed(), QStringLiteral("IDENTNR"), w) + QLatin1Char(')');
    if (!F.Aenderungsnummer.trimmed().isEmpty())
        s << QStringLiteral("        and (a1.AENDERUNGSNUMMER")
                 + bedingung(F.Aenderungsnummer.trimmed(), QStringLiteral("AENDERUNGSNUMMER"), w) + QLatin1Char(')');
    // Each type gets its own placeholder, since one bound value cannot stand for a list. One type
    // gives "= :TYP0", two give "in (:TYP0, :TYP1)".
    if (!F.Typen.isEmpty()) {
        QStringList namen;
        for (int i = 0; i < F.Typen.size(); ++i) {
            const QString n = QStringLiteral("TYP%1").arg(i);
            namen << QLatin1Char(':') + n;
            w.insert(n, F.Typen.at(i));
        }
        s << (namen.size() == 1 ? QStringLiteral("        and (a1.TYP = %1)").arg(namen.first())
                                : QStringLiteral("        and (a1.TYP in (%1))").arg(namen.join(QStringLiteral(", "))));
    }
    // The group numbers are integers and are written as digits, so {3, 7} becomes "in (3, 7)" with
    // nothing to bind.
    if (!F.Gruppen.isEmpty()) {
        QStringList ids;
        for (int g : F.Gruppen)
            ids << QString::number(g);
        s << QStringLiteral("        and (a1.GRUPPENNR in (") + ids.join(QStringLiteral(", ")) + QStringLiteral("))");
    }
    // Trimming serves just the check for blank input. The value is bound with its spaces and found
    // anywhere in the text, and upper on both sides makes the comparison ignore case.
    if (!F.Bezeichnung.isEmpty() && !F.Bezeichnung.trimmed().isEmpty()) {
        s << QStringLiteral("        and (upper(b_substr(a1.ARTIKELBEZ, 1, 255)) like upper(:BEZEICHNUNG))");
        w.insert(QStringLiteral("BEZEICHNUNG"), QLatin1Char('%') + F.Bezeichnung + QLatin1Char('%'));
    }
    switch (F.Fertigung) {
    case 1:
        s << QStringLiteral("        and (a1.KENNZEICHEN_FERTIGUNG = 'M') ");
        break;
    case 2:
        s << QStringLiteral("        and (a1.KENNZEICHEN_FERTIGUNG = 'F') ");
        break;
    // An empty text and null both count as not marked, and they need separate tests because null
    // never equals ''.
    case 3:
        s << QStringLiteral("        and ((a1.KENNZEICHEN_FERTIGUNG = '') or ")
          << QStringLiteral("             (a1.KENNZEICHEN_FERTIGUNG is null))");
        break;
    default:
        break;
    }
    // Makes first(n) pick the articles with the highest NUMMER. It is left out as soon as a union
    // follows, because an order by cannot stand in front of one.
    if (!mitKunde && !mitLieferant)
        s << QStringLiteral("      order by") << QStringLiteral("        a1.NUMMER desc");
    // Articles that carry the customer themselves belong to the first select and are excluded
    // here. The null test is needed because "<>" is not true for null and would drop articles
    // without a customer. KUNDENNR appears several times but is bound once, above.
    if (mitKunde) {
        // every article with a price definition for the customer, not just one
        s << QStringLiteral("      union") << QStringLiteral("      select") << QStringLiteral("        a2.artikelnr")
          << QStringLiteral("      from PREISE p") << QStringLiteral("        join ARTIKEL a2 on (a2.ARTIKELNR = p.ARTIKELNR)")
          << QStringLiteral("      where") << QStringLiteral("        (a2.NUMMER >= 0)")
          << QStringLiteral("        and (p.KUNDENNR = :KUNDENNR)")
          << QStringLiteral("        and ((a2.KUNDENNR <> :KUNDENNR) or (a2.KUNDENNR is null))");
    }
    // The same pattern for the supplier, through the purchase prices in PREISE_EK. LIEFNR is again
    // the value bound above.
    if (mitLieferant) {
        s << QStringLiteral("      union") << QStringLiteral("      select") << QStringLiteral("        a3.artikelnr")
          << QStringLiteral("      from PREISE_EK pek")
          << QStringLiteral("        join ARTIKEL a3 on (a3.ARTIKELNR = pek.ARTIKELNR)") << QStringLiteral("      where")
          << QStringLiteral("        (a3.NUMMER >= 0)") << QStringLiteral("        and (pek.LIEFERANTENNR = :LIEFNR)")
          << QStringLiteral("        and ((a3.LIEFERANT <> :LIEFNR) or (a3.LIEFERANT is null))");
    }
    // The outer joins keep articles that have no matching type or group; an inner join would drop
    // them from the list.
    s << QStringLiteral("   ) a4") << QStringLiteral("  join ARTIKEL a on (a.artikelnr = a4.artikelnr)")
      << QStringLiteral("  left outer join ARTIKELTYP t on (T.ARTIKELTYP = a.TYP)")
      << QStringLiteral("  left outer join ARTIKELGRUPPEN g on (a.GRUPPENNR = g.NUMMER)") << QStringLiteral("where")
      << QStringLiteral("  (a.nummer >= 0)");
    // 1 sorts descending and any other value ascending. An unknown Sortierfeld falls back to
    // NUMMER.
    const bool ab = F.Sortierrichtung == 1;
    switch (F.Sortierfeld) {
    case 1:
        s << (ab ? QStringLiteral("order by a.ARTIKELNR desc ") : QStringLiteral("order by a.ARTIKELNR asc "));
        break;
    case 2:
        s << (ab ? QStringLiteral("order by b_substr(a.ARTIKELBEZ, 1, 255) desc")
                 : QStringLiteral("order by b_substr(a.ARTIKELBEZ, 1, 255) asc "));
        break;
    default:
        s << (ab ? QStringLiteral("order by a.NUMMER desc") : QStringLiteral("order by a.NUMMER asc "));
        break;
    }
    a.Sql = s.join(QStringLiteral("\r\n"));
    return a;
}

// The first call on an object returns Anzahl without a hint, even for a filtered search. After
// that a filtered search gets 0, which Artikelsuche_Sql takes as no limit, and an unfiltered one
// gets Anzahl with Hinweis set. As m_erste is used up by the first call, the object has to live as
// long as the list it serves.
int TArtikelsucheLimit::Limit(bool Ungefiltert, int Anzahl, bool& Hinweis)
{
    Hinweis = false;
    if (m_erste) {
        m_erste = false;
        return Anzahl;
    }
    if (!Ungefiltert)
        return 0;
    Hinweis = true;
    return Anzahl;
}

QString Artikelsuche_Hinweis(int Anzahl)
{
    return QStringLiteral("Hinweis: Die Filterung der Artikel wurde systemseitig optimiert und auf\r\nmaximal ")
           + QString::number(Anzahl) + QStringLiteral(" Artikel beschränkt. Bitte geben Sie weitere Filterkriterien an.");
}

// Accepts positive whole numbers with spaces around them: " 250 " gives 250. Empty text, "abc",
// "0" and "-5" give 100, so the result is always above 0 and never switches the limit off by
// accident.
int Artikelsuche_Anzahl(const QString& Parameter)
{
    bool ok = false;
    const int n = Parameter.trimmed().toInt(&ok);
    return ok && n > 0 ? n : 100;
}
