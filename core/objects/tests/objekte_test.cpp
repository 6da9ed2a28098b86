// The objects module: the database name from Haupt.ini, the statement with
// its own connection, the supplier list and boxes, the record object.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>

#include "core/objects/firebirdsql.h"
#include "core/objects/lieferanten.h"
#include "core/objects/objekte.h"
#include "core/objects/recordobj.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/text/win1252.h"
#include "platform/vcl/messages.h"
#include "schema/testing/testdatabase.h"

namespace {

// Writes the text as Windows-1252 bytes, so a name with an umlaut also tests the decoding. The
// file is opened without text mode, which keeps the given line ends; the path is returned.
QString writeIni(const QString& name, const QString& text)
{
    const QString path = QDir(mv::testing::testWorkDir()).filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(mv::text::toWin1252(text));
    return path;
}

TEST(TObjekteDM, DatabaseNameFromHauptIni)
{
    // The key in [Allgemein] must be ignored. The right one is found although section and key are
    // in capitals, and the blanks around the value are dropped.
    const QString ini = writeIni(QStringLiteral("objekte-haupt.ini"),
                                 QStringLiteral("[Allgemein]\r\nDatabase=falsch\r\n; Kommentar\r\n"
                                                "[HAUPT]\r\nDATABASE = server:/daten/Mölle.fdb \r\n"));
    EXPECT_EQ(TObjekteDM(ini).Datenbank, QStringLiteral("server:/daten/Mölle.fdb"));
    // missing key or file: empty until the main window sets it
    EXPECT_EQ(TObjekteDM(writeIni(QStringLiteral("objekte-leer.ini"), QStringLiteral("[Haupt]\r\nX=1\r\n")))
                  .Datenbank,
              QString());
    EXPECT_EQ(TObjekteDM(mv::testing::testWorkDir() + QStringLiteral("/fehlt.ini")).Datenbank, QString());
    EXPECT_EQ(TObjekteDM(ini).Administrator_Passwort, QStringLiteral("plumtrove"));
}

TEST(TRecordObj, NewObjectsCarryTodaysDate)
{
    TRecordObj r;
    EXPECT_EQ(r.Datum, QDateTime(QDate::currentDate(), QTime(0, 0)));
    EXPECT_EQ(r.Nummer, 0);
    EXPECT_EQ(r.Nummer2, 0);
    EXPECT_EQ(r.Nummer3, 0);
    EXPECT_EQ(r.Menge, 0);
    EXPECT_EQ(r.Knoten, nullptr);
    EXPECT_TRUE(r.Text.isEmpty() && r.Text2.isEmpty());
}

// Fills LIEFERST with five suppliers and collects the text of every message box, so tests can
// check that loading stays silent.
class LieferantenTest : public mv::testing::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // The rows cover the cases of the select: number 0 to be left out, both active flags,
        // names in mixed case and one with an umlaut.
        for (const char* z : {"(0, 'Ohne', 'J')", "(1, 'zeta', 'J')", "(2, 'Alpha', 'N')", "(3, 'beta', 'J')",
                              "(4, 'Ärger', 'N')"})
            exec(QStringLiteral("insert into LIEFERST (LIEFNR, SUCHNAME, AKTIV) values ") + QString::fromUtf8(z));
        mv::vcl::setMessageAnswerer([this](const mv::vcl::MessageRecord& r) {
            shown << r.text;
            return int(mv::vcl::mrOk);
        });
    }
    void TearDown() override
    {
        mv::vcl::setMessageAnswerer(nullptr);
        DatabaseTest::TearDown();
    }
    QStringList shown;
};

TEST_F(LieferantenTest, TheListSkipsNumberZeroAndSortsByActiveFlagThenName)
{
    TLieferantenliste liste(m_path, QStringLiteral("masterkey"));
    QStringList got;
    for (const TLieferant& l : liste.Eintraege())
        got << QStringLiteral("%1 %2").arg(l.Nummer).arg(l.Name);
    // 'J' sorts before 'N', so 3 and 1 precede 2 and 4. Within a flag the upper-cased names count:
    // BETA before ZETA, and ALPHA before ÄRGER. Number 0 is filtered out.
    EXPECT_EQ(got, (QStringList{"3 beta", "1 zeta", "2 Alpha", "4 Ärger"}));
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(LieferantenTest, BoxesCarryTheSupplierOfEachEntry)
{
    TLieferantenliste liste(m_path, QStringLiteral("masterkey"));
    QComboBox box;
    EXPECT_TRUE(_Lieferanten_In_ComboBox(&liste, &box, true).ok());
    // Four suppliers and the empty entry at index 0.
    ASSERT_EQ(box.count(), 5);
    EXPECT_EQ(box.itemText(0), QString());
    EXPECT_EQ(box.itemText(1), QStringLiteral("beta"));
    box.setCurrentIndex(0);
    EXPECT_EQ(TLieferant::CreateFromComboBox(&box).Nummer, 0);
    // The empty entry shifts the list by one, so index 2 is the second supplier, "1 zeta".
    box.setCurrentIndex(2);
    const TLieferant l = TLieferant::CreateFromComboBox(&box);
    EXPECT_EQ(l.Nummer, 1);
    EXPECT_EQ(l.Name, QStringLiteral("zeta"));
    box.setCurrentIndex(-1);
    EXPECT_EQ(TLieferant::CreateFromComboBox(&box).Nummer, 0);

    // without a list the box loads one from the objects module's database
    ObjekteDM().Datenbank = m_path;
    ObjekteDM().Administrator_Passwort = QStringLiteral("masterkey");
    QComboBox second;
    EXPECT_TRUE(_Lieferanten_In_ComboBox(nullptr, &second, false).ok());
    EXPECT_EQ(second.count(), 4);
}

TEST_F(LieferantenTest, ALoadErrorIsAnsweredAndLeavesTheListEmpty)
{
    // the column the list is sorted by is gone
    exec(QStringLiteral("alter table LIEFERST drop AKTIV"));
    TLieferantenliste liste(m_path, QStringLiteral("masterkey"));
    EXPECT_EQ(liste.Anzahl(), 0);
    EXPECT_EQ(liste.Geladen().art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(liste.Geladen().Meldung(), QStringLiteral("Problem beim Laden aller Lieferanten. ()"));
    EXPECT_TRUE(liste.Geladen().Detail().contains(QStringLiteral("AKTIV"))) << liste.Geladen().Detail().toStdString();
    // a box that loads its own list answers the same
    ObjekteDM().Datenbank = m_path;
    ObjekteDM().Administrator_Passwort = QStringLiteral("masterkey");
    QComboBox box;
    const TErgebnis<> r = _Lieferanten_In_ComboBox(nullptr, &box, true);
    EXPECT_EQ(r.Meldung(), QStringLiteral("Problem beim Laden aller Lieferanten. ()"));
    // The failed list adds no supplier, but the empty entry is inserted all the same.
    EXPECT_EQ(box.count(), 1);
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(LieferantenTest, FireBirdSqlRunsOnItsOwnConnection)
{
    // Rolling back has to come first: it leaves 'zeta' in the row, while after the commit the row
    // holds 'neu' and the comparison for the rollback would no longer fit.
    for (const bool commit : {false, true}) {
        TFireBirdSQL sql(m_path, QStringLiteral("masterkey"));
        EXPECT_FALSE(sql.Verbindung()->connected());  // nothing opened yet
        EXPECT_EQ(sql.Verbindung()->param(QStringLiteral("user_name")), QStringLiteral("SYSDBA"));
        sql.setSql(QStringLiteral("update LIEFERST set SUCHNAME = 'neu' where LIEFNR = 1"));
        sql.Ausfuehren();
        // Running the statement does not end its transaction; that happens in
        // _FireBirdSQL_Beenden, which also disconnects.
        EXPECT_TRUE(sql.Transaktion()->active());
        _FireBirdSQL_Beenden(&sql, commit);
        EXPECT_FALSE(sql.Verbindung()->connected());
        // The statement's own connection is closed by now, so this reads what the database itself
        // has kept.
        EXPECT_EQ(scalar(QStringLiteral("select SUCHNAME from LIEFERST where LIEFNR = 1")).toString(),
                  commit ? QStringLiteral("neu") : QStringLiteral("zeta"));
    }
}

} // namespace
