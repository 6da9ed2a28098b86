// The goods-receipt booking: checks, the receipt row, master location,
// return rows against delivery notes to the supplier, the time record of an
// outsourced operation with its finished part and the stock movement in one
// transaction.
#include "purchasing/wareneingang/wareneingangsbuchung.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QThread>
#include <stdexcept>

#include "articles/daten/dataartikel.h"
#include "articles/daten/datamaterial.h"
#include "core/data/aenderungen.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/launcher/formularregister.h"
#include "core/util/runden.h"
#include "core/data/datenzugriff.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/text/format.h"
#include "platform/vcl/messages.h"
#include "purchasing/daten/bestellintern.h"
#include "shopfloor/daten/datazeit.h"
#include "shopfloor/daten/fertigmengenbuchung.h"
#include "stock/daten/datalager.h"

using namespace datenzugriff;

namespace {

// how long a booking waits for another booking of the same position
constexpr int kWartenMs = 20000;

// the purchase position as the booking needs it
struct Bestellposition {
    // Stays false when the row does not exist; the other fields then keep their defaults.
    bool gefunden = false;
    int bestNr = 0;
    int bestPos = 0;
    QString kennzeichen;
    QString teileNr;
    // Here and in the numbers below, -1 stands for a null column. The receipt row turns it back
    // into null by testing for values above 0.
    int liefNr = -1;
    int mehNr = -1;
    QString teileBez;
    int auftragNr = -1;
    int aufPos = -1;
    QString aufArt;
    // the price of one unit of the position, its discount taken off
    double einzelpreis = 0;
};

// Keeps a null column apart from a stored 0 by giving back leer, which is -1 unless the caller
// asks for something else.
int ganzzahl(mv::db::Query* q, const char* feld, int leer = -1)
{
    const auto f = q->fieldByName(QLatin1String(feld));
    return f.isNull() ? leer : f.asInteger();
}

// Called twice per booking: once for the checks, and again inside the booking transaction after
// the position row has been locked, so that the rows are written from the current values.
Bestellposition positionLesen(mv::db::Transaction* t, int nummer)
{
    Bestellposition p;
    auto q = abfrage(t,
                     QStringLiteral("select BESTNR, BESTPOS, KENNZEICHEN, TEILENR, LIEFNR, MEHNR, TEILEBEZ, AUFTRAGNR, "
                                    "AUFPOS, AUFART, EKPREIS, PREISEINH, PROZENT from BESTPOS where NUMMER = :NUMMER"),
                     {{QStringLiteral("NUMMER"), nummer}});
    q->open();
    if (!q->eof()) {
        p.gefunden = true;
        p.bestNr = ganzzahl(q.get(), "BESTNR", 0);
        p.bestPos = ganzzahl(q.get(), "BESTPOS", 0);
        p.kennzeichen = q->fieldByName(QStringLiteral("KENNZEICHEN")).asString().trimmed();
        p.teileNr = q->fieldByName(QStringLiteral("TEILENR")).asString();
        p.liefNr = ganzzahl(q.get(), "LIEFNR");
        p.mehNr = ganzzahl(q.get(), "MEHNR");
        p.teileBez = q->fieldByName(QStringLiteral("TEILEBEZ")).asString();
        p.auftragNr = ganzzahl(q.get(), "AUFTRAGNR");
        p.aufPos = ganzzahl(q.get(), "AUFPOS");
        p.aufArt = q->fieldByName(QStringLiteral("AUFART")).asString().trimmed();
        // EKPREIS applies to PREISEINH units, and PROZENT is the discount. A price of 250 per 100
        // units with 10 percent gives 250 / 100 * 0.9 = 2.25 for one unit. A price unit of 0 or
        // less counts as 1, which avoids a division by zero.
        const double einheit = q->fieldByName(QStringLiteral("PREISEINH")).asDouble();
        p.einzelpreis = q->fieldByName(QStringLiteral("EKPREIS")).asDouble() / (einheit > 0 ? einheit : 1)
                        * (1 - q->fieldByName(QStringLiteral("PROZENT")).asDouble() / 100);
    }
    q->close();
    return p;
}

// Empty text is stored as null, longer text is cut to the given length so that it fits its column.
QVariant textOderNull(const QString& s, int laenge)
{
    return s.isEmpty() ? QVariant() : QVariant(s.left(laenge));
}

// the return rows of the receipt against the open note positions of the
// purchase position, oldest first; what is left over goes to the last one
void rueckgabenSchreiben(mv::db::Transaction* t, const Bestellposition& p, double menge)
{
    // A counter-booking with a negative quantity writes no return rows.
    if (menge <= 0)
        return;
    struct Offen {
        int schein;
        int pos;
        double offen;
    };
    // The open positions are read completely and the query is closed before the first insert, so
    // the distribution works on a fixed list.
    QList<Offen> offene;
    auto q = abfrage(t,
                     QStringLiteral("select LIEFERSCHEINNR, LIEFERSCHEINPOS, LMENGE, MENGE_ZURUECK from "
                                    "LIEFPOSLIEFERANT where BESTNR = :BESTNR and BESTPOS = :BESTPOS and ERLEDIGT = "
                                    "'N' order by NUMMER"),
                     {{QStringLiteral("BESTNR"), p.bestNr}, {QStringLiteral("BESTPOS"), p.bestPos}});
    q->open();
    while (!q->eof()) {
        // Open is what was sent minus what has come back. The result can be 0 or less for a
        // position not yet marked as done; the distribution skips it.
        offene << Offen{ganzzahl(q.get(), "LIEFERSCHEINNR", 0), ganzzahl(q.get(), "LIEFERSCHEINPOS", 0),
                        q->fieldByName(QStringLiteral("LMENGE")).asDouble()
                            - q->fieldByName(QStringLiteral("MENGE_ZURUECK")).asDouble()};
        q->next();
    }
    q->close();
    // Without an open note position nothing is written, not even the surplus.
    if (offene.isEmpty())
        return;
    // Writes one return row with a fresh number in the caller's transaction, so the rows stand or
    // fall with the receipt.
    auto zeile = [&](const Offen& o, double m, const QString& bemerkung) {
        auto np = prozedur(t, QStringLiteral("LIEFPOS_LIEF_ZURUECK_NEXTNUMMER"));
        np->execProc();
        ausfuehren(t,
                   QStringLiteral("insert into LIEFPOS_LIEF_ZURUECK (NUMMER, LIEFERSCHEINPOS, MENGE, DATUM, BEMERKUNG, "
                                  "LIEFERSCHEINNR) values (:NUMMER, :POS, :MENGE, :DATUM, :BEMERKUNG, :SCHEIN)"),
                   {{QStringLiteral("NUMMER"), np->paramByName(QStringLiteral("NEXT_ID")).asInteger()},
                    {QStringLiteral("POS"), o.pos},
                    {QStringLiteral("MENGE"), m},
                    {QStringLiteral("DATUM"), QDateTime::currentDateTime()},
                    {QStringLiteral("BEMERKUNG"), bemerkung},
                    {QStringLiteral("SCHEIN"), o.schein}});
    };
    // With 60 and 90 open, a receipt of 100 writes 60 to the first position and 40 to the second.
    // A receipt of 200 writes 60 and 90 and leaves a rest of 50, which goes to the second position
    // as a separate row.
    double rest = menge;
    for (const Offen& o : offene) {
        if (rest <= 0)
            break;
        const double betrag = std::min(o.offen, rest);
        // a position that has all back already takes nothing
        if (betrag <= 0)
            continue;
        zeile(o, betrag, QStringLiteral("WE - Rücklfg von Lief."));
        rest -= betrag;
    }
    // The surplus has its own remark, which tells it apart from the regular returns. It goes to
    // the last position of the list even if that one had nothing open.
    if (rest > 0)
        zeile(offene.last(), rest, QStringLiteral("WE - Überlief von Lief"));
}

// Decides whether the booking makes a stock movement. Only articles can be exempt, through
// LAGERTEIL; a position of another kind always counts as a stock part.
bool istLagerteil(mv::db::Transaction* t, const Bestellposition& p)
{
    if (p.kennzeichen != QLatin1String("A"))
        return true;
    return wert(t, QStringLiteral("select LAGERTEIL from ARTIKEL where ARTIKELNR = :NR"), {{QStringLiteral("NR"), p.teileNr}})
               .toString()
               .trimmed()
           == QLatin1String("J");
}

// The outsourced operation of an order position: the purchased part stands
// for work done at the work centre its article names; the operation of that
// work centre on the parent part is booked by the time recording.
struct Fremdarbeitsgang {
    // The other fields may be used only when this is true, that is, when a work centre above 0 was
    // found.
    bool gefunden = false;
    int kostenstelle = 0;
    int oberteil = 0;
    QString hauptartikel;
    int kostres = 0;
};

// Finds the operation through the order's parts and the work centre of the purchased article. Runs
// inside the booking transaction and writes nothing itself. A position without an order number has
// no such operation and is answered without a query.
Fremdarbeitsgang fremdarbeitsgangLesen(mv::db::Transaction* t, const Bestellposition& p)
{
    Fremdarbeitsgang f;
    if (p.auftragNr <= 0)
        return f;
    // The quantity 1 is just the argument the procedure asks for; no quantity is read from the
    // result. If the part occurs more than once in the order position, the first row decides.
    auto q = abfrage(t,
                     QStringLiteral("select AK.RKOSTENSTELLE, AP.OBERTEILEID, SF.TEILENR as HAUPTARTIKELNR from "
                                    "AUFTR_POS_STUECKLI_TEILEMENGEN(:iAuftragNr, :iPos, :dMenge) ap join "
                                    "ARTIKEL_GET_KOSTENSTELLE(:cArtikelNr) AK on (1 = 1) join STUECKFERT SF on (SF.NUMMER "
                                    "= AP.OBERTEILEID) where ap.TEILENR = :cArtikelNr"),
                     {{QStringLiteral("iAuftragNr"), p.auftragNr},
                      {QStringLiteral("iPos"), p.aufPos},
                      {QStringLiteral("dMenge"), 1.0},
                      {QStringLiteral("cArtikelNr"), p.teileNr}});
    q->open();
    if (!q->eof()) {
        f.kostenstelle = ganzzahl(q.get(), "RKOSTENSTELLE", 0);
        f.oberteil = ganzzahl(q.get(), "OBERTEILEID", 0);
        f.hauptartikel = q->fieldByName(QStringLiteral("HAUPTARTIKELNR")).asString();
    }
    q->close();
    // A null or non-positive work centre means that the article is not outsourced work. The parent
    // part may already be filled in at this point, but gefunden stays false.
    if (f.kostenstelle <= 0)
        return f;
    f.gefunden = true;
    // Looks up the resource number for this parent part and work centre, which the time record
    // needs in addition to the work centre itself.
    auto k = prozedur(t, QStringLiteral("TEILEID_KOST_GET_KOSTRESNR"),
                      {{QStringLiteral("ITEILEID"), f.oberteil}, {QStringLiteral("IKOSTNR"), f.kostenstelle}});
    k->execProc();
    f.kostres = k->paramByName(QStringLiteral("RKOSTRESNUMMER")).asInteger();
    return f;
}

// the named values of the operation's time record and finished part
QVariantMap fremdarbeitsgangWerte(const Bestellposition& p, const Fremdarbeitsgang& f, double menge)
{
    // One set of values serves both the time record and the finished part message. The quantity is
    // the delivered one, not the stock quantity. Set-up and production time are 0, and the planned
    // and the actual work centre are the same.
    return {{QStringLiteral("Auftragsart"), QStringLiteral("A")},
            {QStringLiteral("ArtikelNr"), f.hauptartikel},
            {QStringLiteral("KostresNr"), f.kostres},
            {QStringLiteral("TeileID"), f.oberteil},
            {QStringLiteral("Startzeit"), QDateTime::currentDateTime()},
            {QStringLiteral("Ruestzeit"), 0.0},
            {QStringLiteral("Fertigungszeit"), 0.0},
            {QStringLiteral("Menge"), menge},
            {QStringLiteral("Kostenstelle"), f.kostenstelle},
            {QStringLiteral("Kostenstelle_Plan"), f.kostenstelle},
            {QStringLiteral("PersNr"), 0},
            {QStringLiteral("Zeitart"), 4},
            {QStringLiteral("AufPos"), p.aufPos},
            {QStringLiteral("AuftragNr"), p.auftragNr}};
}

} // namespace

// The booking and the hand-entered deliveries run on this one transaction, so an object carries
// one operation at a time. Parallel bookings need an object each, with its transaction set to its
// own connection.
T_dataWareneingang::T_dataWareneingang(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("_dataWareneingang"));
    IBTransExec = neueTransaktion(this, QStringLiteral("IBTransExec"));
}

T_dataWareneingang::~T_dataWareneingang() = default;

// Counts the rows with this document and position number. The position itself is among them, so
// only a count above 1 means a duplicate. Rows of the kinds P and T are left out.
TErgebnis<bool> T_dataWareneingang::_BestPos_Mehrfach_Vorhanden(int BestellNr, int BestellPos)
{
    try {
        // Opens and commits a transaction of its own on IBTransExec, which is why the booking
        // calls it before its own transaction begins.
        TransaktionsWaechter ta(gebunden(IBTransExec), TransaktionsBeginn::Neu);
        const int n = wert(IBTransExec,
                           QStringLiteral("select count(bp.BESTPOS) as ANZAHL from BESTPOS bp where (bp.BESTNR = "
                                          ":iBestellNr) and (bp.BESTPOS = :iBestellPos) and bp.KENNZEICHEN <> 'P' and "
                                          "bp.KENNZEICHEN <> 'T'"),
                           {{QStringLiteral("iBestellNr"), BestellNr}, {QStringLiteral("iBestellPos"), BestellPos}})
                          .toInt();
        ta.festschreiben();
        return n > 1;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(
            QStringLiteral("Problem beim Prüfen der Bestellung auf mehrfache Positionsvergabe.\r\n") + fehlerText(e), e);
    }
}

// Converts a delivered quantity from the position's unit into the stock unit and works out the
// weight. For an article with stock unit 1, order unit 2, factor 2.5 and 0.5 kg per piece, 4 in
// unit 2 become 4 * 2.5 = 10 in stock and 5 kg; 4 in unit 1 stay 4 and weigh 2 kg.
TErgebnis<TLagermenge> T_dataWareneingang::_Lagermenge_Berechnen(const QString& Kennzeichen, const QString& TeileNr,
                                                                 int MehNr, double Liefermenge)
{
    TLagermenge r;
    int bestellMehNr = -1;
    double faktor = 1;
    double gewicht = 0;
    // a unit, factor or weight that cannot be read is the answer, rather
    // than a quantity of a factor 1 or weight 0
    TErgebnis<> gelesen;
    // Keeps the first failure. The later getters are still called, but their results are dropped
    // and the targets keep their defaults, so the answer names the first value that could not be
    // read.
    const auto lesen = [&gelesen](const auto& ergebnis, auto& ziel) {
        if (!gelesen)
            return;
        gelesen = ergebnis;
        if (gelesen)
            ziel = *ergebnis;
    };
    // For another kind of part, or without the matching service, nothing is read: the order unit
    // stays -1, the factor 1 and the weight 0.
    if (Kennzeichen == QLatin1String("A") && _dataArtikel) {
        lesen(_dataArtikel->_ART_GET_MEHNR(TeileNr), r.LagerMehNr);
        lesen(_dataArtikel->_ART_GET_BESTELLMEHNR(TeileNr), bestellMehNr);
        lesen(_dataArtikel->_Art_Get_Best_ME_Faktor(TeileNr), faktor);
        lesen(_dataArtikel->_ART_GET_GEWICHT(TeileNr), gewicht);
    } else if (Kennzeichen == QLatin1String("M") && _dataMaterial) {
        lesen(_dataMaterial->_MAT_GET_MEHNR(TeileNr), r.LagerMehNr);
        lesen(_dataMaterial->_MAT_GET_BESTELLMEHNR(TeileNr), bestellMehNr);
        lesen(_dataMaterial->_Mat_Get_Best_ME_Faktor(TeileNr), faktor);
        lesen(_dataMaterial->_MAT_GET_GEWICHT(TeileNr), gewicht);
    }
    if (!gelesen)
        return gelesen;
    double s = Liefermenge;
    // The stock unit is tested first, so the factor is not applied when stock and order unit are
    // the same. The test for values above 0 keeps an unset unit of -1 from matching another unset
    // one.
    if (MehNr == r.LagerMehNr && MehNr > 0)
        s = Liefermenge;
    else if (MehNr == bestellMehNr && MehNr > 0)
        s = Liefermenge * faktor;
    else
        r.Gueltig = false;
    // The weight is taken from the unrounded quantity. With 1 delivered, factor 0.333 and weight
    // 10 it is 3.33; taken from the rounded 0.33 it would be 3.3. A quantity with no matching unit
    // passes through unconverted, with Gueltig set to false.
    r.Gewicht = _Runden(3, gewicht * s);
    r.Menge = _Runden(2, s);
    return r;
}

// Compares the text, not a number: blank and the listed spellings of zero count as empty. Anything
// else goes on to the format check, including the negative quantities that counter-bookings use.
bool T_dataWareneingang::_Liefermenge_Leer(const QString& Text)
{
    const QString t = Text.trimmed();
    if (t.isEmpty())
        return true;
    for (const char* null : {"0", "0,00", "0,000"})
        if (t == QLatin1String(null))
            return true;
    return false;
}

// Works in the caller's transaction and neither begins nor commits one. A table name other than
// the two below changes nothing and still counts as success.
TErgebnis<> T_dataWareneingang::_Stammlagerort_Setzen(mv::db::Transaction* Transaktion, const QString& TeileNr,
                                               const QString& Tabelle, int LagerortNr)
{
    try {
        if (Tabelle == QLatin1String("ARTIKEL")) {
            ausfuehren(Transaktion, QStringLiteral("update ARTIKEL set LAGERORTNR = :ORT where ARTIKELNR = :NR"),
                       {{QStringLiteral("ORT"), LagerortNr}, {QStringLiteral("NR"), TeileNr}});
        } else if (Tabelle == QLatin1String("MATSTAMM")) {
            // MATERIALNR is compared as a number while the position holds the part number as text,
            // so '77' becomes 77. Text that is not a number updates nothing and is no error.
            bool ok = false;
            const int nr = TeileNr.trimmed().toInt(&ok);
            if (ok)
                ausfuehren(Transaktion, QStringLiteral("update MATSTAMM set LAGERORTNR = :ORT where MATERIALNR = :NR"),
                           {{QStringLiteral("ORT"), LagerortNr}, {QStringLiteral("NR"), nr}});
        }
    } catch (const mv::db::Error& e) {
        // a lock conflict is the booking's to wait for
        if (e.isLockConflict())
            throw;
        // Returned instead of thrown, so the receipt is still booked and the user reads about the
        // location afterwards. The lock conflict above has to stay an exception, because the
        // booking's retry loop reacts to that.
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Setzen des neuen Lagerortes in Artikel-/Materialstamm."),
                                   e);
    }
    return {};
}

// Turns the stored code into the text for display; an unknown code comes back trimmed but
// otherwise unchanged. The booking below writes LWE, the delivery entered by hand LMB.
QString T_dataWareneingang::_Buchungstyp_Text(const QString& Buchungstyp)
{
    const QString t = Buchungstyp.trimmed();
    if (t == QLatin1String("LWE"))
        return QStringLiteral("Lieferung über Wareneingangsbuchung");
    if (t == QLatin1String("LMB"))
        return QStringLiteral("Lieferung über manuelle Buchung");
    if (t == QLatin1String("RLB"))
        return QStringLiteral("Rücklieferung mit Lagerbuchung");
    if (t == QLatin1String("RMB"))
        return QStringLiteral("Rücklieferung ohne Lagerbuchung");
    return t;
}

// Checks the entry first, then writes everything in one transaction that is repeated on lock
// conflicts, and sends the notices at the end. A question is given back as a result: the caller
// asks the user, sets the confirmation in the entry and calls again from the start, so nothing may
// remain written when a question is returned.
TErgebnis<TWareneingangGebucht> T_dataWareneingang::_Wareneingang_Buchen(const TWareneingangEingabe& e)
{
    // Gives the different failure paths the same heading, with the database's own text after it.
    const auto fehler = [](const std::exception& ex) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Buchen des Wareneinganges.\r\n") + fehlerText(ex), ex);
    };
    Bestellposition p;
    try {
        // A short read of its own, committed at once, so that no transaction stays open during the
        // checks or while the user answers a question. The booking reads the position again later.
        TransaktionsWaechter ta(gebunden(IBTransExec), TransaktionsBeginn::Neu);
        p = positionLesen(IBTransExec, e.BestPosNummer);
        ta.festschreiben();
    } catch (const std::exception& ex) {
        return fehler(ex);
    }
    if (!p.gefunden) {
        return TErgebnis<>::Abgelehnt(QStringLiteral("Die Bestellposition ist nicht mehr vorhanden."));
    }
    // 1. the position's number must be unique in its document; a check
    // that failed books nothing
    const TErgebnis<bool> mehrfach = _BestPos_Mehrfach_Vorhanden(p.bestNr, p.bestPos);
    if (!mehrfach)
        return mehrfach;
    if (*mehrfach) {
        return TErgebnis<>::Abgelehnt(
            QStringLiteral("Die Positionsnummer ") + QString::number(p.bestPos) + QStringLiteral(" von Bestellung ")
            + QString::number(p.bestNr)
            + QStringLiteral(" ist mehrfach vorhanden.\r\nDie Wareneingangsbuchung wird nicht durchgeführt!\r\n\r\n"
                             "Bitte prüfen Sie die betroffene Bestellung und korrigieren Sie\r\n"
                             "gegebenenfalls die entsprechende Bestellposition."));
    }
    // 2. a part number
    if (p.teileNr.trimmed().isEmpty()) {
        return TErgebnis<>::Abgelehnt(
            QStringLiteral("Eine Buchung ohne Teilenummer ist nicht möglich.\r\nBitte prüfen Sie die Bestellposition."));
    }
    // 3. a location: the chosen one, else the part's master location
    int ort = e.LagerortNr;
    // Only -1 asks for the master location; another value is taken as the user's choice. Parts
    // other than articles and materials have no master location to fall back on.
    if (ort == -1 && (p.kennzeichen == QLatin1String("A") || p.kennzeichen == QLatin1String("M")) && _dataLager) {
        const TErgebnis<int> stammort = _dataLager->_Lag_LagerortNr(p.kennzeichen, p.teileNr);
        if (!stammort)
            return stammort;
        ort = *stammort;
    }
    // Also catches a part whose master location is not set, and a position of another kind for
    // which no location was chosen.
    if (ort <= 0) {
        return TErgebnis<>::Abgelehnt(QStringLiteral("Bitte geben Sie einen Lagerort an."));
    }
    // 4. a quantity
    if (_Liefermenge_Leer(e.Liefermenge)) {
        return TErgebnis<>::Abgelehnt(QStringLiteral("Sie haben keine Liefermenge eingetragen."));
    }
    // 5. a delivery note number, or the user's word
    if (e.LieferscheinNr.trimmed().isEmpty() && !e.OhneLieferscheinBestaetigt)
        return TErgebnis<>::Rueckfrage(QStringLiteral("Soll die Buchung ohne Lieferscheinnummer erfolgen?"));
    // 6. the numbers
    double liefermenge = 0;
    // The delivered and the stock quantity are parsed separately and both are needed: the first
    // goes to the receipt and the return rows, the second to the stock movement.
    if (!mv::text::tryStrToFloat(e.Liefermenge, liefermenge)) {
        return TErgebnis<>::Abgelehnt(QStringLiteral("Falsches Format der Liefermenge."));
    }
    double lagermenge = 0;
    if (!mv::text::tryStrToFloat(e.Lagermenge, lagermenge)) {
        return TErgebnis<>::Abgelehnt(QStringLiteral("Falsches Format der Lagermenge."));
    }
    bool chargeOk = false;
    // A batch number that is empty, not numeric or not above 0 is no error, it just means none.
    // The receipt row then gets null and the stock movement 0.
    int charge = e.ChargenNr.trimmed().toInt(&chargeOk);
    if (!chargeOk || charge <= 0)
        charge = -1;
    // Checked before the transaction starts, because the stock movement at its end calls the
    // service without testing it again.
    if (!_dataLager) {
        return TErgebnis<>::Abgelehnt(_Nicht_Enthalten_Text(QStringLiteral("T_dataLager")));
    }

    // 7.-12. one transaction; tried again while another booking of the
    // position runs
    int nummer = 0;
    // Declared outside the loop because the notice after the commit still needs it; each attempt
    // overwrites it.
    Fremdarbeitsgang fremd;
    // the time recording, when the program has it
    QObject* zeit = p.auftragNr > 0 && Formularregister().modulVorhanden(QStringLiteral("T_data_Zeit"))
                        ? Formularregister().modulErzeugen(QStringLiteral("T_data_Zeit"), QCoreApplication::instance())
                        : nullptr;
    // a master location that could not be set is told after the booking
    TErgebnis<> stammlagerort;
    // Started once before the first attempt, so the limit covers all attempts together and not
    // each one.
    QElapsedTimer uhr;
    uhr.start();
    // Left by the break after the commit or by a return with the answer; only a lock conflict
    // within the time limit starts another round. Every round redoes the whole booking, since
    // nothing of the earlier one was kept.
    for (;;) {
        try {
            // Clears the answer of an earlier attempt, whose failure would otherwise be reported
            // for a booking that set the location in the end.
            stammlagerort = TErgebnis<>();
            TransaktionsWaechter ta(gebunden(IBTransExec), TransaktionsBeginn::Neu);
            // the position row first: bookings of one position run one
            // after the other and see each other's return rows
            ausfuehren(IBTransExec, QStringLiteral("update BESTPOS set LMENGE = LMENGE where NUMMER = :NUMMER"),
                       {{QStringLiteral("NUMMER"), e.BestPosNummer}});
            // Read again now that the row is locked: it may have been changed since the checks,
            // and the receipt, the returns and the value must use what holds now.
            p = positionLesen(IBTransExec, e.BestPosNummer);
            // Fetched anew in each attempt, so the number handed back belongs to the attempt that
            // was committed.
            auto np = prozedur(IBTransExec, QStringLiteral("LIEFBEST_NEXTNUMMER"));
            np->execProc();
            nummer = np->paramByName(QStringLiteral("NEXT_ID")).asInteger();
            // LMENGE is the delivered quantity in the position's unit, which MEHNR records beside
            // it. The type LWE later keeps the row from being edited or deleted by hand. An
            // invalid date becomes the current time.
            ausfuehren(IBTransExec,
                       QStringLiteral("insert into LIEFBEST (NUMMER, BESTNR, POS, LMENGE, KENNZEICHEN, TEILENR, LDATUM, "
                                      "BEMERKUNG, LIEFERANTENNR, LIEFERSCHEINNR, MEHNR, LAGERORTNUMMER, BEZEICHNUNG, "
                                      "BEARBEITER, BERECHNET, BUCHUNGTYP, CHARGENNUMMER) values (:NUMMER, :BESTNR, "
                                      ":POS, :LMENGE, :KENNZEICHEN, :TEILENR, :LDATUM, :BEMERKUNG, :LIEFERANTENNR, "
                                      ":LIEFERSCHEINNR, :MEHNR, :LAGERORTNUMMER, :BEZEICHNUNG, :BEARBEITER, 'N', 'LWE', "
                                      ":CHARGENNUMMER)"),
                       {{QStringLiteral("NUMMER"), nummer},
                        {QStringLiteral("BESTNR"), p.bestNr},
                        {QStringLiteral("POS"), p.bestPos},
                        {QStringLiteral("LMENGE"), liefermenge},
                        {QStringLiteral("KENNZEICHEN"), p.kennzeichen},
                        {QStringLiteral("TEILENR"), p.teileNr},
                        {QStringLiteral("LDATUM"), e.Datum.isValid() ? e.Datum : QDateTime::currentDateTime()},
                        {QStringLiteral("BEMERKUNG"), textOderNull(e.Bemerkung, 100)},
                        {QStringLiteral("LIEFERANTENNR"), p.liefNr > 0 ? QVariant(p.liefNr) : QVariant()},
                        {QStringLiteral("LIEFERSCHEINNR"), textOderNull(e.LieferscheinNr, 20)},
                        {QStringLiteral("MEHNR"), p.mehNr > 0 ? QVariant(p.mehNr) : QVariant()},
                        {QStringLiteral("LAGERORTNUMMER"), ort},
                        {QStringLiteral("BEZEICHNUNG"), textOderNull(p.teileBez, 1 << 30)},
                        {QStringLiteral("BEARBEITER"), einkauf::anmeldename().left(20)},
                        {QStringLiteral("CHARGENNUMMER"), charge > 0 ? QVariant(charge) : QVariant()}});
            // 8. master location
            if (einkauf::parameterText(IBTransExec, QStringLiteral("WareneingangBuchung_Update_Stammlagerort_Teilestamm"),
                                       QStringLiteral("J"))
                    .trimmed()
                == QLatin1String("J")) {
                // Materials and articles keep their master location in different tables; a
                // position of another kind has none to set.
                if (p.kennzeichen == QLatin1String("A"))
                    stammlagerort = _Stammlagerort_Setzen(IBTransExec, p.teileNr, QStringLiteral("ARTIKEL"), ort);
                else if (p.kennzeichen == QLatin1String("M"))
                    stammlagerort = _Stammlagerort_Setzen(IBTransExec, p.teileNr, QStringLiteral("MATSTAMM"), ort);
            }
            // 11. returns against delivery notes to the supplier
            rueckgabenSchreiben(IBTransExec, p, liefermenge);
            // 13. the outsourced operation's time record and its finished
            // part join the booking before the stock movement commits it:
            // when either cannot be written, nothing of the receipt is
            fremd = fremdarbeitsgangLesen(IBTransExec, p);
            // If the operation exists but the program has no time recording, the receipt is booked
            // all the same and the user gets a notice to enter the time by hand.
            if (fremd.gefunden && zeit) {
                // the time recording's own routine, called directly: it runs
                // on whichever thread the booking runs
                auto* zeitdienst = qobject_cast<T_data_Zeit*>(zeit);
                // Thrown rather than returned, so that it takes the same way out as the other
                // failures in this block and the receipt is not committed.
                if (!zeitdienst)
                    throw std::runtime_error("Die Zeitbuchung des Fremdarbeitsganges lief nicht.");
                const TErgebnis<QString> zeitsatz = zeitdienst->Zeit_Verbuchen_In_Transaktion(
                    IBTransExec, TZeitBuchung::ausWerten(fremdarbeitsgangWerte(p, fremd, liefermenge)));
                // The time recording answers with a result, which does not end the booking by
                // itself. Turning it into an exception keeps the receipt from being committed
                // without its time record.
                if (!zeitsatz)
                    throw std::runtime_error(zeitsatz.Meldung().toStdString());
                // the finished part (not for a production order's position):
                // the time record claimed its node, so the open demand read
                // now stays ours up to the commit
                if (p.aufArt != QLatin1String("F")) {
                    // Takes the same values as the time record, but without the person, which the
                    // finished part message is not given here.
                    QVariantMap werte = fremdarbeitsgangWerte(p, fremd, liefermenge);
                    werte.remove(QStringLiteral("PersNr"));
                    zeiterfassung::fertigmengeBuchenIn(IBTransExec, TFertigmeldung::ausWerten(werte));
                }
            }
            // 10. the stock movement last: it commits the whole booking
            if (istLagerteil(IBTransExec, p)) {
                // Without a stock part this block is skipped, and the receipt stands without a
                // movement.
                TLagerbewegung b;
                b.TeileArt = p.kennzeichen;
                b.TeileNr = p.teileNr;
                b.Datum = QDateTime::currentDateTime();
                // Quantity and value rest on different units. The movement takes the stock
                // quantity, while the price is per unit of the position: 4 packs at 2.25 that make
                // 10 pieces go into stock as 10 pieces worth 9.00.
                b.Menge = lagermenge;
                b.Bemerkung = (QStringLiteral("WE-Lief. ") + e.LieferscheinNr + QLatin1Char(' ') + e.Bemerkung);
                // valued at the purchase price of the delivered quantity
                b.Wert = p.einzelpreis * liefermenge;
                b.LagerortNr = ort;
                b.Buchungsgrund = 1;
                b.BelegNr = p.bestNr;
                b.BelegPos = p.bestPos;
                b.BelegArt = QStringLiteral("L");
                b.Benutzer = einkauf::anmeldename();
                b.PersonalNr = 0;
                b.Charge = e.Charge;
                // The movement expects 0 for no batch number, where the receipt row has null.
                b.ChargenNummer = charge > 0 ? charge : 0;
                b.Bewertung_Grad = 100;
                b.Meldung = true;
                // Set when the user has already agreed to the stock service's question, so the
                // repeated call can get past it.
                b.NegativBestaetigt = e.NegativBestaetigt;
                const TErgebnis<int> bewegung = _dataLager->_Lag_LagBeweg_Neu(IBTransExec, b);
                // Success needs a movement number above 0. A refusal, a failure or a question
                // gives 0 here, and so falls into the same branch.
                if (bewegung.wertOder(0) <= 0) {
                    // refused, failed or asked: the receipt is not booked
                    // either, the window shows why
                    ta.zuruecknehmen();
                    // Passes on the stock service's own answer, so its question reaches the caller
                    // as a question. An answer without an error but also without a number counts
                    // as stopped.
                    if (!bewegung)
                        return TErgebnis<>(bewegung);
                    return TErgebnis<>::Abgebrochen();
                }
            }
            // Tells the other windows of the new receipt, with its own number and that of the
            // order.
            ta.melden(aenderung::Wareneingang{nummer, p.bestNr}, TAenderung::Neu);
            // For a part without a stock movement this is the commit that makes the receipt last.
            ta.festschreiben();
            break;
        } catch (const mv::db::Error& ex) {
            // Another booking holds the row. The pause is a random 1 to 5 ms, so that two bookings
            // do not keep colliding in step. Once 20 seconds have passed, the conflict is reported
            // like another database error. This handler must stand before the general one, which
            // would also catch the database error and end the retries.
            if (ex.isLockConflict() && uhr.elapsed() < kWartenMs) {
                QThread::msleep(1 + QRandomGenerator::global()->bounded(5));
                continue;
            }
            return fehler(ex);
        } catch (const std::exception& ex) {
            return fehler(ex);
        } catch (const TErgebnisAbbruch& a) {
            // the finished part's stock refused by the database: the whole
            // receipt is taken back
            if (a.Ergebnis.art() == TErgebnisBasis::Fehler)
                return fehler(std::runtime_error(a.Ergebnis.Detail().isEmpty() ? a.Ergebnis.Meldung().toStdString()
                                                                               : a.Ergebnis.Detail().toStdString()));
            // A refusal or a question is handed on unchanged; only a real failure gets the heading
            // of the booking error above.
            return a.Ergebnis;
        }
    }
    // the automatic notices once the booking stands
    if (_dataGlobal) {
        // Reached only after the loop ended with a commit, so no notice goes out for a receipt
        // that was refused or taken back.
        if (p.kennzeichen == QLatin1String("A"))
            _dataGlobal->_Check_AutoHinweis_ART(p.teileNr, QStringLiteral("ARTWE"));
        if (p.auftragNr > 0)
            _dataGlobal->_Check_AutoHinweis_AUFTR(p.auftragNr, QStringLiteral("AUFTRWE"));
    }
    TWareneingangGebucht gebucht;
    gebucht.Nummer = nummer;
    // The operation was found but could not be recorded. The notice names the work centre so that
    // the user can make up for it by hand.
    if (fremd.gefunden && !zeit)
        gebucht.Hinweis = _Nicht_Enthalten_Text(QStringLiteral("T_data_Zeit"))
                          + QStringLiteral("\r\nDie Zeit- und Fertigmeldung des Fremdarbeitsganges (Kostenstelle %1) "
                                           "ist nicht gebucht; bitte buchen Sie sie von Hand.")
                                .arg(fremd.kostenstelle);
    // Joined to a notice already there with a blank line between, since both can apply to one
    // booking.
    if (!stammlagerort) {
        if (!gebucht.Hinweis.isEmpty())
            gebucht.Hinweis += QStringLiteral("\r\n\r\n");
        gebucht.Hinweis += stammlagerort.Meldung() + QStringLiteral("\r\n") + stammlagerort.Detail();
    }
    return gebucht;
}

// --- deliveries entered by hand --------------------------------------------------

bool T_dataWareneingang::_Lieferung_Aenderbar(const QString& Buchungstyp)
{
    // LWE and RLB rows came with a stock booking. Changing the row alone would leave the stock at
    // the old quantity, so these are corrected by a counter-booking. The other types, an empty one
    // included, may be edited.
    const QString t = Buchungstyp.trimmed();
    return t != QLatin1String("LWE") && t != QLatin1String("RLB");
}

// Reads in a short transaction of its own, finished before the change itself begins on the same
// IBTransExec. A null type and a missing row both give an empty text.
QString T_dataWareneingang::buchungstyp(int Nummer)
{
    TransaktionsWaechter ta(gebunden(IBTransExec), TransaktionsBeginn::Neu);
    const QVariant v = wert(IBTransExec, QStringLiteral("select coalesce(BUCHUNGTYP, '') from LIEFBEST where NUMMER = :N"),
                            {{QStringLiteral("N"), Nummer}});
    ta.festschreiben();
    return v.isValid() ? v.toString() : QString();
}

namespace {

// the other windows told of a committed change of a delivery row; a failure
// was reported already
TErgebnis<> gemeldet(int Nummer, TAenderung::Art Art, const TErgebnis<>& Ergebnis)
{
    // The change is passed in as its finished result, so it is already committed when the other
    // windows hear of it and they read the new state.
    if (!Ergebnis)
        return Ergebnis;
    // The order number is not known here, so 0 is sent in its place.
    aenderung::melden(aenderung::Wareneingang{Nummer, 0}, Art);
    return {};
}

} // namespace

// The common check before a change and a deletion: an empty result lets the caller go on,
// otherwise the refusal explains the counter-booking.
TErgebnis<> T_dataWareneingang::aenderbar(int Nummer)
{
    if (_Lieferung_Aenderbar(buchungstyp(Nummer)))
        return {};
    return TErgebnis<>::Abgelehnt(
        QStringLiteral("Diese Lieferung wurde mit einer Lagerbuchung erfasst und kann hier nicht geändert oder gelöscht "
                       "werden.\r\nBitte buchen Sie im Wareneingang eine Gegenbuchung mit negativer Liefermenge."));
}

// Writes just the delivery row, without a stock movement, return rows against notes or a time
// record. That is why its type LMB can be edited later.
TErgebnis<int> T_dataWareneingang::_Lieferung_Neu(int BestNr, int Pos, double Menge, const QDate& Datum,
                                                  const QString& Bemerkung)
{
    // Filled inside the transaction block through the reference capture; it is a valid row number
    // only when the result is good.
    int nummer = -1;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(IBTransExec), QStringLiteral("Fehler beim Ermitteln einer neuen Satznummer (Lieferung von Lieferant).\r\n"),
        [&] {
            auto np = prozedur(IBTransExec, QStringLiteral("LIEFBEST_NEXTNUMMER"));
            np->execProc();
            nummer = np->paramByName(QStringLiteral("NEXT_ID")).asInteger();
            // Part, unit, location and supplier are not written for a delivery entered by hand. An
            // invalid date becomes today, and the time of day is set to midnight.
            ausfuehren(IBTransExec,
                       QStringLiteral("insert into LIEFBEST (NUMMER, BESTNR, POS, LMENGE, LDATUM, BEMERKUNG, BUCHUNGTYP) "
                                      "values (:NUMMER, :BESTNR, :POS, :LMENGE, :LDATUM, :BEMERKUNG, 'LMB')"),
                       {{QStringLiteral("NUMMER"), nummer},
                        {QStringLiteral("BESTNR"), BestNr},
                        {QStringLiteral("POS"), Pos},
                        {QStringLiteral("LMENGE"), Menge},
                        {QStringLiteral("LDATUM"), QDateTime(Datum.isValid() ? Datum : QDate::currentDate(), QTime(0, 0))},
                        {QStringLiteral("BEMERKUNG"), textOderNull(Bemerkung, 100)}});
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    // Sent after the commit, and here with the order number, which this method knows from its
    // caller.
    aenderung::melden(aenderung::Wareneingang{nummer, BestNr}, TAenderung::Neu);
    return nummer;
}

// The type is checked before anything is written, so a row with a stock booking is never touched.
TErgebnis<> T_dataWareneingang::_Lieferung_Aendern(int Nummer, double Menge, const QDate& Datum,
                                                   const QString& Bemerkung)
{
    if (auto r = aenderbar(Nummer); !r)
        return r;
    return gemeldet(Nummer, TAenderung::Geaendert, _Transaktion_Ausfuehren(
        gebunden(IBTransExec), QStringLiteral("Fehler beim Speichern der Lieferung."),
        [&] {
            // Replaces all three columns whatever they held: an empty remark clears the stored one
            // and an invalid date sets today, so the caller must pass the values it wants to keep.
            ausfuehren(IBTransExec,
                       QStringLiteral("update LIEFBEST set LMENGE = :LMENGE, LDATUM = :LDATUM, BEMERKUNG = :BEMERKUNG "
                                      "where NUMMER = :NUMMER"),
                       {{QStringLiteral("NUMMER"), Nummer},
                        {QStringLiteral("LMENGE"), Menge},
                        {QStringLiteral("LDATUM"), QDateTime(Datum.isValid() ? Datum : QDate::currentDate(), QTime(0, 0))},
                        {QStringLiteral("BEMERKUNG"), textOderNull(Bemerkung, 100)}});
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu));
}

TErgebnis<> T_dataWareneingang::_Lieferung_Loeschen(int Nummer, bool Bestaetigt)
{
    // Checked before the question, so the user is not asked about a row that cannot be deleted.
    // The confirmed second call passes through the check again.
    if (auto r = aenderbar(Nummer); !r)
        return r;
    // Nothing has been written at this point; the caller repeats the call with Bestaetigt set once
    // the user has agreed.
    if (!Bestaetigt)
        return TErgebnis<>::Rueckfrage(QStringLiteral("Soll die Lieferung gelöscht werden ?"));
    return gemeldet(Nummer, TAenderung::Geloescht, _Transaktion_Ausfuehren(
        gebunden(IBTransExec), QStringLiteral("Fehler beim Löschen der Lieferung."),
        [&] {
            ausfuehren(IBTransExec, QStringLiteral("delete from LIEFBEST where NUMMER = :NUMMER"),
                       {{QStringLiteral("NUMMER"), Nummer}});
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu));
}
