#pragma once
// T_dataMVImport: fires the board's reading events into its own input
// tables and copies their rows into the board's tables through the field
// mappings of the mapping file (a mapped field of another type is copied
// through its text, one of the same type as it is).
#include <QString>
#include <memory>
#include <vector>

#include "core/data/ergebnis.h"
#include "platform/db/memorydataset.h"

struct TIPlantafel_MV;
class T_dataPlantafel;

class T_dataMVImport {
public:
    T_dataMVImport(TIPlantafel_MV& Ereignisse, const T_dataPlantafel& Einstellungen);

    mv::db::MemoryDataSet MemTbl_AGInput;
    mv::db::MemoryDataSet MemTbl_BDEInput;
    mv::db::MemoryDataSet MemTbl_AGBegInput;

    // the operations for the board: done ones of the last
    // AnzahlStunden_ErledigteAG hours included; refused when no data
    // interface is connected
    TErgebnis<> _Arbeitsgaenge_Holen(bool Geplant);
    // empties both tables and puts each input row into the planned table
    // when its planned flag is exactly "J", else into the unplanned one
    TErgebnis<> _Arbeitsgaenge_Aufteilen(mv::db::MemoryDataSet& Geplant, mv::db::MemoryDataSet& Ungeplant);
    // updates the row of the same operation, or adds one; the booked times
    // of a row stay
    TErgebnis<> _Arbeitsgaenge_Abgleichen(mv::db::MemoryDataSet& Ziel);
    // the booked sums of the operations from `KleinsteKostResNr` on
    TErgebnis<> _BDE_Zeiten_Holen(int KleinsteKostResNr);
    // empties the target and copies the booked sums through MAPPING_BDE
    TErgebnis<> _BDE_Zeiten_Uebernehmen(mv::db::MemoryDataSet& Ziel);
    // the running time records
    TErgebnis<> _AGBegonnen_Holen();
    // updates the row of the same operation, or adds one (rows are never
    // removed)
    TErgebnis<> _AGBegonnen_Uebernehmen(mv::db::MemoryDataSet& Ziel);
    // begun, in production and done of every row of the table
    TErgebnis<> _Status_Holen(mv::db::MemoryDataSet& Tabelle);

private:
    // updates or adds the rows of `Quelle` in `Ziel` by operation number
    TErgebnis<> abgleichen(const QString& Abschnitt, mv::db::MemoryDataSet& Quelle, mv::db::MemoryDataSet& Ziel,
                           bool OhneIstwerte);
    // one mapped field: where from, where to
    struct Zuordnung {
        const mv::db::Field* von;
        mv::db::Field* nach;
        bool ersteZeile;    // only the first line of the text
        bool arbeitsplan;   // the work centre goes to the work plan's as well
    };
    // the mapped fields of a section, looked up once for a whole table
    std::vector<Zuordnung> zuordnen(const QString& Abschnitt, mv::db::MemoryDataSet& Quelle,
                                    mv::db::MemoryDataSet& Ziel, bool OhneIstwerte) const;
    // copies the mapped fields of the current input row into the current
    // target row
    static void kopieren(const std::vector<Zuordnung>& Felder, mv::db::Field* Arbeitsplan);

    TIPlantafel_MV& m_ereignisse;
    const T_dataPlantafel& m_einstellungen;
};
