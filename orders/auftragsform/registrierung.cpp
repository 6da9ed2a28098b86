// The order form, made known to the main program's register (main menu
// "Aufträge", the form launcher's _Auftrag_Oeffnen and every window that
// opens an order by class name).
#include "core/launcher/formularregister.h"
#include "orders/auftragsform/fauftrag.h"

void Formulare_Auftragsform_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFAuftrag>(QStringLiteral("TFAuftrag"));
}
