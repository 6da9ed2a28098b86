#pragma once
// The program-wide data module's part in the form framework: its set-up
// creates the MDI form control and the layout store and answers the
// control's register, unregister and open-tables events; its end frees both.
//
//   _dataGlobal = new T_dataGlobal(app);
//   _Formularsteuerung_Erzeugen(_dataGlobal);      // right after it
//   …
//   // the main window, reading Haupt.ini [FORMULARE] Anzahl:
//   _Formularlimit_Setzen(ini.readInteger("FORMULARE", "Anzahl", 0));
//   …
//   _Formularsteuerung_Freigeben();                // before _dataGlobal goes
class QObject;
class T_dataGlobal;

// Creates MDIProcessControl_MV and MDIUserEinstellungen_MV when they do not
// exist (owner: `owner`) and binds OnRegisterFormular, OnUnRegisterFormular
// and OnZeigeOffeneDatenbankVerbindung to the data module (when given). The
// design data module (T_data_Design) binds the design event whenever it is
// made, also later.
void _Formularsteuerung_Erzeugen(T_dataGlobal* datenmodul, QObject* owner = nullptr);
// Frees the layout store, then the MDI form control.
void _Formularsteuerung_Freigeben();
// The open-form limit of Haupt.ini: the control's maximum, copied into the
// data module's Formulare_Max (0 without the control).
void _Formularlimit_Setzen(int anzahl);
