// The order evaluations' statements and rules: a table of filters with their
// conditions and bound values, and what the statements find in a database.
#include <gtest/gtest.h>

#include "orders/auswertungen/auswertungsabfragen.h"
#include "core/data/datenzugriff.h"
#include "core/data/testing/stammdatentest.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace {

namespace aa = auftragsauswertung;

// A quantity with a fraction counts as 0 in the status rules. It is not rounded, so an article
// counted in parts can turn green or red in a way its plain numbers do not suggest.
TEST(Auftragsauswertung, WholeNumbersOnlyCountInTheStatusRules)
{
    using S = aa::lieferplan::Status;
    // The three quantities are passed to Deckungsstatus in this order. The open quantity is
    // ordered minus delivered, and the coverage is measured against it.
    struct Fall {
        double bestellt, geliefert, deckung;
        S status;
    };
    // 12 ordered less 2 delivered leaves 10 open, so a coverage of 10 is green; 4 of 10 is yellow
    // and 0 is red. An ordered 2.5 becomes 0, which leaves nothing to cover and gives green even
    // without stock. A negative coverage gives no status at all rather than red.
    const Fall faelle[] = {
        {10, 0, 10, S::Gruen}, {10, 0, 4, S::Gelb},   {10, 0, 0, S::Rot},
        {12, 2, 10, S::Gruen}, {10, 0, 12, S::Gruen}, {10, 0, 2.5, S::Rot},  // 2,5 counts as 0
        {2.5, 0, 0, S::Gruen}, {10, 0, -3, S::Keiner},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(aa::lieferplan::Deckungsstatus(f.bestellt, f.geliefert, f.deckung), f.status)
            << f.bestellt << " " << f.geliefert << " " << f.deckung;
    // A whole value passes unchanged, while 7.25 becomes 0 and not 7. Cutting off the fraction
    // instead would turn the coverage of 2.5 above from red to yellow.
    EXPECT_EQ(aa::Ganzzahl(7), 7);
    EXPECT_EQ(aa::Ganzzahl(7.25), 0);
}

// First the statement without filters, then one with several set at once. The filter values must
// arrive in the bound map and not in the text of the statement.
TEST(Auftragsauswertung, ContractFiltersAreBoundAndInclusive)
{
    aa::mk::Filter f;
    // This status adds no outer condition on X, which is why the first statement has no "Where X."
    // and binds nothing.
    f.Status = aa::mk::Status_Alle;
    const aa::Abfrage leer = aa::mk::Vertraege(f, QString());
    EXPECT_TRUE(leer.Werte.isEmpty());
    EXPECT_FALSE(leer.Sql.contains(QStringLiteral("Where X.")));
    // The upper limit includes its whole day: it is bound as the following midnight and compared
    // with "<". 31 March becomes 1 April 00:00, so a term starting on 31 March at 15:00 still
    // counts.
    f.LaufzeitVonBis = QDate(2026, 3, 31);
    f.LaufzeitBisVon = QDate(2026, 1, 1);
    // The outer blanks are trimmed, the quotes inside stay. The text is one bound value, so it can
    // only be compared with a customer number and never becomes part of the condition.
    f.KundenNr = QStringLiteral(" 10001' or '1'='1 ");
    f.ArtikelNr = QStringLiteral("W-1");
    // The status compares two columns of the inner select, so it appears in the statement but adds
    // no entry to the bound values below.
    f.Status = aa::mk::Status_Erfuellt;
    const aa::Abfrage a = aa::mk::Vertraege(f, aa::mk::Sortierung({QStringLiteral("Erfüllungsgrad")}));
    for (const char* teil : {"  And S.RALAUFZEITVON < :DatumVon_BIS ", "  And S.RALAUFZEITBIS >= :DatumBis_VON ",
                             "  And S.KUNDENUM = :Kundennummer ", "  And P.ARTIKELNR = :Artikelnummer ",
                             "Where X.ABRUF_GANZ >= X.MENGE_GANZ ", "Order By ERFUELLUNGSGRAD"})
        EXPECT_TRUE(a.Sql.contains(QLatin1String(teil))) << teil;
    // The whole map is compared, so a value bound without need fails here just like a missing one.
    EXPECT_EQ(a.Werte, (QVariantMap{{"DatumVon_BIS", QDateTime(QDate(2026, 4, 1), QTime(0, 0))},
                                    {"DatumBis_VON", QDateTime(QDate(2026, 1, 1), QTime(0, 0))},
                                    {"Kundennummer", QStringLiteral("10001' or '1'='1")},
                                    {"Artikelnummer", QStringLiteral("W-1")}}));
}

// The conditions are compared as complete lines, in their order and with their indentation. A
// change to the layout of the statement therefore needs the same change here.
TEST(Auftragsauswertung, ChangeFiltersAndOrder)
{
    struct Fall {
        const char* name;
        aa::aenderungen::Filter filter;
        QStringList bedingungen;
        QVariantMap werte;
    };
    // The position number has a meaning only within its order, so alone it adds neither a
    // condition nor a value. Order and position arrive as text and are bound as numbers. The last
    // day, 2 March, is bound as 3 March 00:00 with "<".
    const QList<Fall> faelle{
        {"none", {}, {}, {}},
        {"order and position", {"12", "3", {}, {}, {}},
         {"    and (apa.AUFTRAGNR = :AUFTRAGNR)", "    and (apa.AUFTRAGPOS = :AUFTRAGPOS)"},
         {{"AUFTRAGNR", 12}, {"AUFTRAGPOS", 3}}},
        {"a position without its order filters nothing", {"", "3", {}, {}, {}}, {}, {}},
        {"dates up to the end of the day", {"", "", QDate(2026, 3, 1), QDate(2026, 3, 2), {}},
         {"    and (apa.GEAENDERT_AM >= :GEAENDERT_VON)", "    and (apa.GEAENDERT_AM < :GEAENDERT_BIS)"},
         {{"GEAENDERT_VON", QDateTime(QDate(2026, 3, 1), QTime(0, 0))},
          {"GEAENDERT_BIS", QDateTime(QDate(2026, 3, 3), QTime(0, 0))}}},
        {"customer", {"", "", {}, {}, "10001"}, {"    and (k.KUNDENNR = :KUNDENNR)"}, {{"KUNDENNR", "10001"}}},
    };
    for (const Fall& f : faelle) {
        const aa::Abfrage a = aa::aenderungen::Aenderungen(f.filter, QString());
        QStringList zeilen = a.Sql.split(QLatin1Char('\n'));
        // Cuts out the lines between the fixed first condition and the grouping. If the first line
        // were not found, indexOf would give -1, the cut would start at 0, and the select lines
        // left in would make the comparison fail.
        zeilen = zeilen.mid(zeilen.indexOf(QStringLiteral("    (apa.NUMMER > 0)")) + 1);
        zeilen = zeilen.mid(0, zeilen.indexOf(QStringLiteral("  group by")));
        EXPECT_EQ(zeilen, f.bedingungen) << f.name;
        EXPECT_EQ(a.Werte, f.werte) << f.name;
    }
    // The list starts with its three entries ticked, and the direction is written behind each
    // column, not once at the end.
    QList<aa::aenderungen::Sortiereintrag> s = aa::aenderungen::Sortierung_Liste();
    EXPECT_EQ(aa::aenderungen::Sortierung(s, true),
              QStringLiteral("order by apa1.GEAENDERT_AM desc, apa1.AUFTRAGNR desc, apa1.AUFTRAGPOS desc"));
    // With nothing ticked there would be no sort column left. Sortierung then ticks the first
    // entry in the caller's list as well, so the list and the statement agree.
    for (auto& e : s)
        e.Gewaehlt = false;
    EXPECT_EQ(aa::aenderungen::Sortierung(s, false), QStringLiteral("order by apa1.GEAENDERT_AM asc"));
    EXPECT_TRUE(s.first().Gewaehlt) << "the first entry is ticked again";
    EXPECT_EQ(aa::aenderungen::Terminanzeige(QString()), QStringLiteral("<Kein Termin>"));
    // The time of day is dropped from the display of a term.
    EXPECT_EQ(aa::aenderungen::Terminanzeige(QStringLiteral("02.03.2026 00:00:00")), QStringLiteral("02.03.2026"));
}

// Gives each test a customer and an article and builds orders from short calls. Rows are written
// with exec and read back through zeilen in a transaction of the fixture's own.
class Auftragsauswertung_DB : public mv::testing::StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        m_ta = datenzugriff::neueTransaktion(&m_besitzer, QStringLiteral("ta_Test"));
        exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME) values ('10001', 'ALPHA')"));
        exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, TYP) values ('W-1', 1, 'E')"));
    }
    // The term starts at 15:00 and not at midnight, so that a filter on that day shows whether the
    // time of day is handled. The end of the term is the same for each order.
    void kopf(int nr, const char* art)
    {
        exec(QStringLiteral("insert into AUFSTAMM (AUFTRAGNR, KUNDENUM, AUFTRAGTYP, RALAUFZEITVON, RALAUFZEITBIS) values "
                            "(%1, '10001', '%2', '2026-01-10 15:00:00', '2026-12-31')")
                 .arg(nr)
                 .arg(QLatin1String(art)));
    }
    // raAuftrag and raPos name the contract position that this one is called off from. 0 stands
    // for none and is stored as null. lieferkz is "N" for an open position and "J" for a delivered
    // one.
    void position(int nummer, int auftrag, int pos, double menge, double geliefert, int raAuftrag = 0, int raPos = 0,
                  const char* lieferkz = "N")
    {
        exec(QStringLiteral("insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, KUNDENNR, ARTIKELNR, BMENGE, LIEFMENGE, "
                            "PREISART, LIEFERKZ, RAAUFTRAGNR, RAAUFPOS) values (%1, %2, %3, '10001', 'W-1', %4, %5, "
                            "'A', '%6', %7, %8)")
                 .arg(nummer)
                 .arg(auftrag)
                 .arg(pos)
                 .arg(menge)
                 .arg(geliefert)
                 .arg(QLatin1String(lieferkz))
                 .arg(raAuftrag ? QString::number(raAuftrag) : QStringLiteral("null"))
                 .arg(raPos ? QString::number(raPos) : QStringLiteral("null")));
    }
    // Runs a statement with its bound values and returns the named columns of each row, keyed by
    // the names as given in felder.
    QList<QVariantMap> zeilen(const aa::Abfrage& a, const QStringList& felder)
    {
        // The commit at the end of the previous call closed the transaction, so it has to be
        // opened again for each read.
        m_ta->ensureActive();
        auto q = datenzugriff::abfrage(m_ta, a.Sql, a.Werte);
        q->open();
        QList<QVariantMap> l;
        for (; !q->eof(); q->next()) {
            QVariantMap z;
            for (const QString& f : felder)
                z.insert(f, q->fieldByName(f).value());
            l << z;
        }
        // The query is closed before the transaction it reads in is ended.
        q->close();
        m_ta->commit();
        return l;
    }
    QObject m_besitzer;
    mv::db::Transaction* m_ta = nullptr;
};

// Position 11 has call-offs of 60 and 40 against 100, which gives 100 percent; its 30 delivered do
// not count. Position 12 has 5 called off against 0. Position 13 has no call-offs and falls back
// to 20 delivered of 50, which is 40 percent.
TEST_F(Auftragsauswertung_DB, ContractsByTheirCallOffs)
{
    kopf(1, "Mengenkontrakt");
    position(11, 1, 1, 100, 30);  // called off exactly
    position(12, 1, 2, 0, 0);     // quantity 0 with a call-off
    position(13, 1, 3, 50, 20);   // no call-offs: degree from the delivered quantity
    kopf(2, "Abrufauftrag");
    position(21, 2, 1, 60, 0, 1, 1);
    position(22, 2, 2, 40, 0, 1, 1);
    position(23, 2, 3, 5, 0, 1, 2);
    const QStringList felder{"NUMMER", "ABRUFMENGE", "ERFUELLUNGSGRAD"};
    aa::mk::Filter f;
    // Both fulfilled rows belong to contract 1, so the contract number alone leaves their order
    // open. The position is added as a second key because the rows are checked by index.
    const QString ordnung = aa::mk::Sortierung({QStringLiteral("Mengenkontraktnummer")}) + QStringLiteral(", X.AUFPOS");
    f.Status = aa::mk::Status_Erfuellt;
    auto erfuellt = zeilen(aa::mk::Vertraege(f, ordnung), felder);
    ASSERT_EQ(erfuellt.size(), 2);
    EXPECT_EQ(erfuellt.at(0).value("NUMMER").toInt(), 11);
    EXPECT_DOUBLE_EQ(erfuellt.at(0).value("ABRUFMENGE").toDouble(), 100);
    EXPECT_DOUBLE_EQ(erfuellt.at(0).value("ERFUELLUNGSGRAD").toDouble(), 100);
    EXPECT_EQ(erfuellt.at(1).value("NUMMER").toInt(), 12);
    // A quantity of 0 allows no percentage, so the degree is -1. The position still counts as
    // fulfilled, because 5 called off is not less than 0.
    EXPECT_DOUBLE_EQ(erfuellt.at(1).value("ERFUELLUNGSGRAD").toDouble(), -1);
    f.Status = aa::mk::Status_NichtErfuellt;
    auto offen = zeilen(aa::mk::Vertraege(f, ordnung), felder);
    ASSERT_EQ(offen.size(), 1);
    EXPECT_EQ(offen.at(0).value("NUMMER").toInt(), 13);
    EXPECT_DOUBLE_EQ(offen.at(0).value("ABRUFMENGE").toDouble(), 0);
    EXPECT_DOUBLE_EQ(offen.at(0).value("ERFUELLUNGSGRAD").toDouble(), 40);
    f.Status = aa::mk::Status_Alle;
    // Both limits are the same day: from 10 January 00:00 to before 11 January 00:00, which takes
    // in 15:00. The call-off order has the same term, so a count of 3 also shows that its
    // positions are not listed as contracts.
    f.LaufzeitVonVon = QDate(2026, 1, 10);
    f.LaufzeitVonBis = QDate(2026, 1, 10);
    EXPECT_EQ(zeilen(aa::mk::Vertraege(f, ordnung), felder).size(), 3) << "a term starting that day at any time";
    // Position 23 refers to contract position 2, so it must not appear among the call-offs of
    // position 1.
    aa::Abfrage abrufe{aa::mk::Abrufe_Sql(), {{"Auftragsnummer", 1}, {"Auftragsposition", 1}, {"Artikelnummer", "W-1"}}};
    EXPECT_EQ(zeilen(abrufe, {"AUFPOS"}).size(), 2);
}

// Position 32 is delivered in full and position 41 belongs to a stock order, so the overview keeps
// 31 alone. The coverage of the article shows 31 and 41 together.
TEST_F(Auftragsauswertung_DB, ScheduleOrdersListOpenPositionsWithTheirCoverage)
{
    kopf(3, "Lieferplanauftrag");
    position(31, 3, 1, 10, 0);
    position(32, 3, 2, 10, 10, 0, 0, "J");
    kopf(4, "Lagerauftrag");
    position(41, 4, 1, 8, 0);
    const auto l = zeilen({aa::lieferplan::Uebersicht_Sql(), {}}, {"NUMMER", "RDECKUNGSMENGE"});
    ASSERT_EQ(l.size(), 1) << "delivered positions are not listed";
    EXPECT_EQ(l.at(0).value("NUMMER").toInt(), 31);
    const auto d = zeilen({aa::lieferplan::Deckung_Sql(), {{"CARTIKELNR", "W-1"}}},
                          {"NUMMER", "AUFTRAGTYP", "RFERTIGUNGSGRAD"});
    EXPECT_EQ(d.size(), 2) << "schedule and stock order of the article";
}

// Entries 1 and 2 share user and second, though not the fraction of the second, and become one
// line. Entry 3 has the same second but another user and stays apart. Entry 4 is from the day
// before and is filtered out.
TEST_F(Auftragsauswertung_DB, ChangesOfOneSecondByOneUserFormOneLine)
{
    kopf(5, "Auftrag");
    const char* log[] = {
        "(1, 5, 1, '2026-03-02 10:00:00.1000', 'anna', 'Kunde', null, '2026-04-01', null, null)",
        "(2, 5, 1, '2026-03-02 10:00:00.9000', 'anna', 'verschoben', '2026-03-20', '2026-04-02', null, '2026-03-30')",
        "(3, 5, 1, '2026-03-02 10:00:00.5000', 'bert', 'Material', null, null, null, '2026-03-25')",
        "(4, 5, 1, '2026-03-01 09:00:00', 'anna', 'alt', null, null, null, null)"};
    for (const char* z : log)
        exec(QStringLiteral("insert into AUFPOS_PROTOKOLL_AENDERUNGEN (NUMMER, AUFTRAGNR, AUFTRAGPOS, GEAENDERT_AM, "
                            "GEAENDERT_VON, GRUND, TERMIN_ALT, TERMIN_NEU, INTERNERTERMIN_ALT, INTERNERTERMIN_NEU) "
                            "values %1")
                 .arg(QLatin1String(z)));
    aa::aenderungen::Filter f;
    f.Von = QDate(2026, 3, 2);
    f.Bis = QDate(2026, 3, 2);
    auto s = aa::aenderungen::Sortierung_Liste();
    // The remaining lines fall in the same second, so the time alone does not order them. The user
    // as second key puts anna before bert.
    const auto l = zeilen(aa::aenderungen::Aenderungen(f, aa::aenderungen::Sortierung(s, false) + ", apa1.GEAENDERT_VON"),
                          {"GEAENDERT_VON", "GRUND", "TERMIN_ALT", "TERMIN_NEU", "INTERNERTERMIN_NEU"});
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l.at(0).value("GEAENDERT_VON").toString(), QStringLiteral("anna"));
    // The order in which the reasons are joined is not fixed, so they are compared as a set. This
    // works because each reason here is a single word without blanks.
    const QStringList gruende = l.at(0).value("GRUND").toString().split(QLatin1Char(' '));
    EXPECT_EQ(QSet<QString>(gruende.begin(), gruende.end()), (QSet<QString>{"Kunde", "verschoben"}));
    // The first entry has no old term, so the one from the second entry is kept. Of the two new
    // terms, 1 and 2 April, the line shows 2 April.
    EXPECT_EQ(l.at(0).value("TERMIN_ALT").toDate(), QDate(2026, 3, 20));
    EXPECT_EQ(l.at(0).value("TERMIN_NEU").toDate(), QDate(2026, 4, 2));
    EXPECT_FALSE(l.at(1).value("TERMIN_ALT").isValid() && !l.at(1).value("TERMIN_ALT").isNull());
}

} // namespace
