#include "communication/events/schnittstellen/ereignisse.h"

#include <stdexcept>

#include "communication/events/daten/dataereig.h"
#include "core/launcher/formularregister.h"
#include "core/schnittstellen/schnittstellen.h"

namespace {

// the program's one event engine, made on first use
T_dataEreig& engine()
{
    auto* m = qobject_cast<T_dataEreig*>(Formularregister().modulErzeugen(QStringLiteral("T_dataEreig"), nullptr));
    if (!m)
        throw std::logic_error("T_dataEreig ist nicht registriert");
    return *m;
}

} // namespace

bool TEreignisse::Eigene_Ereignisse_Abarbeiten()
{
    return engine()._Check_Ereignis_Interbase() != 0;
}

void TEreignisse::Ereignis_Ausloesen(const QString& Ereignis, const QList<TEreignisWert>& Werte)
{
    QList<TParamsUebergabe> werte;
    for (const TEreignisWert& w : Werte)
        werte.append({w.Bez, w.Wert, quint8(w.Typ)});
    engine()._Ereignis(Ereignis, werte);
}

void Schnittstellen_Ereignisse_Registrieren(TFormularRegister&)
{
    static TEreignisse ereignisse;
    Schnittstellen().setzen<IEreignisse>(ereignisse);
}
