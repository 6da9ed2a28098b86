// The demo firm (moltrevo-db demo) on a fresh database: what the master-data
// windows and services show of it.
#include <gtest/gtest.h>

#include <QTreeWidget>

#include "articles/daten/dataartikel.h"
#include "articles/daten/datahaupt.h"
#include "core/data/testing/stammdatentest.h"
#include "core/data/testing/werterledigt.h"

namespace {

class Demofirma : public mv::testing::StammdatenTest {
protected:
    Demofirma() { withDemoData(); }
};

TEST_F(Demofirma, MasterDataToWorkWith)
{
    // the frame of two holders explodes over two levels
    T_dataHaupt haupt;
    QTreeWidget baum;
    haupt._Stueckliste_Baum_Aufbauen(QStringLiteral("GESTELL-BG"), &baum, 3);
    ASSERT_EQ(baum.topLevelItemCount(), 1);
    QTreeWidgetItem* halter = baum.topLevelItem(0)->child(0);
    ASSERT_NE(halter, nullptr);
    EXPECT_EQ(halter->data(0, T_dataHaupt::RolleSchluessel).toString(), QStringLiteral("HALTER-BG"));
    EXPECT_EQ(halter->data(0, T_dataHaupt::RolleMenge).toString(), QStringLiteral("6"));
    EXPECT_EQ(halter->childCount(), 3);

    // prices, costs and numbers the documents would use
    T_dataArtikel art;
    int satz = 0;
    QString skonto, info;
    double rabatt = 0, preismenge = 0, preis = 0;
    EXPECT_TRUE(mv::testing::erledigt(art._Art_Get_VkPreis(QStringLiteral("WINKEL-40"), QStringLiteral("10003"), satz,
                                                           skonto, info, rabatt, preismenge, preis,
                                                           QDateTime::currentDateTime(), 60)));
    EXPECT_DOUBLE_EQ(preis, 3.8);
    EXPECT_TRUE(mv::testing::erledigt(art._Art_Get_VkPreis(QStringLiteral("WINKEL-40"), QStringLiteral("10002"), satz,
                                                           skonto, info, rabatt, preismenge, preis,
                                                           QDateTime::currentDateTime(), 1)));
    EXPECT_DOUBLE_EQ(preis, 3.5);
    EXPECT_GT(art._ART_GET_MATERIALKOSTEN(QStringLiteral("GESTELL-BG"), 1).wertOder(-1), 0);
    EXPECT_GT(art._ART_GET_FERTIGUNGSKOSTEN(QStringLiteral("GESTELL-BG"), 1).wertOder(-1), 0);
    // (the quotations' demo adds the miscellaneous and set-up cost articles)
    EXPECT_EQ(art._Artikel_Get_NextNummer().wertOder(-1), 9);

    // the firm calendar of this year: weekdays with eight hours
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from BETRIEBKALENDER where extract(year from DATUM) = "
                                    "extract(year from current_date)")),
              QDate(QDate::currentDate().year(), 12, 31).dayOfYear());
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from BETRIEBKALENDER where STUNDEN = 8 and WOCHTAG in ('6SA', "
                                    "'7SO')")),
              0);
    EXPECT_GT(anzahl(QStringLiteral("select count(*) from BETRIEBKALENDER where STUNDEN = 8")), 200);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from REPORTOBJEKTE where REPORT = 'PreiseVerkauf'")), 1);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

} // namespace
