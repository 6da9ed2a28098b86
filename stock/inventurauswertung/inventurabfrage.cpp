// The statement of the stocktaking evaluation.
#include "stock/inventurauswertung/inventurabfrage.h"

#include "core/data/datenzugriff.h"
#include "core/data/filterbindung.h"
#include "core/data/transaktionswaechter.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

#include <QHash>
#include <QStringList>
#include <algorithm>

// Builds the select that values stock at a key date, together with the map of values for its named
// parameters. The key date and start become a period and the valuation kind becomes a price
// expression; _Inventurauswertung_Sql joins both with the columns of the part kind, the filters
// and the sort order. The print variant works on that finished text, so it depends on how its
// lines are laid out. Only the subtree look-up reads the database; the other functions just
// compute text and values.
TInventurZeitraum _Inventur_Zeitraum(const QDate& Stichtag, const QDate& Ab, bool NurDieserTag, const QDate& Heute)
{
    TInventurZeitraum z;
    // An invalid key date falls back to Heute, and the single-day mode below uses the same day.
    // With 15 March and NurDieserTag the period runs from 15 March 00:00:00 to 15 March 23:59:59.
    const QDate tag = Stichtag.isValid() ? Stichtag : Heute;
    // The statement compares with <=, so the end has to be the last second of the day; at midnight
    // the movements booked during the key day would be left out.
    z.Stichtag = QDateTime(tag, QTime(23, 59, 59));
    // The default start counts back from the year of Heute, not from that of the key date: a Heute
    // in May 2024 gives 1 January 2022.
    QDate ab = Ab.isValid() ? Ab : QDate(Heute.year() - 2, 1, 1);
    if (NurDieserTag)
        ab = tag;
    z.Ab = QDateTime(ab, QTime(0, 0, 0));
    return z;
}

// Brings a kind outside the range to the nearest end: with Hoechste 8, 9 becomes 8 and -1 becomes
// 0. Hoechste must not be negative, because std::clamp needs its lower bound to be no greater than
// the upper one.
int _Bewertungsart_Begrenzen(int Art, int Hoechste) { return std::clamp(Art, 0, Hoechste); }

// Returns one SQL value expression, not a statement. It refers to the aliases LB3 and M or A and
// in some kinds to :dInventurDatum, so it works only inside a select that joins these tables and
// binds that date. Any TeileArt other than "M" is priced as an article.
QString _Inventur_Preisausdruck(const QString& TeileArt, int Art)
{
    if (TeileArt == QLatin1String("M")) {
        // Kinds 0/1, 2/3 and 5/6 are pairs on the same base price, KALKEKPREIS, PREIS and
        // FORMATPREIS; the first of each pair adds MATGEM as a percentage. A value of 10 with
        // MATGEM 5 gives 10 * 1.05 = 10.50, and a null MATGEM adds nothing.
        switch (_Bewertungsart_Begrenzen(Art, 6)) {
        case 0:
            return QStringLiteral("(coalesce((select W.WERT from MAT_GET_MATERIALWERT_OHNE_MGK(M.MATERIALNR, 1.0, "
                                  "M.KALKEKPREIS) W), 0.0) * (1 + coalesce(M.MATGEM, 0.0) / 100))");
        case 1:
            return QStringLiteral("coalesce((select W.WERT from MAT_GET_MATERIALWERT_OHNE_MGK(M.MATERIALNR, 1.0, M.KALKEKPREIS) W), 0.0)");
        case 2:
            return QStringLiteral("(coalesce((select W.WERT from MAT_GET_MATERIALWERT_OHNE_MGK(M.MATERIALNR, 1.0, "
                                  "M.PREIS) W), 0.0) * (1 + coalesce(M.MATGEM, 0.0) / 100))");
        case 3:
            return QStringLiteral("coalesce((select W.WERT from MAT_GET_MATERIALWERT_OHNE_MGK(M.MATERIALNR, 1.0, M.PREIS) W), 0.0)");
        case 5:
            return QStringLiteral("(coalesce(M.FORMATPREIS, 0.0) / 100 * (100 + coalesce(M.MATGEM, 0.0)))");
        case 6:
            return QStringLiteral("coalesce(M.FORMATPREIS, 0.0)");
        // The units are tested in order, so a price unit equal to both MEHNR and BESTELL_ME leaves
        // the price undivided. A price of 50 per order unit with FAKTOR_BESTME 10 gives 5; a null
        // or zero factor counts as 1, which keeps the division from failing. A unit that matches
        // none of the three gives 0.
        default:
            // 4: a remnant by its format price; else the last purchase order's
            // price by the unit it was given in: stock unit, order unit (over the
            // order-unit factor), price unit (the material value of that price,
            // without the material overhead)
            return QStringLiteral(
                "(case when (M.REST_VON_MATERIALNR > 0) then coalesce(M.FORMATPREIS, 0.0)"
                " else coalesce((select case"
                " when (T.OI_PREISMENGENEINHEIT = M.MEHNR) then T.OD_PREIS_LETZTE_BESTELLUNG"
                " when (T.OI_PREISMENGENEINHEIT = M.BESTELL_ME) then T.OD_PREIS_LETZTE_BESTELLUNG"
                " / iif(coalesce(M.FAKTOR_BESTME, 1.0) = 0, 1.0, coalesce(M.FAKTOR_BESTME, 1.0))"
                " when (T.OI_PREISMENGENEINHEIT = M.PREISMENGENEINHEIT) then coalesce((select W.WERT from"
                " MAT_GET_MATERIALWERT_OHNE_MGK(M.MATERIALNR, 1.0, T.OD_PREIS_LETZTE_BESTELLUNG) W), 0.0)"
                " else 0.0 end"
                " from TEIL_GET_PREIS_LETZTE_BESTELL(LB3.TEILENR, 'M', :dInventurDatum) T), 0.0) end)");
        }
    }
    // Of the article kinds only 4 and 7 pass the key date on to their procedure; the others ask
    // for a price without naming a date.
    switch (_Bewertungsart_Begrenzen(Art, 8)) {
    case 0:
        return QStringLiteral("coalesce((select P.FPREIS from ART_GET_PREIS_MITTEL(LB3.TEILENR) P), 0.0)");
    case 2:
        return QStringLiteral("coalesce((select P.REINZELPREIS from ART_GET_LAST_AUFPOS(LB3.TEILENR) P), 0.0)");
    case 4:
        // A subselect used as a value may yield one row at most, which "first 1" ensures here.
        return QStringLiteral("coalesce((select first 1 P.WERT from ART_GET_VKPREIS(LB3.TEILENR, '0', 1.0, :dInventurDatum, 'N') P), 0.0)");
    case 5:
        return QStringLiteral("coalesce((select first 1 P.FPREIS from ART_GET_EKPREIS(LB3.TEILENR, 1.0, 0) P), 0.0)");
    case 7:
        // the last purchase order's price by the unit it was given in: stock
        // unit, or order unit over the order-unit factor; else 0
        return QStringLiteral(
            "coalesce((select case"
            " when (T.OI_PREISMENGENEINHEIT = A.MEHNR) then T.OD_PREIS_LETZTE_BESTELLUNG"
            " when (T.OI_PREISMENGENEINHEIT = A.BESTELL_ME) then T.OD_PREIS_LETZTE_BESTELLUNG"
            " / iif(coalesce(A.FAKTOR_BESTME, 1.0) = 0, 1.0, coalesce(A.FAKTOR_BESTME, 1.0))"
            " else 0.0 end"
            " from TEIL_GET_PREIS_LETZTE_BESTELL(LB3.TEILENR, 'A', :dInventurDatum) T), 0.0)");
    // This kind has no coalesce around it. A null cost passes through the multiplication, so
    // INVENTUR_WERT is null as well and can be told apart from a value of 0.
    case 8:
        // empty when the pre-calculation article gives no cost
        return QStringLiteral("(select V.O_DHERSTELLKOSTEN from VKARTIKEL_GET_HERSTELLKOSTEN(LB3.TEILENR) V)");
    case 1:
        return QStringLiteral("coalesce((select P.ODHERSTELLKOSTEN from ART_GET_HERSTELLKOSTEN(LB3.TEILENR, 1.0) P), 0.0)");
    case 3:
        return QStringLiteral("coalesce(A.KALKEKPREIS, 0.0)");
    default:
        // 6 (the kind is clamped into 0..8, so every kind has its price)
        return QStringLiteral("coalesce(A.INVENTURPREIS, 0.0)");
    }
}

// The text ends with a comma because the stock columns follow it directly. Most prices fall back
// to 0, but HERSTELLKOSTEN_VKARTIKEL, PREIS_LETZTE_BESTELLUNG and the two invoice columns stay
// null when nothing is found.
QString _Inventur_Artikelspalten()
{
    // every price of the article is a column, whatever the valuation kind;
    // look-ups and procedures as single values, so no row is doubled
    return QStringLiteral(
        "  A.TYP,\n"
        "  coalesce((select first 1 AA.BEZEICHNUNG from ARTIKELART AA where AA.KENNZEICHEN = A.ARTIKELART), '') as "
        "ARTIKELART_BEZ,\n"
        "  AG.GRUPPENNAME,\n"
        "  coalesce((select first 1 W.BEZEICHNUNG from WERKSTOFFGRUPPE W where W.GRUPPE = A.WERKSTOFFGRUPPE), '') as "
        "WERKSTOFFGRUPPE,\n"
        "  coalesce(A.GEWICHT, 0.0) as GEWICHT,\n"
        "  coalesce((select first 1 P1.FPREIS from ART_GET_PREIS_MITTEL(LB3.TEILENR) P1), 0.00) as "
        "MITTLERER_VERKAUFSPREIS,\n"
        "  coalesce((select first 1 P2.ODHERSTELLKOSTEN from ART_GET_HERSTELLKOSTEN(LB3.TEILENR, 1.0) P2), 0.00) as "
        "HERSTELLKOSTEN,\n"
        "  (select first 1 vgh.O_DHERSTELLKOSTEN from VKARTIKEL_GET_HERSTELLKOSTEN(LB3.TEILENR) vgh) as "
        "HERSTELLKOSTEN_VKARTIKEL,\n"
        "  coalesce((select first 1 P3.REINZELPREIS from ART_GET_LAST_AUFPOS(LB3.TEILENR) P3), 0.00) as "
        "VERKAUFSPREIS_LETZTER_AUFTRAG,\n"
        "  coalesce((select first 1 P4.FKALKEKPREIS from ART_GET_KALKEKPREIS(LB3.TEILENR) P4), 0.00) as "
        "KALKULIERTER_EINKAUFSPREIS,\n"
        "  coalesce((select first 1 P5.WERT from ART_GET_VKPREIS(LB3.TEILENR, '0', 1.0, :dInventurDatum, 'N') P5), "
        "0.00) as AKTUELLER_VERKAUFSPREIS,\n"
        "  coalesce((select first 1 P6.FPREIS from ART_GET_EKPREIS(LB3.TEILENR, 1.0, 0) P6), 0.00) as "
        "AKTUELLER_EINKAUFSPREIS,\n"
        "  coalesce(A.INVENTURPREIS, 0.00) as INVENTURPREIS,\n"
        "  (select first 1 T.OD_PREIS_LETZTE_BESTELLUNG from TEIL_GET_PREIS_LETZTE_BESTELL(LB3.TEILENR, LB3.TEILEART, "
        ":dInventurDatum) T) as PREIS_LETZTE_BESTELLUNG,\n"
        "  (select first 1 D.OC_RECHNR from ARTIKEL_GET_LETZTE_RECHNUNG(LB3.TEILENR) D) as LETZTE_RECHNUNGSNUMMER,\n"
        "  (select first 1 D.OC_RECHDATUM from ARTIKEL_GET_LETZTE_RECHNUNG(LB3.TEILENR) D) as LETZTES_RECHNUNGSDATUM,");
}

QString _Inventur_Materialspalten()
{
    // FORMATPREIS_MGK uses the formula of valuation kind 5, and MATERIAL_REST the same remnant
    // test as kind 4; change them together. A null REST_VON_MATERIALNR gives 'N'.
    return QStringLiteral(
        "  M.MATWERKST,\n"
        "  MG.BEZEICHNUNG,\n"
        "  (select first 1 ME1.MENG_EINH from MENGEINH ME1 where ME1.NUMMER = M.MEHNR) as MENGENEINHEIT,\n"
        "  (select first 1 ME2.MENG_EINH from MENGEINH ME2 where ME2.NUMMER = M.PREISMENGENEINHEIT) as "
        "PREISMENGENEINHEIT,\n"
        "  M.FAKTOR,\n"
        "  M.PREIS,\n"
        "  M.KALKEKPREIS,\n"
        "  (select first 1 T.OD_PREIS_LETZTE_BESTELLUNG from TEIL_GET_PREIS_LETZTE_BESTELL(LB3.TEILENR, LB3.TEILEART, "
        ":dInventurDatum) T) as PREIS_LETZTE_BESTELLUNG,\n"
        "  coalesce(M.FORMATPREIS, 0.0) as FORMATPREIS,\n"
        "  (coalesce(M.FORMATPREIS, 0.0) / 100 * (100 + coalesce(M.MATGEM, 0.0))) as FORMATPREIS_MGK,\n"
        "  case when (M.REST_VON_MATERIALNR > 0) then 'J' else 'N' end as MATERIAL_REST,");
}

// On success fills Sql and Werte, which belong together: every named parameter in the text needs
// its entry in the map. On refusal Fehler holds the message, Werte is empty and Sql keeps its
// former content.
bool _Inventurauswertung_Sql(const TInventurFilter& f, QString& Sql, QVariantMap& Werte, QString& Fehler)
{
    Werte.clear();
    Fehler.clear();
    // the sort expressions a page offers, nothing else
    static const QStringList kSortierbar{QStringLiteral("LB3.TEILENR"), QStringLiteral("A.ARTIKELBEZ"),
                                         QStringLiteral("AG.GRUPPENNAME"), QStringLiteral("LB3.DATUM"),
                                         QStringLiteral("M.MATBEZEICH"), QStringLiteral("MG.BEZEICHNUNG")};
    // Column names cannot be bound as parameters, so the sort expressions go into the text as they
    // are and must match the list exactly. The list covers both part kinds; the caller has to pass
    // expressions whose tables are joined for the chosen TeileArt.
    for (const QString& a : f.Sortierung)
        if (!kSortierbar.contains(a)) {
            Fehler = QStringLiteral("Unbekannte Sortierung: ") + a;
            return false;
        }
    const bool material = f.TeileArt == QLatin1String("M");
    // Without valuation the constant stands in for the price, so BEWERTUNGSPREIS and INVENTUR_WERT
    // remain as columns and no price procedure is called for them.
    QString preis = QStringLiteral("0.0");
    if (f.MitWert)
        preis = _Inventur_Preisausdruck(f.TeileArt, f.Bewertungsart);
    // The condition goes into the innermost select, before the latest date is taken. Applied to
    // the finished rows instead, it would drop a part whose last movement has another reason, even
    // if it has a booking with reason 2 in the period.
    const QString grund = f.NurInventurbuchungen ? QStringLiteral(" and (LB.BUCHUNGSGRUND = 2)") : QString();
    QStringList s;
    // Movements are narrowed in two steps because several can share one moment: with 101 at 09:00
    // and 105 and 107 both at 10:00, MAXDATUM is 10:00 and MAXNUMMER 107, and LB3 then reads row
    // 107. The value is price * stock * grade / 100: 12.50 * 40 at grade 80 gives 400. A null
    // grade counts as 100.
    s << QStringLiteral("select LB3.NUMMER, LB3.TEILENR,")
      << (material ? QStringLiteral("  M.MATBEZEICH,") : QStringLiteral("  A.ARTIKELBEZ,"))
      << QStringLiteral("  LB3.LAGERORTNR, O.LAGERORT, LB3.CHARGENNUMMER, LB3.DATUM, LB3.BUCHUNGSGRUND,")
      << QStringLiteral("  LBG.BEZEICHNUNG as BUCHUNGSGRUND_BEZ,")
      << (material ? _Inventur_Materialspalten() : _Inventur_Artikelspalten())
      << QStringLiteral("  LB3.BESTAND_LAGERORT, LB3.BEWERTUNG_GRAD,") << QStringLiteral("  ") + preis + QStringLiteral(" as BEWERTUNGSPREIS,")
      << QStringLiteral("  (((") + preis
             + QStringLiteral(" * LB3.BESTAND_LAGERORT) * coalesce(LB3.BEWERTUNG_GRAD, 100)) / 100) as INVENTUR_WERT")
      << QStringLiteral("from (select max(LB2.NUMMER) as MAXNUMMER")
      << QStringLiteral("  from (select max(LB.DATUM) as MAXDATUM, LB.TEILENR, LB.LAGERORTNR, LB.CHARGENNUMMER")
      << QStringLiteral("    from LAGERBEW LB")
      << QStringLiteral("    where (LB.DATUM <= :dInventurDatum) and (LB.DATUM >= :dInventurDatumAb)") + grund
             + QStringLiteral(" and (LB.TEILEART = :cTeileArt)")
      << QStringLiteral("    group by LB.TEILENR, LB.LAGERORTNR, LB.CHARGENNUMMER) lager2")
      // the movements of that moment, matched on date, part, location and
      // batch: the highest number of them is the last movement
      << QStringLiteral("  left outer join LAGERBEW LB2 on ((LB2.DATUM = lager2.MAXDATUM) and (LB2.TEILENR = lager2.TEILENR)")
      << QStringLiteral("    and (LB2.LAGERORTNR = lager2.LAGERORTNR) and (LB2.CHARGENNUMMER = lager2.CHARGENNUMMER))")
      << QStringLiteral("  group by LB2.TEILENR, LB2.LAGERORTNR, LB2.CHARGENNUMMER) lager3")
      << QStringLiteral("  left outer join LAGERBEW LB3 on (LB3.NUMMER = lager3.MAXNUMMER)")
      << (material ? QStringLiteral("  left outer join MATSTAMM M on (cast(M.MATERIALNR as varchar(40)) = LB3.TEILENR)\n"
                                    "  left outer join MATGRUPP MG on (MG.NUMMER = M.GRUPPE)")
                   : QStringLiteral("  left outer join ARTIKEL A on (A.ARTIKELNR = LB3.TEILENR)\n"
                                    "  left outer join ARTIKELGRUPPEN AG on (AG.NUMMER = A.GRUPPENNR)"))
      << QStringLiteral("  left outer join LAGERORT O on (O.NUMMER = LB3.LAGERORTNR)")
      << QStringLiteral("  left outer join LAGERBUCHUNGSGRUND LBG on (LBG.NUMMER = LB3.BUCHUNGSGRUND)")
      << QStringLiteral("where (LB3.NUMMER > 0)");
    // Tests the stock after the last movement has been picked, so a part now at zero does not come
    // back with an older stock. Negative stocks are dropped too.
    if (f.OhneNullbestaende)
        s << QStringLiteral("  and (LB3.BESTAND_LAGERORT > 0.0)");
    // Integers can stand in the text unbound: 3 and 7 become "3, 7". An empty list would give "in
    // ()", which is invalid SQL, so the callers test for that first.
    auto zahlen = [](const QList<int>& l) {
        QStringList t;
        for (int n : l)
            t << QString::number(n);
        return t.join(QStringLiteral(", "));
    };
    if (!material) {
        // "0" selects articles without a kind, an empty text means no filter. Null is asked for
        // separately because a comparison with '' does not match it.
        if (f.Artikelart == QLatin1String("0"))
            s << QStringLiteral("  and ((A.ARTIKELART = '') or (A.ARTIKELART is null))");
        else if (!f.Artikelart.isEmpty()) {
            s << QStringLiteral("  and (A.ARTIKELART = :cArtikelart)");
            Werte.insert(QStringLiteral("cArtikelart"), f.Artikelart);
        }
        if (!f.Artikeltypen.isEmpty()) {
            QStringList p;
            // One parameter per type: two types give "in (:cTyp0, :cTyp1)". The index ties the
            // name in the text to the one in the map.
            for (int i = 0; i < f.Artikeltypen.size(); ++i) {
                p << QStringLiteral(":cTyp%1").arg(i);
                Werte.insert(QStringLiteral("cTyp%1").arg(i), f.Artikeltypen[i]);
            }
            s << QStringLiteral("  and (A.TYP in (") + p.join(QStringLiteral(", ")) + QStringLiteral("))");
        }
        if (!f.Warengruppen.isEmpty())
            s << QStringLiteral("  and (A.GRUPPENNR in (") + zahlen(f.Warengruppen) + QStringLiteral("))");
    }
    if (material) {
        // the material code by the program-wide rule of typed filters: a
        // beginning (trailing "%") or the whole code
        if (const TTextfilter w = _Textfilter(f.Werkstoff); !w.leer()) {
            // The comparison goes into the text and the value into the map; both must come from
            // the same _Textfilter result, since the operator depends on the form of the value.
            s << QStringLiteral("  and (M.MATWERKST") + w.Vergleich + QStringLiteral(":cWerkstoff)");
            Werte.insert(QStringLiteral("cWerkstoff"), w.Wert);
        }
        if (!f.Materialgruppen.isEmpty())
            s << QStringLiteral("  and (M.GRUPPE in (") + zahlen(f.Materialgruppen) + QStringLiteral("))");
    }
    // The location is joined by an outer join, so rows without a matching LAGERORT disappear as
    // soon as a location filter is set.
    if (!f.Lagerorte.isEmpty())
        s << QStringLiteral("  and (O.NUMMER in (") + zahlen(f.Lagerorte) + QStringLiteral("))");
    // Both ends are inclusive and work independently: with only LagerortVon set the range is open
    // upwards.
    if (!f.LagerortVon.isEmpty()) {
        s << QStringLiteral("  and (O.LAGERORT >= :cLagerortVon)");
        Werte.insert(QStringLiteral("cLagerortVon"), f.LagerortVon);
    }
    if (!f.LagerortBis.isEmpty()) {
        s << QStringLiteral("  and (O.LAGERORT <= :cLagerortBis)");
        Werte.insert(QStringLiteral("cLagerortBis"), f.LagerortBis);
    }
    // One direction holds for the whole sort: LB3.DATUM and LB3.TEILENR descending become
    // "LB3.DATUM desc, LB3.TEILENR desc".
    const QString richtung = f.Absteigend ? QStringLiteral(" desc") : QStringLiteral(" asc");
    QStringList ordnung;
    for (const QString& a : f.Sortierung)
        ordnung << a + richtung;
    if (ordnung.isEmpty())
        ordnung << QStringLiteral("LB3.TEILENR") + richtung << QStringLiteral("O.LAGERORT") + richtung
                << QStringLiteral("LB3.CHARGENNUMMER") + richtung;
    // Must stay the last entry and a single line, because _Inventurliste_Druck_Sql removes the
    // sort by cutting the last line.
    s << QStringLiteral("order by ") + ordnung.join(QStringLiteral(", "));
    Werte.insert(QStringLiteral("dInventurDatum"), f.Zeitraum.Stichtag);
    Werte.insert(QStringLiteral("dInventurDatumAb"), f.Zeitraum.Ab);
    Werte.insert(QStringLiteral("cTeileArt"), material ? QStringLiteral("M") : QStringLiteral("A"));
    Sql = s.join(QLatin1Char('\n'));
    return true;
}

// Wraps the list's statement and keeps the rows whose movement number is in TEMP_DRUCK under the
// given print id. The parameters of the inner statement remain, so its values must be bound along
// with iDRUCKID. The printed order is fixed, whatever sort the list had.
QString _Inventurliste_Druck_Sql(const QString& Sql)
{
    QStringList zeilen = Sql.split(QLatin1Char('\n'));
    if (!zeilen.isEmpty() && zeilen.last().startsWith(QLatin1String("order by")))
        zeilen.removeLast();
    return QStringLiteral("select X.* from (\n") + zeilen.join(QLatin1Char('\n'))
           + QStringLiteral("\n) X\nwhere X.NUMMER in (select T.DATENSATZNR from TEMP_DRUCK T where T.DRUCKID = :iDRUCKID)\n"
                            "order by X.TEILENR asc, X.LAGERORT asc, X.CHARGENNUMMER asc");
}

// Returns Nummer itself first, then everything below it at any depth. A number without children
// gives a list of one, a table outside the three an empty list.
QList<int> _Teilbaum_Nummern(mv::db::Transaction* t, const QString& Tabelle, int Nummer)
{
    // the table is one of the window's tree tables, never a typed text
    if (Tabelle != QLatin1String("ARTIKELGRUPPEN") && Tabelle != QLatin1String("MATGRUPP")
        && Tabelle != QLatin1String("LAGERORT"))
        return {};
    // Maps each parent to its children. The whole table is read once, so the walk below needs no
    // query per level; a null parent is filed under 0.
    QMultiHash<int, int> kinder;
    {
        TransaktionsWaechter ta(datenzugriff::gebunden(t), TransaktionsBeginn::Neu);
        auto q = datenzugriff::abfrage(t, QStringLiteral("select NUMMER, coalesce(OBERNUMMER, 0) from ") + Tabelle);
        for (q->open(); !q->eof(); q->next())
            kinder.insert(q->field(1).asInteger(), q->field(0).asInteger());
        q->close();
        ta.festschreiben();
    }
    QList<int> nummern{Nummer};
    // The list is result and queue at once: it grows while the loop runs, so its size is read anew
    // on each pass. If 5 has the children 7 and 8, and 7 has the child 9, the passes for 5 and 7
    // add them all. The contains test also ends the walk when entries refer to each other in a
    // circle.
    for (int i = 0; i < nummern.size(); ++i)
        for (int k : kinder.values(nummern[i]))
            if (!nummern.contains(k))
                nummern << k;
    return nummern;
}
