// The post-calculation of production orders: positions of the filter,
// planned against actual costs, the details of a position and the print
// rows.
#include <gtest/gtest.h>

#include "controlling/daten/nkfertigung.h"
#include "core/data/testing/stammdatentest.h"

namespace {

// Selects production order positions by filter, adds planned and actual costs to them, and writes
// them out as print rows. The set-up creates two orders with three positions, of which 700/1 alone
// has planned work, a recorded time and stock movements. The list from the filter is the input of
// the costing, which fills its rows in place, and the costed list is the input of the export. That
// order matters, because the printed result is the one the costing put into the rows.
class NKFertigung : public mv::testing::StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        m_nk = std::make_unique<TNKFertigung>();
        exec(QStringLiteral("insert into KOSTENST (KOSTENSTNR, KOSTBEZ, KSTDSATZ) values (300, 'Laser', 60)"));
        // The third decimal of the price makes rounding visible: 10.125 as material becomes 10.13
        // in the totals.
        exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, TYP, KALKEKPREIS, ARTIKELBEZ, KENNZEICHEN_FERTIGUNG) "
                            "values ('TEIL', 'K', 10.125, 'Halter', 'F')"));
        // Has no production mark, so its two positions are the ones the filter for "no mark"
        // finds.
        exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, ARTIKELBEZ) values ('ROHLING', 'Rohling')"));
        const struct {
            int auftrag;
            const char* datum;
            const char* zustaendig;
        } koepfe[] = {{700, "2024-02-01", "Meier"}, {710, "2024-03-01", "Kunz"}};
        for (const auto& k : koepfe)
            exec(QStringLiteral("insert into LAUFSTM (AUFTRAGNR, DATUM, ZUSTAENDIG) values (%1, '%2', '%3')")
                     .arg(k.auftrag)
                     .arg(QLatin1String(k.datum), QLatin1String(k.zustaendig)));
        const struct {
            int nr, auftrag, pos;
            const char* teil;
            double menge;
            int teileid;
            // The numbers run against the order of the positions: 1 is 710.1 and 3 is 700.1. A
            // result in order of insertion would therefore fail the ordering cases. Position 700.2
            // has quantity 0 for the check of piece costs.
            const char* erlkz;
        } positionen[] = {{1, 710, 1, "ROHLING", 4, 0, "N"}, {2, 700, 2, "ROHLING", 0, 0, "N"}, {3, 700, 1, "TEIL", 1, 77, "J"}};
        // A TEILEID of 0 is written as null, which leaves the two ROHLING positions without
        // planned work. The finished quantity and the due date are the same for all three.
        for (const auto& p : positionen)
            exec(QStringLiteral("insert into LAUFPOS (NUMMER, AUFTRAGNR, POS, TEILENR, MENGE, FERTIGMENGE, TEILEID, ERLKZ, "
                                "TERMIN) values (%1, %2, %3, '%4', %5, 1, %6, '%7', '2024-04-01')")
                     .arg(p.nr)
                     .arg(p.auftrag)
                     .arg(p.pos)
                     .arg(QLatin1String(p.teil))
                     .arg(p.menge)
                     .arg(p.teileid > 0 ? QString::number(p.teileid) : QStringLiteral("null"))
                     .arg(QLatin1String(p.erlkz)));
        // planned: 10 minutes at 60 an hour; actual: 5 set-up and 20 production
        exec(QStringLiteral("insert into KOSTRES (NUMMER, TEILEID, KOSTST, FZEIT, RZEIT) values (1, 77, 300, 10, 0)"));
        // The costs are stored with the record: 5 for set-up and 20 for production make the 25 of
        // actual production costs.
        exec(QStringLiteral("insert into ZEIT (ZEITNR, AUFTRNR, AUFTRPOS, AUFTRAG_ART, KOSTENST, RUESTZEIT, FERTIGZEIT, "
                            "RUESTKOST, FERTIGKOST, ERFASSDAT) values (1, '700', 1, 'F', '300', 5, 20, 5, 20, "
                            "'2024-02-10 10:00')"));
        // Two blanks taken from stock, worth 6, are the actual material of 700.1.
        exec(QStringLiteral("insert into LAGERBEW (NUMMER, TEILEART, TEILENR, MENGE, WERT, BELEGART, BELEGNR, BELEGPOS, "
                            "DATUM) values (1, 'A', 'ROHLING', -2, 6, 'F', 700, 1, '2024-02-05')"));
        // The finished part coming into stock. Its date is the completion date of the position,
        // and its value of 40 must not count as material.
        exec(QStringLiteral("insert into LAGERBEW (NUMMER, TEILEART, TEILENR, MENGE, WERT, BELEGART, BELEGNR, BELEGPOS, "
                            "DATUM) values (2, 'A', 'TEIL', 1, 40, 'F', 700, 1, '2024-02-20')"));
    }
    void TearDown() override
    {
        // Released before the base class tears down, so that the object does not outlive what the
        // base set up.
        m_nk.reset();
        StammdatenTest::TearDown();
    }
    // Names the positions as "order.position" in the sequence delivered, so that one comparison
    // covers selection and ordering. A failed read is reported and gives an empty list.
    QStringList reihe(const TNKFertFilter& f)
    {
        const auto r = m_nk->_Auftraege_Ermitteln(f);
        EXPECT_TRUE(r.ok()) << r.Detail().toStdString();
        QStringList l;
        for (const TNKFertZeile& z : r.wertOder({}))
            l << QStringLiteral("%1.%2").arg(z.AuftragNr).arg(z.Pos);
        return l;
    }
    std::unique_ptr<TNKFertigung> m_nk;
};

TEST_F(NKFertigung, FiltersAndOrdering)
{
    struct Fall {
        const char* name;
        std::function<void(TNKFertFilter&)> setzen;
        const char* reihe;
    };
    // The expected texts follow from the set-up. "ROH%" works as a pattern, while text with quotes
    // is compared as it stands and finds nothing. A date range with equal ends includes that day.
    const Fall faelle[] = {
        {"nothing ticked: by order and position", [](TNKFertFilter&) {}, "700.1 700.2 710.1"},
        {"one order with its position", [](TNKFertFilter& f) { f.AuftragVon = 700; f.PosVon = 2; }, "700.2"},
        {"order range", [](TNKFertFilter& f) { f.AuftragVon = 705; f.AuftragBis = 710; }, "710.1"},
        {"part pattern", [](TNKFertFilter& f) { f.TeileNr = QStringLiteral("ROH%"); }, "700.2 710.1"},
        {"a quote is a value", [](TNKFertFilter& f) { f.TeileNr = QStringLiteral("X' or '1'='1"); }, ""},
        {"done", [](TNKFertFilter& f) { f.Status = QStringLiteral("J"); }, "700.1"},
        {"order date", [](TNKFertFilter& f) { f.DatumVon = {2024, 3, 1}; f.DatumBis = {2024, 3, 1}; }, "710.1"},
        {"responsible", [](TNKFertFilter& f) { f.Zustaendig = QStringLiteral("Meier"); }, "700.1 700.2"},
        {"mark F", [](TNKFertFilter& f) { f.Kennzeichen = QStringLiteral("F"); }, "700.1"},
        {"no mark", [](TNKFertFilter& f) { f.Kennzeichen = QStringLiteral(" "); }, "700.2 710.1"},
        {"completed", [](TNKFertFilter& f) { f.FertigVon = {2024, 2, 20}; f.FertigBis = {2024, 2, 20}; }, "700.1"},
        {"by part, descending",
         [](TNKFertFilter& f) {
             // Descending applies to both keys: TEIL comes before ROHLING, and among the two
             // ROHLING positions order 710 comes before 700.
             f.Sortierung = {QStringLiteral("Teilenummer"), QStringLiteral("Auftrag")};
             f.Absteigend = true;
         },
         "700.1 710.1 700.2"},
        {"by date", [](TNKFertFilter& f) { f.Sortierung = {QStringLiteral("Datum")}; }, "700.1 700.2 710.1"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // A new filter for each case, otherwise the settings of the previous one would still
        // restrict the result.
        TNKFertFilter f;
        fall.setzen(f);
        EXPECT_EQ(reihe(f).join(QLatin1Char(' ')), QLatin1String(fall.reihe));
    }
}

TEST_F(NKFertigung, InvertedRangesAreExchangedAndPositionsDroppedForARange)
{
    TNKFertFilter f;
    f.AuftragVon = 710;
    f.AuftragBis = 700;
    f.PosVon = 1;
    f.PosBis = 1;
    f.TerminVon = {2024, 5, 1};
    f.TerminBis = {2024, 4, 1};
    // Changes the filter in place and returns a message for each adjustment. Orders 710 to 700
    // become 700 to 710, the positions are dropped because the range now spans several orders, and
    // the two due dates change places.
    const QStringList m = TNKFertigung::_Filter_Ordnen(f);
    // Must hold before the three entries are read by index.
    ASSERT_EQ(m.size(), 3);
    EXPECT_TRUE(m[0].startsWith(QStringLiteral("Die Filterangabe \"Auftragsnummer von\" ist größer")));
    EXPECT_TRUE(m[1].startsWith(QStringLiteral("Beim Filtern über einen Auftragsbereich")));
    EXPECT_TRUE(m[2].contains(QStringLiteral("\"Termin bis\"")));
    EXPECT_EQ(f.AuftragVon, 700);
    // 0 stands for no position given.
    EXPECT_EQ(f.PosVon, 0);
    EXPECT_EQ(f.TerminVon, QDate(2024, 4, 1));
}

// Planned 10.125 material rounds to 10.13; the recorded times and the stock
// taken exceed the plan, so the deviations and the result are negative.
TEST_F(NKFertigung, PlannedAgainstActualCosts)
{
    auto r = m_nk->_Auftraege_Ermitteln({});
    ASSERT_TRUE(r.ok());
    // A copy of the result, which the costing then completes row by row. The default ordering puts
    // 700.1 at index 0 and 700.2 at index 1.
    QList<TNKFertZeile> l = *r;
    const TErgebnis<> k = m_nk->_Kosten_Ermitteln(l);
    ASSERT_TRUE(k.ok()) << k.Detail().toStdString();
    const TNKFertZeile& z = l.at(0);
    EXPECT_EQ(z.ArtikelBez, QStringLiteral("Halter"));
    // The row carries the mark as readable text, whereas the filter takes the letter F.
    EXPECT_EQ(z.Kennzeichen, QStringLiteral("Mechanische Fertigung"));
    EXPECT_EQ(z.Zustaendig, QStringLiteral("Meier"));
    EXPECT_EQ(z.Datum, QDate(2024, 2, 1));
    EXPECT_EQ(z.Fertigstellung, QDate(2024, 2, 20));
    // Here ist is the value computed and soll the one expected, not actual and planned costs.
    // Planned: 10.13 + 10 = 20.13, with MatSoll itself left unrounded. Actual: 6 + 25 = 31.
    // Deviations are planned less actual, so material gives 10.13 - 6 = 4.13 and the result 20.13
    // - 31 = -10.87.
    const struct {
        const char* name;
        double ist, soll;
    } werte[] = {{"material planned", z.MatSoll, 10.125}, {"material actual", z.MatIst, 6},
                 {"production planned", z.FertSoll, 10},  {"production actual", z.FertIst, 25},
                 {"total planned", z.GesamtSoll, 20.13},  {"total actual", z.GesamtIst, 31},
                 {"piece planned", z.StueckSoll, 20.13},  {"material deviation", z.MatAbw, 4.13},
                 {"result", z.GewinnVerlust, -10.87}};
    for (const auto& w : werte)
        EXPECT_NEAR(w.ist, w.soll, 1e-9) << w.name;
    // planned quantity 0: no piece costs
    const TNKFertZeile& leer = l.at(1);
    // A cost per piece would divide by the quantity, so all three stay at 0 here.
    EXPECT_EQ(leer.StueckSoll, 0);
    EXPECT_EQ(leer.StueckIst, 0);
    EXPECT_EQ(leer.StueckAbw, 0);
}

TEST_F(NKFertigung, DetailsOfAPosition)
{
    // One time is recorded on 700.1, so both time queries give a single row. FKOST holds the 20 of
    // production without the 5 of set-up.
    const auto zeiten = m_nk->_Zeitsatz(700, 1);
    ASSERT_TRUE(zeiten.ok()) << zeiten.Detail().toStdString();
    ASSERT_EQ(zeiten->size(), 1);
    EXPECT_EQ(zeiten->first().value(QStringLiteral("KOSTBEZ")).toString(), QStringLiteral("Laser"));
    EXPECT_DOUBLE_EQ(zeiten->first().value(QStringLiteral("FKOST")).toDouble(), 20);
    const auto einzeln = m_nk->_Zeitsatzdetail(700, 1);
    ASSERT_TRUE(einzeln.ok()) << einzeln.Detail().toStdString();
    EXPECT_EQ(einzeln->size(), 1);
    // the receipt of the produced part itself is not stock taken
    const auto material = m_nk->_Materialverbrauch(700, 1, QStringLiteral("TEIL"));
    ASSERT_TRUE(material.ok());
    ASSERT_EQ(material->size(), 1);
    EXPECT_EQ(material->first().value(QStringLiteral("TEILENR")).toString(), QStringLiteral("ROHLING"));
}

TEST_F(NKFertigung, PrintRowsLiveUntilThePrintEnds)
{
    auto r = m_nk->_Auftraege_Ermitteln({});
    ASSERT_TRUE(r.ok());
    QList<TNKFertZeile> l = *r;
    const TErgebnis<> k = m_nk->_Kosten_Ermitteln(l);
    ASSERT_TRUE(k.ok()) << k.Detail().toStdString();
    // Stores the rows under a print number, by which they are counted, read and finally deleted.
    // The costing has to come first, since GEWINN_VERLUST is taken from the list.
    const auto id = m_nk->_Export_DRUCK_NK_FERTIGUNG(l);
    ASSERT_TRUE(id.ok()) << id.Detail().toStdString();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from DRUCK_NK_FERTIGUNG where DRUCKID = %1").arg(*id)), 3);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select GEWINN_VERLUST from DRUCK_NK_FERTIGUNG where DRUCKID = %1 and "
                                           "AUFTRAGPOS = 1 and AUFTRAGNUMMER = 700")
                                .arg(*id))
                         .toDouble(),
                     -10.87);
    ASSERT_TRUE(m_nk->_Druckdaten_Loeschen(*id).ok());
    // Counted without a print number, to show that nothing at all is left behind.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from DRUCK_NK_FERTIGUNG")), 0);
}

} // namespace
