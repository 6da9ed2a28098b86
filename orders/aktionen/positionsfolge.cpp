// Hand-over lists and the customer's position numbers.
#include "orders/aktionen/positionsfolge.h"

#include <memory>

#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/data/datenzugriff.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;

namespace auftragaktionen {

// Each number is queried singly, which keeps the marking order and lets a number given twice
// produce two entries. Database exceptions are not caught here and reach the caller.
TUebergabeListe _Uebergabeliste(const QList<int>& Nummern)
{
    TUebergabeListe liste;
    std::unique_ptr<mv::db::Transaction> t(neueTransaktion(nullptr, QStringLiteral("ta_Uebergabe")));
    TransaktionsWaechter ta(t.get(), TransaktionsBeginn::Neu);
    QString letzteBestellNr, letzteProjektNr;
    for (int nummer : Nummern) {
        auto q = abfrage(t.get(), QStringLiteral("select * from AUFPOS where NUMMER = :nr"),
                         {{QStringLiteral("nr"), nummer}});
        q->open();
        if (q->isEmpty())
            continue;
        const auto f = [&q](const char* n) -> const mv::db::Field& { return q->fieldByName(QLatin1String(n)); };
        TUebergabePos p;
        // Taken from the list size, not the loop position, so skipped numbers leave no gap.
        p.Lfd = int(liste.Positionen.size()) + 1;
        p.Nummer = nummer;
        p.AuftragNr = f("AUFTRAGNR").asInteger();
        p.AufPos = f("AUFPOS").asInteger();
        p.Preisart = f("PREISART").asString();
        p.ArtikelNr = f("ARTIKELNR").asString();
        p.ArtikelBez = f("ARTIKELBEZ").asString();
        p.BMenge = f("BMENGE").asDouble();
        // Over-delivery does not go negative: 10 ordered and 4 delivered leave 6, 10 ordered and
        // 12 delivered leave 0.
        p.OffeneMenge = qMax(0.0, p.BMenge - f("LIEFMENGE").asDouble());
        p.MehNr = f("MEHNR").asInteger();
        p.BestellNr = f("BESTELLNR").asString();
        p.ProjektNr = f("PROJEKTNR").asString();
        q->close();
        // Only a repeat of the directly preceding number is suppressed: A, A, B, A gives " A B A"
        // with a leading blank. Empty numbers at the start add nothing, because the comparison
        // begins with an empty string.
        if (p.BestellNr != letzteBestellNr) {
            liste.BestellNrZusatz += QLatin1Char(' ') + p.BestellNr;
            letzteBestellNr = p.BestellNr;
        }
        if (p.ProjektNr != letzteProjektNr) {
            liste.ProjektNrZusatz += QLatin1Char(' ') + p.ProjektNr;
            letzteProjektNr = p.ProjektNr;
        }
        liste.Positionen << p;
    }
    ta.festschreiben();
    return liste;
}

// Both outputs are set before reading, so an unknown customer is a success with 1 and 1.
TErgebnis<> _Bestpos_Vorgaben(const QString& KundenNr, int& Startwert, int& Schrittweite)
{
    Startwert = 1;
    Schrittweite = 1;
    try {
        std::unique_ptr<mv::db::Transaction> t(neueTransaktion(nullptr, QStringLiteral("ta_Bestpos")));
        TransaktionsWaechter ta(t.get(), TransaktionsBeginn::Neu);
        auto q = abfrage(t.get(),
                         QStringLiteral("select BESTPOSSTARTWERT, BESTPOSSCHRITTWEITE from KUNDEN where KUNDENNR = :k"),
                         {{QStringLiteral("k"), KundenNr}});
        q->open();
        // A customer row replaces both defaults, also with 0. _Bestpos_Neu_Zaehlen copes with
        // that: it takes a start of 0 as 1 and does nothing for a step of 0.
        if (!q->isEmpty()) {
            Startwert = q->fieldByName(QStringLiteral("BESTPOSSTARTWERT")).asInteger();
            Schrittweite = q->fieldByName(QStringLiteral("BESTPOSSCHRITTWEITE")).asInteger();
        }
        q->close();
        ta.festschreiben();
        return {};
    } catch (const std::exception& e) {
        // Set again because the exception may come after one or both values were already
        // overwritten.
        Startwert = 1;
        Schrittweite = 1;
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Lesen des Kunden."), e);
    }
}

// Numbers the article positions from AbNummer onward in AUFPOS order and returns how many were
// written. A step of 0 would give them all the same number, so it ends before a transaction is
// opened.
TErgebnis<int> _Bestpos_Neu_Zaehlen(int AuftragNr, int AbNummer, int Startwert, int Schrittweite)
{
    if (Schrittweite == 0)
        return 0;
    int anzahl = 0;
    std::unique_ptr<mv::db::Transaction> t(neueTransaktion(nullptr, QStringLiteral("ta_Bestpos")));
    const TErgebnis<> ok = _Transaktion_Ausfuehren(
        t.get(), QStringLiteral("Fehler beim Zählen der Bestellpositionen."), [&] {
            auto q = abfrage(t.get(),
                             QStringLiteral("select NUMMER, PREISART from AUFPOS where AUFTRAGNR = :nr "
                                            "order by AUFPOS, NUMMER"),
                             {{QStringLiteral("nr"), AuftragNr}});
            q->open();
            // The numbers are collected and the query closed first, so the updates do not change
            // AUFPOS while it is still being read.
            QList<int> artikel;
            bool ab = false;
            for (q->first(); !q->eof(); q->next()) {
                const int nummer = q->fieldByName(QStringLiteral("NUMMER")).asInteger();
                // Once true it stays true, and the AbNummer row itself is included. It is tested
                // before PREISART, so a text position can be the starting point. If AbNummer is
                // not in this order, nothing is numbered and the result is 0.
                ab = ab || nummer == AbNummer;
                if (ab && q->fieldByName(QStringLiteral("PREISART")).asString() == QLatin1String("A"))
                    artikel << nummer;
            }
            q->close();
            // Starts one step low because the loop adds before it writes: start 10 and step 10
            // begin at 0 and write 10, 20, 30. A negative step counts down: 10 and -5 write 10, 5,
            // 0.
            int wert = (Startwert > 0 ? Startwert : 1) - Schrittweite;
            for (int nummer : artikel) {
                wert += Schrittweite;
                ausfuehren(t.get(), QStringLiteral("update AUFPOS set BESTPOS = :b where NUMMER = :nr"),
                           {{QStringLiteral("b"), wert}, {QStringLiteral("nr"), nummer}});
                ++anzahl;
            }
        });
    if (!ok)
        return ok;
    return anzahl;
}

} // namespace auftragaktionen
