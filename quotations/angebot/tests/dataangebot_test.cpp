// The quotation service's module against the real database: numbering,
// position inserts, ordered marks, the position check and articles into the
// master.
#include <gtest/gtest.h>

#include <functional>

#include "core/data/aenderungen.h"
#include "core/data/aenderungsdienst.h"
#include "core/data/testing/werterledigt.h"
#include "core/forms/ergebnisanzeige.h"
#include "platform/vcl/messages.h"
#include "quotations/vorkalk/tests/fehlerfaelle.h"
#include "quotations/angebot/tests/angebottest.h"

namespace {

using mv::testing::AngebotTest;

TEST_F(AngebotTest, NumbersPassRowsWrittenWithANumberOfTheirOwn)
{
    kopf(1);
    kopf(2);
    EXPECT_EQ(m_angebot->_AngebotStamm_NextNummer().wertOder(-1), 3);
    exec(QStringLiteral("insert into ANGEBOTPOS (NUMMER, ANGEBOTNR, POS) values (1, 1, 1)"));
    // a row inserted without a number gets the next free one, handed back by RETURNING
    TAngebotPosDaten d;
    d.AngebotNr = 1;
    d.Pos = 2;
    d.ArtikelNr = QStringLiteral("X");
    d.PreisArt = QStringLiteral("A");
    d.Skontofaehig = false;
    const int nr = m_angebot->_Insert_Angebotsposition(d).wertOder(-1);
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
    const int nr = m_angebot->_AngebotKopf_Neu(QString(), QStringLiteral("K-7"), QString()).wertOder(-1);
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
    EXPECT_TRUE(m_angebot->_Check_AngebotsposZuArtikelnummer(1).wertOder(false));
    zeile(1, 2, QStringLiteral("A"), QStringLiteral("Y"));
    EXPECT_FALSE(m_angebot->_Check_AngebotsposZuArtikelnummer(1).wertOder(true));
    EXPECT_TRUE(berichte().isEmpty());
}

// A failing database is answered with the text the windows show (and the
// position check is no "checked"); the service itself shows nothing, also
// not for what another area asks of it: that answer goes to the caller.
TEST_F(AngebotTest, RowRoutinesAnswerADatabaseErrorWithTheirText)
{
    kopf(1);
    const int nummer = zeile(1, 1, QStringLiteral("A"), QStringLiteral("X"));
    dropTableWithDependents(QStringLiteral("ANGEBOTPOS"));
    mv::testing::fehlerfaelleErwarten({
        {"pruefen", [this] { return TErgebnis<>(m_angebot->_Check_AngebotsposZuArtikelnummer(1)); },
         "Problem beim Prüfen der Angebotspositionen."},
        {"artikel", [&] { return m_angebot->_AngebotPos_Update_ArtikelNr(nummer, QStringLiteral("Y")); },
         "Problem beim Ersetzen der Artikelnummer in der Angebotsposition."},
        {"erhalten", [&] { return m_angebot->_AngebotPos_AuftragErhalten_Satz(nummer, true); },
         "Problem beim Setzen des Status 'Auftrag erhalten'."},
        {"position", [this] { return m_angebot->_AngebotPos_AuftragErhalten(1, 1, 1); },
         "Problem beim Ermitteln der Satznummer für Angebotsposotion."},
    });
    dropTableWithDependents(QStringLiteral("ANGEBOTSTAMM"));
    const TErgebnis<int> kopf = m_angebot->_AngebotKopf_Neu(QStringLiteral("20001"), QString(), QString());
    EXPECT_EQ(kopf.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(kopf.Meldung(), QStringLiteral("Problem beim Anlegen des Angebotkopfsatzes."));
    EXPECT_TRUE(berichte().isEmpty());
    EXPECT_EQ(m_boxen->count(), 0) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
}

// Rows written by the service tell the quotation (and an order position
// linked to it its order) after their commit, so that open windows read them.
TEST_F(AngebotTest, RowWritesTellTheirQuotationAfterTheCommit)
{
    kopf(1);
    exec(QStringLiteral("insert into AUFSTAMM (AUFTRAGNR, KUNDENUM) values (5, 20001)"));
    exec(QStringLiteral("insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS) values (1, 5, 1)"));
    QObject empfaenger;
    QStringList gehoert;
    aenderung::abonnieren<aenderung::Angebot>(&empfaenger, [&](const aenderung::Angebot& a, const TAenderung&) {
        gehoert << QStringLiteral("Angebot %1").arg(a.AngebotNr);
    });
    aenderung::abonnieren<aenderung::Auftrag>(&empfaenger, [&](const aenderung::Auftrag& a, const TAenderung&) {
        gehoert << QStringLiteral("Auftrag %1").arg(a.AuftragNr);
    });
    TAngebotPosDaten d;
    d.AngebotNr = 1;
    d.Pos = 1;
    d.PreisArt = QStringLiteral("T");
    ASSERT_TRUE(m_angebot->_Insert_Angebotsposition(d));
    ASSERT_TRUE(m_angebot->_Absagegrund_Alle_Setzen(1, 2));
    ASSERT_TRUE(m_angebot->_AufPos_Zuordnen(5, 1, 1, 1));
    EXPECT_EQ(gehoert, (QStringList{QStringLiteral("Angebot 1"), QStringLiteral("Angebot 1"), QStringLiteral("Auftrag 5")}));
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
    EXPECT_TRUE(mv::testing::erledigt(m_angebot->_AngebotPos_AuftragErhalten(1, 1, 1)));
    EXPECT_EQ(markiert(1), 1);
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_TRUE(mv::testing::erledigt(m_angebot->_AngebotPos_AuftragErhalten(1, 1, 0)));
    EXPECT_EQ(markiert(1), 0);
    // three rows: the service answers the question and marks none, no box
    const QString frage = QStringLiteral("Es gibt mehrere Angebotspositionen mit der angegebenen "
                                         "Positionsnummer.\r\nMöchten Sie alle diese Positionen "
                                         "entsprechend markieren?");
    const TErgebnis<> gefragt = m_angebot->_AngebotPos_AuftragErhalten(1, 2, 1);
    EXPECT_EQ(gefragt.art(), TErgebnisBasis::Rueckfrage);
    EXPECT_EQ(gefragt.Meldung(), frage);
    EXPECT_EQ(markiert(2), 0);
    EXPECT_EQ(m_boxen->count(), 0);
    // asked in the window's boxes: No marks none, Yes marks all, one question each
    const auto mitFrage = [&](int erhalten) {
        return _Mit_Rueckfrage([&](bool ja) { return m_angebot->_AngebotPos_AuftragErhalten(1, 2, erhalten, ja); });
    };
    m_boxen->answer(mv::vcl::mrNo);
    EXPECT_EQ(mitFrage(1).art(), TErgebnisBasis::Abgebrochen);
    EXPECT_EQ(markiert(2), 0);
    m_boxen->answer(mv::vcl::mrYes);
    EXPECT_TRUE(mitFrage(1).ok());
    EXPECT_EQ(markiert(2), 3);
    EXPECT_EQ(m_boxen->count(), 2);
    EXPECT_EQ(m_boxen->last().text, frage);
    // "no" to opening them again leaves all three marked
    m_boxen->answer(mv::vcl::mrNo);
    EXPECT_EQ(mitFrage(0).art(), TErgebnisBasis::Abgebrochen);
    EXPECT_EQ(markiert(2), 3);
    EXPECT_EQ(m_boxen->count(), 3);
    // no row: nothing; a record number of 0 is passed over
    EXPECT_TRUE(mv::testing::erledigt(m_angebot->_AngebotPos_AuftragErhalten(1, 9, 1)));
    EXPECT_TRUE(mv::testing::erledigt(m_angebot->_AngebotPos_AuftragErhalten_Satz(0, true)));
    EXPECT_TRUE(mv::testing::erledigt(m_angebot->_AngebotPos_AuftragErhalten_Satz(einzeln, true)));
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

// A take-over that fails on the database answers the error to the caller
// (the order take-over stops on it) and shows nothing; no master article is
// made of a number that could not be checked.
TEST_F(AngebotTest, ArticleIntoTheMasterAnswersADatabaseError)
{
    dropTableWithDependents(QStringLiteral("VKARTIKEL"));
    const TErgebnis<> r = m_angebot->_Artikel_Anlegen(QStringLiteral("NEU-2"), QStringLiteral("Neuer Artikel"));
    EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(r.Meldung(), QStringLiteral("Problem beim Erzeugen des Stammartikels."));
    EXPECT_FALSE(r.Detail().isEmpty());
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ARTIKEL where ARTIKELNR = 'NEU-2'")), 0);
    EXPECT_TRUE(berichte().isEmpty());
    EXPECT_EQ(m_boxen->count(), 0) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
}

} // namespace
