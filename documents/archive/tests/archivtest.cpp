/*
 * Sets up and tears down an archive installation for a test: a copied database, inbox and archive
 * folders, a password file and the ini file that ties them together, then the module that reads
 * that ini. The paths must be set before the ini is written, since its text is built from them.
 * The two SQL helpers open their own connection with each call, so they work beside the module and
 * see what it has committed.
 */
#include "documents/archive/tests/archivtest.h"

#include <QFile>

#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "schema/testing/testdatabase.h"
#include "schema/tool/schemafiles.h"

namespace archivtest {

QString archivDatenbank()
{
    return mv::testing::copyOfTemplate(mv::schema::archivSchemaDir());
}

void ArchivFixture::SetUp()
{
    DataGlobalFixture::SetUp();
    m_dir = QDir(mv::testing::ownTestDir());
    m_archivDb = archivDatenbank();
    m_eingang = m_dir.filePath(QStringLiteral("Eingang"));
    m_archiv = m_dir.filePath(QStringLiteral("Archiv"));
    QDir().mkpath(m_eingang);
    QDir().mkpath(m_archiv);
    const QString pw = m_dir.filePath(QStringLiteral("dms.passwort"));
    {
        QFile f(pw);
        f.open(QIODevice::WriteOnly);
        f.write("masterkey\n");
    }
    // The block above has closed the file by now, so the password is written out before the rights
    // are narrowed to the owner.
    QFile::setPermissions(pw, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    m_ini = m_dir.filePath(QStringLiteral("Haupt.ini"));
    iniSchreiben();
    m_dms = std::make_unique<TDM_DMS>();
    m_dms->IniDatei = m_ini;
    m_dms->Warten = [](int) {};
}

QStringList ArchivFixture::meldungen()
{
    // Each call fetches from the module and adds at most one message; an ok result adds nothing,
    // and earlier messages stay in the list.
    const TErgebnis<> r = m_dms->_Stoerung_Abholen();
    if (!r.ok())
        m_meldungen << r.Meldung();
    return m_meldungen;
}

void ArchivFixture::TearDown()
{
    m_dms.reset();
    mv::testing::removeDatabaseFile(m_archivDb);
    DataGlobalFixture::TearDown();
}

void ArchivFixture::iniSchreiben(const QString& wartung)
{
    QFile f(m_ini);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    QString text = QStringLiteral("[DMS_DATENBANK]\r\nDB=%1\r\nUSER=SYSDBA\r\nPASSWORT_DATEI=%2\r\n"
                                  "[DMS_DOKUMENTEN_ARCHIV]\r\nDIR=%3\r\n[DMS_DOKUMENTENEINGANG]\r\nDIR_USER=%4\r\n")
                       .arg(m_archivDb, m_dir.filePath(QStringLiteral("dms.passwort")), m_archiv, m_eingang);
    // A null string leaves the section out altogether, while an empty one would still write
    // STATUS= without a value.
    if (!wartung.isNull())
        text += QStringLiteral("[DMS_WARTUNG]\r\nSTATUS=") + wartung + QStringLiteral("\r\n");
    f.write(text.toUtf8());
}

void ArchivFixture::archivExec(const QString& sql)
{
    mv::db::Database db;
    db.setDatabaseName(m_archivDb);
    db.setParams({QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=masterkey"),
                  QStringLiteral("lc_ctype=WIN1252")});
    db.open();
    mv::db::Transaction t;
    t.setDefaultDatabase(&db);
    mv::db::Statement s(&db, &t);
    s.setParamCheck(false);
    s.setSql(sql);
    s.execQuery();
    s.close();
    t.commit();
}

QVariant ArchivFixture::archivWert(const QString& sql)
{
    mv::db::Database db;
    db.setDatabaseName(m_archivDb);
    db.setParams({QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=masterkey"),
                  QStringLiteral("lc_ctype=WIN1252")});
    db.open();
    mv::db::Transaction t;
    t.setDefaultDatabase(&db);
    mv::db::Statement s(&db, &t);
    s.setSql(sql);
    s.execQuery();
    // Without a row the answer is an invalid QVariant; the value is taken before the statement
    // closes.
    const QVariant v = s.eof() ? QVariant() : s.field(0).value();
    s.close();
    t.commit();
    return v;
}

} // namespace archivtest
