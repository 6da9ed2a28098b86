#pragma once
// Built-in values that a "System-Vorgabe" button makes sure of: the case
// statuses, types and capture types, and the barcode types the system
// knows. A value that exists is looked up by its name (case base values) or
// identifier (barcode types) without regard to case, withdrawn rows
// included.
#include <QList>
#include <QString>

namespace mv::db {
class DataSet;
class Transaction;
}

namespace Vorgabewerte {

// --- case base values (VORGANG_STATUS, VORGANG_TYP, VORGANG_TYP_ERFASSUNG) ---

struct TVorgangsliste {
    QString Tabelle;
    QString Namensfeld;
    QString Prozedur;
    // the defaults in order: name, and for statuses the done flag
    QList<QPair<QString, QString>> Vorgaben;
    QString Select;
};
const TVorgangsliste& Status();
const TVorgangsliste& Typen();
const TVorgangsliste& Erfassungsarten();

// the presets of a new row (GELOESCHT "N", for statuses
// VORGANG_ERLEDIGT_SETZEN "N") and its number from the list's procedure
void Vorgang_Neu(mv::db::DataSet& Liste, const TVorgangsliste& Art, mv::db::Transaction* t);

// Makes sure one default exists in the open list: when no row carries the
// name (without regard to case) a row is appended with it (and the done
// flag) and posted; an existing row is left as it is. True when it added one.
bool Vorgang_Pruefen(mv::db::DataSet& Liste, const TVorgangsliste& Art, mv::db::Transaction* t,
                     const QString& Name, const QString& Erledigt);

// every default of the list, in order; the number added
int Vorgaben_Pruefen(mv::db::DataSet& Liste, const TVorgangsliste& Art, mv::db::Transaction* t);

// --- barcode types (BARCODE_SYMBOLOGY) ------------------------------------------

// the 84 built-in types: identifier, display name
const QList<QPair<QString, QString>>& Barcodetypen();

enum class TPruefung { Vorhanden, Umbenannt, Angelegt };

// Makes sure the type exists with this display name: a row with the
// identifier in any letter case gets the name when it differs (compared
// exactly); a missing type is appended with a number from
// SP_GEN_BARCODE_SYMBOLOGY_ID. The row is posted.
TPruefung Symbology_Pruefen(mv::db::DataSet& Liste, mv::db::Transaction* t, const QString& Symbology,
                            const QString& Name);

} // namespace Vorgabewerte
