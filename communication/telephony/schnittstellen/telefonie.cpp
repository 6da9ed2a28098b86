/*
 * Lets other areas dial and open the incoming-call window through ITelefonie, passing each request
 * to the telephony module. The module is fetched per request, so registering the interface does
 * not create it.
 */
#include "communication/telephony/schnittstellen/telefonie.h"

#include "communication/telephony/daten/dmtapi.h"
#include "communication/telephony/fenster/telefonwahl.h"
#include "core/launcher/formularregister.h"
#include "core/schnittstellen/schnittstellen.h"

namespace {

// the program's one telephony module, made on first use
TDM_TAPI& modul()
{
    // The cast gives null for a missing module and for one of another type; both end in the
    // exception.
    auto* tapi = qobject_cast<TDM_TAPI*>(Formularregister().modulErzeugen(QStringLiteral("TDM_TAPI"), nullptr));
    if (!tapi)
        throw std::logic_error("TDM_TAPI ist nicht registriert");
    return *tapi;
}

} // namespace

void TTelefonie::Anrufen(const QString& Nummer, const QString& Ansprechpartner, const QString& Name,
                         const QString& Bezeichnung, const QString& Plz, const QString& Ort)
{
    _Telefonnummer_Waehlen(modul(), Nummer, Ansprechpartner, Name, Bezeichnung, Plz, Ort);
}

void TTelefonie::Eingehende_Anrufe_Anzeigen()
{
    modul()._Eingehende_Anrufe_Anzeigen(QString());
}

void Schnittstellen_Telefonie_Registrieren(TFormularRegister&)
{
    // Static, so the object outlives this call and serves later requests.
    static TTelefonie telefonie;
    Schnittstellen().setzen<ITelefonie>(telefonie);
}
