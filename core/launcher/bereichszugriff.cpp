// Modules and windows of other areas reached by name.
#include "core/launcher/bereichszugriff.h"

#include <QAction>
#include <utility>

#include "core/globals.h"

#include "core/launcher/formularregister.h"
#include "core/launcher/qszaehlung.h"
#include "platform/vcl/form.h"
#include "platform/vcl/messages.h"

// Finds modules and windows of other areas by name in the form register, so callers need no
// headers of theirs. This lookup returns null silently; the variants for user commands build on
// the same register and report a missing name through _Bereich_Nicht_Verfuegbar. The quality menu
// at the end follows its own path and asks the counting interface instead.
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
    // The string is program-wide, so the key must be in place before the window is created and is
    // cleared straight after, even if creation failed. A window has to read it while being
    // created; by show() it is gone.
    Uebergabe = Schluessel;
    mv::vcl::Form* f = Formularregister().erzeugen(Klasse, nullptr);
    Uebergabe.clear();
    if (f)
        f->show();
    else
        _Bereich_Nicht_Verfuegbar(Klasse);
    return f;
}

mv::vcl::Form* _Bereichsfenster_Zeigen(const QString& Klasse, const TFormularSchluessel& Schluessel)
{
    mv::vcl::Form* f = Formularregister().erzeugen(Klasse, nullptr, Schluessel);
    if (f)
        f->show();
    else
        _Bereich_Nicht_Verfuegbar(Klasse);
    return f;
}

QString _Bereichsliste_Nummer_Waehlen(const QString& Klasse, QWidget* Owner)
{
    // Checked first, so that an unregistered class is reported and never reaches the modal call.
    if (!_Bereichsfenster_Fuer_Befehl(Klasse))
        return {};
    const TAuswahl a = _Auswahl_Modal(Formularregister().erzeugen(Klasse, Owner, TFormularSchluessel()));
    return a.Gewaehlt ? a.Nummer.trimmed() : QString();
}

void _Bereich_Nicht_Verfuegbar(const QString& Name)
{
    _Nicht_Enthalten_Melden(Name);
}

TErgebnis<> _QS_Menue_Einstellen(int Art, int BelegNr, int BelegPos, QAction* Uebersicht, QAction* Oeffnen,
                                 QAction* Erstellen)
{
    IQSZaehlung* qs = _QS_Zaehlung();
    if (!qs)
        return {};
    const TErgebnis<int> gezaehlt = qs->Anzahl_QS_Meldungen_Beleg(Art, BelegNr, BelegPos);
    // a count that could not be read leaves only "new report" open
    const int anzahl = gezaehlt.wertOder(0);
    // Each action may be null and is then skipped. With two reports the overview is enabled and
    // opening is not, as that needs exactly one.
    if (Uebersicht)
        Uebersicht->setEnabled(anzahl > 0);
    if (Oeffnen)
        Oeffnen->setEnabled(anzahl == 1);
    if (Erstellen)
        Erstellen->setEnabled(true);
    // Returned after the menu is set, so a failed count still leaves the items in a defined state.
    return gezaehlt;
}
