// The dunning run: search, dunning letters, overdue list and booking.
#include "invoicing/daten/mahnwesen.h"

#include "core/data/aenderungen.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/util/runden.h"
#include "invoicing/daten/listenabfrage.h"
#include "invoicing/daten/rechenregeln.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;
using rechnung_intern::listeAntwort;

namespace {

// Finds the invoices to dun, fills the rows for the two reports and books the new levels. Suchen
// has Sql build the statement and reads it through listeAntwort on ta_View. Its rows can go to
// Mahnungen_Schreiben or Verzugsliste_Schreiben, which share zwischentabelle and replace one
// user's rows in MAHNUNGEN. Mahnungen_Verbuchen takes just invoice numbers and reads each level
// afresh before raising it in RECHKOPF. Writing letters books nothing, so letter and booking show
// the same level only if RECHKOPF keeps its level between the two calls.
const QDate kMahnUntergrenze(1900, 1, 1);

// A dunning date up to and including 01.01.1900 counts as none; 02.01.1900 is the first one kept.
// Code working on a TMahnZeile from Suchen therefore needs to test only isValid.
QDate mahnTag(const QDate& d)
{
    return d.isValid() && d > kMahnUntergrenze ? d : QDate();
}

// An invalid date is bound as an empty value, a valid one as midnight of its day.
QVariant datumOderNull(const QDate& d)
{
    return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant();
}

} // namespace

QDate TMahnZeile::LetztesMahndatum() const
{
    // The search goes from the highest level down, so the date of level 3 wins even where a lower
    // level carries a later date.
    if (MAHNDATUM3.isValid())
        return MAHNDATUM3;
    if (MAHNDATUM2.isValid())
        return MAHNDATUM2;
    return MAHNDATUM1;
}

TMahnwesen::TMahnwesen(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("TMahnwesen"));
    // Reading and writing have a transaction each: Suchen uses ta_View, while zwischentabelle and
    // Mahnungen_Verbuchen use ta_Exec.
    ta_View = neueTransaktion(this, QStringLiteral("ta_View"));
    ta_Exec = neueTransaktion(this, QStringLiteral("ta_Exec"));
}

TMahnwesen::~TMahnwesen() = default;

// Text and Werte belong together. Werte is emptied first and then gets the parameters the chosen
// text names, so K1 to K3 are bound only for NeueMahnungen and KUNDENNR only with a customer
// number. A new condition needs its value bound in the same branch.
QString TMahnwesen::Sql(const TMahnFilter& Filter, QVariantMap& Werte) const
{
    Werte.clear();
    QStringList s;
    // payments and discounts of each invoice come from the payment sums of
    // the invoice, one row per invoice
    if (Filter.Art == TMahnListe::NeueMahnungen) {
        // GET_MAHNDATUM supplies the date compared with the reference date here, not ZIELDATUM,
        // and its inner join drops invoices for which it returns no row. The left join on (1 = 1)
        // keeps an invoice for which ZAHLUNG_GET_SUMMEN returns none.
        s << QStringLiteral("select R.*, W.KZ as WAEHRKZ, S.RSUMMEZAHLUNG, S.RSUMMESKONTO")
          << QStringLiteral("from RECHKOPF R")
          << QStringLiteral("  join GET_MAHNDATUM(:K1, :K2, :K3) M on (M.RECHNR = R.RECHNR)")
          << QStringLiteral("  left join WAEHRUNG W on (R.WAEHRUNGNR = W.NUMMER)")
          << QStringLiteral("  left join ZAHLUNG_GET_SUMMEN(R.RECHNR) S on (1 = 1)")
          << QStringLiteral("where")
          << QStringLiteral("  (coalesce(R.STORNO, 'N') <> 'J')")
          << QStringLiteral("  and (cast(M.MAHNDATUM as date) <= :STICHTAG)");
        Werte[QStringLiteral("K1")] = _dataGlobal ? _dataGlobal->KARENZTAGEMAHNUNG1 : 0;
        Werte[QStringLiteral("K2")] = _dataGlobal ? _dataGlobal->KARENZTAGEMAHNUNG2 : 0;
        Werte[QStringLiteral("K3")] = _dataGlobal ? _dataGlobal->KARENZTAGEMAHNUNG3 : 0;
    } else {
        // These two lists go by the due date alone, without grace days. The cast drops the time of
        // day, so an invoice due on the reference date itself is included. One without ZIELDATUM
        // fails the comparison and is left out.
        s << QStringLiteral("select R.*, W.KZ as WAEHRKZ, S.RSUMMEZAHLUNG, S.RSUMMESKONTO")
          << QStringLiteral("from RECHKOPF R")
          << QStringLiteral("  left join WAEHRUNG W on (R.WAEHRUNGNR = W.NUMMER)")
          << QStringLiteral("  left join ZAHLUNG_GET_SUMMEN(R.RECHNR) S on (1 = 1)")
          << QStringLiteral("where")
          << QStringLiteral("  (R.ERLEDIGT = 'N')")
          << QStringLiteral("  and (coalesce(R.STORNO, 'N') <> 'J')")
          // only real invoices are dunned: no template, pro-forma,
          // correction or internal invoice
          << QStringLiteral("  and (R.RECHGUTKZ = 'R')")
          << QStringLiteral("  and (cast(R.ZIELDATUM as date) <= :STICHTAG)");
        if (Filter.Art == TMahnListe::NurDritteMahnungen)
            s << QStringLiteral("  and (R.MAHNSTUFE = 3)");
    }
    // Suchen falls back to today in the same way. Both must stay alike, or the selection and the
    // late days would refer to different days.
    Werte[QStringLiteral("STICHTAG")] = Filter.Stichtag.isValid() ? Filter.Stichtag : QDate::currentDate();
    const QString kunde = Filter.KundenNr.trimmed();
    if (!kunde.isEmpty()) {
        s << QStringLiteral("  and (R.KUNDENNR = :KUNDENNR)");
        Werte[QStringLiteral("KUNDENNR")] = kunde;
    }
    // The value of TMahnSortierung is the index into this list, so both must keep the same order:
    // Faelligkeit is 1 and picks R.ZIELDATUM. A column name cannot be a bound parameter, which is
    // why it comes from fixed texts.
    static const char* const spalten[] = {"R.KUNDENNR", "R.ZIELDATUM",   "R.NAME",     "R.RECHNR",
                                          "R.DRUCKDATUM", "R.NETTOSUMME", "R.MAHNSTUFE"};
    const int i = static_cast<int>(Filter.Sortierung);
    // A sort value outside 0 to 6 falls back to index 1, the due date.
    const QString spalte = QLatin1String(spalten[i >= 0 && i <= 6 ? i : 1]);
    // RECHNR as second key gives invoices with an equal sort value a fixed order.
    s << QStringLiteral("order by ") + spalte + (Filter.Absteigend ? QStringLiteral(" desc") : QStringLiteral(" asc"))
             + QStringLiteral(", R.RECHNR");
    return s.join(QLatin1Char('\n'));
}

TErgebnis<QList<TMahnZeile>> TMahnwesen::Suchen(const TMahnFilter& Filter)
{
    // Without the data module the rate is 0, and so is the interest.
    const double zins = _dataGlobal ? _dataGlobal->VERZUGSZINSEN : 0;
    const QDate stichtag = Filter.Stichtag.isValid() ? Filter.Stichtag : QDate::currentDate();
    // a customer number is at most five characters: a longer text names none
    if (Filter.KundenNr.trimmed().size() > 5)
        return QList<TMahnZeile>();
    QVariantMap werte;
    const QString sql = Sql(Filter, werte);
    // a statement the SQL display declined reads nothing and tells nothing
    return listeAntwort<TMahnZeile>(
        ta_View, sql, werte, SqlAnzeige,
        [&](mv::db::Query& q) {
            TMahnZeile z;
            z.RECHNR = q.fieldByName(QStringLiteral("RECHNR")).asInteger();
            z.KUNDENNR = q.fieldByName(QStringLiteral("KUNDENNR")).asString();
            z.NAME = q.fieldByName(QStringLiteral("NAME")).asString();
            z.DRUCKDATUM = q.fieldByName(QStringLiteral("DRUCKDATUM")).asDateTime();
            z.GESAMT = q.fieldByName(QStringLiteral("GESAMT")).asDouble();
            z.NETTOSUMME = q.fieldByName(QStringLiteral("NETTOSUMME")).asDouble();
            z.MWST = q.fieldByName(QStringLiteral("MWST")).asDouble();
            // Each sum is rounded before the addition: 10.004 and 5.004 give 10.00 + 5.00 = 15.00,
            // while rounding their total of 15.008 would give 15.01.
            z.ZAHLUNG = _Runden(2, q.fieldByName(QStringLiteral("RSUMMEZAHLUNG")).asDouble())
                        + _Runden(2, q.fieldByName(QStringLiteral("RSUMMESKONTO")).asDouble());
            z.ZIELDATUM = q.fieldByName(QStringLiteral("ZIELDATUM")).asDate();
            z.MAHNSTUFE = q.fieldByName(QStringLiteral("MAHNSTUFE")).asInteger();
            z.MAHNDATUM1 = mahnTag(q.fieldByName(QStringLiteral("MAHNDATUM1")).asDate());
            z.MAHNDATUM2 = mahnTag(q.fieldByName(QStringLiteral("MAHNDATUM2")).asDate());
            z.MAHNDATUM3 = mahnTag(q.fieldByName(QStringLiteral("MAHNDATUM3")).asDate());
            z.WAEHRUNGNR = q.fieldByName(QStringLiteral("WAEHRUNGNR")).asInteger();
            z.WAEHRKZ = q.fieldByName(QStringLiteral("WAEHRKZ")).asString();
            // An overpaid invoice gets a negative open amount, which carries over into the
            // interest.
            z.Offen = z.GESAMT - z.ZAHLUNG;
            if (z.ZIELDATUM.isValid()) {
                z.MitVerzug = true;
                z.VerzugsTage = z.ZIELDATUM.daysTo(stichtag);
                // Simple interest with the rate in percent and a year of 360 days: 36 days on
                // 1000.00 at 5 percent give 36 * 1000 * 5 / 100 / 360 = 5.00. The result is not
                // rounded. zwischentabelle repeats the formula, so a change belongs in both
                // places.
                z.VerzugsZinsen = z.VerzugsTage * z.Offen * zins / 100.0 / 360.0;
            }
            return z;
        },
        [](const std::exception& e) {
            return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Ermitteln der fälligen Rechnungen.\r\n") + fehlerText(e));
        });
}

// 0 and below give 1, 1 gives 2, and 2 and above give 3. Mahnungen_Verbuchen makes a column name
// from the result, so it must stay within 1 to 3.
int TMahnwesen::Neue_Mahnstufe(int Stufe)
{
    if (Stufe <= 0)
        return 1;
    return Stufe >= 2 ? 3 : Stufe + 1;
}

// The grace days are filled in even if the invoice has no usable due date; Faellig and Gemahnt
// then stay invalid. Without the data module the defaults remain.
TMahnStatus TMahnwesen::Status(const TMahnZeile& Zeile) const
{
    TMahnStatus s;
    if (!_dataGlobal)
        return s;
    s.Karenztage[0] = _dataGlobal->KARENZTAGEMAHNUNG1;
    s.Karenztage[1] = _dataGlobal->KARENZTAGEMAHNUNG2;
    s.Karenztage[2] = _dataGlobal->KARENZTAGEMAHNUNG3;
    if (!Zeile.ZIELDATUM.isValid() || Zeile.ZIELDATUM <= kMahnUntergrenze)
        return s;
    // Each period counts from ZIELDATUM, not from the level before: due on 1 March with 10, 20 and
    // 30 days gives 11, 21 and 31 March.
    for (int i = 0; i < 3; ++i)
        s.Faellig[i] = Zeile.ZIELDATUM.addDays(s.Karenztage[i]);
    s.Gemahnt[0] = Zeile.MAHNDATUM1;
    s.Gemahnt[1] = Zeile.MAHNDATUM2;
    s.Gemahnt[2] = Zeile.MAHNDATUM3;
    return s;
}

TErgebnis<> TMahnwesen::Mahnungen_Schreiben(const QList<TMahnZeile>& Zeilen, int UserNr, const QDate& Heute)
{
    return zwischentabelle(Zeilen, UserNr, Heute, true);
}

TErgebnis<> TMahnwesen::Verzugsliste_Schreiben(const QList<TMahnZeile>& Zeilen, int UserNr, const QDate& Heute)
{
    return zwischentabelle(Zeilen, UserNr, Heute, false);
}

// Briefe decides the level and the date columns. Letters get the raised level with MAHNDATUM1 and
// MAHNDATUM2, leaving MAHNDATUM empty; the overdue list gets the stored level with the latest date
// in MAHNDATUM, leaving the other two empty.
TErgebnis<> TMahnwesen::zwischentabelle(const QList<TMahnZeile>& Zeilen, int UserNr, const QDate& Heute, bool Briefe)
{
    const double zins = _dataGlobal ? _dataGlobal->VERZUGSZINSEN : 0;
    QString defKz;
    int aktuell = 0;
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        // The code of the default currency stands in for rows whose own WAEHRKZ is empty.
        if (_dataGlobal && _dataGlobal->DEFWAEHRUNGNR > 0)
            defKz = wert(ta_Exec, QStringLiteral("select KZ from WAEHRUNG where NUMMER = :N"),
                         {{QStringLiteral("N"), _dataGlobal->DEFWAEHRUNGNR}})
                        .toString();
        // Other users' rows stay untouched. With empty Zeilen the call just clears this user's
        // rows.
        ausfuehren(ta_Exec, QStringLiteral("delete from MAHNUNGEN m where m.USERNR = :U"), {{QStringLiteral("U"), UserNr}});
        for (const TMahnZeile& z : Zeilen) {
            // Kept for the error answer. It is 0 until the first row, so a failure in the delete
            // names no invoice.
            aktuell = z.RECHNR;
            auto n = prozedur(ta_Exec, QStringLiteral("MAHNUNGEN_NEXTNUMMER"));
            n->execProc();
            const int satz = n->paramByName(QStringLiteral("NEXT_ID")).asInteger();
            // Counted anew up to Heute, because VerzugsTage refers to the reference date of the
            // search. Due on 1 March, searched for 31 March and written on 5 April, an invoice
            // gets 35 days here instead of 30.
            const double tage = z.ZIELDATUM.isValid() ? z.ZIELDATUM.daysTo(Heute) : 0;
            QVariantMap w{
                {QStringLiteral("SATZNUMMER"), satz},
                {QStringLiteral("USERNR"), UserNr},
                {QStringLiteral("KUNDENNR"), z.KUNDENNR},
                {QStringLiteral("KUNDENAME"), z.NAME},
                {QStringLiteral("RECHNR"), z.RECHNR},
                {QStringLiteral("GESAMT"), z.GESAMT},
                {QStringLiteral("NETTO"), z.NETTOSUMME},
                {QStringLiteral("MWST"), z.MWST},
                {QStringLiteral("RECHDATUM"), z.DRUCKDATUM.isValid() ? QVariant(z.DRUCKDATUM) : QVariant()},
                {QStringLiteral("ZIELDATUM"), datumOderNull(z.ZIELDATUM)},
                {QStringLiteral("ZAHLUNG"), z.ZAHLUNG},
                {QStringLiteral("MAHNSTUFE"), Briefe ? Neue_Mahnstufe(z.MAHNSTUFE) : z.MAHNSTUFE},
                {QStringLiteral("MAHNDATUM"), Briefe ? QVariant() : datumOderNull(z.LetztesMahndatum())},
                {QStringLiteral("MAHNDATUM1"), Briefe ? datumOderNull(z.MAHNDATUM1) : QVariant()},
                {QStringLiteral("MAHNDATUM2"), Briefe ? datumOderNull(z.MAHNDATUM2) : QVariant()},
                {QStringLiteral("VERZUGSTAGE"), tage},
                {QStringLiteral("VERZUGSZINSEN"), (z.GESAMT - z.ZAHLUNG) * tage * zins / 100.0 / 360.0},
                {QStringLiteral("WAEHRUNGNR"), z.WAEHRUNGNR > 0 ? QVariant(z.WAEHRUNGNR) : QVariant()},
                {QStringLiteral("WAEHRKZ"), z.WAEHRKZ.isEmpty() ? defKz : z.WAEHRKZ},
            };
            ausfuehren(ta_Exec,
                       QStringLiteral("insert into MAHNUNGEN (SATZNUMMER, USERNR, KUNDENNR, KUNDENAME, RECHNR, GESAMT, "
                                      "NETTO, MWST, RECHDATUM, ZIELDATUM, ZAHLUNG, MAHNSTUFE, MAHNDATUM, MAHNDATUM1, "
                                      "MAHNDATUM2, VERZUGSTAGE, VERZUGSZINSEN, WAEHRUNGNR, WAEHRKZ, ERLEDIGT) values "
                                      "(:SATZNUMMER, :USERNR, :KUNDENNR, :KUNDENAME, :RECHNR, :GESAMT, :NETTO, :MWST, "
                                      ":RECHDATUM, :ZIELDATUM, :ZAHLUNG, :MAHNSTUFE, :MAHNDATUM, :MAHNDATUM1, "
                                      ":MAHNDATUM2, :VERZUGSTAGE, :VERZUGSZINSEN, :WAEHRUNGNR, :WAEHRKZ, null)"),
                       w);
        }
        ta.festschreiben();
        return {};
    } catch (const std::exception& e) {
        // the invoice it stopped at, then the database's text
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Erstellen der Zwischentabelle."),
                                   (aktuell > 0 ? QString::number(aktuell) + QStringLiteral("\r\n") : QString())
                                       + fehlerText(e));
    }
}

TErgebnis<int> TMahnwesen::Mahnungen_Verbuchen(const QList<int>& RechNummern, const QDate& Heute)
{
    int gebucht = 0;
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        // The level is read inside the same transaction, so a number listed twice rises twice,
        // from 0 to 1 to 2, and counts as two bookings.
        for (int nr : RechNummern) {
            const QVariant stufe = wert(ta_Exec, QStringLiteral("select coalesce(MAHNSTUFE, 0) from RECHKOPF where RECHNR = :NR"),
                                        {{QStringLiteral("NR"), nr}});
            // coalesce already turns an empty level into 0, so an invalid value here stands for a
            // number without an invoice. It is passed over and not counted.
            if (!stufe.isValid())
                continue;
            const int neu = Neue_Mahnstufe(stufe.toInt());
            // The column name has to be put into the text, as it cannot be bound; neu limits it to
            // MAHNDATUM1 to MAHNDATUM3. An invoice already at level 3 stays there and has
            // MAHNDATUM3 overwritten.
            const QString feld = QStringLiteral("MAHNDATUM") + QString::number(neu);
            ausfuehren(ta_Exec,
                       QStringLiteral("update RECHKOPF set MAHNSTUFE = :STUFE, %1 = :HEUTE where RECHNR = :NR").arg(feld),
                       {{QStringLiteral("STUFE"), neu},
                        {QStringLiteral("HEUTE"), QDateTime(Heute, QTime(0, 0))},
                        {QStringLiteral("NR"), nr}});
            // the invoice's windows and lists read its level after the commit
            ta.melden(aenderung::Rechnung{nr});
            ++gebucht;
        }
        ta.festschreiben();
        return gebucht;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Verbuchen der Mahnungen."), e);
    }
}
