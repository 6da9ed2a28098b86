// The stock after a finished operation: which bookings the settings and the
// work centre's flags ask for, the quantity limit, the consumption of
// reservations, purchased parts and parents without operations.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "shopfloor/daten/tests/zeittest.h"
#include "core/data/datenzugriff.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "shopfloor/daten/fertigmengenbuchung.h"

namespace {

class Fertigmenge : public mv::testing::ZeitTest {
protected:
    void SetUp() override
    {
        ZeitTest::SetUp();
        kostenstelle(100, 60, 0);
        kostenstelle(300, 60, 0);
        for (const char* a : {"HALTER", "WINKEL", "SCHRAUBE"})
            artikel(a);
        m_dg->FERTIGMENGE_LAGER_BUCHEN = QStringLiteral("Sollmenge");
        for (QString* s : {&m_dg->DISPO_ET_LAGER_MAT_ABBUCH, &m_dg->DISPO_ET_LAGER_FT_ZUBUCH, &m_dg->DISPO_BG_LAGER_UT_ABBUCH,
                           &m_dg->DISPO_BG_LAGER_FT_ZUBUCH, &m_dg->DISPO_KT_LAGER_KT_ABBUCH, &m_dg->DISPO_KT_LAGER_FT_ZUBUCH})
            *s = QStringLiteral("nichts");
    }
    TFertigmeldung meldung(int teileId, const char* artikel, double menge, int kst = 300, int kostres = 0)
    {
        TFertigmeldung m;
        m.ArtikelNr = QLatin1String(artikel);
        m.AuftragNr = 900;
        m.AufPos = 1;
        m.Kostenstelle = kst;
        m.TeileID = teileId;
        m.PersNr = 7;
        m.KostresNr = kostres;
        m.Menge = menge;
        m.LagerortNr = 3;
        return m;
    }
    // what was booked in or out for the order position, per part
    QString bewegungen()
    {
        return text(QStringLiteral("select list(TEILEART || ':' || TEILENR || ':' || cast(MENGE as integer), ' ') from "
                                   "(select * from LAGERBEW where BEMERKUNG = 'ZE' order by NUMMER)"));
    }
    void vorherGebucht(const char* artikel, double menge)
    {
        exec(QStringLiteral("insert into LAGERBEW (NUMMER, TEILEART, TEILENR, MENGE, BELEGNR, BELEGPOS, DATUM, LAGERORTNR) "
                            "values (gen_id(GEN_LAGERBEW, 1), 'A', '%1', %2, 900, 1, current_timestamp, 3)")
                 .arg(QLatin1String(artikel))
                 .arg(menge));
    }
};

// Which bookings a finished quantity asks for: the settings of the part
// kind for the first and the last operation, "Kostenstelle" with the work
// centre's flags, and the work centre's flags whatever the setting.
TEST_F(Fertigmenge, TheSettingsAndTheWorkCentreDecideTheBookings)
{
    knoten(10, 0, "HALTER", "B", 1, 20);
    knoten(11, 10, "WINKEL", "E", 2, 40);
    knoten(12, 10, "SCHRAUBE", "K", 4, 80);
    knoten(13, 10, "OHNEART", "", 1, 1);
    arbeitsgang(101, 11, 10, 100);
    arbeitsgang(102, 11, 20, 300);
    arbeitsgang(103, 12, 10, 300);
    arbeitsgang(104, 13, 10, 300);
    struct Fall {
        const char* name;
        int teileId;
        int kostres;
        int kst;
        QString* einstellung;
        const char* wert;
        const char* kstFlag;  // nullptr: none
        bool zu;
        bool ab;
    };
    const Fall faelle[] = {
        {"nothing set", 11, 102, 300, nullptr, "", nullptr, false, false},
        {"E: last operation adds", 11, 102, 300, &m_dg->DISPO_ET_LAGER_FT_ZUBUCH, "Letzter AG zubuchen", nullptr, true, false},
        {"E: not the last operation", 11, 101, 100, &m_dg->DISPO_ET_LAGER_FT_ZUBUCH, "Letzter AG zubuchen", nullptr, false,
         false},
        {"E: first operation consumes", 11, 101, 100, &m_dg->DISPO_ET_LAGER_MAT_ABBUCH, "Erster AG res Mat abbuchen",
         nullptr, false, true},
        {"E: by work centre, no operation number", 11, 0, 300, &m_dg->DISPO_ET_LAGER_MAT_ABBUCH,
         "Letzter AG res Mat abbuchen", nullptr, false, true},
        {"K: last operation consumes", 12, 103, 300, &m_dg->DISPO_KT_LAGER_KT_ABBUCH, "Letzter AG res KT abbuchen", nullptr,
         false, true},
        {"a part without kind counts as assembly", 13, 104, 300, &m_dg->DISPO_BG_LAGER_FT_ZUBUCH, "letzter AG", nullptr,
         true, false},
        {"work centre adds under nichts", 11, 101, 100, nullptr, "", "LAGER_ZUBUCHUNG_FERTIGTEIL", true, false},
        {"work centre consumes under nichts", 11, 101, 100, nullptr, "", "LAGER_ABBUCHUNG_UTEILE_MAT", false, true},
        {"Kostenstelle without a flag", 11, 101, 100, &m_dg->DISPO_ET_LAGER_FT_ZUBUCH, "Kostenstelle", nullptr, false,
         false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        exec(QStringLiteral("update KOSTENST set LAGER_ZUBUCHUNG_FERTIGTEIL = 'N', LAGER_ABBUCHUNG_UTEILE_MAT = 'N'"));
        if (f.kstFlag)
            exec(QStringLiteral("update KOSTENST set %1 = 'J' where KOSTENSTNR = %2").arg(QLatin1String(f.kstFlag)).arg(f.kst));
        if (f.einstellung)
            *f.einstellung = QLatin1String(f.wert);
        const TErgebnis<TLagerbuchungsRegel> r = m_zeit->Lagerbuchungen_Ermitteln(f.teileId, f.kostres, f.kst);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->Zubuchen, f.zu);
        EXPECT_EQ(r->Abbuchen, f.ab);
        bool nachName = false;
        QMetaObject::invokeMethod(m_zeit.get(), "_Lagerbuchungen_Ermitteln", Q_RETURN_ARG(bool, nachName),
                                  Q_ARG(int, f.teileId), Q_ARG(int, f.kostres), Q_ARG(int, f.kst));
        EXPECT_EQ(nachName, f.zu || f.ab);
        if (f.einstellung)
            *f.einstellung = QStringLiteral("nichts");
    }
}

// Demand 10, 8 booked in, 5 reported: 2 are added, one movement of the
// order position ("K", reason 1, "ZE"); with the reported quantity counting
// also 2, and all 5 when nothing was booked yet even for a demand of 3.
TEST_F(Fertigmenge, TheFinishedPartIsAddedUpToItsOpenDemand)
{
    knoten(11, 0, "WINKEL", "E", 1, 10);
    arbeitsgang(102, 11, 20, 300);
    m_dg->DISPO_ET_LAGER_FT_ZUBUCH = QStringLiteral("Letzter AG zubuchen");
    vorherGebucht("WINKEL", 8);
    const TErgebnis<TFertigmengenBuchung> r = m_zeit->Fertigmenge_Lager_Buchen(meldung(11, "WINKEL", 5, 300, 102));
    ASSERT_TRUE(r) << r.Meldung().toStdString() << r.Detail().toStdString();
    EXPECT_EQ(r->Bewegungen.size(), 1);
    EXPECT_EQ(bewegungen(), QStringLiteral("A:WINKEL:2"));
    EXPECT_EQ(text(QStringLiteral("select BELEGART || '/' || BUCHUNGSGRUND || '/' || BELEGNR || '/' || BELEGPOS || '/' || "
                                  "PERSONALNR || '/' || LAGERORTNR || '/' || BENUTZER from LAGERBEW where BEMERKUNG = 'ZE'")),
              QStringLiteral("K/1/900/1/7/3/TESTER"));
    // nothing more is open
    ASSERT_TRUE(m_zeit->Fertigmenge_Lager_Buchen(meldung(11, "WINKEL", 5, 300, 102)));
    EXPECT_EQ(bewegungen(), QStringLiteral("A:WINKEL:2"));

    m_dg->FERTIGMENGE_LAGER_BUCHEN = QStringLiteral("Istmenge");
    exec(QStringLiteral("delete from LAGERBEW where BEMERKUNG = 'ZE'"));
    ASSERT_TRUE(m_zeit->Fertigmenge_Lager_Buchen(meldung(11, "WINKEL", 5, 300, 102)));
    EXPECT_EQ(bewegungen(), QStringLiteral("A:WINKEL:2"));
    exec(QStringLiteral("delete from LAGERBEW"));
    exec(QStringLiteral("update STUECKFERT set BEDARF = 3"));
    ASSERT_TRUE(m_zeit->Fertigmenge_Lager_Buchen(meldung(11, "WINKEL", 5, 300, 102)));
    EXPECT_EQ(bewegungen(), QStringLiteral("A:WINKEL:5"));
    // the work centre's flag adds under "nichts"
    m_dg->FERTIGMENGE_LAGER_BUCHEN = QStringLiteral("Sollmenge");
    m_dg->DISPO_ET_LAGER_FT_ZUBUCH = QStringLiteral("nichts");
    exec(QStringLiteral("delete from LAGERBEW"));
    exec(QStringLiteral("update KOSTENST set LAGER_ZUBUCHUNG_FERTIGTEIL = 'J' where KOSTENSTNR = 300"));
    ASSERT_TRUE(m_zeit->Fertigmenge_Lager_Buchen(meldung(11, "WINKEL", 2, 300, 102)));
    EXPECT_EQ(bewegungen(), QStringLiteral("A:WINKEL:2"));
    EXPECT_TRUE(m_boxen->texts().isEmpty());
}

// Consumption: without the reported quantity counting, every reserved
// sub-part goes out whole and its reservation is done; with it, only what
// the finished quantity needs. Materials go out as materials at their main
// location; a purchased part goes out itself.
TEST_F(Fertigmenge, ReservationsAreConsumed)
{
    exec(QStringLiteral("insert into LAGERORT (NUMMER, LAGERORT) values (8, 'Blechlager')"));
    exec(QStringLiteral("insert into MATSTAMM (MATERIALNR, MATBEZEICH, LAGERORTNR, PREIS, PREISEINH) values (5001, 'Blech', "
                        "8, 10, 1)"));
    knoten(10, 0, "HALTER", "B", 1, 20);
    knoten(11, 10, "WINKEL", "E", 2, 40);
    knoten(12, 10, "5001", "M", 0.5, 10);
    arbeitsgang(100, 10, 10, 300);
    exec(QStringLiteral("insert into LAGERRES (TEILEID, TEILENR, TEILEART, RESERVIERUNGSMENGE, ERLEDIGT) values (11, "
                        "'WINKEL', 'A', 40, 'N')"));
    exec(QStringLiteral("insert into LAGERRES (TEILEID, TEILENR, TEILEART, RESERVIERUNGSMENGE, ERLEDIGT) values (12, "
                        "'5001', 'M', 10, 'N')"));
    m_dg->DISPO_BG_LAGER_UT_ABBUCH = QStringLiteral("letzter AG");
    const TErgebnis<TFertigmengenBuchung> r = m_zeit->Fertigmenge_Lager_Buchen(meldung(10, "HALTER", 4, 300, 100));
    ASSERT_TRUE(r) << r.Meldung().toStdString() << r.Detail().toStdString();
    EXPECT_EQ(bewegungen(), QStringLiteral("A:WINKEL:-40 M:5001:-10"));
    EXPECT_EQ(anzahl(QStringLiteral("select LAGERORTNR from LAGERBEW where TEILEART = 'M'")), 8);
    EXPECT_EQ(text(QStringLiteral("select list(cast(RESERVIERUNGSMENGE as integer) || ERLEDIGT, ' ') from (select * from "
                                  "LAGERRES order by NUMMER)")),
              QStringLiteral("0J 0J"));

    // with the reported quantity: 4 holders need 8 angles and 2 sheets
    exec(QStringLiteral("delete from LAGERBEW"));
    exec(QStringLiteral("update LAGERRES set ERLEDIGT = 'N', RESERVIERUNGSMENGE = case when TEILEID = 11 then 40 else 10 "
                        "end"));
    m_dg->FERTIGMENGE_LAGER_BUCHEN = QStringLiteral("Istmenge");
    ASSERT_TRUE(m_zeit->Fertigmenge_Lager_Buchen(meldung(10, "HALTER", 4, 300, 100)));
    EXPECT_EQ(bewegungen(), QStringLiteral("A:WINKEL:-8 M:5001:-2"));
    EXPECT_EQ(text(QStringLiteral("select list(cast(RESERVIERUNGSMENGE as integer), ' ') from (select * from LAGERRES "
                                  "order by NUMMER)")),
              QStringLiteral("32 8"));

    // a purchased part: itself out, its reservation done
    exec(QStringLiteral("delete from LAGERBEW"));
    knoten(20, 0, "SCHRAUBE", "K", 1, 80);
    arbeitsgang(200, 20, 10, 300);
    exec(QStringLiteral("insert into LAGERRES (TEILEID, TEILENR, TEILEART, RESERVIERUNGSMENGE, ERLEDIGT) values (20, "
                        "'SCHRAUBE', 'A', 80, 'N')"));
    m_dg->DISPO_KT_LAGER_KT_ABBUCH = QStringLiteral("Letzter AG res KT abbuchen");
    ASSERT_TRUE(m_zeit->Fertigmenge_Lager_Buchen(meldung(20, "SCHRAUBE", 30, 300, 200)));
    EXPECT_EQ(bewegungen(), QStringLiteral("A:SCHRAUBE:-30"));
    EXPECT_EQ(text(QStringLiteral("select ERLEDIGT from LAGERRES where TEILEID = 20")), QStringLiteral("J"));
}

// Every movement carries the value of its whole quantity, as the stock's
// other bookings do: 4 finished holders bought at 4 each are worth 16, the
// 2 sheets they used at 10 each 20, and the order position's material costs
// are those 20.
TEST_F(Fertigmenge, EveryMovementCarriesTheValueOfItsWholeQuantity)
{
    exec(QStringLiteral("insert into MATSTAMM (MATERIALNR, MATBEZEICH, PREIS, PREISEINH) values (5001, 'Blech', 10, 1)"));
    exec(QStringLiteral("update ARTIKEL set TYP = 'K', KALKEKPREIS = 4 where ARTIKELNR = 'HALTER'"));
    knoten(10, 0, "HALTER", "B", 1, 20);
    knoten(12, 10, "5001", "M", 0.5, 10);
    arbeitsgang(100, 10, 10, 300);
    exec(QStringLiteral("insert into LAGERRES (TEILEID, TEILENR, TEILEART, RESERVIERUNGSMENGE, ERLEDIGT) values (12, "
                        "'5001', 'M', 10, 'N')"));
    m_dg->FERTIGMENGE_LAGER_BUCHEN = QStringLiteral("Istmenge");
    m_dg->DISPO_BG_LAGER_FT_ZUBUCH = QStringLiteral("letzter AG");
    m_dg->DISPO_BG_LAGER_UT_ABBUCH = QStringLiteral("letzter AG");
    const TErgebnis<TFertigmengenBuchung> r = m_zeit->Fertigmenge_Lager_Buchen(meldung(10, "HALTER", 4, 300, 100));
    ASSERT_TRUE(r) << r.Meldung().toStdString() << r.Detail().toStdString();
    EXPECT_EQ(bewegungen(), QStringLiteral("A:HALTER:4 M:5001:-2"));
    EXPECT_EQ(text(QStringLiteral("select list(TEILENR || '=' || cast(WERT as numeric(9, 2)), ' ') from (select * from "
                                  "LAGERBEW where BEMERKUNG = 'ZE' order by NUMMER)")),
              QStringLiteral("HALTER=16.00 5001=20.00"));
    EXPECT_DOUBLE_EQ(zahl(QStringLiteral("select RMATERIALWERT from AUFPOS_GET_MATKOSTEN(900, 1)")), 20);
}

// A parent without operations of its own is finished with its child: it
// receives its open demand once, not its full demand on every booking.
TEST_F(Fertigmenge, AParentWithoutOperationsReceivesItsOpenDemandOnce)
{
    knoten(10, 0, "HALTER", "B", 1, 20);
    knoten(11, 10, "WINKEL", "E", 2, 40);
    arbeitsgang(102, 11, 10, 300);
    m_dg->DISPO_ET_LAGER_FT_ZUBUCH = QStringLiteral("Letzter AG zubuchen");
    ASSERT_TRUE(m_zeit->Fertigmenge_Lager_Buchen(meldung(11, "WINKEL", 10, 300, 102)));
    EXPECT_EQ(bewegungen(), QStringLiteral("A:WINKEL:10 A:HALTER:20"));
    ASSERT_TRUE(m_zeit->Fertigmenge_Lager_Buchen(meldung(11, "WINKEL", 10, 300, 102)));
    EXPECT_EQ(bewegungen(), QStringLiteral("A:WINKEL:10 A:HALTER:20 A:WINKEL:10"));
}

// A consumption the settings warn about (negative stock allowed with a
// question) is not booked by the service, which asks nothing: it comes
// back as a question, and once the user agreed it is booked. Refused
// negative stock is listed with the stock's reason; a caller by name gets
// the question as not booked.
TEST_F(Fertigmenge, AConsumptionIntoNegativeStockWaitsForTheUsersAnswer)
{
    knoten(20, 0, "SCHRAUBE", "K", 1, 80);
    arbeitsgang(200, 20, 10, 300);
    exec(QStringLiteral("insert into LAGERRES (TEILEID, TEILENR, TEILEART, RESERVIERUNGSMENGE, ERLEDIGT) values (20, "
                        "'SCHRAUBE', 'A', 80, 'N')"));
    m_dg->DISPO_KT_LAGER_KT_ABBUCH = QStringLiteral("Letzter AG res KT abbuchen");
    m_dg->LAGERBESTANDMINUSERLAUBT = true;
    m_dg->LAGERBESTANDMINUSMELDUNG = true;
    const TErgebnis<TFertigmengenBuchung> r = m_zeit->Fertigmenge_Lager_Buchen(meldung(20, "SCHRAUBE", 30, 300, 200));
    ASSERT_TRUE(r) << r.Meldung().toStdString() << r.Detail().toStdString();
    EXPECT_TRUE(r->Bewegungen.isEmpty());
    EXPECT_TRUE(r->Nicht_Gebucht.isEmpty());
    ASSERT_EQ(r->Rueckfragen.size(), 1);
    EXPECT_TRUE(r->Rueckfragen.first().Frage.contains(QStringLiteral("negativen Lagerbestand")));
    EXPECT_EQ(r->Rueckfragen.first().Bewegung.Menge, -30);
    EXPECT_EQ(bewegungen(), QString());
    EXPECT_TRUE(m_boxen->texts().isEmpty());
    const TErgebnis<int> ja = m_zeit->Lagerbewegung_Bestaetigen(r->Rueckfragen.first().Bewegung);
    ASSERT_TRUE(ja) << ja.Meldung().toStdString();
    EXPECT_GT(*ja, 0);
    EXPECT_EQ(bewegungen(), QStringLiteral("A:SCHRAUBE:-30"));

    // by name: the question is one of the movements not booked
    exec(QStringLiteral("delete from LAGERBEW"));
    QVariantMap antwort;
    QMetaObject::invokeMethod(m_zeit.get(), "_Fertigmenge_Lager_Buchen", Q_RETURN_ARG(QVariantMap, antwort),
                              Q_ARG(QVariantMap, (QVariantMap{{QStringLiteral("ArtikelNr"), QStringLiteral("SCHRAUBE")},
                                                              {QStringLiteral("AuftragNr"), 900},
                                                              {QStringLiteral("AufPos"), 1},
                                                              {QStringLiteral("Kostenstelle"), 300},
                                                              {QStringLiteral("TeileID"), 20},
                                                              {QStringLiteral("KostresNr"), 200},
                                                              {QStringLiteral("Menge"), 30}})));
    EXPECT_EQ(antwort.value(QStringLiteral("Nicht_Gebucht")).toStringList(),
              QStringList{QStringLiteral("SCHRAUBE -30: nicht gebucht")});
    EXPECT_EQ(bewegungen(), QString());

    // not allowed: refused with the stock's reason, nothing to ask
    m_dg->LAGERBESTANDMINUSERLAUBT = false;
    const TErgebnis<TFertigmengenBuchung> nein = m_zeit->Fertigmenge_Lager_Buchen(meldung(20, "SCHRAUBE", 30, 300, 200));
    ASSERT_TRUE(nein);
    EXPECT_TRUE(nein->Rueckfragen.isEmpty());
    ASSERT_EQ(nein->Nicht_Gebucht.size(), 1);
    EXPECT_TRUE(nein->Nicht_Gebucht.first().startsWith(QStringLiteral("SCHRAUBE -30: ")));
    EXPECT_NE(nein->Nicht_Gebucht.first(), QStringLiteral("SCHRAUBE -30: nicht gebucht"));
    EXPECT_EQ(bewegungen(), QString());
    EXPECT_TRUE(m_boxen->texts().isEmpty());
}

// A part the stock does not keep is not booked; the answer lists it.
TEST_F(Fertigmenge, APartTheStockDoesNotKeepIsListed)
{
    artikel("DIENST", "N");
    knoten(11, 0, "DIENST", "E", 1, 10);
    arbeitsgang(102, 11, 10, 300);
    exec(QStringLiteral("update KOSTENST set LAGER_ZUBUCHUNG_FERTIGTEIL = 'J'"));
    const TErgebnis<TFertigmengenBuchung> r = m_zeit->Fertigmenge_Lager_Buchen(meldung(11, "DIENST", 1, 300, 102));
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->Bewegungen.isEmpty());
    EXPECT_EQ(r->Nicht_Gebucht.size(), 1);
    // a part without kind is refused
    knoten(12, 0, "WINKEL", "", 1, 10);
    exec(QStringLiteral("update STUECKFERT set TEILEART = null where NUMMER = 12"));
    const TErgebnis<TFertigmengenBuchung> ohne = m_zeit->Fertigmenge_Lager_Buchen(meldung(12, "WINKEL", 1, 300));
    EXPECT_FALSE(ohne);
    EXPECT_EQ(ohne.Meldung(), QStringLiteral("Typ des Teils ist nicht bekannt ! \r\nEs erfolgt keine Lagerbuchung."));
}

// Another terminal books the node's last open piece and has not committed
// yet: this booking waits for it, then finds the demand filled and books
// nothing more into stock.
TEST_F(Fertigmenge, ABookingWaitsForAnotherOfTheSameNodeAndFindsItsDemandFilled)
{
    knoten(10, 0, "HALTER", "B", 1, 1);
    arbeitsgang(101, 10, 10, 300);
    exec(QStringLiteral("update KOSTENST set LAGER_ZUBUCHUNG_FERTIGTEIL = 'J' where KOSTENSTNR = 300"));
    auto zweite = openSecondConnection();
    mv::db::Transaction andere;
    andere.setDefaultDatabase(zweite.get());
    andere.setParams(datenzugriff::rcParameter());
    andere.start();
    const TFertigmengenBuchung dort = zeiterfassung::fertigmengeBuchenIn(&andere, meldung(10, "HALTER", 1, 300, 101));
    ASSERT_EQ(dort.Bewegungen.size(), 1);
    std::thread festschreiben([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        andere.commit();
    });
    const TErgebnis<TFertigmengenBuchung> hier = m_zeit->Fertigmenge_Lager_Buchen(meldung(10, "HALTER", 1, 300, 101));
    festschreiben.join();
    ASSERT_TRUE(hier) << hier.Meldung().toStdString() << hier.Detail().toStdString();
    EXPECT_TRUE(hier->Bewegungen.isEmpty());
    EXPECT_DOUBLE_EQ(zahl(QStringLiteral("select sum(MENGE) from LAGERBEW where TEILENR = 'HALTER'")), 1);
}

// A finished quantity reported with its time (as the delivery's booking of
// open operations does): the time record and the finished part in stock
// commit together; when the stock movement fails, the time is gone as
// well, and the same report later books both once.
TEST_F(Fertigmenge, TheTimeAndTheStockOfAQuantityCommitTogether)
{
    knoten(11, 0, "WINKEL", "E", 1, 10);
    arbeitsgang(102, 11, 20, 300);
    m_dg->DISPO_ET_LAGER_FT_ZUBUCH = QStringLiteral("Letzter AG zubuchen");
    QVariantMap werte{{QStringLiteral("Auftragsart"), QStringLiteral("A")},
                      {QStringLiteral("ArtikelNr"), QStringLiteral("WINKEL")},
                      {QStringLiteral("AuftragNr"), 900},
                      {QStringLiteral("AufPos"), 1},
                      {QStringLiteral("Kostenstelle"), 300},
                      {QStringLiteral("TeileID"), 11},
                      {QStringLiteral("KostresNr"), 102},
                      {QStringLiteral("PersNr"), 7},
                      {QStringLiteral("Zeitart"), 4},
                      {QStringLiteral("Startzeit"), m_jetzt},
                      {QStringLiteral("Fertigungszeit"), 30.0},
                      {QStringLiteral("Menge"), 4.0},
                      {QStringLiteral("LagerortNr"), 3}};
    const auto zeiten = [&] { return zahl(QStringLiteral("select count(*) from ZEIT where AUFTRNR = '900'")); };
    const auto verbuchen = [&] {
        QVariantMap antwort;
        EXPECT_TRUE(QMetaObject::invokeMethod(m_zeit.get(), "_Zeit_Und_Fertigmenge_Verbuchen",
                                              Q_RETURN_ARG(QVariantMap, antwort), Q_ARG(QVariantMap, werte)));
        return antwort;
    };

    exec(QStringLiteral("create exception E_LAGER_TEST 'Lager gesperrt'"));
    exec(QStringLiteral("create trigger LAGERBEW_TEST for LAGERBEW before insert as begin exception E_LAGER_TEST; end"));
    const QVariantMap gescheitert = verbuchen();
    EXPECT_FALSE(gescheitert.value(QStringLiteral("Fehler")).toString().isEmpty());
    EXPECT_EQ(zeiten(), 0) << "a time without its stock";
    EXPECT_EQ(bewegungen(), QString());

    exec(QStringLiteral("drop trigger LAGERBEW_TEST"));
    const QVariantMap gebucht = verbuchen();
    EXPECT_EQ(gebucht.value(QStringLiteral("Fehler")).toString(), QString());
    EXPECT_EQ(gebucht.value(QStringLiteral("Bewegungen")).toList().size(), 1);
    EXPECT_EQ(zeiten(), 1);
    EXPECT_EQ(bewegungen(), QStringLiteral("A:WINKEL:4"));
    EXPECT_EQ(text(QStringLiteral("select LAGERORTNR from LAGERBEW where BEMERKUNG = 'ZE'")), QStringLiteral("3"));
}

} // namespace
