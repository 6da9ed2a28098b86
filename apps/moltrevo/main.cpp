// moltrevo: the main program.
#include "core/launcher/formularregister.h"
#include "apps/moltrevo/programm.h"
#include "platform/text/localzone.h"
#include "platform/vcl/application.h"

// Sets up the application, registers the forms, and runs the program only if the composition check
// passes.
void _Alle_Formulare_Registrieren(TFormularRegister& r);

int main(int argc, char** argv)
{
    mv::text::pinLocalTimeZone();
    mv::vcl::Application app(argc, argv);
    _Alle_Formulare_Registrieren(Formularregister());
    if (!TProgramm::Zusammensetzung_Pruefen())
        return 1;
    // Declared after app, so its destructor, which calls Beenden, runs while the application
    // object still exists.
    TProgramm programm;
    return programm.Ausfuehren(QCoreApplication::arguments().mid(1));
}
