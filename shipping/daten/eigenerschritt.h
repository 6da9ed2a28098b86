#pragma once
// A short step of the shipping services in a transaction of its own: the
// value its work gives once committed, or the failure with the message the
// window shows (core/data/ergebnis.h).
#include <QString>

#include "core/data/datenzugriff.h"
#include "core/data/ergebnis.h"
#include "core/data/transaktionswaechter.h"

namespace lieferschein_intern {

template <class T, class Arbeit>
TErgebnis<T> eigenerSchritt(mv::db::Transaction* t, const QString& Meldung, Arbeit&& arbeit)
{
    T wert{};
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        datenzugriff::gebunden(t), Meldung, [&] { wert = arbeit(); }, TransaktionsEnde::Festschreiben,
        TransaktionsBeginn::Neu);
    if (!r)
        return r;
    return wert;
}

} // namespace lieferschein_intern
