// The call-off analysis and the adjustment of the orders.
#include <gtest/gtest.h>

#include "articles/daten/dataartikel.h"
#include "core/launcher/formularregister.h"
#include "core/schnittstellen/schnittstellen.h"
#include "interfaces/vda/daten/abrufabgleich.h"
#include "interfaces/vda/daten/tests/vdatest.h"
#include "orders/daten/dataauftrag.h"

// the forecast area's implementation of its interface
void Schnittstellen_Disposition_Registrieren(TFormularRegister& r);

namespace mv::testing {

namespace {

// Makes one call-off line in memory. A deckung of 0 means no order position covers the line yet;
// any other number names a pair and has to match the DeckungNr of a position. The status stays at
// its default unless a test sets it afterwards.
TAbruf_Zeile abruf(int nr, const QDate& d, double m, int deckung = 0)
{
    TAbruf_Zeile z;
    z.Nummer = nr;
    z.Datum = d;
    z.Menge = m;
    z.DeckungNr = deckung;
    return z;
}

// The order side of abruf(): a position that carries the same pair number as its call-off line.
// Article A-1 and customer 20001 are fixed because the fixture's price and order rows are stored
// under them, so the database tests can look up a price for such a position.
TAbruf_Position position(int auftrag, int pos, const QDate& t, double m, int deckung = 0)
{
    TAbruf_Position p;
    p.AuftragNr = auftrag;
    p.AufPos = pos;
    p.Termin = t;
    p.BMenge = m;
    p.DeckungNr = deckung;
    p.ArtikelNr = QStringLiteral("A-1");
    p.KundenNr = QStringLiteral("20001");
    return p;
}

// Turns each measure into one line of type, order/position, text, old>new quantity, old>new date
// and the Verarbeiten mark, so a whole analysis can be compared as a list. An invalid date formats
// to an empty string: a plain quantity measure reads "100>120 > J", with nothing on either side of
// the second arrow. The last three strings go into a single arg() call, which fills %7 to %9
// together.
QStringList texte(const TEDI_VDA_Abgleich& a)
{
    QStringList l;
    for (const TAbruf_Massnahme& m : a.Massnahmen)
        l << QStringLiteral("%1 %2/%3 %4 %5>%6 %7>%8 %9")
                 .arg(m.Typ)
                 .arg(m.AuftragNr)
                 .arg(m.AufPos)
                 .arg(m.Text)
                 .arg(m.MengeAlt)
                 .arg(m.MengeNeu)
                 .arg(m.TerminAlt.toString(QStringLiteral("dd.MM")), m.TerminNeu.toString(QStringLiteral("dd.MM")),
                      m.Verarbeiten);
    return l;
}

} // namespace

TEST(VdaAnalyse, MeasuresForShortfallsDatesAndUncoveredLines)
{
    const QDate maerz(2027, 3, 1);
    TEDI_VDA_Abgleich a;
    // The highest pair number already given out. The analysis counts on from here, so the pair it
    // finds itself becomes number 3, as checked below.
    a.PaarZaehler = 2;
    // pair 1: 100 ordered, 120 called off; pair 2: 150 ordered, 120 called off (status 12)
    a.Abrufe = {abruf(1, maerz, 120, 1), abruf(2, maerz.addDays(1), 120, 2), abruf(3, maerz.addDays(7), 40),
                abruf(4, maerz.addDays(11), 30), abruf(5, maerz.addDays(20), 0), abruf(6, maerz.addDays(25), 15)};
    a.Positionen = {position(900, 1, maerz, 100, 1), position(900, 2, maerz.addDays(1), 150, 2),
                    position(901, 1, maerz.addDays(9), 30)};
    // Pair 2 has 150 ordered for 120 called off. That covers the line, so 900/2 does not appear
    // among the expected measures.
    a.Positionen[1].Status = 12;
    a.Abrufe[1].Status = 12;
    a._Analyse();
    // 10 March against 8 and 12 March: 2.5 and 2 days, so 12 March
    EXPECT_EQ(texte(a), (QStringList{QStringLiteral("3 900/1 Menge. 100>120 > J"),
                                     QStringLiteral("4 901/1 Termin. 0>0 10.03>12.03 J"),
                                     QStringLiteral("1 0/0 Neuer Auftrag. 0>40 >08.03 J"),
                                     QStringLiteral("1 0/0 Neuer Auftrag. 0>15 >26.03 J")}));
    // The shortfall of pair 1 is marked with status 13 on both sides, the position and its
    // call-off line.
    EXPECT_EQ(a.Positionen[0].Status, 13);
    EXPECT_EQ(a.Abrufe[0].Status, 13);
    // The new pair number 3 has to stand on both sides, or the two rows could not be matched to
    // each other later.
    EXPECT_EQ(a.Positionen[2].DeckungNr, 3);
    EXPECT_EQ(a.Abrufe[3].DeckungNr, 3);

    // a line that asks another quantity makes the date row a type-2 row
    TEDI_VDA_Abgleich b;
    // The date moves from 10 to 12 March as before, but 35 pieces are asked against 30 ordered.
    // Date and quantity then share one measure, which carries N where the others carry J.
    b.Abrufe = {abruf(7, maerz.addDays(11), 35)};
    b.Positionen = {position(901, 1, maerz.addDays(9), 30)};
    b._Analyse();
    EXPECT_EQ(texte(b), QStringList{QStringLiteral("2 901/1 Termin. Menge. 30>35 10.03>12.03 N")});
}

// Stores order 900 with two positions of article A-1, 100 pieces for 1 March and 30 for 10 March,
// and a price of 3. The tests build the same positions in memory, so that a measure from the
// analysis meets a real row when the adjustment writes it. The forecast interface is registered
// after the base set-up and its services are released before the base tear-down.
class VdaAbgleich : public VdaTest {
protected:
    void SetUp() override
    {
        VdaTest::SetUp();
        m_dg->AUFPOS_DIFF_INTTERMIN_KDTERMIN = 0;
        Schnittstellen_Disposition_Registrieren(Formularregister());
        exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, TYP, MEHNR) values ('A-1', 'E', 1)"));
        // The quantity change depends on this price: once the row is deleted, the first test
        // expects the quantity to stay as it is.
        exec(QStringLiteral("insert into PREISE (NUMMER, ARTIKELNR, LFDNR, TYP, WERTART, WERT, ABMENGE, PREISMENGE, "
                            "BERECHERLEDIGT, SKONTOFAEHIG, BERECHTYP) values (1, 'A-1', 1, 'P', 'Preis', 3, 1, 1, 'N', "
                            "'J', 'A')"));
        exec(QStringLiteral("insert into AUFSTAMM (AUFTRAGNR, AUFTRAGTYP, KUNDENUM) values (900, 'Lieferplanauftrag', "
                            "'20001')"));
        exec(QStringLiteral("insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, PREISART, ARTIKELNR, BMENGE, EINZELPREIS, "
                            "PREISMENGE, TERMIN) values (1, 900, 1, 'A', 'A-1', 100, 3, 1, '2027-03-01')"));
        exec(QStringLiteral("insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, PREISART, ARTIKELNR, BMENGE, EINZELPREIS, "
                            "PREISMENGE, TERMIN) values (2, 900, 2, 'A', 'A-1', 30, 3, 1, '2027-03-10')"));
    }
    void TearDown() override
    {
        Schnittstellen().Dienste_Freigeben();
        VdaTest::TearDown();
    }
};

TEST_F(VdaAbgleich, TheAdjustmentChangesThePositionsAndLogsEachMeasure)
{
    T_dataAuftrag auftraege;
    T_dataArtikel artikel;
    TEDI_VDA_Abgleich a;
    const QDate maerz(2027, 3, 1);
    // One line for each kind of measure: 120 against 100 ordered raises the quantity, 30 on 12
    // March moves the position of 10 March, and 5 on 21 March has no position and asks for a new
    // order.
    a.Abrufe = {abruf(11, maerz, 120, 1), abruf(12, maerz.addDays(11), 30), abruf(13, maerz.addDays(20), 5)};
    a.Positionen = {position(900, 1, maerz, 100, 1), position(900, 2, maerz.addDays(9), 30)};
    a.PaarZaehler = 1;
    a._Analyse();
    QList<double> neu;
    a.Auftrag_Erzeugen = [&neu](double menge, const QDate&, int) {
        neu << menge;
        return false;
    };
    EXPECT_EQ(a._Abgleich(auftraege, artikel), 2);
    EXPECT_EQ(neu, QList<double>{5});
    // The inner select sorts the rows because list() joins them in the order in which it reads
    // them.
    EXPECT_EQ(scalar(QStringLiteral("select list(AUFPOS || ':' || cast(BMENGE as integer) || ':' || TERMIN, ' ') from "
                                    "(select * from AUFPOS order by AUFPOS)"))
                  .toString(),
              QStringLiteral("1:120:2027-03-01 2:30:2027-03-12"));
    // Both coalesce calls are needed: a null in a concatenation makes the whole text null, and
    // list() would then skip the row. The quantity measure has no new date and shows "-", the date
    // measure has no new quantity and shows 0.
    EXPECT_EQ(scalar(QStringLiteral("select list(NUMMER_EDI_VDA_DELFOR_513_AR || ':' || MASSNAHME_TYP || ':' || "
                                    "cast(coalesce(MENGE_NEU, 0) as integer) || ':' || coalesce(TERMIN_NEU, '-'), ' ') "
                                    "from (select * from FORECAST_MASSNAHMEN order by NUMMER)"))
                  .toString(),
              QStringLiteral("11:3:120:- 12:4:0:2027-03-12 00:00:00.0000"));
    // without a price the quantity stays and the row is not done
    exec(QStringLiteral("delete from PREISE"));
    TEDI_VDA_Abgleich b;
    // The first run left 120 in the database, so the position starts from 120 here and the 200
    // called off make a shortfall again.
    b.Abrufe = {abruf(21, maerz, 200, 1)};
    b.Positionen = {position(900, 1, maerz, 120, 1)};
    b._Analyse();
    EXPECT_EQ(b._Abgleich(auftraege, artikel), 0);
    EXPECT_FALSE(b.Massnahmen.first().Erledigt);
    EXPECT_EQ(scalar(QStringLiteral("select cast(BMENGE as integer) from AUFPOS where AUFPOS = 1")).toInt(), 120);
    // a price unit of 0 writes nothing either
    EXPECT_FALSE(auftraege._AufPos_Menge_Aendern(900, 1, 1, QStringLiteral("J"), 0, 50, 0, 3));
    EXPECT_EQ(scalar(QStringLiteral("select cast(BMENGE as integer) from AUFPOS where AUFPOS = 1")).toInt(), 120);
}

// a price lookup that fails leaves the quantity and is answered, not
// taken for "no price"; the other measures are carried out
TEST_F(VdaAbgleich, APriceLookupThatFailsIsAnsweredAndTheQuantityStays)
{
    T_dataAuftrag auftraege;
    T_dataArtikel artikel;
    // Keeps the procedure's parameters and result columns and replaces only its body with an
    // exception. Callers still find the interface they expect, but the call itself fails, which is
    // a different case from a lookup that returns no price.
    exec(QStringLiteral("alter procedure ART_GET_VKPREIS (ARTIKELNR VARCHAR(40), KDNR VARCHAR(5), MENGE DOUBLE "
                        "PRECISION, DATUM TIMESTAMP, MITZUSATZARTIKEL CHAR(1)) returns (ART VARCHAR(1), CARTIKELNR "
                        "VARCHAR(40), CTYP VARCHAR(1), IMEHNR INTEGER, DMENGE DOUBLE PRECISION, CKDNR VARCHAR(5), WERT "
                        "DOUBLE PRECISION, RABATTPROZ DOUBLE PRECISION, PREISMENGE DOUBLE PRECISION, SKONTOFAEHIG "
                        "VARCHAR(1), INFOTEXT VARCHAR(50), WERTART VARCHAR(10), BERECHTYP VARCHAR(10), PREISSATZNR "
                        "INTEGER, ILFDNR INTEGER, IANZAHLPREISE INTEGER) as begin exception E_TEILEBAUM; end"));
    const QDate maerz(2027, 3, 1);
    TEDI_VDA_Abgleich a;
    // One shortfall, which needs a price, and one date change, which does not. The second shows
    // that the failed lookup does not stop the rest of the run.
    a.Abrufe = {abruf(31, maerz, 200, 1), abruf(32, maerz.addDays(11), 30)};
    a.Positionen = {position(900, 1, maerz, 100, 1), position(900, 2, maerz.addDays(9), 30)};
    a.PaarZaehler = 1;
    a._Analyse();
    EXPECT_EQ(a._Abgleich(auftraege, artikel), 1);  // only the date
    // An assertion that ends the test, since first() must not be called on an empty list.
    ASSERT_EQ(a.Preisfehler.size(), 1);
    EXPECT_EQ(a.Preisfehler.first().art(), TErgebnisBasis::Fehler);
    EXPECT_TRUE(a.Preisfehler.first().Meldung().startsWith(QStringLiteral("Fehler beim Ermitteln des Artikelpreises")))
        << a.Preisfehler.first().Meldung().toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select list(AUFPOS || ':' || cast(BMENGE as integer) || ':' || TERMIN, ' ') from "
                                    "(select * from AUFPOS order by AUFPOS)"))
                  .toString(),
              QStringLiteral("1:100:2027-03-01 2:30:2027-03-12"));
    EXPECT_TRUE(berichte().isEmpty());
    // the next run starts without the answers of the last
    a.Massnahmen.clear();
    // With no measures left the run does nothing, so an empty error list afterwards shows that
    // _Abgleich itself clears the answers when it starts.
    EXPECT_EQ(a._Abgleich(auftraege, artikel), 0);
    EXPECT_TRUE(a.Preisfehler.isEmpty());
}

// a measure the database refuses is answered with the module's text, kept
// for the window to show; the change itself stays done and no box opens
TEST_F(VdaAbgleich, AMeasureThatCannotBeWrittenIsAnswered)
{
    T_dataAuftrag auftraege;
    T_dataArtikel artikel;
    exec(QStringLiteral("create exception E_MASSNAHME_TEST 'Massnahmen gesperrt'"));
    // The trigger refuses rows in the measures log alone. The update of AUFPOS still passes, which
    // separates a failed log entry from a failed change.
    exec(QStringLiteral("create trigger MASSNAHME_TEST for FORECAST_MASSNAHMEN before insert as begin exception "
                        "E_MASSNAHME_TEST; end"));
    const QDate maerz(2027, 3, 1);
    TEDI_VDA_Abgleich a;
    // The quantities are equal, so the analysis yields a plain date change and no price lookup can
    // disturb the result.
    a.Abrufe = {abruf(41, maerz.addDays(11), 30)};
    a.Positionen = {position(900, 2, maerz.addDays(9), 30)};
    a._Analyse();
    // The moved date counts as carried out even though its log row was refused.
    EXPECT_EQ(a._Abgleich(auftraege, artikel), 1);
    EXPECT_EQ(scalar(QStringLiteral("select TERMIN from AUFPOS where AUFPOS = 2")).toString(),
              QStringLiteral("2027-03-12"));
    ASSERT_EQ(a.Massnahmefehler.size(), 1);
    EXPECT_EQ(a.Massnahmefehler.first().art(), TErgebnisBasis::Fehler);
    EXPECT_TRUE(a.Massnahmefehler.first().Meldung().startsWith(
        QStringLiteral("Fehler beim Schreiben der ForeCast-Maßnahme.\r\n")));
    EXPECT_TRUE(a.Massnahmefehler.first().Detail().contains(QStringLiteral("Massnahmen gesperrt")));
    EXPECT_TRUE(berichte().isEmpty());
    // the next run starts without the answers of the last
    a.Massnahmen.clear();
    a._Abgleich(auftraege, artikel);
    EXPECT_TRUE(a.Massnahmefehler.isEmpty());
}

} // namespace mv::testing
