// The article tabs of purchasing, sales, descriptions, orders, quotations,
// where-used and cost development and the text and copy dialogs, made known to the main
// program's register (the article form creates its tabs by class name; the
// launcher opens the text dialog).
#include "articles/reiter/dialoge.h"
#include "articles/reiter/fangebotkalkulation.h"
#include "articles/reiter/fauftraege.h"
#include "articles/reiter/fbeschreibung.h"
#include "articles/reiter/fkostenentwicklung.h"
#include "articles/reiter/feinkauf.h"
#include "articles/reiter/fverkauf.h"
#include "articles/reiter/fteileverwendung.h"
#include "core/launcher/formularregister.h"

void Formulare_Artikelreiter_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFArtikelbez>(QStringLiteral("TFArtikelbez"));
    r.registrieren<TFKopieName>(QStringLiteral("TFKopieName"));
    r.registrieren<TFArtikel_Einkauf>(QStringLiteral("TFArtikel_Einkauf"));
    r.registrieren<TFArtikel_Verkauf>(QStringLiteral("TFArtikel_Verkauf"));
    r.registrieren<TFArtikel_Beschreibung>(QStringLiteral("TFArtikel_Beschreibung"));
    r.registrieren<TFArtikel_Auftraege>(QStringLiteral("TFArtikel_Auftraege"));
    r.registrieren<TFArtikel_AngebotKalkulation>(QStringLiteral("TFArtikel_AngebotKalkulation"));
    r.registrieren<TFArtikel_Teileverwendung>(QStringLiteral("TFArtikel_Teileverwendung"));
    r.registrieren<TFArtikel_Kostenentwicklung>(QStringLiteral("TFArtikel_Kostenentwicklung"));
}
