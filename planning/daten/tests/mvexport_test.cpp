// The board's export: the changed rows collected and written back through
// the connected event (nothing to write fires nothing), and the protocol
// of operations taken off the board.
#include <gtest/gtest.h>

#include "planning/daten/dataplantafel_mv.h"
#include "planning/daten/iplantafel_mv.h"
#include "planning/daten/mvexport.h"
#include "planning/daten/tests/planungtest.h"

namespace {

using mv::testing::PlanungTest;

// The tests collect changed or removed operations from a board table into the export module and
// send them through event handlers to the data module, which writes to the database. SetUp gives
// the board the editing right, stores four operations, connects the handlers and fills m_tafel
// with a state that differs from the stored one. Collecting and sending are separate steps:
// sending hands over what was collected before. The handler for the plan data also counts its
// calls, so a test can see whether anything was sent.
class MVExport : public PlanungTest {
protected:
    void SetUp() override
    {
        PlanungTest::SetUp();
        // this board holds the editing right
        exec(QStringLiteral("update MODULE_RECHTE set STATUS_BEARBEITUNG = 'J', MITARBEITER = 'TESTER', IP_ADRESSE = "
                            "'10.0.0.1' where MODUL_NAME = 'PLANTAFEL'"));
        // Name and address repeat the values just stored in MODULE_RECHTE, so the data module acts
        // as the holder of the right.
        m_daten.Bearbeiter_Setzen(QStringLiteral("TESTER"), QStringLiteral("10.0.0.1"));
        kostenstelle(20, "Laser", 8, 1, 0);
        kostenstelle(30, "Saege", 8, 1, 0);
        position(1, QDate(2027, 3, 12), 1, "HAUPT");
        // All four are stored at work centre 20, so a 30 found in KOSTRES later can only come from
        // the export.
        for (int nr : {11, 12, 13, 14})
            arbeitsgang(nr, 1, nr, 20, 30);
        // Counts calls, not rows: three changed operations sent together raise m_gesendet by 1.
        m_ereignisse.OnSetAGDaten = [this](mv::db::MemoryDataSet& t) {
            ++m_gesendet;
            return m_daten._Set_AGDaten(t);
        };
        m_ereignisse.OnProtokollAGGeloeschtMV = [this](mv::db::MemoryDataSet& t) {
            return m_daten._Protokoll_AG_Geloescht(t);
        };
        // the board: all four operations, the first three moved to work
        // centre 30 and planned
        T_dataPlantafel_MV::Felder_Arbeitsgaenge(m_tafel);
        // The extra field marks the rows to export. It isn't among the standard operation fields,
        // so the table is closed, extended and created anew before rows go in.
        m_tafel.close();
        m_tafel.addFieldDef(QStringLiteral("GEAENDERT"), mv::db::FieldType::Boolean);
        m_tafel.createDataSet();
        for (int nr : {11, 12, 13, 14}) {
            m_tafel.append();
            m_tafel.fieldByName(QStringLiteral("KOSTRESNR")).setValue(nr);
            m_tafel.fieldByName(QStringLiteral("TEILENUMMER")).setValue(QStringLiteral("HAUPT"));
            // The operation number serves as the minute, 8:11 to 8:14, so a start written to the
            // wrong operation would show.
            m_tafel.fieldByName(QStringLiteral("STARTTERMIN")).setValue(QDateTime(QDate(2027, 3, 8), QTime(8, nr)));
            m_tafel.fieldByName(QStringLiteral("KOSTENSTNR")).setValue(nr < 14 ? 30 : 20);
            m_tafel.fieldByName(QStringLiteral("EINGEPLANT")).setValue(nr < 14 ? QStringLiteral("J") : QStringLiteral("N"));
            m_tafel.fieldByName(QStringLiteral("GEAENDERT")).setValue(nr < 14);
            m_tafel.post();
        }
    }
    T_dataPlantafel_MV m_daten;
    TIPlantafel_MV m_ereignisse;
    mv::db::MemoryDataSet m_tafel;
    int m_gesendet = 0;
};

TEST_F(MVExport, ChangedRowsWrittenBack)
{
    T_dataMVExport exportModul(m_ereignisse);
    // nothing collected: done without writing
    ASSERT_TRUE(exportModul._Plandaten_Senden());
    EXPECT_EQ(m_gesendet, 0);

    ASSERT_TRUE(exportModul._Geaenderte_Sammeln(m_tafel, true));
    // Operation 14 is on the board too, but its GEAENDERT is false, so it is left out.
    EXPECT_EQ(exportModul.MemTbl_AGOutput.recordCount(), 3);
    ASSERT_TRUE(exportModul._Plandaten_Senden());
    EXPECT_EQ(m_gesendet, 1);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KOSTRES where KOSTST = 30 and EINGEPLANT = 'J'")), 3);
    EXPECT_EQ(scalar(QStringLiteral("select STARTTERMIN from KOSTRES where NUMMER = 12")).toDateTime(),
              QDateTime(QDate(2027, 3, 8), QTime(8, 12)));

    // With no handler connected, collecting still works because it needs only the table. Sending
    // has rows but no receiver and must report a refusal instead of success.
    TIPlantafel_MV ohne;
    T_dataMVExport ohneSchnittstelle(ohne);
    ASSERT_TRUE(ohneSchnittstelle._Geaenderte_Sammeln(m_tafel, true));
    EXPECT_EQ(ohneSchnittstelle._Plandaten_Senden().art(), TErgebnisBasis::Abgelehnt);
}

TEST_F(MVExport, RemovedOperationsProtocolled)
{
    T_dataMVExport exportModul(m_ereignisse);
    EXPECT_TRUE(exportModul._Protokoll_Eintragen(m_tafel, 12, QStringLiteral("TESTER")));
    // There is no row 99 on the board, so nothing is entered and the protocol sent below holds
    // operation 12 alone.
    EXPECT_FALSE(exportModul._Protokoll_Eintragen(m_tafel, 99, QStringLiteral("TESTER")));
    ASSERT_TRUE(exportModul._Protokoll_Senden());
    // The work centre is the board's 30, although KOSTRES still has 20 for this operation: the
    // entry is taken from the board row, not read from the database.
    EXPECT_EQ(scalar(QStringLiteral("select KOSTRESNR || '/' || KOSTENSTELLE || '/' || ANWENDER || '/' || QUELLE from "
                                    "PLANTAFEL_PROTOKOLL"))
                  .toString(),
              QStringLiteral("12/30/TESTER/PLANTAFEL"));
    exportModul._Protokoll_Leeren();
    EXPECT_EQ(exportModul.MemTbl_Prt_AGGeloescht.recordCount(), 0);
}

} // namespace
