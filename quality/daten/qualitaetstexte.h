#pragma once
// Small text rules the quality services share.
#include <QString>

namespace qs {

// every CR LF (and a lone CR or LF) as one blank
inline QString ohneZeilenumbruch(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

} // namespace qs
