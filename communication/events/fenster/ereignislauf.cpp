/*
 * Works through the result of a firing in a fixed order: notices, questions, e-mails. A confirmed
 * question yields a further run, which the same function shows by calling itself.
 */
#include "communication/events/fenster/ereignislauf.h"

#include "communication/events/fenster/fereigemail.h"
#include "core/forms/ergebnisanzeige.h"

void _Ereignis_Lauf_Zeigen(T_dataEreig& Engine, const TEreignisLauf& Lauf)
{
    const QString routine = QStringLiteral("T_dataEreig");
    for (const TErgebnis<>& m : Lauf.Mitteilungen)
        _Ergebnis_Zeigen(m, routine);
    // What a yes leaves is shown completely before the next question is asked.
    for (const TEreignisFrage& f : Lauf.Fragen)
        if (_Rueckfrage_Bestaetigt(TErgebnis<>::Rueckfrage(f.Text), routine))
            _Ereignis_Lauf_Zeigen(Engine, Engine._Frage_Bestaetigt(f));
    for (const TEreignisEMail& mail : Lauf.EMails)
        _Ereignis_EMail_Zeigen(mail);
}
