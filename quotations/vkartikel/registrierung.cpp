// The pre-calculation window and its dialogs, made known to the main
// program's register (the order form, the quotations and the menu open
// "TFVkArtikel" by name; the article form asks "TFArtikelNeu").
#include "core/launcher/formularregister.h"
#include "quotations/vkartikel/fvkartikel.h"
#include "quotations/vkartikel/fvkartikelpreise.h"
#include "quotations/vkartikel/vkdialoge.h"

void Formulare_VkArtikel_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFVkArtikel>(QStringLiteral("TFVkArtikel"));
    r.registrieren<TFArtikelNeu>(QStringLiteral("TFArtikelNeu"));
    r.registrieren<TFVkArtikel_In_Stamm>(QStringLiteral("TFVkArtikel_In_Stamm"));
    r.registrieren<TFVkArtikel_Uebernahme_Artikelstamm>(QStringLiteral("TFVkArtikel_Uebernahme_Artikelstamm"));
    r.registrieren<TFVKArtikel_KundeInAngPreisLst>(QStringLiteral("TFVKArtikel_KundeInAngPreisLst"));
    r.registrieren<TFVkArtikelPreise>(QStringLiteral("TFVkArtikelPreise"));
}
