#pragma once
// Small schema folders written by a test, and plain reads of a database
// file, for the tests of the schema tool.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

namespace mv::schema::testing {

inline void writeFile(const QString& path, const QString& text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
}

// A schema folder of the test's own: files are written below it, the
// databases built from it lie beside it.
class FixtureSchema {
public:
    explicit FixtureSchema(int level = 1) { setLevel(level); }
    QString dir() const { return m_root.path() + QStringLiteral("/schema"); }
    QString database(const QString& name) const { return m_root.path() + QLatin1Char('/') + name; }
    void setLevel(int level) { writeFile(dir() + QStringLiteral("/LEVEL"), QString::number(level)); }
    void write(const QString& file, const QString& text) { writeFile(dir() + QLatin1Char('/') + file, text); }
    void remove(const QString& file) { QFile::remove(dir() + QLatin1Char('/') + file); }

private:
    QTemporaryDir m_root;
};

// the update log as the program needs it
inline const char* const kUpdateLog =
    "CREATE TABLE UPDATEPROTOKOLL (NUMMER INTEGER NOT NULL, DATUMZEIT TIMESTAMP DEFAULT CURRENT_TIMESTAMP, "
    "TAETIGKEITNR INTEGER NOT NULL, VERSIONSNR VARCHAR(30), TAETIGKEIT VARCHAR(250), "
    "CONSTRAINT PK_UPDATEPROTOKOLL PRIMARY KEY (NUMMER));\n"
    "CREATE GENERATOR GEN_UPDATEPROTOKOLL;\n";
inline const char* const kUpdateLogTrigger =
    "SET TERM ^ ;\n"
    "CREATE OR ALTER TRIGGER UPDATEPROTOKOLL_BI FOR UPDATEPROTOKOLL ACTIVE BEFORE INSERT POSITION 0 AS\n"
    "BEGIN IF (NEW.NUMMER IS NULL) THEN NEW.NUMMER = GEN_ID(GEN_UPDATEPROTOKOLL, 1); END^\n"
    "SET TERM ; ^\n";

// An embedded connection as the administrator.
class Connection {
public:
    explicit Connection(const QString& path)
    {
        m_db.setDatabaseName(path);
        m_db.setParams({QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=masterkey"),
                        QStringLiteral("lc_ctype=WIN1252")});
        m_db.open();
    }

    // every row of a query, its values joined by "|" (NULL as "<null>")
    QStringList rows(const QString& sql)
    {
        mv::db::Transaction t;
        t.setDefaultDatabase(&m_db);
        mv::db::Statement s(&m_db, &t);
        s.setSql(sql);
        s.execQuery();
        QStringList out;
        while (!s.eof()) {
            QStringList values;
            for (int i = 0; i < s.fieldCount(); ++i)
                values << (s.field(i).isNull() ? QStringLiteral("<null>") : s.field(i).asString().trimmed());
            out << values.join(QLatin1Char('|'));
            s.next();
        }
        s.close();
        t.commit();
        return out;
    }
    QString value(const QString& sql)
    {
        const QStringList r = rows(sql);
        return r.isEmpty() ? QString() : r.front();
    }
    void exec(const QString& sql)
    {
        mv::db::Transaction t;
        t.setDefaultDatabase(&m_db);
        mv::db::Statement s(&m_db, &t);
        s.setParamCheck(false);
        s.setSql(sql);
        s.execQuery();
        s.close();
        t.commit();
    }

private:
    mv::db::Database m_db;
};

} // namespace mv::schema::testing
