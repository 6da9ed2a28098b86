#pragma once
// A supplier picked from the supplier list ("TFLiefLst"): the picker hands
// its row back and the caller reads it as this type (see
// core/forms/auswahl.h).
#include <QString>
#include <QVariantMap>
#include <optional>

#include "core/forms/auswahl.h"

struct TLieferantGewaehlt {
    int LiefNr = 0;
    QString Suchname;

    static TLieferantGewaehlt ausZeile(const QVariantMap& z)
    {
        return {z.value(QStringLiteral("LIEFNR")).toInt(), z.value(QStringLiteral("SUCHNAME")).toString()};
    }
};

// the supplier taken over in the supplier list; none when it was cancelled,
// nothing valid was picked or the list is not there
inline std::optional<TLieferantGewaehlt> _Lieferant_Waehlen()
{
    for (const TLieferantGewaehlt& l : _Auswahl_Zeigen<TLieferantGewaehlt>(QStringLiteral("TFLiefLst")))
        if (l.LiefNr > 0)
            return l;
    return std::nullopt;
}
