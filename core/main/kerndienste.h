#pragma once
// What the main program binds of the core's own parts and services: the
// windows of the core that the menu and the launcher open, and the calls
// into the services (workstation record, online help, documents, the
// problem report's mail, the window task bar and the form lock).
class QString;
class QObject;
class QWidget;
class TFormularRegister;

// TFWillkommen, TFInfo and TTerminAenderungF
void Kern_Formulare_Registrieren(TFormularRegister& r);
// the modules of the services (T_dataComputerInfo) and the problem report's
// mail service
void Kerndienste_Registrieren(TFormularRegister& r);

// the workstation record of this run (COMPUTERINFO)
void _Arbeitsplatz_Daten_Schreiben();
// a page of the online help ("index.html")
void _Hilfe_Seite_Oeffnen(const QString& Seite);
// a document or address with the desktop's handler (never a program)
void _Dokument_Oeffnen(const QString& Ziel);
// the window task bar and the form-lock server of the main window; the bar
// (nullptr when there is none)
// The bar is placed into the layout at the index.
QWidget* _Taskleiste_Erzeugen(QWidget* Hauptfenster, class QBoxLayout* Layout, int Index);
QObject* _Formsperre_Erzeugen(QWidget* Hauptfenster);
