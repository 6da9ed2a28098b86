/*
 * Opens the serial number dialog through the form register, by class name, and registers one
 * shared object as the program's ISeriennummern.
 */
#include "stock/schnittstellen/seriennummern.h"

#include <QPointer>
#include <QVariant>

#include "core/launcher/bereichszugriff.h"
#include "core/launcher/formularregister.h"
#include "core/schnittstellen/schnittstellen.h"
#include "platform/vcl/form.h"

void TSeriennummern::Seriennummern_Bearbeiten(const TSeriennummernZuordnung& Zuordnung, QWidget* Owner)
{
    const QString klasse = QStringLiteral("TFSeriennummer_Edit");
    if (!_Bereichsfenster_Fuer_Befehl(klasse))
        return;
    QPointer<mv::vcl::Form> dialog = Formularregister().erzeugen(klasse, Owner);
    if (!dialog)
        return;
    dialog->setProperty("Zuordnung", QVariant::fromValue(Zuordnung));
    dialog->showModal();
    // showModal runs an event loop in which the dialog may be destroyed; the QPointer is then null
    // and free must not be called.
    if (dialog)
        dialog->free();
}

void Schnittstellen_Seriennummern_Registrieren(TFormularRegister&)
{
    static TSeriennummern seriennummern;
    Schnittstellen().setzen<ISeriennummern>(seriennummern);
}
