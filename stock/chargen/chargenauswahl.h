#pragma once
// The batch drop-down of the booking windows (stock form, stocktaking
// booking, goods receipt): "Neue Charge anlegen", "Charge auswählen", a
// separator, then the batch numbers of the part. Each window decides what
// the first two entries do.
#include <QString>

class QComboBox;
class TFChargen;
class T_dataChargen;

namespace chargenauswahl {

enum Eintrag { Neu = 0, Auswaehlen = 1, Trenner = 2 };

// the three fixed entries' texts, by entry
QString Text(Eintrag e);
// refills the box with the fixed entries and the part's batches (none for
// an empty part number); the typed text stays
void Fuellen(QComboBox* Box, T_dataChargen* Daten, const QString& TeileNr);
// "Neue Charge anlegen": shows the prefilled batch window modally and frees
// it; the saved batch's number, -1 without one
int Neue_Charge(TFChargen* Fenster);

} // namespace chargenauswahl
