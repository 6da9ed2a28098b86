// The program-wide services of the group hierarchies as other subsystems
// call them: trees, number lists, counts (a failed count is -1 and
// reported) and new material numbers.
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "admin/basisdaten/databasisdaten.h"
#include "core/data/testing/dataglobaltest.h"

namespace {

// Each test gets its own T_dataBasisdaten over the base fixture's database. Rows are put in with
// exec, the service is called, and the outcome is read back with scalar or anzahl.
class DataBasisdaten : public mv::testing::DataGlobalFixture {
protected:
    void SetUp() override
    {
        DataGlobalFixture::SetUp();
        // Comes after the base SetUp, which provides the database the module works on.
        // TreesOfEveryHierarchy expects both global accessors to answer this very instance.
        m_bd = std::make_unique<T_dataBasisdaten>();
    }
    void TearDown() override
    {
        // The module goes first, while the surroundings set up by the base fixture still stand.
        m_bd.reset();
        DataGlobalFixture::TearDown();
    }
    // Counts in MATSTAMM only. The condition is pasted into the statement as SQL text, so the
    // caller quotes its own literals.
    int anzahl(const QString& bedingung)
    {
        return scalar(QStringLiteral("select count(*) from MATSTAMM where ") + bedingung).toInt();
    }
    std::unique_ptr<T_dataBasisdaten> m_bd;
};

} // namespace

TEST_F(DataBasisdaten, TreesOfEveryHierarchy)
{
    // A top group may have parent 0 or null: Blech (0) and Stahl (null) are both expected at the
    // top. BEZUGSQUELLEN keeps the parent in GRUPPENR, the other two in OBERNUMMER.
    exec(QStringLiteral("insert into ARTIKELGRUPPEN (NUMMER, GRUPPENNAME, OBERNUMMER) values (1, 'Blech', 0)"));
    exec(QStringLiteral("insert into ARTIKELGRUPPEN (NUMMER, GRUPPENNAME, OBERNUMMER) values (2, 'Laser', 1)"));
    exec(QStringLiteral("insert into MATGRUPP (NUMMER, BEZEICHNUNG, OBERNUMMER) values (5, 'Stahl', null)"));
    exec(QStringLiteral("insert into BEZUGSQUELLEN (NUMMER, BEZEICHNUNG, GRUPPENR) values (3, 'Handel', 0)"));
    exec(QStringLiteral("insert into BEZUGSQUELLEN (NUMMER, BEZEICHNUNG, GRUPPENR) values (4, 'Blech', 3)"));
    EXPECT_EQ(_dataBasisdaten, m_bd.get());
    EXPECT_EQ(_Basisdaten(), m_bd.get());

    // One widget serves all four fills, so every fill has to drop the nodes of the one before.
    // Otherwise the checks of item 0 would read an old hierarchy.
    QTreeWidget baum;
    ASSERT_TRUE(m_bd->_Warengruppen_Baum_Fuellen(&baum));
    ASSERT_EQ(baum.topLevelItemCount(), 1);
    EXPECT_EQ(baum.topLevelItem(0)->child(0)->text(0), QStringLiteral("Laser"));
    ASSERT_TRUE(m_bd->_Matgruppen_Baum_Fuellen(&baum));
    // Of the trees checked here, the material groups are the one whose caption carries the number;
    // at the top level two blanks stand before it.
    EXPECT_EQ(baum.topLevelItem(0)->text(0), QStringLiteral("Stahl  (5)"));
    ASSERT_TRUE(m_bd->_Bezugsquellen_Baum_Fuellen(&baum));
    EXPECT_EQ(baum.topLevelItem(0)->child(0)->text(0), QStringLiteral("Blech"));
    // There are no cost-centre groups: an empty hierarchy is a success with an empty tree, not a
    // fault.
    ASSERT_TRUE(m_bd->_Kostenstellengruppen_Baum_Fuellen(&baum));
    EXPECT_EQ(baum.topLevelItemCount(), 0);

    // Group 1 and Laser (2) below it give "1,2". The fallback is an empty text, so a fault could
    // not pass for a list.
    EXPECT_EQ(m_bd->_Gruppen_ID_Liste(TGruppenart::Artikelgruppen, 1).wertOder(QString()), QStringLiteral("1,2"));
    // No source 9 exists; an unknown group gives "-1" as a valid result.
    EXPECT_EQ(m_bd->_Gruppen_ID_Liste(TGruppenart::Bezugsquellen, 9).wertOder(QString()), QStringLiteral("-1"));
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(DataBasisdaten, CountsOfAssignedRecords)
{
    // Group number 7 is used in three tables with different counts: two articles, one material,
    // one cost centre.
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, GRUPPENNR) values ('A1', 1, 7)"));
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, GRUPPENNR) values ('A2', 2, 7)"));
    exec(QStringLiteral("insert into MATSTAMM (MATERIALNR, GRUPPE) values (1, 7)"));
    exec(QStringLiteral("insert into KOSTENST (KOSTENSTNR, KOSTENSTGRUPPE) values (100, 7)"));
    // The fallback -1 can be no real count, so a failed query cannot be mistaken for the 0 of an
    // unused group such as 8.
    EXPECT_EQ(m_bd->_Anzahl_Artikel_Warengruppe(7).wertOder(-1), 2);
    EXPECT_EQ(m_bd->_Anzahl_Materialien_Gruppe(7).wertOder(-1), 1);
    EXPECT_EQ(m_bd->_Anzahl_Kostenstellen_Gruppe(7).wertOder(-1), 1);
    EXPECT_EQ(m_bd->_Anzahl_Artikel_Warengruppe(8).wertOder(-1), 0);
    // 7 is taken in the other tables, yet the answer is 0: the kind of group decides which table
    // is counted.
    EXPECT_EQ(m_bd->_Gruppe_Anzahl_Zuordnungen(TGruppenart::Bezugsquellen, 7).wertOder(-1), 0);
}

TEST_F(DataBasisdaten, AFailedCountOrNumberAnswersTheFault)
{
    // without the article table the count cannot be made
    dropTableWithDependents(QStringLiteral("ARTIKEL"));
    // The fault travels in the result, with a text for the user; showing or reporting it is left
    // to the caller, which is why berichte() is empty at the end.
    const TErgebnis<int> anzahl = m_bd->_Anzahl_Artikel_Warengruppe(1);
    EXPECT_EQ(anzahl.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(anzahl.Meldung(), QStringLiteral("Problem beim Ermitteln der Anzahl der Artikel für eine Warengruppe"));
    // without its counter no material number is made up (formerly 0)
    exec(QStringLiteral("create exception E_NEIN 'nein'"));
    // The exception has to exist before a procedure body can name it. From here on every call of
    // the counter fails.
    exec(QStringLiteral("alter procedure MATSTAMM_NEXTMATERIALNR returns (NEXT_ID integer) as begin "
                        "exception E_NEIN; end"));
    const TErgebnis<int> nummer = m_bd->_Material_Nummer_Neu();
    EXPECT_EQ(nummer.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(nummer.Meldung(), QStringLiteral("Problem beim Ermitteln einer neuen Materialnummer."));
    EXPECT_TRUE(berichte().isEmpty());
}

// A hierarchy that cannot be read answers the fault: the tree stays empty
// and no "-1" stands in for the number list of the group.
TEST_F(DataBasisdaten, AnUnreadableHierarchyAnswersTheFault)
{
    // Each case pairs a kind of group with the table its tree is read from and the text of the
    // fault. The texts contain umlauts and are therefore decoded as UTF-8, the table names as
    // Latin-1.
    const struct {
        TGruppenart art;
        const char* tabelle;
        const char* meldung;
    } faelle[] = {
        {TGruppenart::Artikelgruppen, "ARTIKELGRUPPEN", "Problem beim Öffnen der Warengruppen für Strukturbaum."},
        {TGruppenart::Materialgruppen, "MATGRUPP", "Problem beim Öffnen der Materialgruppen für Strukturbaum."},
        {TGruppenart::Bezugsquellen, "BEZUGSQUELLEN", "Fehler beim Ermitteln der Bezugsquellen."},
    };
    // The tables dropped in earlier rounds stay away; that does no harm because each round asks
    // only for its own kind.
    for (const auto& f : faelle) {
        dropTableWithDependents(QString::fromLatin1(f.tabelle));
        const QString meldung = QString::fromUtf8(f.meldung);
        QTreeWidget baum;
        // An old node is put in first. Without it the count of 0 below would hold even if a failed
        // fill left the tree untouched.
        baum.addTopLevelItem(new QTreeWidgetItem(QStringList{QStringLiteral("alt")}));
        const TErgebnis<> gefuellt = m_bd->_Gruppenbaum_Fuellen(f.art, &baum);
        EXPECT_EQ(gefuellt.art(), TErgebnisBasis::Fehler) << f.tabelle;
        EXPECT_EQ(gefuellt.Meldung(), meldung) << f.tabelle;
        EXPECT_EQ(baum.topLevelItemCount(), 0) << f.tabelle;
        // The number list has to answer the same text as the fill. A "-1" here would look like a
        // group that does not exist.
        const TErgebnis<QString> liste = m_bd->_Gruppen_ID_Liste(f.art, 1);
        EXPECT_EQ(liste.art(), TErgebnisBasis::Fehler) << f.tabelle;
        EXPECT_EQ(liste.Meldung(), meldung) << f.tabelle;
    }
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(DataBasisdaten, MaterialsAreMovedAndCopiedIntoAGroupCommitted)
{
    exec(QStringLiteral("insert into MATSTAMM (MATERIALNR, MATBEZEICH, GRUPPE) values (1, 'Blech 1', 7)"));
    exec(QStringLiteral("insert into MATSTAMM (MATERIALNR, MATBEZEICH, GRUPPE) values (2, 'Blech 2', 7)"));
    exec(QStringLiteral("insert into MATSTAMM (MATERIALNR, MATBEZEICH, GRUPPE) values (3, 'Rohr', 7)"));
    // an unknown number changes nothing and is not counted
    EXPECT_EQ(m_bd->_Materialien_Gruppe_Zuweisen({1, 3, 99}, 8).wertOder(-1), 2);
    // Materials 1 and 3 were moved, and 99 has no row, hence 2 both as the answer and in the
    // table.
    EXPECT_EQ(anzahl(QStringLiteral("GRUPPE = 8")), 2);
    // Material 2 was not in the list and stays in group 7, ready to be the source of the copy.
    EXPECT_EQ(anzahl(QStringLiteral("GRUPPE = 7 and MATERIALNR = 2")), 1);

    // Two levels of answer: the outer result tells a fault, the inner Ergebnis how the copying
    // ended.
    const TErgebnis<TDuplizierergebnis> kopie = m_bd->_Materialien_Duplizieren({2}, 9);
    // Stops the test on a fault, since the following lines read the value through the arrow.
    ASSERT_TRUE(kopie);
    EXPECT_EQ(kopie->Ergebnis, TDuplizieren::Erledigt);
    ASSERT_EQ(kopie->NeueNummern.size(), 1);
    // The copy takes over the name of material 2 but stands in the target group 9.
    EXPECT_EQ(anzahl(QStringLiteral("GRUPPE = 9 and MATBEZEICH = 'Blech 2'")), 1);
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(DataBasisdaten, AMoveOrCopyTheDatabaseRefusesAnswersTheFaultAndKeepsNothing)
{
    exec(QStringLiteral("insert into MATSTAMM (MATERIALNR, MATBEZEICH, GRUPPE) values (1, 'Blech 1', 7)"));
    exec(QStringLiteral("insert into MATSTAMM (MATERIALNR, MATBEZEICH, GRUPPE) values (2, 'Blech 2', 7)"));
    // Created before the trigger that raises it. The trigger lets an update of material 1 pass,
    // refuses one of material 2 and refuses every insert.
    exec(QStringLiteral("create exception E_GESPERRT 'Gruppe gesperrt'"));
    // the second material of the move fails: the first one stays too
    exec(QStringLiteral("create trigger MATSTAMM_SPERRE for MATSTAMM before insert or update as begin "
                        "if (new.MATERIALNR = 2 or inserting) then exception E_GESPERRT; end"));
    // Material 1 could be changed, material 2 raises the exception. The move is all or nothing, so
    // both rows are still in group 7.
    const TErgebnis<int> verschoben = m_bd->_Materialien_Gruppe_Zuweisen({1, 2}, 8);
    EXPECT_EQ(verschoben.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(verschoben.Meldung(), QStringLiteral("Fehler beim Zuweisen der neuen Gruppe!"));
    // Meldung is the text for the user; the database's own words are kept apart in Detail.
    EXPECT_TRUE(verschoben.Detail().contains(QStringLiteral("Gruppe gesperrt")));
    EXPECT_EQ(anzahl(QStringLiteral("GRUPPE = 7")), 2);

    // A copy is an insert, so the trigger refuses it whatever number the new material gets.
    const TErgebnis<TDuplizierergebnis> kopie = m_bd->_Materialien_Duplizieren({1}, 9);
    EXPECT_EQ(kopie.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(kopie.Meldung(), QStringLiteral("Fehler beim Neuanlegen der Materialien!"));
    // The condition holds for every row: still the two from the start, with no half-made copy.
    EXPECT_EQ(anzahl(QStringLiteral("1 = 1")), 2);
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(DataBasisdaten, NewMaterialNumbersPassOverNumbersInUse)
{
    // With 1 and 3 taken, the first free number is 2.
    exec(QStringLiteral("insert into MATSTAMM (MATERIALNR) values (1)"));
    exec(QStringLiteral("insert into MATSTAMM (MATERIALNR) values (3)"));
    EXPECT_EQ(m_bd->_Material_Nummer_Neu().wertOder(0), 2);
    // 2 was handed out but not stored, and still the next call goes on: 3 is in use, so it answers
    // 4. A number once given is not offered again.
    EXPECT_EQ(m_bd->_Material_Nummer_Neu().wertOder(0), 4);
}
