// Modules and windows of other areas reached by name.
#include "core/launcher/bereichszugriff.h"

#include "core/launcher/formularregister.h"
#include "platform/vcl/messages.h"

QObject* _Bereichsmodul(const QString& Name)
{
    return Formularregister().modulErzeugen(Name, nullptr);
}

QObject* _Bereichsmodul_Fuer_Befehl(const QString& Name)
{
    QObject* m = _Bereichsmodul(Name);
    if (!m)
        _Bereich_Nicht_Verfuegbar(Name);
    return m;
}

bool _Bereichsfenster_Fuer_Befehl(const QString& Klasse)
{
    if (Formularregister().vorhanden(Klasse))
        return true;
    _Bereich_Nicht_Verfuegbar(Klasse);
    return false;
}

mv::vcl::Form* _Bereichsfenster_Zeigen(const QString& Klasse, QString& Uebergabe, const QString& Schluessel)
{
    Uebergabe = Schluessel;
    mv::vcl::Form* f = Formularregister().erzeugen(Klasse, nullptr);
    Uebergabe.clear();
    if (f)
        f->show();
    else
        _Bereich_Nicht_Verfuegbar(Klasse);
    return f;
}

void _Bereich_Nicht_Verfuegbar(const QString& Name)
{
    mv::vcl::messageDlgCaption(Name, Noch_Nicht_Verfuegbar, mv::vcl::MsgType::Information, mv::vcl::mbOK);
}
