// The time record overview's filters and the time record editor's check
// and save.
#include <gtest/gtest.h>

#include <limits>

#include "shopfloor/daten/terminaldienst.h"
#include "shopfloor/daten/tests/zeittest.h"
#include "shopfloor/daten/zeitendienst.h"

namespace {

// Runs the time record overview and editor through TZeitenDienst against the test database. SetUp
// lays down the master data the tests rely on: two work centres, person 7, two entry kinds and
// four parts. Filter tests write rows with zeit() and read back their numbers through laden(), so
// a result compares as one string such as "4 2 1". Editor tests fill a TZeitSatzDaten, pass it to
// the check or the save and then look at the answer or at table ZEIT itself. Dates hang on 10
// March 2027, which keeps the ten-day window independent of the day the tests run.
class Zeiten : public mv::testing::ZeitTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first, since the helpers and statements below already write to its
        // database.
        ZeitTest::SetUp();
        m_dienst = std::make_unique<TZeitenDienst>();
        kostenstelle(100, 60, 0, "Laser");
        kostenstelle(200, 60, 0, "Presse");
        // The two work centres differ in group and cost kind so that each filter can tell them
        // apart: 100 is group 2 with KOSTART 0, 200 is group 3 with KOSTART 1.
        exec(QStringLiteral("update KOSTENST set KOSTENSTGRUPPE = 2, KOSTART = 0 where KOSTENSTNR = 100"));
        exec(QStringLiteral("update KOSTENST set KOSTENSTGRUPPE = 3, KOSTART = 1 where KOSTENSTNR = 200"));
        person(7, "Maier");
        belegart(1, "Produktion", "Produktion");
        // Kind 1 counts as productive and kind 3 as unproductive: the filter's Zeitart 0 finds row
        // 1, Zeitart 1 finds rows 4 and 2.
        belegart(3, "Warten", "Standzeit");
        // One part is exactly 34, two begin with it and one merely contains it, which separates an
        // exact match, a match on the beginning and a match anywhere.
        for (const char* a : {"34", "340", "34A", "134"})
            artikel(a);
    }
    void TearDown() override
    {
        // The service is released before the base fixture tears down what it worked on, the
        // reverse of SetUp.
        m_dienst.reset();
        ZeitTest::TearDown();
    }
    // ZEITNR of the rows the filter loads, in load order
    QString laden(TZeitFilter f)
    {
        // The filter is taken by value because loading writes the default start date into it; the
        // caller's copy stays as it was. The fixed date stands for today.
        const TErgebnis<QList<QVariantMap>> r = m_dienst->Zeiten_Laden(f, QDate(2027, 3, 10));
        EXPECT_TRUE(r) << r.Meldung().toStdString() << r.Detail().toStdString();
        QStringList nummern;
        // A failed load has been reported above but does not end the helper, so the list is read
        // on success alone; otherwise an empty string comes back.
        if (r)
            for (const QVariantMap& z : *r)
                nummern << z.value(QStringLiteral("ZEITNR")).toString();
        return nummern.join(QLatin1Char(' '));
    }
    // Writes a record straight into the table, past the service. The entry date also serves as
    // FERTIGVON, the position is 1 and the time 10 minutes throughout. A null order becomes SQL
    // null, which is why the quotes are part of the third value and not of the statement.
    void zeit(int nr, const char* erfasst, const char* auftrag, int kst, int soll, int art, const char* artikel,
              int liefsch = 0)
    {
        exec(QStringLiteral("insert into ZEIT (ZEITNR, PERSNR, ERFASSDAT, AUFTRNR, AUFTRPOS, KOSTENST, SOLLKOSTNR, ZEITART, "
                            "ARTIKELNR, RUESTZEIT, FERTIGZEIT, LIEFERSCHEINNR, FERTIGVON) values (%1, 7, '%2', %3, 1, "
                            "'%4', %5, %6, '%7', 0, 10, %8, '%2')")
                 .arg(nr)
                 .arg(QLatin1String(erfasst))
                 .arg(auftrag ? QStringLiteral("'") + QLatin1String(auftrag) + QLatin1Char('\'') : QStringLiteral("null"))
                 .arg(kst)
                 .arg(soll)
                 .arg(art)
                 .arg(QLatin1String(artikel))
                 .arg(liefsch));
    }

    std::unique_ptr<TZeitenDienst> m_dienst;
};

// The filters, each bound; without a limiting filter the last ten days.
TEST_F(Zeiten, TheFiltersOfTheOverview)
{
    // Row 3 lies outside the last ten days, row 4 has no order, and rows 2 and 4 differ in actual
    // and planned work centre. The expected strings below list the higher number first, whatever
    // the entry date.
    zeit(1, "2027-03-09 10:00", "55", 100, 100, 1, "34");
    zeit(2, "2027-03-01 10:00", "55", 200, 100, 3, "340");
    zeit(3, "2027-02-20 10:00", "56", 200, 200, 4, "34A", 9001);
    zeit(4, "2027-03-08 10:00", nullptr, 100, 200, 3, "134");
    // With "J" the part filter matches beginnings: 34 finds 34, 340 and 34A but not 134.
    m_dg->Filter_Automatisch_mit_Joker = QStringLiteral("J");
    struct Fall {
        const char* name;
        std::function<void(TZeitFilter&)> setzen;
        const char* zeilen;
    };
    const Fall faelle[] = {
        {"no filter: the last ten days", [](TZeitFilter&) {}, "4 2 1"},
        {"position alone is no filter", [](TZeitFilter& f) { f.AuftrPos = QStringLiteral("1"); }, "4 2 1"},
        {"order", [](TZeitFilter& f) { f.AuftrNr = QStringLiteral("55"); }, "2 1"},
        {"actual or planned work centre", [](TZeitFilter& f) { f.KostenSt = QStringLiteral("100"); }, "4 2 1"},
        {"actual work centre",
         [](TZeitFilter& f) {
             f.KostenSt = QStringLiteral("100");
             // Both boxes are on in a fresh filter, as the case before shows by finding row 2
             // through its planned centre. With the planned one off, rows 1 and 4 remain, which
             // were worked on 100.
             f.KstSoll = false;
         },
         "4 1"},
        {"planned work centre",
         [](TZeitFilter& f) {
             f.KostenSt = QStringLiteral("100");
             // Now the plan alone counts: rows 1 and 2 were planned on 100, though row 2 was
             // worked on 200.
             f.KstIst = false;
         },
         "2 1"},
        {"neither box: no work-centre condition",
         [](TZeitFilter& f) {
             f.KostenSt = QStringLiteral("100");
             f.KstIst = f.KstSoll = false;
         },
         "4 3 2 1"},
        {"group", [](TZeitFilter& f) { f.Kostengruppen = {3, 7}; }, "3 2"},
        {"productive", [](TZeitFilter& f) { f.Zeitart = 0; }, "1"},
        {"unproductive", [](TZeitFilter& f) { f.Zeitart = 1; }, "4 2"},
        {"delivery note", [](TZeitFilter& f) { f.LieferscheinNr = 9001; }, "3"},
        {"part with joker", [](TZeitFilter& f) { f.TeileNr = QStringLiteral("34"); }, "3 2 1"},
        {"overhead work centres",
         [](TZeitFilter& f) {
             f.ErfassVon = QDate(2027, 1, 1);
             // The filter's 2 selects work centres stored with KOSTART 1, here 200, so the filter
             // value is not the column value.
             f.Kostart = 2;
         },
         "3 2"},
        {"entry dates", [](TZeitFilter& f) {
             f.ErfassVon = QDate(2027, 3, 1);
             // The last day counts in full: row 4, entered on 8 March at 10:00, is found, while
             // row 1 of 9 March is not.
             f.ErfassBis = QDate(2027, 3, 8);
         },
         "4 2"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TZeitFilter filter;
        f.setzen(filter);
        // These cases are picked by their names and get an early start date, because they expect
        // row 3 of 20 February, which the ten-day default would leave out. Renaming one of them in
        // the table means changing it here too.
        if (QLatin1String(f.name).startsWith(QLatin1String("neither")) || QLatin1String(f.name) == QLatin1String("group")
            || QLatin1String(f.name) == QLatin1String("delivery note"))
            filter.ErfassVon = QDate(2027, 1, 1);
        EXPECT_EQ(laden(filter), QLatin1String(f.zeilen));
    }
    TZeitFilter ohne;
    ASSERT_TRUE(m_dienst->Zeiten_Laden(ohne, QDate(2027, 3, 10)));
    // Ten days back from 10 March 2027 is 28 February. The service puts the date it used into the
    // caller's filter, so the caller can show it.
    EXPECT_EQ(ohne.ErfassVon, QDate(2027, 2, 28));
    // the joker setting "N": the part exactly
    m_dg->Filter_Automatisch_mit_Joker = QStringLiteral("N");
    TZeitFilter teil;
    teil.TeileNr = QStringLiteral("34");
    EXPECT_EQ(laden(teil), QStringLiteral("1"));
    // a letter in a number filter is refused, not pasted into the statement
    TZeitFilter falsch;
    falsch.AuftrNr = QStringLiteral("55 or 1=1");
    const TErgebnis<QList<QVariantMap>> r = m_dienst->Zeiten_Laden(falsch);
    EXPECT_FALSE(r);
    EXPECT_EQ(r.art(), TErgebnisBasis::Abgelehnt);
}

// Bookings of the terminal are found by the order filter (the order number
// kept as number too), with their person, state and entry kind.
TEST_F(Zeiten, TerminalBookingsAreFoundByTheOrderFilter)
{
    exec(QStringLiteral("insert into LAUFPOS (NUMMER, AUFTRAGNR, POS, TEILENR, TEILEID) values (1, 55, 2, '34', 4711)"));
    exec(QStringLiteral("update KOSTENST set ANZAHL_BELEGUNGEN_PERSONEN = 1"));
    TTerminalDienst terminal;
    // The terminal asks for the time through this function and reads m_jetzt at each call, so
    // moving m_jetzt further down moves its clock as well.
    terminal.Jetzt = [this] { return m_jetzt; };
    TTerminalEingabe e;
    e.PersonalNr = QStringLiteral("7");
    e.Kostenstelle = QStringLiteral("100");
    e.Belegart = 1;
    e.AuftragID = QStringLiteral("4711");
    e.AuftragNr = 55;
    e.AuftragPos = 2;
    e.Teilenummer = QStringLiteral("34");
    ASSERT_TRUE(terminal.Eingabe_Verbuchen(e));
    m_jetzt = m_jetzt.addSecs(3600);
    e.Belegart = 3;
    // The second entry, one hour later, is what turns the production time into a time record. The
    // waiting begun here has no record yet, hence the single row below.
    ASSERT_TRUE(terminal.Eingabe_Verbuchen(e));
    TZeitFilter f;
    f.AuftrNr = QStringLiteral("55");
    f.AuftrPos = QStringLiteral("2");
    TErgebnis<QList<QVariantMap>> r = m_dienst->Zeiten_Laden(f, m_jetzt.date());
    ASSERT_TRUE(r);
    ASSERT_EQ(r->size(), 1);
    const QVariantMap& z = r->first();
    EXPECT_EQ(z.value(QStringLiteral("NACHNAME")).toString(), QStringLiteral("Maier"));
    // The overview hands out readable text under the column's name: the entry was made with kind
    // 1, and its description comes back.
    EXPECT_EQ(z.value(QStringLiteral("ZEITART")).toString(), QStringLiteral("Produktion"));
    EXPECT_EQ(z.value(QStringLiteral("ERFASSART")).toString(), QStringLiteral("Barcode"));
    EXPECT_EQ(z.value(QStringLiteral("AUFTRAG_ART")).toString(), QStringLiteral("Fertigungsauftrag"));
    // 3600 seconds between the two entries are 60 minutes, given here in hours.
    EXPECT_DOUBLE_EQ(z.value(QStringLiteral("GESAMTZEITSTD")).toDouble(), 1.0);
}

// The editor's check: one message per field that names nothing, in the
// order person, work centre, planned work centre, part id, operation.
TEST_F(Zeiten, TheEditorChecksWhatTheFieldsName)
{
    TZeitSatzDaten s;
    s.PersNr = QStringLiteral("7");
    // A work centre of "0" means none and passes, as do the planned centre, part id and operation
    // left unset.
    s.KostenSt = QStringLiteral("0");
    TErgebnis<QStringList> m = m_dienst->Zeitsatz_Pruefen(s);
    // Success means that the check could run; what is wrong with the record stands in the list,
    // which is empty for a good one.
    ASSERT_TRUE(m);
    EXPECT_TRUE(m->isEmpty());
    s.KostenSt = QStringLiteral("999");
    m = m_dienst->Zeitsatz_Pruefen(s);
    EXPECT_EQ(m->join(QLatin1Char('|')), QStringLiteral("Bitte eine gültige Kostenstellennummer angeben."));
    // Work centre 999 still stands from the step before, so five fields are wrong now. The check
    // collects a message for each instead of stopping at the first.
    s.PersNr = QStringLiteral("8");
    s.SollKostNr = QStringLiteral("998");
    s.TeileID = QStringLiteral("5");
    s.KostresNr = QStringLiteral("6");
    m = m_dienst->Zeitsatz_Pruefen(s);
    EXPECT_EQ(m->join(QLatin1Char('|')),
              QStringLiteral("Bitte eine gültige Personalnummer angeben.|Bitte eine gültige Kostenstellennummer angeben.|"
                             "Bitte eine gültige SollKostenstellennummer angeben.|Bitte eine gültige TeileID angeben.|"
                             "Bitte eine gültige Arbeitsgangnummer angeben."));
    EXPECT_EQ(TZeitenDienst::Minuten_Zwischen(QDateTime(QDate(2027, 3, 10), QTime(8, 0)),
                                              QDateTime(QDate(2027, 3, 10), QTime(9, 30))),
              90);
}

// A record by hand with values no time record can hold is named by the
// check and refused by the save, whoever calls it: nothing is written.
TEST_F(Zeiten, ImpossibleValuesOfARecordByHandAreRefused)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const QDateTime acht(QDate(2027, 3, 10), QTime(8, 0));
    struct Fall {
        const char* name;
        double menge, fertig, ruesten, ausschuss, kosten;
        QDateTime von, bis;
        const char* meldung;
    };
    // Each case spoils one value and leaves the others possible, so the expected message must come
    // first. 1e308 is a finite number and therefore meets the upper limit, not the test for a
    // valid number.
    const Fall faelle[] = {
        {"quantity NaN", nan, 60, 0, 0, 0, acht, acht.addSecs(3600), "Die Menge ist keine gültige Zahl."},
        {"minutes 1e308", 1, 1e308, 0, 0, 0, acht, acht.addSecs(3600), "Die Fertigungszeit ist zu groß"},
        {"set-up -30", 1, 60, -30, 0, 0, acht, acht.addSecs(3600), "Die Rüstzeit darf nicht negativ sein."},
        {"scrap inf", 1, 60, 0, inf, 0, acht, acht.addSecs(3600), "Die Ausschussmenge ist keine gültige Zahl."},
        {"cost inf", 1, 60, 0, 0, inf, acht, acht.addSecs(3600), "Die Kosten sind keine gültige Zahl."},
        {"end before start", 1, 60, 0, 0, 0, acht, acht.addSecs(-60), "Das Ende (10.03.2027 07:59) liegt vor dem Beginn"},
    };
    for (const Fall& f : faelle) {
        TZeitSatzDaten s;
        // Person 7 exists and "0" names no work centre, so no message about these fields can come
        // before the expected one.
        s.PersNr = QStringLiteral("7");
        s.KostenSt = QStringLiteral("0");
        s.Menge = f.menge;
        s.FertigZeit = f.fertig;
        s.RuestZeit = f.ruesten;
        s.Ausschuss = f.ausschuss;
        s.FertigKost = f.kosten;
        s.FertigVon = f.von;
        s.FertigBis = f.bis;
        const TErgebnis<QStringList> m = m_dienst->Zeitsatz_Pruefen(s);
        ASSERT_TRUE(m) << f.name;
        EXPECT_TRUE(m->join(QLatin1Char('|')).startsWith(QString::fromUtf8(f.meldung))) << f.name << ": "
                                                                                        << m->join(QLatin1Char('|')).toStdString();
        // The save is called despite the complaint of the check, to show that it refuses by itself
        // and does not rely on its caller having checked.
        const TErgebnis<int> r = m_dienst->Zeitsatz_Speichern(s);
        EXPECT_EQ(r.art(), TErgebnisBasis::Abgelehnt) << f.name;
    }
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ZEIT")), 0);
}

// Saving: a new record is numbered by the database, marked "M" and carries
// its delivery note; a change keeps the delivery note, the deviations and
// the planning system's mark.
TEST_F(Zeiten, TheEditorSavesByHand)
{
    TZeitSatzDaten s;
    s.PersNr = QStringLiteral("7");
    s.AuftragsNummer = QStringLiteral("55");
    s.AuftrPos = QStringLiteral("1");
    s.KostenSt = QStringLiteral("100");
    s.ErfassDat = m_jetzt;
    s.FertigVon = QDateTime(QDate(2027, 3, 10), QTime(8, 0));
    s.FertigZeit = 90;
    // The cost is stored as entered: at 60 per hour without overhead, 90 minutes would come to 90,
    // yet 12.5 is expected back.
    s.FertigKost = 12.5;
    s.ZeitArt = 1;
    s.AuftragArt = QStringLiteral("A");
    s.LieferscheinNr = 9001;
    const TErgebnis<int> neu = m_dienst->Zeitsatz_Speichern(s);
    ASSERT_TRUE(neu) << neu.Detail().toStdString();
    // Joining with || gives null as soon as one part is null, so this comparison also proves that
    // all six columns are filled. The cost is multiplied by ten to compare it as a whole number,
    // 12.5 as 125.
    EXPECT_EQ(text(QStringLiteral("select ERFASSART || '/' || LIEFERSCHEINNR || '/' || ANZABWGRUENDE || '/' || "
                                  "PLANFAUSERKZ || '/' || AUFTRNR || '/' || cast(FERTIGKOST * 10 as integer) from ZEIT")),
              QStringLiteral("M/9001/0/N/55/125"));
    // No end was entered, and the record keeps it as null.
    EXPECT_FALSE(scalar(QStringLiteral("select FERTIGBIS from ZEIT")).isValid());
    // Sets values the editor did not write itself, so that the save below can show which survive:
    // the deviations and the planning mark stay, while "B" turns into "M" again.
    exec(QStringLiteral("update ZEIT set ANZABWGRUENDE = 2, PLANFAUSERKZ = 'J', ERFASSART = 'B'"));
    TErgebnis<TZeitSatzDaten> gelesen = m_dienst->Zeitsatz_Lesen(*neu);
    ASSERT_TRUE(gelesen);
    EXPECT_EQ(gelesen->AuftragsNummer, QStringLiteral("55"));
    TZeitSatzDaten aenderung = *gelesen;
    aenderung.FertigZeit = 45;
    // A change that carries 0 must not clear the stored delivery note; 9001 is still expected
    // afterwards.
    aenderung.LieferscheinNr = 0;
    ASSERT_TRUE(m_dienst->Zeitsatz_Speichern(aenderung));
    EXPECT_EQ(text(QStringLiteral("select ZEITNR || '/' || ERFASSART || '/' || LIEFERSCHEINNR || '/' || ANZABWGRUENDE || "
                                  "'/' || PLANFAUSERKZ || '/' || cast(FERTIGZEIT as integer) from ZEIT")),
              QString::number(*neu) + QStringLiteral("/M/9001/2/J/45"));
    // The record read back carries its number, so saving it changes that row and adds no second
    // one.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ZEIT")), 1);
}

} // namespace
