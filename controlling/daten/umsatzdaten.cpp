/*
 * Fills the table TMPUMSATZ with turnover rows for one user number and reads them back as sums per
 * month, year, week, customer, article or article group. _Daten_Erzeugen joins an insert from a
 * head, a source and the conditions, bound values and filter text that the helpers collect in a
 * Bedingungen. The evaluations work on what earlier fills left for the same UserNr, so a fill has
 * to come first. A fill only adds rows, so _Umsatzdaten_Loeschen must run before it when the old
 * ones are not to count. All database work goes through _Transaktion_Ausfuehren on the one
 * TransactionView.
 */
#include "controlling/daten/umsatzdaten.h"

#include <QMap>
#include <QStringList>
#include <algorithm>

#include "core/data/datenzugriff.h"
#include "core/data/transaktionsabschluss.h"
#include "core/data/transaktionswaechter.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;

namespace {

const QString kFehlerErzeugen = QStringLiteral("Problem beim Erzeugen der Umsatzdaten.");
const QString kFehlerErmitteln = QStringLiteral("Fehler beim Ermitteln der Umsatzdaten.");

// the calendar year an ISO week belongs to: the first days of January may
// lie in the last week of the year before, the last days of December in
// week 1 of the next
const QString kWochenjahr = QStringLiteral(
    "(case when tu.WOCHE >= 52 and tu.MONAT = 1 then tu.JAHR - 1 "
    "when tu.WOCHE = 1 and tu.MONAT = 12 then tu.JAHR + 1 else tu.JAHR end)");

// Writes the numbers straight into the SQL text, for example {3, 7} as "3, 7". This works without
// placeholders only because the elements are ints; text values must be bound instead.
QString liste(const QList<int>& zahlen)
{
    QStringList t;
    for (int z : zahlen)
        t << QString::number(z);
    return t.join(QStringLiteral(", "));
}

// An invalid date becomes an empty QVariant. The filter helpers test the date first and leave the
// condition out altogether.
QVariant beginn(const QDate& d)
{
    return d.isValid() ? QVariant(d.startOfDay()) : QVariant();
}

// the first moment after the day, so that the whole day counts
QVariant ende(const QDate& d)
{
    // Belongs with a strict "<" comparison: a last day of 31 March becomes 1 April 00:00, which
    // takes in every time on the 31st. With "<=" a row stamped exactly at midnight of the next day
    // would count as well.
    return d.isValid() ? QVariant(d.addDays(1).startOfDay()) : QVariant();
}

// the conditions and the filter text of a fill, for the insert and the
// customer count alike
struct Bedingungen {
    // Each entry starts with "and" and is appended to a source that already has a where clause, so
    // the order of the entries does not matter.
    QStringList zeilen;
    // Keyed by the placeholder name without its colon. A second insert under the same name
    // replaces the first value, so two conditions with different values need different names.
    QVariantMap werte;
    // Readable description for the caller, with each part opening with a blank. It takes no part
    // in the query.
    QString text;

    void add(const QString& zeile) { zeilen << zeile; }
    // Adds a condition together with its value, so that no placeholder is left without one.
    void add(const QString& zeile, const QString& name, const QVariant& wert)
    {
        zeilen << zeile;
        werte.insert(name, wert);
    }
};

// the article range on the given column, with its filter text
void artikel(Bedingungen& b, const TUmsatzFilter& f, const QString& spalte, bool mitText)
{
    // Blanks alone count as no entry. A start without an end asks for exactly that article, an end
    // without a start for everything up to it, and both together for the range including its two
    // ends. The comparison is made on the column as the database orders it.
    const QString von = f.ArtikelVon.trimmed(), bis = f.ArtikelBis.trimmed();
    if (!von.isEmpty() && bis.isEmpty()) {
        b.add(QStringLiteral("and %1 = :ARTIKELVON").arg(spalte), QStringLiteral("ARTIKELVON"), von);
        if (mitText)
            b.text += QStringLiteral(" Artikel-Nr.: ") + von;
    } else if (!von.isEmpty()) {
        b.add(QStringLiteral("and %1 >= :ARTIKELVON").arg(spalte), QStringLiteral("ARTIKELVON"), von);
        b.add(QStringLiteral("and %1 <= :ARTIKELBIS").arg(spalte), QStringLiteral("ARTIKELBIS"), bis);
        if (mitText)
            b.text += QStringLiteral(" Artikel-Nr.: ") + von + QStringLiteral(" bis ") + bis;
    } else if (!bis.isEmpty()) {
        b.add(QStringLiteral("and %1 <= :ARTIKELBIS").arg(spalte), QStringLiteral("ARTIKELBIS"), bis);
        if (mitText)
            b.text += QStringLiteral(" Artikel-Nr. bis : ") + bis;
    }
}

void warengruppen(Bedingungen& b, const TUmsatzFilter& f, const QString& spalte)
{
    // An empty selection means no restriction. Without this exit the condition would read "in ()",
    // which is not valid SQL.
    if (f.Warengruppen.isEmpty())
        return;
    b.add(QStringLiteral("and %1 in (%2)").arg(spalte, liste(f.Warengruppen)));
    b.text += QStringLiteral(" Warengruppe: ") + f.WarengruppeText;
}

// Refers to the alias S, so it can only be used with a source that joins KUNDEN under that name.
// The source over DECKUNGSBEITRAG1 has no such alias and therefore does without this filter.
void kundeSeit(Bedingungen& b, const TUmsatzFilter& f)
{
    if (f.KundeSeitVon.isValid())
        b.add(QStringLiteral("and S.DATUM_KUNDE >= :KUNDESEITVON"), QStringLiteral("KUNDESEITVON"),
              beginn(f.KundeSeitVon));
    if (f.KundeSeitBis.isValid())
        b.add(QStringLiteral("and S.DATUM_KUNDE < :KUNDESEITBIS"), QStringLiteral("KUNDESEITBIS"),
              ende(f.KundeSeitBis));
}

// Finds the representative through the order: a row counts if its order number belongs to an order
// in AUFSTAMM with this VERTRETERNR. Rows without an order number drop out as soon as the filter
// is set. A number of 0 or less means no filter.
void vertreter(Bedingungen& b, const TUmsatzFilter& f, const QString& spalte, bool mitText)
{
    if (f.VertreterNr <= 0)
        return;
    b.add(QStringLiteral("and ((%1 is not null) and %1 in (select A.AUFTRAGNR from AUFSTAMM A where "
                         "A.VERTRETERNR = :VERTRETERNR))")
              .arg(spalte),
          QStringLiteral("VERTRETERNR"), f.VertreterNr);
    if (mitText)
        b.text += QStringLiteral(" Vertreter: ") + f.VertreterText;
}

// the period on a date column: from the start of `Von` to the end of `Bis`
void zeitraum(Bedingungen& b, const TUmsatzFilter& f, const QString& spalte)
{
    // Either end may be missing, which leaves the period open on that side.
    if (f.Von.isValid())
        b.add(QStringLiteral("and %1 >= :VON").arg(spalte), QStringLiteral("VON"), beginn(f.Von));
    if (f.Bis.isValid())
        b.add(QStringLiteral("and %1 < :BIS").arg(spalte), QStringLiteral("BIS"), ende(f.Bis));
}

// Collects the conditions for the invoice evaluation. It relies on the aliases K, P, S and A,
// which the source in _Daten_Erzeugen must provide.
Bedingungen umsatzauswertung(const TUmsatzFilter& f)
{
    Bedingungen b;
    // The comparison needs both ends, because each of them is moved back a year. If one is
    // missing, the plain period applies even with Vergleich set.
    if (f.Vergleich && f.Von.isValid() && f.Bis.isValid()) {
        // Both windows stand in one outer pair of brackets, so that the "or" does not loosen the
        // conditions that follow. For 1 to 31 March 2024 the rows of 1 to 31 March 2023 are taken
        // as well. A row lying in both windows, as with periods longer than a year, still matches
        // just once.
        b.add(QStringLiteral("and (((K.DRUCKDATUM >= :VON) and (K.DRUCKDATUM < :BIS)) or "
                             "((K.DRUCKDATUM >= :VONVJ) and (K.DRUCKDATUM < :BISVJ)))"));
        b.werte.insert(QStringLiteral("VON"), beginn(f.Von));
        b.werte.insert(QStringLiteral("BIS"), ende(f.Bis));
        b.werte.insert(QStringLiteral("VONVJ"), beginn(TUmsatzDaten::_Vorjahr(f.Von)));
        b.werte.insert(QStringLiteral("BISVJ"), ende(TUmsatzDaten::_Vorjahr(f.Bis)));
    } else {
        zeitraum(b, f, QStringLiteral("K.DRUCKDATUM"));
    }
    kundeSeit(b, f);
    if (!f.KundenNr.trimmed().isEmpty()) {
        b.add(QStringLiteral("and K.KUNDENNR = :KUNDENNR"), QStringLiteral("KUNDENNR"), f.KundenNr.trimmed());
        b.text += QStringLiteral(" Kunde: ") + f.KundeText;
    }
    artikel(b, f, QStringLiteral("P.ARTIKELNR"), true);
    warengruppen(b, f, QStringLiteral("A.GRUPPENNR"));
    if (f.LieferbedNr > 0) {
        b.add(QStringLiteral("and K.LIEFERBEDNR = :LIEFERBEDNR"), QStringLiteral("LIEFERBEDNR"), f.LieferbedNr);
        b.text += QStringLiteral(" Lieferung: ") + f.LieferbedText;
    }
    vertreter(b, f, QStringLiteral("P.AUFTRAGNR"), true);
    return b;
}

// Counts by stepping through the rows, so the statement must return one row per customer; the
// caller sees to this with its "group by S.KUNDENNR". Must be called within a running
// _Transaktion_Ausfuehren.
int kundenZaehlen(mv::db::Transaction* t, const QString& sql, const QVariantMap& werte)
{
    auto q = abfrage(t, sql, werte);
    q->open();
    int n = 0;
    for (; !q->eof(); q->next())
        ++n;
    q->close();
    return n;
}

// Builds the having clause on the sum of a group, not on single rows. A limit of 0 means no limit;
// limits of 100 and 0 give just "having sum(tu.BETRAG) >= :UMSATZVON". The second part starts with
// "and" or "having" depending on whether the first is there.
QString grenzen(double von, double bis)
{
    QString s;
    if (von != 0)
        s += QStringLiteral(" having sum(tu.BETRAG) >= :UMSATZVON");
    if (bis != 0)
        s += (von != 0 ? QStringLiteral(" and") : QStringLiteral(" having")) + QStringLiteral(" sum(tu.BETRAG) <= :UMSATZBIS");
    return s;
}

// Must test the limits exactly as grenzen() does, so that a value is bound for just those
// placeholders that appear in the SQL.
void grenzwerte(QVariantMap& w, double von, double bis)
{
    if (von != 0)
        w.insert(QStringLiteral("UMSATZVON"), von);
    if (bis != 0)
        w.insert(QStringLiteral("UMSATZBIS"), bis);
}

// Divisor for the percentages. A total of 0 is replaced by 1, so that the database does not have
// to divide by zero.
double basis(double summe)
{
    return summe == 0 ? 1.0 : summe;
}

} // namespace

TUmsatzDaten::TUmsatzDaten(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("TUmsatzDaten"));
    // The one transaction that every method of this object uses, for filling as well as for
    // reading.
    TransactionView = neueTransaktion(this, QStringLiteral("TransactionView"));
}

TUmsatzDaten::~TUmsatzDaten()
{
    // Runs while the object is still whole, before the QObject base class is taken down.
    transaktionenAbschliessen({TransactionView});
}

// addYears keeps the day of the month where it exists and otherwise takes the last one of the
// month: 29 February 2024 becomes 28 February 2023. An invalid date stays invalid.
QDate TUmsatzDaten::_Vorjahr(const QDate& Datum)
{
    return Datum.isValid() ? Datum.addYears(-1) : QDate();
}

// Reads an amount in German notation: dots are dropped as thousands separators, then the comma
// becomes the decimal point, so "1.234,50" gives 1234.5. The order matters, since the other way
// round the new decimal point would be removed too. Empty or unreadable text gives 0, which
// grenzen() takes as no limit.
double TUmsatzDaten::_Umsatzgrenze(const QString& Text)
{
    bool ok = false;
    QString t = Text.trimmed();
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    const double w = t.toDouble(&ok);
    return ok ? w : 0.0;
}

// Removes only the rows of this user number, so the evaluations of other users in the same table
// stay as they are.
TErgebnis<> TUmsatzDaten::_Umsatzdaten_Loeschen(int UserNr)
{
    return _Transaktion_Ausfuehren(
        gebunden(TransactionView), QStringLiteral("Die Umsatzdaten konnten nicht gelöscht werden."),
        [&] {
            ausfuehren(TransactionView, QStringLiteral("delete from TMPUMSATZ tu where tu.USERNR = :iUserNr"),
                       {{QStringLiteral("iUserNr"), UserNr}});
        });
}

// Each case of the switch supplies the pieces of one insert: kopf with the target columns and the
// select list, quelle with the joins and an open where clause, the conditions in b, and ordnung.
// The column list and the select list in kopf must match position by position. BETRAG, KUNDE and
// the date parts are set in each case, which is what lets the evaluations treat all kinds alike.
TErgebnis<TUmsatzFuellung> TUmsatzDaten::_Daten_Erzeugen(TUmsatzArt Art, int UserNr, const TUmsatzFilter& f,
                                                         bool KundenZaehlen)
{
    QString kopf, quelle, zaehlen, ordnung;
    Bedingungen b;
    const QString user = QString::number(UserNr);
    switch (Art) {
    // The only kind that also fills PREISART, the column _Summe_Preispositionen filters on. With
    // Vergleich, the distinct applies to the whole select list, which includes the invoice number
    // and P.NUMMER.
    case TUmsatzArt::Umsatzauswertung: {
        kopf = QStringLiteral(
                   "insert into TMPUMSATZ (USERNR, WOCHE, MONAT, JAHR, RECHNR, RECHPOS_SATZNUMMER, DRUCKDATUM, KUNDE, "
                   "NAME, ARTIKELNR, WARENGRUPPE, BETRAG, PREISART) select ")
               + (f.Vergleich ? QStringLiteral("distinct ") : QString()) + user
               + QStringLiteral(", extract(week from K.DRUCKDATUM), extract(month from K.DRUCKDATUM), "
                                "extract(year from K.DRUCKDATUM), K.RECHNR, P.NUMMER, K.DRUCKDATUM, K.KUNDENNR, "
                                "S.SUCHNAME, P.ARTIKELNR, A.GRUPPENNR, P.GPREIS, P.PREISART ");
        quelle = QStringLiteral("from RECHKOPF K join RECHPOS P on (K.RECHNR = P.RECHNR) "
                                "join KUNDEN S on (K.KUNDENNR = S.KUNDENNR) ");
        // An inner join, so items without a matching account drop out when ancillary costs are
        // excluded. The test on U.TYP further down needs this alias and may only be used together
        // with the join.
        if (f.OhneNebenkosten)
            quelle += QStringLiteral("join KONTEN U on (P.ERLOESKONTO = U.KONTONR) ");
        // The outer join keeps items whose article is not in ARTIKEL. Their WARENGRUPPE is then
        // NULL and _Kumulation marks them with OhneWarengruppe; a filter on article groups drops
        // them, because NULL is in no list.
        quelle += QStringLiteral("left outer join ARTIKEL A on (P.ARTIKELNR = A.ARTIKELNR) ");
        // Both variants open the where clause, since every later condition starts with "and".
        quelle += f.OhneNebenkosten ? QStringLiteral("where U.TYP = 'VK-Umsatz' ") : QStringLiteral("where K.RECHNR > 0 ");
        quelle += QStringLiteral("and K.RECHGUTKZ <> 'P' and K.STORNO <> 'J' and K.RECHGUTKZ <> 'V' ");
        b = umsatzauswertung(f);
        zaehlen = QStringLiteral("select S.KUNDENNR ");
        ordnung = f.NachKunde ? QStringLiteral("order by K.KUNDENNR") : QStringLiteral("order by K.DRUCKDATUM");
        break;
    }
    // Takes its rows from order items, dated by P.TERMIN. That date also goes into the column
    // DRUCKDATUM, so what this column means depends on the kind of fill.
    case TUmsatzArt::Umsatzvorschau: {
        kopf = QStringLiteral("insert into TMPUMSATZ (USERNR, WOCHE, MONAT, JAHR, DRUCKDATUM, KUNDE, NAME, ARTIKELNR, "
                              "WARENGRUPPE, BETRAG) select ")
               + user
               + QStringLiteral(", extract(week from P.TERMIN), extract(month from P.TERMIN), extract(year from "
                                "P.TERMIN), P.TERMIN, S.KUNDENNR, S.SUCHNAME, P.ARTIKELNR, A.GRUPPENNR, P.SUMME ");
        // ARTIKEL is joined with an inner join here, so items without a known article do not
        // count. The coalesce keeps items whose TYP is NULL: without it the comparison with
        // 'STORNO' would be unknown and the row would be lost.
        quelle = QStringLiteral("from AUFPOS P join ARTIKEL A on (P.ARTIKELNR = A.ARTIKELNR) "
                                "join KUNDEN S on (P.KUNDENNR = S.KUNDENNR) "
                                "where P.RECHKZ = 'N' and upper(trim(coalesce(P.TYP, ''))) <> 'STORNO' "
                                "and P.SUMME > 0 ");
        zeitraum(b, f, QStringLiteral("P.TERMIN"));
        kundeSeit(b, f);
        if (!f.KundenNr.trimmed().isEmpty())
            b.add(QStringLiteral("and P.KUNDENNR = :KUNDENNR"), QStringLiteral("KUNDENNR"), f.KundenNr.trimmed());
        // ArtikelVon is used as one exact article here, and ArtikelBis is not looked at. Of the
        // filters in this case only the article groups leave a trace in the filter text.
        if (!f.ArtikelVon.trimmed().isEmpty())
            b.add(QStringLiteral("and P.ARTIKELNR = :ARTIKELVON"), QStringLiteral("ARTIKELVON"),
                  f.ArtikelVon.trimmed());
        warengruppen(b, f, QStringLiteral("A.GRUPPENNR"));
        vertreter(b, f, QStringLiteral("P.AUFTRAGNR"), false);
        zaehlen = QStringLiteral("select S.KUNDENNR ");
        ordnung = f.NachKunde ? QStringLiteral("order by P.KUNDENNR") : QStringLiteral("order by P.TERMIN");
        break;
    }
    // Invoices with ERLEDIGT = 'N', dated by K.ZIELDATUM: week, month, year and DRUCKDATUM are all
    // derived from it, so the sums later fall into the period of the target date and not of the
    // printing date.
    case TUmsatzArt::Liquiditaetsvorschau: {
        kopf = QStringLiteral("insert into TMPUMSATZ (USERNR, WOCHE, MONAT, JAHR, RECHNR, RECHPOS_SATZNUMMER, "
                              "DRUCKDATUM, KUNDE, NAME, ARTIKELNR, WARENGRUPPE, BETRAG) select ")
               + user
               + QStringLiteral(", extract(week from K.ZIELDATUM), extract(month from K.ZIELDATUM), extract(year "
                                "from K.ZIELDATUM), K.RECHNR, P.NUMMER, K.ZIELDATUM, K.KUNDENNR, S.SUCHNAME, "
                                "P.ARTIKELNR, A.GRUPPENNR, P.GPREIS ");
        quelle = QStringLiteral("from RECHKOPF K join RECHPOS P on (K.RECHNR = P.RECHNR) "
                                "left outer join ARTIKEL A on (P.ARTIKELNR = A.ARTIKELNR) "
                                "join KUNDEN S on (K.KUNDENNR = S.KUNDENNR) "
                                "where K.ERLEDIGT = 'N' and K.RECHGUTKZ <> 'P' and K.RECHGUTKZ <> 'V' ");
        zeitraum(b, f, QStringLiteral("K.ZIELDATUM"));
        kundeSeit(b, f);
        if (!f.KundenNr.trimmed().isEmpty()) {
            b.add(QStringLiteral("and K.KUNDENNR = :KUNDENNR"), QStringLiteral("KUNDENNR"), f.KundenNr.trimmed());
            b.text += QStringLiteral(" Kunde: ") + f.KundeText;
        }
        artikel(b, f, QStringLiteral("P.ARTIKELNR"), true);
        warengruppen(b, f, QStringLiteral("A.GRUPPENNR"));
        vertreter(b, f, QStringLiteral("P.AUFTRAGNR"), false);
        zaehlen = QStringLiteral("select S.KUNDENNR ");
        ordnung = f.NachKunde ? QStringLiteral("order by K.KUNDENNR") : QStringLiteral("order by K.ZIELDATUM");
        break;
    }
    case TUmsatzArt::Deckungsbeitrag1: {
        // The procedure takes the period as its two arguments, so neither end can be left open as
        // in the other kinds. The refusal comes before any database access.
        if (!f.Von.isValid() || !f.Bis.isValid())
            return TErgebnis<>::Abgelehnt(QStringLiteral("Bitte Zeitraum Von/Bis eingeben."));
        kopf = QStringLiteral("insert into TMPUMSATZ (USERNR, WOCHE, MONAT, JAHR, RECHNR, DRUCKDATUM, KUNDE, NAME, "
                              "ARTIKELNR, WARENGRUPPE, BETRAG) select ")
               + user
               + QStringLiteral(", extract(week from dDruckdatum), extract(month from dDruckdatum), extract(year from "
                                "dDruckdatum), iRechNr, dDruckdatum, cKundenNr, cSuchname, cArtikelNr, iGruppenNr, "
                                "dDB1 ");
        // The columns come from the procedure itself and carry no alias, which is why the helpers
        // are given bare names such as cArtikelNr.
        quelle = QStringLiteral("from DECKUNGSBEITRAG1(:DBVON, :DBBIS) where (iRechNr > 0) ");
        b.werte.insert(QStringLiteral("DBVON"), beginn(f.Von));
        // The end is handed over as the last millisecond of the day, not as the start of the next
        // day that ende() would give.
        b.werte.insert(QStringLiteral("DBBIS"), QDateTime(f.Bis, QTime(23, 59, 59, 999)));
        if (!f.KundenNr.trimmed().isEmpty()) {
            b.add(QStringLiteral("and (cKundenNr = :KUNDENNR)"), QStringLiteral("KUNDENNR"), f.KundenNr.trimmed());
            b.text += QStringLiteral(" Kunde: ") + f.KundeText;
        }
        artikel(b, f, QStringLiteral("cArtikelNr"), true);
        warengruppen(b, f, QStringLiteral("iGruppenNr"));
        vertreter(b, f, QStringLiteral("iAuftragNr"), false);
        ordnung = f.NachKunde ? QStringLiteral("order by cKundenNr") : QStringLiteral("order by dDruckdatum");
        break;
    }
    }
    // The entries carry no blanks at their ends, so the separator keeps neighbouring conditions
    // apart. The sources end with a blank of their own.
    const QString bedingungen = b.zeilen.join(QLatin1Char(' '));
    TUmsatzFuellung fuellung;
    fuellung.Filtertext = b.text;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(TransactionView), kFehlerErzeugen,
        [&] {
            // Uses the same source and conditions as the insert, so it counts the customers with
            // at least one row in this fill. Deckungsbeitrag1 leaves zaehlen empty, and
            // AnzahlKunden then keeps its initial value even if a count was asked for.
            if (KundenZaehlen && !zaehlen.isEmpty())
                fuellung.AnzahlKunden = kundenZaehlen(
                    TransactionView, zaehlen + quelle + bedingungen + QStringLiteral(" group by S.KUNDENNR"), b.werte);
            ausfuehren(TransactionView, kopf + quelle + bedingungen + QLatin1Char(' ') + ordnung, b.werte);
        });
    if (!r)
        return r;
    return fuellung;
}

// A failed read gives 0, which a caller cannot tell from a total of zero.
double TUmsatzDaten::_Umsatz_Gesamtsumme(int UserNr)
{
    double summe = 0;
    const TErgebnis<> r = _Transaktion_Ausfuehren(gebunden(TransactionView), kFehlerErmitteln, [&] {
        summe = wert(TransactionView, QStringLiteral("select ODGESAMTSUMME from UMSATZ_GET_GESAMTSUMME(:iUserNr)"),
                     {{QStringLiteral("iUserNr"), UserNr}})
                    .toDouble();
    });
    return r ? summe : 0.0;
}

// Both dates are passed as the start of their day, so how the last day counts is decided in the
// procedure. A failed read gives 0 here too.
double TUmsatzDaten::_Umsatz_Gesamtsumme_Zeitraum(int UserNr, const QDate& Von, const QDate& Bis)
{
    double summe = 0;
    const TErgebnis<> r = _Transaktion_Ausfuehren(gebunden(TransactionView), kFehlerErmitteln, [&] {
        summe = wert(TransactionView,
                     QStringLiteral("select ODGESAMTSUMME from UMSATZ_GET_GESAMTSUMME_2(:iUserNr, :dVonDatum, :dBisDatum)"),
                     {{QStringLiteral("iUserNr"), UserNr},
                      {QStringLiteral("dVonDatum"), beginn(Von)},
                      {QStringLiteral("dBisDatum"), beginn(Bis)}})
                    .toDouble();
    });
    return r ? summe : 0.0;
}

// Sums only rows with PREISART 'P'. Since just the Umsatzauswertung fill writes that column, the
// result says something only after such a fill.
double TUmsatzDaten::_Summe_Preispositionen(int UserNr)
{
    double summe = 0;
    const TErgebnis<> r = _Transaktion_Ausfuehren(gebunden(TransactionView), kFehlerErmitteln, [&] {
        summe = wert(TransactionView,
                     QStringLiteral("select sum(tu.BETRAG) as SUMME_ANTEIL_PREISPOS from TMPUMSATZ tu where "
                                    "(tu.USERNR = :iUserNr) and (tu.PREISART = 'P')"),
                     {{QStringLiteral("iUserNr"), UserNr}})
                    .toDouble();
    });
    return r ? summe : 0.0;
}

// The first switch chooses columns, grouping and order, the second reads the same columns back; a
// new kind needs an entry in both. A sort order that a kind does not know leaves ordnung empty,
// and the order of the rows is then up to the database.
TErgebnis<QList<TUmsatzGruppe>> TUmsatzDaten::_Kumulation(TUmsatzKumulation Art, int UserNr,
                                                          TUmsatzSortierung Sortierung, double UmsatzVon,
                                                          double UmsatzBis)
{
    QString spalten, gruppen, ordnung;
    using S = TUmsatzSortierung;
    switch (Art) {
    case TUmsatzKumulation::Monatlich:
        spalten = gruppen = QStringLiteral("tu.JAHR, tu.MONAT");
        ordnung = Sortierung == S::Wert   ? QStringLiteral("order by SUMME desc")
                  : Sortierung == S::Zeit ? QStringLiteral("order by tu.JAHR, tu.MONAT")
                                          : QString();
        break;
    case TUmsatzKumulation::Jaehrlich:
        spalten = gruppen = QStringLiteral("tu.JAHR");
        ordnung = Sortierung == S::Wert   ? QStringLiteral("order by SUMME desc")
                  : Sortierung == S::Zeit ? QStringLiteral("order by tu.JAHR")
                                          : QString();
        break;
    case TUmsatzKumulation::Woechentlich:
        // WOCHE comes with the calendar year of the date, so the year is corrected before
        // grouping: 30 December 2024 is stored as week 1, month 12, year 2024 and counts for
        // 2025/1; 1 January 2021 is stored as week 53, month 1 and counts for 2020/53. The same
        // expression must stand in select and group by.
        spalten = kWochenjahr + QStringLiteral(" as JAHR, tu.WOCHE");
        gruppen = kWochenjahr + QStringLiteral(", tu.WOCHE");
        // The numbers refer to the first two columns, the corrected year and the week, and settle
        // the order among weeks with equal sums.
        ordnung = Sortierung == S::Wert ? QStringLiteral("order by SUMME desc, 1, 2") : QString();
        break;
    case TUmsatzKumulation::ProKunde:
        spalten = gruppen = QStringLiteral("tu.KUNDE, tu.NAME");
        ordnung = (Sortierung == S::Zeit || Sortierung == S::Kunde) ? QStringLiteral("order by tu.KUNDE")
                  : Sortierung == S::Wert                           ? QStringLiteral("order by SUMME desc")
                                                                    : QString();
        break;
    case TUmsatzKumulation::ProArtikel:
        spalten = gruppen = QStringLiteral("tu.ARTIKELNR");
        ordnung = Sortierung == S::Artikel ? QStringLiteral("order by tu.ARTIKELNR")
                  : Sortierung == S::Wert  ? QStringLiteral("order by SUMME desc")
                                           : QString();
        break;
    case TUmsatzKumulation::ProWarengruppe:
        // The name is fetched by a subselect limited to one row. With a join, several entries
        // under the same number would multiply the sums.
        spalten = QStringLiteral("tu.WARENGRUPPE, (select first 1 ag.GRUPPENNAME from ARTIKELGRUPPEN ag where "
                                 "ag.NUMMER = tu.WARENGRUPPE) as BEZEICHNUNG");
        gruppen = QStringLiteral("tu.WARENGRUPPE");
        ordnung = Sortierung == S::Warengruppe ? QStringLiteral("order by tu.WARENGRUPPE")
                  : Sortierung == S::Wert      ? QStringLiteral("order by SUMME desc")
                                               : QString();
        break;
    }
    // Read before the query below, in a transaction run of its own. The limits are not passed
    // along, so the percentages of a list cut down by limits need not add up to 100.
    const double b = basis(_Umsatz_Gesamtsumme(UserNr));
    // The cast gives the placeholder a fixed type, so the share is calculated in double precision.
    // The four texts are put in by a single arg call, which does not search inserted text for
    // further place markers.
    const QString sql = QStringLiteral("select %1, sum(tu.BETRAG) as SUMME, ((sum(tu.BETRAG) / cast(:BASIS as double precision)) * 100) as "
                                       "SUMME_PROZENT from TMPUMSATZ tu where (tu.USERNR = :iUserNr) group by %2%3 %4")
                            .arg(spalten, gruppen, grenzen(UmsatzVon, UmsatzBis), ordnung);
    QVariantMap w{{QStringLiteral("BASIS"), b}, {QStringLiteral("iUserNr"), UserNr}};
    grenzwerte(w, UmsatzVon, UmsatzBis);
    QList<TUmsatzGruppe> gruppenListe;
    const TErgebnis<> r = _Transaktion_Ausfuehren(gebunden(TransactionView), kFehlerErmitteln, [&] {
        auto q = abfrage(TransactionView, sql, w);
        q->open();
        for (; !q->eof(); q->next()) {
            TUmsatzGruppe g;
            g.Summe = q->fieldByName(QStringLiteral("SUMME")).asDouble();
            g.Prozent = q->fieldByName(QStringLiteral("SUMME_PROZENT")).asDouble();
            switch (Art) {
            case TUmsatzKumulation::Monatlich:
                g.Jahr = q->fieldByName(QStringLiteral("JAHR")).asInteger();
                g.Monat = q->fieldByName(QStringLiteral("MONAT")).asInteger();
                g.Beschriftung = QStringLiteral("%1/%2").arg(g.Jahr).arg(g.Monat);
                break;
            case TUmsatzKumulation::Jaehrlich:
                g.Jahr = q->fieldByName(QStringLiteral("JAHR")).asInteger();
                g.Beschriftung = QString::number(g.Jahr);
                break;
            case TUmsatzKumulation::Woechentlich:
                g.Jahr = q->fieldByName(QStringLiteral("JAHR")).asInteger();
                g.Woche = q->fieldByName(QStringLiteral("WOCHE")).asInteger();
                g.Beschriftung = QStringLiteral("%1/%2").arg(g.Jahr).arg(g.Woche);
                break;
            case TUmsatzKumulation::ProKunde:
                g.Kunde = q->fieldByName(QStringLiteral("KUNDE")).asString();
                g.Name = q->fieldByName(QStringLiteral("NAME")).asString();
                g.Beschriftung = g.Name.left(12);
                break;
            case TUmsatzKumulation::ProArtikel:
                g.ArtikelNr = q->fieldByName(QStringLiteral("ARTIKELNR")).asString();
                g.Beschriftung = g.ArtikelNr.left(12);
                break;
            case TUmsatzKumulation::ProWarengruppe:
                // Keeps rows without an article group apart from a group numbered 0, which the int
                // in Warengruppe could not do.
                g.OhneWarengruppe = q->fieldByName(QStringLiteral("WARENGRUPPE")).isNull();
                g.Warengruppe = q->fieldByName(QStringLiteral("WARENGRUPPE")).asInteger();
                g.Bezeichnung = q->fieldByName(QStringLiteral("BEZEICHNUNG")).asString();
                // Splits the label over two lines: the first 12 characters, then up to 25 more. Of
                // a name with 40 characters 37 are shown; a short name leaves the second line
                // empty.
                g.Beschriftung = g.Bezeichnung.left(12) + QLatin1Char('\n') + g.Bezeichnung.mid(12, 25);
                break;
            }
            gruppenListe << g;
        }
        q->close();
    });
    if (!r)
        return r;
    return gruppenListe;
}

// The customer sums of _Kumulation extended by the address from KUNDEN. The outer join keeps
// customers who have no record there any more. All address columns stand in the group by because
// SQL demands it of columns that are not aggregated; the name stored at the fill is returned as
// SUCHNAME, to keep it apart from ku.NAME.
TErgebnis<QList<QVariantMap>> TUmsatzDaten::_Kumulation_ProKunde_Adresse(int UserNr, TUmsatzSortierung Sortierung,
                                                                         double UmsatzVon, double UmsatzBis)
{
    using S = TUmsatzSortierung;
    const QString ordnung = (Sortierung == S::Zeit || Sortierung == S::Kunde) ? QStringLiteral("order by tu.KUNDE")
                            : Sortierung == S::Wert ? QStringLiteral("order by SUMME desc")
                                                    : QString();
    const QString sql =
        QStringLiteral("select tu.KUNDE, tu.NAME as SUCHNAME, ku.NAME, ku.BEZEICHNUNG, ku.STRASSE, ku.PLZ, ku.ORT, "
                       "ku.TELEFON, ku.FAX, ku.EMAIL, sum(tu.BETRAG) as SUMME, ((sum(tu.BETRAG) / cast(:BASIS as double precision)) * 100) as "
                       "SUMME_PROZENT from TMPUMSATZ tu left outer join KUNDEN ku on (ku.KUNDENNR = tu.KUNDE) where "
                       "(tu.USERNR = :iUserNr) group by tu.KUNDE, tu.NAME, ku.NAME, ku.BEZEICHNUNG, ku.STRASSE, "
                       "ku.PLZ, ku.ORT, ku.TELEFON, ku.FAX, ku.EMAIL%1 %2")
            .arg(grenzen(UmsatzVon, UmsatzBis), ordnung);
    QVariantMap w{{QStringLiteral("BASIS"), basis(_Umsatz_Gesamtsumme(UserNr))}, {QStringLiteral("iUserNr"), UserNr}};
    grenzwerte(w, UmsatzVon, UmsatzBis);
    // These names are both the columns read and the keys of the returned maps, so they must match
    // the aliases in the select.
    static const char* const spalten[] = {"KUNDE", "SUCHNAME", "NAME",  "BEZEICHNUNG", "STRASSE",      "PLZ",
                                          "ORT",   "TELEFON",  "FAX",   "EMAIL",       "SUMME",        "SUMME_PROZENT"};
    QList<QVariantMap> zeilen;
    const TErgebnis<> r = _Transaktion_Ausfuehren(gebunden(TransactionView), kFehlerErmitteln, [&] {
        auto q = abfrage(TransactionView, sql, w);
        q->open();
        for (; !q->eof(); q->next()) {
            QVariantMap z;
            for (const char* s : spalten)
                z.insert(QLatin1String(s), q->fieldByName(QLatin1String(s)).value());
            zeilen << z;
        }
        q->close();
    });
    if (!r)
        return r;
    return zeilen;
}

// Sets each month of the period beside the same month a year earlier. The figures for the earlier
// year come from the same table, so the fill must have covered that period too, as it does with
// Vergleich.
TErgebnis<QList<TUmsatzVergleich>> TUmsatzDaten::_Kumulation_Monatlich_Vergleich(int UserNr, const QDate& Von,
                                                                                 const QDate& Bis, double UmsatzVon,
                                                                                 double UmsatzBis)
{
    // A missing or reversed period is no error here: the result is a valid, empty list.
    if (!Von.isValid() || !Bis.isValid() || Bis < Von)
        return QList<TUmsatzVergleich>{};
    const QDate vonVJ = _Vorjahr(Von), bisVJ = _Vorjahr(Bis);
    // Each year gets its own divisor, so the percentages relate to the total of their own period.
    const double basisAkt = basis(_Umsatz_Gesamtsumme_Zeitraum(UserNr, Von, Bis));
    const double basisVJ = basis(_Umsatz_Gesamtsumme_Zeitraum(UserNr, vonVJ, bisVJ));
    // Numbers the months consecutively, so that periods across a turn of the year need no special
    // case: March 2024 is 2024 * 12 + 3 - 1 = 24290, and the same month a year before lies exactly
    // 12 lower, at 24278.
    const int erster = Von.year() * 12 + Von.month() - 1;
    const int letzter = Bis.year() * 12 + Bis.month() - 1;
    const QString sql = QStringLiteral("select tu.JAHR, tu.MONAT, sum(tu.BETRAG) as SUMME, ((sum(tu.BETRAG) / cast(:BASIS as double precision)) "
                                       "* 100) as SUMME_PROZENT from TMPUMSATZ tu where (tu.USERNR = :iUserNr) and "
                                       "(tu.JAHR >= :iVonJahr) and (tu.JAHR <= :iBisJahr) group by tu.JAHR, tu.MONAT%1 "
                                       "order by tu.JAHR, tu.MONAT")
                            .arg(grenzen(UmsatzVon, UmsatzBis));
    // sums and shares per month number (year * 12 + month - 1)
    using Monate = QMap<int, QPair<double, double>>;
    // Reads whole calendar years, so the map may hold months outside the period; the loop below
    // picks out what it needs. Must be called within a transaction run.
    const auto lesen = [&](double b, int vonJahr, int bisJahr) {
        Monate m;
        QVariantMap w{{QStringLiteral("BASIS"), b},
                      {QStringLiteral("iUserNr"), UserNr},
                      {QStringLiteral("iVonJahr"), vonJahr},
                      {QStringLiteral("iBisJahr"), bisJahr}};
        grenzwerte(w, UmsatzVon, UmsatzBis);
        auto q = abfrage(TransactionView, sql, w);
        q->open();
        for (; !q->eof(); q->next())
            m.insert(q->fieldByName(QStringLiteral("JAHR")).asInteger() * 12
                         + q->fieldByName(QStringLiteral("MONAT")).asInteger() - 1,
                     {q->fieldByName(QStringLiteral("SUMME")).asDouble(),
                      q->fieldByName(QStringLiteral("SUMME_PROZENT")).asDouble()});
        q->close();
        return m;
    };
    Monate akt, vj;
    const TErgebnis<> r = _Transaktion_Ausfuehren(gebunden(TransactionView), kFehlerErmitteln, [&] {
        akt = lesen(basisAkt, Von.year(), Bis.year());
        vj = lesen(basisVJ, vonVJ.year(), bisVJ.year());
    });
    if (!r)
        return r;
    QList<TUmsatzVergleich> zeilen;
    for (int m = erster; m <= letzter; ++m) {
        TUmsatzVergleich z;
        // Reverses the month number: 24290 / 12 gives 2024, and 24290 % 12 + 1 gives 3.
        z.Jahr = m / 12;
        z.Monat = m % 12 + 1;
        z.JahrVJ = z.Jahr - 1;
        z.MonatVJ = z.Monat;
        // A month without rows, or one removed by the limits, is not in the map and comes back as
        // a pair of zeros. Each month of the period therefore gets its line.
        const auto a = akt.value(m), v = vj.value(m - 12);
        z.Summe = a.first;
        z.Prozent = a.second;
        z.SummeVJ = v.first;
        z.ProzentVJ = v.second;
        // Change against the year before in percent: 120 after 100 gives 20, 80 after 100 gives
        // -20. Without turnover in the year before there is nothing to compare with, and the value
        // is 0.
        z.Abweichung = z.SummeVJ != 0 ? (z.Summe / z.SummeVJ - 1) * 100 : 0;
        z.Beschriftung = QStringLiteral("%1/%2").arg(z.Jahr).arg(z.Monat);
        z.BeschriftungVJ = QStringLiteral("%1/%2").arg(z.JahrVJ).arg(z.MonatVJ);
        zeilen << z;
    }
    return zeilen;
}

// Reads the turnover per week and customer and turns it into chart series. Series 0 holds the
// strongest customer of each week, series 1 the second, and so on; the last one holds the sum of
// the rest. A series thus stands for a rank, and the same customer can change series from week to
// week.
TErgebnis<TUmsatzWocheKunden> TUmsatzDaten::_Kumulation_Woechentlich_DetailKunde(int UserNr, int Anzahl,
                                                                                 TUmsatzSortierung Sortierung,
                                                                                 double UmsatzVon, double UmsatzBis)
{
    // The upper limit is tied to kReihen: the last series is reserved for the remaining customers,
    // so kReihen must be at least 11 for ten ranks to fit. Raising one means checking the other.
    if (Anzahl < 1 || Anzahl > 10)
        return TErgebnis<>::Abgelehnt(QStringLiteral(
            "Bitte geben Sie für die Anzahl der umsatzstärksten\r\nKunden einen Wert zwischen 1 und 10 an."));
    // Groups by the customer number alone and takes max(tu.NAME), so a customer stored under two
    // spellings still gives one row per week. The limits therefore apply to a single customer in a
    // single week.
    const QString sql =
        QStringLiteral("select %1 as JAHR, tu.WOCHE, sum(tu.BETRAG) as SUMME, ((sum(tu.BETRAG) / cast(:BASIS as double precision)) * 100) as "
                       "SUMME_PROZENT, tu.KUNDE, max(tu.NAME) as NAME from TMPUMSATZ tu where tu.USERNR = :iUserNr "
                       "group by %1, tu.WOCHE, tu.KUNDE%2 %3")
            .arg(kWochenjahr, grenzen(UmsatzVon, UmsatzBis),
                 Sortierung == TUmsatzSortierung::Wert ? QStringLiteral("order by SUMME desc, 1, 2") : QString());
    QVariantMap w{{QStringLiteral("BASIS"), basis(_Umsatz_Gesamtsumme(UserNr))}, {QStringLiteral("iUserNr"), UserNr}};
    grenzwerte(w, UmsatzVon, UmsatzBis);
    TUmsatzWocheKunden e;
    const TErgebnis<> r = _Transaktion_Ausfuehren(gebunden(TransactionView), kFehlerErmitteln, [&] {
        auto q = abfrage(TransactionView, sql, w);
        q->open();
        for (; !q->eof(); q->next()) {
            TUmsatzGruppe g;
            g.Jahr = q->fieldByName(QStringLiteral("JAHR")).asInteger();
            g.Woche = q->fieldByName(QStringLiteral("WOCHE")).asInteger();
            g.Kunde = q->fieldByName(QStringLiteral("KUNDE")).asString();
            g.Name = q->fieldByName(QStringLiteral("NAME")).asString();
            g.Summe = q->fieldByName(QStringLiteral("SUMME")).asDouble();
            g.Prozent = q->fieldByName(QStringLiteral("SUMME_PROZENT")).asDouble();
            e.Zeilen << g;
        }
        q->close();
    });
    if (!r)
        return r;
    // the weeks in their order, each with its customers by turnover
    QMap<QPair<int, int>, QList<TUmsatzGruppe>> wochen;
    // The map sorts by year and then week, whatever order the query had. Zeilen itself keeps the
    // query's order. Gesamt adds up only the rows read, so groups removed by the limits are
    // missing from it.
    for (const TUmsatzGruppe& g : e.Zeilen) {
        wochen[{g.Jahr, g.Woche}] << g;
        e.Gesamt += g.Summe;
    }
    // All series must exist before the weeks are entered, because the loop below addresses them by
    // index.
    for (int i = 0; i < kReihen; ++i)
        e.Reihen << QList<TUmsatzPunkt>{};
    for (auto it = wochen.begin(); it != wochen.end(); ++it) {
        QList<TUmsatzGruppe> kunden = it.value();
        // Stable, so customers with equal sums stay in the order in which the query returned them.
        std::stable_sort(kunden.begin(), kunden.end(),
                         [](const TUmsatzGruppe& a, const TUmsatzGruppe& b) { return a.Summe > b.Summe; });
        const QString woche = QStringLiteral("%1/%2").arg(it.key().first).arg(it.key().second);
        double andere = 0;
        int gezeigt = 0;
        // With Anzahl 3 and sums of 50, 40, 30, 20 and 10, the first three go into series 0 to 2,
        // and andere becomes 30.
        for (const TUmsatzGruppe& k : kunden) {
            if (gezeigt < Anzahl) {
                e.Reihen[gezeigt] << TUmsatzPunkt{woche + QStringLiteral("\r\nKunde ") + k.Kunde + QStringLiteral("\r\n[")
                                                      + k.Name + QStringLiteral("]\r\n"),
                                                  k.Summe};
                ++gezeigt;
            } else {
                andere += k.Summe;
            }
        }
        // Fills the unused ranks with empty points. Each series thereby gets exactly one point per
        // week, and the same index means the same week in all of them.
        for (int i = gezeigt; i < kReihen - 1; ++i)
            e.Reihen[i] << TUmsatzPunkt{};
        // Added even when nothing is left over, with the value 0, so that this series does not
        // fall behind the others.
        e.Reihen[kReihen - 1] << TUmsatzPunkt{woche + QStringLiteral("\r\n<verschiedene Kunden>\r\n"), andere};
    }
    return e;
}
