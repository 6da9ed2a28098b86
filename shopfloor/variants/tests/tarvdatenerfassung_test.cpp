// The Tarv data entry: time shares rounded half to even, what a consumption
// leaves of a reservation, the hint of too much consumption, the part rows
// of one run, the parts booked with their shares and the material taken
// out of its locations.
#include <gtest/gtest.h>

#include <functional>

#include "core/data/testing/werterledigt.h"
#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "shopfloor/variants/tarvdatenerfassung.h"
#include "shopfloor/variants/tests/tarvtest.h"

namespace {

// Covers the capture of parts and material from loading to booking. Teile_Laden puts a run's part
// rows into LAGERRESTEILE, Teil_Erfassen enters the quantities, and Teile_Verbuchen turns them
// into time records and stock movements. Material goes from Reservierungen through
// Verbrauch_Erfassen to Material_Verbuchen. The rows belong to the user in the global
// Anwender_Nummer, which the fixture sets and resets. The arithmetic these steps rest on is static
// and is checked first, without a database.
TEST(TarvDatenerfassungRegeln, SharesReservationsAndHint)
{
    struct Anteil {
        double minuten;
        double prozent;
        double ergebnis;
    };
    // 25 minutes at 50 % are 12.5 and become 12, while 27 at 50 % are 13.5 and become 14: a half
    // goes to the even neighbour. Rounding halves up would give 13 in the first case.
    for (const Anteil& a : {Anteil{90, 50, 45}, Anteil{90, 30, 27}, Anteil{90, 20, 18}, Anteil{25, 50, 12},
                            Anteil{27, 50, 14}, Anteil{0, 100, 0}})
        EXPECT_EQ(TTarvDatenerfassung::Zeitanteil(a.minuten, a.prozent), a.ergebnis) << a.minuten << " " << a.prozent;
    struct Reservierung {
        double reserviert;
        double verbrauch;
        bool reserviertesMaterial;
        double rest;
    };
    // Using 4 of 10 leaves 6. If another material was used instead, the whole reservation lapses,
    // and using more than reserved ends at 0 rather than below it.
    for (const Reservierung& r : {Reservierung{10, 4, true, 6}, Reservierung{10, 4, false, 0},
                                  Reservierung{10, 12, true, 0}})
        EXPECT_EQ(TTarvDatenerfassung::Reservierung_Nach_Verbrauch(r.reserviert, r.verbrauch, r.reserviertesMaterial),
                  r.rest);
    // The hint appears only above the limit; using exactly 10 of 10 gives an empty text.
    EXPECT_EQ(TTarvDatenerfassung::Verbrauch_Hinweis(10, 12), QStringLiteral("maximale Menge = 10"));
    EXPECT_EQ(TTarvDatenerfassung::Verbrauch_Hinweis(10, 10), QString());
}

// Seeds part 50 with its operation 500, and material 4711 with main location 17 and a reservation
// of 10. The nesting job is left to the tests that need it.
class TarvDatenerfassung : public mv::testing::TarvTest {
protected:
    void SetUp() override
    {
        TarvTest::SetUp();
        // A process-wide global that ends up in USERNR of the captured rows, so it is set before
        // any capture starts.
        Anwender_Nummer = 3;
        kostenstelle(300, 60, 0);
        teilMitArbeitsgang(50, 500, 10, 60);
        artikel("HALTER");
        exec(QStringLiteral("insert into LAGERORT (NUMMER, LAGERORT) values (17, 'Regal 17')"));
        exec(QStringLiteral("insert into MATSTAMM (MATERIALNR, MATBEZEICH, LAGERORTNR, FORMATX, FORMATY, FORMATZ) values (4711, "
                            "'Blech', 17, 2000, 1000, 3)"));
        // The reservation points to part 51, which does not exist yet; the material test creates
        // it before asking for the reservations.
        exec(QStringLiteral("insert into LAGERRES (NUMMER, TEILENR, TEILEART, RESERVIERUNGSMENGE, ERLEDIGT, TEILEID) "
                            "values (1, '4711', 'M', 10, 'N', 51)"));
    }
    void TearDown() override
    {
        // Put back so that later tests in the same process do not run as user 3.
        Anwender_Nummer = 0;
        TarvTest::TearDown();
    }
    // nesting job 88: part 50 (4 pieces, 50 %), 60 (2 pieces, 30 %) and 70
    // (1 piece, 20 %), each its own order position and last operation
    void schachtelauftrag()
    {
        // Part 50 already comes from SetUp, so just the other two are added.
        teilMitArbeitsgang(60, 600, 5, 60);
        teilMitArbeitsgang(70, 700, 5, 60);
        struct Pos {
            int pos, teileId, kostres;
            const char* teil;
            double menge, anteil;
        };
        // %1 stands in several columns, so a part's position in the job and in the order are the
        // same number. The checks on AUFTRPOS and BELEGPOS rely on this. The shares add up to 100.
        for (const Pos& p : {Pos{1, 50, 500, "HALTER", 4, 50}, Pos{2, 60, 600, "HALTER", 2, 30},
                             Pos{3, 70, 700, "HALTER", 1, 20}})
            exec(QStringLiteral("insert into TOPSAUFPOS (NUMMER, TOPS_AUFTRAGNR, TOPS_AUFPOS, TEILENR, ARTIKELBEZ, "
                                "TEILEMENGE, ZEITANTEIL, TEILEID, KOSTRESNUMMER, AUFTRAGNR, AUFPOS) values (%1, 88, %1, "
                                "'%2', 'Halter', %3, %4, '%5', %6, 900, %1)")
                     .arg(p.pos)
                     .arg(QLatin1String(p.teil))
                     .arg(p.menge)
                     .arg(p.anteil)
                     .arg(p.teileId)
                     .arg(p.kostres));
    }
};

TEST_F(TarvDatenerfassung, PartRowsOfOneRunAndTheirBooking)
{
    // a row of another run of the same user stays
    exec(QStringLiteral("insert into LAGERRESTEILE (NUMMER, USERNR, LAUFNR, TEILENR) values (999, 3, -1, 'FREMD')"));
    TTarvDatenerfassung e(m_tarv.get());
    // For a single part there is one row, and it gets the full share of 100.
    auto teile = e.Teile_Laden(QStringLiteral("K"), 0, 50, 300);
    ASSERT_TRUE(teile) << teile.Meldung().toStdString() << teile.Detail().toStdString();
    ASSERT_EQ(teile->size(), 1);
    EXPECT_EQ(teile->first().TeileNr, QStringLiteral("HALTER"));
    EXPECT_EQ(teile->first().KostResNr, 500);
    EXPECT_EQ(teile->first().AuftragNr, 900);
    EXPECT_EQ(teile->first().Zeitanteil, 100);
    // loading again replaces the run's rows only
    teile = e.Teile_Laden(QStringLiteral("K"), 0, 50, 300);
    ASSERT_TRUE(teile);
    // The foreign row plus one of this run: the second load did not pile up rows and did not touch
    // the other run.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LAGERRESTEILE")), 2);

    // no quantity: nothing booked
    auto n = e.Teile_Verbuchen(10, 90, 300, 300, 5, QString());
    ASSERT_TRUE(n) << n.Meldung().toStdString() << n.Detail().toStdString();
    EXPECT_EQ(*n, 0);
    // The location is accepted as scanned, here with a $ in front of the number.
    ASSERT_TRUE(e.Teil_Erfassen(teile->first().Nummer, 4, QStringLiteral("$211.17"), QString()));
    // The share is changed in the table and not in the loaded list, so the result below shows that
    // booking reads the stored rows. LAUFNR > 0 leaves the foreign row alone.
    exec(QStringLiteral("update LAGERRESTEILE set ZEITANTEIL = 50 where LAUFNR > 0"));
    // The share applies to both times: 50 % of 10 set-up minutes is 5, of 90 production minutes
    // 45.
    n = e.Teile_Verbuchen(10, 90, 300, 300, 5, QStringLiteral("gut"));
    ASSERT_TRUE(n) << n.Meldung().toStdString() << n.Detail().toStdString();
    EXPECT_EQ(*n, 1);
    EXPECT_EQ(text(QStringLiteral("select cast(FERTIGZEIT as integer) || '/' || cast(RUESTZEIT as integer) || '/' || "
                                  "cast(MENGE as integer) || '/' || KOSTRESNR from ZEIT")),
              QStringLiteral("45/5/4/500"));
}

// A nesting job: its three parts with shares 50/30/20 of 90 minutes book
// 45/27/18 on their own orders and operations; a part without quantity
// books nothing. The job's material reservations are its own.
TEST_F(TarvDatenerfassung, ANestingJobsPartsShareTheTime)
{
    schachtelauftrag();
    // Tied to the job through OBERAUFNR and OBERAUFART, unlike the fixture's row 1, which hangs on
    // a part.
    exec(QStringLiteral("insert into LAGERRES (NUMMER, TEILENR, TEILEART, RESERVIERUNGSMENGE, ERLEDIGT, OBERAUFNR, "
                        "OBERAUFPOS, OBERAUFART) values (2, '4711', 'M', 3, 'N', 88, 0, 'T')"));
    TTarvDatenerfassung e(m_tarv.get());
    const auto teile = e.Teile_Laden(QStringLiteral("T"), 88, 88, 300);
    ASSERT_TRUE(teile) << teile.Meldung().toStdString() << teile.Detail().toStdString();
    ASSERT_EQ(teile->size(), 3);
    EXPECT_EQ(teile->at(1).TopsAuftragNr, 88);
    EXPECT_EQ(teile->at(1).TopsAufPos, 2);
    EXPECT_EQ(teile->at(1).TeileID, 60);
    EXPECT_EQ(teile->at(1).KostResNr, 600);
    EXPECT_EQ(teile->at(1).AufPos, 2);
    EXPECT_EQ(teile->at(1).SollMenge, 2);
    // Stops after two of the three parts, so the third stays without a quantity.
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(e.Teil_Erfassen(teile->at(i).Nummer, teile->at(i).SollMenge, QString(), QString()));
    const auto n = e.Teile_Verbuchen(0, 90, 300, 300, 5, QString());
    ASSERT_TRUE(n) << n.Meldung().toStdString() << n.Detail().toStdString();
    EXPECT_EQ(*n, 2);
    // 45 + 27 are 72 of the 90 minutes. The 18 of the third part are not spread over the others;
    // they stay unbooked.
    EXPECT_EQ(text(QStringLiteral("select list(KOSTRESNR || ':' || cast(FERTIGZEIT as integer) || '/' || "
                                  "cast(MENGE as integer) || '/' || AUFTRPOS, ' ') from (select * from ZEIT order by "
                                  "KOSTRESNR)")),
              QStringLiteral("500:45/4/1 600:27/2/2"));
    EXPECT_EQ(TTarvDatenerfassung::Zeitanteil(90, 20), 18);

    const auto res = e.Reservierungen(QStringLiteral("T"), 88, 88);
    ASSERT_TRUE(res) << res.Meldung().toStdString() << res.Detail().toStdString();
    // The fixture's reservation for the same material must not turn up here.
    ASSERT_EQ(res->size(), 1);
    EXPECT_EQ(res->first().Nummer, 2);
    EXPECT_EQ(res->first().Menge, 3);
}

// The parts of one capture commit together: a part refused or failing in
// the middle leaves none of them booked (no time, no stock), nothing shown
// in a box, the answer carries the text; booked again once the cause is
// gone, each part is booked exactly once.
TEST_F(TarvDatenerfassung, APartFailingMidwayBooksNoneAndTheRetryBooksEachOnce)
{
    // stoeren makes the second part fail and beheben removes the cause, so the same steps can run
    // for a refusal by the program and for an error from the database.
    struct Fall {
        const char* name;
        std::function<void(int)> stoeren;  // the second part row made to fail
        std::function<void(int)> beheben;
        TErgebnisBasis::Art art;
        QString meldung;
    };
    const QList<Fall> faelle{
        {"refused quantity",
         [this](int nr) { exec(QStringLiteral("update LAGERRESTEILE set ISTMENGE = -1 where NUMMER = %1").arg(nr)); },
         [this](int nr) { exec(QStringLiteral("update LAGERRESTEILE set ISTMENGE = 2 where NUMMER = %1").arg(nr)); },
         TErgebnisBasis::Abgelehnt, QStringLiteral("Die Menge darf nicht negativ sein.")},
        {"database failure",
         [this](int) {
             // The trigger rejects order position 2 alone. The first part is therefore already
             // written when the failure comes, which is the case a commit per part would get
             // wrong.
             exec(QStringLiteral("create exception E_ZEIT_TEST 'Zeit gesperrt'"));
             exec(QStringLiteral("create trigger ZEIT_TEST for ZEIT before insert as begin if (new.AUFTRPOS = 2) "
                                   "then exception E_ZEIT_TEST; end"));
         },
         [this](int) { exec(QStringLiteral("drop trigger ZEIT_TEST")); },
         TErgebnisBasis::Fehler, QStringLiteral("Problem beim Speichern von Zeitsatz.")},
    };
    // Called once, outside the loop, because its job rows serve both cases; bookings are cleared
    // at the start of each case.
    schachtelauftrag();
    // Lists the finished part's movements as "position:quantity"; coalesce turns no movements into
    // an empty text.
    const auto stueck = [this] {
        return text(QStringLiteral("select coalesce(list(BELEGPOS || ':' || cast(MENGE as integer), ' '), '') from "
                                   "(select * from LAGERBEW where TEILENR = 'HALTER' order by BELEGPOS)"));
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        exec(QStringLiteral("delete from LAGERBEW"));
        exec(QStringLiteral("delete from ZEIT"));
        TTarvDatenerfassung e(m_tarv.get());
        const auto teile = e.Teile_Laden(QStringLiteral("T"), 88, 88, 300);
        ASSERT_TRUE(teile) << teile.Meldung().toStdString() << teile.Detail().toStdString();
        ASSERT_EQ(teile->size(), 3);
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(e.Teil_Erfassen(teile->at(i).Nummer, teile->at(i).SollMenge, QString(), QString()));
        // Done after the capture and directly in the table, so the bad quantity meets
        // Teile_Verbuchen and not the check at entry.
        f.stoeren(teile->at(1).Nummer);

        const auto gescheitert = e.Teile_Verbuchen(0, 90, 300, 300, 5, QString());
        EXPECT_EQ(gescheitert.art(), f.art);
        EXPECT_EQ(gescheitert.Meldung(), f.meldung);
        EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ZEIT")), 0) << "the first part booked alone";
        EXPECT_EQ(stueck(), QString());
        EXPECT_TRUE(m_boxen->texts().isEmpty()) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('|')).toStdString();

        f.beheben(teile->at(1).Nummer);
        // The same object books again without loading or capturing anew, so the entered rows must
        // have survived the failed attempt.
        const auto gebucht = e.Teile_Verbuchen(0, 90, 300, 300, 5, QString());
        ASSERT_TRUE(gebucht) << gebucht.Meldung().toStdString() << gebucht.Detail().toStdString();
        EXPECT_EQ(*gebucht, 3);
        EXPECT_EQ(text(QStringLiteral("select list(KOSTRESNR || ':' || cast(FERTIGZEIT as integer) || '/' || "
                                      "cast(MENGE as integer), ' ') from (select * from ZEIT order by KOSTRESNR)")),
                  QStringLiteral("500:45/4 600:27/2 700:18/1"));
        EXPECT_EQ(stueck(), QStringLiteral("1:4 2:2 3:1"));
    }
}

// The booking inside a run of several never asks: without the user's yes
// a movement into negative stock stops the run with the stock service's
// question and leaves nothing; with it the movement is booked confirmed.
TEST_F(TarvDatenerfassung, NegativeStockInARunIsAnsweredNotAsked)
{
    // Makes the stock service ask before a balance goes negative. No 4711 is in stock, so the
    // consumption of 3 below triggers it.
    m_dg->LAGERBESTANDMINUSMELDUNG = true;
    TTarvZeitBuchung b;
    b.Auftragsart = QStringLiteral("A");
    b.ArtikelNr = QStringLiteral("HALTER");
    b.AuftragNr = 900;
    b.AuftragPos = 1;
    b.SollKostSt = 300;
    b.IstKostSt = 300;
    b.PersNr = 5;
    b.Menge = 1;
    b.Fertigungszeit = 10;
    b.Start = m_jetzt;
    b.TeileID = 50;
    b.KostResNr = 500;
    m_tarv->FertigteilLagerorte = {TLagerortMenge{17, 1}};
    TLagerorteMengenUT blech;
    blech.TeileNr = QStringLiteral("4711");
    blech.TeileArt = QStringLiteral("M");
    blech.LagerortNr = 17;
    blech.Verbrauch = 3;
    m_tarv->UnterteilVerbrauch = {blech};
    // The refused run comes first: had it left anything behind, the counts of 1 after the
    // confirmed one would be 2.
    for (const bool ja : {false, true}) {
        SCOPED_TRACE(ja);
        // The lambda hands no result back, so a question raised inside reaches r through the
        // function that runs the transaction, which also takes the work back.
        const TErgebnis<> r = _Transaktion_Ausfuehren(
            m_tarv->ta_Exec, QStringLiteral("Lauf"), [&] { m_tarv->Zeit_Und_Lager_In_Transaktion(b, ja); },
            TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
        EXPECT_EQ(r.art(), ja ? TErgebnisBasis::Erledigt : TErgebnisBasis::Rueckfrage) << r.Meldung().toStdString();
        // The time record disappears together with the stock movement, although the movement is
        // what raised the question.
        EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ZEIT")), ja ? 1 : 0);
        EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LAGERBEW where TEILENR = '4711'")), ja ? 1 : 0);
    }
    EXPECT_TRUE(m_boxen->texts().isEmpty());
}

TEST_F(TarvDatenerfassung, MaterialLowersTheReservationAndLeavesTheLocation)
{
    TLagerbewegung b;
    b.TeileArt = QStringLiteral("M");
    b.TeileNr = QStringLiteral("4711");
    b.Datum = m_jetzt;
    b.Meldung = false;
    b.LagerortNr = 17;
    b.Menge = 8;
    ASSERT_GT(mv::testing::wertErledigt(m_lager->_Lag_LagBeweg_Neu(nullptr, b)), 0);
    TTarvDatenerfassung e(m_tarv.get());
    // Gives the reservation's part 51 its place under part 50, through which the lookup for part
    // 50 finds it.
    knoten(51, 50, "4711", "M", 2, 20);
    const auto res = e.Reservierungen(QStringLiteral("K"), 900, 50);
    ASSERT_TRUE(res) << res.Meldung().toStdString() << res.Detail().toStdString();
    ASSERT_EQ(res->size(), 1);
    EXPECT_EQ(res->first().MatNr, 4711);
    EXPECT_EQ(res->first().Bezeichnung, QStringLiteral("Blech"));
    EXPECT_EQ(res->first().Format, QStringLiteral("2000 x 1000 x 3"));
    EXPECT_EQ(res->first().Menge, 10);
    const auto orte = e.Material_Lagerorte(4711);
    ASSERT_TRUE(orte);
    ASSERT_EQ(orte->size(), 1);
    EXPECT_EQ(orte->first().value(QStringLiteral("LAGERORT")).toString(), QStringLiteral("Regal 17"));
    // MatNr equals LagerresMatNr, so the reserved material itself is used and the reservation
    // drops to 10 - 4 = 6 instead of lapsing. The amounts per location add up to Verbrauch.
    TMaterialverbrauch v;
    v.LagerresNummer = 1;
    v.LagerresMatNr = 4711;
    v.MatNr = 4711;
    v.Verbrauch = 4;
    v.Reservierungsmenge = 10;
    v.OberAufNr = 900;
    v.OberAufPos = 1;
    v.Lagerorte = {{17, 4.0}};
    // Stores the consumption under the current user and returns the number of the new row, which
    // the query below uses.
    const auto nr = e.Verbrauch_Erfassen(v);
    ASSERT_TRUE(nr) << nr.Meldung().toStdString() << nr.Detail().toStdString();
    EXPECT_EQ(text(QStringLiteral("select USERNR || '/' || cast(MATVERBRAUCH as integer) from LAGERRESMATVERBR where "
                                  "NUMMER = %1")
                       .arg(*nr)),
              QStringLiteral("3/4"));
    // The booking changes two things that must agree: the reservation falls by 4, and location 17
    // goes from 8 to 4.
    const auto r = e.Material_Verbuchen({v}, 5, QStringLiteral("K"));
    ASSERT_TRUE(r) << r.Meldung().toStdString() << r.Detail().toStdString();
    EXPECT_EQ(zahl(QStringLiteral("select RESERVIERUNGSMENGE from LAGERRES where NUMMER = 1")), 6);
    EXPECT_EQ(zahl(QStringLiteral("select coalesce(sum(FBESTAND), 0) from LAGERBESTAND_ORTE_CHARGEN('M', '4711') where "
                                  "ILAGERORTNR = 17")),
              4);
}

} // namespace
