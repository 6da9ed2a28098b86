#pragma once
// Opens a record window by its class through the form register, handing it
// the record's key (empty: a new record; the window reads it with
// _Formularschluessel, core/launcher/formuebergabe.h). A class the program
// does not register is reported by name (the form launcher's rule) and
// gives nullptr.
#include <QString>

class QWidget;
namespace mv::vcl {
class Form;
}

mv::vcl::Form* _Satzfenster_Oeffnen(const QString& Klasse, const QString& Schluessel, QWidget* Owner = nullptr);
