/*
 * Sets up and clears away what a window test needs, letting the windows go before the form control
 * and the database they work with.
 */
#include "fenstertest.h"

#include <QCoreApplication>
#include <QEvent>

#include "core/forms/mdiprocesscontrol.h"
#include "core/launcher/formularregister.h"

void FensterTest::SetUp()
{
    DataGlobalFixture::SetUp();
    MDIProcessControl_MV = new TMDIProcessControl_MV();
}

void FensterTest::TearDown()
{
    // The pointer turns null when a window is already deleted, so none is freed twice.
    for (const QPointer<mv::vcl::Form>& f : m_fenster) {
        if (f)
            f->free();
    }
    m_fenster.clear();
    abarbeiten();
    delete MDIProcessControl_MV;
    MDIProcessControl_MV = nullptr;
    DataGlobalFixture::TearDown();
}

void FensterTest::abarbeiten()
{
    // Repeated because handling one event may post others.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

int FensterTest::anzahl(const QString& tabelle, const QString& bedingung)
{
    return scalar(QStringLiteral("select count(*) from %1 where %2").arg(tabelle, bedingung)).toInt();
}
