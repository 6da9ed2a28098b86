/*
 * Turns a typed text into a comparison and a value to bind.
 */
#include "core/data/filterbindung.h"

#include "core/data/dataglobal.h"

TTextfilter _Textfilter(const QString& Text)
{
    TTextfilter f;
    QString w = Text.trimmed();
    if (w.isEmpty())
        return f;
    bool muster = true;
    if (_dataGlobal) {
        w = _dataGlobal->_Joker_Umsetzen(w);
        // The condition is built only to see how it begins; its text is dropped and the value
        // bound instead.
        muster = _dataGlobal->_Filter_Bedingung(w, true, false, true).startsWith(QLatin1String(" like"));
    }
    w.replace(QChar(0x00A5), QLatin1Char('"'));  // the yen sign stands for the inch sign
    f.Vergleich = muster ? QStringLiteral(" like ") : QStringLiteral(" = ");
    f.Wert = muster ? w + QLatin1Char('%') : w;
    return f;
}
