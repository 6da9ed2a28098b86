// Purchase figures, goods-receipt rows, order-position data and the
// purchase limit.
#include <QDate>

#include "core/data/aenderungen.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "purchasing/daten/bestellintern.h"
#include "purchasing/daten/databestell.h"

using namespace datenzugriff;
using namespace einkauf;

// Quantity of a part still to be delivered by Termin, that day's time included, from the positions
// of "B" orders with LieferKz "N". Ten ordered with four delivered plus five ordered with LMenge
// NULL give 6 + 5 = 11.
TErgebnis<double> T_dataBestell::_BestellBestand_Termin(const QString& TeileArt, const QString& TeileNr,
                                                        const QDateTime& Termin)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Lokal), TransaktionsBeginn::Neu);
        const double summe =
            wert(ta_Lokal,
                 QStringLiteral("Select sum((P.BMenge-coalesce(P.LMenge, 0))) as BestellSumme from BestPos P join Bestkopf K on "
                                "(K.BESTNR=P.BESTNR) where K.BELEGART='B' and K.MKKZ='N' and P.TeileNr = :ARTIKELNR and "
                                "P.LieferKz = 'N' and P.Kennzeichen = :KZ and P.Termin <= :dTermin"),
                 {{QStringLiteral("ARTIKELNR"), TeileNr}, {QStringLiteral("KZ"), TeileArt}, {QStringLiteral("dTermin"), Termin}})
                .toDouble();
        ta.festschreiben();
        return summe;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Ermitteln der offenen Bestellungen bis Termin."), e);
    }
}

// The same question without a date, answered by the procedure LAG_BESTELLB. Its conditions live in
// the database, so a change to the query in _BestellBestand_Termin does not reach it.
TErgebnis<double> T_dataBestell::_BestellBestand(const QString& TeileArt, const QString& TeileNr)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Lokal), TransaktionsBeginn::Neu);
        auto p = prozedur(ta_Lokal, QStringLiteral("LAG_BESTELLB"),
                          {{QStringLiteral("KZ"), TeileArt}, {QStringLiteral("ARTIKELNR"), TeileNr}});
        p->execProc();
        // Output parameters are fetched while the transaction is still open; the commit follows
        // once the number is in a local variable.
        const double menge = p->paramByName(QStringLiteral("ANZAHL")).asDouble();
        ta.festschreiben();
        return menge;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Ermitteln der offenen Bestellungen."), e);
    }
}

// Delivered quantity of one order position as the procedure LIEFPOSLIEFERANT_MENGE reports it; an
// exception comes back as an error result, not as a quantity of 0.
TErgebnis<double> T_dataBestell::_Get_Bestpos_Liefmenge(int BestellNr, int BestellPos)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        auto p = prozedur(ta_Exec, QStringLiteral("LIEFPOSLIEFERANT_MENGE"),
                          {{QStringLiteral("IBESTNR"), BestellNr}, {QStringLiteral("IBESTPOS"), BestellPos}});
        p->execProc();
        const double menge = p->paramByName(QStringLiteral("FMENGE")).asDouble();
        ta.festschreiben();
        return menge;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Ermitteln der Liefermenge!"), e);
    }
}

// Tells _Preis_Suchen whether a price search is worth starting: with 0 it skips the price call and
// the position keeps its price.
int T_dataBestell::_Get_Anzahl_Preissaetze(const QString& TeileArt, const QString& TeileNr)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        // The outer join keeps price rows whose supplier is not in LieferSt, so they count too.
        const int n = wert(ta_Exec,
                           QStringLiteral("select count(*) as AnzahlPreisSaetze from Preise_EK P left outer join LieferSt "
                                          "L on (L.LIEFNR=P.LIEFERANTENNR) where P.KZ =:TEILE_KZ and P.ARTIKELNR "
                                          "=:cTeileNr and P.TYP = 'P'"),
                           {{QStringLiteral("TEILE_KZ"), TeileArt}, {QStringLiteral("cTeileNr"), TeileNr}})
                          .toInt();
        ta.festschreiben();
        return n;
    } catch (const std::exception&) {
        // A failed count reads the same as no price rows; the caller cannot tell them apart.
        return 0;
    }
}

TErgebnis<> T_dataBestell::_Bestellung_Get_Summen(int BestellNr, double& Netto, double& MwSt, double& Gesamt)
{
    // Cleared first and filled after the commit from local copies, so on an error the caller sees
    // three zeros and not a mix of old and new sums.
    Netto = MwSt = Gesamt = 0;
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        auto p = prozedur(ta_Exec, QStringLiteral("BESTELLUNG_GET_SUMMEN"), {{QStringLiteral("IBESTELLNR"), BestellNr}});
        p->execProc();
        const double n = p->paramByName(QStringLiteral("RNETTOBETRAG")).asDouble();
        const double m = p->paramByName(QStringLiteral("RMWSTBETRAG")).asDouble();
        const double g = p->paramByName(QStringLiteral("RGESAMTBETRAG")).asDouble();
        ta.festschreiben();
        Netto = n;
        MwSt = m;
        Gesamt = g;
        return {};
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Ermitteln der Summenwerte für Bestellung."), e);
    }
}

// Books one goods receipt in a transaction of its own on the database of ta_Exec, so its commit
// does not touch work running there.
TErgebnis<> T_dataBestell::_Insert_LiefBest(int BestellNr, int BestellPos, double Menge)
{
    mv::db::Transaction t;
    t.setParams(rcParameter());
    t.setDefaultDatabase(gebunden(ta_Exec)->defaultDatabase());
    try {
        // Lives outside the work because the message after the commit needs it.
        int nummer = 0;
        // The work may run several times after lock conflicts, and each run draws a fresh number.
        // Keep out of it anything that must happen just once.
        mitWiederholung(&t, [&] {
            auto np = prozedur(&t, QStringLiteral("LIEFBEST_NEXTNUMMER"));
            t.ensureActive();
            np->execProc();
            nummer = np->paramByName(QStringLiteral("NEXT_ID")).asInteger();
            // LDATUM is today at midnight, without a time of day, and the login name is cut to 20
            // characters.
            ausfuehren(&t,
                       QStringLiteral("insert into LIEFBEST (NUMMER, BESTNR, POS, LMENGE, LDATUM, BEARBEITER, "
                                      "BUCHUNGTYP) values (:NUMMER, :BESTNR, :POS, :LMENGE, :LDATUM, :BEARBEITER, "
                                      ":BUCHUNGTYP)"),
                       {{QStringLiteral("NUMMER"), nummer},
                        {QStringLiteral("BESTNR"), BestellNr},
                        {QStringLiteral("POS"), BestellPos},
                        {QStringLiteral("LMENGE"), Menge},
                        {QStringLiteral("LDATUM"), QDateTime(QDate::currentDate(), QTime(0, 0))},
                        {QStringLiteral("BEARBEITER"), anmeldename().left(20)},
                        {QStringLiteral("BUCHUNGTYP"), QStringLiteral("LMB")}});
        });
        // Sent after mitWiederholung has committed, so windows that reload on the message can find
        // the new row.
        aenderung::melden(aenderung::Wareneingang{nummer, BestellNr}, TAenderung::Neu);
        return {};
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(
            QStringLiteral("Problem beim Buchen der Bestellposition: Es konnte kein neuer Datensatz eingefügt werden."), e);
    }
}

// Reads one LAUFPOS row. The outputs are reset first, so false comes with quantity 0, unit -1 and
// empty texts. Database exceptions are not caught here and reach the caller.
bool T_dataBestell::_Get_FertAuftragPos_Daten(int AuftragNr, int AuftragPos, double& Menge, int& MehNr,
                                              QString& TeileNr, QString& Text)
{
    Menge = 0;
    MehNr = -1;
    TeileNr.clear();
    Text.clear();
    TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
    auto q = abfrage(ta_Exec,
                     QStringLiteral("select MEHNR, MENGE, TEILENR, BEZEICHNUNG from LAUFPOS where AuftragNr = "
                                    ":iAuftragNr and Pos = :iAuftragPos"),
                     {{QStringLiteral("iAuftragNr"), AuftragNr}, {QStringLiteral("iAuftragPos"), AuftragPos}});
    q->open();
    const bool da = !q->eof();
    if (da) {
        MehNr = q->fieldByName(QStringLiteral("MEHNR")).isNull() ? -1 : q->fieldByName(QStringLiteral("MEHNR")).asInteger();
        Menge = q->fieldByName(QStringLiteral("MENGE")).asDouble();
        TeileNr = q->fieldByName(QStringLiteral("TEILENR")).asString();
        Text = q->fieldByName(QStringLiteral("BEZEICHNUNG")).asString();
    }
    q->close();
    ta.festschreiben();
    return da;
}

// Counterpart of _Get_FertAuftragPos_Daten for AUFPOS, with the same reset outputs and -1 for a
// missing unit; rows with a Preisart other than "A" count as not found.
bool T_dataBestell::_Get_AuftragPos_Daten(int AuftragNr, int AuftragPos, double& Menge, int& MehNr,
                                          QString& ArtikelNr, QString& Text)
{
    Menge = 0;
    MehNr = -1;
    ArtikelNr.clear();
    Text.clear();
    bool da = false;
    {
        // The inner block ends the guard and the query before _dataGlobal is called below.
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        auto q = abfrage(ta_Exec,
                         QStringLiteral("select ARTIKELBEZ, ARTIKELNR, AUFPOS, AUFTRAGNR, BMENGE, MEHNR, TERMIN, TEILEID "
                                        "from AUFPOS where AuftragNr = :iAuftragNr and AufPos = :iAuftragPos and "
                                        "Preisart='A'"),
                         {{QStringLiteral("iAuftragNr"), AuftragNr}, {QStringLiteral("iAuftragPos"), AuftragPos}});
        q->open();
        da = !q->eof();
        if (da) {
            MehNr = q->fieldByName(QStringLiteral("MEHNR")).isNull() ? -1
                                                                     : q->fieldByName(QStringLiteral("MEHNR")).asInteger();
            Menge = q->fieldByName(QStringLiteral("BMENGE")).asDouble();
            ArtikelNr = q->fieldByName(QStringLiteral("ARTIKELNR")).asString();
            Text = q->fieldByName(QStringLiteral("ARTIKELBEZ")).asString();
        }
        q->close();
        ta.festschreiben();
    }
    // Runs for the order even when the position was not found.
    if (_dataGlobal)
        _dataGlobal->_Check_AutoHinweis_AUFTR(AuftragNr, QStringLiteral("AUFTRBEST"));
    return da;
}

// --- purchase limit ---------------------------------------------------------------------

double T_dataBestell::_EK_Limit()
{
    // Without a login, a user row or an EKLIMIT the result is 0, which _EK_Limit_Pruefen takes as
    // no limit.
    const QString login = anmeldename();
    if (login.isEmpty())
        return 0;
    TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
    const double limit = wert(ta_Exec,
                              QStringLiteral("select first 1 coalesce(u.EKLIMIT, 0) from USERDATEN u where "
                                             "upper(trim(u.USERNAME)) = upper(:U)"),
                              {{QStringLiteral("U"), login}})
                             .toDouble();
    ta.festschreiben();
    return limit;
}

// Value of the undelivered positions on the user's orders. OhneSatznummer leaves out the position
// being edited: stored with 300 and changed to 500, it must count as 500, not 800. BELEGART is not
// restricted.
double T_dataBestell::_Offener_Wert_User(const QString& BestUser, int OhneSatznummer)
{
    TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
    const double summe = wert(ta_Exec,
                              QStringLiteral("select sum(P.SUMME) as SUMOFFWERTUSER from BESTPOS P join BESTKOPF K on "
                                             "(K.BESTNR = P.BESTNR) where (P.LIEFERKZ = 'N') and (upper(trim(K.BEST_USER)) "
                                             "= upper(trim(:cUserName))) and (P.NUMMER <> :iOhne)"),
                              {{QStringLiteral("cUserName"), BestUser}, {QStringLiteral("iOhne"), OhneSatznummer}})
                             .toDouble();
    ta.festschreiben();
    return summe;
}

// Gesamt is the new value of the position, Satznummer its NUMMER. A reached limit already refuses:
// with a limit of 1000 and 700 open elsewhere, 299 passes and 300 does not.
TErgebnis<> T_dataBestell::_EK_Limit_Pruefen(double Gesamt, int Satznummer)
{
    try {
        const double limit = _EK_Limit();
        // With no limit set, the sum of open positions is not queried at all.
        if (limit <= 0 || Gesamt + _Offener_Wert_User(anmeldename(), Satznummer) < limit)
            return {};
    } catch (const std::exception& e) {
        // an unreadable limit refuses the entry: it cannot be shown to stay
        // below the limit
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Prüfen des Einkaufslimits."), e);
    }
    // A refusal is a result of its own kind, apart from the error above, which means the check
    // could not be made.
    return TErgebnis<>::Abgelehnt(QStringLiteral("Mit Eingabe/Änderung dieser Position \r\nwürde die Summe ihrer offenen "
                                                 "Bestellungen Ihr\r\npersönliches Einkauflimit erreichen oder "
                                                 "überschreiten.\r\nDie Eingabe/Änderung wird verworfen."));
}
