/*
 * Builds and dismantles the surroundings that tests of helpers, widgets and services run in. Both
 * frames follow the same path: SetUp() redirects the registry into the work folder and installs
 * the fakes; TearDown() frees the remaining forms, lets their deletion run and then removes the
 * fakes in reverse. The database frame does this between its base frame's SetUp() and TearDown(),
 * so the data module exists only while the database does.
 */
#include "core/services/testing/dienstetest.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/globals.h"
#include "core/data/transaktionswaechter.h"
#include "platform/db/transaction.h"
#include "platform/vcl/form.h"
#include "platform/vcl/screen.h"
#include "platform/win/registry.h"

std::ostream& operator<<(std::ostream& os, const QString& s)
{
    return os << '"' << s.toStdString() << '"';
}

namespace {
QString dateiIn(const QTemporaryDir& dir, const QString& name, const QByteArray& inhalt)
{
    const QString pfad = dir.filePath(name);
    QDir().mkpath(QFileInfo(pfad).absolutePath());
    QFile f(pfad);
    if (f.open(QIODevice::WriteOnly))
        f.write(inhalt);
    return pfad;
}
} // namespace

// Qt carries out a deferred deletion only when control returns to a suitable event loop, and a
// test body has none, so those events are sent by hand after the waiting messages.
void abarbeiten()
{
    mv::vcl::processMessages();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void OberflaechenTest::SetUp()
{
    ASSERT_TRUE(m_dir.isValid());
    mv::win::Registry::setDefaultStoreFile(m_dir.filePath(QStringLiteral("registry.json")));
    m_boxen = std::make_unique<mv::vcl::ScriptedMessages>();
    m_starter = std::make_unique<AufzeichnenderStarter>();
}

void OberflaechenTest::TearDown()
{
    for (mv::vcl::Form* f : mv::vcl::Screen::instance().forms()) {
        if (!f->isReleased())
            f->free();
    }
    abarbeiten();
    m_starter.reset();
    m_boxen.reset();
    mv::win::Registry::setDefaultStoreFile(QString());
}

QString OberflaechenTest::datei(const QString& name, const QByteArray& inhalt) const
{
    return dateiIn(m_dir, name, inhalt);
}

QString OberflaechenTest::programm(const QString& name) const
{
    const QString pfad = dateiIn(m_dir, name, "#!/bin/sh\nexit 0\n");
    QFile::setPermissions(pfad, QFile::permissions(pfad) | QFile::ExeOwner | QFile::ExeUser);
    return pfad;
}

void DiensteTest::SetUp()
{
    DatabaseTest::SetUp();
    ASSERT_TRUE(m_dir.isValid());
    mv::win::Registry::setDefaultStoreFile(m_dir.filePath(QStringLiteral("registry.json")));
    m_boxen = std::make_unique<mv::vcl::ScriptedMessages>();
    m_starter = std::make_unique<AufzeichnenderStarter>();
    FehlerFensterAufzeichnung::berichte().clear();
    // With nowait a lock conflict fails at once instead of blocking the test; read_committed shows
    // what other transactions have committed meanwhile.
    m_tr->setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    m_dg = std::make_unique<T_dataGlobal>();
    _dataGlobal = m_dg.get();
    m_dg->setHauptDatenbank(m_db.get(), m_tr.get());
    m_dg->setFehlerFensterFabrik(FehlerFensterAufzeichnung::fabrik());
    Anmeldename = QStringLiteral("TESTER");
}

void DiensteTest::TearDown()
{
    for (mv::vcl::Form* f : mv::vcl::Screen::instance().forms()) {
        if (!f->isReleased())
            f->free();
    }
    abarbeiten();
    transaktionZuruecknehmen(m_tr.get());
    // The module is destroyed while the global pointer still names it, so code run by its
    // destructor can still reach it; the pointer is cleared afterwards.
    m_dg.reset();
    _dataGlobal = nullptr;
    Anmeldename.clear();
    m_starter.reset();
    m_boxen.reset();
    mv::win::Registry::setDefaultStoreFile(QString());
    DatabaseTest::TearDown();
}

QString DiensteTest::datei(const QString& name, const QByteArray& inhalt) const
{
    return dateiIn(m_dir, name, inhalt);
}
