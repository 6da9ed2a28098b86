#pragma once
// A test database on the Firebird server that the test script starts on
// loopback: MV_TEST_SERVER names its host (unset: no server, the tests that
// need one skip, or fail in a run that asks for the server: see ohneServer),
// MV_TEST_SERVER_USER (default SYSDBA) and
// MV_TEST_SERVER_PASSWORD its administrator's login. The database file lies
// in a folder open to the server's account; the connection name is
// "host:path".
#include <QString>
#include <QStringList>
#include <memory>

#include "platform/db/database.h"

namespace mv::testing {

// A test that needs the server found none (MV_TEST_SERVER unset): in a run
// that asks for the server (MV_TEST_SERVER_PFLICHT=1, as scripts/test.sh
// sets it) the test fails, so that no server suite skips in silence; a run
// by hand without that variable lets the test skip.
void ohneServer();

class ServerDatabase {
public:
    // reads the environment; the file's name is "<prefix>-<process id>.fdb",
    // an old file of that name is removed. Without a server: ohneServer().
    explicit ServerDatabase(const QString& prefix);

    // false: no server configured
    bool configured() const { return !m_host.isEmpty(); }
    // a copy of the template database as the server's file (false: the copy
    // failed); with a schema folder, that schema's template (the document
    // archive's database)
    bool copyTemplate() const;
    bool copyTemplate(const QString& schema) const;
    // an open connection as the administrator
    std::unique_ptr<mv::db::Database> connect() const;
    // the administrator's connection parameters (with lc_ctype=WIN1252)
    QStringList params() const;

    const QString& host() const { return m_host; }
    const QString& user() const { return m_user; }
    const QString& password() const { return m_password; }
    const QString& file() const { return m_file; }
    // "host:path"
    const QString& name() const { return m_name; }

private:
    QString m_host, m_user, m_password, m_file, m_name;
};

} // namespace mv::testing
