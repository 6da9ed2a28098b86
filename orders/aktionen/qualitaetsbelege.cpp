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

// Collects the prefill of an inspection report from one joined read of position, order head and
// article. The result stays empty unless a row is found; database exceptions go on to the caller.
// Members not assigned here keep the defaults of TErstmusterVorbelegung, which is where the report
// kind, reason and sample count come from.
std::optional<TErstmusterVorbelegung> _Erstmuster_Vorbelegung(int AuftragNr, int AufPos)
{
    std::optional<TErstmusterVorbelegung> werte;
    std::unique_ptr<mv::db::Transaction> t(datenzugriff::neueTransaktion(nullptr, QStringLiteral("ta_Erstmuster")));
    TransaktionsWaechter ta(t.get(), TransaktionsBeginn::Neu);
    // A position without its head gives no row, while one whose article is missing from ARTIKEL
    // still does. Should several rows share the position number, the one with the lowest NUMMER is
    // used.
    auto q = datenzugriff::abfrage(
        t.get(),
        QStringLiteral("select P.BESTELLNR, P.ARTIKELNR, A.ARTIKELBEZEICHNUNG, A.ARTIKELNR_FREMD, S.KUNDENUM, S.NAME, "
                       "S.BEZEICHNUNG, S.STRASSE, S.PLZ_ORT from AUFPOS P join AUFSTAMM S on (S.AUFTRAGNR = "
                       "P.AUFTRAGNR) left outer join ARTIKEL A on (A.ARTIKELNR = P.ARTIKELNR) where P.AUFTRAGNR = :NR "
                       "and P.AUFPOS = :POS order by P.NUMMER"),
        {{QStringLiteral("NR"), AuftragNr}, {QStringLiteral("POS"), AufPos}});
    q->open();
    if (!q->isEmpty()) {
        // Every text is trimmed, so a BESTELLNR of ' K-4711 ' arrives as K-4711.
        const auto f = [&q](const char* n) { return q->fieldByName(QLatin1String(n)).asString().trimmed(); };
        TErstmusterVorbelegung w;
        w.AuftragNr = AuftragNr;
        w.AuftragPos = AufPos;
        w.BestellNr = f("BESTELLNR");
        w.ArtikelNr = f("ARTIKELNR");
        w.ArtikelBez = f("ARTIKELBEZEICHNUNG");
        w.KundeNummer = f("KUNDENUM");
        w.KundeName = f("NAME");
        w.KundeBezeichnung = f("BEZEICHNUNG");
        w.KundeStrasse = f("STRASSE");
        w.KundePlzOrt = f("PLZ_ORT");
        w.ArtikelNrFremd = f("ARTIKELNR_FREMD");
        // Today by the clock of this computer, not that of the database.
        w.StandDatum = QDate::currentDate();
        werte = w;
    }
    q->close();
    // Also reached when no row was found, as that is a valid answer and not an error.
    ta.festschreiben();
    return werte;
}

} // namespace auftragaktionen
