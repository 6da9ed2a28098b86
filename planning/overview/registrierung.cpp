// The production overview, made known to the main program's register (the
// menu, the order form and the article form open it).
#include "core/launcher/formularregister.h"
#include "planning/overview/ffertigungsuebersicht2.h"

void Formulare_Produktionsuebersicht_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFFertigungsuebersicht2>(QStringLiteral("TFFertigungsuebersicht2"));
}
