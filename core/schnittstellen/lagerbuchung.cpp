/*
 * Builds counter-movements from stock rows already read; nothing is booked here, so a stock change
 * after that reading goes unnoticed.
 */
#include "core/schnittstellen/lagerbuchung.h"

QList<TLagerbewegung> _Auf_Null_Buchungen(const QString& TeileArt, const QString& TeileNr,
                                          const QList<TBestandszeile>& Zeilen, double Einzelwert,
                                          const QString& Benutzer)
{
    QList<TLagerbewegung> l;
    // Taken once before the loop so that all movements of one call carry the same moment.
    const QDateTime jetzt = QDateTime::currentDateTime();
    for (const TBestandszeile& z : Zeilen) {
        if (z.Bestand == 0)
            continue;
        // Stock 5 gives an issue of -5, negative stock -3 a receipt of 3.
        const double menge = -z.Bestand;
        TLagerbewegung b;
        b.TeileArt = TeileArt;
        b.TeileNr = TeileNr;
        b.Datum = jetzt;
        b.Menge = menge;
        b.Bemerkung = QStringLiteral("Bestand auf 0 gesetzt");
        // Takes the quantity's sign: stock 4 at unit value 2.5 gives -10.
        b.Wert = Einzelwert * menge;
        b.LagerortNr = z.LagerortNr;
        b.Buchungsgrund = 2;
        b.Benutzer = Benutzer;
        b.ChargenNummer = z.ChargenNr;
        l << b;
    }
    return l;
}
