/*
 * Pure arithmetic on amounts, number ranges and dates, with no state kept between calls.
 * RechPosLauf::einfuegen uses the position amounts and the range end for new rows. The head totals
 * start from the positions' already rounded net amounts and add them per rate before tax is taken.
 */
#include "invoicing/daten/rechenregeln.h"

#include <cmath>

#include "core/util/runden.h"

TRechPosWerte _Rechne_Position_Werte(double RMENGE, double EPREIS, double PREISMENGE, double RABATT, double MWSTPROZ)
{
    const double einheit = PREISMENGE > 0 ? EPREIS / PREISMENGE : EPREIS;
    // The discount is rounded on its own before it is subtracted: 3 x 3.33 at 5 % gives 0.4995, so
    // 0.50, and a net of 9.49.
    const double rabatt = _Runden(2, RMENGE * einheit / 100.0 * RABATT);
    TRechPosWerte w;
    w.GPREIS = _Runden(2, einheit * RMENGE - rabatt);
    w.MWST = _Runden(2, w.GPREIS / 100.0 * MWSTPROZ);
    w.GPREISBRUTTO = w.GPREIS + w.MWST;
    return w;
}

int _Nummernbereich_Ende(int Start, double RMENGE, int EndeBisher)
{
    if (Start <= 0)
        return EndeBisher;
    // Start 100 with quantity 40 ends at 139, since the start number counts itself.
    return Start + static_cast<int>(std::llround(RMENGE)) - 1;
}

TRechSummen _Rechne_Summen_Werte(const QList<TRechSummenZeile>& Zeilen)
{
    TRechSummen s;
    if (Zeilen.isEmpty())
        return s;
    s.MWSTPROZ = Zeilen.first().MWSTPROZ;
    QList<double> netto;
    for (const TRechSummenZeile& z : Zeilen) {
        int i = 0;
        // Rates are matched by exact comparison; an unknown one opens a new entry in both lists,
        // which share their index.
        while (i < s.ProSatz.size() && s.ProSatz[i].MWSTPROZ != z.MWSTPROZ)
            ++i;
        if (i == s.ProSatz.size()) {
            s.ProSatz.append(TRechSatzSumme{z.MWSTPROZ, 0, 0});
            netto.append(0);
        }
        netto[i] += z.GPREIS;
    }
    s.VerschiedeneSaetze = s.ProSatz.size() > 1;
    for (int i = 0; i < s.ProSatz.size(); ++i) {
        TRechSatzSumme& p = s.ProSatz[i];
        p.Netto = _Runden_Kaufmaennisch(2, netto[i]);
        p.MWST = _Runden_Kaufmaennisch(2, p.Netto * p.MWSTPROZ / 100.0);
        s.NETTOSUMME += p.Netto;
        s.MWST += p.MWST;
    }
    // Adding rounded doubles can leave a binary remainder, hence the second rounding.
    s.NETTOSUMME = _Runden_Kaufmaennisch(2, s.NETTOSUMME);
    s.MWST = _Runden_Kaufmaennisch(2, s.MWST);
    s.GESAMT = _Runden_Kaufmaennisch(2, s.NETTOSUMME + s.MWST);
    return s;
}

double _Verzugszinsen(double Tage, double Betrag, double ZinssatzProzent)
{
    // 30 days on 1200 at 6 % give 6.00.
    const double z = Tage * Betrag * ZinssatzProzent / 100.0 / 360.0;
    return z < 0 ? 0 : z;
}

int _Tage_Differenz(const QDate& Von, const QDate& Bis)
{
    if (!Von.isValid() || !Bis.isValid())
        return 0;
    return static_cast<int>(Von.daysTo(Bis));
}
