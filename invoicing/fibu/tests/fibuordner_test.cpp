// The export folders from Haupt.ini: defaults below the program folder, a
// separator appended where a folder has none, the check program left a file.
#include <gtest/gtest.h>

#include <QFile>

#include "invoicing/fibu/fibuordner.h"
#include "schema/testing/testdatabase.h"

using fibu::FibuOrdner;

TEST(FibuOrdner, DefaultsAndTrailingSeparators)
{
    const QString dir = mv::testing::ownTestDir();
    const QString programm = QStringLiteral("C:\\Moltrevo\\");
    FibuOrdner o = FibuOrdner::lesen(dir + QStringLiteral("/fehlt.ini"), programm);
    EXPECT_EQ(o.FibuPfad, QStringLiteral("C:\\Moltrevo\\FiBu\\"));
    EXPECT_EQ(o.DatevPfad, QStringLiteral("C:\\Moltrevo\\Datev\\"));
    EXPECT_EQ(o.DatevPfAusRech, QStringLiteral("C:\\Moltrevo\\Datev\\EXTF_Export\\Ausgangsrechnungen\\"));
    EXPECT_EQ(o.DatevPfEinRech, QStringLiteral("C:\\Moltrevo\\Datev\\EXTF_Export\\Eingangsrechnungen\\"));
    EXPECT_EQ(o.DatevPruefProgramm,
              QStringLiteral("C:\\Moltrevo\\Datev\\EXTF_Export\\PRUEFPROGRAMM\\DatevFormatPruefProgramm.exe"));
    EXPECT_TRUE(o.DatevKonverter.isEmpty());

    QFile ini(dir + QStringLiteral("/Haupt.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Haupt]\r\nFibuPfad=D:\\Buchhaltung\r\nDatevPfad=D:\\Datev\\\r\nDatevPfAusRech=  \r\n"
              "DatevPruefProgramm=D:\\Pruef\\P.exe\r\nDatevKonverter=D:\\Datev\\DAMO32.exe /auto\r\n");
    ini.close();
    o = FibuOrdner::lesen(ini.fileName(), programm);
    EXPECT_EQ(o.FibuPfad, QStringLiteral("D:\\Buchhaltung\\"));
    EXPECT_EQ(o.DatevPfad, QStringLiteral("D:\\Datev\\"));
    // an empty value is the default: below the DATEV folder set, not the
    // program's folder
    EXPECT_EQ(o.DatevPfAusRech, QStringLiteral("D:\\Datev\\EXTF_Export\\Ausgangsrechnungen\\"));
    EXPECT_EQ(o.DatevPfEinRech, QStringLiteral("D:\\Datev\\EXTF_Export\\Eingangsrechnungen\\"));
    EXPECT_EQ(o.DatevPruefProgramm, QStringLiteral("D:\\Pruef\\P.exe"));
    EXPECT_EQ(o.DatevKonverter, QStringLiteral("D:\\Datev\\DAMO32.exe /auto"));
}
