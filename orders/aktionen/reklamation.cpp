// Complaint orders and their copied positions.
#include "orders/aktionen/reklamation.h"

#include <QDate>
#include <memory>

#include "core/data/dataglobal.h"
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
#include "platform/vcl/messages.h"

using namespace datenzugriff;

namespace auftragaktionen {

namespace {

const QString kRoutineReklamation = QStringLiteral("TFAuftrag._Reklamationsauftrag");

// the new complaint head; -1 after the message
int kopfAnlegen(int AltAuftragNr, bool Intern)
{
    std::unique_ptr<mv::db::Transaction> t(neueTransaktion(nullptr, QStringLiteral("ta_Rekla")));
    int neu = -1;
    const QString art = Intern ? QStringLiteral("Interne Reklamation") : QStringLiteral("Reklamationsauftrag");
    try {
        TransaktionsWaechter ta(t.get(), TransaktionsBeginn::Neu);
        auto nummer = prozedur(t.get(), QStringLiteral("AUFSTAMM_NEXTAUFTRAGNR"));
        nummer->execProc();
        neu = nummer->paramByName(QStringLiteral("NEXT_ID")).asInteger();
        const QString spalten = QStringLiteral(
            "KUNDENUM, LIEFADNR, NAME, BEZEICHNUNG, STRASSE, PLZ_ORT, ADRESSE_VERSION, BESTELLNR, PROJEKTNR, "
            "WAEHRUNGNR, LIEFAD_NAME, LIEFAD_BEZEICHNUNG, LIEFAD_STRASSE, LIEFAD_PLZ_ORT, ZAHLZIELNR, VERSANDARTNR, "
            "LIEFERBEDNR, ZUSTAENDIG, ZUSTAENDIG_FERTIGUNG");
        QString flags;
        QString flagWerte;
        const QString kennzeichen = auftragsart::kopfFlag(art);
        for (const QString& f : auftragsart::kopfFlags()) {
            if (f == QLatin1String("REKLAMATION"))
                continue;
            flags += QStringLiteral(", ") + f;
            flagWerte += f == kennzeichen ? QStringLiteral(", 'J'") : QStringLiteral(", 'N'");
        }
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
        _dataGlobal->_Fehlermeldung(kRoutineReklamation, QStringLiteral("Problem beim Anlegen des Reklamationsauftrags."),
                                    fehlerText(e), &e);
        mv::vcl::messageDlg(
            QStringLiteral("Es konnte keine neue Auftragsnummer vergeben werden!\r\nBitte nochmal probieren."),
            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return -1;
    }
    return neu;
}

} // namespace

int _Reklamationsauftrag(int GezeigterAuftrag, int QuellAuftragNr, bool Anlegen, bool Intern,
                         const Reklamationswahl& Wahl, T_dataAuftrag& Auftraege)
{
    if (QuellAuftragNr <= 0 || !Wahl)
        return -1;
    const std::optional<QList<int>> gewaehlt = Wahl(QuellAuftragNr);
    if (!gewaehlt)
        return -1;

    int ziel = GezeigterAuftrag;
    bool preise = false;
    if (Anlegen) {
        QString kunde;
        try {
            std::unique_ptr<mv::db::Transaction> t(neueTransaktion(nullptr, QStringLiteral("ta_Rekla")));
            TransaktionsWaechter ta(t.get(), TransaktionsBeginn::Neu);
            kunde = wert(t.get(), QStringLiteral("select KUNDENUM from AUFSTAMM where AUFTRAGNR = :nr"),
                         {{QStringLiteral("nr"), GezeigterAuftrag}})
                        .toString();
            ta.festschreiben();
        } catch (const std::exception& e) {
            _dataGlobal->_Fehlermeldung(kRoutineReklamation, QStringLiteral("Problem beim Lesen des Auftrags."), fehlerText(e), &e);
            return -1;
        }
        const TErgebnis<bool> berechnen = Auftraege._Reklamation_Berechnen(kunde);
        if (!berechnen) {
            _dataGlobal->_Fehlermeldung(QStringLiteral("T_dataAuftrag._Reklamation_Berechnen()"), berechnen.Meldung(),
                                        berechnen.Detail(), nullptr);
            return -1;
        }
        preise = *berechnen;
        ziel = kopfAnlegen(GezeigterAuftrag, Intern);
        if (ziel < 0)
            return -1;
    }
    if (ziel <= 0)
        return -1;

    std::unique_ptr<mv::db::Transaction> t(neueTransaktion(nullptr, QStringLiteral("ta_Rekla")));
    QList<TNeueAufPos> kopien;
    try {
        TransaktionsWaechter ta(t.get(), TransaktionsBeginn::Neu);
        int zaehler = wert(t.get(), QStringLiteral("select coalesce(max(AUFPOS), 0) from AUFPOS where AUFTRAGNR = :nr"),
                           {{QStringLiteral("nr"), ziel}})
                          .toInt();
        const QString projekt = wert(t.get(), QStringLiteral("select PROJEKTNR from AUFSTAMM where AUFTRAGNR = :nr"),
                                     {{QStringLiteral("nr"), ziel}})
                                    .toString();
        for (int nummer : *gewaehlt) {
            auto q = abfrage(t.get(), QStringLiteral("select * from AUFPOS where NUMMER = :nr and AUFTRAGNR = :auftrag"),
                             {{QStringLiteral("nr"), nummer}, {QStringLiteral("auftrag"), QuellAuftragNr}});
            q->open();
            if (q->isEmpty())
                continue;
            const auto f = [&q](const char* n) -> const mv::db::Field& { return q->fieldByName(QLatin1String(n)); };
            TNeueAufPos p;
            p.AuftragNr = ziel;
            p.AufPos = ++zaehler;
            p.ReklaAuftragNr = QuellAuftragNr;
            p.ReklaAufPos = f("AUFPOS").asInteger();
            p.Wertart = f("WERTART").asString();
            p.ProjektNr = projekt;
            p.Bemerkung = f("BEMERKUNG").asString();
            p.Skontofaehig = QStringLiteral("J");
            p.Preisart = f("PREISART").asString().trimmed().isEmpty() ? QStringLiteral("A") : f("PREISART").asString();
            p.Einzelpreis = preise ? f("EINZELPREIS").asDouble() : 0;
            p.Preismenge = preise ? f("PREISMENGE").asDouble() : 0;
            p.Rabatt = preise ? f("RABATT").asDouble() : 0;
            p.MehNr = f("MEHNR").asInteger();
            p.BMenge = f("BMENGE").asDouble();
            p.Termin = f("TERMIN").isNull() ? QString() : f("TERMIN").asDate().toString(QStringLiteral("dd.MM.yyyy"));
            p.ArtikelBez = f("ARTIKELBEZ").asString();
            p.ArtikelNr = f("ARTIKELNR").asString();
            kopien << p;
            q->close();
        }
        ta.festschreiben();
    } catch (const std::exception& e) {
        _dataGlobal->_Fehlermeldung(kRoutineReklamation, QStringLiteral("Problem beim Lesen der Auftragspositionen."),
                                    fehlerText(e), &e);
        return ziel;
    }
    for (const TNeueAufPos& p : kopien) {
        QString fehler;
        const int nummer = _Position_Anlegen(p, Auftraege, fehler);
        bool ok = nummer > 0;
        if (ok)
            ok = _In_Transaktion(t.get(), kRoutineReklamation, QStringLiteral("Fehler beim Speichern der neuen Auftragsposition!"),
                                 [&] {
                                     ausfuehren(t.get(), QStringLiteral("update AUFPOS set REKLAMATION = 'J' where NUMMER = :nr"),
                                                {{QStringLiteral("nr"), nummer}});
                                 });
        if (!ok)
            mv::vcl::messageDlg(QStringLiteral("Fehler beim Speichern der neuen Auftragsposition!\r\nArtikelnr.: ")
                                    + p.ArtikelNr,
                                mv::vcl::MsgType::Warning, mv::vcl::mbOK);
    }
    Auftraege._Auftrag_NettoSumme_Setzen(ziel);
    mv::vcl::messageDlg(Reklamation_Hinweis, mv::vcl::MsgType::Information, mv::vcl::mbOK);
    return ziel;
}

} // namespace auftragaktionen
