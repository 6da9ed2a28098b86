// The disposition service of one order position against a real database.
#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "core/data/aenderungen.h"
#include "core/data/testing/werterledigt.h"
#include "disposition/daten/tests/dispotest.h"
#include "disposition/dispoauftrag/dispoauftragdienst.h"
#include "core/data/datenzugriff.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/vcl/form.h"
#include "schema/testing/serverdatabase.h"

namespace mv::testing {

// Checks the disposition service of an order position by its answers and by the rows it leaves in
// the database: building the parts tree, reservations, requisitions, direct orders, operations,
// deletion and two connections opening one position at once. The fixture writes master data and
// positions with inherited helpers. Tests that work on nodes keep one order: create the position,
// load it with Position_Laden, write its tree with Baum_Erzeugen, then pick nodes from the tree.
// DispoAuftragServer repeats the concurrent case on a configured Firebird server with a set-up of
// its own, sharing the data builder and the two-thread helper.
class DispoAuftragDienstTest : public DispoTest {
protected:
    // The base prepares the database first, and the service is created on top of it. TearDown goes
    // the opposite way, so the service is gone before its database is taken down.
    void SetUp() override
    {
        DispoTest::SetUp();
        m_dienst = std::make_unique<TDispoAuftragDienst>();
    }
    void TearDown() override
    {
        m_dienst.reset();
        DispoTest::TearDown();
    }

    // BG (assembly) → 2 × UB (assembly, lead 2 days) → 3 × E1 (single part,
    // lead 1 day, material 4711 at 4 parts per format); BG → 1 × K1 (bought)
    void zweiEbenen()
    {
        material(4711);
        artikel(QStringLiteral("BG"), QStringLiteral("B"));
        artikel(QStringLiteral("UB"), QStringLiteral("B"));
        // The last figure is the parts per format. With 4 of them, one E1 needs a quarter of a
        // format, which is the material quantity of 0.25 expected in the tree.
        artikel(QStringLiteral("E1"), QStringLiteral("E"), QStringLiteral("J"), 4711, 4);
        artikel(QStringLiteral("K1"), QStringLiteral("K"));
        // The last two values are the quantity per parent and the lead time in days. They multiply
        // and add up along the path, so changing one shifts the expected figures of several tests.
        stueckliste(QStringLiteral("BG"), 10, QStringLiteral("UB"), 2, 2);
        stueckliste(QStringLiteral("BG"), 20, QStringLiteral("K1"), 1, 0);
        stueckliste(QStringLiteral("UB"), 10, QStringLiteral("E1"), 3, 1);
    }
    // Uses EXPECT because an ASSERT cannot be used in a function that returns a value; after a
    // failure the test goes on with the unfound position.
    TDispoPosition oeffnen(int nr, int pos)
    {
        TDispoPosition p = m_dienst->Position_Laden(nr, pos);
        EXPECT_TRUE(p.Gefunden);
        return p;
    }
    // Reads the tree afresh on each call, so the node shows the state stored by then. It returns
    // the first match in tree order; a part standing in several places needs its own search.
    // Without a match the test is marked as failed and an empty node with default values comes
    // back.
    TDispoKnoten knotenVon(const TDispoPosition& p, const QString& teileNr)
    {
        for (const TDispoKnoten& k : m_dienst->Baum_Lesen(p))
            if (k.TeileNr == teileNr)
                return k;
        ADD_FAILURE() << "kein Knoten " << teileNr.toStdString();
        return {};
    }
    // Drops the time of day, so that dates can be compared whatever time the column holds.
    QDate datum(const QString& sql) { return scalar(sql).toDateTime().date(); }

    std::unique_ptr<TDispoAuftragDienst> m_dienst;
};

TEST_F(DispoAuftragDienstTest, HandOverAcceptsWholeNumbersOnly)
{
    // Both start at 9 so that the zeros after the refused call show a real reset and not values
    // left untouched.
    int nr = 9, pos = 9;
    // Blanks around the number are accepted.
    EXPECT_TRUE(TDispoAuftragDienst::Uebergabe_Lesen(QStringLiteral(" 701 "), QStringLiteral("2"), nr, pos));
    EXPECT_EQ(nr, 701);
    EXPECT_EQ(pos, 2);
    // the order number of a hand-over is never pasted into a statement
    EXPECT_FALSE(TDispoAuftragDienst::Uebergabe_Lesen(QStringLiteral("1' or '1'='1"), QStringLiteral("2"), nr, pos));
    EXPECT_EQ(nr, 0);
    EXPECT_EQ(pos, 0);
    // An unknown position is reported through the flag, without an exception.
    EXPECT_FALSE(m_dienst->Position_Laden(1, 1).Gefunden);
}

TEST_F(DispoAuftragDienstTest, BuildsTheTreeOfATwoLevelBillOfMaterialsOnceAndLinksThePosition)
{
    zweiEbenen();
    const int aufposNr = position(700, 1, QStringLiteral("BG"), 4, QStringLiteral("Kundenauftrag"));
    TDispoPosition p = oeffnen(700, 1);
    bool neu = false;
    // wertOder(-1) turns a failed result into -1, so the one check for a number above 0 covers
    // failure and an empty answer alike.
    const int wurzel = m_dienst->Baum_Erzeugen(p, &neu).wertOder(-1);
    ASSERT_GT(wurzel, 0);
    EXPECT_TRUE(neu);
    // The position row points to its root; this link is how the tree is found again when the
    // position is reopened.
    EXPECT_EQ(scalar(QStringLiteral("select TEILEID from AUFPOS where NUMMER = %1").arg(aufposNr)).toInt(), wurzel);

    const auto baum = m_dienst->Baum_Lesen(p);
    ASSERT_EQ(baum.size(), 5);  // BG, UB, E1, 4711, K1
    EXPECT_EQ(baum.at(0).Nummer, wurzel);
    // The root stands for one piece, and its demand carries the ordered quantity of 4. The demands
    // below are multiplied from there.
    EXPECT_EQ(baum.at(0).Menge, 1);
    EXPECT_EQ(baum.at(0).Bedarf, 4);
    EXPECT_EQ(baum.at(0).Termin, kTermin);
    struct Fall {
        const char* teil;
        const char* ober;
        const char* art;
        double menge, bedarf;
        int tageVorher;
    };
    // Each row gives the part, its parent, its kind, the quantity per parent, the total demand and
    // the days before the position's date. The days add up along the path: E1 has its own one day
    // plus the two of UB, hence 3.
    const Fall faelle[] = {
        {"UB", "BG", "B", 2, 8, 2},      // 2 × 4, date − 2 calendar days
        {"E1", "UB", "E", 3, 24, 3},     // 3 × 8, one more day
        {"4711", "E1", "M", 0.25, 6, 3}, // material: 1/4 per part, 24/4, the part's date
        {"K1", "BG", "K", 1, 4, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.teil);
        const TDispoKnoten k = knotenVon(p, QLatin1String(f.teil));
        // Comparing the parent's number proves the nesting; the order of the list alone would not.
        EXPECT_EQ(k.OberteileID, knotenVon(p, QLatin1String(f.ober)).Nummer);
        EXPECT_EQ(k.TeileArt, QLatin1String(f.art));
        EXPECT_DOUBLE_EQ(k.Menge, f.menge);
        EXPECT_DOUBLE_EQ(k.Bedarf, f.bedarf);
        EXPECT_EQ(k.Termin, kTermin.addDays(-f.tageVorher));
        EXPECT_EQ(k.Disponiert, QStringLiteral("N"));
    }
    // the order and position stand on the root only
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from STUECKFERT where AUFTRAGNR = 700")), 1);

    // reopening builds nothing
    const int vorher = anzahl(QStringLiteral("select count(*) from STUECKFERT"));
    // neu still holds true from the first call, so the false below shows that the service sets it
    // on this path as well.
    EXPECT_EQ(m_dienst->Baum_Erzeugen(p, &neu).wertOder(-1), wurzel);
    EXPECT_FALSE(neu);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from STUECKFERT")), vorher);
}

TEST_F(DispoAuftragDienstTest, StockOrderCoverAndPartsSetOrdersBuildLessOfTheTree)
{
    zweiEbenen();
    // covered by a separate stock order: the root and its material only
    position(710, 1, QStringLiteral("E1"), 2, QStringLiteral("Kundenauftrag"));
    exec(QStringLiteral("update AUFPOS set DECKUNG_DURCH_LAGERAUFTRAG = 'J' where AUFTRAGNR = 710"));
    // Gives E1 a sub-part that a normal build would add as a third node. The expected size of 2
    // therefore shows that it was left out on purpose, while the material stayed.
    stueckliste(QStringLiteral("E1"), 10, QStringLiteral("K1"), 1);
    TDispoPosition gedeckt = oeffnen(710, 1);
    ASSERT_GT(m_dienst->Baum_Erzeugen(gedeckt).wertOder(-1), 0);
    auto baum = m_dienst->Baum_Lesen(gedeckt);
    ASSERT_EQ(baum.size(), 2);
    EXPECT_EQ(baum.at(1).TeileArt, QStringLiteral("M"));

    // a parts-set order: the first level below the root only
    position(711, 1, QStringLiteral("BG"), 1, QStringLiteral("Lagerauftrag Teilesatz"));
    TDispoPosition satz = oeffnen(711, 1);
    ASSERT_GT(m_dienst->Baum_Erzeugen(satz).wertOder(-1), 0);
    baum = m_dienst->Baum_Lesen(satz);
    QStringList teile;
    for (const auto& k : baum)
        teile << k.TeileNr;
    // The list is compared in reading order, which follows the bill of materials: UB at 10 before
    // K1 at 20. E1 below UB is missing because it belongs to the second level.
    EXPECT_EQ(teile, QStringList({QStringLiteral("BG"), QStringLiteral("UB"), QStringLiteral("K1")}));
}

TEST_F(DispoAuftragDienstTest, ABillOfMaterialsContainingItselfWritesNothing)
{
    artikel(QStringLiteral("X"), QStringLiteral("B"));
    artikel(QStringLiteral("Y"), QStringLiteral("B"));
    stueckliste(QStringLiteral("X"), 10, QStringLiteral("Y"), 1);
    // Closes the circle X, Y, X. Following the bill without noticing this would have no end.
    stueckliste(QStringLiteral("Y"), 10, QStringLiteral("X"), 1);
    const int aufposNr = position(720, 1, QStringLiteral("X"), 1, QStringLiteral("Kundenauftrag"));
    TDispoPosition p = oeffnen(720, 1);
    const TErgebnis<int> baum = m_dienst->Baum_Erzeugen(p);
    // The circle is an expected refusal, so it comes back as an error result with its text and is
    // not thrown.
    EXPECT_EQ(baum.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(baum.Meldung(), QStringLiteral("Die Stückliste von Artikel X enthält den Artikel X in sich selbst. Der "
                                             "Teilebaum wurde nicht erzeugt."));
    // Neither nodes nor the link in the position may remain, although the circle shows up only
    // below the root.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from STUECKFERT")), 0);
    EXPECT_EQ(scalar(QStringLiteral("select TEILEID from AUFPOS where NUMMER = %1").arg(aufposNr)).toInt(), 0);

    // added below another tree's node: answered the same way, nothing added
    artikel(QStringLiteral("K1"), QStringLiteral("K"));
    position(721, 1, QStringLiteral("K1"), 1, QStringLiteral("Kundenauftrag"));
    TDispoPosition andere = oeffnen(721, 1);
    const int wurzel = m_dienst->Baum_Erzeugen(andere).wertOder(-1);
    ASSERT_GT(wurzel, 0);
    // The same circle is reached by another way: the tree of K1 is fine in itself, and X brings
    // the circle in. The message lacks the sentence about the tree, since that one exists and
    // stays at its single node.
    const TErgebnis<int> teil = m_dienst->Teil_Hinzufuegen(wurzel, QStringLiteral("X"), QStringLiteral("A"));
    EXPECT_EQ(teil.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(teil.Meldung(), QStringLiteral("Die Stückliste von Artikel X enthält den Artikel X in sich selbst."));
    EXPECT_EQ(m_dienst->Baum_Lesen(andere).size(), 1);
    // The refusals were answered to the caller and must leave no report behind.
    EXPECT_TRUE(berichte().isEmpty());
}

// Runs the scheduling from the due date towards the front. One working day back from Monday the
// 15th is Friday the 12th, and two back from there is Wednesday the 10th, matching the 1 and 2
// given to cost centres 200 and 100. Counting calendar days would land on the 14th and the 12th.
TEST_F(DispoAuftragDienstTest, OperationsAreScheduledBackwardsInWorkingDaysWhileBuilding)
{
    kostenstelle(100, 2);
    kostenstelle(200, 1);
    artikel(QStringLiteral("BG"), QStringLiteral("B"));
    artikel(QStringLiteral("K1"), QStringLiteral("K"));
    stueckliste(QStringLiteral("BG"), 10, QStringLiteral("K1"), 1, 1);
    arbeitsgang(QStringLiteral("BG"), 10, 100, 5, 2);
    arbeitsgang(QStringLiteral("BG"), 20, 200, 5, 2);
    position(730, 1, QStringLiteral("BG"), 3, QStringLiteral("Kundenauftrag"));  // due Monday 15 March 2027
    TDispoPosition p = oeffnen(730, 1);
    const int wurzel = m_dienst->Baum_Erzeugen(p).wertOder(-1);
    ASSERT_GT(wurzel, 0);
    // the second operation ends the Friday before, the first the Wednesday
    EXPECT_EQ(datum(QStringLiteral("select TERMIN from KOSTRES where TEILEID = %1 and AGPOS = 20").arg(wurzel)),
              QDate(2027, 3, 12));
    EXPECT_EQ(datum(QStringLiteral("select TERMIN from KOSTRES where TEILEID = %1 and AGPOS = 10").arg(wurzel)),
              QDate(2027, 3, 10));
    // Two per piece for 3 pieces makes 6, so the quantity of the position goes into the time.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select FZEIT from KOSTRES where TEILEID = %1 and AGPOS = 10").arg(wurzel))
                         .toDouble(),
                     6);
    // the sub-part is needed one calendar day before the first operation ends
    EXPECT_EQ(knotenVon(p, QStringLiteral("K1")).Termin, QDate(2027, 3, 9));

    // the routine itself returns the end of the first operation; no plan or no quantity: the date
    EXPECT_EQ(m_dienst->Arbeitsgaenge_Erzeugen(QStringLiteral("BG"), 999, 1, kTermin), QDate(2027, 3, 10));
    // Without operations there is nothing to count back, and the date passed in is returned
    // unchanged.
    EXPECT_EQ(m_dienst->Arbeitsgaenge_Erzeugen(QStringLiteral("K1"), 998, 1, kTermin), kTermin);
    EXPECT_EQ(m_dienst->Arbeitsgaenge_Erzeugen(QStringLiteral("BG"), 997, 0, kTermin), kTermin);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KOSTRES where TEILEID in (997, 998)")), 0);
}

TEST_F(DispoAuftragDienstTest, APartUsedOnSeveralLevelsGetsItsWholeSubtreeAndPlanEachTime)
{
    // BG → UB, E1, K1; UB → E1, K2: E1 (with material and one operation)
    // stands on the first and on the second level, beside a part new there
    zweiEbenen();
    kostenstelle(100, 0);
    arbeitsgang(QStringLiteral("E1"), 10, 100, 5, 2);
    artikel(QStringLiteral("K2"), QStringLiteral("K"));
    // Position 15 puts this E1 between UB at 10 and K1 at 20, which fixes where it stands in the
    // list of eight nodes.
    stueckliste(QStringLiteral("BG"), 15, QStringLiteral("E1"), 5, 0);
    stueckliste(QStringLiteral("UB"), 20, QStringLiteral("K2"), 1, 0);
    position(705, 1, QStringLiteral("BG"), 2, QStringLiteral("Kundenauftrag"));
    TDispoPosition p = oeffnen(705, 1);
    ASSERT_GT(m_dienst->Baum_Erzeugen(p).wertOder(-1), 0);
    const auto baum = m_dienst->Baum_Lesen(p);
    ASSERT_EQ(baum.size(), 8);  // BG, UB, E1, 4711, K2, E1, 4711, K1
    // The numbers are collected from the whole tree because knotenVon would return only the first
    // E1.
    QList<int> e1;
    for (const TDispoKnoten& k : baum) {
        if (k.TeileNr == QLatin1String("E1"))
            e1 << k.Nummer;
    }
    ASSERT_EQ(e1.size(), 2);
    // Both nodes must have a material and an operation of their own. Treating E1 as finished after
    // its first appearance would leave the second one bare.
    for (int nr : e1) {
        SCOPED_TRACE(nr);
        EXPECT_EQ(anzahl(QStringLiteral("select count(*) from STUECKFERT where OBERTEILEID = %1 and TEILEART = 'M'")
                             .arg(nr)),
                  1);
        EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KOSTRES where TEILEID = %1").arg(nr)), 1);
    }
    // E1 below BG: 5 × 2; below UB: 3 × (2 × 2)
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select sum(BEDARF) from STUECKFERT where TEILENR = 'E1'")).toDouble(), 22);
}

TEST_F(DispoAuftragDienstTest, OperationsByHandAreNumberedInTensAndTheirDatesShift)
{
    // Node 50 is in no tree; an operation needs nothing but the number. The first one gets
    // position 10, and the next takes the highest plus ten.
    EXPECT_EQ(scalar(QStringLiteral("select AGPOS from KOSTRES where NUMMER = %1").arg(m_dienst->Arbeitsgang_Neu(50)))
                  .toInt(),
              10);
    EXPECT_EQ(scalar(QStringLiteral("select AGPOS from KOSTRES where NUMMER = %1").arg(m_dienst->Arbeitsgang_Neu(50)))
                  .toInt(),
              20);
    // five rows starting on the 10th, shifting from the second
    QList<int> nummern;
    for (int i = 0; i < 3; ++i)
        nummern << m_dienst->Arbeitsgang_Neu(50);
    // Gives all five the same start, so the distances found afterwards come from the shift alone.
    exec(QStringLiteral("update KOSTRES set STARTTERMIN = '2027-03-10' where TEILEID = 50"));
    const int zweite = scalar(QStringLiteral("select NUMMER from KOSTRES where TEILEID = 50 and AGPOS = 20")).toInt();
    // The result is the number of operations moved: 30, 40 and 50, but not the chosen one at 20.
    EXPECT_EQ(m_dienst->Termine_Verschieben(50, zweite, 1, true), 3);
    // The shift grows with the distance from the chosen operation. Position 30 gives 10 + (30 -
    // 20) / 10, the 11th; 40 gives the 12th and 50 the 13th.
    for (int agPos : {30, 40, 50})
        EXPECT_EQ(datum(QStringLiteral("select STARTTERMIN from KOSTRES where TEILEID = 50 and AGPOS = %1").arg(agPos)),
                  QDate(2027, 3, 10 + (agPos - 20) / 10));
    // The chosen operation is the fixed point and keeps its date.
    EXPECT_EQ(datum(QStringLiteral("select STARTTERMIN from KOSTRES where TEILEID = 50 and AGPOS = 20")),
              QDate(2027, 3, 10));
    // an empty date moves nothing
    EXPECT_EQ(m_dienst->Termine_Verschieben(50, zweite, 1, false), 3);  // end dates: today set by hand
    // Taking the end date from the chosen operation alone is enough to stop the shift, although
    // the ones after it still have theirs.
    exec(QStringLiteral("update KOSTRES set TERMIN = null where NUMMER = %1").arg(zweite));
    EXPECT_EQ(m_dienst->Termine_Verschieben(50, zweite, -1, false), 0);

    EXPECT_TRUE(m_dienst->Arbeitsgang_Loeschen(zweite));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KOSTRES where TEILEID = 50")), 4);
}

// The returned value says whether a time record should be asked for, not whether the write
// succeeded. Hence false for the first operation, whose state is nevertheless stored as J.
TEST_F(DispoAuftragDienstTest, SettingTheLastOperationDoneAsksForATimeRecord)
{
    const int erste = m_dienst->Arbeitsgang_Neu(60);
    const int letzte = m_dienst->Arbeitsgang_Neu(60);
    exec(QStringLiteral("update KOSTRES set KOSTST = 100 where NUMMER = %1").arg(erste));
    exec(QStringLiteral("update KOSTRES set KOSTST = 200 where NUMMER = %1").arg(letzte));
    const auto erledigt = [&](int nr) {
        return scalar(QStringLiteral("select ERLEDIGT from KOSTRES where NUMMER = %1").arg(nr)).toString().trimmed();
    };
    EXPECT_FALSE(m_dienst->Arbeitsgang_Erledigt_Setzen(erste, true));
    EXPECT_EQ(erledigt(erste), QStringLiteral("J"));
    EXPECT_TRUE(m_dienst->Arbeitsgang_Erledigt_Setzen(letzte, true));
    EXPECT_EQ(erledigt(letzte), QStringLiteral("J"));  // the value is kept
    // Taking the mark back asks for nothing, even on the last operation.
    EXPECT_FALSE(m_dienst->Arbeitsgang_Erledigt_Setzen(letzte, false));
    EXPECT_EQ(erledigt(letzte), QStringLiteral("N"));
}

TEST_F(DispoAuftragDienstTest, TheStatusLineOfTheCall)
{
    // A fixed moment with a one-digit day, month, hour and minute shows the padding in the text:
    // 01.03.2027 08:05.
    const QDateTime zeit(QDate(2027, 3, 1), QTime(8, 5));
    struct Fall {
        const char* zustand;
        int wurzel;
        bool gezeigt;
        const char* text;
        QColor farbe;
    };
    // A root of -1 and one of 0 both count as no tree. With a tree the state decides between begun
    // and done, and an empty state shows no line at all.
    const Fall faelle[] = {
        {"N", -1, true, "Nicht disponiert.", QColor(255, 74, 74)},
        {"N", 0, true, "Nicht disponiert.", QColor(255, 74, 74)},
        {"N", 12, true, "Disposition begonnen.", QColor(Qt::yellow)},
        {"J", 12, true, "Disponiert.", QColor(Qt::green)},
        {"", 12, false, "", QColor()},
    };
    for (const Fall& f : faelle) {
        QString text;
        QColor farbe;
        EXPECT_EQ(TDispoAuftragDienst::Status_Aufruf(QLatin1String(f.zustand), f.wurzel, zeit, text, farbe), f.gezeigt);
        // For a line that is not shown, text and colour carry no promise and are not compared.
        if (!f.gezeigt)
            continue;
        EXPECT_EQ(text, QStringLiteral("Status Disposition zum Aufrufzeitpunkt (01.03.2027 08:05 Uhr): ")
                            + QLatin1String(f.text));
        EXPECT_EQ(farbe, f.farbe);
    }
}

// Follows the state up two branches below BG: 4711, E1 and UB on one side, K1 on the other. A
// parent becomes J once all its children are J, and the position follows the root.
TEST_F(DispoAuftragDienstTest, DisposingTheLastOpenChildCarriesTheStateUpToThePosition)
{
    zweiEbenen();
    const int aufposNr = position(740, 1, QStringLiteral("BG"), 1, QStringLiteral("Kundenauftrag"));
    TDispoPosition p = oeffnen(740, 1);
    const int wurzel = m_dienst->Baum_Erzeugen(p).wertOder(-1);
    const int ub = knotenVon(p, QStringLiteral("UB")).Nummer;
    const int e1 = knotenVon(p, QStringLiteral("E1")).Nummer;
    const int mat = knotenVon(p, QStringLiteral("4711")).Nummer;
    const int k1 = knotenVon(p, QStringLiteral("K1")).Nummer;
    const auto disp = [&](int nr) { return knotenText(nr, QStringLiteral("DISPONIERT")); };
    const auto aufpos = [&] {
        return scalar(QStringLiteral("select DISPONIERT from AUFPOS where NUMMER = %1").arg(aufposNr)).toString();
    };

    // One save of the material is enough for three nodes, as E1 and UB each have a single child.
    m_dienst->Knoten_Speichern(mat, QStringLiteral("J"), 1, 0, kTermin);
    EXPECT_EQ(disp(e1), QStringLiteral("J"));  // its only child
    EXPECT_EQ(disp(ub), QStringLiteral("J"));
    EXPECT_EQ(disp(wurzel), QStringLiteral("N"));  // K1 still open
    EXPECT_EQ(m_dienst->Disponiert_Auf(wurzel), QStringLiteral("N"));
    // The call returns the state of the node after saving, while the root and the position change
    // along with it.
    EXPECT_EQ(m_dienst->Knoten_Speichern(k1, QStringLiteral("J"), 1, 0, kTermin), QStringLiteral("J"));
    EXPECT_EQ(disp(wurzel), QStringLiteral("J"));
    EXPECT_EQ(aufpos(), QStringLiteral("J"));
    EXPECT_EQ(m_dienst->Disponiert_Auf(wurzel), QStringLiteral("J"));

    // a node set back resets every ancestor and the position
    m_dienst->Knoten_Speichern(mat, QStringLiteral("N"), 1, 0, kTermin);
    for (int nr : {e1, ub, wurzel})
        EXPECT_EQ(disp(nr), QStringLiteral("N"));
    EXPECT_EQ(disp(k1), QStringLiteral("J"));
    EXPECT_EQ(aufpos(), QStringLiteral("N"));

    // the write-back touches what differs only, and the planning flag
    p = oeffnen(740, 1);
    m_dienst->Unterteile_Setzen(wurzel, true);
    m_dienst->Knoten_Speichern(wurzel, QStringLiteral("J"), 1, 0, kTermin);
    EXPECT_EQ(m_dienst->Dispostatus_Schreiben(p, wurzel, QStringLiteral("aktualis.")), QStringLiteral("J"));
    EXPECT_EQ(scalar(QStringLiteral("select PLANFAUSERKZ from AUFPOS where NUMMER = %1").arg(aufposNr)).toString(),
              QStringLiteral("aktualis."));
    EXPECT_EQ(p.Disponiert, QStringLiteral("J"));
}

// Separates two figures: the reservation holds the needed 4, while the returned rest is what still
// has to be procured and is raised to the lot size of 10.
TEST_F(DispoAuftragDienstTest, AReservationWritesLagerresAndLeavesTheRestAtLeastTheLotSize)
{
    artikel(QStringLiteral("K1"), QStringLiteral("K"));
    exec(QStringLiteral("update ARTIKEL set LOSGROESSE = 10 where ARTIKELNR = 'K1'"));
    position(750, 1, QStringLiteral("K1"), 4, QStringLiteral("Kundenauftrag"));
    TDispoPosition p = oeffnen(750, 1);
    ASSERT_TRUE(mv::testing::erledigt(m_dienst->Baum_Erzeugen(p)));
    const TDispoKnoten k = knotenVon(p, QStringLiteral("K1"));
    // nothing in stock: 4 missing, raised to the lot size
    EXPECT_DOUBLE_EQ(m_dienst->Reservieren(p, k, 4).wertOder(-1), 10);
    // The row carries order number and position, so that the reservations of a position can be
    // found without its tree. TEILEART is A here although the node itself is of kind K.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LAGERRES where TEILEID = %1 and OBERAUFART = 'K' and "
                                    "OBERAUFNR = 750 and OBERAUFPOS = 1 and RESERVIERUNGSMENGE = 4 and TEILEART = 'A'")
                         .arg(k.Nummer)),
              1);
    EXPECT_TRUE(m_dienst->Reservierung_Vorhanden(k.Nummer));

    // deleting it leaves the node not disposed and without reservation
    EXPECT_TRUE(m_dienst->Reservierung_Loeschen(k.Nummer));
    EXPECT_FALSE(m_dienst->Reservierung_Vorhanden(k.Nummer));
    EXPECT_EQ(knotenText(k.Nummer, QStringLiteral("DISPONIERT")), QStringLiteral("N"));
}

// A reservation that cannot be deleted, whose figures cannot be read, or
// that cannot be written, is answered with the reason and changes nothing.
TEST_F(DispoAuftragDienstTest, AReservationThatFailsIsAnsweredAndChangesNothing)
{
    artikel(QStringLiteral("K1"), QStringLiteral("K"));
    position(760, 1, QStringLiteral("K1"), 4, QStringLiteral("Kundenauftrag"));
    TDispoPosition p = oeffnen(760, 1);
    ASSERT_TRUE(mv::testing::erledigt(m_dienst->Baum_Erzeugen(p)));
    const TDispoKnoten k = knotenVon(p, QStringLiteral("K1"));
    // a reservation that cannot be deleted stays
    ASSERT_TRUE(m_dienst->Reservieren(p, k, 4).ok());
    // The trigger makes the database itself refuse the deletion, so the failure takes the same way
    // as a real one.
    exec(QStringLiteral("create trigger TEST_LAGERRES_BLEIBT for LAGERRES before delete as begin exception "
                        "E_TEILEBAUM; end"));
    const TErgebnis<> weg = m_dienst->Reservierung_Loeschen(k.Nummer);
    EXPECT_EQ(weg.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(weg.Meldung(), QStringLiteral("Die Reservierung konnte nicht gelöscht werden."));
    // The refused deletion must not have removed the row or part of the work.
    EXPECT_TRUE(m_dienst->Reservierung_Vorhanden(k.Nummer));
    // The trigger has to go first, as the cases below start from a node without a reservation and
    // need this deletion to succeed.
    exec(QStringLiteral("drop trigger TEST_LAGERRES_BLEIBT"));
    ASSERT_TRUE(m_dienst->Reservierung_Loeschen(k.Nummer).ok());

    // The replaced procedures keep their parameters and results and raise an exception in the
    // body. The call stays valid, and it is the reading of the figure that fails.
    struct Fall {
        const char* name;
        const char* stoerung;
        const char* meldung;
    } faelle[] = {  // each disturbance stays for the next case
        {"writing",
         "create trigger TEST_LAGERRES_SPERRE for LAGERRES before insert as begin exception E_TEILEBAUM; end",
         "Die Reservierung konnte nicht gespeichert werden."},
        {"figures", "alter procedure ANFORD_SUMME_TERMIN (ARTIKELNR VARCHAR(40), TEILEART VARCHAR(1), ERLKZ "
                    "VARCHAR(1), DTERMIN TIMESTAMP) returns (ANZAHL DOUBLE PRECISION) as begin exception "
                    "E_TEILEBAUM; end",
         "Problem beim Ermitteln der Anforderungsmenge"},
        // the stock figures, each read before the one broken in the case
        // above: never taken as 0
        {"ordered", "alter procedure LAG_BESTELLB (KZ VARCHAR(1), ARTIKELNR VARCHAR(40)) returns (ANZAHL DOUBLE "
                    "PRECISION) as begin exception E_TEILEBAUM; end",
         "Problem beim Ermitteln von Bestellbestand für Artikel/Teil: K1"},
        {"reserved", "alter procedure LAG_RESERVB (TEILEART CHAR(1), TEILENR VARCHAR(40)) returns (ANZAHL DOUBLE "
                     "PRECISION) as begin exception E_TEILEBAUM; end",
         "Problem beim Ermitteln von reservierten Bestand für Artikel/Teil: K1"},
        {"reserved up to the date", "alter procedure LAG_RESERVB_TERMIN (KZ CHAR(1), TEIL_MAT_NR VARCHAR(40), "
                                    "ITERMIN TIMESTAMP) returns (O_MENGE DOUBLE PRECISION) as begin exception "
                                    "E_TEILEBAUM; end",
         "Fehler beim Ermitteln des Reservierbestandes für Artikel K1"},
        {"stock", "alter procedure LAG_LAGERORTE_SUMME_BESTAND (TEILENR VARCHAR(40), TEILEART CHAR(1)) returns "
                  "(ODSUMME_BESTAND DOUBLE PRECISION) as begin exception E_TEILEBAUM; end",
         "Problem beim Ermitteln des Lagergesamtbestandes."},
    };
    // The table runs against the order in which Reservieren works: writing comes last, the stock
    // is read first. A later case therefore stops before it reaches the disturbances left by
    // earlier ones, and sorting the rows differently would bring up the wrong message.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        exec(QString::fromUtf8(f.stoerung));
        const TErgebnis<double> r = m_dienst->Reservieren(p, k, 4);
        EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
        // Only the beginning is compared, because further text may follow the reason.
        EXPECT_TRUE(r.Meldung().startsWith(QString::fromUtf8(f.meldung))) << r.Meldung().toStdString();
        // Checked after each case: no half-finished reservation may remain, whichever step failed.
        EXPECT_FALSE(m_dienst->Reservierung_Vorhanden(k.Nummer));
    }
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(DispoAuftragDienstTest, AllReservationsOfThePositionGoAndItsTreeIsNoLongerDisposed)
{
    zweiEbenen();
    const int aufposNr = position(760, 1, QStringLiteral("BG"), 2, QStringLiteral("Kundenauftrag"));
    // A second position of the same order, with a reservation of its own, shows that the deletion
    // looks at the position too and not at the order number alone.
    position(760, 2, QStringLiteral("K1"), 1, QStringLiteral("Kundenauftrag"));
    TDispoPosition p = oeffnen(760, 1);
    const int wurzel = m_dienst->Baum_Erzeugen(p).wertOder(-1);
    TDispoPosition andere = oeffnen(760, 2);
    ASSERT_TRUE(mv::testing::erledigt(m_dienst->Baum_Erzeugen(andere)));
    ASSERT_TRUE(mv::testing::erledigt(m_dienst->Reservieren(p, knotenVon(p, QStringLiteral("K1")), 2)));
    ASSERT_TRUE(mv::testing::erledigt(m_dienst->Reservieren(p, knotenVon(p, QStringLiteral("E1")), 12)));
    ASSERT_TRUE(mv::testing::erledigt(m_dienst->Reservieren(andere, knotenVon(andere, QStringLiteral("K1")), 1)));
    // Sets all nodes and positions to J by hand, so that an N found later can only come from the
    // call under test.
    exec(QStringLiteral("update STUECKFERT set DISPONIERT = 'J'"));
    exec(QStringLiteral("update AUFPOS set DISPONIERT = 'J'"));

    // The count is that of the deleted reservations, here those of K1 and E1.
    EXPECT_EQ(m_dienst->Alle_Reservierungen_Loeschen(p), 2);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LAGERRES where OBERAUFNR = 760 and OBERAUFPOS = 1")), 0);
    EXPECT_EQ(p.Disponiert, QStringLiteral("N"));
    EXPECT_EQ(scalar(QStringLiteral("select DISPONIERT from AUFPOS where NUMMER = %1").arg(aufposNr)).toString(),
              QStringLiteral("N"));
    // All five nodes go back to N, including UB and the material, which had no reservation.
    for (const TDispoKnoten& k : m_dienst->Baum_Lesen(p))
        EXPECT_EQ(k.Disponiert, QStringLiteral("N")) << k.TeileNr.toStdString();
    EXPECT_EQ(knotenText(wurzel, QStringLiteral("DISPONIERT")), QStringLiteral("N"));
    // the other position keeps its reservation and its state
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LAGERRES where OBERAUFNR = 760 and OBERAUFPOS = 2")), 1);
    for (const TDispoKnoten& k : m_dienst->Baum_Lesen(andere))
        EXPECT_EQ(k.Disponiert, QStringLiteral("J"));
    EXPECT_EQ(scalar(QStringLiteral("select DISPONIERT from AUFPOS where NUMMER = %1").arg(andere.Nummer)).toString(),
              QStringLiteral("J"));
}

TEST_F(DispoAuftragDienstTest, SchedulingDateAndStocktakingDataOfAPart)
{
    zweiEbenen();
    position(770, 1, QStringLiteral("BG"), 1, QStringLiteral("Kundenauftrag"));
    TDispoPosition p = oeffnen(770, 1);
    EXPECT_EQ(m_dienst->Termin_Der_Position(p), kTermin);
    exec(QStringLiteral("update AUFPOS set TERMIN = null where AUFTRAGNR = 770"));
    // p was loaded while the date was still there. The invalid answer shows that the date is read
    // from the database and not taken from p.
    EXPECT_FALSE(m_dienst->Termin_Der_Position(p).isValid());

    exec(QStringLiteral("update ARTIKEL set INVENTURPREIS = 12.5, LAGERORTNR = 3 where ARTIKELNR = 'E1'"));
    exec(QStringLiteral("update MATSTAMM set INVENTURPREIS = 2, LAGERORTNR = 4, MATBEZEICH = 'Blech' where "
                        "MATERIALNR = 4711"));
    double preis = 0;
    int ort = 0;
    QString text;
    // Price and storage location come from the article for A and from the material master for M,
    // so the two records are given different values.
    ASSERT_TRUE(m_dienst->Inventurdaten(QStringLiteral("A"), QStringLiteral("E1"), preis, ort, text));
    EXPECT_DOUBLE_EQ(preis, 12.5);
    EXPECT_EQ(ort, 3);
    ASSERT_TRUE(m_dienst->Inventurdaten(QStringLiteral("M"), QStringLiteral("4711"), preis, ort, text));
    EXPECT_DOUBLE_EQ(preis, 2);
    EXPECT_EQ(ort, 4);
    EXPECT_EQ(text, QStringLiteral("Blech"));
    EXPECT_FALSE(m_dienst->Inventurdaten(QStringLiteral("A"), QStringLiteral("GIBTSNICHT"), preis, ort, text));
    // Material numbers are whole numbers; "47x" counts as not found and raises no error.
    EXPECT_FALSE(m_dienst->Inventurdaten(QStringLiteral("M"), QStringLiteral("47x"), preis, ort, text));
}

// Checks the calculation of the rest for demand already listed. Two articles are used so that the
// requisitions of one case do not count in the other.
TEST_F(DispoAuftragDienstTest, WhatIsAvailableLowersTheRestWithoutSwallowingIt)
{
    artikel(QStringLiteral("M1"), QStringLiteral("K"));
    artikel(QStringLiteral("M2"), QStringLiteral("K"));
    position(760, 1, QStringLiteral("M1"), 10, QStringLiteral("Kundenauftrag"));
    position(760, 2, QStringLiteral("M2"), 10, QStringLiteral("Kundenauftrag"));
    TDispoPosition p1 = oeffnen(760, 1);
    TDispoPosition p2 = oeffnen(760, 2);
    ASSERT_TRUE(mv::testing::erledigt(m_dienst->Baum_Erzeugen(p1)));
    ASSERT_TRUE(mv::testing::erledigt(m_dienst->Baum_Erzeugen(p2)));
    // 13 in the demand list less the 10 now reserved leaves 3 available: the rest of 10 is 7, not 0
    exec(QStringLiteral("insert into ANFORDERUNG (NUMMER, TEILENR, TEILEART, MENGE, ERLEDIGT, TERMIN) values "
                        "(9001, 'M1', 'K', 13, 'N', '2027-01-01')"));
    EXPECT_DOUBLE_EQ(m_dienst->Reservieren(p1, knotenVon(p1, QStringLiteral("M1")), 10).wertOder(-1), 7);
    // more available than needed: nothing left
    exec(QStringLiteral("insert into ANFORDERUNG (NUMMER, TEILENR, TEILEART, MENGE, ERLEDIGT, TERMIN) values "
                        "(9002, 'M2', 'K', 30, 'N', '2027-01-01')"));
    // 30 less the 10 reserved leaves 20, more than the 10 needed. The rest stops at 0 and does not
    // become -10.
    EXPECT_DOUBLE_EQ(m_dienst->Reservieren(p2, knotenVon(p2, QStringLiteral("M2")), 10).wertOder(-1), 0);
}

// In_Bedarfsliste answers with a text: empty means written, anything else is the reason for the
// refusal.
TEST_F(DispoAuftragDienstTest, RequisitionsOncePerNodeAndTheyReplaceTheOperations)
{
    kostenstelle(100, 0);
    artikel(QStringLiteral("BG"), QStringLiteral("B"));
    // The last value, 7, is the unit number that has to turn up as MEHNR in the requisition.
    artikel(QStringLiteral("E1"), QStringLiteral("E"), QStringLiteral("J"), 0, 0, 7);
    stueckliste(QStringLiteral("BG"), 10, QStringLiteral("E1"), 2);
    arbeitsgang(QStringLiteral("E1"), 10, 100);
    position(770, 1, QStringLiteral("BG"), 1, QStringLiteral("Kundenauftrag"));
    TDispoPosition p = oeffnen(770, 1);
    ASSERT_TRUE(mv::testing::erledigt(m_dienst->Baum_Erzeugen(p)));
    const TDispoKnoten e1 = knotenVon(p, QStringLiteral("E1"));
    // The operation must exist beforehand, otherwise the later count of 0 would prove nothing.
    ASSERT_EQ(anzahl(QStringLiteral("select count(*) from KOSTRES where TEILEID = %1").arg(e1.Nummer)), 1);

    // Date and quantity are checked before anything is written; the single row counted below
    // confirms that both refusals left none behind.
    EXPECT_EQ(m_dienst->In_Bedarfsliste(p, e1, 2, QDate()), QStringLiteral("Für die Anforderung fehlt der Termin."));
    EXPECT_EQ(m_dienst->In_Bedarfsliste(p, e1, 0, kTermin), QStringLiteral("Sie haben keine Menge eingetragen."));
    EXPECT_EQ(m_dienst->In_Bedarfsliste(p, e1, 2, kTermin), QString());
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ANFORDERUNG where TEILEID = %1 and TEILEART = 'A' and "
                                    "OBERAUFART = 'K' and OBERAUFNR = 770 and MENGE = 2 and MEHNR = 7 and ERLEDIGT = 'N'")
                         .arg(e1.Nummer)),
              1);
    // A part that is requested is not made in-house as well, so its operations go with the
    // requisition.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KOSTRES where TEILEID = %1").arg(e1.Nummer)), 0);
    // The refusal hangs on the node, so the same call a second time adds no row.
    EXPECT_EQ(m_dienst->In_Bedarfsliste(p, e1, 2, kTermin), QStringLiteral("Das Teil wurde bereits angefordert."));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ANFORDERUNG where TEILEID = %1").arg(e1.Nummer)), 1);
}

TEST_F(DispoAuftragDienstTest, MissingPartsGoIntoTheDemandListWhenReservedAndOpen)
{
    zweiEbenen();
    position(775, 1, QStringLiteral("BG"), 1, QStringLiteral("Kundenauftrag"));
    TDispoPosition p = oeffnen(775, 1);
    ASSERT_TRUE(mv::testing::erledigt(m_dienst->Baum_Erzeugen(p)));
    const TDispoKnoten k1 = knotenVon(p, QStringLiteral("K1"));
    // Only success matters here; how much is left to procure plays no part.
    ASSERT_GE(m_dienst->Reservieren(p, k1, 1).wertOder(-1), 0);
    // Sets the node back to open. Reserved and open together are what the collecting call looks
    // for.
    m_dienst->Knoten_Speichern(k1.Nummer, QStringLiteral("N"), 1, 1, kTermin);
    int ohne = 0;
    EXPECT_EQ(m_dienst->Fehlende_In_Bedarfsliste(p, &ohne), 1);
    // Of the five nodes one is taken over and three are counted as lacking a reservation. The root
    // appears in neither figure.
    EXPECT_EQ(ohne, 3);  // UB, E1, 4711 have no reservation
    // Taking the part into the list settles the node, so a second run would not find it open.
    EXPECT_EQ(knotenText(k1.Nummer, QStringLiteral("DISPONIERT")), QStringLiteral("J"));
    // This way writes the node's own kind K, while In_Bedarfsliste stored E1 of kind E as A.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ANFORDERUNG where TEILEID = %1 and TEILEART = 'K' and MENGE = 1")
                         .arg(k1.Nummer)),
              1);
}

TEST_F(DispoAuftragDienstTest, ADirectOrderWritesHeadPositionAndADoneRequisition)
{
    exec(QStringLiteral("insert into LIEFERST (LIEFNR, SUCHNAME) values (10001, 'WEBER')"));
    material(4711);
    // The supplier is needed for the head of the order. The factor 2 converts into order units: 10
    // needed become 5 ordered.
    exec(QStringLiteral("update MATSTAMM set LIEFERANT = 10001, FAKTOR_BESTME = 2 where MATERIALNR = 4711"));
    artikel(QStringLiteral("E1"), QStringLiteral("E"), QStringLiteral("J"), 4711, 1);
    artikel(QStringLiteral("K0"), QStringLiteral("K"));
    exec(QStringLiteral("update ARTIKEL set FAKTOR_BESTME = 0, LIEFERANT = 10001 where ARTIKELNR = 'K0'"));
    stueckliste(QStringLiteral("E1"), 10, QStringLiteral("K0"), 1);
    position(780, 1, QStringLiteral("E1"), 10, QStringLiteral("Kundenauftrag"));
    TDispoPosition p = oeffnen(780, 1);
    ASSERT_TRUE(mv::testing::erledigt(m_dienst->Baum_Erzeugen(p)));
    const TDispoKnoten mat = knotenVon(p, QStringLiteral("4711"));

    QString meldung;
    // The quantity arrives as typed text. "zehn" is no number, so the answer is -1 with a message,
    // and no order head is written.
    EXPECT_EQ(m_dienst->Direkt_Bestellen(p, mat, QStringLiteral("zehn"), kTermin, &meldung), -1);
    EXPECT_EQ(meldung, QStringLiteral("Sie haben keine Bestellmenge in das Feld \"Menge\" eingegeben!"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from BESTKOPF")), 0);

    const int nr = m_dienst->Direkt_Bestellen(p, mat, QStringLiteral("10"), kTermin, &meldung);
    ASSERT_GT(nr, 0) << meldung.toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select BELEGART || '/' || LIEFNR from BESTKOPF where BESTNR = %1").arg(nr)).toString(),
              QStringLiteral("B/10001"));
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select BMENGE from BESTPOS where BESTNR = %1").arg(nr)).toDouble(), 5);
    // Joins four columns to check them at once: M for the material, K780 for the order and /1 for
    // its position.
    EXPECT_EQ(scalar(QStringLiteral("select KENNZEICHEN || AUFART || AUFTRAGNR || '/' || AUFPOS from BESTPOS where "
                                    "BESTNR = %1")
                         .arg(nr))
                  .toString(),
              QStringLiteral("MK780/1"));
    // The requisition is written as already done and points to the order and its position. Its
    // quantity stays at the 10 needed, not at the 5 order units.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ANFORDERUNG where TEILEID = %1 and BESTELLNR = %2 and BESTPOS = 1 "
                                    "and ERLEDIGT = 'J' and MENGE = 10 and TEILEART = 'M'")
                         .arg(mat.Nummer)
                         .arg(nr)),
              1);

    // an order-unit factor of 0 is taken as 1, never as a divisor
    const int nr2 = m_dienst->Direkt_Bestellen(p, knotenVon(p, QStringLiteral("K0")), QStringLiteral("3"), kTermin);
    ASSERT_GT(nr2, 0);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select BMENGE from BESTPOS where BESTNR = %1").arg(nr2)).toDouble(), 3);
}

// Reservation, operation and requisition are spread over E1, UB and the material. The removal is
// complete only if it goes through all levels below UB.
TEST_F(DispoAuftragDienstTest, RemovingAPartTakesItsSubtreeWithReservationsOperationsAndRequisitions)
{
    zweiEbenen();
    position(790, 1, QStringLiteral("BG"), 1, QStringLiteral("Kundenauftrag"));
    TDispoPosition p = oeffnen(790, 1);
    const int wurzel = m_dienst->Baum_Erzeugen(p).wertOder(-1);
    const TDispoKnoten ub = knotenVon(p, QStringLiteral("UB"));
    const TDispoKnoten e1 = knotenVon(p, QStringLiteral("E1"));
    const TDispoKnoten mat = knotenVon(p, QStringLiteral("4711"));
    ASSERT_TRUE(mv::testing::erledigt(m_dienst->Reservieren(p, e1, 1)));
    m_dienst->Arbeitsgang_Neu(ub.Nummer);
    m_dienst->In_Bedarfsliste(p, mat, 1, kTermin);

    QString meldung;
    // The root cannot be removed as a part; that would leave the position with a link to nothing.
    EXPECT_FALSE(m_dienst->Teil_Loeschen(wurzel, &meldung));
    EXPECT_TRUE(meldung.startsWith(QStringLiteral("Achtung: Dies ist das Hauptteil der Stückliste")));

    // a requisition taken over by a purchase order below refuses, naming the part
    exec(QStringLiteral("update ANFORDERUNG set BESTELLNR = 5 where TEILEID = %1").arg(mat.Nummer));
    // UB itself has no requisition. The refusal comes from the material two levels below, and the
    // message names that part.
    EXPECT_FALSE(m_dienst->Teil_Loeschen(ub.Nummer, &meldung));
    EXPECT_EQ(meldung, QStringLiteral("Für das Teil 4711 sind Anforderungen vorhanden. Es kann nicht gelöscht werden!"));
    // The check comes before the first deletion, so a refusal leaves all five nodes.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from STUECKFERT")), 5);

    // A requisition without an order number is no obstacle and is deleted together with its node.
    exec(QStringLiteral("update ANFORDERUNG set BESTELLNR = null where TEILEID = %1").arg(mat.Nummer));
    EXPECT_TRUE(m_dienst->Teil_Loeschen(ub.Nummer, &meldung));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from STUECKFERT")), 2);  // BG, K1
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LAGERRES")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KOSTRES")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ANFORDERUNG")), 0);
}

// Adding an article brings its whole bill of materials along, as when a tree is first built.
TEST_F(DispoAuftragDienstTest, AddingAnArticleAddsItsWholeBillOfMaterials)
{
    zweiEbenen();
    artikel(QStringLiteral("X"), QStringLiteral("K"));
    position(795, 1, QStringLiteral("X"), 1, QStringLiteral("Kundenauftrag"));
    TDispoPosition p = oeffnen(795, 1);
    const int wurzel = m_dienst->Baum_Erzeugen(p).wertOder(-1);
    // The number returned is that of the added node itself, so it can serve as the parent for the
    // next addition.
    const int neu = m_dienst->Teil_Hinzufuegen(wurzel, QStringLiteral("UB"), QStringLiteral("A")).wertOder(-1);
    ASSERT_GT(neu, 0);
    EXPECT_EQ(m_dienst->Baum_Lesen(p).size(), 4);  // X, UB, E1, 4711
    EXPECT_EQ(knotenVon(p, QStringLiteral("E1")).OberteileID, neu);
    EXPECT_GT(m_dienst->Teil_Hinzufuegen(neu, QStringLiteral("4711"), QStringLiteral("M")).wertOder(-1), 0);
    // An unknown article gives 0 and not an error result; the window turns this into its message
    // that the part was not found.
    EXPECT_EQ(m_dienst->Teil_Hinzufuegen(neu, QStringLiteral("GIBTSNICHT"), QStringLiteral("A")).wertOder(-1), 0);
    // Four nodes plus the material added by hand; the unknown article left nothing.
    EXPECT_EQ(m_dienst->Baum_Lesen(p).size(), 5);
}

TEST_F(DispoAuftragDienstTest, TheWholeDispositionIsDeletedOnlyWithoutRequisitionsAndTheCoverSwitchRebuilds)
{
    zweiEbenen();
    const int aufposNr = position(796, 1, QStringLiteral("BG"), 2, QStringLiteral("Kundenauftrag"));
    TDispoPosition p = oeffnen(796, 1);
    ASSERT_TRUE(mv::testing::erledigt(m_dienst->Baum_Erzeugen(p)));
    const TDispoKnoten k1 = knotenVon(p, QStringLiteral("K1"));
    // Reservation, operation and requisition are put on one node, so that deleting the whole has
    // something to clear in each table.
    ASSERT_TRUE(mv::testing::erledigt(m_dienst->Reservieren(p, k1, 1)));
    m_dienst->Arbeitsgang_Neu(k1.Nummer);
    ASSERT_EQ(m_dienst->In_Bedarfsliste(p, k1, 1, kTermin), QString());

    QString meldung;
    // A single requisition blocks the whole deletion, and the message gives the number found.
    EXPECT_FALSE(m_dienst->Gesamte_Disposition_Loeschen(p, &meldung));
    EXPECT_EQ(meldung, QStringLiteral("Die Disposition kann nicht gelöscht werden!\r\nEs sind noch 1 Anforderungen vorhanden."));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from STUECKFERT")), 5);
    // Switching the cover would have to delete the tree as well, so it meets the same obstacle.
    // The answer is 0, a refusal, where a failure would show as -1.
    EXPECT_EQ(m_dienst->Deckung_Umschalten(p, &meldung).wertOder(-1), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LAGERRES")), 1);

    exec(QStringLiteral("delete from ANFORDERUNG"));
    EXPECT_TRUE(m_dienst->Gesamte_Disposition_Loeschen(p, &meldung));
    for (const char* tabelle : {"STUECKFERT", "LAGERRES", "KOSTRES"})
        EXPECT_EQ(anzahl(QStringLiteral("select count(*) from %1").arg(QLatin1String(tabelle))), 0) << tabelle;
    // Joins the link and the state: 0 for no tree and N for not disposed.
    EXPECT_EQ(scalar(QStringLiteral("select TEILEID || DISPONIERT from AUFPOS where NUMMER = %1").arg(aufposNr)).toString(),
              QStringLiteral("0N"));

    // covered by a stock order: the root and nothing below; back: the full tree
    p = oeffnen(796, 1);
    ASSERT_GT(m_dienst->Deckung_Umschalten(p).wertOder(-1), 0);
    EXPECT_EQ(p.Deckung, QStringLiteral("J"));
    EXPECT_EQ(scalar(QStringLiteral("select DECKUNG_DURCH_LAGERAUFTRAG from AUFPOS where NUMMER = %1").arg(aufposNr))
                  .toString(),
              QStringLiteral("J"));
    // BG has no material of its own, so covered it consists of the root alone.
    EXPECT_EQ(m_dienst->Baum_Lesen(p).size(), 1);
    // The same call switches back: it turns the stored mark round and builds the tree that belongs
    // to the new state.
    ASSERT_GT(m_dienst->Deckung_Umschalten(p).wertOder(-1), 0);
    EXPECT_EQ(p.Deckung, QStringLiteral("N"));
    EXPECT_EQ(m_dienst->Baum_Lesen(p).size(), 5);
}

// an order window that writes down what it hears
class TFAuftragZeuge : public mv::vcl::Form {
public:
    explicit TFAuftragZeuge(QWidget* owner) : mv::vcl::Form(owner)
    {
        setClassName(QStringLiteral("TFAuftrag"));
        // Order and position are joined into one text, so a single comparison checks both numbers
        // and how many notices came.
        aenderung::abonnieren<aenderung::Auftrag>(this, [this](const aenderung::Auftrag& a, const TAenderung&) {
            gehoert << QString::number(a.AuftragNr) + QLatin1Char('/') + QString::number(a.AufPos);
        });
    }
    QStringList gehoert;
};

TEST_F(DispoAuftragDienstTest, OpenOrderWindowsHearTheOrderAndPositionTyped)
{
    auto* f = mv::vcl::createForm<TFAuftragZeuge>(nullptr);
    f->show();
    TDispoAuftragDienst::Auftrag_Benachrichtigen(701, 2);
    TDispoAuftragDienst::Auftrag_Benachrichtigen(0, 2);  // no order: nothing sent
    // No event loop runs between sending and checking, so the notice has to arrive before the call
    // returns.
    EXPECT_EQ(f->gehoert, QStringList({QStringLiteral("701/2")}));
    // The form was created without an owner, so the test has to delete it; this also ends its part
    // as a listener.
    delete f;
}

} // namespace mv::testing

// --- two workstations opening the same undisposed position at once -------------------

namespace mv::testing {

namespace {

// BG with 20 sub-parts, each with two of its own: a tree that takes a while to write
void grosseStueckliste(const std::function<void(const QString&)>& exec)
{
    // The statements run through the function passed in, because the two fixtures execute their
    // SQL differently. Together BG, 20 assemblies and 40 single parts give 61 nodes.
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, TYP, LAGERTEIL) values ('BG', 'B', 'J')"));
    int nr = 0;
    for (int i = 1; i <= 20; ++i) {
        exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, TYP, LAGERTEIL) values ('U%1', 'B', 'J')").arg(i));
        // The running number goes on across both levels, as each row of the table needs its own.
        // The second placeholder is used twice, for the position and for the name of the sub-part.
        exec(QStringLiteral("insert into STUECK_A (NUMMER, ARTIKELNR, POS, UTEILNR, UTEILMENGE, VORLAUF) values (%1, 'BG', "
                            "%2, 'U%2', 1, 0)")
                 .arg(++nr)
                 .arg(i));
        for (int j = 1; j <= 2; ++j) {
            exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, TYP, LAGERTEIL) values ('E%1_%2', 'E', 'J')").arg(i).arg(j));
            exec(QStringLiteral("insert into STUECK_A (NUMMER, ARTIKELNR, POS, UTEILNR, UTEILMENGE, VORLAUF) values (%1, "
                                "'U%2', %3, 'E%2_%3', 1, 0)")
                     .arg(++nr)
                     .arg(i)
                     .arg(j));
        }
    }
    exec(QStringLiteral("insert into AUFSTAMM (AUFTRAGNR, AUFTRAGTYP) values (600, 'Kundenauftrag')"));
    // The link of 0 and the state N mark the position as not yet built, which both sides must find
    // at the start.
    exec(QStringLiteral("insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, ARTIKELNR, BMENGE, PREISART, TERMIN, INTERNERTERMIN, "
                        "TEILEID, DISPONIERT) values (60001, 600, 1, 'BG', 2, 'A', '2027-03-15', '2027-03-15', 0, 'N')"));
}

// both sides build at once; the roots they were given
QList<int> gleichzeitig(mv::db::Database* db1, mv::db::Database* db2)
{
    // Each side has its own service bound to its own connection, so the threads meet only in the
    // database.
    TDispoAuftragDienst eins, zwei;
    eins.ta_DispoAuftrag->setDefaultDatabase(db1);
    zwei.ta_DispoAuftrag->setDefaultDatabase(db2);
    // Loaded once and before the threads start, so both sides begin with the same view of a
    // position without a tree.
    const TDispoPosition p = eins.Position_Laden(600, 1);
    int a = 0, b = 0;
    std::thread ta([&] { a = eins.Baum_Erzeugen(p).wertOder(-1); });
    std::thread tb([&] { b = zwei.Baum_Erzeugen(p).wertOder(-1); });
    // Each thread writes only its own number, and the numbers are read after both joins; reading
    // earlier would be a data race.
    ta.join();
    tb.join();
    return {a, b};
}

} // namespace

TEST_F(DispoAuftragDienstTest, TwoConnectionsOpeningOnePositionEndWithOneTree)
{
    grosseStueckliste([this](const QString& sql) { exec(sql); });
    auto zweite = openSecondConnection();
    const QList<int> wurzeln = gleichzeitig(m_db.get(), zweite.get());
    ASSERT_GT(wurzeln.at(0), 0);
    // The side that comes second must get the root of the first, not an error and not a root of
    // its own.
    EXPECT_EQ(wurzeln.at(0), wurzeln.at(1));
    // The order number stands on the root only, so this counts the trees.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from STUECKFERT where AUFTRAGNR = 600")), 1);
    // 1 + 20 + 40 nodes make 61. A second tree, even one without a link from the position, would
    // show here as 122.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from STUECKFERT")), 61);
    EXPECT_EQ(scalar(QStringLiteral("select TEILEID from AUFPOS where NUMMER = 60001")).toInt(), wurzeln.at(0));
}

// Repeats the race on a real server, where two separate connections hold the locks. It does not
// build on DispoTest and therefore brings its own exec and anzahl.
class DispoAuftragServer : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Without a server the test is skipped, not failed. GoogleTest still calls TearDown after
        // a skip in SetUp, hence the same question there.
        if (!m_server.configured())
            GTEST_SKIP() << "no Firebird server configured (MV_TEST_SERVER)";
        ASSERT_TRUE(m_server.copyTemplate());
        m_db1 = m_server.connect();
        m_db2 = m_server.connect();
    }
    void TearDown() override
    {
        if (!m_server.configured())
            return;
        // The second connection is closed first, so that it does not stand in the way of dropping
        // the database through the first. m_db1 is empty if copying the template failed.
        m_db2.reset();
        if (m_db1)
            m_db1->dropDatabase();
        m_db1.reset();
    }
    // Commits each statement at once; otherwise the second connection would not see the data.
    void exec(const QString& sql)
    {
        mv::db::Transaction t;
        t.setDefaultDatabase(m_db1.get());
        datenzugriff::ausfuehren(&t, sql);
        t.commit();
    }
    int anzahl(const QString& sql)
    {
        // A new transaction for each count makes sure that what the other connection has committed
        // is seen.
        mv::db::Transaction t;
        t.setDefaultDatabase(m_db1.get());
        const int n = datenzugriff::wert(&t, sql).toInt();
        t.commit();
        return n;
    }
    ServerDatabase m_server{QStringLiteral("dispoauftrag")};
    std::unique_ptr<mv::db::Database> m_db1, m_db2;
};

TEST_F(DispoAuftragServer, TwoConnectionsOpeningOnePositionEndWithOneTree)
{
    grosseStueckliste([this](const QString& sql) { exec(sql); });
    // Both connections were opened in SetUp, and the data is committed by now, so the two threads
    // compete only for building the tree.
    const QList<int> wurzeln = gleichzeitig(m_db1.get(), m_db2.get());
    ASSERT_GT(wurzeln.at(0), 0);
    EXPECT_EQ(wurzeln.at(0), wurzeln.at(1));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from STUECKFERT where AUFTRAGNR = 600")), 1);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from STUECKFERT")), 61);
}

} // namespace mv::testing
