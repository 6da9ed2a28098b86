// Printing, merging, group markers and splitting of PDF files.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "documents/daten/pdfdateien.h"
#include "documents/pdf/tests/pdftestdateien.h"
#include "schema/testing/testdatabase.h"

namespace {

// The marks that open and close a group value in the text of a page; the tests build their page
// texts from them.
const QString B = QStringLiteral("#!*%CoMeBl_B%*!#");
const QString E = QStringLiteral("#!*%CoMeBl_E%*!#");

// The group is what stands between the opening mark and the closing one after it. With two pairs
// on a page the first wins (A, not B), and without a closing mark or without any mark the group is
// empty. The #9 in the fourth row is written out as two characters, not a tab, yet neither of them
// may appear in the result.
TEST(PdfDateien, TheGroupOfAPageText)
{
    const struct {
        QString text;
        QString gruppe;
    } faelle[] = {
        {B + QStringLiteral(" 4711-2 ") + E, QStringLiteral("4711-2")},
        // one character on each side is dropped, whatever it is
        {B + QStringLiteral("4711-2") + E, QStringLiteral("711-")},
        {QStringLiteral("Kopf ") + B + QStringLiteral(" A ") + E + QStringLiteral(" Fuss ") + B + QStringLiteral(" B ")
             + E,
         QStringLiteral("A")},
        {QStringLiteral("#13#10") + B + QStringLiteral("#9") + QStringLiteral("X 1#9") + E, QStringLiteral("X 1")},
        {B + QStringLiteral(" ohne Ende"), QString()},
        {QStringLiteral("ohne Marke"), QString()},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(_PDF_Textmarke_Lesen(f.text), f.gruppe) << f.text.toStdString();
}

TEST(PdfDateien, TheOptionTextOfAPrint)
{
    // The arguments are printer, copies, first and last page, the two trays, stretch and duplex,
    // then font, size and three texts for the header and the same for the footer. Pages 0 and 0
    // send no FROM and TO. In the second call the header's only text is a blank, which counts as
    // none, so its font and size are dropped too; the footer's " Seite " goes out trimmed, with
    // its font and size.
    EXPECT_EQ(_PDF_Druck_Optionen(QStringLiteral("x"), 1, 0, 0, 0, 0, 3, 0, QString(), -1, QString(), QString(),
                                  QString(), QString(), -1, QString(), QString(), QString()),
              QStringLiteral("\"PRINTER=x\", \"COPIES=1\", \"TRAY1=0\", \"TRAY2=0\", \"STRETCH=3\", \"DUPLEX=0\""));
    // a page range; a header font without any header text sends no header entries
    EXPECT_EQ(_PDF_Druck_Optionen(QStringLiteral("x"), 2, 2, 3, 1, 0, 0, 1, QStringLiteral("Arial"), 10, QString(),
                                  QStringLiteral(" "), QString(), QStringLiteral("Arial"), 8, QString(),
                                  QStringLiteral(" Seite "), QString()),
              QStringLiteral("\"PRINTER=x\", \"COPIES=2\", \"TRAY1=1\", \"TRAY2=0\", \"STRETCH=0\", \"DUPLEX=1\", "
                             "\"FROM=2\", \"TO=3\", \"FOOTERFONT=Arial\", \"FOOTERSIZE=8\", \"FOOTERC=Seite\""));
}

// "lp" in PATH is a script that writes down its arguments
TEST(PdfDateien, PrintingHandsTheFileToLp)
{
    const QDir dir(mv::testing::ownTestDir());
    const QString protokoll = dir.filePath(QStringLiteral("lp.txt"));
    const QString lp = dir.filePath(QStringLiteral("lp"));
    {
        // Closed at the end of the block: the script must be complete before it runs, and Linux
        // does not execute a file that is still open for writing.
        QFile f(lp);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // "$@" keeps each argument whole and printf puts it on a line of its own, so the log shows
        // exactly where one argument ends.
        f.write(("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" + protokoll.toUtf8() + "'; done\n"));
    }
    // Without the execute right the script would not be started as a program.
    QFile::setPermissions(lp, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString pdf = dir.filePath(QStringLiteral("druck.pdf"));
    pdftest::pdfSchreiben(pdf, {QStringLiteral("Seite")});
    // The test folder goes in front of the old PATH, so this lp is found before an installed one.
    const QByteArray pfadVorher = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(dir.absolutePath()) + ':' + pfadVorher);
    // Copies 1, from page 2 with no last page, no trays, stretch 3, duplex 0: the range becomes
    // the open "2-", the stretch fit-to-page and the duplex value sides=one-sided.
    _PDF_Drucken(pdf, QStringLiteral("x"), 1, 2, 0, 0, 0, 3, 0, QString(), -1, QString(), QString(), QString(),
                 QString(), -1, QString(), QString(), QString());
    // Put back before the ASSERT below, which would leave the test at once on a failure and so
    // keep the changed PATH for later tests.
    qputenv("PATH", pfadVorher);
    QFile f(protokoll);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The log is read straight after the print call, so this holds only if that call has waited
    // for lp to end. The "--" closes the options, so a file name starting with a dash is not taken
    // for one.
    EXPECT_EQ(QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
              (QStringList{QStringLiteral("-d"), QStringLiteral("x"), QStringLiteral("-n"), QStringLiteral("1"),
                           QStringLiteral("-P"), QStringLiteral("2-"), QStringLiteral("-o"),
                           QStringLiteral("fit-to-page"), QStringLiteral("-o"), QStringLiteral("sides=one-sided"),
                           QStringLiteral("--"), pdf}));
}

// the lp calls of a print by its trays and pages: the first page from
// tray 1, the pages after it from tray 2; a tray the printer names goes by
// its name, another as the IPP tray
TEST(PdfDateien, TraysAndPagesOfThePrintJobs)
{
    // Tray numbers count from 1 in this list: 2 is Upper and 3 is Lower. Number 5 lies beyond the
    // three names and so becomes media-source=tray-5.
    const QStringList schaechte{QStringLiteral("Auto"), QStringLiteral("Upper"), QStringLiteral("Lower")};
    // Only pages and trays vary; copies stay at 2, stretch and duplex at 0, which is why no job
    // below has fit-to-page.
    const auto optionen = [](int von, int bis, int t1, int t2) {
        return _PDF_Druck_Optionen(QStringLiteral("P1"), 2, von, bis, t1, t2, 0, 0, QString(), -1, QString(),
                                   QString(), QString(), QString(), -1, QString(), QString(), QString());
    };
    const QString f = QStringLiteral("/tmp/a.pdf");
    // The arguments shared by the expected jobs, before and after the part that depends on pages
    // and trays.
    const QStringList kopf{QStringLiteral("-d"), QStringLiteral("P1"), QStringLiteral("-n"), QStringLiteral("2")};
    const QStringList fuss{QStringLiteral("-o"), QStringLiteral("sides=one-sided"), QStringLiteral("--"), f};
    const auto job = [&](const QStringList& mitte) { return kopf + mitte + fuss; };
    const QString o = QStringLiteral("-o"), p = QStringLiteral("-P");
    // Two jobs arise only when two different trays are set and there is a page after the first.
    // Trays 2 and 2 give one job, and so does tray 3 as the second alone, which then serves the
    // whole file. With trays 2 and 3, pages 2 to 3 split into "2" and "3", four pages without a
    // range into "1" and the open "2-", and a file of one page needs no second job.
    const struct {
        const char* fall;
        int von, bis, t1, t2, seiten;
        QList<QStringList> jobs;
    } faelle[] = {
        {"no tray, whole file", 0, 0, 0, 0, 0, {job({})}},
        {"one tray the printer names", 0, 0, 2, 2, 0, {job({o, QStringLiteral("InputSlot=Upper")})}},
        {"only the second tray set", 0, 0, 0, 3, 0, {job({o, QStringLiteral("InputSlot=Lower")})}},
        {"a tray the printer does not name", 0, 0, 5, 0, 0, {job({o, QStringLiteral("media-source=tray-5")})}},
        {"page range", 2, 4, 0, 0, 0, {job({p, QStringLiteral("2-4")})}},
        {"two trays", 0, 0, 2, 3, 4,
         {job({p, QStringLiteral("1"), o, QStringLiteral("InputSlot=Upper")}),
          job({p, QStringLiteral("2-"), o, QStringLiteral("InputSlot=Lower")})}},
        {"two trays from page 2 to 3", 2, 3, 2, 3, 0,
         {job({p, QStringLiteral("2"), o, QStringLiteral("InputSlot=Upper")}),
          job({p, QStringLiteral("3"), o, QStringLiteral("InputSlot=Lower")})}},
        {"two trays, one page", 0, 0, 2, 3, 1, {job({p, QStringLiteral("1"), o, QStringLiteral("InputSlot=Upper")})}},
    };
    for (const auto& c : faelle)
        EXPECT_EQ(_PDF_Druck_Auftraege(f, optionen(c.von, c.bis, c.t1, c.t2), schaechte, c.seiten), c.jobs) << c.fall;
}

// "lp" and "lpoptions" in PATH are scripts: lpoptions names the printer's
// trays, lp writes down each call's arguments on one line
TEST(PdfDateien, PrintingFromTwoTraysOfThePrinter)
{
    const QDir dir(mv::testing::ownTestDir());
    const QString protokoll = dir.filePath(QStringLiteral("lp.txt"));
    // Writes an executable shell script into the test folder; it is closed before it gets its
    // rights, so it can be run right away.
    const auto skript = [&](const QString& name, const QByteArray& text) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n" + text);
        f.close();
        QFile::setPermissions(f.fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    };
    // "$*" joins the arguments with blanks, so each lp call is one line and the number of lines is
    // the number of jobs.
    skript(QStringLiteral("lp"), "echo \"$*\" >> '" + protokoll.toUtf8() + "'\n");
    // Answers only the exact call for the printer Buero and ends with 1 for any other. The
    // PageSize line is there to be passed over, and the asterisk, which marks the default choice,
    // must not end up in a tray name.
    skript(QStringLiteral("lpoptions"),
           "[ \"$1 $2 $3\" = '-p Buero -l' ] || exit 1\n"
           "echo 'PageSize/Media Size: *A4 Letter'\n"
           "echo 'InputSlot/Media Source: *Auto Tray1 Tray2'\n");
    const QString pdf = dir.filePath(QStringLiteral("zwei.pdf"));
    pdftest::pdfSchreiben(pdf, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    const QByteArray pfadVorher = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(dir.absolutePath()) + ':' + pfadVorher);
    EXPECT_EQ(_PDF_Drucker_Schaechte(QStringLiteral("Buero")),
              (QStringList{QStringLiteral("Auto"), QStringLiteral("Tray1"), QStringLiteral("Tray2")}));
    // The script fails for this printer, which must give an empty list.
    EXPECT_TRUE(_PDF_Drucker_Schaechte(QStringLiteral("anderer")).isEmpty());
    // Trays 2 and 3 are Tray1 and Tray2 here, as Auto is number 1. Of the three pages the first
    // comes from Tray1 and the rest, "2-", from Tray2.
    _PDF_Drucken(pdf, QStringLiteral("Buero"), 1, 0, 0, 2, 3, 3, 0, QString(), -1, QString(), QString(), QString(),
                 QString(), -1, QString(), QString(), QString());
    qputenv("PATH", pfadVorher);
    QFile f(protokoll);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
              (QStringList{QStringLiteral("-d Buero -n 1 -P 1 -o InputSlot=Tray1 -o fit-to-page -o sides=one-sided -- ")
                               + pdf,
                           QStringLiteral("-d Buero -n 1 -P 2- -o InputSlot=Tray2 -o fit-to-page -o sides=one-sided -- ")
                               + pdf}));
}

TEST(PdfDateien, GroupsOfAFileAndItsSplit)
{
    const QDir dir(mv::testing::ownTestDir());
    const QString pdf = dir.filePath(QStringLiteral("lauf.pdf"));
    // The blanks around the value are needed, since reading a group drops one character on each
    // side.
    const auto marke = [](const QString& g) { return B + QLatin1Char(' ') + g + QLatin1Char(' ') + E; };
    pdftest::pdfSchreiben(pdf, {marke(QStringLiteral("A")), marke(QStringLiteral("B/1")), marke(QStringLiteral("A")),
                                marke(QStringLiteral("A")), QStringLiteral("ohne")});
    QStringList gruppen, seiten;
    // Groups come in the order of their first page and each only once, with their pages counted
    // from 1 and joined by commas. The fifth page has no marks and belongs to no group.
    _PDF_Textmarken_Ermitteln(pdf, gruppen, seiten);
    EXPECT_EQ(gruppen, (QStringList{QStringLiteral("A"), QStringLiteral("B/1")}));
    EXPECT_EQ(seiten, (QStringList{QStringLiteral("1,3,4"), QStringLiteral("2")}));

    // a page list with ";" and blanks; a group value that names a folder stays beside its source
    QStringList dateien;
    // The page lists are given here rather than taken from seiten: the first one names three pages
    // whatever their group. The file name is the source's name, "_" and the group, with the "/" of
    // B/1 turned into "_".
    _PDF_Aufteilen(pdf, gruppen, dateien, {QStringLiteral("3; 1 ,2"), QStringLiteral("2")});
    // Fatal, because the lines below index both entries.
    ASSERT_EQ(dateien.size(), 2);
    EXPECT_EQ(dateien[0], dir.filePath(QStringLiteral("lauf_A.pdf")));
    EXPECT_EQ(dateien[1], dir.filePath(QStringLiteral("lauf_B_1.pdf")));
    EXPECT_EQ(_PDF_Seitenzahl(dateien[0]), 3);
    EXPECT_EQ(_PDF_Seitenzahl(dateien[1]), 1);
    // Page texts count from 0, the page lists from 1: page 0 of this file is page 2 of the source.
    EXPECT_TRUE(_PDF_Seitentext(dateien[1], 0).contains(QStringLiteral("B/1")));
}

TEST(PdfDateien, MergingIntoATarget)
{
    const QDir dir(mv::testing::ownTestDir());
    const QString a = dir.filePath(QStringLiteral("a.pdf")), b = dir.filePath(QStringLiteral("b.pdf"));
    pdftest::pdfSchreiben(a, {QStringLiteral("A1"), QStringLiteral("A2")});
    pdftest::pdfSchreiben(b, {QStringLiteral("B1")});

    // a new target starts with the first existing file; a missing one is skipped
    QString ziel = dir.filePath(QStringLiteral("ziel.pdf"));
    EXPECT_TRUE(_PDF_Dateien_Zusammenfuehren({dir.filePath(QStringLiteral("fehlt.pdf")), a, b}, ziel));
    // Two pages from a and one from b.
    EXPECT_EQ(_PDF_Seitenzahl(ziel), 3);
    // an existing target keeps its pages first
    EXPECT_TRUE(_PDF_Dateien_Zusammenfuehren({b}, ziel));
    // The three pages from before plus one; the new page is the last, at index 3, and A1 is still
    // at index 0.
    EXPECT_EQ(_PDF_Seitenzahl(ziel), 4);
    EXPECT_TRUE(_PDF_Seitentext(ziel, 0).contains(QStringLiteral("A1")));
    EXPECT_TRUE(_PDF_Seitentext(ziel, 3).contains(QStringLiteral("B1")));
    // An empty list is a failure even though the target exists.
    EXPECT_FALSE(_PDF_Dateien_Zusammenfuehren({}, ziel));

    // a target that cannot be replaced (a folder of that name): false, and the
    // merged file is not left beside it
    const QString besetzt = dir.filePath(QStringLiteral("besetzt.pdf"));
    // The subfolder keeps the folder from being empty, so a file cannot be renamed over it.
    QDir().mkpath(besetzt + QStringLiteral("/inhalt"));
    QString festesZiel = besetzt;
    EXPECT_FALSE(_PDF_Dateien_Zusammenfuehren({b}, festesZiel));
    EXPECT_TRUE(QFileInfo(besetzt).isDir());
    // Only files are listed, so the folder besetzt.pdf is not among them; ziel.pdf is from the
    // merges above.
    EXPECT_EQ(dir.entryList({QStringLiteral("*.pdf")}, QDir::Files),
              (QStringList{QStringLiteral("a.pdf"), QStringLiteral("b.pdf"), QStringLiteral("ziel.pdf")}));
}

} // namespace
