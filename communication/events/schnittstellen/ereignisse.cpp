#include "communication/events/schnittstellen/ereignisse.h"

#include <stdexcept>

#include "communication/events/daten/dataereig.h"
#include "core/launcher/formularregister.h"
#include "core/schnittstellen/schnittstellen.h"

bool TEreignisse::Eigene_Ereignisse_Abarbeiten()
{
    // the program's one event engine, made on first use
    auto* m = qobject_cast<T_dataEreig*>(Formularregister().modulErzeugen(QStringLiteral("T_dataEreig"), nullptr));
    if (!m)
        throw std::logic_error("T_dataEreig ist nicht registriert");
    return m->_Check_Ereignis_Interbase() != 0;
}

void Schnittstellen_Ereignisse_Registrieren(TFormularRegister&)
{
    static TEreignisse ereignisse;
    Schnittstellen().setzen<IEreignisse>(ereignisse);
}
