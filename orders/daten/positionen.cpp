// The state of an order position and what hangs on it: delivered,
// disposed, reservations, requisitions, complaints, serial numbers of
// call-offs, the change log of its dates, production remarks, the planning
// link, marking it done and the rows of the order-overview chart.
#include <QDateTime>
#include <cmath>

#include "components/grid/datalink.h"
#include "components/grid/dbgrid.h"
#include "articles/daten/dataartikel.h"
#include "core/data/aenderungen.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "core/services/rtfhilfen.h"
#include "core/services/steuerelemente.h"
#include "core/util/zahlpruefung.h"
#include "orders/daten/dataauftrag.h"
#include "orders/daten/intern.h"
#include "core/data/datenzugriff.h"
#include "core/schnittstellen/lagerbuchung.h"
#include "core/schnittstellen/schnittstellen.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;
using auftragdaten::kCrLf;

namespace {

// Builds the parameter map for statements that pick a position by order number and position
// number. The keys have to be the placeholder names of the statement they are bound to, and the
// statements here spell them differently, so the caller passes the names. With the defaults, order
// 4711 position 3 gives iAuftragNr = 4711 and iAufpos = 3, which fits only a statement with
// :iAuftragNr and :iAufpos.
QVariantMap auftragPos(int AuftragNr, int AufPos, const char* nameNr = "iAuftragNr", const char* namePos = "iAufpos")
{
    return {{QLatin1String(nameNr), AuftragNr}, {QLatin1String(namePos), AufPos}};
}

// Turns an invalid date into an empty QVariant, so that a missing date is bound as "no value" and
// not as a QDate without meaning. The change log and the print rows rely on this for dates that
// were not set before or have been removed.
QVariant datumOderNull(const QDate& d)
{
    return d.isValid() ? QVariant(d) : QVariant();
}

} // namespace

// --- state of a position ---------------------------------------------------------

TErgebnis<bool> T_dataAuftrag::_Auftrag_Aufpos_Ist_Geliefert(int AuftragNr, int AufPos)
{
    try {
        // The guard is opened with TransaktionsBeginn::Neu and committed unconditionally at the
        // end. Methods further down that may run inside a caller's transaction leave Neu out and
        // ask eigene() before they commit; keep the two patterns apart when copying code.
        TransaktionsWaechter ta(gebunden(ta_Lesen), TransaktionsBeginn::Neu);
        auto q = abfrage(ta_Lesen,
                         QStringLiteral("select ap.LIEFERKZ from AUFPOS ap where ap.PREISART = 'A' and "
                                        "ap.AUFTRAGNR = :AuftragNr and ap.AUFPOS = :AufposNr"),
                         auftragPos(AuftragNr, AufPos, "AuftragNr", "AufposNr"));
        q->open();
        bool geliefert = false;
        if (!q->eof()) {
            const mv::db::Field& f = q->fieldByName(QStringLiteral("LIEFERKZ"));
            // Anything but null and "N" counts as delivered, so a further mark added to LIEFERKZ
            // would be read as delivered here without a change to this line.
            geliefert = !f.isNull() && f.asString() != QLatin1String("N");
        }
        // The answer has been copied into a local variable by now, so the query can be closed
        // before the transaction it reads in is committed.
        q->close();
        ta.festschreiben();
        return geliefert;
    } catch (const std::exception& e) {
        // a caller must not take an unanswered question for "delivered"
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Ermitteln, ob die Auftragsposition %1/%2 geliefert ist.")
                                       .arg(AuftragNr)
                                       .arg(AufPos),
                                   e);
    }
}

// Looks up the record number (NUMMER) of the article position, the key that _AufPos_Zeile_Loeschen
// and the production remark methods work with. Order number and position number alone are not
// enough there, because the PREISART filter shows that rows of other price kinds can share them.
TErgebnis<int> T_dataAuftrag::_Auftrag_Pos_Get_Nummer(int AuftragNr, int AufPos)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Lesen), TransaktionsBeginn::Neu);
        const QVariant v = wert(ta_Lesen,
                                QStringLiteral("select NUMMER from Aufpos where AuftragNr = :AuftragNr and "
                                               "Aufpos = :Aufpos and PREISART='A'"),
                                auftragPos(AuftragNr, AufPos, "AuftragNr", "Aufpos"));
        ta.festschreiben();
        // A result of 0 means that no such article position was found. It is a successful answer,
        // so a caller has to test for 0 in addition to testing for failure.
        return v.isValid() ? v.toInt() : 0;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Ermitteln der Nummer:\r\nAuftrag.-Nr./Pos.: %1/%2")
                                           .arg(AuftragNr)
                                           .arg(AufPos)
                                       + kCrLf + fehlerText(e),
                                   e);
    }
}

// Fetches the customer's order number from the order head and the customer's position from the
// position row in one query. The inner join means that a position without its head row counts as
// not found.
TErgebnis<bool> T_dataAuftrag::_Get_BestellNummer_BestellPos(int AuftragNr, int AufPos, QString& BestellNr, QString& BestPos)
{
    // Both outputs are emptied before the first database access, so a position that is not found
    // cannot leave values of an earlier call in the caller's variables.
    BestellNr.clear();
    BestPos.clear();
    try {
        TransaktionsWaechter ta(gebunden(ta_Lesen), TransaktionsBeginn::Neu);
        auto q = abfrage(ta_Lesen,
                         QStringLiteral("select a.bestellnr, ap.bestpos from aufpos ap join aufstamm a on "
                                        "(a.auftragnr = ap.auftragnr) where a.auftragnr = :auftragnr and "
                                        "ap.aufpos = :aufpos and ap.preisart = 'A'"),
                         auftragPos(AuftragNr, AufPos, "auftragnr", "aufpos"));
        q->open();
        const bool gefunden = !q->eof();
        // The fields may be read only while the query stands on a row. The flag is kept because it
        // is still needed as the answer after the query has been closed; true with two empty
        // strings means that the position exists but carries no customer numbers.
        if (gefunden) {
            BestellNr = q->fieldByName(QStringLiteral("BESTELLNR")).asString();
            BestPos = q->fieldByName(QStringLiteral("BESTPOS")).asString();
        }
        q->close();
        ta.festschreiben();
        return gefunden;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(
            QStringLiteral("Problem beim Ermitteln der Bestellnummer und Bestellposition:\r\nAuftrag.-Nr./Pos.: %1/%2")
                    .arg(AuftragNr)
                    .arg(AufPos)
                + kCrLf + fehlerText(e),
            e);
    }
}

// Planning counts as begun as soon as one StueckFert row refers to the position; how far that row
// has got plays no part.
TErgebnis<bool> T_dataAuftrag::_Aufpos_Dispo_Begonnen(int AuftragNr, int AufPos)
{
    // Order number 0 is answered without asking the database, so StueckFert rows stored under
    // order 0 are not taken for the planning of a real position.
    if (AuftragNr == 0)
        return false;
    try {
        TransaktionsWaechter ta(gebunden(ta_Lesen), TransaktionsBeginn::Neu);
        const int n = wert(ta_Lesen,
                           QStringLiteral("select count(Nummer) as Anzahl from StueckFert where AUFTRAGNR=:iAuftragNr "
                                          "and AUFPOS=:iAufpos"),
                           auftragPos(AuftragNr, AufPos))
                          .toInt();
        ta.festschreiben();
        return n > 0;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Ermitteln, ob Diposition schon begonnen wurde."), e);
    }
}

// The counterpart of _Aufpos_Dispo_Begonnen for the whole order: one StueckFert row under any of
// its positions is enough. The return type has no room for an error, so false covers both "no
// rows" and "could not be read".
bool T_dataAuftrag::_Auftrag_Hat_Stueckfert(int AuftragNr)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Lesen), TransaktionsBeginn::Neu);
        const int n = wert(ta_Lesen,
                           QStringLiteral("select count(sf.NUMMER) as ANZAHL from STUECKFERT sf where "
                                          "sf.AUFTRAGNR = :iAuftragNr"),
                           {{QStringLiteral("iAuftragNr"), AuftragNr}})
                          .toInt();
        ta.festschreiben();
        return n > 0;
    } catch (const std::exception&) {
        return false;
    }
}

// Tests for a reservation with the order kind 'K'. The kind is part of the key, because
// reservations of production orders sit in the same table under 'F' and may have the same numbers.
// A reservation written by _AufPos_ReservierungErzeugen is therefore found here only if it was
// created with Art "K".
bool T_dataAuftrag::_AufPos_Hat_Reservierung(int AuftragNr, int AufPos)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Lesen), TransaktionsBeginn::Neu);
        // Only the existence of a row matters, so "first 1" lets the database stop at the first
        // hit instead of counting them. The value read is not used; whether there is one is the
        // answer.
        const QVariant v = wert(ta_Lesen,
                                QStringLiteral("select first 1 lr.NUMMER from LAGERRES lr where lr.OBERAUFNR = "
                                               ":iAuftragNr and lr.OBERAUFPOS = :iAufpos and lr.OBERAUFART = 'K'"),
                                auftragPos(AuftragNr, AufPos));
        ta.festschreiben();
        return v.isValid();
    } catch (const std::exception&) {
        // A failed read is answered like a missing reservation. Code that has to tell the two
        // apart needs a method that returns TErgebnis.
        return false;
    }
}

// Finds requisitions through the order reference they carry. _AufPos_AnforderungenZuruecksetzen
// overwrites that reference with -1, so after it has run this method answers false although the
// requisitions still exist.
bool T_dataAuftrag::_AufPos_Hat_Anforderungen(int AuftragNr, int AufPos)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Lesen), TransaktionsBeginn::Neu);
        const QVariant v = wert(ta_Lesen,
                                QStringLiteral("Select first 1 ANF.NUMMER From ANFORDERUNG ANF Where (ANF.UNTERAUFNR = "
                                               ":UNTERAUFNR) And (ANF.UNTERAUFPOS = :UNTERAUFPOS)"),
                                auftragPos(AuftragNr, AufPos, "UNTERAUFNR", "UNTERAUFPOS"));
        ta.festschreiben();
        return v.isValid();
    } catch (const std::exception&) {
        return false;
    }
}

// Has no catch block, unlike its neighbours: a database error leaves the method as an exception,
// and the caller must be ready for it. There is no PREISART filter either, so a row of any price
// kind makes the position count as present.
bool T_dataAuftrag::_AufPos_Vorhanden(int AuftragNr, int AufPos)
{
    TransaktionsWaechter ta(gebunden(ta_Lesen), TransaktionsBeginn::Neu);
    const int n = wert(ta_Lesen,
                       QStringLiteral("select count(ap.AUFPOS) as ANZAHL_AUFPOS from AUFPOS ap where (ap.AUFTRAGNR = "
                                      ":iAuftragNr) and (ap.AUFPOS = :iAuftragPos)"),
                       auftragPos(AuftragNr, AufPos, "iAuftragNr", "iAuftragPos"))
                      .toInt();
    ta.festschreiben();
    return n > 0;
}

// Adds up the quantities of the delivery note lines that refer to the position, so part deliveries
// of 40 and 25 give 65.
double T_dataAuftrag::_AufPos_Get_Liefermenge(int AuftragNr, int AufPos)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Lesen), TransaktionsBeginn::Neu);
        const QVariant v = wert(ta_Lesen,
                                QStringLiteral("select sum(LMENGE) as Liefermenge from Liefpos where "
                                               "AUFTRAGNR=:iAuftragNr and POS=:iAufpos"),
                                auftragPos(AuftragNr, AufPos));
        ta.festschreiben();
        // SQL's sum over no rows is null and not 0. Without this case a position that has not been
        // delivered would have no defined quantity. The failure branch below gives 0 as well, so 0
        // does not prove that nothing was delivered.
        return v.isValid() ? v.toDouble() : 0.0;
    } catch (const std::exception&) {
        return 0.0;
    }
}

// Counts the positions with this article number over all orders and price kinds, not just those of
// one customer.
TErgebnis<bool> T_dataAuftrag::_AufPos_Ist_Erstauftrag(const QString& ArtikelNr)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Lesen), TransaktionsBeginn::Neu);
        const int n = wert(ta_Lesen,
                           QStringLiteral("select count(ap.NUMMER) as ANZAHL from AUFPOS ap where "
                                          "(ap.ARTIKELNR = :cArtikelNr)"),
                           {{QStringLiteral("cArtikelNr"), ArtikelNr}})
                          .toInt();
        ta.festschreiben();
        // The limit is 2 because the position being checked may already be saved and then counts
        // itself. Counts of 0 (not saved yet) and 1 (only this one) mean a first order; from 2 on
        // there is another position with the article.
        return n < 2;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Prüfen auf Erstauftrag."), e);
    }
}

// Gets the counts and the document numbers from a single stored procedure call. The answer is true
// as soon as one of the three counts is above 0; with 0 enquiries, 2 purchase orders and 0
// requisitions it is true, and BestellNummern holds the text the procedure supplied.
TErgebnis<bool> T_dataAuftrag::_Aufpos_Belege_Anz_Str(int AuftragNr, int AufPos, int& AnzahlAnfragen,
                                                      int& AnzahlBestellungen, int& AnzahlAnforderungen,
                                                      QString& AnfrageNummern, QString& BestellNummern)
{
    AnzahlAnfragen = AnzahlBestellungen = AnzahlAnforderungen = 0;
    AnfrageNummern.clear();
    BestellNummern.clear();
    try {
        TransaktionsWaechter ta(gebunden(ta_Lesen), TransaktionsBeginn::Neu);
        auto p = prozedur(ta_Lesen, QStringLiteral("AUFPOS_GET_BELEGE_ANZ_STR"),
                          {{QStringLiteral("IAUFTRAGNR"), AuftragNr}, {QStringLiteral("IAUFPOS"), AufPos}});
        // An executable procedure returns its results in output parameters, so they are read by
        // name after execProc. There is no result set to open or to test for its end, as there is
        // with the select statements.
        p->execProc();
        AnzahlAnfragen = p->paramByName(QStringLiteral("IANZANFR")).asInteger();
        AnzahlBestellungen = p->paramByName(QStringLiteral("IANZBEST")).asInteger();
        AnzahlAnforderungen = p->paramByName(QStringLiteral("IANZANFORD")).asInteger();
        AnfrageNummern = p->paramByName(QStringLiteral("CANFRNR")).asString();
        BestellNummern = p->paramByName(QStringLiteral("CBESTNR")).asString();
        ta.festschreiben();
        return AnzahlAnfragen > 0 || AnzahlBestellungen > 0 || AnzahlAnforderungen > 0;
    } catch (const std::exception& e) {
        // The outputs may be partly filled when an exception arrives, for instance if the commit
        // fails after all five have been read. Resetting them keeps a caller that looks only at
        // the numbers from using figures of a failed call.
        AnzahlAnfragen = AnzahlBestellungen = AnzahlAnforderungen = 0;
        AnfrageNummern.clear();
        BestellNummern.clear();
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Prüfen auf Bestellungen, Anfragen, Anforderungen."),
                                   QStringLiteral("Fehler in _dataAuftrag._Aufpos_Belege_Anz_Str(") + kCrLf
                                       + fehlerText(e));
    }
}

// Leaves the choice of the date to the database procedure, which receives the record number as
// well as the order and position numbers.
TErgebnis<QDate> T_dataAuftrag::_Auftrag_Pos_Get_Termin(int AuftragNr, int AufPos, int Nummer)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Lesen), TransaktionsBeginn::Neu);
        const QVariant v = wert(ta_Lesen,
                                QStringLiteral("select O_DAUFPOS_TERMIN from AUFPOS_GET_TERMIN(:I_IAUFTRAGNR, "
                                               ":I_IAUFTRAGPOS, :I_IAUFPOS_NUMMER)"),
                                {{QStringLiteral("I_IAUFTRAGNR"), AuftragNr},
                                 {QStringLiteral("I_IAUFTRAGPOS"), AufPos},
                                 {QStringLiteral("I_IAUFPOS_NUMMER"), Nummer}});
        ta.festschreiben();
        // No date is a regular result: the call succeeds and holds an invalid QDate. Callers have
        // to check both the result and isValid() before they use the date.
        return v.isValid() ? v.toDate() : QDate();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Ermitteln des Termins zur Auftragsposition."), e);
    }
}

// Returns the degree of completion computed by the database procedure. If the procedure yields no
// value, the result is a successful 0.0, which looks the same as a position on which nothing has
// been finished.
TErgebnis<double> T_dataAuftrag::_Auftr_Pos_FertStatus_Plan(int AuftragNr, int AufPos)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Lesen), TransaktionsBeginn::Neu);
        const QVariant v = wert(ta_Lesen,
                                QStringLiteral("select RFERTIGUNGSGRAD from AUFPOS_GET_FERTSTATUS(:AUFTRAGNR, :AUFTRAGPOS)"),
                                {{QStringLiteral("AUFTRAGNR"), AuftragNr}, {QStringLiteral("AUFTRAGPOS"), AufPos}});
        ta.festschreiben();
        return v.isValid() ? v.toDouble() : 0.0;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(
            QStringLiteral("Probelm bei der Statusermittlung. Auftrag-Pos: %1/%2").arg(AuftragNr).arg(AufPos), e);
    }
}

TErgebnis<QString> T_dataAuftrag::_AUFTR_GET_KUNDSUCHNAME(int AuftragNr)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Lesen), TransaktionsBeginn::Neu);
        const QVariant v = wert(ta_Lesen, QStringLiteral("select SUCHNAME from AUFTR_GET_KUNDSUCHNAME(:AUFTRAGNR)"),
                                {{QStringLiteral("AUFTRAGNR"), AuftragNr}});
        ta.festschreiben();
        // An invalid QVariant converts to an empty string, so an order for which the procedure
        // gives no name succeeds with an empty text. An error result is kept for a failed query.
        return v.toString();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Ermitteln des Kundensuchnamens!"), e);
    }
}

// Empty text means that the procedure found no article number. _AufPos_ReservierungErzeugen treats
// an empty number as nothing to reserve, so such a result can be passed on to it.
TErgebnis<QString> T_dataAuftrag::_AUFTR_POS_GET_ARTIKELNR(int AuftragNr, int AufPos)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Lesen), TransaktionsBeginn::Neu);
        const QVariant v = wert(ta_Lesen, QStringLiteral("select ARTIKELNR from AUFTR_POS_GET_ARTIKELNR(:AUFTRAGNR, :AUFPOS)"),
                                {{QStringLiteral("AUFTRAGNR"), AuftragNr}, {QStringLiteral("AUFPOS"), AufPos}});
        ta.festschreiben();
        return v.toString();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(
            QStringLiteral("Fehler beim Ermitteln der der Artikelnummer für Position ") + QString::number(AufPos), e);
    }
}

// Returns the production order number from the procedure's output parameter. -1 stands for a
// failed call; other values are those of the procedure and are passed on unchanged.
int T_dataAuftrag::_AufPos_Get_FertAuftrag(int AuftragNr, int AufPos)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Lesen), TransaktionsBeginn::Neu);
        auto p = prozedur(ta_Lesen, QStringLiteral("AUFTR_POS_GET_FERTAUFTRAG"),
                          {{QStringLiteral("IAUFTRAGNR"), AuftragNr}, {QStringLiteral("IAUFPOS"), AufPos}});
        p->execProc();
        const int n = p->paramByName(QStringLiteral("IFERTAUFTRAGNR")).asInteger();
        ta.festschreiben();
        return n;
    } catch (const std::exception&) {
        return -1;
    }
}

// --- complaints -------------------------------------------------------------------

TErgebnis<bool> T_dataAuftrag::_Reklamation_Berechnen(const QString& KundenNr, mv::db::Transaction* Transaktion)
{
    // With a transaction from the caller the query runs inside it and so sees that transaction's
    // uncommitted changes; without one the shared read transaction is used.
    mv::db::Transaction* t = gebunden(Transaktion ? Transaktion : ta_Lesen);
    const QString sql = QStringLiteral("select k.REKLAMATION_BERECHNEN from KUNDEN k where k.KUNDENNR = :cKundenNr");
    try {
        TransaktionsWaechter ta(t);
        const QVariant v = wert(t, sql, {{QStringLiteral("cKundenNr"), KundenNr}});
        // Commits only a transaction that this guard has started itself. Committing the caller's
        // would make its unfinished work permanent and take away its chance to roll back.
        if (ta.eigene())
            ta.festschreiben();
        return v.toString() == QLatin1String("J");
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Ausführen der Abfrage.\r\n") + fehlerText(e), e);
    }
}

// Asks whether a complaint has been raised about this position, hence the search by
// ORIGINALAUFTRAGNR and ORIGINALPOS. The complaint's own order and position are in AUFTRAGNR and
// POS, the columns _AufPos_Verweise_Loesen deletes by; swapping the pairs would answer the
// opposite question.
TErgebnis<bool> T_dataAuftrag::_Reklamation_Vorhanden(int AuftragNr, int AufPos, mv::db::Transaction* Transaktion)
{
    mv::db::Transaction* t = gebunden(Transaktion ? Transaktion : ta_Lesen);
    try {
        TransaktionsWaechter ta(t);
        const int n = wert(t,
                           QStringLiteral("select count(r.NUMMER) as ANZAHL_REKLAMATIONEN from REKLAMATION r where "
                                          "r.ORIGINALAUFTRAGNR = :iAuftragNr and r.ORIGINALPOS = :iPos"),
                           auftragPos(AuftragNr, AufPos, "iAuftragNr", "iPos"))
                          .toInt();
        // As in _Reklamation_Berechnen, a transaction begun by the caller stays open here and is
        // ended by the caller.
        if (ta.eigene())
            ta.festschreiben();
        return n > 0;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Ausführen der Abfrage.\r\n") + fehlerText(e), e);
    }
}

// --- serial numbers of call-offs ----------------------------------------------------

TErgebnis<bool> T_dataAuftrag::_RA_Pos_SerienStart(int AuftragNr, int AufPos, int& Start)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Lesen), TransaktionsBeginn::Neu);
        // More than one row can match, since PREISART is not restricted; sorting by NUMMER makes
        // the row with the lowest record number come first, so that the result does not depend on
        // the order in which the database happens to deliver them.
        const QVariant v = wert(ta_Lesen,
                                QStringLiteral("select P.SERIENNR_START from AUFPOS P where P.AuftragNr = :iAuftragNr "
                                               "and P.Aufpos = :iAufpos order by P.NUMMER"),
                                auftragPos(AuftragNr, AufPos));
        ta.festschreiben();
        // Start keeps the value it had when no number is stored. The caller may use it only if the
        // answer is true.
        if (!v.isValid())
            return false;
        Start = v.toInt();
        return true;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Ermitteln der Seriennr. aus dem Rahmenauftrag."), e);
    }
}

// Works out the number that follows the serial numbers of the latest earlier call-off. AuftragNr
// and AufPos name the frame order position, AktuellAuftragNr the order for which a start is
// wanted.
TErgebnis<bool> T_dataAuftrag::_Abruf_SerienStart(int AuftragNr, int AufPos, int& Start, int AktuellAuftragNr)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Lesen), TransaktionsBeginn::Neu);
        // The strict comparison keeps the current order out, so its own positions cannot serve as
        // their own predecessor when it is saved again. Among the remaining call-offs the highest
        // order number, and within it the highest position, counts as the latest.
        auto q = abfrage(ta_Lesen,
                         QStringLiteral("select first(1) P.BMENGE, P.SERIENNR_START from AUFPOS P where "
                                        "P.RAAuftragNr = :iAuftragNr and P.RAAufpos = :iAufpos and "
                                        "P.AuftragNr < :iAktuellAuftragNr order by AuftragNr desc, aufpos desc"),
                         {{QStringLiteral("iAuftragNr"), AuftragNr},
                          {QStringLiteral("iAufpos"), AufPos},
                          {QStringLiteral("iAktuellAuftragNr"), AktuellAuftragNr}});
        q->open();
        bool gefunden = false;
        // Only the latest earlier call-off is looked at. If it has no start number, the answer is
        // false and the search does not go back to older ones; the caller then falls back on the
        // frame order.
        if (!q->eof() && !q->fieldByName(QStringLiteral("SERIENNR_START")).isNull()) {
            // The quantity is the count of serial numbers used up. A call-off that starts at 100
            // with a quantity of 25 takes 100 to 124, so the next start is 125. The quantity is a
            // floating point value and is rounded first, because plain truncation would turn
            // 24.9999 into 24 and hand out number 124 twice.
            Start = q->fieldByName(QStringLiteral("SERIENNR_START")).asInteger()
                    + _Ganzzahl_Begrenzt(std::round(q->fieldByName(QStringLiteral("BMENGE")).asDouble()));
            gefunden = true;
        }
        q->close();
        ta.festschreiben();
        return gefunden;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Ermitteln der Seriennr. aus dem letzten Abruf."), e);
    }
}

// Determines the start number for a new call-off from two sources in a fixed order: first the
// continuation of the latest earlier call-off, then the start of the frame order. Asking the frame
// order first would give every call-off the same numbers.
TErgebnis<bool> T_dataAuftrag::_SerienNr_Start_Ermitteln(int AuftragNr, int AufPos, int AktuellAuftragNr, int& Start)
{
    const TErgebnis<bool> abruf = _Abruf_SerienStart(AuftragNr, AufPos, Start, AktuellAuftragNr);
    // Returns early on failure as well as on success. A failed query must not lead to the
    // fallback, or numbers that are already in use could be issued again. The failure test has to
    // stand first, because a failed result has no value to dereference.
    if (!abruf || *abruf)
        return abruf;
    // Reached only when the call-offs were read and gave no number, as with the first call-off. If
    // the frame order has none either, the answer is false and Start is unchanged.
    return _RA_Pos_SerienStart(AuftragNr, AufPos, Start);
}

// --- reservations and requisitions ----------------------------------------------------

TErgebnis<> T_dataAuftrag::_AufPos_ReservierungErzeugen(int AuftragNr, int AufPos, const QString& Art,
                                                        const QString& ArtikelNr, double Menge, const QDate& Termin)
{
    // The trimmed number is used for the stock queries as well as for the insert, so the figures
    // and the stored TEILENR belong to the same article.
    const QString artikel = ArtikelNr.trimmed();
    // A position without an article number, or with blanks only, is reported as a success with
    // nothing written. Callers can therefore call this for text positions without checking first.
    if (artikel.isEmpty())
        return {};
    // the stock figures at this moment, from the stock area and the article
    // service (null while the program has no article service)
    QVariant mindestbestand, inFertigung;
    // Starts out as a success. Without an article service it stays that way, and the two QVariants
    // above stay empty, so minimum stock and quantity in production are stored as null, meaning
    // unknown, and not as 0.
    TErgebnis<> gelesen;
    ILagerbuchung& lager = Schnittstelle<ILagerbuchung>();
    const QString a = QStringLiteral("A");
    // These results are kept unopened. They may be dereferenced only after the check inside the
    // transaction block, since any of the three reads can have failed.
    const TErgebnis<double> gesamt = lager.Bestand_Gesamt(a, artikel);
    const TErgebnis<double> reserviert = lager.Reserviert(a, artikel);
    const TErgebnis<double> bestellt = lager.Bestellt(a, artikel);
    if (_dataArtikel) {
        // a figure that cannot be read fails the reservation rather than storing 0
        const TErgebnis<double> minimum = _dataArtikel->_ART_GET_MINBESTAND(artikel);
        // The second read is skipped if the first has failed. The 0.0 put in its place is not
        // stored, because the next line then takes over the failure of the minimum stock.
        const TErgebnis<double> fertigung = minimum ? _dataArtikel->_ART_GET_FERTB(artikel) : TErgebnis<double>(0.0);
        gelesen = !minimum ? TErgebnis<>(minimum) : TErgebnis<>(fertigung);
        if (minimum && fertigung) {
            mindestbestand = *minimum;
            inFertigung = *fertigung;
        }
    }

    // The checks are made inside the block and throw, so an unreadable figure takes the same route
    // to the caller as a failing insert, under the message that names order, position and article.
    return _Transaktion_Ausfuehren(
        gebunden(ta_Exec),
        QStringLiteral("Fehler beim Erzeugen der Reservierung für\r\nAuftrag %1, Position %2 (Artikelnummer '%3').")
            .arg(AuftragNr)
            .arg(AufPos)
            .arg(artikel),
        [&] {
            // a stock figure that could not be read fails the reservation: none is written with 0
            for (const TErgebnis<double>* figur : {&gesamt, &reserviert, &bestellt})
                if (!*figur)
                    throw mv::db::Error(figur->Meldung() + QStringLiteral("\r\n") + figur->Detail());
            // The figures from the article service are checked after those from the stock area, so
            // if both failed, the message of the stock area is the one reported.
            if (!gelesen)
                throw mv::db::Error(gelesen.Meldung() + QStringLiteral("\r\n") + gelesen.Detail());
            // A negative total stock is recorded as 0: -3 becomes 0, 12.5 stays 12.5. The other
            // figures are stored as they were read.
            const double lagerbestand = *gesamt < 0 ? 0.0 : *gesamt;
            ausfuehren(ta_Exec,
                       // NUMMER: the database's next reservation number
                       // (generator LAGERRES_NUMMER, numbers in use passed over)
                       QStringLiteral("insert into LAGERRES (OBERAUFNR, OBERAUFPOS, OBERAUFART, TEILENR, "
                                      "TEILEART, LAGERBESTAND, MINDESTBESTAND, RESERVIERUNGGESAMT, IN_FERTIGUNG, "
                                      "BESTELLT_GESAMT, RESERVIERUNGSMENGE, TERMIN, DATUM, ERLEDIGT, BENUTZER) values "
                                      "(:OBERAUFNR, :OBERAUFPOS, :OBERAUFART, :TEILENR, "
                                      ":TEILEART, :LAGERBESTAND, :MINDESTBESTAND, :RESERVIERUNGGESAMT, :IN_FERTIGUNG, "
                                      ":BESTELLT_GESAMT, :RESERVIERUNGSMENGE, :TERMIN, :DATUM, 'N', :BENUTZER)"),
                       {{QStringLiteral("OBERAUFNR"), AuftragNr},
                        {QStringLiteral("OBERAUFPOS"), AufPos},
                        {QStringLiteral("OBERAUFART"), Art},
                        {QStringLiteral("TEILENR"), artikel},
                        {QStringLiteral("TEILEART"), QStringLiteral("A")},
                        {QStringLiteral("LAGERBESTAND"), lagerbestand},
                        {QStringLiteral("MINDESTBESTAND"), mindestbestand},
                        {QStringLiteral("RESERVIERUNGGESAMT"), *reserviert},
                        {QStringLiteral("IN_FERTIGUNG"), inFertigung},
                        {QStringLiteral("BESTELLT_GESAMT"), *bestellt},
                        {QStringLiteral("RESERVIERUNGSMENGE"), Menge},
                        {QStringLiteral("TERMIN"), Termin.isValid() ? QVariant(Termin.startOfDay()) : QVariant()},
                        {QStringLiteral("DATUM"), QDate::currentDate().startOfDay()},
                        {QStringLiteral("BENUTZER"), Aktueller_Anmeldename.left(20)}});
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
}

// Deletes the reservations of one position for one order kind. Done and open ones go alike, since
// ERLEDIGT is not asked for; if there are none, the delete matches no rows and the call still
// succeeds.
TErgebnis<> T_dataAuftrag::_Reservierungen_Loeschen(int AuftragNr, int AufPos, const QString& Art)
{
    // Serves the error message only. The text continues with "snummer", which gives
    // "Fertigungsauftragsnummer 12" for "F" and "Auftragsnummer 12" for any other kind.
    const QString wort = Art == QLatin1String("F") ? QStringLiteral("Fertigungsauftrag") : QStringLiteral("Auftrag");
    return _Transaktion_Ausfuehren(
        gebunden(ta_Exec),
        QStringLiteral("Fehler beim Löschen der Reservierungen für %1snummer %2, Position %3.")
            .arg(wort)
            .arg(AuftragNr)
            .arg(AufPos),
        [&] {
            // The kind goes into the condition exactly as passed. Leaving it out would also remove
            // the reservations of a production order that has the same number and position.
            ausfuehren(ta_Exec,
                       QStringLiteral("delete from LAGERRES lr where lr.OBERAUFNR = :iAuftragNr and lr.OBERAUFPOS = "
                                      ":iAuftragPos and lr.OBERAUFART = :cAuftragArt"),
                       {{QStringLiteral("iAuftragNr"), AuftragNr},
                        {QStringLiteral("iAuftragPos"), AufPos},
                        {QStringLiteral("cAuftragArt"), Art}});
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
}

// Detaches requisitions from a position without deleting them. They stay in the table as open
// requisitions that belong to no order, so the demand is not lost along with the position.
TErgebnis<> T_dataAuftrag::_AufPos_AnforderungenZuruecksetzen(int AuftragNr, int AufPos)
{
    return _Transaktion_Ausfuehren(
        gebunden(ta_Exec),
        QStringLiteral("Fehler beim Zurücksetzen der Anforderungen für Auftrag %1, Position %2.")
            .arg(AuftragNr)
            .arg(AufPos),
        [&] {
            // Reference and done mark are changed in one statement, so no requisition can end up
            // detached but still marked as done. The condition is evaluated on the old values,
            // which is why the same columns can be both searched and overwritten.
            ausfuehren(ta_Exec,
                       QStringLiteral("update ANFORDERUNG anf set anf.UNTERAUFNR = '-1', anf.UNTERAUFPOS = '-1', "
                                      "anf.ERLEDIGT = 'N' where anf.UNTERAUFNR = :iAuftragNr and anf.UNTERAUFPOS = "
                                      ":iAuftragPos"),
                       auftragPos(AuftragNr, AufPos, "iAuftragNr", "iAuftragPos"));
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
}

// Deletes exactly the row with this record number, so rows that share its order and position
// numbers remain. Errors are not caught, which lets a caller that runs several steps in one
// transaction abandon all of them.
void T_dataAuftrag::_AufPos_Zeile_Loeschen(mv::db::Transaction* Transaktion, int Nummer)
{
    TransaktionsWaechter ta(Transaktion);
    ausfuehren(Transaktion, QStringLiteral("delete from AUFPOS where NUMMER = :NUMMER"), {{QStringLiteral("NUMMER"), Nummer}});
    // Inside a caller's transaction the deletion stands or falls with the caller's own commit. It
    // is made permanent here only if the guard had to begin the transaction itself.
    if (ta.eigene())
        ta.festschreiben();
}

// Clears up what refers to a position that is going away: its complaint record and the order mark
// of the quotation position it came from. Both happen in one transaction, so a failure in the
// second step does not leave the first one done alone.
TErgebnis<> T_dataAuftrag::_AufPos_Verweise_Loesen(int AuftragNr, int AufPos, bool Reklamation, int AngebotNr,
                                                  int AngebotPos)
{
    return _Transaktion_Ausfuehren(
        gebunden(ta_Exec), QStringLiteral("Problem beim Zurücksetzen der Verweise der Auftragsposition.\r\n"),
        [&] {
            // This guard sits inside the transaction that _Transaktion_Ausfuehren has begun, and
            // is needed to register the change notice. It is not committed here; that is left to
            // the surrounding call with TransaktionsEnde::Festschreiben.
            TransaktionsWaechter ta(ta_Exec);
            // Deletes by the complaint's own order and position. Complaints that other orders have
            // raised about this position are stored under ORIGINALAUFTRAGNR and are not touched.
            if (Reklamation)
                ausfuehren(ta_Exec,
                           QStringLiteral("delete from REKLAMATION r where r.AUFTRAGNR = :iAuftragNr and r.POS = :iAufPos"),
                           auftragPos(AuftragNr, AufPos, "iAuftragNr", "iAufPos"));
            // A quotation number of 0 or below means that the position did not come from a
            // quotation; then there is neither an update nor a notice.
            if (AngebotNr > 0) {
                ausfuehren(ta_Exec,
                           QStringLiteral("update ANGEBOTPOS ap set ap.AUFTRAGERHALTEN = 'N' where ap.ANGEBOTNR = "
                                          ":iAngebotNr and ap.POS = :iAngebotPos"),
                           {{QStringLiteral("iAngebotNr"), AngebotNr}, {QStringLiteral("iAngebotPos"), AngebotPos}});
                // Registered only after the update has gone through without an exception, and only
                // on this path, because a deleted complaint does not change any quotation.
                ta.melden(aenderung::Angebot{AngebotNr, AngebotPos});
            }
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
}

// --- change log and production remarks -----------------------------------------------

namespace {

// Builds the log insert for one pair of old and new columns. Each name is put in twice, as the
// column and as its placeholder: "TERMIN_ALT" yields both TERMIN_ALT and :TERMIN_ALT, so the
// caller's map must use the column names as keys. The names become part of the SQL text and
// therefore have to be fixed literals, not input.
QString protokollInsert(const QString& alt, const QString& neu)
{
    return QStringLiteral("insert into AUFPOS_PROTOKOLL_AENDERUNGEN\r\n(NUMMER, AUFTRAGNR, AUFTRAGPOS,\r\n"
                          " GEAENDERT_AM, GEAENDERT_VON, GRUND,\r\n %1, %2)\r\nvalues\r\n"
                          "(:NUMMER, :AUFTRAGNR, :AUFTRAGPOS,\r\n :GEAENDERT_AM, :GEAENDERT_VON, :GRUND,\r\n :%1, :%2)")
        .arg(alt, neu);
}

} // namespace

namespace {

// The user's rows of a print table replaced: the earlier ones go in a step of
// their own, then the new ones (parameters of the insert) are written in one
// transaction; the failure of either step, with its message, as the answer.
TErgebnis<> druckzeilenErsetzen(mv::db::Transaction* t, const QString& Tabelle, int UserNr, const QString& Einfuegen,
                                const QList<QVariantMap>& Zeilen, const QString& FehlerLoeschen,
                                const QString& FehlerSchreiben)
{
    // The deletion is committed on its own. If writing the new rows fails afterwards, the user's
    // table part is empty and does not show the rows of an earlier print.
    const TErgebnis<> geloescht = _Transaktion_Ausfuehren(
        t, FehlerLoeschen,
        [&] {
            // The table name is inserted as text, since SQL cannot bind a name as a parameter; the
            // user number is bound as usual. Only this user's rows go, so others can print at the
            // same time.
            ausfuehren(t, QStringLiteral("delete from %1 d where (d.USERNR = :iUserNr)").arg(Tabelle),
                       {{QStringLiteral("iUserNr"), UserNr}});
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    // New rows are not written after a failed deletion, as they would mix with the old ones in the
    // print.
    if (!geloescht)
        return geloescht;
    return _Transaktion_Ausfuehren(
        t, FehlerSchreiben,
        [&] {
            // One insert for each row, with its map as the parameters. An empty list writes
            // nothing, so calling this without rows simply clears the user's data.
            for (const QVariantMap& z : Zeilen)
                ausfuehren(t, Einfuegen, z);
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
}

} // namespace

// Turns the change log rows into parameter maps and has them replace the user's previous print
// data. The maps are complete before the database is touched, and their keys must match the
// placeholders of the insert below.
TErgebnis<> T_dataAuftrag::_Aenderungen_Druckdaten_Schreiben(int UserNr, const QList<TAenderungDruckzeile>& Zeilen)
{
    QList<QVariantMap> werte;
    for (const TAenderungDruckzeile& z : Zeilen)
        werte << QVariantMap{{QStringLiteral("USERNR"), UserNr},
                             {QStringLiteral("AUFTRAGNR"), z.AuftragNr},
                             {QStringLiteral("AUFTRAGPOS"), z.AufPos},
                             {QStringLiteral("GEAENDERT_AM"), z.GeaendertAm.isValid()
                                                                  ? QVariant(z.GeaendertAm)
                                                                  : QVariant(QMetaType(QMetaType::QDateTime))},
                             {QStringLiteral("GEAENDERT_VON"), z.GeaendertVon},
                             {QStringLiteral("GRUND"), z.Grund},
                             {QStringLiteral("TERMIN_ALT"), datumOderNull(z.TerminAlt)},
                             {QStringLiteral("TERMIN_NEU"), datumOderNull(z.TerminNeu)},
                             {QStringLiteral("INTERNERTERMIN_ALT"), datumOderNull(z.InternerTerminAlt)},
                             {QStringLiteral("INTERNERTERMIN_NEU"), datumOderNull(z.InternerTerminNeu)}};
    // NUMMER is not among the parameters: the insert draws it from a database procedure for each
    // row, so the callers do not have to number the rows.
    return druckzeilenErsetzen(
        gebunden(ta_Exec), QStringLiteral("DRUCK_AUFPOS_PROT_AEND"), UserNr,
        QStringLiteral("insert into DRUCK_AUFPOS_PROT_AEND (NUMMER, USERNR, AUFTRAGNR, AUFTRAGPOS, GEAENDERT_AM, "
                       "GEAENDERT_VON, GRUND, TERMIN_ALT, TERMIN_NEU, INTERNERTERMIN_ALT, INTERNERTERMIN_NEU) values "
                       "((select ID from SP_GEN_DRUCK_AUFPOSPROTAEND_ID), :USERNR, :AUFTRAGNR, :AUFTRAGPOS, "
                       ":GEAENDERT_AM, :GEAENDERT_VON, :GRUND, :TERMIN_ALT, :TERMIN_NEU, :INTERNERTERMIN_ALT, "
                       ":INTERNERTERMIN_NEU)"),
        werte, QStringLiteral("Problem beim Löschen der Druckdaten des Anwenders."),
        QStringLiteral("Problem beim Füllen der aktuellen Druckdaten."));
}

// Works like _Aenderungen_Druckdaten_Schreiben, with one DruckID shared by all rows of the call.
// The earlier rows are deleted by user number alone, so rows of the same user with another DruckID
// disappear too.
TErgebnis<> T_dataAuftrag::_Artikelgruppen_Druckdaten_Schreiben(int UserNr, int DruckID,
                                                                const QList<TArtikelgruppeDruckzeile>& Zeilen)
{
    QList<QVariantMap> werte;
    // The article description is cut to 200 characters before it is bound; a text of 230
    // characters loses its last 30 in the print data. The other values are passed on as they are.
    for (const TArtikelgruppeDruckzeile& z : Zeilen)
        werte << QVariantMap{{QStringLiteral("USERNR"), UserNr},
                             {QStringLiteral("DRUCKID"), DruckID},
                             {QStringLiteral("ARTIKELNR"), z.ArtikelNr},
                             {QStringLiteral("ARTIKELBEZ"), z.ArtikelBez.left(200)},
                             {QStringLiteral("EINZELPREIS"), z.Einzelpreis},
                             {QStringLiteral("SUMME_BESTELLMENGE"), z.SummeBestellmenge},
                             {QStringLiteral("SUMME_BESTELLWERT"), z.SummeBestellwert},
                             {QStringLiteral("HERSTELLKOSTEN_ARTIKEL"), z.HerstellkostenArtikel},
                             {QStringLiteral("HERSTELLKOSTEN_GESAMT"), z.HerstellkostenGesamt},
                             {QStringLiteral("DIFFERENZ"), z.Differenz}};
    return druckzeilenErsetzen(
        gebunden(ta_Exec), QStringLiteral("DRUCK_OFFKUNDAUF_ART_GRUPPIERT"), UserNr,
        QStringLiteral("insert into DRUCK_OFFKUNDAUF_ART_GRUPPIERT\r\n(NUMMER, USERNR, DRUCKID, ARTIKELNR, ARTIKELBEZ, "
                       "EINZELPREIS,\r\n SUMME_BESTELLMENGE, SUMME_BESTELLWERT,HERSTELLKOSTEN_ARTIKEL,\r\n"
                       " HERSTELLKOSTEN_GESAMT, DIFFERENZ)\r\nvalues\r\n((select ID from "
                       "SP_GEN_DRUCK_OFFKUNDAUF_ART_GR), :USERNR, :DRUCKID, :ARTIKELNR, :ARTIKELBEZ, :EINZELPREIS,\r\n"
                       " :SUMME_BESTELLMENGE, :SUMME_BESTELLWERT, :HERSTELLKOSTEN_ARTIKEL,\r\n"
                       " :HERSTELLKOSTEN_GESAMT, :DIFFERENZ)"),
        werte, QStringLiteral("Problem beim Löschen der Druckdaten des Anwenders."),
        QStringLiteral("Problem beim Erzeugen der Druckdaten für Anwender."));
}

// Draws the next number for the change log. It neither commits nor catches errors, because the two
// log writers call it inside their own transaction block, where an exception has to stop the
// insert as well.
int T_dataAuftrag::_AufPos_Prot_Aend_ID()
{
    // Makes sure a transaction is running before the procedure is executed. Within the log writers
    // one is already active, and the number is drawn in it.
    gebunden(ta_Exec)->ensureActive();
    auto p = prozedur(ta_Exec, QStringLiteral("SP_GEN_AUFPOS_PROT_AEND"));
    p->execProc();
    return p->paramByName(QStringLiteral("ID")).asInteger();
}

// Logs a change of the position's date with time, user and reason. It runs in a transaction of its
// own, so the entry is committed independently of the change it describes; the caller decides when
// to call it.
TErgebnis<> T_dataAuftrag::_Protokoll_AufPos_Aenderung_Termin(int AuftragNr, int AufPos, const QDate& Alt, const QDate& Neu)
{
    return _Transaktion_Ausfuehren(
        gebunden(ta_Exec),
        QStringLiteral("Problem beim Protokollieren der Änderung im Auftrag (Termin)"),
        [&] {
            // The number is drawn while the parameter map is being built, hence before the insert
            // runs. A date set for the first time has an invalid Alt, which is stored as null in
            // TERMIN_ALT; a removed date leaves TERMIN_NEU null in the same way.
            ausfuehren(ta_Exec, protokollInsert(QStringLiteral("TERMIN_ALT"), QStringLiteral("TERMIN_NEU")),
                       {{QStringLiteral("NUMMER"), _AufPos_Prot_Aend_ID()},
                        {QStringLiteral("AUFTRAGNR"), AuftragNr},
                        {QStringLiteral("AUFTRAGPOS"), AufPos},
                        {QStringLiteral("GEAENDERT_AM"), QDateTime::currentDateTime()},
                        {QStringLiteral("GEAENDERT_VON"), Aktueller_Anmeldename.left(20)},
                        {QStringLiteral("GRUND"), QStringLiteral("Termin geändert.")},
                        {QStringLiteral("TERMIN_ALT"), datumOderNull(Alt)},
                        {QStringLiteral("TERMIN_NEU"), datumOderNull(Neu)}});
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
}

// The same log entry for the internal date. It fills the INTERNERTERMIN columns and leaves
// TERMIN_ALT and TERMIN_NEU out of the insert, so a change of both dates needs two calls and gives
// two log rows.
TErgebnis<> T_dataAuftrag::_Protokoll_AufPos_Aenderung_InternerTermin(int AuftragNr, int AufPos, const QDate& Alt,
                                                               const QDate& Neu)
{
    return _Transaktion_Ausfuehren(
        gebunden(ta_Exec),
        QStringLiteral("Problem beim Protokollieren der Änderung im Auftrag (Interner Termin)"),
        [&] {
            ausfuehren(ta_Exec,
                       protokollInsert(QStringLiteral("INTERNERTERMIN_ALT"), QStringLiteral("INTERNERTERMIN_NEU")),
                       {{QStringLiteral("NUMMER"), _AufPos_Prot_Aend_ID()},
                        {QStringLiteral("AUFTRAGNR"), AuftragNr},
                        {QStringLiteral("AUFTRAGPOS"), AufPos},
                        {QStringLiteral("GEAENDERT_AM"), QDateTime::currentDateTime()},
                        {QStringLiteral("GEAENDERT_VON"), Aktueller_Anmeldename.left(20)},
                        {QStringLiteral("GRUND"), QStringLiteral("Interner Termin geändert.")},
                        {QStringLiteral("INTERNERTERMIN_ALT"), datumOderNull(Alt)},
                        {QStringLiteral("INTERNERTERMIN_NEU"), datumOderNull(Neu)}});
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
}

// Returns whether the position exists, not whether it has a remark: true with an empty text is
// possible. Database errors are not caught here and reach the caller as exceptions.
bool T_dataAuftrag::_AufPos_Get_ProduktionsBemerkung(int Nummer, QString& Bemerkung)
{
    TransaktionsWaechter ta(gebunden(ta_Lesen), TransaktionsBeginn::Neu);
    auto q = abfrage(ta_Lesen, QStringLiteral("select ap.PRODUKTIONSBEMERKUNG from AUFPOS ap where ap.NUMMER = :iNummer"),
                     {{QStringLiteral("iNummer"), Nummer}});
    q->open();
    const bool gefunden = !q->eof();
    // The output is emptied if the position is missing, so the caller does not go on working with
    // an older text.
    Bemerkung = gefunden ? q->fieldByName(QStringLiteral("PRODUKTIONSBEMERKUNG")).asString() : QString();
    q->close();
    ta.festschreiben();
    return gefunden;
}

// Puts a new remark in front of the existing one, so the latest entry comes first. The old text is
// read in a read transaction of its own, which is finished before the writing one begins. Errors
// leave as exceptions; the return value true says only that the statements ran.
bool T_dataAuftrag::_AufPos_ProduktionsBemerkung_Ergaenzen(int Nummer, const QString& Text)
{
    QString alt;
    _AufPos_Get_ProduktionsBemerkung(Nummer, alt);
    QString altText;
    // The stored remark may be RTF. It is converted to text first, because plain text put in front
    // of an RTF document would stand outside its markup.
    _RTF_In_Text(alt, false, altText);
    // The time stamp follows the new text after three blanks, and a carriage return separates it
    // from the older entries: "Checked" becomes "Checked   05.03.24 14:07", then the earlier
    // remarks. The result is written back as plain text.
    const QString neu = Text + QStringLiteral("   ")
                        + QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yy hh:mm")) + QLatin1Char('\r')
                        + altText;
    // the remark is bound as a blob value: quotes and apostrophes in it
    // stay text
    TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
    ausfuehren(ta_Exec, QStringLiteral("update AUFPOS set PRODUKTIONSBEMERKUNG = :BEMERKUNG where Nummer = :NUMMER"),
               {{QStringLiteral("BEMERKUNG"), neu}, {QStringLiteral("NUMMER"), Nummer}});
    ta.festschreiben();
    return true;
}

// --- other ----------------------------------------------------------------------------------

TErgebnis<> T_dataAuftrag::_Planung_Uebergabe_SetAuftrag(int AuftragNr, int AufPos, const QString& Aktion, int Nummer)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        // The action code is normalised before it is passed, so " i " and "I" reach the procedure
        // as the same value.
        auto p = prozedur(ta_Exec, QStringLiteral("PLANUNG_UEBERGABE_INS"),
                          {{QStringLiteral("IUD"), Aktion.toUpper().trimmed()},
                           {QStringLiteral("AUFTRAGNR"), AuftragNr},
                           {QStringLiteral("AUFPOS"), AufPos},
                           {QStringLiteral("AUFPOS_NUMMER"), Nummer}});
        p->execProc();
        ta.festschreiben();
        return {};
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Setzten der Auftragsnummer / AufPos in Tabelle "
                                                  "Planung_Uebergabe.\r\nAuftragnummer: %1\r\nAufPos: %2\r\n\r\n")
                                           .arg(AuftragNr)
                                           .arg(AufPos)
                                       + fehlerText(e),
                                   e);
    }
}

// Marks a position as done by bringing its ordered quantity into line with the delivered one, so
// that no open quantity is left.
TErgebnis<> T_dataAuftrag::_Auftrag_Pos_Setze_Erledigt(int AuftragNr, int AufPos)
{
    // Numbers of 0 or below cannot name a saved position. The answer is "cancelled" and not an
    // error, and the database is not asked.
    if (AuftragNr <= 0 || AufPos <= 0)
        return TErgebnis<>::Abgebrochen();
    return _Transaktion_Ausfuehren(
        gebunden(ta_Exec),
        QStringLiteral("Problem beim Erledigt-Setzen der Auftragsposition."),
        [&] {
            // With 100 ordered and 60 delivered, BMENGE becomes 60 and the open rest of 40
            // disappears. The earlier quantity is overwritten and not recorded here, so the step
            // cannot be undone from this row. LIEFERKZ is not changed by this statement.
            ausfuehren(ta_Exec,
                       QStringLiteral("update AUFPOS ap set ap.BMENGE = ap.LIEFMENGE where (ap.AUFTRAGNR = :iAuftragNr) "
                                      "and (ap.AUFPOS = :iAuftragPos)"),
                       auftragPos(AuftragNr, AufPos, "iAuftragNr", "iAuftragPos"));
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
}

// Copies order date and order value of the rows shown in the grid into a work table for the chart.
// It only adds rows: unlike the print tables, the user's earlier ones are not deleted here.
TErgebnis<> T_dataAuftrag::_Auftragsuebersicht_Auswertung_Daten_Erzeugen(mv::comp::TwowCustomDBGrid* Grid)
{
    // Has to come before the data link is taken from the grid, since the code below relies on rows
    // being there. Without data the answer is "cancelled", and the work table stays as it was.
    if (!_Grid_Hat_Daten(Grid, false))
        return TErgebnis<>::Abgebrochen();
    // the rows the grid holds, in the order it shows them
    const mv::comp::TwowDBGridDataLink& zeilen = Grid->DataLink();
    // All rows are written in one transaction, so a failure part way through does not leave the
    // chart with half of the orders.
    return _Transaktion_Ausfuehren(
        gebunden(ta_Exec),
        QStringLiteral("Problem beim Schreiben der Daten für Auswertung/Statistik Auftragsübersicht."),
        [&] {
            for (int i = 0; i < zeilen.DisplayCount(); ++i) {
                // The display position is not the record number: sorting or filtering can show
                // record 17 at index 0. The values below are read by record number, so the index
                // has to be translated first.
                const int satz = zeilen.RecNoOfIndex(i);
                // Each row gets its own number from the procedure, drawn in the same transaction
                // as the insert that uses it.
                auto p = prozedur(ta_Exec, QStringLiteral("TMP_AUFTRAGUEBERSICHT_NEXNR"));
                p->execProc();
                // A row without a usable order date gives an invalid QDateTime. It is stored as
                // null below, so its order value still reaches the work table.
                const QDateTime datum = zeilen.GetAsDateTimeByRecNo(satz, QStringLiteral("BESTDATUM"));
                ausfuehren(ta_Exec,
                           QStringLiteral("insert into TMP_AUFTRAGUEBERSICHT (NUMMER, BENUTZER, BESTDATUM, BESTELLWERT) "
                                          "values (:NUMMER, :BENUTZER, :BESTDATUM, :BESTELLWERT)"),
                           {{QStringLiteral("NUMMER"), p->paramByName(QStringLiteral("NEXT_ID")).asInteger()},
                            {QStringLiteral("BENUTZER"), Aktueller_Anmeldename.left(20)},
                            {QStringLiteral("BESTDATUM"), datum.isValid() ? QVariant(datum) : QVariant()},
                            {QStringLiteral("BESTELLWERT"), zeilen.GetAsFloatByRecNo(satz, QStringLiteral("BESTELLWERT"))}});
            }
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
}
