// The demo firm's count list over the main store: header lines and part
// lines with counts, one part short by one, which the closing booking
// books as one -1 movement; and its semi-finished list with lines.
#include <gtest/gtest.h>

#include "core/data/datenzugriff.h"
#include "platform/db/transaction.h"
#include "schema/tool/schemabuilder.h"
#include "stock/daten/tests/lagertest.h"
#include "stock/inventur/abschlussbuchung.h"

namespace {

class InventurDemo : public mv::testing::LagerTest {};

TEST_F(InventurDemo, TheDemoCountListIsCountedAndClosesWithOneDifference)
{
    if (m_tr->active())
        m_tr->commit();
    exec(QStringLiteral("delete from ARTIKEL where ARTIKELNR = 'A-1'"));
    if (m_tr->active())
        m_tr->commit();
    ASSERT_TRUE(mv::schema::addDemoData(m_path, QStringLiteral(MV_SCHEMA_QUELLE)));
    const int kopf = scalar(QStringLiteral("select NUMMER from INVENTUR_KOPF where TITEL = 'Jahresinventur Hauptlager'")).toInt();
    ASSERT_GT(kopf, 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from INVENTUR_LISTE where SORTIERUNG = 50")), 4);
    const int teile = anzahl(QStringLiteral("select count(*) from INVENTUR_LISTE where TEILENR is not null and "
                                            "INV_ERFASST_DATUM is not null"));
    EXPECT_GE(teile, 2);
    EXPECT_GT(anzahl(QStringLiteral("select count(*) from INVENTUR_HE_LISTE")), 0);
    if (m_tr->active())
        m_tr->commit();
    auto* t = datenzugriff::neueTransaktion(nullptr, QStringLiteral("ta_Demo"));
    TInventurAbschluss a(m_lager.get(), t);
    const TAbschlussErgebnis e = a._Abschlussbuchung({kopf}, 1, TAbschlussArt{});
    delete t;
    EXPECT_EQ(e.Fehler, 0);
    EXPECT_EQ(e.Buchungen, teile);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LAGERBEW where BUCHUNGSGRUND = 2 and MENGE = -1 and "
                                    "BEMERKUNG = 'Inventurbuchung'")),
              1);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

} // namespace
