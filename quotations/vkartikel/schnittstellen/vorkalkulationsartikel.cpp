/*
 * Offers pre-calculation articles to callers of IVorkalkulationsartikel. Checking, creating and
 * reading go straight to the application's one T_dataVorkalk service, while a new number is asked
 * from the user in the modal TFArtikelNeu dialog. The registration function sets one shared object
 * as the service.
 */
#include "quotations/vkartikel/schnittstellen/vorkalkulationsartikel.h"

#include "core/launcher/formularregister.h"
#include "core/schnittstellen/schnittstellen.h"
#include "quotations/vkartikel/vkdialoge.h"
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
    // The service's own result is reduced to a bool by _VkArtikel_Erzeugt.
    return _VkArtikel_Erzeugt(vorkalk()._VkArtikel_Erzeugen(ArtikelNr, Bezeichnung, MehNr, Typ, Artikelgruppe));
}

QString TVorkalkulationsartikel::Bezeichnung(const QString& ArtikelNr)
{
    return vorkalk()._VkArtikel_Get_Bezeichnung(ArtikelNr);
}

TErgebnis<QString> TVorkalkulationsartikel::Mengeneinheit(const QString& ArtikelNr)
{
    return vorkalk()._VkArtikel_Get_Mengeneinheit(ArtikelNr);
}

QString TVorkalkulationsartikel::Neue_Artikelnummer(QWidget* Besitzer, const QString& Vorschlag, int Pruefmodus)
{
    mv::vcl::Form* f = Formularregister().erzeugen(QStringLiteral("TFArtikelNeu"), Besitzer);
    auto* d = qobject_cast<TFArtikelNeu*>(f);
    // Null means that either no form was created or it has another class; in the second case the
    // form still has to be freed here.
    if (!d) {
        if (f)
            f->free();
        return QString();
    }
    d->_Setze_ArtikelNr(Vorschlag);
    d->_Setze_Pruefmodus(Pruefmodus);
    d->showModal();
    // The chosen rows are copied before free(), because the dialog must not be touched afterwards.
    // No row gives an empty number.
    const QVariantList zeilen = d->Auswahl_Zeilen();
    d->free();
    return zeilen.isEmpty() ? QString() : zeilen.first().toMap().value(QStringLiteral("ARTIKELNR")).toString();
}

void Schnittstellen_Vorkalkulation_Registrieren(TFormularRegister&)
{
    static TVorkalkulationsartikel artikel;
    Schnittstellen().setzen<IVorkalkulationsartikel>(artikel);
}
