// Changes of a group hierarchy in the database: numbering, new groups,
// moves, the delete check and the assignment of records to a group.
#include <gtest/gtest.h>

#include "admin/basisdaten/gruppenpflege.h"
#include "platform/db/transaction.h"
#include "schema/testing/testdatabase.h"

namespace {

// Rows written with exec() are visible to the object under test at once, while scalar() sees what
// that object wrote only after m_tr->commit(). Tests therefore commit before they read the result
// back.
class Gruppenpflege : public mv::testing::DatabaseTest {
protected:
    // An oben of 0 puts the group at the top level, any other value is the NUMMER of its parent.
    void gruppe(int nr, const QString& name, int oben)
    {
        exec(QStringLiteral("insert into ARTIKELGRUPPEN (NUMMER, GRUPPENNAME, OBERNUMMER) values (%1, '%2', %3)")
                 .arg(nr)
                 .arg(name)
                 .arg(oben));
    }
    // nummer is the key that zuordnen() takes and gruppeVon() looks up; artikelnr is only the
    // printed article number.
    void artikel(const QString& artikelnr, int nummer, int gruppe)
    {
        exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, GRUPPENNR) values ('%1', %2, %3)")
                 .arg(artikelnr)
                 .arg(nummer)
                 .arg(gruppe));
    }
    // A missing article and an empty GRUPPENNR would both read as 0, so compare the result with a
    // real group number.
    int gruppeVon(int artikel)
    {
        return scalar(QStringLiteral("select GRUPPENNR from ARTIKEL where NUMMER = %1").arg(artikel)).toInt();
    }
    // Blechteile (1) > Laserteile (2), Kantteile (3); Baugruppen (4)
    void baum()
    {
        gruppe(1, QStringLiteral("Blechteile"), 0);
        gruppe(2, QStringLiteral("Laserteile"), 1);
        gruppe(3, QStringLiteral("Kantteile"), 1);
        gruppe(4, QStringLiteral("Baugruppen"), 0);
    }
    // Every object made here works in the test's own m_tr. It leaves the commit or rollback to the
    // test, and a second object sees the pending changes of the first.
    TGruppenpflege pflege(TGruppenart art = TGruppenart::Artikelgruppen)
    {
        return TGruppenpflege(art, m_db.get(), m_tr.get());
    }
};

} // namespace

TEST_F(Gruppenpflege, NewGroupsAreNumberedPastTheNumbersInUse)
{
    gruppe(1, QStringLiteral("A"), 0);
    gruppe(2, QStringLiteral("B"), 0);
    auto p = pflege();
    // 1 and 2 are taken, so the first call gives 3. The second gives 4 although 3 is not committed
    // yet, and it can already use 3 as its parent.
    const int nr = p.neu(QStringLiteral("neue Gruppe"), 0);
    EXPECT_EQ(nr, 3);
    EXPECT_EQ(p.neu(QStringLiteral("neuer Eintrag"), nr), 4);
    m_tr->commit();
    EXPECT_EQ(scalar(QStringLiteral("select OBERNUMMER from ARTIKELGRUPPEN where NUMMER = 3")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("select OBERNUMMER from ARTIKELGRUPPEN where NUMMER = 4")).toInt(), 3);
}

TEST_F(Gruppenpflege, EveryHierarchyHasItsNumberingProcedure)
{
    // Each hierarchy has its own table, so each pass starts with an empty tree. The comparison of
    // wurzeln() with just nr relies on that: a group shipped with the schema would break it.
    for (TGruppenart art : {TGruppenart::Artikelgruppen, TGruppenart::Materialgruppen,
                            TGruppenart::Kostenstellengruppen, TGruppenart::Bezugsquellen}) {
        auto p = pflege(art);
        const int nr = p.neu(QStringLiteral("Gruppe"), 0);
        EXPECT_GT(nr, 0) << p.tabelle().Tabelle.toStdString();
        EXPECT_TRUE(p.vorhanden(nr));
        const TGruppenbaum b = p.laden();
        EXPECT_EQ(b.wurzeln(), std::vector<int>{nr});
        EXPECT_EQ(b.gruppe(nr)->Name, QStringLiteral("Gruppe"));
    }
    m_tr->rollback();
}

TEST_F(Gruppenpflege, ChangesStayInTheTransactionUntilCommitted)
{
    baum();
    auto p = pflege();
    // The result tells whether the group exists: 2 is renamed, 99 matches no row and gives false.
    ASSERT_TRUE(p.umbenennen(2, QStringLiteral("Laser")));
    EXPECT_FALSE(p.umbenennen(99, QStringLiteral("x")));
    // laden() reads inside the open transaction and finds the new name, while scalar() still gets
    // the committed one. After the commit both agree.
    EXPECT_EQ(p.laden().gruppe(2)->Name, QStringLiteral("Laser"));
    EXPECT_EQ(scalar(QStringLiteral("select GRUPPENNAME from ARTIKELGRUPPEN where NUMMER = 2")).toString(),
              QStringLiteral("Laserteile"));
    m_tr->commit();
    EXPECT_EQ(scalar(QStringLiteral("select GRUPPENNAME from ARTIKELGRUPPEN where NUMMER = 2")).toString(),
              QStringLiteral("Laser"));
}

TEST_F(Gruppenpflege, MovesThatWouldFormARingAreRefused)
{
    baum();
    auto p = pflege();
    // The cases run in order on one tree and build on each other. After the first two, group 2 is
    // at the top, but 3 still lies below 1, so moving 1 below 3 would close a ring.
    const struct {
        int nummer, oben;
        bool erlaubt;
    } faelle[] = {
        {2, 4, true},   // to another group
        {2, 0, true},   // to the top
        {1, 1, false},  // below itself
        {1, 3, false},  // below its own subgroup
        {3, 99, false}, // below a group that does not exist
        {99, 1, false}, // a group that does not exist
    };
    for (const auto& f : faelle)
        EXPECT_EQ(p.verschieben(f.nummer, f.oben), f.erlaubt) << f.nummer << " -> " << f.oben;
    m_tr->commit();
    // Refused moves must leave no trace: group 1 is still at the top, and group 2 has the 0 of its
    // second move, not the 4 of its first.
    EXPECT_EQ(scalar(QStringLiteral("select OBERNUMMER from ARTIKELGRUPPEN where NUMMER = 1")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("select OBERNUMMER from ARTIKELGRUPPEN where NUMMER = 2")).toInt(), 0);
}

TEST_F(Gruppenpflege, DeleteCheck)
{
    baum();
    artikel(QStringLiteral("A1"), 1, 3);
    artikel(QStringLiteral("A2"), 2, 3);
    artikel(QStringLiteral("A3"), 3, 3);
    auto p = pflege();
    // The order matters, as the third case really deletes group 2. Group 1 is tried while both its
    // subgroups exist and reports them without a record count; group 3 reports its three articles.
    const struct {
        int nummer;
        TLoeschpruefung pruefung;
        int anzahl;
    } faelle[] = {
        {1, TLoeschpruefung::HatUntergruppen, 0},
        {3, TLoeschpruefung::Zugeordnet, 3},
        {2, TLoeschpruefung::Erlaubt, 0},
        {99, TLoeschpruefung::NichtVorhanden, 0},
    };
    for (const auto& f : faelle) {
        const TLoeschergebnis e = p.loeschen(f.nummer);
        EXPECT_EQ(e.Pruefung, f.pruefung) << f.nummer;
        EXPECT_EQ(e.Anzahl, f.anzahl) << f.nummer;
    }
    m_tr->commit();
    // Of four groups only number 2 is gone, which leaves three.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from ARTIKELGRUPPEN")).toInt(), 3);
    EXPECT_FALSE(scalar(QStringLiteral("select 1 from ARTIKELGRUPPEN where NUMMER = 2")).isValid());
}

TEST_F(Gruppenpflege, AGroupWhoseRecordsCannotBeCountedIsNotDeleted)
{
    baum();
    // the assigned table is gone: its count fails
    TGruppentabelle t = _Gruppentabelle(TGruppenart::Artikelgruppen);
    // Group 2 is a leaf without articles and could otherwise be deleted, so only the failing count
    // stands in the way. A failed count must not pass for a count of 0.
    t.Zuordnungstabelle = QStringLiteral("ARTIKEL_GIBT_ES_NICHT");
    TGruppenpflege p(t, m_db.get(), m_tr.get());
    const TLoeschergebnis e = p.loeschen(2);
    EXPECT_EQ(e.Pruefung, TLoeschpruefung::ZaehlungFehlgeschlagen);
    EXPECT_FALSE(e.Fehler.isEmpty());
    // Committed so that a delete carried out in spite of the error would show in the next query.
    m_tr->commit();
    EXPECT_TRUE(scalar(QStringLiteral("select 1 from ARTIKELGRUPPEN where NUMMER = 2")).isValid());
}

TEST_F(Gruppenpflege, RecordsAreAssignedOnlyToLeafGroups)
{
    baum();
    artikel(QStringLiteral("A1"), 11, 4);
    artikel(QStringLiteral("A2"), 12, 4);
    artikel(QStringLiteral("A3"), 13, 4);
    auto p = pflege();
    // a group with subgroups refuses them
    EXPECT_EQ(p.zuordnen({11, 12}, 1), -1);
    EXPECT_EQ(p.zuordnen({11, 12}, 99), -1);
    // onto a leaf: exactly the two
    EXPECT_EQ(p.zuordnen({11, 13}, 2), 2);
    m_tr->commit();
    // Article 12 was named only in the two refused calls, so it must still be in group 4. A
    // refusal gives -1, which keeps it apart from a count of 0 changed rows.
    EXPECT_EQ(gruppeVon(11), 2);
    EXPECT_EQ(gruppeVon(12), 4);
    EXPECT_EQ(gruppeVon(13), 2);
    // supply sources have no records
    EXPECT_EQ(pflege(TGruppenart::Bezugsquellen).zuordnen({11}, 1), -1);
}

TEST_F(Gruppenpflege, ManyRecordsAreAssignedInSeveralLists)
{
    baum();
    // Five keys more than one list holds force a second, short list. A result that counted only
    // one of the lists would be either kInListeGroesse or 5, not the sum.
    const int n = kInListeGroesse + 5;
    // One server-side block creates all articles with NUMMER 1 to n in group 4, the same numbers
    // that go into keys below.
    exec(QStringLiteral("execute block as declare i integer = 1; begin while (i <= %1) do begin "
                        "insert into ARTIKEL (ARTIKELNR, NUMMER, GRUPPENNR) values ('N' || :i, :i, 4); i = i + 1; "
                        "end end")
             .arg(n));
    QVariantList keys;
    for (int i = 1; i <= n; ++i)
        keys << i;
    auto p = pflege();
    EXPECT_EQ(p.zuordnen(keys, 3), kInListeGroesse + 5);
    m_tr->commit();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from ARTIKEL where GRUPPENNR = 3")).toInt(), kInListeGroesse + 5);
}

TEST_F(Gruppenpflege, CostCentreGroupPriority)
{
    exec(QStringLiteral("insert into KOSTENSTGRUPPE (NUMMER, BEZEICHNUNG, OBERNUMMER) values (1, 'Laser', 0)"));
    auto p = pflege(TGruppenart::Kostenstellengruppen);
    // The insert gave no PRIORITAET, and that is read as 0.
    EXPECT_EQ(p.prioritaet(1), 0);
    ASSERT_TRUE(p.prioritaetSetzen(1, 2));
    EXPECT_EQ(p.prioritaet(1), 2);
    ASSERT_TRUE(p.prioritaetSetzen(1, 0));
    m_tr->commit();
    // Setting 0 clears the column instead of storing a zero, so the value read back is null and
    // isValid() is false.
    EXPECT_FALSE(scalar(QStringLiteral("select PRIORITAET from KOSTENSTGRUPPE where NUMMER = 1")).isValid());
}
