// The text-block windows and the standard-text module, made known to the
// main program's register (main menu "Stammdaten" > "Grundeinstellungen" >
// "Vorspann-Texte" / "Nachspann-Texte", the document forms' pickers).
#include "admin/texts/fnachspann.h"
#include "admin/texts/ftextliste.h"
#include "admin/texts/fvorspann.h"
#include "admin/texts/textbausteinedm.h"
#include "core/launcher/formularregister.h"

void Formulare_Texte_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFVorspann>(QStringLiteral("TFVorspann"));
    r.registrieren<TVorspanntextBearbeiten>(QStringLiteral("TVorspanntextBearbeiten"));
    r.registrieren<TFNachspann>(QStringLiteral("TFNachspann"));
    r.registrieren<TFVorspannListe>(QStringLiteral("TFVorspannListe"));
    r.registrieren<TFNachspannListe>(QStringLiteral("TFNachspannListe"));
    r.modulRegistrieren<TTextbausteineDM>(QStringLiteral("TTextbausteineDM"));
}
