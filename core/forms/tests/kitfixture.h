#pragma once
// Fixture of the window kit's tests: a test database with the program-wide
// data module, a logged-in user, the MDI form control (for the rights
// event), the fixture tables KITKUNDE (head, with amounts) and KITPOS
// (details) with their generators, and the change notices recorded.
#include <QList>

#include "core/data/aenderungsdienst.h"
#include "core/data/testing/dataglobaltest.h"

class KitTest : public mv::testing::DataGlobalFixture {
protected:
    KitTest() : DataGlobalFixture(QStringLiteral("TESTER")) {}
    void SetUp() override;
    void TearDown() override;

    // a head row; its number
    int kunde(const QString& name, double betrag);
    void position(int nummer, int kunde, const QString& text);
    // lets waiting events run (released forms go)
    static void abarbeiten();

    QList<TAenderung> m_meldungen;
    QObject m_empfaenger;
};
