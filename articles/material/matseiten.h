#pragma once
// The rules of the material form's purchase and stock pages kept apart from
// their controls: the statements of the stock per location and batch, the
// stock movements and the latest stocktakings, the net price of a purchase
// price row, the stock figures and values, and the bookings that set every
// stock of a material to 0 (through the stock area's booking routine).
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include "core/schnittstellen/lagerbuchung.h"

class QObject;
namespace mv::db {
class Transaction;
}

namespace matseiten {

// stock per location and batch (":cTeileNr"): without zero stocks unless
// asked; ordered by location then batch or batch then location
QString bestaendeSql(bool NullBestaende, bool NachCharge, bool Absteigend);
// the material's movements (":cTeileNr"), optionally of one location
// (":iLagerortNr") and/or batch (":iChargenNr"), newest first
QString bewegungenSql(bool NurLagerort, bool NurCharge);
// the latest stocktaking of each location and batch (":cTeileNr")
QString inventurSql();
// "<Lagerort unbekannt (7)>" for a row without location name
QString lagerortName(const QString& Name, int LagerortNr);

// WERT − PROZENT × WERT / 100 when PROZENT is not 0, else no value
QVariant nettopreis(const QVariant& Wert, const QVariant& Prozent);

// the figures of the stock page
struct TBestand {
    double Bestand = 0, Reserviert = 0, Bestellt = 0, Mindestbestand = 0;
};
// stock − reserved − minimum, two decimals
double verfuegbar(const TBestand& b);
// "Wert Kalk.Ek" = KALKEKPREIS × FORMATPREIS / PREIS × stock; no value
// when PREIS is not above 0
QVariant wertKalkEk(double KalkEkPreis, double FormatPreis, double Preis, double Bestand);


} // namespace matseiten
