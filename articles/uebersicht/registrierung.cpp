// The article overview and the pre-calculation article picker, made known
// to the main program's register (main menu "Artikel-Übersicht"; the
// launcher's pre-calculation picker).
#include "articles/uebersicht/fartikeluebersicht.h"
#include "articles/uebersicht/fvkartliste.h"
#include "core/launcher/formularregister.h"

void Formulare_Artikeluebersicht_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFArtikelUebersicht>(QStringLiteral("TFArtikelUebersicht"));
    r.registrieren<TFVkArtListe>(QStringLiteral("TFVkArtListe"));
}
