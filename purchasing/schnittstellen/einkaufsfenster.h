#pragma once
// A window of purchasing made for another area's call: through the form
// register under its class name (so the rights and layouts see it as the
// menu's), not shown yet; a class the program does not contain is reported.
#include <QString>

#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"

template <class T>
T* _Einkaufsfenster_Machen(const QString& Klasse, QWidget* Besitzer)
{
    if (!Formularregister().vorhanden(Klasse)) {
        _Nicht_Enthalten_Melden(Klasse);
        return nullptr;
    }
    mv::vcl::Form* f = Formularregister().erzeugen(Klasse, Besitzer);
    if (auto* t = qobject_cast<T*>(f))
        return t;
    if (f)
        f->free();
    return nullptr;
}
