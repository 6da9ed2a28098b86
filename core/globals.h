#pragma once
// Program-wide values of the main program. They live as long as the process
// and are read and written on the main thread only.
//
// - the command line and the login (filled by the start-up code and the
//   login of the users-and-rights module),
// - the folders and INI values of the main window that other modules read,
// - the hand-over strings with which one form opens another and a list form
//   returns its pick, and the single-instance flags of the list forms.
//
// The hand-over block with numbers, values and flags (Uebergabe_Text_1 ...)
// is kept on the program-wide data module (_dataGlobal).
#include <QString>

// --- command line ---------------------------------------------------------
inline QString Param_User;
inline QString Param_Passwort;
inline QString Param_AdminPasswort;
inline QString Param_Ini;
inline QString Param_Fenster;
inline QString Param_Mutex = QStringLiteral("MV");

// --- login ----------------------------------------------------------------
// the login name of the logged-in user (empty before the login)
inline QString Anmeldename;
// the user's work folder
inline QString Anwender_Verzeichnis;
// the user's number in the rights text
inline int Anwender_Nummer = 0;

// The users-and-rights module names the same login values this way; both
// names reach the same storage.
inline QString& Aktueller_Anmeldename = Anmeldename;
inline QString& Aktuelles_Benutzerverzeichnis = Anwender_Verzeichnis;
// the user's number in USERDATEN (0 while unknown)
inline int Aktuelle_Benutzernummer = 0;
// the name of the logged-in user and the name of the user's group
inline QString Aktueller_Anwendername;
inline QString Aktueller_Gruppenname;

// --- main window: folders and INI values -------------------------------------
inline QString Ini_Datei;
inline QString Programm_Verzeichnis;
inline QString Report_Verzeichnis;
// installation (customer) number from Haupt.ini; also the scrambler key
inline int KdNr = 99999;
// this workstation's name and the identity of this program run
inline QString Rechnername;
inline QString Arbeitsplatz_Kennung;

// --- hand-over between forms ------------------------------------------------
// A form that reads a key or fills a pick string names it in its class info
// "Uebergabe" (core/launcher/formularregister.h), so that the launcher's ways
// into it can be checked.
inline QString Formular_Schluessel;
inline QString Formular_Schluessel_2;
inline QString Formular_Schluessel_3;
inline QString Formular_Schluessel_4;
inline QString Auswahl_Nummer;
inline QString Auswahl_Name;
inline QString Auswahl_Zusatz;
// delivery note to invoice: the invoice kind ("R", "P"), the kind chosen in
// the invoice-kind dialog and the delivery-note positions picked for one
// common invoice address

// single-instance flags of the list forms
inline bool Artikelliste_Erzeugt = false;
inline bool Materialliste_Erzeugt = false;
inline bool VkArtikelliste_Erzeugt = false;
