// The variant shipping order's data module and windows, made known to the
// main program's register (main menu group "Versandauftrag (Tarv)").
#include "core/launcher/formularregister.h"
#include "shipping/versandvariante/dataversandauftragtarv.h"
#include "shipping/versandvariante/fversandauftraglistetarv.h"
#include "shipping/versandvariante/fversandauftragtarv.h"
#include "shipping/versandvariante/fversandauftraguebersichttarv.h"

void Formulare_Versandvariante_Registrieren(TFormularRegister& r)
{
    r.modulRegistrieren<T_dataVersandauftrag_Tarv>(QStringLiteral("T_dataVersandauftrag_Tarv"));
    r.registrieren<TFVersandauftrag_Tarv>(QStringLiteral("TFVersandauftrag_Tarv"));
    r.registrieren<TFVersandauftragListe_Tarv>(QStringLiteral("TFVersandauftragListe_Tarv"));
    r.registrieren<TFVersandauftragUebersicht_Tarv>(QStringLiteral("TFVersandauftragUebersicht_Tarv"));
}
