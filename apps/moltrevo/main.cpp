// moltrevo: the main program.
#include <QApplication>

#include "core/main/formularregister.h"
#include "apps/moltrevo/programm.h"

void _Alle_Formulare_Registrieren(TFormularRegister& r);

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    _Alle_Formulare_Registrieren(Formularregister());
    TProgramm programm;
    return programm.Ausfuehren(QApplication::arguments().mid(1));
}
