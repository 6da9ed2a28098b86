// The workstation record: the report's sections, the drives that are not
// touched or cannot be read, the environment kept to what support needs,
// the row written and the 50-day clean-up, the printers left to the first
// print.
#include <gtest/gtest.h>

#include "core/data/testing/werterledigt.h"
#include "core/globals.h"
#include "core/services/computerinfo.h"
#include "core/services/testing/dienstetest.h"
#include "platform/db/query.h"

// Runs the workstation record against a fixed set of drives and printers instead of those of the
// machine. The module asks for them through replaceable functions; the fakes installed here also
// note what was asked, so a test can check that something was left alone and not merely that the
// text looks right.
class ComputerInfoTest : public DiensteTest {
protected:
    void SetUp() override
    {
        DiensteTest::SetUp();
        m_ci = std::make_unique<T_dataComputerInfo>();
        _dataComputerInfo = m_ci.get();
        // The two floppy names differ in case and in the trailing backslash, so both spellings
        // have to be recognised. Of the other two, "/" can be read and "/media/karte" fails.
        m_ci->Laufwerke_Liste = [] { return QStringList{QStringLiteral("A:\\"), QStringLiteral("b:"),
                                                        QStringLiteral("/"), QStringLiteral("/media/karte")}; };
        m_ci->Laufwerk_Lesen = [this](const QString& lw, TLaufwerkDaten& d) {
            // Noted before the exception, so the list shows attempted reads and not just
            // successful ones.
            m_gelesen << lw;
            if (lw == QLatin1String("/media/karte"))
                throw std::runtime_error("kein Medium");
            d.Typ = 3;
            d.TypName = QStringLiteral("Festplatte");
            d.Gesamt = 1000;
            d.Frei = 400;
            d.SektorenProCluster = 8;
            d.BytesProSektor = 512;
            return true;
        };
        m_ci->Drucker_Liste = [this] {
            ++m_druckerGefragt;
            return QStringList{QStringLiteral("Kyocera FS-1370DN"), QStringLiteral("Etiketten Zebra")};
        };
    }
    void TearDown() override
    {
        // The module goes first because it still works with the database that the base frame takes
        // down.
        m_ci.reset();
        DiensteTest::TearDown();
    }
    QString bericht()
    {
        QString name, text;
        m_ci->_System_Bericht(name, text);
        return text;
    }
    // Rows that tests insert by hand have negative numbers, so NUMMER > 0 picks the row written by
    // the module.
    QString zeile()
    {
        return scalar(QStringLiteral("select COMPUTERDATEN from COMPUTERINFO where NUMMER > 0")).toString();
    }
    std::unique_ptr<T_dataComputerInfo> m_ci;
    QStringList m_gelesen;
    int m_druckerGefragt = 0;
};

TEST_F(ComputerInfoTest, ReportHasItsSectionsInOrderWithUnderlinedTitles)
{
    const QString t = bericht();
    const QStringList titel = {QStringLiteral("Environment"), QStringLiteral("Drucker"),
                               QStringLiteral("Computer & Betriebssystem"), QStringLiteral("Lokale Einstellungen"),
                               QStringLiteral("Ressourcen & Speicher"), QStringLiteral("Prozessor"),
                               QStringLiteral("Bildanzeige"), QStringLiteral("Keyboard"), QStringLiteral("Zeitzone"),
                               QStringLiteral("Path"), QStringLiteral("Sonstige Einstellungen"),
                               QStringLiteral("Laufwerke"), QStringLiteral("IP-Adressen")};
    // Each heading has to lie behind the one before it. indexOf() gives -1 for a missing heading,
    // which is never greater than pos, so absence fails as well as wrong order. EXPECT lets the
    // loop go on and name further headings that fail.
    int pos = -1;
    for (const QString& ti : titel) {
        const int p = t.indexOf(_Ueberschrift(ti));
        EXPECT_GT(p, pos) << ti;
        pos = p;
    }
    // The underline is as long as the title: eleven dashes for the eleven letters of
    // "Environment".
    EXPECT_TRUE(t.startsWith(QStringLiteral("Environment\r\n-----------\r\n")));
    // sections are separated by one empty line
    EXPECT_TRUE(t.contains(QStringLiteral("\r\n\r\nDrucker\r\n-------\r\nKyocera FS-1370DN\r\nEtiketten Zebra\r\n\r\n"
                                          "Computer & Betriebssystem\r\n")));
    EXPECT_TRUE(t.contains(QStringLiteral("\r\nComputername: ")));
    EXPECT_TRUE(t.contains(QStringLiteral("\r\nMemPageFree: ")));
    EXPECT_TRUE(t.contains(QStringLiteral("\r\nScreenWidth: ")));
    // The value depends on the processor, so either word is accepted, but one of them has to stand
    // there.
    EXPECT_TRUE(t.contains(QStringLiteral("\r\nTimeStampCoutner: Ja\r\n"))
                || t.contains(QStringLiteral("\r\nTimeStampCoutner: Nein\r\n")));
    EXPECT_EQ(_Ja_Nein(true), QStringLiteral("Ja"));
    EXPECT_EQ(_Ja_Nein(false), QStringLiteral("Nein"));
}

TEST_F(ComputerInfoTest, FloppiesAreNotTouchedAndAnUnreadableDriveIsNoted)
{
    const QString t = bericht();
    // The fake reader was called for these two only: neither floppy reached it, and the exception
    // of the second came from a real attempt.
    EXPECT_EQ(m_gelesen, (QStringList{QStringLiteral("/"), QStringLiteral("/media/karte")}));
    EXPECT_TRUE(t.contains(_Ueberschrift(QStringLiteral("Laufwerke A:\\"))
                           + QStringLiteral("Laufwerke A und B werden nicht geprüft (Diskettenlaufwerke).\r\n")));
    EXPECT_TRUE(t.contains(_Ueberschrift(QStringLiteral("Laufwerke b:"))));
    // A drive that was read gets the heading "Laufwerk", while skipped and unreadable ones get
    // "Laufwerke". The values are those the fake reader filled in.
    EXPECT_TRUE(t.contains(_Ueberschrift(QStringLiteral("Laufwerk /")) + QStringLiteral("ditype: 3 (Festplatte)\r\n")
                           + QStringLiteral("diTotalSpace: 1000\r\ndiFreeSpace: 400\r\ndiSectorsPerCluster: 8\r\n")
                           + QStringLiteral("diBytesPerSector: 512\r\n")));
    EXPECT_TRUE(t.contains(_Ueberschrift(QStringLiteral("Laufwerke /media/karte"))
                           + QStringLiteral("Kann nicht gelesen werden.\r\n")));
    // the report goes on after the unreadable drive
    EXPECT_GT(t.indexOf(_Ueberschrift(QStringLiteral("IP-Adressen"))), t.indexOf(QStringLiteral("Kann nicht gelesen")));
}

TEST_F(ComputerInfoTest, OnlyTheNeededEnvironmentVariablesAreKept)
{
    // Two password variables and one permitted variable are set in the test's own process, so the
    // report has something to leave out and something to keep.
    qputenv("ISC_PASSWORD", "masterkey-geheim");
    qputenv("MV_DB_PASSWORT", "plumtrove-geheim");
    qputenv("LANG", "de_DE.UTF-8");
    const QString t = bericht();
    // Removed before the checks, so the passwords do not stay in the environment for later tests
    // of the same process.
    qunsetenv("ISC_PASSWORD");
    qunsetenv("MV_DB_PASSWORT");
    EXPECT_FALSE(t.contains(QStringLiteral("masterkey-geheim")));
    EXPECT_FALSE(t.contains(QStringLiteral("plumtrove-geheim")));
    // The name must be absent too: a line with the value merely blanked out would not pass.
    EXPECT_FALSE(t.contains(QStringLiteral("ISC_PASSWORD")));
    EXPECT_TRUE(t.contains(QStringLiteral("\r\nLANG=de_DE.UTF-8\r\n")));
    // Sections end at the first empty line, so this part is the environment alone. mid(2) skips
    // title and underline, and the text before "=" is the variable's name: "LANG=de_DE.UTF-8" is
    // checked as "LANG".
    const QString env = t.section(QStringLiteral("\r\n\r\n"), 0, 0);
    for (const QString& z : env.split(QStringLiteral("\r\n")).mid(2))
        EXPECT_TRUE(_ComputerInfo_Umgebungsvariablen().contains(z.section(QLatin1Char('='), 0, 0))) << z;
}

// Memory and screen sizes differ from machine to machine, so only a positive value is asked for.
// The name "Festplatte" is expected to give 0.
TEST_F(ComputerInfoTest, ValuesByName)
{
    EXPECT_GT(m_ci->LeseComputerInfo(QStringLiteral("kompletter Speicher")), 0);
    EXPECT_GT(m_ci->LeseComputerInfo(QStringLiteral("freier Speicher")), 0);
    EXPECT_GT(m_ci->LeseComputerInfo(QStringLiteral("Screen width")), 0);
    EXPECT_GT(m_ci->LeseComputerInfo(QStringLiteral("Screen height")), 0);
    EXPECT_EQ(m_ci->LeseComputerInfo(QStringLiteral("Festplatte")), 0);
    EXPECT_FALSE(m_ci->_Windows_Benutzer().isEmpty());
}

TEST_F(ComputerInfoTest, WritesTheRowAndDeletesOldUserRowsOnly)
{
    // The four rows separate the conditions of the clean-up: -1 is old and of kind 'U', -2 is old
    // without a kind, -3 is old but of kind 'S', and -4 is of kind 'U' but only ten days old.
    Anmeldename = QStringLiteral("MEIER");
    exec(QStringLiteral("insert into COMPUTERINFO (NUMMER, ERMITTLUNG_DATUM, DATENART) values (-1, dateadd(-60 day to "
                        "current_timestamp), 'U')"));
    exec(QStringLiteral("insert into COMPUTERINFO (NUMMER, ERMITTLUNG_DATUM, DATENART) values (-2, dateadd(-60 day to "
                        "current_timestamp), null)"));
    exec(QStringLiteral("insert into COMPUTERINFO (NUMMER, ERMITTLUNG_DATUM, DATENART) values (-3, dateadd(-60 day to "
                        "current_timestamp), 'S')"));
    exec(QStringLiteral("insert into COMPUTERINFO (NUMMER, ERMITTLUNG_DATUM, DATENART) values (-4, dateadd(-10 day to "
                        "current_timestamp), 'U')"));
    EXPECT_TRUE(m_ci->SchreibeComputerInfoDaten());
    // On failure the first recorded report is printed, which tells the cause; the condition avoids
    // calling first() on an empty list.
    EXPECT_TRUE(berichte().isEmpty()) << (berichte().isEmpty() ? QString() : berichte().first().fehlertext);
    // Rows -1 and -2 are gone, so a missing kind counts like 'U'; -3 stays for its kind and -4 for
    // its age. The inner query sorts because list() by itself promises no order, and descending
    // order puts -3 before -4.
    EXPECT_EQ(scalar(QStringLiteral("select list(NUMMER, ',') from (select NUMMER from COMPUTERINFO where NUMMER < 0 "
                                    "order by NUMMER desc)")).toString(),
              QStringLiteral("-3,-4"));
    // All conditions sit in one count, so the result is 1 only if a single new row meets them all.
    // The time is compared with the last minute, since the exact moment is not known.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from COMPUTERINFO where NUMMER > 0 and USERNAME_MV = 'MEIER' "
                                    "and COMPUTERNAME is not null and USERNAME is not null and FREIER_SPEICHER > 0 "
                                    "and SCREEN_WIDTH > 0 and SCREEN_HEIGHT > 0 and ERMITTLUNG_DATUM > "
                                    "dateadd(-1 minute to current_timestamp)")).toInt(),
              1);
    const QString text = scalar(QStringLiteral("select COMPUTERDATEN from COMPUTERINFO where NUMMER > 0")).toString();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Environment\r\n")));
}

// A failed step is the answer (the caller shows it and goes on), nothing is
// shown here, and no transaction is left running.
TEST_F(ComputerInfoTest, AFailedWriteIsTheAnswerAndTheStartGoesOn)
{
    // The new column is mandatory and has no default, so an insert that does not fill it is
    // refused by the database.
    exec(QStringLiteral("alter table COMPUTERINFO add PFLICHT integer not null"));
    const TErgebnis<> r = m_ci->SchreibeComputerInfoDaten();
    EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(r.Meldung(), QStringLiteral("Fehler beim Schreiben neuer Computer-Daten."));
    EXPECT_FALSE(r.Detail().isEmpty());
    // After the failure the transaction must be closed, or it would stay open for the rest of the
    // run.
    EXPECT_FALSE(m_ci->ta_ComputerInfo->active());
    // no row of this run: the printers are not asked for
    EXPECT_TRUE(m_ci->SchreibeDruckerDaten());
    // Without a row there is nothing to complete: the printer step reports success but never calls
    // the printer list.
    EXPECT_EQ(m_druckerGefragt, 0);
    EXPECT_TRUE(berichte().isEmpty());
    EXPECT_EQ(m_boxen->count(), 0);
}

TEST_F(ComputerInfoTest, AFailedPrinterWriteIsTheAnswer)
{
    // The row has to be written before the trigger exists. The trigger fires on updates only, so
    // it hits exactly the step that adds the printers.
    ASSERT_TRUE(m_ci->SchreibeComputerInfoDaten());
    exec(QStringLiteral("create exception TEST_CI_FEHLER 'gesperrt'"));
    exec(QStringLiteral("create trigger TEST_CI for COMPUTERINFO before update as begin exception TEST_CI_FEHLER; end"));
    const TErgebnis<> r = m_ci->SchreibeDruckerDaten();
    EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(r.Meldung(), QStringLiteral("Fehler beim Schreiben der Drucker in die Computer-Daten."));
    // The database's own text must reach the detail, while the message stays the general sentence
    // for the user.
    EXPECT_TRUE(r.Detail().contains(QStringLiteral("gesperrt"))) << r.Detail().toStdString();
    EXPECT_FALSE(m_ci->ta_ComputerInfo->active());
    EXPECT_TRUE(berichte().isEmpty());
    EXPECT_EQ(m_boxen->count(), 0);
}

// The start does not ask the print system (an unreachable CUPS server held
// up every start); the first print fills the printers into the row the
// start wrote, and only the first.
TEST_F(ComputerInfoTest, ThePrintersAreWrittenAtTheFirstPrintNotAtTheStart)
{
    // a print before any row of this run asks nothing and writes nothing
    EXPECT_TRUE(mv::testing::erledigt(m_ci->SchreibeDruckerDaten()));
    // The counter is what proves it: a successful answer alone would not show whether the print
    // system had been asked.
    EXPECT_EQ(m_druckerGefragt, 0);

    ASSERT_TRUE(mv::testing::erledigt(m_ci->SchreibeComputerInfoDaten()));
    EXPECT_EQ(m_druckerGefragt, 0);
    const QString start = zeile();
    // Without printers the section keeps its heading and underline, followed directly by the empty
    // line that separates sections. The neighbouring text is included so that the position is
    // checked too.
    const QString leer = QStringLiteral("\r\n\r\nDrucker\r\n-------\r\n\r\nComputer & Betriebssystem\r\n");
    EXPECT_TRUE(start.contains(leer)) << start.left(400);

    EXPECT_TRUE(mv::testing::erledigt(m_ci->SchreibeDruckerDaten()));
    EXPECT_EQ(m_druckerGefragt, 1);
    // Read again from the table, so the comparison below is between two stored states of the same
    // row.
    const QString gedruckt = zeile();
    const QString drucker = QStringLiteral("\r\n\r\nDrucker\r\n-------\r\nKyocera FS-1370DN\r\nEtiketten Zebra\r\n\r\n"
                                           "Computer & Betriebssystem\r\n");
    EXPECT_TRUE(gedruckt.contains(drucker)) << gedruckt.left(400);
    // the rest of the report stays as the start wrote it
    EXPECT_EQ(QString(gedruckt).replace(drucker, leer), start);

    // later prints of the run leave the row alone
    EXPECT_TRUE(mv::testing::erledigt(m_ci->SchreibeDruckerDaten()));
    // Still 1 after the second print: the list is not even requested again, which is the costly
    // part.
    EXPECT_EQ(m_druckerGefragt, 1);
    // Counts the whole table: the printers were put into the existing row and no second one was
    // added.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from COMPUTERINFO")).toInt(), 1);
    EXPECT_TRUE(berichte().isEmpty()) << (berichte().isEmpty() ? QString() : berichte().first().fehlertext);
}
