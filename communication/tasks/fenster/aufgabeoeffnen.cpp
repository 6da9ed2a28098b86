#include "communication/tasks/fenster/aufgabeoeffnen.h"

#include <QPointer>

#include "communication/tasks/daten/dataaufg.h"
#include "core/launcher/bereichszugriff.h"
#include "core/launcher/formuebergabe.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "platform/vcl/form.h"

TErgebnis<bool> _Aufgabe_Oeffnen(T_dataAufg& Aufgaben, int AufgabeNr, const QVariantMap& Werte)
{
    const TErgebnis<bool> vorhanden = Aufgaben._Aufgabe_Vorhanden(AufgabeNr);
    if (!vorhanden || !*vorhanden)
        return vorhanden;
    const QString klasse = QStringLiteral("TFAufgabeDetail");
    if (!Formularregister().vorhanden(klasse)) {
        _Bereich_Nicht_Verfuegbar(klasse);
        return false;
    }
    // the editor loads the key it is made with (empty: a new task)
    mv::vcl::Form* f = Formularregister().erzeugen(
        klasse, nullptr, TFormularSchluessel(AufgabeNr == -1 ? QString() : QString::number(AufgabeNr)));
    if (!f)
        return false;
    if (auto* vorbelegung = dynamic_cast<IAufgabeVorbelegung*>(f))
        vorbelegung->_Vorbelegen(Werte);
    // an editor that freed itself on closing is gone already
    const QPointer<mv::vcl::Form> editor(f);
    f->showModal();
    if (editor)
        editor->free();
    return true;
}

void _Aufgaben_Anzeigen(int BetreffKz, const QString& BetreffText)
{
    // the open task list, else a new one (a missing class is reported by name)
    mv::vcl::Form* f = Formularregister().letzteInstanz(QStringLiteral("TFAufgaben"));
    if (!f)
        f = _Formular_Oeffnen(QStringLiteral("TFAufgaben"));
    if (!f)
        return;
    f->show();
    f->bringToFront();
    if (auto* liste = dynamic_cast<IAufgabenBetreffFilter*>(f))
        liste->_Betreff_Filtern(BetreffKz, BetreffText);
}
