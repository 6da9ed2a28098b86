// The order position overview, made known to the main program's register
// (main menu "Auftragsübersicht", the welcome window, the start of the main
// window, the customer's orders).
#include "core/main/formularregister.h"
#include "orders/uebersicht/foffkundauf2.h"

void Formulare_Auftragsuebersicht_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFOffKundAuf2>(QStringLiteral("TFOffKundAuf2"));
    // the order intake chart lands later
    r.nochNichtGebaut(QStringLiteral("TFOffKundAuf_Auswertung"));
}
