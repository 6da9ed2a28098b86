// The overall disposition service against a real database.
#include <gtest/gtest.h>

#include "disposition/daten/tests/dispotest.h"
#include "disposition/gesamtdispo/gesamtdispodienst.h"
#include "platform/vcl/scriptedmessages.h"

namespace mv::testing {

// The service is driven against rows created through DispoTest's helpers, and its answers are
// compared with what SQL reads back from the tables. In most tests laden() enters two order
// positions and loads them, id() turns a part number into a node number, and flag(), aufposFlag()
// and zeilen() look into the database. Changes made by SQL or by engine calls go past the service,
// so a test rereads the rows with Neu_Lesen() where the next step needs them. The two colour tests
// at the end call static functions and need neither fixture nor database.
class GesamtDispoTest : public DispoTest {
protected:
    void SetUp() override
    {
        DispoTest::SetUp();
        m_dienst = std::make_unique<TGesamtDispoDienst>();
    }
    void TearDown() override
    {
        // The service goes before the base fixture is taken down, the reverse of SetUp, so it does
        // not outlive what DispoTest prepared.
        m_dienst.reset();
        DispoTest::TearDown();
    }
    // BG → 2 × UB (assembly) → 3 × E1 (single part, material 4711); BG → 1 × K1
    void zweiEbenen()
    {
        material(4711);
        artikel(QStringLiteral("BG"), QStringLiteral("B"));
        artikel(QStringLiteral("UB"), QStringLiteral("B"));
        artikel(QStringLiteral("E1"), QStringLiteral("E"), QStringLiteral("J"), 4711, 4);
        artikel(QStringLiteral("K1"), QStringLiteral("K"));
        // For 4 BG this makes 4 × 2 = 8 UB, 8 × 3 = 24 E1 and 4 × 1 = 4 K1, the quantities the
        // demand list test works with.
        stueckliste(QStringLiteral("BG"), 10, QStringLiteral("UB"), 2, 2);
        stueckliste(QStringLiteral("BG"), 20, QStringLiteral("K1"), 1, 0);
        stueckliste(QStringLiteral("UB"), 10, QStringLiteral("E1"), 3, 1);
    }
    // order 900 with positions 1 (BG × 4) and 2 (K1 × 5), loaded
    void laden()
    {
        zweiEbenen();
        // position() gives the AUFPOS number that aufposFlag() later searches by. K1 stands in
        // both positions, which is why id() needs the position as well as the part number.
        m_aufpos1 = position(900, 1, QStringLiteral("BG"), 4, QStringLiteral("Kundenauftrag"));
        m_aufpos2 = position(900, 2, QStringLiteral("K1"), 5, QStringLiteral("Kundenauftrag"));
        // A failed ASSERT leaves only this helper; the calling test runs on, with id() answering 0
        // for what was not loaded.
        ASSERT_TRUE(m_dienst->Laden(900, 0));
    }
    // Searches the loaded rows, not the database, and takes the first match in tree order. After a
    // rebuild it therefore gives the new node numbers, and 0 tells that the part is not loaded in
    // that position.
    int id(const QString& teileNr, int aufPos = 1) const
    {
        for (const TDispoBaumZeile& z : m_dienst->Zeilen)
            if (z.TeileNr == teileNr && z.AufPos == aufPos)
                return z.TeileID;
        return 0;
    }
    // Reads the stored flag, not the one in the loaded row, so a test sees what was really
    // written. Trimming keeps padding blanks out of the comparison.
    QString flag(int teileID) { return knotenText(teileID, QStringLiteral("DISPONIERT")).trimmed(); }
    QString aufposFlag(int nummer)
    {
        return scalar(QStringLiteral("select DISPONIERT from AUFPOS where NUMMER = %1").arg(nummer)).toString().trimmed();
    }
    int zeilen(const QString& tabelle, int teileID)
    {
        return anzahl(QStringLiteral("select count(*) from %1 where TEILEID = %2").arg(tabelle).arg(teileID));
    }
    // every node of position 1 set to the flag
    void alleSetzen(const QString& f)
    {
        // The condition names no position: it takes the nodes carrying order number 900 and,
        // through OBERTEILEID, the nodes that have a parent. The update goes past the service, so
        // the rows are read again afterwards.
        exec(QStringLiteral("update STUECKFERT set DISPONIERT = '%1' where AUFTRAGNR = 900 or OBERTEILEID > 0").arg(f));
        m_dienst->Neu_Lesen();
    }

    std::unique_ptr<TGesamtDispoDienst> m_dienst;
    // AUFPOS numbers of the two positions, 0 until laden() has run.
    int m_aufpos1 = 0, m_aufpos2 = 0;
};

TEST_F(GesamtDispoTest, LoadingBuildsMissingTreesOnceAndListsThemInTreeOrder)
{
    laden();
    // Each entry reads "position:part", so the order can be checked by index. The articles give
    // only five rows (BG, UB, E1 and K1, then K1 of position 2); the minimum of six asks for at
    // least one more node in the tree.
    QStringList reihe;
    for (const TDispoBaumZeile& z : m_dienst->Zeilen)
        reihe << QString::number(z.AufPos) + QLatin1Char(':') + z.TeileNr;
    // each root, its subtree depth first, then the next position
    ASSERT_GE(reihe.size(), 6);
    EXPECT_EQ(reihe.first(), QStringLiteral("1:BG"));
    EXPECT_EQ(reihe.last(), QStringLiteral("2:K1"));
    EXPECT_LT(reihe.indexOf(QStringLiteral("1:UB")), reihe.indexOf(QStringLiteral("1:E1")));
    EXPECT_EQ(m_dienst->AuftragTyp(), QStringLiteral("Kundenauftrag"));
    // The branch of UB has to reach down to E1 but stop before K1, which is a sibling of UB and
    // not below it.
    const QList<int> zweig = m_dienst->Zweig(id(QStringLiteral("UB")));
    EXPECT_TRUE(zweig.contains(id(QStringLiteral("E1"))));
    EXPECT_FALSE(zweig.contains(id(QStringLiteral("K1"))));
    // Only direct children count here; E1 belongs to UB and would make it three.
    EXPECT_EQ(m_dienst->Kinder(id(QStringLiteral("BG"))).size(), 2);  // UB and K1
    const int knotenVorher = anzahl(QStringLiteral("select count(*) from STUECKFERT"));
    // reloading builds nothing again; one position only gives its own tree
    ASSERT_TRUE(m_dienst->Laden(900, 2));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from STUECKFERT")), knotenVorher);
    // K1 has no parts list, so the tree of position 2 is its root alone, and the rows of position
    // 1 from the load before must be gone.
    ASSERT_EQ(m_dienst->Zeilen.size(), 1);
    EXPECT_EQ(m_dienst->Zeilen.first().TeileNr, QStringLiteral("K1"));
    // an order without article positions: no rows, counter green
    EXPECT_FALSE(m_dienst->Laden(901, 0));
    // With no rows nothing is open, so 0 of 0 counts as finished and not as red for "none
    // disposed".
    const TGesamtFortschritt f = m_dienst->Fortschritt_Ermitteln();
    EXPECT_EQ(f.Text, QStringLiteral("0 von 0"));
    EXPECT_EQ(f.Farbe, QColor(0, 255, 0));
}

TEST_F(GesamtDispoTest, FlagsTravelUpAndDownTheTree)
{
    laden();
    const int bg = id(QStringLiteral("BG")), ub = id(QStringLiteral("UB")), k1 = id(QStringLiteral("K1")),
              e1 = id(QStringLiteral("E1"));
    // Starting from "N" everywhere makes sure that a "J" found later was written by the command
    // under test.
    alleSetzen(QStringLiteral("N"));
    EXPECT_EQ(m_dienst->Fortschritt_Ermitteln().Farbe, QColor(255, 0, 0));

    // disposing a parent disposes its direct children (demand 0), never the grandchildren
    m_dienst->Disponiert_Setzen({ub});
    EXPECT_EQ(flag(ub), QStringLiteral("J"));
    EXPECT_EQ(flag(e1), QStringLiteral("J"));
    EXPECT_DOUBLE_EQ(knotenWert(e1, QStringLiteral("BEDARF")), 0);
    // The nodes below E1 keep "N" because the downward step handles one level only: UB passes its
    // flag to E1, and E1 does not pass it on.
    for (int k : m_dienst->Kinder(e1))
        EXPECT_EQ(flag(k), QStringLiteral("N")) << "grandchild " << k;
    EXPECT_EQ(flag(bg), QStringLiteral("N"));  // K1 is still open
    EXPECT_EQ(aufposFlag(m_aufpos1), QStringLiteral("N"));  // the position follows its root
    // Yellow stands between red and green: some nodes are disposed, others are still open.
    EXPECT_EQ(m_dienst->Fortschritt_Ermitteln().Farbe, QColor(255, 255, 0));

    // the last open child disposes the parent up to the position
    QList<int> rest;
    // Every direct child of BG except UB is collected, because BG only becomes "J" when none of
    // its children is left "N".
    for (int k : m_dienst->Kinder(bg))
        if (k != ub)
            rest << k;
    ASSERT_TRUE(rest.contains(k1));
    m_dienst->Disponiert_Setzen(rest);
    // UB was disposed before and K1 is now, so BG follows; being a root, it also writes its flag
    // into the position.
    EXPECT_EQ(flag(bg), QStringLiteral("J"));
    EXPECT_EQ(aufposFlag(m_aufpos1), QStringLiteral("J"));

    // one node reset: all its ancestors and the position are undisposed
    const QList<int> unter = m_dienst->Kinder(e1);
    // The deepest node gives the longest way up. Where E1 has a child, the "N" must pass through
    // E1, UB and BG to reach the position; otherwise the walk starts at E1 itself.
    const int tief = unter.isEmpty() ? e1 : unter.first();
    // An empty answer means the reset was carried out; a text would be the refusal.
    EXPECT_TRUE(m_dienst->Zuruecksetzen({tief}).isEmpty());
    EXPECT_EQ(flag(tief), QStringLiteral("N"));
    EXPECT_EQ(flag(ub), QStringLiteral("N"));
    EXPECT_EQ(flag(bg), QStringLiteral("N"));
    EXPECT_EQ(aufposFlag(m_aufpos1), QStringLiteral("N"));
    EXPECT_EQ(flag(k1), QStringLiteral("J"));  // siblings keep theirs

    // the title toggle flips one node and its position, without propagation
    m_dienst->Umschalten(k1);
    EXPECT_EQ(flag(k1), QStringLiteral("N"));
    // BG turns to "J" although K1 below it has just become "N". A propagating command would not
    // leave this state, so it shows that only the node and its position were touched.
    m_dienst->Umschalten(bg);
    EXPECT_EQ(flag(bg), QStringLiteral("J"));
    EXPECT_EQ(aufposFlag(m_aufpos1), QStringLiteral("J"));
    EXPECT_EQ(flag(k1), QStringLiteral("N"));
}

TEST_F(GesamtDispoTest, DisposingAllRunsEveryRuleAndLeavesTheFlagsConsistent)
{
    laden();
    // 100 K1 cover the 4 needed under BG and the 5 of position 2, whereas half a BG is less than
    // the 4 ordered.
    bestand(QStringLiteral("K1"), 100);
    bestand(QStringLiteral("BG"), 0.5);
    const int offen = m_dienst->Alle_Disponieren();
    int n = 0;
    for (const TDispoBaumZeile& z : m_dienst->Zeilen)
        if (z.Disponiert != QLatin1String("J"))
            ++n;
    // The returned number must agree with the loaded rows, so the rows have to be current after
    // the run without another Neu_Lesen().
    EXPECT_EQ(offen, n);
    // the roots were reserved; the positions carry their roots' flags
    EXPECT_EQ(zeilen(QStringLiteral("LAGERRES"), id(QStringLiteral("BG"))), 1);
    EXPECT_EQ(zeilen(QStringLiteral("LAGERRES"), id(QStringLiteral("K1"), 2)), 1);
    // Position 1 is compared with its root, whichever flag that has, while position 2 must be "J"
    // because the stock covers its only node.
    EXPECT_EQ(aufposFlag(m_aufpos1), flag(id(QStringLiteral("BG"))));
    EXPECT_EQ(aufposFlag(m_aufpos2), QStringLiteral("J"));
    // a parent is never disposed while one of its children is not
    for (const TDispoBaumZeile& z : m_dienst->Zeilen)
        if (z.Disponiert == QLatin1String("J"))
            for (int k : m_dienst->Kinder(z.TeileID))
                EXPECT_EQ(m_dienst->Zeile(k)->Disponiert, QStringLiteral("J")) << z.TeileNr.toStdString();
    // a second run over a disposed tree writes nothing new
    const int reserv = anzahl(QStringLiteral("select count(*) from LAGERRES"));
    m_dienst->Alle_Disponieren();
    // The count runs over the whole table, so a second reservation of any node would show, not
    // only one of a root.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LAGERRES")), reserv);
}

// A root whose reservation could not be made stays undisposed, as its
// message says, though all its children are disposed in the same run; its
// position too. Once the reservation can be made, the next run makes it.
TEST_F(GesamtDispoTest, ARootWithoutItsReservationStaysUndisposed)
{
    laden();
    bestand(QStringLiteral("K1"), 100);
    const int bg = id(QStringLiteral("BG"));
    // The trigger raises an exception for part BG only. The reservations of other parts still go
    // through, so the children can be disposed while their root fails.
    exec(QStringLiteral("create trigger TEST_LAGERRES_NEU for LAGERRES before insert as begin "
                        "if (new.TEILENR = 'BG') then exception E_TEILEBAUM; end"));
    m_dienst->Alle_Disponieren();
    const QList<TErgebnis<>> lauf = m_dienst->Meldungen_Abholen();
    ASSERT_FALSE(lauf.isEmpty());
    EXPECT_TRUE(lauf.first().Meldung().contains(QStringLiteral("Das Teil bleibt undisponiert.")))
        << lauf.first().Meldung().toStdString();
    EXPECT_EQ(zeilen(QStringLiteral("LAGERRES"), bg), 0);
    // With all children at "J" the upward step alone would dispose BG. The checks after this loop
    // prove that the failure of the root's own rule outweighs that.
    for (int k : m_dienst->Kinder(bg))
        EXPECT_EQ(flag(k), QStringLiteral("J")) << "child " << k;
    EXPECT_NE(flag(bg), QStringLiteral("J"));
    // The loaded row is checked beside the database, because the window shows the row and both
    // must tell the same.
    EXPECT_NE(m_dienst->Zeile(bg)->Disponiert, QStringLiteral("J"));
    EXPECT_NE(aufposFlag(m_aufpos1), QStringLiteral("J"));
    EXPECT_EQ(aufposFlag(m_aufpos2), QStringLiteral("J"));  // the other position is untouched by it

    exec(QStringLiteral("drop trigger TEST_LAGERRES_NEU"));
    // BG is still undisposed, so this run takes it up again, and with the trigger gone its
    // reservation can be inserted.
    m_dienst->Alle_Disponieren();
    // The messages of the failed run were already taken above; one found here would come from the
    // second run.
    EXPECT_TRUE(m_dienst->Meldungen_Abholen().isEmpty());
    EXPECT_EQ(zeilen(QStringLiteral("LAGERRES"), bg), 1);
    EXPECT_EQ(flag(bg), QStringLiteral("J"));
    EXPECT_EQ(aufposFlag(m_aufpos1), QStringLiteral("J"));
    EXPECT_TRUE(berichte().isEmpty());
    EXPECT_EQ(m_boxen->count(), 0);
}

// what the rules and the reset could not do is kept for the window, in
// order, each taken once; the module opens no box
TEST_F(GesamtDispoTest, WhatTheStepsCouldNotDoIsKeptForTheWindow)
{
    laden();
    bestand(QStringLiteral("K1"), 100);
    const int k1 = id(QStringLiteral("K1"), 2);
    exec(QStringLiteral("create trigger TEST_LAGERRES_NEU for LAGERRES before insert as begin "
                        "if (new.TEILENR = 'BG') then exception E_TEILEBAUM; end"));
    m_dienst->Alle_Disponieren();
    const QList<TErgebnis<>> lauf = m_dienst->Meldungen_Abholen();
    ASSERT_FALSE(lauf.isEmpty());
    EXPECT_EQ(lauf.first().art(), TErgebnisBasis::Fehler);
    EXPECT_TRUE(lauf.first().Meldung().startsWith(QStringLiteral("Die Reservierung für Teil BG")))
        << lauf.first().Meldung().toStdString();
    // Taking the messages empties the list, so a second call directly afterwards finds nothing.
    EXPECT_TRUE(m_dienst->Meldungen_Abholen().isEmpty());

    // Without an existing reservation the delete trigger below would have nothing to fire on, and
    // the reset would pass without a message.
    ASSERT_EQ(zeilen(QStringLiteral("LAGERRES"), k1), 1);
    exec(QStringLiteral("create trigger TEST_LAGERRES_FEST for LAGERRES before delete as begin "
                        "exception E_TEILEBAUM; end"));
    // The answer is empty although the reservation cannot be deleted: the returned text is for
    // refusals before the work starts, while a step that fails on the way goes into the collected
    // messages.
    EXPECT_TRUE(m_dienst->Zuruecksetzen({k1}).isEmpty());
    const QList<TErgebnis<>> zurueck = m_dienst->Meldungen_Abholen();
    ASSERT_EQ(zurueck.size(), 1);
    EXPECT_EQ(zurueck.first().art(), TErgebnisBasis::Fehler);
    EXPECT_TRUE(zurueck.first().Meldung().startsWith(
        QStringLiteral("Problem beim Löschen der Reservierung für TeileID '%1'.").arg(k1)))
        << zurueck.first().Meldung().toStdString();
    EXPECT_TRUE(berichte().isEmpty());
}

// the shortage list names the undisposed nodes; a stock figure the
// database cannot give is answered with its message, not listed as 0
TEST_F(GesamtDispoTest, ShortagesAreListedOrAnsweredWithTheFigureThatCannotBeRead)
{
    laden();
    const TErgebnis<QStringList> gut = m_dienst->Fehlmengen();
    ASSERT_TRUE(gut) << gut.Meldung().toStdString();
    ASSERT_FALSE(gut->isEmpty());
    // No stock was entered and nothing disposed yet, so BG, the first row of the tree, comes first
    // with zeros and as still open.
    EXPECT_TRUE(gut->first().startsWith(QStringLiteral("BG: reserviert 0, Lagerbestand 0, frei 0 – nicht disponiert")))
        << gut->first().toStdString();

    const struct {
        const char* stoerung;
        const char* meldung;
    } faelle[] = {  // each disturbance stays; the stock is read before the reservations
        {"alter procedure LAG_RESERVB (TEILEART CHAR(1), TEILENR VARCHAR(40)) returns (ANZAHL DOUBLE PRECISION) as "
         "begin exception E_TEILEBAUM; end",
         "Problem beim Ermitteln von reservierten Bestand für Artikel/Teil: BG"},
        {"alter procedure LAG_LAGERORTE_SUMME_BESTAND (TEILENR VARCHAR(40), TEILEART CHAR(1)) returns (ODSUMME_BESTAND "
         "DOUBLE PRECISION) as begin exception E_TEILEBAUM; end",
         "Problem beim Ermitteln des Lagergesamtbestandes."},
    };
    // The order of the cases matters. In the second round the reservation procedure is still
    // broken as well, yet the stock message comes because the stock is read first; turned round,
    // the first disturbance would hide the second.
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.stoerung);
        exec(QString::fromUtf8(f.stoerung));
        const TErgebnis<QStringList> r = m_dienst->Fehlmengen();
        EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
        EXPECT_EQ(r.Meldung(), QString::fromUtf8(f.meldung));
    }
    EXPECT_TRUE(berichte().isEmpty());
}

// a position whose tree cannot be built is answered after loading; the
// other positions are loaded all the same
TEST_F(GesamtDispoTest, ATreeThatCannotBeBuiltIsAnsweredAndTheOthersLoad)
{
    artikel(QStringLiteral("X"), QStringLiteral("B"));
    artikel(QStringLiteral("Y"), QStringLiteral("B"));
    artikel(QStringLiteral("K1"), QStringLiteral("K"));
    // X contains Y and Y contains X, so the parts list of X leads back to itself and its tree
    // would have no end.
    stueckliste(QStringLiteral("X"), 10, QStringLiteral("Y"), 1);
    stueckliste(QStringLiteral("Y"), 10, QStringLiteral("X"), 1);
    position(905, 1, QStringLiteral("X"), 1, QStringLiteral("Kundenauftrag"));
    position(905, 2, QStringLiteral("K1"), 1, QStringLiteral("Kundenauftrag"));
    // The load still succeeds, because the K1 of position 2 gives a row; the failed position only
    // shows in Ladefehler.
    ASSERT_TRUE(m_dienst->Laden(905, 0));
    ASSERT_EQ(m_dienst->Ladefehler().size(), 1);
    EXPECT_EQ(m_dienst->Ladefehler().first().art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(m_dienst->Ladefehler().first().Meldung(),
              QStringLiteral("Die Stückliste von Artikel X enthält den Artikel X in sich selbst. Der Teilebaum wurde "
                             "nicht erzeugt."));
    // Exactly one row also means that no half built root of X was left behind.
    ASSERT_EQ(m_dienst->Zeilen.size(), 1);
    EXPECT_EQ(m_dienst->Zeilen.first().TeileNr, QStringLiteral("K1"));
    EXPECT_TRUE(berichte().isEmpty());
    // a load without a failure leaves none from before
    exec(QStringLiteral("delete from STUECK_A where ARTIKELNR = 'Y'"));
    // With the line of Y deleted the circle is broken, and since position 1 has no tree yet, this
    // load tries to build it again.
    ASSERT_TRUE(m_dienst->Laden(905, 0));
    EXPECT_TRUE(m_dienst->Ladefehler().isEmpty());
}

TEST_F(GesamtDispoTest, DemandListTakesSelectedNodesOnceAndGivesThemBack)
{
    laden();
    const int k1 = id(QStringLiteral("K1")), ub = id(QStringLiteral("UB")), e1 = id(QStringLiteral("E1"));
    // K1 gets 4 and UB 8 as production quantity, which In_Bedarfsliste later turns into the
    // requisition quantities.
    m_dispo->_Stueckfert_Daten_Aendern(k1, QStringLiteral("N"), -1, 4, std::nullopt);
    m_dispo->_Stueckfert_Daten_Aendern(ub, QStringLiteral("N"), -1, 8, std::nullopt);
    // E1 lies below UB and gets a reservation, so there is something to release when UB as a whole
    // goes into the demand list.
    m_dispo->_Reservierung_Anlegen(QStringLiteral("A"), QStringLiteral("E1"), kTermin, 24, e1, 900, 1,
                                   QStringLiteral("TESTER"));
    // The engine calls above wrote past the service, whose rows would otherwise still hold the
    // earlier figures.
    m_dienst->Neu_Lesen();

    EXPECT_EQ(m_dienst->In_Bedarfsliste({k1, ub}), 2);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select MENGE from ANFORDERUNG where TEILEID = %1").arg(k1)).toDouble(), 4);
    // The requisition of the assembly carries the kind "A", although the article was entered with
    // "B".
    EXPECT_EQ(scalar(QStringLiteral("select TEILEART from ANFORDERUNG where TEILEID = %1").arg(ub)).toString(),
              QStringLiteral("A"));
    // The quantity moves and is not copied: 4 stand in the requisition, so 0 are left on the node
    // and the need is not counted twice.
    EXPECT_DOUBLE_EQ(knotenWert(k1, QStringLiteral("FERTIGUNGSMENGE")), 0);
    // the assembly's children are released: reservation gone, disposed
    EXPECT_EQ(zeilen(QStringLiteral("LAGERRES"), e1), 0);
    EXPECT_EQ(flag(e1), QStringLiteral("J"));
    // a node already in the demand list is skipped
    EXPECT_EQ(m_dienst->In_Bedarfsliste({k1}), 0);
    EXPECT_EQ(zeilen(QStringLiteral("ANFORDERUNG"), k1), 1);

    // taken out again: the quantity goes back to the node, undisposed
    EXPECT_TRUE(m_dienst->Aus_Bedarfsliste_Entfernen({k1}).isEmpty());
    EXPECT_EQ(zeilen(QStringLiteral("ANFORDERUNG"), k1), 0);
    // The 4 come back from the requisition, as the node itself stood at 0.
    EXPECT_DOUBLE_EQ(knotenWert(k1, QStringLiteral("FERTIGUNGSMENGE")), 4);
    EXPECT_EQ(flag(k1), QStringLiteral("N"));

    // an ordered requisition refuses resetting, taking out and removing, for the whole selection
    exec(QStringLiteral("update ANFORDERUNG set BESTELLNR = 77 where TEILEID = %1").arg(ub));
    m_dienst->Neu_Lesen();
    // All three commands run before the loop body checks the first answer. K1 is not ordered but
    // is refused along with UB in the same selection, and BG is refused because of UB below it, so
    // removing has to examine the whole branch.
    for (const QString& meldung : {m_dienst->Zuruecksetzen({k1, ub}), m_dienst->Aus_Bedarfsliste_Entfernen({ub}),
                                   m_dienst->Entfernen({id(QStringLiteral("BG"))})})
        EXPECT_TRUE(meldung.startsWith(QStringLiteral("Es sind bereits Teile/Material in eine Bestellung")));
    EXPECT_EQ(zeilen(QStringLiteral("ANFORDERUNG"), ub), 1);
    // K1 still being loaded shows that the refused removal of BG took nothing away, not even the
    // nodes without an order.
    EXPECT_GT(id(QStringLiteral("K1")), 0);
}

TEST_F(GesamtDispoTest, RemovingANodeTakesItsWholeSubtreeWithItsRows)
{
    laden();
    const int ub = id(QStringLiteral("UB")), e1 = id(QStringLiteral("E1"));
    const QList<int> zweig = m_dienst->Zweig(ub);
    ASSERT_GE(zweig.size(), 2);
    for (int k : zweig) {
        // Each node of the branch gets a reservation and a requisition, so the checks below cannot
        // pass merely because there was nothing to delete. The part numbers do not matter, as the
        // rows are counted by TEILEID.
        m_dispo->_Reservierung_Anlegen(QStringLiteral("A"), QStringLiteral("X"), kTermin, 1, k, 900, 1,
                                       QStringLiteral("TESTER"));
        m_dispo->_Anforderung_Anlegen(900, 1, kTermin, QStringLiteral("TESTER"), QStringLiteral("E1"),
                                      QStringLiteral("E"), 1, k);
    }
    // The operation gives KOSTRES a row as well, the third table the removal has to clear.
    ASSERT_TRUE(m_dispo->_Arbeitsgang_Einfuegen(e1, 10, 1, QStringLiteral("Drehen"), 1, 1, kTermin, kTermin, QString(), 0, false).ok());
    // the child selected with its parent goes with the parent's subtree
    EXPECT_TRUE(m_dienst->Entfernen({e1, ub}).isEmpty());
    // The branch was collected before the removal, because Zweig() could no longer name these
    // nodes afterwards.
    for (int k : zweig) {
        EXPECT_EQ(anzahl(QStringLiteral("select count(*) from STUECKFERT where NUMMER = %1").arg(k)), 0);
        for (const char* t : {"LAGERRES", "ANFORDERUNG", "KOSTRES"})
            EXPECT_EQ(zeilen(QLatin1String(t), k), 0) << t;
        // The node must be gone from the loaded rows too, without the test calling Neu_Lesen().
        EXPECT_EQ(m_dienst->Index(k), -1);
    }
    EXPECT_GT(id(QStringLiteral("K1")), 0);

    // a root goes with the position's whole disposition
    const int k1pos2 = id(QStringLiteral("K1"), 2);
    EXPECT_TRUE(m_dienst->Entfernen({k1pos2}).isEmpty());
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from STUECKFERT where NUMMER = %1").arg(k1pos2)), 0);
    // Both columns are joined into one text: "0N" means that the position points to no root any
    // more and is undisposed.
    EXPECT_EQ(scalar(QStringLiteral("select TEILEID || DISPONIERT from AUFPOS where NUMMER = %1").arg(m_aufpos2))
                  .toString(),
              QStringLiteral("0N"));

    // the whole disposition of the order, with the overall work plans and
    // scheduling base dates of its positions
    exec(QStringLiteral("insert into KOSTRES_GESAMT_KOPF (NUMMER, NUMMER_ARBEITSPLAN, AUFTRAGNR, AUFTRAGPOS) values "
                        "(1, 70, 900, 1)"));
    // This row carries no order number. Only plan number 70 ties it to the header row of order
    // 900, so the deletion has to find it through the header.
    exec(QStringLiteral("insert into KOSTRES_GESAMT (NUMMER, NUMMER_ARBEITSPLAN, HAUPTTEILEID, LFDNR) values (1, 70, 1, 1)"));
    exec(QStringLiteral("insert into DISPO_AUFTRAG (NUMMER, AUFTRAGNR, AUFTRAGPOS, GELOESCHT) values (1, 900, 1, 'N')"));
    EXPECT_TRUE(m_dienst->Gesamte_Disposition_Loeschen());
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from STUECKFERT")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KOSTRES_GESAMT_KOPF")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KOSTRES_GESAMT")), 0);
    // The base date row is kept and only marked as deleted, unlike the work plans, whose rows are
    // gone.
    EXPECT_EQ(scalar(QStringLiteral("select GELOESCHT from DISPO_AUFTRAG")).toString(), QStringLiteral("J"));
    EXPECT_TRUE(m_dienst->Zeilen.isEmpty());
}

TEST_F(GesamtDispoTest, RebuildingTheWholeDispositionStartsFreshTreesUnlessAPositionRefuses)
{
    laden();
    const int knoten = anzahl(QStringLiteral("select count(*) from STUECKFERT"));
    // The old node numbers are remembered, because a rebuilt tree looks the same by part number
    // and only new numbers tell it from the old one.
    const int alteWurzel = id(QStringLiteral("BG"));
    const int k1 = id(QStringLiteral("K1"));
    // A reservation and, below, a "J" are left on K1 as traces of the old disposition that must
    // not survive the rebuild.
    m_dispo->_Reservierung_Anlegen(QStringLiteral("A"), QStringLiteral("K1"), kTermin, 1, k1, 900, 1,
                                   QStringLiteral("TESTER"));
    exec(QStringLiteral("update STUECKFERT set DISPONIERT = 'J' where NUMMER = %1").arg(k1));

    ASSERT_TRUE(m_dienst->Gesamte_Disposition_Neu_Erzeugen());
    // As many nodes as before, yet none of the two remembered numbers among them: the trees were
    // built anew and not just reset.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from STUECKFERT")), knoten);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from STUECKFERT where NUMMER in (%1, %2)").arg(alteWurzel).arg(k1)),
              0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LAGERRES where OBERAUFNR = 900")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from STUECKFERT where DISPONIERT = 'J'")), 0);
    // The position has to point to the new root; id() answers from the rows reloaded by the
    // rebuild.
    EXPECT_EQ(scalar(QStringLiteral("select TEILEID from AUFPOS where NUMMER = %1").arg(m_aufpos1)).toInt(),
              id(QStringLiteral("BG")));
    EXPECT_GT(id(QStringLiteral("K1"), 2), 0);

    // a requisition taken over by a purchase order keeps its position's tree
    const int wurzel = id(QStringLiteral("BG"));
    m_dispo->_Anforderung_Anlegen(900, 1, kTermin, QStringLiteral("TESTER"), QStringLiteral("K1"), QStringLiteral("K"), 1,
                                  id(QStringLiteral("K1")));
    // The order number in BESTELLNR marks the requisition as taken over by a purchase order, which
    // makes the engine refuse position 1.
    exec(QStringLiteral("update ANFORDERUNG set BESTELLNR = 77 where OBERAUFNR = 900"));
    mv::vcl::ScriptedMessages antworten;
    QStringList abgelehnt;
    EXPECT_FALSE(m_dienst->Gesamte_Disposition_Neu_Erzeugen({}, &abgelehnt));
    // The list holds exactly one text, so position 2 was not refused. The message box count below
    // shows that the refusal came through this list alone.
    EXPECT_EQ(abgelehnt, QStringList{QStringLiteral("Zur Auftragsposition 1 gibt es bereits Bestellungen oder "
                                                    "Unteraufträge !")});
    EXPECT_EQ(antworten.count(), 0);
    // The root still has its old number, so the tree of the refused position was neither deleted
    // nor rebuilt.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from STUECKFERT where NUMMER = %1").arg(wurzel)), 1);
}

TEST_F(GesamtDispoTest, NodeDetailSavesRequisitionNodeAndReservation)
{
    laden();
    const int k1 = id(QStringLiteral("K1"));
    // The detail is taken from the row at the moment of each call, so a save starts from what the
    // previous one left there.
    auto detail = [&] { return TGesamtDispoDienst::Detail_Von(*m_dienst->Zeile(k1), QStringLiteral("TESTER")); };
    // Quantities go in as text, the way a user types them, and only the fields that differ between
    // the cases are parameters. The flag is set to "J" in each input, so a flag still at "N"
    // proves that nothing was saved.
    auto eingabe = [&](const QString& anfMenge, const QDate& anfTermin, const QString& reserv = QStringLiteral("0")) {
        TDispoDetailEingabe e;
        e.TeileNr = QStringLiteral("K1");
        e.Bedarf = QStringLiteral("4");
        e.Reservierung = reserv;
        e.Fertigung = QStringLiteral("4");
        e.Anforderungsmenge = anfMenge;
        e.Termin = kTermin;
        e.Anforderungstermin = anfTermin;
        e.Disponiert = true;
        return e;
    };
    // a quantity needs a date; no quantity needs none, however it is written
    EXPECT_EQ(m_dienst->Detail_Speichern(detail(), eingabe(QStringLiteral("3"), QDate())),
              QStringLiteral("Bitte einen Termin für die Bedarfsliste setzen !"));
    EXPECT_EQ(flag(k1), QStringLiteral("N"));
    // "0,00", "0" and an empty text all have to count as no quantity; then the missing date is no
    // obstacle and no requisition is created.
    for (const QString& null : {QStringLiteral("0,00"), QStringLiteral("0"), QString()})
        EXPECT_TRUE(m_dienst->Detail_Speichern(detail(), eingabe(null, QDate())).isEmpty()) << null.toStdString();
    EXPECT_EQ(zeilen(QStringLiteral("ANFORDERUNG"), k1), 0);
    // a quantity that is no number stops the save before anything is written
    exec(QStringLiteral("update STUECKFERT set DISPONIERT = 'N' where NUMMER = %1").arg(k1));
    // The flag was put back to "N" just before, since the successful saves had set it to "J"; a
    // partial write would show again.
    EXPECT_FALSE(m_dienst->Detail_Speichern(detail(), eingabe(QStringLiteral("drei"), kTermin)).isEmpty());
    EXPECT_EQ(flag(k1), QStringLiteral("N"));

    // a new requisition: the node keeps nothing to buy; a reservation typed in is created
    EXPECT_TRUE(m_dienst->Detail_Speichern(detail(), eingabe(QStringLiteral("3,5"), kTermin, QStringLiteral("2"))).isEmpty());
    // The comma is read as the decimal sign: "3,5" is stored as 3.5.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select MENGE from ANFORDERUNG where TEILEID = %1").arg(k1)).toDouble(), 3.5);
    // The input asked for 4 to make, but with a requisition the node keeps 0.
    EXPECT_DOUBLE_EQ(knotenWert(k1, QStringLiteral("FERTIGUNGSMENGE")), 0);
    EXPECT_EQ(flag(k1), QStringLiteral("J"));
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select RESERVIERUNGSMENGE from LAGERRES where TEILEID = %1").arg(k1))
                         .toDouble(),
                     2);
    // changed, then set to 0: the requisition goes; the reservation is changed in place
    EXPECT_TRUE(m_dienst->Detail_Speichern(detail(), eingabe(QStringLiteral("5"), kTermin, QStringLiteral("2"))).isEmpty());
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select MENGE from ANFORDERUNG where TEILEID = %1").arg(k1)).toDouble(), 5);
    EXPECT_TRUE(m_dienst->Detail_Speichern(detail(), eingabe(QStringLiteral("0"), kTermin, QStringLiteral("1"))).isEmpty());
    EXPECT_EQ(zeilen(QStringLiteral("ANFORDERUNG"), k1), 0);
    // One row with quantity 1 means the reservation of 2 was changed and no second one was put
    // beside it.
    EXPECT_EQ(zeilen(QStringLiteral("LAGERRES"), k1), 1);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select RESERVIERUNGSMENGE from LAGERRES where TEILEID = %1").arg(k1))
                         .toDouble(),
                     1);
    // a step that fails takes the steps before it back: the detail is one transaction
    exec(QStringLiteral("delete from LAGERRES where TEILEID = %1").arg(k1));
    // With the reservation deleted and the row read again, the detail knows of none, so the
    // quantity 2 makes the save create one, which is the step meant to fail.
    m_dienst->Neu_Lesen();
    TDispoDetail lang = detail();
    // A user name of 300 characters makes creating the reservation fail, the last of the steps.
    lang.Benutzer = QString(300, QLatin1Char('x'));
    TDispoDetailEingabe e = eingabe(QStringLiteral("0"), kTermin, QStringLiteral("2"));
    // A demand of 99 and the flag "N" differ from the stored 4 and "J", so node data left over
    // from the failed save could not go unnoticed.
    e.Bedarf = QStringLiteral("99");
    e.Disponiert = false;
    EXPECT_TRUE(m_dienst->Detail_Speichern(lang, e).startsWith(QStringLiteral("Fehler beim Erzeugen der Reservierung")));
    EXPECT_DOUBLE_EQ(knotenWert(k1, QStringLiteral("BEDARF")), 4);
    EXPECT_EQ(flag(k1), QStringLiteral("J"));
    EXPECT_EQ(zeilen(QStringLiteral("LAGERRES"), k1), 0);
}

TEST(GesamtDispoFarben, OperationCellsShowOutsideWorkAndOverdueDates)
{
    // A fixed day is handed in, so the results do not depend on when the test runs.
    const QDate heute(2027, 3, 15);
    TDispoArbeitsgang a;
    a.Fremdkost = QStringLiteral("J");
    // Tomorrow is the first day that is not red; the end date stays empty and has to be red.
    a.Starttermin = heute.addDays(1);
    TDispoArbeitsgangFarben c = TGesamtDispoDienst::Arbeitsgang_Farben(a, heute);
    EXPECT_EQ(c.Kostenstelle, QColor(255, 255, 128));
    EXPECT_FALSE(c.Start.isValid());
    EXPECT_EQ(c.Ende, QColor(255, 128, 128));  // no end date
    a.Fremdkost = QStringLiteral("N");
    // Today is already before tomorrow and therefore red, while an end three days ahead has no
    // colour.
    a.Starttermin = heute;
    a.Termin = heute.addDays(3);
    c = TGesamtDispoDienst::Arbeitsgang_Farben(a, heute);
    EXPECT_FALSE(c.Kostenstelle.isValid());
    EXPECT_EQ(c.Start, QColor(255, 128, 128));
    EXPECT_FALSE(c.Ende.isValid());
}

TEST(GesamtDispoFarben, CellColoursFollowKindQuantitiesAndDates)
{
    const QDate heute(2027, 3, 15);
    struct Fall {
        const char* name;
        QString art;
        int ober;
        double zuteilung, reserviert, fertigung;
        QDate termin, startErsterAg;
        QColor teileArt, zuteilungFarbe, fertigungFarbe, terminFarbe;
    };
    // `kein` is a default QColor, which is invalid and stands for "no colour of its own".
    const QColor hellgruen(128, 255, 128), hellgelb(255, 255, 128), blau(100, 177, 255), rosa(255, 196, 196),
        rot(255, 128, 128), kein;
    // Allotted 2 of 2 reserved gives green, 1 of 2 yellow, and nothing allotted no colour. A
    // quantity to make is blue for "E", pink for "K" and "M", and uncoloured for "D". A date today
    // is red, but an empty one is not, unlike in the operation rows. A first operation starting
    // today turns the date red on a root only, as the last two cases show with otherwise equal
    // values.
    const QList<Fall> faelle{
        {"assembly, allotted all, due tomorrow", "B", 5, 2, 2, 0, heute.addDays(1), {}, hellgruen, hellgruen, kein, kein},
        {"single part to make, due today", "E", 5, 1, 2, 3, heute, {}, blau, hellgelb, blau, rot},
        {"bought part to buy", "K", 5, 0, 0, 1, {}, {}, hellgelb, kein, rosa, kein},
        {"material to buy", "M", 5, 0, 0, 1, heute.addDays(5), {}, rosa, kein, rosa, kein},
        {"service", "D", 5, 0, 0, 1, heute.addDays(5), {}, QColor(128, 128, 128), kein, kein, kein},
        {"root whose first operation starts today", "B", 0, 0, 0, 0, heute.addDays(9), heute, hellgruen, kein, kein,
         rot},
        {"child whose first operation starts today", "B", 5, 0, 0, 0, heute.addDays(9), heute, hellgruen, kein, kein,
         kein},
    };
    for (const Fall& f : faelle) {
        TDispoBaumZeile z;
        z.TeileArt = f.art;
        z.OberteileID = f.ober;
        z.Zuteilungsmenge = f.zuteilung;
        z.Reservierungsmenge = f.reserviert;
        z.Fertigungsmenge = f.fertigung;
        z.Termin = f.termin;
        z.StartterminErsterArbeitsgang = f.startErsterAg;
        // A node without a parent is handed in as the first row of its position, so the same field
        // decides the row colour expected below.
        const TGesamtZeilenFarben c = TGesamtDispoDienst::Farben(z, f.ober == 0, heute);
        SCOPED_TRACE(f.name);
        EXPECT_EQ(c.TeileArt, f.teileArt);
        EXPECT_EQ(c.Zuteilung, f.zuteilungFarbe);
        EXPECT_EQ(c.Fertigung, f.fertigungFarbe);
        EXPECT_EQ(c.Termin, f.terminFarbe);
        EXPECT_EQ(c.Zeile, f.ober == 0 ? hellgelb : kein);
    }
    EXPECT_EQ(TGesamtDispoDienst::Farben(TDispoBaumZeile{.TeileArt = QStringLiteral("E")}, false, heute).TeileArtSchrift,
              QColor(Qt::white));
    // An empty kind has no image, and -1 keeps it apart from a valid index.
    EXPECT_EQ(TGesamtDispoDienst::Bildindex(QStringLiteral("D")), 7);
    EXPECT_EQ(TGesamtDispoDienst::Bildindex(QString()), -1);
}

} // namespace mv::testing
