/*
 * Checks who hears a change notice when it is given to the service directly, without a
 * transaction. Each test subscribes QObjects with callbacks that write into a local list or
 * counter, calls Melden and compares what arrived. Delivery is immediate here, so the result can
 * be read right after the call. The service is shared by the whole process; subscriptions end by
 * Abbestellen or with the receiver's destruction.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <memory>

#include "core/data/aenderungsdienst.h"

namespace {

// An empty kind subscribes to everything, and kinds match regardless of case: "auftrag" hears
// "AUFTRAG".
TEST(Aenderungsdienst, SubscribersOfTheKindAndOfAllKindsAreToldInOrder)
{
    QStringList gehoert;
    auto a = std::make_unique<QObject>();
    auto b = std::make_unique<QObject>();
    auto c = std::make_unique<QObject>();
    auto& d = TAenderungsdienst::Instanz();
    d.Abonnieren(a.get(), QStringLiteral("auftrag"), [&](const TAenderung& x) {
        gehoert << QStringLiteral("a:") + x.Satzart + QLatin1Char('/') + x.Schluessel + QLatin1Char('/')
                       + QString::number(x.Aenderungsart);
    });
    d.Abonnieren(b.get(), QString(), [&](const TAenderung& x) { gehoert << QStringLiteral("b:") + x.Satzart; });
    d.Abonnieren(c.get(), QStringLiteral("ARTIKEL"), [&](const TAenderung& x) { gehoert << QStringLiteral("c"); });

    // a is also passed as the last argument and still hears the notice.
    d.Melden(QStringLiteral("AUFTRAG"), QStringLiteral("4711"), TAenderung::Geloescht, a.get());
    EXPECT_EQ(gehoert, (QStringList{"a:AUFTRAG/4711/2", "b:AUFTRAG"}));

    // a receiver that is gone hears nothing, and nothing crashes
    gehoert.clear();
    a.reset();
    d.Melden(QStringLiteral("Auftrag"), QStringLiteral("1"), TAenderung::Neu);
    EXPECT_EQ(gehoert, (QStringList{"b:AUFTRAG"}));

    gehoert.clear();
    d.Abbestellen(b.get());
    d.Melden(QStringLiteral("ARTIKEL"), QString(), TAenderung::Geaendert);
    EXPECT_EQ(gehoert, (QStringList{"c"}));
}

// The callback removes its own subscription while the service is telling its receivers. The second
// notice must find nobody, so the counter stays at 1.
TEST(Aenderungsdienst, AReceiverMayUnsubscribeOrSubscribeWhileBeingTold)
{
    int gehoert = 0;
    auto a = std::make_unique<QObject>();
    auto& d = TAenderungsdienst::Instanz();
    d.Abonnieren(a.get(), QStringLiteral("X"), [&](const TAenderung&) {
        ++gehoert;
        d.Abbestellen(a.get());
    });
    d.Melden(QStringLiteral("X"), QString(), TAenderung::Geaendert);
    d.Melden(QStringLiteral("X"), QString(), TAenderung::Geaendert);
    EXPECT_EQ(gehoert, 1);
}

// Q_OBJECT gives the class its own name in Qt's meta object; without it Qt would report QObject
// and the notice for this class could not be told apart.
class T_dataTestEmpfaenger : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
};

TEST(Aenderungsdienst, ANoticeForOneClassReachesOnlyReceiversOfThatClass)
{
    QStringList gehoert;
    T_dataTestEmpfaenger a;
    QObject b;
    auto& d = TAenderungsdienst::Instanz();
    d.Abonnieren(&a, QString(), [&](const TAenderung& x) { gehoert << QStringLiteral("a:") + x.Satzart + x.Text; });
    d.Abonnieren(&b, QString(), [&](const TAenderung& x) { gehoert << QStringLiteral("b:") + x.Satzart + x.Text; });

    TAenderung n;
    n.Satzart = QStringLiteral("fenster");
    n.Formularklasse = QStringLiteral("T_dataTestEmpfaenger");
    n.Text = QStringLiteral("/X=1");
    d.Melden(n);
    EXPECT_EQ(gehoert, QStringList{QStringLiteral("a:FENSTER/X=1")});

    // the class is compared exactly; without a class everybody hears it
    gehoert.clear();
    // Differs from the class name in case only, which is enough to reach nobody, unlike the kind
    // "fenster", which is matched and delivered in upper case.
    n.Formularklasse = QStringLiteral("t_datatestempfaenger");
    d.Melden(n);
    EXPECT_TRUE(gehoert.isEmpty());
    n.Formularklasse.clear();
    d.Melden(n);
    EXPECT_EQ(gehoert, (QStringList{QStringLiteral("a:FENSTER/X=1"), QStringLiteral("b:FENSTER/X=1")}));
}

} // namespace

#include "aenderungsdienst_test.moc"
