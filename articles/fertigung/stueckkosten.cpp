// The cost per piece of the cost calculation page.
#include "articles/fertigung/stueckkosten.h"

#include "platform/text/format.h"

namespace stueckkosten {

double zahl(const QString& text, bool* ok)
{
    QString t = text.trimmed();
    t.remove(mv::text::formatSettings().thousandSeparator);
    double v = 0;
    const bool gut = !t.isEmpty() && mv::text::tryStrToFloat(t, v);
    if (ok)
        *ok = gut;
    return gut ? v : 0;
}

QString text(double wert)
{
    return mv::text::formatFloat(QStringLiteral("#,##0.00"), wert);
}

Ergebnis kostenProStueck(const QString& Ruestkosten, const QString& Gesamtkosten, const QString& Losgroesse,
                         int Vorgabe)
{
    Ergebnis e;
    bool ok = false;
    double los = zahl(Losgroesse, &ok);
    e.Losgroesse = Losgroesse;
    // a lot of 0 would divide by zero: it is set back like a text
    if (!ok || los <= 0) {
        los = Vorgabe;
        e.Losgroesse = QString::number(Vorgabe);
    }
    e.KostenProStueck = text(zahl(Ruestkosten) / los + zahl(Gesamtkosten));
    return e;
}

} // namespace stueckkosten
