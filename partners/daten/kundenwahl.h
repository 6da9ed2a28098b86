#pragma once
// A customer or prospect picked from the customer list ("TFKundlist"): the
// picker hands its row back and the caller reads it as this type (see
// core/forms/auswahl.h).
#include <QString>
#include <QVariantMap>
#include <optional>

#include "core/forms/auswahl.h"

struct TKundeGewaehlt {
    int KundenNr = 0;
    QString Suchname;

    static TKundeGewaehlt ausZeile(const QVariantMap& z)
    {
        return {z.value(QStringLiteral("KUNDENNR")).toInt(), z.value(QStringLiteral("SUCHNAME")).toString()};
    }
};

// the customer taken over in the customer list; none when it was cancelled,
// nothing valid was picked or the list is not there
inline std::optional<TKundeGewaehlt> _Kunde_Waehlen()
{
    for (const TKundeGewaehlt& k : _Auswahl_Zeigen<TKundeGewaehlt>(QStringLiteral("TFKundlist")))
        if (k.KundenNr > 0)
            return k;
    return std::nullopt;
}
