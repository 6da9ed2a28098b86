// The nesting jobs' data module against a real database: creating a job,
// reading its LST file into parts and sheet demand with the allocation to
// the positions, the shares, the programming work centre and deleting a job.
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/data/testing/dataglobaltest.h"
#include "core/globals.h"
#include "interfaces/tops/daten/datatopsauftrag.h"

namespace {

// one block of an LST file with part records in the short layout
// (number, GEO file, quantity per sheet, programme, time, area)
QByteArray block(const char* hauptprogramm, int tafeln, const QList<QByteArray>& teile,
                 const char* mass = "2500.0,1250.0,3.0")
{
    QByteArray t = "BEGIN_EINRICHTEPLAN_INFO\r\n";
    t += QByteArray("DA,TC3030,2,3,4,5,") + hauptprogramm + ",8,9,10," + QByteArray::number(tafeln) +
         ",12,13,ST0300,15,2.5\r\nC\r\n";
    t += "BEGIN_SHEET_TECH\r\nDA,1," + QByteArray(mass) + "\r\nC\r\nBEGIN_PARTS_IN_PROGRAM\r\n";
    for (const QByteArray& teil : teile)
        t += teil;
    return t + "ENDE_PARTS_IN_PROGRAM\r\n";
}

QByteArray teil(const char* hp, const char* nr, const char* menge, const char* programm, const char* zeit,
                const char* flaeche)
{
    return QByteArray("DA,") + hp + ",3," + nr + ",5," + nr + ".geo," + menge + "," + programm + "," + zeit + "," +
           flaeche + ",11,12,Blech,40,30\r\nC\r\n";
}

class TopsAuftragTest : public mv::testing::DataGlobalFixture {
protected:
    TopsAuftragTest() : DataGlobalFixture(QStringLiteral("MEIER")) {}

    void SetUp() override
    {
        DataGlobalFixture::SetUp();
        dm = std::make_unique<T_dataTopsAuftrag>();
    }
    void TearDown() override
    {
        dm.reset();
        DataGlobalFixture::TearDown();
    }

    int jobMitDatei(const QByteArray& inhalt)
    {
        const TErgebnis<int> job = dm->__TopsAuftrag_Erzeugen();
        EXPECT_TRUE(job) << job.Meldung().toStdString();
        datei = dir.filePath(QStringLiteral("job.lst"));
        schreiben(inhalt);
        exec(QStringLiteral("update TOPSAUFKOPF set LSTFILE = '%1' where AUFTRAGNR = %2").arg(datei).arg(job.wert()));
        return job.wert();
    }
    void schreiben(const QByteArray& inhalt)
    {
        QFile f(datei);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(inhalt);
    }
    void position(int job, int nummer, const char* teileNr, const char* programm, double menge,
                  const char* ende = "2026-12-20 12:00:00", const char* teileId = "77", int gruppe = 1)
    {
        exec(QStringLiteral("insert into TOPSAUFPOS (NUMMER, TOPS_AUFTRAGNR, TOPS_AUFPOS, TEILENR, LASERPROGRAMM, "
                            "TEILEMENGE, ENDETERMIN, TEILEID, GRUPPE) values (%1, %2, %1, '%3', '%4', %5, %6, '%7', %8)")
                 .arg(nummer)
                 .arg(job)
                 .arg(QLatin1String(teileNr), QLatin1String(programm))
                 .arg(menge)
                 .arg(ende ? QStringLiteral("'%1'").arg(QLatin1String(ende)) : QStringLiteral("null"),
                      QLatin1String(teileId))
                 .arg(gruppe));
    }
    double feld(const QString& sql) { return scalar(sql).toDouble(); }

    std::unique_ptr<T_dataTopsAuftrag> dm;
    QTemporaryDir dir;
    QString datei;
};

} // namespace

TEST_F(TopsAuftragTest, AJobTakesTheNextCustomerOrderNumber)
{
    const int vorher = scalar(QStringLiteral("select gen_id(GEN_AUFSTAMM, 0) from RDB$DATABASE")).toInt();
    const TErgebnis<int> job = dm->__TopsAuftrag_Erzeugen();
    ASSERT_TRUE(job);
    EXPECT_EQ(job.wert(), vorher + 1);
    EXPECT_EQ(scalar(QStringLiteral("select gen_id(GEN_AUFSTAMM, 0) from RDB$DATABASE")).toInt(), vorher + 1)
        << "the next customer order follows the job";
    EXPECT_EQ(scalar(QStringLiteral("select PROGRAMMIERT || BENUTZER from TOPSAUFKOPF where AUFTRAGNR = %1")
                         .arg(job.wert()))
                  .toString(),
              QStringLiteral("NMEIER"));
    EXPECT_GT(dm->_TopsMatSumme_NextNummer(), 0);
}

TEST_F(TopsAuftragTest, TheLstFileBecomesPartsAndSheetsAllocatedToThePositions)
{
    // programme P: part T1, 10 per sheet; programme Q: a part no position takes
    const int job = jobMitDatei(block("HP1", 1, {teil("HP1", "T1", "10", "P", "10", "5"), teil("HP1", "T9", "10", "Q", "10", "5")}) +
                                "C\r\n" + block("HP2", 2, {teil("HP2", "@REST", "1", "R", "1", "1")}, "1000,500,2"));
    position(job, 1, "T1", "P", 6, "2026-12-20 12:00:00");
    position(job, 2, "T1", "P", 4, nullptr); // no due date: not the earliest
    exec(QStringLiteral("insert into MATSTAMM (MATERIALNR, TRUMPF_MATERIALIDENTNR, FORMATX, FORMATY, FORMATZ, GRUPPE, "
                        "MATBEZEICH) values (501, 'ST0300', 1250, 2500, 3, 2, 'Blech S235 andere Gruppe')"));
    exec(QStringLiteral("insert into MATSTAMM (MATERIALNR, TRUMPF_MATERIALIDENTNR, FORMATX, FORMATY, FORMATZ, GRUPPE, "
                        "MATBEZEICH) values (502, 'ST0300', 1250, 2500, 3, 1, 'Blech S235')"));
    exec(QStringLiteral("insert into KOSTENST (KOSTENSTNR, KOSTBEZ, TOPS_AUTOM_ERLEDIGT) values (100, 'Programmierung', 'J')"));
    exec(QStringLiteral("insert into KOSTENST (KOSTENSTNR, KOSTBEZ) values (200, 'Laser')"));
    exec(QStringLiteral("insert into KOSTRES (NUMMER, TEILEID, KOSTST, ERLEDIGT) values (1, 77, 100, 'N')"));
    exec(QStringLiteral("insert into KOSTRES (NUMMER, TEILEID, KOSTST, ERLEDIGT) values (2, 77, 200, 'N')"));

    const TErgebnis<tops::TLstDatei> r = dm->_LST_Einlesen(job);
    ASSERT_TRUE(r) << r.Meldung().toStdString() << r.Detail().toStdString();

    // parts: "@" skipped, quantity per sheet × sheets, allocated 6 + 4
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from TOPSTEILE where TOPS_AUFTRAGNR = %1").arg(job)).toInt(), 2);
    EXPECT_EQ(scalar(QStringLiteral("select TOPS_AUFPOS || '/' || TEILEID || '/' || GEOFILE from TOPSTEILE where TEILENR = 'T1'"))
                  .toString(),
              QStringLiteral("2/77/T1.GEO"));
    EXPECT_EQ(feld(QStringLiteral("select ZUGETEILT from TOPSAUFPOS where NUMMER = 1")), 6);
    EXPECT_EQ(feld(QStringLiteral("select ZUGETEILT from TOPSAUFPOS where NUMMER = 2")), 4);
    EXPECT_EQ(scalar(QStringLiteral("select TEILEMASS from TOPSAUFPOS where NUMMER = 1")).toString(), QStringLiteral("40x30"));
    EXPECT_EQ(scalar(QStringLiteral("select coalesce(TOPS_AUFPOS, 0) from TOPSTEILE where TEILENR = 'T9'")).toInt(), 0);

    // sheets: the group's material with X and Y swapped; the earliest dated position's due date
    EXPECT_EQ(scalar(QStringLiteral("select MATERIALNR || ' ' || MATBEZEICH from TOPSMATPOS where TRUMPF_HAUPTPROGRAMM = 'HP1'"))
                  .toString(),
              QStringLiteral("502 Blech S235"));
    EXPECT_EQ(scalar(QStringLiteral("select TERMIN from TOPSMATPOS where TRUMPF_HAUPTPROGRAMM = 'HP1'")).toDateTime(),
              QDateTime(QDate(2026, 12, 20), QTime(12, 0)));
    EXPECT_TRUE(scalar(QStringLiteral("select MATERIALNR from TOPSMATPOS where TRUMPF_HAUPTPROGRAMM = 'HP2'")).isNull())
        << "no material fits 1000 x 500 x 2";

    // head: machine, programmed, run time 2.5 × 1 + 2.5 × 2
    EXPECT_EQ(scalar(QStringLiteral("select MASCHINE || PROGRAMMIERT from TOPSAUFKOPF where AUFTRAGNR = %1").arg(job))
                  .toString(),
              QStringLiteral("TC3030J"));
    EXPECT_DOUBLE_EQ(feld(QStringLiteral("select GESAMTLAUFZEIT from TOPSAUFKOPF where AUFTRAGNR = %1").arg(job)), 7.5);

    // shares: P and Q 100 minutes each of 200; positions 6 and 4 of P's 10 → 30 and 20
    EXPECT_DOUBLE_EQ(feld(QStringLiteral("select ZEITANTEIL from TOPSAUFPOS where NUMMER = 1")), 30);
    EXPECT_DOUBLE_EQ(feld(QStringLiteral("select ZEITANTEIL from TOPSAUFPOS where NUMMER = 2")), 20);
    EXPECT_DOUBLE_EQ(feld(QStringLiteral("select MATERIALANTEIL from TOPSAUFPOS where NUMMER = 1")), 30);

    // the programming work centre is done, the laser not
    EXPECT_EQ(scalar(QStringLiteral("select ERLEDIGT from KOSTRES where NUMMER = 1")).toString(), QStringLiteral("J"));
    EXPECT_EQ(scalar(QStringLiteral("select ERLEDIGT from KOSTRES where NUMMER = 2")).toString(), QStringLiteral("N"));

    // read again with 12 per sheet: same rows anew; the first position takes the two left over
    schreiben(block("HP1", 1, {teil("HP1", "T1", "12", "P", "8.333333333333334", "5"), teil("HP1", "T9", "10", "Q", "10", "5")}));
    ASSERT_TRUE(dm->_LST_Einlesen(job));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from TOPSTEILE where TOPS_AUFTRAGNR = %1").arg(job)).toInt(), 2);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from TOPSMATPOS where TOPS_AUFTRAGNR = %1").arg(job)).toInt(), 1);
    EXPECT_NEAR(feld(QStringLiteral("select ZEITANTEIL from TOPSAUFPOS where NUMMER = 1")), 25 + 8.33, 0.01);
    EXPECT_NEAR(feld(QStringLiteral("select ZEITANTEIL from TOPSAUFPOS where NUMMER = 2")), 16.67, 0.01);
    EXPECT_EQ(feld(QStringLiteral("select ZUGETEILT from TOPSAUFPOS where NUMMER = 2")), 4);
}

TEST_F(TopsAuftragTest, TheTarvWayAllocatesByProgrammeAndSkipsFullPositions)
{
    _dataGlobal->TOPSAUFTRAG_VERFAHREN = QStringLiteral("Tarv");
    const int job = jobMitDatei(block("HP1", 1, {teil("HP1", "A", "6", "P", "1", "1"), teil("HP1", "B", "6", "P", "1", "1")}));
    position(job, 1, "X", "P", 6);
    position(job, 2, "Y", "P", 10);
    ASSERT_TRUE(dm->_LST_Einlesen(job));
    _dataGlobal->TOPSAUFTRAG_VERFAHREN.clear();
    EXPECT_EQ(feld(QStringLiteral("select ZUGETEILT from TOPSAUFPOS where NUMMER = 1")), 6);
    EXPECT_EQ(feld(QStringLiteral("select ZUGETEILT from TOPSAUFPOS where NUMMER = 2")), 6);
    EXPECT_EQ(scalar(QStringLiteral("select TOPS_AUFPOS from TOPSTEILE where TEILENR = 'A'")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("select TOPS_AUFPOS from TOPSTEILE where TEILENR = 'B'")).toInt(), 2);
}

TEST_F(TopsAuftragTest, AFileThatCannotBeReadKeepsTheRowsOfTheLastRead)
{
    const int job = jobMitDatei(block("HP1", 3, {teil("HP1", "T1", "4", "P", "1", "1")}));
    ASSERT_TRUE(dm->_LST_Einlesen(job));
    EXPECT_EQ(feld(QStringLiteral("select MENGE from TOPSTEILE where TOPS_AUFTRAGNR = %1").arg(job)), 12);

    schreiben(block("HP1", 3, {teil("HP1", "T2", "4", "P", "vier", "1")}));
    const TErgebnis<tops::TLstDatei> r = dm->_LST_Einlesen(job);
    EXPECT_FALSE(r);
    EXPECT_EQ(r.Detail(), QStringLiteral("'vier' ist kein gültiger Gleitkommawert."));
    EXPECT_EQ(scalar(QStringLiteral("select TEILENR from TOPSTEILE where TOPS_AUFTRAGNR = %1").arg(job)).toString(),
              QStringLiteral("T1"));

    EXPECT_EQ(dm->_LST_Einlesen(job + 1000).Meldung(), QStringLiteral("Tops-Auftrag %1 existiert nicht.").arg(job + 1000));
    exec(QStringLiteral("update TOPSAUFKOPF set LSTFILE = null where AUFTRAGNR = %1").arg(job));
    EXPECT_EQ(dm->_LST_Einlesen(job).Meldung(), QStringLiteral("Bitte wählen Sie ein LST-File."));
}

TEST_F(TopsAuftragTest, DeletingAJobReleasesItsOperationsAndLeavesOtherJobs)
{
    const int job = dm->__TopsAuftrag_Erzeugen().wert();
    const int anderer = dm->__TopsAuftrag_Erzeugen().wert();
    exec(QStringLiteral("insert into KOSTRES (NUMMER, TEILEID, KOSTST, ERLEDIGT, TOPSAUFTRAG) values (1, 77, 200, 'J', %1)").arg(job));
    exec(QStringLiteral("insert into KOSTRES (NUMMER, TEILEID, KOSTST, ERLEDIGT, TOPSAUFTRAG) values (2, 78, 200, 'J', %1)").arg(anderer));
    for (const int j : {job, anderer}) {
        exec(QStringLiteral("insert into TOPSAUFPOS (NUMMER, TOPS_AUFTRAGNR, TOPS_AUFPOS, KOSTRESNUMMER) values (%1, %1, 1, %2)")
                 .arg(j)
                 .arg(j == job ? 1 : 2));
        exec(QStringLiteral("insert into TOPSTEILE (NUMMER, TOPS_AUFTRAGNR) values (%1, %1)").arg(j));
        exec(QStringLiteral("insert into TOPSMATPOS (NUMMER, TOPS_AUFTRAGNR) values (%1, %1)").arg(j));
        exec(QStringLiteral("insert into TOPSMATSUMME (NUMMER, TOPS_AUFTRAGNR) values (%1, %1)").arg(j));
    }
    exec(QStringLiteral("execute procedure TOPSAUFTRAG_LOESCHEN(%1)").arg(job));
    for (const char* t : {"TOPSAUFPOS", "TOPSTEILE", "TOPSMATPOS", "TOPSMATSUMME"}) {
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from %1 where TOPS_AUFTRAGNR = %2").arg(QLatin1String(t)).arg(job)).toInt(), 0) << t;
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from %1 where TOPS_AUFTRAGNR = %2").arg(QLatin1String(t)).arg(anderer)).toInt(), 1) << t;
    }
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from TOPSAUFKOPF where AUFTRAGNR = %1").arg(job)).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("select ERLEDIGT || TOPSAUFTRAG from KOSTRES where NUMMER = 1")).toString(), QStringLiteral("N0"));
    EXPECT_EQ(scalar(QStringLiteral("select ERLEDIGT from KOSTRES where NUMMER = 2")).toString(), QStringLiteral("J"));
}

namespace {

class TopsVerteilungTest : public TopsAuftragTest {
protected:
    void SetUp() override
    {
        TopsAuftragTest::SetUp();
        // order 500/1 makes part T1 (node 10) from material 501; its laser operation is cut with programme P1
        exec(QStringLiteral("insert into STUECKFERT (NUMMER, AUFTRAGNR, AUFPOS, OBERTEILEID, TEILENR, TEILEART, MENGE, "
                            "FERTIGUNGSMENGE) values (10, 500, 1, 0, 'T1', 'A', 1, 8)"));
        exec(QStringLiteral("insert into STUECKFERT (NUMMER, OBERTEILEID, TEILENR, TEILEART, MENGE) values (11, 10, '501', 'M', 1)"));
        exec(QStringLiteral("insert into MATGRUPP (NUMMER, BEZEICHNUNG) values (3, 'Stahlblech')"));
        exec(QStringLiteral("insert into MATSTAMM (MATERIALNR, GRUPPE) values (501, 3)"));
        exec(QStringLiteral("insert into KOSTENST (KOSTENSTNR, KOSTBEZ) values (200, 'Laser')"));
        exec(QStringLiteral("insert into KOSTRES (NUMMER, TEILEID, KOSTST, ERLEDIGT, PROGWERKZEUG, TERMIN) values (40, 10, 200, "
                            "'N', 'P1', '2026-12-18 10:00:00')"));
        // programme P2 belongs to an article's work plan, but no operation is open
        exec(QStringLiteral("insert into ARBEIT_A (NUMMER, ARTIKELNR, PROGWERKZEUG) values (1, 'T2', 'P2')"));
    }
};

} // namespace

TEST_F(TopsVerteilungTest, OpenOrdersAreFoundTakenOverAsPositionsAndThePartsAllocated)
{
    const int job = jobMitDatei(block("HP1", 1, {teil("HP1", "T1", "10", "P1", "1", "1"), teil("HP1", "T2", "3", "P2", "1", "1"),
                                                 teil("HP1", "T2", "2", "P2", "1", "1")}));
    EXPECT_EQ(dm->_Offene_Auftraege_Ermitteln(job, QString()).Meldung(),
              QStringLiteral("Verteilung auf Aufträge nicht möglich:\nBitte erst Tafeln und Teile aus LST-File holen."));
    ASSERT_TRUE(dm->_LST_Einlesen(job));

    const TErgebnis<tops::TVerteilung> v = dm->_Offene_Auftraege_Ermitteln(job, QStringLiteral("ST0300"));
    ASSERT_TRUE(v) << v.Meldung().toStdString() << v.Detail().toStdString();
    ASSERT_EQ(v.wert().Zeilen.size(), 1);
    const tops::TVerteilZeile& z = v.wert().Zeilen[0];
    EXPECT_EQ(z.AuftragNr, 500);
    EXPECT_EQ(z.AufPos, 1);
    EXPECT_EQ(z.TeileNr, QStringLiteral("T1"));
    EXPECT_DOUBLE_EQ(z.Menge, 10);
    EXPECT_EQ(z.KostResNr, 40);
    EXPECT_EQ(z.TrumpfMatId, QStringLiteral("ST0300"));
    // both part rows of T2 (programme P2, no open operation) in one line, their quantities added
    ASSERT_EQ(v.wert().NichtVerteilt.size(), 1);
    EXPECT_EQ(v.wert().NichtVerteilt[0].TeileNr, QStringLiteral("T2"));
    EXPECT_DOUBLE_EQ(v.wert().NichtVerteilt[0].Menge, 5);
    EXPECT_EQ(scalar(QStringLiteral("select KOSTENSTELLE from TOPSAUFKOPF where AUFTRAGNR = %1").arg(job)).toInt(), 200)
        << "the job takes the first operation's work centre";

    // 8 of the 10 taken over: a position with the part's material, the operation marked, the parts allocated
    tops::TVerteilZeile uebernommen = z;
    uebernommen.MengeUen = 8;
    tops::TVerteilZeile abgewaehlt = z;
    abgewaehlt.AufPos = 2;
    abgewaehlt.Uebernehmen = false;
    const TErgebnis<QList<tops::TVerteilZeile>> offen = dm->_Verteilung_Uebernehmen(job, {uebernommen, abgewaehlt});
    ASSERT_TRUE(offen) << offen.Meldung().toStdString() << offen.Detail().toStdString();
    ASSERT_EQ(offen.wert().size(), 1) << "the unticked line stays open";
    EXPECT_EQ(offen.wert()[0].AufPos, 2);
    EXPECT_EQ(scalar(QStringLiteral("select TOPS_AUFPOS || '/' || TEILEMENGE || '/' || MATERIALNR || '/' || GRUPPE || '/' || "
                                    "GRUPPENBEZEICHNUNG || '/' || LASERPROGRAMM || '/' || KOSTRESNUMMER || '/' || GEFERTIGT "
                                    "from TOPSAUFPOS where TOPS_AUFTRAGNR = %1")
                         .arg(job))
                  .toString(),
              QStringLiteral("1/8.000000000000000/501/3/Stahlblech/P1/40/J"));
    EXPECT_EQ(scalar(QStringLiteral("select TOPSAUFTRAG from KOSTRES where NUMMER = 40")).toInt(), job);
    EXPECT_EQ(feld(QStringLiteral("select ZUGETEILT from TOPSAUFPOS where TOPS_AUFTRAGNR = %1").arg(job)), 8);
    EXPECT_EQ(scalar(QStringLiteral("select TOPS_AUFPOS from TOPSTEILE where TEILENR = 'T1'")).toInt(), 1);

    EXPECT_EQ(dm->_Offene_Auftraege_Ermitteln(job, QString()).Meldung(),
              QStringLiteral("Verteilung auf Aufträge nicht möglich:\nEs sind bereits Tops-Auftragspositionen vorhanden."));
    ASSERT_TRUE(dm->_Positionen_Loeschen(job));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from TOPSAUFPOS where TOPS_AUFTRAGNR = %1").arg(job)).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("select ERLEDIGT || TOPSAUFTRAG from KOSTRES where NUMMER = 40")).toString(), QStringLiteral("N0"))
        << "the operation is released";
    // released, it is found again
    ASSERT_TRUE(dm->_Offene_Auftraege_Ermitteln(job, QString()));
}

TEST_F(TopsVerteilungTest, NothingFoundIsSaidAndAJobWithoutFileIsRefused)
{
    const int job = jobMitDatei(block("HP1", 1, {teil("HP1", "T9", "1", "PX", "1", "1")}));
    ASSERT_TRUE(dm->_LST_Einlesen(job));
    // PX: no operation and no work plan: the part is not placed, under no number
    const TErgebnis<tops::TVerteilung> v = dm->_Offene_Auftraege_Ermitteln(job, QString());
    ASSERT_TRUE(v);
    EXPECT_TRUE(v.wert().Zeilen.isEmpty());
    ASSERT_EQ(v.wert().NichtVerteilt.size(), 1);
    exec(QStringLiteral("update TOPSAUFKOPF set LSTFILE = null where AUFTRAGNR = %1").arg(job));
    EXPECT_EQ(dm->_Offene_Auftraege_Ermitteln(job, QString()).Meldung(),
              QStringLiteral("Verteilung auf Aufträge nicht möglich:\nEs wurde kein LST-File angegeben."));
}

// the export list marks the operations with the job it makes; that job
// distributes its own parts, another job does not take them
TEST_F(TopsVerteilungTest, AJobMadeByTheExportFindsTheOperationsItMarked)
{
    const QByteArray inhalt = block("HP1", 1, {teil("HP1", "T1", "10", "P1", "1", "1")});
    const int exportiert = jobMitDatei(inhalt);
    const int anderer = jobMitDatei(inhalt);
    exec(QStringLiteral("update KOSTRES set TOPSAUFTRAG = %1 where NUMMER = 40").arg(exportiert));
    for (int job : {exportiert, anderer})
        ASSERT_TRUE(dm->_LST_Einlesen(job));

    const TErgebnis<tops::TVerteilung> eigen = dm->_Offene_Auftraege_Ermitteln(exportiert, QString());
    ASSERT_TRUE(eigen) << eigen.Meldung().toStdString();
    ASSERT_EQ(eigen.wert().Zeilen.size(), 1);
    EXPECT_EQ(eigen.wert().Zeilen[0].KostResNr, 40);
    EXPECT_TRUE(eigen.wert().NichtVerteilt.isEmpty());

    const TErgebnis<tops::TVerteilung> fremd = dm->_Offene_Auftraege_Ermitteln(anderer, QString());
    ASSERT_TRUE(fremd);
    EXPECT_TRUE(fremd.wert().Zeilen.isEmpty()) << "held by another job";
    ASSERT_EQ(fremd.wert().NichtVerteilt.size(), 1);

    // taken over, the operation stays the exported job's
    ASSERT_TRUE(dm->_Verteilung_Uebernehmen(exportiert, eigen.wert().Zeilen));
    EXPECT_EQ(scalar(QStringLiteral("select TOPSAUFTRAG from KOSTRES where NUMMER = 40")).toInt(), exportiert);
    EXPECT_EQ(scalar(QStringLiteral("select KOSTRESNUMMER from TOPSAUFPOS where TOPS_AUFTRAGNR = %1").arg(exportiert)).toInt(), 40);
    // called as before, with the programme alone, only free operations
    EXPECT_EQ(scalar(QStringLiteral("select KOSTRESNR from TOPS_PROG_GET_TEILEID_TEILENR('P1')")).toInt(), -1);
}

// a head of a database before the job tables (an upgrade leaves its new
// columns empty): read, distributed, its work centre taken and deleted
TEST_F(TopsVerteilungTest, AnOldJobHeadWithEmptyColumnsIsReadAndDistributed)
{
    exec(QStringLiteral("insert into TOPSAUFKOPF (AUFTRAGNR, NUMMER, PROGRAMMIERT, KOSTENSTELLE) values (89, null, null, null)"));
    EXPECT_EQ(dm->_LST_Einlesen(89).Meldung(), QStringLiteral("Bitte wählen Sie ein LST-File."));
    datei = dir.filePath(QStringLiteral("alt.lst"));
    schreiben(block("HP1", 2, {teil("HP1", "T1", "5", "P1", "1", "1")}));
    exec(QStringLiteral("update TOPSAUFKOPF set LSTFILE = '%1' where AUFTRAGNR = 89").arg(datei));
    const TErgebnis<tops::TLstDatei> gelesen = dm->_LST_Einlesen(89);
    ASSERT_TRUE(gelesen) << gelesen.Meldung().toStdString() << gelesen.Detail().toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select PROGRAMMIERT || '/' || GESAMTLAUFZEIT from TOPSAUFKOPF where AUFTRAGNR = 89"))
                  .toString()
                  .left(5),
              QStringLiteral("J/5.0"));
    const TErgebnis<tops::TVerteilung> v = dm->_Offene_Auftraege_Ermitteln(89, QString());
    ASSERT_TRUE(v) << v.Meldung().toStdString();
    ASSERT_EQ(v.wert().Zeilen.size(), 1);
    EXPECT_EQ(scalar(QStringLiteral("select KOSTENSTELLE from TOPSAUFKOPF where AUFTRAGNR = 89")).toInt(), 200)
        << "an empty work centre counts as none";
    ASSERT_TRUE(dm->_Verteilung_Uebernehmen(89, v.wert().Zeilen));
    exec(QStringLiteral("execute procedure TOPSAUFTRAG_LOESCHEN(89)"));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from TOPSAUFKOPF where AUFTRAGNR = 89")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("select coalesce(TOPSAUFTRAG, 0) from KOSTRES where NUMMER = 40")).toInt(), 0);
}
