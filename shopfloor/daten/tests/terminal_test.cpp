// The standard terminal's rules: the scan checks and the bookings of
// occupations with their time records.
#include <gtest/gtest.h>

#include "shopfloor/daten/terminaldienst.h"
#include "shopfloor/daten/tests/kalenderkorrektur.h"
#include "shopfloor/daten/tests/zeittest.h"

namespace {

class Terminal : public mv::testing::ZeitTest {
protected:
    void SetUp() override
    {
        ZeitTest::SetUp();
        kostenstelle(12, 60, 50, "Laser");
        kostenstelle(20, 40, 0, "Presse");
        exec(QStringLiteral("update KOSTENST set ANZAHL_BELEGUNGEN_PERSONEN = 1"));
        person(1, "Maier");
        person(2, "Schulz");
        belegart(1, "Produktion", "Produktion");
        belegart(2, "Rüsten", "Rüsten");
        belegart(3, "Warten", "Standzeit");
        belegart(5, "Auftrag beendet", "Standzeit", "J");
        belegart(9, "abmelden", "keine");
        belegart(11, "Mannlos", "Produktion");
        exec(QStringLiteral("insert into LAUFPOS (NUMMER, AUFTRAGNR, POS, TEILENR, BEZEICHNUNG, MENGE, TEILEID) values (1, "
                            "55, 2, 'HALTER', 'Halter\r\nverzinkt', 20, 4711)"));
        m_dienst = std::make_unique<TTerminalDienst>();
        m_dienst->Jetzt = [this] { return m_jetzt; };
    }
    void TearDown() override
    {
        m_dienst.reset();
        ZeitTest::TearDown();
    }
    TTerminalEingabe eingabe(const char* person, int kst, int art, const char* auftragId = "")
    {
        TTerminalEingabe e;
        e.PersonalNr = QLatin1String(person);
        e.Kostenstelle = QString::number(kst);
        e.Belegart = art;
        e.AuftragID = QLatin1String(auftragId);
        if (!e.AuftragID.isEmpty()) {
            e.AuftragNr = 55;
            e.AuftragPos = 2;
            e.Teilenummer = QStringLiteral("HALTER");
        }
        e.Anzahl_Belegungen = 1;
        return e;
    }
    TTerminalAntwort buchen(const TTerminalEingabe& e)
    {
        const TErgebnis<TTerminalAntwort> r = m_dienst->Eingabe_Verbuchen(e);
        EXPECT_TRUE(r) << r.Meldung().toStdString() << r.Detail().toStdString();
        return r ? *r : TTerminalAntwort{};
    }
    // the holder of position 55/2 as the part tree's node 4711, its finished
    // parts booked into stock at its last operation
    void halterKnoten()
    {
        artikel("HALTER");
        m_dg->DISPO_BG_LAGER_FT_ZUBUCH = QStringLiteral("letzter AG");
        exec(QStringLiteral("insert into STUECKFERT (NUMMER, AUFTRAGNR, AUFPOS, OBERTEILEID, TEILENR, TEILEART, MENGE, "
                            "BEDARF, FERTIGUNGSMENGE, STPOS) values (4711, 55, 2, 0, 'HALTER', 'B', 1, 20, 0, 1)"));
    }
    QString belegungen()
    {
        return text(QStringLiteral("select list(KOSTNR || ':' || PERSONALNR || ':' || BELEGUNGSART || ':' || "
                                   "coalesce(AUFTRAGNR, 0) || ':' || ERSTELLUNGART, ' ') from (select * from KOSTZEIT order "
                                   "by NUMMER)"));
    }

    std::unique_ptr<TTerminalDienst> m_dienst;
};

// What a scan looks up: the code of work centre and order, the person, the
// work centre, the order position by its ID.
TEST_F(Terminal, WhatAScanLooksUp)
{
    // the codes: work centre "A" order ID, and the papers' code of one
    // operation with its number behind a second "A"
    const struct {
        const char* code;
        bool zerlegt;
        const char *kst, *id, *ag;
    } codes[] = {
        {"12A4711", true, "12", "4711", ""},
        {"12A4711A880", true, "12", "4711", "880"},
        {"12", false, "", "", ""},
    };
    for (const auto& c : codes) {
        QString kst;
        QString id;
        QString ag = QStringLiteral("alt");
        EXPECT_EQ(TTerminalDienst::Code_Zerlegen(QLatin1String(c.code), kst, id, ag), c.zerlegt) << c.code;
        if (c.zerlegt) {
            EXPECT_EQ(kst, QLatin1String(c.kst)) << c.code;
            EXPECT_EQ(id, QLatin1String(c.id)) << c.code;
        }
        EXPECT_EQ(ag, QLatin1String(c.ag)) << c.code;
    }
    // an operation belongs to its order ID and work centre
    arbeitsgang(880, 4711, 10, 12);
    EXPECT_TRUE(m_dienst->Arbeitsgang_Pruefen(880, 12, 4711).wertOder(false));
    EXPECT_FALSE(m_dienst->Arbeitsgang_Pruefen(880, 20, 4711).wertOder(true));
    EXPECT_FALSE(m_dienst->Arbeitsgang_Pruefen(880, 12, 4712).wertOder(true));
    EXPECT_FALSE(m_dienst->Arbeitsgang_Pruefen(999, 12, 4711).wertOder(true));

    EXPECT_EQ(m_dienst->Personal_Name(QStringLiteral("2")).wertOder(QString()), QStringLiteral("Schulz"));
    EXPECT_EQ(m_dienst->Personal_Name(QStringLiteral("99")).wertOder(QStringLiteral("?")), QString());
    EXPECT_EQ(m_dienst->Personal_Name(QStringLiteral("x")).wertOder(QStringLiteral("?")), QString());
    const TErgebnis<TTerminalKostenstelle> k = m_dienst->Kostenstelle_Lesen(12);
    ASSERT_TRUE(k);
    EXPECT_TRUE(k->Gefunden);
    EXPECT_EQ(k->Bezeichnung, QStringLiteral("Laser"));
    EXPECT_FALSE(m_dienst->Kostenstelle_Lesen(999)->Gefunden);
    const TErgebnis<TTerminalAuftrag> a = m_dienst->Auftrag_Lesen(4711);
    ASSERT_TRUE(a && a->Gefunden);
    EXPECT_EQ(a->Anzeige(), QStringLiteral("55/2 Halter verzinkt"));
    EXPECT_FALSE(m_dienst->Auftrag_Lesen(1)->Gefunden);
}

// Opening, switching and ending a run: the state that ended is booked as
// one time record with its costs (set-up as set-up time), the occupation
// follows; "keine" books and deletes.
TEST_F(Terminal, ARunIsOpenedSwitchedAndEnded)
{
    m_jetzt = QDateTime(QDate(2027, 3, 10), QTime(7, 0));
    TTerminalAntwort a = buchen(eingabe("1", 12, 2, "4711"));
    EXPECT_TRUE(a.Gebucht);
    EXPECT_EQ(a.Hinweis.Text, QStringLiteral("Ihre Eingabe wurde verbucht."));
    EXPECT_EQ(a.Hinweis.Dauer, 2000);
    EXPECT_EQ(a.Hinweis.Signal, THinweis::Gruen);
    EXPECT_EQ(belegungen(), QStringLiteral("12:1:2:55:M"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ZEIT")), 0);

    // set-up ends after 20 minutes: booked as set-up time
    m_jetzt = m_jetzt.addSecs(20 * 60);
    buchen(eingabe("1", 12, 1, "4711"));
    EXPECT_EQ(belegungen(), QStringLiteral("12:1:1:55:M"));
    EXPECT_EQ(text(QStringLiteral("select cast(RUESTZEIT as integer) || '/' || cast(FERTIGZEIT as integer) || '/' || "
                                  "cast(RUESTKOST as integer) || '/' || ZEITART || '/' || ERFASSART || '/' || AUFTRNR || "
                                  "'/' || AUFTRPOS || '/' || ARTIKELNR || '/' || TEILEID from ZEIT")),
              QStringLiteral("20/0/30/2/B/55/2/HALTER/4711"));

    // the run ends with 10 good and 1 scrap: production time and quantities
    m_jetzt = m_jetzt.addSecs(90 * 60);
    TTerminalEingabe ende = eingabe("1", 12, 5, "4711");
    ende.Menge = QStringLiteral("10");
    ende.Ausschuss = QStringLiteral("1");
    buchen(ende);
    EXPECT_EQ(text(QStringLiteral("select cast(FERTIGZEIT as integer) || '/' || cast(FERTIGKOST as integer) || '/' || "
                                  "cast(MENGE as integer) || '/' || cast(AUSSCHUSS_MENGE as integer) from ZEIT where "
                                  "ZEITART = 1")),
              QStringLiteral("90/135/10/1"));
    EXPECT_EQ(belegungen(), QStringLiteral("12:1:5:0:M"));

    // "keine" books the end state and deletes the occupation
    m_jetzt = m_jetzt.addSecs(5 * 60);
    buchen(eingabe("1", 12, 9));
    EXPECT_EQ(belegungen(), QString());
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ZEIT where ZEITART = 5 and FERTIGZEIT = 5")), 1);
}

// A finished quantity reported at the standard terminal counts for the
// operation of its node on the work centre and moves the stock in the same
// booking: 20 of the last operation's part into stock, the record naming
// the operation. A quantity that is no number is refused.
TEST_F(Terminal, AFinishedQuantityBooksTheOperationAndTheStock)
{
    halterKnoten();
    arbeitsgang(880, 4711, 10, 20);
    arbeitsgang(881, 4711, 20, 12);
    m_jetzt = QDateTime(QDate(2027, 3, 10), QTime(7, 0));
    buchen(eingabe("1", 12, 1, "4711"));
    m_jetzt = m_jetzt.addSecs(60 * 60);
    TTerminalEingabe ende = eingabe("1", 12, 5, "4711");
    ende.Menge = QStringLiteral("20");
    ende.Ausschuss = QStringLiteral("0");
    const TTerminalAntwort a = buchen(ende);
    EXPECT_TRUE(a.Gebucht);
    EXPECT_TRUE(a.Warnungen.isEmpty()) << a.Warnungen.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(text(QStringLiteral("select KOSTRESNR || '/' || cast(MENGE as integer) from ZEIT where ZEITART = 1")),
              QStringLiteral("881/20"));
    EXPECT_EQ(text(QStringLiteral("select list(TEILENR || ':' || cast(MENGE as integer) || ':' || BELEGNR || '/' || "
                                  "BELEGPOS) from LAGERBEW")),
              QStringLiteral("HALTER:20:55/2"));

    // not a number: nothing of it is booked, the run goes on
    m_jetzt = m_jetzt.addSecs(10 * 60);
    buchen(eingabe("1", 12, 1, "4711"));
    const int zeiten = anzahl(QStringLiteral("select count(*) from ZEIT"));
    m_jetzt = m_jetzt.addSecs(10 * 60);
    for (const char* falsch : {"1e400", "abc", "-3"}) {
        ende.Menge = QLatin1String(falsch);
        const TTerminalAntwort r = buchen(ende);
        EXPECT_FALSE(r.Gebucht) << falsch;
        EXPECT_EQ(r.Feld, QStringLiteral("edMenge")) << falsch;
        EXPECT_TRUE(r.Hinweis.Text.startsWith(QStringLiteral("Die Menge "))) << r.Hinweis.Text.toStdString();
    }
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ZEIT")), zeiten);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LAGERBEW")), 1);
}

// Operations 10 and 30 of a part on one work centre: the run started with
// the code of operation 30 books its time and finished quantity for
// operation 30 (the last one, which moves the stock), not for the first
// operation on that work centre.
TEST_F(Terminal, TheScannedOperationIsTheOneBooked)
{
    halterKnoten();
    arbeitsgang(880, 4711, 10, 12);
    arbeitsgang(881, 4711, 20, 20);
    arbeitsgang(882, 4711, 30, 12);
    m_jetzt = QDateTime(QDate(2027, 3, 10), QTime(7, 0));
    TTerminalEingabe start = eingabe("1", 12, 1, "4711");
    start.Arbeitsgang = 882;
    buchen(start);
    EXPECT_EQ(text(QStringLiteral("select KOSTRESNUMMER from KOSTZEIT")), QStringLiteral("882"));
    m_jetzt = m_jetzt.addSecs(60 * 60);
    TTerminalEingabe ende = eingabe("1", 12, 5, "4711");
    ende.Arbeitsgang = 882;
    ende.Menge = QStringLiteral("20");
    ende.Ausschuss = QStringLiteral("0");
    const TTerminalAntwort a = buchen(ende);
    EXPECT_TRUE(a.Gebucht);
    EXPECT_EQ(text(QStringLiteral("select KOSTRESNR || '/' || cast(MENGE as integer) from ZEIT where ZEITART = 1")),
              QStringLiteral("882/20"));
    EXPECT_EQ(text(QStringLiteral("select list(TEILENR || ':' || cast(MENGE as integer)) from LAGERBEW")),
              QStringLiteral("HALTER:20"));
    // the standstill after the run names no operation
    EXPECT_EQ(text(QStringLiteral("select coalesce(KOSTRESNUMMER, 0) from KOSTZEIT")), QStringLiteral("0"));
}

// The refusals with their notices: missing values, another person's running
// order, a running order of one's own that is not the scanned one.
TEST_F(Terminal, RefusalsComeWithTheirNotices)
{
    struct Fall {
        const char* name;
        TTerminalEingabe eingabe;
        const char* text;
        int dauer;
        const char* feld;
    };
    TTerminalEingabe ohneMenge = eingabe("1", 12, 5);
    TTerminalEingabe ohneAusschuss = eingabe("1", 12, 5);
    ohneAusschuss.Menge = QStringLiteral("3");
    const Fall faelle[] = {
        {"no person", eingabe("", 12, 1, "4711"), "Die Personal-Nummer fehlt!", 3000, "edPersonalNr"},
        {"no work centre", eingabe("1", 0, 1, "4711"), "Die Kostenstelle fehlt!", 3000, "edKostenstelle"},
        {"production without order", eingabe("1", 12, 1), "Die Auftrag-ID fehlt!", 3000, "edAuftragID"},
        {"end without quantity", ohneMenge, "Die Menge fehlt!", 2000, "edMenge"},
        {"end without scrap", ohneAusschuss, "Die Ausschuß-Menge fehlt!", 2000, "edAusschuss"},
    };
    for (Fall f : faelle) {
        SCOPED_TRACE(f.name);
        if (QLatin1String(f.name) == QLatin1String("no work centre"))
            f.eingabe.Kostenstelle.clear();
        const TTerminalAntwort a = buchen(f.eingabe);
        EXPECT_FALSE(a.Gebucht);
        EXPECT_EQ(a.Hinweis.Text, QString::fromUtf8(f.text));
        EXPECT_EQ(a.Hinweis.Dauer, f.dauer);
        EXPECT_EQ(a.Hinweis.Signal, THinweis::Rot);
        EXPECT_EQ(a.Feld, QLatin1String(f.feld));
    }
    // person 1 produces on the laser, one person only
    buchen(eingabe("1", 12, 1, "4711"));
    QString eigene;
    const TErgebnis<TTerminalAntwort> fremd = m_dienst->Kostenstelle_Pruefen(12, QStringLiteral("2"), eigene);
    ASSERT_TRUE(fremd);
    EXPECT_FALSE(fremd->Gebucht);
    EXPECT_EQ(fremd->Hinweis.Dauer, 5000);
    const TErgebnis<TTerminalAntwort> selbst = m_dienst->Kostenstelle_Pruefen(12, QStringLiteral("1"), eigene);
    ASSERT_TRUE(selbst);
    EXPECT_TRUE(selbst->Gebucht);
    EXPECT_EQ(eigene, QStringLiteral("4711"));
    TTerminalAntwort a = buchen(eingabe("2", 12, 3));
    EXPECT_FALSE(a.Gebucht);
    EXPECT_EQ(a.Hinweis.Dauer, 5000);
    exec(QStringLiteral("insert into LAUFPOS (NUMMER, AUFTRAGNR, POS, TEILENR, TEILEID) values (2, 56, 1, 'X', 4712)"));
    TTerminalEingabe anderer = eingabe("1", 12, 1, "4712");
    a = buchen(anderer);
    EXPECT_FALSE(a.Gebucht);
    EXPECT_EQ(a.Hinweis.Text, QStringLiteral("Bitte erst laufenden Auftrag abschließen! "));
    EXPECT_EQ(a.Hinweis.Dauer, 4000);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ZEIT")), 0);
}

// A standstill passes to the next person (the old state booked with the old
// person); state 11 leaves the occupation without a person.
TEST_F(Terminal, AnOccupationPassesToTheNextPerson)
{
    m_jetzt = QDateTime(QDate(2027, 3, 10), QTime(7, 0));
    buchen(eingabe("1", 20, 3));
    m_jetzt = m_jetzt.addSecs(600);
    buchen(eingabe("2", 20, 3));
    EXPECT_EQ(belegungen(), QStringLiteral("20:2:3:0:M"));
    EXPECT_EQ(text(QStringLiteral("select PERSNR || '/' || cast(FERTIGZEIT as integer) from ZEIT")), QStringLiteral("1/10"));
    m_jetzt = m_jetzt.addSecs(600);
    buchen(eingabe("2", 20, 11, "4711"));
    EXPECT_EQ(belegungen(), QStringLiteral("20:0:11:55:M"));
}

// An occupation whose work centre or kind is gone stays in the list (it
// can still be ended or deleted there).
TEST_F(Terminal, TheListShowsOccupationsWithoutWorkCentreOrKind)
{
    exec(QStringLiteral("insert into KOSTZEIT (KOSTNR, PERSONALNR, STARTZEIT, BELEGUNGSART, ERSTELLUNGART) values (12, 1, "
                        "current_timestamp, 1, 'B')"));
    exec(QStringLiteral("insert into KOSTZEIT (KOSTNR, PERSONALNR, STARTZEIT, BELEGUNGSART, ERSTELLUNGART) values (77, 1, "
                        "current_timestamp, 1, 'B')"));
    exec(QStringLiteral("insert into KOSTZEIT (KOSTNR, PERSONALNR, STARTZEIT, BELEGUNGSART, ERSTELLUNGART) values (20, 2, "
                        "current_timestamp, 77, 'B')"));
    const auto r = m_dienst->Belegungen(QStringLiteral("Kostenstelle"));
    ASSERT_TRUE(r) << r.Meldung().toStdString() << r.Detail().toStdString();
    QStringList zeilen;
    for (const QVariantMap& z : *r)
        zeilen << z.value(QStringLiteral("KOSTNR")).toString() + QLatin1Char(':')
                      + z.value(QStringLiteral("KOSTBEZ")).toString() + QLatin1Char(':')
                      + z.value(QStringLiteral("BELEGUNGSBEZEICHNUNG")).toString();
    EXPECT_EQ(zeilen, (QStringList{QStringLiteral("12:Laser:Produktion"), QStringLiteral("20:Presse:"),
                                   QStringLiteral("77::Produktion")}));
}

// A save that fails keeps the occupation as it was and books no time.
TEST_F(Terminal, AFailedSaveKeepsTheOccupation)
{
    buchen(eingabe("1", 20, 3));
    exec(QStringLiteral("create exception E_TEST 'Zeit gesperrt'"));
    exec(QStringLiteral("create trigger ZEIT_TEST for ZEIT before insert as begin exception E_TEST; end"));
    const TErgebnis<TTerminalAntwort> r = m_dienst->Eingabe_Verbuchen(eingabe("1", 20, 9));
    EXPECT_FALSE(r);
    EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(belegungen(), QStringLiteral("20:1:3:0:M"));
}

// A group books standstills on its work centres and leaves running orders
// alone.
TEST_F(Terminal, AGroupBooksItsWorkCentres)
{
    exec(QStringLiteral("update KOSTENST set KOSTENSTGRUPPE = 4"));
    kostenstelle(30, 10, 0, "Säge");
    exec(QStringLiteral("update KOSTENST set KOSTENSTGRUPPE = 4 where KOSTENSTNR = 30"));
    buchen(eingabe("1", 12, 1, "4711"));
    buchen(eingabe("2", 20, 3));
    const TErgebnis<TTerminalAntwort> r = m_dienst->Gruppe_Verbuchen(4, QStringLiteral("2"), 5);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Anzahl, 2);
    EXPECT_EQ(r->Hinweis.Text, QStringLiteral("Es wurden 2 Kostenstellen verbucht."));
    ASSERT_EQ(r->Warnungen.size(), 1);
    EXPECT_TRUE(r->Warnungen.first().startsWith(QStringLiteral("Auf der Kostenstelle 12 läuft noch ein Auftrag!")));
    EXPECT_EQ(belegungen(), QStringLiteral("12:1:1:55:M 20:2:5:0:M 30:2:5:0:M"));
    const TErgebnis<TTerminalAntwort> auftrag = m_dienst->Gruppe_Verbuchen(4, QStringLiteral("2"), 1);
    EXPECT_FALSE(auftrag);
    EXPECT_EQ(auftrag.Meldung(), QStringLiteral("Hier können nur \"Standzeiten\" oder \"keine\" gebucht werden!"));
}

} // namespace

namespace {

// A standstill switched before the shift whose calendar correction fails:
// the booking stands ("Ihre Eingabe wurde verbucht."), and the answer
// carries the failure for the window to show under the correction's label.
TEST_F(Terminal, ACalendarCorrectionThatFailsIsToldWithTheBooking)
{
    const std::unique_ptr<T_dataAutoBetriebszustand> automatik = mv::testing::automatikEingeschaltet();
    ASSERT_TRUE(automatik);
    ASSERT_EQ(_dataAutoBetriebszustand, automatik.get());
    // the press's shift begins at 07:00; the switch at 06:15 would move it
    const QDate tag(2027, 3, 10);
    for (const QString& sql : mv::testing::schichtMitGesperrtemKalender(20, tag, QDateTime(tag, QTime(7, 0))))
        exec(sql);
    const TTerminalAntwort a = buchen(eingabe("1", 20, 3));
    EXPECT_TRUE(a.Gebucht);
    EXPECT_EQ(a.Hinweis.Text, QStringLiteral("Ihre Eingabe wurde verbucht."));
    EXPECT_EQ(belegungen(), QStringLiteral("20:1:3:0:M"));
    ASSERT_EQ(a.Probleme.size(), 1);
    EXPECT_EQ(a.Probleme.first().Routine, QStringLiteral("dataAutoBetriebszustand._KorrigiereKostenstellenKalender"));
    EXPECT_EQ(a.Probleme.first().Ergebnis.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(a.Probleme.first().Ergebnis.Meldung(),
              QStringLiteral("Fehler bei der automatischen Korrektur des Kostenstellenkalender für Kostenstelle 20 "
                             "aufgetreten."));
    EXPECT_TRUE(a.Probleme.first().Ergebnis.Detail().contains(QStringLiteral("Kalender gesperrt")))
        << a.Probleme.first().Ergebnis.Detail().toStdString();
    EXPECT_EQ(text(QStringLiteral("select substring(cast(DATUMZEITVON as varchar(24)) from 12 for 5) from KOSTKALENDER")),
              QStringLiteral("07:00"));
}

} // namespace
