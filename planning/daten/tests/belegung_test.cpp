// The work-centre loading: the operations of a period with their order,
// previous operation, material and calculated fields, the filters and
// order kinds, the order positions behind them, refused number filters and
// the tick rules of the order kinds.
#include <gtest/gtest.h>

#include "planning/daten/koststbelegung.h"
#include "planning/daten/tests/planungtest.h"

namespace {

using mv::testing::PlanungTest;

// Seeds one order with a cut and a weld, loads the work-centre list through the service and
// compares it with figures worked out by hand. SetUp writes the rows with SQL; each loading test
// then starts from filter(), which describes a valid period, and changes what it needs. Results
// pass through pruefen(), which unwraps them, and often nummern(), which reduces rows to their
// operation numbers. The last test needs no loading: it checks the sort clause and the tick rules
// as plain functions.
const QDate kBelegungstag(2027, 3, 10);

class KostStBelegung : public PlanungTest {
protected:
    void SetUp() override
    {
        PlanungTest::SetUp();
        exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME, NAME) values ('10001', 'Kunde A', 'Kunde A GmbH')"));
        exec(QStringLiteral("insert into AUFSTAMM (AUFTRAGNR, KUNDENUM, AUFTRAGTYP) values (900, '10001', 'Auftrag')"));
        kostenstelle(200, "Abkantpresse", 8, 1, 0);
        kostenstelle(300, "Schweissen", 8, 1, 0);
        // The updates below address AUFPOS 1, article WINKEL and STUECKFERT 1 without inserting
        // them, so this call has to come first: an SQL update that matches no row changes nothing.
        position(1, kBelegungstag.addDays(5), 1, "WINKEL");
        // The remark is 264 characters long, 260 x and ENDE, so that it exceeds the 250 the list
        // shows and its end can be recognised after the cut.
        exec(QStringLiteral("update AUFPOS set KUNDENNR = '10001', PRODUKTIONSBEMERKUNG = '%1' where AUFPOS = 1")
                 .arg(QString(260, QLatin1Char('x')) + QStringLiteral("ENDE")));
        exec(QStringLiteral("update ARTIKEL set TYP = 'B' where ARTIKELNR = 'WINKEL'"));
        // material 4711 below the part, with an open purchase order
        exec(QStringLiteral("insert into MATSTAMM (MATERIALNR, MATBEZEICH, MATWERKST, LIEFERZEIT) values (4711, 'Blech', "
                            "'S235', 12)"));
        // OBERTEILEID 1 hangs the material below the part being made; from this row the list gets
        // Unterteile() and the material fields of its operations.
        exec(QStringLiteral("insert into STUECKFERT (NUMMER, OBERTEILEID, TEILENR, TEILEART, MENGE, STPOS) values (5, 1, "
                            "'4711', 'M', 1, 1)"));
        exec(QStringLiteral("insert into BESTPOS (NUMMER, BESTNR, TEILENR, KENNZEICHEN, LIEFERKZ) values (1, 1, '4711', "
                            "'M', 'N')"));
        exec(QStringLiteral("update STUECKFERT set FERTIGUNGSMENGE = 10 where NUMMER = 1"));
        // cutting at 200 begun (time booked), then welding at 300
        arbeitsgang(1, 1, 10, 200, 120, QDateTime(kBelegungstag, QTime(8, 0)));
        // The end date is set separately from the start passed to arbeitsgang(). Without it the
        // operation would drop out of the list, as number 3 does.
        exec(QStringLiteral("update KOSTRES set TERMIN = '2027-03-10 12:00' where NUMMER = 1"));
        arbeitsgang(2, 1, 20, 300, 60, QDateTime(kBelegungstag.addDays(1), QTime(8, 0)));
        exec(QStringLiteral("update KOSTRES set TERMIN = '2027-03-11 10:00' where NUMMER = 2"));
        // This booking feeds three results: the actual time of 30, the remaining quantity, and the
        // begun state that the welding sees in its previous operation.
        exec(QStringLiteral("insert into ZEIT (ZEITNR, KOSTRESNR, KOSTENST, FERTIGZEIT, MENGE) values (1, 1, '200', 30, 4)"));
        // no end date: not scheduled
        arbeitsgang(3, 1, 30, 300, 60, QDateTime(kBelegungstag, QTime(8, 0)));
    }
    // Gives a period from 9 to 13 March 2027 that holds both scheduled operations, so a case that
    // returns fewer rows does so because of its own change.
    TBelegungFilter filter()
    {
        TBelegungFilter f;
        f.Von = kBelegungstag.addDays(-1);
        f.Bis = kBelegungstag.addDays(3);
        f.Bestellstatus = true;
        return f;
    }
    // A failed result is reported with message and detail and replaced by an empty T, so it is not
    // dereferenced. The test runs on afterwards, which is why callers assert the content before
    // they index into it.
    template <class T>
    T pruefen(const TErgebnis<T>& e)
    {
        EXPECT_TRUE(e) << e.Meldung().toStdString() << e.Detail().toStdString();
        return e ? *e : T();
    }
    // Keeps the order of the rows, so comparing the numbers checks the sorting as well as the
    // selection.
    static QList<int> nummern(const QList<TBelegungZeile>& z)
    {
        QList<int> n;
        for (const TBelegungZeile& x : z)
            n << x.KostresNr;
        return n;
    }
    TKostStBelegungDienst dienst;
};

TEST_F(KostStBelegung, TheOperationsOfThePeriodWithTheirCalculatedFields)
{
    const QList<TBelegungZeile> z = pruefen(dienst.Belegung(filter(), KostStBelegung_Sortierliste()));
    ASSERT_EQ(nummern(z), (QList<int>{1, 2}));
    const TBelegungZeile& schneiden = z.at(0);
    EXPECT_EQ(schneiden.AuftrPos(), QStringLiteral("900-1"));
    EXPECT_EQ(schneiden.KundenNr, QStringLiteral("10001"));
    // The cutting has no previous operation, and that counts as fulfilled.
    EXPECT_EQ(schneiden.VorErledigt, QStringLiteral("J"));
    EXPECT_EQ(schneiden.NachKostenstelle, 300);
    EXPECT_DOUBLE_EQ(schneiden.Istzeit, 30);
    // 10 to make less 4 booked leaves 6.
    EXPECT_DOUBLE_EQ(schneiden.RestMenge(), 6);
    // 120 planned for 10 pieces gives 12 each.
    EXPECT_DOUBLE_EQ(schneiden.SollzeitProStueck(), 12);
    EXPECT_TRUE(schneiden.Unterteile());
    EXPECT_EQ(schneiden.MaterialNr, 4711);
    EXPECT_EQ(schneiden.MatBezeichnung, QStringLiteral("Blech / S235"));
    EXPECT_EQ(schneiden.MatLiefertage, 12);
    EXPECT_EQ(schneiden.BestellungenText(), QStringLiteral("1"));
    // The cut takes characters from the front: 246 x and ENDE remain of the 264.
    EXPECT_EQ(KostStBelegung_Bemerkung(schneiden.Produktionsbemerkung).size(), 250);
    EXPECT_TRUE(KostStBelegung_Bemerkung(schneiden.Produktionsbemerkung).endsWith(QStringLiteral("ENDE")));
    // the welding waits on the begun cutting
    EXPECT_EQ(z.at(1).VorErledigt, QStringLiteral("B"));
    EXPECT_EQ(z.at(1).VorKostenstelle, 200);
    const TBelegungSummen s = KostStBelegung_Summen(z);
    // 120 for cutting and 60 for welding. The remaining quantity below is 6 plus the full 10 of
    // the welding, which has no booking.
    EXPECT_DOUBLE_EQ(s.Sollzeit, 180);
    EXPECT_DOUBLE_EQ(s.Restmenge, 16);

    // A row without order, quantity or purchase orders gives empty texts, and a time per piece of
    // 0 instead of a division by zero.
    TBelegungZeile ohne;
    EXPECT_EQ(ohne.AuftrPos(), QString());
    EXPECT_DOUBLE_EQ(ohne.SollzeitProStueck(), 0);
    EXPECT_EQ(ohne.BestellungenText(), QString());
}

TEST_F(KostStBelegung, FiltersAndOrderKinds)
{
    // The material case finds both operations because they belong to the part above material 4711.
    // With every previous state unticked that filter falls away, so both rows return instead of
    // none.
    struct Fall {
        const char* fall;
        std::function<void(TBelegungFilter&)> setzen;
        QList<int> erwartet;
    } faelle[] = {
        {"work centre", [](TBelegungFilter& f) { f.Kostenstelle = 300; }, {2}},
        {"previous begun only", [](TBelegungFilter& f) { f.VorErfuellt = f.VorNichtErfuellt = false; }, {2}},
        {"no previous state ticked", [](TBelegungFilter& f) { f.VorErfuellt = f.VorTeilweise = f.VorNichtErfuellt = false; },
         {1, 2}},
        {"customer", [](TBelegungFilter& f) { f.KundenNr = QStringLiteral("10002"); }, {}},
        {"material", [](TBelegungFilter& f) { f.MaterialNr = QStringLiteral("4711"); }, {1, 2}},
        {"normal orders", [](TBelegungFilter& f) { f.Auftragsarten = {false, false, false, false, false, false, true}; },
         {1, 2}},
        {"call-off orders", [](TBelegungFilter& f) { f.Auftragsarten = {false, false, false, false, true}; }, {}},
        {"without stock orders wins over other kinds",
         [](TBelegungFilter& f) { f.Auftragsarten = {false, true, false, false, true}; }, {1, 2}},
        {"done only", [](TBelegungFilter& f) { f.Erledigt = QStringLiteral("J"); }, {}},
        {"internal date", [](TBelegungFilter& f) { f.InternBis = kBelegungstag; }, {}},
    };
    for (const Fall& c : faelle) {
        // A fresh filter for each case keeps one case's settings out of the next.
        TBelegungFilter f = filter();
        c.setzen(f);
        EXPECT_EQ(nummern(pruefen(dienst.Belegung(f, KostStBelegung_Sortierliste()))), c.erwartet) << c.fall;
    }

    // refused before any statement
    TBelegungFilter f = filter();
    f.KundenNr = QStringLiteral("1 or 1=1");
    EXPECT_EQ(dienst.Belegung(f, {}).Meldung(), QStringLiteral("1 or 1=1 ist keine gültige Kundennummer"));
    f = filter();
    // A null date leaves the period open at one end, which is refused with a message instead of
    // loading without a limit.
    f.Bis = QDate();
    EXPECT_EQ(dienst.Auftraege(f, {}).Meldung(), QStringLiteral("Bitte Belegzeitraum von/bis eingeben."));
}

TEST_F(KostStBelegung, TheOrderPositionsBehindTheOperations)
{
    const QList<TBelegungAuftrag> a = pruefen(dienst.Auftraege(filter(), KostStBelegung_Sortierliste()));
    // Both operations belong to the same order position, which is listed once.
    ASSERT_EQ(a.size(), 1);
    EXPECT_EQ(a.at(0).AuftragNr, 900);
    EXPECT_EQ(a.at(0).Nummer, 90001);
    // The full NAME is expected here, not the shorter SUCHNAME.
    EXPECT_EQ(a.at(0).Kundenname, QStringLiteral("Kunde A GmbH"));
    EXPECT_EQ(a.at(0).Auftragtyp, QStringLiteral("Auftrag"));
}

TEST_F(KostStBelegung, TheSortClauseAndTheTickRules)
{
    QList<TBelegungSortierung> l = KostStBelegung_Sortierliste();
    EXPECT_EQ(KostStBelegung_Sortierklausel(l), QStringLiteral("order by K.iKostSt asc, K.dEndeTermin asc"));
    // With the second argument true, the ticked work centre and end date give way to order and
    // position.
    EXPECT_EQ(KostStBelegung_Sortierklausel(l, true), QStringLiteral("order by K.iAuftragNr, K.iAufPos"));
    l[3].Aktiv = true;
    l[3].Absteigend = true;
    // The added entry is active and carries SQL in its text, yet the clause below contains nothing
    // of it.
    l << TBelegungSortierung{QStringLiteral("fremd"), QStringLiteral("1; delete from KOSTRES"), true, false};
    EXPECT_EQ(KostStBelegung_Sortierklausel(l, true), QStringLiteral("order by K.iAuftragNr desc, K.iAufPos desc"));

    // The input may be shorter than the result: five ticks come back as seventeen, filled up with
    // false. In the second case tick 1 clears 2 and 4; in the third, 3 and 4 stay together.
    struct Fall {
        QList<bool> vorher;
        QList<bool> nachher;
    } faelle[] = {
        // "Alle Aufträge" clears 1, 2 and the kinds, not "Erstaufträge"
        {{true, true, true, true, false, false, false, false, false, false, false, false, false, false, false, true,
          true},
         {true, false, false, false, false, false, false, false, false, false, false, false, false, false, false, false,
          true}},
        {{false, true, true, false, true},
         {false, true, false, false, false, false, false, false, false, false, false, false, false, false, false, false,
          false}},
        {{false, false, false, true, true},
         {false, false, false, true, true, false, false, false, false, false, false, false, false, false, false, false,
          false}},
    };
    for (const Fall& c : faelle) {
        // The function changes the list in place, so it works on a copy of the constant case.
        QList<bool> h = c.vorher;
        KostStBelegung_Arten_Abgleichen(h);
        EXPECT_EQ(h, c.nachher);
    }
}

} // namespace
