// The order position overview, made known to the main program's register
// (main menu "Auftragsübersicht", the welcome window, the start of the main
// window, the customer's orders).
#include "core/launcher/formularregister.h"
#include "orders/uebersicht/foffkundauf2.h"
#include "orders/uebersicht/foffkundauf_auswertung.h"

void Formulare_Auftragsuebersicht_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFOffKundAuf2>(QStringLiteral("TFOffKundAuf2"));
    r.registrieren<TFOffKundAuf_Auswertung>(QStringLiteral("TFOffKundAuf_Auswertung"));
}
