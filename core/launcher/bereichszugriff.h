#pragma once
// Data modules and windows of another area (the document archive
// "TDM_DMS", the EDI area "TDM_EDI", a list or dialog of a later subsystem)
// reached by name through the form register, so that the caller needs
// neither their headers nor their libraries: a module is created once on
// first use; while no linked subsystem offers a module or window there is
// none, and a command of the user answers "noch nicht verfügbar".
#include <QString>

#include "core/launcher/formuebergabe.h"

class QObject;
class QWidget;

namespace mv::vcl {
class Form;
}

// the module, created on first use; nullptr while no subsystem offers it
QObject* _Bereichsmodul(const QString& Name);

// the same for a command of the user: while there is none, the message
// "noch nicht verfügbar" (captioned with the module's name) is shown and
// nullptr returned
QObject* _Bereichsmodul_Fuer_Befehl(const QString& Name);

// for a command of the user that opens a window by its class: true when a
// linked subsystem offers the class, else the message "noch nicht
// verfügbar" (captioned with the class) is shown and false returned
bool _Bereichsfenster_Fuer_Befehl(const QString& Klasse);

// For a command of the user: the window of the class, created with the key
// handed over in the program-wide string `Uebergabe` (Formular_Schluessel,
// Formular_Schluessel_2 ..., emptied again once the window exists; callers
// of the business areas use the typed form below) and shown. While no subsystem offers the class (or it made no window) the
// message "noch nicht verfügbar" is shown. The window, or nullptr.
mv::vcl::Form* _Bereichsfenster_Zeigen(const QString& Klasse, QString& Uebergabe, const QString& Schluessel);
// The same with the key handed to the window itself (formuebergabe.h): the
// window's key parts in the order it reads them.
mv::vcl::Form* _Bereichsfenster_Zeigen(const QString& Klasse, const TFormularSchluessel& Schluessel);

// For a command of the user that picks from a list window of another area
// which hands its pick over (_Auswahl_Geben, formuebergabe.h): the
// list shown modally (owner `Owner`) and freed, the picked number trimmed,
// or an empty text when nothing was picked; "noch nicht verfügbar" while no
// linked subsystem offers the class.
QString _Bereichsliste_Nummer_Waehlen(const QString& Klasse, QWidget* Owner = nullptr);

// the message "noch nicht verfügbar" captioned with the name of the module
// or window that no subsystem offers
void _Bereich_Nicht_Verfuegbar(const QString& Name);

class QAction;

// The quality report items of a document position's menu ("Übersicht",
// "Öffnen", "Erstellen") by the number of the position's reports (kind 6 a
// purchase position, 7 an order position, T_dataQS): none, only "Erstellen";
// one, all three; more, all but "Öffnen". Without the quality area they stay
// as they are.
void _QS_Menue_Einstellen(int Art, int BelegNr, int BelegPos, QAction* Uebersicht, QAction* Oeffnen, QAction* Erstellen);
