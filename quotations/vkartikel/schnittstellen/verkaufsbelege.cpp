/*
 * Starts a new enquiry, quotation or pre-calculation in a window that the caller passes in as a
 * plain form. The methods cast the form to the window class they need, pass the customer number on
 * and report with their return value whether the window was the right one. The registration
 * function at the end sets one shared object as the IVerkaufsbelege service.
 */
#include "quotations/vkartikel/schnittstellen/verkaufsbelege.h"

#include "core/launcher/formularregister.h"
#include "core/schnittstellen/schnittstellen.h"
#include "quotations/anfrageform/fkundenanfrage.h"
#include "quotations/angebotform/fangebot.h"
#include "quotations/vkartikel/fvkartikel.h"

bool TVerkaufsbelege::Anfrage_Neu(mv::vcl::Form* Fenster, const QString& KundenNr)
{
    // The cast gives null for a null pointer as well as for a window of another class, so both
    // return false with nothing started.
    auto* f = qobject_cast<TFKundenAnfrage*>(Fenster);
    if (!f)
        return false;
    f->_Anfrage_Neu(KundenNr);
    return true;
}

bool TVerkaufsbelege::Angebot_Neu(mv::vcl::Form* Fenster, const QString& KundenNr, bool Schnellangebot)
{
    auto* f = qobject_cast<TFAngebot*>(Fenster);
    if (!f)
        return false;
    f->_Angebot_Neu(KundenNr, Schnellangebot);
    return true;
}

bool TVerkaufsbelege::Vorkalkulation_Neu(mv::vcl::Form* Fenster, const QString& KundenNr, int VorgangSatznummer,
                                         const QString& BelegArt)
{
    auto* f = qobject_cast<TFVkArtikel*>(Fenster);
    if (!f)
        return false;
    // The case is handed over first, so the window has it when _VkArtikel_Neu starts the article.
    f->_Vorgang_Uebergeben(VorgangSatznummer, BelegArt);
    f->_VkArtikel_Neu(KundenNr);
    return true;
}

void Schnittstellen_Verkaufsbelege_Registrieren(TFormularRegister&)
{
    static TVerkaufsbelege belege;
    Schnittstellen().setzen<IVerkaufsbelege>(belege);
}
