#pragma once
// The hand-over of the partner pickers: the first row the picker handed back
// that names a partner, read as the picking area's row type (see
// core/forms/auswahl.h); none when the picker was cancelled or is not there.
#include <QString>
#include <QVariantMap>
#include <optional>

#include "core/forms/auswahl.h"

template <class T>
std::optional<T> _Partner_Waehlen(const QString& Klasse)
{
    for (const T& t : _Auswahl_Zeigen<T>(Klasse))
        if (t.Nummer() > 0)
            return t;
    return std::nullopt;
}
