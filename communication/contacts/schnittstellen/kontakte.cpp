#include "communication/contacts/schnittstellen/kontakte.h"

#include <stdexcept>

#include "communication/contacts/daten/datakontakte.h"
#include "core/launcher/formularregister.h"
#include "core/schnittstellen/schnittstellen.h"

void TKontakte::Kontakte_Aufrufen(int Nummer)
{
    // the program's one contacts module, made on first use
    auto* m =
        qobject_cast<T_dataKontakte*>(Formularregister().modulErzeugen(QStringLiteral("T_dataKontakte"), nullptr));
    if (!m)
        throw std::logic_error("T_dataKontakte ist nicht registriert");
    m->_Call_Kontakte(Nummer);
}

void Schnittstellen_Kontakte_Registrieren(TFormularRegister&)
{
    static TKontakte kontakte;
    Schnittstellen().setzen<IKontakte>(kontakte);
}
