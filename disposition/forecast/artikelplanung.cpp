// Planning records of articles and the forecast grid's data.
#include "disposition/forecast/artikelplanung.h"

#include <QPalette>
#include <QApplication>

#include "core/data/transaktionswaechter.h"
#include "disposition/prognose/forecast.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/text/format.h"

using namespace datenzugriff;

namespace {

// An empty database value becomes an invalid date, the sign for "no date" throughout this code; a
// time of day is dropped.
QDate planDatum(const QVariant& v) { return v.isNull() ? QDate() : v.toDateTime().date(); }
// The way back: an invalid date is written as null, a valid one as the start of its day, so a date
// survives loading and saving unchanged.
QVariant planDatumWert(const QDate& d) { return d.isValid() ? QVariant(d.startOfDay()) : QVariant(); }

// Twelve significant digits hide the rounding noise of doubles, so 0.1 + 0.2 reads 0.3, and whole
// amounts show no decimals: 5.0 reads 5. From 1e12 on the text switches to exponent form.
QString zahlText(double x) { return QString::number(x, 'g', 12); }

} // namespace

namespace artikelplanung {

// The coverage amounts are not stored with the record; the procedure ARTIKELPLANUNG_DECKUNG works
// them out for each NUMMER while the rows are read. The outer join keeps a record for which it
// returns nothing.
QList<TPlanungssatz> laden(mv::db::Transaction* t, const QString& ArtikelNr)
{
    QList<TPlanungssatz> l;
    // The guard stands before the first statement, and festschreiben comes only after the query is
    // closed; an exception in between skips the commit. The other functions here follow the same
    // pattern.
    TransaktionsWaechter ta(gebunden(t), TransaktionsBeginn::Neu);
    auto q = abfrage(t,
                     QStringLiteral("select P.NUMMER, P.ARTIKELNR, P.PLANBEDARF, P.GELIEFERT, P.RESTBEDARF, P.TERMIN, "
                                    "P.ERLEDIGT, d.RDECKUNGSMENGE_LAGERBESTAND, d.RDECKUNGSMENGE_LAGERAUFTRAEGE, "
                                    "d.RDECKUNGSMENGE_GESAMT, d.RUNGEDECKTE_MENGE from ARTIKELPLANUNG P left outer "
                                    "join ARTIKELPLANUNG_DECKUNG(P.NUMMER) D on (1 = 1) where (P.ARTIKELNR = "
                                    ":cArtikelNr) order by P.TERMIN, P.NUMMER"),
                     {{QStringLiteral("cArtikelNr"), ArtikelNr}});
    for (q->open(); !q->eof(); q->next()) {
        // Fields are found by name, so the select list may be reordered here. The reference return
        // type avoids copying the field.
        auto f = [&q](const char* n) -> auto& { return q->fieldByName(QLatin1String(n)); };
        TPlanungssatz s;
        s.Nummer = f("NUMMER").asInteger();
        s.ArtikelNr = f("ARTIKELNR").asString().trimmed();
        s.Planbedarf = f("PLANBEDARF").asDouble();
        s.Geliefert = f("GELIEFERT").asDouble();
        s.Restbedarf = f("RESTBEDARF").asDouble();
        s.Termin = planDatum(f("TERMIN").value());
        // Trimmed because the flag is compared with exactly "J" later, and padding from a
        // fixed-width column would make that fail.
        s.Erledigt = f("ERLEDIGT").asString().trimmed();
        s.DeckungLager = f("RDECKUNGSMENGE_LAGERBESTAND").asDouble();
        s.DeckungAuftraege = f("RDECKUNGSMENGE_LAGERAUFTRAEGE").asDouble();
        s.DeckungGesamt = f("RDECKUNGSMENGE_GESAMT").asDouble();
        s.Ungedeckt = f("RUNGEDECKTE_MENGE").asDouble();
        l << s;
    }
    q->close();
    ta.festschreiben();
    return l;
}

// Only fetches a number and fills in defaults: today's date, not done. Nothing is inserted; the
// record reaches the table when it is passed to speichern, and a number that is never saved leaves
// no row.
TPlanungssatz neu(mv::db::Transaction* t, const QString& ArtikelNr)
{
    TPlanungssatz s;
    TransaktionsWaechter ta(gebunden(t), TransaktionsBeginn::Neu);
    s.Nummer = wert(t, QStringLiteral("select NEXT_ID from ARTIKELPLANUNG_NEXTNUMMER")).toInt();
    ta.festschreiben();
    s.ArtikelNr = ArtikelNr;
    s.Termin = QDate::currentDate();
    s.Erledigt = QStringLiteral("N");
    return s;
}

void speichern(mv::db::Transaction* t, const TPlanungssatz& Satz)
{
    TransaktionsWaechter ta(gebunden(t), TransaktionsBeginn::Neu);
    // NUMMER decides: a known number is overwritten, a new one inserted, so this serves both
    // records from neu and those from laden. RESTBEDARF and the coverage are not written back. Any
    // Erledigt other than "J", an empty one included, is stored as "N".
    ausfuehren(t,
               QStringLiteral("update or insert into ARTIKELPLANUNG (NUMMER, ARTIKELNR, PLANBEDARF, GELIEFERT, TERMIN, "
                              "ERLEDIGT) values (:NUMMER, :ARTIKELNR, :PLANBEDARF, :GELIEFERT, :TERMIN, :ERLEDIGT) "
                              "matching (NUMMER)"),
               {{QStringLiteral("NUMMER"), Satz.Nummer},
                {QStringLiteral("ARTIKELNR"), Satz.ArtikelNr},
                {QStringLiteral("PLANBEDARF"), Satz.Planbedarf},
                {QStringLiteral("GELIEFERT"), Satz.Geliefert},
                {QStringLiteral("TERMIN"), planDatumWert(Satz.Termin)},
                {QStringLiteral("ERLEDIGT"), Satz.Erledigt == QLatin1String("J") ? QStringLiteral("J") : QStringLiteral("N")}});
    ta.festschreiben();
}

// A number that does not exist deletes nothing and is not reported.
void loeschen(mv::db::Transaction* t, int Nummer)
{
    TransaktionsWaechter ta(gebunden(t), TransaktionsBeginn::Neu);
    ausfuehren(t, QStringLiteral("delete from ARTIKELPLANUNG where NUMMER = :OLD_NUMMER"),
               {{QStringLiteral("OLD_NUMMER"), Nummer}});
    ta.festschreiben();
}

// Returns how many records went. Those numbered 0 or below stay.
int alleLoeschen(mv::db::Transaction* t, const QString& ArtikelNr)
{
    TransaktionsWaechter ta(gebunden(t), TransaktionsBeginn::Neu);
    const int n = ausfuehren(t,
                             QStringLiteral("delete from ARTIKELPLANUNG ap where (ap.NUMMER > 0) and (ap.ARTIKELNR = "
                                            ":cArtikelNr)"),
                             {{QStringLiteral("cArtikelNr"), ArtikelNr}});
    ta.festschreiben();
    return n;
}

// Done records count as well. Without records, or if none has a date, max gives null and the
// result is an invalid date, which callers must test.
QDate maxBedarfstermin(mv::db::Transaction* t, const QString& ArtikelNr)
{
    TransaktionsWaechter ta(gebunden(t), TransaktionsBeginn::Neu);
    const QVariant v = wert(t,
                            QStringLiteral("select max(P.TERMIN) as MAX_BEDARFSTERMIN from ARTIKELPLANUNG P where "
                                           "(P.ARTIKELNR = :cArtikelNr)"),
                            {{QStringLiteral("cArtikelNr"), ArtikelNr}});
    ta.festschreiben();
    return planDatum(v);
}

QList<TLagerauftragZeile> lagerauftraege(mv::db::Transaction* t, const QString& ArtikelNr)
{
    QList<TLagerauftragZeile> l;
    // Runs in a guard of its own that is finished before the one below begins.
    const QDate bis = maxBedarfstermin(t, ArtikelNr);
    // Without a dated demand there is no limit to compare with, so the list stays empty, even if
    // the article has undated stock orders.
    if (!bis.isValid())
        return l;
    TransaktionsWaechter ta(gebunden(t), TransaktionsBeginn::Neu);
    // Lists undelivered stock orders that can still serve the demand. The limit is the end of the
    // last demand day, so an order due at 14:00 that day counts; undated orders count too. Missing
    // amounts are taken as 0: 10 ordered and nothing delivered yet leaves 10 open.
    auto q = abfrage(t,
                     QStringLiteral("select ap.AUFTRAGNR, ap.AUFPOS, coalesce(ap.BMENGE, 0.0) as BESTELLMENGE, "
                                    "coalesce(ap.LIEFMENGE, 0.0) as LIEFERMENGE, (coalesce(ap.BMENGE, 0.0) - "
                                    "coalesce(ap.LIEFMENGE, 0.0)) as OFFENE_MENGE, ap.TERMIN from AUFPOS ap left outer "
                                    "join AUFSTAMM a on (a.AUFTRAGNR = ap.AUFTRAGNR) where (ap.ARTIKELNR = :cArtikelNr) "
                                    "and (a.AUFTRAGTYP = :cAuftragtyp) and (ap.LIEFERKZ = 'N') and (ap.PREISART = 'A') "
                                    "and ((ap.TERMIN <= :dMaxBedarfstermin) or (ap.TERMIN is null))"),
                     {{QStringLiteral("cArtikelNr"), ArtikelNr},
                      {QStringLiteral("cAuftragtyp"), QStringLiteral("Lagerauftrag")},
                      {QStringLiteral("dMaxBedarfstermin"), bis.endOfDay()}});
    for (q->open(); !q->eof(); q->next()) {
        TLagerauftragZeile z;
        // Fields are read by position here, so these lines must follow the order of the select
        // list.
        z.AuftragNr = q->field(0).asInteger();
        z.AufPos = q->field(1).asInteger();
        z.Bestellmenge = q->field(2).asDouble();
        z.Liefermenge = q->field(3).asDouble();
        z.OffeneMenge = q->field(4).asDouble();
        z.Termin = planDatum(q->field(5).value());
        l << z;
    }
    q->close();
    ta.festschreiben();
    return l;
}

// With a remaining demand of 10: coverage 0 gives red, 4 yellow, exactly 10 green. An invalid
// colour means no colour of its own; done records get it whatever their coverage, and so does
// coverage above the demand, such as 12.
QColor planungsfarbe(const TPlanungssatz& Satz)
{
    if (Satz.Erledigt == QLatin1String("J"))
        return {};
    if (Satz.DeckungGesamt == 0)
        return QColor(255, 196, 196);
    if (Satz.DeckungGesamt > 0 && Satz.Restbedarf - Satz.DeckungGesamt > 0)
        return QColor(255, 255, 187);
    if (Satz.DeckungGesamt > 0 && Satz.Restbedarf - Satz.DeckungGesamt == 0)
        return QColor(204, 255, 204);
    return {};
}

// --- the forecast grid --------------------------------------------------------------------

QList<TForeCastDatensatz> forecastLaden(mv::db::Transaction* t, const QString& Filter)
{
    // The statement is put together from pieces, so each must end with a blank.
    QString sql = QStringLiteral(
        "select ap.NUMMER, ap.ARTIKELNR, ap.PLANBEDARF, ap.GELIEFERT, ap.RESTBEDARF, ap.TERMIN, a.LOSGROESSE, "
        "ad.RDECKUNGSMENGE_GESAMT from ARTIKELPLANUNG ap left outer join ARTIKEL a on (a.ARTIKELNR = ap.ARTIKELNR) "
        "left outer join ARTIKELPLANUNG_DECKUNG(ap.NUMMER) ad on 1 = 1 where ap.NUMMER > 0 ");
    QVariantMap werte;
    // A filter of blanks counts as none and loads all articles. Otherwise the whole number must
    // match, and it is bound as a parameter, not written into the text.
    if (!Filter.trimmed().isEmpty()) {
        sql += QStringLiteral("and ap.ARTIKELNR = :FILTER ");
        werte.insert(QStringLiteral("FILTER"), Filter);
    }
    // Article first is required: modellAufbauen starts a new article whenever the number changes,
    // and scattered rows would add the same article several times.
    sql += QStringLiteral("order by ap.ARTIKELNR, ap.TERMIN, ap.NUMMER");
    QList<TForeCastDatensatz> l;
    TransaktionsWaechter ta(gebunden(t), TransaktionsBeginn::Neu);
    auto q = abfrage(t, sql, werte);
    for (q->open(); !q->eof(); q->next()) {
        TForeCastDatensatz d;
        d.Nummer = q->field(0).asInteger();
        d.ArtikelNr = q->field(1).asString().trimmed();
        d.Bedarf = q->field(2).asDouble();
        d.Geliefert = q->field(3).asDouble();
        d.Restbedarf = q->field(4).asDouble();
        // For a missing date, day, month and year all become 0.
        const QDate termin = planDatum(q->field(5).value());
        d.Tag = termin.day();
        d.Monat = termin.month();
        d.Jahr = termin.year();
        d.Losgroesse = q->field(6).asDouble();
        d.Deckung = q->field(7).asDouble();
        d.Farbe = deckungsfarbe(d.Restbedarf, d.Deckung);
        l << d;
    }
    q->close();
    ta.festschreiben();
    return l;
}

// For a remaining demand of 10, coverage 0 gives red, 4 yellow, 10 or 12 green. Coverage is tested
// first, so a demand of 0 without coverage is red as well. Unlike planungsfarbe, this always
// returns a valid colour.
QColor deckungsfarbe(double Restbedarf, double Deckung)
{
    if (Deckung <= 0)
        return QColor(255, 196, 196);
    if (Deckung < Restbedarf)
        return QColor(255, 255, 187);
    return QColor(204, 255, 204);
}

// Expects Daten grouped by article, as forecastLaden returns it. Months go in first, then articles
// with their blocks; Anordnen and Active follow once everything is there.
void modellAufbauen(TForeCast& Modell, const QList<TForeCastDatensatz>& Daten, int Monate, const QDate& Start)
{
    // Counting starts on the first of the month, so adding months never meets a day that a shorter
    // month lacks. A start of 2027-11-15 with three months gives 11/2027, 12/2027 and 1/2028.
    QDate monat(Start.year(), Start.month(), 1);
    for (int i = 0; i < Monate; ++i) {
        Modell.Kalender_Hinzufuegen(monat.month(), monat.year());
        monat = monat.addMonths(1);
    }
    TForeCastArtikel* artikel = nullptr;
    QString vorher;
    // An empty article number equals the empty vorher, so the comparison alone would miss it on
    // the first record and leave artikel null for Block_Hinzufuegen.
    bool erste = true;
    for (const TForeCastDatensatz& d : Daten) {
        if (erste || d.ArtikelNr != vorher) {
            // The article takes the number of its first record, and the lot size is shown rounded
            // to a whole number: 12.5 becomes 13.
            artikel = Modell.Artikel_Hinzufuegen(d.ArtikelNr, d.Nummer, QString::number(qRound64(d.Losgroesse)));
            vorher = d.ArtikelNr;
            erste = false;
        }
        TForeCastZeile z;
        z.Tag = d.Tag;
        z.Monat = d.Monat;
        z.Jahr = d.Jahr;
        z.Bedarf = zahlText(d.Bedarf);
        z.Geliefert = zahlText(d.Geliefert);
        z.RestBedarf = zahlText(d.Restbedarf);
        // Each block keeps the number of its own record, the key by which planbedarfSpeichern
        // changes a demand.
        z.Id = d.Nummer;
        z.Farbe = d.Farbe;
        Modell.Block_Hinzufuegen(artikel, z);
    }
    Modell.Anordnen();
    Modell.Active = true;
}

// False means only that the text is not a number; nothing is written then. An empty article number
// gives true without a write, and so does an article that does not exist, as the count of changed
// rows is not looked at.
bool losgroesseSpeichern(mv::db::Transaction* t, const QString& ArtikelNr, const QString& Text)
{
    if (ArtikelNr.trimmed().isEmpty())
        return true;
    // Within this function the name hides the query function wert used further up.
    double wert = 0;
    if (!mv::text::tryStrToFloat(Text, wert))
        return false;
    TransaktionsWaechter ta(gebunden(t), TransaktionsBeginn::Neu);
    ausfuehren(t, QStringLiteral("update ARTIKEL a set a.LOSGROESSE = :LOSGROESSE where (a.ARTIKELNR = :ARTIKELNR)"),
               {{QStringLiteral("LOSGROESSE"), wert}, {QStringLiteral("ARTIKELNR"), ArtikelNr}});
    ta.festschreiben();
    return true;
}

// Changes this one column and leaves the rest of the record alone, whereas speichern writes the
// whole record. An unknown number changes nothing.
void planbedarfSpeichern(mv::db::Transaction* t, int Nummer, double Planbedarf)
{
    TransaktionsWaechter ta(gebunden(t), TransaktionsBeginn::Neu);
    ausfuehren(t, QStringLiteral("update ARTIKELPLANUNG ap set ap.PLANBEDARF = :PLANBEDARF where (ap.NUMMER = :NUMMER)"),
               {{QStringLiteral("PLANBEDARF"), Planbedarf}, {QStringLiteral("NUMMER"), Nummer}});
    ta.festschreiben();
}

// Empties the planning of all articles, not just the filtered one, with the same limit NUMMER > 0
// that forecastLaden reads by, and returns the number of deleted records.
int forecastLoeschen(mv::db::Transaction* t)
{
    TransaktionsWaechter ta(gebunden(t), TransaktionsBeginn::Neu);
    const int n = ausfuehren(t, QStringLiteral("delete from ARTIKELPLANUNG ap where (ap.NUMMER > 0)"));
    ta.festschreiben();
    return n;
}

} // namespace artikelplanung
