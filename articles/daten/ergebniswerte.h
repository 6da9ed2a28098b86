#pragma once
// A procedure's output as the answer of a lookup, and read as the number
// its routine answers.
#include <QVariant>
#include <exception>

#include "core/data/datenzugriff.h"
#include "core/data/ergebnis.h"

// one output of a procedure run and committed in its own step; a failure is
// the answer with the routine's message
inline TErgebnis<QVariant> prozedurAusgabe(mv::db::Transaction* t, const QString& prozedur,
                                           const QVariantMap& eingaben, const QString& ausgabe,
                                           const QString& meldung)
{
    try {
        return datenzugriff::festProzedurAusgabe(t, prozedur, eingaben, ausgabe);
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(meldung, e);
    }
}

inline TErgebnis<double> alsZahl(const TErgebnis<QVariant>& r)
{
    if (!r)
        return r;
    return r->toDouble();
}

inline TErgebnis<int> alsGanzzahl(const TErgebnis<QVariant>& r)
{
    if (!r)
        return r;
    return r->toInt();
}
