// The task windows, made known to the main program's register (main menu
// "Aufgaben/Termine", the status bar's task counts, _Aufgaben_Anzeigen and
// _Aufgabe_Oeffnen of aufgabeoeffnen.h, the deputies from the task list).
#include "communication/tasks/fenster/faufgabedetail.h"
#include "communication/tasks/fenster/faufgaben.h"
#include "communication/tasks/fenster/faufgabenvertret.h"
#include "communication/tasks/schnittstellen/aufgaben.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/launcher/formularregister.h"

void Formulare_Aufgaben_Registrieren(TFormularRegister& r)
{
    // what went wrong in other areas' calls of the tasks (a refusal too) in
    // the program's problem report
    TAufgaben::_Meldeweg() = [](const QString& routine, const TErgebnisBasis& e) {
        _Ergebnis_Zeigen(TErgebnis<>::Fehler(e.Meldung(), e.Detail()), routine);
    };
    r.registrieren<TFAufgaben>(QStringLiteral("TFAufgaben"));
    r.registrieren<TFAufgabeDetail>(QStringLiteral("TFAufgabeDetail"));
    r.registrieren<TFAufgabenVertret>(QStringLiteral("TFAufgabenVertret"));
}
