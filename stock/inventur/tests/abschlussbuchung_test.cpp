// The closing booking of count lists: one movement per group of lines of
// a part, location and batch, the difference to the stock at the count
// date, marks committed with their movement, and nothing booked twice.
#include <gtest/gtest.h>

#include "core/data/testing/werterledigt.h"
#include "stock/inventur/abschlussbuchung.h"
#include "stock/inventur/tests/inventurtest.h"

using mv::testing::wertErledigt;

namespace {

class Abschlussbuchung : public mv::testing::InventurTest {
protected:
    TAbschlussErgebnis laufen(bool formular, const QList<int>& koepfe = {1})
    {
        fest();
        TAbschlussArt art;
        art.Bewertungsgrad = formular;
        TInventurAbschluss a(m_lager.get(), m_t);
        a.Anzeige = m_anzeige;
        const TAbschlussErgebnis e = a._Abschlussbuchung(koepfe, 9, art);
        fest();
        return e;
    }
    int bewegungen() { return zeilen(QStringLiteral("BUCHUNGSGRUND = 2")); }
    std::function<void(const TAbschlussSchritt&)> m_anzeige;
};

// Both the form's run and the batch run.
class AbschlussbuchungBeide : public Abschlussbuchung, public ::testing::WithParamInterface<bool> {};

TEST_P(AbschlussbuchungBeide, ThreeCountsOfOnePartBookOneDifferenceAtTheLatestCountDate)
{
    bestand(7, m_tag.addDays(-10));
    kopf();
    zeile(1, 1, QStringLiteral("A-1"), 1, 2, m_tag);
    zeile(2, 1, QStringLiteral("A-1"), 1, 3, m_tag.addSecs(3600));
    zeile(3, 1, QStringLiteral("A-1"), 1, 5, m_tag.addSecs(60));
    const TAbschlussErgebnis e = laufen(GetParam());
    EXPECT_EQ(e.Buchungen, 1);
    EXPECT_EQ(e.Fehler, 0);
    ASSERT_EQ(bewegungen(), 1);
    EXPECT_EQ(spalte(QStringLiteral("select MENGE || '|' || WERT || '|' || BEMERKUNG || '|' || LAGERORTNR || '|' || "
                                    "BELEGNR || '|' || BELEGART || '|' || PERSONALNR || '|' || BESTAND_LAGERORT || '|' || "
                                    "extract(hour from DATUM) from LAGERBEW where BUCHUNGSGRUND = 2")),
              QStringLiteral("3.000000000000000|0.000000000000000|Inventurbuchung|1|4711|K|9|10.00000000000000|11"));
    EXPECT_EQ(spalte(QStringLiteral("select count(distinct LAGERBEW_NUMMER) || '|' || min(INV_GEBUCHT_ERLEDIGT) || '|' || "
                                    "count(INV_GEBUCHT_DATUM) || '|' || min(INV_GEBUCHT_PERSNR) || '|' || "
                                    "count(INV_BUCHUNG_FEHLER_NR) from INVENTUR_LISTE")),
              QStringLiteral("1|J|3|9|0"));
    EXPECT_EQ(scalar(QStringLiteral("select max(LAGERBEW_NUMMER) from INVENTUR_LISTE")).toInt(),
              scalar(QStringLiteral("select NUMMER from LAGERBEW where BUCHUNGSGRUND = 2")).toInt());
    // a second run finds nothing left to book
    EXPECT_EQ(laufen(GetParam()).Buchungen, 0);
    EXPECT_EQ(bewegungen(), 1);
    EXPECT_DOUBLE_EQ(wertErledigt(m_lager->_Lagerbestand_Gesamt(QStringLiteral("A-1"), QStringLiteral("A"))), 10);
}

TEST_P(AbschlussbuchungBeide, SingleLinesBookTheirDifferenceAndUncountedLinesStay)
{
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, LAGERTEIL) values ('A-2', 'J')"));
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, LAGERTEIL) values ('A-3', 'J')"));
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, LAGERTEIL) values ('A-4', 'J')"));
    bestand(4, m_tag.addDays(-1));
    bestand(6, m_tag.addDays(-1), 2, QStringLiteral("A-2"));
    // booked after the count date: not part of the stock counted
    bestand(100, m_tag.addDays(1), 2, QStringLiteral("A-2"));
    kopf();
    zeile(1, 1, QStringLiteral("A-1"), 1, 0, m_tag);                // 0 of 4
    zeile(2, 1, QStringLiteral("A-2"), 2, QVariant(), m_tag);       // counted without a figure: 0 of 6
    zeile(3, 1, QStringLiteral("A-3"), 1, 2.5, m_tag);              // never moved: all of it
    zeile(4, 1, QStringLiteral("A-4"), 1, 1, m_tag, -1);            // no counting employee
    zeile(5, 1, QStringLiteral("A-4"), 1, 1, QDateTime());          // no count date
    const TAbschlussErgebnis e = laufen(GetParam());
    EXPECT_EQ(e.Buchungen, 3);
    EXPECT_EQ(spalte(QStringLiteral("select list(TEILENR || ':' || MENGE || ':' || CHARGENNUMMER || ':' || BELEGNR, ' ') "
                                    "from (select * from LAGERBEW where BUCHUNGSGRUND = 2 order by TEILENR)")),
              QStringLiteral("A-1:-4.000000000000000:0:4711 A-2:-6.000000000000000:0:4711 A-3:2.500000000000000:0:0"));
    EXPECT_EQ(spalte(QStringLiteral("select list(NUMMER || coalesce(INV_GEBUCHT_ERLEDIGT, '-') || "
                                    "coalesce(LAGERBEW_NUMMER, -1), ' ') from (select * from INVENTUR_LISTE where "
                                    "TEILENR = 'A-4' order by NUMMER)")),
              QStringLiteral("4N-1 5N-1"));
}

TEST_P(AbschlussbuchungBeide, TheStockAtTheCountDateIsRoundedHalfToEven)
{
    exec(QStringLiteral("insert into MATSTAMM (MATERIALNR, MATBEZEICH) values (5, 'Blech')"));
    bestand(2.125, m_tag.addDays(-1));                                       // article: 2.12
    bestand(1.0625, m_tag.addDays(-1), 1, QStringLiteral("5"), QStringLiteral("M"));  // material: 1.062
    kopf();
    zeile(1, 1, QStringLiteral("A-1"), 1, 3, m_tag);
    zeile(2, 1, QStringLiteral("5"), 1, 2, m_tag, 7, 0, 100, QStringLiteral("M"));
    laufen(GetParam());
    EXPECT_NEAR(scalar(QStringLiteral("select MENGE from LAGERBEW where BUCHUNGSGRUND = 2 and TEILEART = 'A'")).toDouble(),
                0.88, 1e-9);
    EXPECT_NEAR(scalar(QStringLiteral("select MENGE from LAGERBEW where BUCHUNGSGRUND = 2 and TEILEART = 'M'")).toDouble(),
                0.938, 1e-9);
}

TEST_P(AbschlussbuchungBeide, ARefusedBookingMarksItsLinesFailedAndAFailedGroupIsNotBookedLineByLine)
{
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, LAGERTEIL) values ('DIENST', 'N')"));
    kopf();
    zeile(1, 1, QStringLiteral("DIENST"), 1, 2, m_tag);
    zeile(2, 1, QStringLiteral("DIENST"), 1, 3, m_tag);
    zeile(3, 1, QStringLiteral("A-1"), 1, 1, m_tag);
    const TAbschlussErgebnis e = laufen(GetParam());
    EXPECT_EQ(e.Fehler, 2);
    EXPECT_EQ(e.Buchungen, 1);
    EXPECT_EQ(m_boxen->count(), 0);  // silent
    EXPECT_EQ(spalte(QStringLiteral("select list(NUMMER || coalesce(INV_GEBUCHT_ERLEDIGT, '-') || "
                                    "coalesce(INV_BUCHUNG_FEHLER_NR, 0) || '/' || coalesce(LAGERBEW_NUMMER, -1), ' ') from "
                                    "(select * from INVENTUR_LISTE order by NUMMER)"))
                  .left(18),
              QStringLiteral("1N1/-1 2N1/-1 3J0/"));
    EXPECT_EQ(zeilen(QStringLiteral("TEILENR = 'DIENST'")), 0);
    // a later run tries the failed group again, still as one
    EXPECT_EQ(laufen(GetParam()).Fehler, 2);
}

TEST_P(AbschlussbuchungBeide, ALineThatFailsGoesIntoTheErrorLogAndALogThatCannotBeWrittenIsTheAnswer)
{
    // marking the line of part "KAPUTT" booked fails: the run logs it and goes on
    exec(QStringLiteral("create exception E_INVENTUR_TEST 'Zeile gesperrt'"));
    exec(QStringLiteral("create trigger INVENTUR_LISTE_TEST for INVENTUR_LISTE before update as begin "
                        "if (new.TEILENR = 'KAPUTT' and new.INV_GEBUCHT_ERLEDIGT = 'J') then exception E_INVENTUR_TEST; end"));
    kopf();
    zeile(1, 1, QStringLiteral("KAPUTT"), 1, 2, m_tag);
    zeile(2, 1, QStringLiteral("A-1"), 1, 1, m_tag);
    const int protokoll = anzahl(QStringLiteral("select count(*) from FEHLERPROTOKOLL"));
    TAbschlussErgebnis e = laufen(GetParam());
    EXPECT_EQ(e.Buchungen, 1);
    EXPECT_TRUE(e.Protokoll.ok());
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from FEHLERPROTOKOLL")), protokoll + 1);

    // the error log refuses too: the run still goes on and answers the failed log write
    exec(QStringLiteral("create trigger FEHLERPROTOKOLL_TEST for FEHLERPROTOKOLL before insert as begin "
                        "exception E_INVENTUR_TEST; end"));
    e = laufen(GetParam());
    EXPECT_EQ(e.Buchungen, 0);
    EXPECT_EQ(e.Protokoll.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(m_boxen->count(), 0);
}

INSTANTIATE_TEST_SUITE_P(FormUndStapel, AbschlussbuchungBeide, ::testing::Values(true, false));

TEST_F(Abschlussbuchung, TheFormGroupsByValuationDegreeTheBatchBooksAtOneHundred)
{
    bestand(1, m_tag.addDays(-1));
    kopf();
    zeile(1, 1, QStringLiteral("A-1"), 1, 2, m_tag, 7, 0, 50);
    zeile(2, 1, QStringLiteral("A-1"), 1, 3, m_tag, 7, 0, 80);
    laufen(true);
    EXPECT_EQ(spalte(QStringLiteral("select list(cast(MENGE as integer) || '@' || cast(BEWERTUNG_GRAD as integer), ' ') "
                                    "from (select * from LAGERBEW where BUCHUNGSGRUND = 2 order by NUMMER)")),
              QStringLiteral("1@50 1@80"));
    exec(QStringLiteral("delete from LAGERBEW where BUCHUNGSGRUND = 2"));
    exec(QStringLiteral("update INVENTUR_LISTE set INV_GEBUCHT_ERLEDIGT = 'N'"));
    laufen(false);
    EXPECT_EQ(spalte(QStringLiteral("select list(cast(MENGE as integer) || '@' || cast(BEWERTUNG_GRAD as integer), ' ') "
                                    "from LAGERBEW where BUCHUNGSGRUND = 2")),
              QStringLiteral("4@100"));
}

TEST_F(Abschlussbuchung, ALineWithoutLocationIsBookedAndMarked)
{
    exec(QStringLiteral("update ARTIKEL set LAGERORTNR = 2 where ARTIKELNR = 'A-1'"));
    kopf();
    zeile(1, 1, QStringLiteral("A-1"), -1, 2, m_tag);
    zeile(2, 1, QStringLiteral("A-1"), -1, 3, m_tag);
    laufen(true);  // the form's run: the part's master location
    EXPECT_EQ(spalte(QStringLiteral("select LAGERORTNR || ':' || MENGE from LAGERBEW where BUCHUNGSGRUND = 2")),
              QStringLiteral("2:5.000000000000000"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from INVENTUR_LISTE where INV_GEBUCHT_ERLEDIGT = 'J' and "
                                    "LAGERBEW_NUMMER > 0")),
              2);
}

TEST_F(Abschlussbuchung, MovementsCommitWithTheirMarksAndNumbersAndACancelledRunKeepsThem)
{
    kopf();
    for (int i = 1; i <= 120; ++i)
        zeile(i, 1, QStringLiteral("A-1"), 1, 1, m_tag, 7, i);  // one batch each: 120 single bookings
    // before each booking, every earlier one is committed with its marks
    int gesehen = 0;
    m_anzeige = [&](const TAbschlussSchritt& s) {
        fest();
        EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LAGERBEW where BUCHUNGSGRUND = 2")), s.Position - 1);
        EXPECT_EQ(anzahl(QStringLiteral("select count(*) from INVENTUR_LISTE where INV_GEBUCHT_ERLEDIGT = 'J'")),
                  s.Position - 1);
        // and with its movement's number: a run stopped here (a crash)
        // leaves no booked line without it
        EXPECT_EQ(anzahl(QStringLiteral("select count(*) from INVENTUR_LISTE l join LAGERBEW b on b.NUMMER = "
                                        "l.LAGERBEW_NUMMER where l.INV_GEBUCHT_ERLEDIGT = 'J'")),
                  s.Position - 1);
        EXPECT_EQ(s.Anzahl, 120);
        fest();
        ++gesehen;
    };
    const TAbschlussErgebnis e = laufen(false);
    EXPECT_EQ(gesehen, 120);
    EXPECT_EQ(e.Buchungen, 120);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from INVENTUR_LISTE l join LAGERBEW b on b.NUMMER = "
                                    "l.LAGERBEW_NUMMER where l.INV_GEBUCHT_ERLEDIGT = 'J'")),
              120);

    // a cancel stops before the next booking; the next run starts afresh
    exec(QStringLiteral("update INVENTUR_LISTE set INV_GEBUCHT_ERLEDIGT = 'N' where NUMMER > 100"));
    fest();
    TInventurAbschluss a(m_lager.get(), m_t);
    a.abbrechen();  // a request left from before is cleared at the start
    a.Anzeige = [&](const TAbschlussSchritt& s) {
        if (s.Position == 4)
            a.abbrechen();
    };
    TAbschlussErgebnis c = a._Abschlussbuchung({1}, 9, TAbschlussArt{});
    EXPECT_TRUE(c.Abgebrochen);
    EXPECT_EQ(c.Buchungen, 3);
    fest();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from INVENTUR_LISTE where INV_GEBUCHT_ERLEDIGT = 'J'")), 103);
    a.Anzeige = nullptr;
    c = a._Abschlussbuchung({1}, 9, TAbschlussArt{});
    EXPECT_FALSE(c.Abgebrochen);
    EXPECT_EQ(c.Buchungen, 17);
}

// Two runs of one list at the same time, from two workstations: the second
// meets the first one's claim before it reads a line and is refused with a
// message; every line is booked once and every part ends at its count.
TEST_F(Abschlussbuchung, ASecondRunOfTheSameListAtTheSameTimeIsRefused)
{
    kopf();
    for (int i = 1; i <= 60; ++i) {
        zeile(i, 1, QStringLiteral("A-1"), 1, i, m_tag, 7, i);  // one batch each: 60 single bookings
        bestand(1, m_tag.addDays(-1), 1, QStringLiteral("A-1"), QStringLiteral("A"), i);
    }
    fest();
    auto zweite = openSecondConnection();
    mv::db::Transaction t2;
    t2.setDefaultDatabase(zweite.get());
    t2.setParams(datenzugriff::rcParameter());
    TAbschlussErgebnis zweiter;
    bool gelaufen = false;
    m_anzeige = [&](const TAbschlussSchritt& s) {
        if (s.Position != 5 || gelaufen)
            return;
        gelaufen = true;
        TInventurAbschluss b(m_lager.get(), &t2);
        zweiter = b._Abschlussbuchung({1}, 8, TAbschlussArt{});
    };
    const TAbschlussErgebnis erster = laufen(false);
    ASSERT_TRUE(gelaufen);
    EXPECT_TRUE(zweiter.Abgebrochen);
    EXPECT_EQ(zweiter.Buchungen, 0);
    EXPECT_EQ(zweiter.Meldung, QStringLiteral("Die Zählliste 1 wird gerade von einem anderen Anwender abgeschlossen.\r\n"
                                              "Die Abschlussbuchung dieser Liste wird nicht durchgeführt."));
    EXPECT_FALSE(erster.Abgebrochen);
    EXPECT_EQ(erster.Buchungen, 60);
    EXPECT_EQ(bewegungen(), 60);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from INVENTUR_LISTE where INV_GEBUCHT_PERSNR = 9 and "
                                    "LAGERBEW_NUMMER > 0")),
              60);
    // every batch stands at its count
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from INVENTUR_LISTE l join LAGERBEW b on (b.TEILENR = l.TEILENR "
                                    "and b.CHARGENNUMMER = l.CHARGENNUMMER and b.LETZTER_BUCHUNGSSATZ = 'J') where "
                                    "b.BESTAND_LAGERORT = l.INV_ERFASST_MENGE")),
              60);
    // once the first run is over, the list is free again (nothing left to book)
    TInventurAbschluss b(m_lager.get(), &t2);
    const TAbschlussErgebnis danach = b._Abschlussbuchung({1}, 8, TAbschlussArt{});
    EXPECT_FALSE(danach.Abgebrochen);
    EXPECT_TRUE(danach.Meldung.isEmpty());
    EXPECT_EQ(danach.Buchungen, 0);
    if (t2.active())
        t2.commit();
    EXPECT_TRUE(berichte().isEmpty());
}

} // namespace
