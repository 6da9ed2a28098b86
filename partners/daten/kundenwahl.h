#pragma once
// A customer or prospect picked from the customer list ("TFKundlist").
#include "partners/daten/partnerwahl.h"

struct TKundeGewaehlt {
    int KundenNr = 0;
    QString Suchname;

    int Nummer() const { return KundenNr; }
    static TKundeGewaehlt ausZeile(const QVariantMap& z)
    {
        return {z.value(QStringLiteral("KUNDENNR")).toInt(), z.value(QStringLiteral("SUCHNAME")).toString()};
    }
};

// the customer taken over in the customer list
inline std::optional<TKundeGewaehlt> _Kunde_Waehlen()
{
    return _Partner_Waehlen<TKundeGewaehlt>(QStringLiteral("TFKundlist"));
}
