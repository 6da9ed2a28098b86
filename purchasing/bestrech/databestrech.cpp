/*
 * Maintains incoming purchase invoices: heads in BESTRECHKOPF, positions in BESTRECHPOS, joined by
 * the invoice number RECHNR. Database work goes through the one transaction object ta_Exec. Reads
 * open and commit it through a guard, while changes run as a lambda handed to
 * _Transaktion_Ausfuehren. A position is filled from a part or an order position, calculated by
 * _Position_Rechnen, and stored by _Position_Speichern, which also rewrites the head totals.
 * Changes to positions, supplier or head check the export mark first, and a change notice is
 * queued on the same transaction. Setting a supplier is followed by recalculating the due dates
 * from its payment term.
 */
#include "purchasing/bestrech/databestrech.h"

#include <QDate>
#include <QDateTime>

#include "articles/daten/dataartikel.h"
#include "articles/daten/datamaterial.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "core/util/runden.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;

namespace {

// Shortens the rounding call to two decimals; note that the underlying function takes the number
// of digits first and the value second.
double r2(double w)
{
    return _Runden_Kaufmaennisch(2, w);
}

} // namespace

// Creates ta_Exec up front, because the database methods below begin and commit their work on it
// and none of them creates it on demand.
T_dataBestRech::T_dataBestRech(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("_dataBestRech"));
    ta_Exec = neueTransaktion(this, QStringLiteral("ta_Exec"));
}

T_dataBestRech::~T_dataBestRech() = default;

// Builds the notice for one invoice head, keyed by its NUMMER as text. The notice is handed over
// together with the transaction, so callers invoke this inside the running transaction, next to
// the change it describes. The sender is the owner of this object, not the object itself.
void T_dataBestRech::melden(mv::db::Transaction* t, int nummer, TAenderung::Art art)
{
    TAenderung a;
    a.Satzart = QStringLiteral("BESTRECHKOPF");
    a.Schluessel = QString::number(nummer);
    a.Aenderungsart = art;
    a.Absender = parent();
    TAenderungsdienst::Instanz().Melden_Nach_Festschreiben(t, a);
}

// For callers that know only RECHNR: looks up the head's NUMMER in the caller's transaction, since
// notices are keyed by NUMMER. If no head has that number, no notice goes out.
void T_dataBestRech::meldenNachRechNr(mv::db::Transaction* t, const QString& RechNr)
{
    const QVariant nummer =
        wert(t, QStringLiteral("select NUMMER from BESTRECHKOPF where RECHNR = :R"), {{QStringLiteral("R"), RechNr}});
    if (nummer.isValid() && !nummer.isNull())
        melden(t, nummer.toInt());
}

// Completes the amounts of a position in place. Net mode works from quantity and price towards the
// gross amount; gross mode starts at GPREISBRUTTO and works back to net and unit price. With
// SteuerGetippt the tax in p.STEUER is kept in both modes instead of being derived from
// STEUERPROZ. Apart from PREISEINH, the fields are written only once the result is known, so a
// failed valuation leaves the amounts unchanged.
TErgebnis<> T_dataBestRech::_Position_Rechnen(TBestRechBetraege& p, bool Bruttomodus, bool SteuerGetippt)
{
    // A price unit of 0 counts as 1; otherwise the unit price worked out in gross mode would
    // always come out as 0.
    if (p.PREISEINH == 0)
        p.PREISEINH = 1;
    if (!Bruttomodus) {
        double netto = 0;
        // Without a quantity or a unit price there is nothing to multiply, so tax and gross build
        // on the entered net. Quantity 0, GPREIS 50 and 19 percent give tax 9.50 and gross 59.50.
        if (p.MENGE == 0 || p.EPREIS == 0) {
            // a typed net amount stays
            netto = p.GPREIS;
        } else if (!p.TEILENR.trimmed().isEmpty() && _dataGlobal) {
            // Positions with a part number are valued centrally, since that call also takes the
            // quantity units and the price unit into account. Its error is passed on rather than
            // replaced by the simple formula below.
            const TErgebnis<double> wert = _dataGlobal->_Get_BestWert(
                p.TEILENR, p.KENNZEICHEN, p.MENGE, p.EPREIS, p.PREISEINH, p.RABATTPROZ, p.MEHNR, p.PREISMENGENEINHEIT);
            if (!wert)
                return wert;
            netto = *wert;
        } else {
            // The discount is rounded by itself before it is subtracted. Quantity 3, price 9.99
            // and 5 percent: 29.97 gives a discount of 1.4985, rounded to 1.50, and a net amount
            // of 28.47.
            const double rabatt = r2(p.MENGE * p.EPREIS / 100.0 * p.RABATTPROZ);
            netto = r2(p.EPREIS * p.MENGE - rabatt);
        }
        const double steuer = SteuerGetippt ? p.STEUER : r2(p.STEUERPROZ * netto / 100.0);
        p.GPREIS = netto;
        p.STEUER = steuer;
        // Gross is the sum of the two stored amounts and not a separate percentage calculation, so
        // net plus tax matches gross in net mode.
        p.GPREISBRUTTO = netto + steuer;
        return {};
    }
    const double brutto = r2(p.GPREISBRUTTO);
    // Takes the tax out of the gross amount. Gross 119 at 19 percent: 119 / 119 * 19 = 19, which
    // leaves 100 net. The net is the difference, so rounding of the tax never breaks net plus tax
    // equals gross.
    const double steuer = SteuerGetippt ? p.STEUER : r2(brutto / (p.STEUERPROZ + 100.0) * p.STEUERPROZ);
    p.GPREISBRUTTO = brutto;
    p.STEUER = steuer;
    p.GPREIS = brutto - steuer;
    // Derives the unit price from the net amount, per PREISEINH units: net 100 for quantity 4
    // gives 25 at unit 1 and 2500 at unit 100. With quantity 0 the old unit price stays, which
    // avoids a division by zero.
    if (p.MENGE != 0)
        p.EPREIS = p.GPREIS / p.MENGE * p.PREISEINH;
    return {};
}

// Compares trimmed on both sides, so a stored number with surrounding blanks also counts as taken.
// It runs in a transaction of its own on ta_Exec and therefore belongs before a change on ta_Exec,
// not inside one.
bool T_dataBestRech::_RechNr_Vorhanden(const QString& RechNr)
{
    TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
    const int n = wert(ta_Exec, QStringLiteral("select count(*) from BESTRECHKOPF where trim(RECHNR) = :R"),
                       {{QStringLiteral("R"), RechNr.trimmed()}})
                      .toInt();
    ta.festschreiben();
    return n > 0;
}

// Creates an empty invoice head and returns its new NUMMER. The number is trimmed first, and an
// empty or already used one is refused before anything is written. Totals, payment term and due
// dates are not set here; they come from the position methods and from _Lieferant_Setzen.
TErgebnis<int> T_dataBestRech::_Neue_Rechnung(const QString& RechNr, int LiefNr)
{
    const QString nr = RechNr.trimmed();
    if (nr.isEmpty())
        return TErgebnis<>::Abgelehnt(QStringLiteral("Bitte geben Sie eine Rechnungsnummer ein."));
    if (_RechNr_Vorhanden(nr))
        return TErgebnis<>::Abgelehnt(QStringLiteral("Die Rechnungsnummer ") + nr + QStringLiteral(" ist bereits vorhanden."));
    // Captured by reference, so the number drawn inside the lambda is still available for the
    // return value after the transaction has ended.
    int nummer = -1;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(ta_Exec), QStringLiteral("Problem beim Anlegen des Rechnungskopfes"),
        [&] {
            auto np = prozedur(ta_Exec, QStringLiteral("BESTRECHKOPF_NEXTNUMMER"));
            np->execProc();
            nummer = np->paramByName(QStringLiteral("NEXT_ID")).asInteger();
            // A supplier number of 0 or less is stored as null, meaning none chosen yet. The date
            // is today at midnight, and the currency is the default held in SYSTEM, read within
            // the insert itself.
            ausfuehren(ta_Exec,
                       QStringLiteral("insert into BESTRECHKOPF (NUMMER, RECHNR, LIEFNR, DATUM, BESTELLER, EXPORTIERT, "
                                      "BEZAHLT, WAEHRUNGNR) values (:NUMMER, :RECHNR, :LIEFNR, :DATUM, :BESTELLER, 'N', "
                                      "'N', (select first 1 DEFWAEHRUNGNR from SYSTEM))"),
                       {{QStringLiteral("NUMMER"), nummer},
                        {QStringLiteral("RECHNR"), nr.left(100)},
                        {QStringLiteral("LIEFNR"), LiefNr > 0 ? QVariant(LiefNr) : QVariant()},
                        {QStringLiteral("DATUM"), QDateTime(QDate::currentDate(), QTime(0, 0))},
                        {QStringLiteral("BESTELLER"), Aktueller_Anwendername.left(30)}});
            melden(ta_Exec, nummer, TAenderung::Neu);
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    return nummer;
}

// Recalculates the head totals as a complete operation of its own, with transaction and notice.
// Code already inside a ta_Exec transaction uses summenSchreiben instead, which runs the same
// update without beginning or committing anything.
TErgebnis<> T_dataBestRech::_Summen_Aktualisieren(const QString& RechNr)
{
    return _Transaktion_Ausfuehren(
        gebunden(ta_Exec), QStringLiteral("Problem beim Aktualisieren der Rechnungssummen."),
        [&] {
            ausfuehren(ta_Exec,
                       QStringLiteral("update BESTRECHKOPF k set GPREIS = coalesce((select sum(p.GPREIS) from BESTRECHPOS p "
                                      "where p.RECHNR = k.RECHNR), 0), STEUER = coalesce((select sum(p.STEUER) from "
                                      "BESTRECHPOS p where p.RECHNR = k.RECHNR), 0), GPREISBRUTTO = coalesce((select "
                                      "sum(p.GPREISBRUTTO) from BESTRECHPOS p where p.RECHNR = k.RECHNR), 0) where "
                                      "k.RECHNR = :R"),
                       {{QStringLiteral("R"), RechNr}});
            meldenNachRechNr(ta_Exec, RechNr);
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
}

// --- invoices and positions ---------------------------------------------------------------------

int T_dataBestRech::_Nummer_Ermitteln(const QString& RechNr)
{
    TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
    auto q = abfrage(ta_Exec,
                     QStringLiteral("select brk.NUMMER, brk.RECHNR from BESTRECHKOPF brk where brk.RECHNR = trim(:cRechNr) "
                                    "or brk.RECHNR = :cRechNr"),
                     {{QStringLiteral("cRechNr"), RechNr}});
    q->open();
    // The rows are copied out so that the query can be closed and the transaction committed before
    // the choice is made.
    QList<QPair<int, QString>> zeilen;
    for (; !q->eof(); q->next())
        zeilen << qMakePair(q->fieldByName(QStringLiteral("NUMMER")).asInteger(),
                            q->fieldByName(QStringLiteral("RECHNR")).asString());
    q->close();
    ta.festschreiben();
    // A single hit is accepted even if it matched only after trimming: input \"4711 \" finds a
    // stored \"4711\".
    if (zeilen.size() == 1)
        return zeilen.first().first;
    // With several hits only the exact spelling decides. If both \" 4711\" and \"4711\" are
    // stored, input \" 4711\" selects the first of these.
    for (const auto& z : zeilen)
        if (z.second == RechNr)
            return z.first;
    return 0;
}

// Stops a change by throwing when the invoice is marked J. It must run inside the caller's
// transaction and before the first real change. A null mark counts as N, and a number without a
// head gives an empty text and passes, so existence has to be tested separately.
void T_dataBestRech::exportiertPruefen(mv::db::Transaction* t, const QString& RechNr)
{
    const QString marke = wert(t, QStringLiteral("select coalesce(EXPORTIERT, 'N') from BESTRECHKOPF where RECHNR = :R"),
                               {{QStringLiteral("R"), RechNr}})
                              .toString()
                              .trimmed();
    if (marke == QLatin1String("J"))
        throw std::runtime_error("Die Rechnung ist bereits exportiert und kann nicht mehr geändert werden.");
}

// Answers the same question as exportiertPruefen, but as a plain query with its own transaction.
// Inside a running change the throwing variant is the one to use, because it reads through that
// change's transaction.
bool T_dataBestRech::_Exportiert(const QString& RechNr)
{
    TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
    const bool j = wert(ta_Exec, QStringLiteral("select coalesce(EXPORTIERT, 'N') from BESTRECHKOPF where RECHNR = :R"),
                        {{QStringLiteral("R"), RechNr}})
                       .toString()
                       .trimmed()
                   == QLatin1String("J");
    ta.festschreiben();
    return j;
}

// Rewrites the three head totals from the positions within the caller's transaction, so position
// and totals are committed together. A sum over no rows is null in SQL; coalesce turns it into 0,
// which matters once the last position has been deleted.
void T_dataBestRech::summenSchreiben(mv::db::Transaction* t, const QString& RechNr)
{
    ausfuehren(t,
               QStringLiteral("update BESTRECHKOPF k set GPREIS = coalesce((select sum(p.GPREIS) from BESTRECHPOS p where "
                              "p.RECHNR = k.RECHNR), 0), STEUER = coalesce((select sum(p.STEUER) from BESTRECHPOS p where "
                              "p.RECHNR = k.RECHNR), 0), GPREISBRUTTO = coalesce((select sum(p.GPREISBRUTTO) from "
                              "BESTRECHPOS p where p.RECHNR = k.RECHNR), 0) where k.RECHNR = :R"),
               {{QStringLiteral("R"), RechNr}});
}

// Inserts the position when p.NUMMER is not positive, otherwise updates it, and returns its
// NUMMER. The caller's p is changed on the way: it receives the calculated amounts and, for a new
// position, NUMMER and RECHPOS. An existing head and an invoice that is not exported are required.
TErgebnis<int> T_dataBestRech::_Position_Speichern(TBestRechPosition& p, bool Bruttomodus, bool SteuerGetippt)
{
    // A reference, not a copy: _Position_Rechnen changes p.Betraege inside the lambda, and the
    // values bound further down must be the calculated ones.
    const TBestRechBetraege& b = p.Betraege;
    // Stores 0 and negative numbers as null. This is the counterpart of the readers below, which
    // turn a null column into -1.
    const auto zahl = [](int n) { return n > 0 ? QVariant(n) : QVariant(); };
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(ta_Exec), QStringLiteral("Problem beim Speichern der Rechnungsposition."),
        [&] {
            // a position whose value could not be read is not stored
            if (const TErgebnis<> gerechnet = _Position_Rechnen(p.Betraege, Bruttomodus, SteuerGetippt); !gerechnet)
                throw std::runtime_error(gerechnet.Meldung().toStdString());
            // the head row is locked first: positions added at the same
            // time never share a number
            const int kopf = ausfuehren(ta_Exec,
                                        QStringLiteral("update BESTRECHKOPF set RECHNR = RECHNR where RECHNR = :R"),
                                        {{QStringLiteral("R"), p.RECHNR}});
            // The update sets RECHNR to itself, so it changes nothing but takes the row lock and
            // reports how many heads exist. Anything other than exactly one stops the save.
            if (kopf != 1)
                throw std::runtime_error("Die Eingangsrechnung ist nicht vorhanden.");
            // Checked after the lock: with the head row updated by this transaction, no other
            // transaction can set the mark until this one ends.
            exportiertPruefen(ta_Exec, p.RECHNR);
            // The supplier is always taken from the head, never from the caller, so the copy in
            // the position agrees with its invoice.
            const int liefNr = wert(ta_Exec, QStringLiteral("select coalesce(LIEFNR, 0) from BESTRECHKOPF where RECHNR = :R"),
                                    {{QStringLiteral("R"), p.RECHNR}})
                                   .toInt();
            // The keys must match the placeholders of both statements below. NUMMER is added in
            // each branch, RECHPOS only for the insert, because an update leaves the position's
            // place in the invoice unchanged.
            QVariantMap werte{{QStringLiteral("RECHNR"), p.RECHNR},
                              {QStringLiteral("LIEFNR"), zahl(liefNr)},
                              {QStringLiteral("BESTNR"), zahl(p.BESTNR)},
                              {QStringLiteral("BESTPOS"), zahl(p.BESTPOS)},
                              {QStringLiteral("KENNZEICHEN"), b.KENNZEICHEN.left(1)},
                              {QStringLiteral("TEILENR"), b.TEILENR.trimmed().isEmpty() ? QVariant() : QVariant(b.TEILENR.trimmed())},
                              {QStringLiteral("TEILEBEZ"), p.TEILEBEZ},
                              {QStringLiteral("MENGE"), b.MENGE},
                              {QStringLiteral("MEHNR"), zahl(b.MEHNR)},
                              {QStringLiteral("EPREIS"), b.EPREIS},
                              {QStringLiteral("PREISMENGENEINHEIT"), zahl(b.PREISMENGENEINHEIT)},
                              {QStringLiteral("PREISEINH"), b.PREISEINH},
                              {QStringLiteral("RABATTPROZ"), b.RABATTPROZ},
                              {QStringLiteral("GPREIS"), b.GPREIS},
                              {QStringLiteral("GPREISBRUTTO"), b.GPREISBRUTTO},
                              {QStringLiteral("KONTO"), zahl(p.KONTO)},
                              {QStringLiteral("STEUER"), b.STEUER},
                              {QStringLiteral("STEUERPROZ"), b.STEUERPROZ}};
            if (p.NUMMER > 0) {
                werte.insert(QStringLiteral("NUMMER"), p.NUMMER);
                const int n = ausfuehren(
                    ta_Exec,
                    QStringLiteral("update BESTRECHPOS set LIEFNR = :LIEFNR, BESTNR = :BESTNR, BESTPOS = :BESTPOS, "
                                   "KENNZEICHEN = :KENNZEICHEN, TEILENR = :TEILENR, TEILEBEZ = :TEILEBEZ, MENGE = :MENGE, "
                                   "MEHNR = :MEHNR, EPREIS = :EPREIS, PREISMENGENEINHEIT = :PREISMENGENEINHEIT, PREISEINH = "
                                   ":PREISEINH, RABATTPROZ = :RABATTPROZ, GPREIS = :GPREIS, GPREISBRUTTO = :GPREISBRUTTO, "
                                   "KONTO = :KONTO, STEUER = :STEUER, STEUERPROZ = :STEUERPROZ where NUMMER = :NUMMER and "
                                   "RECHNR = :RECHNR"),
                    werte);
                // The condition covers NUMMER and RECHNR, so a position that was deleted meanwhile
                // or belongs to another invoice hits no row and ends the save instead of passing
                // unnoticed.
                if (n != 1)
                    throw std::runtime_error("Die Rechnungsposition ist nicht mehr vorhanden.");
            } else {
                auto np = prozedur(ta_Exec, QStringLiteral("BESTRECHPOS_NEXTNUMMER"));
                np->execProc();
                p.NUMMER = np->paramByName(QStringLiteral("NEXT_ID")).asInteger();
                // Continues after the highest number in this invoice: existing positions 1, 2 and
                // 5 give 6, and an invoice without positions starts at 1. Gaps are not refilled.
                // The head lock taken above is what keeps this number unique.
                p.RECHPOS = wert(ta_Exec,
                                 QStringLiteral("select coalesce(max(RECHPOS), 0) + 1 from BESTRECHPOS where RECHNR = :R"),
                                 {{QStringLiteral("R"), p.RECHNR}})
                                .toInt();
                werte.insert(QStringLiteral("NUMMER"), p.NUMMER);
                werte.insert(QStringLiteral("RECHPOS"), p.RECHPOS);
                ausfuehren(ta_Exec,
                           QStringLiteral("insert into BESTRECHPOS (NUMMER, RECHNR, RECHPOS, LIEFNR, BESTNR, BESTPOS, "
                                          "KENNZEICHEN, TEILENR, TEILEBEZ, MENGE, MEHNR, EPREIS, PREISMENGENEINHEIT, "
                                          "PREISEINH, RABATTPROZ, GPREIS, GPREISBRUTTO, KONTO, STEUER, STEUERPROZ) values "
                                          "(:NUMMER, :RECHNR, :RECHPOS, :LIEFNR, :BESTNR, :BESTPOS, :KENNZEICHEN, :TEILENR, "
                                          ":TEILEBEZ, :MENGE, :MEHNR, :EPREIS, :PREISMENGENEINHEIT, :PREISEINH, "
                                          ":RABATTPROZ, :GPREIS, :GPREISBRUTTO, :KONTO, :STEUER, :STEUERPROZ)"),
                           werte);
            }
            // Must follow the insert or update, since the totals are read back from the stored
            // positions.
            summenSchreiben(ta_Exec, p.RECHNR);
            meldenNachRechNr(ta_Exec, p.RECHNR);
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r) {
        if (p.NUMMER > 0 && p.RECHPOS < 0)
            p.NUMMER = -1;
        return r;
    }
    return p.NUMMER;
}

// Loads one position by NUMMER. If it does not exist, the result is false and p is left as it was.
bool T_dataBestRech::_Position_Lesen(int Nummer, TBestRechPosition& p)
{
    TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
    auto q = abfrage(ta_Exec, QStringLiteral("select * from BESTRECHPOS where NUMMER = :N"), {{QStringLiteral("N"), Nummer}});
    q->open();
    const bool da = !q->eof();
    if (da) {
        // Null becomes -1, which _Position_Speichern writes back as null, so an empty number
        // survives reading and saving.
        const auto zahl = [&q](const char* f) {
            const auto& feld = q->fieldByName(QLatin1String(f));
            return feld.isNull() ? -1 : feld.asInteger();
        };
        const auto fl = [&q](const char* f) { return q->fieldByName(QLatin1String(f)).asDouble(); };
        p.NUMMER = Nummer;
        p.RECHNR = q->fieldByName(QStringLiteral("RECHNR")).asString();
        p.RECHPOS = zahl("RECHPOS");
        p.BESTNR = zahl("BESTNR");
        p.BESTPOS = zahl("BESTPOS");
        p.TEILEBEZ = q->fieldByName(QStringLiteral("TEILEBEZ")).asString();
        p.KONTO = zahl("KONTO");
        TBestRechBetraege& b = p.Betraege;
        b.TEILENR = q->fieldByName(QStringLiteral("TEILENR")).asString();
        b.KENNZEICHEN = q->fieldByName(QStringLiteral("KENNZEICHEN")).asString().trimmed();
        b.MENGE = fl("MENGE");
        b.MEHNR = zahl("MEHNR");
        b.PREISMENGENEINHEIT = zahl("PREISMENGENEINHEIT");
        b.EPREIS = fl("EPREIS");
        b.PREISEINH = fl("PREISEINH");
        b.RABATTPROZ = fl("RABATTPROZ");
        b.GPREIS = fl("GPREIS");
        b.STEUER = fl("STEUER");
        b.STEUERPROZ = fl("STEUERPROZ");
        b.GPREISBRUTTO = fl("GPREISBRUTTO");
    }
    q->close();
    ta.festschreiben();
    return da;
}

// Deletes one position and brings the head totals in line within the same transaction.
TErgebnis<> T_dataBestRech::_Position_Loeschen(int Nummer)
{
    return _Transaktion_Ausfuehren(
        gebunden(ta_Exec), QStringLiteral("Problem beim Löschen der Rechnungsposition."),
        [&] {
            // RECHNR has to be read before the delete; afterwards the row that links the position
            // to its invoice is gone, and export check, totals and notice all need it.
            const QString rechNr = wert(ta_Exec, QStringLiteral("select RECHNR from BESTRECHPOS where NUMMER = :N"),
                                        {{QStringLiteral("N"), Nummer}})
                                       .toString();
            exportiertPruefen(ta_Exec, rechNr);
            ausfuehren(ta_Exec, QStringLiteral("delete from BESTRECHPOS where NUMMER = :N"), {{QStringLiteral("N"), Nummer}});
            summenSchreiben(ta_Exec, rechNr);
            meldenNachRechNr(ta_Exec, rechNr);
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
}

// Deletes an invoice head, but only once it has no positions left; positions are never removed
// along with it. That test comes before the export check, so an exported invoice with positions is
// refused because of its positions.
TErgebnis<> T_dataBestRech::_Rechnung_Loeschen(int Nummer)
{
    return _Transaktion_Ausfuehren(
        gebunden(ta_Exec), QStringLiteral("Problem beim Löschen der Eingangsrechnung."),
        [&] {
            const QString rechNr = wert(ta_Exec, QStringLiteral("select RECHNR from BESTRECHKOPF where NUMMER = :N"),
                                        {{QStringLiteral("N"), Nummer}})
                                       .toString();
            const bool positionen = wert(ta_Exec, QStringLiteral("select count(*) from BESTRECHPOS where RECHNR = :R"),
                                         {{QStringLiteral("R"), rechNr}})
                                        .toInt()
                                    > 0;
            // Carries a finished refusal out of the lambda, in contrast to the runtime_error used
            // for the export mark, which carries only a text.
            if (positionen)
                throw TErgebnisAbbruch{TErgebnis<>::Abgelehnt(QStringLiteral("Bitte erst Rechnungspositionen löschen."))};
            exportiertPruefen(ta_Exec, rechNr);
            // A notice is queued only if a row was really deleted.
            if (ausfuehren(ta_Exec, QStringLiteral("delete from BESTRECHKOPF where NUMMER = :N"),
                           {{QStringLiteral("N"), Nummer}})
                > 0)
                melden(ta_Exec, Nummer, TAenderung::Geloescht);
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
}

// Assigns a supplier to the invoice and copies its payment term and VAT ID into the head. An
// unknown supplier is refused before anything is written. The due dates are then recalculated,
// because they depend on the term copied here.
TErgebnis<> T_dataBestRech::_Lieferant_Setzen(int Nummer, int LiefNr)
{
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(ta_Exec), QStringLiteral("Problem beim Übernehmen des Lieferanten."),
        [&] {
            const QString rechNr = wert(ta_Exec, QStringLiteral("select RECHNR from BESTRECHKOPF where NUMMER = :N"),
                                        {{QStringLiteral("N"), Nummer}})
                                       .toString();
            exportiertPruefen(ta_Exec, rechNr);
            auto q = abfrage(ta_Exec, QStringLiteral("select ZAHLZIELNR, UST_IDENT from LIEFERST where LIEFNR = :L"),
                             {{QStringLiteral("L"), LiefNr}});
            q->open();
            const bool gefunden = !q->eof();
            // Both stay null when the supplier has no value, which then overwrites what the
            // previous supplier left in the head.
            QVariant ziel, ust;
            if (gefunden) {
                const auto& z = q->fieldByName(QStringLiteral("ZAHLZIELNR"));
                ziel = z.isNull() ? QVariant() : QVariant(z.asInteger());
                ust = q->fieldByName(QStringLiteral("UST_IDENT")).value();
            }
            q->close();
            if (!gefunden)
                throw TErgebnisAbbruch{TErgebnis<>::Abgelehnt(
                    QStringLiteral("Der angegebene Lieferant existiert nicht.\r\nBitte wählen Sie einen gültigen "
                                   "Lieferanten."))};
            ausfuehren(ta_Exec,
                       QStringLiteral("update BESTRECHKOPF set LIEFNR = :L, ZAHLZIELNR = :Z, UST_ID = :U where NUMMER = :N"),
                       {{QStringLiteral("L"), LiefNr}, {QStringLiteral("Z"), ziel}, {QStringLiteral("U"), ust},
                        {QStringLiteral("N"), Nummer}});
            // Positions hold their own copy of the supplier, so they have to change together with
            // the head.
            ausfuehren(ta_Exec, QStringLiteral("update BESTRECHPOS set LIEFNR = :L where RECHNR = :R"),
                       {{QStringLiteral("L"), LiefNr}, {QStringLiteral("R"), rechNr}});
            melden(ta_Exec, Nummer);
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    // The supplier is already committed here. An error returned by the next call therefore
    // concerns the due dates alone and does not undo the supplier.
    if (!r)
        return r;
    // the due dates follow
    return _Faelligkeiten_Setzen(Nummer);
}

// Works out the due dates from the head's payment term, invoice date and net total, and stores
// them. It has three stages: read the head, have the term evaluated, write in a second
// transaction. An unknown NUMMER ends it as cancelled.
TErgebnis<> T_dataBestRech::_Faelligkeiten_Setzen(int Nummer)
{
    int ziel = 0;
    QDate datum;
    double netto = 0;
    {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        auto q = abfrage(ta_Exec,
                         QStringLiteral("select coalesce(ZAHLZIELNR, 0) as Z, DATUM, coalesce(GPREIS, 0) as G from "
                                        "BESTRECHKOPF where NUMMER = :N"),
                         {{QStringLiteral("N"), Nummer}});
        q->open();
        if (q->eof())
            return TErgebnis<>::Abgebrochen();
        ziel = q->fieldByName(QStringLiteral("Z")).asInteger();
        const auto& d = q->fieldByName(QStringLiteral("DATUM"));
        // An invoice without a date is treated as dated today for this calculation; the date
        // itself is not written back.
        datum = d.isNull() ? QDate::currentDate() : d.asDateTime().date();
        netto = q->fieldByName(QStringLiteral("G")).asDouble();
        q->close();
        ta.festschreiben();
    }
    // a term that gives no date leaves the date empty, never the zero date
    QDate sk1, sk2, faellig;
    // Without a term, all three dates stay invalid and are stored as null, which clears dates from
    // an earlier term.
    if (ziel > 0 && _dataGlobal) {
        // The call also returns the figures belonging to the term; only the three dates are used.
        // The name r2w keeps clear of the rounding function r2.
        double p1 = 0, b1 = 0, r1 = 0, p2 = 0, b2 = 0, r2w = 0;
        // a term that cannot be read leaves the dates as they are
        if (const TErgebnis<> termin =
                _dataGlobal->_ZahlZiel_Get_data(ziel, datum, netto, sk1, p1, b1, r1, sk2, p2, b2, r2w, faellig);
            !termin)
            return termin;
    }
    // Converts a date for storage at midnight. Invalid dates and anything up to and including 1
    // January 1900 become null; 2 January 1900 is the first one stored.
    const auto tag = [](const QDate& d) {
        return d.isValid() && d > QDate(1900, 1, 1) ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant();
    };
    return _Transaktion_Ausfuehren(
        gebunden(ta_Exec), QStringLiteral("Problem beim Setzen der Fälligkeiten."),
        [&] {
            ausfuehren(ta_Exec,
                       QStringLiteral("update BESTRECHKOPF set FAELLIG_NETTO = :N0, FAELLIG_SKONTO1 = :S1, FAELLIG_SKONTO2 = "
                                      ":S2 where NUMMER = :N"),
                       {{QStringLiteral("N0"), tag(faellig)},
                        {QStringLiteral("S1"), tag(sk1)},
                        {QStringLiteral("S2"), tag(sk2)},
                        {QStringLiteral("N"), Nummer}});
            melden(ta_Exec, Nummer);
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
}

// Fills a position from the master data of the part in p.Betraege: description, units, purchase
// price, discount, account and tax rate. KENNZEICHEN M selects the material table, anything else
// the article table. Nothing is saved. If a later lookup fails, p already holds the values set
// before it, so the caller should not go on with it after an error.
TErgebnis<> T_dataBestRech::_Teil_Uebernehmen(TBestRechPosition& p, int LiefNr)
{
    TBestRechBetraege& b = p.Betraege;
    const bool material = b.KENNZEICHEN.trimmed() == QLatin1String("M");
    const QString nr = b.TEILENR.trimmed();
    bool gefunden = false;
    {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        if (material) {
            bool zahl = false;
            // Material numbers are numeric. A text that cannot be converted is queried as -1, not
            // as the 0 that a failed conversion returns.
            const int m = nr.toInt(&zahl);
            auto q = abfrage(ta_Exec,
                             QStringLiteral("select BESCHREIBUNG, MATBEZEICH, MATWERKST, BESTELL_ME, MEHNR, FAKTOR_BESTME "
                                            "from MATSTAMM where MATERIALNR = :iMatNr"),
                             {{QStringLiteral("iMatNr"), zahl ? m : -1}});
            q->open();
            gefunden = !q->eof();
            if (gefunden) {
                const QString beschr = q->fieldByName(QStringLiteral("BESCHREIBUNG")).asString();
                const QString bez = q->fieldByName(QStringLiteral("MATBEZEICH")).asString();
                const QString werkst = q->fieldByName(QStringLiteral("MATWERKST")).asString();
                // With a description the text has a line each for name, material (if any) and
                // description; without one, name and material share a single line.
                if (!beschr.isEmpty()) {
                    p.TEILEBEZ = bez;
                    if (!werkst.isEmpty())
                        p.TEILEBEZ += QLatin1Char('\n') + werkst;
                    p.TEILEBEZ += QLatin1Char('\n') + beschr;
                } else {
                    p.TEILEBEZ = bez + QLatin1Char(' ') + werkst;
                }
                const int bestellMe = q->fieldByName(QStringLiteral("BESTELL_ME")).asInteger();
                // The order unit takes precedence over the stock unit: BESTELL_ME 7 with MEHNR 3
                // gives 7, BESTELL_ME 0 gives 3. PREISMENGENEINHEIT receives BESTELL_ME as it is,
                // and a 0 there is saved as null later.
                b.MEHNR = bestellMe >= 1 ? bestellMe : q->fieldByName(QStringLiteral("MEHNR")).asInteger();
                b.PREISEINH = q->fieldByName(QStringLiteral("FAKTOR_BESTME")).asDouble();
                b.PREISMENGENEINHEIT = bestellMe;
            }
            q->close();
        } else {
            auto q = abfrage(ta_Exec,
                             QStringLiteral("select ARTIKELBEZ, ARTBESCHR, BESTELLTEXT, BESTELL_ME, FAKTOR_BESTME, MEHNR from "
                                            "ARTIKEL where ARTIKELNR = :cArtikelNr"),
                             {{QStringLiteral("cArtikelNr"), nr}});
            q->open();
            gefunden = !q->eof();
            if (gefunden) {
                p.TEILEBEZ = q->fieldByName(QStringLiteral("ARTIKELBEZ")).asString();
                const QString beschr = q->fieldByName(QStringLiteral("ARTBESCHR")).asString();
                if (!beschr.isEmpty())
                    p.TEILEBEZ += QLatin1Char('\n') + beschr;
                const QString text = q->fieldByName(QStringLiteral("BESTELLTEXT")).asString();
                // An order text replaces name and description completely; it is not appended to
                // them.
                if (!text.isEmpty())
                    p.TEILEBEZ = text;
                const int bestellMe = q->fieldByName(QStringLiteral("BESTELL_ME")).asInteger();
                b.MEHNR = bestellMe >= 1 ? bestellMe : q->fieldByName(QStringLiteral("MEHNR")).asInteger();
                b.PREISEINH = q->fieldByName(QStringLiteral("FAKTOR_BESTME")).asDouble();
                b.PREISMENGENEINHEIT = bestellMe;
            }
            q->close();
        }
        // The transaction ends before the price, account and tax lookups, so these do not run
        // inside it.
        ta.festschreiben();
    }
    if (!gefunden)
        return TErgebnis<>::Abgelehnt(material ? QStringLiteral("TeileNr im Materialstamm nicht gefunden !")
                                               : QStringLiteral("TeileNr im Artikelstamm nicht gefunden !"));
    // the supplier's purchase price for the quantity
    double preis = 0, prozent = 0, preisEinh = 1;
    if (material) {
        if (_dataMaterial)
        {
            QString bestelltext;
            if (const TErgebnis<> r =
                    _dataMaterial->_Mat_Get_EKPreis(nr.toInt(), LiefNr, b.MENGE, preis, prozent, preisEinh, bestelltext);
                !r)
                return r;
        }
    } else if (_dataArtikel) {
        QString bestelltext;
        if (const TErgebnis<> r = _dataArtikel->_Art_Get_EKPreis(nr, LiefNr, bestelltext, preisEinh, prozent, preis, b.MENGE);
            !r)
            return r;
    }
    // A 0 from the price lookup means no value: a price or discount already in the position is
    // kept rather than overwritten with 0.
    if (preis != 0)
        b.EPREIS = preis;
    if (prozent != 0)
        b.RABATTPROZ = prozent;
    if (preisEinh != 0)
        b.PREISEINH = preisEinh;
    // Reached with 0 when neither the master data nor the price lookup supplied a usable price
    // unit.
    if (b.PREISEINH == 0)
        b.PREISEINH = 1;
    if (_dataArtikel) {
        const TErgebnis<int> konto = _dataArtikel->_ART_GET_EKKONTO(nr, LiefNr);
        if (!konto)
            return konto;
        const TErgebnis<double> ust =
            _dataArtikel->_ART_GET_EkUST(nr, QString::number(LiefNr), QDate::currentDate().toString(Qt::ISODate));
        if (!ust)
            return ust;
        p.KONTO = *konto;
        b.STEUERPROZ = *ust;
    }
    return {};
}

// Turns an order position into a new position of the given invoice and stores it. An order
// position that does not exist ends as cancelled, one marked as already invoiced is refused. With
// OffeneMenge the quantity is asked from the database instead of taking the ordered BMENGE.
TErgebnis<int> T_dataBestRech::_Bestellposition_Uebernehmen(const QString& RechNr, int BestPosNummer, bool Bruttomodus,
                                                             bool OffeneMenge)
{
    TBestRechPosition p;
    p.RECHNR = RechNr;
    int liefNr = 0;
    bool berechnet = false;
    {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        auto q = abfrage(ta_Exec, QStringLiteral("select * from BESTPOS where NUMMER = :N"), {{QStringLiteral("N"), BestPosNummer}});
        q->open();
        if (q->eof())
            return TErgebnis<>::Abgebrochen();
        const auto zahl = [&q](const char* f) {
            const auto& feld = q->fieldByName(QLatin1String(f));
            return feld.isNull() ? -1 : feld.asInteger();
        };
        const auto fl = [&q](const char* f) { return q->fieldByName(QLatin1String(f)).asDouble(); };
        p.BESTNR = zahl("BESTNR");
        p.BESTPOS = zahl("BESTPOS");
        p.TEILEBEZ = q->fieldByName(QStringLiteral("TEILEBEZ")).asString();
        p.KONTO = zahl("KONTO");
        TBestRechBetraege& b = p.Betraege;
        b.KENNZEICHEN = q->fieldByName(QStringLiteral("KENNZEICHEN")).asString().trimmed();
        b.TEILENR = q->fieldByName(QStringLiteral("TEILENR")).asString();
        b.MENGE = fl("BMENGE");
        b.EPREIS = fl("EKPREIS");
        b.PREISEINH = fl("PREISEINH");
        b.RABATTPROZ = fl("PROZENT");
        b.PREISMENGENEINHEIT = zahl("PREISMENGENEINHEIT");
        b.MEHNR = zahl("MEHNR");
        b.STEUERPROZ = fl("MWSTPROZ");
        // Used only for the account and tax lookup below; the supplier stored with the position
        // comes from the invoice head.
        liefNr = zahl("LIEFNR");
        berechnet = q->fieldByName(QStringLiteral("BERECHNET")).asString().trimmed() == QLatin1String("J");
        q->close();
        // Replaces the ordered quantity with the one the stored procedure returns for this order
        // number and position. RDB$DATABASE is Firebird's one-row system table, so the select
        // yields exactly one row, and coalesce makes a missing result 0.
        if (OffeneMenge)
            b.MENGE = wert(ta_Exec,
                           QStringLiteral("select coalesce((select RLIEFRECHMENGE from BESTPOS_GET_LIEFRECHMENGE(:B, :P)), 0) "
                                          "from RDB$DATABASE"),
                           {{QStringLiteral("B"), p.BESTNR}, {QStringLiteral("P"), p.BESTPOS}})
                          .toDouble();
        ta.festschreiben();
    }
    if (berechnet)
        return TErgebnis<>::Abgelehnt(QStringLiteral("Die Bestellposition ") + QString::number(p.BESTNR) + QLatin1Char('/')
                                      + QString::number(p.BESTPOS) + QStringLiteral(" ist bereits berechnet."));
    // Only an order position without an account is completed from the article data. The tax rate
    // is then replaced as well, so account and rate come from the same source; otherwise both stay
    // as ordered.
    if (p.KONTO <= 0 && _dataArtikel && !p.Betraege.TEILENR.trimmed().isEmpty()) {
        const TErgebnis<int> konto = _dataArtikel->_ART_GET_EKKONTO(p.Betraege.TEILENR, liefNr);
        if (!konto)
            return konto;
        const TErgebnis<double> ust = _dataArtikel->_ART_GET_EkUST(p.Betraege.TEILENR, QString::number(liefNr),
                                                                   QDate::currentDate().toString(Qt::ISODate));
        if (!ust)
            return ust;
        p.KONTO = *konto;
        p.Betraege.STEUERPROZ = *ust;
    }
    // Amounts are not copied from the order: saving recalculates them from the quantity, price and
    // discount taken over, and it also checks the head and the export mark.
    return _Position_Speichern(p, Bruttomodus);
}
