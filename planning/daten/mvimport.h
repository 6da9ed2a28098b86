#pragma once
// T_dataMVImport: fires the board's reading events into its own input
// tables and copies their rows into the board's tables through the field
// mappings of the mapping file (a mapped field is copied through its text).
#include <QString>
#include <memory>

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

private:
    // copies the mapped fields of the current input row into the current
    // target row
    void kopieren(const QString& Abschnitt, const QStringList& Schluessel, mv::db::MemoryDataSet& Quelle,
                  mv::db::MemoryDataSet& Ziel, bool OhneIstwerte);

    TIPlantafel_MV& m_ereignisse;
    const T_dataPlantafel& m_einstellungen;
};
