/*
 * Opens the article overview form for a given customer number and registers the article
 * implementations under their interfaces in Schnittstellen().
 */
#include "articles/schnittstellen/artikeluebersicht.h"

#include "articles/schnittstellen/einkaufspreise.h"
#include "articles/schnittstellen/textbearbeitung.h"
#include "articles/schnittstellen/verkaufspreise.h"
#include "articles/uebersicht/fartikeluebersicht.h"
#include "core/launcher/formularregister.h"
#include "core/schnittstellen/schnittstellen.h"

mv::vcl::Form* TArtikeluebersicht::Artikel_Des_Kunden_Zeigen(const QString& KundenNr)
{
    // qobject_cast passes null through, so the check below covers both a form that was not created
    // and one of another class.
    auto* f = qobject_cast<TFArtikelUebersicht*>(
        Formularregister().erzeugen(QStringLiteral("TFArtikelUebersicht"), nullptr));
    if (!f)
        return nullptr;
    f->show();
    f->_Kunde_Setzen(KundenNr);
    return f;
}

void Schnittstellen_Artikel_Registrieren(TFormularRegister&)
{
    // Static locals outlive this call, and a repeated call registers the same four objects again.
    static TArtikeluebersicht uebersicht;
    Schnittstellen().setzen<IArtikeluebersicht>(uebersicht);
    static TVerkaufspreise preise;
    Schnittstellen().setzen<IVerkaufspreise>(preise);
    static TTextbearbeitung textbearbeitung;
    Schnittstellen().setzen<ITextbearbeitung>(textbearbeitung);
    static TEinkaufspreise einkaufspreise;
    Schnittstellen().setzen<IEinkaufspreise>(einkaufspreise);
}
