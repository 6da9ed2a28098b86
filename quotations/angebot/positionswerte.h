#pragma once
// The values of a quotation row: unit price, discount, net sum, VAT and
// gross value, and the subtotal on which a "% gesamt" row charges its
// percentage. Plain arithmetic, shared by the quotation form's grid and the
// services that write rows without a window.
#include <QList>
#include <QString>

struct TPositionsWerte {
    double Einheitspreis = 0;  // price of one piece
    double Rabatt = 0;         // discount amount, 2 decimals half to even
    double Summe = 0;          // net value (not rounded)
    double Mwst = 0;
    double Gesamt = 0;
};

// EINZELPREIS is the price of PREISMENGE pieces (a price unit of 0 or below
// counts as one piece); the discount amount BMENGE × unit price / 100 ×
// RABATT is rounded to 2 decimals half to even; SUMME, MWST and GESAMT are
// not rounded.
TPositionsWerte _Position_Rechnen(double BMenge, double EinzelPreis, double PreisMenge, double Rabatt,
                                  double MwstProz);

// One row in grid order (POS, then NUMMER), as the subtotal reads it.
struct TSummenZeile {
    int Pos = 0;
    QString WertArt;
    double Summe = 0;
};

inline const QString Wertart_Prozent_Gesamt = QStringLiteral("% gesamt");

// The sum of SUMME of the rows with a POS of at most `Pos`; a "% gesamt"
// row sets the running sum back to 0, so that a percentage row charges the
// rows since the last percentage row.
double _Summe_Bis_Position(const QList<TSummenZeile>& Zeilen, int Pos);
