/*
 * Turns the text of the quantity and price edits into numbers, with a fixed fallback for each.
 */
#include "quotations/angebot/schnellangebot.h"

#include <QLocale>

namespace {

bool lesen(const QString& text, double& wert)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    bool ok = false;
    // German comes first, so "1.234" is 1234, while "1.5" is no valid German grouping and is read
    // as 1.5 by the C locale.
    wert = QLocale(QLocale::German).toDouble(t, &ok);
    if (!ok)
        wert = QLocale::c().toDouble(t, &ok);
    return ok;
}

} // namespace

double _Schnell_Menge(const QString& Text)
{
    double w = 0;
    return lesen(Text, w) ? w : 1.0;
}

double _Schnell_Preis(const QString& Text)
{
    double w = 0;
    return lesen(Text, w) ? w : 0.0;
}
