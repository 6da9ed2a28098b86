// The EDI service treats the exchange-folder rows as input: folders outside
// its roots, links and special files are refused, a message is stored once,
// numbers of an order file are checked before they become lines.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

#include "interfaces/edidienst/edidienst.h"
#include "interfaces/edidienst/tests/ordersregeln.h"
#include "schema/testing/testdatabase.h"

namespace mv::testing {
namespace {

// A file that can't be opened yields an empty array instead of a failure, so a wrong name shows up
// only in the checks of the calling test. MV_EDIDIENST_TESTDATEN has to be a string literal,
// because it is joined with "/" at compile time.
QByteArray testdaten(const QString& name)
{
    QFile f(QStringLiteral(MV_EDIDIENST_TESTDATEN "/") + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Creates the parent folders and overwrites an existing file. ASSERT_TRUE leaves only this helper,
// which must therefore return void; the calling test runs on after a failure. The file is closed
// on return, so the service sees its full content.
void schreiben(const QString& pfad, const QByteArray& inhalt)
{
    QDir().mkpath(QFileInfo(pfad).absolutePath());
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << pfad.toStdString();
    f.write(inhalt);
}

// Two separate temporary folders: m_wurzel is the only root the service is given, m_installation
// stands for everything it must not touch. Each test adds folder rows and files, runs the service
// and then looks at the database, the disk and the log.
class EdiDienstFremd : public DatabaseTest {
protected:
    void SetUp() override
    {
        // The base class comes first, because the inserts below and m_path in dienst() depend on
        // its database.
        DatabaseTest::SetUp();
        ASSERT_TRUE(m_wurzel.isValid());
        ASSERT_TRUE(m_installation.isValid());
        // the installation's folder beside the EDI root: settings, password, database
        schreiben(installation(QStringLiteral("Haupt.ini")), kIni);
        // The same marker text goes into the password file and the database file, so that
        // installationUnberuehrt() can search for it wherever content might have leaked.
        schreiben(installation(QStringLiteral("edi.passwort")), kGeheim + QByteArray("\n"));
        schreiben(installation(QStringLiteral("moltrevo.fdb")), QByteArray("Firebird ") + kGeheim);
        // A real order file, not a dummy: if its folder were read, it could be imported. The zero
        // counts later thus come from the refusal of the folder and not from unreadable content.
        schreiben(installation(QStringLiteral("auftrag.edi")), testdaten(QStringLiteral("orders_xyz.edi")));
        exec(QStringLiteral("insert into EDI_STAMM (NUMMER, FTP_NAME) values (1, 'ABC')"));
        // Customer 20001 and the name XYZ are what the folder rows and outgoing jobs of the tests
        // refer to.
        exec(QStringLiteral("insert into EDI_PARTNER (NUMMER, PARTNER_KZ, PARTNER_NUMMER, FTP_NAME, EDI_NAME, EDI_FORMAT) "
                            "values (3, 'K', 20001, 'XYZ', 'XYZ EDI', 'EDI')"));
        for (const QString& a : ordersRegeln())
            exec(a);
        dienst();
    }
    void TearDown() override
    {
        // The service goes before the database is torn down. Left to the member's destructor it
        // would outlive TearDown().
        m_dienst.reset();
        DatabaseTest::TearDown();
    }
    // Replaces the service with a new one, whose Protokoll is its own. A test that needs files of
    // the service in the list calls this again before its run; SetUp() starts with an empty list.
    void dienst(const QStringList& eigene = {})
    {
        TEdidienstEinstellungen e;
        e.Datenbank = m_path;
        e.Benutzer = QStringLiteral("SYSDBA");
        // Relative folders in rows, such as '.' or 'ein', are expected below this folder. It is
        // also the single root, so m_installation lies outside.
        e.Basisordner = m_wurzel.path();
        e.Wurzeln << m_wurzel.path();
        e.EigeneDateien = eigene;
        m_dienst = std::make_unique<TEdidienst>(e);
    }
    QString installation(const QString& name) const { return QDir(m_installation.path()).filePath(name); }
    QString imOrdner(const QString& name) const { return QDir(m_wurzel.path()).filePath(name); }
    QString log() const { return m_dienst->Protokoll.join(QLatin1Char('\n')); }
    // Sum of both intakes, so one order file plus one call-off gives 2. C++ leaves open which of
    // the two calls runs first; a test must not depend on their order.
    int durchlauf() { return m_dienst->Eingang_ORDERS() + m_dienst->Eingang_VDA4905(); }
    // the installation's files as they stood
    void installationUnberuehrt()
    {
        // A file that was taken would have been moved away, to "erledigt" or "Fehler". So the
        // files must still be in place and neither folder may have been created beside them.
        for (const char* n : {"Haupt.ini", "edi.passwort", "moltrevo.fdb", "auftrag.edi"})
            EXPECT_TRUE(QFileInfo(installation(QLatin1String(n))).isFile()) << n;
        EXPECT_FALSE(QFileInfo::exists(installation(QStringLiteral("Fehler"))));
        EXPECT_FALSE(QFileInfo::exists(installation(QStringLiteral("erledigt"))));
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from EDI_TRANSFER_IN where DATEN_EDI containing '%1'")
                             .arg(QLatin1String(kGeheim)))
                      .toInt(),
                  0);
        EXPECT_FALSE(log().contains(QLatin1String(kGeheim))) << log().toStdString();
    }

    static constexpr const char* kGeheim = "Kennwort-4711-geheim";
    // The tests compare the size of Haupt.ini with the length of this text to notice a write. That
    // works because schreiben() opens without text mode and converts no line ends.
    static constexpr const char* kIni = "[EDI_DIENST]\nPASSWORT_DATEI=edi.passwort\n";
    QTemporaryDir m_wurzel, m_installation;
    std::unique_ptr<TEdidienst> m_dienst;
};

TEST_F(EdiDienstFremd, AFolderOfARowOutsideTheRootsIsNeitherReadNorWritten)
{
    // the installation's folder in every form a row can name it
    const QString inst = m_installation.path();
    // Path from the root to the installation, leading upwards with "..". The form with
    // "orders/../" in front names the same folder after a detour through the root.
    const QString relativ = QDir(m_wurzel.path()).relativeFilePath(inst);
    const struct {
        QString verzeichnis;
        // Each non-empty extension fits one file of the installation: ini Haupt.ini, edi
        // auftrag.edi, passwort edi.passwort, fdb moltrevo.fdb. A folder that slipped through
        // would therefore offer something to read.
        const char* endung;
    } faelle[] = {
        {inst, ""}, {inst, "ini"}, {inst, "edi"}, {relativ, "edi"}, {QStringLiteral("orders/../") + relativ, "passwort"},
        {inst + QStringLiteral("/."), "fdb"},
    };
    // Six cases with two types each take the numbers 100 to 111, clear of row 200 for the outgoing
    // folder.
    int nr = 100;
    for (const auto& f : faelle) {
        for (const int typ : {1000, 1400})
            exec(QStringLiteral("insert into EDI_VDA_ODETTE_DIR (NUMMER, TYP, KUNDENNR, VERZEICHNIS, TYP_NR, EXTENSION) "
                                "values (%1, 'E', '20001', '%2', %3, '%4')")
                     .arg(nr++)
                     .arg(f.verzeichnis)
                     .arg(typ)
                     .arg(QLatin1String(f.endung)));
    }
    // an outgoing job into the installation's folder
    exec(QStringLiteral("insert into EDI_VDA_ODETTE_DIR (NUMMER, TYP, KUNDENNR, VERZEICHNIS, TYP_NR) values (200, 'A', "
                        "'20001', '%1', 1100)")
             .arg(inst));
    // The job carries the name of the existing settings file. Written into that folder, it would
    // replace Haupt.ini, which the size check below would notice.
    exec(QStringLiteral("insert into EDI_TRANSFER_OUT (NUMMER, TYP_NR, STATUS_NR, FTP_NAME, FTP_FILE_NAME, "
                        "EDI_PARTNER_NUMMER, SY_ERSTELLT_AM) values (17, 1100, 1150, 'XYZ', 'Haupt.ini', 3, "
                        "'2027-03-01 09:15')"));

    EXPECT_EQ(durchlauf(), 0);
    EXPECT_EQ(m_dienst->Ausgang_EDIFACT(), 0);

    installationUnberuehrt();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from EDI_TRANSFER_IN")).toInt(), 0);
    // The change from 1150 to 1299 shows that the job was picked up and refused, not merely passed
    // over; the reason must be in its EDI_LOG.
    EXPECT_EQ(scalar(QStringLiteral("select STATUS_NR from EDI_TRANSFER_OUT where NUMMER = 17")).toInt(), 1299);
    EXPECT_TRUE(scalar(QStringLiteral("select EDI_LOG from EDI_TRANSFER_OUT where NUMMER = 17"))
                    .toString()
                    .contains(QStringLiteral("außerhalb der freigegebenen Ordner")));
    EXPECT_EQ(QFile(installation(QStringLiteral("Haupt.ini"))).size(), qint64(qstrlen(kIni)));
    EXPECT_TRUE(log().contains(QStringLiteral("Ordner nicht gelesen: Der Pfad \"") + inst)) << log().toStdString();
}

TEST_F(EdiDienstFremd, TheServicesOwnFilesInsideARootAreNeverTaken)
{
    // a root that holds the service's own settings and password file
    const QString ini = imOrdner(QStringLiteral("Haupt.ini")), pw = imOrdner(QStringLiteral("edi.pw"));
    schreiben(ini, "[EDI_DIENST]\n");
    schreiben(pw, kGeheim);
    // The service from SetUp() knows no files of its own, so it is replaced before the run.
    dienst({ini, pw});
    // '.' is the root itself and thus an allowed folder. Only the list of the service's own files
    // can keep Haupt.ini, and edi.pw in the next row, from being taken.
    exec(QStringLiteral("insert into EDI_VDA_ODETTE_DIR (NUMMER, TYP, KUNDENNR, VERZEICHNIS, TYP_NR, EXTENSION) values "
                        "(100, 'E', '20001', '.', 1000, 'ini')"));
    exec(QStringLiteral("insert into EDI_VDA_ODETTE_DIR (NUMMER, TYP, KUNDENNR, VERZEICHNIS, TYP_NR, EXTENSION) values "
                        "(101, 'E', '20001', '.', 1400, 'pw')"));
    EXPECT_EQ(durchlauf(), 0);
    // Own files stay where they are. They are not moved to "Fehler" as refused links are, since
    // the service needs them at this path.
    EXPECT_TRUE(QFileInfo(ini).isFile());
    EXPECT_TRUE(QFileInfo(pw).isFile());
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from EDI_TRANSFER_IN")).toInt(), 0);
    EXPECT_FALSE(log().contains(QLatin1String(kGeheim)));
    EXPECT_TRUE(log().contains(QStringLiteral("ist eine Datei des Dienstes"))) << log().toStdString();
}

TEST_F(EdiDienstFremd, LinksAndSpecialFilesInAnInputFolderAreRefused)
{
    exec(QStringLiteral("insert into EDI_VDA_ODETTE_DIR (NUMMER, TYP, KUNDENNR, VERZEICHNIS, TYP_NR, EXTENSION) values "
                        "(30, 'E', '20001', 'verweis', 1000, 'edi')"));
    QDir().mkpath(imOrdner(QStringLiteral("orders")));
    // a link to a file outside, a link to an order file inside the root, a pipe
    ASSERT_TRUE(QFile::link(installation(QStringLiteral("edi.passwort")), imOrdner(QStringLiteral("orders/pw.edi"))));
    schreiben(imOrdner(QStringLiteral("echt/orders_xyz.edi")), testdaten(QStringLiteral("orders_xyz.edi")));
    // Target and link both lie inside the root and the content is a valid order. The refusal must
    // therefore rest on the link itself, not on where it leads.
    ASSERT_TRUE(QFile::link(imOrdner(QStringLiteral("echt/orders_xyz.edi")), imOrdner(QStringLiteral("orders/innen.edi"))));
    // Opening a pipe for reading normally blocks until a writer appears, so a service that opened
    // it before checking the file type could hang here.
    ASSERT_EQ(::mkfifo(QFile::encodeName(imOrdner(QStringLiteral("orders/rohr.edi"))).constData(), 0600), 0);
    // a folder of a row that is a link to the installation's folder
    ASSERT_TRUE(QFile::link(m_installation.path(), imOrdner(QStringLiteral("verweis"))));
    // an outgoing file whose name is taken by a link to the settings
    QDir().mkpath(imOrdner(QStringLiteral("EDI/XYZ/Ausgang")));
    // Folder and name are those of job 17 below. A write that followed the link would end in the
    // installation's Haupt.ini.
    ASSERT_TRUE(QFile::link(installation(QStringLiteral("Haupt.ini")), imOrdner(QStringLiteral("EDI/XYZ/Ausgang/x.edi"))));
    exec(QStringLiteral("insert into EDI_TRANSFER_OUT (NUMMER, TYP_NR, STATUS_NR, FTP_NAME, FTP_FILE_NAME, "
                        "EDI_PARTNER_NUMMER, SY_ERSTELLT_AM) values (17, 1100, 1150, 'XYZ', 'x.edi', 3, "
                        "'2027-03-01 09:15')"));

    EXPECT_EQ(durchlauf(), 0);
    EXPECT_EQ(m_dienst->Ausgang_EDIFACT(), 0);
    EXPECT_EQ(scalar(QStringLiteral("select STATUS_NR from EDI_TRANSFER_OUT where NUMMER = 17")).toInt(), 1299);
    EXPECT_EQ(QFile(installation(QStringLiteral("Haupt.ini"))).size(), qint64(qstrlen(kIni)));

    installationUnberuehrt();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from EDI_TRANSFER_IN")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from EDI_IN_ORDERS")).toInt(), 0);
    // the links went to "Fehler" as links, their targets untouched
    for (const char* n : {"pw.edi", "innen.edi"}) {
        EXPECT_TRUE(QFileInfo(imOrdner(QStringLiteral("orders/Fehler/") + QLatin1String(n))).isSymLink()) << n;
        // exists() follows links, and both targets are still there, so a link left behind in
        // "orders" would be reported as present.
        EXPECT_FALSE(QFileInfo::exists(imOrdner(QStringLiteral("orders/") + QLatin1String(n)))) << n;
    }
    EXPECT_TRUE(QFileInfo(imOrdner(QStringLiteral("echt/orders_xyz.edi"))).isFile());
    // Three separate reasons must appear: the link, the pipe as no ordinary file, and the linked
    // folder under its row number 30.
    EXPECT_TRUE(log().contains(QStringLiteral("ist ein symbolischer Link"))) << log().toStdString();
    EXPECT_TRUE(log().contains(QStringLiteral("keine gewöhnliche Datei"))) << log().toStdString();
    EXPECT_TRUE(log().contains(QStringLiteral("Verzeichniseintrag 30: Ordner nicht gelesen"))) << log().toStdString();
}

TEST_F(EdiDienstFremd, AMessageThatArrivesAgainIsStoredOnce)
{
    // The extension is LAB here while the files end in .lab; the expected counts need a match that
    // ignores case.
    exec(QStringLiteral("insert into EDI_VDA_ODETTE_DIR (NUMMER, TYP, KLASSE, EXTENSION, KUNDENNR, VERZEICHNIS, TYP_NR, "
                        "EDI_NUMMER) values (5, 'E', 'LAB', 'LAB', '20001', 'ein', 1400, '4905')"));
    // Puts four table counts into one string, so a single comparison covers them all. RDB$DATABASE
    // has exactly one row and serves only as the source of the select.
    const auto zaehlen = [this] {
        return scalar(QStringLiteral("select (select count(*) from EDI_TRANSFER_IN) || '|' || (select count(*) from "
                                     "EDI_IN_ORDERS) || '|' || (select count(*) from EDI_VDA_DELFOR_511) || '|' || "
                                     "(select count(*) from EDI_VDA_DELFOR_513_AR) from RDB$DATABASE"))
            .toString();
    };
    schreiben(imOrdner(QStringLiteral("orders/orders_xyz.edi")), testdaten(QStringLiteral("orders_xyz.edi")));
    schreiben(imOrdner(QStringLiteral("ein/abruf.lab")), testdaten(QStringLiteral("abruf_4905.lab")));
    EXPECT_EQ(durchlauf(), 2) << log().toStdString();
    const QString einmal = zaehlen();
    // Two transfers (order and call-off), two order lines, one row in EDI_VDA_DELFOR_511 and three
    // in EDI_VDA_DELFOR_513_AR.
    EXPECT_EQ(einmal, QStringLiteral("2|2|1|3"));

    // the files again: left in place by a kill after the commit (same
    // name), and sent a second time by the partner (another name)
    for (const char* name : {"orders_xyz", "zweitesmal"}) {
        schreiben(imOrdner(QStringLiteral("orders/%1.edi").arg(QLatin1String(name))), testdaten(QStringLiteral("orders_xyz.edi")));
        schreiben(imOrdner(QStringLiteral("ein/%1.lab").arg(QLatin1String(name))), testdaten(QStringLiteral("abruf_4905.lab")));
        // A repeated message still counts as handled, hence 2 again, and its file goes to
        // "erledigt" and not to "Fehler". Only the table counts stay as they were.
        EXPECT_EQ(durchlauf(), 2) << name;
        EXPECT_EQ(zaehlen(), einmal) << name;
        EXPECT_TRUE(QFileInfo::exists(imOrdner(QStringLiteral("orders/erledigt/%1.edi").arg(QLatin1String(name))))) << name;
        EXPECT_TRUE(QFileInfo::exists(imOrdner(QStringLiteral("ein/erledigt/%1.lab").arg(QLatin1String(name))))) << name;
    }
    // Two rounds with two files each make four entries. The log can be counted as a whole because
    // the same service object ran all rounds.
    EXPECT_EQ(m_dienst->Protokoll.filter(QStringLiteral("DOPPELT")).size(), 4) << log().toStdString();
    EXPECT_TRUE(log().contains(QStringLiteral("Beleg PO-4711 vom 20270301 ist bereits als Übertragung"))) << log().toStdString();

    // another order of the same partner is a new message
    schreiben(imOrdner(QStringLiteral("orders/neu.edi")),
              testdaten(QStringLiteral("orders_xyz.edi")).replace("PO-4711", "PO-4712"));
    EXPECT_EQ(m_dienst->Eingang_ORDERS(), 1);
    // One order gives two rows, one per line, as in the first count above.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from EDI_IN_ORDERS where EDI_AUFSTAMM_BESTELLNR = 'PO-4712'")).toInt(), 2);
}

TEST_F(EdiDienstFremd, ANumberThatIsNoFiniteValueOfItsColumnRefusesTheMessage)
{
    const struct {
        // aus is the text in the good file, ein its replacement, grund the part of the message
        // expected in EDI_LOG.
        const char* aus;
        const char* ein;
        const char* grund;
    } faelle[] = {
        {"QTY+21:250:PCE", "QTY+21:nan:PCE", "ist keine gültige Zahl"},
        {"QTY+21:250:PCE", "QTY+21:inf:PCE", "ist keine gültige Zahl"},
        {"QTY+21:250:PCE", "QTY+21:-inf:PCE", "ist keine gültige Zahl"},
        {"QTY+21:250:PCE", "QTY+21:1e300:PCE", "liegt außerhalb des erlaubten Bereichs"},
        {"PRI+AAA:12.75", "PRI+AAA:NaN", "ist keine gültige Zahl"},
        {"LIN+1++K-77:IN", "LIN+1e300++K-77:IN", "liegt außerhalb des erlaubten Bereichs"},
        {"LIN+1++K-77:IN", "LIN+3000000000++K-77:IN", "liegt außerhalb des Bereichs der Spalte"},
    };
    int i = 0;
    for (const auto& f : faelle) {
        // Leaves just the row of the current round, so that the select without a condition further
        // down reads the right one.
        exec(QStringLiteral("delete from EDI_TRANSFER_IN"));
        QByteArray text = testdaten(QStringLiteral("orders_xyz.edi"));
        // Without this check a text missing from the test data would leave the file unchanged, and
        // a valid order would be sent.
        ASSERT_TRUE(text.contains(f.aus));
        text.replace(f.aus, f.ein);
        schreiben(imOrdner(QStringLiteral("orders/f%1.edi").arg(++i)), text);
        EXPECT_EQ(m_dienst->Eingang_ORDERS(), 0) << f.ein;
        // This table is not cleared between rounds, so a single line stored from a half-read
        // message would show here and in all later rounds.
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from EDI_IN_ORDERS")).toInt(), 0) << f.ein;
        const QString transfer = scalar(QStringLiteral("select STATUS_NR || '|' || EDI_LOG from EDI_TRANSFER_IN")).toString();
        EXPECT_TRUE(transfer.startsWith(QStringLiteral("599|"))) << f.ein << " " << transfer.toStdString();
        EXPECT_TRUE(transfer.contains(QString::fromUtf8(f.grund))) << f.ein << " " << transfer.toStdString();
        EXPECT_TRUE(QFileInfo::exists(imOrdner(QStringLiteral("orders/Fehler/f%1.edi").arg(i)))) << f.ein;
    }
    // refused messages leave no key: the corrected file is taken
    schreiben(imOrdner(QStringLiteral("orders/richtig.edi")), testdaten(QStringLiteral("orders_xyz.edi")));
    // The refused row of the last round, with the same order number, is still in EDI_TRANSFER_IN.
    // The order is taken nevertheless, so a refused transfer must not count as a duplicate.
    EXPECT_EQ(m_dienst->Eingang_ORDERS(), 1);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from EDI_IN_ORDERS")).toInt(), 2);
}

// Needs no database and no running service: ausIni() is static and only the settings it returns
// are compared.
TEST(EdiDienstEinstellungen, TheRootsComeFromTheServicesOwnSettingsFile)
{
    QTemporaryDir d;
    ASSERT_TRUE(d.isValid());
    const QString ini = QDir(d.path()).filePath(QStringLiteral("Haupt.ini"));
    const struct {
        const char* zeilen;
        // Expected roots in the order of the file. Entries of WURZELN are split at ";" and
        // trimmed; relative ones start from ORDNER, or from the folder of the ini if that is
        // missing. So "../x" becomes x beside the temporary folder, and "aus" with ORDNER=/srv/edi
        // becomes /srv/edi/aus.
        QStringList wurzeln;
    } faelle[] = {
        // not the installation's folder itself unless the file says so
        {"", {d.path() + QStringLiteral("/EDI")}},
        {"ORDNER=/srv/edi\n", {QStringLiteral("/srv/edi")}},
        {"WURZELN=aus; /srv/partner/ein ;../x\n", {d.path() + QStringLiteral("/aus"), QStringLiteral("/srv/partner/ein"),
                                                    QFileInfo(d.path()).absolutePath() + QStringLiteral("/x")}},
        {"ORDNER=/srv/edi\nWURZELN=aus\n", {QStringLiteral("/srv/edi/aus")}},
    };
    for (const auto& f : faelle) {
        // The lines of the case come last and so still belong to the section [EDI_DIENST].
        schreiben(ini, QByteArray("[EDI_DIENST]\nDB=/srv/db/moltrevo.fdb\nPASSWORT_DATEI=") + QFile::encodeName(d.path())
                           + "/pw\n" + f.zeilen);
        const TEdidienstEinstellungen e = TEdidienst::ausIni(ini);
        EXPECT_EQ(e.Wurzeln, f.wurzeln) << f.zeilen;
        // The list comparison also fixes the order: ini, password file, database. The parentheses
        // keep the macro from splitting the braced list at its commas.
        EXPECT_EQ(e.EigeneDateien, (QStringList{ini, d.path() + QStringLiteral("/pw"), QStringLiteral("/srv/db/moltrevo.fdb")}))
            << f.zeilen;
    }
}

} // namespace
} // namespace mv::testing
