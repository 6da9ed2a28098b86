#include "output/testing/outputtest.h"

#include <QCoreApplication>
#include <QDir>

#include "core/globals.h"
#include "platform/db/transaction.h"
#include "platform/vcl/form.h"

void OutputTest::SetUp()
{
    DataGlobalFixture::SetUp();
    Aktuelle_Benutzernummer = 7;
}

void OutputTest::TearDown()
{
    mv::vcl::Form::setModalDriver(nullptr);
    if (m_tr->active())
        m_tr->commit();
    Aktuelles_Benutzerverzeichnis.clear();
    Aktuelle_Benutzernummer = 0;
    DataGlobalFixture::TearDown();
}

QString OutputTest::arbeitsordner(const QString& name) const
{
    // one folder per test process: the cases of a suite run side by side and
    // each empties its folder first
    QDir d(mv::testing::testWorkDir() + QStringLiteral("/") + name + QLatin1Char('-')
           + QString::number(QCoreApplication::applicationPid()));
    d.removeRecursively();
    d.mkpath(QStringLiteral("."));
    return d.absolutePath();
}
