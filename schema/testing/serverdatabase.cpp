/*
 * Lays a template copy where a Firebird server can open it and connects to it by host and path.
 * The constructor settles names and login, copyTemplate creates the file, and connect needs that
 * file to be there. The copy is made through the local file system, so the server must see the
 * same path.
 */
#include "schema/testing/serverdatabase.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <unistd.h>

#include "schema/testing/testdatabase.h"

namespace mv::testing {

void ohneServer()
{
    if (qEnvironmentVariable("MV_TEST_SERVER_PFLICHT") == QLatin1String("1"))
        ADD_FAILURE() << "the run asks for the Firebird server (MV_TEST_SERVER_PFLICHT=1), but MV_TEST_SERVER names none";
}

ServerDatabase::ServerDatabase(const QString& prefix)
{
    m_host = qEnvironmentVariable("MV_TEST_SERVER");
    if (m_host.isEmpty()) {
        ohneServer();
        return;
    }
    m_user = qEnvironmentVariable("MV_TEST_SERVER_USER", QStringLiteral("SYSDBA"));
    m_password = qEnvironmentVariable("MV_TEST_SERVER_PASSWORD");
    const QString dir = QStringLiteral("/tmp/moltrevo-server-tests");
    QDir().mkpath(dir);
    // Read, write and search rights for everyone, since the server may run under another account.
    QFile::setPermissions(dir, QFileDevice::Permissions(0x7777));
    m_file = dir + QStringLiteral("/%1-%2.fdb").arg(prefix).arg(getpid());
    // QFile::copy does not overwrite, so a leftover file would make copyTemplate fail; a second
    // copyTemplate on the same object fails for that reason.
    QFile::remove(m_file);
    m_name = m_host + QLatin1Char(':') + m_file;
}

bool ServerDatabase::copyTemplate() const
{
    return copyTemplate(QString());
}

bool ServerDatabase::copyTemplate(const QString& schema) const
{
    if (!QFile::copy(schema.isEmpty() ? templateDatabase() : templateDatabase(schema), m_file))
        return false;
    QFile::setPermissions(m_file, QFileDevice::Permissions(0x6666));
    return true;
}

QStringList ServerDatabase::params() const
{
    return {QStringLiteral("user_name=") + m_user, QStringLiteral("password=") + m_password,
            QStringLiteral("lc_ctype=WIN1252")};
}

std::unique_ptr<mv::db::Database> ServerDatabase::connect() const
{
    auto db = std::make_unique<mv::db::Database>();
    db->setDatabaseName(m_name);
    db->setParams(params());
    db->open();
    return db;
}

} // namespace mv::testing
