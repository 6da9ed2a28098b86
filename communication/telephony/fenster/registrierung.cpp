// The call windows, made known to the main program's register (the
// telephony module shows them by name).
#include "communication/telephony/fenster/ftelefonie_in_info.h"
#include "communication/telephony/fenster/ftelefonie_out.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/launcher/formularregister.h"

void Formulare_Telefonie_Registrieren(TFormularRegister& r)
{
    // what went wrong looking up a caller, in the program's problem report
    TDM_TAPI::_Ansprache_Setzen(_Ansprache_Im_Programm(QStringLiteral("TDM_TAPI._Anrufer_Ermitteln")));
    r.registrieren<TFTelefonie_Out>(QStringLiteral("TFTelefonie_Out"));
    r.registrieren<TFTelefonie_In_Info>(QStringLiteral("TFTelefonie_In_Info"));
}
