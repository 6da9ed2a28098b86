// The article form and the article and material lists, made known to the
// main program's register (main menu "Artikel"; the launcher's article and
// material pickers).
#include "articles/artikelform/fartikel.h"
#include "articles/artikelform/fartliste.h"
#include "articles/artikelform/fmatlist.h"
#include "core/launcher/formularregister.h"

void Formulare_Artikelform_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFArtikel>(QStringLiteral("TFArtikel"));
    r.registrieren<TFArtListe>(QStringLiteral("TFArtListe"));
    r.registrieren<TFMatlist>(QStringLiteral("TFMatlist"));
}
