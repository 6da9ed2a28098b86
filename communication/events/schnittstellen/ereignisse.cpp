#include "communication/events/schnittstellen/ereignisse.h"

#include <QScopeGuard>
#include <stdexcept>

#include "communication/events/daten/dataereig.h"
#include "communication/events/fenster/ereignislauf.h"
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
    // one pass at a time: a signal while a box of the last pass is open
    // waits for the next one
    static bool aktiv = false;
    if (aktiv)
        return false;
    aktiv = true;
    const auto frei = qScopeGuard([] { aktiv = false; });
    T_dataEreig& e = engine();
    const TEreignisLauf lauf = e._Check_Ereignis_Interbase();
    _Ereignis_Lauf_Zeigen(e, lauf);
    return lauf.Gefeuert;
}

void TEreignisse::Ereignis_Ausloesen(const QString& Ereignis, const QList<TEreignisWert>& Werte)
{
    QList<TParamsUebergabe> werte;
    for (const TEreignisWert& w : Werte)
        werte.append({w.Bez, w.Wert, quint8(w.Typ)});
    T_dataEreig& e = engine();
    _Ereignis_Lauf_Zeigen(e, e._Ereignis(Ereignis, werte));
}

void Schnittstellen_Ereignisse_Registrieren(TFormularRegister&)
{
    static TEreignisse ereignisse;
    Schnittstellen().setzen<IEreignisse>(ereignisse);
}
