// The shipping-order data module and windows, made known to the main
// program's register.
#include "core/launcher/formularregister.h"
#include "shipping/versandauftrag/dataversandauftrag.h"
#include "shipping/versandauftrag/dialoge.h"
#include "shipping/versandauftrag/fuebernahmeliefpos.h"
#include "shipping/versandauftrag/fversandauftrag.h"
#include "shipping/versandauftrag/listen.h"

// The data module and the seven windows are each entered under their class name as text. Windows
// are later requested by that text, for example erzeugen() with "TFVersandauftrag", and the
// compiler does not compare it with the template argument, so a renamed class needs its string and
// the places that ask for it changed together.
void Formulare_Versandauftrag_Registrieren(TFormularRegister& r)
{
    r.modulRegistrieren<T_dataVersandauftrag>(QStringLiteral("T_dataVersandauftrag"));
    r.registrieren<TFVersandauftragTyp>(QStringLiteral("TFVersandauftragTyp"));
    r.registrieren<TFVersandauftrag_Menge>(QStringLiteral("TFVersandauftrag_Menge"));
    r.registrieren<TFVersandauftrag_PackstueckGewicht>(QStringLiteral("TFVersandauftrag_PackstueckGewicht"));
    r.registrieren<TFVersandauftrag>(QStringLiteral("TFVersandauftrag"));
    r.registrieren<TFVersandauf_Uebernahme_LiefPos>(QStringLiteral("TFVersandauf_Uebernahme_LiefPos"));
    r.registrieren<TFVersandauftragListe>(QStringLiteral("TFVersandauftragListe"));
    r.registrieren<TFVersandauftragUebersicht>(QStringLiteral("TFVersandauftragUebersicht"));
}
