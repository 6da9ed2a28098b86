// The summary of production parts: grouping by part with sums and the
// earliest date, ticks carried to groups, and the ticked requisitions as
// the result.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTreeWidget>

#include "platform/vcl/form.h"
#include "purchasing/anforderung/fzusammenfassung.h"

namespace {

// Every row gets the same description with a CR LF inside, so a grouped row can show that the line
// break is turned into a single space. An invalid QDate() stands for a requisition without a date.
TZfAnforderung anf(int nr, const char* teil, double menge, const QDate& termin)
{
    TZfAnforderung a;
    a.Nummer = nr;
    a.TeileNr = QLatin1String(teil);
    a.TeileBez = QStringLiteral("Welle\r\n20 mm");
    a.Menge = menge;
    a.Termin = termin;
    return a;
}

TEST(Zusammenfassung, PartsWithSeveralRequisitionsBecomeGroupsInDateOrder)
{
    // X comes in twice with the later date first, so its group date of 1 March cannot come from
    // simply taking the first row. Y has the earliest date and must move ahead of X. The {2} ticks
    // requisition 2 only.
    const QList<TZfAnforderung> zeilen{anf(1, "X", 10, QDate(2024, 3, 5)), anf(2, "X", 5, QDate(2024, 3, 1)),
                                       anf(3, "Y", 1, QDate(2024, 2, 1)), anf(4, "Z", 2, QDate())};
    const QList<TZfKnoten> baum = TFAnforderung_ZusammenfassungFertigungsteile::_Baum_Aufbauen(zeilen, {2});
    ASSERT_EQ(baum.size(), 3);
    EXPECT_EQ(baum.at(0).Zeile.TeileNr, QStringLiteral("Y"));
    EXPECT_FALSE(baum.at(0).Gruppe());
    const TZfKnoten& x = baum.at(1);
    ASSERT_TRUE(x.Gruppe());
    EXPECT_EQ(x.Zeile.Nummer, -1);
    EXPECT_DOUBLE_EQ(x.Zeile.Menge, 15);
    EXPECT_EQ(x.Zeile.Termin, QDate(2024, 3, 1));
    EXPECT_TRUE(x.Zeile.Markiert);
    EXPECT_EQ(x.Zeile.TeileBez, QStringLiteral("Welle 20 mm"));
    EXPECT_EQ(baum.at(2).Zeile.TeileNr, QStringLiteral("Z"));  // no date: last

    // The sum over the children counts ticked requisitions only: number 2 alone gives 5, while the
    // group row built above carries the full 10 + 5 = 15.
    QDate termin;
    double menge = 0;
    TFAnforderung_ZusammenfassungFertigungsteile::_Gruppe_Summieren(x.Kinder, termin, menge);
    EXPECT_DOUBLE_EQ(menge, 5);
    EXPECT_EQ(termin, QDate(2024, 3, 1));
}

TEST(Zusammenfassung, TickingAGroupTicksItsRequisitions)
{
    auto* d = mv::vcl::createForm<TFAnforderung_ZusammenfassungFertigungsteile>();
    d->_Anforderungen_Laden({anf(1, "X", 10, QDate(2024, 3, 5)), anf(2, "X", 5, QDate(2024, 3, 1)),
                             anf(3, "Y", 1, QDate(2024, 2, 1))},
                            {3});
    EXPECT_EQ(d->Auswahl(), QList<int>{3});
    // Index 1 is the X group, because Y with 1 February sorts before X with 1 March.
    QTreeWidgetItem* gruppe = d->vst_Anforderungen->topLevelItem(1);
    ASSERT_EQ(gruppe->childCount(), 2);
    gruppe->setCheckState(0, Qt::Checked);
    QList<int> a = d->Auswahl();
    // Sorted first because the order in which the ticked numbers are returned is not under test.
    std::sort(a.begin(), a.end());
    EXPECT_EQ(a, (QList<int>{1, 2, 3}));
    EXPECT_EQ(gruppe->text(3), QStringLiteral("15,00"));
    // one requisition unticked: the group sums what is left
    gruppe->child(0)->setCheckState(0, Qt::Unchecked);
    // One ticked child is enough to keep the group ticked. The remaining sum is 10 or 5 depending
    // on which child comes first, so the test only requires that it is no longer 15,00.
    EXPECT_EQ(gruppe->checkState(0), Qt::Checked);
    EXPECT_NE(gruppe->text(3), QStringLiteral("15,00"));
    d->_Alle_Haken_Setzen(false);
    EXPECT_TRUE(d->Auswahl().isEmpty());
    d->free();
}

} // namespace
