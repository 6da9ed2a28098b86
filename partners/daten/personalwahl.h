#pragma once
// An employee picked from the staff list ("TFPersList").
#include <QString>
#include <QVariantMap>
#include <optional>

#include "core/forms/auswahl.h"
#include "core/launcher/formularstarter.h"

struct TMitarbeiterGewaehlt {
    int PersNr = 0;
    QString Nachname;
    QString Vorname;

    static TMitarbeiterGewaehlt ausZeile(const QVariantMap& z)
    {
        return {z.value(QStringLiteral("PERSNR")).toInt(), z.value(QStringLiteral("NACHNAME")).toString(),
                z.value(QStringLiteral("VORNAME")).toString()};
    }
};

// The staff list shown modally: the employee taken over; none when the
// list was closed without one or the user may not open it (told so), so a
// caller's field keeps what the user had typed.
inline std::optional<TMitarbeiterGewaehlt> _Mitarbeiter_Waehlen()
{
    if (_Launcher_Recht_Fehlt(QStringLiteral("FPersList")))
        return std::nullopt;
    const QList<TMitarbeiterGewaehlt> l = _Auswahl_Zeigen<TMitarbeiterGewaehlt>(QStringLiteral("TFPersList"));
    if (l.isEmpty())
        return std::nullopt;
    return l.first();
}
