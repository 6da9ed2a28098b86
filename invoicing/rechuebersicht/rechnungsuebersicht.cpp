// The invoice overview: the filtered invoice list, its totals and filter
// description, and the unpaid sums per customer.
#include "invoicing/rechuebersicht/rechnungsuebersicht.h"

#include <algorithm>

#include "core/data/transaktionswaechter.h"
#include "invoicing/daten/listenabfrage.h"
#include "core/data/datenzugriff.h"
#include "platform/db/memorydataset.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;
using rechnung_intern::ganzeZahlOderLeer;
using rechnung_intern::listeAntwort;

namespace {

// a failure as the overview has always told it: the message with the
// database's text
TErgebnis<> uebersichtFehler(const QString& meldung, const std::exception& e)
{
    // The callers' messages end in a line break, so the database's text starts on a line of its
    // own below them.
    return TErgebnis<>::Fehler(meldung + fehlerText(e));
}

// the payments and cash discounts of each invoice, one row per invoice
const QString kZahlungenJeRechnung = QStringLiteral(
    "  left outer join (select z.RECHNR, sum(coalesce(z.ZAHLBETRAG, 0) + coalesce(z.SKONTOBETRAG, 0)) as ZAHLBETRAG "
    "from ZAHLUNG z group by z.RECHNR) zl on (zl.RECHNR = rech.RECHNR)");

// Day text for the filter description, for example 05.03.2024. zeitraum calls it with valid dates
// only, since an invalid QDate would give an empty text.
QString tagText(const QDate& d)
{
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}

// a date range as bound values (whole days) and its description
void zeitraum(QStringList& s, QVariantMap& w, QStringList& b, const QString& spalte, const QString& name,
              const QDate& von, const QDate& bis, const QString& beschrVonBis, const QString& beschrAb,
              const QString& beschrBis)
{
    // The two bounds are independent, and an invalid date adds neither condition nor value. Once a
    // bound is set, rows whose column is null drop out, because a comparison with null is never
    // true in SQL.
    if (von.isValid()) {
        // The name prefixes the placeholder and the key in the value map alike, and both must
        // match for the binding to work: the name DRUCK gives ":DRUCKVON" in the text and
        // "DRUCKVON" in the map.
        s << QStringLiteral("and %1 >= :%2VON").arg(spalte, name);
        w[name + QStringLiteral("VON")] = QDateTime(von, QTime(0, 0));
    }
    if (bis.isValid()) {
        s << QStringLiteral("and %1 < :%2BIS").arg(spalte, name);
        // The upper bound is the start of the following day, compared with "<", so that times
        // during the last day still count. An end of 31.03. becomes "< 01.04. 00:00" and keeps a
        // row stamped 31.03. 17:45.
        w[name + QStringLiteral("BIS")] = QDateTime(bis.addDays(1), QTime(0, 0));
    }
    // Two valid bounds share one description entry; a single bound gets its own wording.
    if (von.isValid() && bis.isValid())
        b << beschrVonBis + tagText(von) + QStringLiteral(" bis ") + tagText(bis);
    else if (von.isValid())
        b << beschrAb + tagText(von);
    else if (bis.isValid())
        b << beschrBis + tagText(bis);
}

} // namespace

TRechnungsuebersicht::TRechnungsuebersicht(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("TRechnungsuebersicht"));
    // The one transaction on which Suchen, Kundensummen and Kundenliste run their queries.
    ta_View = neueTransaktion(this, QStringLiteral("ta_View"));
}

TRechnungsuebersicht::~TRechnungsuebersicht() = default;

// Builds the statement in step with its bound values and the readable filter description. Text
// typed by the user reaches the statement through placeholders; what is spliced in directly comes
// from fixed literals. Returns false, with Sql left untouched, when a number field does not parse;
// Werte and Beschreibung are cleared even then.
bool TRechnungsuebersicht::Sql(const TOffRechFilter& Filter, QString& Sql, QVariantMap& Werte, QStringList& Beschreibung,
                               QString* Meldung) const
{
    Werte.clear();
    Beschreibung.clear();
    // A variant that stays invalid stands for an empty field and adds no condition further down.
    QVariant nr, von, bis;
    if (!ganzeZahlOderLeer(Filter.RechNr, nr) || !ganzeZahlOderLeer(Filter.RechVon, von)
        || !ganzeZahlOderLeer(Filter.RechBis, bis)) {
        if (Meldung)
            *Meldung = QStringLiteral("Bitte geben Sie die Rechnungsnummer als ganze Zahl ein.");
        return false;
    }
    // Trimmed once, because the same text decides on the join here and on the condition near the
    // end; an entry of blanks counts as no filter.
    const QString artikel = Filter.ArtikelNr.trimmed();
    // VERZUGSTAGE has to remain the first column, as one sort order refers to it by position. It
    // counts days past the due date, so it is negative before that day: due on the 10th, it reads
    // -3 on the 7th and 3 on the 13th. OFFEN is the total less payments and cash discounts: 119
    // with 100 paid and 19 discount leaves 0. The outer joins keep invoices that have no payment
    // or no matching customer.
    QStringList s{QStringLiteral("select"),
                  QStringLiteral("  case"),
                  QStringLiteral("    when (rech.DRUCKDATUM is null) then 0"),
                  QStringLiteral("    when (rech.GESAMT = 0) then 0"),
                  QStringLiteral("    when (rech.RECHGUTKZ <> 'R') then 0"),
                  QStringLiteral("    when (rech.ZIELDATUM is null) then 0"),
                  QStringLiteral("    else datediff(day, cast(rech.ZIELDATUM as date), current_date)"),
                  QStringLiteral("  end as VERZUGSTAGE,"),
                  QStringLiteral("  rech.*,"),
                  QStringLiteral("  coalesce(zl.ZAHLBETRAG, 0.0) as ZAHLBETRAG,"),
                  QStringLiteral("  (coalesce(rech.GESAMT, 0.0) - coalesce(zl.ZAHLBETRAG, 0.0)) as OFFEN,"),
                  QStringLiteral("  kd.SUCHNAME, kd.TELEFON"),
                  QStringLiteral("from RECHKOPF rech"),
                  QStringLiteral("  left outer join KUNDEN kd on (kd.KUNDENNR = rech.KUNDENNR)"),
                  kZahlungenJeRechnung};
    if (!artikel.isEmpty()) {
        // The procedure receives the invoice number as an argument, which already ties its result
        // to the row, so the join condition can be constant. The alias r exists only with this
        // join; the condition on r further down therefore depends on the same test.
        s << QStringLiteral("  left outer join RECH_ARTIKEL_IN_RECH_ENTHALTEN(rech.RECHNR, :ARTIKELNR) r on (1 = 1)");
        Werte[QStringLiteral("ARTIKELNR")] = artikel;
    }
    // Kind 'V' is left out whatever kinds are chosen. This fixed condition also lets each later
    // filter simply begin with "and".
    s << QStringLiteral("where") << QStringLiteral("  (rech.RECHGUTKZ <> 'V')");
    // With no kind ticked there is no restriction by kind, rather than an empty result. Ticking
    // the first two gives "in ('R', 'G')".
    QStringList arten;
    if (Filter.TypRechnung)
        arten << QStringLiteral("'R'");
    if (Filter.TypKorrektur)
        arten << QStringLiteral("'G'");
    if (Filter.TypProforma)
        arten << QStringLiteral("'P'");
    if (!arten.isEmpty())
        s << QStringLiteral("and (rech.RECHGUTKZ in (") + arten.join(QStringLiteral(", ")) + QStringLiteral("))");
    // Adds one of two conditions for a yes/no filter; a value that is neither Ja nor Nein adds
    // nothing, so both groups stay in the list.
    const auto status = [&](TJaNein wert, const char* ja, const char* nein) {
        if (wert == TJaNein::Ja)
            s << QLatin1String(ja);
        else if (wert == TJaNein::Nein)
            s << QLatin1String(nein);
    };
    status(Filter.Gedruckt, "and (rech.DRUCKDATUM is not null)", "and (rech.DRUCKDATUM is null)");
    status(Filter.Bezahlt, "and (rech.ERLEDIGT = 'J')", "and (rech.ERLEDIGT <> 'J')");
    // A null flag is read as 'N', so such an invoice is found under "not exported" instead of
    // dropping out of both choices. The cancelled filter does the same.
    status(Filter.Exportiert, "and (rech.EXPORTIERT = 'J')", "and (coalesce(rech.EXPORTIERT, 'N') <> 'J')");
    // An invoice that is not printed or has a total of 0 gets 0 days and so falls under "not in
    // arrears". One due today also gives 0; the first day after the due date gives 1 and counts as
    // in arrears.
    const QString verzug = QStringLiteral(
        "and (case when (rech.DRUCKDATUM is null) then 0 when (rech.GESAMT = 0) then 0 "
        "else datediff(day, cast(rech.ZIELDATUM as date), current_date) end ");
    // The temporary byte arrays live until the end of this call, and status copies the text into
    // the list before it returns. Storing these pointers for later use would leave them dangling.
    status(Filter.InVerzug, (verzug + QStringLiteral("> 0)")).toUtf8().constData(),
           (verzug + QStringLiteral("<= 0)")).toUtf8().constData());
    status(Filter.Storniert, "and (rech.STORNO = 'J')", "and (coalesce(rech.STORNO, 'N') <> 'J')");
    // The single number and the range are joined with "and", so they narrow each other: number 100
    // together with a range from 200 finds nothing.
    if (nr.isValid()) {
        s << QStringLiteral("and (rech.RECHNR = :RECHNR)");
        Werte[QStringLiteral("RECHNR")] = nr;
        Beschreibung << QStringLiteral("Rechnung-Nr. ") + nr.toString();
    }
    if (von.isValid()) {
        s << QStringLiteral("and (rech.RECHNR >= :RECHVON)");
        Werte[QStringLiteral("RECHVON")] = von;
        Beschreibung << QStringLiteral("Rechnung-Nr. von ") + von.toString();
    }
    if (bis.isValid()) {
        s << QStringLiteral("and (rech.RECHNR <= :RECHBIS)");
        Werte[QStringLiteral("RECHBIS")] = bis;
        Beschreibung << QStringLiteral("Rechnung-Nr. bis ") + bis.toString();
    }
    // The number is bound as text. KundenName serves the description alone and has no effect on
    // the rows found.
    const QString kunde = Filter.KundenNr.trimmed();
    if (!kunde.isEmpty()) {
        s << QStringLiteral("and (rech.KUNDENNR = :KUNDENNR)");
        Werte[QStringLiteral("KUNDENNR")] = kunde;
        Beschreibung << QStringLiteral("Kunde ") + kunde + QStringLiteral(" (") + Filter.KundenName + QStringLiteral(")");
    }
    // The names DRUCK and ZIEL keep the placeholders of the two date ranges apart; with the same
    // name the second range would overwrite the values of the first. An unprinted invoice has no
    // DRUCKDATUM, so any bound on the invoice date excludes it.
    zeitraum(s, Werte, Beschreibung, QStringLiteral("rech.DRUCKDATUM"), QStringLiteral("DRUCK"), Filter.VonRechdatum,
             Filter.BisRechdatum, QStringLiteral("von Rechungsdatum: "), QStringLiteral("ab Rechungsdatum: "),
             QStringLiteral("bis Rechungsdatum: "));
    zeitraum(s, Werte, Beschreibung, QStringLiteral("rech.ZIELDATUM"), QStringLiteral("ZIEL"), Filter.VonTermin,
             Filter.BisTermin, QStringLiteral("von Fälligkeitsdatum "), QStringLiteral("ab Fälligkeitsdatum "),
             QStringLiteral("bis Fälligkeitsdatum "));
    if (!artikel.isEmpty()) {
        s << QStringLiteral("  and (r.O_CARTIKEL_IN_RECH_ENTHALTEN = 'J')");
        Beschreibung << QStringLiteral("Artikelnummer ") + artikel + QStringLiteral("%");
    }
    const QString bestell = Filter.BestellNr.trimmed();
    if (!bestell.isEmpty()) {
        // A prefix match in which % and _ have no special meaning: "AB" finds "AB-17" but not
        // "XAB". The % in the description merely tells the reader that more may follow.
        s << QStringLiteral("and rech.BESTELLNR starting with :BESTELLNR");
        Werte[QStringLiteral("BESTELLNR")] = bestell;
        Beschreibung << QStringLiteral("Bestellnummer ") + bestell + QStringLiteral("%");
    }
    // The direction applies to the leading sort column; the columns after it stay ascending.
    const QString richtung = Filter.Absteigend ? QStringLiteral("desc") : QStringLiteral("asc");
    // The invoice number comes last in each order, so rows with equal leading values keep a
    // defined sequence. Unknown codes fall back to sorting by invoice number.
    switch (Filter.Sortierung) {
    case 1: s << QStringLiteral("order by rech.KUNDENNR ") + richtung + QStringLiteral(", rech.ZIELDATUM, rech.RECHNR"); break;
    case 2: s << QStringLiteral("order by rech.DRUCKDATUM ") + richtung + QStringLiteral(", rech.RECHNR"); break;
    case 3: s << QStringLiteral("order by rech.ZIELDATUM ") + richtung + QStringLiteral(", rech.RECHNR"); break;
    // Position 1 is the computed VERZUGSTAGE column at the head of the select list; putting
    // another column before it would silently change this sort.
    case 4: s << QStringLiteral("order by 1 ") + richtung + QStringLiteral(", rech.RECHNR"); break;
    case 5: s << QStringLiteral("order by rech.GESAMT ") + richtung + QStringLiteral(", rech.RECHNR"); break;
    default: s << QStringLiteral("order by rech.RECHNR ") + richtung; break;
    }
    Sql = s.join(QLatin1Char('\n'));
    return true;
}

// Runs the statement built by Sql and turns each record into a TOffRechZeile. An invalid number
// field is answered with Abgelehnt before any query runs, a database error with the message and
// the error text.
TErgebnis<QList<TOffRechZeile>> TRechnungsuebersicht::Suchen(const TOffRechFilter& Filter, QStringList* Beschreibung)
{
    QString sql, meldung;
    QVariantMap werte;
    QStringList beschreibung;
    if (!Sql(Filter, sql, werte, beschreibung, &meldung))
        return TErgebnis<>::Abgelehnt(meldung);
    // Handed over before the query runs, so the caller gets the new description even if the query
    // then finds nothing or fails. After a rejected filter the caller's list keeps its old
    // content.
    if (Beschreibung)
        *Beschreibung = beschreibung;
    // a customer number has at most five characters: a longer one names none
    if (Filter.KundenNr.trimmed().size() > 5)
        return QList<TOffRechZeile>();
    return listeAntwort<TOffRechZeile>(
        ta_View, sql, werte, SqlAnzeige,
        [](mv::db::Query& q) {
            TOffRechZeile z;
            z.RECHNR = q.fieldByName(QStringLiteral("RECHNR")).asInteger();
            z.KUNDENNR = q.fieldByName(QStringLiteral("KUNDENNR")).asString();
            z.SUCHNAME = q.fieldByName(QStringLiteral("SUCHNAME")).asString();
            z.TELEFON = q.fieldByName(QStringLiteral("TELEFON")).asString();
            z.RECHGUTKZ = q.fieldByName(QStringLiteral("RECHGUTKZ")).asString();
            z.EXPORTIERT = q.fieldByName(QStringLiteral("EXPORTIERT")).asString();
            z.STORNO = q.fieldByName(QStringLiteral("STORNO")).asString();
            z.BESTELLNR = q.fieldByName(QStringLiteral("BESTELLNR")).asString();
            z.DRUCKDATUM = q.fieldByName(QStringLiteral("DRUCKDATUM")).asDate();
            z.ZIELDATUM = q.fieldByName(QStringLiteral("ZIELDATUM")).asDate();
            z.GESAMT = q.fieldByName(QStringLiteral("GESAMT")).asDouble();
            z.NETTOSUMME = q.fieldByName(QStringLiteral("NETTOSUMME")).asDouble();
            z.MWST = q.fieldByName(QStringLiteral("MWST")).asDouble();
            z.ZAHLBETRAG = q.fieldByName(QStringLiteral("ZAHLBETRAG")).asDouble();
            z.OFFEN = q.fieldByName(QStringLiteral("OFFEN")).asDouble();
            z.VERZUGSTAGE = q.fieldByName(QStringLiteral("VERZUGSTAGE")).asInteger();
            return z;
        },
        [](const std::exception& e) {
            return uebersichtFehler(QStringLiteral("Fehler beim Ausführen der Abfrage (Rechnungen auflisten).\r\n"), e);
        });
}

// Adds up the rows handed in without asking the database, so the totals belong to exactly that
// list. An overpaid invoice has a negative OFFEN and lowers the open total.
TOffRechSummen TRechnungsuebersicht::Summen(const QList<TOffRechZeile>& Zeilen)
{
    TOffRechSummen s;
    for (const TOffRechZeile& z : Zeilen) {
        ++s.Anzahl;
        s.Gesamt += z.GESAMT;
        s.Netto += z.NETTOSUMME;
        s.MwSt += z.MWST;
        s.Offen += z.OFFEN;
    }
    return s;
}

TErgebnis<QList<TKundenSumme>> TRechnungsuebersicht::Kundensummen(const QString& KundenNr, const QDate& Von,
                                                                  const QDate& Bis)
{
    // Payments are joined already summed per invoice, which the outer sums rely on. An invoice of
    // 100 with payments of 40 and 50 counts as 100 with 90 paid; joining the single payments would
    // count its total twice, as 200.
    QStringList s{QStringLiteral("select rech.KUNDENNR, kd.SUCHNAME,"),
                  QStringLiteral("  sum(rech.NETTOSUMME) as NETTOSUMME, sum(rech.MWST) as MWST,"),
                  QStringLiteral("  sum(rech.GESAMT) as GESAMT, coalesce(sum(zl.ZAHLBETRAG), 0.0) as ZAHLUNG"),
                  QStringLiteral("from RECHKOPF rech"),
                  QStringLiteral("  left outer join KUNDEN kd on (kd.KUNDENNR = rech.KUNDENNR)"),
                  kZahlungenJeRechnung,
                  QStringLiteral("where rech.ERLEDIGT = 'N'"),
                  QStringLiteral("  and rech.RECHGUTKZ <> 'V'"),
                  QStringLiteral("  and coalesce(rech.STORNO, 'N') <> 'J'")};
    QVariantMap w;
    const QString kunde = KundenNr.trimmed();
    // The same length limit as in Suchen: the answer is an empty list without a query. An empty
    // number, by contrast, means all customers.
    if (kunde.size() > 5)
        return QList<TKundenSumme>();
    if (!kunde.isEmpty()) {
        s << QStringLiteral("  and rech.KUNDENNR = :KUNDENNR");
        w[QStringLiteral("KUNDENNR")] = kunde;
    }
    // Either bound leaves out invoices without a due date; without bounds they are part of the
    // sums.
    if (Von.isValid()) {
        s << QStringLiteral("  and rech.ZIELDATUM >= :VON");
        w[QStringLiteral("VON")] = QDateTime(Von, QTime(0, 0));
    }
    if (Bis.isValid()) {
        s << QStringLiteral("  and rech.ZIELDATUM < :BIS");
        // The start of the next day with "<" takes in the whole last day, as in zeitraum.
        w[QStringLiteral("BIS")] = QDateTime(Bis.addDays(1), QTime(0, 0));
    }
    // SUCHNAME is selected without an aggregate and so has to be in the grouping; the number alone
    // would not be enough.
    s << QStringLiteral("group by rech.KUNDENNR, kd.SUCHNAME") << QStringLiteral("order by rech.KUNDENNR, kd.SUCHNAME");
    const QString sql = s.join(QLatin1Char('\n'));
    return listeAntwort<TKundenSumme>(
        ta_View, sql, w, SqlAnzeige,
        [](mv::db::Query& q) {
            TKundenSumme k;
            k.KUNDENNR = q.fieldByName(QStringLiteral("KUNDENNR")).asString();
            k.SUCHNAME = q.fieldByName(QStringLiteral("SUCHNAME")).asString();
            k.GESAMT = q.fieldByName(QStringLiteral("GESAMT")).asDouble();
            k.NETTOSUMME = q.fieldByName(QStringLiteral("NETTOSUMME")).asDouble();
            k.MWST = q.fieldByName(QStringLiteral("MWST")).asDouble();
            k.ZAHLUNG = q.fieldByName(QStringLiteral("ZAHLUNG")).asDouble();
            return k;
        },
        [](const std::exception& e) {
            return uebersichtFehler(QStringLiteral("Fehler beim Ausführen der Abfrage (Summen ermitteln).\r\n"), e);
        });
}

// Copies the rows into an in-memory table that the caller owns and that no longer depends on the
// list. TELEFON and STORNO are not carried over, so a report that needs them requires a field
// definition and an assignment here.
std::unique_ptr<mv::db::MemoryDataSet> TRechnungsuebersicht::Druckdaten(const QList<TOffRechZeile>& Zeilen)
{
    using mv::db::FieldType;
    auto mt = std::make_unique<mv::db::MemoryDataSet>();
    for (const char* f : {"RECHNR", "VERZUGSTAGE"})
        mt->addFieldDef(QLatin1String(f), FieldType::Integer);
    for (const char* f : {"KUNDENNR", "SUCHNAME", "RECHGUTKZ", "EXPORTIERT", "BESTELLNR"})
        mt->addFieldDef(QLatin1String(f), FieldType::String, 100);
    for (const char* f : {"DRUCKDATUM", "ZIELDATUM"})
        mt->addFieldDef(QLatin1String(f), FieldType::Date);
    for (const char* f : {"GESAMT", "NETTOSUMME", "MWST", "ZAHLBETRAG", "OFFEN"})
        mt->addFieldDef(QLatin1String(f), FieldType::Float);
    // The field definitions have to be complete before this call, since it creates the table from
    // them.
    mt->createDataSet();
    for (const TOffRechZeile& z : Zeilen) {
        mt->append();
        mt->fieldByName(QStringLiteral("RECHNR")).setAsInteger(z.RECHNR);
        mt->fieldByName(QStringLiteral("VERZUGSTAGE")).setAsInteger(z.VERZUGSTAGE);
        mt->fieldByName(QStringLiteral("KUNDENNR")).setAsString(z.KUNDENNR);
        mt->fieldByName(QStringLiteral("SUCHNAME")).setAsString(z.SUCHNAME);
        mt->fieldByName(QStringLiteral("RECHGUTKZ")).setAsString(z.RECHGUTKZ);
        mt->fieldByName(QStringLiteral("EXPORTIERT")).setAsString(z.EXPORTIERT);
        mt->fieldByName(QStringLiteral("BESTELLNR")).setAsString(z.BESTELLNR);
        // An invalid date is not written, so the field stays as append left it.
        if (z.DRUCKDATUM.isValid())
            mt->fieldByName(QStringLiteral("DRUCKDATUM")).setAsDate(z.DRUCKDATUM);
        if (z.ZIELDATUM.isValid())
            mt->fieldByName(QStringLiteral("ZIELDATUM")).setAsDate(z.ZIELDATUM);
        mt->fieldByName(QStringLiteral("GESAMT")).setAsFloat(z.GESAMT);
        mt->fieldByName(QStringLiteral("NETTOSUMME")).setAsFloat(z.NETTOSUMME);
        mt->fieldByName(QStringLiteral("MWST")).setAsFloat(z.MWST);
        mt->fieldByName(QStringLiteral("ZAHLBETRAG")).setAsFloat(z.ZAHLBETRAG);
        mt->fieldByName(QStringLiteral("OFFEN")).setAsFloat(z.OFFEN);
        mt->post();
    }
    // Appending leaves the cursor on the last row; going back to the first lets a reader start at
    // the top.
    mt->first();
    return mt;
}

// The counterpart for the sums per customer, with the same sequence: define the fields, create the
// table, append and post each row, rewind.
std::unique_ptr<mv::db::MemoryDataSet> TRechnungsuebersicht::Druckdaten(const QList<TKundenSumme>& Zeilen)
{
    using mv::db::FieldType;
    auto mt = std::make_unique<mv::db::MemoryDataSet>();
    for (const char* f : {"KUNDENNR", "SUCHNAME"})
        mt->addFieldDef(QLatin1String(f), FieldType::String, 100);
    for (const char* f : {"GESAMT", "NETTOSUMME", "MWST", "ZAHLUNG", "OFFEN"})
        mt->addFieldDef(QLatin1String(f), FieldType::Float);
    mt->createDataSet();
    for (const TKundenSumme& k : Zeilen) {
        mt->append();
        mt->fieldByName(QStringLiteral("KUNDENNR")).setAsString(k.KUNDENNR);
        mt->fieldByName(QStringLiteral("SUCHNAME")).setAsString(k.SUCHNAME);
        mt->fieldByName(QStringLiteral("GESAMT")).setAsFloat(k.GESAMT);
        mt->fieldByName(QStringLiteral("NETTOSUMME")).setAsFloat(k.NETTOSUMME);
        mt->fieldByName(QStringLiteral("MWST")).setAsFloat(k.MWST);
        mt->fieldByName(QStringLiteral("ZAHLUNG")).setAsFloat(k.ZAHLUNG);
        // The query of Kundensummen delivers no open amount, so this column is taken from the
        // row's own calculation.
        mt->fieldByName(QStringLiteral("OFFEN")).setAsFloat(k.Offen());
        mt->post();
    }
    mt->first();
    return mt;
}

// Loads the whole customer table, ordered by name, as the source for Kunden_Filtern, which then
// narrows the list without further queries.
TErgebnis<QList<TKundenEintrag>> TRechnungsuebersicht::Kundenliste()
{
    QList<TKundenEintrag> l;
    try {
        TransaktionsWaechter ta(gebunden(ta_View), TransaktionsBeginn::Neu);
        auto q = abfrage(ta_View, QStringLiteral("select KUNDENNR, SUCHNAME, PLZ_ORT from KUNDEN order by SUCHNAME, KUNDENNR"));
        q->open();
        for (; !q->eof(); q->next())
            l << TKundenEintrag{q->fieldByName(QStringLiteral("KUNDENNR")).asString(),
                                q->fieldByName(QStringLiteral("SUCHNAME")).asString(),
                                q->fieldByName(QStringLiteral("PLZ_ORT")).asString()};
        q->close();
        // Reached once all rows are read and the query is closed. An exception skips it and ends
        // in the handler, which returns the error instead of a partly filled list.
        ta.festschreiben();
    } catch (const std::exception& e) {
        return uebersichtFehler(QStringLiteral("Fehler beim Laden der Kundenliste.\r\n"), e);
    }
    return l;
}

// Narrows the list by the start of the number or of the name, depending on the text. Blank text
// returns the full list, and the list passed in is not changed.
QList<TKundenEintrag> TRechnungsuebersicht::Kunden_Filtern(const QList<TKundenEintrag>& Liste, const QString& Text)
{
    const QString t = Text.trimmed();
    if (t.isEmpty())
        return Liste;
    // The text counts as a number only if all of it parses: "10" finds the numbers 10, 100 and
    // 1023, while "10a" is looked up among the names. Names are compared without regard to case,
    // numbers as text.
    bool zahl = false;
    t.toLongLong(&zahl);
    QList<TKundenEintrag> l;
    for (const TKundenEintrag& k : Liste)
        if (zahl ? k.KUNDENNR.startsWith(t) : k.SUCHNAME.startsWith(t, Qt::CaseInsensitive))
            l << k;
    // Number matches are put in order of number, as the list from Kundenliste comes by name. The
    // comparison is by text, so "100" precedes "11". Name matches keep the order they came in.
    if (zahl)
        std::sort(l.begin(), l.end(), [](const TKundenEintrag& a, const TKundenEintrag& b) { return a.KUNDENNR < b.KUNDENNR; });
    return l;
}
