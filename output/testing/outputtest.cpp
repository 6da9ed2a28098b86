#include "output/testing/outputtest.h"

#include <QDir>

#include "core/globals.h"
#include "platform/db/transaction.h"
#include "platform/vcl/form.h"

void OutputTest::SetUp()
{
    DatabaseTest::SetUp();
    m_boxen = std::make_unique<mv::vcl::ScriptedMessages>();
    FehlerFensterAufzeichnung::berichte().clear();
    m_tr->setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    m_dg = std::make_unique<T_dataGlobal>();
    _dataGlobal = m_dg.get();
    m_dg->setHauptDatenbank(m_db.get(), m_tr.get());
    m_dg->setFehlerFensterFabrik(FehlerFensterAufzeichnung::fabrik());
    Aktueller_Anmeldename = QStringLiteral("TESTER");
    Aktuelle_Benutzernummer = 7;
}

void OutputTest::TearDown()
{
    mv::vcl::Form::setModalDriver(nullptr);
    if (m_tr->active())
        m_tr->commit();
    m_dg.reset();
    _dataGlobal = nullptr;
    Aktueller_Anmeldename.clear();
    Aktuelles_Benutzerverzeichnis.clear();
    Aktuelle_Benutzernummer = 0;
    m_boxen.reset();
    DatabaseTest::TearDown();
}

QString OutputTest::arbeitsordner(const QString& name) const
{
    QDir d(mv::testing::testWorkDir() + QStringLiteral("/") + name);
    d.removeRecursively();
    d.mkpath(QStringLiteral("."));
    return d.absolutePath();
}
