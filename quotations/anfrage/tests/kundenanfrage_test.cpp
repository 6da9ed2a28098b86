// Customer enquiries against the real database: new heads and positions,
// the article lookup, the quotation from picked positions, deletion.
#include <gtest/gtest.h>

#include "core/globals.h"
#include "partners/daten/testing/stammdatentest.h"
#include "quotations/anfrage/kundenanfragedm.h"

namespace {

class Kundenanfrage : public mv::testing::StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME, NAME, LAND, PLZ, ORT, ZAHLZIELNR, LIEFERBEDNR, "
                            "VERSANDARTNR) values ('20001', 'MUSTER', 'Muster GmbH', 'D', '12345', 'Musterstadt', 2, 4, "
                            "0)"));
        m_dm = std::make_unique<TKundenanfrageDM>();
    }
    void TearDown() override
    {
        m_dm.reset();
        StammdatenTest::TearDown();
    }
    QString text(const QString& sql) { return scalar(sql).toString(); }
    std::unique_ptr<TKundenanfrageDM> m_dm;
};

TEST_F(Kundenanfrage, NewHeadHasCustomerZeroAndPositionsCountOn)
{
    const int nr = m_dm->_Insert_Kundenanfrage_Kopf();
    ASSERT_GT(nr, 0);
    EXPECT_EQ(text(QStringLiteral("select KUNDENNR || '|' || USERNAME || '|' || ZAHLZIELNR || '|' || "
                                  "coalesce(ANFRAGEBESTAETIGUNG, 'offen') || '|' || trim(iif(cast(ANFRAGEDATUM as date) = "
                                  "current_date, 'heute', 'anders')) from KUNDANFRAGEKOPF where NUMMER = %1")
                       .arg(nr)),
              QStringLiteral("0|TESTER|0|offen|heute"));
    const QDate termin(2027, 3, 1);
    const int p1 = m_dm->_Neue_Position(nr, QDate::currentDate());
    const int p2 = m_dm->_Neue_Position(nr, termin);
    // another enquiry's positions count on their own
    const int anderer = m_dm->_Insert_Kundenanfrage_Kopf();
    m_dm->_Neue_Position(anderer, termin);
    EXPECT_EQ(text(QStringLiteral("select list(ANFRAGEPOS || KALKULIERT || PREISART) from (select * from KUNDANFRAGEPOS "
                                  "where ANFRAGENR = %1 order by NUMMER)")
                       .arg(nr)),
              QStringLiteral("1NA,2NA"));
    EXPECT_GT(p2, p1);
    EXPECT_EQ(scalar(QStringLiteral("select ABGABETERMIN from KUNDANFRAGEPOS where NUMMER = %1").arg(p2)).toDate(), termin);
    // the confirmation stamp is set once
    exec(QStringLiteral("update KUNDANFRAGEKOPF set ANFRAGEBESTAETIGUNG = '2026-01-02' where NUMMER = %1").arg(anderer));
    ASSERT_TRUE(m_dm->_Bestaetigung_Stempeln(nr));
    ASSERT_TRUE(m_dm->_Bestaetigung_Stempeln(anderer));
    EXPECT_EQ(scalar(QStringLiteral("select ANFRAGEBESTAETIGUNG from KUNDANFRAGEKOPF where NUMMER = %1").arg(nr)).toDate(),
              QDate::currentDate());
    EXPECT_EQ(scalar(QStringLiteral("select ANFRAGEBESTAETIGUNG from KUNDANFRAGEKOPF where NUMMER = %1").arg(anderer))
                  .toDate(),
              QDate(2026, 1, 2));
}

TEST_F(Kundenanfrage, ArticleLookupFindsThePreCalculationFirst)
{
    const int nr = m_dm->_Insert_Kundenanfrage_Kopf();
    const int p = m_dm->_Neue_Position(nr, QDate::currentDate());
    exec(QStringLiteral("insert into VKARTIKEL (NUMMER, ARTIKELNR, ARTIKELBEZ, TYP) values (1, 'DOPPELT', 'Kalkuliert', "
                        "'E')"));
    exec(QStringLiteral("insert into ARTIKEL (NUMMER, ARTIKELNR, ARTIKELBEZ, TYP) values (1, 'DOPPELT', 'Stamm', 'B')"));
    exec(QStringLiteral("insert into ARTIKEL (NUMMER, ARTIKELNR, ARTIKELBEZ, TYP) values (2, 'PREIS', 'Zuschlag', 'P')"));
    struct Fall {
        const char* eingabe;
        bool gefunden;
        const char* ergebnis;
    };
    const Fall faelle[] = {
        {"doppelt", true, "DOPPELT|Kalkuliert|E|J"},
        {"PREIS", true, "PREIS|Zuschlag|P|N"},
        // unknown: only the number changes
        {"UNBEKANNT", false, "UNBEKANNT|Zuschlag|P|N"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.eingabe);
        EXPECT_EQ(m_dm->_ArtikelNr_Setzen(p, QLatin1String(f.eingabe)), f.gefunden);
        EXPECT_EQ(text(QStringLiteral("select ARTIKELNR || '|' || ARTIKELBEZEICHNUNG || '|' || PREISART || '|' || "
                                      "KALKULIERT from KUNDANFRAGEPOS where NUMMER = %1")
                           .arg(p)),
                  QLatin1String(f.ergebnis));
    }
}

TEST_F(Kundenanfrage, QuotationTakesThePickedPositionsInPickingOrder)
{
    const int nr = m_dm->_Insert_Kundenanfrage_Kopf();
    // without a customer nothing happens
    EXPECT_EQ(m_dm->_Angebot_Erzeugen(nr, {}), 0);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from ANGEBOTSTAMM")).toInt(), 0);
    exec(QStringLiteral("update KUNDANFRAGEKOPF set KUNDENNR = '20001', NAME = 'Muster GmbH', KUNDANFRAGENR = 'AB-12', "
                        "PROJEKTNR = 'PR-9', VERSANDARTNR = 3 where NUMMER = %1")
             .arg(nr));
    exec(QStringLiteral("insert into ARTIKEL (NUMMER, ARTIKELNR, ARTIKELBEZ, TYP) values (1, 'WELLE', 'Welle', 'E')"));
    exec(QStringLiteral("insert into VKARTIKEL (NUMMER, ARTIKELNR, ARTIKELBEZ, TYP) values (1, 'VK-1', 'Gehäuse', 'B')"));
    const int p1 = m_dm->_Neue_Position(nr, QDate::currentDate());
    const int p2 = m_dm->_Neue_Position(nr, QDate::currentDate());
    m_dm->_ArtikelNr_Setzen(p1, QStringLiteral("WELLE"));
    m_dm->_ArtikelNr_Setzen(p2, QStringLiteral("VK-1"));
    exec(QStringLiteral("update KUNDANFRAGEPOS set MENGE = 5"));
    const int angebot = m_dm->_Angebot_Erzeugen(nr, {p2, p1});
    ASSERT_GT(angebot, 0) << berichtTexte().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(text(QStringLiteral("select ANFRAGENR || '|' || PROJEKTNR || '|' || PLZ_ORT || '|' || ZAHLZIELNR || "
                                  "LIEFERBEDNR || VERSANDARTNR from ANGEBOTSTAMM where ANGEBOTNR = %1")
                       .arg(angebot)),
              QStringLiteral("AB-12|PR-9|D 12345 Musterstadt|243"));
    EXPECT_EQ(text(QStringLiteral("select list(POS || ':' || ARTIKELNR || ':' || ANFRAGENR || '/' || ANFRAGEPOS, ' ') "
                                  "from (select * from ANGEBOTPOS where ANGEBOTNR = %1 order by NUMMER)")
                       .arg(angebot)),
              QStringLiteral("1:VK-1:%1/2 2:WELLE:%1/1").arg(nr));
}

TEST_F(Kundenanfrage, DeletingTakesPositionsAndExactlyItsOwnTasks)
{
    const int nr = m_dm->_Insert_Kundenanfrage_Kopf();
    m_dm->_Neue_Position(nr, QDate::currentDate());
    const QString eigene = QString::number(nr);
    int n = 0;
    for (const QString& betreff : {eigene, eigene + QLatin1Char('7'), QStringLiteral("7") + eigene})
        exec(QStringLiteral("insert into AUFGABEN (NUMMER, BETREFF_KZ, BETREFF_TEXT) values (%1, 11, '%2')")
                 .arg(++n)
                 .arg(betreff));
    exec(QStringLiteral("insert into AUFGABEN (NUMMER, BETREFF_KZ, BETREFF_TEXT) values (9, 2, '%1')").arg(eigene));
    ASSERT_TRUE(m_dm->_Anfrage_Loeschen(nr));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from KUNDANFRAGEPOS")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from KUNDANFRAGEKOPF")).toInt(), 0);
    EXPECT_EQ(text(QStringLiteral("select list(NUMMER) from (select NUMMER from AUFGABEN order by NUMMER)")),
              QStringLiteral("2,3,9"));
}

} // namespace
