#pragma once
// The program's side of the PDF/A converter library (libqvdll_convert_pdfa.so,
// built beside the program): loaded for each conversion, handed the
// application window, asked to convert one file in place and unloaded again.
#include <QString>

// Remembers the application window (opaque) and title passed to the
// library's dll_Load at every load; called once at program start.
void _PDFA_Programm_Merken(void* Fenster, const QString& Titel);

// The library file (tests: another or a missing one); empty: the file in
// the program's folder, else the system's search by bare name.
void _PDFA_Bibliothek_Setzen(const QString& Pfad);

// Converts the PDF file to PDF/A-1 in place. True: the file is now its
// PDF/A version. False: the file is as it was (a copy taken before the call
// is put back when the library lost or changed it) and ErrorText says why;
// without the library or its entry point the text is "Fehler in der Funktion
// _Convert_To_PDFA_1_4(). Adresse in DLL nicht gefunden.".
bool _Convert_To_PDFA_1_4(const QString& FileName, QString& ErrorText);
