// Complaint orders and their copied positions.
#include "orders/aktionen/reklamation.h"

#include <QDate>
#include <memory>

#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "orders/daten/neueposition.h"
#include "orders/daten/auftragsarten.h"
#include "orders/daten/dataauftrag.h"
#include "core/data/datenzugriff.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;

namespace auftragaktionen {

namespace {

// the new complaint head's number
TErgebnis<int> kopfAnlegen(int AltAuftragNr, bool Intern)
{
    std::unique_ptr<mv::db::Transaction> t(neueTransaktion(nullptr, QStringLiteral("ta_Rekla")));
    int neu = -1;
    // The text is stored as AUFTRAGTYP and also selects the head flag set below, so it has to
    // match the names auftragsart knows.
    const QString art = Intern ? QStringLiteral("Interne Reklamation") : QStringLiteral("Reklamationsauftrag");
    try {
        TransaktionsWaechter ta(t.get(), TransaktionsBeginn::Neu);
        // The number is drawn in the same transaction as the insert that uses it.
        auto nummer = prozedur(t.get(), QStringLiteral("AUFSTAMM_NEXTAUFTRAGNR"));
        nummer->execProc();
        neu = nummer->paramByName(QStringLiteral("NEXT_ID")).asInteger();
        // Used twice, as the insert's column list and, with "a." before each name, as its select
        // list. The split relies on ", " between the names: "KUNDENUM, LIEFADNR" becomes
        // "a.KUNDENUM, a.LIEFADNR".
        const QString spalten = QStringLiteral(
            "KUNDENUM, LIEFADNR, NAME, BEZEICHNUNG, STRASSE, PLZ_ORT, ADRESSE_VERSION, BESTELLNR, PROJEKTNR, "
            "WAEHRUNGNR, LIEFAD_NAME, LIEFAD_BEZEICHNUNG, LIEFAD_STRASSE, LIEFAD_PLZ_ORT, ZAHLZIELNR, VERSANDARTNR, "
            "LIEFERBEDNR, ZUSTAENDIG, ZUSTAENDIG_FERTIGUNG");
        QString flags;
        QString flagWerte;
        const QString kennzeichen = auftragsart::kopfFlag(art);
        // Names and values grow in the same pass, so each flag column meets its own value. The
        // flag of this order kind gets 'J', the others 'N'. REKLAMATION is left out because the
        // insert names it already with 'J', and a column may not appear twice.
        for (const QString& f : auftragsart::kopfFlags()) {
            if (f == QLatin1String("REKLAMATION"))
                continue;
            flags += QStringLiteral(", ") + f;
            flagWerte += f == kennzeichen ? QStringLiteral(", 'J'") : QStringLiteral(", 'N'");
        }
        // Column list and select list correspond by position, so a new column has to go into both
        // at the same place. An invoice address that is null or below 1 is replaced by the
        // customer's default; the outer join keeps a head whose customer is not in KUNDEN. The
        // user name is cut to 20 characters.
        ausfuehren(t.get(),
                   QStringLiteral("insert into AUFSTAMM (AUFTRAGNR, AUFTRAGTYP, BESTDATUM, BEARBEITER, REKLAMATION, "
                                  "REKLAMATION_VON_AUFTRAGNR, LAND, PLZ, ORT, LIEFAD_LAND, LIEFAD_PLZ, LIEFAD_ORT, "
                                  "RECHADRESS, ")
                       + spalten + flags
                       + QStringLiteral(") select :neu, :art, :heute, :bearbeiter, 'J', a.AUFTRAGNR, trim(a.LAND), "
                                        "trim(a.PLZ), trim(a.ORT), trim(a.LIEFAD_LAND), trim(a.LIEFAD_PLZ), "
                                        "trim(a.LIEFAD_ORT), iif(coalesce(a.RECHADRESS, 0) < 1, "
                                        "k.DEFAULT_RECHNUNGSADRESSE, a.RECHADRESS), ")
                       + QStringLiteral("a.") + spalten.split(QStringLiteral(", ")).join(QStringLiteral(", a."))
                       + flagWerte
                       + QStringLiteral(" from AUFSTAMM a left outer join KUNDEN k on (k.KUNDENNR = a.KUNDENUM) "
                                        "where a.AUFTRAGNR = :alt"),
                   {{QStringLiteral("neu"), neu},
                    {QStringLiteral("art"), art},
                    {QStringLiteral("heute"), QDate::currentDate().startOfDay()},
                    {QStringLiteral("bearbeiter"), Aktueller_Anwendername.left(20)},
                    {QStringLiteral("alt"), AltAuftragNr}});
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Anlegen des Reklamationsauftrags.\r\n"
                                                  "Es konnte keine neue Auftragsnummer vergeben werden!\r\n"
                                                  "Bitte nochmal probieren."),
                                   e);
    }
    // Reached only after the commit, so a number returned here is never one from a failed insert.
    return neu;
}

} // namespace

// Works in two stages. Until the target order is settled, a failure or cancellation is returned
// alone. From then on failures are collected in the result's Fehler list, so that the caller still
// learns the order number and can open the order.
TErgebnis<TReklamationsauftrag> _Reklamationsauftrag(int GezeigterAuftrag, int QuellAuftragNr, bool Anlegen,
                                                     bool Intern, const Reklamationswahl& Wahl,
                                                     T_dataAuftrag& Auftraege)
{
    if (QuellAuftragNr <= 0 || !Wahl)
        return TErgebnis<>::Abgebrochen();
    const std::optional<QList<int>> gewaehlt = Wahl(QuellAuftragNr);
    // Only nullopt counts as cancelled. An empty list goes on, and with Anlegen that makes a head
    // without positions.
    if (!gewaehlt)
        return TErgebnis<>::Abgebrochen();

    int ziel = GezeigterAuftrag;
    // Stays false when positions are added to an existing order, which is why those copies get
    // price 0.
    bool preise = false;
    if (Anlegen) {
        QString kunde;
        try {
            std::unique_ptr<mv::db::Transaction> t(neueTransaktion(nullptr, QStringLiteral("ta_Rekla")));
            TransaktionsWaechter ta(t.get(), TransaktionsBeginn::Neu);
            // The customer of the order shown decides about the prices, not the one of the source
            // order.
            kunde = wert(t.get(), QStringLiteral("select KUNDENUM from AUFSTAMM where AUFTRAGNR = :nr"),
                         {{QStringLiteral("nr"), GezeigterAuftrag}})
                        .toString();
            ta.festschreiben();
        } catch (const std::exception& e) {
            return TErgebnis<>::Fehler(QStringLiteral("Problem beim Lesen des Auftrags."), e);
        }
        // Asked before the head is made, so a failure here leaves no new order behind. The test
        // below is for a failed answer; whether prices are charged is the value taken by
        // *berechnen.
        const TErgebnis<bool> berechnen = Auftraege._Reklamation_Berechnen(kunde);
        if (!berechnen)
            return berechnen;
        preise = *berechnen;
        const TErgebnis<int> kopf = kopfAnlegen(GezeigterAuftrag, Intern);
        if (!kopf)
            return kopf;
        ziel = *kopf;
    }
    // Concerns the call without Anlegen when no order is shown.
    if (ziel <= 0)
        return TErgebnis<>::Abgebrochen();

    TReklamationsauftrag ergebnis;
    ergebnis.Auftrag = ziel;

    std::unique_ptr<mv::db::Transaction> t(neueTransaktion(nullptr, QStringLiteral("ta_Rekla")));
    // The copies are gathered completely first and saved only after this read has been committed.
    QList<TNeueAufPos> kopien;
    try {
        TransaktionsWaechter ta(t.get(), TransaktionsBeginn::Neu);
        // An order without positions starts from 0. With 4 as the highest number the copies become
        // 5, 6 and so on.
        int zaehler = wert(t.get(), QStringLiteral("select coalesce(max(AUFPOS), 0) from AUFPOS where AUFTRAGNR = :nr"),
                           {{QStringLiteral("nr"), ziel}})
                          .toInt();
        // The copies take the project number of the target's head, not that of the source
        // position.
        const QString projekt = wert(t.get(), QStringLiteral("select PROJEKTNR from AUFSTAMM where AUFTRAGNR = :nr"),
                                     {{QStringLiteral("nr"), ziel}})
                                    .toString();
        for (int nummer : *gewaehlt) {
            // The condition on AUFTRAGNR passes over record numbers that do not belong to the
            // source order.
            auto q = abfrage(t.get(), QStringLiteral("select * from AUFPOS where NUMMER = :nr and AUFTRAGNR = :auftrag"),
                             {{QStringLiteral("nr"), nummer}, {QStringLiteral("auftrag"), QuellAuftragNr}});
            q->open();
            // Skipped before the counter is raised, so an unknown position leaves no gap in the
            // numbering.
            if (q->isEmpty())
                continue;
            const auto f = [&q](const char* n) -> const mv::db::Field& { return q->fieldByName(QLatin1String(n)); };
            TNeueAufPos p;
            p.AuftragNr = ziel;
            p.AufPos = ++zaehler;
            // Refers to the order the position was picked from, which may differ from the order
            // whose head was copied.
            p.ReklaAuftragNr = QuellAuftragNr;
            p.ReklaAufPos = f("AUFPOS").asInteger();
            p.Wertart = f("WERTART").asString();
            p.ProjektNr = projekt;
            p.Bemerkung = f("BEMERKUNG").asString();
            p.Skontofaehig = QStringLiteral("J");
            // A blank price kind becomes "A"; any other is taken over as it stands.
            p.Preisart = f("PREISART").asString().trimmed().isEmpty() ? QStringLiteral("A") : f("PREISART").asString();
            // Price, price quantity and discount go together: either all three come from the
            // source or all are 0.
            p.Einzelpreis = preise ? f("EINZELPREIS").asDouble() : 0;
            p.Preismenge = preise ? f("PREISMENGE").asDouble() : 0;
            p.Rabatt = preise ? f("RABATT").asDouble() : 0;
            p.MehNr = f("MEHNR").asInteger();
            p.BMenge = f("BMENGE").asDouble();
            // The date is handed over as text, such as 05.03.2024; a missing one becomes an empty
            // text.
            p.Termin = f("TERMIN").isNull() ? QString() : f("TERMIN").asDate().toString(QStringLiteral("dd.MM.yyyy"));
            p.ArtikelBez = f("ARTIKELBEZ").asString();
            p.ArtikelNr = f("ARTIKELNR").asString();
            kopien << p;
            q->close();
        }
        ta.festschreiben();
    } catch (const std::exception& e) {
        // the head is made already: the order is still opened
        ergebnis.Gelesen = false;
        ergebnis.Fehler << TErgebnis<>::Fehler(QStringLiteral("Problem beim Lesen der Auftragspositionen."), e);
        return ergebnis;
    }
    // Each copy is saved on its own, so a failure does not stop the rest. The numbers are fixed by
    // then: if 6 of 5, 6, 7 fails, 5 and 7 remain.
    for (const TNeueAufPos& p : kopien) {
        const QString meldung =
            QStringLiteral("Fehler beim Speichern der neuen Auftragsposition!\r\nArtikelnr.: ") + p.ArtikelNr;
        // the copy is saved with its complaint mark (REKLA_AUFTRAGNR) or not at all
        QString fehler;
        // The return value tells success: 0 or below means not saved, with the reason in fehler.
        if (_Position_Anlegen(p, Auftraege, fehler) <= 0)
            ergebnis.Fehler << TErgebnis<>::Fehler(meldung, fehler);
    }
    // Comes after all copies so that the sum takes in those just saved, and runs even if some of
    // them failed.
    Auftraege._Auftrag_NettoSumme_Setzen(ziel);
    return ergebnis;
}

} // namespace auftragaktionen
