#include "schema/testing/testdatabase.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <atomic>
#include <functional>
#include <unistd.h>

#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "schema/tool/schemabuilder.h"

namespace mv::testing {

namespace {

// Pages of 4 KiB instead of the firm's 16 KiB: the schema's empty tables and
// indexes take a page each, so the template is 13 MB instead of 32. Every
// test copies it, reads its first pages into a fresh cache of its connection
// and removes it again, which took a fifth of the time of a small database
// test. Nothing the tests check depends on the page size; the schema's
// longest index key stays within what 4 KiB pages allow (about a quarter of
// a page), or the template would not build.
int g_seitengroesse = 4096;

// The page cache of every connection to a test database: 256 pages instead
// of the engine's 2048. Each connection allocates its cache anew and frees
// it at the end, and every page of it touched costs a page fault, which the
// many short connections of the tests paid a tenth of their time for; a
// test's database fits in the small cache all the same. Kept in the
// template's header, so every copy has it. The benchmarks measure with the
// firm's 16 KiB pages and the firm's cache (0: the engine's setting).
int seitenpuffer()
{
    return g_seitengroesse < 16384 ? 256 : 0;
}

// puts a template in place unless it is there: built by `bauen` into a file
// of its own and renamed when complete, under a lock, so that several test
// processes asking at once build it once and never copy half a file
void bauenWennFehlt(const QString& path, const std::function<void(const QString& neu)>& bauen)
{
    QLockFile lock(path + QStringLiteral(".lock"));
    lock.setStaleLockTime(0);
    if (!lock.lock())
        throw std::runtime_error("template lock failed");
    if (QFileInfo::exists(path))
        return;
    const QString neu = path + QStringLiteral(".neu");
    QFile::remove(neu);
    bauen(neu);
    if (!QFile::rename(neu, path))
        throw std::runtime_error("template database could not be put in place");
}

// a new test database copied from the template file
QString kopieVon(const QString& source)
{
    static std::atomic<int> counter{0};
    const QString path = testWorkDir() + QStringLiteral("/t-%1-%2.fdb").arg(getpid()).arg(++counter);
    QFile::remove(path);
    if (!QFile::copy(source, path))
        throw std::runtime_error("copy of the template database failed");
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                    | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther);
    return path;
}

} // namespace

void setTemplatePageSize(int bytes)
{
    g_seitengroesse = bytes;
}

int templatePageSize()
{
    return g_seitengroesse;
}

void useTestDatabaseSettings(const QString& path)
{
    mv::db::Database db;
    db.setDatabaseName(path);
    db.setParams({QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=masterkey"),
                  QStringLiteral("lc_ctype=WIN1252"), QStringLiteral("force_write=0"),
                  QStringLiteral("page_buffers=%1").arg(seitenpuffer())});
    db.open();
    db.close();
}

QString testDatabaseSettingsMark()
{
    // "-c256": the page cache of its connections (see seitenpuffer);
    // "-async": written without synchronous writes
    const QString cache = seitenpuffer() > 0 ? QStringLiteral("-c%1").arg(seitenpuffer()) : QString();
    return cache + QStringLiteral("-async");
}

QString testWorkDir()
{
    QString dir = qEnvironmentVariable("MV_TEST_WORKDIR");
    if (dir.isEmpty())
        dir = QDir::tempPath() + QStringLiteral("/moltrevo-tests");
    QDir().mkpath(dir);
    return dir;
}

QString ownTestDir()
{
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    QString name = QStringLiteral("prozess-") + QString::number(QCoreApplication::applicationPid());
    if (info)
        name = QString::fromUtf8(info->test_suite_name()) + QLatin1Char('.') + QString::fromUtf8(info->name());
    QDir ordner(testWorkDir() + QLatin1Char('/') + name.replace(QLatin1Char('/'), QLatin1Char('_')));
    ordner.removeRecursively();
    ordner.mkpath(QStringLiteral("."));
    return ordner.absolutePath();
}

QString templateDatabase()
{
    return templateDatabase(mv::schema::schemaDir());
}

QString templateDatabase(const QString& schema)
{
    static QHash<QString, QString> built;
    QString& cached = built[schema];
    if (!cached.isEmpty())
        return cached;
    // "-async": the template and so every test database copied from it is
    // written without synchronous writes. A test that kills a program in the
    // middle loses nothing by it (the system keeps what the engine wrote);
    // only a power failure would, and the waits for the disk were most of
    // the time of the tests that commit often.
    // "-4k": the page size (see setTemplatePageSize), then the settings
    // (testDatabaseSettingsMark)
    const QString path = testWorkDir() + QStringLiteral("/template-") + mv::schema::schemaFingerprint(schema)
        + QStringLiteral("-%1k").arg(g_seitengroesse / 1024) + testDatabaseSettingsMark() + QStringLiteral(".fdb");
    bauenWennFehlt(path, [&schema](const QString& neu) {
        mv::schema::BuildOptions optionen;
        optionen.pageSize = g_seitengroesse;
        mv::schema::createDatabase(neu, schema, optionen);
        useTestDatabaseSettings(neu);
    });
    cached = path;
    return cached;
}

QString demoTemplateDatabase()
{
    // per day: a test process running over midnight takes the new day's
    static QHash<QString, QString> built;
    const QString tag = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    QString& cached = built[tag];
    if (!cached.isEmpty())
        return cached;
    const QString schema = mv::schema::schemaDir();
    const QString leer = templateDatabase(schema);
    // the plain template's name with the day added: the same schema state
    // and page size, and written without synchronous writes as that one
    const QString path = leer.chopped(4) + QStringLiteral("-demo-") + tag + QStringLiteral(".fdb");
    bauenWennFehlt(path, [&schema, &leer](const QString& neu) {
        if (!QFile::copy(leer, neu))
            throw std::runtime_error("copy of the template database failed");
        if (!mv::schema::addDemoData(neu, schema))
            throw std::runtime_error("the template database holds the demo data already");
    });
    cached = path;
    return cached;
}

QString copyOfTemplate()
{
    return copyOfTemplate(mv::schema::schemaDir());
}

QString copyOfTemplate(const QString& schema)
{
    return kopieVon(templateDatabase(schema));
}

QString copyOfDemoTemplate()
{
    return kopieVon(demoTemplateDatabase());
}

void removeDatabaseFile(const QString& path)
{
    QFile::remove(path);
}

void DatabaseTest::SetUp()
{
    m_path = m_demo ? copyOfDemoTemplate() : copyOfTemplate();
    m_db = std::make_unique<mv::db::Database>();
    m_db->setDatabaseName(m_path);
    m_db->setParams({QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=masterkey"),
                     QStringLiteral("lc_ctype=WIN1252")});
    m_db->open();
    m_tr = std::make_unique<mv::db::Transaction>();
    m_tr->setDefaultDatabase(m_db.get());
    m_tr->setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
}

void DatabaseTest::TearDown()
{
    m_tr.reset();
    m_db.reset();
    removeDatabaseFile(m_path);
}

void DatabaseTest::exec(const QString& sql)
{
    mv::db::Transaction t;
    t.setDefaultDatabase(m_db.get());
    mv::db::Statement s(m_db.get(), &t);
    s.setParamCheck(false);
    s.setSql(sql);
    s.execQuery();
    s.close();
    t.commit();
}

QVariant DatabaseTest::scalar(const QString& sql)
{
    mv::db::Transaction t;
    t.setDefaultDatabase(m_db.get());
    t.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    mv::db::Statement s(m_db.get(), &t);
    s.setSql(sql);
    s.execQuery();
    QVariant v = s.eof() ? QVariant() : s.field(0).value();
    s.close();
    t.commit();
    return v;
}

void DatabaseTest::dropTableWithDependents(const QString& table)
{
    dropDependents(table);
    exec(QStringLiteral("drop table ") + table);
}

void DatabaseTest::dropDependents(const QString& name)
{
    // everything that depends on the object, directly or through another
    // dependent: 1 view, 2 trigger, 5 procedure
    QStringList offen{name.toUpper()};
    QList<QPair<QString, int>> abhaengige;
    while (!offen.isEmpty()) {
        const QString naechster = offen.takeFirst();
        mv::db::Transaction t;
        t.setDefaultDatabase(m_db.get());
        mv::db::Statement s(m_db.get(), &t);
        s.setSql(QStringLiteral("select distinct trim(d.RDB$DEPENDENT_NAME), d.RDB$DEPENDENT_TYPE from RDB$DEPENDENCIES d "
                                "where d.RDB$DEPENDED_ON_NAME = :NAME and d.RDB$DEPENDENT_TYPE in (1, 2, 5)"));
        s.paramByName(QStringLiteral("NAME")).setAsString(naechster);
        s.execQuery();
        for (; !s.eof(); s.next()) {
            const QPair<QString, int> a{s.field(0).asString(), s.field(1).asInteger()};
            if (!abhaengige.contains(a)) {
                abhaengige << a;
                offen << a.first;
            }
        }
        s.close();
        t.commit();
    }
    // dropped in an order the remaining dependencies allow: what cannot go
    // yet is tried again after the others
    static const char* const art[] = {"", "view", "trigger", "", "", "procedure"};
    const qsizetype runden = abhaengige.size();
    for (qsizetype runde = 0; !abhaengige.isEmpty() && runde <= runden; ++runde) {
        for (auto it = abhaengige.begin(); it != abhaengige.end();) {
            try {
                exec(QStringLiteral("drop %1 %2").arg(QLatin1String(art[it->second]), it->first));
                it = abhaengige.erase(it);
            } catch (const mv::db::Error&) {
                ++it;
            }
        }
    }
}

std::unique_ptr<mv::db::Database> DatabaseTest::openSecondConnection() const
{
    auto db = std::make_unique<mv::db::Database>();
    db->setDatabaseName(m_path);
    db->setParams(m_db->params());
    db->open();
    return db;
}

} // namespace mv::testing
