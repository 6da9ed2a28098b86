// The CAM material link against a stand-in of the CAM product's database
// (a SQLite file with its four tables).
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/data/testing/dataglobaltest.h"
#include "core/main/hauptwerte.h"
#include "interfaces/profirst/daten/dataprofirst.h"

namespace {

// Gives each test a fresh SQLite file with the four tables and a module of its own. The file's
// path goes into ProFirst_Datenbank, where SetConnected reads it.
class ProFirstTest : public mv::testing::DataGlobalFixture {
protected:
    void SetUp() override
    {
        DataGlobalFixture::SetUp();
        ProFirst_Datenbank = dir.filePath(QStringLiteral("profirst.db"));
        {
            // The inner block ends the life of the connection handle and the query before
            // removeDatabase is called; Qt warns about a connection still in use otherwise.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("anlegen"));
            db.setDatabaseName(ProFirst_Datenbank);
            ASSERT_TRUE(db.open());
            QSqlQuery q(db);
            for (const char* sql : {"create table MATERIAL (IDMaterial integer primary key, Name varchar(50))",
                                    "create table MATERIAL_TYPE (IDMaterialType integer, IDMaterial integer, Code varchar(20), "
                                    "Comment varchar(50))",
                                    "create table THICKNESS (IDThickness integer primary key, IDMaterial integer, Thickness double)",
                                    "create table PRICE (IDMaterialType integer, IDThickness integer, Price double, PDate datetime)"})
                ASSERT_TRUE(q.exec(QLatin1String(sql))) << sql;
        }
        QSqlDatabase::removeDatabase(QStringLiteral("anlegen"));
        dm = std::make_unique<T_dataProFirst>();
    }
    void TearDown() override
    {
        // The module goes first, while the path and the base fixture it was made under still
        // stand.
        dm.reset();
        ProFirst_Datenbank.clear();
        DataGlobalFixture::TearDown();
    }
    // one value of the stand-in, read through the module's connection
    QVariant wert(const QString& sql)
    {
        // Looks the connection up without opening it, so a test must have connected the module
        // before. A failed or empty query gives an invalid value, which reads as 0 or as an empty
        // text.
        QSqlDatabase db = QSqlDatabase::database(dm->ProFirstDB->Verbindungsname(), false);
        QSqlQuery q(db);
        q.exec(sql);
        return q.next() ? q.value(0) : QVariant();
    }
    // A failed assertion here ends this helper but not the test that called it.
    void ausfuehren(const QString& sql)
    {
        QSqlQuery q(QSqlDatabase::database(dm->ProFirstDB->Verbindungsname(), false));
        ASSERT_TRUE(q.exec(sql)) << sql.toStdString();
    }

    // Removes the directory and the database file in it when the fixture is destroyed.
    QTemporaryDir dir;
    std::unique_ptr<T_dataProFirst> dm;
    const QDateTime datum{QDate(2026, 11, 2), QTime(0, 0)};
};

} // namespace

TEST_F(ProFirstTest, AMaterialBecomesTypeThicknessAndPriceAndIsFoundAgainByItsNumber)
{
    // another material's type whose number begins with the same digits stays as it is
    dm->ProFirstDB->SetConnected(true);
    // Type 5 is the highest id, so the material written next must become type 6. The comment '123'
    // begins with the new material's number 12 and would be hit by a search for a prefix.
    ausfuehren(QStringLiteral("insert into MATERIAL_TYPE values (5, 3, 'X5', '123')"));

    // Expected rows: type 6 with the code cut to 20 characters, thickness 1 as the first of its
    // table, and a price row joining 6 and 1.
    const TErgebnis<> r = dm->_Check_Material_Type(12, 7, QStringLiteral("S235JR+AR nach DIN EN 10025-2"), 2.506, 1.25, datum, false);
    ASSERT_TRUE(r) << r.Meldung().toStdString() << r.Detail().toStdString();
    EXPECT_EQ(wert(QStringLiteral("select count(*) from MATERIAL_TYPE")).toInt(), 2);
    EXPECT_EQ(wert(QStringLiteral("select IDMaterialType || '/' || IDMaterial || '/' || Code from MATERIAL_TYPE where Comment = '12'"))
                  .toString(),
              QStringLiteral("6/7/S235JR+AR nach DIN E"));
    EXPECT_EQ(wert(QStringLiteral("select Code from MATERIAL_TYPE where Comment = '123'")).toString(), QStringLiteral("X5"));
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select Thickness from THICKNESS where IDThickness = 1")).toDouble(), 2.506)
        << "stored unrounded";
    EXPECT_EQ(wert(QStringLiteral("select IDMaterialType || '/' || IDThickness || '/' || Price from PRICE")).toString(),
              QStringLiteral("6/1/1.25"));

    // again with a new price and grade: the same type and thickness row, the price brought up to date
    ausfuehren(QStringLiteral("update THICKNESS set Thickness = 2.51"));
    // The stored thickness now stands at 2.51, the value 2.506 is searched as, so the row is found
    // and no second one is made. The empty date asks for today's, and the last argument closes the
    // connection.
    ASSERT_TRUE(dm->_Check_Material_Type(12, 7, QStringLiteral("S355"), 2.506, 1.5, QDateTime(), true).ok());
    EXPECT_FALSE(dm->ProFirstDB->Connected()) << "closed after";
    // Opened again because the checks below read through the module's connection.
    dm->ProFirstDB->SetConnected(true);
    EXPECT_EQ(wert(QStringLiteral("select count(*) from MATERIAL_TYPE")).toInt(), 2);
    EXPECT_EQ(wert(QStringLiteral("select IDMaterial || '/' || Code from MATERIAL_TYPE where Comment = '12'")).toString(),
              QStringLiteral("7/S355"));
    EXPECT_EQ(wert(QStringLiteral("select count(*) from THICKNESS")).toInt(), 1) << "2.506 is searched as 2.51";
    EXPECT_EQ(wert(QStringLiteral("select count(*) from PRICE")).toInt(), 1);
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select Price from PRICE")).toDouble(), 1.5);
    EXPECT_EQ(wert(QStringLiteral("select PDate from PRICE")).toDateTime().date(), QDate::currentDate())
        << "no price date: today";
    EXPECT_TRUE(berichte().isEmpty());
}

// Covers the start of the numbering and the rollback: with the price table gone, the type and
// thickness rows written earlier in the same run must vanish too.
TEST_F(ProFirstTest, AnEmptyDatabaseStartsAtOneAndAFailedStepLeavesNothing)
{
    dm->ProFirstDB->SetConnected(true);
    const TErgebnis<int> leer = dm->_Get_MaxID(QStringLiteral("Material_Type"), QStringLiteral("IdMaterialType"));
    ASSERT_TRUE(leer);
    EXPECT_EQ(*leer, 0);
    // The semicolon and the blanks fail the name pattern, so the text is refused before a
    // statement is built from it.
    const TErgebnis<int> falsch = dm->_Get_MaxID(QStringLiteral("Material_Type; drop table PRICE"), QStringLiteral("x"));
    EXPECT_EQ(falsch.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(falsch.Meldung(), QStringLiteral("Fehler beim Ermitteln der nächsten Nummer."));

    // the price step fails: the run's message, the step's message and the
    // database's text behind it, and nothing of the material stays
    ausfuehren(QStringLiteral("drop table PRICE"));
    // Type and thickness are inserted first and the price step then fails on the dropped table, so
    // the run returns without committing.
    const TErgebnis<> r = dm->_Check_Material_Type(12, 7, QStringLiteral("S235"), 3, 1, datum, false);
    EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(r.Meldung(), QStringLiteral("Fehler beim Abgleich von ProFirst-Material"));
    // The order in the detail is fixed: material number, message of the failed step, then the
    // database's own text.
    EXPECT_TRUE(r.Detail().startsWith(QStringLiteral("Mat-Nr.:12\r\nFehler beim Abgleich von ProFirst-Preis.")))
        << r.Detail().toStdString();
    EXPECT_TRUE(r.Detail().contains(QStringLiteral("PRICE"), Qt::CaseInsensitive)) << r.Detail().toStdString();
    EXPECT_EQ(wert(QStringLiteral("select count(*) from MATERIAL_TYPE")).toInt(), 0) << "the type was taken back";
    EXPECT_EQ(wert(QStringLiteral("select count(*) from THICKNESS")).toInt(), 0);
    EXPECT_TRUE(berichte().isEmpty()) << "answered, not shown";
}

TEST_F(ProFirstTest, AMissingDatabaseIsAConnectErrorAndIsNeverMade)
{
    // The path has no "ODBC:" prefix and so takes the SQLite way. SQLite by default creates a file
    // that is missing, which is why the test checks that none has appeared.
    ProFirst_Datenbank = dir.filePath(QStringLiteral("fehlt.mdb"));
    const TErgebnis<> r = dm->_Check_Material_Type(12, 7, QStringLiteral("S235"), 3, 1, datum, true);
    EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(r.Meldung(), QStringLiteral("Connect-Fehler: ") + ProFirst_Datenbank);
    EXPECT_TRUE(berichte().isEmpty()) << "answered, not shown";
    EXPECT_FALSE(QFileInfo::exists(ProFirst_Datenbank));
    EXPECT_FALSE(dm->ProFirstDB->Connected());
}
