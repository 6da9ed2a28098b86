/*
 * Works out the amounts of a quotation row and the subtotal for percentage rows, from the
 * arguments alone and without a database.
 */
#include "quotations/angebot/positionswerte.h"

#include "core/util/runden.h"

TPositionsWerte _Position_Rechnen(double BMenge, double EinzelPreis, double PreisMenge, double Rabatt,
                                  double MwstProz)
{
    TPositionsWerte w;
    w.Einheitspreis = PreisMenge > 0 ? EinzelPreis / PreisMenge : EinzelPreis;
    // 200 pieces at 50 per 100 with 10 % give a unit price of 0.5, a discount of 10 and a net sum
    // of 90.
    w.Rabatt = _Runden(2, BMenge * w.Einheitspreis / 100.0 * Rabatt);
    w.Summe = BMenge * w.Einheitspreis - w.Rabatt;
    w.Mwst = w.Summe / 100.0 * MwstProz;
    w.Gesamt = w.Summe + w.Mwst;
    return w;
}

double _Summe_Bis_Position(const QList<TSummenZeile>& Zeilen, int Pos)
{
    double summe = 0;
    for (const TSummenZeile& z : Zeilen) {
        if (z.WertArt.trimmed() == Wertart_Prozent_Gesamt)
            summe = 0;
        else if (z.Pos <= Pos)
            summe += z.Summe;
    }
    return summe;
}
