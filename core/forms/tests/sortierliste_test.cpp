// The sort list of an overview window: the "Order By" of the checked
// entries in the order shown.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QWidget>

#include "core/forms/sortierliste.h"

namespace {

// Checks the two halves of a sortable overview: turning chosen display texts into an "Order By"
// clause, and building the list whose checked entries yield those texts. The field table pairs
// each shown text with its SQL column, and both tests share it. The clause must follow the order
// of the chosen texts, not that of this table.
const TSortierfelder kFelder{{QStringLiteral("Kunde"), QStringLiteral("K.NAME")},
                             {QStringLiteral("Nummer"), QStringLiteral("A.NR")},
                             {QStringLiteral("Datum"), QStringLiteral("A.DATUM")}};

TEST(Sortierliste, OrderByOfTheNamedTextsInTheirOrder)
{
    const struct {
        QStringList aktive;
        const char* sql;
    } faelle[] = {
        {{}, ""},
        {{QStringLiteral("Nummer")}, "Order By A.NR"},
        {{QStringLiteral("Datum"), QStringLiteral("Kunde")}, "Order By A.DATUM, K.NAME"},
        {{QStringLiteral("Unbekannt"), QStringLiteral("Kunde")}, "Order By K.NAME"},
        {{QStringLiteral("Unbekannt")}, ""},
    };
    // Texts without a field are skipped, and when none is left the result is empty instead of a
    // bare "Order By".
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.aktive.join(QLatin1Char(',')).toStdString());
        EXPECT_EQ(_Sortierung_OrderBy(kFelder, f.aktive), QLatin1String(f.sql));
    }
}

TEST(Sortierliste, FirstEntriesCheckedAndTheCheckedReadInTheOrderShown)
{
    QWidget eltern;
    QListWidget* liste = _Sortierliste(&eltern, kFelder, 2);
    EXPECT_EQ(liste->objectName(), QStringLiteral("SortPanel"));
    EXPECT_EQ(liste->dragDropMode(), QAbstractItemView::InternalMove);
    ASSERT_EQ(liste->count(), 3);
    EXPECT_EQ(_Sortierliste_Aktive(liste), (QStringList{QStringLiteral("Kunde"), QStringLiteral("Nummer")}));
    // the user drags "Datum" to the top and checks it, and unchecks "Kunde"
    liste->insertItem(0, liste->takeItem(2));
    // After the move the list reads Datum, Kunde, Nummer; with Kunde unchecked, Datum and Nummer
    // remain.
    liste->item(0)->setCheckState(Qt::Checked);
    liste->item(1)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(_Sortierliste_Aktive(liste), (QStringList{QStringLiteral("Datum"), QStringLiteral("Nummer")}));
    EXPECT_TRUE(_Sortierliste_Aktive(_Sortierliste(&eltern, kFelder, 0)).isEmpty());
}

} // namespace
