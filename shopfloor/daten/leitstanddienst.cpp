// The control station's queries, bars, forecast, statistics and saved
// settings.
#include "shopfloor/daten/leitstanddienst.h"

#include <cmath>

#include "core/data/dataglobal.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionsabschluss.h"
#include "core/data/transaktionswaechter.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shopfloor/daten/zeiteinheiten.h"
#include "shopfloor/daten/zeithilfen.h"

using namespace datenzugriff;
using namespace zeiterfassung;

namespace {

// rounding to the nearest whole number, halves to the even neighbour
double gerade(double x)
{
    // std::nearbyint follows the current rounding mode, which is half to even unless changed: 2.5
    // becomes 2 and 3.5 becomes 4. Quantities, percentages and minutes of the bars are all rounded
    // through here, so they agree with each other.
    return std::nearbyint(x);
}

// minutes between two moments, rounded half to even
int minutenZwischen(const QDateTime& von, const QDateTime& bis)
{
    // The distance comes as a fraction of days, and a day has 1440 minutes: half a day gives 0.5 *
    // 1440 = 720. The result is negative when bis lies before von.
    return int(gerade(TZeitEinheiten::tageZwischen(von, bis) * 1440.0));
}

// ":P0, :P1, …" with the values bound; "(null)" for no values
QString inListe(const QString& praefix, const QList<QVariant>& werte, QVariantMap& w)
{
    // An empty pair of brackets is no valid SQL. "in (null)" is valid and matches no row, so an
    // empty selection finds nothing instead of failing.
    if (werte.isEmpty())
        return QStringLiteral("(null)");
    QStringList namen;
    // Each value gets its own parameter, and text and map are filled together: prefix BK with two
    // values gives "(:BK0, :BK1)" and the keys BK0 and BK1. Two lists in one statement need
    // different prefixes, otherwise the second overwrites the values of the first.
    for (int i = 0; i < werte.size(); ++i) {
        const QString n = praefix + QString::number(i);
        namen << QLatin1Char(':') + n;
        w.insert(n, werte.at(i));
    }
    return QLatin1Char('(') + namen.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// For comparisons with KOSTENST.KOSTENSTNR, which is a number. For ZEIT.KOSTENST use texte()
// instead.
QList<QVariant> zahlen(const QList<int>& l)
{
    QList<QVariant> v;
    for (int n : l)
        v << n;
    return v;
}

// For comparisons with ZEIT.KOSTENST, which holds the work centre as text; the joins cast
// KOSTENSTNR to varchar for the same reason.
QList<QVariant> texte(const QList<int>& l)
{
    QList<QVariant> v;
    for (int n : l)
        v << QString::number(n);
    return v;
}

// The caller's query must know the work centre as K and the occupation kind as B, even if it
// selects nothing from B. An unknown or empty sorting falls back to the number, and the number
// also settles the order among equal names.
QString ordnung(const QString& sortierung)
{
    if (sortierung == QLatin1String("KstBez"))
        return QStringLiteral("order by K.KOSTBEZ, K.KOSTENSTNR");
    if (sortierung == QLatin1String("Betriebszustand"))
        return QStringLiteral("order by B.BEZEICHNUNG, K.KOSTENSTNR");
    return QStringLiteral("order by K.KOSTENSTNR");
}

// the period test on a time record: it starts in the period, ends in it or
// spans it
QString periodenTest(const QString& z, QVariantMap& w, const TLeitstandFilter& f)
{
    // The bounds go into the map the caller later hands to the query, so this must run before the
    // query is executed. The parameter names are fixed: one statement can hold one period only.
    w.insert(QStringLiteral("DATUMVON"), f.periodeVon());
    w.insert(QStringLiteral("DATUMBIS"), f.periodeBis());
    // The third branch is needed for records longer than the period: with a period from the 10th
    // to the 12th, a record from the 9th to the 13th neither starts nor ends inside, yet covers
    // it. All bounds are inclusive. %1 is the table alias with its dot, and arg() replaces every
    // occurrence of it.
    return QStringLiteral(" and ((%1FERTIGVON >= :DATUMVON and %1FERTIGVON <= :DATUMBIS) or (%1FERTIGBIS >= :DATUMVON "
                          "and %1FERTIGBIS <= :DATUMBIS) or (%1FERTIGVON <= :DATUMVON and %1FERTIGBIS >= :DATUMBIS)) ")
        .arg(z);
}

// the work-centre condition of times, grid and statistics
QString kostenstellenTest(const TLeitstandFilter& f, const QList<int>& kst, QVariantMap& w)
{
    // With NurAusgewaehlte the single chosen work centre counts and the list kst is ignored. That
    // is why the callers accept an empty list in this case.
    if (f.NurAusgewaehlte) {
        w.insert(QStringLiteral("KSTAUSWAHL"), QString::number(f.AusgewaehlteKst));
        return QStringLiteral(" and Z.KOSTENST = :KSTAUSWAHL ");
    }
    return QStringLiteral(" and Z.KOSTENST in ") + inListe(QStringLiteral("KST"), texte(kst), w) + QLatin1Char(' ');
}

// A scalar subquery for the select list; %1 takes the column with the person number. "first 1"
// with the order by NR keeps it to one value when several PERSONAL rows share a number, since more
// than one row would be an error. Without a matching person the name is null.
const QString kPersname = QStringLiteral(
    "(select first 1 coalesce(P.NACHNAME, '') || ', ' || coalesce(P.VORNAME, '') from PERSONAL P where P.PERSNR = %1 "
    "order by P.NR)");

} // namespace

// The service works with two transactions: the queries read through ta_View, while saving,
// deleting and the print data write through ta_Exec.
TLeitstandDienst::TLeitstandDienst(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("TLeitstandDienst"));
    ta_View = neueTransaktion(this, QStringLiteral("ta_View"));
    ta_Exec = neueTransaktion(this, QStringLiteral("ta_Exec"));
}

TLeitstandDienst::~TLeitstandDienst()
{
    // Done in the destructor's body, while the members and the QObject base still exist.
    transaktionenAbschliessen({ta_View, ta_Exec});
}

// Jetzt is an optional replacement for the system clock; when it is not set, the current time is
// used. Code that needs several values of one moment should call this once and keep the result.
QDateTime TLeitstandDienst::jetzt() const
{
    return Jetzt ? Jetzt() : QDateTime::currentDateTime();
}

// --- lists -------------------------------------------------------------------------------------------

TErgebnis<QList<QVariantMap>> TLeitstandDienst::Kostenstellen(const TLeitstandFilter& f)
{
    // A missing or invalid bound is refused before any transaction is started.
    if (!f.Von.isValid() || !f.Bis.isValid())
        return TErgebnis<>::Abgelehnt(QStringLiteral("Bitte Zeitraum (von/bis) angeben!"));
    QVariantMap w;
    QStringList s;
    // The query is collected line by line and joined with line breaks, so the pieces need no
    // blanks at their ends. NurAktive decides the join: the inner join drops work centres without
    // a KOSTZEIT row, the outer join keeps them with empty occupation columns. The fixed condition
    // at the end lets every further filter start with "and".
    s << QStringLiteral("select Z.NUMMER, Z.KOSTNR, Z.STARTZEIT, Z.PERSONALNR, Z.BELEGUNGSART, Z.AUFTRAGART, "
                        "Z.AUFTRAGNR, Z.AUFTRAGPOS, Z.TEILENR, B.BEZEICHNUNG, B.LAUFZEITART, B.PLANFARBE, B.SYMBOLBILD,")
      << QStringLiteral("K.KOSTENSTNR, K.KSTBILD, K.KOSTBEZ, ") + kPersname.arg(QStringLiteral("Z.PERSONALNR"))
             + QStringLiteral(" as PERSNAME")
      << QStringLiteral("from KOSTENST K")
      << (f.NurAktive ? QStringLiteral("join KOSTZEIT Z on (Z.KOSTNR = K.KOSTENSTNR)")
                      : QStringLiteral("left outer join KOSTZEIT Z on (Z.KOSTNR = K.KOSTENSTNR)"))
      << QStringLiteral("left outer join BELEGUNGSART B on (B.NUMMER = Z.BELEGUNGSART)")
      << QStringLiteral("where K.KOSTENSTNR > 0");
    // A fixed list of work centres replaces the filters for group, occupation and run time kind
    // altogether. If the list is empty, "< 0" contradicts the "> 0" above, so the result is empty
    // rather than unfiltered.
    if (f.NurBestimmte) {
        if (f.BestimmteKst.isEmpty())
            s << QStringLiteral("and K.KOSTENSTNR < 0");
        else
            s << QStringLiteral("and K.KOSTENSTNR in ") + inListe(QStringLiteral("BK"), zahlen(f.BestimmteKst), w);
    } else {
        // Zero or an empty text means no restriction; the filters that are set apply together.
        if (f.Gruppe > 0) {
            s << QStringLiteral("and K.KOSTENSTGRUPPE = :GRUPPE");
            w.insert(QStringLiteral("GRUPPE"), f.Gruppe);
        }
        // This and the next filter test columns of outer joined tables. For a work centre without
        // an occupation they are null and the test fails, so setting one of them leaves out idle
        // work centres even without NurAktive.
        if (f.Belegart > 0) {
            s << QStringLiteral("and Z.BELEGUNGSART = :BELEGART");
            w.insert(QStringLiteral("BELEGART"), f.Belegart);
        }
        if (!f.Laufzeitart.isEmpty()) {
            s << QStringLiteral("and B.LAUFZEITART = :LAUFZEITART");
            w.insert(QStringLiteral("LAUFZEITART"), f.Laufzeitart);
        }
    }
    // The order has to follow the last condition, as the filters above append to the where clause.
    s << ordnung(f.Sortierung);
    QList<QVariantMap> zeilen;
    // The rows are read completely into the list inside the transaction, so they stay usable after
    // its end.
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        ta_View, QStringLiteral("Fehler beim Ermitteln der Kostenstellen"),
        [&] { zeilen = zeilenLesen(ta_View, s.join(QLatin1Char('\n')), w); }, TransaktionsEnde::Festschreiben,
        TransaktionsBeginn::Neu);
    if (!r)
        return r;
    return zeilen;
}

// Lists the time records that touch the period, for the work centres in kst or for the single
// chosen one. The statement and its parameter map are built together first; only the reading
// itself runs in the transaction.
TErgebnis<QList<QVariantMap>> TLeitstandDienst::Zeiten(const TLeitstandFilter& f, const QList<int>& kst)
{
    QList<QVariantMap> zeilen;
    // No work centres to show means no rows, and the database is not asked at all.
    if (kst.isEmpty() && !f.NurAusgewaehlte)
        return zeilen;
    QVariantMap w;
    // The where clause already holds a condition because the fragments of both helpers begin with
    // "and". Both helpers add to w under different names, so it does not matter which of them is
    // evaluated first. The outer joins keep records whose occupation kind or work centre is not
    // found; their names are then null.
    QString sql = QStringLiteral("select Z.*, B.BEZEICHNUNG, B.LAUFZEITART, B.SYMBOLBILD, K.KOSTBEZ, ")
                  + kPersname.arg(QStringLiteral("Z.PERSNR"))
                  + QStringLiteral(" as PERSNAME from ZEIT Z left outer join BELEGUNGSART B on (B.NUMMER = Z.ZEITART) "
                                   "left outer join KOSTENST K on (cast(K.KOSTENSTNR as varchar(10)) = Z.KOSTENST) "
                                   "where Z.ZEITNR > 0")
                  + periodenTest(QStringLiteral("Z."), w, f) + kostenstellenTest(f, kst, w);
    // The occupation kind of a finished record stands in ZEITART, that of a running occupation in
    // KOSTZEIT.BELEGUNGSART; the same filter value serves both.
    if (f.Belegart > 0) {
        sql += QStringLiteral(" and Z.ZEITART = :BELEGART");
        w.insert(QStringLiteral("BELEGART"), f.Belegart);
    }
    // The highest record number comes first, whereas the time grid reads the same table in
    // ascending order.
    sql += QStringLiteral(" order by Z.ZEITNR desc");
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        ta_View, QStringLiteral("Fehler beim Ermitteln der Buchungszeiten"), [&] { zeilen = zeilenLesen(ta_View, sql, w); },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    return zeilen;
}

// --- the time grid -----------------------------------------------------------------------------------

QList<QPair<QDateTime, QDateTime>> TLeitstandDienst::Tagesstuecke(const QDateTime& Start, const QDateTime& Ende)
{
    // Cuts a span into one piece per calendar day, because a bar is drawn within a single day.
    // From the 1st 22:00 to the 3rd 06:00 it gives 22:00 to 23:59, then 00:01 to 23:59 for the
    // 2nd, then 00:01 to 06:00.
    QList<QPair<QDateTime, QDateTime>> stuecke;
    const QDate d1 = Start.date();
    const QDate d2 = Ende.date();
    // An empty list tells the caller that there is nothing to draw. This also covers records
    // without a start or an end, whose date is invalid.
    if (!Start.isValid() || !Ende.isValid() || d2 < d1)
        return stuecke;
    // Within one day the exact times are kept; the limits 00:01 and 23:59 are used only where a
    // day boundary is crossed.
    if (d1 == d2) {
        stuecke.append({Start, Ende});
        return stuecke;
    }
    stuecke.append({Start, QDateTime(d1, QTime(23, 59))});
    // Whole days between the first and the last. For a span over just two neighbouring days the
    // loop does not run.
    for (QDate d = d1.addDays(1); d < d2; d = d.addDays(1))
        stuecke.append({QDateTime(d, QTime(0, 1)), QDateTime(d, QTime(23, 59))});
    stuecke.append({QDateTime(d2, QTime(0, 1)), Ende});
    return stuecke;
}

// Works only on e and its arguments, without the database. Target and actual sums must be filled
// in before, since everything here derives from them. The first part applies to every bar, the
// second only to bars of the order now running. For the others Prognose_Ende is never set, and the
// time grid uses that to decide whether a forecast bar is made.
void TLeitstandDienst::Eintrag_Berechnen(TLeitstandEintrag& e, const QDateTime& Jetzt, const QDateTime& laufStart,
                                         const QString& laufAuftrag, int laufPos, const QString& laufArt)
{
    // The quantity the booked minutes should have produced: 120 minutes at a target of 4 minutes
    // per piece give 30. Without a target time the field is left as it was.
    if (e.Soll_Minuten_Stueck > 0)
        e.Erwartete_Menge = e.Buchungsminuten / e.Soll_Minuten_Stueck;
    // Example used below: target 200, actual 60 gives 60 / 2 = 30 percent. A target of 0 would
    // divide by zero and yields 0 percent instead.
    e.Ist_Prozent = e.Soll_Menge > 0 ? int(gerade(e.Ist_Menge / (e.Soll_Menge / 100.0))) : 0;
    // Once the target quantity is reached everything left is 0, so overproduction gives no
    // negative quantity. While it is not reached, the times are plain differences and can become
    // negative when more was booked than planned.
    if (e.Soll_Menge > e.Ist_Menge) {
        e.Rest_Menge = int(gerade(e.Soll_Menge - e.Ist_Menge));
        e.Rest_Ruesten = e.Soll_Ruesten - e.Ist_Ruesten;
        e.Rest_Fertigung = e.Soll_Fertigung - e.Ist_Fertigung;
    } else {
        e.Rest_Menge = 0;
        e.Rest_Ruesten = 0;
        e.Rest_Fertigung = 0;
    }
    // The actual pace counts production time only, setup is not spread over the pieces: 300
    // minutes for 60 pieces give 5 minutes per piece. Without finished pieces there is no pace,
    // and 0 stands for unknown.
    e.Ist_Minuten_Stueck =
        (e.Ist_Ruesten + e.Ist_Fertigung > 0 && e.Ist_Menge > 0) ? e.Ist_Fertigung / e.Ist_Menge : 0;
    // the running production of the work centre's occupation
    if (e.Auftrag != laufAuftrag || e.Position != laufPos || laufArt != QLatin1String("Produktion")
        || e.Soll_Menge <= 0 || e.Rest_Menge <= 0)
        return;
    // From here on the bar belongs to the running production, with a target and an open rest. The
    // minutes count from the start of the occupation, not from the start of this bar.
    e.Laufende_Minuten = minutenZwischen(laufStart, Jetzt);
    // The pieces made since the start are not booked yet, so they are estimated from the pace so
    // far: 30 minutes at 5 per piece give 6 pieces, which is 3 percent of 200. The pace must be
    // above 0 for the division.
    if (e.Ist_Minuten_Stueck > 0) {
        e.Stueck_In_Arbeit = int(gerade(e.Laufende_Minuten / e.Ist_Minuten_Stueck));
        e.Prozent_In_Arbeit = int(gerade(e.Stueck_In_Arbeit / (e.Soll_Menge / 100.0)));
    } else {
        e.Stueck_In_Arbeit = 0;
    }
    // Rest_Menge still is the rest without the running pieces here: 140 - 6 = 134.
    e.Rest_Nach_Lauf = e.Rest_Menge - e.Stueck_In_Arbeit;
    // Rounded to whole minutes first, then turned into seconds: 134 pieces at 5 minutes are 670
    // minutes or 40200 seconds from now. With an unknown pace of 0 the forecast equals the current
    // moment, but is still valid.
    e.Prognose_Ende = Jetzt.addSecs(qint64(gerade(e.Rest_Nach_Lauf * e.Ist_Minuten_Stueck)) * 60);
    // Days from the forecast end to the due date: positive when the order is finished early,
    // negative when it is late, 0 when there is no due date.
    e.Tage_Vorlauf = e.Termin.isValid() ? TZeitEinheiten::tageZwischen(e.Prognose_Ende, e.Termin) : 0;
    // Above 0 means slower than planned: 5 minutes against a target of 4 give 125 - 100 = 25
    // percent.
    e.Abweichung_Prozent =
        e.Soll_Minuten_Stueck > 0 ? int(gerade(e.Ist_Minuten_Stueck / e.Soll_Minuten_Stueck * 100.0 - 100.0)) : 0;
    // The rest is worked out again, now less what is in progress: 200 - 60 - 6 = 134 pieces, and
    // 30 minutes less production. This has to come after Rest_Nach_Lauf; done earlier, the running
    // pieces would be subtracted twice.
    if (e.Soll_Menge > e.Ist_Menge) {
        e.Rest_Menge = int(gerade(e.Soll_Menge - e.Ist_Menge - e.Stueck_In_Arbeit));
        e.Rest_Ruesten = e.Soll_Ruesten - e.Ist_Ruesten;
        e.Rest_Fertigung = e.Soll_Fertigung - e.Ist_Fertigung - e.Laufende_Minuten;
    } else {
        e.Rest_Menge = 0;
        e.Rest_Ruesten = 0;
        e.Rest_Fertigung = 0;
    }
}

// Builds one row per work centre with its bars: the booked times of the period, the current
// occupation and, if wanted, its forecast. All bars lie in the flat list tafel.Eintraege and the
// rows hold indexes into it, so that list may only be appended to; removing or sorting entries
// would make the rows point at wrong bars.
TErgebnis<TLeitstandZeittafel> TLeitstandDienst::Zeittafel(const TLeitstandFilter& f, const QList<int>& kst,
                                                           bool Vorhersage)
{
    TLeitstandZeittafel tafel;
    if (kst.isEmpty() && !f.NurAusgewaehlte)
        return tafel;
    // The clock is read once for the whole grid. The current bar ends and the forecast bar starts
    // at exactly this moment, on all work centres alike.
    const QDateTime n = jetzt();
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        ta_View, QStringLiteral("Fehler beim Ermitteln der Kostenstellen für Kalender"),
        [&] {
            QVariantMap w;
            // inListe fills w only when the list branch is taken; the parameter of the other
            // branch is bound just below. Here the numbers are bound as numbers, since the test is
            // on KOSTENST itself.
            const QString bedingung =
                f.NurAusgewaehlte
                    ? QStringLiteral("where K.KOSTENSTNR = :KSTAUSWAHL")
                    : QStringLiteral("where K.KOSTENSTNR in ") + inListe(QStringLiteral("KST"), zahlen(kst), w);
            if (f.NurAusgewaehlte)
                w.insert(QStringLiteral("KSTAUSWAHL"), f.AusgewaehlteKst);
            // The occupation kind is joined because sorting by operating state needs its name. The
            // outer joins keep idle work centres, which get a row as well.
            const QList<QVariantMap> zeilen =
                zeilenLesen(ta_View,
                            QStringLiteral("select K.KOSTENSTNR, K.KOSTBEZ, B.BEZEICHNUNG from KOSTENST K left outer join "
                                           "KOSTZEIT Z on (Z.KOSTNR = K.KOSTENSTNR) left outer join BELEGUNGSART B on "
                                           "(B.NUMMER = Z.BELEGUNGSART) ")
                                + bedingung + QLatin1Char(' ') + ordnung(f.Sortierung),
                            w);
            // target and actual sums of an order position on a work centre
            const auto sollIst = [&](TLeitstandEintrag& e) {
                // The order number is text in ZEIT but a number in LAUFPOS. If it cannot be read
                // as a number, the bar keeps its defaults and has no target, hence no percentage
                // and no forecast.
                bool ok = false;
                const int auftrag = e.Auftrag.toInt(&ok);
                if (!ok)
                    return;
                // If the position has several operations on this work centre, the one with the
                // lowest AGPOS supplies the target times.
                auto soll = abfrage(ta_View,
                                    QStringLiteral("select first 1 L.MENGE, L.TERMIN, K.RZEIT, K.FZEIT from KOSTRES K "
                                                   "left join LAUFPOS L on (L.TEILEID = K.TEILEID) where L.AUFTRAGNR = "
                                                   ":AuftrNr and L.POS = :Auftrpos and K.KOSTST = :KostSt order by "
                                                   "K.AGPOS, K.NUMMER"),
                                    {{QStringLiteral("AuftrNr"), auftrag},
                                     {QStringLiteral("Auftrpos"), e.Position},
                                     {QStringLiteral("KostSt"), e.Kostenstelle}});
                soll->open();
                double fzeit = 0;
                if (!soll->eof()) {
                    e.Soll_Menge = gerade(soll->field(0).asDouble());
                    e.Termin = soll->field(1).value().toDateTime();
                    e.Soll_Ruesten = soll->field(2).asDouble();
                    fzeit = soll->field(3).asDouble();
                } else {
                    // No operation is planned on this work centre, but quantity and due date of
                    // the position are still known. fzeit stays 0, so the bar has a target
                    // quantity without a target time.
                    auto pos = abfrage(ta_View,
                                       QStringLiteral("select first 1 L.MENGE, L.TERMIN from LAUFPOS L where "
                                                      "L.AUFTRAGNR = :AuftrNr and L.POS = :Auftrpos"),
                                       {{QStringLiteral("AuftrNr"), auftrag}, {QStringLiteral("Auftrpos"), e.Position}});
                    pos->open();
                    if (!pos->eof()) {
                        e.Soll_Menge = gerade(pos->field(0).asDouble());
                        e.Termin = pos->field(1).value().toDateTime();
                    }
                    pos->close();
                }
                soll->close();
                // FZEIT is the time of the whole quantity: 800 minutes for 200 pieces give 4 per
                // piece. The next line multiplies it back, which makes the target production time
                // 0 when there is no target quantity.
                e.Soll_Minuten_Stueck = e.Soll_Menge > 0 ? fzeit / e.Soll_Menge : 0;
                e.Soll_Fertigung = e.Soll_Minuten_Stueck * e.Soll_Menge;
                // The sums cover all records of the position on this work centre, without the
                // period of the filter, because they are compared with the target of the whole
                // position. Order and work centre are bound as text to match the columns of ZEIT.
                auto ist = abfrage(ta_View,
                                   QStringLiteral("select sum(Z.RUESTZEIT), sum(Z.FERTIGZEIT), sum(Z.MENGE) from ZEIT Z "
                                                  "where Z.AUFTRNR = :A and Z.AUFTRPOS = :P and Z.KOSTENST = :K"),
                                   {{QStringLiteral("A"), e.Auftrag},
                                    {QStringLiteral("P"), e.Position},
                                    {QStringLiteral("K"), QString::number(e.Kostenstelle)}});
                ist->open();
                // A sum without "group by" returns exactly one row even when nothing was booked,
                // so no test for the end is needed here.
                e.Ist_Ruesten = ist->field(0).asDouble();
                e.Ist_Fertigung = ist->field(1).asDouble();
                e.Ist_Menge = ist->field(2).asDouble();
                ist->close();
            };
            for (const QVariantMap& z : zeilen) {
                TLeitstandZeile zeile;
                zeile.Kostenstelle = z.value(QStringLiteral("KOSTENSTNR")).toInt();
                zeile.Text = QString::number(zeile.Kostenstelle) + QLatin1Char(' ')
                             + z.value(QStringLiteral("KOSTBEZ")).toString();
                zeile.Ausgewaehlt = zeile.Kostenstelle == f.AusgewaehlteKst;
                // the current occupation: also one without person or state
                const QList<QVariantMap> status = zeilenLesen(
                    ta_View,
                    QStringLiteral("select first 1 Z.*, K.KOSTBEZ, ") + kPersname.arg(QStringLiteral("Z.PERSONALNR"))
                        + QStringLiteral(" as PERSNAME, A.BEZEICHNUNG as BELEGUNGSARTBEZ, A.LAUFZEITART, A.PLANFARBE from "
                                         "KOSTZEIT Z join KOSTENST K on (Z.KOSTNR = K.KOSTENSTNR) left outer join "
                                         "BELEGUNGSART A on (A.NUMMER = Z.BELEGUNGSART) where Z.KOSTNR = :KostNr order "
                                         "by Z.NUMMER"),
                    {{QStringLiteral("KostNr"), zeile.Kostenstelle}});
                // Without an occupation this is an empty map: position 0, empty run time kind and
                // invalid start. The empty kind is not "Produktion", so no bar of this work centre
                // is taken for the running one.
                const QVariantMap lauf = status.value(0);
                // Made into text in order to compare with the order of the bars. An occupation
                // without an order gives "0", not an empty text.
                const QString laufAuftrag =
                    status.isEmpty() ? QString() : QString::number(lauf.value(QStringLiteral("AUFTRAGNR")).toInt());
                const int laufPos = lauf.value(QStringLiteral("AUFTRAGPOS")).toInt();
                const QString laufArt = lauf.value(QStringLiteral("LAUFZEITART")).toString().trimmed();
                const QDateTime laufStart = lauf.value(QStringLiteral("STARTZEIT")).toDateTime();

                // the index of the last bar made, -1 when none
                const auto eintragen = [&](TLeitstandEintrag vorlage) -> int {
                    // The template arrives as a copy: the sums and the forecast calculated here do
                    // not reach the caller's entry. They can be read only from the bars in tafel,
                    // through the returned index. It stays -1 when the span yields no piece, for
                    // instance without a valid end.
                    int letzter = -1;
                    // Must run before Eintrag_Berechnen, which derives its figures from these
                    // sums. Bars without an order, such as downtimes, need no lookup.
                    if (!vorlage.Auftrag.isEmpty())
                        sollIst(vorlage);
                    Eintrag_Berechnen(vorlage, n, laufStart, laufAuftrag, laufPos, laufArt);
                    // A booking over several days becomes several bars, and each carries the
                    // figures of the whole booking. Adding up Buchungsminuten over the bars would
                    // count such a booking more than once.
                    const auto stuecke = Tagesstuecke(vorlage.Start, vorlage.Ende);
                    for (int i = 0; i < stuecke.size(); ++i) {
                        TLeitstandEintrag e = vorlage;
                        e.StueckStart = stuecke.at(i).first;
                        e.StueckEnde = stuecke.at(i).second;
                        e.Tag = e.StueckStart.date();
                        // the piece a booking starts with is drawn ten minutes
                        // late, so that bars of one day stand apart
                        e.ZeichenVon = i == 0 ? e.StueckStart.time().addSecs(600) : e.StueckStart.time();
                        // QTime wraps around at midnight: 23:55 plus ten minutes is 00:05, which
                        // lies before the start. The bar is then drawn from the last second of its
                        // day.
                        if (i == 0 && e.ZeichenVon < e.StueckStart.time())
                            e.ZeichenVon = QTime(23, 59, 59);
                        e.ZeichenBis = e.StueckEnde.time();
                        tafel.Eintraege << e;
                        letzter = int(tafel.Eintraege.size()) - 1;
                        zeile.Eintraege << letzter;
                    }
                    return letzter;
                };

                // A map of its own for each work centre, because w still belongs to the query of
                // the rows. periodenTest adds the bounds of the period while the statement is put
                // together below.
                QVariantMap w2{{QStringLiteral("KostStNr"), QString::number(zeile.Kostenstelle)}};
                const QString zeitenSql =
                    QStringLiteral("select Z.*, K.KOSTBEZ, ") + kPersname.arg(QStringLiteral("Z.PERSNR"))
                    + QStringLiteral(" as PERSNAME, A.BEZEICHNUNG as BELEGUNGSARTBEZ, A.LAUFZEITART, A.PLANFARBE from ZEIT "
                                     "Z left outer join KOSTENST K on (cast(K.KOSTENSTNR as varchar(10)) = Z.KOSTENST) "
                                     "left outer join BELEGUNGSART A on (A.NUMMER = Z.ZEITART) where Z.KOSTENST = "
                                     ":KostStNr")
                    + periodenTest(QStringLiteral("Z."), w2, f) + QStringLiteral(" order by Z.ZEITNR");
                const QList<QVariantMap> zeiten = zeilenLesen(ta_View, zeitenSql, w2);
                for (const QVariantMap& t : zeiten) {
                    TLeitstandEintrag e;
                    e.Typ = QStringLiteral("gebucht");
                    e.Farbe = t.value(QStringLiteral("PLANFARBE")).toInt();
                    // Production and setup together, as the bar shows the whole time of the
                    // booking; the pace per piece uses the production time alone.
                    e.Buchungsminuten = t.value(QStringLiteral("FERTIGZEIT")).toDouble()
                                        + t.value(QStringLiteral("RUESTZEIT")).toDouble();
                    e.Buchungsmenge = t.value(QStringLiteral("MENGE")).toDouble();
                    e.Position = t.value(QStringLiteral("AUFTRPOS")).toInt();
                    // Trimmed, since Eintrag_Berechnen compares it with the running order as text
                    // and trailing blanks would make the same order look different.
                    e.Auftrag = t.value(QStringLiteral("AUFTRNR")).toString().trimmed();
                    e.Artikel = t.value(QStringLiteral("ARTIKELNR")).toString();
                    e.Belegartname = t.value(QStringLiteral("BELEGUNGSARTBEZ")).toString();
                    e.Belegart = t.value(QStringLiteral("ZEITART")).toInt();
                    e.Laufzeitart = t.value(QStringLiteral("LAUFZEITART")).toString().trimmed();
                    e.Personenname = t.value(QStringLiteral("PERSNAME")).toString();
                    e.Person = t.value(QStringLiteral("PERSNR")).toInt();
                    e.Kostenstellenname = t.value(QStringLiteral("KOSTBEZ")).toString();
                    e.Kostenstelle = t.value(QStringLiteral("KOSTENST")).toString().toInt();
                    e.Ende = t.value(QStringLiteral("FERTIGBIS")).toDateTime();
                    e.Start = t.value(QStringLiteral("FERTIGVON")).toDateTime();
                    eintragen(e);
                }
                // The occupation comes from KOSTZEIT and is shown whatever period the filter sets.
                // It is appended after the booked times.
                if (!status.isEmpty()) {
                    TLeitstandEintrag e;
                    e.Typ = QStringLiteral("AKTUELL");
                    e.Farbe = lauf.value(QStringLiteral("PLANFARBE")).toInt();
                    e.Buchungsminuten = minutenZwischen(laufStart, n);
                    e.Position = laufPos;
                    // Order 0 means no order, so the field is left empty. That skips the target
                    // lookup, and since the running order is "0" in this case, the comparison
                    // fails and no forecast is made.
                    e.Auftrag = lauf.value(QStringLiteral("AUFTRAGNR")).toInt() > 0 ? laufAuftrag : QString();
                    e.Artikel = lauf.value(QStringLiteral("TEILENR")).toString();
                    e.Belegartname = lauf.value(QStringLiteral("BELEGUNGSARTBEZ")).toString();
                    e.Belegart = lauf.value(QStringLiteral("BELEGUNGSART")).toInt();
                    e.Laufzeitart = laufArt;
                    e.Personenname = lauf.value(QStringLiteral("PERSNAME")).toString();
                    e.Person = lauf.value(QStringLiteral("PERSONALNR")).toInt();
                    e.Kostenstellenname = lauf.value(QStringLiteral("KOSTBEZ")).toString();
                    e.Kostenstelle = zeile.Kostenstelle;
                    e.Start = laufStart;
                    e.Ende = n;
                    const int letzter = eintragen(e);
                    // Prognose_Ende is valid only if the occupation was recognised as running
                    // production with an open rest. The index is checked first, as -1 must not
                    // reach at().
                    if (Vorhersage && letzter >= 0 && tafel.Eintraege.at(letzter).Prognose_Ende.isValid()) {
                        // A copy of e without calculated figures; eintragen looks up and
                        // calculates them again. Start and end are replaced before the call
                        // because they decide how the bar is cut into days.
                        TLeitstandEintrag v = e;
                        v.Typ = QStringLiteral("VORHERSAGE");
                        // A fixed colour instead of the one of the occupation kind, so the
                        // forecast stands out from the current bar.
                        v.Farbe = 0x00FFFF;
                        v.Start = n;
                        v.Ende = tafel.Eintraege.at(letzter).Prognose_Ende;
                        eintragen(v);
                    }
                }
                // The row is copied into the table here, so this has to stay after the last
                // eintragen; indexes added later would be lost.
                tafel.Zeilen << zeile;
            }
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    // On an error the partly filled grid is dropped and only the error is returned.
    if (!r)
        return r;
    return tafel;
}

// --- statistics ------------------------------------------------------------------------------------------

TErgebnis<QList<QVariantMap>> TLeitstandDienst::Statistik_Betriebszustand(const TLeitstandFilter& f,
                                                                         const QList<int>& kst, const QString& Anteil)
{
    QList<QVariantMap> zeilen;
    if (kst.isEmpty() && !f.NurAusgewaehlte)
        return zeilen;
    QVariantMap w;
    // The minutes are summed and divided by 60 to give hours. The inner join leaves out records
    // whose occupation kind does not exist. A record that only touches the period counts with its
    // full time, as it is not cut at the bounds.
    QString sql = QStringLiteral("select B.BEZEICHNUNG, B.PLANFARBE, B.LAUFZEITART, sum(Z.RUESTZEIT) / 60 as SUMRUESTZEIT, "
                                 "sum(Z.FERTIGZEIT) / 60 as SUMFERTIGZEIT, sum(Z.RUESTZEIT + Z.FERTIGZEIT) / 60 as "
                                 "SUMGESAMTZEIT from ZEIT Z join BELEGUNGSART B on (B.NUMMER = Z.ZEITART) where "
                                 "Z.ZEITNR > 0")
                  + periodenTest(QStringLiteral("Z."), w, f) + kostenstellenTest(f, kst, w);
    if (f.Belegart > 0) {
        sql += QStringLiteral(" and Z.ZEITART = :BELEGART");
        w.insert(QStringLiteral("BELEGART"), f.Belegart);
    }
    // An empty share and "ALLE" both mean every run time kind.
    if (!Anteil.isEmpty() && Anteil != QLatin1String("ALLE")) {
        sql += QStringLiteral(" and B.LAUFZEITART = :ANTEIL");
        w.insert(QStringLiteral("ANTEIL"), Anteil);
    }
    // Appended last, because the optional conditions above belong to the where clause. Every
    // selected column that is not a sum has to be named in the grouping, so a new column must be
    // added in both places.
    sql += QStringLiteral(" group by B.BEZEICHNUNG, B.PLANFARBE, B.LAUFZEITART order by B.BEZEICHNUNG, B.LAUFZEITART");
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        ta_View, QStringLiteral("Statistik: Fehler beim Ermitteln der Buchungszeiten-Summen"),
        [&] { zeilen = zeilenLesen(ta_View, sql, w); }, TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    return zeilen;
}

TErgebnis<QList<QVariantMap>> TLeitstandDienst::Statistik_Laufzeitarten(const TLeitstandFilter& f, const QList<int>& kst)
{
    QList<QVariantMap> zeilen;
    if (kst.isEmpty() && !f.NurAusgewaehlte)
        return zeilen;
    QVariantMap w;
    // The same records as in Statistik_Betriebszustand without a share, only grouped more
    // coarsely. A change to the conditions of one query has to be made in the other too, or the
    // totals of both statistics drift apart.
    QString sql = QStringLiteral("select B.LAUFZEITART, sum(Z.RUESTZEIT) / 60 as SUMRUESTZEIT, sum(Z.FERTIGZEIT) / 60 as "
                                 "SUMFERTIGZEIT, sum(Z.RUESTZEIT + Z.FERTIGZEIT) / 60 as SUMGESAMTZEIT from ZEIT Z join "
                                 "BELEGUNGSART B on (B.NUMMER = Z.ZEITART) where Z.ZEITNR > 0")
                  + periodenTest(QStringLiteral("Z."), w, f) + kostenstellenTest(f, kst, w);
    if (f.Belegart > 0) {
        sql += QStringLiteral(" and Z.ZEITART = :BELEGART");
        w.insert(QStringLiteral("BELEGART"), f.Belegart);
    }
    sql += QStringLiteral(" group by B.LAUFZEITART order by B.LAUFZEITART");
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        ta_View, QStringLiteral("Statistik: Fehler beim Ermitteln der Buchungszeiten-Summen"),
        [&] { zeilen = zeilenLesen(ta_View, sql, w); }, TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    return zeilen;
}

// Stores the rows of both statistics as the caller passes them, without calculating anything
// again, so the print shows the same figures as those rows.
TErgebnis<> TLeitstandDienst::Statistik_Druckdaten(int UserNr, const QList<QVariantMap>& Betriebszustaende,
                                                   const QList<QVariantMap>& Laufzeitarten)
{
    return _Transaktion_Ausfuehren(
        ta_Exec, QStringLiteral("Problem beim Schreiben der Druckdaten der Statistik."),
        [&] {
            // The table holds one set of print data per user, so other users' data are not
            // touched. Deleting and writing share one transaction; the former set disappears only
            // when the new one is committed.
            ausfuehren(ta_Exec, QStringLiteral("delete from DRUCK_LEITSTAND_STATISTIK where USERNR = :U"),
                       {{QStringLiteral("U"), UserNr}});
            // POS starts at 1 for each kind and keeps the order of the list. Rows by run time kind
            // have neither BEZEICHNUNG nor PLANFARBE; value() then returns an empty variant, so
            // one statement serves both lists.
            const auto schreiben = [&](const char* art, const QList<QVariantMap>& zeilen) {
                int pos = 0;
                for (const QVariantMap& z : zeilen)
                    ausfuehren(ta_Exec,
                               QStringLiteral("insert into DRUCK_LEITSTAND_STATISTIK (USERNR, ART, POS, BEZEICHNUNG, "
                                              "LAUFZEITART, PLANFARBE, SUMRUESTZEIT, SUMFERTIGZEIT, SUMGESAMTZEIT) values "
                                              "(:U, :ART, :POS, :BEZ, :LA, :PF, :R, :F, :G)"),
                               {{QStringLiteral("U"), UserNr},
                                {QStringLiteral("ART"), QLatin1String(art)},
                                {QStringLiteral("POS"), ++pos},
                                {QStringLiteral("BEZ"), z.value(QStringLiteral("BEZEICHNUNG"))},
                                {QStringLiteral("LA"), z.value(QStringLiteral("LAUFZEITART"))},
                                {QStringLiteral("PF"), z.value(QStringLiteral("PLANFARBE"))},
                                {QStringLiteral("R"), z.value(QStringLiteral("SUMRUESTZEIT"))},
                                {QStringLiteral("F"), z.value(QStringLiteral("SUMFERTIGZEIT"))},
                                {QStringLiteral("G"), z.value(QStringLiteral("SUMGESAMTZEIT"))}});
            };
            schreiben("BZ", Betriebszustaende);
            schreiben("LA", Laufzeitarten);
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
}

// --- saved settings ----------------------------------------------------------------------------------------

TErgebnis<QList<TLeitstandEinstellung>> TLeitstandDienst::Einstellungen(int UserNr)
{
    QList<TLeitstandEinstellung> liste;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        ta_View, QStringLiteral("Problem beim Lesen der Filtereinstellungen."),
        [&] {
            for (const QVariantMap& z : zeilenLesen(ta_View,
                                                    QStringLiteral("select * from TMPLEITSTANDFILTER where USERNR = "
                                                                   ":UserNr order by FILTERBEZ, NUMMER"),
                                                    {{QStringLiteral("UserNr"), UserNr}})) {
                // Trimmed so that padded columns compare equal to "J" below. Anything but "J",
                // including null, reads as switched off.
                const auto text = [&](const char* n) { return z.value(QLatin1String(n)).toString().trimmed(); };
                TLeitstandEinstellung e;
                e.Nummer = z.value(QStringLiteral("NUMMER")).toInt();
                e.UserNr = UserNr;
                e.Name = text("FILTERBEZ");
                e.Sortierung = text("SORTIERUNG");
                e.Gruppe = z.value(QStringLiteral("KSTGRUPPENR")).toInt();
                e.Gruppenname = text("KSTGRUPPEBEZ");
                e.Belegart = z.value(QStringLiteral("BETRIEBSZUSTANDNR")).toInt();
                e.Laufzeitart = text("LAUFZEITART");
                e.Abfrageintervall_An = text("ABFRAGEINTERVALLABFRAGE") == QLatin1String("J");
                e.Abfrageintervall = z.value(QStringLiteral("ABFRAGEINTERVALL")).toInt();
                e.Standard = text("STANDARDFILTER") == QLatin1String("J");
                e.NurBestimmte = text("NURBESTIMMTEKST") == QLatin1String("J");
                e.Datenanzeige = text("DATENANZEIGE");
                e.TageVor = z.value(QStringLiteral("ZEITRAUMTAGEVOR")).toInt();
                e.TageNach = z.value(QStringLiteral("ZEITRAUMTAGENACH")).toInt();
                e.NurAktive = text("NURAKTIVEKST") == QLatin1String("J");
                // One further query per setting, in the same transaction as the list, so settings
                // and their work centres belong to the same read.
                for (const QVariantMap& k :
                     zeilenLesen(ta_View,
                                 QStringLiteral("select KOSTENSTNR, KOSTENSTBEZ from TMPLEITSTANDKST where FILTERNR = "
                                                ":FilterNr order by KOSTENSTNR, NUMMER"),
                                 {{QStringLiteral("FilterNr"), e.Nummer}}))
                    e.Kostenstellen.append({k.value(QStringLiteral("KOSTENSTNR")).toInt(),
                                            k.value(QStringLiteral("KOSTENSTBEZ")).toString()});
                liste << e;
            }
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    return liste;
}

// Saves a setting together with its chosen work centres in one transaction and returns its number.
// A number of 0 or less stands for a new setting; the caller has to keep the returned number, or
// the next save creates another one.
TErgebnis<int> TLeitstandDienst::Einstellung_Speichern(const TLeitstandEinstellung& e)
{
    // A copy, because e is constant and a new setting receives its number only inside the
    // transaction.
    int nummer = e.Nummer;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        ta_Exec, QStringLiteral("Es ist ein Datenbankfehler aufgetreten."),
        [&] {
            const auto jn = [](bool b) { return b ? QStringLiteral("J") : QStringLiteral("N"); };
            // The keys are named like the columns and serve both the insert and the update, so a
            // new column has to be added here and in both statements. The group name is stored as
            // null when no group is chosen.
            QVariantMap w{{QStringLiteral("USERNR"), e.UserNr},
                          {QStringLiteral("FILTERBEZ"), e.Name},
                          {QStringLiteral("SORTIERUNG"), e.Sortierung},
                          {QStringLiteral("KSTGRUPPENR"), e.Gruppe},
                          {QStringLiteral("KSTGRUPPEBEZ"), e.Gruppe > 0 ? QVariant(e.Gruppenname) : QVariant()},
                          {QStringLiteral("BETRIEBSZUSTANDNR"), e.Belegart},
                          {QStringLiteral("LAUFZEITART"), e.Laufzeitart},
                          {QStringLiteral("ABFRAGEINTERVALLABFRAGE"), jn(e.Abfrageintervall_An)},
                          {QStringLiteral("ABFRAGEINTERVALL"), e.Abfrageintervall},
                          {QStringLiteral("STANDARDFILTER"), jn(e.Standard)},
                          {QStringLiteral("NURBESTIMMTEKST"), jn(e.NurBestimmte)},
                          {QStringLiteral("DATENANZEIGE"), e.Datenanzeige},
                          {QStringLiteral("ZEITRAUMTAGEVOR"), e.TageVor},
                          {QStringLiteral("ZEITRAUMTAGENACH"), e.TageNach},
                          {QStringLiteral("NURAKTIVEKST"), jn(e.NurAktive)}};
            // The number is drawn before the insert because the work centres below refer to it. A
            // Firebird generator works outside the transaction: numbers stay unique between
            // simultaneous users, but a save that fails leaves a gap.
            if (nummer <= 0) {
                nummer = wert(ta_Exec, QStringLiteral("select gen_id(GEN_TMPLEITSTANDFILTER, 1) from RDB$DATABASE")).toInt();
                w.insert(QStringLiteral("NUMMER"), nummer);
                ausfuehren(ta_Exec,
                           QStringLiteral("insert into TMPLEITSTANDFILTER (NUMMER, USERNR, FILTERBEZ, SORTIERUNG, "
                                          "KSTGRUPPENR, KSTGRUPPEBEZ, BETRIEBSZUSTANDNR, LAUFZEITART, "
                                          "ABFRAGEINTERVALLABFRAGE, ABFRAGEINTERVALL, STANDARDFILTER, NURBESTIMMTEKST, "
                                          "DATENANZEIGE, ZEITRAUMTAGEVOR, ZEITRAUMTAGENACH, NURAKTIVEKST) values "
                                          "(:NUMMER, :USERNR, :FILTERBEZ, :SORTIERUNG, :KSTGRUPPENR, :KSTGRUPPEBEZ, "
                                          ":BETRIEBSZUSTANDNR, :LAUFZEITART, :ABFRAGEINTERVALLABFRAGE, :ABFRAGEINTERVALL, "
                                          ":STANDARDFILTER, :NURBESTIMMTEKST, :DATENANZEIGE, :ZEITRAUMTAGEVOR, "
                                          ":ZEITRAUMTAGENACH, :NURAKTIVEKST)"),
                           w);
            } else {
                // The number serves only to find the row and is not itself changed by the update.
                w.insert(QStringLiteral("OLD_NUMMER"), nummer);
                ausfuehren(ta_Exec,
                           QStringLiteral("update TMPLEITSTANDFILTER set USERNR = :USERNR, FILTERBEZ = :FILTERBEZ, "
                                          "SORTIERUNG = :SORTIERUNG, KSTGRUPPENR = :KSTGRUPPENR, KSTGRUPPEBEZ = "
                                          ":KSTGRUPPEBEZ, BETRIEBSZUSTANDNR = :BETRIEBSZUSTANDNR, LAUFZEITART = "
                                          ":LAUFZEITART, ABFRAGEINTERVALLABFRAGE = :ABFRAGEINTERVALLABFRAGE, "
                                          "ABFRAGEINTERVALL = :ABFRAGEINTERVALL, STANDARDFILTER = :STANDARDFILTER, "
                                          "NURBESTIMMTEKST = :NURBESTIMMTEKST, DATENANZEIGE = :DATENANZEIGE, "
                                          "ZEITRAUMTAGEVOR = :ZEITRAUMTAGEVOR, ZEITRAUMTAGENACH = :ZEITRAUMTAGENACH, "
                                          "NURAKTIVEKST = :NURAKTIVEKST where NUMMER = :OLD_NUMMER"),
                           w);
            }
            // the chosen work centres as they stand now
            ausfuehren(ta_Exec, QStringLiteral("delete from TMPLEITSTANDKST where FILTERNR = :F"),
                       {{QStringLiteral("F"), nummer}});
            // Runs after the delete above, so work centres removed from the selection do not
            // remain. The order of the list is not stored; Einstellungen returns them sorted by
            // number.
            for (const auto& [kst, bez] : e.Kostenstellen)
                ausfuehren(ta_Exec,
                           QStringLiteral("insert into TMPLEITSTANDKST (FILTERNR, KOSTENSTNR, KOSTENSTBEZ, AUSWAHL) values "
                                          "(:F, :K, :B, 'N')"),
                           {{QStringLiteral("F"), nummer}, {QStringLiteral("K"), kst}, {QStringLiteral("B"), bez}});
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    return nummer;
}

TErgebnis<> TLeitstandDienst::Einstellung_Loeschen(int Nummer)
{
    return _Transaktion_Ausfuehren(
        ta_Exec, QStringLiteral("Es ist ein Datenbankfehler aufgetreten."),
        [&] {
            ausfuehren(ta_Exec, QStringLiteral("delete from TMPLEITSTANDFILTER where NUMMER = :OLD_NUMMER"),
                       {{QStringLiteral("OLD_NUMMER"), Nummer}});
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
}

// Besides reading the name this serves as a check that the work centre exists: an unknown number
// is refused with a message instead of giving an empty name.
TErgebnis<QString> TLeitstandDienst::Kostenstellenname(int Kostenstelle)
{
    QVariant name;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        ta_View, QStringLiteral("Problem beim Lesen der Kostenstelle."),
        [&] {
            name = wert(ta_View, QStringLiteral("select coalesce(KOSTBEZ, '') from KOSTENST where KOSTENSTNR = :K"),
                        {{QStringLiteral("K"), Kostenstelle}});
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    // An invalid value means that no row was found. A work centre without a name does not end up
    // here, because coalesce turns its null into an empty text, which is returned as a valid
    // result.
    if (!name.isValid())
        return TErgebnis<>::Abgelehnt(QStringLiteral("Die Kostenstelle ") + QString::number(Kostenstelle)
                                      + QStringLiteral("\r\nexistiert nicht!"));
    return name.toString();
}
