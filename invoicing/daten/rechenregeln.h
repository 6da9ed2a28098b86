#pragma once
// The money rules of an invoice, without a database: the amounts of one
// position (rounded half to even), the head totals with their VAT per rate
// (rounded half away from zero), the serial-number range of a position and
// the late interest and cash-discount proposal of a payment.
#include <QDate>
#include <QList>

// GPREIS, MWST, GPREISBRUTTO of one position
struct TRechPosWerte {
    double GPREIS = 0;
    double MWST = 0;
    double GPREISBRUTTO = 0;
};

// Unit price EPREIS / PREISMENGE (EPREIS when PREISMENGE is not above 0),
// discount R2(RMENGE x unit / 100 x RABATT), GPREIS = R2(unit x RMENGE -
// discount), MWST = R2(GPREIS / 100 x MWSTPROZ), GPREISBRUTTO = GPREIS +
// MWST; R2 rounds to 2 decimals half to even.
TRechPosWerte _Rechne_Position_Werte(double RMENGE, double EPREIS, double PREISMENGE, double RABATT, double MWSTPROZ);

// The end of a serial or manufacturer number range of a position: start +
// quantity - 1 when the start is above 0, else the end as it is.
int _Nummernbereich_Ende(int Start, double RMENGE, int EndeBisher);

struct TRechSummenZeile {
    double GPREIS = 0;
    double MWSTPROZ = 0;
};

struct TRechSatzSumme {
    double MWSTPROZ = 0;
    double Netto = 0;
    double MWST = 0;
};

struct TRechSummen {
    double NETTOSUMME = 0;
    double MWST = 0;
    double GESAMT = 0;
    double MWSTPROZ = 0;                 // the rate of the first row
    bool VerschiedeneSaetze = false;     // the hint "Verschiedene Mehrwertsteuersätze"
    QList<TRechSatzSumme> ProSatz;       // in the order the rates first appear
};

// The head totals: the rows' GPREIS summed per VAT rate, each sum rounded
// half away from zero and taxed at its own rate (rounded the same way);
// NETTOSUMME and MWST are the sums over the rates.
TRechSummen _Rechne_Summen_Werte(const QList<TRechSummenZeile>& Zeilen);

// Late interest of a payment: days x amount x rate / 100 / 360, 0 when
// negative (not rounded).
double _Verzugszinsen(double Tage, double Betrag, double ZinssatzProzent);

// Whole days from `Von` to `Bis` (negative when `Bis` is earlier); 0 when
// either date is missing.
int _Tage_Differenz(const QDate& Von, const QDate& Bis);
