// The quotation service's module against the real database: numbering,
// position inserts, ordered marks, the position check and articles into the
// master.
#include <gtest/gtest.h>

#include "core/forms/ergebnisanzeige.h"
#include "platform/vcl/messages.h"
#include "quotations/angebot/tests/angebottest.h"

namespace {

using mv::testing::AngebotTest;

TEST_F(AngebotTest, NumbersPassRowsWrittenWithANumberOfTheirOwn)
{
    kopf(1);
    kopf(2);
    EXPECT_EQ(m_angebot->_AngebotStamm_NextNummer(), 3);
    exec(QStringLiteral("insert into ANGEBOTPOS (NUMMER, ANGEBOTNR, POS) values (1, 1, 1)"));
    // a row inserted without a number gets the next free one, handed back by RETURNING
    TAngebotPosDaten d;
    d.AngebotNr = 1;
    d.Pos = 2;
    d.ArtikelNr = QStringLiteral("X");
    d.PreisArt = QStringLiteral("A");
    d.Skontofaehig = false;
    const int nr = m_angebot->_Insert_Angebotsposition(d);
    EXPECT_EQ(nr, 2);
    EXPECT_EQ(text(QStringLiteral("select AUFTRAGERHALTEN || SKONTOFAEHIG || ABSAGENR || coalesce(ANFRAGENR, -9) from "
                                  "ANGEBOTPOS where NUMMER = 2")),
              QStringLiteral("NN0-9"));
    // the procedures of the enquiry tables count on their own
    EXPECT_EQ(scalar(QStringLiteral("execute block returns (n integer) as begin execute procedure "
                            "KUNDANFRAGEPOS__NEXTNUMMER returning_values n; suspend; end")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("execute block returns (n integer) as begin execute procedure "
                            "KUNDANFRAGEKOPF_NEXTNUMMER returning_values n; suspend; end")).toInt(), 1);
}

TEST_F(AngebotTest, NewHeadWritesNullForAnEmptyCustomerAndTheStandardTexts)
{
    exec(QStringLiteral("insert into VORSPANN (NUMMER, VORSPANNTEXT, STANDARD_ANGEBOT) values (1, 'Sehr geehrte', 'J')"));
    int nr = 0;
    ASSERT_TRUE(m_angebot->_AngebotKopf_Neu(QString(), QStringLiteral("K-7"), nr, QString()));
    EXPECT_GT(nr, 0);
    EXPECT_EQ(text(QStringLiteral("select coalesce(KUNDENNR, '<null>') || '|' || KUNDANFRAGENR || '|' || "
                                  "coalesce(PROJEKTNR, '<null>') || '|' || USERNAME || '|' || NACHGEFRAGT || '|' || "
                                  "ADRESSE_VERSION || '|' || VORSPANN from ANGEBOTSTAMM where ANGEBOTNR = %1")
                       .arg(nr)),
              QStringLiteral("<null>|K-7|<null>|TESTER|N|1|Sehr geehrte"));
}

TEST_F(AngebotTest, PositionCheckRefusesTwoArticlesUnderOnePositionNumber)
{
    kopf(1);
    zeile(1, 1, QStringLiteral("A"), QStringLiteral("X"));
    zeile(1, 2, QStringLiteral("A"), QStringLiteral("X"));
    zeile(1, 2, QStringLiteral("A"), QStringLiteral("X"), 50);
    zeile(1, 2, QStringLiteral("P"), QStringLiteral("Z"));
    EXPECT_TRUE(m_angebot->_Check_AngebotsposZuArtikelnummer(1));
    zeile(1, 2, QStringLiteral("A"), QStringLiteral("Y"));
    EXPECT_FALSE(m_angebot->_Check_AngebotsposZuArtikelnummer(1));
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(AngebotTest, PositionCheckAnswersFalseOnADatabaseError)
{
    kopf(1);
    zeile(1, 1, QStringLiteral("A"), QStringLiteral("X"));
    dropTableWithDependents(QStringLiteral("ANGEBOTPOS"));
    EXPECT_FALSE(m_angebot->_Check_AngebotsposZuArtikelnummer(1));
    ASSERT_EQ(berichte().size(), 1);
    EXPECT_EQ(berichte().first().routine, QStringLiteral("T_dataAngebot._Check_AngebotsposZuArtikelnummer"));
}

TEST_F(AngebotTest, OrderedMarkOfAPositionNumberAsksWhenSeveralRowsShareIt)
{
    kopf(1);
    const int einzeln = zeile(1, 1, QStringLiteral("A"), QStringLiteral("X"));
    for (int i = 0; i < 3; ++i)
        zeile(1, 2, QStringLiteral("A"), QStringLiteral("X"), 1 + i);
    auto markiert = [&](int pos) {
        return anzahl(QStringLiteral("select count(*) from ANGEBOTPOS where POS = %1 and AUFTRAGERHALTEN = 'J'").arg(pos));
    };
    // one row: marked without a question (1 / 0)
    m_angebot->_AngebotPos_AuftragErhalten(1, 1, 1);
    EXPECT_EQ(markiert(1), 1);
    EXPECT_EQ(m_boxen->count(), 0);
    m_angebot->_AngebotPos_AuftragErhalten(1, 1, 0);
    EXPECT_EQ(markiert(1), 0);
    // three rows without a window: the question is answered "no", no box
    m_angebot->_AngebotPos_AuftragErhalten(1, 2, 1);
    EXPECT_EQ(markiert(2), 0);
    EXPECT_EQ(m_boxen->count(), 0);
    // asked in the program's boxes: No marks none, Yes marks all, one question each
    {
        TAntwortenImFenster antworten(m_angebot.get());
        m_boxen->answer(mv::vcl::mrNo);
        m_angebot->_AngebotPos_AuftragErhalten(1, 2, 1);
        EXPECT_EQ(markiert(2), 0);
        m_boxen->answer(mv::vcl::mrYes);
        m_angebot->_AngebotPos_AuftragErhalten(1, 2, 1);
        EXPECT_EQ(markiert(2), 3);
    }
    EXPECT_EQ(m_boxen->count(), 2);
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Es gibt mehrere Angebotspositionen mit der angegebenen "
                                                   "Positionsnummer.\r\nMöchten Sie alle diese Positionen "
                                                   "entsprechend markieren?"));
    // the program's service made by name asks as the program does
    T_dataAngebot::_Ansprache_Setzen(_Ansprache_Im_Programm(QStringLiteral("T_dataAngebot")));
    T_dataAngebot programm;
    T_dataAngebot::_Ansprache_Setzen({});
    m_boxen->answer(mv::vcl::mrNo);
    programm._AngebotPos_AuftragErhalten(1, 2, 0);
    EXPECT_EQ(markiert(2), 3);
    EXPECT_EQ(m_boxen->count(), 3);
    // no row: nothing; a record number of 0 is passed over
    m_angebot->_AngebotPos_AuftragErhalten(1, 9, 1);
    m_angebot->_AngebotPos_AuftragErhalten_Satz(0, true);
    m_angebot->_AngebotPos_AuftragErhalten_Satz(einzeln, true);
    EXPECT_EQ(markiert(1), 1);
    EXPECT_EQ(m_boxen->count(), 3);
}

TEST_F(AngebotTest, ArticleIntoTheMasterPlainOrFromThePreCalculation)
{
    EXPECT_FALSE(m_angebot->_Artikel_Anlegen(QStringLiteral("  "), QStringLiteral("leer")));
    ASSERT_TRUE(m_angebot->_Artikel_Anlegen(QStringLiteral("NEU-1"), QStringLiteral("Neuer Artikel")));
    EXPECT_EQ(text(QStringLiteral("select ARTIKELBEZ from ARTIKEL where ARTIKELNR = 'NEU-1'")),
              QStringLiteral("Neuer Artikel"));
    // a pre-calculation article with a part; a part marked "S" is a master
    // article reference and is not taken over
    exec(QStringLiteral("insert into VKARTIKEL (NUMMER, ARTIKELNR, ARTIKELBEZ, TYP) values (1, 'VK-9', 'Gehäuse', 'B')"));
    exec(QStringLiteral("insert into VKARTIKEL (NUMMER, ARTIKELNR, ARTIKELBEZ, TYP) values (2, 'VK-10', 'Deckel', 'E')"));
    exec(QStringLiteral("insert into VKSTUECK (NUMMER, ARTIKELNR, POS, UTEILKZ, UTEILNR, UTEILMENGE) values "
                        "(1, 'VK-9', 1, 'A', 'VK-10', 2)"));
    artikel(QStringLiteral("SCHRAUBE"));
    exec(QStringLiteral("insert into VKSTUECK (NUMMER, ARTIKELNR, POS, UTEILKZ, UTEILNR, UTEILMENGE) values "
                        "(2, 'VK-9', 2, 'S', 'SCHRAUBE', 4)"));
    ASSERT_TRUE(m_angebot->_Artikel_Anlegen(QStringLiteral("VK-9"), QStringLiteral("egal")));
    EXPECT_EQ(text(QStringLiteral("select list(ARTIKELNR || '=' || ARTIKELBEZ, ',') from (select * from ARTIKEL where "
                                  "ARTIKELNR starting with 'VK-' order by ARTIKELNR)")),
              QStringLiteral("VK-10=Deckel,VK-9=Gehäuse"));
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

} // namespace
