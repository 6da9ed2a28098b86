#include <gtest/gtest.h>

#include <QTreeWidget>

#include "components/util/warengruppencombo.h"
#include "platform/vcl/messages.h"

namespace {

// Blech (1) with Stahl (2) below it, and Holz (3)
QString baum(QTreeWidget* b)
{
    auto* blech = new QTreeWidgetItem(b, {QStringLiteral("Blech")});
    blech->setData(0, Qt::UserRole, 1);
    auto* stahl = new QTreeWidgetItem(blech, {QStringLiteral("Stahl")});
    stahl->setData(0, Qt::UserRole, 2);
    auto* holz = new QTreeWidgetItem(b, {QStringLiteral("Holz")});
    holz->setData(0, Qt::UserRole, 3);
    return QString();
}

QStringList eintraege(const QComboBox& c)
{
    QStringList l;
    for (int i = 0; i < c.count(); ++i)
        l << c.itemText(i);
    return l;
}

// A combo made without a filler shows the tree of the filler installed for
// all (the article service's); one with its own filler shows that.
TEST(WarengruppenCombo, TheInstalledFillerServesCombosWithoutTheirOwn)
{
    TWarengruppenCombo::Standardfueller_Setzen(nullptr);
    TWarengruppenCombo ohne;
    EXPECT_FALSE(ohne.Waehlen(2));
    EXPECT_EQ(eintraege(ohne), QStringList{QString()});

    TWarengruppenCombo::Standardfueller_Setzen(&baum);
    TWarengruppenCombo standard;
    TWarengruppenCombo eigen([](QTreeWidget* b) {
        new QTreeWidgetItem(b, {QStringLiteral("Eigen")});
        return QString();
    }, nullptr);
    TWarengruppenCombo::Standardfueller_Setzen(nullptr);

    ASSERT_TRUE(standard.Waehlen(2));
    EXPECT_EQ(standard.Gruppennummer(), 2);
    EXPECT_EQ(eintraege(standard),
              (QStringList{QString(), QStringLiteral("Blech"), QStringLiteral("   Stahl"), QStringLiteral("Holz")}));
    standard.Leeren();
    EXPECT_EQ(standard.Gruppennummer(), 0);
    EXPECT_FALSE(standard.Waehlen(9));
    EXPECT_FALSE(eigen.Waehlen(2));
    EXPECT_EQ(eintraege(eigen), (QStringList{QString(), QStringLiteral("Eigen")}));
}

// A tree that cannot be read is told (the filler's text) and tried again at
// the next use, not taken for a tree without groups.
TEST(WarengruppenCombo, AFillerThatFailsIsToldAndTriedAgain)
{
    QStringList gezeigt;
    mv::vcl::setMessageAnswerer([&gezeigt](const mv::vcl::MessageRecord& r) {
        gezeigt << r.text;
        return int(mv::vcl::mrOk);
    });
    bool lesbar = false;
    TWarengruppenCombo c(
        [&lesbar](QTreeWidget* b) {
            if (!lesbar)
                return QStringLiteral("Die Gruppen konnten nicht gelesen werden.");
            return baum(b);
        },
        nullptr);
    EXPECT_FALSE(c.Waehlen(2));
    EXPECT_EQ(gezeigt, QStringList{QStringLiteral("Die Gruppen konnten nicht gelesen werden.")});
    lesbar = true;
    EXPECT_TRUE(c.Waehlen(2));
    EXPECT_EQ(gezeigt.size(), 1);
    mv::vcl::setMessageAnswerer(nullptr);
}

} // namespace
