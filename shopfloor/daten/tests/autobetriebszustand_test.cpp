// The automatic operating states against a real Haupt.ini and a clock of
// the test: who checks, occupations opened and ended by the shift calendar,
// the bookings split at midnight, the terminal's calendar correction, the
// log.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTimer>

#include "core/forms/ergebnisanzeige.h"
#include "platform/win/workstation.h"
#include "core/launcher/formularregister.h"
#include "core/schnittstellen/betriebszustand.h"
#include "core/schnittstellen/schnittstellen.h"
#include "shopfloor/daten/autobetriebszustand.h"
#include "shopfloor/daten/tests/zeittest.h"

// shopfloor's registration of its interface, linked in
void Schnittstellen_Betriebszustand_Registrieren(TFormularRegister& r);

namespace {

class AutoBetriebszustand : public mv::testing::ZeitTest {
protected:
    void SetUp() override
    {
        ZeitTest::SetUp();
        m_ini = mv::testing::ownTestDir() + QStringLiteral("/Haupt.ini");
        kostenstelle(100, 60, 0, "Laser");
        // start state 7, end state 6, both switchable; 1 production
        belegart(1, "Produktion", "Produktion");
        belegart(6, "Schichtende", "Standzeit", "N", "J");
        belegart(7, "Betriebsbereit", "Standzeit", "N", "J");
        belegart(8, "Störung", "Standzeit", "N", "N");
        belegart(9, "abmelden", "keine");
        exec(QStringLiteral("update KOSTENST set AUTO_START = 'J', AUTO_START_BELEGART_NR = 7, AUTO_ENDE = 'J', "
                            "AUTO_ENDE_BELEGART_NR = 6 where KOSTENSTNR = 100"));
        // yesterday and today one shift from 06:00 to 14:00
        for (const char* tag : {"2027-03-09", "2027-03-10"})
            exec(QStringLiteral("insert into KOSTKALENDER (NUMMER, KOSTENSTNR, DATUM, DATUMZEITVON, DATUMZEITBIS, STUNDEN) "
                                "values (gen_id(GEN_KOSTKALENDER, 1), 100, '%1', '%1 06:00', '%1 14:00', 8)")
                     .arg(QLatin1String(tag)));
        m_auto = std::make_unique<T_dataAutoBetriebszustand>();
        m_auto->Ini_Pfad = m_ini;
        m_auto->Jetzt = [this] { return m_jetzt; };
    }
    void TearDown() override
    {
        m_auto.reset();
        ZeitTest::TearDown();
    }
    void ini(const QString& text)
    {
        QFile f(m_ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QStringLiteral("[AUTO_UBWACH_BETRART]\r\n").toLatin1() + text.toLatin1());
    }
    // monitoring on for this workstation, no second run
    void ueberwachen(const QString& mehr = QString())
    {
        ini(QStringLiteral("EXIST=1\r\nComputerName=") + mv::win::computerName()
            + QStringLiteral("\r\nCheckIntervall_Standard=0\r\n") + mehr);
    }
    void belegung(int art, const char* start, int person = 0)
    {
        exec(QStringLiteral("insert into KOSTZEIT (KOSTNR, PERSONALNR, STARTZEIT, BELEGUNGSART, AUFTRAGART, SOLLKOSTNR, "
                            "ERSTELLUNGART) values (100, %1, '%2', %3, 'F', 100, 'M')")
                     .arg(person)
                     .arg(QLatin1String(start))
                     .arg(art));
    }
    QString belegungen()
    {
        return text(QStringLiteral("select list(BELEGUNGSART || '@' || substring(cast(STARTZEIT as varchar(24)) from 12 "
                                   "for 5) || '/' || PERSONALNR || '/' || ERSTELLUNGART, ' ') from KOSTZEIT"));
    }

    QString m_ini;
    std::unique_ptr<T_dataAutoBetriebszustand> m_auto;
};

// The configured workstation checks at once: in working time the work
// centre gets its start state from the shift's start, without a person and
// marked automatic; another workstation only shows "Aktiv"; without EXIST
// nothing runs.
TEST_F(AutoBetriebszustand, TheConfiguredWorkstationOpensTheStartState)
{
    m_jetzt = QDateTime(QDate(2027, 3, 10), QTime(8, 0));
    ini(QStringLiteral("EXIST=1\r\nComputerName=EIN-ANDERER-RECHNER\r\n"));
    m_auto->_Einstellungen_Lesen();
    EXPECT_EQ(m_auto->_Modus(), 1);
    EXPECT_EQ(m_auto->Status(), QStringLiteral("Aktiv"));
    EXPECT_FALSE(m_auto->Ueberwachungsrechner());
    EXPECT_EQ(belegungen(), QString());

    ueberwachen();
    m_auto->_Einstellungen_Lesen();
    EXPECT_TRUE(m_auto->Ueberwachungsrechner());
    EXPECT_EQ(belegungen(), QStringLiteral("7@06:00/0/A"));
    // a second run leaves the occupation as it is
    ASSERT_TRUE(m_auto->_AutoPruefeKostenstellen());
    EXPECT_EQ(belegungen(), QStringLiteral("7@06:00/0/A"));
    EXPECT_FALSE(m_auto->Timer_AutoBetriebsart->isActive());

    ini(QStringLiteral("EXIST=0\r\n"));
    m_auto->_Einstellungen_Lesen();
    EXPECT_EQ(m_auto->_Modus(), 0);
    EXPECT_EQ(m_auto->Status(), QStringLiteral("Inaktiv"));
}

// The main window starts the watching and its terminal entry asks its mode
// through the interface: none before the module is there, then as the
// settings say.
TEST_F(AutoBetriebszustand, TheInterfaceStartsTheWatchingAndTellsItsMode)
{
    Schnittstellen_Betriebszustand_Registrieren(Formularregister());
    const auto weg = qScopeGuard([] {
        Schnittstellen().entfernen(QLatin1String(IBetriebszustand::Name));
        Formularregister().modulEntfernen(QStringLiteral("T_dataAutoBetriebszustand"));
    });
    IBetriebszustand& b = Schnittstelle<IBetriebszustand>();
    EXPECT_EQ(b.Modus(), 0);
    m_jetzt = QDateTime(QDate(2027, 3, 10), QTime(8, 0));
    Formularregister().modulSetzen(QStringLiteral("T_dataAutoBetriebszustand"), m_auto.get());
    const struct {
        const char* einstellung;
        int modus;
        const char* status;
    } faelle[] = {{"EXIST=1\r\nComputerName=EIN-ANDERER-RECHNER\r\n", 1, "Aktiv"}, {"EXIST=0\r\n", 0, "Inaktiv"}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.einstellung);
        ini(QString::fromLatin1(f.einstellung));
        b.Ueberwachung_Starten({});
        EXPECT_EQ(b.Modus(), f.modus);
        EXPECT_EQ(m_auto->Status(), QString::fromLatin1(f.status));
    }
}

// The start continues the day's last booked time of the work centre.
TEST_F(AutoBetriebszustand, TheStartContinuesTheDaysLastBookedTime)
{
    m_jetzt = QDateTime(QDate(2027, 3, 10), QTime(9, 0));
    exec(QStringLiteral("insert into ZEIT (ZEITNR, KOSTENST, FERTIGVON, FERTIGBIS) values (1, '100', '2027-03-10 06:30', "
                        "'2027-03-10 07:45')"));
    ueberwachen();
    m_auto->_Einstellungen_Lesen();
    EXPECT_EQ(belegungen(), QStringLiteral("7@07:45/0/A"));
}

// The end state begun yesterday at 22:00 and ended at today's shift start
// 06:00 is booked as two rows, one per calendar day, and the start state
// follows.
TEST_F(AutoBetriebszustand, AnOccupationOverMidnightIsBookedPerDay)
{
    m_jetzt = QDateTime(QDate(2027, 3, 10), QTime(6, 0));
    belegung(6, "2027-03-09 22:00");
    ueberwachen();
    m_auto->_Einstellungen_Lesen();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ZEIT")), 2);
    EXPECT_EQ(text(QStringLiteral("select list(cast(FERTIGVON as varchar(24)) || '-' || cast(FERTIGBIS as varchar(24)), "
                                  "' ') from (select * from ZEIT order by FERTIGVON)")),
              QStringLiteral("2027-03-09 22:00:00.0000-2027-03-09 23:59:59.9990 "
                             "2027-03-10 00:00:00.0000-2027-03-10 06:00:00.0000"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ZEIT where ERFASSART = 'A' and PERSNR = 0 and ZEITART = 6")), 2);
    // the first piece ends at 23:59:59.999
    EXPECT_NEAR(zahl(QStringLiteral("select sum(FERTIGZEIT) from ZEIT")), 480, 1e-3);
    EXPECT_EQ(belegungen(), QStringLiteral("7@06:00/0/A"));
}

// In rest time the start state is ended at the end of its shift, booked,
// and the end state begins there; a state that may not be switched stays.
TEST_F(AutoBetriebszustand, RestTimeEndsTheShift)
{
    m_jetzt = QDateTime(QDate(2027, 3, 10), QTime(15, 0));
    belegung(7, "2027-03-10 06:00");
    ueberwachen();
    m_auto->_Einstellungen_Lesen();
    EXPECT_EQ(text(QStringLiteral("select cast(FERTIGZEIT as integer) || '/' || ZEITART from ZEIT")), QStringLiteral("480/7"));
    EXPECT_EQ(belegungen(), QStringLiteral("6@14:00/0/A"));

    exec(QStringLiteral("delete from KOSTZEIT"));
    exec(QStringLiteral("delete from ZEIT"));
    belegung(8, "2027-03-10 13:00", 4);
    ASSERT_TRUE(m_auto->_AutoPruefeKostenstellen());
    EXPECT_EQ(belegungen(), QStringLiteral("8@13:00/4/M"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ZEIT")), 0);
    // without a calendar row of the day nothing changes
    exec(QStringLiteral("delete from KOSTZEIT"));
    exec(QStringLiteral("delete from KOSTKALENDER"));
    ASSERT_TRUE(m_auto->_AutoPruefeKostenstellen());
    EXPECT_EQ(belegungen(), QString());
}

// A switch at a terminal at 05:30 into a standstill state moves the shift
// 06:00-14:00 to 05:30-14:00 with 8.5 hours; production, or a switch in
// working time, changes nothing. The switch time decides, also where no
// check has run.
TEST_F(AutoBetriebszustand, AStandstillBeforeTheShiftMovesItsStart)
{
    ini(QStringLiteral("EXIST=1\r\nComputerName=EIN-ANDERER-RECHNER\r\n"));
    m_auto->_Einstellungen_Lesen();
    const QString schicht = QStringLiteral("select substring(cast(DATUMZEITVON as varchar(24)) from 12 for 5) || '/' || "
                                           "cast(STUNDEN * 10 as integer) from KOSTKALENDER where DATUM = '2027-03-10'");
    ASSERT_TRUE(m_auto->_KorrigiereKostenstellenKalender(100, -1, 1, QDateTime(QDate(2027, 3, 10), QTime(5, 30))));
    EXPECT_EQ(text(schicht), QStringLiteral("06:00/80"));
    ASSERT_TRUE(m_auto->_KorrigiereKostenstellenKalender(100, -1, 8, QDateTime(QDate(2027, 3, 10), QTime(7, 30))));
    EXPECT_EQ(text(schicht), QStringLiteral("06:00/80"));
    ASSERT_TRUE(m_auto->_KorrigiereKostenstellenKalender(100, -1, 8, QDateTime(QDate(2027, 3, 10), QTime(5, 30))));
    EXPECT_EQ(text(schicht), QStringLiteral("05:30/85"));
}

// The log writes its two windows of the day; a missing folder is told once,
// not once per line.
TEST_F(AutoBetriebszustand, TheLogAndItsMissingFolder)
{
    m_jetzt = QDateTime(QDate(2027, 3, 10), QTime(6, 0));
    const QString ordner = mv::testing::ownTestDir() + QStringLiteral("/prot");
    ueberwachen(QStringLiteral("PROT_WRITE=j\r\nPROT_DIR=") + ordner + QStringLiteral("\r\n"));
    // the module opens no box; the timer's run tells the missing folder
    // once it ended, once per folder
    QList<TErgebnis<>> gemeldet;
    QObject::connect(m_auto.get(), &T_dataAutoBetriebszustand::Gemeldet,
                     [&gemeldet](const TErgebnis<>& r) { gemeldet << r; });
    m_auto->_Einstellungen_Lesen();
    ASSERT_TRUE(m_auto->_AutoPruefeKostenstellen());
    m_auto->_Pruefung_Ausfuehren();
    m_auto->_Pruefung_Ausfuehren();
    ASSERT_EQ(gemeldet.size(), 1);
    EXPECT_EQ(gemeldet.first().art(), TErgebnisBasis::Abgelehnt);
    EXPECT_TRUE(gemeldet.first().Meldung().contains(QStringLiteral("existiert nicht oder Sie haben keine Rechte")))
        << gemeldet.first().Meldung().toStdString();
    EXPECT_EQ(m_boxen->count(), 0);
    ASSERT_TRUE(QDir().mkpath(ordner));
    ASSERT_TRUE(m_auto->_AutoPruefeKostenstellen());
    QFile f(ordner + QStringLiteral("/prot_10.03.2027.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("Kostenstelle: 100"));
    // outside the windows nothing is written
    f.close();
    QFile::remove(f.fileName());
    m_jetzt = QDateTime(QDate(2027, 3, 10), QTime(9, 0));
    ASSERT_TRUE(m_auto->_AutoPruefeKostenstellen());
    EXPECT_FALSE(QFile::exists(f.fileName()));
    EXPECT_EQ(gemeldet.size(), 1);
    EXPECT_EQ(m_boxen->count(), 0);
}

// A run the database refuses: the timer's run shows nothing itself; it
// hands the failure to whoever started the watching, and the main window
// shows it as the problem report with the routine and the text of the
// failing step and the database's message. Unheard (a service without a
// screen) nobody is told.
TEST_F(AutoBetriebszustand, AFailingRunIsToldThroughTheProgramsHook)
{
    m_jetzt = QDateTime(QDate(2027, 3, 10), QTime(8, 0));
    exec(QStringLiteral("create exception E_AUTO_TEST 'Kostenstelle gesperrt'"));
    exec(QStringLiteral("create trigger KOSTZEIT_AUTO_TEST for KOSTZEIT before insert as begin exception "
                        "E_AUTO_TEST; end"));
    ini(QStringLiteral("EXIST=1\r\nComputerName=EIN-ANDERER-RECHNER\r\n"));
    m_auto->_Einstellungen_Lesen();
    const TErgebnis<> r = m_auto->_AutoPruefeKostenstellen();
    ASSERT_EQ(r.art(), TErgebnisBasis::Fehler);
    const QString zeitsatz =
        QStringLiteral("Fehler beim Erstellen eines neuen Zeitsatz in der automatischen Kostenstellen-Überwachung!");
    EXPECT_TRUE(r.Meldung().startsWith(zeitsatz)) << r.Meldung().toStdString();
    EXPECT_TRUE(r.Detail().contains(QStringLiteral("Kostenstelle gesperrt"))) << r.Detail().toStdString();
    EXPECT_EQ(belegungen(), QString());

    m_auto->_Pruefung_Ausfuehren();
    EXPECT_TRUE(berichte().isEmpty());
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_EQ(m_auto->Status(), QStringLiteral("Aktiv"));

    // started as the main window starts it
    Schnittstellen_Betriebszustand_Registrieren(Formularregister());
    const auto weg = qScopeGuard([] {
        Schnittstellen().entfernen(QLatin1String(IBetriebszustand::Name));
        Formularregister().modulEntfernen(QStringLiteral("T_dataAutoBetriebszustand"));
    });
    Formularregister().modulSetzen(QStringLiteral("T_dataAutoBetriebszustand"), m_auto.get());
    Schnittstelle<IBetriebszustand>().Ueberwachung_Starten([](const TErgebnisBasis& r) {
        _Ergebnis_Zeigen(r, QStringLiteral("T_dataAutoBetriebszustand._AutoPruefeKostenstellen()"));
    });
    m_auto->_Pruefung_Ausfuehren();
    ASSERT_EQ(berichte().size(), 1);
    const FehlerBericht& b = berichte().last();
    EXPECT_EQ(b.routine, QStringLiteral("T_dataAutoBetriebszustand._AutoPruefeKostenstellen()"));
    EXPECT_TRUE(b.fehler.startsWith(zeitsatz)) << b.fehler.toStdString();
    EXPECT_TRUE(b.fehlertext.contains(QStringLiteral("Kostenstelle gesperrt")));
    EXPECT_EQ(m_auto->Status(), QStringLiteral("Aktiv"));
    EXPECT_EQ(belegungen(), QString());
}

// Without PROT_DIR the log is written beside Haupt.ini, the file name joined
// to the folder whether or not the folder is given with a trailing "/".
TEST_F(AutoBetriebszustand, TheLogFolderByDefaultAndWithoutTrailingSeparator)
{
    m_jetzt = QDateTime(QDate(2027, 3, 10), QTime(22, 30));
    const QString neben = QFileInfo(m_ini).absolutePath() + QStringLiteral("/prot_10.03.2027.txt");
    const QString eigen = mv::testing::ownTestDir() + QStringLiteral("/eigenes");
    ASSERT_TRUE(QDir().mkpath(eigen));
    const struct {
        QString einstellung, datei;
    } faelle[] = {
        {QString(), neben},
        {QStringLiteral("PROT_DIR=") + eigen + QStringLiteral("\r\n"), eigen + QStringLiteral("/prot_10.03.2027.txt")},
        {QStringLiteral("PROT_DIR=") + eigen + QStringLiteral("/\r\n"), eigen + QStringLiteral("/prot_10.03.2027.txt")},
    };
    for (const auto& fall : faelle) {
        QFile::remove(fall.datei);
        ueberwachen(QStringLiteral("PROT_WRITE=J\r\n") + fall.einstellung);
        m_auto->_Einstellungen_Lesen();
        ASSERT_TRUE(m_auto->_AutoPruefeKostenstellen());
        QFile f(fall.datei);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << fall.datei.toStdString();
        EXPECT_TRUE(f.readAll().contains("Kostenstelle: 100"));
    }
    EXPECT_EQ(m_boxen->count(), 0);
}

// After a run the timer waits the standard interval; a pause keeps the
// runs from changing anything while a user types at the terminal.
TEST_F(AutoBetriebszustand, TheTimerAndThePause)
{
    m_jetzt = QDateTime(QDate(2027, 3, 10), QTime(8, 0));
    ini(QStringLiteral("EXIST=1\r\nComputerName=") + mv::win::computerName()
        + QStringLiteral("\r\nCheckIntervall_Standard=120000\r\n"));
    m_auto->_Einstellungen_Lesen();
    EXPECT_TRUE(m_auto->Timer_AutoBetriebsart->isActive());
    EXPECT_EQ(m_auto->Timer_AutoBetriebsart->interval(), 120000);
    EXPECT_EQ(m_auto->Letzte_Pruefung(), QStringLiteral("08:00:00 Uhr "));
    EXPECT_EQ(m_auto->Naechste_Pruefung(), QStringLiteral("08:02:00 Uhr "));
    exec(QStringLiteral("delete from KOSTZEIT"));
    m_auto->_Pause_Setzen(true);
    EXPECT_EQ(m_auto->Status(), QStringLiteral("Pause"));
    m_auto->_Pruefung_Ausfuehren();
    EXPECT_EQ(belegungen(), QString());
    m_auto->_Pause_Setzen(false);
    m_auto->_Pruefung_Ausfuehren();
    EXPECT_EQ(belegungen(), QStringLiteral("7@06:00/0/A"));
    EXPECT_EQ(m_auto->Status(), QStringLiteral("Aktiv"));
}

} // namespace
