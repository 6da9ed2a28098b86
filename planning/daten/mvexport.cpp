/*
 * Gathers the board's changed operations and the operations taken off it in two in-memory tables,
 * then hands each table to the event that writes it. Both paths run in the same order: fill the
 * table, then send it. Sending does not empty a table, so rows stay until the caller asks for it
 * with ErstLeeren or _Protokoll_Leeren. The events belong to the object passed in by reference,
 * which must outlive this one.
 */
#include "planning/daten/mvexport.h"

#include "planning/daten/dataplantafel_mv.h"
#include "planning/daten/iplantafel_mv.h"

namespace {

const QString kKeineSchnittstelle = QStringLiteral("Für die Plantafel ist keine Datenschnittstelle verbunden.");

} // namespace

T_dataMVExport::T_dataMVExport(TIPlantafel_MV& Ereignisse) : m_ereignisse(Ereignisse)
{
    // These six names must match the list in _Geaenderte_Sammeln, which copies column by column
    // under the same name on both sides.
    MemTbl_AGOutput.addFieldDef(QStringLiteral("KOSTRESNR"), mv::db::FieldType::Integer);
    MemTbl_AGOutput.addFieldDef(QStringLiteral("STARTTERMIN"), mv::db::FieldType::DateTime);
    MemTbl_AGOutput.addFieldDef(QStringLiteral("RUESTZEIT"), mv::db::FieldType::Float);
    MemTbl_AGOutput.addFieldDef(QStringLiteral("FERTZEIT"), mv::db::FieldType::Float);
    MemTbl_AGOutput.addFieldDef(QStringLiteral("KOSTENSTNR"), mv::db::FieldType::Integer);
    MemTbl_AGOutput.addFieldDef(QStringLiteral("EINGEPLANT"), mv::db::FieldType::String, 20);
    MemTbl_AGOutput.createDataSet();
    T_dataPlantafel_MV::Felder_Protokoll(MemTbl_Prt_AGGeloescht);
}

// Walks the whole board table and leaves its cursor at the end; the GEAENDERT marks stay set.
// Without ErstLeeren the rows are added to those already collected, so several tables can go out
// together, but the same table collected twice yields its rows twice. After an error the rows
// posted so far remain.
TErgebnis<> T_dataMVExport::_Geaenderte_Sammeln(mv::db::MemoryDataSet& Tafel, bool ErstLeeren)
{
    if (ErstLeeren)
        MemTbl_AGOutput.emptyDataSet();
    try {
        for (Tafel.first(); !Tafel.eof(); Tafel.next()) {
            if (!Tafel.fieldByName(QStringLiteral("GEAENDERT")).asBoolean())
                continue;
            MemTbl_AGOutput.append();
            for (const char* f : {"KOSTRESNR", "STARTTERMIN", "RUESTZEIT", "FERTZEIT", "KOSTENSTNR", "EINGEPLANT"})
                MemTbl_AGOutput.fieldByName(QLatin1String(f)).setValue(Tafel.fieldByName(QLatin1String(f)).value());
            MemTbl_AGOutput.post();
        }
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Sammeln der geänderten Arbeitsgänge."), e);
    }
    return {};
}

TErgebnis<> T_dataMVExport::_Plandaten_Senden()
{
    // Tested before the event, so an empty table counts as success even with no interface
    // connected.
    if (MemTbl_AGOutput.recordCount() == 0)
        return {};
    if (!m_ereignisse.OnSetAGDaten)
        return TErgebnis<>::Abgelehnt(kKeineSchnittstelle);
    return m_ereignisse.OnSetAGDaten(MemTbl_AGOutput);
}

void T_dataMVExport::_Protokoll_Leeren()
{
    MemTbl_Prt_AGGeloescht.emptyDataSet();
}

// Copies the row out of the board's table, so it has to run while the operation is still there.
// Only the first match is logged, and the cursor then stays on it. False can also mean that an
// exception stopped the copying.
bool T_dataMVExport::_Protokoll_Eintragen(mv::db::MemoryDataSet& Tafel, int KostResNr, const QString& Anwender)
{
    try {
        for (Tafel.first(); !Tafel.eof(); Tafel.next()) {
            if (Tafel.fieldByName(QStringLiteral("KOSTRESNR")).asInteger() != KostResNr)
                continue;
            MemTbl_Prt_AGGeloescht.append();
            for (const char* f : {"TEILENUMMER", "TEILEID", "KOSTRESNR", "ARBGANG", "AUFTRAGNR", "AUFTRAGPOS", "TERMIN",
                                  "STARTTERMIN", "ERLEDIGT"})
                MemTbl_Prt_AGGeloescht.fieldByName(QLatin1String(f)).setValue(Tafel.fieldByName(QLatin1String(f)).value());
            // Copied apart from the loop because the column has a different name on each side.
            MemTbl_Prt_AGGeloescht.fieldByName(QStringLiteral("KOSTENSTELLE"))
                .setValue(Tafel.fieldByName(QStringLiteral("KOSTENSTNR")).value());
            MemTbl_Prt_AGGeloescht.fieldByName(QStringLiteral("ANWENDER")).setValue(Anwender);
            MemTbl_Prt_AGGeloescht.post();
            return true;
        }
    } catch (const std::exception&) {
        return false;
    }
    return false;
}

TErgebnis<> T_dataMVExport::_Protokoll_Senden()
{
    if (MemTbl_Prt_AGGeloescht.recordCount() == 0)
        return {};
    if (!m_ereignisse.OnProtokollAGGeloeschtMV)
        return TErgebnis<>::Abgelehnt(kKeineSchnittstelle);
    return m_ereignisse.OnProtokollAGGeloeschtMV(MemTbl_Prt_AGGeloescht);
}
