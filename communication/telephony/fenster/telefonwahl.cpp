/*
 * Prepares a number through the telephony module and runs the outgoing-call window for it, made by
 * name through the form register. The window is created, filled, shown modally and freed within
 * one call.
 */
#include "communication/telephony/fenster/telefonwahl.h"

#include <QPointer>

#include "communication/telephony/daten/dmtapi.h"
#include "core/launcher/bereichszugriff.h"
#include "core/launcher/formularregister.h"
#include "platform/vcl/form.h"

void _Telefonnummer_Waehlen(TDM_TAPI& Tapi, const QString& Nummer, const QString& Ansprechpartner,
                            const QString& Firmenname, const QString& Namenszusatz, const QString& Plz,
                            const QString& Ort)
{
    // the number is remembered even when no window shows it
    const TWahlAngaben w = Tapi._Wahl_Vorbereiten(Nummer, Ansprechpartner, Firmenname, Namenszusatz, Plz, Ort);
    const QString klasse = QStringLiteral("TFTelefonie_Out");
    if (!Formularregister().vorhanden(klasse)) {
        _Bereich_Nicht_Verfuegbar(klasse);
        return;
    }
    mv::vcl::Form* f = Formularregister().erzeugen(klasse, nullptr);
    if (!f)
        return;
    // The register returns a plain form, so the cast finds the interface. The data go in before
    // showModal, because showing the window places the cursor behind the number.
    if (auto* wahl = dynamic_cast<ITelefonieWahl*>(f))
        wahl->_Uebergabe(w.Anzeige, w.Rufnummer, w.Geraet, w.Ansprechpartner, w.Firma);
    // Turns null if the form is destroyed while it is shown, so it is not freed a second time.
    const QPointer<mv::vcl::Form> fenster(f);
    f->showModal();
    if (fenster)
        fenster->free();
}

void _Telefonnummer_Waehlen(TDM_TAPI& Tapi, const QString& Nummer, const QString& Ansprechpartner,
                            const QString& Firmenname)
{
    _Telefonnummer_Waehlen(Tapi, Nummer, Ansprechpartner, Firmenname, QString(), QString(), QString());
}
