// The purchasing service's life, numbering and positions.
#include "purchasing/daten/databestell.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QThread>

#include "core/data/aenderungen.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionsabschluss.h"
#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "core/data/datenzugriff.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "purchasing/daten/bestellintern.h"

using namespace datenzugriff;

namespace einkauf {

// Runs arbeit in a new transaction and commits it, starting over after a lock conflict. arbeit can
// therefore run several times and must not leave effects outside the transaction that a repeat
// would spoil. Other errors, and a conflict once more than 20 seconds have passed, go to the
// caller.
void mitWiederholung(mv::db::Transaction* t, const std::function<void()>& arbeit)
{
    QElapsedTimer uhr;
    uhr.start();
    for (;;) {
        try {
            // The guard lives inside the try block, so that it is already destroyed when the catch
            // branch pauses, and each attempt begins with a fresh one.
            TransaktionsWaechter ta(gebunden(t), TransaktionsBeginn::Neu);
            arbeit();
            ta.festschreiben();
            return;
        } catch (const mv::db::Error& e) {
            // The time is looked at only after a failure and never interrupts a running attempt: a
            // conflict after 19 seconds still gets another try, one after 21 seconds is rethrown.
            if (!e.isLockConflict() || uhr.elapsed() > 20000)
                throw;
            // bounded(5) gives 0 to 4, so the pause is 1 to 5 milliseconds. The random part keeps
            // two connections that collided from retrying in step.
            QThread::msleep(1 + QRandomGenerator::global()->bounded(5));
        }
    }
}

// Reports a change of ANFORDERUNG through the given transaction. A number above 0 names the row; 0
// or less leaves the row text empty, for changes that cannot be tied to one requisition. There is
// no commit here, that remains with the caller.
void anforderungMelden(mv::db::Transaction* t, int Nummer, TAenderung::Art Art)
{
    TransaktionsWaechter ta(t);
    ta.melden(aenderung::tabellenNotiz(QStringLiteral("ANFORDERUNG"), Nummer > 0 ? QString::number(Nummer) : QString(), Art));
}

QString anmeldename()
{
    return Anmeldename.trimmed();
}

// Falls back to standard when the parameter has no row or its WERT is null. An empty text stored
// in WERT counts as a value and is returned as it is.
QString parameterText(mv::db::Transaction* t, const QString& name, const QString& standard)
{
    const QVariant v = wert(t, QStringLiteral("select WERT from SYSTEMPARAMETER where PARAM_NAME = :N"),
                            {{QStringLiteral("N"), name}});
    return v.isValid() && !v.isNull() ? v.toString() : standard;
}

// The default is a text and goes through the same conversion as a stored value. With the default
// "5", a missing parameter gives 5 and a stored " 7 " gives 7, but a stored "abc" gives 0 and not
// the default.
int parameterGanzzahl(mv::db::Transaction* t, const QString& name, const QString& standard)
{
    bool ok = false;
    const int n = parameterText(t, name, standard).trimmed().toInt(&ok);
    return ok ? n : 0;
}

namespace {

// the values of a position's columns that the insert and the update of
// BESTPOS both write
QVariantMap bestposWerte(const TBestellposition& p)
{
    // The keys are the placeholder names in both statements, so a new column has to be added here
    // and in the insert as well as the update. BESTNR, LIEFERKZ and DMS_GRUPPE_NR are missing on
    // purpose of the shared set: only the insert writes them, and an update leaves them as they
    // are.
    return {
        {QStringLiteral("BESTPOS"), nummerOderLeer(p.BESTPOS)},
        {QStringLiteral("LIEFNR"), p.LIEFNR},
        {QStringLiteral("AUFTRAGNR"), nummerOderLeer(p.AUFTRAGNR)},
        {QStringLiteral("BMENGE"), p.BMENGE},
        {QStringLiteral("FAKTOR_BESTME"), p.FAKTOR_BESTME},
        {QStringLiteral("KENNZEICHEN"), p.KENNZEICHEN},
        {QStringLiteral("TEILENR"), p.TEILENR},
        {QStringLiteral("PREISMENGENEINHEIT"), p.PREISMENGENEINHEIT},
        {QStringLiteral("TERMIN"), datumOderLeer(p.TERMIN)},
        {QStringLiteral("AUFPOS"), nummerOderLeer(p.AUFPOS)},
        {QStringLiteral("TEILEBEZ"), p.TEILEBEZ},
        {QStringLiteral("EKPREIS"), p.EKPREIS},
        {QStringLiteral("PROZENT"), p.PROZENT},
        {QStringLiteral("PREISEINH"), p.PREISEINH},
        {QStringLiteral("LFTEILENR"), p.LFTEILENR},
        {QStringLiteral("MEHNR"), nummerOderLeer(p.MEHNR)},
        {QStringLiteral("SUMME"), p.SUMME},
        {QStringLiteral("AUFART"), p.AUFART},
        {QStringLiteral("KONTO"), p.KONTO},
        {QStringLiteral("MWSTPROZ"), p.MWSTPROZ},
        {QStringLiteral("RECHMENGE"), p.RECHMENGE},
        {QStringLiteral("BERECHNET"), p.BERECHNET},
        {QStringLiteral("GESAMT"), p.GESAMT},
        {QStringLiteral("MKKZ"), p.MKKZ},
        {QStringLiteral("MKBESTNR"), nummerOderLeer(p.MKBESTNR)},
        {QStringLiteral("MKBESTPOS"), nummerOderLeer(p.MKBESTPOS)},
        {QStringLiteral("MKABRUF"), p.MKABRUF},
        {QStringLiteral("BELEGART"), p.BELEGART},
        {QStringLiteral("TYP"), p.TYP},
        {QStringLiteral("AB_ERWARTET"), p.AB_ERWARTET},
        {QStringLiteral("AB_ERWARTET_AM"), datumOderLeer(p.AB_ERWARTET_AM)},
        {QStringLiteral("AB_ERHALTEN"), p.AB_ERHALTEN},
        {QStringLiteral("AB_NUMMER"), p.AB_NUMMER},
        {QStringLiteral("AB_BESTAETIGT_TERMIN"), datumOderLeer(p.AB_BESTAETIGT_TERMIN)},
        {QStringLiteral("AB_BEMERKUNG"), p.AB_BEMERKUNG},
        {QStringLiteral("AENDERUNGSINDEX"), p.AENDERUNGSINDEX},
        {QStringLiteral("WPZ_STATUS"), p.WPZ_STATUS},
    };
}

} // namespace

// Inserts the position within the caller's transaction and returns its new row number. It neither
// commits nor reports the change. On success p carries the new NUMMER and the BESTPOS read back
// from the row; a NUMMER that p brought along is ignored.
int positionSchreiben(mv::db::Transaction* t, TBestellposition& p)
{
    auto np = prozedur(t, QStringLiteral("BESTPOS_NEXTNUMMER"));
    // Both numbering procedures, the insert and the read-back run in this one transaction, so it
    // has to be active before the first of them executes.
    t->ensureActive();
    np->execProc();
    const int nummer = np->paramByName(QStringLiteral("NEXT_ID")).asInteger();
    // the archive group from the core's numbering, in this transaction (the
    // module may run on several connections at once)
    auto gp = prozedur(t, QStringLiteral("SP_GEN_DMS_GRUPPEN_NR"));
    gp->execProc();
    const int archivgruppe = gp->paramByName(QStringLiteral("ID")).asInteger();
    QVariantMap w = bestposWerte(p);
    w.insert(QStringLiteral("NUMMER"), nummer);
    w.insert(QStringLiteral("BESTNR"), p.BESTNR);
    w.insert(QStringLiteral("LIEFERKZ"), p.LIEFERKZ);
    // A new position takes its days of grace from the system parameter, 5 if that is not set, and
    // not from the KARENZTAGE_AB_ERWARTET_TERMIN in p. Only a later save writes the field of the
    // position.
    w.insert(QStringLiteral("KARENZTAGE_AB_ERWARTET_TERMIN"),
             parameterGanzzahl(t, QStringLiteral("Einkauf_AufBestaet_Termin_KarenzZeit"), QStringLiteral("5")));
    w.insert(QStringLiteral("DMS_GRUPPE_NR"), archivgruppe);
    ausfuehren(t,
               QStringLiteral(
                   "insert into BESTPOS (NUMMER, BESTNR, BESTPOS, LIEFNR, AUFTRAGNR, BMENGE, FAKTOR_BESTME, "
                   "KENNZEICHEN, TEILENR, PREISMENGENEINHEIT, TERMIN, AUFPOS, LIEFERKZ, TEILEBEZ, EKPREIS, PROZENT, "
                   "PREISEINH, LFTEILENR, MEHNR, SUMME, AUFART, KONTO, MWSTPROZ, RECHMENGE, BERECHNET, GESAMT, MKKZ, "
                   "MKBESTNR, MKBESTPOS, MKABRUF, BELEGART, TYP, KARENZTAGE_AB_ERWARTET_TERMIN, AB_ERWARTET, "
                   "AB_ERWARTET_AM, AB_ERHALTEN, AB_NUMMER, AB_BESTAETIGT_TERMIN, AB_BEMERKUNG, AENDERUNGSINDEX, "
                   "DMS_GRUPPE_NR, WPZ_STATUS) values (:NUMMER, :BESTNR, :BESTPOS, :LIEFNR, :AUFTRAGNR, :BMENGE, "
                   ":FAKTOR_BESTME, :KENNZEICHEN, :TEILENR, :PREISMENGENEINHEIT, :TERMIN, :AUFPOS, :LIEFERKZ, "
                   ":TEILEBEZ, :EKPREIS, :PROZENT, :PREISEINH, :LFTEILENR, :MEHNR, :SUMME, :AUFART, :KONTO, "
                   ":MWSTPROZ, :RECHMENGE, :BERECHNET, :GESAMT, :MKKZ, :MKBESTNR, :MKBESTPOS, :MKABRUF, :BELEGART, "
                   ":TYP, :KARENZTAGE_AB_ERWARTET_TERMIN, :AB_ERWARTET, :AB_ERWARTET_AM, :AB_ERHALTEN, :AB_NUMMER, "
                   ":AB_BESTAETIGT_TERMIN, :AB_BEMERKUNG, :AENDERUNGSINDEX, :DMS_GRUPPE_NR, :WPZ_STATUS)"),
               w);
    // BESTPOS is both the table and its column for the position within the order. The value is
    // fetched by the new row number, so p ends up with what the database holds and not with what
    // was bound.
    p.BESTPOS = wert(t, QStringLiteral("select BESTPOS from BESTPOS where NUMMER = :N"), {{QStringLiteral("N"), nummer}})
                    .toInt();
    p.NUMMER = nummer;
    return nummer;
}

} // namespace einkauf

using namespace einkauf;

// Sets up two transactions: ta_Exec serves the numbering, the checks and the short updates below,
// and its database is also handed to the local transactions that insert, save and delete
// positions. The shared Bestellposition starts out with default values.
T_dataBestell::T_dataBestell(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("T_dataBestell"));
    ta_Exec = neueTransaktion(this, QStringLiteral("ta_Exec"));
    ta_Lokal = neueTransaktion(this, QStringLiteral("ta_Lokal"));
    _BestPos_Vorbelegen(Bestellposition);
    // The first instance becomes the one reachable through _dataBestell; further ones do not
    // replace it.
    if (!_dataBestell)
        _dataBestell = this;
}

T_dataBestell::~T_dataBestell()
{
    // The pointer is cleared before the transactions are closed, and only if it refers to this
    // instance.
    if (_dataBestell == this)
        _dataBestell = nullptr;
    transaktionenAbschliessen({ta_Exec, ta_Lokal});
}

int T_dataBestell::_BestKopf_Get_NextNummer()
{
    return naechsteNummer(ta_Exec, QStringLiteral("BESTKOPF_NEXTBESTNR"), TransaktionsBeginn::Neu);
}

// Draws from the same procedure as positionSchreiben, which fetches its own number. A number taken
// here is therefore not needed for, nor used by, _BestPos_Einfuegen.
int T_dataBestell::_BestPos_Get_NextNummer()
{
    return naechsteNummer(ta_Exec, QStringLiteral("BESTPOS_NEXTNUMMER"), TransaktionsBeginn::Neu);
}

int T_dataBestell::_LiefBest_Get_NextNummer()
{
    return naechsteNummer(ta_Exec, QStringLiteral("LIEFBEST_NEXTNUMMER"), TransaktionsBeginn::Neu);
}

// Reads the parameter in a local transaction, leaving ta_Exec and ta_Lokal untouched. Without
// _dataGlobal, or after an exception, the caller gets Standard, so a failed read looks the same as
// a parameter that is not set.
QString T_dataBestell::_Parameter_Text(const QString& Name, const QString& Standard)
{
    if (!_dataGlobal)
        return Standard;
    try {
        mv::db::Transaction t;
        t.setParams(rcParameter());
        gebunden(&t);
        TransaktionsWaechter ta(&t);
        const QString v = parameterText(&t, Name, Standard);
        ta.festschreiben();
        return v;
    } catch (const std::exception&) {
        return Standard;
    }
}

// Follows the same rule as parameterGanzzahl: text that is not a whole number gives 0, and
// Standard only steps in when no value could be read.
int T_dataBestell::_Parameter_Ganzzahl(const QString& Name, const QString& Standard)
{
    bool ok = false;
    const int n = _Parameter_Text(Name, Standard).trimmed().toInt(&ok);
    return ok ? n : 0;
}

void T_dataBestell::_BestPos_Vorbelegen(TBestellposition& Position)
{
    Position = TBestellposition();
}

// Checks the purchase limit first, then inserts with retries and reports the order. Position is a
// copy, so the numbers positionSchreiben fills in do not reach the caller's object; the row number
// comes back as the result.
TErgebnis<int> T_dataBestell::_BestPos_Einfuegen(TBestellposition Position)
{
    if (const TErgebnis<> limit = _EK_Limit_Pruefen(Position.GESAMT); !limit)
        return limit;
    mv::db::Transaction t;
    t.setParams(rcParameter());
    // The transaction is local but works on the database of ta_Exec, so a retry can restart it
    // without disturbing work on the member transaction.
    t.setDefaultDatabase(gebunden(ta_Exec)->defaultDatabase());
    int nummer = -1;
    try {
        // Each attempt calls the numbering again and overwrites nummer, so the value left after
        // the loop belongs to the attempt that was committed.
        mitWiederholung(&t, [&] { nummer = positionSchreiben(&t, Position); });
        // Reached only after mitWiederholung has committed, so listeners are not told about a
        // position that failed to be written.
        aenderung::melden(aenderung::Bestellung{Position.BESTNR});
        return nummer;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Einfügen der Bestellposition."), e);
    }
}

// Writes the fields of an existing position, found by NUMMER. An unsaved position (NUMMER 0 or
// less) and a row that is no longer there both end as cancelled, without an error message. BESTNR
// is not written; it only serves to report the order.
TErgebnis<> T_dataBestell::_BestPos_Speichern(const TBestellposition& p)
{
    if (p.NUMMER <= 0)
        return TErgebnis<>::Abgebrochen();
    // The row number goes along with the amount here, unlike at the insert, because this position
    // already exists in the database.
    if (const TErgebnis<> limit = _EK_Limit_Pruefen(p.GESAMT, p.NUMMER); !limit)
        return limit;
    QVariantMap w = bestposWerte(p);
    w.insert(QStringLiteral("NUMMER"), p.NUMMER);
    w.insert(QStringLiteral("KARENZ"), p.KARENZTAGE_AB_ERWARTET_TERMIN);
    mv::db::Transaction t;
    t.setParams(rcParameter());
    t.setDefaultDatabase(gebunden(ta_Exec)->defaultDatabase());
    try {
        int geaendert = 0;
        mitWiederholung(&t, [&] {
            // With coalesce, an empty position number keeps the one stored in the row, while the
            // other columns take the bound value even when it is null. The days of grace are bound
            // as KARENZ and come from the position itself.
            geaendert = ausfuehren(
                &t,
                QStringLiteral(
                    "update BESTPOS set BESTPOS = coalesce(:BESTPOS, BESTPOS), LIEFNR = :LIEFNR, AUFTRAGNR = :AUFTRAGNR, "
                    "BMENGE = :BMENGE, FAKTOR_BESTME = :FAKTOR_BESTME, KENNZEICHEN = :KENNZEICHEN, TEILENR = :TEILENR, "
                    "PREISMENGENEINHEIT = :PREISMENGENEINHEIT, TERMIN = :TERMIN, AUFPOS = :AUFPOS, TEILEBEZ = :TEILEBEZ, "
                    "EKPREIS = :EKPREIS, PROZENT = :PROZENT, PREISEINH = :PREISEINH, LFTEILENR = :LFTEILENR, "
                    "MEHNR = :MEHNR, SUMME = :SUMME, AUFART = :AUFART, KONTO = :KONTO, MWSTPROZ = :MWSTPROZ, "
                    "RECHMENGE = :RECHMENGE, BERECHNET = :BERECHNET, GESAMT = :GESAMT, MKKZ = :MKKZ, "
                    "MKBESTNR = :MKBESTNR, MKBESTPOS = :MKBESTPOS, MKABRUF = :MKABRUF, BELEGART = :BELEGART, "
                    "TYP = :TYP, KARENZTAGE_AB_ERWARTET_TERMIN = :KARENZ, AB_ERWARTET = :AB_ERWARTET, "
                    "AB_ERWARTET_AM = :AB_ERWARTET_AM, AB_ERHALTEN = :AB_ERHALTEN, AB_NUMMER = :AB_NUMMER, "
                    "AB_BESTAETIGT_TERMIN = :AB_BESTAETIGT_TERMIN, AB_BEMERKUNG = :AB_BEMERKUNG, "
                    "AENDERUNGSINDEX = :AENDERUNGSINDEX, WPZ_STATUS = :WPZ_STATUS where NUMMER = :NUMMER"),
                w);
        });
        // NUMMER selects the row, so a count of 0 means that nothing was saved; in that case no
        // change is reported either.
        if (geaendert != 1)
            return TErgebnis<>::Abgebrochen();
        aenderung::melden(aenderung::Bestellung{p.BESTNR});
        return {};
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Speichern der Bestellposition."), e);
    }
}

// Returns the reason why the position must stay, or an empty text when nothing stands against
// deleting it. Goods receipts are named before invoicing if both apply. Database exceptions are
// not caught here; _BestPos_Loeschen calls it inside its own try block.
QString T_dataBestell::_BestPos_Loeschen_Hindernis(int Satznummer)
{
    TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
    const QVariantMap w{{QStringLiteral("N"), Satznummer}};
    // Receipts are linked by order and position number, not by the row number. Positions marked
    // 'P' are left out of the count. coalesce turns a null mark into 'A', since null <> 'P' is not
    // true in SQL and would drop those receipts from the count.
    const int receipts = wert(ta_Exec,
                              QStringLiteral("select count(*) from LIEFBEST lb join BESTPOS bp on (bp.BESTNR = lb.BESTNR "
                                             "and bp.BESTPOS = lb.POS) where bp.NUMMER = :N and "
                                             "coalesce(bp.KENNZEICHEN, 'A') <> 'P'"),
                              w)
                             .toInt();
    // lines of supplier invoices for the position (by order and position)
    const bool rechnung =
        wert(ta_Exec, QStringLiteral("select count(*) from BESTRECHPOS r join BESTPOS bp on (bp.BESTNR = r.BESTNR "
                                     "and bp.BESTPOS = r.BESTPOS) where bp.NUMMER = :N"),
             w)
            .toInt()
        > 0;
    // The invoiced quantity is a second sign of invoicing beside the invoice lines. Any value
    // other than 0 blocks, so -2 does just as 3 does.
    const double berechnet =
        wert(ta_Exec, QStringLiteral("select coalesce(RECHMENGE, 0) from BESTPOS where NUMMER = :N"), w).toDouble();
    ta.festschreiben();
    if (receipts > 0)
        return QStringLiteral("Zur Bestellposition sind Wareneingänge gebucht.");
    if (rechnung || berechnet != 0)
        return QStringLiteral("Die Bestellposition ist bereits berechnet.");
    return QString();
}

// Gives false both for a position that may not be deleted and for a database error; a caller that
// wants to show the reason has to ask _BestPos_Loeschen_Hindernis. The check runs on ta_Exec, the
// deletion on a transaction of its own.
bool T_dataBestell::_BestPos_Loeschen(int Satznummer)
{
    mv::db::Transaction t;
    t.setParams(rcParameter());
    t.setDefaultDatabase(gebunden(ta_Exec)->defaultDatabase());
    try {
        if (!_BestPos_Loeschen_Hindernis(Satznummer).isEmpty())
            return false;
        TransaktionsWaechter ta(gebunden(&t));
        // The order number must be read before the delete, because afterwards the row that holds
        // it is gone and the change could not be reported for its order.
        const int bestNr = wert(&t, QStringLiteral("select BESTNR from BESTPOS where NUMMER = :iSatznummer"),
                                {{QStringLiteral("iSatznummer"), Satznummer}})
                               .toInt();
        ausfuehren(&t, QStringLiteral("delete from BESTPOS where NUMMER = :iSatznummer"),
                   {{QStringLiteral("iSatznummer"), Satznummer}});
        ta.melden(aenderung::Bestellung{bestNr});
        ta.festschreiben();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Counts the requisitions assigned to an order position. count() skips nulls, but the condition on
// BESTELLNR already excludes them, so the result is the number of matching rows. Exceptions reach
// the caller, as there is no error result.
int T_dataBestell::_BestPos_Get_Anzahl_Anforderungen(int BestellNr, int BestellPos)
{
    TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
    const int n = wert(ta_Exec,
                       QStringLiteral("select count(anf.BESTELLNR) as ANZAHL from ANFORDERUNG anf where anf.BESTELLNR = "
                                      ":iBestellNr and anf.BESTPOS = :iBestellPos"),
                       {{QStringLiteral("iBestellNr"), BestellNr}, {QStringLiteral("iBestellPos"), BestellPos}})
                      .toInt();
    ta.festschreiben();
    return n;
}

// Detaches the requisitions from an order position and opens them again: order and position become
// -1 and both done flags 'N'. Afterwards _BestPos_Get_Anzahl_Anforderungen no longer finds them
// under the old numbers.
TErgebnis<> T_dataBestell::_Update_Anforderung(int BestellNr, int BestellPos)
{
    return _Transaktion_Ausfuehren(
        gebunden(ta_Exec), QStringLiteral("Problem beim Zurücksetzen der Anforderungen für Bestellung ") + QString::number(BestellNr)
            + QStringLiteral(", Position ") + QString::number(BestellPos) + QStringLiteral("."),
        [&] {
            ausfuehren(ta_Exec,
                       QStringLiteral("update ANFORDERUNG anf set anf.BESTELLNR = -1, anf.BESTPOS = -1, anf.ERLEDIGT = "
                                      "'N', anf.ERLEDIGT_LIEFERUNG = 'N' where (anf.BESTELLNR = :iBestellNr) and "
                                      "(anf.BESTPOS = :iBestellPos)"),
                       {{QStringLiteral("iBestellNr"), BestellNr}, {QStringLiteral("iBestellPos"), BestellPos}});
            // The update can touch several requisitions, so 0 is passed and the notice names no
            // single row. It is given inside the work function, while the transaction of the
            // update is still open.
            einkauf::anforderungMelden(ta_Exec, 0);
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
}

// Sets the status on every position of the order, since the condition names only BESTNR. To change
// a single position, _BestPos_Speichern writes WPZ_STATUS along with the other fields.
TErgebnis<> T_dataBestell::_BestPos_Set_WPZStatus(int BestellNr, int WPZStatus)
{
    return _Transaktion_Ausfuehren(
        gebunden(ta_Exec), QStringLiteral("Problem beim Einstellen des WPZ-Status für Bestellpositionen."),
        [&] {
            ausfuehren(ta_Exec,
                       QStringLiteral("update BESTPOS bp set bp.WPZ_STATUS = :iWPZStatus where (bp.BESTNR = :iBestellNr)"),
                       {{QStringLiteral("iBestellNr"), BestellNr}, {QStringLiteral("iWPZStatus"), WPZStatus}});
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
}

// Writes the same set of values into all positions listed by row number, in one statement and one
// transaction. Fields left empty in d overwrite what the rows held before. A blank list counts as
// success and does not touch the database.
TErgebnis<> T_dataBestell::_BestPos_Set_ABDaten(const QString& Satznummern, const TBestPos_ABDaten& d)
{
    const QString meldung = QStringLiteral("Problem beim Eintragen der AB-Daten in Bestellpositionen.");
    if (Satznummern.trimmed().isEmpty())
        return {};
    // one bound value per row number
    QStringList platz;
    QVariantMap w;
    // Empty parts are kept here, so "12, 15," fails at its third part. The whole list is checked
    // before the transaction starts, so one bad entry means that no position is changed.
    for (const QString& teil : Satznummern.split(QLatin1Char(','))) {
        bool ok = false;
        const int n = teil.trimmed().toInt(&ok);
        if (!ok)
            return TErgebnis<>::Fehler(meldung, QStringLiteral("Keine Positionsnummer: ") + teil.trimmed());
        // The running index makes the names unique: "12, 15" becomes ":N0, :N1" with 12 and 15
        // bound. Only these generated names enter the SQL text, never parts of the list.
        const QString name = QStringLiteral("N") + QString::number(platz.size());
        platz << QLatin1Char(':') + name;
        w.insert(name, n);
    }
    w.insert(QStringLiteral("iKarenztageAbErwartetTermin"), d.KarenzTage);
    w.insert(QStringLiteral("cABErwartet"), d.Erwartet);
    w.insert(QStringLiteral("dABErwartetAm"), datumOderLeer(d.ErwartetAm));
    w.insert(QStringLiteral("cABErhalten"), d.Erhalten);
    w.insert(QStringLiteral("cABNummer"), textOderLeer(d.Nummer));
    w.insert(QStringLiteral("dABBestaetigtTermin"), datumOderLeer(d.BestaetigtTermin));
    w.insert(QStringLiteral("cABBemerkung"), textOderLeer(d.Bemerkung));
    return _Transaktion_Ausfuehren(
        gebunden(ta_Exec), meldung,
        [&] {
            ausfuehren(ta_Exec,
                       QStringLiteral("update BESTPOS bp set bp.KARENZTAGE_AB_ERWARTET_TERMIN = "
                                      ":iKarenztageAbErwartetTermin, bp.AB_ERWARTET = :cABErwartet, bp.AB_ERWARTET_AM = "
                                      ":dABErwartetAm, bp.AB_ERHALTEN = :cABErhalten, bp.AB_NUMMER = :cABNummer, "
                                      "bp.AB_BESTAETIGT_TERMIN = :dABBestaetigtTermin, bp.AB_BEMERKUNG = :cABBemerkung "
                                      "where (bp.NUMMER in (")
                           + platz.join(QStringLiteral(", ")) + QStringLiteral("))"),
                       w);
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
}
