/*
 * Puts IBetriebszustand in front of one module object that the form register keeps under the name
 * in kModul. Starting the watch has the register supply the module and hooks the caller's callback
 * to its Gemeldet signal, while asking for the mode only looks the module up.
 */
#include "shopfloor/schnittstellen/betriebszustand.h"

#include <QCoreApplication>

#include "core/launcher/formularregister.h"
#include "core/schnittstellen/schnittstellen.h"
#include "shopfloor/daten/autobetriebszustand.h"

namespace {
const QString kModul = QStringLiteral("T_dataAutoBetriebszustand");
}

void TBetriebszustand::Ueberwachung_Starten(std::function<void(const TErgebnisBasis&)> Melden)
{
    // the program's one watching, made on its first start
    if (auto* m = qobject_cast<T_dataAutoBetriebszustand*>(
            Formularregister().modulErzeugen(kModul, QCoreApplication::instance()))) {
        // A repeated start replaces the earlier callback, so one report is not delivered twice; an
        // empty callback leaves none connected.
        QObject::disconnect(m_melden);
        if (Melden)
            m_melden = QObject::connect(m, &T_dataAutoBetriebszustand::Gemeldet, m,
                                        [Melden = std::move(Melden)](const TErgebnis<>& r) { Melden(r); });
        m->_Status_Setzen(QStringLiteral("Inaktiv"));
        m->_Einstellungen_Lesen();
    }
}

int TBetriebszustand::Modus()
{
    auto* m = qobject_cast<T_dataAutoBetriebszustand*>(Formularregister().modul(kModul));
    // Reads 0 as long as the register holds no such module.
    return m ? m->_Modus() : 0;
}

void Schnittstellen_Betriebszustand_Registrieren(TFormularRegister&)
{
    static TBetriebszustand betriebszustand;
    Schnittstellen().setzen<IBetriebszustand>(betriebszustand);
}
