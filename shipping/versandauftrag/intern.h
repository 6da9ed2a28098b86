#pragma once
// Small helpers of the shipping-order module's source files.
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <memory>

#include "core/data/aenderungen.h"
#include "core/data/aenderungsdienst.h"
#include "core/data/datenzugriff.h"
#include "platform/db/statement.h"

namespace versandauftrag_intern {

// -1 (or any number below 0) stands for "none" and is written as null
inline QVariant oderNull(int wert)
{
    return wert < 0 ? QVariant() : QVariant(wert);
}

// runs a procedure with its inputs and gives its output parameter
inline QVariant prozedurAusgabe(mv::db::Transaction* t, const QString& name, const QVariantMap& werte,
                                const QString& ausgabe)
{
    auto p = datenzugriff::prozedur(t, name, werte);
    p->execProc();
    if (ausgabe.isEmpty())
        return QVariant();
    return p->paramByName(ausgabe).value();
}

// the shipping order's notice, told when the work in `t` is committed
inline void versandauftragMelden(mv::db::Transaction* t, int Nummer, TAenderung::Art Art = TAenderung::Geaendert)
{
    TAenderungsdienst::Instanz().Melden_Nach_Festschreiben(t, aenderung::notiz(aenderung::Versandauftrag{Nummer}, Art));
}

inline QString text(const QVariantMap& zeile, const char* feld)
{
    return zeile.value(QString::fromLatin1(feld)).toString();
}

} // namespace versandauftrag_intern
