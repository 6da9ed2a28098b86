/*
 * Carries a record key into a window and the user's choice back out, both as string lists in
 * dynamic properties of the window object. While a window is being made with a typed key, that key
 * lies on a stack, so that nested creations read their own; once bound, the window's property wins
 * over the stack. A modal picker is cleared of an old choice, shown, read and only then freed.
 */
#include "core/launcher/formuebergabe.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariant>

#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "platform/vcl/form.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/waitcursor.h"

namespace {

// the properties a window keeps its key and its choice in
constexpr const char* Schluessel_Eigenschaft = "_Formularschluessel";
constexpr const char* Auswahl_Eigenschaft = "_Auswahl";

// keys of the windows being made, innermost last
QList<TFormularSchluessel>& imBau()
{
    static QList<TFormularSchluessel> l;
    return l;
}

TFormularSchluessel ausDemProgramm()
{
    return {Formular_Schluessel, Formular_Schluessel_2, Formular_Schluessel_3, Formular_Schluessel_4};
}

TFormularSchluessel ausListe(const QStringList& l)
{
    return {l.value(0), l.value(1), l.value(2), l.value(3)};
}

} // namespace

TFormularSchluessel _Formularschluessel_Beim_Erzeugen()
{
    return imBau().isEmpty() ? ausDemProgramm() : imBau().last();
}

TFormularSchluessel _Formularschluessel(const QObject* Formular)
{
    if (Formular) {
        const QVariant v = Formular->property(Schluessel_Eigenschaft);
        // Validity decides, not content: a bound key whose four parts are all empty still wins
        // over the stack and the program-wide strings.
        if (v.isValid())
            return ausListe(v.toStringList());
    }
    return _Formularschluessel_Beim_Erzeugen();
}

void _Formularschluessel_Binden(QObject* Formular, const TFormularSchluessel& Schluessel)
{
    if (Formular)
        Formular->setProperty(Schluessel_Eigenschaft, QStringList{Schluessel.Schluessel, Schluessel.Schluessel_2,
                                                                  Schluessel.Schluessel_3, Schluessel.Schluessel_4});
}

TSchluesselBeimErzeugen::TSchluesselBeimErzeugen(const TFormularSchluessel& Schluessel)
{
    imBau().append(Schluessel);
}

TSchluesselBeimErzeugen::~TSchluesselBeimErzeugen()
{
    // Drops the last entry unchecked, so these objects must end in the reverse order of their
    // making, as nested scopes do.
    imBau().removeLast();
}

void _Auswahl_Geben(QObject* Formular, const TAuswahl& Auswahl)
{
    if (!Auswahl.Gewaehlt) {
        _Auswahl_Zuruecknehmen(Formular);
        return;
    }
    if (Formular)
        Formular->setProperty(Auswahl_Eigenschaft, QStringList{Auswahl.Nummer, Auswahl.Name, Auswahl.Zusatz});
}

void _Auswahl_Zuruecknehmen(QObject* Formular)
{
    // An invalid QVariant removes a dynamic property, so _Auswahl_Von afterwards finds nothing and
    // gives a choice that is not Gewaehlt.
    if (Formular)
        Formular->setProperty(Auswahl_Eigenschaft, QVariant());
}

TAuswahl _Auswahl_Von(const QObject* Formular)
{
    if (!Formular)
        return {};
    const QVariant v = Formular->property(Auswahl_Eigenschaft);
    if (!v.isValid())
        return {};
    const QStringList l = v.toStringList();
    return TAuswahl(l.value(0), l.value(1), l.value(2));
}

TAuswahl _Auswahl_Modal(mv::vcl::Form* Picker, bool Freigeben)
{
    if (!Picker)
        return {};
    _Auswahl_Zuruecknehmen(Picker);
    // The destructor runs after the return value is built, so the choice is read before the picker
    // goes; it also runs when showModal throws.
    struct Frei {
        mv::vcl::Form* f;
        bool freigeben;
        ~Frei()
        {
            if (freigeben && !f->isDestroying() && !f->isReleased())
                f->free();
        }
    } frei{Picker, Freigeben};
    Picker->showModal();
    return _Auswahl_Von(Picker);
}

TAuswahl _Formular_Auswaehlen(const QString& Klasse, QWidget* Owner, const TFormularSchluessel& Schluessel)
{
    if (!Formularregister().vorhanden(Klasse)) {
        _Nicht_Enthalten_Melden(Klasse);
        return {};
    }
    // The block ends the wait cursor object before the picker is shown.
    mv::vcl::Form* f = nullptr;
    {
        mv::vcl::WaitCursor sanduhr;
        f = Formularregister().erzeugen(Klasse, Owner ? Owner : _Hauptfenster(), Schluessel);
    }
    return _Auswahl_Modal(f);
}
