// The handheld export: the count-list file byte for byte, the head-only
// file, the device setting, the range check and the refusals.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "platform/text/win1252.h"
#include "schema/testing/testdatabase.h"
#include "stock/inventur/pdaexport.h"
#include "stock/inventur/tests/inventurtest.h"

namespace {

// Last number handed out, shared by all tests of this process; SetUp puts it back to 40.
int g_nummer = 0;
// Stands in for the real number source and counts up by one, so the first export of a test gets 41
// and the second 42.
int frisch() { return ++g_nummer; }

// Sets up head 17 with three lines that differ in what the export must do with them: 100 is a
// location header, 101 a counted article with awkward characters, 102 an uncounted material with
// sizes. The tests pick from these numbers.
class PdaExport : public mv::testing::InventurTest {
protected:
    void SetUp() override
    {
        InventurTest::SetUp();
        // Without this reset the expected file names would depend on which tests ran before.
        g_nummer = 40;
        // The refusal tests expect this directory to contain no file at all, so nothing else may
        // be written here during set-up.
        m_ordner = mv::testing::ownTestDir();
        // Fills the barcode column for A-1; the material line has no such number and shows an
        // empty field there.
        exec(QStringLiteral("update ARTIKEL set TEILENR_BARCODE = 777 where ARTIKELNR = 'A-1'"));
        exec(QStringLiteral("insert into MENGEINH (NUMMER, MENG_EINH) values (3, 'Stk')"));
        exec(QStringLiteral("insert into MATSTAMM (MATERIALNR, MATBEZEICH) values (5, 'Blech')"));
        // The double quotes in TITEL_PDA check that the "#" lines at the top carry the title
        // unchanged, unlike the quoted data fields.
        exec(QStringLiteral("insert into INVENTUR_KOPF (NUMMER, JAHR, TITEL, TITEL_PDA, NUR_KOPFLISTE) values (17, 2026, "
                            "'Zählung Halle', 'Halle \"1\"', 'N')"));
        // a header line, an article line counted, a material line not counted
        exec(QStringLiteral("insert into INVENTUR_LISTE (NUMMER, NUMMER_INVENTUR_KOPF, LAGERORT_NR, LAGERORT, "
                            "LAGERORT_GRUPPE, SORTIERUNG) values (100, 17, 1, 'Halle 1', 'J', 50)"));
        // The description contains double quotes and a tab (character 9). Inside a quoted field
        // the export turns the quotes into single ones and the tab into a space, so the row keeps
        // its columns.
        exec(QStringLiteral("insert into INVENTUR_LISTE (NUMMER, NUMMER_INVENTUR_KOPF, LAGERORT_NR, LAGERORT, "
                            "LAGERORT_GRUPPE, TEILEART, TEILENR, TEILE_BEZEICHNUNG, MEH_NUMMER, FORMATX, FORMATY, FORMATZ, "
                            "CHARGENNUMMER, BESTAND_LAGERORT, INV_ERFASST_MENGE, INV_ERFASST_DATUM, INV_ERFASST_PERSNR) "
                            "values (101, 17, 1, 'Halle 1', 'N', 'A', 'A-1', 'Welle \"lang\"' || ascii_char(9) || 'Ø20', "
                            "3, 0, 0, 0, 0, 12.5, 11, '2026-12-01 09:05:07', 7)"));
        // The size 1500.5 must come out with a decimal comma, while 3000 gets no decimals. The
        // count columns stay null and must give empty fields, not zeros.
        exec(QStringLiteral("insert into INVENTUR_LISTE (NUMMER, NUMMER_INVENTUR_KOPF, LAGERORT_NR, LAGERORT, "
                            "LAGERORT_GRUPPE, TEILEART, TEILENR, TEILE_BEZEICHNUNG, MATWERKST, MSTFORMAT, FORMATX, FORMATY, "
                            "FORMATZ, CHARGENNUMMER, BESTAND_LAGERORT) values (102, 17, 1, 'Halle 1', 'N', 'M', '5', "
                            "'Blech', 'S235', '3000x1500', 3000, 1500.5, 2, 4, 1)"));
        fest();
    }
    QByteArray lesen(const QString& pfad)
    {
        QFile f(pfad);
        // The marker text keeps a file that cannot be opened apart from one that is empty.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
    }
    TPdaExport exporter()
    {
        TPdaExport e(m_t);
        // Replacing the number source makes the file names predictable; the tests compare them
        // literally.
        e.FrischeNummer = &frisch;
        return e;
    }
    QString m_ordner;
};

TEST_F(PdaExport, TheCountListFileIsWrittenByteForByte)
{
    TPdaExport e = exporter();
    QString meldung;
    // The numbers are passed unsorted on purpose: the expected file has 102 before 101, the order
    // given here, and leaves out 100 because it is a header line.
    const QString datei = e._PDA_Export_Zaehlliste(m_ordner, QStringLiteral("MDE1"), 17, {102, 100, 101}, meldung);
    // The name is made of device, list kind, head number and fresh number. This is an ASSERT
    // because the file is read under this name below.
    ASSERT_EQ(datei, QDir(m_ordner).filePath(QStringLiteral("MDE1_IVZL_17_41.csv")));
    // The expectation is converted to Windows-1252, where "ä" and "Ø" take one byte each.
    // Comparing bytes also pins the CRLF line ends, the quoting and the German forms: 12.5 becomes
    // "12,5", and the date is written day first.
    const QByteArray erwartet = mv::text::toWin1252(QStringLiteral(
        "# VERSION = 2\r\n"
        "# KOPF_NUMMER = 17\r\n"
        "# TITEL = Zählung Halle\r\n"
        "# TITEL_PDA = Halle \"1\"\r\n"
        "# JAHR = 2026\r\n"
        "\"Kopf-Nummer\";\"Nummer (Barcode)\";\"Teileart\";\"Teile-Nr.\";\"Teilenummer_Barcode\";\"Teilebezeichnung\";"
        "\"Mengeneinheit\";\"Werkstoff\";\"Rest\";\"X\";\"Y\";\"Z\";\"Lagerplatz\";\"Chargennummer\";\"Buchbestand\";"
        "\"Zählmenge\";\"Erfasst am\";\"Erfasst von\"\r\n"
        "\"17\";\"102\";\"M\";\"5\";\"\";\"Blech\";\"\";\"S235\";\"3000x1500\";\"3000\";\"1500,5\";\"2\";\"Halle 1\";\"4\";"
        "\"1\";\"\";\"\";\"\"\r\n"
        "\"17\";\"101\";\"A\";\"A-1\";\"777\";\"Welle 'lang' Ø20\";\"Stk\";\"\";\"\";\"0\";\"0\";\"0\";\"Halle 1\";\"0\";"
        "\"12,5\";\"11\";\"01.12.2026 09:05:07\";\"7\"\r\n"));
    EXPECT_EQ(lesen(datei), erwartet);
    EXPECT_EQ(meldung, QStringLiteral("Die Inventurdaten der Zählliste 17 wurden in die Datei \"") + datei
                           + QStringLiteral(" geschrieben.\r\nLaden Sie nun die Datei auf das PDA."));
    // a second export is a new file
    EXPECT_TRUE(e._PDA_Export_Zaehlliste(m_ordner, QStringLiteral("MDE1"), 17, {101}, meldung).endsWith(
        QStringLiteral("MDE1_IVZL_17_42.csv")));
}

TEST_F(PdaExport, AHeadOnlyListGivesItsHeadAndOnlyHeaderLinesGiveNoDataLine)
{
    TPdaExport e = exporter();
    QString meldung;
    const QString kopf = e._PDA_Export_Kopfliste(m_ordner, QStringLiteral("MDE2"), 17, meldung);
    ASSERT_TRUE(kopf.endsWith(QStringLiteral("MDE2_IVMAT_17_41.csv")));
    // Only the end is compared: the last "#" line, the single column title and the head number as
    // the one data row.
    EXPECT_TRUE(lesen(kopf).endsWith("# JAHR = 2026\r\n\"KopfID\"\r\n\"17\"\r\n"));
    const QString leer = e._PDA_Export_Zaehlliste(m_ordner, QStringLiteral("MDE2"), 17, {100}, meldung);
    EXPECT_EQ(lesen(leer).count("\r\n"), 6);
}

TEST_F(PdaExport, RefusalsWriteNothing)
{
    TPdaExport e = exporter();
    QString meldung;
    EXPECT_TRUE(e._PDA_Export_Zaehlliste(m_ordner, QStringLiteral("MDE1"), 17, {}, meldung).isEmpty());
    EXPECT_EQ(meldung, QStringLiteral("Bitte selektieren Sie für den PDA-Export zunächst die Inventurdaten in der Zählliste."));
    const QString fehlt = m_ordner + QStringLiteral("/nicht-da");
    // Device and line are valid here, which leaves the missing directory as the only reason to
    // refuse.
    EXPECT_TRUE(e._PDA_Export_Zaehlliste(fehlt, QStringLiteral("MDE1"), 17, {101}, meldung).isEmpty());
    EXPECT_EQ(meldung, QStringLiteral("Das Export-Verzeichnis \"") + fehlt
                           + QStringLiteral(" \"für PDAs ist nicht eingerichtet oder nicht gültig."));
    // a device name of path characters only is no device
    EXPECT_TRUE(e._PDA_Export_Kopfliste(m_ordner, QStringLiteral("../"), 17, meldung).isEmpty());
    EXPECT_EQ(meldung, QStringLiteral(
                           "Wählen Sie zunächst das PDA aus, für welches Sie die Inventur-Zählliste exportieren möchten."));
    // Checked after all three refusals, so a file left by any one of them would show.
    EXPECT_TRUE(QDir(m_ordner).entryList(QDir::Files).isEmpty());
    QString titel;
    // wertOder(false) makes a failed read fail this check as well, not only a missing head.
    EXPECT_TRUE(e._Exist_InventurZaehlliste(17, &titel).wertOder(false));
    EXPECT_FALSE(titel.isEmpty());
    const TErgebnis<bool> fehlt18 = e._Exist_InventurZaehlliste(18);
    // A head that does not exist is a successful answer with the value false. ok() is asserted
    // first because the next line takes the value out.
    ASSERT_TRUE(fehlt18.ok());
    EXPECT_FALSE(*fehlt18);
}

// a head that cannot be read is the failure, not "no such list"; no box
TEST_F(PdaExport, AHeadThatCannotBeReadAnswersTheFailure)
{
    TPdaExport e = exporter();
    // Ends the fixture's transaction before the drop, because Firebird can refuse to drop a table
    // that is still in use.
    fest();
    dropTableWithDependents(QStringLiteral("INVENTUR_KOPF"));
    const TErgebnis<bool> r = e._Exist_InventurZaehlliste(17);
    EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(r.Meldung(), QStringLiteral("Beim Prüfen der Inventurliste 17 ist ein Fehler aufgetreten."));
    // The message is the text for the user; the database's own reason is kept separately in the
    // detail.
    EXPECT_FALSE(r.Detail().isEmpty());
    EXPECT_TRUE(berichte().isEmpty());
}

// no fresh number (the archive counter failed): no file named "..._-1.csv"
TEST_F(PdaExport, WithoutAFreshNumberNoFileIsWritten)
{
    TPdaExport e(m_t);
    // -1 is the answer of a number source that failed.
    e.FrischeNummer = [] { return -1; };
    QString meldung;
    // The same device, head and line export without trouble when a number is available, so the
    // missing number alone causes the refusal.
    EXPECT_TRUE(e._PDA_Export_Zaehlliste(m_ordner, QStringLiteral("MDE1"), 17, {101}, meldung).isEmpty());
    EXPECT_EQ(meldung, QStringLiteral("Die Inventurdaten der Zählliste 17 konnten nicht erfolgreich geschrieben werden."));
    EXPECT_TRUE(e._PDA_Export_Kopfliste(m_ordner, QStringLiteral("MDE1"), 17, meldung).isEmpty());
    EXPECT_EQ(meldung, QStringLiteral("Die Zählliste 17 konnten nicht erfolgreich geschrieben werden."));
    EXPECT_TRUE(QDir(m_ordner).entryList(QDir::Files).isEmpty());
}

TEST(PdaEinstellungen, DevicesAreSplitTrimmedAndMadeSafeForFileNames)
{
    const QString ordner = mv::testing::ownTestDir();
    QFile ini(ordner + QStringLiteral("/Haupt.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // The device list holds a leading space, a blank entry and a path. The space is trimmed, the
    // blank entry dropped, and "../../etc/x" loses its dots and slashes to become "etcx". The
    // folder's backslashes must survive as they are, except the last one, which is cut off.
    ini.write("[httpserver]\r\npda_geraete_liste=A, B; ;C;../../etc/x\r\n[PDA-INPUT]\r\nPDAINPUT=C:\\Export\\PDA\\\r\n");
    ini.close();
    const TPdaEinstellungen e = TPdaExport::_PDA_Geraete_Einlesen(ini.fileName());
    EXPECT_EQ(e.Geraete, (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                                      QStringLiteral("etcx")}));
    EXPECT_EQ(e.Ordner, QStringLiteral("C:\\Export\\PDA"));
    // A missing ini file simply gives no devices.
    EXPECT_TRUE(TPdaExport::_PDA_Geraete_Einlesen(ordner + QStringLiteral("/fehlt.ini")).Geraete.isEmpty());
}

TEST(PdaEinstellungen, TheRangeOfListNumbersIsChecked)
{
    struct Fall {
        const char* von;
        const char* bis;
        const char* meldung;
        bool fehler;
    };
    // A blank end gives a prompt with fehler false; an end that is no whole number, or a reversed
    // range, sets it to true. Equal ends pass: " 5 " is trimmed and 5 to 5 gives no message, while
    // 7 to 5 is refused.
    for (const Fall f : {Fall{" 5 ", "5", "", false},
                         Fall{"", "5", "Bitte die Start-Listennummer angeben.", false},
                         Fall{"5", " ", "Bitte die Ende-Listennummer angeben.", false},
                         Fall{"x", "5", "Die Start-Listennummer ist ein ungültiger Wert.", true},
                         Fall{"5", "5.5", "Die Ende-Listennummer ist ein ungültiger Wert.", true},
                         Fall{"7", "5", "Die Ende-Listennummer muss größer als die Start-Listennummer sein.", true}}) {
        SCOPED_TRACE(f.von);
        int von = 0, bis = 0;
        bool fehler = false;
        // The inputs are plain ASCII, but the messages contain umlauts and must be read as UTF-8.
        EXPECT_EQ(TPdaExport::Bereich_Pruefen(QLatin1String(f.von), QLatin1String(f.bis), von, bis, fehler),
                  QString::fromUtf8(f.meldung));
        EXPECT_EQ(fehler, f.fehler);
    }
}

} // namespace
