#pragma once
// The contacts program's commands with their dialogs: the program started
// for the main menu and the partner forms (its refusal or failure told),
// the address import (the import window, the number given automatically or
// typed, the import's problems told). Installed into T_dataKontakte when
// the contacts windows are registered.
#include "communication/contacts/daten/datakontakte.h"

void _Kontakte_Aufrufen(T_dataKontakte& k, int Nummer);
// the new number, 0 when nothing was imported
int _Kontakte_Importieren(T_dataKontakte& k, bool Kunde);
// both, as T_dataKontakte takes them
T_dataKontakte::TBefehle _Kontakte_Befehle();
