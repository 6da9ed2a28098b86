/*
 * Reads the cost-centre tree, the production performance and the scrap costs with SQL, each read
 * in a short transaction made by imLesen. quelle builds the from and where part shared by
 * Auswertung and Detail and fills the bind values as it goes, so its text and its map belong
 * together. Kostenstellen_Von turns a tree node into a list of the kind TProdLeistFilter takes.
 * Auswertung replaces the user's rows in PROD_LEIST, and Liste reads them back. A failed step ends
 * the method and passes its TErgebnis up.
 */
#include "controlling/daten/produktion.h"

#include <QStringList>

#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "core/util/runden.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;

namespace {

// reads in a short transaction of its own
template <class F>
TErgebnis<> imLesen(const QString& meldung, F arbeit)
{
    // The result only tells whether the work succeeded; the rows leave through variables the
    // lambda captures by reference. Callers therefore check the result before they use those
    // variables.
    mv::db::Transaction t;
    t.setParams(rcParameter());
    return _Transaktion_Ausfuehren(gebunden(&t), meldung, [&] { arbeit(&t); });
}

// Gives "200, 300" for the list 200 and 300. An empty list gives an empty text, which would make
// "in ()" and break the statement, so callers must not pass one.
QString zahlenliste(const QList<int>& l)
{
    QStringList t;
    for (int z : l)
        t << QString::number(z);
    return t.join(QStringLiteral(", "));
}

// the bookings of the filter: stock receipts of production orders with the
// operations of the booked part
QString quelle(const TProdLeistFilter& f, QVariantMap& w)
{
    // One booking gives one row per operation of its part, because KOSTRES is joined by TEILEID.
    // Both callers divide by P.MENGE, so the condition P.MENGE > 0 keeps a division by zero out.
    // Each piece ends with a blank so that the next piece, or the caller's "group by" or "order
    // by", can follow directly.
    QString s = QStringLiteral(
        "from LAGERBEW L join LAUFPOS P on (P.AUFTRAGNR = L.BELEGNR and P.POS = L.BELEGPOS and P.TEILENR = L.TEILENR) "
        "join KOSTRES K on (K.TEILEID = P.TEILEID) join KOSTENST S on (S.KOSTENSTNR = K.KOSTST) "
        "where L.BELEGART = 'F' and L.TEILEART = 'A' and P.MENGE > 0 ");
    if (f.Von.isValid()) {
        s += QStringLiteral("and L.DATUM >= :VON ");
        w.insert(QStringLiteral("VON"), f.Von.startOfDay());
    }
    // The upper limit is the start of the following day, exclusive: with Bis 31.03.2024 the
    // condition is L.DATUM < 01.04.2024 00:00, so bookings at any time of the last day count.
    if (f.Bis.isValid()) {
        s += QStringLiteral("and L.DATUM < :BIS ");
        w.insert(QStringLiteral("BIS"), f.Bis.addDays(1).startOfDay());
    }
    // An unset optional adds no condition. A set but empty list becomes "1 = 0", which matches no
    // row and also keeps zahlenliste from producing an empty "in ()".
    if (f.Kostenstellen)
        s += f.Kostenstellen->isEmpty() ? QStringLiteral("and 1 = 0 ")
                                        : QStringLiteral("and K.KOSTST in (%1) ").arg(zahlenliste(*f.Kostenstellen));
    return s;
}

// Fills gruppe.Kinder depth first: the cost centres of the group come first, then its sub-groups,
// each kind ordered by number.
void kinderLesen(mv::db::Transaction* t, TKostenstellenKnoten& gruppe)
{
    auto k = abfrage(t, QStringLiteral("select KOSTENSTNR, KOSTBEZ from KOSTENST where KOSTENSTGRUPPE = :G order by "
                                       "KOSTENSTNR"),
                     {{QStringLiteral("G"), gruppe.Nummer}});
    for (k->open(); !k->eof(); k->next()) {
        TKostenstellenKnoten n;
        n.Gruppe = false;
        n.Nummer = k->field(0).asInteger();
        n.Text = QString::number(n.Nummer) + QLatin1Char(' ') + k->field(1).asString();
        gruppe.Kinder << n;
    }
    k->close();
    // The part "NUMMER <> :G" leaves out a group entered as its own parent, which would otherwise
    // make the recursion call itself with the same number without end.
    auto g = abfrage(t, QStringLiteral("select NUMMER, BEZEICHNUNG from KOSTENSTGRUPPE where OBERNUMMER = :G and NUMMER "
                                       "<> :G order by NUMMER"),
                     {{QStringLiteral("G"), gruppe.Nummer}});
    // Sub-groups are collected first, so this query is closed before the recursion opens the
    // queries of the next level.
    QList<TKostenstellenKnoten> untergruppen;
    for (g->open(); !g->eof(); g->next()) {
        TKostenstellenKnoten n;
        n.Nummer = g->field(0).asInteger();
        n.Text = g->field(1).asString();
        untergruppen << n;
    }
    g->close();
    for (TKostenstellenKnoten& n : untergruppen) {
        // The node must be filled before it is appended, because the list stores a copy; children
        // read afterwards would be missing from the tree.
        kinderLesen(t, n);
        gruppe.Kinder << n;
    }
}

} // namespace

QString TAusschussMonat::Beschriftung() const
{
    return QStringLiteral("%1/%2").arg(Monat, 2, 10, QLatin1Char('0')).arg(Jahr);
}

namespace produktion {

TErgebnis<QList<TKostenstellenKnoten>> Kostenstellen_Baum()
{
    QList<TKostenstellenKnoten> wurzeln;
    const TErgebnis<> e = imLesen(QStringLiteral("Problem beim Öffnen der Kostenstellengruppen."), [&](mv::db::Transaction* t) {
        auto g = abfrage(t, QStringLiteral("select NUMMER, BEZEICHNUNG from KOSTENSTGRUPPE where OBERNUMMER = 0 or "
                                           "OBERNUMMER is null order by NUMMER"));
        for (g->open(); !g->eof(); g->next()) {
            TKostenstellenKnoten n;
            n.Nummer = g->field(0).asInteger();
            n.Text = g->field(1).asString();
            wurzeln << n;
        }
        g->close();
        // The roots are completed in place through the reference, so wurzeln holds the whole tree
        // once the transaction ends.
        for (TKostenstellenKnoten& n : wurzeln)
            kinderLesen(t, n);
    });
    if (!e)
        return e;
    return wurzeln;
}

TErgebnis<QList<int>> Kostenstellen_Von(const TKostenstellenKnoten& Knoten)
{
    // A cost centre needs no database access, so this branch cannot fail.
    if (!Knoten.Gruppe)
        return QList<int>{Knoten.Nummer};
    QList<int> kostenstellen;
    const TErgebnis<> e = imLesen(QStringLiteral("Problem beim Ermitteln der Kostenstellen."), [&](mv::db::Transaction* t) {
        // The search goes down level by level: gruppen holds every group found so far, neu only
        // those of the last level. Both start with the node itself, so neither list is empty when
        // it goes into an "in (…)".
        QList<int> gruppen{Knoten.Nummer}, neu{Knoten.Nummer};
        while (!neu.isEmpty()) {
            auto q = abfrage(t, QStringLiteral("select kg.NUMMER from KOSTENSTGRUPPE kg where kg.OBERNUMMER in (%1)")
                                    .arg(zahlenliste(neu)));
            neu.clear();
            // Groups already known are not taken up again, so the search also ends when groups
            // refer to each other. With 5 above 6 and 6 above 5, the first round finds 6, the
            // second finds only 5, and neu stays empty.
            for (q->open(); !q->eof(); q->next())
                if (const int n = q->field(0).asInteger(); !gruppen.contains(n))
                    neu << n;
            q->close();
            gruppen << neu;
        }
        auto k = abfrage(t, QStringLiteral("select k.KOSTENSTNR from KOSTENST k where k.KOSTENSTGRUPPE in (%1) order by "
                                           "k.KOSTENSTNR")
                                .arg(zahlenliste(gruppen)));
        // A group without cost centres ends with an empty list and not with an error. Used as a
        // filter, that list finds nothing.
        for (k->open(); !k->eof(); k->next())
            kostenstellen << k->field(0).asInteger();
        k->close();
    });
    if (!e)
        return e;
    return kostenstellen;
}

TErgebnis<> Prod_Leist_Loeschen(int UserNr)
{
    mv::db::Transaction t;
    t.setParams(rcParameter());
    return _Transaktion_Ausfuehren(
        gebunden(&t), QStringLiteral("Fehler beim Löschen der anwenderspezifischen Produktionsleistungsdatensätze."), [&] {
            ausfuehren(&t, QStringLiteral("delete from PROD_LEIST pl where pl.USER_NR = :iUserNr"),
                       {{QStringLiteral("iUserNr"), UserNr}});
        });
}

TErgebnis<QList<TProdLeistung>> Auswertung(int UserNr, const TProdLeistFilter& Filter)
{
    // Deletion, reading and writing run in three separate transactions, in this order. A failure
    // in a later step does not bring the deleted rows back.
    if (const TErgebnis<> r = Prod_Leist_Loeschen(UserNr); !r)
        return r;
    QVariantMap w;
    // Each operation counts with its share of the booked quantity. With RZEIT 30, FZEIT 90,
    // KSTDSATZ 50, P.MENGE 10 and L.MENGE 4, the sum is 120 * 50 / 60 = 100, then 100 / 10 = 10,
    // then 10 * 4 = 40. The call of quelle also fills w, so this line must come before the query
    // that binds it.
    const QString sql = QStringLiteral("select K.KOSTST, S.KOSTBEZ, sum((((K.RZEIT + K.FZEIT) * S.KSTDSATZ / 60) / "
                                       "P.MENGE) * L.MENGE) as PRODLEISTUNG ")
                        + quelle(Filter, w) + QStringLiteral("group by K.KOSTST, S.KOSTBEZ order by PRODLEISTUNG desc");
    QList<TProdLeistung> l;
    const TErgebnis<> e = imLesen(QStringLiteral("Fehler beim Ausführen der Abfrage (Auswertung Produktionsleistung)"),
                                  [&](mv::db::Transaction* t) {
                                      auto q = abfrage(t, sql, w);
                                      for (q->open(); !q->eof(); q->next()) {
                                          const double wert = q->field(2).asDouble();
                                          // Cost centres whose sum is zero or negative are neither
                                          // stored nor returned.
                                          if (wert > 0)
                                              l << TProdLeistung{q->field(0).asInteger(), q->field(1).asString(), wert};
                                      }
                                      q->close();
                                  });
    if (!e)
        return e;
    mv::db::Transaction schreiben;
    schreiben.setParams(rcParameter());
    const TErgebnis<> s = _Transaktion_Ausfuehren(
        gebunden(&schreiben), QStringLiteral("Fehler beim Eintragen eines anwenderspezifischen Produktionsleistungsdatensatzes."),
        [&] {
            // All rows go through one transaction, so a failing insert ends the whole writing.
            // Each row draws its own number inside that transaction. The table gets the value
            // rounded to two places, while the returned list keeps the unrounded one.
            for (const TProdLeistung& p : l)
                ausfuehren(&schreiben,
                           QStringLiteral("insert into PROD_LEIST (NUMMER, KOST_NR, USER_NR, PROD_LEIST, KOST_BEZ) values "
                                          "(:NUMMER, :KOST_NR, :USER_NR, :PROD_LEIST, :KOST_BEZ)"),
                           {{QStringLiteral("NUMMER"), naechsteNummer(&schreiben, QStringLiteral("PROD_LEIST_NEXTNUMMER"))},
                            {QStringLiteral("KOST_NR"), p.KostSt},
                            {QStringLiteral("USER_NR"), UserNr},
                            {QStringLiteral("PROD_LEIST"), _Runden(2, p.Wert)},
                            {QStringLiteral("KOST_BEZ"), p.KostBez}});
        });
    if (!s)
        return s;
    return l;
}

TErgebnis<QList<QVariantMap>> Liste(int UserNr)
{
    QList<QVariantMap> l;
    const TErgebnis<> e = imLesen(QStringLiteral("Fehler beim Lesen der Produktionsleistung."), [&](mv::db::Transaction* t) {
        // Nothing is calculated here: the rows are those the user's last Auswertung wrote, so
        // without one the list is empty.
        l = zeilenLesen(t,
                        QStringLiteral("select pl.KOST_NR, pl.KOST_BEZ, pl.PROD_LEIST from PROD_LEIST pl where "
                                       "pl.USER_NR = :iUserNr order by PROD_LEIST desc"),
                        {{QStringLiteral("iUserNr"), UserNr}});
    });
    if (!e)
        return e;
    return l;
}

TErgebnis<QList<QVariantMap>> Detail(const TProdLeistFilter& Filter, TProdLeistSortierung Sortierung)
{
    QVariantMap w;
    // WERT is the same product that Auswertung sums, here for a single booking and operation, so
    // the rows of one cost centre add up to its performance there. Rows with a value of zero or
    // below stay in this list.
    QString sql = QStringLiteral("select K.KOSTST, S.KOSTBEZ, L.DATUM as BUCHUNGSDATUM, P.AUFTRAGNR, P.POS, P.TEILENR, "
                                 "P.MENGE as FAMENGE, K.RZEIT, K.FZEIT, L.MENGE as LAGERMENGE, (((((K.RZEIT + K.FZEIT) / "
                                 "P.MENGE) * L.MENGE) * S.KSTDSATZ) / 60) as WERT ")
                  + quelle(Filter, w);
    // The further columns settle the order of rows with an equal first column. A new enumerator
    // needs its own case, otherwise the statement runs without "order by".
    switch (Sortierung) {
    case TProdLeistSortierung::Kostenstelle:
        sql += QStringLiteral("order by K.KOSTST, L.DATUM, P.AUFTRAGNR");
        break;
    case TProdLeistSortierung::Buchungsdatum:
        sql += QStringLiteral("order by L.DATUM, K.KOSTST, P.AUFTRAGNR");
        break;
    case TProdLeistSortierung::Auftrag:
        sql += QStringLiteral("order by P.AUFTRAGNR, L.DATUM, K.KOSTST");
        break;
    case TProdLeistSortierung::Teil:
        sql += QStringLiteral("order by P.TEILENR, K.KOSTST, L.DATUM, P.AUFTRAGNR");
        break;
    }
    QList<QVariantMap> l;
    const TErgebnis<> e = imLesen(QStringLiteral("Fehler beim Auführen der Detailauswertung für Fertigungsaufträge."),
                                  [&](mv::db::Transaction* t) {
                                      l = zeilenLesen(t, sql, w);
                                  });
    if (!e)
        return e;
    return l;
}

TErgebnis<TAusschussErgebnis> Ausschuss(const TAusschussFilter& f)
{
    if (!f.Von.isValid() || !f.Bis.isValid())
        return TErgebnis<>::Abgelehnt(QStringLiteral("Bitte geben Sie einen Erfassungszeitraum an."));
    // A column name cannot be bound as a value, so Sortierung only picks an entry from this fixed
    // list. The entries must keep the order documented at TAusschussFilter::Sortierung; a number
    // outside 0 to 5 falls back to the article number.
    static const char* const ordnung[] = {"agaket.OCARTIKELNR",      "agaket.OIAUFTRAGNR",       "agaket.ODERFASSUNGDATUM",
                                          "agaket.OISOLLKOSTENSTNR", "agaket.ODAUSSCHUSSMENGE", "agaket.ODAUSSCHUSSKOSTEN"};
    const int s = f.Sortierung >= 0 && f.Sortierung < 6 ? f.Sortierung : 0;
    const QString richtung = f.Absteigend ? QStringLiteral(" desc") : QStringLiteral(" asc");
    QString sql = QStringLiteral("select agaket.OCARTIKELNR, agaket.OIKOSTRESNR, agaket.OIAUFTRAGNR, "
                                 "agaket.OIAUFTRAGPOS, agaket.ODERFASSUNGDATUM, agaket.OISOLLKOSTENSTNR, "
                                 "agaket.ODAUSSCHUSSMENGE, agaket.ODAUSSCHUSSKOSTEN from "
                                 "ART_GET_AUSSCHUSSKOSTEN_ET(:dVonErfassungDatum, :dBisErfassungDatum) agaket where "
                                 "agaket.OCARTIKELTYP = 'E' ");
    // The limits are arguments of the procedure and not conditions in the text, so both are
    // needed. Bis 31.03.2024 is passed as 31.03.2024 23:59:59 to include the last day.
    QVariantMap w{{QStringLiteral("dVonErfassungDatum"), f.Von.startOfDay()},
                  {QStringLiteral("dBisErfassungDatum"), QDateTime(f.Bis, QTime(23, 59, 59))}};
    // An article number of blanks counts as no filter. Text and bind value are added together, so
    // that no placeholder is left without a value.
    if (!f.ArtikelNr.trimmed().isEmpty()) {
        sql += QStringLiteral("and agaket.OCARTIKELNR = :cArtikelNr ");
        w.insert(QStringLiteral("cArtikelNr"), f.ArtikelNr.trimmed());
    }
    if (f.SollKostenSt != 0) {
        sql += QStringLiteral("and agaket.OISOLLKOSTENSTNR = :iSollKostenStNr ");
        w.insert(QStringLiteral("iSollKostenStNr"), f.SollKostenSt);
    }
    sql += QStringLiteral("order by ") + QLatin1String(ordnung[s]) + richtung;
    // Positions of the same order follow in the same direction as the order numbers.
    if (s == 1)
        sql += QStringLiteral(", agaket.OIAUFTRAGPOS") + richtung;
    TAusschussErgebnis e;
    const TErgebnis<> r = imLesen(QStringLiteral("Fehler beim Ausführen der Ausschusskostenanalyse."),
                                  [&](mv::db::Transaction* t) {
                                      e.Zeilen = zeilenLesen(t, sql, w);
                                  });
    if (!r)
        return r;
    // The totals stay unrounded while the months below are rounded, so the months' sum can differ
    // slightly from them. The std::as_const keeps the loop from detaching the shared list.
    for (const QVariantMap& z : std::as_const(e.Zeilen)) {
        e.Menge += z.value(QStringLiteral("ODAUSSCHUSSMENGE")).toDouble();
        e.Kosten += z.value(QStringLiteral("ODAUSSCHUSSKOSTEN")).toDouble();
    }
    // Without rows the list of months stays empty and is not filled with zero months.
    if (e.Zeilen.isEmpty())
        return e;
    // Counting from the first of the month keeps addMonths from shortening a day such as the 31st
    // and makes sure the month of Bis is reached. From 15.01.2024 to 10.03.2024 this gives
    // January, February and March; a month without scrap gets an entry with zeros.
    for (QDate m(f.Von.year(), f.Von.month(), 1); m <= f.Bis; m = m.addMonths(1)) {
        TAusschussMonat monat;
        monat.Monat = m.month();
        monat.Jahr = m.year();
        for (const QVariantMap& z : std::as_const(e.Zeilen)) {
            // A row without a valid date belongs to no month but is still part of the totals.
            const QDate d = z.value(QStringLiteral("ODERFASSUNGDATUM")).toDateTime().date();
            if (d.year() == monat.Jahr && d.month() == monat.Monat) {
                monat.Menge += z.value(QStringLiteral("ODAUSSCHUSSMENGE")).toDouble();
                monat.Kosten += z.value(QStringLiteral("ODAUSSCHUSSKOSTEN")).toDouble();
            }
        }
        monat.Menge = _Runden(2, monat.Menge);
        monat.Kosten = _Runden(2, monat.Kosten);
        e.Monate << monat;
    }
    return e;
}

} // namespace produktion
