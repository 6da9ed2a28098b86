// The Qelto terminal's rules: codes and capacity, the decision of a state,
// opening with the multiple mark, and the end: a row per day with the
// quantity on the first, the finished quantity raised, the occupation gone.
#include <gtest/gtest.h>

#include "shopfloor/variants/qeltoterminal.h"
#include "shopfloor/variants/tests/tarvtest.h"

namespace {

// Drives the terminal against rows the fixture inserts itself and reads the tables back. SetUp
// seeds a cost centre, a part with one operation and an order position, then ties the terminal's
// clock to m_jetzt. An ending test sets m_jetzt, lets laufend insert an occupation and read it
// back through the terminal, and passes that record with one from neu to Zeitsatz_Beenden. The
// results show up in ZEIT, LAUFPOS and KOSTZEIT. The state decision and the stock rule are plain
// functions, checked with tables of cases.
class QeltoTerminal : public mv::testing::TarvTest {
protected:
    void SetUp() override
    {
        // The base has to run first, because the lines below already write through m_dg and build
        // the terminal on m_zeit.
        TarvTest::SetUp();
        // With every stock setting at "nichts", a test switches on just the one it is about, and a
        // raised quantity can be traced to that setting.
        for (QString* s : {&m_dg->DISPO_ET_LAGER_MAT_ABBUCH, &m_dg->DISPO_ET_LAGER_FT_ZUBUCH, &m_dg->DISPO_BG_LAGER_UT_ABBUCH,
                           &m_dg->DISPO_BG_LAGER_FT_ZUBUCH, &m_dg->DISPO_KT_LAGER_KT_ABBUCH, &m_dg->DISPO_KT_LAGER_FT_ZUBUCH})
            *s = QStringLiteral("nichts");
        // laufend inserts BELEGUNGSART 1, the idle stretch changes its row to 3, and neu carries
        // 9, so each of these numbers gets a row.
        belegart(1, "Produktion", "Produktion");
        belegart(3, "Warten", "Standzeit");
        belegart(9, "keine", "keine");
        kostenstelle(300, 60, 0);
        // A limit of one makes a second person the refused one in the capacity test.
        exec(QStringLiteral("update KOSTENST set ANZAHL_BELEGUNGEN_PERSONEN = 1"));
        teilMitArbeitsgang(345, 1234, 10, 60, 300);
        artikel("HALTER");
        exec(QStringLiteral("update ARTIKEL set TYP = 'E' where ARTIKELNR = 'HALTER'"));
        // FERTIGMENGE starts at 2 rather than 0, so adding can be told from overwriting: 2 + 4
        // gives 6, and an untouched row still reads 2.
        exec(QStringLiteral("insert into LAUFPOS (NUMMER, AUFTRAGNR, POS, TEILENR, BEZEICHNUNG, MENGE, TEILEID, "
                            "FERTIGMENGE) values (1, 900, 1, 'HALTER', 'Halter', 10, 345, 2)"));
        m_qelto = std::make_unique<TQeltoTerminal>(*m_zeit);
        // The lambda reads m_jetzt at the time of the call, so a test may move the clock after
        // SetUp without rebuilding the terminal.
        m_qelto->Jetzt = [this] { return m_jetzt; };
    }
    // person 5 produces part 345 on 300 since `start`
    TLaufender_ZeitSatz laufend(const QDateTime& start)
    {
        // NUMMER is fixed at 1, so there is one such row at a time. The work centre test calls
        // this again only after its first occupation was ended, which removes the row.
        exec(QStringLiteral("insert into KOSTZEIT (NUMMER, KOSTNR, SOLLKOSTNR, PERSONALNR, STARTZEIT, BELEGUNGSART, "
                            "TEILENR, AUFTRAGART, AUFTRAGNR, AUFTRAGPOS, AUFTRAGID, KOSTRESNUMMER, MEHRFACHBELEGUNG) "
                            "values (1, 300, 300, 5, '%1', 1, 'HALTER', 'F', 900, 1, 345, 1234, 'N')")
                 .arg(start.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))));
        // The record comes from the terminal's own lookup, so fields the insert does not name,
        // such as Typ, are filled as in real use. The result is dereferenced unchecked: the row
        // must be found.
        return *m_qelto->Laufenden_Zeitsatz_Suchen(300, 5, 0);
    }
    // Matches the row of laufend in person, cost centre, order and part. The default "keine" is
    // the state that ends a running record; the decision test varies the state and the order ID.
    static TNeuer_ZeitSatz neu(const char* laufzeitart = "keine", int auftragId = 345)
    {
        TNeuer_ZeitSatz n;
        n.PersonalNr = 5;
        n.KostNr = n.SollKostNr = 300;
        n.Laufzeitart = QLatin1String(laufzeitart);
        n.Belegungsart = 9;
        n.AuftragID = auftragId;
        n.Auftragsart = QStringLiteral("F");
        n.AuftragNr = 900;
        n.AuftragPos = 1;
        n.TeileNr = QStringLiteral("HALTER");
        n.KostresNr = 1234;
        return n;
    }
    // Gives "minutes/quantity/scrap/day" per time record, sorted by ZEITNR, so a whole split can
    // be compared as one string.
    QString zeilen()
    {
        return text(QStringLiteral("select list(cast(FERTIGZEIT as integer) || '/' || cast(MENGE as integer) || '/' || "
                                   "cast(AUSSCHUSS_MENGE as integer) || '/' || extract(day from FERTIGVON), ' ') from "
                                   "(select * from ZEIT order by ZEITNR)"));
    }
    std::unique_ptr<TQeltoTerminal> m_qelto;
};

TEST_F(QeltoTerminal, CodesAndCapacity)
{
    // A leading N makes the number an operation, which leads to its part and cost centre; without
    // it the text is read as a cost centre number, spaces around it allowed.
    auto k = m_qelto->Kostenstelle_Pruefen(QStringLiteral("N1234"));
    ASSERT_TRUE(k) << k.Meldung().toStdString() << k.Detail().toStdString();
    EXPECT_EQ(k->Kostenstelle, 300);
    EXPECT_EQ(k->TeileID, 345);
    EXPECT_EQ(k->Arbeitsgang_Nr, 1234);
    EXPECT_EQ(k->Anzahl_Belegungen, 1);
    EXPECT_EQ(m_qelto->Kostenstelle_Pruefen(QStringLiteral(" 300 "))->Kostenstelle, 300);
    // Three different refusals: an operation that does not exist, text that is no number, and a
    // number without a cost centre.
    for (const auto& [code, meldung] : {std::pair{"N999", "Arbeitsgang nicht gefunden !"},
                                        std::pair{"30x", "Kostenstelle muss eine Zahl sein!"},
                                        std::pair{"301", "Kostenstellen-Nr. wurde nicht gefunden !"}}) {
        k = m_qelto->Kostenstelle_Pruefen(QLatin1String(code));
        ASSERT_FALSE(k);
        EXPECT_EQ(k.Meldung(), QString::fromUtf8(meldung));
    }
    EXPECT_TRUE(m_qelto->Kapazitaet_Pruefen(300, 5, 1));
    laufend(m_jetzt.addSecs(-600));
    // Person 5's own running record does not count against them, so the answer stays positive
    // although the centre is now full for others.
    EXPECT_TRUE(m_qelto->Kapazitaet_Pruefen(300, 5, 1));
    const auto voll = m_qelto->Kapazitaet_Pruefen(300, 6, 1);
    ASSERT_FALSE(voll);
    EXPECT_EQ(voll.Meldung(), QStringLiteral("Auf der Kostenstellen können nur 1 Personen gleichzeitig arbeiten.\r\nEs "
                                             "gibt bereits 1 laufende Zeitsätze! Der Vorgang wird abgebrochen."));
    // Passing 0 does not lift the limit: person 6 is still refused.
    EXPECT_FALSE(m_qelto->Kapazitaet_Pruefen(300, 6, 0));
}

TEST_F(QeltoTerminal, StateDecisions)
{
    using S = TQeltoSchritt;
    TLaufender_ZeitSatz keiner;
    TLaufender_ZeitSatz prod;
    prod.Gefunden = true;
    prod.Laufzeitart = QStringLiteral("Produktion");
    prod.AuftragID = 345;
    TLaufender_ZeitSatz anders = prod;
    anders.Laufzeitart = QStringLiteral("Pause");
    struct Fall {
        TNeuer_ZeitSatz n;
        TLaufender_ZeitSatz l;
        S schritt;
    };
    // The running record decides what a request means. "keine" ends it or finds nothing to end,
    // "Produktion" opens when nothing runs, and order 346 against the running 345 is reported as
    // another order. "Pause" on either side leads to no step.
    for (const Fall& f : {Fall{neu("keine"), keiner, S::KeinLaufender}, Fall{neu("keine"), prod, S::Beenden},
                          Fall{neu("Produktion"), keiner, S::Eroeffnen}, Fall{neu("Standzeit", 0), prod, S::Wechseln},
                          Fall{neu("Produktion", 346), prod, S::AndererAuftrag}, Fall{neu("Pause"), prod, S::Nichts},
                          Fall{neu("Produktion"), anders, S::Nichts}}) {
        SCOPED_TRACE(f.n.Laufzeitart.toStdString() + "/" + f.l.Laufzeitart.toStdString());
        EXPECT_EQ(TQeltoTerminal::Zustand_Entscheiden(f.n, f.l), f.schritt);
    }
    // every end but an idle one asks
    TLaufender_ZeitSatz l = prod;
    EXPECT_EQ(TQeltoTerminal::Dialog(l), TQeltoDialog::Verbrauch2);
    l.Mehrfachbelegung = QStringLiteral("J");
    EXPECT_EQ(TQeltoTerminal::Dialog(l), TQeltoDialog::Verbrauch3);
    // Mehrfachbelegung is still "J" here, so this also shows that the idle state outranks the
    // multiple mark.
    l.Laufzeitart = QStringLiteral("Standzeit");
    EXPECT_EQ(TQeltoTerminal::Dialog(l), TQeltoDialog::Keiner);
}

// an occupation with an order, then a second order: both marked multiple
TEST_F(QeltoTerminal, OpeningMarksMultipleOrders)
{
    TNeuer_ZeitSatz n = neu("Produktion");
    n.Belegungsart = 1;
    ASSERT_TRUE(m_qelto->Zeitsatz_Eroeffnen(n));
    EXPECT_EQ(text(QStringLiteral("select list(MEHRFACHBELEGUNG) from KOSTZEIT")), QStringLiteral("N"));
    // Opening the same record again must also change the row already there, hence "J,J" and not
    // "N,J".
    ASSERT_TRUE(m_qelto->Zeitsatz_Eroeffnen(n));
    EXPECT_EQ(text(QStringLiteral("select list(MEHRFACHBELEGUNG) from KOSTZEIT")), QStringLiteral("J,J"));
    EXPECT_EQ(*m_qelto->Auftraege_Zaehlen(300, 5), 2);
}

// yesterday 22:00 to today 06:30: 120 + 390 minutes, quantity and scrap on
// the first row; the finished quantity raised when the part is added
TEST_F(QeltoTerminal, EndOverMidnightRaisesTheFinishedQuantity)
{
    // 22:00 to 06:30 is 510 minutes, the figure handed to Zeitsatz_Beenden below; clock and
    // minutes have to agree.
    m_jetzt = QDateTime(QDate(2027, 3, 10), QTime(6, 30));
    m_dg->DISPO_ET_LAGER_FT_ZUBUCH = QStringLiteral("Letzter AG zubuchen");
    const TLaufender_ZeitSatz l = laufend(QDateTime(QDate(2027, 3, 9), QTime(22, 0)));
    ASSERT_TRUE(l.Gefunden);
    EXPECT_EQ(l.Typ, QStringLiteral("E"));
    const auto r = m_qelto->Zeitsatz_Beenden(neu(), l, 4, 1, 510, QString());
    ASSERT_TRUE(r) << r.Meldung().toStdString() << r.Detail().toStdString();
    EXPECT_EQ(zeilen(), QStringLiteral("120/4/1/9 390/0/0/10"));
    // The seeded 2 plus the 4 good pieces; the 1 piece of scrap is not added.
    EXPECT_EQ(zahl(QStringLiteral("select FERTIGMENGE from LAUFPOS")), 6);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KOSTZEIT")), 0);
    // the occupation is gone: a second end books nothing
    EXPECT_FALSE(m_qelto->Zeitsatz_Beenden(neu(), l, 4, 1, 510, QString()));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ZEIT")), 2);
}

// a stretch over two midnights: a row per day
TEST_F(QeltoTerminal, ARowPerDay)
{
    m_jetzt = QDateTime(QDate(2027, 3, 10), QTime(1, 0));
    const TLaufender_ZeitSatz l = laufend(QDateTime(QDate(2027, 3, 8), QTime(23, 0)));
    // 23:00 on the 8th to 01:00 on the 10th: 60 + 1440 + 60 = 1560 minutes.
    ASSERT_TRUE(m_qelto->Zeitsatz_Beenden(neu(), l, 0, 0, 1560, QString()));
    EXPECT_EQ(zeilen(), QStringLiteral("60/0/0/8 1440/0/0/9 60/0/0/10"));
    EXPECT_EQ(zahl(QStringLiteral("select FERTIGMENGE from LAUFPOS")), 2);
}

// "nichts" adds nothing, the work centre's flag notwithstanding; the flag
// counts under "Kostenstelle"
TEST_F(QeltoTerminal, WorkCentreFlagOnlyUnderItsSetting)
{
    exec(QStringLiteral("update KOSTENST set LAGER_ZUBUCHUNG_FERTIGTEIL = 'J'"));
    const TLaufender_ZeitSatz l = laufend(m_jetzt.addSecs(-1800));
    ASSERT_TRUE(m_qelto->Zeitsatz_Beenden(neu(), l, 3, 0, 30, QString()));
    EXPECT_EQ(zahl(QStringLiteral("select FERTIGMENGE from LAUFPOS")), 2);
    struct Fall {
        const char* typ;
        const char* zu;
        bool letzter;
        bool flag;
        bool zubuchen;
    };
    // Under "Kostenstelle" the flag alone decides and the last operation is ignored; under both
    // spellings of the last operation setting it is the reverse. Type "X" adds nothing even with
    // both set.
    for (const Fall& f : {Fall{"E", "nichts", true, true, false}, Fall{"E", "Kostenstelle", false, true, true},
                          Fall{"E", "Kostenstelle", true, false, false}, Fall{"B", "letzter AG", true, false, true},
                          Fall{"K", "Letzter AG zubuchen", false, true, false}, Fall{"X", "Kostenstelle", true, true, false}}) {
        // All three settings get the same value, so the table need not say which one belongs to
        // which type.
        m_dg->DISPO_ET_LAGER_FT_ZUBUCH = m_dg->DISPO_BG_LAGER_FT_ZUBUCH = m_dg->DISPO_KT_LAGER_FT_ZUBUCH =
            QLatin1String(f.zu);
        EXPECT_EQ(Qelto_Lagerregel(QLatin1String(f.typ), false, f.letzter, f.flag, false).Zubuchen, f.zubuchen)
            << f.typ << " " << f.zu;
    }
    // an idle stretch: its minutes up to now, no quantity
    exec(QStringLiteral("delete from ZEIT"));
    TLaufender_ZeitSatz stand = laufend(m_jetzt.addSecs(-25 * 60));
    // The row is changed after it was read, so the record in hand must be given the matching state
    // by the next line.
    exec(QStringLiteral("update KOSTZEIT set BELEGUNGSART = 3"));
    stand.Laufzeitart = QStringLiteral("Standzeit");
    // Quantity 5 and 0 minutes are passed, yet 25 minutes and quantity 0 are stored, with order 0
    // and no article: an idle end takes its time from the clock and drops the rest.
    ASSERT_TRUE(m_qelto->Zeitsatz_Beenden(neu(), stand, 5, 0, 0, QString()));
    EXPECT_EQ(text(QStringLiteral("select cast(FERTIGZEIT as integer) || '/' || cast(MENGE as integer) || '/' || AUFTRNR "
                                  "|| '/' || coalesce(ARTIKELNR, '') from ZEIT")),
              QStringLiteral("25/0/0/"));
}

} // namespace
