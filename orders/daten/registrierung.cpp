// The program-wide order service, made known to the main program's register
// (the program block creates it by name; other areas reach it by name).
#include "core/launcher/formularregister.h"
#include "orders/daten/auftragsarten.h"
#include "orders/daten/dataauftrag.h"
#include "partners/daten/auftragsartfarben.h"

void Formulare_Auftragsdaten_Registrieren(TFormularRegister& r)
{
    r.modulRegistrieren<T_dataAuftrag>(QStringLiteral("T_dataAuftrag"));
    stammdaten::auftragsartFarbenSetzen(&auftragsart::farben);
}
