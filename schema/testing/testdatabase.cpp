#include "schema/testing/testdatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <atomic>
#include <unistd.h>

#include "platform/db/statement.h"
#include "schema/tool/schemabuilder.h"

namespace mv::testing {

QString testWorkDir()
{
    QString dir = qEnvironmentVariable("MV_TEST_WORKDIR");
    if (dir.isEmpty())
        dir = QDir::tempPath() + QStringLiteral("/moltrevo-tests");
    QDir().mkpath(dir);
    return dir;
}

QString templateDatabase()
{
    static QString cached;
    if (!cached.isEmpty())
        return cached;
    const QString schema = mv::schema::schemaDir();
    const QString path = testWorkDir() + QStringLiteral("/template-") + mv::schema::schemaFingerprint(schema)
        + QStringLiteral(".fdb");
    QLockFile lock(path + QStringLiteral(".lock"));
    lock.setStaleLockTime(0);
    if (!lock.lock())
        throw std::runtime_error("template lock failed");
    if (!QFileInfo::exists(path))
        mv::schema::createDatabase(path, schema);
    lock.unlock();
    cached = path;
    return cached;
}

QString copyOfTemplate()
{
    static std::atomic<int> counter{0};
    const QString source = templateDatabase();
    const QString path = testWorkDir() + QStringLiteral("/t-%1-%2.fdb").arg(getpid()).arg(++counter);
    QFile::remove(path);
    if (!QFile::copy(source, path))
        throw std::runtime_error("copy of the template database failed");
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                    | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther);
    return path;
}

void removeDatabaseFile(const QString& path)
{
    QFile::remove(path);
}

void DatabaseTest::SetUp()
{
    m_path = copyOfTemplate();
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

std::unique_ptr<mv::db::Database> DatabaseTest::openSecondConnection() const
{
    auto db = std::make_unique<mv::db::Database>();
    db->setDatabaseName(m_path);
    db->setParams(m_db->params());
    db->open();
    return db;
}

} // namespace mv::testing
