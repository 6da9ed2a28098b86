// The call windows, made known to the main program's register (the
// telephony module shows them by name).
#include "communication/telephony/fenster/ftelefonie_in_info.h"
#include "communication/telephony/fenster/ftelefonie_out.h"
#include "core/launcher/formularregister.h"

void Formulare_Telefonie_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFTelefonie_Out>(QStringLiteral("TFTelefonie_Out"));
    r.registrieren<TFTelefonie_In_Info>(QStringLiteral("TFTelefonie_In_Info"));
}
