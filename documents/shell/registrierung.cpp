// The shell services module, made known to the main program's register
// (the program block makes it first of all modules), with the box in which
// a failed start is shown.
#include "core/launcher/formularregister.h"
#include "documents/daten/tdmshell.h"
#include "documents/shell/shellansprache.h"
#include "platform/vcl/messages.h"

void Shell_Ansprache_Einrichten()
{
    TAnsprache a;
    a.Mitteilung = [](const TErgebnisBasis& m) {
        mv::vcl::messageDlg(m.Meldung(), mv::vcl::MsgType::Error, mv::vcl::mbOK);
    };
    Tdm_Shell::_Ansprache_Setzen(std::move(a));
}

void Formulare_Shell_Registrieren(TFormularRegister& r)
{
    r.modulRegistrieren<Tdm_Shell>(QStringLiteral("Tdm_Shell"));
    Shell_Ansprache_Einrichten();
}
