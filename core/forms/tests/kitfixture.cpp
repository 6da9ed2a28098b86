/*
 * Sets up tables, services and a change subscription around each test and takes them down again
 * while nothing uses them any more. Notices reach m_meldungen through the subscription held under
 * m_empfaenger, which ends before the base fixture goes.
 */
#include "kitfixture.h"

#include <QCoreApplication>
#include <QEvent>

#include "core/forms/listendienste.h"
#include "core/forms/mdiprocesscontrol.h"
#include "core/launcher/formularregister.h"

void KitTest::SetUp()
{
    DataGlobalFixture::SetUp();
    exec(QStringLiteral("create table KITKUNDE (NUMMER integer not null primary key, NAME varchar(40) not null, "
                        "ORT varchar(30), BETRAG numeric(15,2))"));
    exec(QStringLiteral("create table KITPOS (NUMMER integer not null primary key, KUNDENNR integer not null, "
                        "TEXT varchar(10) not null)"));
    exec(QStringLiteral("create generator GEN_KITKUNDE"));
    exec(QStringLiteral("create generator GEN_KITPOS"));
    // Numbers drawn in steps of one start at 101, clear of the low ones kunde() gives out.
    exec(QStringLiteral("set generator GEN_KITKUNDE to 100"));
    exec(QStringLiteral("set generator GEN_KITPOS to 100"));
    MDIProcessControl_MV = new TMDIProcessControl_MV();
    Listendienste() = TListendienste();
    TAenderungsdienst::Instanz().Abonnieren(&m_empfaenger, QString(),
                                            [this](const TAenderung& a) { m_meldungen << a; });
}

void KitTest::TearDown()
{
    // Released forms must go while the services and the process control still exist.
    abarbeiten();
    TAenderungsdienst::Instanz().Abbestellen(&m_empfaenger);
    Listendienste() = TListendienste();
    delete MDIProcessControl_MV;
    MDIProcessControl_MV = nullptr;
    DataGlobalFixture::TearDown();
}

int KitTest::kunde(const QString& name, double betrag)
{
    // An empty table gives 0 + 1 = 1, later rows the highest number plus one.
    const int nr = scalar(QStringLiteral("select coalesce(max(NUMMER), 0) + 1 from KITKUNDE")).toInt();
    exec(QStringLiteral("insert into KITKUNDE (NUMMER, NAME, ORT, BETRAG) values (%1, '%2', 'Ulm', %3)")
             .arg(nr)
             .arg(name)
             .arg(betrag));
    return nr;
}

void KitTest::position(int nummer, int kunde, const QString& text)
{
    exec(QStringLiteral("insert into KITPOS (NUMMER, KUNDENNR, TEXT) values (%1, %2, '%3')").arg(nummer).arg(kunde).arg(text));
}

void KitTest::abarbeiten()
{
    for (int i = 0; i < 3; ++i) {
        // processEvents() does not deliver deferred deletes by itself, so they are sent
        // explicitly; several rounds catch what the earlier ones post.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}
