// The board's import: the operations fetched through the connected event
// from the data module, split into planned ("J" exactly) and unplanned
// ones with the first line of the part's description, and updated in place
// with the booked times kept; a mapping without a source field refused.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "planning/daten/dataplantafel.h"
#include "planning/daten/dataplantafel_mv.h"
#include "planning/daten/iplantafel_mv.h"
#include "planning/daten/mvimport.h"
#include "planning/daten/tests/planungtest.h"
#include "schema/testing/testdatabase.h"

namespace {

using mv::testing::PlanungTest;

// The tests follow operations, booked sums and running times from the database to the board. Each
// fetch calls a connected handler, which lets the data module fill an input table; a second call
// then carries that table over to the board through the field mapping. The fetch must therefore
// come before the matching transfer. SetUp writes the mapping and the settings file that names it,
// and each test builds its settings from that file before it creates the import.
class MVImport : public PlanungTest {
protected:
    void SetUp() override
    {
        PlanungTest::SetUp();
        kostenstelle(20, "Laser", 8, 1, 0);
        position(1, QDate(2027, 3, 12), 1, "HAUPT");
        // Puts a line break into the description, so the board must show "Halter" without the
        // second line.
        exec(QStringLiteral("update ARTIKEL set ARTIKELBEZ = 'Halter' || ascii_char(13) || ascii_char(10) || 'verzinkt' "
                            "where ARTIKELNR = 'HAUPT'"));
        arbeitsgang(11, 1, 10, 20, 30);
        arbeitsgang(12, 1, 20, 20, 30);
        // The two operations differ in the case of this letter: 11 with a capital J counts as
        // planned, 12 with a small j doesn't.
        exec(QStringLiteral("update KOSTRES set EINGEPLANT = 'J' where NUMMER = 11"));
        exec(QStringLiteral("update KOSTRES set EINGEPLANT = 'j' where NUMMER = 12"));
        const QString ordner = mv::testing::ownTestDir();
        QDir().mkpath(ordner);
        m_mapping = ordner + QStringLiteral("/mapping.ini");
        m_ini = ordner + QStringLiteral("/Plantafel.ini");
        // Each entry names the board field on the left and the fetched field on the right. Fields
        // without an entry aren't carried over, which the test of the booked sums relies on.
        schreiben(m_mapping, "[MAPPING_ARBEITSGANG]\r\nKOSTRESNR=KOSTRESNR\r\nEingeplant=EINGEPLANT\r\n"
                             "KOSTENSTNR=KOSTENSTNR\r\nTEILEBEZEICHNUNG=TEILEBEZEICHNUNG\r\nISTFERTZEIT=ISTFERTZEIT\r\n"
                             "STARTTERMIN=STARTTERMIN\r\n"
                             "[MAPPING_BDE]\r\nKOSTRESNR=KOSTRESNR\r\nSUMME_FERTIGZEIT=SUMME_FERTIGZEIT\r\n"
                             "[MAPPING_AG_BEGONNEN]\r\nKOSTRESNR=KOSTRESNR\r\nSTARTZEIT=STARTZEIT\r\n"
                             "ISTKOSTENSTNR=ISTKOSTENSTNR\r\n");
        schreiben(m_ini, QStringLiteral("[MAPPING]\r\nMappingDatei=%1\r\n").arg(m_mapping).toLatin1());
        // The handlers pass the calls on to m_daten and return its result, so the import is tested
        // with real queries and not with made-up rows.
        m_ereignisse.OnGetArbeitsgaenge = [this](const QDateTime& seit, bool geplant, mv::db::MemoryDataSet& t) {
            return m_daten._Get_Arbeitsgaenge(seit, geplant, t);
        };
        m_ereignisse.OnGetBDEZeiten = [this](int ab, mv::db::MemoryDataSet& t) { return m_daten._Get_BDEZeiten(ab, t); };
        m_ereignisse.OnGetAGBegonnen = [this](mv::db::MemoryDataSet& t) { return m_daten._Get_AGBegonnen(t); };
        m_ereignisse.OnGet_Status_Begonnen_InFertigung_AG = [this](mv::db::MemoryDataSet& t) {
            return m_daten._Get_Status_Begonnen_InFertigung_AG(t);
        };
    }
    // Returns void because it uses ASSERT; a failed open ends this function but not the calling
    // test. Opening with WriteOnly empties an existing file, so a second call replaces the earlier
    // content. The file is closed when f goes out of scope.
    static void schreiben(const QString& pfad, const QByteArray& text)
    {
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    // a table of the board: the operation fields and the work centre of the
    // work plan
    static void tafel(mv::db::MemoryDataSet& t)
    {
        // The operation fields come from the data module, so board and fetched table share their
        // names. The table is then closed to take one more field and created again.
        T_dataPlantafel_MV::Felder_Arbeitsgaenge(t);
        t.close();
        t.addFieldDef(QStringLiteral("KOSTENSTNR_ARBEITSPLAN"), mv::db::FieldType::Integer);
        t.createDataSet();
    }
    QString m_mapping, m_ini;
    T_dataPlantafel_MV m_daten;
    TIPlantafel_MV m_ereignisse;
};

TEST_F(MVImport, SplitAndUpdatedThroughTheMapping)
{
    const T_dataPlantafel einstellungen(m_ini);
    T_dataMVImport import(m_ereignisse, einstellungen);
    ASSERT_TRUE(import._Arbeitsgaenge_Holen(false));
    ASSERT_EQ(import.MemTbl_AGInput.recordCount(), 2);

    mv::db::MemoryDataSet geplant, ungeplant;
    tafel(geplant);
    tafel(ungeplant);
    // Each operation lands in exactly one of the two tables: 11 in the first, 12 in the second.
    ASSERT_TRUE(import._Arbeitsgaenge_Aufteilen(geplant, ungeplant));
    ASSERT_EQ(geplant.recordCount(), 1);
    ASSERT_EQ(ungeplant.recordCount(), 1);
    geplant.first();
    EXPECT_EQ(geplant.fieldByName(QStringLiteral("KOSTRESNR")).asInteger(), 11);
    EXPECT_EQ(geplant.fieldByName(QStringLiteral("TEILEBEZEICHNUNG")).asString(), QStringLiteral("Halter"));
    // The mapping has no entry for this field, so the split itself fills it with the work centre
    // of the operation.
    EXPECT_EQ(geplant.fieldByName(QStringLiteral("KOSTENSTNR_ARBEITSPLAN")).asInteger(), 20);
    ungeplant.first();
    EXPECT_EQ(ungeplant.fieldByName(QStringLiteral("KOSTRESNR")).asInteger(), 12);

    // an update keeps the booked time of the row and moves the start
    geplant.edit();
    // Nothing is booked for operation 11 in the database, and ISTFERTZEIT is in the mapping. An
    // update that copied every mapped field would therefore overwrite the 18.
    geplant.fieldByName(QStringLiteral("ISTFERTZEIT")).setValue(18.0);
    geplant.post();
    exec(QStringLiteral("update KOSTRES set STARTTERMIN = '2027-03-09 10:46' where NUMMER = 11"));
    ASSERT_TRUE(import._Arbeitsgaenge_Holen(true));
    ASSERT_TRUE(import._Arbeitsgaenge_Abgleichen(geplant));
    // The existing row is found and changed, not added again. Operation 12 must not appear either:
    // the transfer adds operations the board lacks, so this fetch may not bring it.
    ASSERT_EQ(geplant.recordCount(), 1);
    geplant.first();
    EXPECT_EQ(geplant.fieldByName(QStringLiteral("ISTFERTZEIT")).asDouble(), 18);
    EXPECT_EQ(geplant.fieldByName(QStringLiteral("STARTTERMIN")).asDateTime(),
              QDateTime(QDate(2027, 3, 9), QTime(10, 46)));
}

// Booked sums replace the board's; running times update or add rows and
// never remove one; the states come from the connected event.
TEST_F(MVImport, BookedSumsRunningTimesAndStates)
{
    const T_dataPlantafel einstellungen(m_ini);
    T_dataMVImport import(m_ereignisse, einstellungen);
    // Time and quantity are both booked, but the mapping names only the time. The sum of 78
    // arrives, while the quantity stays null despite the 5.
    exec(QStringLiteral("insert into ZEIT (ZEITNR, KOSTRESNR, FERTIGZEIT, MENGE) values (1, 11, 78, 5)"));
    mv::db::MemoryDataSet summen;
    T_dataPlantafel_MV::Felder_BDEZeiten(summen);
    ASSERT_TRUE(import._BDE_Zeiten_Holen(11));
    ASSERT_TRUE(import._BDE_Zeiten_Uebernehmen(summen));
    ASSERT_EQ(summen.recordCount(), 1);
    EXPECT_EQ(summen.fieldByName(QStringLiteral("SUMME_FERTIGZEIT")).asDouble(), 78);
    // mapped fields only
    EXPECT_TRUE(summen.fieldByName(QStringLiteral("SUMME_FERTIGMENGE")).isNull());

    mv::db::MemoryDataSet laufend;
    T_dataPlantafel_MV::Felder_AGBegonnen(laufend);
    // Operation 99 has no running time in the database. Its row stands for one that the fetch
    // doesn't return and that must survive the transfer.
    laufend.append();
    laufend.fieldByName(QStringLiteral("KOSTRESNR")).setValue(99);
    laufend.post();
    exec(QStringLiteral("insert into KOSTZEIT (NUMMER, KOSTNR, KOSTRESNUMMER, STARTZEIT) values (1, 20, 12, "
                        "'2027-03-08 07:00')"));
    ASSERT_TRUE(import._AGBegonnen_Holen());
    ASSERT_TRUE(import._AGBegonnen_Uebernehmen(laufend));
    // The row of 99 is kept and 12 is added behind it, which is why last() finds the new one.
    EXPECT_EQ(laufend.recordCount(), 2);
    laufend.last();
    EXPECT_EQ(laufend.fieldByName(QStringLiteral("KOSTRESNR")).asInteger(), 12);
    EXPECT_EQ(laufend.fieldByName(QStringLiteral("ISTKOSTENSTNR")).asInteger(), 20);

    mv::db::MemoryDataSet board;
    tafel(board);
    ASSERT_TRUE(import._Arbeitsgaenge_Holen(false));
    // The board is empty, so the transfer adds both operations. This has to happen before the
    // states are fetched, as they are set on existing rows.
    ASSERT_TRUE(import._Arbeitsgaenge_Abgleichen(board));
    ASSERT_TRUE(import._Status_Holen(board));
    QStringList stati;
    // Each text joins BEGONNEN and IN_FERTIGUNG. "NJ" is operation 12, whose time is still
    // running; "JN" is 11, which has booked time but no running one.
    for (board.first(); !board.eof(); board.next())
        stati << board.fieldByName(QStringLiteral("BEGONNEN")).asString()
                     + board.fieldByName(QStringLiteral("IN_FERTIGUNG")).asString();
    // board order: operation 12 (running) before 11 (time booked)
    EXPECT_EQ(stati, (QStringList{QStringLiteral("NJ"), QStringLiteral("JN")}));
}

TEST_F(MVImport, RefusedWithoutInterfaceOrWithAnEmptyMapping)
{
    const T_dataPlantafel einstellungen(m_ini);
    TIPlantafel_MV ohne;
    // The settings are valid here, so the three refusals can only come from the handlers that
    // aren't connected.
    T_dataMVImport leer(ohne, einstellungen);
    EXPECT_EQ(leer._Arbeitsgaenge_Holen(false).art(), TErgebnisBasis::Abgelehnt);
    EXPECT_EQ(leer._BDE_Zeiten_Holen(1).art(), TErgebnisBasis::Abgelehnt);
    EXPECT_EQ(leer._AGBegonnen_Holen().art(), TErgebnisBasis::Abgelehnt);

    // KOSTBEZ has no fetched field on its right side. The entry for KOSTRESNR before it is
    // complete, so the transfer meets a usable entry first.
    schreiben(m_mapping, "[MAPPING_ARBEITSGANG]\r\nKOSTRESNR=KOSTRESNR\r\nKOSTBEZ=\r\n");
    // New settings are built after the file was rewritten, so that the import works with the
    // changed mapping.
    const T_dataPlantafel luecke(m_ini);
    T_dataMVImport import(m_ereignisse, luecke);
    // Fetching doesn't depend on the faulty entry and succeeds; the refusal comes with the
    // transfer.
    ASSERT_TRUE(import._Arbeitsgaenge_Holen(false));
    mv::db::MemoryDataSet ziel;
    tafel(ziel);
    const TErgebnis<> r = import._Arbeitsgaenge_Abgleichen(ziel);
    EXPECT_EQ(r.Meldung(), QStringLiteral("Feld existiert nicht."));
    // The refused transfer must leave the board as it was, without a half-filled row for the
    // operations already fetched.
    EXPECT_EQ(ziel.recordCount(), 0);
}

} // namespace
