#pragma once
// Entry pieces the EDI master-data dialogs share: selections filled from
// "display TAB value" lines and length-limited entry fields that keep
// their text in capitals.
#include <QString>

class QComboBox;
class QLineEdit;
class QWidget;

namespace edieingaben {

// the lines into the selection, an empty first entry
void auswahlFuellen(QComboBox* Auswahl, const QString& Zeilen);
// selects the entry of the value, else the first
void auswahlSetzen(QComboBox* Auswahl, const QString& Wert);
// a named field of at most `Laenge` characters, in capitals when `Gross`
QLineEdit* feld(QWidget* Eltern, const char* Name, int Laenge, bool Gross);

} // namespace edieingaben
