#pragma once
// Typed hand-over from a picker: the picker hands back the rows the user
// took over, and the caller reads them as the row type of the picking area.
// The row type lives in the picking area's data module header (its daten/
// folder), beside the service that knows its columns:
//
//   // partners/daten/kostenstellenwahl.h
//   struct TKostenstelleGewaehlt {
//       int KostenstNr = 0;
//       QString Arbgang;
//       static TKostenstelleGewaehlt ausZeile(const TZeile& z)
//       {
//           return {z.value("KOSTENSTNR").toInt(), z.value("ARBGANG").toString()};
//       }
//   };
//
//   // the caller, in any area
//   const auto gewaehlt = _Auswahl_Zeigen<TKostenstelleGewaehlt>("TFKostlist");
//   for (const TKostenstelleGewaehlt& k : gewaehlt) ...
//
// The picker is reached by its class through the form register (no header
// of its window is needed): a list window of the kit in picker mode
// (TFListenfenster::Auswahl_Einrichten) hands its rows back by itself; a
// window of its own derives from IAuswahlFenster as well and closes with
// the modal result OK.
#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <functional>

namespace mv::vcl {
class Form;
}

// one row handed over: its columns by name
using TZeile = QVariantMap;

// What a picker hands back: the rows the user took over, each a
// QVariantMap of its columns (none after a cancel).
class IAuswahlFenster {
public:
    virtual ~IAuswahlFenster() = default;
    virtual QVariantList Auswahl_Zeilen() const = 0;
};

// Shows the picker of the class modally (`vorbereiten` sets its filters
// first) and gives the rows it handed back; none when it was cancelled or
// the class is not registered (the class is reported by name then).
QList<TZeile> _Auswahl_Zeilen_Zeigen(const QString& Klasse,
                                     const std::function<void(mv::vcl::Form&)>& vorbereiten = {});

template <class T>
QList<T> _Auswahl_Zeigen(const QString& Klasse, const std::function<void(mv::vcl::Form&)>& vorbereiten = {})
{
    QList<T> l;
    for (const TZeile& z : _Auswahl_Zeilen_Zeigen(Klasse, vorbereiten))
        l << T::ausZeile(z);
    return l;
}
