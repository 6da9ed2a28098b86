#pragma once
// Data modules and windows of another area (the document archive
// "TDM_DMS", the EDI area "TDM_EDI", a list or dialog of a later subsystem)
// reached by name through the form register, so that the caller needs
// neither their headers nor their libraries: a module is created once on
// first use. Every name the sources hand here is registered (the tests scan
// them); one that is not is a fault of the program, and a command of the
// user meeting it gets the report of formularregister.h
// (_Nicht_Enthalten_Melden).
#include <QString>

#include "core/data/ergebnis.h"
#include "core/launcher/formuebergabe.h"

class QObject;
class QWidget;

namespace mv::vcl {
class Form;
}

// the module, created on first use; nullptr when it is not registered
QObject* _Bereichsmodul(const QString& Name);

// the same for a command of the user: when there is none, the module is
// reported by name (_Bereich_Nicht_Verfuegbar) and nullptr returned
QObject* _Bereichsmodul_Fuer_Befehl(const QString& Name);

// for a command of the user that opens a window by its class: true when the
// class is registered, else it is reported by name and false returned
bool _Bereichsfenster_Fuer_Befehl(const QString& Klasse);

// For a command of the user: the window of the class, created with the key
// handed over in the program-wide string `Uebergabe` (Formular_Schluessel,
// Formular_Schluessel_2 ..., emptied again once the window exists; callers
// of the business areas use the typed form below) and shown. When the class
// is not registered (or made no window) it is reported by name. The window,
// or nullptr.
mv::vcl::Form* _Bereichsfenster_Zeigen(const QString& Klasse, QString& Uebergabe, const QString& Schluessel);
// The same with the key handed to the window itself (formuebergabe.h): the
// window's key parts in the order it reads them.
mv::vcl::Form* _Bereichsfenster_Zeigen(const QString& Klasse, const TFormularSchluessel& Schluessel);

// For a command of the user that picks from a list window of another area
// which hands its pick over (_Auswahl_Geben, formuebergabe.h): the
// list shown modally (owner `Owner`) and freed, the picked number trimmed,
// or an empty text when nothing was picked (or the class is not registered:
// reported by name).
QString _Bereichsliste_Nummer_Waehlen(const QString& Klasse, QWidget* Owner = nullptr);

// the report of a module or window the program does not register, naming
// it (_Nicht_Enthalten_Melden)
void _Bereich_Nicht_Verfuegbar(const QString& Name);

class QAction;

// The quality report items of a document position's menu ("Übersicht",
// "Öffnen", "Erstellen") by the number of the position's reports (kind 6 a
// purchase position, 7 an order position, counted by quality's side of
// core/launcher/qszaehlung.h): none, only "Erstellen";
// one, all three; more, all but "Öffnen". Without the quality area they stay
// as they are. A count that failed answers its Fehler (the window shows it)
// and leaves only "Erstellen" open.
TErgebnis<> _QS_Menue_Einstellen(int Art, int BelegNr, int BelegPos, QAction* Uebersicht, QAction* Oeffnen,
                                 QAction* Erstellen);
