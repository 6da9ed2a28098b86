// Invoice positions: the direct insertion of the take-overs, the totals,
// deleting a position and the one-time prices.
#include <QDate>

#include "articles/daten/dataartikel.h"
#include "core/data/aenderungen.h"
#include "core/data/dataglobal.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "invoicing/daten/datarechnung.h"
#include "invoicing/daten/rechenregeln.h"
#include "invoicing/daten/rechposlauf.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;

namespace {

// Inserts and deletes invoice positions and brings the amounts that depend on them up to date. New
// rows go through a RechPosLauf, either the one already open in m_lauf or one made for a single
// row. _Rechne_Summen recomputes the positions and writes the head's totals from them;
// _Position_Loeschen calls it after its own commit. Amounts of positions without an order go to
// the article service, which artikeldienst creates on first use. Reads that stand alone use
// ta_View, changes use ta_Exec.
T_dataArtikel* artikeldienst()
{
    // The new object is not assigned here: the function relies on the constructor of T_dataArtikel
    // entering it in _dataArtikel.
    if (!_dataArtikel)
        new T_dataArtikel(_dataGlobal ? static_cast<QObject*>(_dataGlobal) : nullptr);
    return _dataArtikel;
}

} // namespace

// An invoice without positions gives 0 through coalesce. Nothing is caught here, so a database
// error reaches the caller as an exception.
int T_dataRechnung::_Max_RechPos(int RechNr)
{
    TransaktionsWaechter ta(gebunden(ta_View), TransaktionsBeginn::Neu);
    const int n = wert(ta_View, QStringLiteral("select coalesce(max(RECHPOS), 0) from RECHPOS where RECHNR = :NR"),
                       {{QStringLiteral("NR"), RechNr}})
                      .toInt();
    ta.festschreiben();
    return n;
}

int T_dataRechnung::_Neue_RechnungsPos_Direkt(int RechNr, const TNeueRechPos& p)
{
    // With a run open the row joins it, and the commit is left to whoever opened the run.
    // Committing here would end that run's transaction after a single row.
    if (m_lauf)
        return m_lauf->einfuegen(RechNr, p);
    // a single row: a run of one in the module's own transaction
    RechPosLauf lauf(ta_Exec);
    const int nummer = lauf.einfuegen(RechNr, p);
    lauf.festschreiben();
    return nummer;
}

// Positions and head are written in one transaction, so the totals cannot be stored without the
// row amounts they come from. Hinweis is optional; it is cleared first and set only after the
// commit, so it stays false on failure.
TErgebnis<> T_dataRechnung::_Rechne_Summen(int RechNr, bool* Hinweis)
{
    if (Hinweis)
        *Hinweis = false;
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        auto q = abfrage(ta_Exec,
                         QStringLiteral("select NUMMER, RMENGE, EPREIS, PREISMENGE, RABATT, MWSTPROZ, GPREIS, MWST, "
                                        "SN_START, SN_ENDE, HN_START, HN_ENDE from RECHPOS where RECHNR = :NR "
                                        "order by RECHNR, RECHPOS, NUMMER"),
                         {{QStringLiteral("NR"), RechNr}});
        q->open();
        QList<TRechSummenZeile> zeilen;
        // Holds the new values of a row until the query is closed; the updates run only after the
        // reading loop.
        struct Aenderung {
            int nummer;
            TRechPosWerte w;
            int snEnde, hnEnde;
        };
        QList<Aenderung> aenderungen;
        for (; !q->eof(); q->next()) {
            auto f = [&](const char* n) -> mv::db::Field& { return q->fieldByName(QLatin1String(n)); };
            const TRechPosWerte w = _Rechne_Position_Werte(f("RMENGE").asDouble(), f("EPREIS").asDouble(),
                                                           f("PREISMENGE").asDouble(), f("RABATT").asDouble(),
                                                           f("MWSTPROZ").asDouble());
            const int snEnde = _Nummernbereich_Ende(f("SN_START").asInteger(), f("RMENGE").asDouble(),
                                                    f("SN_ENDE").asInteger());
            const int hnEnde = _Nummernbereich_Ende(f("HN_START").asInteger(), f("RMENGE").asDouble(),
                                                    f("HN_ENDE").asInteger());
            // Only rows whose stored values differ are rewritten. The null test stands by itself
            // so that a row without a stored amount is written whatever the calculation gives.
            if (f("GPREIS").isNull() || f("GPREIS").asDouble() != w.GPREIS || f("MWST").asDouble() != w.MWST
                || snEnde != f("SN_ENDE").asInteger() || hnEnde != f("HN_ENDE").asInteger())
                aenderungen.append({f("NUMMER").asInteger(), w, snEnde, hnEnde});
            // The totals use the amount just computed, not the stored one, which may be out of
            // date.
            zeilen.append({w.GPREIS, f("MWSTPROZ").asDouble()});
        }
        q->close();
        // The end of a number range is replaced only where the row has a start above 0; otherwise
        // iif leaves the stored end as it is.
        for (const Aenderung& a : aenderungen)
            ausfuehren(ta_Exec,
                       QStringLiteral("update RECHPOS set GPREIS = :G, MWST = :M, GPREISBRUTTO = :B, "
                                      "SN_ENDE = iif(coalesce(SN_START, 0) > 0, :SN, SN_ENDE), "
                                      "HN_ENDE = iif(coalesce(HN_START, 0) > 0, :HN, HN_ENDE) where NUMMER = :NUMMER"),
                       {{QStringLiteral("G"), a.w.GPREIS},
                        {QStringLiteral("M"), a.w.MWST},
                        {QStringLiteral("B"), a.w.GPREISBRUTTO},
                        {QStringLiteral("SN"), a.snEnde},
                        {QStringLiteral("HN"), a.hnEnde},
                        {QStringLiteral("NUMMER"), a.nummer}});
        const TRechSummen s = _Rechne_Summen_Werte(zeilen);
        ausfuehren(ta_Exec,
                   QStringLiteral("update RECHKOPF set NETTOSUMME = :N, MWST = :M, GESAMT = :G, MWSTPROZ = :P "
                                  "where RECHNR = :NR"),
                   {{QStringLiteral("N"), s.NETTOSUMME},
                    {QStringLiteral("M"), s.MWST},
                    {QStringLiteral("G"), s.GESAMT},
                    {QStringLiteral("P"), s.MWSTPROZ},
                    {QStringLiteral("NR"), RechNr}});
        ta.melden(aenderung::Rechnung{RechNr});
        ta.festschreiben();
        // Tells the caller that the positions carry different tax rates, as found by
        // _Rechne_Summen_Werte.
        if (Hinweis)
            *Hinweis = s.VerschiedeneSaetze;
        return {};
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Berechnen der Rechnungssummen.\r\n") + fehlerText(e), e);
    }
}

// Works in three steps: read and check on ta_View, delete on ta_Exec, then adjust price and
// totals. The last step comes after the commit, so an error answered from there does not bring the
// position back.
TErgebnis<> T_dataRechnung::_Position_Loeschen(int Nummer)
{
    try {
        // Declared outside the inner block because the values are needed after the row is gone.
        // The block ends the read transaction before the writing starts.
        int rechNr = 0, satzNr = 0, auftragNr = 0;
        double gpreis = 0;
        {
            TransaktionsWaechter ta(gebunden(ta_View), TransaktionsBeginn::Neu);
            auto q = abfrage(ta_View,
                             QStringLiteral("select rp.RECHNR, rp.SATZNR, rp.AUFTRAGNR, rp.GPREIS, rk.EXPORTIERT, "
                                            "rk.STORNO from RECHPOS rp join RECHKOPF rk on (rk.RECHNR = rp.RECHNR) "
                                            "where rp.NUMMER = :NUMMER"),
                             {{QStringLiteral("NUMMER"), Nummer}});
            q->open();
            // A position that no longer exists ends as Abgebrochen, with nothing changed.
            if (q->eof()) {
                ta.festschreiben();
                return TErgebnis<>::Abgebrochen();
            }
            // An exported invoice is refused before anything is written.
            if (q->fieldByName(QStringLiteral("EXPORTIERT")).asString() == QLatin1String("J")) {
                ta.festschreiben();
                return TErgebnis<>::Abgelehnt(QStringLiteral("Die Rechnung wurde bereits in die FiBu übernommen !\n\r"
                                                             "Löschen ist deshalb nicht mehr möglich !!!"));
            }
            rechNr = q->fieldByName(QStringLiteral("RECHNR")).asInteger();
            satzNr = q->fieldByName(QStringLiteral("SATZNR")).asInteger();
            auftragNr = q->fieldByName(QStringLiteral("AUFTRAGNR")).asInteger();
            gpreis = q->fieldByName(QStringLiteral("GPREIS")).asDouble();
            q->close();
            ta.festschreiben();
        }
        // The order's billed value and the deletion share one transaction, so neither happens
        // without the other. With RECHNUNGSWERT 500.00 and a position of 120.00, the order
        // position keeps 380.00.
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        // the stored amount, bound as a number (never the displayed text)
        if (satzNr > 0 && auftragNr > 0)
            ausfuehren(ta_Exec,
                       QStringLiteral("update AUFPOS set RECHNUNGSWERT = coalesce(RECHNUNGSWERT, 0) - :GPREIS "
                                      "where NUMMER = :SATZNR"),
                       {{QStringLiteral("GPREIS"), gpreis}, {QStringLiteral("SATZNR"), satzNr}});
        ausfuehren(ta_Exec, QStringLiteral("delete from RECHPOS where NUMMER = :NUMMER"),
                   {{QStringLiteral("NUMMER"), Nummer}});
        ta.festschreiben();
        TErgebnis<> zurueck;
        // A position with SATZNR but no order goes to the article service instead, with the amount
        // negated: 120.00 is handed over as -120.00.
        if (satzNr > 0 && auftragNr <= 0) {
            QString berechnet;
            zurueck = artikeldienst()->_Preis_Vk_Berechnet(satzNr, berechnet, -gpreis);
        }
        // The totals are recomputed even if the article service failed, since the position is
        // already deleted. They need the commit above first, because _Rechne_Summen begins its own
        // transaction on ta_Exec.
        const auto summen = _Rechne_Summen(rechNr);
        // If both steps failed, the article service's error is the one answered.
        if (!zurueck)
            return zurueck;
        return summen;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Anpassen von GPreis."), e);
    }
}

// The rows are collected first and the read transaction is ended before the article service is
// called. Positions without a SATZNR above 0 are left out; if none remain, the answer is success.
TErgebnis<> T_dataRechnung::_Preise_Berechnet_Setzen(int RechNr)
{
    QList<QPair<int, double>> zeilen;
    try {
        TransaktionsWaechter ta(gebunden(ta_View), TransaktionsBeginn::Neu);
        auto q = abfrage(ta_View,
                         QStringLiteral("select SATZNR, GPREIS from RECHPOS where RECHNR = :NR and SATZNR > 0 "
                                        "order by RECHPOS, NUMMER"),
                         {{QStringLiteral("NR"), RechNr}});
        q->open();
        for (; !q->eof(); q->next())
            zeilen.append({q->fieldByName(QStringLiteral("SATZNR")).asInteger(),
                           q->fieldByName(QStringLiteral("GPREIS")).asDouble()});
        q->close();
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Ermitteln der Rechnungspositionen."), e);
    }
    // every row is marked; the first failure is answered
    TErgebnis<> gesetzt;
    for (const auto& z : zeilen) {
        QString berechnet;
        // Once gesetzt holds a failure, later ones no longer replace it: if rows 2 and 4 fail, the
        // answer is that of row 2, and rows 3 to 5 are still handled.
        if (const TErgebnis<> r = artikeldienst()->_Preis_Vk_Berechnet(z.first, berechnet, z.second); !r && gesetzt)
            gesetzt = r;
    }
    return gesetzt;
}
