#include "core/forms/auswahl.h"

#include "core/launcher/bereichszugriff.h"
#include "core/launcher/formularregister.h"
#include "platform/vcl/form.h"
#include "platform/vcl/messages.h"

QList<TZeile> _Auswahl_Zeilen_Zeigen(const QString& Klasse, const std::function<void(mv::vcl::Form&)>& vorbereiten)
{
    QList<TZeile> zeilen;
    if (!_Bereichsfenster_Fuer_Befehl(Klasse))
        return zeilen;
    mv::vcl::Form* f = Formularregister().erzeugen(Klasse, nullptr);
    if (!f)
        return zeilen;
    if (vorbereiten)
        vorbereiten(*f);
    const int ergebnis = f->showModal();
    QVariantList liste;
    // every picker hands its rows back as IAuswahlFenster; a window that is
    // none has nothing to hand back
    if (ergebnis == mv::vcl::mrOk)
        if (auto* picker = dynamic_cast<IAuswahlFenster*>(f))
            liste = picker->Auswahl_Zeilen();
    for (const QVariant& v : liste)
        zeilen << v.toMap();
    f->free();
    return zeilen;
}
