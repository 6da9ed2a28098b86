#pragma once
// The stock figures of one part as the disposition dialogs show them.
#include <QDate>
#include <QString>

#include "core/data/ergebnis.h"

struct TTeilBestaende {
    double Lagerbestand = 0;  // over all locations, as it is (may be below 0)
    double Reserviert = 0;
    double Bestellt = 0;
    double InFertigung = 0;   // articles only; 0 for a material
    double Angefordert = 0;   // requisitions of the kind up to the date
};

// Through the program's stock and disposition modules (own ones while the
// program has none): the part's stock, reserved and ordered quantities, what
// is in production and what is requested as `Anforderungsart` up to `Termin`
// (today when it is invalid). TeileArt "M" is a material, else an article.
// Fehler with the message of a figure that could not be read.
TErgebnis<TTeilBestaende> _Teil_Bestaende_Lesen(const QString& TeileArt, const QString& TeileNr, const QString& Anforderungsart,
                                     const QDate& Termin);
