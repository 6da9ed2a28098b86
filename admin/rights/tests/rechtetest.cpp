/*
 * Puts a rights test on a database with a global data module of its own, and takes both away
 * again. SetUp builds on the database that the base class opens, so the base runs first there and
 * last in TearDown, after the module that uses its connection is gone. The helpers change and read
 * rows directly, past the code under test.
 */
#include "rechtetest.h"

#include "core/globals.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

namespace {
void globaleLeeren()
{
    Anmeldename.clear();
    Anwender_Verzeichnis.clear();
    Anwender_Nummer = 0;
    Aktuelle_Benutzernummer = 0;
}
} // namespace

void RechteDbTest::SetUp()
{
    DatabaseTest::SetUp();
    globaleLeeren();
    m_boxen = std::make_unique<mv::vcl::ScriptedMessages>();
    FehlerFensterAufzeichnung::berichte().clear();
    m_tr->setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    m_dg = std::make_unique<T_dataGlobal>();
    _dataGlobal = m_dg.get();
    m_dg->setHauptDatenbank(m_db.get(), m_tr.get());
    m_dg->setFehlerFensterFabrik(FehlerFensterAufzeichnung::fabrik());
    m_dg->Programm_Versionstext = QStringLiteral("9.1.0");
}

void RechteDbTest::TearDown()
{
    m_dg.reset();
    _dataGlobal = nullptr;
    m_boxen.reset();
    globaleLeeren();
    DatabaseTest::TearDown();
}

void RechteDbTest::ausfuehren(const QString& sql, const QVariantList& werte)
{
    // A transaction of its own, committed at the end, so that the code under test sees the change
    // from its own transactions.
    mv::db::Transaction t;
    t.setDefaultDatabase(m_db.get());
    mv::db::Statement s(m_db.get(), &t);
    s.setSql(sql);
    // The parameters count from one: the values {a, b} go to :P1 and :P2.
    for (int i = 0; i < werte.size(); ++i)
        s.paramByName(QStringLiteral("P%1").arg(i + 1)).setValue(werte[i]);
    t.start();
    s.execQuery();
    s.close();
    t.commit();
}

QString RechteDbTest::gespeicherterText()
{
    return scalar(QStringLiteral("select first 1 APPGUARDDATA from APPLICATIONGUARD order by NUMMER")).toString();
}

void RechteDbTest::textSpeichern(const QString& text)
{
    ausfuehren(QStringLiteral("update APPLICATIONGUARD set APPGUARDDATA = :P1"), {text});
}
