// Time deviations: planned minutes and deviation of an operation, the band
// that holds it, the check of one operation and of the parts of a booking,
// the reason rows beside the time record and the event.
#include <gtest/gtest.h>

#include "core/launcher/formularregister.h"
#include "core/schnittstellen/schnittstellen.h"
#include "shopfloor/variants/tests/tarvtest.h"

namespace {

class ZeitAbweichung : public mv::testing::TarvTest {
protected:
    void SetUp() override
    {
        TarvTest::SetUp();
        pruefendeKostenstelle(300);
        // 10 pieces planned with 100 minutes: 10 minutes a piece
        teilMitArbeitsgang(50, 500, 10, 100);
    }
    TZeitAbwRahmen rahmen(int kostst = 300)
    {
        TZeitAbwRahmen r;
        r.AuftragNr = 900;
        r.AuftragPos = 1;
        r.TeileNr = QStringLiteral("HALTER");
        r.PersNr = 7;
        r.PersName = QStringLiteral("Huber");
        r.IstKostSt = kostst;
        r.SollKostSt = 300;
        return r;
    }
};

TEST_F(ZeitAbweichung, PlannedMinutesAndDeviationOfAnOperation)
{
    knoten(51, 0, "OHNEBEDARF", "B", 1, 0);
    exec(QStringLiteral("insert into KOSTRES (NUMMER, TEILEID, AGPOS, KOSTST, FZEIT) values (501, 51, 1, 300, 100)"));
    struct Fall {
        int kostres;
        double minuten;
        double menge;
        bool abweichung;
        double soll;
        double prozent;
    };
    const Fall faelle[] = {
        {500, 45, 4, true, 40, 12.5},     // 5 minutes over 40
        {500, 30, 4, true, 40, -25},      // under-run
        {500, 40, 4, false, 40, 0},       // exactly planned
        {500, 0, 4, false, 0, 0},         // no minutes
        {500, 45, 0, false, 0, 0},        // no quantity
        {999, 45, 4, false, 0, 0},        // no such operation
        {501, 45, 4, false, 0, 0},        // no demand: nothing planned, no percent
    };
    for (const Fall& f : faelle) {
        const auto r = m_tarv->ZeitAbw_Get_Abw_Data(f.kostres, f.minuten, f.menge);
        ASSERT_TRUE(r) << r.Meldung().toStdString();
        EXPECT_EQ(r->Abweichung, f.abweichung) << f.kostres << ' ' << f.minuten << ' ' << f.menge;
        EXPECT_DOUBLE_EQ(r->SollMinuten, f.soll) << f.kostres << ' ' << f.minuten << ' ' << f.menge;
        EXPECT_DOUBLE_EQ(r->Prozent, f.prozent);
    }
}

// The band with the lowest lower bound that holds the percent wins.
TEST_F(ZeitAbweichung, TheBandThatHoldsTheDeviation)
{
    regel(0, 10, "J", "N", "klein");
    regel(10, 20, "N", "J", "mittel");
    regel(22, 40, "J", "J", "gross");
    regel(30, 50, "N", "N", "ueberlappt");
    regel(-20, -1, "J", "N", "unter");
    struct Fall {
        double prozent;
        const char* hinweis;  // nullptr: no band
    };
    const Fall faelle[] = {{12.5, "mittel"}, {10, "klein"}, {20.5, nullptr}, {35, "gross"},
                           {-5, "unter"},    {-0.5, nullptr}, {0, "klein"},   {60, nullptr}};
    for (const Fall& f : faelle) {
        const auto r = m_tarv->ZeitAbw_Check_Regel_Vorhanden(f.prozent);
        ASSERT_TRUE(r);
        ASSERT_EQ(r->has_value(), f.hinweis != nullptr) << f.prozent;
        if (f.hinweis)
            EXPECT_EQ((*r)->Hinweistext, QString::fromLatin1(f.hinweis)) << f.prozent;
    }
    const auto mittel = m_tarv->ZeitAbw_Check_Regel_Vorhanden(12.5);
    EXPECT_FALSE((*mittel)->GruendeAbfragen);
    EXPECT_TRUE((*mittel)->EreignisAusloesen);
    // between two bands: 10.5 % with 0..10 and 11..20
    exec(QStringLiteral("delete from ZEITABW_DIFF"));
    regel(0, 10);
    regel(11, 20);
    EXPECT_FALSE(m_tarv->ZeitAbw_Check_Regel_Vorhanden(10.5)->has_value());
}

TEST_F(ZeitAbweichung, OneOperationAsksForAReasonOnlyWhereTheBandSaysSo)
{
    regel(10, 20, "J", "J", "Bitte begründen");
    auto r = m_tarv->ZeitAbw_Pruefen(rahmen(), 500, 45, 4);
    ASSERT_TRUE(r);
    EXPECT_EQ(*r, TZeitAbwPruefung::Begruendung_Noetig);
    EXPECT_TRUE(m_tarv->ZeitAbw.RegelGefunden);
    EXPECT_FALSE(m_tarv->ZeitAbw.Begruendet);
    EXPECT_EQ(m_tarv->ZeitAbw.Hinweistext, QStringLiteral("Bitte begründen"));
    EXPECT_EQ(m_tarv->ZeitAbw.Auftragsart, QStringLiteral("K"));
    EXPECT_DOUBLE_EQ(m_tarv->ZeitAbw.AbwProzent, 12.5);
    ASSERT_EQ(m_tarv->ZeitAbwListe.size(), 1);
    EXPECT_EQ(m_tarv->ZeitAbwListe.first().KostResNr, 500);
    EXPECT_DOUBLE_EQ(m_tarv->ZeitAbwListe.first().Minuten, 5);

    // a work centre without the check clears what the last check found
    kostenstelle(301, 60, 0);
    r = m_tarv->ZeitAbw_Pruefen(rahmen(301), 500, 45, 4);
    EXPECT_EQ(*r, TZeitAbwPruefung::Buchen);
    EXPECT_FALSE(m_tarv->ZeitAbw.RegelGefunden);
    EXPECT_TRUE(m_tarv->ZeitAbwListe.isEmpty());
    const auto keinEreignis = m_tarv->ZeitAbw_Ereignis();
    ASSERT_TRUE(keinEreignis);
    EXPECT_FALSE(keinEreignis->has_value());

    // a band that raises the event without asking: booked at once
    exec(QStringLiteral("update ZEITABW_DIFF set GRUENDEABFRAGEN = 'N'"));
    r = m_tarv->ZeitAbw_Pruefen(rahmen(), 500, 45, 4);
    EXPECT_EQ(*r, TZeitAbwPruefung::Buchen);
    EXPECT_TRUE(m_tarv->ZeitAbw.RegelGefunden);
    EXPECT_TRUE(m_tarv->ZeitAbwListe.isEmpty());
    // exactly planned: no deviation, no band looked up
    regel(0, 0, "J");
    r = m_tarv->ZeitAbw_Pruefen(rahmen(), 500, 40, 4);
    EXPECT_EQ(*r, TZeitAbwPruefung::Buchen);
    EXPECT_FALSE(m_tarv->ZeitAbw.RegelGefunden);
}

// Several parts of one booking share the production minutes by their time
// shares; the total percent is looked up even when it is 0.
TEST_F(ZeitAbweichung, ThePartsOfOneBookingAreCheckedTogether)
{
    teilMitArbeitsgang(52, 502, 10, 100);  // 10 minutes a piece as well
    regel(-30, -1, "J", "N", "unter");
    regel(0, 0, "N", "J", "genau");
    regel(1, 30, "J", "N", "ueber");
    // 100 minutes: 50 each; part one 4 pieces (40 planned, +10), part two 6
    // pieces (60 planned, -10): 0 in total
    QList<TZeitAbwTeil> teile{{500, 50, 4}, {502, 50, 6}};
    auto r = m_tarv->Verbuchen_Teile_Check_To_Array(rahmen(), 77, 2, teile, 100);
    ASSERT_TRUE(r);
    EXPECT_EQ(*r, TZeitAbwPruefung::Buchen);
    EXPECT_EQ(m_tarv->ZeitAbw.Hinweistext, QStringLiteral("genau"));
    EXPECT_EQ(m_tarv->ZeitAbw.Auftragsart, QStringLiteral("T"));
    EXPECT_EQ(m_tarv->ZeitAbw.AuftragNr, 77);

    // 120 minutes: part one +20, part two 0 (60 of 60 planned): +20 %; only
    // the part over the plan is listed
    r = m_tarv->Verbuchen_Teile_Check_To_Array(rahmen(), 77, 2, teile, 120);
    EXPECT_EQ(*r, TZeitAbwPruefung::Begruendung_Noetig);
    EXPECT_DOUBLE_EQ(m_tarv->ZeitAbw.AbwProzent, 20);
    ASSERT_EQ(m_tarv->ZeitAbwListe.size(), 1);
    EXPECT_EQ(m_tarv->ZeitAbwListe.first().KostResNr, 500);

    // over one part, under the other, under in total: only the part under
    teile = {{500, 50, 4}, {502, 50, 8}};  // +10 and -30 of 40 and 80
    r = m_tarv->Verbuchen_Teile_Check_To_Array(rahmen(), 77, 2, teile, 100);
    EXPECT_EQ(*r, TZeitAbwPruefung::Begruendung_Noetig);
    EXPECT_EQ(m_tarv->ZeitAbw.Hinweistext, QStringLiteral("unter"));
    ASSERT_EQ(m_tarv->ZeitAbwListe.size(), 1);
    EXPECT_EQ(m_tarv->ZeitAbwListe.first().KostResNr, 502);

    // planned minutes that cancel out (a negative quantity) with minutes
    // booked: +100 %; 50 minutes each, 40 and -40 planned
    regel(90, 100, "N", "N", "voll");
    teile = {{500, 50, 4}, {502, 50, -4}};
    r = m_tarv->Verbuchen_Teile_Check_To_Array(rahmen(), 77, 2, teile, 100);
    EXPECT_EQ(*r, TZeitAbwPruefung::Buchen);
    EXPECT_DOUBLE_EQ(m_tarv->ZeitAbw.AbwProzent, 100);
    EXPECT_EQ(m_tarv->ZeitAbw.Hinweistext, QStringLiteral("voll"));
}

// Planned minutes that add up to 0 over the parts (a negative quantity
// cancels the other part) cannot give a ratio: the total is +100 % for
// minutes over the plan and -100 % for minutes under it (a correction
// booking of negative minutes), and the band of that sign is found.
TEST_F(ZeitAbweichung, APlannedSumOfZeroGivesPlusOrMinusAHundredPercent)
{
    teilMitArbeitsgang(52, 502, 10, 100);
    regel(-100, -90, "N", "N", "minus voll");
    regel(90, 100, "N", "N", "voll");
    const QList<TZeitAbwTeil> teile{{500, 50, 4}, {502, 50, -4}};  // 40 and -40 planned
    const struct {
        double minuten;
        double prozent;
        const char* hinweis;
    } faelle[] = {
        {100, 100, "voll"},         // +10 and +90
        {-100, -100, "minus voll"}, // -90 and -10
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.minuten);
        const auto r = m_tarv->Verbuchen_Teile_Check_To_Array(rahmen(), 77, 2, teile, f.minuten);
        ASSERT_TRUE(r);
        EXPECT_EQ(*r, TZeitAbwPruefung::Buchen);
        EXPECT_TRUE(m_tarv->ZeitAbw.RegelGefunden);
        EXPECT_DOUBLE_EQ(m_tarv->ZeitAbw.AbwProzent, f.prozent);
        EXPECT_DOUBLE_EQ(m_tarv->ZeitAbw.AbwMinuten, f.minuten);
        EXPECT_EQ(m_tarv->ZeitAbw.Hinweistext, QString::fromUtf8(f.hinweis));
    }
}

// the events' side: notes any event fired through it
class TTarvEreignisse : public IEreignisse {
public:
    bool Eigene_Ereignisse_Abarbeiten() override { return false; }
    void Ereignis_Ausloesen(const QString& Name, const QList<TEreignisWert>&) override { gefeuert << Name; }
    QStringList gefeuert;
};

class ZeitAbweichungEreignis : public ZeitAbweichung {
protected:
    void SetUp() override
    {
        ZeitAbweichung::SetUp();
        Schnittstellen().setzen<IEreignisse>(m_ereignisse);
        exec(QStringLiteral("insert into KOSTENSTGRUPPE (NUMMER, BEZEICHNUNG) values (3, 'Biegen')"));
        exec(QStringLiteral("update KOSTENST set KOSTENSTGRUPPE = 3 where KOSTENSTNR = 300"));
        regel(10, 20, "J", "J");
        ASSERT_EQ(*m_tarv->ZeitAbw_Pruefen(rahmen(), 500, 45, 4), TZeitAbwPruefung::Begruendung_Noetig);
        m_tarv->ZeitAbw_Begruendung(true, 4, QStringLiteral("Werkzeug: stumpf"));
    }
    void TearDown() override
    {
        Schnittstellen().entfernen(QLatin1String(IEreignisse::Name));
        ZeitAbweichung::TearDown();
    }
    TTarvEreignisse m_ereignisse;
};

// The event is answered with its twelve values for the window to fire after
// its booking; nothing is fired or shown under the data routine.
TEST_F(ZeitAbweichungEreignis, IsAnsweredWithTwelveValuesInOrderAndNotFired)
{
    const auto e = m_tarv->ZeitAbw_Ereignis();
    ASSERT_TRUE(e) << e.Meldung().toStdString();
    ASSERT_TRUE(e->has_value());
    EXPECT_EQ((*e)->Ereignis, QStringLiteral("Zeitabweichung"));
    QStringList gesehen;
    for (const TEreignisWert& w : (*e)->Werte)
        gesehen << QStringLiteral("%1=%2/%3").arg(w.Bez, w.Wert).arg(w.Typ);
    EXPECT_EQ(gesehen, (QStringList{QStringLiteral("Auftragsart=K/2"), QStringLiteral("AuftragNr=900/4"),
                                    QStringLiteral("AuftragPos=1/4"), QStringLiteral("TeileNr=HALTER/2"),
                                    QStringLiteral("PersNr=7/4"), QStringLiteral("PersName=Huber/2"),
                                    QStringLiteral("AbwProzent=12.5/8"), QStringLiteral("Grund=Werkzeug: stumpf/2"),
                                    QStringLiteral("SollKostNr=300/4"), QStringLiteral("IstKostNr=300/4"),
                                    QStringLiteral("SollKostgruppeBez=Biegen/2"),
                                    QStringLiteral("IstKostgruppeBez=Biegen/2")}));
    EXPECT_TRUE(m_ereignisse.gefeuert.isEmpty());
    EXPECT_TRUE(berichte().isEmpty());
}

// The group names that cannot be read are a failure, not blank values of an
// event: the answer says so and no event is left to fire.
TEST_F(ZeitAbweichungEreignis, AGroupThatCannotBeReadAnswersTheFailure)
{
    exec(QStringLiteral("drop trigger LOOKUP_KOSTENSTGRUPPE"));
    exec(QStringLiteral("alter table KOSTENSTGRUPPE alter column BEZEICHNUNG to BEZ_ALT"));
    const auto e = m_tarv->ZeitAbw_Ereignis();
    ASSERT_FALSE(e);
    EXPECT_EQ(e.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(e.Meldung(), QStringLiteral("Problem beim Lesen der Kostenstellengruppe."));
    EXPECT_FALSE(e.Detail().isEmpty());
    EXPECT_TRUE(m_ereignisse.gefeuert.isEmpty());
    EXPECT_TRUE(berichte().isEmpty());
}

} // namespace

