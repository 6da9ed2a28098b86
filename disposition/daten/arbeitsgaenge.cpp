// Reservations, requisitions and operations of a node: the rows the node
// rules and the disposition forms decide on, and the operation editor.
#include <QDateTime>

#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/util/datum.h"
#include "disposition/daten/datadisposition.h"
#include "disposition/daten/intern.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/vcl/messages.h"

using namespace datenzugriff;
using namespace dispo;

// --- reservations ---------------------------------------------------------------------------

bool T_dataDisposition::_Reservierung_Anlegen(const QString& Reservierungsart, const QString& TeileNr,
                                              const QDate& Termin, double Menge, int TeileID, int AuftragNr,
                                              int AufPos, const QString& Benutzer)
{
    // A std::exception from the write is reduced to false, so the caller learns that it failed but
    // not why. The new row starts open (ERLEDIGT 'N'), belongs to an order of kind 'K' and carries
    // today's date beside the required date in TERMIN.
    try {
        festSchreiben(ta_Schreiben,
                  QStringLiteral("insert into LAGERRES (TEILEART, TEILENR, OBERAUFNR, OBERAUFPOS, OBERAUFART, TEILEID, "
                                 "RESERVIERUNGSMENGE, BENUTZER, DATUM, ERLEDIGT, TERMIN) values (:TEILEART, :TEILENR, "
                                 ":OBERAUFNR, :OBERAUFPOS, 'K', :TEILEID, :MENGE, :BENUTZER, :DATUM, 'N', :TERMIN)"),
                  {{QStringLiteral("TEILEART"), Reservierungsart},
                   {QStringLiteral("TEILENR"), TeileNr},
                   {QStringLiteral("OBERAUFNR"), AuftragNr},
                   {QStringLiteral("OBERAUFPOS"), AufPos},
                   {QStringLiteral("TEILEID"), TeileID},
                   {QStringLiteral("MENGE"), Menge},
                   {QStringLiteral("BENUTZER"), Benutzer},
                   {QStringLiteral("DATUM"), datumWert(QDate::currentDate())},
                   {QStringLiteral("TERMIN"), datumWert(Termin)}});
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool T_dataDisposition::_Reservierung_Aendern(int Reservierungsnummer, const QDate& Termin, double Menge)
{
    // The row is picked by its own NUMMER, not by the part, so other reservations of the same part
    // keep their quantity and date.
    try {
        festSchreiben(ta_Schreiben,
                  QStringLiteral("update LAGERRES set RESERVIERUNGSMENGE = :MENGE, TERMIN = :TERMIN where NUMMER = :NR"),
                  {{QStringLiteral("MENGE"), Menge},
                   {QStringLiteral("TERMIN"), datumWert(Termin)},
                   {QStringLiteral("NR"), Reservierungsnummer}});
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

TErgebnis<> T_dataDisposition::_Reservierung_Loeschen(int TeileID)
{
    // Goes by TEILEID and therefore removes all reservations of the part at once. Unlike creating
    // and changing, a failure here returns a message with the part number and the database text.
    try {
        festSchreiben(ta_Schreiben, QStringLiteral("delete from LAGERRES where TEILEID = :T"), {{QStringLiteral("T"), TeileID}});
        return {};
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Löschen der Reservierung für TeileID '")
                                       + QString::number(TeileID) + QStringLiteral("'.\r\n") + fehlerText(e),
                                   e);
    }
}

bool T_dataDisposition::_Reservierung_Vorhanden(int TeileID)
{
    // Counting gives a row even when there is no reservation, so 0 simply means none. There is no
    // try block here, and a read error reaches the caller as an exception.
    return festLesen(ta_Lesen, QStringLiteral("select count(*) from LAGERRES where TEILEID = :T"),
                 {{QStringLiteral("T"), TeileID}})
               .toInt()
           > 0;
}

// --- requisitions ----------------------------------------------------------------------------

void T_dataDisposition::_Anforderung_Loeschen_Teil(int TeileID)
{
    // The condition is TEILEID alone, so requisitions that already have an order number go too.
    // _Anforderung_Bearbeitet answers whether the part has such rows.
    festSchreiben(ta_Schreiben, QStringLiteral("delete from ANFORDERUNG where TEILEID = :T"), {{QStringLiteral("T"), TeileID}});
}

bool T_dataDisposition::_Anforderung_Bearbeitet(int TeileID)
{
    // A requisition counts as processed once it has a purchase order number or a sub-order number
    // above 0. coalesce makes a NULL number count as 0.
    return festLesen(ta_Lesen,
                 QStringLiteral("select count(*) from ANFORDERUNG where TEILEID = :T and "
                                "(coalesce(BESTELLNR, 0) > 0 or coalesce(UNTERAUFNR, 0) > 0)"),
                 {{QStringLiteral("T"), TeileID}})
               .toInt()
           > 0;
}

void T_dataDisposition::_Anforderung_Anlegen(int AuftragNr, int AufPos, const QDate& Termin, const QString& Benutzer,
                                             const QString& TeileNr, const QString& TeileArt, double Menge,
                                             int TeileID)
{
    // Old requisitions of the part go first, so calling this again replaces the requisition
    // instead of adding a second one.
    _Anforderung_Loeschen_Teil(TeileID);
    // Stays invalid when no unit is looked up, and is then written as 0 in the insert below.
    QVariant einheit;
    if (TeileArt == QLatin1String("M")) {
        bool zahl = false;
        // MATERIALNR is looked up with an integer, so a material number has to convert. " 4711 "
        // is trimmed and searched as 4711, while "47A" skips the query and leaves the unit at 0.
        const int nr = TeileNr.trimmed().toInt(&zahl);
        if (zahl)
            einheit = festLesen(ta_Lesen, QStringLiteral("select MEHNR from MATSTAMM where MATERIALNR = :NR"),
                            {{QStringLiteral("NR"), nr}});
    } else {
        einheit = festLesen(ta_Lesen, QStringLiteral("select MEHNR from ARTIKEL where ARTIKELNR = :NR"),
                        {{QStringLiteral("NR"), TeileNr}});
    }
    // The requisition uses fewer kinds than the node: "B" and "E" are both stored as "A", while
    // "K", "D" and "M" keep their letter. For any other kind the text stays empty.
    QString art;
    if (TeileArt == QLatin1String("B") || TeileArt == QLatin1String("E"))
        art = QStringLiteral("A");
    else if (TeileArt == QLatin1String("K") || TeileArt == QLatin1String("D") || TeileArt == QLatin1String("M"))
        art = TeileArt;
    // TEILENR is stored as passed in, untrimmed, even for material whose number was trimmed for
    // the lookup. A unit that is NULL or was not read becomes 0.
    festSchreiben(ta_Schreiben,
              QStringLiteral("insert into ANFORDERUNG (OBERAUFNR, OBERAUFPOS, OBERAUFART, MENGE, MEHNR, TEILEART, "
                             "TEILENR, TERMIN, DATUM, BENUTZER, ERLEDIGT, TEILEID) values (:NR, :POS, 'K', :MENGE, "
                             ":MEHNR, :ART, :TEILENR, :TERMIN, :DATUM, :BENUTZER, 'N', :TEILEID)"),
              {{QStringLiteral("NR"), AuftragNr},
               {QStringLiteral("POS"), AufPos},
               {QStringLiteral("MENGE"), Menge},
               {QStringLiteral("MEHNR"), einheit.isNull() || !einheit.isValid() ? 0 : einheit.toInt()},
               {QStringLiteral("ART"), art},
               {QStringLiteral("TEILENR"), TeileNr},
               {QStringLiteral("TERMIN"), datumWert(Termin)},
               {QStringLiteral("DATUM"), datumWert(QDate::currentDate())},
               {QStringLiteral("BENUTZER"), Benutzer},
               {QStringLiteral("TEILEID"), TeileID}});
}

// --- operations ----------------------------------------------------------------------------------

void T_dataDisposition::_Arbeitsgaenge_Loeschen(int TeileID)
{
    // Removes all operations of the node, whether finished or not; _Arbeitsgang_Entfernen takes
    // out a single one.
    festSchreiben(ta_Schreiben, QStringLiteral("delete from KOSTRES where TEILEID = :T"), {{QStringLiteral("T"), TeileID}});
}

// Schedules backwards from Termin: the article's plan is read into memory, then written to KOSTRES
// from the last operation to the first. With operation 10 taking 2 lead days and operation 20
// taking 3, operation 20 ends on Termin and starts 3 days before, and operation 10 ends on that
// start and begins 2 days earlier. The returned date is the start of the first operation, by which
// the node's inputs are needed.
QDate T_dataDisposition::_Arbeitsgaenge_Erzeugen(const QString& ArtikelNr, int TeileID, double Menge,
                                                 const QDate& Termin)
{
    // Existing operations are dropped before the plan is read, so a new run does not double them.
    // They are gone even if the article turns out to have no plan.
    _Arbeitsgaenge_Loeschen(TeileID);
    // One row of the article's plan. The members stand in the order of the selected columns,
    // because the rows are built by position below; moving one means changing the query and the
    // initializer too.
    struct Zeile {
        int agPos, kostSt;
        QString arbgang;
        double rZeit, eZeit;
        QString progWerkzeug;
        QString fremdkost;
        int vorlauftage;
        double vorgabezeit;
    };
    QList<Zeile> plan;
    int lieferzeit = 0;
    int eigeneKostenstelle = 0;
    {
        // The inner block ends the read guard's life before the writing starts; everything the
        // loop further down needs is by then in local variables.
        TransaktionsWaechter ta(gebunden(ta_Lesen), TransaktionsBeginn::Neu);
        lieferzeit = wert(ta_Lesen, QStringLiteral("select LIEFERZEIT from ARTIKEL where ARTIKELNR = :NR"),
                          {{QStringLiteral("NR"), ArtikelNr}})
                         .toInt();
        // The article's own cost centre matters only for bought-in operations, where it decides
        // whether the delivery time replaces the set-up time.
        eigeneKostenstelle = wert(ta_Lesen, QStringLiteral("select RKOSTENSTELLE from ARTIKEL_GET_KOSTENSTELLE(:NR)"),
                                  {{QStringLiteral("NR"), ArtikelNr}})
                                 .toInt();
        // The descending order is what makes the backward scheduling work, with NUMMER settling
        // equal positions. The left join keeps an operation whose cost centre has no KOSTENST row;
        // it then has 0 lead days, a default time of 0 and is not treated as bought-in.
        auto q = abfrage(ta_Lesen,
                         QStringLiteral("select a.AGPOS, a.KOSTST, a.ARBGANG, a.RZEIT, a.EZEIT, a.PROGWERKZEUG, "
                                        "ks.FREMDKOST, coalesce(ks.VORLAUFTAGE, 0), "
                                        "coalesce(ks.FREMDKOSTENST_VORGABEZEIT, 0.0) "
                                        "from ARBEIT_A a left outer join KOSTENST ks on (ks.KOSTENSTNR = a.KOSTST) "
                                        "where a.ARTIKELNR = :NR order by a.AGPOS desc, a.NUMMER desc"),
                         {{QStringLiteral("NR"), ArtikelNr}});
        for (q->open(); !q->eof(); q->next())
            plan << Zeile{q->field(0).asInteger(), q->field(1).asInteger(), q->field(2).asString(),
                          q->field(3).asDouble(),  q->field(4).asDouble(),  q->field(5).asString(),
                          q->field(6).asString(),  q->field(7).asInteger(), q->field(8).asDouble()};
        q->close();
        ta.festschreiben();
    }
    // Without operations nothing takes time, so the node's start is its due date.
    if (plan.isEmpty())
        return Termin;
    // Carries the end date from one pass to the next. It begins at the due date because the first
    // row handled is the last operation.
    QDate ende = Termin;
    QDate start = Termin;
    for (const Zeile& z : plan) {
        double rZeit = z.rZeit;
        if (z.fremdkost.trimmed() == QLatin1String("J")) {
            // The cost centre's default time fills in only for a set-up time of exactly 0. The
            // delivery time below overrides both: LIEFERZEIT 5 gives 5 * 8.0 * 60.0 = 2400, even
            // if RZEIT was already set.
            if (rZeit == 0)
                rZeit = z.vorgabezeit;
            // bought-in work at the article's own cost centre lasts its delivery time
            if (QString::number(eigeneKostenstelle) == QString::number(z.kostSt))
                rZeit = lieferzeit * 8.0 * 60.0;
        }
        // The lead days are negated to count back from the end. With 0 lead days the operation
        // gets no span of its own in the schedule.
        start = _Arbeitstage_Addieren(-z.vorlauftage, ende);
        // Only the time per piece grows with the quantity: EZEIT 1.5 and Menge 20 give an FZEIT of
        // 30, while RZEIT is written once as it is.
        festSchreiben(ta_Schreiben,
                  QStringLiteral("insert into KOSTRES (TEILEID, AGPOS, KOSTST, ARBGANG, RZEIT, FZEIT, ERLEDIGT, "
                                 "PROGWERKZEUG, TERMIN, DATUM, BENUTZER, STARTTERMIN) values (:TEILEID, :AGPOS, :KOSTST, "
                                 ":ARBGANG, :RZEIT, :FZEIT, 'N', :PROG, :TERMIN, :DATUM, :BENUTZER, :START)"),
                  {{QStringLiteral("TEILEID"), TeileID},
                   {QStringLiteral("AGPOS"), z.agPos},
                   {QStringLiteral("KOSTST"), z.kostSt},
                   {QStringLiteral("ARBGANG"), z.arbgang},
                   {QStringLiteral("RZEIT"), rZeit},
                   {QStringLiteral("FZEIT"), z.eZeit * Menge},
                   {QStringLiteral("PROG"), z.progWerkzeug},
                   {QStringLiteral("TERMIN"), datumWert(ende)},
                   {QStringLiteral("DATUM"), datumWert(QDate::currentDate())},
                   {QStringLiteral("BENUTZER"), benutzer()},
                   {QStringLiteral("START"), datumWert(start)}});
        // The operation before this one has to be finished when this one starts.
        ende = start;
    }
    return start;
}

QList<TDispoArbeitsgang> T_dataDisposition::_Arbeitsplan_Lesen(int TeileID)
{
    QList<TDispoArbeitsgang> liste;
    TransaktionsWaechter ta(gebunden(ta_Lesen), TransaktionsBeginn::Neu);
    // The inner join leaves out an operation whose KOSTST has no row in KOSTENST, although
    // _Arbeitsgaenge_Erzeugen can write such a row. Positions come in ascending order, the reverse
    // of the order in which they were generated.
    auto q = abfrage(ta_Lesen,
                     QStringLiteral("select kr.NUMMER, kr.TEILEID, kr.AGPOS, kr.KOSTST, kr.ARBGANG, kr.RZEIT, kr.FZEIT, "
                                    "kr.STARTTERMIN, kr.TERMIN, kr.ERLEDIGT, kr.PROGWERKZEUG, kr.TOPSAUFTRAG, ks.FREMDKOST "
                                    "from KOSTRES kr join KOSTENST ks on (ks.KOSTENSTNR = kr.KOSTST) "
                                    "where kr.TEILEID = :T order by kr.AGPOS"),
                     {{QStringLiteral("T"), TeileID}});
    // Fields are read by index, so the numbers must follow the select list; a column added in the
    // middle shifts all those after it.
    for (q->open(); !q->eof(); q->next()) {
        TDispoArbeitsgang a;
        a.Nummer = q->field(0).asInteger();
        a.TeileID = q->field(1).asInteger();
        a.AgPos = q->field(2).asInteger();
        a.KostSt = q->field(3).asInteger();
        a.Arbgang = q->field(4).asString();
        a.RZeit = q->field(5).asDouble();
        a.FZeit = q->field(6).asDouble();
        a.Starttermin = alsDatum(q->field(7).value());
        a.Termin = alsDatum(q->field(8).value());
        a.Erledigt = q->field(9).asString();
        a.ProgWerkzeug = q->field(10).asString();
        a.TopsAuftrag = q->field(11).asInteger();
        a.Fremdkost = q->field(12).asString();
        liste << a;
    }
    q->close();
    ta.festschreiben();
    return liste;
}

QList<TDispoZeit> T_dataDisposition::_Zeiten_Lesen(int TeileID)
{
    QList<TDispoZeit> liste;
    TransaktionsWaechter ta(gebunden(ta_Lesen), TransaktionsBeginn::Neu);
    // The outer join keeps time entries whose PERSNR is not in PERSONAL, with no surname to show.
    // The highest ZEITNR comes first.
    auto q = abfrage(ta_Lesen,
                     QStringLiteral("select z.ZEITNR, z.KOSTENST, z.ERFASSDAT, z.PERSNR, p.NACHNAME from ZEIT z "
                                    "left outer join PERSONAL p on (p.PERSNR = z.PERSNR) where z.TEILEID = :T "
                                    "order by z.ZEITNR desc"),
                     {{QStringLiteral("T"), TeileID}});
    // TDispoZeit is filled by position, so its members and the select list have to keep the same
    // order.
    for (q->open(); !q->eof(); q->next())
        liste << TDispoZeit{q->field(0).asInteger(), q->field(1).asString(), q->field(2).value().toDateTime(),
                            q->field(3).asInteger(), q->field(4).asString()};
    q->close();
    ta.festschreiben();
    return liste;
}

bool T_dataDisposition::_Arbeitsgang_Erledigt_Setzen(int Nummer, const QString& Erledigt)
{
    // The text goes into the column unchanged, so the caller has to pass "J" or "N" as the other
    // methods store them. A failed write leaves as an exception; the return value is never false.
    festSchreiben(ta_Schreiben, QStringLiteral("update KOSTRES set ERLEDIGT = :E where NUMMER = :NR"),
              {{QStringLiteral("E"), Erledigt}, {QStringLiteral("NR"), Nummer}});
    return true;
}

namespace {

// Builds the values shared by inserting and changing an operation, so both store dates and the
// finished flag alike. The keys must match the placeholders in both statements. NUMMER is missing
// on purpose: each caller adds it, one as the new key and the other as the row to find.
QVariantMap arbeitsgangWerte(int TeileID, int AgPos, int KostSt, const QString& Arbgang, double RZeit, double FZeit,
                             const QDate& Starttermin, const QDate& Endtermin, const QString& ProgWerkzeug,
                             int TopsAuftrag, bool Erledigt)
{
    return {{QStringLiteral("TEILEID"), TeileID},
            {QStringLiteral("AGPOS"), AgPos},
            {QStringLiteral("KOSTST"), KostSt},
            {QStringLiteral("ARBGANG"), Arbgang},
            {QStringLiteral("RZEIT"), RZeit},
            {QStringLiteral("FZEIT"), FZeit},
            {QStringLiteral("STARTTERMIN"), datumWert(Starttermin)},
            {QStringLiteral("TERMIN"), datumWert(Endtermin)},
            {QStringLiteral("PROGWERKZEUG"), ProgWerkzeug},
            {QStringLiteral("TOPSAUFTRAG"), TopsAuftrag},
            {QStringLiteral("ERLEDIGT"), Erledigt ? QStringLiteral("J") : QStringLiteral("N")}};
}

} // namespace

TErgebnis<int> T_dataDisposition::_Arbeitsgang_Einfuegen(int TeileID, int AgPos, int KostSt, const QString& Arbgang,
                                              double RZeit, double FZeit, const QDate& Starttermin,
                                              const QDate& Endtermin, const QString& ProgWerkzeug, int TopsAuftrag,
                                              bool Erledigt)
{
    try {
        // the number first, so the new row is known without reading it back
        TransaktionsWaechter ta(gebunden(ta_Schreiben), TransaktionsBeginn::Neu);
        // Runs on the same ta_Schreiben as the insert below, under the one guard, and hands the
        // new number back in NEXT_ID.
        auto p = prozedur(ta_Schreiben, QStringLiteral("KOSTRES_NEXTNUMMER"));
        p->execProc();
        const int nummer = p->paramByName(QStringLiteral("NEXT_ID")).asInteger();
        QVariantMap werte = arbeitsgangWerte(TeileID, AgPos, KostSt, Arbgang, RZeit, FZeit, Starttermin, Endtermin,
                                             ProgWerkzeug, TopsAuftrag, Erledigt);
        werte.insert(QStringLiteral("NUMMER"), nummer);
        // DATUM and BENUTZER are written as NULL, whereas rows generated from the article's plan
        // carry the current date and user.
        ausfuehren(ta_Schreiben,
                   QStringLiteral("insert into KOSTRES (NUMMER, TEILEID, AGPOS, KOSTST, ARBGANG, RZEIT, FZEIT, ERLEDIGT, "
                                  "PROGWERKZEUG, TERMIN, DATUM, BENUTZER, TOPSAUFTRAG, STARTTERMIN) values (:NUMMER, "
                                  ":TEILEID, :AGPOS, :KOSTST, :ARBGANG, :RZEIT, :FZEIT, :ERLEDIGT, :PROGWERKZEUG, "
                                  ":TERMIN, NULL, NULL, :TOPSAUFTRAG, :STARTTERMIN)"),
                   werte);
        // Reached only when both the number and the insert went through; an exception from either
        // jumps past it to the error result.
        ta.festschreiben();
        return nummer;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Erstellen des Arbeitsgangs."), e);
    }
}

TErgebnis<> T_dataDisposition::_Arbeitsgang_Aendern(int Nummer, int TeileID, int AgPos, int KostSt, const QString& Arbgang,
                                             double RZeit, double FZeit, const QDate& Starttermin,
                                             const QDate& Endtermin, const QString& ProgWerkzeug, int TopsAuftrag,
                                             bool Erledigt)
{
    // The update writes every one of these columns, so the caller must also pass the values that
    // did not change. DATUM and BENUTZER are not in the statement and keep what the row holds.
    QVariantMap werte = arbeitsgangWerte(TeileID, AgPos, KostSt, Arbgang, RZeit, FZeit, Starttermin, Endtermin,
                                         ProgWerkzeug, TopsAuftrag, Erledigt);
    werte.insert(QStringLiteral("NUMMER"), Nummer);
    try {
        festSchreiben(ta_Schreiben,
                  QStringLiteral("update KOSTRES set TEILEID = :TEILEID, AGPOS = :AGPOS, KOSTST = :KOSTST, "
                                 "ARBGANG = :ARBGANG, RZEIT = :RZEIT, FZEIT = :FZEIT, STARTTERMIN = :STARTTERMIN, "
                                 "TERMIN = :TERMIN, PROGWERKZEUG = :PROGWERKZEUG, TOPSAUFTRAG = :TOPSAUFTRAG, "
                                 "ERLEDIGT = :ERLEDIGT where NUMMER = :NUMMER"),
                  werte);
        return {};
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Schreiben des Arbeitsgangs."), e);
    }
}

TErgebnis<> T_dataDisposition::_Arbeitsgang_Entfernen(int Nummer)
{
    try {
        // Deletes by the row's own number, leaving the node's other operations and their dates as
        // they are; nothing is rescheduled to close the gap.
        festSchreiben(ta_Schreiben, QStringLiteral("delete from KOSTRES where NUMMER = :NR"), {{QStringLiteral("NR"), Nummer}});
        return {};
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Löschen des Arbeitsgangs."), e);
    }
}

// --- deleting a disposition ----------------------------------------------------------------------

TErgebnis<> T_dataDisposition::_Disposition_Loeschen(int AuftragNr, int AufPos, int AufposNummer)
{
    // The same two values serve the check, both deletes and the tree query, so all of these
    // statements must keep the placeholder names NR and POS.
    const QVariantMap pos{{QStringLiteral("NR"), AuftragNr}, {QStringLiteral("POS"), AufPos}};
    // Counts requisitions that already led to a sub-order or purchase order. A NULL number needs
    // no coalesce, because NULL > 0 is not true and the row is not counted.
    const int bearbeitet = festLesen(ta_Lesen,
                                 QStringLiteral("select count(anf.NUMMER) from ANFORDERUNG anf where anf.OBERAUFNR = :NR "
                                                "and anf.OBERAUFPOS = :POS and ((anf.UNTERAUFNR > 0) or "
                                                "(anf.BESTELLNR > 0))"),
                                 pos)
                               .toInt();
    // One processed requisition is enough to stop, before anything is deleted. The result is a
    // refusal with a reason for the user, not an error with an exception behind it.
    if (bearbeitet > 0)
        return TErgebnis<>::Abgelehnt(QStringLiteral("Zur Auftragsposition ") + QString::number(AufPos)
                                      + QStringLiteral(" gibt es bereits Bestellungen oder Unteraufträge !"));
    // everything of the position in one transaction: a failure leaves the
    // disposition whole
    return _Transaktion_Ausfuehren(
        ta_Schreiben, QStringLiteral("Die Disposition der Auftragsposition %1 konnte nicht gelöscht werden.").arg(AufPos),
        [&] {
            // OBERAUFART 'K' limits both deletes to rows of the customer order, as orders of
            // another kind may use the same number and position.
            ausfuehren(ta_Schreiben,
                       QStringLiteral("delete from LAGERRES where OBERAUFNR = :NR and OBERAUFPOS = :POS and "
                                      "OBERAUFART = 'K'"),
                       pos);
            ausfuehren(ta_Schreiben,
                       QStringLiteral("delete from ANFORDERUNG where OBERAUFNR = :NR and OBERAUFPOS = :POS and "
                                      "OBERAUFART = 'K'"),
                       pos);
            // the trees of the customer order position: a production order
            // position with the same numbers keeps its own tree
            QList<int> knoten;
            // Starts at the top nodes of the position (OBERTEILEID 0 or NULL) and lets
            // STUECKFERT_UNTERBAUM return the node numbers of each tree. The procedure takes
            // sf.NUMMER as its argument, so the join needs no condition of its own and uses 1 = 1.
            auto q = abfrage(ta_Schreiben,
                             QStringLiteral("select t.NUMMER from STUECKFERT sf "
                                            "join STUECKFERT_UNTERBAUM(sf.NUMMER, 0, 0) t on (1 = 1) "
                                            "where sf.AUFTRAGNR = :NR and sf.AUFPOS = :POS and "
                                            "coalesce(sf.OBERTEILEID, 0) = 0 and not exists (select 1 from LAUFPOS lp "
                                            "where lp.TEILEID = sf.NUMMER)"),
                             pos);
            // The numbers are collected and the query closed before the first delete, because the
            // deletes change STUECKFERT, the table the query reads. Numbers of 0 or less are not
            // nodes and are skipped.
            for (q->open(); !q->eof(); q->next())
                if (q->field(0).asInteger() > 0)
                    knoten << q->field(0).asInteger();
            q->close();
            // For each node its operations go before the node itself, so no KOSTRES row is left
            // pointing at a deleted TEILEID.
            for (int nr : knoten) {
                ausfuehren(ta_Schreiben, QStringLiteral("delete from KOSTRES where TEILEID = :T"),
                           {{QStringLiteral("T"), nr}});
                ausfuehren(ta_Schreiben, QStringLiteral("delete from STUECKFERT where NUMMER = :T"),
                           {{QStringLiteral("T"), nr}});
            }
            // Puts the order position back to not planned, with no tree attached. A caller without
            // a position row passes 0, and this step is skipped while the deletes still apply.
            if (AufposNummer > 0)
                ausfuehren(ta_Schreiben,
                           QStringLiteral("update AUFPOS set TEILEID = 0, DISPONIERT = 'N' where NUMMER = :NR"),
                           {{QStringLiteral("NR"), AufposNummer}});
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
}
