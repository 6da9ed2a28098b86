// The prefill of a first article inspection report of an order position.
#include "orders/aktionen/qualitaetsbelege.h"

#include <QDate>
#include <memory>

#include "core/data/transaktionswaechter.h"
#include "core/data/datenzugriff.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace auftragaktionen {

QList<QPair<QString, QVariant>> _Erstmuster_Vorbelegung(int AuftragNr, int AufPos)
{
    QList<QPair<QString, QVariant>> werte;
    std::unique_ptr<mv::db::Transaction> t(datenzugriff::neueTransaktion(nullptr, QStringLiteral("ta_Erstmuster")));
    TransaktionsWaechter ta(t.get(), TransaktionsBeginn::Neu);
    auto q = datenzugriff::abfrage(
        t.get(),
        QStringLiteral("select P.BESTELLNR, P.ARTIKELNR, A.ARTIKELBEZEICHNUNG, A.ARTIKELNR_FREMD, S.KUNDENUM, S.NAME, "
                       "S.BEZEICHNUNG, S.STRASSE, S.PLZ_ORT from AUFPOS P join AUFSTAMM S on (S.AUFTRAGNR = "
                       "P.AUFTRAGNR) left outer join ARTIKEL A on (A.ARTIKELNR = P.ARTIKELNR) where P.AUFTRAGNR = :NR "
                       "and P.AUFPOS = :POS order by P.NUMMER"),
        {{QStringLiteral("NR"), AuftragNr}, {QStringLiteral("POS"), AufPos}});
    q->open();
    if (!q->isEmpty()) {
        const auto f = [&q](const char* n) { return q->fieldByName(QLatin1String(n)).asString().trimmed(); };
        const auto wert = [&werte](const char* setter, const QVariant& v) { werte << qMakePair(QLatin1String(setter), v); };
        wert("SetAuftragNr", AuftragNr);
        wert("SetAuftragPos", AufPos);
        wert("SetBestellNr", f("BESTELLNR"));
        wert("SetArtikelNr", f("ARTIKELNR"));
        wert("SetArtikelBez", f("ARTIKELBEZEICHNUNG"));
        wert("SetKundeNummer", f("KUNDENUM"));
        wert("SetKundeName", f("NAME"));
        wert("SetKundeBezeichnung", f("BEZEICHNUNG"));
        wert("SetKundeStrasse", f("STRASSE"));
        wert("SetKundePlzOrt", f("PLZ_ORT"));
        wert("SetArtikelNrFremd", f("ARTIKELNR_FREMD"));
        wert("SetErstmusterpruefbericht", true);
        wert("SetErstbemusterung", true);
        wert("SetNachbemusterung", false);
        wert("SetNeuteil", false);
        wert("SetPruefberichtSonstigeMuster", false);
        wert("SetAnlagenFunktionspruefung", false);
        wert("SetAnlagenMasspruefung", true);
        wert("SetAnlagenSonstiges", false);
        wert("SetChargenNr", QString());
        wert("SetMustergewicht", 0.0);
        wert("SetAnzahlMuster", 1);
        wert("SetPruefvorschrift", QString());
        wert("SetAenderungsnummer", QString());
        wert("SetStandDatum", QDate::currentDate());
        wert("SetEmpbVersion", QString());
    }
    q->close();
    ta.festschreiben();
    return werte;
}

} // namespace auftragaktionen
