// Hand marks of an order position.
#include "orders/aktionen/positionsmarken.h"

#include <QLocale>
#include <memory>

#include "core/data/transaktionswaechter.h"
#include "orders/daten/dataauftrag.h"
#include "core/data/datenzugriff.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;

namespace auftragaktionen {

namespace {

// Sets the hand mark of one order position by a single update of AUFPOS, after a question that the
// caller must put to the user. _Position_Markieren is called twice: with Bestaetigt false it
// returns the question as Rueckfrage and writes nothing, with true it goes through the same checks
// and reads again and then writes. The delivery marks first read the position in a short
// transaction of their own, and a failure there is answered through lesefehler. Every write goes
// through aendern, which runs the bound statement in a fresh transaction and hands back its
// result.
TErgebnis<> aendern(const QString& sql, const QVariantMap& werte)
{
    // The lambda holds references to t, sql and werte, so it has to run before this function
    // returns.
    std::unique_ptr<mv::db::Transaction> t(neueTransaktion(nullptr, QStringLiteral("ta_Marke")));
    return _Transaktion_Ausfuehren(t.get(), QStringLiteral("Fehler beim Kennzeichnen der Auftragsposition."),
                                   [&] { ausfuehren(t.get(), sql, werte); });
}

TErgebnis<> lesefehler(const std::exception& e)
{
    return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Lesen der Auftragsposition."), e);
}

} // namespace

TErgebnis<> _Position_Markieren(Positionsmarke Marke, int Nummer, T_dataAuftrag& Auftraege,
                                const std::function<bool()>& Berechtigt, bool Bestaetigt)
{
    // Tested before the right, so a call without a position never asks Berechtigt.
    if (Nummer <= 0)
        return TErgebnis<>::Abgelehnt(QStringLiteral("Es ist keine Auftragsposition vorhanden."));
    // The test for an empty function has to come first: calling an empty std::function throws
    // std::bad_function_call.
    if (Berechtigt && !Berechtigt())
        return TErgebnis<>::Abgelehnt(QStringLiteral("Sie haben nicht die erforderliche Berechtigung !"));
    const QVariantMap nr{{QStringLiteral("nr"), Nummer}};
    // Each case returns on its own, so no mark falls through into the next one.
    switch (Marke) {
    case Positionsmarke::Geliefert: {
        // LIEFMENGE decides which quantity gives way. With BMENGE 10 and LIEFMENGE 4 the order
        // quantity drops to 4; with LIEFMENGE 0 or null the delivered quantity rises to 10. Either
        // way both are equal afterwards.
        double liefmenge = 0;
        try {
            std::unique_ptr<mv::db::Transaction> t(neueTransaktion(nullptr, QStringLiteral("ta_Marke")));
            TransaktionsWaechter ta(t.get(), TransaktionsBeginn::Neu);
            liefmenge = wert(t.get(), QStringLiteral("select coalesce(LIEFMENGE, 0) from AUFPOS where NUMMER = :nr"), nr)
                            .toDouble();
            ta.festschreiben();
        } catch (const std::exception& e) {
            return lesefehler(e);
        }
        // The quantity is read again in the confirmed call, so a delivery booked between question
        // and answer can change the direction.
        if (liefmenge != 0) {
            if (!Bestaetigt)
                return TErgebnis<>::Rueckfrage(
                    QStringLiteral("Soll die Position als \"geliefert\" (erledigt) gekennzeichnet werden?\r\n\r\n"
                                   "=> dabei wird die Bestellmenge der Liefermenge angeglichen !"));
            return aendern(QStringLiteral("update AUFPOS set BMENGE = LIEFMENGE where NUMMER = :nr"), nr);
        }
        if (!Bestaetigt)
            return TErgebnis<>::Rueckfrage(
                QStringLiteral("Soll die Position als \"geliefert\" (erledigt) gekennzeichnet werden?\r\n\r\n"
                               "Hierbei wird die Liefermenge der Bestellmenge angeglichen."));
        return aendern(QStringLiteral("update AUFPOS set LIEFMENGE = BMENGE where NUMMER = :nr"), nr);
    }
    case Positionsmarke::NachLiefermenge: {
        // The delivered quantity is asked for by order and position number, while the caller has
        // the record number, so the two keys are looked up first.
        int auftrag = 0, pos = 0;
        try {
            std::unique_ptr<mv::db::Transaction> t(neueTransaktion(nullptr, QStringLiteral("ta_Marke")));
            TransaktionsWaechter ta(t.get(), TransaktionsBeginn::Neu);
            auto q = abfrage(t.get(), QStringLiteral("select AUFTRAGNR, AUFPOS from AUFPOS where NUMMER = :nr"), nr);
            q->open();
            auftrag = q->fieldByName(QStringLiteral("AUFTRAGNR")).asInteger();
            pos = q->fieldByName(QStringLiteral("AUFPOS")).asInteger();
            q->close();
            ta.festschreiben();
        } catch (const std::exception& e) {
            return lesefehler(e);
        }
        // Asked for only after the read above has been committed, and again in the confirmed call:
        // the value written is the one found then, not one carried over from the question.
        const double menge = Auftraege._AufPos_Get_Liefermenge(auftrag, pos);
        // The text shows the quantity in the user's locale with up to 15 significant digits, for
        // example 2,5 in a German one. It is for display; the update binds the double itself.
        if (!Bestaetigt)
            return TErgebnis<>::Rueckfrage(
                QStringLiteral("Soll die Position entsprechend der Liefermenge gekennzeichnet werden?\r\n\r\n"
                               "Hierbei wird die Liefermenge auf ")
                + QLocale().toString(menge, 'g', 15) + QStringLiteral(" gesetzt."));
        // the quantity as a bound value: no decimal separator can break it
        return aendern(QStringLiteral("update AUFPOS set LIEFMENGE = :menge where NUMMER = :nr"),
                       {{QStringLiteral("menge"), menge}, {QStringLiteral("nr"), Nummer}});
    }
    case Positionsmarke::Berechnet:
        if (!Bestaetigt)
            return TErgebnis<>::Rueckfrage(
                QStringLiteral("Soll die Position als \"berechnet\" gesetzt werden?\r\nAchtung:\r\nBei Änderung von "
                               "Rechnungswert, Bestellwert oder Menge wird die Position\r\neventuell wieder "
                               "automatisch auf \"nicht berechnet\" gesetzt!"));
        return aendern(QStringLiteral("update AUFPOS set RECHKZ = 'J' where NUMMER = :nr"), nr);
    case Positionsmarke::NichtBerechnet:
        if (!Bestaetigt)
            return TErgebnis<>::Rueckfrage(
                QStringLiteral("Soll die Position als \"nicht berechnet\" gesetzt werden?\r\nAchtung:\r\nBei Änderung "
                               "von Rechnungswert, Bestellwert oder Menge wird die Position\r\neventuell wieder "
                               "automatisch auf \"berechnet\" gesetzt!"));
        return aendern(QStringLiteral("update AUFPOS set RECHKZ = 'N' where NUMMER = :nr"), nr);
    }
    // Reached only with a value outside the four enumerators; nothing has been written then.
    return TErgebnis<>::Abgebrochen();
}

} // namespace auftragaktionen
