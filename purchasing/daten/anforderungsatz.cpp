/*
 * Inserts or updates one ANFORDERUNG row, using a single parameter map for both statements. The
 * callback that supplies the column values runs inside the lambda given to
 * _Transaktion_Ausfuehren, so what it throws takes the same failure path as a database error. The
 * row's number leaves the lambda through a captured local and is returned only once the step has
 * succeeded.
 */
#include "purchasing/daten/anforderungsatz.h"

#include <stdexcept>

#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"

using namespace datenzugriff;

TErgebnis<int> _Anforderung_Schreiben(mv::db::Transaction* t, int Nummer, const std::function<QVariantMap()>& Werte)
{
    // Negative numbers count as new, just like 0; the flag picks the error text, the source of the
    // number and the statement.
    const bool neu = Nummer <= 0;
    int nummer = Nummer;
    const TErgebnis<> geschrieben = _Transaktion_Ausfuehren(
        gebunden(t),
        neu ? QStringLiteral("Problem ein Speichern der neuen Anforderung.")
            : QStringLiteral("Problem ein Speichern der Änderungen an aktueller Anforderung."),
        [&] {
            // Fetched before a number is drawn, so a callback that throws uses up none.
            QVariantMap w = Werte();
            if (neu)
                nummer = naechsteNummer(t, QStringLiteral("ANFORDERUNG_NEXTNUMMER"));
            // Replaces a NUMMER the callback may have supplied, so the key comes from here in both
            // statements.
            w.insert(QStringLiteral("NUMMER"), nummer);
            const int n = ausfuehren(
                t,
                neu ? QStringLiteral("insert into ANFORDERUNG (NUMMER, DATUM, TEILEART, TEILENR, MENGE, MEHNR, TERMIN, "
                                     "ERLEDIGT, BENUTZER, BEMERKUNG, BESTELLNR, BESTPOS, OBERAUFART, OBERAUFNR, "
                                     "OBERAUFPOS, UNTERAUFNR, UNTERAUFPOS) values (:NUMMER, :DATUM, :TEILEART, :TEILENR, "
                                     ":MENGE, :MEHNR, :TERMIN, :ERLEDIGT, :BENUTZER, :BEMERKUNG, :BESTELLNR, :BESTPOS, "
                                     ":OBERAUFART, :OBERAUFNR, :OBERAUFPOS, :UNTERAUFNR, :UNTERAUFPOS)")
                    : QStringLiteral("update ANFORDERUNG anf set anf.DATUM = :DATUM, anf.TEILEART = :TEILEART, "
                                     "anf.TEILENR = :TEILENR, anf.MENGE = :MENGE, anf.MEHNR = :MEHNR, anf.TERMIN = "
                                     ":TERMIN, anf.ERLEDIGT = :ERLEDIGT, anf.BENUTZER = :BENUTZER, anf.BEMERKUNG = "
                                     ":BEMERKUNG, anf.BESTELLNR = :BESTELLNR, anf.BESTPOS = :BESTPOS, anf.OBERAUFART = "
                                     ":OBERAUFART, anf.OBERAUFNR = :OBERAUFNR, anf.OBERAUFPOS = :OBERAUFPOS, "
                                     "anf.UNTERAUFNR = :UNTERAUFNR, anf.UNTERAUFPOS = :UNTERAUFPOS where (anf.NUMMER = "
                                     ":NUMMER)"),
                w);
            // An update that matches no row is no SQL error; without this check a deleted
            // requisition would pass as saved.
            if (!neu && n == 0)
                throw std::runtime_error("Die Anforderung ist nicht mehr vorhanden.");
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!geschrieben)
        return geschrieben;
    return nummer;
}
