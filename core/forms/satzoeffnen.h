#pragma once
// Opens a record window by its class through the form register, handing it
// the record's key in Formular_Schluessel (empty: a new record); the key is
// cleared again once the window is shown. A class no subsystem registered
// yet shows "noch nicht verfügbar" (the form launcher's rule) and gives
// nullptr.
#include <QString>

class QWidget;
namespace mv::vcl {
class Form;
}

mv::vcl::Form* _Satzfenster_Oeffnen(const QString& Klasse, const QString& Schluessel, QWidget* Owner = nullptr);
