// Tarv bookings: time records per calendar day with costs and done flag in
// one transaction, the reasons of a deviation once per booking, Tops orders
// refused, the stock of a finished last operation, the lookups.
#include <gtest/gtest.h>

#include "core/data/testing/werterledigt.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "platform/db/transaction.h"
#include "shopfloor/variants/tests/tarvtest.h"

namespace {

// Books through m_tarv and checks what reaches the database. The first group fills a
// TTarvZeitBuchung with buchung, hands it to Zeit_Buchen and reads ZEIT and ZEITABWEICHUNGEN back.
// TarvLager builds on the same fixture and adds locations, a part with two operations and a
// reserved material. Its bookings take their locations from FertigteilLagerorte and
// UnterteilVerbrauch on m_tarv, so these lists must be filled before Teil_Lager_Buchen is called,
// and they stay set until a test changes them.
class TarvBuchung : public mv::testing::TarvTest {
protected:
    void SetUp() override
    {
        TarvTest::SetUp();
        kostenstelle(300, 60, 50);
    }
    // Sets no end and leaves TeileID and KostResNr alone; tests about costs, the done flag or
    // deviations add those two themselves.
    TTarvZeitBuchung buchung(const QDateTime& start, double minuten, double menge = 0, double ruesten = 0)
    {
        TTarvZeitBuchung b;
        b.Auftragsart = QStringLiteral("A");
        b.ArtikelNr = QStringLiteral("HALTER");
        b.AuftragNr = 900;
        b.AuftragPos = 1;
        b.SollKostSt = 300;
        b.IstKostSt = 300;
        b.Zeitart = 4;
        b.PersNr = 7;
        b.Start = start;
        b.Fertigungszeit = minuten;
        b.Menge = menge;
        b.Ruestzeit = ruesten;
        return b;
    }
    // Gives "production/set-up/quantity" per record in ZEITNR order. Set-up time and quantity
    // should appear in the first group only, or a split booking would count them more than once.
    QString zeilen()
    {
        return text(QStringLiteral("select list(FERTIGZEIT || '/' || RUESTZEIT || '/' || MENGE, ' ') from (select "
                                   "cast(FERTIGZEIT as integer) as FERTIGZEIT, cast(RUESTZEIT as integer) as "
                                   "RUESTZEIT, cast(MENGE as integer) as MENGE from ZEIT order by ZEITNR)"));
    }
};

// Yesterday 22:30 to 01:15 with 165 minutes: 22:30 to 23:59:59 with 90
// (5399 s) and the set-up time and quantity, then 00:00 to 01:15 with 75.
// Three days back: a row per day.
TEST_F(TarvBuchung, AStretchBecomesARowPerCalendarDay)
{
    m_jetzt = QDateTime(QDate(2027, 3, 10), QTime(1, 15));
    auto r = m_tarv->Zeit_Buchen(buchung(QDateTime(QDate(2027, 3, 9), QTime(22, 30)), 165, 10, 15));
    ASSERT_TRUE(r) << r.Meldung().toStdString() << r.Detail().toStdString();
    EXPECT_EQ(zeilen(), QStringLiteral("90/15/10 75/0/0"));
    // The first day ends one second before midnight and the next starts at midnight, so the two
    // rows do not overlap.
    EXPECT_EQ(scalar(QStringLiteral("select FERTIGBIS from ZEIT order by ZEITNR rows 1")).toDateTime(),
              QDateTime(QDate(2027, 3, 9), QTime(23, 59, 59)));
    EXPECT_EQ(scalar(QStringLiteral("select FERTIGVON from ZEIT order by ZEITNR desc rows 1")).toDateTime(),
              QDateTime(QDate(2027, 3, 10), QTime(0, 0)));
    // Both halves must carry the cost centre, kind of time and order type, not just the first.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ZEIT where ERFASSART = 'B' and SOLLKOSTNR = 300 and "
                                    "ZEITART = 4 and AUFTRAG_ART = 'A'")),
              2);

    exec(QStringLiteral("delete from ZEIT"));
    // The clock still stands at 01:15, but the last row runs to 06:15: the split follows the start
    // plus the 3315 minutes (60 + 1440 + 1440 + 375), not the current time.
    r = m_tarv->Zeit_Buchen(buchung(QDateTime(QDate(2027, 3, 7), QTime(23, 0)), 3315));
    ASSERT_TRUE(r);
    // 23:00 to 23:59:59, two whole days, midnight to 06:15
    EXPECT_EQ(zeilen(), QStringLiteral("60/0/0 1440/0/0 1440/0/0 375/0/0"));
}

TEST_F(TarvBuchung, CostsAndTheDoneFlag)
{
    // rate 60 with 50 % overhead: 90 an hour
    knoten(50, 0, "HALTER", "B", 1, 10);
    // The quantity the done flag is measured against: the record is done once the operation's
    // bookings add up to 10.
    exec(QStringLiteral("update STUECKFERT set FERTIGUNGSMENGE = 10 where NUMMER = 50"));
    exec(QStringLiteral("insert into KOSTRES (NUMMER, TEILEID, AGPOS, KOSTST, FZEIT) values (500, 50, 1, 300, 100)"));
    TTarvZeitBuchung b = buchung(m_jetzt.addSecs(-1800), 30, 6, 20);
    // These two tie the booking to the part and its operation, where the target quantity and the
    // earlier bookings are found.
    b.TeileID = 50;
    b.KostResNr = 500;
    auto r = m_tarv->Zeit_Buchen(b);
    ASSERT_TRUE(r) << r.Meldung().toStdString() << r.Detail().toStdString();
    EXPECT_EQ(*r, QStringLiteral("N"));
    // 30 minutes at 90 an hour are 45, and the 20 minutes of set-up are 30. Both use the rate with
    // overhead and are stored apart.
    EXPECT_DOUBLE_EQ(zahl(QStringLiteral("select FERTIGKOST from ZEIT")), 45);
    EXPECT_DOUBLE_EQ(zahl(QStringLiteral("select RUESTKOST from ZEIT")), 30);
    // 6 of 10 done, 4 more: done
    b.Menge = 4;
    r = m_tarv->Zeit_Buchen(b);
    EXPECT_EQ(*r, QStringLiteral("J"));
    EXPECT_EQ(text(QStringLiteral("select ERLEDIGT from ZEIT order by ZEITNR desc rows 1")), QStringLiteral("J"));
}

// A remark with quotes is data, not part of the statement.
TEST_F(TarvBuchung, TheRemarkIsBoundAsItStands)
{
    TTarvZeitBuchung b = buchung(m_jetzt.addSecs(-600), 10);
    // Holds both kinds of quote, a semicolon, a comment sign and a non-ASCII letter; the text must
    // come back unchanged.
    b.Bemerkung = QStringLiteral("Maß 'A' \"neu\"; --");
    ASSERT_TRUE(m_tarv->Zeit_Buchen(b));
    EXPECT_EQ(text(QStringLiteral("select BEMERKUNG from ZEIT")), b.Bemerkung);
}

// The reasons of a deviation are written once, beside the first row of a
// booking split at midnight.
TEST_F(TarvBuchung, TheReasonsOfADeviationAreWrittenOncePerBooking)
{
    // Switches the deviation check on for the cost centre, so that the check below can ask for a
    // reason.
    exec(QStringLiteral("update KOSTENST set ZEITABWPRUEFUNG = 'J' where KOSTENSTNR = 300"));
    teilMitArbeitsgang(50, 500, 10, 100);
    regel(10, 100, "J", "N");
    TZeitAbwRahmen rahmen;
    rahmen.IstKostSt = 300;
    rahmen.SollKostSt = 300;
    // 165 minutes against 100 planned is a deviation of 65 minutes or 65 %, the two figures stored
    // with the reason. The check comes first, then the reason, then the booking; m_tarv carries
    // the result from one call to the next.
    ASSERT_EQ(*m_tarv->ZeitAbw_Pruefen(rahmen, 500, 165, 10), TZeitAbwPruefung::Begruendung_Noetig);
    m_tarv->ZeitAbw_Begruendung(true, 3, QStringLiteral("Material: zu hart"));
    m_jetzt = QDateTime(QDate(2027, 3, 10), QTime(1, 15));
    TTarvZeitBuchung b = buchung(QDateTime(QDate(2027, 3, 9), QTime(22, 30)), 165, 10);
    b.KostResNr = 500;
    b.TeileID = 50;
    ASSERT_TRUE(m_tarv->Zeit_Buchen(b));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ZEITABWEICHUNGEN")), 1);
    EXPECT_EQ(text(QStringLiteral("select GRUNDNR || '/' || GRUNDTEXT || '/' || cast(ABW_ANTEIL_MINUTEN as integer) || "
                                  "'/' || cast(ABW_ANTEIL_PROZENT as integer) from ZEITABWEICHUNGEN")),
              QStringLiteral("3/Material: zu hart/65/65"));
    // The join finds the row beside the record with quantity 10, which is the one before midnight,
    // and that record also counts its one reason.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ZEITABWEICHUNGEN a join ZEIT z on (z.ZEITNR = a.ZEITNR) where "
                                    "z.MENGE = 10 and z.ANZABWGRUENDE = 1")),
              1);
    // a reason not given: no rows
    ASSERT_EQ(*m_tarv->ZeitAbw_Pruefen(rahmen, 500, 165, 10), TZeitAbwPruefung::Begruendung_Noetig);
    // With false the booking still goes through but writes no reason, so the count stays at the 1
    // from before.
    m_tarv->ZeitAbw_Begruendung(false);
    ASSERT_TRUE(m_tarv->Zeit_Buchen(b));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ZEITABWEICHUNGEN")), 1);
}

// A nesting job is done by the parts of its positions. In the caller's
// transaction, its rollback takes every row back.
TEST_F(TarvBuchung, NestingJobsAndRolledBackBookings)
{
    exec(QStringLiteral("insert into TOPSAUFPOS (NUMMER, TOPS_AUFTRAGNR, TEILEMENGE) values (1, 88, 3)"));
    // The order of the cases matters: 2 of 3 parts is not done, and the second booking adds 1 to
    // those 2 and reaches 3.
    for (const auto& [menge, erledigt] : {std::pair{2.0, "N"}, std::pair{1.0, "J"}}) {
        TTarvZeitBuchung b = buchung(m_jetzt.addSecs(-600), 10, menge);
        b.Auftragsart = QStringLiteral("T");
        b.AuftragNr = 88;
        ASSERT_TRUE(m_tarv->Zeit_Buchen(b));
        EXPECT_EQ(text(QStringLiteral("select first 1 ERLEDIGT from ZEIT order by ZEITNR desc")),
                  QLatin1String(erledigt));
    }
    // Clears the committed bookings, so the count of 0 at the end speaks for the rolled back one
    // alone.
    exec(QStringLiteral("delete from ZEIT"));

    mv::db::Transaction* t = m_tarv->ta_Exec;
    {
        // The guard and Zeit_Buchen get the same transaction t. That makes the booking part of the
        // caller's work instead of something finished on its own.
        TransaktionsWaechter ta(datenzugriff::gebunden(t));
        m_jetzt = QDateTime(QDate(2027, 3, 10), QTime(1, 15));
        ASSERT_TRUE(m_tarv->Zeit_Buchen(buchung(QDateTime(QDate(2027, 3, 9), QTime(22, 30)), 165), t));
        // the guard ends without a commit: rolled back
    }
    // The stretch crosses midnight, so two rows were written inside the guard and both have to be
    // gone.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ZEIT")), 0);
}

// Adds what a stock booking needs: two locations, HALTER with operations 499 and 500, and material
// 4711, of which 2 per piece make the 20 reserved for 10 pieces.
class TarvLager : public TarvBuchung {
protected:
    void SetUp() override
    {
        TarvBuchung::SetUp();
        artikel("HALTER");
        exec(QStringLiteral("insert into LAGERORT (NUMMER, LAGERORT) values (17, 'Regal 17')"));
        exec(QStringLiteral("insert into LAGERORT (NUMMER, LAGERORT) values (18, 'Regal 18')"));
        // HALTER with two operations (500 the last) and a reserved material
        knoten(50, 0, "HALTER", "B", 1, 10);
        exec(QStringLiteral("insert into KOSTRES (NUMMER, TEILEID, AGPOS, KOSTST) values (499, 50, 1, 300)"));
        exec(QStringLiteral("insert into KOSTRES (NUMMER, TEILEID, AGPOS, KOSTST) values (500, 50, 2, 300)"));
        knoten(51, 50, "4711", "M", 2, 20);
        exec(QStringLiteral("insert into LAGERRES (NUMMER, TEILENR, TEILEART, RESERVIERUNGSMENGE, ERLEDIGT, TEILEID) "
                            "values (1, '4711', 'M', 20, 'N', 51)"));
    }
    // Takes the kind of part from its first character: a name starting with 4 is a material, any
    // other an article. A new test part has to fit that pattern. A location without movements
    // counts as 0.
    double bestand(const char* teil, int ort)
    {
        return zahl(QStringLiteral("select coalesce(sum(FBESTAND), 0) from LAGERBESTAND_ORTE_CHARGEN('%1', '%2') where "
                                   "ILAGERORTNR = %3")
                        .arg(QLatin1String(teil[0] == '4' ? "M" : "A"), QLatin1String(teil))
                        .arg(ort));
    }
};

TEST_F(TarvLager, TheLastOperationBooksTheFinishedPartAndItsConsumption)
{
    // Under "Istmenge" a reservation goes down by what was used; the last part of this test shows
    // the other case.
    m_dg->FERTIGMENGE_LAGER_BUCHEN = QStringLiteral("Istmenge");
    m_tarv->FertigteilLagerorte = {{17, 6}, {18, 4}};
    m_tarv->UnterteilVerbrauch = {{51, QStringLiteral("4711"), QStringLiteral("M"), 17, QStringLiteral("Regal 17"), 8}};
    // not the last operation: nothing
    ASSERT_TRUE(m_tarv->Teil_Lager_Buchen(QStringLiteral("HALTER"), 10, 499, 7, 50, 1, 900));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LAGERBEW")), 0);

    // The receipts follow FertigteilLagerorte, 6 and 4, and not the 4 passed here. The consumption
    // of 8 likewise comes from its list.
    const auto r = m_tarv->Teil_Lager_Buchen(QStringLiteral("HALTER"), 4, 500, 7, 50, 1, 900);
    ASSERT_TRUE(r) << r.Meldung().toStdString() << r.Detail().toStdString();
    EXPECT_DOUBLE_EQ(bestand("HALTER", 17), 6);
    EXPECT_DOUBLE_EQ(bestand("HALTER", 18), 4);
    // Nothing was in stock before, so the full 8 show as a negative balance, which the settings in
    // force here let through.
    EXPECT_DOUBLE_EQ(bestand("4711", 17), -8);
    // Two receipts of the finished part and one consumption make three movements, all with the
    // order as their reference.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LAGERBEW where BELEGART = 'K' and BELEGNR = 900 and BELEGPOS "
                                    "= 1 and BEMERKUNG = 'ZE'")),
              3);
    // 4 pieces used 2 each of the 20 reserved: 12 stay
    EXPECT_DOUBLE_EQ(zahl(QStringLiteral("select RESERVIERUNGSMENGE from LAGERRES where NUMMER = 1")), 12);

    // any other rule: the reservation is done
    m_dg->FERTIGMENGE_LAGER_BUCHEN = QStringLiteral("Sollmenge");
    // Both lists are still filled from the first booking and are emptied, so this call is about
    // the reservation alone: it goes from 12 to 0 although one piece is booked.
    m_tarv->FertigteilLagerorte.clear();
    m_tarv->UnterteilVerbrauch.clear();
    ASSERT_TRUE(m_tarv->Teil_Lager_Buchen(QStringLiteral("HALTER"), 1, 500, 7, 50, 1, 900));
    EXPECT_DOUBLE_EQ(zahl(QStringLiteral("select RESERVIERUNGSMENGE from LAGERRES where NUMMER = 1")), 0);
}

// A refused consumption is reported and books no finished part.
TEST_F(TarvLager, ARefusedConsumptionBooksNoFinishedPart)
{
    m_dg->LAGERBESTANDMINUSERLAUBT = false;
    m_tarv->FertigteilLagerorte = {{17, 10}};
    // No 4711 was ever received, so taking 8 would leave the stock at -8, which the setting above
    // forbids.
    m_tarv->UnterteilVerbrauch = {{51, QStringLiteral("4711"), QStringLiteral("M"), 17, QStringLiteral("Regal 17"), 8}};
    const auto r = m_tarv->Teil_Lager_Buchen(QStringLiteral("HALTER"), 10, 500, 7, 50, 1, 900);
    EXPECT_FALSE(r);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LAGERBEW")), 0);
    // The reservation must also keep its 20, since nothing was consumed.
    EXPECT_DOUBLE_EQ(zahl(QStringLiteral("select RESERVIERUNGSMENGE from LAGERRES where NUMMER = 1")), 20);
}

// The settings warn of negative stock: unconfirmed, the booking answers the
// stock service's question and books nothing (not the screws taken before
// the material either); confirmed after the user's yes it books every
// movement once. Asked again, nothing is booked a second time.
TEST_F(TarvLager, TheNegativeStockQuestionBooksNothingTwice)
{
    m_dg->LAGERBESTANDMINUSERLAUBT = true;
    m_dg->LAGERBESTANDMINUSMELDUNG = true;
    artikel("SCHRAUBE");
    TLagerbewegung zugang;
    zugang.TeileArt = QStringLiteral("A");
    zugang.TeileNr = QStringLiteral("SCHRAUBE");
    zugang.Datum = m_jetzt;
    zugang.Menge = 50;
    zugang.LagerortNr = 18;
    zugang.Meldung = false;
    // Without the 50 screws in stock the table below would not hold, so a failed receipt ends the
    // test here.
    ASSERT_GT(mv::testing::wertErledigt(m_lager->_Lag_LagBeweg_Neu(nullptr, zugang)), 0);
    m_tarv->FertigteilLagerorte = {{17, 4}};
    // The screws come first and are covered by stock, 12 of 50; the question arises only at the
    // second entry. An unconfirmed call therefore has a booked movement to take back.
    m_tarv->UnterteilVerbrauch = {
        {0, QStringLiteral("SCHRAUBE"), QStringLiteral("A"), 18, QStringLiteral("Regal 18"), 12},
        {51, QStringLiteral("4711"), QStringLiteral("M"), 17, QStringLiteral("Regal 17"), 8}};

    struct Fall {
        const char* name;
        bool bestaetigt;
        TErgebnisBasis::Art art;
        double schraube, blech, halter;
    };
    // The stock carries over from case to case, so the order is fixed. The confirmed call gives 50
    // - 12 = 38, 0 - 8 = -8 and 0 + 4 = 4, and the third case expects the same figures because it
    // books nothing.
    for (const Fall& f : {Fall{"unconfirmed", false, TErgebnisBasis::Rueckfrage, 50, 0, 0},
                          Fall{"confirmed", true, TErgebnisBasis::Erledigt, 38, -8, 4},
                          Fall{"unconfirmed again", false, TErgebnisBasis::Rueckfrage, 38, -8, 4}}) {
        SCOPED_TRACE(f.name);
        const auto r = m_tarv->Teil_Lager_Buchen(QStringLiteral("HALTER"), 4, 500, 7, 50, 1, 900, f.bestaetigt);
        EXPECT_EQ(r.art(), f.art) << r.Meldung().toStdString();
        if (f.art == TErgebnisBasis::Rueckfrage)
            EXPECT_TRUE(r.Meldung().contains(QStringLiteral("negativen Lagerbestand"))) << r.Meldung().toStdString();
        EXPECT_DOUBLE_EQ(bestand("SCHRAUBE", 18), f.schraube);
        EXPECT_DOUBLE_EQ(bestand("4711", 17), f.blech);
        EXPECT_DOUBLE_EQ(bestand("HALTER", 17), f.halter);
    }
    // Three calls have run by now, and one movement for each part shows that the confirmed one
    // alone was booked.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LAGERBEW where TEILENR = '4711'")), 1);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LAGERBEW where TEILENR = 'HALTER'")), 1);
    // The question travels in the result; a message box here would mean the booking had asked by
    // itself.
    EXPECT_TRUE(m_boxen->texts().isEmpty());
}

TEST_F(TarvLager, LocationsAsScannedOrTyped)
{
    struct Fall {
        const char* text;
        int nummer;  // 0: refused
    };
    // "211." in front makes the rest a location number; other text is matched against the names
    // regardless of case. An unknown number, a rest that is no number, empty text and an unknown
    // name all end in the same refusal.
    for (const Fall& f : {Fall{"211.17", 17}, Fall{"regal 18", 18}, Fall{"211.999", 0}, Fall{"211.x", 0},
                          Fall{"", 0}, Fall{"Keller", 0}}) {
        const auto r = m_tarv->Lagerort_Aus_Text(QLatin1String(f.text));
        if (f.nummer == 0) {
            ASSERT_FALSE(r) << f.text;
            EXPECT_EQ(r.Meldung(), QStringLiteral("Lagerort existiert nicht !"));
        } else {
            ASSERT_TRUE(r) << f.text;
            EXPECT_EQ(r->first, f.nummer);
            EXPECT_EQ(r->second, QStringLiteral("Regal %1").arg(f.nummer));
        }
    }
}

// The reserved material stocked at two locations, its main one the smaller:
// rows by stock, the whole proposal (quantity × 2 per unit) at the main one.
TEST_F(TarvLager, TheConsumptionIsProposedAtTheMainLocation)
{
    // Location 17 becomes the main one here, through the material's own record.
    exec(QStringLiteral("insert into MATSTAMM (MATERIALNR, MATBEZEICH, LAGERORTNR) values (4711, 'Blech', 17)"));
    TLagerbewegung b;
    b.TeileArt = QStringLiteral("M");
    b.TeileNr = QStringLiteral("4711");
    b.Datum = m_jetzt;
    b.Meldung = false;
    for (const auto& [ort, menge] : {std::pair{17, 5.0}, std::pair{18, 8.0}}) {
        b.LagerortNr = ort;
        b.Menge = menge;
        ASSERT_GT(mv::testing::wertErledigt(m_lager->_Lag_LagBeweg_Neu(nullptr, b)), 0);
    }
    const auto r = m_tarv->Unterteile_Lagerorte(50);
    ASSERT_TRUE(r) << r.Meldung().toStdString() << r.Detail().toStdString();
    // A copy, because Verbrauch_Vorschlagen writes its proposal into the rows it is given.
    QList<TUnterteilLagerort> zeilen = *r;
    ASSERT_EQ(zeilen.size(), 2);
    // Location 18 leads with 8 in stock against 5 at the main one.
    EXPECT_EQ(zeilen.at(0).Teil.LagerortNr, 18);
    EXPECT_EQ(zeilen.at(0).Bezeichnung, QStringLiteral("Blech"));
    EXPECT_DOUBLE_EQ(zeilen.at(0).ResMenge, 20);
    EXPECT_TRUE(zeilen.at(1).Stammlagerort);
    // 4 pieces at 2 each make 8, all proposed at location 17 although it holds 5: the proposal
    // looks at the main location and not at what is there.
    T_dataZeitTarv::Verbrauch_Vorschlagen(zeilen, 4);
    EXPECT_DOUBLE_EQ(zeilen.at(0).Teil.Verbrauch, 0);
    EXPECT_DOUBLE_EQ(zeilen.at(1).Teil.Verbrauch, 8);
}

TEST_F(TarvLager, Lookups)
{
    // 2 of the 10 are allotted, which leaves 8 open.
    exec(QStringLiteral("update STUECKFERT set ZUTEILUNGSMENGE = 2 where NUMMER = 50"));
    EXPECT_DOUBLE_EQ(*m_tarv->Get_Offene_Menge(50), 8);
    struct Fall {
        double offen, menge, max;
    };
    // The smaller of open and wanted quantity, but not below 0: an overbooked part with -2 open
    // allows nothing.
    for (const Fall& f : {Fall{8, 10, 8}, Fall{8, 5, 5}, Fall{0, 5, 0}, Fall{-2, 5, 0}})
        EXPECT_DOUBLE_EQ(T_dataZeitTarv::Max_Buchbare_Menge(f.offen, f.menge), f.max) << f.offen << ' ' << f.menge;
    EXPECT_DOUBLE_EQ(*m_tarv->Get_Max_Buchbare_Menge(50, 10), 8);
    EXPECT_EQ(*m_tarv->TeileID_Get_Last_AG(50), 500);
    // The outer star opens the result, the inner one the optional. An unknown part, as in the next
    // check, is an answer without a value and not an error.
    EXPECT_EQ(**m_tarv->TeileID_Get_Menge(51), 2);
    EXPECT_FALSE(m_tarv->TeileID_Get_Menge(99)->has_value());
    const auto satz = m_tarv->Get_KostenSt_Stundensatz(300);
    EXPECT_EQ(satz->first, 60);
    EXPECT_EQ(satz->second, 50);
    // An unknown cost centre yields a rate of 0, so a caller cannot tell it from one that costs
    // nothing.
    EXPECT_EQ(m_tarv->Get_KostenSt_Stundensatz(999)->first, 0);
    // names: case ignored; a quote is part of the name
    EXPECT_EQ(*m_tarv->Lagerort_Nummer_Ermitteln(QStringLiteral("regal 17")), 17);
    EXPECT_EQ(*m_tarv->Lagerort_Nummer_Ermitteln(QStringLiteral("x' or '1'='1")), 0);
}

} // namespace
