// The Office data module and the Excel formula window, made known to the
// main program's register (main menu "System" > "Excel-Formeln").
#include "core/launcher/formularregister.h"
#include "output/office/dataoleoffice.h"
#include "output/office/fexcelformeln.h"

void Formulare_Office_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFExcelFormeln>(QStringLiteral("TFExcelFormeln"));
    r.modulRegistrieren<T_dataOleOffice>(QStringLiteral("T_dataOleOffice"));
}
