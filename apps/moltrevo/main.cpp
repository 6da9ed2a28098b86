// moltrevo: the main program.
#include <QApplication>

#include "core/launcher/formularregister.h"
#include "apps/moltrevo/programm.h"
#include "platform/text/localzone.h"

void _Alle_Formulare_Registrieren(TFormularRegister& r);

int main(int argc, char** argv)
{
    mv::text::pinLocalTimeZone();
    QApplication app(argc, argv);
    _Alle_Formulare_Registrieren(Formularregister());
    TProgramm programm;
    return programm.Ausfuehren(QApplication::arguments().mid(1));
}
