/*
 * Runs the order-kind dialog by class name and turns the text it hands back into a checked kind
 * code, with -1 for a refused, missing or cancelled dialog.
 */
#include "orders/dialoge/auftragsartwahl.h"

#include "core/launcher/bereichszugriff.h"
#include "core/launcher/formuebergabe.h"
#include "core/launcher/formularregister.h"
#include "orders/daten/auftragsarten.h"
#include "platform/vcl/form.h"
#include "platform/vcl/waitcursor.h"

namespace auftragsart {

int waehlen(QWidget* Owner, bool AbrufErlauben)
{
    const QString klasse = QStringLiteral("TFAuftragNeu");
    if (!_Bereichsfenster_Fuer_Befehl(klasse))
        return -1;
    mv::vcl::Form* dialog = Formularregister().erzeugen(
        klasse, Owner, AbrufErlauben ? TFormularSchluessel() : TFormularSchluessel(ohneAbrufSchluessel()));
    if (!dialog)
        return -1;
    TAuswahl a;
    {
        // a caller's busy cursor does not stand over the choice
        mv::vcl::WaitCursor normal(Qt::ArrowCursor);
        a = _Auswahl_Modal(dialog);
    }
    // toInt gives 0 for a text that is no number, which would pass for code 0 ("Normaler
    // Auftrag"), so ok is tested too.
    bool ok = false;
    const int c = a.Nummer.trimmed().toInt(&ok);
    return a.Gewaehlt && ok && c >= 0 && c < Anzahl ? c : -1;
}

} // namespace auftragsart
