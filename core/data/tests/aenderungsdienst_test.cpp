#include <gtest/gtest.h>

#include <QStringList>
#include <memory>

#include "core/data/aenderungsdienst.h"

namespace {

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

} // namespace
