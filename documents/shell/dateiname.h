#pragma once
// The cleaning of a text for use as a file name: each of the characters
// " * / : < > ? \ | is replaced by the replacement text (all occurrences).
// Header-only, so that the PDF tools use the same rule as the shell services.
#include <QString>

inline QString dateinameBereinigt(const QString& Name, const QString& Ersatz)
{
    static const QString verboten = QStringLiteral("\"*/:<>?\\|");
    QString out;
    out.reserve(Name.size());
    for (const QChar c : Name) {
        if (verboten.contains(c))
            out += Ersatz;
        else
            out += c;
    }
    return out;
}
