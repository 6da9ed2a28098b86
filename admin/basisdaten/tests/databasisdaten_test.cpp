// The program-wide services of the group hierarchies as other subsystems
// call them: trees, number lists, counts (a failed count is -1 and
// reported) and new material numbers.
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "admin/basisdaten/databasisdaten.h"
#include "core/data/testing/dataglobaltest.h"

namespace {

class DataBasisdaten : public mv::testing::DataGlobalFixture {
protected:
    void SetUp() override
    {
        DataGlobalFixture::SetUp();
        m_bd = std::make_unique<T_dataBasisdaten>();
    }
    void TearDown() override
    {
        m_bd.reset();
        DataGlobalFixture::TearDown();
    }
    std::unique_ptr<T_dataBasisdaten> m_bd;
};

} // namespace

TEST_F(DataBasisdaten, TreesOfEveryHierarchy)
{
    exec(QStringLiteral("insert into ARTIKELGRUPPEN (NUMMER, GRUPPENNAME, OBERNUMMER) values (1, 'Blech', 0)"));
    exec(QStringLiteral("insert into ARTIKELGRUPPEN (NUMMER, GRUPPENNAME, OBERNUMMER) values (2, 'Laser', 1)"));
    exec(QStringLiteral("insert into MATGRUPP (NUMMER, BEZEICHNUNG, OBERNUMMER) values (5, 'Stahl', null)"));
    exec(QStringLiteral("insert into BEZUGSQUELLEN (NUMMER, BEZEICHNUNG, GRUPPENR) values (3, 'Handel', 0)"));
    exec(QStringLiteral("insert into BEZUGSQUELLEN (NUMMER, BEZEICHNUNG, GRUPPENR) values (4, 'Blech', 3)"));
    EXPECT_EQ(_dataBasisdaten, m_bd.get());
    EXPECT_EQ(_Basisdaten(), m_bd.get());

    QTreeWidget baum;
    ASSERT_TRUE(m_bd->_Warengruppen_Baum_Fuellen(&baum));
    ASSERT_EQ(baum.topLevelItemCount(), 1);
    EXPECT_EQ(baum.topLevelItem(0)->child(0)->text(0), QStringLiteral("Laser"));
    ASSERT_TRUE(m_bd->_Matgruppen_Baum_Fuellen(&baum));
    EXPECT_EQ(baum.topLevelItem(0)->text(0), QStringLiteral("Stahl  (5)"));
    ASSERT_TRUE(m_bd->_Bezugsquellen_Baum_Fuellen(&baum));
    EXPECT_EQ(baum.topLevelItem(0)->child(0)->text(0), QStringLiteral("Blech"));
    ASSERT_TRUE(m_bd->_Kostenstellengruppen_Baum_Fuellen(&baum));
    EXPECT_EQ(baum.topLevelItemCount(), 0);

    EXPECT_EQ(m_bd->_Gruppen_ID_Liste(TGruppenart::Artikelgruppen, 1), QStringLiteral("1,2"));
    EXPECT_EQ(m_bd->_Gruppen_ID_Liste(int(TGruppenart::Bezugsquellen), 9), QStringLiteral("-1"));
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(DataBasisdaten, CountsOfAssignedRecords)
{
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, GRUPPENNR) values ('A1', 1, 7)"));
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, GRUPPENNR) values ('A2', 2, 7)"));
    exec(QStringLiteral("insert into MATSTAMM (MATERIALNR, GRUPPE) values (1, 7)"));
    exec(QStringLiteral("insert into KOSTENST (KOSTENSTNR, KOSTENSTGRUPPE) values (100, 7)"));
    EXPECT_EQ(m_bd->_Anzahl_Artikel_Warengruppe(7).wertOder(-1), 2);
    EXPECT_EQ(m_bd->_Anzahl_Materialien_Gruppe(7).wertOder(-1), 1);
    EXPECT_EQ(m_bd->_Anzahl_Kostenstellen_Gruppe(7).wertOder(-1), 1);
    EXPECT_EQ(m_bd->_Anzahl_Artikel_Warengruppe(8).wertOder(-1), 0);
    EXPECT_EQ(m_bd->_Gruppe_Anzahl_Zuordnungen(TGruppenart::Bezugsquellen, 7).wertOder(-1), 0);
}

TEST_F(DataBasisdaten, AFailedCountOrNumberAnswersTheFault)
{
    // without the article table the count cannot be made
    dropTableWithDependents(QStringLiteral("ARTIKEL"));
    const TErgebnis<int> anzahl = m_bd->_Anzahl_Artikel_Warengruppe(1);
    EXPECT_EQ(anzahl.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(anzahl.Meldung(), QStringLiteral("Problem beim Ermitteln der Anzahl der Artikel für eine Warengruppe"));
    // without its counter no material number is made up (formerly 0)
    exec(QStringLiteral("create exception E_NEIN 'nein'"));
    exec(QStringLiteral("alter procedure MATSTAMM_NEXTMATERIALNR returns (NEXT_ID integer) as begin "
                        "exception E_NEIN; end"));
    const TErgebnis<int> nummer = m_bd->_Material_Nummer_Neu();
    EXPECT_EQ(nummer.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(nummer.Meldung(), QStringLiteral("Problem beim Ermitteln einer neuen Materialnummer."));
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(DataBasisdaten, NewMaterialNumbersPassOverNumbersInUse)
{
    exec(QStringLiteral("insert into MATSTAMM (MATERIALNR) values (1)"));
    exec(QStringLiteral("insert into MATSTAMM (MATERIALNR) values (3)"));
    EXPECT_EQ(m_bd->_Material_Nummer_Neu().wertOder(0), 2);
    EXPECT_EQ(m_bd->_Material_Nummer_Neu().wertOder(0), 4);
}
