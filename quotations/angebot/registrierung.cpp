// The program-wide quotation service, made known to the main program's
// register (the order form marks quotation positions through it by name);
// its questions are asked in the program's boxes.
#include "core/forms/ergebnisanzeige.h"
#include "core/launcher/formularregister.h"
#include "quotations/angebot/dataangebot.h"

void Formulare_Angebotsdaten_Registrieren(TFormularRegister& r)
{
    T_dataAngebot::_Ansprache_Setzen(_Ansprache_Im_Programm(QStringLiteral("T_dataAngebot")));
    r.modulRegistrieren<T_dataAngebot>(QStringLiteral("T_dataAngebot"));
}
