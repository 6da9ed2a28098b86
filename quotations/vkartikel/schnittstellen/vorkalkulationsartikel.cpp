#include "quotations/vkartikel/schnittstellen/vorkalkulationsartikel.h"

#include "core/launcher/formularregister.h"
#include "core/schnittstellen/schnittstellen.h"
#include "quotations/vorkalk/datavorkalk.h"

namespace {

T_dataVorkalk& vorkalk()
{
    return _Dienst_Der_Anwendung(_dataVorkalk);
}

} // namespace

bool TVorkalkulationsartikel::Existiert(const QString& ArtikelNr)
{
    return vorkalk()._VkArtikel_Existiert(ArtikelNr);
}

bool TVorkalkulationsartikel::Erzeugen(const QString& ArtikelNr, const QString& Bezeichnung, int MehNr,
                                       const QString& Typ, int Artikelgruppe)
{
    return vorkalk()._VkArtikel_Erzeugen(ArtikelNr, Bezeichnung, MehNr, Typ, Artikelgruppe);
}

QString TVorkalkulationsartikel::Bezeichnung(const QString& ArtikelNr)
{
    return vorkalk()._VkArtikel_Get_Bezeichnung(ArtikelNr);
}

QString TVorkalkulationsartikel::Mengeneinheit(const QString& ArtikelNr)
{
    return vorkalk()._VkArtikel_Get_Mengeneinheit(ArtikelNr);
}

void Schnittstellen_Vorkalkulation_Registrieren(TFormularRegister&)
{
    static TVorkalkulationsartikel artikel;
    Schnittstellen().setzen<IVorkalkulationsartikel>(artikel);
}
