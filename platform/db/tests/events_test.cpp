// Database events reach the callback on the main thread.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>

#include "platform/db/eventalerter.h"
#include "platform/db/statement.h"
#include "schema/testing/testdatabase.h"

using namespace mv::db;

namespace {

class EventTest : public mv::testing::DatabaseTest {};

void waitFor(const std::function<bool()>& done, int ms = 30000)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms) {
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
}

} // namespace

TEST_F(EventTest, PostedEventsReachTheCallbackOnTheMainThread)
{
    EventAlerter alerter;
    alerter.setDatabase(m_db.get());
    alerter.setEvents({QStringLiteral("SYSDBA"), QStringLiteral("IB-Ereignis"), QStringLiteral("Ereignis-Protokoll")});
    QStringList got;
    int counted = 0;
    bool onMain = true;
    alerter.onEventAlert = [&](const QString& name, int count) {
        got << name;
        counted += count;
        onMain = onMain && QThread::currentThread() == QCoreApplication::instance()->thread();
    };
    alerter.registerEvents();
    // an event posted from a second connection, twice in one transaction
    auto other = openSecondConnection();
    Transaction t;
    t.setDefaultDatabase(other.get());
    mv::db::Statement s(other.get(), &t);
    s.setParamCheck(false);
    s.setSql(QStringLiteral("execute block as begin post_event 'IB-Ereignis'; post_event 'IB-Ereignis'; end"));
    s.execQuery();
    t.commit();
    waitFor([&] { return !got.isEmpty(); });
    ASSERT_EQ(got, QStringList{QStringLiteral("IB-Ereignis")});
    EXPECT_EQ(counted, 2);  // posted twice in one transaction: one alert counting both
    EXPECT_TRUE(onMain);

    // the registration stays: a second commit alerts again
    s.setSql(QStringLiteral("execute block as begin post_event 'SYSDBA'; end"));
    s.execQuery();
    t.commit();
    waitFor([&] { return got.size() >= 2; });
    EXPECT_EQ(got.value(1), QStringLiteral("SYSDBA"));

    alerter.unregisterEvents();
    EXPECT_FALSE(alerter.registered());
    s.execQuery();
    t.commit();
    waitFor([] { return false; }, 300);
    EXPECT_EQ(got.size(), 2);
}
