// Building the parts tree of an order position and changing its nodes.
#include <gtest/gtest.h>

#include "disposition/daten/tests/dispotest.h"

namespace {

using Teilebaum = mv::testing::DispoTest;

TEST_F(Teilebaum, MaterialNodeTakesItsShareOfTheFormat)
{
    // One format yields teileProFormat parts, so one part needs 1 / 4 = 0.25 of it and an order of
    // 10 needs 10 * 0.25 = 2.5. With 0 parts per format there is nothing to divide by, and both
    // figures must come out as 0.
    struct Fall {
        double teileProFormat;
        double menge;
        double bedarf;
    };
    int auftrag = 100;
    for (const Fall f : {Fall{4, 0.25, 2.5}, Fall{0, 0, 0}}) {
        SCOPED_TRACE(f.teileProFormat);
        // The number is built before auftrag is raised: the first round uses BLECH-100 with order
        // 101, the second BLECH-101 with order 102, so the rounds share neither article nor order.
        const QString nr = QStringLiteral("BLECH-%1").arg(auftrag);
        artikel(nr, QStringLiteral("E"), QStringLiteral("J"), 4711, f.teileProFormat);
        const int aufposNr = position(++auftrag, 1, nr, 10, QStringLiteral("Kundenauftrag"));
        ASSERT_EQ(m_dispo->_Stueckfert_Erzeugen(auftrag, 1, QDate(2027, 3, 15), QStringLiteral("Kundenauftrag"), 10, nr), 0);
        // Building the tree stores the root's NUMMER in the position's TEILEID, which is the way
        // from an order position to its tree.
        const int wurzel = scalar(QStringLiteral("select TEILEID from AUFPOS where NUMMER = %1").arg(aufposNr)).toInt();
        ASSERT_GT(wurzel, 0);
        const int mat = scalar(QStringLiteral("select NUMMER from STUECKFERT where OBERTEILEID = %1").arg(wurzel)).toInt();
        // the material's own number, not the article's
        EXPECT_EQ(knotenText(mat, QStringLiteral("TEILENR")), QStringLiteral("4711"));
        EXPECT_EQ(knotenText(mat, QStringLiteral("TEILEART")), QStringLiteral("M"));
        EXPECT_DOUBLE_EQ(knotenWert(mat, QStringLiteral("MENGE")), f.menge);
        EXPECT_DOUBLE_EQ(knotenWert(mat, QStringLiteral("BEDARF")), f.bedarf);
        // 0 is stored, not left empty
        EXPECT_EQ(anzahl(QStringLiteral("select count(*) from STUECKFERT where NUMMER = %1 and MENGE is not null and "
                                        "BEDARF is not null and VORLAUFTAGE = 0 and DISPONIERT = 'N'")
                             .arg(mat)),
                  1);
        EXPECT_EQ(knotenText(wurzel, QStringLiteral("TERMIN")).left(10), QStringLiteral("2027-03-15"));
    }
}

TEST_F(Teilebaum, ArticleWithoutPartsGivesTheRootAloneAndAMissingArticleNothing)
{
    artikel(QStringLiteral("EINZEL"), QStringLiteral("K"));
    const int aufposNr = position(1, 1, QStringLiteral("EINZEL"), 3, QStringLiteral("Kundenauftrag"));
    EXPECT_FALSE(m_dispo->_Stueckfert_Vorhanden(1, 1));
    ASSERT_EQ(m_dispo->_Stueckfert_Erzeugen(1, 1, QDate(2027, 1, 4), QStringLiteral("Kundenauftrag"), 3,
                                            QStringLiteral("EINZEL")),
              0);
    EXPECT_TRUE(m_dispo->_Stueckfert_Vorhanden(1, 1));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from STUECKFERT")), 1);
    // The join through TEILEID proves that the position points at this node. The root's MENGE is
    // 1, and the ordered 3 appear in BEDARF.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from STUECKFERT s join AUFPOS p on (p.TEILEID = s.NUMMER) where "
                                    "p.NUMMER = %1 and s.OBERTEILEID = 0 and s.MENGE = 1 and s.BEDARF = 3 and "
                                    "s.TEILEART = 'K' and s.STPOS = 0 and s.FERTIGUNGSMENGE = 0")
                         .arg(aufposNr)),
              1);

    // GIBTESNICHT gets a position but no ARTIKEL row. Building it is not an error: the answer is 0
    // and the count stays at 1, the root from the first half.
    position(2, 1, QStringLiteral("GIBTESNICHT"), 3, QStringLiteral("Kundenauftrag"));
    EXPECT_EQ(m_dispo->_Stueckfert_Erzeugen(2, 1, QDate(2027, 1, 4), QStringLiteral("Kundenauftrag"), 3,
                                            QStringLiteral("GIBTESNICHT")),
              0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from STUECKFERT")), 1);
}

// MASCHINE (B) -> 2 x RAHMEN (B) -> 3 x WINKEL (E) -> material 10;
//              -> 1 x FEHLT (not in ARTIKEL) -> nothing
class TeilebaumEbenen : public Teilebaum {
protected:
    void SetUp() override
    {
        Teilebaum::SetUp();
        material(10);
        artikel(QStringLiteral("MASCHINE"), QStringLiteral("B"));
        artikel(QStringLiteral("RAHMEN"), QStringLiteral("B"));
        // WINKEL takes material 10 at 8 parts per format, the divisor behind the 30 / 8 checked
        // later.
        artikel(QStringLiteral("WINKEL"), QStringLiteral("E"), QStringLiteral("J"), 10, 8);
        stueckliste(QStringLiteral("MASCHINE"), 10, QStringLiteral("RAHMEN"), 2, 3);
        // No ARTIKEL row exists for FEHLT, so this line of the bill gives no node and the full
        // tree has four: MASCHINE, RAHMEN, WINKEL and 10.
        stueckliste(QStringLiteral("MASCHINE"), 20, QStringLiteral("FEHLT"), 1);
        stueckliste(QStringLiteral("RAHMEN"), 10, QStringLiteral("WINKEL"), 3);
    }
};

TEST_F(TeilebaumEbenen, StockOrdersOfPartsSetsStopAfterTheFirstLevel)
{
    struct Fall {
        const char* typ;
        int knoten;
    };
    int auftrag = 0;
    // The first two types get the full tree of four nodes. The other two keep the root and its
    // direct part RAHMEN, hence 2; WINKEL and the material are left out.
    for (const Fall f : {Fall{"Lagerauftrag", 4}, Fall{"Kundenauftrag", 4}, Fall{"Lagerauftrag Teilesatz", 2},
                         Fall{"Lagerauftrag Tank", 2}}) {
        SCOPED_TRACE(f.typ);
        const QString typ = QLatin1String(f.typ);
        position(++auftrag, 1, QStringLiteral("MASCHINE"), 5, typ);
        ASSERT_EQ(m_dispo->_Stueckfert_Erzeugen(auftrag, 1, QDate(2027, 2, 1), typ, 5, QStringLiteral("MASCHINE")), 0);
        EXPECT_EQ(anzahl(QStringLiteral("select count(*) from AUFTR_POS_STUECKLI_TEILEMENGEN(%1, 1, 1)").arg(auftrag)),
                  f.knoten);
    }
    // quantities multiply down the tree without rounding
    const int winkel = knoten(1, 1, QStringLiteral("WINKEL"));
    // An order of 5 with 2 RAHMEN per MASCHINE and 3 WINKEL per RAHMEN makes 30; the material then
    // needs 30 / 8 = 3.75, which would read 4 if it were rounded.
    EXPECT_DOUBLE_EQ(knotenWert(winkel, QStringLiteral("BEDARF")), 5 * 2 * 3);
    EXPECT_DOUBLE_EQ(knotenWert(knoten(1, 1, QStringLiteral("10")), QStringLiteral("BEDARF")), 30.0 / 8);
    const int rahmen = knoten(1, 1, QStringLiteral("RAHMEN"));
    EXPECT_EQ(knotenWert(rahmen, QStringLiteral("VORLAUFTAGE")), 3);
    EXPECT_EQ(knotenWert(rahmen, QStringLiteral("STPOS")), 10);
    EXPECT_EQ(scalar(QStringLiteral("select OBERTEILEID from STUECKFERT where NUMMER = %1").arg(winkel)).toInt(), rahmen);
    // only the root carries the order
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from STUECKFERT where AUFTRAGNR is not null")), 4);
}

TEST_F(TeilebaumEbenen, ABillOfMaterialsContainingItselfIsRefusedBeforeAnythingIsWritten)
{
    // Closes the circle MASCHINE, RAHMEN, WINKEL, MASCHINE; no part contains itself directly, so
    // the check has to look beyond the direct parts.
    stueckliste(QStringLiteral("WINKEL"), 10, QStringLiteral("MASCHINE"), 1);
    const int aufposNr = position(1, 1, QStringLiteral("MASCHINE"), 1, QStringLiteral("Kundenauftrag"));
    EXPECT_EQ(m_dispo->_Stueckfert_Erzeugen(1, 1, QDate(2027, 2, 1), QStringLiteral("Kundenauftrag"), 1,
                                            QStringLiteral("MASCHINE")),
              -1);
    const QStringList gesagt = mitteilungen();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from STUECKFERT")), 0);
    // toInt gives 0 for an empty TEILEID as well, so either way the position points at no tree.
    EXPECT_EQ(scalar(QStringLiteral("select TEILEID from AUFPOS where NUMMER = %1").arg(aufposNr)).toInt(), 0);
    // first() below needs a non-empty list, hence an assertion instead of an expectation.
    ASSERT_EQ(gesagt.size(), 1);
    EXPECT_TRUE(gesagt.first().contains(QStringLiteral("MASCHINE in sich selbst")));
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(Teilebaum, ATooDeepBillOfMaterialsIsRefused)
{
    // The chain runs from T0 to T(Max_Stuecklistentiefe + 1) with no article twice, so the refusal
    // comes from the depth and not from a circle. With a limit of 3, say, it would be T0 to T4,
    // five articles.
    for (int i = 0; i <= T_dataDisposition::Max_Stuecklistentiefe + 1; ++i) {
        artikel(QStringLiteral("T%1").arg(i), QStringLiteral("B"));
        if (i > 0)
            stueckliste(QStringLiteral("T%1").arg(i - 1), 10, QStringLiteral("T%1").arg(i), 1);
    }
    position(1, 1, QStringLiteral("T0"), 1, QStringLiteral("Kundenauftrag"));
    EXPECT_EQ(m_dispo->_Stueckfert_Erzeugen(1, 1, QDate(2027, 2, 1), QStringLiteral("Kundenauftrag"), 1,
                                            QStringLiteral("T0")),
              -1);
    const QStringList gesagt = mitteilungen();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from STUECKFERT")), 0);
    EXPECT_EQ(gesagt.size(), 1);
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(Teilebaum, NodeUpdateChangesOnlyTheGivenColumns)
{
    artikel(QStringLiteral("A"), QStringLiteral("E"));
    position(1, 1, QStringLiteral("A"), 4, QStringLiteral("Kundenauftrag"));
    m_dispo->_Stueckfert_Erzeugen(1, 1, QDate(2027, 2, 1), QStringLiteral("Kundenauftrag"), 4, QStringLiteral("A"));
    const int w = knoten(1, 1, QStringLiteral("A"));
    // Each argument has its own value for leaving a column alone: an empty string for DISPONIERT,
    // -1 for a quantity, nullopt for the date. Here just FERTIGUNGSMENGE is set to 5, while BEDARF
    // 4, the N and the date stay.
    m_dispo->_Stueckfert_Daten_Aendern(w, QString(), -1, 5, std::nullopt);
    EXPECT_EQ(scalar(QStringLiteral("select BEDARF || '|' || FERTIGUNGSMENGE || '|' || DISPONIERT || '|' || "
                                    "cast(TERMIN as date) from STUECKFERT where NUMMER = %1")
                         .arg(w))
                  .toString(),
              QStringLiteral("4.000000000000000|5.000000000000000|N|2027-02-01"));
    // 0 is written, an invalid date empties
    m_dispo->_Stueckfert_Daten_Aendern(w, QStringLiteral("J"), 0, -1, QDate());
    // In SQL a null operand makes the whole concatenation null, so the emptied date needs the
    // coalesce to 'leer' for the other three columns to remain visible.
    EXPECT_EQ(scalar(QStringLiteral("select BEDARF || '|' || FERTIGUNGSMENGE || '|' || DISPONIERT || '|' || "
                                    "coalesce(cast(TERMIN as date), 'leer') from STUECKFERT where NUMMER = %1")
                         .arg(w))
                  .toString(),
              QStringLiteral("0.000000000000000|5.000000000000000|J|leer"));
}

TEST_F(TeilebaumEbenen, TreeViewAndOwnerOfANode)
{
    position(7, 2, QStringLiteral("MASCHINE"), 1, QStringLiteral("Kundenauftrag"));
    m_dispo->_Stueckfert_Erzeugen(7, 2, QDate(2027, 2, 1), QStringLiteral("Kundenauftrag"), 1, QStringLiteral("MASCHINE"));
    // Position 0 does not ask for a position numbered 0: the tree of position 2 comes back.
    ASSERT_TRUE(m_dispo->_Aufpos_Stueckliste_Oeffnen(7, 0));
    ASSERT_EQ(m_dispo->Aufpos_Stueckliste.size(), 4);
    // depth first: the root, then its sub-tree in bill-of-materials order
    QStringList folge;
    for (const TDispoBaumZeile& z : m_dispo->Aufpos_Stueckliste)
        folge << z.TeileNr;
    EXPECT_EQ(folge.join(QLatin1Char(',')), QStringLiteral("MASCHINE,RAHMEN,WINKEL,10"));
    const int blech = knoten(7, 2, QStringLiteral("10"));
    // The material node has no AUFTRAGNR of its own; the order is held by the root three levels
    // up, and the procedure must answer with that one.
    EXPECT_EQ(scalar(QStringLiteral("select RAUFTRAGNR || '/' || RAUFTRAGPOS || '/' || RTYP from TEILEID_GET_AUFTRAG(%1)")
                         .arg(blech))
                  .toString(),
              QStringLiteral("7/2/K"));
    // a position without a tree still gives its row
    artikel(QStringLiteral("LOSE"), QStringLiteral("K"));
    // No tree is built for this position, so its row has TeileID 0.
    position(7, 3, QStringLiteral("LOSE"), 1, QStringLiteral("Kundenauftrag"));
    ASSERT_TRUE(m_dispo->_Aufpos_Stueckliste_Oeffnen(7, 3));
    ASSERT_EQ(m_dispo->Aufpos_Stueckliste.size(), 1);
    EXPECT_EQ(m_dispo->Aufpos_Stueckliste.first().TeileID, 0);
}

TEST_F(Teilebaum, MaterialDescriptionOrTheErrorAsTheAnswer)
{
    material(7);
    EXPECT_EQ(m_dispo->_Material_Bezeichnung(7).wertOder(QStringLiteral("?")), QStringLiteral("Blech"));
    // Without the procedure the query itself fails. The same call that gave Blech must now answer
    // with the error's message instead of a substitute text.
    exec(QStringLiteral("drop procedure MAT_GET_BEZEICHNUNG"));
    const TErgebnis<QString> r = m_dispo->_Material_Bezeichnung(7);
    EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(r.Meldung(), QStringLiteral("Problem beim Ermitteln der Materialbezeichnung."));
    EXPECT_TRUE(berichte().isEmpty());
}

} // namespace
