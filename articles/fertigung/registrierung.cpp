// The production pages of the article form and the bill-of-materials
// dialogs, made known to the main program's register (the article form
// creates its pages by class name).
#include "articles/fertigung/fartikelfertigung.h"
#include "articles/fertigung/fartikelkostenkalkulation.h"
#include "articles/fertigung/fartikelstueckliste.h"
#include "articles/fertigung/fartikelstueckliteil.h"
#include "articles/fertigung/fkostartikel.h"
#include "articles/fertigung/stuecklistedialoge.h"
#include "core/launcher/formularregister.h"

void Formulare_Fertigung_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFArtikel_Stueckliste>(QStringLiteral("TFArtikel_Stueckliste"));
    r.registrieren<TFArtikel_Fertigung>(QStringLiteral("TFArtikel_Fertigung"));
    r.registrieren<TFArtikel_Kostenkalkulation>(QStringLiteral("TFArtikel_Kostenkalkulation"));
    r.registrieren<TFArtikelStueckliTeil>(QStringLiteral("TFArtikelStueckliTeil"));
    r.registrieren<TFKost_Artikel>(QStringLiteral("TFKost_Artikel"));
    r.registrieren<TFStueckli_NeuTeil>(QStringLiteral("TFStueckli_NeuTeil"));
    r.registrieren<TFStueckliste_ArtikelBearbeiten>(QStringLiteral("TFStueckliste_ArtikelBearbeiten"));
}
