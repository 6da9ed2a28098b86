/*
 * Splits quantities over load carriers, numbers the packages on offer, rounds label quantities and
 * builds tree keys. The functions keep no state between calls. Two belong together:
 * lfdnrAusEintrag reads back the leading digits that packstueckAuswahl writes into an entry.
 */
#include "shipping/verpackung/verpackung.h"

#include <cmath>

namespace mv::verpackung {

std::optional<QList<Traeger>> innereTraegerTeilen(double menge, double fuellmenge)
{
    // Written as a negation so that NaN, for which every comparison is false, is refused as well.
    // The quantity is tested the same way below and then counts as 0.
    if (!(fuellmenge > 0.0))
        return std::nullopt;
    if (!(menge > 0.0))
        menge = 0.0;
    QList<Traeger> liste;
    if (menge >= fuellmenge) {
        const double voll = std::floor(menge / fuellmenge);
        const int n = static_cast<int>(voll);
        for (int i = 1; i <= n; ++i)
            liste.append({i, fuellmenge});
        // 250 at 100 gives two full carriers and a rest of 50 on carrier 3; at 200 the rest is 0
        // and no empty carrier is added.
        const double rest = menge - voll * fuellmenge;
        if (rest != 0.0)
            liste.append({n + 1, rest});
    } else {
        liste.append({1, menge});
    }
    return liste;
}

QList<Traeger> aeussereTraegerTeilen(int anzahlInnen, int fuellmenge)
{
    const int c = anzahlInnen > 0 ? anzahlInnen : 0;
    QList<Traeger> liste;
    if (fuellmenge <= 0) {
        liste.append({1, 0.0});
    } else if (fuellmenge <= c) {
        const int n = c / fuellmenge;
        for (int i = 1; i <= n; ++i)
            liste.append({i, double(fuellmenge)});
        if (const int rest = c - n * fuellmenge; rest != 0)
            liste.append({n + 1, double(rest)});
    } else {
        liste.append({1, double(c)});
    }
    return liste;
}

PackstueckAuswahl packstueckAuswahl(int hoechsteLfdnr)
{
    const int hoechste = hoechsteLfdnr > 0 ? hoechsteLfdnr : 0;
    PackstueckAuswahl a;
    for (int i = 1; i <= hoechste; ++i)
        a.eintraege.append(QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')));
    a.vorschlag = hoechste + 1;
    a.eintraege.append(QStringLiteral("%1 (NEU)").arg(a.vorschlag, 2, 10, QLatin1Char('0')));
    a.vorschlagIndex = int(a.eintraege.size()) - 1;
    return a;
}

int lfdnrAusEintrag(const QString& eintrag)
{
    bool ok = false;
    const int n = eintrag.left(2).trimmed().toInt(&ok);
    return ok ? n : 0;
}

int etikettMenge(double summe)
{
    // floor rounds downwards below zero too: -2.5 gives -3 with a rest of 0.5, and as -3 is odd
    // the result is -2.
    const double unten = std::floor(summe);
    const double rest = summe - unten;
    double r = unten;
    if (rest > 0.5)
        r = unten + 1.0;
    else if (rest == 0.5)
        r = std::fmod(unten, 2.0) == 0.0 ? unten : unten + 1.0;
    return static_cast<int>(r);
}

QString baumSchluessel(Knotenart art, int ebene, qint64 nummer)
{
    const QChar k = art == Knotenart::Packstueck ? QLatin1Char('S')
                    : art == Knotenart::Packmittel ? QLatin1Char('M')
                                                   : QLatin1Char('P');
    // The slashes keep level and number apart: level 1 with number 12 gives M/1/12, level 11 with
    // number 2 gives M/11/2.
    return QStringLiteral("%1/%2/%3").arg(k).arg(ebene).arg(nummer);
}

} // namespace mv::verpackung
