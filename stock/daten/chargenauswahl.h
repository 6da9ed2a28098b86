#pragma once
// The batch drop-down of the booking windows (stock form, stocktaking
// booking, goods receipt): "Neue Charge anlegen", "Charge auswählen", a
// separator, then the batch numbers of the part. Each window decides what
// the first two entries do.
//
// What a window hands to the batch window ("TFChargen", opened by name)
// for a new batch of a goods receipt: the property "Vorbelegung" takes a
// TChargeVorbelegung, the property "Ergebnis_Chargennummer" gives the saved
// batch's number (-1 while none was saved). The modal batch list
// ("TFChargenListe") takes the part through "Filter_TeileNr" and gives
// "Abgebrochen" and the picked "ChargenNr".
#include <QMetaType>
#include <QString>

class QComboBox;
class T_dataChargen;

namespace chargenauswahl {

enum Eintrag { Neu = 0, Auswaehlen = 1, Trenner = 2 };

// the three fixed entries' texts, by entry
QString Text(Eintrag e);
// refills the box with the fixed entries and the part's batches (none for
// an empty part number); the typed text stays
void Fuellen(QComboBox* Box, T_dataChargen* Daten, const QString& TeileNr);

} // namespace chargenauswahl

// a new batch prefilled from a goods receipt; numbers <= 0 stay empty
struct TChargeVorbelegung {
    QString ChargenNrLieferant;
    QString LieferscheinNrLieferant;
    int LieferantNr = -1;
    int BestellPos = -1;
    int BestellNr = -1;
    QString TeileArt;
    QString TeileNr;
};
Q_DECLARE_METATYPE(TChargeVorbelegung)
