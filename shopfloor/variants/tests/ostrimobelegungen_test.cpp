// Several work centres set to one idle state at once: a work centre still
// running an order is named and left alone, an idle one goes on with the
// new person and state after its stretch is booked, a free one is opened;
// "keine" ends occupations.
#include <gtest/gtest.h>

#include "shopfloor/variants/ostrimobelegungen.h"
#include "shopfloor/variants/ostrimoeingabe.h"
#include "shopfloor/variants/tests/tarvtest.h"

namespace {

class OstrimoBelegungen : public mv::testing::TarvTest {
protected:
    void SetUp() override
    {
        TarvTest::SetUp();
        belegart(1, "Produktion", "Produktion");
        belegart(3, "Warten", "Standzeit");
        belegart(7, "Betriebsbereit", "Standzeit");
        belegart(9, "keine", "keine");
        for (int k : {11, 12, 13})
            kostenstelle(k, 60, 50);
        // 11 produces, 12 waits since 30 minutes (person 5), 13 is free
        const char* b = "insert into KOSTZEIT (NUMMER, KOSTNR, PERSONALNR, STARTZEIT, BELEGUNGSART, AUFTRAGNR) values "
                        "(%1, %2, 5, '%3', %4, 0)";
        exec(QString::fromLatin1(b).arg(1).arg(11).arg(QStringLiteral("2027-03-10 05:00")).arg(1));
        exec(QString::fromLatin1(b).arg(2).arg(12).arg(QStringLiteral("2027-03-10 05:45")).arg(3));
        m_belegungen = std::make_unique<TOstrimoBelegungen>(m_tarv->ta_Exec);
        m_belegungen->Jetzt = [this] { return m_jetzt; };
    }
    QString belegungen()
    {
        return text(QStringLiteral("select list(KOSTNR || ':' || PERSONALNR || ':' || BELEGUNGSART, ' ') from (select * "
                                   "from KOSTZEIT order by KOSTNR)"));
    }
    std::unique_ptr<TOstrimoBelegungen> m_belegungen;
};

TEST_F(OstrimoBelegungen, IdleStateForSeveralWorkCentres)
{
    const auto r = m_belegungen->Kostenstellen_Setzen({11, 12, 13}, 7, 7);
    ASSERT_TRUE(r) << r.Meldung().toStdString() << r.Detail().toStdString();
    EXPECT_EQ(r->Anzahl, 2);
    EXPECT_EQ(r->Meldung, QStringLiteral("Es wurden 2 Kostenstellen verbucht."));
    ASSERT_EQ(r->Warnungen.size(), 1);
    EXPECT_TRUE(r->Warnungen.first().startsWith(QStringLiteral("Auf der Kostenstelle 11 läuft noch ein Auftrag !")));
    EXPECT_EQ(belegungen(), QStringLiteral("11:5:1 12:7:7 13:7:7"));
    // the waiting stretch of person 5: 30 minutes at 90 an hour
    EXPECT_EQ(text(QStringLiteral("select PERSNR || '/' || KOSTENST || '/' || ZEITART || '/' || cast(FERTIGZEIT as "
                                  "integer) || '/' || cast(FERTIGKOST as integer) || '/' || cast(RUESTKOST as integer) "
                                  "from ZEIT")),
              QStringLiteral("5/12/3/30/45/0"));
    EXPECT_EQ(scalar(QStringLiteral("select STARTZEIT from KOSTZEIT where KOSTNR = 12")).toDateTime(), m_jetzt);
}

// a set-up state runs an order as production does: left alone
TEST_F(OstrimoBelegungen, SetUpIsLeftAlone)
{
    belegart(2, "Rüsten", "Rüsten");
    exec(QStringLiteral("update KOSTZEIT set BELEGUNGSART = 2 where KOSTNR = 12"));
    const auto r = m_belegungen->Kostenstellen_Setzen({12}, 7, 9);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Anzahl, 0);
    ASSERT_EQ(r->Warnungen.size(), 1);
    EXPECT_EQ(belegungen(), QStringLiteral("11:5:1 12:5:2"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ZEIT")), 0);
}

TEST_F(OstrimoBelegungen, NoneEndsTheIdleOccupationsAndRefusesOrders)
{
    auto r = m_belegungen->Kostenstellen_Setzen({12, 13}, 7, 9);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Anzahl, 1);
    EXPECT_EQ(belegungen(), QStringLiteral("11:5:1"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ZEIT")), 1);
    struct Fall {
        QList<int> kostenstellen;
        int person;
        int art;
        const char* meldung;
    };
    for (const Fall& f : {Fall{{}, 7, 7, "bitte eine oder mehrere Kostenstellen wählen."},
                          Fall{{12}, 0, 7, "bitte Person auswählen, die die Buchung jetzt vornimmt."},
                          Fall{{12}, 7, 1, "Hier können nur \"Standzeiten\" oder \"keine\" gebucht werden !"}}) {
        r = m_belegungen->Kostenstellen_Setzen(f.kostenstellen, f.person, f.art);
        ASSERT_FALSE(r);
        EXPECT_EQ(r.Meldung(), QString::fromUtf8(f.meldung));
    }
    EXPECT_EQ(belegungen(), QStringLiteral("11:5:1"));
}

// A plain number is an operation unless it names an overhead work centre;
// "12A345" is work centre 12 and part 345 with that part's operation there.
TEST_F(OstrimoBelegungen, WorkCentreEntries)
{
    kostenstelle(90, 30, 0, "Reinigen");
    exec(QStringLiteral("update KOSTENST set KOSTART = 1 where KOSTENSTNR = 90"));
    exec(QStringLiteral("update KOSTENST set ANZAHL_BELEGUNGEN_PERSONEN = 1 where KOSTENSTNR = 12"));
    knoten(345, 0, "HALTER", "B", 1, 10);
    // operation 13 lies on work centre 12, so the number 13 is that operation
    exec(QStringLiteral("insert into KOSTRES (NUMMER, TEILEID, AGPOS, KOSTST) values (13, 345, 1, 12)"));
    exec(QStringLiteral("insert into KOSTRES (NUMMER, TEILEID, AGPOS, KOSTST) values (14, 345, 2, 999)"));
    struct Fall {
        const char* text;
        const char* ergebnis;  // art/work centre/part/operation/persons, or the refusal
    };
    const Fall faelle[] = {
        {"12A345", "0/12/345/13/1"},
        {"13", "1/12/345/13/1"},
        {"90", "2/90/0/0/0"},
        {"77", "Die Arbeitsgangnummer wurde nicht gefunden!"},
        {"14", "Kostenstellen-Nr. wurde nicht gefunden !"},
        {"99A345", "Kostenstellen-Nr. wurde nicht gefunden !"},
        {"x", "Kostenstellen-Nr. wurde nicht gefunden !"},
    };
    for (const Fall& f : faelle) {
        const auto r = Ostrimo_Kostenstelle_Pruefen(m_tarv->ta_View, QLatin1String(f.text), 7);
        const QString gesehen = r ? QStringLiteral("%1/%2/%3/%4/%5")
                                        .arg(int(r->Eingabeart))
                                        .arg(r->Kostenstelle)
                                        .arg(r->TeileID)
                                        .arg(r->KostresNr)
                                        .arg(r->AnzahlBelegungen)
                                  : r.Meldung();
        EXPECT_EQ(gesehen, QString::fromUtf8(f.ergebnis)) << f.text;
    }
    EXPECT_EQ(Ostrimo_Kostenstelle_Pruefen(m_tarv->ta_View, QStringLiteral("13"), 0).Meldung(),
              QStringLiteral("Personal-Nr. fehlt !"));
}


// An occupation edited in the list is written as a whole, person and state
// untouched; one that another workstation ended meanwhile, or a start that
// is no date, is refused and nothing is written.
TEST_F(OstrimoBelegungen, AnEditedOccupationIsWrittenBack)
{
    TBelegungAenderung a;
    a.Nummer = 2;
    a.KostNr = 13;
    a.Startzeit = QDateTime(QDate(2027, 3, 10), QTime(5, 30));
    a.AuftragNr = 55;
    a.AuftragPos = 2;
    a.SollKostNr = 12;
    a.KostresNummer = 4711;
    ASSERT_TRUE(m_belegungen->Belegung_Speichern(a));
    EXPECT_EQ(text(QStringLiteral("select KOSTNR || '/' || AUFTRAGNR || '/' || AUFTRAGPOS || '/' || SOLLKOSTNR || '/' || "
                                  "KOSTRESNUMMER || '/' || PERSONALNR || '/' || BELEGUNGSART || '/' || extract(minute from "
                                  "STARTZEIT) from KOSTZEIT where NUMMER = 2")),
              QStringLiteral("13/55/2/12/4711/5/3/30"));
    a.KostNr = 11;
    a.Startzeit = QDateTime();
    const TErgebnis<> ohneDatum = m_belegungen->Belegung_Speichern(a);
    EXPECT_EQ(ohneDatum.art(), TErgebnisBasis::Abgelehnt);
    a.Startzeit = QDateTime(QDate(2027, 3, 10), QTime(5, 30));
    exec(QStringLiteral("delete from KOSTZEIT where NUMMER = 2"));
    const TErgebnis<> weg = m_belegungen->Belegung_Speichern(a);
    EXPECT_EQ(weg.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_EQ(weg.Meldung(), QStringLiteral("Der Zeitsatz wurde nicht gefunden."));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KOSTZEIT where KOSTNR = 11")), 1);
}

} // namespace
