/*
 * Runs one statement through festSchreiben and turns a thrown std::exception into an error result
 * carrying Meldung, so callers test a result instead of catching.
 */
#include "stock/daten/festschritt.h"

#include <exception>

#include "core/data/datenzugriff.h"

TErgebnis<> _Schritt_Festschreiben(mv::db::Transaction* t, const QString& Meldung, const QString& Sql,
                                   const QVariantMap& Werte)
{
    try {
        datenzugriff::festSchreiben(t, Sql, Werte);
        return {};
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(Meldung, e);
    }
}
