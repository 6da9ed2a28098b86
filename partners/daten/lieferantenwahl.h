#pragma once
// A supplier picked from the supplier list ("TFLiefLst").
#include "partners/daten/partnerwahl.h"

struct TLieferantGewaehlt {
    int LiefNr = 0;
    QString Suchname;

    int Nummer() const { return LiefNr; }
    static TLieferantGewaehlt ausZeile(const QVariantMap& z)
    {
        return {z.value(QStringLiteral("LIEFNR")).toInt(), z.value(QStringLiteral("SUCHNAME")).toString()};
    }
};

// the supplier taken over in the supplier list
inline std::optional<TLieferantGewaehlt> _Lieferant_Waehlen()
{
    return _Partner_Waehlen<TLieferantGewaehlt>(QStringLiteral("TFLiefLst"));
}
