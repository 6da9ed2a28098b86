#pragma once
// What the program block hands to the subsystems' services beyond their data
// modules, and takes back at the end:
//  - at start-up (_Programmdienste_Einrichten, once the program-wide data
//    module exists): the open-tables window of the base forms, the grid's
//    dialogs, the export dialogs of the output area for the program-wide data
//    module's exports, and the administrator mode of T_dataAdmin for the
//    diagnostic windows, the problem report, the main menu and the SQL
//    display;
//  - after the login (_Anwenderdienste_Binden): the rights component's answer
//    for single controls, the users of the report administration (login
//    names, a user's group, who may see all users' settings, the
//    administrator mode) and the print dialog's user data (the group name and
//    the fax and e-mail settings of the user data module);
//  - at the end (_Programmdienste_Loesen): every hook reset, so that nothing
//    calls into a freed module.
#include <QString>

class TApplicationGuard;
class TFormularRegister;

// the windows of the output area that the core's main menu opens by name:
// the free SQL window TFExport
void _Ausgabe_Formulare_Registrieren(TFormularRegister& r);

void _Programmdienste_Einrichten();
void _Anwenderdienste_Binden(TApplicationGuard* Guard);
void _Programmdienste_Loesen();

// the rights group of a login name in the rights text (empty when the name
// or its group is unknown)
QString _Gruppe_Des_Anwenders(TApplicationGuard* Guard, const QString& LoginName);
