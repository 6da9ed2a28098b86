// The control station's data: work centres and occupations, booked times
// of a period, the bars with their forecast, statistics and saved settings.
#include <gtest/gtest.h>

#include "shopfloor/daten/leitstanddienst.h"
#include "shopfloor/daten/tests/zeittest.h"

namespace {

// Runs the control station's data service against a test database and checks its answers. Each
// test writes its occupations and booked times with the helpers here, asks the service through a
// filter, and compares the rows as one joined string, so that both their content and their order
// count. The clock is held still, because the length of a running occupation and the forecast
// depend on the current time. SetUp therefore has to have run before a helper or the service is
// used.
class Leitstand : public mv::testing::ZeitTest {
protected:
    void SetUp() override
    {
        // The base class goes first, since the rows below are written through its helpers.
        ZeitTest::SetUp();
        kostenstelle(100, 60, 0, "Laser");
        kostenstelle(200, 60, 0, "Presse");
        kostenstelle(300, 60, 0, "Schweissen");
        // Centre 300 stays out of the group, so a filter on group 5 has something to leave out.
        exec(QStringLiteral("update KOSTENST set KOSTENSTGRUPPE = 5 where KOSTENSTNR in (100, 200)"));
        person(2, "Schulz");
        belegart(1, "Produktion", "Produktion");
        // States 3 and 7 share one run-time kind. That lets the tests tell a filter on a state
        // from one on a kind, and gives the statistics two states to add up.
        belegart(3, "Warten", "Standzeit");
        belegart(7, "Bereit", "Standzeit");
        m_dienst = std::make_unique<TLeitstandDienst>();
        m_jetzt = QDateTime(QDate(2027, 3, 10), QTime(12, 0));  // a Wednesday
        // The lambda reads m_jetzt at each call, so the service follows a later change of the
        // member. It captures this, so the service must not outlive the fixture.
        m_dienst->Jetzt = [this] { return m_jetzt; };
        // Monday to Wednesday: the period ends on the day of the fixed clock, so occupations
        // running now fall inside it.
        m_filter.Von = QDate(2027, 3, 8);
        m_filter.Bis = QDate(2027, 3, 10);
    }
    void TearDown() override
    {
        // The service goes before the base class takes down what SetUp built, the reverse of the
        // order in which they came up.
        m_dienst.reset();
        ZeitTest::TearDown();
    }
    // Writes a running occupation, which has a start but no end. Person 0 stands for one opened
    // without a person, and the defaults leave it without an order.
    void belegung(int kst, int person, int art, const QDateTime& start, int auftrag = 0, int pos = 0)
    {
        // %1 occurs twice and QString::arg replaces both, so KOSTNR and SOLLKOSTNR get the same
        // work centre.
        exec(QStringLiteral("insert into KOSTZEIT (KOSTNR, PERSONALNR, STARTZEIT, BELEGUNGSART, AUFTRAGART, AUFTRAGNR, "
                            "AUFTRAGPOS, SOLLKOSTNR, ERSTELLUNGART) values (%1, %2, '%3', %4, 'F', %5, %6, %1, 'M')")
                 .arg(kst)
                 .arg(person)
                 .arg(start.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")))
                 .arg(art)
                 .arg(auftrag)
                 .arg(pos));
    }
    // Writes a finished booking of person 2 with a setup time of 0; tests that need another person
    // or a setup time update the row afterwards. The minutes are given separately from start and
    // end, so the two may differ.
    void zeit(int nr, int kst, int art, const char* von, const char* bis, double minuten, double menge = 0,
              const char* auftrag = nullptr, int pos = 0)
    {
        // The arguments fill %1 to %9 in the order of the calls. The order number brings its own
        // quotes, because without an order the column must get a bare null and not a text.
        exec(QStringLiteral("insert into ZEIT (ZEITNR, PERSNR, KOSTENST, ZEITART, FERTIGVON, FERTIGBIS, RUESTZEIT, "
                            "FERTIGZEIT, MENGE, AUFTRNR, AUFTRPOS) values (%1, 2, '%2', %3, '%4', '%5', 0, %6, %7, %8, %9)")
                 .arg(nr)
                 .arg(kst)
                 .arg(art)
                 .arg(QLatin1String(von))
                 .arg(QLatin1String(bis))
                 .arg(minuten)
                 .arg(menge)
                 .arg(auftrag ? QStringLiteral("'") + QLatin1String(auftrag) + QLatin1Char('\'') : QStringLiteral("null"))
                 .arg(pos));
    }
    // Joins the numbers in the order the service returns them. A failed call is reported with its
    // message and gives an empty string; the result is read only when it succeeded.
    QString kostenstellen(const TLeitstandFilter& f)
    {
        const TErgebnis<QList<QVariantMap>> r = m_dienst->Kostenstellen(f);
        EXPECT_TRUE(r) << r.Meldung().toStdString() << r.Detail().toStdString();
        QStringList l;
        if (r)
            for (const QVariantMap& z : *r)
                l << z.value(QStringLiteral("KOSTENSTNR")).toString();
        return l.join(QLatin1Char(' '));
    }

    std::unique_ptr<TLeitstandDienst> m_dienst;
    TLeitstandFilter m_filter;
};

// Which work centres the list holds.
TEST_F(Leitstand, TheWorkCentresOfTheList)
{
    // Centre 100 gets two occupations of different kinds, 200 gets one and 300 none. So 100
    // appears twice in the list, and 300 only where inactive centres are asked for.
    belegung(100, 2, 1, m_jetzt.addSecs(-3600));
    belegung(100, 0, 7, m_jetzt.addSecs(-7200));
    belegung(200, 2, 3, m_jetzt.addSecs(-600));
    struct Fall {
        const char* name;
        std::function<void(TLeitstandFilter&)> setzen;
        const char* zeilen;
    };
    // Each case changes a fresh copy of the period's filter, so none inherits a setting from the
    // one before. The untouched filter lists only active centres, which is why three cases switch
    // NurAktive off.
    const Fall faelle[] = {
        {"active, one row per occupation", [](TLeitstandFilter&) {}, "100 100 200"},
        {"all", [](TLeitstandFilter& f) { f.NurAktive = false; }, "100 100 200 300"},
        {"state", [](TLeitstandFilter& f) { f.Belegart = 3; }, "200"},
        {"run-time kind", [](TLeitstandFilter& f) { f.Laufzeitart = QStringLiteral("Standzeit"); }, "100 200"},
        {"group", [](TLeitstandFilter& f) {
             f.NurAktive = false;
             f.Gruppe = 5;
         },
         "100 100 200"},
        {"chosen ones", [](TLeitstandFilter& f) {
             f.NurAktive = false;
             f.NurBestimmte = true;
             // Given as 300, 200 but expected as 200 300: the list does not follow the order of
             // choice.
             f.BestimmteKst = {300, 200};
         },
         "200 300"},
        {"chosen ones, none chosen", [](TLeitstandFilter& f) { f.NurBestimmte = true; }, ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TLeitstandFilter filter = m_filter;
        f.setzen(filter);
        EXPECT_EQ(kostenstellen(filter), QLatin1String(f.zeilen));
    }
    // A filter without dates is refused with a message for the user rather than answered with an
    // empty list.
    TLeitstandFilter ohne;
    const TErgebnis<QList<QVariantMap>> r = m_dienst->Kostenstellen(ohne);
    EXPECT_FALSE(r);
    EXPECT_EQ(r.Meldung(), QStringLiteral("Bitte Zeitraum (von/bis) angeben!"));
}

// The booked times of the period: those that start, end or span it.
TEST_F(Leitstand, TheTimesOfThePeriod)
{
    // Booking 1 lies inside the period, 2 spans it, 3 ended six days before it, and 4 starts on
    // the last evening and ends after it. Only 3 must be missing.
    zeit(1, 100, 1, "2027-03-09 08:00", "2027-03-09 09:00", 60);
    zeit(2, 100, 3, "2027-03-01 08:00", "2027-03-20 09:00", 60);
    zeit(3, 100, 1, "2027-03-01 08:00", "2027-03-02 09:00", 60);
    zeit(4, 200, 1, "2027-03-10 23:00", "2027-03-11 02:00", 60);
    // A booking without a person must still be listed.
    exec(QStringLiteral("update ZEIT set PERSNR = 0 where ZEITNR = 1"));
    const TErgebnis<QList<QVariantMap>> r = m_dienst->Zeiten(m_filter, {100, 200});
    ASSERT_TRUE(r);
    QStringList nummern;
    for (const QVariantMap& z : *r)
        nummern << z.value(QStringLiteral("ZEITNR")).toString();
    // The order 4 2 1 is part of the check; it follows neither the start nor the end times.
    EXPECT_EQ(nummern.join(QLatin1Char(' ')), QStringLiteral("4 2 1"));
    TLeitstandFilter f = m_filter;
    f.NurAusgewaehlte = true;
    f.AusgewaehlteKst = 200;
    // Both centres are still passed, but the selected one narrows the result to booking 4.
    EXPECT_EQ(m_dienst->Zeiten(f, {100, 200})->size(), 1);
}

// A booking from Monday 22:00 to Wednesday 02:00 gives three bars, the first
// drawn ten minutes late; an end before the start gives none.
TEST_F(Leitstand, ABookingIsDrawnOneBarPerDay)
{
    zeit(1, 100, 1, "2027-03-08 22:00", "2027-03-10 02:00", 1680);
    zeit(2, 100, 1, "2027-03-09 10:00", "2027-03-08 11:00", 60);
    const TErgebnis<TLeitstandZeittafel> r = m_dienst->Zeittafel(m_filter, {100}, false);
    ASSERT_TRUE(r) << r.Detail().toStdString();
    ASSERT_EQ(r->Zeilen.size(), 1);
    EXPECT_EQ(r->Zeilen.first().Text, QStringLiteral("100 Laser"));
    QStringList balken;
    // A row holds indexes into the shared list of entries, not the entries themselves.
    for (int i : r->Zeilen.first().Eintraege) {
        const TLeitstandEintrag& e = r->Eintraege.at(i);
        balken << e.Tag.toString(QStringLiteral("dd.MM")) + QLatin1Char(' ') + e.ZeichenVon.toString(QStringLiteral("hh:mm"))
                      + QLatin1Char('-') + e.ZeichenBis.toString(QStringLiteral("hh:mm"));
    }
    // Midnight is kept clear: a bar that runs on stops at 23:59 and the next day's starts at
    // 00:01. Only the first start is shifted, from 22:00 to 22:10; the last end stays at 02:00.
    EXPECT_EQ(balken.join(QStringLiteral(", ")), QStringLiteral("08.03 22:10-23:59, 09.03 00:01-23:59, 10.03 00:01-02:00"));
    EXPECT_TRUE(TLeitstandDienst::Tagesstuecke(QDateTime(QDate(2027, 3, 9), QTime(10, 0)),
                                               QDateTime(QDate(2027, 3, 8), QTime(11, 0)))
                    .isEmpty());
}

// The current occupation is a bar up to now, also one the automatic states
// opened without a person.
TEST_F(Leitstand, AnAutomaticOccupationIsCurrent)
{
    belegung(100, 0, 7, m_jetzt.addSecs(-3600));
    const TErgebnis<TLeitstandZeittafel> r = m_dienst->Zeittafel(m_filter, {100}, true);
    ASSERT_TRUE(r);
    // Exactly one entry: an occupation without an order gets no forecast bar.
    ASSERT_EQ(r->Eintraege.size(), 1);
    const TLeitstandEintrag& e = r->Eintraege.first();
    EXPECT_EQ(e.Typ, QStringLiteral("AKTUELL"));
    EXPECT_EQ(e.Buchungsminuten, 60);
    EXPECT_EQ(e.Belegartname, QStringLiteral("Bereit"));
    EXPECT_EQ(e.ZeichenBis, QTime(12, 0));
}

// The running production's forecast: 6 pieces in 60 minutes booked, 30
// minutes running, 20 to make at 10 minutes each: 3 in work, 11 left after
// them, done in 110 minutes; the booked time of the same position shows the
// same forecast. Without target data all figures are 0.
TEST_F(Leitstand, TheForecastOfTheRunningProduction)
{
    exec(QStringLiteral("insert into STUECKFERT (NUMMER, TEILENR) values (10, 'HALTER')"));
    // The target side: 20 pieces, due on 12 March at noon. The 200 in FZEIT below over these 20
    // pieces fits the expected 10 minutes each; the 15 in RZEIT do not show in that figure.
    exec(QStringLiteral("insert into LAUFPOS (NUMMER, AUFTRAGNR, POS, TEILENR, MENGE, TEILEID, TERMIN) values (1, 55, 1, "
                        "'HALTER', 20, 10, '2027-03-12 12:00')"));
    exec(QStringLiteral("insert into KOSTRES (NUMMER, TEILEID, AGPOS, KOSTST, RZEIT, FZEIT) values (1, 10, 10, 100, 15, 200)"));
    // The actual side: 6 pieces in 60 minutes are also 10 minutes each, so the deviation is 0.
    zeit(1, 100, 1, "2027-03-10 10:00", "2027-03-10 11:00", 60, 6, "55", 1);
    belegung(100, 2, 1, m_jetzt.addSecs(-1800), 55, 1);
    const TErgebnis<TLeitstandZeittafel> r = m_dienst->Zeittafel(m_filter, {100}, true);
    ASSERT_TRUE(r) << r.Detail().toStdString();
    // The booked time, the current occupation and the forecast, in this order; the references
    // below rely on it.
    ASSERT_EQ(r->Eintraege.size(), 3);
    const TLeitstandEintrag& gebucht = r->Eintraege.at(0);
    const TLeitstandEintrag& aktuell = r->Eintraege.at(1);
    const TLeitstandEintrag& vorhersage = r->Eintraege.at(2);
    EXPECT_EQ(aktuell.Typ, QStringLiteral("AKTUELL"));
    EXPECT_DOUBLE_EQ(aktuell.Soll_Menge, 20);
    EXPECT_DOUBLE_EQ(aktuell.Soll_Minuten_Stueck, 10);
    EXPECT_DOUBLE_EQ(aktuell.Ist_Minuten_Stueck, 10);
    // 6 of 20 pieces are booked, 30 percent. The 30 running minutes at 10 each give 3 pieces in
    // work, 15 percent, and 20 - 6 - 3 leaves 11.
    EXPECT_EQ(aktuell.Ist_Prozent, 30);
    EXPECT_EQ(aktuell.Stueck_In_Arbeit, 3);
    EXPECT_EQ(aktuell.Prozent_In_Arbeit, 15);
    EXPECT_EQ(aktuell.Rest_Nach_Lauf, 11);
    EXPECT_EQ(aktuell.Rest_Menge, 11);
    EXPECT_EQ(aktuell.Abweichung_Prozent, 0);
    EXPECT_EQ(aktuell.Prognose_Ende, m_jetzt.addSecs(110 * 60));
    // The due date is two days after now and the work ends 110 minutes after now, so the lead is 2
    // days less 110/1440. The tolerance allows for rounding in the fraction.
    EXPECT_NEAR(aktuell.Tage_Vorlauf, 2 - 110.0 / 1440, 1e-9);
    EXPECT_DOUBLE_EQ(aktuell.Erwartete_Menge, 3);
    EXPECT_EQ(gebucht.Prognose_Ende, aktuell.Prognose_Ende);
    EXPECT_EQ(vorhersage.Typ, QStringLiteral("VORHERSAGE"));
    // The forecast bar takes over where the current one ends, from 12:00 to 13:50.
    EXPECT_EQ(vorhersage.Start, m_jetzt);
    EXPECT_EQ(vorhersage.Ende, aktuell.Prognose_Ende);

    TLeitstandEintrag leer;
    leer.Auftrag = QStringLiteral("55");
    leer.Position = 1;
    // Order and position match the entry, so it is the missing target data that keeps the figures
    // at 0 and leaves the forecast end invalid.
    TLeitstandDienst::Eintrag_Berechnen(leer, m_jetzt, m_jetzt, QStringLiteral("55"), 1, QStringLiteral("Produktion"));
    EXPECT_EQ(leer.Ist_Prozent, 0);
    EXPECT_EQ(leer.Abweichung_Prozent, 0);
    EXPECT_FALSE(leer.Prognose_Ende.isValid());
}

// Hours per operating state and per run-time kind: a state filter limits
// both, the run-time kind share only the first; spanning times count whole.
TEST_F(Leitstand, TheStatistics)
{
    zeit(1, 100, 1, "2027-03-09 08:00", "2027-03-09 10:00", 120);
    zeit(2, 100, 3, "2027-03-01 08:00", "2027-03-20 09:00", 30);
    // 90 minutes are booked over a span of one hour; the expected 1.5 hours show that the booked
    // minutes count, not the span.
    zeit(3, 200, 7, "2027-03-09 08:00", "2027-03-09 09:00", 90);
    // Setup time counts too: 120 + 30 minutes make the 2.5 hours of production.
    exec(QStringLiteral("update ZEIT set RUESTZEIT = 30 where ZEITNR = 1"));
    // Turns a result into name=hours pairs in the order of its rows. It reads the result
    // unchecked, so the call must have succeeded.
    const auto tabelle = [](const TErgebnis<QList<QVariantMap>>& r, const char* name) {
        QStringList l;
        for (const QVariantMap& z : *r)
            l << z.value(QLatin1String(name)).toString() + QLatin1Char('=')
                     + QString::number(z.value(QStringLiteral("SUMGESAMTZEIT")).toDouble());
        return l.join(QLatin1Char(' '));
    };
    EXPECT_EQ(tabelle(m_dienst->Statistik_Betriebszustand(m_filter, {100, 200}, QStringLiteral("ALLE")), "BEZEICHNUNG"),
              QStringLiteral("Bereit=1.5 Produktion=2.5 Warten=0.5"));
    // Standzeit is the sum of its two states, 1.5 + 0.5 hours.
    EXPECT_EQ(tabelle(m_dienst->Statistik_Laufzeitarten(m_filter, {100, 200}), "LAUFZEITART"),
              QStringLiteral("Produktion=2.5 Standzeit=2"));
    EXPECT_EQ(tabelle(m_dienst->Statistik_Betriebszustand(m_filter, {100, 200}, QStringLiteral("Standzeit")),
                      "BEZEICHNUNG"),
              QStringLiteral("Bereit=1.5 Warten=0.5"));
    TLeitstandFilter f = m_filter;
    f.Belegart = 1;
    EXPECT_EQ(tabelle(m_dienst->Statistik_Laufzeitarten(f, {100, 200}), "LAUFZEITART"), QStringLiteral("Produktion=2.5"));
    // An empty list of work centres means no rows, not all centres.
    EXPECT_TRUE(m_dienst->Statistik_Betriebszustand(m_filter, {}, QString())->isEmpty());
    // the print rows of the user, replaced on each print
    ASSERT_TRUE(m_dienst->Statistik_Druckdaten(3, *m_dienst->Statistik_Betriebszustand(m_filter, {100, 200}, QString()),
                                               *m_dienst->Statistik_Laufzeitarten(m_filter, {100, 200})));
    ASSERT_TRUE(m_dienst->Statistik_Druckdaten(3, *m_dienst->Statistik_Betriebszustand(m_filter, {100, 200}, QString()),
                                               *m_dienst->Statistik_Laufzeitarten(m_filter, {100, 200})));
    // Three states and two kinds make 5 rows; had the second print added to the first, there would
    // be 10.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from DRUCK_LEITSTAND_STATISTIK where USERNR = 3")), 5);
}

// Saved settings of a user with their chosen work centres.
TEST_F(Leitstand, SavedSettings)
{
    TLeitstandEinstellung e;
    e.UserNr = 3;
    e.Name = QStringLiteral("Laser");
    e.Gruppe = 5;
    e.Gruppenname = QStringLiteral("Schneiden");
    e.TageVor = 2;
    e.Standard = true;
    // The same centre twice must not make saving fail.
    e.Kostenstellen = {{100, QStringLiteral("Laser")}, {100, QStringLiteral("Laser")}};
    const TErgebnis<int> nr = m_dienst->Einstellung_Speichern(e);
    ASSERT_TRUE(nr);
    // With the number set, the next save changes the stored setting; without it, a new one is
    // created. The count of 2 further down confirms this.
    e.Nummer = *nr;
    // Only the group number is cleared, the name stays in the structure. It must still come back
    // empty, as a name without a group has no meaning.
    e.Gruppe = 0;
    e.Kostenstellen = {{200, QStringLiteral("Presse")}};
    ASSERT_TRUE(m_dienst->Einstellung_Speichern(e));
    TLeitstandEinstellung zweite;
    zweite.UserNr = 3;
    zweite.Name = QStringLiteral("Alle");
    ASSERT_TRUE(m_dienst->Einstellung_Speichern(zweite));
    const TErgebnis<QList<TLeitstandEinstellung>> l = m_dienst->Einstellungen(3);
    ASSERT_TRUE(l);
    ASSERT_EQ(l->size(), 2);
    // Alle was saved last but comes first, so the list is not in the order of saving.
    EXPECT_EQ(l->at(0).Name, QStringLiteral("Alle"));
    const TLeitstandEinstellung& laser = l->at(1);
    EXPECT_TRUE(laser.Standard);
    EXPECT_EQ(laser.Gruppe, 0);
    EXPECT_TRUE(laser.Gruppenname.isEmpty());
    EXPECT_EQ(laser.TageVor, 2);
    // Saving replaces the chosen centres: 100 is gone and only 200 remains.
    ASSERT_EQ(laser.Kostenstellen.size(), 1);
    EXPECT_EQ(laser.Kostenstellen.first().first, 200);
    EXPECT_TRUE(m_dienst->Einstellungen(4)->isEmpty());
    ASSERT_TRUE(m_dienst->Einstellung_Loeschen(laser.Nummer));
    // Deleting a setting takes its chosen centres along. The other setting has none, so the table
    // must be empty.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from TMPLEITSTANDKST")), 0);
    EXPECT_EQ(m_dienst->Kostenstellenname(200).wertOder(QString()), QStringLiteral("Presse"));
    // An unknown number gives an error with a message for the user, not an empty name.
    EXPECT_EQ(m_dienst->Kostenstellenname(999).Meldung(), QStringLiteral("Die Kostenstelle 999\r\nexistiert nicht!"));
}

} // namespace
