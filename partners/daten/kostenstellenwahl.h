#pragma once
// A cost centre picked from the cost-centre list ("TFKostlist").
#include <QList>
#include <QMetaObject>
#include <QString>
#include <QVariantMap>
#include <optional>

#include "core/forms/auswahl.h"
#include "platform/vcl/form.h"

struct TKostenstelleGewaehlt {
    int KostenstNr = 0;
    QString Arbgang;
    QString ArbgangText;
    QString KostBez;

    static TKostenstelleGewaehlt ausZeile(const QVariantMap& z)
    {
        return {z.value(QStringLiteral("KOSTENSTNR")).toInt(), z.value(QStringLiteral("ARBGANG")).toString(),
                z.value(QStringLiteral("ARBGANGTEXT")).toString(), z.value(QStringLiteral("KOSTBEZ")).toString()};
    }
};

// the cost centre highlighted when the list was closed with "Übernehmen"
// (ticks in the list do not count here); none when it was cancelled
inline std::optional<TKostenstelleGewaehlt> _Kostenstelle_Waehlen()
{
    const QList<TKostenstelleGewaehlt> l =
        _Auswahl_Zeigen<TKostenstelleGewaehlt>(QStringLiteral("TFKostlist"), [](mv::vcl::Form& f) {
            if (f.metaObject()->indexOfMethod("Nur_Eine_Uebernehmen()") >= 0)
                QMetaObject::invokeMethod(&f, "Nur_Eine_Uebernehmen");
        });
    if (l.isEmpty())
        return std::nullopt;
    return l.first();
}

// the cost centres ticked in the list (list order), or with none ticked the
// highlighted one; empty when the list was cancelled
inline QList<TKostenstelleGewaehlt> _Kostenstellen_Waehlen()
{
    return _Auswahl_Zeigen<TKostenstelleGewaehlt>(QStringLiteral("TFKostlist"));
}
