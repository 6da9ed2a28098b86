// The dunning run against the database: which invoices each list kind
// shows, the calculated amounts, the rows of letters and overdue list, and
// the booking of the levels.
#include <gtest/gtest.h>

#include <functional>

#include "core/data/aenderungen.h"
#include "core/globals.h"
#include "invoicing/daten/tests/rechnungtest.h"
#include "invoicing/daten/mahnwesen.h"

namespace {

// Runs the dunning service against the test database. A test makes invoices with `rechnung`, which
// sets their heads by SQL, and lists them with `Suchen` and a `TMahnFilter`. The rows found go to
// `Mahnungen_Schreiben` or `Verzugsliste_Schreiben`, which fill MAHNUNGEN under a user number and
// leave the invoices alone. `Mahnungen_Verbuchen` takes invoice numbers instead of rows and is the
// step that moves level and dates in RECHKOPF. Expected values rest on the grace days, interest
// rate and default currency set in `SetUp`.
class Mahnwesen : public mv::testing::RechnungTest {
protected:
    void SetUp() override
    {
        RechnungTest::SetUp();
        // The grace days all count from the due date, not from the letter before: an invoice due
        // on 1 March reaches its levels on 11, 21 and 31 March. Changing one of these numbers
        // shifts the expected dates in most tests below.
        m_dg->KARENZTAGEMAHNUNG1 = 10;
        m_dg->KARENZTAGEMAHNUNG2 = 20;
        m_dg->KARENZTAGEMAHNUNG3 = 30;
        m_dg->VERZUGSZINSEN = 9;
        exec(QStringLiteral("insert into WAEHRUNG (NUMMER, KZ, BEZEICHNUNG, FAKTOR) values (1, 'EUR', 'Euro', 1)"));
        // `rechnung` leaves WAEHRUNGNR null, so the EUR expected on a letter can come only through
        // this default.
        m_dg->DEFWAEHRUNGNR = 1;
    }
    // an invoice of the kind, printed, with total, due date and level
    int rechnung(const QString& art, double gesamt, const QString& ziel, int stufe = 0,
                 const QString& kunde = QStringLiteral("10001"))
    {
        const int r = m_re->_Rechnung_Neu(art).wertOder(-1);
        // Each `arg` fills the lowest marker left, wherever it occurs, so the calls must stay in
        // the order of the numbers. The net amount is derived at 19 percent: a total of 119 gives
        // 100 net and 19 VAT. MAHNSTUFE is set without any dunning date; a test that needs the
        // dates adds them itself.
        exec(QStringLiteral("update RECHKOPF set KUNDENNR = '%1', NAME = 'Kunde %1', GESAMT = %2, NETTOSUMME = %2 / 1.19, "
                            "MWST = %2 - %2 / 1.19, DRUCKDATUM = '2026-02-01', ZIELDATUM = '%3', MAHNSTUFE = %4, "
                            "ERLEDIGT = 'N', WAEHRUNGNR = null where RECHNR = %5")
                 .arg(kunde)
                 .arg(gesamt)
                 .arg(ziel)
                 .arg(stufe)
                 .arg(r));
        return r;
    }
    // the listed invoices of a search that must succeed
    QList<int> nummern(const TErgebnis<QList<TMahnZeile>>& z)
    {
        // An ASSERT is not possible in a function that returns a value. A failed search is
        // therefore noted here and goes on as an empty list.
        EXPECT_TRUE(z.ok()) << z.Meldung().toStdString();
        QList<int> l;
        for (const TMahnZeile& x : z.wertOder({}))
            l << x.RECHNR;
        return l;
    }
    // GoogleTest builds a new fixture for each test, so a display hook set on this object does not
    // reach the next one.
    TMahnwesen m_mahn;
};

// Follows two invoices through search, status, letters and booking: one never dunned and partly
// paid, and one already at the third level, where the level can't rise any more.
TEST_F(Mahnwesen, TheIssueCaseFromListToBooking)
{
    const int r = rechnung(QStringLiteral("R"), 119, QStringLiteral("2026-03-01"));
    const int dritte = rechnung(QStringLiteral("R"), 238, QStringLiteral("2026-01-10"), 3);
    exec(QStringLiteral("update RECHKOPF set MAHNDATUM1 = '2026-01-20', MAHNDATUM2 = '2026-01-30', "
                        "MAHNDATUM3 = '2026-02-10' where RECHNR = %1").arg(dritte));
    exec(QStringLiteral("insert into ZAHLUNG (NUMMER, RECHNR, ZAHLBETRAG, SKONTOBETRAG) values (1, %1, 19, 0)").arg(r));

    TMahnFilter f;
    f.Stichtag = QDate(2026, 3, 15);
    const auto gefunden = m_mahn.Suchen(f);
    ASSERT_TRUE(gefunden.ok());
    const QList<TMahnZeile> zeilen = *gefunden;
    ASSERT_EQ(nummern(zeilen), (QList<int>{dritte, r}));  // by due date
    // The older due date, 10 January, puts the third-level invoice at index 0, so index 1 is the
    // partly paid one: 119 less the payment of 19 leaves 100 open.
    const TMahnZeile& z = zeilen[1];
    EXPECT_DOUBLE_EQ(z.ZAHLUNG, 19);
    EXPECT_DOUBLE_EQ(z.Offen, 100);
    EXPECT_DOUBLE_EQ(z.VerzugsTage, 14);
    // Interest runs on the open amount, not on the total, with a year of 360 days: 14 days * 100 *
    // 9 / 100 / 360 = 0.35.
    EXPECT_NEAR(z.VerzugsZinsen, 14 * 100 * 9 / 100.0 / 360.0, 1e-9);
    EXPECT_EQ(zeilen[0].LetztesMahndatum(), QDate(2026, 2, 10));

    const TMahnStatus s = m_mahn.Status(z);
    EXPECT_EQ(s.Faellig[0], QDate(2026, 3, 11));
    EXPECT_EQ(s.Faellig[1], QDate(2026, 3, 21));
    EXPECT_EQ(s.Faellig[2], QDate(2026, 3, 31));
    EXPECT_EQ(s.Karenztage[2], 30);

    // One day after the search date, so that the two dates can be told apart in the rows written.
    const QDate heute(2026, 3, 16);
    ASSERT_TRUE(m_mahn.Mahnungen_Schreiben(zeilen, 7, heute));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from MAHNUNGEN where USERNR = 7")), 2);
    // A letter carries the level it announces, not the one stored: 0 becomes 1, while 3 stays 3.
    EXPECT_EQ(scalar(QStringLiteral("select MAHNSTUFE from MAHNUNGEN where RECHNR = %1").arg(r)).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("select MAHNSTUFE from MAHNUNGEN where RECHNR = %1").arg(dritte)).toInt(), 3);
    EXPECT_EQ(scalar(QStringLiteral("select WAEHRKZ from MAHNUNGEN where RECHNR = %1").arg(r)).toString(),
              QStringLiteral("EUR"));
    // Counted anew up to the letter's date, 1 to 16 March, although the row handed in said 14.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select VERZUGSTAGE from MAHNUNGEN where RECHNR = %1").arg(r)).toDouble(), 15);
    // Letters leave MAHNDATUM empty and give the earlier dates in their own columns; the overdue
    // list does it the other way round.
    EXPECT_TRUE(scalar(QStringLiteral("select MAHNDATUM from MAHNUNGEN where RECHNR = %1").arg(dritte)).isNull());
    EXPECT_EQ(scalar(QStringLiteral("select MAHNDATUM2 from MAHNUNGEN where RECHNR = %1").arg(dritte)).toDate(),
              QDate(2026, 1, 30));
    // printing alone books nothing
    EXPECT_EQ(rkopf(r, QStringLiteral("coalesce(MAHNSTUFE, 0)")).toInt(), 0);

    EXPECT_EQ(m_mahn.Mahnungen_Verbuchen({r, dritte}, heute).wertOder(-1), 2);
    EXPECT_EQ(rkopf(r, QStringLiteral("MAHNSTUFE")).toInt(), 1);
    EXPECT_EQ(rkopf(r, QStringLiteral("MAHNDATUM1")).toDate(), heute);
    EXPECT_TRUE(rkopf(r, QStringLiteral("MAHNDATUM2")).isNull());
    EXPECT_EQ(rkopf(dritte, QStringLiteral("MAHNSTUFE")).toInt(), 3);
    // Booking a third letter again overwrites the date of level 3, 10 February before, and keeps
    // those of the lower levels.
    EXPECT_EQ(rkopf(dritte, QStringLiteral("MAHNDATUM3")).toDate(), heute);
    EXPECT_EQ(rkopf(dritte, QStringLiteral("MAHNDATUM1")).toDate(), QDate(2026, 1, 20));
}

// Each invoice left out differs from the listed one in a single respect: its due date, being
// settled, being cancelled, or its kind.
TEST_F(Mahnwesen, OnlyOpenRealInvoicesAreDue)
{
    const int offen = rechnung(QStringLiteral("R"), 100, QStringLiteral("2026-03-01"));
    const int spaeter = rechnung(QStringLiteral("R"), 100, QStringLiteral("2026-03-20"));
    const int bezahlt = rechnung(QStringLiteral("R"), 100, QStringLiteral("2026-03-01"));
    exec(QStringLiteral("update RECHKOPF set ERLEDIGT = 'J' where RECHNR = %1").arg(bezahlt));
    const int storniert = rechnung(QStringLiteral("R"), 100, QStringLiteral("2026-03-01"));
    exec(QStringLiteral("update RECHKOPF set STORNO = 'J' where RECHNR = %1").arg(storniert));
    for (const char* art : {"V", "G", "P", "I"}) {
        const int n = rechnung(QLatin1String(art), 100, QStringLiteral("2026-03-01"));
        exec(QStringLiteral("update RECHKOPF set ERLEDIGT = 'N' where RECHNR = %1").arg(n));
    }
    TMahnFilter f;
    f.Stichtag = QDate(2026, 3, 15);
    EXPECT_EQ(nummern(m_mahn.Suchen(f)), QList<int>{offen});
    f.Art = TMahnListe::NeueMahnungen;
    EXPECT_EQ(nummern(m_mahn.Suchen(f)), QList<int>{offen});
    // The later invoice is due on 20 March and its ten grace days end on the 30th, so a day later
    // it counts as a new dunning too.
    f.Stichtag = QDate(2026, 3, 31);
    EXPECT_EQ(nummern(m_mahn.Suchen(f)), (QList<int>{offen, spaeter}));
}

// Four invoices with the same due date differ in their level, so the level alone decides from
// which day on each is listed.
TEST_F(Mahnwesen, NewDunningsFollowTheGraceDaysOfTheNextLevel)
{
    // due 01.03.: level 0 falls due 11.03., level 1 on 21.03., level 2 on 31.03.; level 3 never
    const int s0 = rechnung(QStringLiteral("R"), 100, QStringLiteral("2026-03-01"), 0);
    const int s1 = rechnung(QStringLiteral("R"), 100, QStringLiteral("2026-03-01"), 1);
    const int s2 = rechnung(QStringLiteral("R"), 100, QStringLiteral("2026-03-01"), 2);
    const int s3 = rechnung(QStringLiteral("R"), 100, QStringLiteral("2026-03-01"), 3);
    // One invoice names its currency while the others leave it null; the list has to show both
    // sorts.
    exec(QStringLiteral("update RECHKOPF set WAEHRUNGNR = 1 where RECHNR = %1").arg(s1));
    // The dates 11 and 21 March are the very days on which the grace ends, so the limit is
    // inclusive; 10 March is the day before. At the end of April all three grace periods are over
    // and level 3 is still missing.
    const struct {
        QDate stichtag;
        QList<int> erwartet;
    } faelle[] = {
        {QDate(2026, 3, 10), {}},
        {QDate(2026, 3, 11), {s0}},
        {QDate(2026, 3, 21), {s0, s1}},
        {QDate(2026, 4, 30), {s0, s1, s2}},
    };
    TMahnFilter f;
    f.Art = TMahnListe::NeueMahnungen;
    // All due dates are equal, so the default order by due date would not settle the sequence.
    f.Sortierung = TMahnSortierung::Rechnungsnummer;
    for (const auto& fall : faelle) {
        f.Stichtag = fall.stichtag;
        EXPECT_EQ(nummern(m_mahn.Suchen(f)), fall.erwartet) << fall.stichtag.toString().toStdString();
    }
    // The search date is still 30 April from the last case. The invoice at level 2, due for its
    // third letter by then, is not listed: this kind goes by the level already booked.
    f.Art = TMahnListe::NurDritteMahnungen;
    EXPECT_EQ(nummern(m_mahn.Suchen(f)), QList<int>{s3});
}

// The booking tells each booked invoice to its windows once it is committed;
// a booking that fails in the middle books and tells nothing.
TEST_F(Mahnwesen, ABookingTellsEachInvoiceAfterItsCommitAndAFailedOneNothing)
{
    const int r1 = rechnung(QStringLiteral("R"), 119, QStringLiteral("2026-03-01"));
    const int r2 = rechnung(QStringLiteral("R"), 238, QStringLiteral("2026-03-01"));
    QObject fenster;
    QList<int> gemeldet;
    aenderung::abonnieren<aenderung::Rechnung>(&fenster, [&](const aenderung::Rechnung& r, const TAenderung&) {
        gemeldet << r.RechNr;
    });
    EXPECT_EQ(m_mahn.Mahnungen_Verbuchen({r1, r2}, QDate(2026, 3, 16)).wertOder(-1), 2);
    // The reports come in the order of the numbers passed in.
    EXPECT_EQ(gemeldet, (QList<int>{r1, r2}));

    gemeldet.clear();
    exec(QStringLiteral("create exception E_TEST_MAHNUNG 'keine Mahnung'"));
    // Only the second invoice is refused, so the failure comes after the first was already handled
    // in the same run. Its level must still be 1 at the end; a 2 would mean that half a booking
    // was kept.
    exec(QStringLiteral("create trigger T_TEST_MAHNUNG for RECHKOPF before update as begin "
                        "if (new.RECHNR = %1) then exception E_TEST_MAHNUNG; end").arg(r2));
    const TErgebnis<int> fehler = m_mahn.Mahnungen_Verbuchen({r1, r2}, QDate(2026, 3, 26));
    EXPECT_EQ(fehler.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(fehler.Meldung(), QStringLiteral("Fehler beim Verbuchen der Mahnungen."));
    EXPECT_TRUE(fehler.Detail().contains(QStringLiteral("keine Mahnung"))) << fehler.Detail().toStdString();
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_TRUE(gemeldet.isEmpty());
    EXPECT_EQ(rkopf(r1, QStringLiteral("MAHNSTUFE")).toInt(), 1);
}

// Customer 10001 has the later due date and 10002 the earlier one, so sorting by customer and by
// due date give opposite orders and can't be mistaken for each other. By 15 March both have passed
// their first grace period, which lets the same expectations hold for both list kinds.
TEST_F(Mahnwesen, CustomerFilterAndSortAreBoundNotSpliced)
{
    const int a = rechnung(QStringLiteral("R"), 300, QStringLiteral("2026-03-02"), 0, QStringLiteral("10001"));
    const int b = rechnung(QStringLiteral("R"), 100, QStringLiteral("2026-03-01"), 0, QStringLiteral("10002"));
    TMahnFilter f;
    f.Stichtag = QDate(2026, 3, 15);
    for (TMahnListe art : {TMahnListe::AlleFaelligen, TMahnListe::NeueMahnungen}) {
        f.Art = art;
        f.Sortierung = TMahnSortierung::Kundennummer;
        f.Absteigend = false;
        EXPECT_EQ(nummern(m_mahn.Suchen(f)), (QList<int>{a, b}));
        f.Absteigend = true;
        EXPECT_EQ(nummern(m_mahn.Suchen(f)), (QList<int>{b, a}));
        f.Sortierung = TMahnSortierung::Faelligkeit;
        f.Absteigend = false;
        EXPECT_EQ(nummern(m_mahn.Suchen(f)), (QList<int>{b, a}));
        // The blanks around the number must not keep the customer from being found.
        f.KundenNr = QStringLiteral(" 10002 ");
        EXPECT_EQ(nummern(m_mahn.Suchen(f)), QList<int>{b});
        // Put into the SQL text, this would be true for every row and list both invoices; as a
        // bound value it is merely a customer number nobody has.
        f.KundenNr = QStringLiteral("1' or '1'='1");
        const auto leer = m_mahn.Suchen(f);
        EXPECT_TRUE(leer.ok());
        // The fallback holds one row on purpose: a failed search would give a list that is not
        // empty and could not pass for "nothing found".
        EXPECT_TRUE(leer.wertOder({TMahnZeile()}).isEmpty());
        f.KundenNr.clear();
    }
    QVariantMap w;
    f.KundenNr = QStringLiteral("x'y");
    // `Sql` returns the text and puts the values into the map, so the quote may appear only there.
    EXPECT_FALSE(m_mahn.Sql(f, w).contains(QStringLiteral("x'y")));
    EXPECT_EQ(w.value(QStringLiteral("KUNDENNR")).toString(), QStringLiteral("x'y"));
}

// One invoice at level 2 goes into MAHNUNGEN as a letter for user 8 and as an overdue row for user
// 7.
TEST_F(Mahnwesen, OverdueListKeepsLevelsAndTheUsersRunsApart)
{
    const int r = rechnung(QStringLiteral("R"), 100, QStringLiteral("2026-03-01"), 2);
    exec(QStringLiteral("update RECHKOPF set MAHNDATUM1 = '2026-03-11', MAHNDATUM2 = '2026-03-21' where RECHNR = %1")
             .arg(r));
    TMahnFilter f;
    f.Stichtag = QDate(2026, 4, 1);
    const QList<TMahnZeile> zeilen = m_mahn.Suchen(f).wertOder({});
    ASSERT_EQ(zeilen.size(), 1);
    ASSERT_TRUE(m_mahn.Mahnungen_Schreiben(zeilen, 8, QDate(2026, 4, 1)));
    ASSERT_TRUE(m_mahn.Verzugsliste_Schreiben(zeilen, 7, QDate(2026, 4, 1)));
    // The second run replaces the user's first one, hence one row for user 7, and leaves the row
    // of user 8 in place.
    ASSERT_TRUE(m_mahn.Verzugsliste_Schreiben(zeilen, 7, QDate(2026, 4, 1)));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from MAHNUNGEN where USERNR = 7")), 1);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from MAHNUNGEN where USERNR = 8")), 1);
    EXPECT_EQ(scalar(QStringLiteral("select MAHNSTUFE from MAHNUNGEN where USERNR = 7")).toInt(), 2);
    // The overdue list puts the latest dunning date, here that of level 2, into MAHNDATUM and
    // keeps level 2, where the letter already says 3.
    EXPECT_EQ(scalar(QStringLiteral("select MAHNDATUM from MAHNUNGEN where USERNR = 7")).toDate(), QDate(2026, 3, 21));
    EXPECT_TRUE(scalar(QStringLiteral("select MAHNDATUM1 from MAHNUNGEN where USERNR = 7")).isNull());
    EXPECT_EQ(scalar(QStringLiteral("select MAHNSTUFE from MAHNUNGEN where USERNR = 8")).toInt(), 3);
    // the overdue list changes no invoice
    EXPECT_EQ(rkopf(r, QStringLiteral("MAHNSTUFE")).toInt(), 2);
}

// Called without a window, a failing search or letter run answers its
// message and opens no box; a failed run keeps the user's old rows.
TEST_F(Mahnwesen, AFailureIsAnsweredNotShown)
{
    const int r = rechnung(QStringLiteral("R"), 100, QStringLiteral("2026-03-01"));
    TMahnFilter f;
    f.Stichtag = QDate(2026, 4, 1);
    const QList<TMahnZeile> zeilen = m_mahn.Suchen(f).wertOder({});
    ASSERT_EQ(zeilen.size(), 1);
    // This run has to succeed before the trigger exists: its row is the old one that the failing
    // runs must leave behind.
    ASSERT_TRUE(m_mahn.Mahnungen_Schreiben(zeilen, 7, QDate(2026, 4, 1)));

    exec(QStringLiteral("create exception E_TEST_MAHNUNG 'keine Mahnung'"));
    exec(QStringLiteral("create trigger T_TEST_MAHNUNG for MAHNUNGEN before insert as begin "
                        "exception E_TEST_MAHNUNG; end"));
    // The search for new dunnings takes its dates from this procedure, so replacing its body makes
    // that search fail.
    exec(QStringLiteral("create or alter procedure GET_MAHNDATUM (IKARENZ1 integer, IKARENZ2 integer, "
                        "IKARENZ3 integer) returns (RECHNR integer, MAHNDATUM timestamp) as begin "
                        "exception E_TEST_MAHNUNG; suspend; end"));
    struct Fall {
        const char* name;
        // The calls return results with different value types; turning each into the plain
        // `TErgebnis<>` lets them share one table.
        std::function<TErgebnis<>()> aufruf;
        QString meldung;
    };
    const QList<Fall> faelle{
        {"letters",
         [&] { return TErgebnis<>(m_mahn.Mahnungen_Schreiben(zeilen, 7, QDate(2026, 4, 2))); },
         QStringLiteral("Fehler beim Erstellen der Zwischentabelle.")},
        {"overdue list",
         [&] { return TErgebnis<>(m_mahn.Verzugsliste_Schreiben(zeilen, 7, QDate(2026, 4, 2))); },
         QStringLiteral("Fehler beim Erstellen der Zwischentabelle.")},
        {"new dunnings",
         [&] {
             TMahnFilter neu = f;
             neu.Art = TMahnListe::NeueMahnungen;
             return TErgebnis<>(m_mahn.Suchen(neu));
         },
         QStringLiteral("Fehler beim Ermitteln der fälligen Rechnungen.\r\n")},
    };
    for (const Fall& fall : faelle) {
        const TErgebnis<> e = fall.aufruf();
        EXPECT_EQ(e.art(), TErgebnisBasis::Fehler) << fall.name;
        EXPECT_TRUE(e.Meldung().startsWith(fall.meldung)) << fall.name << ": " << e.Meldung().toStdString();
        // The database's text may stand in the message or in the detail, depending on the call, so
        // both are searched together.
        EXPECT_TRUE((e.Meldung() + e.Detail()).contains(QStringLiteral("keine Mahnung")))
            << fall.name << ": " << (e.Meldung() + e.Detail()).toStdString();
    }
    // the invoice the run stopped at comes with the error
    EXPECT_TRUE(faelle[0].aufruf().Detail().startsWith(QString::number(r))) << faelle[0].aufruf().Detail().toStdString();
    EXPECT_EQ(m_boxen->count(), 0) << m_boxen->texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from MAHNUNGEN where USERNR = 7")), 1);
    EXPECT_EQ(scalar(QStringLiteral("select MAHNSTUFE from MAHNUNGEN where USERNR = 7")).toInt(), 1);
    // the SQL display declining the statement is no error: nothing to tell
    m_mahn.SqlAnzeige = [](const QString&) { return false; };
    EXPECT_EQ(m_mahn.Suchen(f).art(), TErgebnisBasis::Abgebrochen);
    m_mahn.SqlAnzeige = nullptr;
}

TEST_F(Mahnwesen, NextLevel)
{
    // The next level is held between 1 and 3: -1 counts like 0 and gives 1, and 7 gives 3.
    const int faelle[][2] = {{-1, 1}, {0, 1}, {1, 2}, {2, 3}, {3, 3}, {7, 3}};
    for (const auto& f : faelle)
        EXPECT_EQ(TMahnwesen::Neue_Mahnstufe(f[0]), f[1]) << f[0];
}

} // namespace
