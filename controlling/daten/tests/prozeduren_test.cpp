// The controlling's database routines: turnover totals, contribution
// margin, post-calculation values, scrap costs and numbering.
#include <gtest/gtest.h>

#include "admin/tools/bereinigung.h"
#include "schema/testing/testdatabase.h"

namespace {

// Calls the stored procedures directly in SQL on a test database and compares what they return. A
// test writes its own rows, chosen so that records of another user, period, position or order type
// would change the result if they were counted. The clean-up test is the exception: it goes
// through the rules of the administration rather than a procedure. A derived fixture adds customer
// orders and invoices for the post-calculation tests. Production times are written through one
// shared helper, while the other rows are inserted in place.
class ControllingProzeduren : public mv::testing::DatabaseTest {
protected:
    // A null or missing result becomes 0 as well, so an expected 0 does not tell an empty result
    // from a zero.
    double zahl(const QString& sql) { return scalar(sql).toDouble(); }
    // The defaults suit tests that look at costs alone. SOLLKOSTNR is fixed at 55, which makes it
    // recognisable when a procedure falls back to it. A kostres of 0 is written as null, meaning
    // no planned operation.
    void zeit(int nr, int auftrag, int pos, const char* art, double ruesten, double fertigen,
              const char* erfasst = "2024-01-10 08:00", const char* artikel = "TEIL", double ausschuss = 0,
              int kostres = 0)
    {
        exec(QStringLiteral("insert into ZEIT (ZEITNR, AUFTRAGSNUMMER, AUFTRPOS, AUFTRAG_ART, RUESTKOST, FERTIGKOST, "
                            "ERFASSDAT, ARTIKELNR, AUSSCHUSS_MENGE, KOSTRESNR, SOLLKOSTNR) values (%1, %2, %3, '%4', %5, "
                            "%6, '%7', '%8', %9, %10, 55)")
                 .arg(nr)
                 .arg(auftrag)
                 .arg(pos)
                 .arg(QLatin1String(art))
                 .arg(ruesten)
                 .arg(fertigen)
                 .arg(QLatin1String(erfasst), QLatin1String(artikel))
                 .arg(ausschuss)
                 .arg(kostres > 0 ? QString::number(kostres) : QStringLiteral("null")));
    }
};

TEST_F(ControllingProzeduren, TurnoverTotalsPerUserAndPeriod)
{
    const struct {
        int user;
        const char* datum;
        double betrag;
    } zeilen[] = {{1, "2024-03-01 00:00", 10}, {1, "2024-03-31 18:30", 20}, {1, "2024-04-01 00:00", 40}, {2, "2024-03-10", 80}};
    for (const auto& z : zeilen)
        exec(QStringLiteral("insert into TMPUMSATZ (USERNR, DRUCKDATUM, BETRAG) values (%1, '%2', %3)")
                 .arg(z.user)
                 .arg(QLatin1String(z.datum))
                 .arg(z.betrag));
    // Without a period all rows of the user count: 10 + 20 + 40. User 3 has none and gets 0.
    EXPECT_DOUBLE_EQ(zahl(QStringLiteral("select ODGESAMTSUMME from UMSATZ_GET_GESAMTSUMME(1)")), 70);
    EXPECT_DOUBLE_EQ(zahl(QStringLiteral("select ODGESAMTSUMME from UMSATZ_GET_GESAMTSUMME(3)")), 0);
    // the to date counts as a whole day
    EXPECT_DOUBLE_EQ(
        zahl(QStringLiteral("select ODGESAMTSUMME from UMSATZ_GET_GESAMTSUMME_2(1, '2024-03-01', '2024-03-31')")), 30);
    EXPECT_DOUBLE_EQ(
        zahl(QStringLiteral("select ODGESAMTSUMME from UMSATZ_GET_GESAMTSUMME_2(2, '2024-03-01', '2024-03-31')")), 80);
}

// The clean-up of the administration removes the work rows printed up to a
// date, of every user.
TEST_F(ControllingProzeduren, CleanUpRuleRemovesOldWorkRows)
{
    // Two rows of different users lie before the date of the clean-up and one lies after it.
    for (const auto& [user, datum] : {std::pair{1, "2023-05-01"}, std::pair{2, "2023-06-01"}, std::pair{1, "2024-05-01"}})
        exec(QStringLiteral("insert into TMPUMSATZ (USERNR, RECHNR, DRUCKDATUM, BETRAG) values (%1, 1, '%2', 10)")
                 .arg(user)
                 .arg(QLatin1String(datum)));
    // The rule is found by the table its delete statement names, not by its position or title. The
    // pointer is used after the loop, so the list of rules has to outlive it.
    const TBereinigungsRegel* regel = nullptr;
    for (const TBereinigungsRegel& r : _Bereinigungsregeln())
        if (r.LoeschSql.contains(QStringLiteral("TMPUMSATZ"), Qt::CaseInsensitive))
            regel = &r;
    // Without a rule for the table the calls below would dereference a null pointer.
    ASSERT_NE(regel, nullptr);
    // Counting must leave the rows in place, since the deletion afterwards has to find the same
    // two. The -1 keeps a failed call apart from a count of 0.
    EXPECT_EQ(_Regel_Zaehlen(m_db.get(), *regel, QDate(2023, 12, 31)).wertOder(-1), 2);
    EXPECT_EQ(_Regel_Loeschen(m_db.get(), *regel, QDate(2023, 12, 31)).wertOder(-1), 2);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from TMPUMSATZ")).toInt(), 1);
}

TEST_F(ControllingProzeduren, ContributionMarginPerInvoiceLine)
{
    exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME) values ('10001', 'ALPHA')"));
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, TYP, KALKEKPREIS, GRUPPENNR) values ('KAUF', 'K', 2.5, 4)"));
    const struct {
        int nr;
        const char* art;
        const char* storno;
    } koepfe[] = {{1, "R", "N"}, {2, "P", "N"}, {3, "V", "N"}, {4, "R", "J"}, {5, "G", "N"}};
    for (const auto& k : koepfe) {
        exec(QStringLiteral("insert into RECHKOPF (RECHNR, RECHGUTKZ, STORNO, KUNDENNR, DRUCKDATUM) values (%1, '%2', "
                            "'%3', '10001', '2024-03-05 10:00')")
                 .arg(k.nr)
                 .arg(QLatin1String(k.art), QLatin1String(k.storno)));
        exec(QStringLiteral("insert into RECHPOS (RECHNR, ARTIKELNR, RMENGE, GPREIS, AUFTRAGNR) values (%1, 'KAUF', 4, "
                            "50, 77)")
                 .arg(k.nr));
    }
    // An article that is missing in the master and a line without an order number. The row must
    // still appear, with its full price of 9 as margin.
    exec(QStringLiteral("insert into RECHPOS (RECHNR, ARTIKELNR, RMENGE, GPREIS) values (1, 'FREI', 1, 9)"));
    // The line FREI and two of the five KAUF lines. The checks fix how many heads count, not which
    // kinds they are.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from DECKUNGSBEITRAG1('2024-03-01 00:00:00', '2024-03-31 "
                                    "23:59:59')"))
                  .toInt(),
              3);
    // 50 less four bought parts at 2.5
    EXPECT_DOUBLE_EQ(zahl(QStringLiteral("select sum(DDB1) from DECKUNGSBEITRAG1('2024-03-01 00:00:00', '2024-03-31 "
                                         "23:59:59') where CARTIKELNR = 'KAUF'")),
                     80);
    // The maximum skips nulls. Joined without it, a row lacking an order or a group number would
    // turn the whole text into null.
    EXPECT_EQ(scalar(QStringLiteral("select max(IAUFTRAGNR) || '/' || max(IGRUPPENNR) || '/' || max(CSUCHNAME) from "
                                    "DECKUNGSBEITRAG1('2024-03-01 00:00:00', '2024-03-31 23:59:59')"))
                  .toString(),
              QStringLiteral("77/4/ALPHA"));
    EXPECT_DOUBLE_EQ(zahl(QStringLiteral("select DDB1 from DECKUNGSBEITRAG1('2024-03-01 00:00:00', '2024-03-31 "
                                         "23:59:59') where CARTIKELNR = 'FREI'")),
                     9);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from DECKUNGSBEITRAG1('2024-04-01 00:00:00', '2024-04-30 "
                                    "23:59:59')"))
                  .toInt(),
              0);
}

// Actual production costs are the costs of the times recorded on the
// production order position, not those of other positions or of customer
// orders with the same number.
TEST_F(ControllingProzeduren, ActualProductionCostsFromRecordedTimes)
{
    // The first two records count, with set-up and production added: 10 + 25.5 + 0 + 4.5 = 40. The
    // third lies on another position and the fourth has a different order type.
    zeit(1, 600, 1, "F", 10, 25.5);
    zeit(2, 600, 1, "F", 0, 4.5);
    zeit(3, 600, 2, "F", 100, 100);
    zeit(4, 600, 1, "A", 100, 100);
    EXPECT_DOUBLE_EQ(zahl(QStringLiteral("select WERT from FERT_GET_FERTKOSTEN_IST(600, 1)")), 40);
    EXPECT_DOUBLE_EQ(zahl(QStringLiteral("select WERT from FERT_GET_FERTKOSTEN_IST(601, 1)")), 0);
}

TEST_F(ControllingProzeduren, MaterialUseAndLastMovementOfAPosition)
{
    const struct {
        int nr;
        const char* teil;
        double menge, wert;
        int pos;
        const char* datum;
    } bewegungen[] = {{1, "BLECH", -4, 12, 1, "2024-02-01"},
                      {2, "SCHRAUBE", -10, 5, 1, "2024-02-03"},
                      {3, "TEIL", 2, 40, 1, "2024-02-10"},
                      {4, "BLECH", -1, 3, 2, "2024-02-20"}};
    for (const auto& b : bewegungen)
        exec(QStringLiteral("insert into LAGERBEW (NUMMER, TEILEART, TEILENR, MENGE, WERT, BELEGART, BELEGNR, BELEGPOS, "
                            "DATUM) values (%1, 'A', '%2', %3, %4, 'F', 600, %5, '%6')")
                 .arg(b.nr)
                 .arg(QLatin1String(b.teil))
                 .arg(b.menge)
                 .arg(b.wert)
                 .arg(b.pos)
                 .arg(QLatin1String(b.datum)));
    // 12 + 5 for sheet and screws. The 40 of the received part is not material used.
    EXPECT_DOUBLE_EQ(zahl(QStringLiteral("select WERT from FERTAUF_GET_MATVERBRAUCH(600, 1)")), 17);
    EXPECT_DOUBLE_EQ(zahl(QStringLiteral("select WERT from FERTAUF_GET_MATVERBRAUCH(600, 3)")), 0);
    // The date depends on the part as well as on the position. For position 2 there is a later
    // movement, but of BLECH, so the query for TEIL finds no date there.
    EXPECT_EQ(scalar(QStringLiteral("select ODDATUM_LETZTE_LAGERBEW from FERTAUF_GET_LAST_LAGERBEW(600, 1, 'TEIL')"))
                  .toDateTime()
                  .date(),
              QDate(2024, 2, 10));
    EXPECT_FALSE(
        scalar(QStringLiteral("select ODDATUM_LETZTE_LAGERBEW from FERTAUF_GET_LAST_LAGERBEW(600, 2, 'TEIL')")).isValid());
}

// Scrap costs: the scrap quantity times the article's cost of one piece.
TEST_F(ControllingProzeduren, ScrapCostsPerTimeRecord)
{
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, TYP, KALKEKPREIS) values ('TEIL', 'K', 12)"));
    // The planned operation names cost centre 300, which takes precedence over the 55 in the time
    // record.
    exec(QStringLiteral("insert into KOSTRES (NUMMER, KOSTST) values (9, 300)"));
    zeit(1, 600, 1, "F", 0, 0, "2024-01-10 08:00", "TEIL", 2.5, 9);
    // No scrap, so no row is expected; the next record has scrap but lies after the period.
    zeit(2, 600, 1, "F", 0, 0, "2024-01-11 08:00", "TEIL", 0);
    zeit(3, 600, 1, "F", 0, 0, "2024-03-01 08:00", "TEIL", 1);
    zeit(4, 600, 1, "F", 0, 0, "2024-01-12 08:00", "FREI", 1);
    // The common tail of the queries below, which put their own columns in front and a condition
    // on the article behind.
    const QString p = QStringLiteral("from ART_GET_AUSSCHUSSKOSTEN_ET('2024-01-01 00:00:00', '2024-01-31 23:59:59')");
    EXPECT_EQ(scalar(QStringLiteral("select count(*) ") + p).toInt(), 2);
    EXPECT_EQ(scalar(QStringLiteral("select OCARTIKELTYP || '/' || OISOLLKOSTENSTNR || '/' || OIAUFTRAGNR ") + p +
                     QStringLiteral(" where OCARTIKELNR = 'TEIL'"))
                  .toString(),
              QStringLiteral("K/300/600"));
    // 2.5 pieces at 12 each.
    EXPECT_DOUBLE_EQ(zahl(QStringLiteral("select ODAUSSCHUSSKOSTEN ") + p + QStringLiteral(" where OCARTIKELNR = 'TEIL'")),
                     30);
    // an article missing in the master costs nothing; its planned cost
    // centre is the one the record names
    EXPECT_EQ(scalar(QStringLiteral("select coalesce(OCARTIKELTYP, '-') || '/' || OISOLLKOSTENSTNR ") + p +
                     QStringLiteral(" where OCARTIKELNR = 'FREI'"))
                  .toString(),
              QStringLiteral("-/55"));
    EXPECT_DOUBLE_EQ(zahl(QStringLiteral("select ODAUSSCHUSSKOSTEN ") + p + QStringLiteral(" where OCARTIKELNR = 'FREI'")),
                     0);
}

TEST_F(ControllingProzeduren, PerformanceNumbersPassNumbersInUse)
{
    // A step of 0 reads the generator without moving it. Starting from the value read keeps the
    // test independent of numbers drawn before.
    const int stand = scalar(QStringLiteral("select gen_id(GEN_PROD_LEIST, 0) from RDB$DATABASE")).toInt();
    exec(QStringLiteral("insert into PROD_LEIST (NUMMER) values (%1)").arg(stand + 1));
    // The next number would be stand + 1, which the inserted row already uses, so the procedure
    // has to move on to the one after.
    EXPECT_EQ(scalar(QStringLiteral("select NEXT_ID from PROD_LEIST_NEXTNUMMER")).toInt(), stand + 2);
}

// Adds customer orders with deliveries and invoices to the database of the base fixture. The three
// positions differ in customer, article, delivery and quantity, so that a filter or an ordering
// shows in which of them come back and in what sequence.
class Nachkalkulation : public ControllingProzeduren {
protected:
    void SetUp() override
    {
        ControllingProzeduren::SetUp();
        exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME) values ('10001', 'ALPHA')"));
        exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME) values ('10002', 'BETA')"));
        exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, TYP, KALKEKPREIS) values ('KAUF-1', 'K', 10)"));
        const struct {
            int auftrag, pos;
            const char* kunde;
            const char* artikel;
            const char* lieferung;
            double menge, summe;
            const char* lieferkz;
        } positionen[] = {{100, 1, "10002", "KAUF-1", "2024-05-02", 3, 50, "J"},
                          {100, 2, "10001", "ZEICHNUNG", "2024-05-01", 1, 80, "N"},
                          {200, 1, "10001", "KAUF-1", "null", 0, 0, "N"}};
        int nr = 1;
        // The text "null" stands for a missing delivery date and goes into the statement unquoted,
        // while a real date gets its quotes here.
        for (const auto& p : positionen)
            exec(QStringLiteral("insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, KUNDENNR, ARTIKELNR, LIEFDATUM, BMENGE, "
                                "SUMME, LIEFERKZ) values (%1, %2, %3, '%4', '%5', %6, %7, %8, '%9')")
                     .arg(nr++)
                     .arg(p.auftrag)
                     .arg(p.pos)
                     .arg(QLatin1String(p.kunde), QLatin1String(p.artikel),
                          QLatin1String(p.lieferung) == QLatin1String("null")
                              ? QStringLiteral("null")
                              : QStringLiteral("'%1'").arg(QLatin1String(p.lieferung)))
                     .arg(p.menge)
                     .arg(p.summe)
                     .arg(QLatin1String(p.lieferkz)));
        exec(QStringLiteral("insert into RECHKOPF (RECHNR, RECHGUTKZ, KUNDENNR) values (1, 'R', '10002')"));
        // The revenue of position 100.1 is the 20 of this line.
        exec(QStringLiteral("insert into RECHPOS (RECHNR, AUFTRAGNR, AUFPOS, GPREIS) values (1, 100, 1, 20)"));
        // A cancelled invoice for the same position. Its 999 would show at once if it entered the
        // revenue.
        exec(QStringLiteral("insert into RECHKOPF (RECHNR, RECHGUTKZ, KUNDENNR, STORNO) values (2, 'R', '10002', 'J')"));
        exec(QStringLiteral("insert into RECHPOS (RECHNR, AUFTRAGNR, AUFPOS, GPREIS) values (2, 100, 1, 999)"));
    }
    // Joins the positions in the sequence in which the procedure returns them. The arguments are
    // pasted in as SQL text, so the cases write their own quotes and nulls.
    QString reihe(const QString& argumente)
    {
        return scalar(QStringLiteral("select list(O_IAUFTRAGNR || '.' || O_IAUFTRAGPOS, ' ') from (select * from "
                                     "NACHKALKULATION_KUNDENAUFTRAEGE(%1))")
                          .arg(argumente))
            .toString();
    }
};

TEST_F(Nachkalkulation, FiltersAndOrdering)
{
    struct Fall {
        const char* name;
        const char* argumente;
        // Here -1 for order and position and null for the dates mean no restriction. A doubled
        // quote in the arguments is a single one within the pattern. A delivery period leaves out
        // 200.1, which has no date. Descending by customer keeps the positions of one customer in
        // ascending order, whereas descending by order turns the positions round too.
        const char* reihe;
    } faelle[] = {
        {"no filter, no dates", "-1, -1, '', '', '', null, null, ''", "100.1 100.2 200.1"},
        {"order and position", "100, 2, '', '', '', null, null, ''", "100.2"},
        {"article pattern", "-1, -1, 'KAUF%', '', '', null, null, ''", "100.1 200.1"},
        {"a quote is part of the pattern", "-1, -1, 'KAUF'' or ''1''=''1', '', '', null, null, ''", ""},
        {"delivered", "-1, -1, '', 'J', '', null, null, ''", "100.1"},
        {"customer", "-1, -1, '', '', '10001', null, null, ''", "100.2 200.1"},
        {"delivery dates", "-1, -1, '', '', '', '2024-05-02', '2024-05-31', ''", "100.1"},
        {"by customer, descending", "-1, -1, '', '', '', null, null, 'KUNDE DESC'", "100.1 100.2 200.1"},
        {"by article", "-1, -1, '', '', '', null, null, 'ARTIKEL'", "100.1 200.1 100.2"},
        {"by order, descending", "-1, -1, '', '', '', null, null, 'AUFTRAG DESC'", "200.1 100.2 100.1"},
        {"an unknown code orders by order", "-1, -1, '', '', '', null, null, 'X; drop'", "100.1 100.2 200.1"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(reihe(QLatin1String(f.argumente)), QLatin1String(f.reihe));
    }
}

TEST_F(Nachkalkulation, CostsRevenueAndProfit)
{
    // Order 100, position 1, as the common tail of the column queries.
    const QString p = QStringLiteral(" from NACHKALKULATION_KUNDENAUFTRAEGE(100, 1, '', '', '', null, null, '')");
    // Material is 3 pieces at 10, and without recorded times there are no production costs, so the
    // total is 30. The planned profit is the order value less costs, 50 - 30 = 20; the actual one
    // is the revenue less costs, 20 - 30 = -10.
    const struct {
        const char* spalte;
        double wert;
    } werte[] = {{"O_DMATERIALKOSTEN", 30}, {"O_DFERTIGUNGSKOSTEN", 0}, {"O_DGESAMTKOSTEN", 30}, {"O_DBESTELLWERT", 50},
                 {"O_DERLOES", 20},         {"O_DGEWINN_SOLL", 20},     {"O_DGEWINN_IST", -10}};
    for (const auto& w : werte) {
        SCOPED_TRACE(w.spalte);
        EXPECT_DOUBLE_EQ(zahl(QStringLiteral("select ") + QLatin1String(w.spalte) + p), w.wert);
    }
    // The name comes from the customer master through the customer number of the position.
    EXPECT_EQ(scalar(QStringLiteral("select O_CSUCHNAME") + p).toString(), QStringLiteral("BETA"));
    // quantity 0 costs nothing
    EXPECT_DOUBLE_EQ(zahl(QStringLiteral("select O_DGESAMTKOSTEN from NACHKALKULATION_KUNDENAUFTRAEGE(200, 1, '', '', "
                                         "'', null, null, '')")),
                     0);
}

} // namespace
