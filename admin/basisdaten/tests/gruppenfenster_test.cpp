// The editors of the group hierarchies: adding, renaming, deleting and
// moving groups, the records listed beside the tree and dropped onto it,
// the cost-centre groups' priority and the check box kept per user.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLabel>

#include "admin/basisdaten/fartikelgruppen.h"
#include "admin/basisdaten/fkostenstgruppen.h"
#include "admin/basisdaten/fmaterialgruppe.h"
#include "components/grid/dbgrid.h"
#include "fenstertest.h"
#include "platform/db/query.h"
#include "platform/win/registry.h"
#include "schema/testing/testdatabase.h"

namespace {

// Adds to the window fixture a registry store of its own for each test, and helpers that fill and
// read the article groups.
class Gruppenfenster : public FensterTest {
protected:
    void SetUp() override
    {
        FensterTest::SetUp();
        // Named after the running test, so that a choice kept by one test is not read by another.
        m_registry = QDir(mv::testing::testWorkDir()).filePath(
            QStringLiteral("registry_%1.json")
                .arg(QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name())));
        // A file left by an earlier run would bring its choices along; the test of the subgroups'
        // check box expects to start unchecked.
        QFile::remove(m_registry);
        mv::win::Registry::setDefaultStoreFile(m_registry);
    }
    void TearDown() override
    {
        // The windows are freed in here, so the store is switched back only afterwards and
        // anything they write on going still lands in the test's file.
        FensterTest::TearDown();
        mv::win::Registry::setDefaultStoreFile(QString());
    }
    // The name is pasted between quotes and the arguments are filled in one after another, so it
    // must hold neither an apostrophe nor a place marker such as %3.
    void gruppe(int nr, const char* name, int oben)
    {
        exec(QStringLiteral("insert into ARTIKELGRUPPEN (NUMMER, GRUPPENNAME, OBERNUMMER) values (%1, '%2', %3)")
                 .arg(nr)
                 .arg(QLatin1String(name))
                 .arg(oben));
    }
    // The article number is used twice: "L1" also gives the name "Teil L1".
    void artikel(const char* artikelnr, int nummer, int gruppe)
    {
        exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, ARTIKELBEZEICHNUNG, GRUPPENNR) "
                            "values ('%1', %2, 'Teil %1', %3)")
                 .arg(QLatin1String(artikelnr))
                 .arg(nummer)
                 .arg(gruppe));
    }
    // Blechteile (1) > Laserteile (2), Kantteile (3); Baugruppen (4)
    void baum()
    {
        gruppe(1, "Blechteile", 0);
        gruppe(2, "Laserteile", 1);
        gruppe(3, "Kantteile", 1);
        gruppe(4, "Baugruppen", 0);
    }
    // the node's caption for every group number, in tree order with the depth
    static QStringList knoten(TFGruppenbaum* f)
    {
        QStringList out;
        for (QTreeWidgetItemIterator it(f->Baum); *it; ++it) {
            int tiefe = 0;
            for (QTreeWidgetItem* p = (*it)->parent(); p; p = p->parent())
                ++tiefe;
            // Two blanks for every ancestor: Laserteile below Blechteile reads "  Laserteile". One
            // list of texts so checks order and nesting together.
            out << QString(tiefe * 2, QLatin1Char(' ')) + (*it)->text(0);
        }
        return out;
    }
    int gruppeVon(const char* artikelnr)
    {
        return scalar(QStringLiteral("select GRUPPENNR from ARTIKEL where ARTIKELNR = '%1'").arg(QLatin1String(artikelnr)))
            .toInt();
    }
    QString m_registry;
};

} // namespace

TEST_F(Gruppenfenster, AnEmptyHierarchyGetsItsFirstGroupAtTheTop)
{
    auto* f = fenster<TFArtikelGruppen>();
    EXPECT_EQ(f->caption(), QStringLiteral("Warengruppen"));
    ASSERT_EQ(f->Baum->topLevelItemCount(), 0);
    // There is no current node to stand beside, so the new group goes to the top.
    f->actNeu->trigger();
    ASSERT_EQ(f->Baum->topLevelItemCount(), 1);
    QTreeWidgetItem* oben = f->Aktueller_Knoten();
    ASSERT_NE(oben, nullptr);
    EXPECT_EQ(oben->text(0), QStringLiteral("neue Gruppe"));
    // the name is edited at once: what the user types is stored
    oben->setText(0, QStringLiteral("Blechteile"));
    f->actNeuUnter->trigger();
    QTreeWidgetItem* unten = f->Aktueller_Knoten();
    ASSERT_EQ(unten->parent(), oben);
    EXPECT_EQ(unten->text(0), QStringLiteral("neuer Eintrag"));
    unten->setText(0, QStringLiteral("Laserteile"));
    // Read now, because the node goes with the window.
    const int obenNr = TGruppenbaum::nummerVon(oben);
    // committed when the editor closes
    EXPECT_EQ(anzahl(QStringLiteral("ARTIKELGRUPPEN")), 0);
    // f is not used after this: abarbeiten() runs the waiting deletions.
    EXPECT_TRUE(f->close());
    abarbeiten();
    // The inner select fixes the order in which the names are joined. The group numbers are given
    // by the program, so the expected text is built with the one read above.
    EXPECT_EQ(scalar(QStringLiteral("select list(GRUPPENNAME || '<' || OBERNUMMER, ', ') from "
                                    "(select * from ARTIKELGRUPPEN order by NUMMER)"))
                  .toString(),
              QStringLiteral("Blechteile<0, Laserteile<%1").arg(obenNr));
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(Gruppenfenster, TheTreeIsSortedAndAGroupComesBesideTheCurrentOne)
{
    baum();
    auto* f = fenster<TFArtikelGruppen>();
    // Sorted by name, not by number: group 4 comes before 1, and 3 before 2.
    EXPECT_EQ(knoten(f), (QStringList{QStringLiteral("Baugruppen"), QStringLiteral("Blechteile"),
                                      QStringLiteral("  Kantteile"), QStringLiteral("  Laserteile")}));
    // Group 3 is a leaf below 1, which makes a neighbour (below 1) distinguishable from a child
    // (below 3).
    ASSERT_TRUE(f->Gruppe_Waehlen(3));
    f->Neuer_Eintrag();
    ASSERT_EQ(f->Aktueller_Knoten()->parent(), TGruppenbaum::finden(f->Baum, 1));
    EXPECT_EQ(knoten(f), (QStringList{QStringLiteral("Baugruppen"), QStringLiteral("Blechteile"),
                                      QStringLiteral("  Kantteile"), QStringLiteral("  Laserteile"),
                                      QStringLiteral("  neue Gruppe")}));
    // a rename does not move the node
    f->Aktueller_Knoten()->setText(0, QStringLiteral("Abkantteile"));
    // By name it would belong before Kantteile; it stays last until the tree is filled again.
    EXPECT_EQ(knoten(f).last(), QStringLiteral("  Abkantteile"));
    EXPECT_TRUE(f->close());
    abarbeiten();
    // The new row was stored with the parent it shares with group 3.
    EXPECT_EQ(scalar(QStringLiteral("select OBERNUMMER from ARTIKELGRUPPEN where GRUPPENNAME = 'Abkantteile'")).toInt(),
              1);
}

TEST_F(Gruppenfenster, ARenameWhoseGroupIsGoneIsRefused)
{
    baum();
    auto* f = fenster<TFArtikelGruppen>();
    // Deleted after the window has read its tree: the node can still be chosen, but its row is
    // gone.
    exec(QStringLiteral("delete from ARTIKELGRUPPEN where NUMMER = 4"));
    ASSERT_TRUE(f->Gruppe_Waehlen(4));
    EXPECT_FALSE(f->Bearbeiten());
    // Compares the whole list of boxes, so a second message would fail the test as well.
    EXPECT_EQ(m_boxen->texts(), QStringList{QStringLiteral("Die Bezeichnung ist nicht änderbar!")});
}

TEST_F(Gruppenfenster, DeleteChecks)
{
    baum();
    // L1 to L3 go into group 2; this is the 3 in the refusal text below.
    for (int i = 1; i <= 3; ++i)
        artikel(QByteArray("L").append(QByteArray::number(i)).constData(), i, 2);
    auto* f = fenster<TFArtikelGruppen>();
    // Without a text the deletion is expected to go through.
    struct Fall {
        int gruppe;
        bool geloescht;
        const char* meldung;
    };
    // Group 1 is tried while 2 and 3 are still below it, and 3 is deleted last.
    const Fall faelle[] = {
        {1, false, "Löschen von Eintrag \"Blechteile\" nicht möglich !\r\nBitte erst Untereinträge löschen !"},
        {2, false,
         "Der Eintrag \"Laserteile\" kann nicht gelöscht werden !\n\rDieser Eintrag ist 3 Artikeln zugeordnet.\n\r"
         "Bitte erst den Artikeln eine andere Warengruppe zuordnen !"},
        {3, true, nullptr},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.gruppe);
        m_boxen->clear();
        ASSERT_TRUE(f->Gruppe_Waehlen(fall.gruppe));
        // Taken before the deletion, after which the node may be gone.
        const QString name = f->Aktueller_Knoten()->text(0);
        // The answer has to be waiting before the action runs, since the question is asked during
        // the call.
        m_boxen->answer(mv::vcl::mrYes);
        f->actLoeschen->trigger();
        EXPECT_EQ(m_boxen->records().first().text, QStringLiteral("Eintrag \"%1\" wirklich löschen?").arg(name));
        // The question comes first in every case, and the checks follow the "Yes": two boxes for a
        // refusal, one for a deletion.
        EXPECT_EQ(m_boxen->count(), fall.meldung ? 2 : 1);
        if (fall.meldung) {
            EXPECT_EQ(m_boxen->last().text, QString::fromUtf8(fall.meldung));
        }
        EXPECT_EQ(TGruppenbaum::finden(f->Baum, fall.gruppe) == nullptr, fall.geloescht);
    }
    // "No" keeps the group
    m_boxen->clear();
    ASSERT_TRUE(f->Gruppe_Waehlen(4));
    m_boxen->answer(mv::vcl::mrNo);
    f->Eintrag_Loeschen();
    EXPECT_NE(TGruppenbaum::finden(f->Baum, 4), nullptr);
    // a group whose articles cannot be counted counts as in use
    f->Tabelle().Zuordnungstabelle = QStringLiteral("ARTIKEL_GIBT_ES_NICHT");
    m_boxen->answer(mv::vcl::mrYes);
    f->Eintrag_Loeschen();
    EXPECT_NE(TGruppenbaum::finden(f->Baum, 4), nullptr);
    // Here the editor itself reports the failed count, unlike the data service, which only answers
    // it. The assertion guards the first() that follows.
    ASSERT_EQ(berichte().size(), 1);
    EXPECT_TRUE(berichte().first().fehler.contains(QStringLiteral("Anzahl der Artikel")));
    EXPECT_TRUE(f->close());
    abarbeiten();
    // Only group 3 is gone, after one deletion, two refusals, one "No" and one failed count.
    EXPECT_EQ(scalar(QStringLiteral("select list(NUMMER) from (select NUMMER from ARTIKELGRUPPEN order by NUMMER)"))
                  .toString(),
              QStringLiteral("1,2,4"));
}

TEST_F(Gruppenfenster, ArticlesAreDroppedOnLeafGroupsOnly)
{
    baum();
    const char* nummern[] = {"L1", "L2", "L3", "L4"};
    for (int i = 0; i < 4; ++i)
        artikel(nummern[i], i + 1, 2);
    auto* f = fenster<TFArtikelGruppen>();
    ASSERT_TRUE(f->Gruppe_Waehlen(2));
    // The row indexes below rest on this order: row 0 is article 1 and row 2 is article 3.
    f->actNrAuf->setChecked(true);
    f->_Artikel_Anzeigen();
    EXPECT_EQ(f->lblAnzahl->text(), QStringLiteral("Anzahl: 4"));
    f->grdArtikelStamm->SetSelectedByIndex(0, true);
    f->grdArtikelStamm->SetSelectedByIndex(2, true);
    // The answer holds the articles' NUMMER, neither the row index nor the ARTIKELNR.
    EXPECT_EQ(f->Markierte_Artikel(), (QList<int>{1, 3}));

    const QString liste = f->grdArtikelStamm->objectName();
    // A drop needs the right source list and a target without children: group 1 fails for its
    // children, grdAnderes for its name, and group 3 passes.
    EXPECT_FALSE(f->Abwurf_Erlaubt(liste, TGruppenbaum::finden(f->Baum, 1)));
    EXPECT_FALSE(f->Abwurf_Erlaubt(QStringLiteral("grdAnderes"), TGruppenbaum::finden(f->Baum, 3)));
    EXPECT_TRUE(f->Abwurf_Erlaubt(liste, TGruppenbaum::finden(f->Baum, 3)));
    // A refused move answers -1, not 0, and also clears the selection, so the rows are marked
    // again for the second try.
    EXPECT_EQ(f->Artikel_Verschieben(TGruppenbaum::finden(f->Baum, 1)), -1);
    EXPECT_EQ(f->grdArtikelStamm->SelectedCount(), 0);

    f->grdArtikelStamm->SetSelectedByIndex(0, true);
    f->grdArtikelStamm->SetSelectedByIndex(2, true);
    EXPECT_EQ(f->Artikel_Verschieben(TGruppenbaum::finden(f->Baum, 3)), 2);
    // committed at once, the list shows what stayed
    EXPECT_EQ(gruppeVon("L1"), 3);
    EXPECT_EQ(gruppeVon("L2"), 2);
    EXPECT_EQ(gruppeVon("L3"), 3);
    EXPECT_EQ(gruppeVon("L4"), 2);
    // Four articles less the two moved; the list was read again for group 2, still the current
    // one.
    EXPECT_EQ(f->lblAnzahl->text(), QStringLiteral("Anzahl: 2"));
    EXPECT_TRUE(berichte().isEmpty());
}

// One article in each group: L1 in 2, K1 in 3, B1 in 1 itself and G1 in 4.
TEST_F(Gruppenfenster, TheSubgroupsArticlesAndTheChoiceKeptPerUser)
{
    baum();
    artikel("L1", 1, 2);
    artikel("K1", 2, 3);
    artikel("B1", 3, 1);
    artikel("G1", 4, 4);
    {
        auto* f = fenster<TFArtikelGruppen>();
        EXPECT_FALSE(f->cbUntergruppen->isChecked());
        f->cbAutomatisch->setChecked(true);
        ASSERT_TRUE(f->Gruppe_Waehlen(1));
        // Only B1, number 3, belongs to group 1 directly; the articles of 2 and 3 are left out.
        EXPECT_EQ(f->Druck_Artikel(), QList<int>{3});
        // The list follows the check box at once: B1, L1 and K1 make 3, while G1 lies in another
        // branch.
        f->cbUntergruppen->setChecked(true);
        EXPECT_EQ(f->lblAnzahl->text(), QStringLiteral("Anzahl: 3"));
        QList<int> alle = f->Druck_Artikel();
        // The order of the printed articles is not what is tested here, so it is levelled before
        // comparing.
        std::sort(alle.begin(), alle.end());
        EXPECT_EQ(alle, (QList<int>{1, 2, 3}));
        EXPECT_TRUE(f->close());
        abarbeiten();
    }
    // A second window, opened after the first has gone, can know the choice only from the store.
    auto* f = fenster<TFArtikelGruppen>();
    EXPECT_TRUE(f->cbUntergruppen->isChecked());
    mv::win::Registry reg;
    // The same text serves as the path of the key and as the name of the value in it.
    ASSERT_TRUE(reg.openKeyReadOnly(TFArtikelGruppen::Registrierschluessel()));
    EXPECT_TRUE(reg.readBool(TFArtikelGruppen::Registrierschluessel()));
}

TEST_F(Gruppenfenster, GroupsAreCutAndPastedBelowAnother)
{
    baum();
    auto* f = fenster<TFArtikelGruppen>();
    // a branch is refused
    ASSERT_TRUE(f->Gruppe_Waehlen(1));
    // Groups 2 and 3 lie below 1, so nothing is cut and the list of cut groups stays empty.
    f->actAusschneiden->trigger();
    EXPECT_EQ(m_boxen->texts(),
              QStringList{QStringLiteral("Warengruppen mit untergeordneten Elementen können nicht ausgeschnitten werden.")});
    EXPECT_TRUE(f->Ausschnitte().isEmpty());
    // a leaf leaves the tree and comes back below the node it is pasted on
    ASSERT_TRUE(f->Gruppe_Waehlen(3));
    f->actAusschneiden->trigger();
    // Between cutting and pasting the group is absent from the tree and held only in
    // Ausschnitte().
    EXPECT_EQ(TGruppenbaum::finden(f->Baum, 3), nullptr);
    EXPECT_EQ(f->Ausschnitte().size(), 1);
    ASSERT_TRUE(f->Gruppe_Waehlen(4));
    f->actEinfuegen->trigger();
    QTreeWidgetItem* k = TGruppenbaum::finden(f->Baum, 3);
    ASSERT_NE(k, nullptr);
    // Pasting makes it a child of the chosen node, not a neighbour as actNeu would.
    EXPECT_EQ(TGruppenbaum::nummerVon(k->parent()), 4);
    EXPECT_TRUE(f->Ausschnitte().isEmpty());
    EXPECT_TRUE(f->close());
    abarbeiten();
    // The new parent has reached the table once the editor is closed.
    EXPECT_EQ(scalar(QStringLiteral("select OBERNUMMER from ARTIKELGRUPPEN where NUMMER = 3")).toInt(), 4);
}

TEST_F(Gruppenfenster, CostCentreGroups)
{
    exec(QStringLiteral("insert into KOSTENSTGRUPPE (NUMMER, BEZEICHNUNG, OBERNUMMER) values (1, 'Zuschnitt', 0)"));
    exec(QStringLiteral("insert into KOSTENSTGRUPPE (NUMMER, BEZEICHNUNG, OBERNUMMER) values (2, 'Laser', 0)"));
    exec(QStringLiteral("insert into KOSTENSTGRUPPE (NUMMER, BEZEICHNUNG, OBERNUMMER) values (3, 'Stanzen', 0)"));
    exec(QStringLiteral("insert into KOSTENST (KOSTENSTNR, KOSTBEZ, KOSTENSTGRUPPE) values (10, 'Stanze 1', 3)"));
    // Set before the window is made, because the priority action is checked right after opening.
    m_dg->Artikel_Warengruppe_Automatisch = QStringLiteral("J");
    auto* f = fenster<TFKostenstellengruppen>();
    EXPECT_TRUE(f->actPrioritaet->isVisible());

    // the priority: 1 to 3; a text that is no number is a conversion error
    ASSERT_TRUE(f->Gruppe_Waehlen(2));
    struct Fall {
        const char* eingabe;
        bool gesetzt;
    };
    // 0 and 4 lie just outside the range and each bring exactly one box; 2 is taken without one.
    for (const Fall fall : {Fall{"4", false}, Fall{"0", false}, Fall{"2", true}}) {
        m_boxen->clear();
        EXPECT_EQ(f->Prioritaet_Uebernehmen(QLatin1String(fall.eingabe)), fall.gesetzt) << fall.eingabe;
        EXPECT_EQ(m_boxen->texts(), fall.gesetzt ? QStringList()
                                                 : QStringList{QStringLiteral(
                                                       "Bitte geben Sie eine Priorität zwischen 1 und 3 an.")});
    }
    EXPECT_THROW(f->Prioritaet_Uebernehmen(QStringLiteral("abc")), std::exception);
    // The 2 set in the loop has survived the text that threw.
    EXPECT_EQ(f->Pflege().prioritaet(2), 2);

    // the cost centres of the group
    ASSERT_TRUE(f->Gruppe_Waehlen(3));
    EXPECT_EQ(f->qry_Kostenstellen->recordCount(), 1);

    // two selected groups, the second with cost centres: the first goes
    f->Baum->clearSelection();
    // Deleting works on all selected nodes; group 1 has no cost centres, group 3 has one.
    TGruppenbaum::finden(f->Baum, 1)->setSelected(true);
    TGruppenbaum::finden(f->Baum, 3)->setSelected(true);
    m_boxen->clear();
    m_boxen->answer(mv::vcl::mrYes);
    f->Eintrag_Loeschen();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Eintrag kann nicht gelöscht werden!\rDieser Eintrag ist 1 "
                                                   "Kostenstellen zugeordnet.\rBitte erst die Kostenstellen einer "
                                                   "anderen Gruppe zuordnen!"));
    // The refusal of group 3 does not bring group 1 back: each selected group is decided by
    // itself.
    EXPECT_EQ(TGruppenbaum::finden(f->Baum, 1), nullptr);
    EXPECT_NE(TGruppenbaum::finden(f->Baum, 3), nullptr);

    // a branch may be cut; pasted at the top the tree is rebuilt
    exec(QStringLiteral("insert into KOSTENSTGRUPPE (NUMMER, BEZEICHNUNG, OBERNUMMER) values (4, 'Laser 2', 2)"));
    ASSERT_TRUE(f->Gruppe_Waehlen(2));
    f->actNeuUnter->trigger();
    // Kept as a number and looked up again after pasting, so the checks do not depend on the same
    // node object still being there.
    const int neu = f->Aktuelle_Gruppe();
    ASSERT_TRUE(f->Gruppe_Waehlen(2));
    // Leaves group 2 as the only selected node before it is cut.
    f->Baum->clearSelection();
    f->Aktueller_Knoten()->setSelected(true);
    f->actAusschneiden->trigger();
    ASSERT_TRUE(f->Gruppe_Waehlen(3));
    f->actEinfuegen->trigger();
    ASSERT_NE(TGruppenbaum::finden(f->Baum, neu), nullptr);
    // The branch moved as a whole: the new group is still below 2, and 2 is now below 3.
    EXPECT_EQ(TGruppenbaum::nummerVon(TGruppenbaum::finden(f->Baum, neu)->parent()), 2);
    EXPECT_EQ(TGruppenbaum::nummerVon(TGruppenbaum::finden(f->Baum, 2)->parent()), 3);
    m_boxen->clear();
    // Pasting has used up what was cut, so a second paste only tells that there is nothing left.
    f->Einfuegen_Oben();
    EXPECT_EQ(m_boxen->texts(), QStringList{QStringLiteral("Es liegen keine Kostenstellen zum Einfügen vor.")});
    EXPECT_TRUE(f->close());
    abarbeiten();
    // "3/2" is the parent after the paste and the priority entered earlier, both stored in the
    // same row.
    EXPECT_EQ(scalar(QStringLiteral("select OBERNUMMER || '/' || PRIORITAET from KOSTENSTGRUPPE where NUMMER = 2"))
                  .toString(),
              QStringLiteral("3/2"));
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(Gruppenfenster, ThePriorityIsOfferedOnlyWithTheAutomaticArticleGroup)
{
    // The opposite setting to the test above, again made before the window opens.
    m_dg->Artikel_Warengruppe_Automatisch = QStringLiteral("N");
    auto* f = fenster<TFKostenstellengruppen>();
    EXPECT_FALSE(f->actPrioritaet->isVisible());
    EXPECT_FALSE(f->actPrioritaet->isEnabled());
}
