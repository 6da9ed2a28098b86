/*
 * Passes the contacts interface's calls straight to the one contacts module, which the form
 * register supplies by class name, so that class has to be registered before the first call.
 */
#include "communication/contacts/schnittstellen/kontakte.h"

#include <stdexcept>

#include "communication/contacts/daten/datakontakte.h"
#include "core/launcher/formularregister.h"
#include "core/schnittstellen/schnittstellen.h"

namespace {

// the program's one contacts module, made on first use
T_dataKontakte& modul()
{
    auto* m =
        qobject_cast<T_dataKontakte*>(Formularregister().modulErzeugen(QStringLiteral("T_dataKontakte"), nullptr));
    // The cast gives null for an object of another class too, so both cases throw instead of being
    // dereferenced.
    if (!m)
        throw std::logic_error("T_dataKontakte ist nicht registriert");
    return *m;
}

} // namespace

void TKontakte::Kontakte_Aufrufen(int Nummer)
{
    modul()._Call_Kontakte(Nummer);
}

bool TKontakte::Aktiv()
{
    return modul()._Aktiv();
}

int TKontakte::AdressNummer(int Nummer)
{
    return modul()._Get_AdressNummer(Nummer);
}

QVariantMap TKontakte::Vorgaenge_Lesen(int AdressNr, int Art, bool NurGemerkt)
{
    return modul()._Vorgaenge_Lesen(AdressNr, Art, NurGemerkt);
}

void Schnittstellen_Kontakte_Registrieren(TFormularRegister&)
{
    // Static, so the object handed over outlives this call.
    static TKontakte kontakte;
    Schnittstellen().setzen<IKontakte>(kontakte);
}
