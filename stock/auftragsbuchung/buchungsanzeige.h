#pragma once
// How the booking windows of an order position answer the questions of the
// stock booking and show what it refused.
#include <QList>

#include "core/forms/ergebnisanzeige.h"
#include "stock/auftragsbuchung/auftragslagerbuchung.h"

namespace auftragsbuchung {

// the booking routine's questions asked with "Ja" and "Nein"
inline void fragenStellen(TAuftragsLagerbuchung& Buchung)
{
    Buchung.Rueckfrage = [](const TErgebnisBasis& Frage) { return _Rueckfrage_Bestaetigt(Frage); };
}

// the refusal of each row the booking routine did not book, and the
// failure of each row that could not be booked
inline void ablehnungenZeigen(const QList<TVerbrauchsbuchung>& Ergebnisse)
{
    for (const TVerbrauchsbuchung& e : Ergebnisse) {
        if (!e.Meldung.isEmpty())
            _Ergebnis_Zeigen(TErgebnis<>::Abgelehnt(e.Meldung));
        _Ergebnis_Zeigen(e.Fehlschlag, QStringLiteral("TFLAufLagerbuchen.btn_VerbrauchBuchenClick()"));
    }
}

} // namespace auftragsbuchung
