// The bookings of the Lunsk and Ostrimo terminals: the state way (plan,
// ended stretch priced, occupation new, changed or ended), the decision of
// the order way, new occupations and the end of one with time and stock.
#include <gtest/gtest.h>

#include "shopfloor/variants/barcodebuchungen.h"
#include "shopfloor/variants/tests/tarvtest.h"

namespace {

// Runs the booking rules against a test database, with one TBarcodeBuchungen per terminal kind
// over the same data module, so that the two can be compared on equal rows. A state input goes
// through Zustand_Planen, which decides the action, and the plan is then handed to
// Zustand_Verbuchen, which writes it. Operations and nesting jobs go through Belegung_Anlegen and
// Ende_Buchen instead. The tests read KOSTZEIT (running occupations) and ZEIT (booked times) back
// as short texts and compare whole tables, so a stray row fails them too. The expected minutes and
// costs rest on the rows and the fixed clock of SetUp.
class BarcodeBuchungen : public mv::testing::TarvTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first: m_zeit and the insert helpers used below come from it.
        TarvTest::SetUp();
        belegart(1, "Produktion", "Produktion");
        belegart(2, "Rüsten", "Rüsten");
        belegart(3, "Warten", "Standzeit", "J");
        belegart(7, "Betriebsbereit", "Standzeit");
        belegart(9, "keine", "keine");
        // All three work centres get rate 60 an hour and 50 percent overhead, so a booked minute
        // costs 1.5. The cost figures in the tests below follow from this.
        for (int k : {11, 12, 13})
            kostenstelle(k, 60, 50);
        // person 5 waits on 12 since 30 minutes
        belegung(1, 12, 5, "2027-03-10 05:45", 3);
        m_lunsk = buchungen(TBarcodeBuchungen::Terminal::Lunsk);
        m_ostrimo = buchungen(TBarcodeBuchungen::Terminal::Ostrimo);
    }
    std::unique_ptr<TBarcodeBuchungen> buchungen(TBarcodeBuchungen::Terminal art)
    {
        auto b = std::make_unique<TBarcodeBuchungen>(*m_zeit, art);
        // The clock reads m_jetzt at each call and not once at creation. It stands at 06:15 on
        // 2027-03-10, which makes the occupation begun at 05:45 exactly 30 minutes old however
        // long the test runs.
        b->Jetzt = [this] { return m_jetzt; };
        return b;
    }
    // Writes a running occupation directly, past the booking code. %2 stands twice in the
    // statement, so the planned and the actual work centre are the same. auftragId goes in without
    // quotes: the default "null" becomes an SQL NULL, while "345" is a value.
    void belegung(int nr, int kst, int person, const char* start, int art, const char* auftragId = "null",
                  int kostres = 0)
    {
        exec(QStringLiteral("insert into KOSTZEIT (NUMMER, KOSTNR, SOLLKOSTNR, PERSONALNR, STARTZEIT, BELEGUNGSART, "
                            "AUFTRAGNR, AUFTRAGID, KOSTRESNUMMER) values (%1, %2, %2, %3, '%4', %5, 0, %6, %7)")
                 .arg(nr)
                 .arg(kst)
                 .arg(person)
                 .arg(QLatin1String(start))
                 .arg(art)
                 .arg(QLatin1String(auftragId))
                 .arg(kostres));
    }
    // One occupation is the normal count; a test that needs another sets Anzahl_Belegungen
    // afterwards, as StatePlans does.
    static TBarcodeEingabe eingabe(int person, const char* kst, const char* zustand, const char* auftragId = "")
    {
        TBarcodeEingabe e;
        e.PersNr = person;
        e.Kostenstelle = QLatin1String(kst);
        e.Zustand = QLatin1String(zustand);
        e.AuftragID = QLatin1String(auftragId);
        e.Anzahl_Belegungen = 1;
        return e;
    }
    // Gives "work centre:person:state" for each occupation, e.g. "12:5:3" after SetUp. The inner
    // select fixes the order in which list() joins the rows, without which a comparison with two
    // rows could fail by chance.
    QString belegungen()
    {
        return text(QStringLiteral("select list(KOSTNR || ':' || PERSONALNR || ':' || BELEGUNGSART, ' ') from (select * "
                                   "from KOSTZEIT order by KOSTNR, NUMMER)"));
    }
    // Gives person/work centre/kind/set-up minutes/production minutes/set-up cost/production cost
    // for each record. A NULL in one of these columns makes the text of its row NULL, and list()
    // skips it, so such a record would be missing from the result.
    QString zeiten()
    {
        return text(QStringLiteral("select list(PERSNR || '/' || KOSTENST || '/' || ZEITART || '/' || cast(RUESTZEIT as "
                                   "integer) || '/' || cast(FERTIGZEIT as integer) || '/' || cast(RUESTKOST as integer) "
                                   "|| '/' || cast(FERTIGKOST as integer), ' ') from (select * from ZEIT order by ZEITNR)"));
    }
    std::unique_ptr<TBarcodeBuchungen> m_lunsk;
    std::unique_ptr<TBarcodeBuchungen> m_ostrimo;
};

// idle to idle: the waiting stretch booked with rate and overhead, the
// occupation goes on in the new state from now
TEST_F(BarcodeBuchungen, IdleToIdleBooksOnePricedRowAndRestarts)
{
    const TBarcodeEingabe e = eingabe(5, "12", "7");
    const auto p = m_lunsk->Zustand_Planen(e);
    ASSERT_TRUE(p) << p.Meldung().toStdString() << p.Detail().toStdString();
    EXPECT_EQ(p->Art, TZustandsplan::Aendern);
    EXPECT_EQ(p->Laufminuten, 30);
    const auto r = m_lunsk->Zustand_Verbuchen(e, *p);
    ASSERT_TRUE(r) << r.Meldung().toStdString() << r.Detail().toStdString();
    EXPECT_EQ(r->Hinweis.Text, QStringLiteral("Ihre Eingabe wurde verbucht."));
    // The kind is 3, the state that ended, and not the new state 7. 30 minutes at 60 an hour cost
    // 30, and 50 percent overhead makes it 45.
    EXPECT_EQ(zeiten(), QStringLiteral("5/12/3/0/30/0/45"));
    EXPECT_EQ(belegungen(), QStringLiteral("12:5:7"));
    // The new stretch starts at the very moment the booked one ended, so no minute is lost or
    // booked twice.
    EXPECT_EQ(scalar(QStringLiteral("select STARTZEIT from KOSTZEIT")).toDateTime(), m_jetzt);
    // the occupation is gone meanwhile: nothing is booked
    exec(QStringLiteral("delete from KOSTZEIT"));
    // The plan is now stale. Booking has to look for the occupation again and not rely on what
    // planning saw, otherwise a second ZEIT row would appear here.
    const auto weg = m_lunsk->Zustand_Verbuchen(e, *p);
    ASSERT_FALSE(weg);
    EXPECT_EQ(weg.Meldung(), QStringLiteral("Der Zeitsatz wurde nicht gefunden."));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ZEIT")), 1);
}

// a set-up stretch is set-up time and cost; the dialog's minutes and start
// replace the running ones
TEST_F(BarcodeBuchungen, SetUpStretchAndDialogValues)
{
    // SetUp left a single occupation, so the update needs no condition. It now counts as set-up
    // (state 2) for order 77, the same order the input below names.
    exec(QStringLiteral("update KOSTZEIT set BELEGUNGSART = 2, AUFTRAGID = 77"));
    TBarcodeEingabe e = eingabe(5, "12", "3", "77");
    auto p = m_ostrimo->Zustand_Planen(e);
    ASSERT_TRUE(p);
    ASSERT_EQ(p->Art, TZustandsplan::Aendern);
    ASSERT_TRUE(m_ostrimo->Zustand_Verbuchen(e, *p));
    // The same 30 minutes and cost of 45 as for waiting, but in the set-up columns: the state that
    // ended chooses the column.
    EXPECT_EQ(zeiten(), QStringLiteral("5/12/2/30/0/45/0"));

    // Lunsk: 20 minutes from the dialog, a new occupation on 13 planned for
    // 11 from 06:00
    e = eingabe(6, "11", "7");
    p = m_lunsk->Zustand_Planen(e);
    ASSERT_TRUE(p);
    ASSERT_EQ(p->Art, TZustandsplan::Neu);
    TZustandswerte w;
    w.Start = QDateTime(QDate(2027, 3, 10), QTime(6, 0));
    w.Kostenstelle = 13;
    ASSERT_TRUE(m_lunsk->Zustand_Verbuchen(e, *p, w));
    // The dialog's work centre becomes the actual one (KOSTNR), while the one of the input stays
    // as the planned one (SOLLKOSTNR).
    EXPECT_EQ(text(QStringLiteral("select KOSTNR || '/' || SOLLKOSTNR || '/' || BELEGUNGSART from KOSTZEIT where "
                                  "PERSONALNR = 6")),
              QStringLiteral("13/11/7"));
    e = eingabe(5, "12", "9");
    p = m_lunsk->Zustand_Planen(e);
    ASSERT_TRUE(p);
    ASSERT_EQ(p->Art, TZustandsplan::Loeschen);
    // Cleared so that the start and work centre 13 of person 6 do not reach the booking of person
    // 5.
    w = {};
    w.Minuten = 20;
    ASSERT_TRUE(m_lunsk->Zustand_Verbuchen(e, *p, w));
    // The second record is of kind 3, the state the first booking switched to. Its 20 minutes are
    // the dialog's, and 20 * 1.5 gives the cost of 30.
    EXPECT_EQ(zeiten(), QStringLiteral("5/12/2/30/0/45/0 5/12/3/0/20/0/30"));
    EXPECT_EQ(belegungen(), QStringLiteral("13:6:7"));
}

TEST_F(BarcodeBuchungen, StatePlans)
{
    // Person 8 produces order 345 on work centre 11. Together with person 5 waiting on 12 and
    // nobody on 13, this is what the cases below are decided by.
    belegung(2, 11, 8, "2027-03-10 05:00", 1, "345");
    struct Fall {
        TBarcodeBuchungen* terminal;
        TBarcodeEingabe eingabe;
        TZustandsplan::Aktion art;
        // The notice, its duration and the field are compared for refused plans only; the other
        // cases leave them empty.
        const char* hinweis;
        int ms;
        const char* feld;
    };
    // With a count of 1 the same input is refused, because the order on 11 belongs to person 8.
    // With 2 it plans an additional occupation.
    TBarcodeEingabe zweiPersonen = eingabe(5, "11", "7");
    zweiPersonen.Anzahl_Belegungen = 2;
    // The pairs show the rules: person 8 may go on with 345 but not change to 346 while it runs.
    // An idle occupation can be taken over by another person (7 on 12). State 9 removes an
    // existing occupation, but on the empty work centre 13 Ostrimo asks for the time instead.
    const QList<Fall> faelle = {
        {m_lunsk.get(), eingabe(0, "12", "7"), TZustandsplan::Abgelehnt, "Personal-Nr. fehlt !", 3000, "edPersonalNr"},
        {m_lunsk.get(), eingabe(5, "", "7"), TZustandsplan::Abgelehnt, "Kostenstelle fehlt !", 3000, "edKostenstelle"},
        {m_lunsk.get(), eingabe(5, "12", "4"), TZustandsplan::Abgelehnt, "falscher Betriebszustand !", 2000, "edZustand"},
        {m_lunsk.get(), eingabe(5, "12", "1"), TZustandsplan::Abgelehnt, "Auftrag-ID fehlt !", 3000, "edAuftragID"},
        {m_lunsk.get(), eingabe(8, "11", "1", "346"), TZustandsplan::Abgelehnt,
         "bitte erst laufenden Auftrag abschließen ! ", 4000, "edAuftragID"},
        {m_lunsk.get(), eingabe(5, "11", "7"), TZustandsplan::Abgelehnt,
         "in dieser Kostenstelle läuft ein Auftrag, \n\rder erst von anderer Person beendet werden muß !", 5000,
         "edPersonalNr"},
        {m_ostrimo.get(), eingabe(5, "11", "7"), TZustandsplan::Abgelehnt,
         "in dieser Kostenstelle läuft ein Auftrag, \n\rder erst von einer anderern Person beendet werden muß!", 5000,
         "edPersonalNr"},
        {m_lunsk.get(), eingabe(8, "11", "1", "345"), TZustandsplan::Aendern, "", 0, ""},
        {m_lunsk.get(), zweiPersonen, TZustandsplan::Neu, "", 0, ""},
        {m_lunsk.get(), eingabe(7, "12", "3"), TZustandsplan::Aendern, "", 0, ""},
        {m_lunsk.get(), eingabe(5, "12", "9"), TZustandsplan::Loeschen, "", 0, ""},
        {m_ostrimo.get(), eingabe(5, "13", "9"), TZustandsplan::Zeiteingabe, "", 0, ""},
        {m_ostrimo.get(), eingabe(5, "13", "7"), TZustandsplan::Neu, "", 0, ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.eingabe.Kostenstelle.toStdString() + "/" + f.eingabe.Zustand.toStdString());
        const auto p = f.terminal->Zustand_Planen(f.eingabe);
        // A refusal is a successful result too: it is carried by the plan's Art and Hinweis, not
        // by a failed TErgebnis.
        ASSERT_TRUE(p) << p.Meldung().toStdString();
        EXPECT_EQ(p->Art, f.art);
        if (f.art == TZustandsplan::Abgelehnt) {
            EXPECT_EQ(p->Hinweis.Text, QString::fromUtf8(f.hinweis));
            EXPECT_EQ(p->Hinweis.Dauer, f.ms);
            EXPECT_EQ(p->Feld, QLatin1String(f.feld));
        }
    }
    // Planning books no time, whatever it decides.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ZEIT")), 0);
}

TEST_F(BarcodeBuchungen, OrderStepsByCountAndCommand)
{
    using S = TAuftragsschritt;
    struct Fall {
        int n;
        const char* befehl;
        bool standzeit;
        S lunsk;
        S ostrimo;
    };
    // The terminals differ where the command is missing or several occupations run. With none
    // running, an empty command starts on Lunsk and is refused by Ostrimo; "R" beside a running
    // one starts another on Lunsk only. "E" books directly at 0 and ends at 1; at 2 Lunsk lets one
    // be selected and Ostrimo refuses. With the standzeit flag set, Lunsk refuses the end that
    // Ostrimo accepts.
    for (const Fall& f : {Fall{0, "", false, S::Starten, S::Ablehnen}, Fall{1, "", false, S::Ablehnen, S::Ablehnen},
                          Fall{0, "F", false, S::Starten, S::Starten}, Fall{1, "R", false, S::Starten, S::Ablehnen},
                          Fall{0, "E", false, S::Direkt, S::Direkt}, Fall{1, "E", false, S::Beenden, S::Beenden},
                          Fall{1, "E", true, S::Ablehnen, S::Beenden}, Fall{2, "E", false, S::Auswaehlen, S::Ablehnen},
                          Fall{0, "P", false, S::Ablehnen, S::Ablehnen}}) {
        SCOPED_TRACE(std::to_string(f.n) + f.befehl);
        EXPECT_EQ(m_lunsk->Auftragsschritt(f.n, QLatin1String(f.befehl), f.standzeit), f.lunsk);
        EXPECT_EQ(m_ostrimo->Auftragsschritt(f.n, QLatin1String(f.befehl), f.standzeit), f.ostrimo);
    }
}

// a started occupation is found by its operation; its end books the time
// and removes it in one go, an order without kind or a vanished occupation
// books nothing
TEST_F(BarcodeBuchungen, StartAndEndOfAnOperation)
{
    teilMitArbeitsgang(345, 4711, 10, 60, 11);
    TNeueBelegung n;
    n.KostNr = 11;
    n.SollKostNr = 11;
    n.PersNr = 5;
    n.Belegart = 1;
    n.Start = QDateTime(QDate(2027, 3, 10), QTime(5, 15));
    n.Auftragskennung = QStringLiteral("A");
    n.AuftragNr = 900;
    n.AuftragPos = 1;
    n.AuftragID = QStringLiteral("345");
    n.TeileNr = QStringLiteral("HALTER");
    n.KostresNr = 4711;
    const auto nr = m_ostrimo->Belegung_Anlegen(n);
    ASSERT_TRUE(nr) << nr.Meldung().toStdString() << nr.Detail().toStdString();
    // The order code "A" of the input is stored as "K" in the occupation, so code that reads
    // KOSTZEIT must not look for "A".
    EXPECT_EQ(text(QStringLiteral("select AUFTRAGART from KOSTZEIT where NUMMER = %1").arg(*nr)), QStringLiteral("K"));
    const auto laufend = m_ostrimo->Belegungen_Arbeitsgang(4711, 5);
    ASSERT_TRUE(laufend);
    ASSERT_EQ(laufend->size(), 1);
    EXPECT_EQ(laufend->first().Nummer, *nr);
    EXPECT_EQ(m_lunsk->Belegungen_Sollkostenstelle(11, 5)->size(), 1);
    EXPECT_EQ(m_lunsk->Belegungen_Kostenstelle(11, 6)->size(), 0);

    TZeitBuchung b;
    b.Auftragsart = QStringLiteral("T");
    b.ArtikelNr = QStringLiteral("HALTER");
    b.AuftragNr = 900;
    b.AufPos = 1;
    b.Kostenstelle = 11;
    b.Kostenstelle_Plan = 11;
    b.Zeitart = 4;
    b.PersNr = 5;
    b.Fertigungszeit = 60;
    b.Startzeit = n.Start;
    b.TeileID = 345;
    b.KostresNr = 4711;
    b.Auftragsart.clear();
    // The refused end leaves both tables as they were, so the run can still be ended with a
    // correct order kind, as happens next.
    EXPECT_FALSE(m_ostrimo->Ende_Buchen(b, *nr));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ZEIT")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KOSTZEIT where NUMMER = %1").arg(*nr)), 1);

    b.Auftragsart = QStringLiteral("A");
    const auto r = m_ostrimo->Ende_Buchen(b, *nr);
    ASSERT_TRUE(r) << r.Meldung().toStdString() << r.Detail().toStdString();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KOSTZEIT where NUMMER = %1").arg(*nr)), 0);
    EXPECT_EQ(text(QStringLiteral("select PERSNR || '/' || KOSTENST || '/' || cast(FERTIGZEIT as integer) || '/' || "
                                  "KOSTRESNR from ZEIT")),
              QStringLiteral("5/11/60/4711"));
    const auto nochmal = m_ostrimo->Ende_Buchen(b, *nr);
    ASSERT_FALSE(nochmal);
    // the second end is told who ended the run
    EXPECT_TRUE(nochmal.Meldung().startsWith(QStringLiteral("Der Zeitsatz wurde bereits am ")))
        << nochmal.Meldung().toStdString();
    EXPECT_TRUE(nochmal.Meldung().contains(QStringLiteral("von Personal-Nr. 5 (Benutzer "))) << nochmal.Meldung().toStdString();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ZEIT")), 1);
    // a direct entry removes nothing
    ASSERT_TRUE(m_ostrimo->Ende_Buchen(b, 0));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ZEIT")), 2);
    // Only the waiting person 5 from SetUp is left; ending one run leaves other occupations alone.
    EXPECT_EQ(belegungen(), QStringLiteral("12:5:3"));
}

// A nesting job: its own record carries the quantity and no minutes, each
// order position cut in it its part quantity and its share of the minutes
// (0 meaning all), rounded half away from zero; the ended occupation goes
// in the same transaction. Over calendar rows it is refused.
TEST_F(BarcodeBuchungen, NestingJobBooksEachPositionItsShare)
{
    exec(QStringLiteral("insert into TOPSAUFPOS (NUMMER, TOPS_AUFTRAGNR, TOPS_AUFPOS, AUFTRAGNR, AUFPOS, KOSTENSTELLE, "
                        "TEILENR, TEILEMENGE, ZEITANTEIL, TEILEID, KOSTRESNUMMER) values (1, 88, 1, 900, 1, 11, "
                        "'WINKEL', 20, 30, '345', 4711)"));
    exec(QStringLiteral("insert into TOPSAUFPOS (NUMMER, TOPS_AUFTRAGNR, TOPS_AUFPOS, AUFTRAGNR, AUFPOS, KOSTENSTELLE, "
                        "TEILENR, TEILEMENGE, ZEITANTEIL) values (2, 88, 2, 901, 3, 13, 'LASCHE', 15, 0)"));
    belegung(2, 11, 6, "2027-03-10 05:00", 1, "88");
    TZeitBuchung b;
    b.Auftragsart = QStringLiteral("T");
    b.ArtikelNr = QStringLiteral("TAFEL");
    b.AuftragNr = 88;
    b.Kostenstelle = 11;
    b.Kostenstelle_Plan = 11;
    b.Zeitart = 4;
    b.PersNr = 6;
    // The 20 and 15 parts of the two positions together.
    b.Menge = 35;
    b.Fertigungszeit = 45;
    b.Ruestzeit = 5;
    b.Startzeit = QDateTime(QDate(2027, 3, 10), QTime(5, 0));
    b.TeileID = 88;

    // The third argument is the key of calendar rows. The refusal must leave the occupation in
    // place, since the next call ends the same one.
    const auto kalender = m_lunsk->Ende_Buchen(b, 2, 7);
    ASSERT_FALSE(kalender);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ZEIT")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KOSTZEIT where NUMMER = 2")), 1);

    const auto r = m_lunsk->Ende_Buchen(b, 2);
    ASSERT_TRUE(r) << r.Meldung().toStdString() << r.Detail().toStdString();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KOSTZEIT where NUMMER = 2")), 0);
    // Position 1 has a share of 30 percent: 45 minutes give 13.5, booked as 14, and 5 give 1.5,
    // booked as 2. Position 2 has share 0 and gets the full 45 and 5. The planned work centre
    // comes from the position (13 for the second), the actual one from the booking (11). coalesce
    // keeps rows without part or operation number in the list.
    EXPECT_EQ(text(QStringLiteral(
                  "select list(AUFTRAG_ART || '/' || AUFTRNR || '/' || AUFTRPOS || '/' || ARTIKELNR || '/' || "
                  "SOLLKOSTNR || '/' || KOSTENST || '/' || cast(MENGE as integer) || '/' || cast(FERTIGZEIT as integer) "
                  "|| '/' || cast(RUESTZEIT as integer) || '/' || coalesce(TEILEID, 0) || '/' || coalesce(KOSTRESNR, "
                  "0), ' ') from (select * from ZEIT order by ZEITNR)")),
              QStringLiteral("T/88/0/TAFEL/11/11/35/0/0/0/0 A/900/1/WINKEL/11/11/20/14/2/345/4711 "
                             "A/901/3/LASCHE/13/11/15/45/5/0/0"));

    exec(QStringLiteral("insert into TOPSAUFKOPF (AUFTRAGNR) values (88)"));
    // An unknown order is no error: the call succeeds for 89 as well, and the answer is in the
    // value.
    for (const auto& [nr, da] : {std::pair{88, true}, std::pair{89, false}}) {
        const auto v = m_lunsk->Topsauftrag_Vorhanden(nr);
        ASSERT_TRUE(v);
        EXPECT_EQ(*v, da) << nr;
    }
}

} // namespace

namespace {

// "12A345": work centre and part with its operation there; "12T88" a
// nesting job; a lower-case command letter before an operation number
TEST_F(BarcodeBuchungen, LunskCodes)
{
    teilMitArbeitsgang(345, 4711, 10, 60, 12);
    // Set on 11 only, where part 345 has no operation; its operation 4711 is on 12.
    exec(QStringLiteral("update KOSTENST set ZEITERF_AP_PRUEFEN = 'J' where KOSTENSTNR = 11"));
    struct Fall {
        const char* code;
        const char* kennung;
        int kst;
        const char* teil;
        int kostres;
        bool pruefen;
    };
    // "11A345" is accepted without an operation: KostresNr stays 0 and ApPruefen is set. For
    // "r4711" the work centre and the part are found through the operation. A bare number is a
    // work centre, with blanks around it ignored and the order code "A".
    for (const Fall& f : {Fall{"12A345", "A", 12, "345", 4711, false}, Fall{"11A345", "A", 11, "345", 0, true},
                          Fall{"12T88", "T", 12, "88", 0, false}, Fall{"r4711", "A", 12, "345", 4711, false},
                          Fall{" 13 ", "A", 13, "", 0, false}}) {
        SCOPED_TRACE(f.code);
        const auto c = m_lunsk->Lunsk_Code_Zerlegen(QLatin1String(f.code));
        ASSERT_TRUE(c) << c.Meldung().toStdString() << c.Detail().toStdString();
        EXPECT_EQ(c->Auftragskennung, QLatin1String(f.kennung));
        EXPECT_EQ(c->Kostenstelle, f.kst);
        EXPECT_EQ(c->TeileID, QLatin1String(f.teil));
        EXPECT_EQ(c->KostresNr, f.kostres);
        EXPECT_EQ(c->ApPruefen, f.pruefen);
    }
    // "99" is well formed but names no work centre, the other two cannot be read as a code; all
    // three give the same message.
    for (const char* falsch : {"99", "1x2", "12Axy"}) {
        const auto c = m_lunsk->Lunsk_Code_Zerlegen(QLatin1String(falsch));
        ASSERT_FALSE(c);
        EXPECT_EQ(c.Meldung(), QStringLiteral("Kostenstellen-Nr. wurde nicht gefunden !"));
    }
    EXPECT_EQ(m_lunsk->Lunsk_Code_Zerlegen(QStringLiteral("e999")).Meldung(),
              QStringLiteral("Die Arbeitsgangnummer wurde nicht gefunden!"));
    EXPECT_EQ(*m_lunsk->Arbeitsgang_Suchen(345, 12), 4711);
    // The star matters: it checks the setting itself, whereas without it the test would ask
    // whether the query succeeded.
    EXPECT_FALSE(*m_lunsk->Kalenderbuchung());
}

} // namespace
