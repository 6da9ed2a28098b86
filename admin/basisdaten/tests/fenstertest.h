#pragma once
// Fixture of the basic-data windows: a test database with the program-wide
// data module, a logged-in user, the MDI form control (the rights event of
// the base form) and scripted message boxes. Windows made with `fenster`
// are freed at the end.
#include <QList>
#include <QPointer>

#include "core/data/testing/dataglobaltest.h"
#include "platform/vcl/form.h"
#include "qstring_druck.h"

class FensterTest : public mv::testing::DataGlobalFixture {
protected:
    FensterTest() : DataGlobalFixture(QStringLiteral("TESTER")) {}
    void SetUp() override;
    void TearDown() override;

    template <class T>
    T* fenster()
    {
        T* f = mv::vcl::createForm<T>();
        m_fenster << f;
        return f;
    }
    // lets waiting events run (released forms go)
    static void abarbeiten();
    // the number of rows of a table that match the condition, read in a
    // transaction of its own (committed data only)
    int anzahl(const QString& tabelle, const QString& bedingung = QStringLiteral("1 = 1"));

    QList<QPointer<mv::vcl::Form>> m_fenster;
};
