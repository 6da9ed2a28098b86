#pragma once
// Small text rules the quality services share.
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/text/win1252.h"

namespace qs {

// every CR LF (and a lone CR or LF) as one blank
inline QString ohneZeilenumbruch(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

// The characters of `text` the database's code page (Windows-1252) cannot
// hold, each once in the order met, with its code: "✓ (U+2713), 😀
// (U+1F600)"; empty when every character can be stored.
inline QString nichtSpeicherbareZeichen(const QString& text)
{
    QStringList gefunden;
    QList<char32_t> gesehen;
    for (char32_t c : text.toUcs4()) {
        const bool ok = c <= 0xFFFF && mv::text::win1252Byte(char16_t(c)) >= 0;
        if (ok || gesehen.contains(c))
            continue;
        gesehen << c;
        gefunden << QStringLiteral("%1 (U+%2)")
                        .arg(QString::fromUcs4(&c, 1))
                        .arg(QString::number(uint(c), 16).toUpper().rightJustified(4, QLatin1Char('0')));
    }
    return gefunden.join(QStringLiteral(", "));
}

} // namespace qs
