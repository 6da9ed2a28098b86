// The export list and the transfer file of a new nesting job: the file
// byte for byte, the job with its head row and marked operations, nothing
// left behind by a failure, and the list owned by one user.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/data/dataglobal.h"
#include "core/data/testing/dataglobaltest.h"
#include "core/globals.h"
#include "interfaces/tops/daten/datatopsauftrag.h"
#include "interfaces/tops/daten/datdatei.h"

namespace {

QByteArray gespeichert(const char* name)
{
    QFile f(QStringLiteral(MV_TOPS_TESTDATEIEN "/") + QLatin1String(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll();
}

class TopsExportTest : public mv::testing::DataGlobalFixture {
protected:
    TopsExportTest() : DataGlobalFixture(QStringLiteral("MEIER")) {}

    void SetUp() override
    {
        DataGlobalFixture::SetUp();
        dm = std::make_unique<T_dataTopsAuftrag>();
        exec(QStringLiteral("update SYSTEM set UEBERGABE_DATEI_AUFTRAG_TOPS = 'Auftrag_', UEBERGABE_PFAD_AUFTRAG_TOPS = "
                            "'%1', TRUMPF_WURZELVERZEICHNIS = 'C:\\TOPS', TRUMPF_TAFEL_PFADNAME = 'C:\\TOPS\\Tafeln', "
                            "TRUMPF_MASCHINE = 'TruLaser 3030', TRUMPF_MASCHINE_TYP = 'L20', TRUMPF_STEUERUNG = "
                            "'Sinumerik', TRUMPF_STEUERUNG_TYP = '840D'")
                 .arg(dir.path()));
        exec(QStringLiteral("insert into MATSTAMM (MATERIALNR, FORMATX, FORMATY, FORMATZ) values (500, 2500, 1250, 2.5)"));
        for (int k : {1, 2, 3})
            exec(QStringLiteral("insert into KOSTRES (NUMMER, TEILEID, KOSTST, ERLEDIGT, TOPSAUFTRAG) values (%1, 7, 200, "
                                "'N', 0)")
                     .arg(k));
        zeile(1, "TEIL1.GEO", 12, 3, 1);
        zeile(2, "TEIL2.GEO", 2.5, 4, 2);
        zeile(3, "TEIL3.GEO", 1, 5, 3);
        // the rows above were written with numbers of their own
        exec(QStringLiteral("set generator GEN_TOPS_EXPORT to 100"));
    }
    void TearDown() override
    {
        dm.reset();
        _dataGlobal->TOPSAUFTRAG_VERFAHREN.clear();
        DataGlobalFixture::TearDown();
    }
    void zeile(int nummer, const char* programm, double menge, int pos, int kostres, const char* benutzer = "MEIER")
    {
        exec(QStringLiteral("insert into TOPS_EXPORT (NUMMER, BENUTZER, PROGRAMM, MENGE, NAME, AUFTRAGNR, POS, "
                            "KOSTRES_NUMMER, MATERIALNR, TRUMPF_MATERIALIDENTNR) values (%1, '%2', '%3', %4, "
                            "'Müller Stahlbau', 4711, %5, %6, '500', 'ST0300')")
                 .arg(nummer)
                 .arg(QLatin1String(benutzer), QLatin1String(programm))
                 .arg(menge)
                 .arg(pos)
                 .arg(kostres));
    }
    int zahl(const QString& sql) { return scalar(sql).toInt(); }

    std::unique_ptr<T_dataTopsAuftrag> dm;
    QTemporaryDir dir;
};

} // namespace

TEST(TopsDatDatei, TheFileIsByteForByteTheStoredOne)
{
    tops::TrecTriumpfTops kopf{QStringLiteral("MEIER"),    QStringLiteral("C:\\TOPS"), QStringLiteral("90001"),
                               QStringLiteral("90001"),    QStringLiteral("ST0300"),   tops::_Zahl_Text(2500),
                               tops::_Zahl_Text(1250),     tops::_Zahl_Text(2.5),      QStringLiteral("C:\\TOPS\\Tafeln")};
    const tops::TTopsMaschine maschine{QStringLiteral("TruLaser 3030"), QStringLiteral("L20"), QStringLiteral("Sinumerik"),
                                       QStringLiteral("840D")};
    const QList<tops::TExportTeil> teile{{QStringLiteral("TEIL1.GEO"), 12, QStringLiteral("Müller Stahlbau"), 4711, 3},
                                         {QStringLiteral("TEIL2.GEO"), 2.5, QStringLiteral("Müller Stahlbau"), 4711, 4}};
    EXPECT_EQ(tops::_Dat_Inhalt(kopf, maschine, teile), gespeichert("Auftrag_90001.dat"));
    // numbers: shortest form with a decimal point, whatever the locale
    const struct {
        double wert;
        const char* text;
    } zahlen[] = {{12, "12"}, {2.5, "2.5"}, {0.1, "0.1"}, {2500, "2500"}, {1234567.25, "1234567.25"}, {0, "0"}};
    for (const auto& z : zahlen)
        EXPECT_EQ(tops::_Zahl_Text(z.wert), QLatin1String(z.text));
}

TEST_F(TopsExportTest, ANewJobMarksTheSelectedOperationsAndWritesTheirBlocks)
{
    const TErgebnis<tops::TExportErgebnis> r = dm->_Export_Ausfuehren({1, 3}, 1, true);
    ASSERT_TRUE(r) << r.Meldung().toStdString() << r.Detail().toStdString();
    const int job = r.wert().AuftragNr;
    EXPECT_EQ(r.wert().Teile, 2);
    EXPECT_EQ(r.wert().Datei, QDir(dir.path()).filePath(QStringLiteral("Auftrag_%1.dat").arg(job)));
    // the job: head row, the two selected operations, not the third
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from TOPSAUFKOPF where AUFTRAGNR = %1").arg(job)), 1);
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from KOSTRES where TOPSAUFTRAG = %1").arg(job)), 2);
    EXPECT_EQ(zahl(QStringLiteral("select TOPSAUFTRAG from KOSTRES where NUMMER = 2")), 0);
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from TOPS_EXPORT")), 0) << "the list is emptied";
    QFile f(r.wert().Datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> zeilen = f.readAll().split('\n');
    EXPECT_EQ(zeilen.at(12), QByteArray::number(job) + "\r");
    EXPECT_EQ(zeilen.at(15), "2500\r");
    EXPECT_EQ(zeilen.at(36), "2.5\r");
    EXPECT_EQ(zeilen.at(56), "TEIL1.GEO\r");
    EXPECT_EQ(zeilen.at(56 + 18), "Auftrag_4711_Pos.:3\r");
    EXPECT_EQ(zeilen.at(56 + 21), "TEIL3.GEO\r");
    EXPECT_EQ(zeilen.size(), 56 + 2 * 21 + 2 + 1);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1) << "no temporary file left";
}

TEST_F(TopsExportTest, WithoutTheFileOrWithoutMaterialTheJobIsMadeAllTheSame)
{
    const TErgebnis<tops::TExportErgebnis> ohne = dm->_Export_Ausfuehren({2}, 2, false);
    ASSERT_TRUE(ohne);
    EXPECT_TRUE(ohne.wert().Datei.isEmpty());
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(zahl(QStringLiteral("select TOPSAUFTRAG from KOSTRES where NUMMER = 2")), ohne.wert().AuftragNr);

    // a highlighted row without material leaves the three dimensions empty
    zeile(4, "TEIL4.GEO", 1, 6, 1);
    exec(QStringLiteral("update TOPS_EXPORT set MATERIALNR = null"));
    const TErgebnis<tops::TExportErgebnis> r = dm->_Export_Ausfuehren({4}, 4, true);
    ASSERT_TRUE(r);
    QFile f(r.wert().Datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> zeilen = f.readAll().split('\n');
    EXPECT_EQ(zeilen.at(14), "ST0300\r");
    for (int i : {15, 16, 36})
        EXPECT_EQ(zeilen.at(i), "\r") << i;
    EXPECT_EQ(dm->_Export_Ausfuehren({}, 0, true).Meldung(), QStringLiteral("Es wurden keine Positionen ausgewählt!"));
}

TEST_F(TopsExportTest, AFailingUpdateLeavesNoFileNoJobAndTheList)
{
    exec(QStringLiteral("create exception E_TOPS_TEST 'gesperrt'"));
    exec(QStringLiteral("create trigger KOSTRES_TOPS_TEST for KOSTRES before update as begin if (new.NUMMER = 3) then "
                        "exception E_TOPS_TEST; end"));
    const int vorher = zahl(QStringLiteral("select count(*) from TOPSAUFKOPF"));
    const TErgebnis<tops::TExportErgebnis> r = dm->_Export_Ausfuehren({1, 3}, 1, true);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.Meldung(), QStringLiteral("Fehler beim Exportieren!\nBitte erzeugte .DAT verwerfen."));
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from TOPSAUFKOPF")), vorher);
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from KOSTRES where TOPSAUFTRAG <> 0")), 0);
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from TOPS_EXPORT")), 3);
}

TEST_F(TopsExportTest, AnotherUsersListIsGuardedOnlyWithoutAWayOfWorking)
{
    zeile(4, "TEIL4.GEO", 1, 6, 1, "SCHULZ");
    tops::TExportZeile z;
    z.KostresNr = 2;
    z.TeileNr = QStringLiteral("T-2");
    z.GeoFile = QStringLiteral("T2.GEO");
    z.KostSt = QStringLiteral(" 200 ");
    z.Menge = 4;
    const TErgebnis<int> gesperrt = dm->_Exportliste_Fuellen({z});
    EXPECT_EQ(gesperrt.Meldung(), QStringLiteral("Die Export-Datei ist von Benutzer SCHULZ  gesperrt!"));
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from TOPS_EXPORT")), 4);

    _dataGlobal->TOPSAUFTRAG_VERFAHREN = QStringLiteral("Tarv");
    const TErgebnis<int> r = dm->_Exportliste_Fuellen({z});
    ASSERT_TRUE(r) << r.Meldung().toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select BENUTZER || '|' || KOSTENSTELLE || '|' || PROGRAMM || '|' || ERLEDIGT from "
                                    "TOPS_EXPORT where TEILENR = 'T-2'"))
                  .toString(),
              QStringLiteral("MEIER|200|T2.GEO|N"));
    ASSERT_TRUE(dm->_Exportliste_Loeschen());
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from TOPS_EXPORT")), 0);
}
