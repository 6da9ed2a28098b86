#pragma once
// Test fixture of the users-and-rights modules: a fresh test database, the
// program-wide data module wired to it, scripted message boxes and a
// recording problem report window. Program-wide login values are cleared
// before and after each test.
#include <QStringList>
#include <memory>

#include "core/data/dataglobal.h"
#include "platform/vcl/scriptedmessages.h"
#include "schema/testing/testdatabase.h"
#include "testhilfe.h"

class RechteDbTest : public mv::testing::DatabaseTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // the problem reports shown since SetUp
    const QList<FehlerBericht>& berichte() const { return FehlerFensterAufzeichnung::berichte(); }
    // one statement with bound values, committed
    void ausfuehren(const QString& sql, const QVariantList& werte = {});
    // the rights text stored in APPLICATIONGUARD
    QString gespeicherterText();
    void textSpeichern(const QString& text);

    std::unique_ptr<T_dataGlobal> m_dg;
    std::unique_ptr<mv::vcl::ScriptedMessages> m_boxen;
};
