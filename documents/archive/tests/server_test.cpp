// The archive service as its own process against an archive database on the
// Firebird server of the test run (MV_TEST_SERVER; skipped without one),
// under a login of its own that holds only the role of
// rechte_archivdienst.sql, with a real inbox, archive and marker folder.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QUuid>
#include <unistd.h>

#include "core/services/archiveingang.h"
#include "documents/archive/daten/dmsmodul.h"
#include "documents/archive/daten/indexdaten.h"
#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "schema/testing/serverdatabase.h"
#include "schema/testing/testdatabase.h"
#include "schema/tool/schemafiles.h"

namespace {

// Runs one statement in a transaction of its own and commits it, so that other connections, the
// service's process among them, can see the result. An error leaves as an exception before the
// commit is reached; the test of the service's rights relies on that.
void ausfuehren(mv::db::Database& db, const QString& sql)
{
    mv::db::Transaction t;
    t.setDefaultDatabase(&db);
    mv::db::Statement s(&db, &t);
    // The values are already part of the text, so nothing in it is to be taken for a parameter.
    s.setParamCheck(false);
    s.setSql(sql);
    s.execQuery();
    s.close();
    t.commit();
}

// Returns the first field of the first row, or an invalid QVariant if there is no row, which
// toInt() turns into 0 and toString() into an empty text. It commits even after a select, because
// a selectable procedure such as get_user_nummer may add a row that has to last.
QVariant wert(mv::db::Database& db, const QString& sql)
{
    mv::db::Transaction t;
    t.setDefaultDatabase(&db);
    mv::db::Statement s(&db, &t);
    s.setSql(sql);
    s.execQuery();
    const QVariant v = s.eof() ? QVariant() : s.field(0).value();
    s.close();
    t.commit();
    return v;
}

// the statements of an SQL file for isql: comment lines dropped, split at ";"
QStringList anweisungen(const QString& datei)
{
    QFile f(datei);
    // An unreadable file gives the same empty list as a file without statements.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QString text;
    // Comment lines have to go before the split, or a ";" inside one would cut a statement in two.
    // Only lines that begin with "--" are dropped; a ";" in a comment behind a statement or in a
    // text literal would still split.
    for (const QString& z : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n')))
        if (!z.trimmed().startsWith(QLatin1String("--")))
            text += z + QLatin1Char('\n');
    QStringList a;
    // The line break after the last ";" would otherwise become an empty statement.
    for (const QString& s : text.split(QLatin1Char(';')))
        if (!s.trimmed().isEmpty())
            a << s.trimmed();
    return a;
}

// Replaces the whole content, and the file is closed on return, so the service's process can read
// it at once. The ASSERT leaves only this helper: the test is marked as failed, but the caller
// goes on.
void schreiben(const QString& datei, const QByteArray& inhalt)
{
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(inhalt);
}

// Gives each test its own database copy, service login and folders. A test prepares files and
// rows, lets durchlauf() run the service's process over them, and then checks the outcome through
// the administrator's connection m_admin and in the folders. The service shares nothing with the
// test but the database and the files, so whatever it is to see must be committed or written
// beforehand.
class ArchivServer : public ::testing::Test {
protected:
    ArchivServer() : m_server(QStringLiteral("archivdienst")) {}

    void SetUp() override
    {
        // Skipping here keeps the test body from running, but TearDown is still called and
        // therefore asks the same question again.
        if (!m_server.configured())
            GTEST_SKIP() << "no Firebird server configured (MV_TEST_SERVER)";
        ASSERT_TRUE(m_server.copyTemplate(mv::schema::archivSchemaDir()));
        m_admin = m_server.connect();
        // Has to run before the GRANT below, which needs the role.
        for (const QString& a : anweisungen(QStringLiteral(MV_ARCHIV_RECHTE)))
            ausfuehren(*m_admin, a);
        // the service's own login, with nothing but the role
        m_login = QStringLiteral("MV_ARCHIV_%1").arg(getpid());
        // Id128 leaves out braces and hyphens, so the password is 16 hexadecimal digits and fits
        // between the quotes of the SQL text.
        m_passwort = QUuid::createUuid().toString(QUuid::Id128).left(16);
        ausfuehren(*m_admin, QStringLiteral("CREATE USER %1 PASSWORD '%2'").arg(m_login, m_passwort));
        // Set only once CREATE USER has gone through, as a failure there throws. Firebird keeps
        // users outside the single database, so dropping the test database would not remove the
        // login; TearDown needs this flag to know whether to do it.
        m_loginAngelegt = true;
        ausfuehren(*m_admin, QStringLiteral("GRANT ROLLE_ARCHIVDIENST TO USER %1").arg(m_login));
        // The sub folder given here is where the filed document is later expected:
        // Archiv/Rechnung.
        ausfuehren(*m_admin, QStringLiteral("insert into dokumente_typ (nummer, name, kuerzel, datei_name_vorgabe, "
                                            "sub_dir) values (2, 'Rechnung', 'RECHNUNG', 'Rechnung', 'Rechnung')"));

        m_dir = QDir(mv::testing::ownTestDir());
        for (const char* o : {"Eingang", "Archiv", "Marker"})
            QDir().mkpath(m_dir.filePath(QLatin1String(o)));
        const QString pw = m_dir.filePath(QStringLiteral("archivdienst.passwort"));
        // The file ends with a line break that is not part of the password, so the login works
        // only if the service leaves it out.
        schreiben(pw, m_passwort.toUtf8() + '\n');
        QFile::setPermissions(pw, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        m_ini = m_dir.filePath(QStringLiteral("Haupt.ini"));
        // All six values go into one arg() call, which replaces them in a single pass: a "%"
        // followed by a digit in a path is not taken for another placeholder.
        schreiben(m_ini, QStringLiteral("[DMS_DATENBANK]\r\nDB=%1\r\n[DMS_ARCHIVDIENST]\r\nUSER=%2\r\nPASSWORT_DATEI=%3\r\n"
                                        "ROLLE=ROLLE_ARCHIVDIENST\r\n[DMS_DOKUMENTEN_ARCHIV]\r\nDIR=%4\r\n"
                                        "[DMS_DOKUMENTENEINGANG]\r\nDIR_USER=%5\r\n[DMS_DOKUMENT_ARCHIVIERT]\r\nDIR=%6\r\n")
                             .arg(m_server.name(), m_login, pw, m_dir.filePath(QStringLiteral("Archiv")),
                                  m_dir.filePath(QStringLiteral("Eingang")), m_dir.filePath(QStringLiteral("Marker")))
                             .toUtf8());
    }

    void TearDown() override
    {
        if (!m_server.configured())
            return;
        // m_admin is still empty if SetUp failed before the connection was made. The login is
        // dropped first, since the statement needs the connection that ends with the database.
        if (m_admin) {
            if (m_loginAngelegt)
                ausfuehren(*m_admin, QStringLiteral("DROP USER %1").arg(m_login));
            m_admin->dropDatabase();
        }
    }

    // one pass of the service as its own process; its log lines
    QString durchlauf()
    {
        QProcess p;
        // The service's program is expected in the same folder as the test program, so both have
        // to be built to the same place.
        p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/moltrevo-archivdienst"),
                {QStringLiteral("--ini"), m_ini, QStringLiteral("--einmal")});
        EXPECT_TRUE(p.waitForFinished(60000));
        // The log lines are read from standard error; the tests look for their messages in this
        // text.
        const QString log = QString::fromUtf8(p.readAllStandardError());
        // The log is added to the failure message, because the process leaves no other trace of
        // the reason in the test output.
        EXPECT_EQ(p.exitCode(), 0) << log.toStdString();
        return log;
    }

    QString eingang(const QString& name) const { return m_dir.filePath(QStringLiteral("Eingang/") + name); }

    mv::testing::ServerDatabase m_server;
    std::unique_ptr<mv::db::Database> m_admin;
    QString m_login, m_passwort, m_ini;
    bool m_loginAngelegt = false;
    QDir m_dir;
};

TEST_F(ArchivServer, FilesAHandOverIntoTheServersArchiveOnceItsMarkerIsGone)
{
    // Group 4711 is the one the invoice belongs to; 12 is not involved and serves as the check
    // that only changed groups lose their marker.
    for (const char* m : {"4711.90233", "12.90233"})
        schreiben(m_dir.filePath(QStringLiteral("Marker/") + QLatin1String(m)), QByteArray());
    // an invoice as the print dialog leaves it: the document under its
    // ticket, the marker, the index file
    const QString dok = eingang(QStringLiteral("{MV_10234}Rechnung_4711.pdf"));
    // The number in the braces becomes the document's number: 10234 is the key of the row and the
    // front of the archived file's name, 10234__Rechnung_4711.pdf.
    schreiben(dok, "%PDF-1.4 Rechnung 4711");
    // The marker is set before the index file is written, so the service cannot pick up a
    // hand-over that is only half there.
    ASSERT_TRUE(archiveingang::markerAnlegen(archiveingang::markerDatei(dok)));
    TDMSIndexDaten x;
    // Given in lower case, but expected as DEMO in the user table.
    x.Erstellt_Von_Name = QStringLiteral("demo");
    x.Dokument_Typ_Nr = 2;
    x.Gruppe_Nr = 4711;
    x.Dokument_Nr_Duplikat_Check = QStringLiteral("4711");
    x.Dokumenten_Name = QStringLiteral("Rechnung_4711.pdf");
    x._IndexGruppe_Hinzufuegen(QStringLiteral("Rechnung_Nummer"), QStringLiteral("4711"));
    x._IndexGruppe_Hinzufuegen(QStringLiteral("Kunden_Name"), QStringLiteral("Alpha Maschinenbau"));
    // A keyword has no name to go with it, so it appears as "=EILT" in the index list below.
    x._KeyWord_Hinzufuegen(QStringLiteral("eilt"));
    ASSERT_TRUE(archiveingang::indexSchreiben(archiveingang::indexDatei(dok), x._Index_Text(true, false)));

    // while the marker is there the service leaves the hand-over alone
    durchlauf();
    // Without this first pass, the test could not tell a service that respects the marker from one
    // that ignores it.
    EXPECT_EQ(wert(*m_admin, QStringLiteral("select count(*) from dokumente")).toInt(), 0);
    EXPECT_TRUE(QFileInfo::exists(dok));
    EXPECT_TRUE(QFileInfo::exists(m_dir.filePath(QStringLiteral("Marker/4711.90233"))));

    archiveingang::markerEntfernen(archiveingang::markerDatei(dok));
    const QString log = durchlauf();
    EXPECT_TRUE(log.contains(QStringLiteral("abgelegt 10234"))) << log.toStdString();
    // One text covers all the fields at once. The inner joins give no row if the type or the user
    // is missing, and a null in a field makes the text null; both fail the comparison.
    EXPECT_EQ(wert(*m_admin, QStringLiteral("select d.dok_gruppe_nummer || '|' || t.name || '|' || d.dok_name || '|' || "
                                            "d.dok_sub_dir || '|' || d.dok_nr_duplikat_check || '|' || u.name from "
                                            "dokumente d join dokumente_typ t on t.nummer = d.nummer_dok_typ join "
                                            "user_name u on u.nummer = d.erstellt_von_user_nummer where d.nummer = 10234"))
                  .toString(),
              QStringLiteral("4711|Rechnung|Rechnung_4711.pdf|Rechnung|4711|DEMO"));
    // The inner select puts the entries in order of their number before list() joins them. The
    // coalesce is needed for the keyword: with a null name the whole entry would be null, and
    // list() leaves out nulls.
    EXPECT_EQ(wert(*m_admin, QStringLiteral("select list(coalesce(bezeichner, '') || '=' || wort, ';') from (select * "
                                            "from dokumente_index where nummer_dokumente = 10234 order by nummer)"))
                  .toString(),
              QStringLiteral("RECHNUNG_NUMMER=4711;KUNDEN_NAME=ALPHA MASCHINENBAU;=EILT"));
    QFile abgelegt(m_dir.filePath(QStringLiteral("Archiv/Rechnung/10234__Rechnung_4711.pdf")));
    ASSERT_TRUE(abgelegt.open(QIODevice::ReadOnly));
    EXPECT_EQ(abgelegt.readAll(), QByteArray("%PDF-1.4 Rechnung 4711"));
    // The document and its index file must both be gone, or a later pass would find them again.
    EXPECT_TRUE(QDir(m_dir.filePath(QStringLiteral("Eingang"))).entryList(QDir::Files).isEmpty());
    // the changed group's change marker is gone, another group's stays
    EXPECT_EQ(QDir(m_dir.filePath(QStringLiteral("Marker"))).entryList(QDir::Files),
              QStringList{QStringLiteral("12.90233")});
}

// the archive window's paste of documents 12 and 15 into group 7, written
// under its marker, carried out by the service's process
TEST_F(ArchivServer, CopiesDocumentsIntoAGroupOnceTheOrdersMarkerIsGone)
{
    // Only rows are added, no archive files: the copy is expected to work on the database alone.
    // Both documents start in group 3.
    for (const int n : {12, 15})
        ausfuehren(*m_admin, QStringLiteral("insert into dokumente (nummer, nummer_dok_typ, dok_gruppe_nummer, dok_name, "
                                            "dok_sub_dir, version_aktuell, geloescht) values (%1, 2, 3, 'R%1.pdf', "
                                            "'Rechnung', 'J', 'N')")
                                 .arg(n));
    // Source group 3, target group 7 and an uninvolved group 12. The last is a group number and
    // has nothing to do with document 12.
    for (const char* m : {"3.90233", "7.90233", "12.90233"})
        schreiben(m_dir.filePath(QStringLiteral("Marker/") + QLatin1String(m)), QByteArray());
    // Serves only to build the order's text from the clipboard, as the archive window would; the
    // copying itself is left to the service.
    TDM_DMS dms;
    dms.Zwischenablage = {QStringLiteral("12"), QStringLiteral("15")};
    // Mode 1 is the copy, which the service later logs as CB_COPY; the originals therefore stay in
    // group 3.
    dms.ZwischenablageModus = 1;
    // The target group 7 is given only here, so this call has to come before the order's text is
    // built.
    ASSERT_TRUE(dms._Zwischenablage_Pruefen(7, true));
    const QString order = eingang(QStringLiteral("{MV_10300}ReOrgFileName.org_dms"));
    ASSERT_TRUE(archiveingang::markerAnlegen(archiveingang::markerDatei(order)));
    ASSERT_TRUE(archiveingang::indexSchreiben(order, dms._Reorg_Text()));

    // Lists every document as "group:name" in a fixed order, so that one comparison also catches a
    // row too many or a missing original.
    const QString gruppen = QStringLiteral("select list(dok_gruppe_nummer || ':' || dok_name, ' ') from (select * from "
                                           "dokumente order by dok_gruppe_nummer, dok_name)");
    durchlauf();
    EXPECT_EQ(wert(*m_admin, gruppen).toString(), QStringLiteral("3:R12.pdf 3:R15.pdf"));
    EXPECT_TRUE(QFileInfo::exists(order));

    archiveingang::markerEntfernen(archiveingang::markerDatei(order));
    const QString log = durchlauf();
    EXPECT_TRUE(log.contains(QStringLiteral("reorganisiert CB_COPY 2"))) << log.toStdString();
    EXPECT_EQ(wert(*m_admin, gruppen).toString(), QStringLiteral("3:R12.pdf 3:R15.pdf 7:R12.pdf 7:R15.pdf"));
    // the copies are rows of their own on the same archive file
    EXPECT_EQ(wert(*m_admin, QStringLiteral("select count(distinct nummer) || '|' || min(dok_sub_dir) from dokumente "
                                            "where dok_gruppe_nummer = 7 and nummer not in (12, 15)"))
                  .toString(),
              QStringLiteral("2|Rechnung"));
    EXPECT_FALSE(QFileInfo::exists(order));
    // both groups changed: their markers are gone, another group's stays
    EXPECT_EQ(QDir(m_dir.filePath(QStringLiteral("Marker"))).entryList(QDir::Files),
              QStringList{QStringLiteral("12.90233")});
}

TEST_F(ArchivServer, TheServiceLoginMayFileButNotDelete)
{
    mv::db::Database dienst;
    dienst.setDatabaseName(m_server.name());
    // The connection has to name the role: in Firebird a plainly granted role gives a login
    // nothing unless it is asked for at connect.
    dienst.setParams({QStringLiteral("user_name=") + m_login, QStringLiteral("password=") + m_passwort,
                      QStringLiteral("sql_role_name=ROLLE_ARCHIVDIENST"), QStringLiteral("lc_ctype=WIN1252")});
    dienst.open();
    ausfuehren(dienst, QStringLiteral("insert into dokumente (nummer, dok_name) values (5, 'a.pdf')"));
    ausfuehren(dienst, QStringLiteral("insert into dokumente_index (nummer_dokumente, bezeichner, wort) values (5, '', "
                                      "'X')"));
    // The service may also have a user looked up or added through the procedure. In the fresh
    // database copy demo is the first one, hence number 1.
    EXPECT_EQ(wert(dienst, QStringLiteral("select o_inummer from get_user_nummer('demo')")).toInt(), 1);
    // what the role does not hold
    for (const char* sql : {"delete from dokumente", "update dokumente_typ set name = 'x'", "delete from user_name",
                            "drop table dokumente_index"})
        EXPECT_THROW(ausfuehren(dienst, QString::fromLatin1(sql)), std::exception) << sql;
    // Counted through the administrator's connection: the document filed above was committed and
    // has survived the refused delete.
    EXPECT_EQ(wert(*m_admin, QStringLiteral("select count(*) from dokumente")).toInt(), 1);
}

} // namespace
