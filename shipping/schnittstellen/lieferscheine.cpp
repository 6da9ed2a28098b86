/*
 * Opens delivery note windows through the form register: a customer's note filled from an order,
 * shown at once, or the note list in selection mode, handed back without being shown here. Callers
 * get null when no window comes about.
 */
#include "shipping/schnittstellen/lieferscheine.h"

#include "core/launcher/formuebergabe.h"
#include "core/launcher/bereichszugriff.h"
#include "core/launcher/formularregister.h"
#include "shipping/lieferschein/flieferscheinkunde.h"
#include "shipping/lieferschein/lieferscheinliste.h"

mv::vcl::Form* TLieferscheine::Lieferschein_Aus_Auftrag(int AuftragNr)
{
    auto* f = qobject_cast<TFLieferschein_Kunde*>(
        Formularregister().erzeugen(QStringLiteral("TFLieferschein_Kunde"), nullptr, TFormularSchluessel()));
    if (!f)
        return nullptr;
    // The order is loaded only if a new note was started; the window opens either way.
    if (f->_Neuer_Lieferschein(QString()))
        f->BtAuftragNrClick(AuftragNr);
    f->show();
    return f;
}

mv::vcl::Form* TLieferscheine::Lieferscheinauswahl_Mehrfach(QWidget* Owner)
{
    const QString klasse = QStringLiteral("TFLieferscheinListe");
    if (!_Bereichsfenster_Fuer_Befehl(klasse))
        return nullptr;
    auto* liste = qobject_cast<TFLieferscheinListe*>(Formularregister().erzeugen(klasse, Owner));
    if (!liste)
        return nullptr;
    liste->_Set_Auswahlmodus(1);
    return liste;
}
