#pragma once
// Windows of other subsystems the settings reach by class name through the
// form register: the article list, the customer and supplier lists, the
// forms whose components and pages the settings list. A class the program
// does not register is reported (_Nicht_Enthalten_Melden) and gives nothing.
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;
namespace mv::vcl {
class Form;
}

// the form of the class, created (not shown) with the owner; nullptr after
// the report of a class the program does not register
mv::vcl::Form* _Formular_Erzeugen(const QString& Klasse, QWidget* Owner);

// The program-wide article list, created on first need with the main window
// as owner and kept; its article-type filter preset to the text, shown
// modally. True when an article was picked (its number in ArtikelNr).
bool _Artikelliste_Auswahl(const QString& Artikeltypen, QString& ArtikelNr);

// A list form shown modally and freed; `vorher` runs on the created form
// before it is shown. False when the class is not offered.
bool _Liste_Modal(const QString& Klasse, QWidget* Owner, const std::function<void(mv::vcl::Form&)>& vorher = {});

// The names of the components of the classes' kinds (class names as the
// components report them) of a form created without showing, in component
// order; the form is freed again. Empty when the class is not offered.
QStringList _Komponenten_Namen(const QString& Klasse, const QStringList& Arten);

// tests: answers a folder dialog instead of the window (true and the path,
// or false); nullptr restores the window
using TOrdnerwahl = std::function<bool(const QString& Titel, QString& Pfad)>;
void _Ordnerwahl_Setzen(TOrdnerwahl Wahl);
// the folder dialog with the title, starting at Pfad; true and the chosen path
bool _Verzeichnis_Waehlen(const QString& Titel, QString& Pfad);
