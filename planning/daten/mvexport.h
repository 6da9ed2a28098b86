#pragma once
// T_dataMVExport: collects the board's changed operations and the
// operations taken off it in its output tables and fires the writing
// events with them.
#include <QString>

#include "core/data/ergebnis.h"
#include "platform/db/memorydataset.h"

struct TIPlantafel_MV;

class T_dataMVExport {
public:
    explicit T_dataMVExport(TIPlantafel_MV& Ereignisse);

    mv::db::MemoryDataSet MemTbl_AGOutput;
    mv::db::MemoryDataSet MemTbl_Prt_AGGeloescht;

    // appends every row of the board's table marked GEAENDERT (emptied
    // first when asked)
    TErgebnis<> _Geaenderte_Sammeln(mv::db::MemoryDataSet& Tafel, bool ErstLeeren);
    // writes the collected rows back; nothing to write is done at once,
    // refused when no data interface is connected
    TErgebnis<> _Plandaten_Senden();
    void _Protokoll_Leeren();
    // a protocol row for the board's operation `KostResNr`; false when the
    // board has no such row
    bool _Protokoll_Eintragen(mv::db::MemoryDataSet& Tafel, int KostResNr, const QString& Anwender);
    TErgebnis<> _Protokoll_Senden();

private:
    TIPlantafel_MV& m_ereignisse;
};
