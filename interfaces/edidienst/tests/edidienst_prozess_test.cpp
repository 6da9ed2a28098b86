// The EDI service as its own process (moltrevo-edidienst --einmal) against a
// database on the Firebird server of the test run (MV_TEST_SERVER; skipped
// without one), with its settings in a Haupt.ini and real exchange folders:
// the files it writes are compared with the files of daten/, the files of
// daten/ it reads become rows.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QDeadlineTimer>
#include <QProcess>
#include <QTemporaryDir>

#include "core/data/transaktionswaechter.h"
#include "interfaces/edidienst/edidienst.h"
#include "interfaces/edidienst/tests/ordersregeln.h"
#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "schema/testing/serverdatabase.h"

namespace mv::testing {
namespace {

// A file that cannot be opened comes back as the text "(fehlt: path)" instead of an empty array,
// so a failed comparison names the missing file. The expected file and the written one have
// different paths, so two missing files do not compare equal either.
QByteArray prozessDatei(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(fehlt: ") + pfad.toUtf8() + ')';
}

// The test and the service meet at two places, the copied database and the temporary folder. The
// service runs in a process with its own connection, so rows have to be committed and files closed
// before durchlauf() starts it, and results are read back after it has ended.
class EdiDienstProzess : public ::testing::Test {
protected:
    EdiDienstProzess() : m_server(QStringLiteral("edidienst")) {}

    void SetUp() override
    {
        // A skip or a failed assertion here keeps the test body from running, but TearDown() still
        // runs.
        if (!m_server.configured())
            GTEST_SKIP() << "no Firebird server configured (MV_TEST_SERVER)";
        ASSERT_TRUE(m_server.copyTemplate());
        m_db = m_server.connect();
        ASSERT_TRUE(m_ordner.isValid());
    }

    void TearDown() override
    {
        // m_db is null when SetUp() ended before connecting, for example without a configured
        // server.
        if (m_db)
            m_db->dropDatabase();
    }

    // Runs one statement in a transaction of its own and commits it at once. Without the commit
    // the service, being another connection, would not see the row.
    void ausfuehren(const QString& sql)
    {
        mv::db::Transaction t;
        t.setDefaultDatabase(m_db.get());
        TransaktionsWaechter ta(&t);
        mv::db::Statement s(m_db.get(), &t);
        // The values stand in the SQL text itself, colons included (':' as a separator, '09:15' as
        // a time), and there is nothing to bind, so the text is not searched for parameters.
        s.setParamCheck(false);
        s.setSql(sql);
        s.execQuery();
        s.close();
        ta.festschreiben();
    }

    // Returns the first column of the first row, or an invalid QVariant when there is no row.
    // toInt() then gives 0 and toString() an empty text, so a missing row looks like 0 or "".
    // Checks over several columns or rows therefore join them into one value with || or list().
    QVariant abfrage(const QString& sql)
    {
        mv::db::Transaction t;
        t.setDefaultDatabase(m_db.get());
        TransaktionsWaechter ta(&t);
        mv::db::Statement s(m_db.get(), &t);
        s.setSql(sql);
        s.execQuery();
        // Taken while the statement is still open, since the field belongs to the current row.
        const QVariant v = s.eof() ? QVariant() : s.field(0).value();
        s.close();
        ta.festschreiben();
        return v;
    }

    QString pfad(const QString& name) const { return QDir(m_ordner.path()).filePath(name); }

    void ablegen(const QString& quelle, const QString& ziel)
    {
        // QFile::copy neither creates folders nor overwrites a file, so the target folder is made
        // first and a target name can be used once per test. The assertion below ends this helper,
        // not the calling test.
        QDir().mkpath(QFileInfo(pfad(ziel)).absolutePath());
        ASSERT_TRUE(QFile::copy(QStringLiteral(MV_EDIDIENST_TESTDATEN "/") + quelle, pfad(ziel)));
    }

    // one pass of the service; its log lines
    QString durchlauf()
    {
        const QString pw = pfad(QStringLiteral("edidienst.passwort"));
        QFile p(pw);
        // WriteOnly truncates, so a further pass in the same test would write the password file
        // and the ini afresh.
        EXPECT_TRUE(p.open(QIODevice::WriteOnly));
        p.write(m_server.password().toUtf8() + '\n');
        p.close();
        // The password reaches the service through this owner-only file; the ini holds just its
        // path, and the command line holds neither.
        p.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QFile i(pfad(QStringLiteral("Haupt.ini")));
        EXPECT_TRUE(i.open(QIODevice::WriteOnly));
        // The four values go into one arg() call, which replaces the placeholders in a single
        // step. With chained calls a "%2" inside a path or a name would be taken for a
        // placeholder.
        i.write(QStringLiteral("[EDI_DIENST]\r\nDB=%1\r\nUSER=%2\r\nPASSWORT_DATEI=%3\r\nORDNER=%4\r\n")
                    .arg(m_server.name(), m_server.user(), pw, m_ordner.path())
                    .toUtf8());
        // Closing flushes the ini; the service could otherwise read a file that is still empty.
        i.close();
        QProcess d;
        d.start(QCoreApplication::applicationDirPath() + QStringLiteral("/moltrevo-edidienst"),
                {QStringLiteral("--ini"), i.fileName(), QStringLiteral("--einmal")});
        // False after 60 seconds and also when the program could not be started, for instance
        // because it does not lie beside the test binary. The checks below still run, so the
        // failure is reported together with the log.
        EXPECT_TRUE(d.waitForFinished(60000));
        const QString log = QString::fromUtf8(d.readAllStandardError());
        EXPECT_EQ(d.exitCode(), 0) << log.toStdString();
        EXPECT_FALSE(log.contains(m_server.password()));
        return log;
    }

    // Members are destroyed in reverse order: the folder first, then the connection, then the
    // server object the connection came from. Keep m_db below m_server.
    ServerDatabase m_server;
    std::unique_ptr<mv::db::Database> m_db;
    QTemporaryDir m_ordner;
};

TEST_F(EdiDienstProzess, OnePassWritesTheOutgoingFilesAndReadsTheIncomingOnes)
{
    ausfuehren(QStringLiteral("insert into EDI_STAMM (NUMMER, FTP_NAME) values (1, 'ABC')"));
    ausfuehren(QStringLiteral("insert into EDI_PARTNER (NUMMER, PARTNER_KZ, PARTNER_NUMMER, FTP_NAME, EDI_NAME, EDI_FORMAT) "
                              "values (3, 'K', 20001, 'XYZ', 'XYZ EDI', 'EDI')"));
    // an order response of two positions
    ausfuehren(QStringLiteral("insert into EDI_TRANSFER_OUT (NUMMER, TYP_NR, STATUS_NR, FTP_NAME, FTP_FILE_NAME, "
                              "EDI_PARTNER_NUMMER, EDI_ZEICHEN_COMPOSIT, EDI_ZEICHEN_DATENELEMENT, EDI_ZEICHEN_DEZIMAL, "
                              "EDI_ZEICHEN_RELEASE, EDI_ZEICHEN_SEGMENTENDE, SY_ERSTELLT_AM) values (17, 1100, 1150, 'XYZ', "
                              "'ORDERSP_ABC_XYZ_OUT_17.edi', 3, ':', '+', ',', '?', '''', '2027-03-01 09:15')"));
    // %1 stands for the row ID, the line number, the article and the quantity at once: p = 1 gives
    // A-1 with 1.5 pieces due 2027-04-01, p = 2 gives A-2 with 2.5 pieces and no date. Both rows
    // carry the same head values, such as order 500 and net sum 27.5.
    for (int p = 1; p <= 2; ++p)
        ausfuehren(QStringLiteral("insert into EDI_OUT_AUFTRAG (ID, NUMMER_EDI_OUT, LFD_NR, MV_AUFTRAGNR, MV_BESTELLNR, "
                                  "MV_KND_NAME, MV_KND_LAND_ISO, MV_LIEFAD_NAME, MV_NETTOSUMME, MV_POS_ARTIKELNR, "
                                  "MV_POS_BMENGE, MV_POS_MENG_EINH_TXT, MV_POS_TERMIN, MV_POS_EINZELPREIS) values (%1, 17, "
                                  "%1, 500, 'PO+1', 'XYZ GmbH', 'DE', 'Werk 2', 27.5, 'A-%1', %1.5, 'PCE', %2, 2.5)")
                       .arg(p)
                       .arg(p == 1 ? QStringLiteral("'2027-04-01'") : QStringLiteral("null")));
    // a despatch advice of the VDA partner
    ausfuehren(QStringLiteral("insert into EDI_PARTNER (NUMMER, PARTNER_KZ, PARTNER_NUMMER, FTP_NAME, EDI_FORMAT) values "
                              "(4, 'K', 20001, 'XYZ-VDA', 'VDA')"));
    ausfuehren(QStringLiteral("insert into EDI_VDA_ODETTE_DIR (NUMMER, TYP, KLASSE, EXTENSION, KUNDENNR, VERZEICHNIS, "
                              "TYP_NR, EDI_NUMMER) values (9, 'A', 'LAV', 'LAV', '20001', 'vda', 1200, '4913')"));
    // The advice hangs together by numbers: VDA_TYP_NR 9 is the folder entry above, the records
    // 712 and 719 carry NUMMER_711 = 1, and the export row names the same 1. The pass later puts
    // the number of the new transfer into NUMMER_EDI_OUT of this row.
    ausfuehren(QStringLiteral("insert into EDI_VDA_DESADV_711 (NUMMER, VDA_VERSION_711, VDA_DATEN_EMPFAENGER_NR, "
                              "VDA_DATEN_SENDER_NR, VDA_UEBERTRAGUNGSNR_ALT, VDA_UEBERTRAGUNGSNR_NEU, "
                              "VDA_UEBERTRAGUNGS_DATUM, VDA_TYP_NR) values (1, 3, 'EMPF', 'SEND', 0, 1, '270304', 9)"));
    ausfuehren(QStringLiteral("insert into EDI_VDA_DESADV_712 (NUMMER, NUMMER_711, VDA_VERSION_712, VDA_ANZAHL_PACKSTUECKE, "
                              "VDA_SENDUNGS_GEWICHT_BRUTTO) values (2, 1, 3, 2, 170.4)"));
    ausfuehren(QStringLiteral("insert into EDI_VDA_DESADV_719 (NUMMER, NUMMER_711, VDA_VERSION_719, VDA_ZAEHLER_SATZART_711, "
                              "VDA_ZAEHLER_SATZART_712, VDA_ZAEHLER_SATZART_719) values (3, 1, 2, 1, 1, 1)"));
    ausfuehren(QStringLiteral("insert into EDI_VDA_MV_EXPORT (NUMMER, NUMMER_EDI_OUT, MV_VERSANDAUFTRAG, TYP_NR, STATUS_NR) "
                              "values (1, 1, 7, 1200, 1150)"));
    // the call-off and order folders with their files
    ausfuehren(QStringLiteral("insert into ARTIKEL (ARTIKELNR, TYP, ARTIKELNR_FREMD, KUNDENNR) values ('A-1', 'E', 'K-77', "
                              "'20001')"));
    // TYP 'E' marks the folder as incoming where the entry before has 'A'; the relative name 'ein'
    // is looked for below ORDNER.
    ausfuehren(QStringLiteral("insert into EDI_VDA_ODETTE_DIR (NUMMER, TYP, KLASSE, EXTENSION, KUNDENNR, VERZEICHNIS, "
                              "TYP_NR, EDI_NUMMER) values (5, 'E', 'LAB', 'LAB', '20001', 'ein', 1400, '4905')"));
    for (const QString& a : ordersRegeln())
        ausfuehren(a);
    // Both files have to lie in their folders before the start, because --einmal makes a single
    // pass and does not wait for later ones.
    ablegen(QStringLiteral("abruf_4905.lab"), QStringLiteral("ein/abruf_4905.lab"));
    ablegen(QStringLiteral("orders_xyz.edi"), QStringLiteral("orders/orders_xyz.edi"));

    const QString log = durchlauf();

    // outgoing: the files as they stand in daten/, the jobs sent with their text
    const QByteArray ordersp = prozessDatei(QStringLiteral(MV_EDIDIENST_TESTDATEN "/ORDERSP_ABC_XYZ_OUT_17.edi"));
    EXPECT_EQ(prozessDatei(pfad(QStringLiteral("EDI/XYZ/Ausgang/ORDERSP_ABC_XYZ_OUT_17.edi"))), ordersp) << log.toStdString();
    // In SQL a null operand makes the whole || expression null, so a job without its text or
    // status fails the comparison instead of passing in part.
    EXPECT_EQ(abfrage(QStringLiteral("select STATUS_NR || '|' || DATEN_EDI from EDI_TRANSFER_OUT where NUMMER = 17"))
                  .toString(),
              QStringLiteral("1590|") + QString::fromLatin1(ordersp));
    // The service assigns this number and it is part of the file name, so it is read back first.
    // If the advice got no number it is 0, and the file looked for below does not exist.
    const int transfer = abfrage(QStringLiteral("select NUMMER_EDI_OUT from EDI_VDA_DESADV_711")).toInt();
    const QByteArray avis = prozessDatei(QStringLiteral(MV_EDIDIENST_TESTDATEN "/desadv_4913.LAV"));
    EXPECT_EQ(prozessDatei(pfad(QStringLiteral("vda/4913_XYZ-VDA_%1.LAV").arg(transfer))), avis) << log.toStdString();
    // The two tables are not joined by a condition; this gives one row because there is a single
    // export row and t.NUMMER picks one transfer.
    EXPECT_EQ(abfrage(QStringLiteral("select e.STATUS_NR || '|' || t.STATUS_NR || '|' || t.TYP_NR || '|' || t.DATEN_EDI "
                                     "from EDI_VDA_MV_EXPORT e, EDI_TRANSFER_OUT t where t.NUMMER = %1")
                          .arg(transfer))
                  .toString(),
              QStringLiteral("1590|1590|1200|") + QString::fromLatin1(avis));

    // incoming: the call-off and the order lines
    EXPECT_TRUE(QFile::exists(pfad(QStringLiteral("ein/erledigt/abruf_4905.lab"))));
    EXPECT_EQ(abfrage(QStringLiteral("select d.VDA_KUNDENNR || '|' || d.VDA_UEBERTRAGUNGSNR_NEU || '|' || "
                                     "d.EDI_VDA_SOFORTABRUF || '|' || t.STATUS_NR || '|' || t.DATEI_NAME from "
                                     "EDI_VDA_DELFOR_511 d join EDI_TRANSFER_IN t on (t.NUMMER = d.NUMMER_EDI_IN)"))
                  .toString(),
              QStringLiteral("4711|12|J|500|abruf_4905.lab"));
    // The inner select fixes the order in which list() strings the rows together. The special date
    // 444444 stays as text, and the cast removes the decimals of the quantity.
    EXPECT_EQ(abfrage(QStringLiteral("select list(VDA_NUMMER_FLD || ':' || VDA_ABRUFDATUM || ':' || cast(VDA_ABRUFMENGE as "
                                     "integer), ' ') from (select * from EDI_VDA_DELFOR_513_AR order by VDA_NUMMER_FLD)"))
                  .toString(),
              QStringLiteral("1:444444:20 2:270310:120 3:270401:80"));
    EXPECT_EQ(abfrage(QStringLiteral("select MV_ARTIKELNR from EDI_VDA_DELFOR_512")).toString(), QStringLiteral("A-1"));
    EXPECT_TRUE(QFile::exists(pfad(QStringLiteral("orders/erledigt/orders_xyz.edi"))));
    EXPECT_EQ(abfrage(ordersZeilenAbfrage()).toString(), ordersZeilenErwartet());
    // The call-off has a row in EDI_TRANSFER_IN too, so the order's transfer is picked by its type
    // 1000.
    EXPECT_EQ(abfrage(QStringLiteral("select STATUS_NR || '|' || DATEN_JSON from EDI_TRANSFER_IN where TYP_NR = 1000"))
                  .toString(),
              QStringLiteral("500|") + QString::fromUtf8(prozessDatei(QStringLiteral(MV_EDIDIENST_TESTDATEN "/orders_xyz.json"))));
}

// A login the server refuses: said in German with the login and the
// database, never the password; the service waits longer after each refusal
// instead of trying again at once, and --einmal ends with its own code.
TEST_F(EdiDienstProzess, ARefusedLoginIsSaidAndTriedAgainLaterAndLater)
{
    const QString pw = pfad(QStringLiteral("edidienst.passwort"));
    QFile p(pw);
    ASSERT_TRUE(p.open(QIODevice::WriteOnly));
    p.write("falsches-Kennwort-4711\n");
    p.close();
    p.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QFile i(pfad(QStringLiteral("Haupt.ini")));
    ASSERT_TRUE(i.open(QIODevice::WriteOnly));
    i.write(QStringLiteral("[EDI_DIENST]\r\nDB=%1\r\nUSER=%2\r\nPASSWORT_DATEI=%3\r\nORDNER=%4\r\n")
                .arg(m_server.name(), m_server.user(), pw, m_ordner.path())
                .toUtf8());
    i.close();
    const QString programm = QCoreApplication::applicationDirPath() + QStringLiteral("/moltrevo-edidienst");

    // The same ini serves both runs. With --einmal a refusal ends the process with code 3, where a
    // good pass ends with 0.
    QProcess einmal;
    einmal.start(programm, {QStringLiteral("--ini"), i.fileName(), QStringLiteral("--einmal")});
    ASSERT_TRUE(einmal.waitForFinished(60000));
    const QString text = QString::fromUtf8(einmal.readAllStandardError());
    EXPECT_EQ(einmal.exitCode(), 3) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Anmeldung als %1 an der Datenbank %2 abgelehnt").arg(m_server.user(), m_server.name())))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QLatin1String("falsches-Kennwort-4711")));

    // running: tries again 2 s and then 4 s after a refusal, as each refusal
    // announces (the waits themselves: EdiDienstWartezeit). Reads until the
    // second refusal has been said, however slow the machine is; the give-up
    // deadline only ends a hung service.
    QProcess laeuft;
    // With an interval of 1 s the waits follow from doubling per refusal: 1 * 2 = 2 s after the
    // first, 1 * 2 * 2 = 4 s after the second.
    laeuft.start(programm, {QStringLiteral("--ini"), i.fileName(), QStringLiteral("--intervall"), QStringLiteral("1")});
    ASSERT_TRUE(laeuft.waitForStarted());
    QString fehler;
    QStringList versuche;
    QDeadlineTimer aufgeben(std::chrono::minutes(2));
    while (versuche.size() < 2 && !aufgeben.hasExpired() && laeuft.state() == QProcess::Running) {
        // The result is not used: the wait paces the loop at 500 ms a turn at the longest, and
        // standard error is read after it in either case.
        laeuft.waitForReadyRead(500);
        fehler += QString::fromUtf8(laeuft.readAllStandardError());
        // Filters the text gathered so far, not the last piece read, so a line cut in two by the
        // reads is counted once and whole.
        versuche = fehler.split(QLatin1Char('\n')).filter(QStringLiteral("abgelehnt"));
    }
    // Without --einmal a refused login must not end the service.
    EXPECT_EQ(laeuft.state(), QProcess::Running) << fehler.toStdString();
    // The service would run on for good, so it is killed, and waited for so that the process is
    // gone before its QProcess object is.
    laeuft.kill();
    laeuft.waitForFinished();
    ASSERT_GE(versuche.size(), 2) << fehler.toStdString();
    EXPECT_TRUE(versuche.value(0).endsWith(QStringLiteral("Nächster Versuch in 2 s."))) << versuche.value(0).toStdString();
    EXPECT_TRUE(versuche.value(1).endsWith(QStringLiteral("Nächster Versuch in 4 s."))) << versuche.value(1).toStdString();
}

TEST(EdiDienstWartezeit, DoublesAfterEachRefusedLoginUpToItsLongest)
{
    // The wait is the interval doubled once per refusal and capped at 900 s: 30 * 2 * 2 = 120,
    // while five refusals would give 960 and yield 900. Forty refusals check that the doubling
    // does not overflow. An interval of 0 still waits 1 s, and one already above the cap, 3600, is
    // kept and not shortened.
    const struct {
        int intervall, abgelehnt, sekunden;
    } faelle[] = {
        {30, 0, 30}, {30, 1, 60}, {30, 2, 120}, {30, 5, 900}, {30, 40, 900}, {1, 3, 8}, {0, 0, 1}, {3600, 2, 3600},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(TEdidienst::Wartezeit(f.intervall, f.abgelehnt), f.sekunden) << f.intervall << " " << f.abgelehnt;
}

} // namespace
} // namespace mv::testing
