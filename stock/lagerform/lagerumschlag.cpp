// Monthly receipts and issues of a part from its movements.
#include "stock/lagerform/lagerumschlag.h"

#include <QLocale>

#include "core/util/datum.h"

namespace {

// Turns a list of movements into table rows and chart bars in a single pass. The loop adds each
// quantity to running month and year sums, and a change of month or year writes the sums out
// through two lambdas that also reset them. Movements of one month must stand together, because a
// month that comes back later would get a second row.
QString monatsname(int monat)
{
    QString t;
    _Monat_Kurzname(monat, t);
    return t;
}

} // namespace

TLagerumschlag _Lagerumschlag_Berechnen(const QList<TUmschlagBewegung>& Bewegungen)
{
    TLagerumschlag e;
    int monat = 0, jahr = 0;
    double zugMonat = 0, abgMonat = 0, zugJahr = 0, abgJahr = 0;
    auto monatSchreiben = [&]() {
        const QString name = monatsname(monat);
        e.Zeilen.append({name + QLatin1Char(' ') + QString::number(jahr), zugMonat, abgMonat, false});
        // Keeps the leading zero of the short year: 2005 gives "05".
        const QString kurz = name + QLatin1Char(' ') + QStringLiteral("%1").arg(jahr % 100, 2, 10, QLatin1Char('0'));
        e.Balken.append({QStringLiteral("Zug. ") + kurz, zugMonat});
        e.Balken.append({QStringLiteral("Abg. ") + kurz, abgMonat});
        zugMonat = abgMonat = 0;
    };
    auto jahrSchreiben = [&]() {
        e.Zeilen.append({QStringLiteral("Ges. ") + QString::number(jahr), zugJahr, abgJahr, true});
        zugJahr = abgJahr = 0;
    };
    for (const TUmschlagBewegung& b : Bewegungen) {
        const QDate d = b.Datum.date();
        // Month 0 means no movement has been read yet, so the first one writes nothing. The year
        // counts too: March 2024 followed directly by March 2023 is a change.
        if (monat != 0 && (d.month() != monat || d.year() != jahr)) {
            monatSchreiben();
            if (d.year() != jahr)
                jahrSchreiben();
        }
        monat = d.month();
        jahr = d.year();
        if (b.Menge > 0) {
            zugMonat += b.Menge;
            zugJahr += b.Menge;
        } else {
            abgMonat -= b.Menge;
            abgJahr -= b.Menge;
        }
    }
    // No later movement closes the last month and year, so it is done here; an empty list yields
    // no rows.
    if (monat != 0) {
        monatSchreiben();
        jahrSchreiben();
    }
    return e;
}

QString _Umschlag_Zahl(double Wert)
{
    return QLocale(QLocale::German).toString(Wert, 'f', 2);
}
