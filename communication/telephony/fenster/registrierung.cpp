// The call windows and the telephony module, made known to the main
// program's register (the module is made at the main window's first show;
// the main menu and the partner forms reach it by name). The module is made
// with its window side, which opens the incoming-call window at a call.
#include "communication/telephony/daten/dmtapi.h"
#include "communication/telephony/fenster/anrufeingang.h"
#include "communication/telephony/fenster/ftelefonie_in_info.h"
#include "communication/telephony/fenster/ftelefonie_out.h"
#include "core/launcher/formularregister.h"

void Formulare_Telefonie_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFTelefonie_Out>(QStringLiteral("TFTelefonie_Out"));
    r.registrieren<TFTelefonie_In_Info>(QStringLiteral("TFTelefonie_In_Info"));
    r.modulRegistrieren(
        QStringLiteral("TDM_TAPI"),
        [](QObject* owner) -> QObject* {
            auto* tapi = new TDM_TAPI(owner);
            new TAnrufEingang(*tapi);
            return tapi;
        },
        &TDM_TAPI::staticMetaObject);
}
