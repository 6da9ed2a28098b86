#pragma once
// TIPlantafel_MV: the events through which the planning board and its
// dialogs exchange data with the database; the board holds no database
// components. The start dialog connects them (the data module
// T_dataPlantafel_MV answers seven, the dialog the permission and status
// events); a caller tests that an event is connected before it fires it.
// The reading and writing events answer with the data module's result.
#include <QDateTime>
#include <QString>
#include <functional>

#include "core/data/ergebnis.h"

namespace mv::db {
class MemoryDataSet;
}

struct TIPlantafel_MV {
    std::function<TErgebnis<>(const QDateTime& pdErledigtDatum, bool pbGeplant,
                              mv::db::MemoryDataSet& poInputAGMemTable)>
        OnGetArbeitsgaenge;
    std::function<TErgebnis<>(mv::db::MemoryDataSet& poInputMemTable)> OnGetAGBegonnen;
    std::function<TErgebnis<>(mv::db::MemoryDataSet& poInputMemTable)> OnGet_Status_Begonnen_InFertigung_AG;
    std::function<TErgebnis<>(mv::db::MemoryDataSet& poOutputMemTable)> OnSetAGDaten;
    std::function<TErgebnis<>(int piKleinsteKostResNr, mv::db::MemoryDataSet& poInputBDEMemTable)> OnGetBDEZeiten;
    std::function<void(int piAuftragNr, int piAuftragPos)> OnGetAuftragMV;
    std::function<TErgebnis<>(mv::db::MemoryDataSet& poProtokollMemTable)> OnProtokollAGGeloeschtMV;
    std::function<void(bool pbBearbeitungsModus)> OnReleasePlanungRecht;
    std::function<void(const QString& pcStatusText, bool pbNurPlantafelStart, bool pbDisableProgressDisplay)>
        OnStatusMeldungMV;
};
