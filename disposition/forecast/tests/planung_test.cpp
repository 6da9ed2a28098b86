// Planning records, their coverage and the forecast grid against a real database.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QTableWidget>

#include "core/launcher/formularregister.h"
#include "core/schnittstellen/forecast.h"
#include "core/schnittstellen/schnittstellen.h"
#include "disposition/daten/tests/dispotest.h"
#include "disposition/forecast/artikelplanung.h"
#include "disposition/forecast/fartikelplanung.h"
#include "disposition/forecast/fforecast.h"
#include "disposition/prognose/forecast.h"
#include "core/data/datenzugriff.h"
#include "platform/db/transaction.h"
#include "platform/vcl/scriptedmessages.h"
#include "schema/tool/schemabuilder.h"

// disposition's interfaces: the planning page other areas embed, linked in
void Schnittstellen_Disposition_Registrieren(TFormularRegister& r);

namespace mv::testing {

class Planung : public DispoTest {
protected:
    void SetUp() override
    {
        DispoTest::SetUp();
        m_t = datenzugriff::neueTransaktion(nullptr, QStringLiteral("t"));
        artikel(QStringLiteral("P1"), QStringLiteral("E"));
        artikel(QStringLiteral("P2"), QStringLiteral("E"));
        exec(QStringLiteral("update ARTIKEL set LOSGROESSE = 25 where ARTIKELNR = 'P1'"));
    }
    void TearDown() override
    {
        delete m_t;
        DispoTest::TearDown();
    }
    int satz(const QString& nr, double plan, double geliefert, const QDate& termin, const QString& erl = QStringLiteral("N"))
    {
        TPlanungssatz s = artikelplanung::neu(m_t, nr);
        s.Planbedarf = plan;
        s.Geliefert = geliefert;
        s.Termin = termin;
        s.Erledigt = erl;
        artikelplanung::speichern(m_t, s);
        return s.Nummer;
    }
    mv::db::Transaction* m_t = nullptr;
};

TEST_F(Planung, RemainingDemandAndCoverageComeFromTheDatabase)
{
    bestand(QStringLiteral("P1"), 6);
    // a running stock order of 5 due in April
    position(700, 1, QStringLiteral("P1"), 5, QStringLiteral("Lagerauftrag"), QDate(2027, 4, 10));
    const int maerz = satz(QStringLiteral("P1"), 10, 2, QDate(2027, 3, 1));   // rest 8: 6 from stock
    const int april = satz(QStringLiteral("P1"), 4, 0, QDate(2027, 4, 20));   // rest 4: 3 from the order
    const int mai = satz(QStringLiteral("P1"), 3, 5, QDate(2027, 5, 1));      // delivered more: rest 0
    satz(QStringLiteral("P1"), 9, 0, QDate(2027, 2, 1), QStringLiteral("J")); // done: takes nothing
    const QList<TPlanungssatz> l = artikelplanung::laden(m_t, QStringLiteral("P1"));
    ASSERT_EQ(l.size(), 4);
    auto von = [&](int nr) {
        for (const TPlanungssatz& s : l)
            if (s.Nummer == nr)
                return s;
        return TPlanungssatz();
    };
    EXPECT_DOUBLE_EQ(von(maerz).Restbedarf, 8);
    EXPECT_DOUBLE_EQ(von(maerz).DeckungLager, 6);
    EXPECT_DOUBLE_EQ(von(maerz).DeckungAuftraege, 0);  // the order is due after March
    EXPECT_DOUBLE_EQ(von(maerz).Ungedeckt, 2);
    EXPECT_DOUBLE_EQ(von(april).DeckungLager, 0);
    EXPECT_DOUBLE_EQ(von(april).DeckungAuftraege, 3);
    EXPECT_DOUBLE_EQ(von(april).Ungedeckt, 1);
    EXPECT_DOUBLE_EQ(von(mai).Restbedarf, 0);
    // colours of the "Gesamt" cell
    EXPECT_EQ(artikelplanung::planungsfarbe(von(maerz)), QColor(255, 255, 187));
    EXPECT_EQ(artikelplanung::planungsfarbe(von(mai)), QColor(255, 196, 196));  // no cover, even with nothing left
    TPlanungssatz voll = von(maerz);
    voll.DeckungGesamt = voll.Restbedarf;
    EXPECT_EQ(artikelplanung::planungsfarbe(voll), QColor(204, 255, 204));
    voll.DeckungGesamt = voll.Restbedarf + 1;
    EXPECT_FALSE(artikelplanung::planungsfarbe(voll).isValid());
    voll.Erledigt = QStringLiteral("J");
    voll.DeckungGesamt = 0;
    EXPECT_FALSE(artikelplanung::planungsfarbe(voll).isValid());

    // the running stock orders up to the last planning date
    const QList<TLagerauftragZeile> auftraege = artikelplanung::lagerauftraege(m_t, QStringLiteral("P1"));
    ASSERT_EQ(auftraege.size(), 1);
    EXPECT_DOUBLE_EQ(auftraege.first().OffeneMenge, 5);
    EXPECT_TRUE(artikelplanung::lagerauftraege(m_t, QStringLiteral("P2")).isEmpty());
    // deleting all records of one article leaves the others
    satz(QStringLiteral("P2"), 1, 0, QDate(2027, 3, 1));
    EXPECT_EQ(artikelplanung::alleLoeschen(m_t, QStringLiteral("P1")), 4);
    EXPECT_EQ(artikelplanung::laden(m_t, QStringLiteral("P2")).size(), 1);
}

TEST(ForeCastFarbe, CoverageAgainstRemainingDemand)
{
    EXPECT_EQ(artikelplanung::deckungsfarbe(0, 0), QColor(255, 196, 196));
    EXPECT_EQ(artikelplanung::deckungsfarbe(5, 2), QColor(255, 255, 187));
    EXPECT_EQ(artikelplanung::deckungsfarbe(5, 5), QColor(204, 255, 204));
    EXPECT_EQ(artikelplanung::deckungsfarbe(5, 7), QColor(204, 255, 204));
}

TEST_F(Planung, TheGridLaysOutMonthsArticlesAndSavesEdits)
{
    // three March records and one April record of P1, one record of P2 outside the months
    for (int tag : {2, 9, 16})
        satz(QStringLiteral("P1"), 10, 0, QDate(2027, 3, tag));
    const int april = satz(QStringLiteral("P1"), 4, 1, QDate(2027, 4, 5));
    satz(QStringLiteral("P2"), 7, 0, QDate(2028, 1, 1));

    TFormForeCast f;
    f.AdvDTP_Start->setDate(QDate(2027, 3, 15));
    f.Edit_ArtikelNr->clear();
    f._Aktualisieren();
    EXPECT_EQ(f.AdvSG_Daten->columnCount(), 18);
    // P1 takes three rows, P2 one row even without a shown record
    EXPECT_EQ(f.AdvSG_Daten->rowCount(), 2 + 3 + 1);
    EXPECT_EQ(f.AdvSG_Daten->item(0, 2)->text(), QStringLiteral("3/2027"));
    EXPECT_EQ(f.AdvSG_Daten->item(1, 5)->text(), QStringLiteral("Restbedarf"));
    EXPECT_EQ(f.AdvSG_Daten->item(2, 0)->text(), QStringLiteral("P1"));
    EXPECT_EQ(f.AdvSG_Daten->item(2, 1)->text(), QStringLiteral("25"));
    EXPECT_EQ(f.AdvSG_Daten->item(2, 2)->text(), QStringLiteral("2."));
    EXPECT_EQ(f.AdvSG_Daten->item(4, 2)->text(), QStringLiteral("16."));
    EXPECT_EQ(f.AdvSG_Daten->item(2, 6)->text(), QStringLiteral("5."));  // April on the first row
    EXPECT_EQ(f.AdvSG_Daten->item(2, 9)->text(), QStringLiteral("3"));   // its remaining demand
    EXPECT_EQ(f.AdvSG_Daten->item(2, 9)->background().color(), QColor(255, 196, 196));
    EXPECT_EQ(f.AdvSG_Daten->item(5, 0)->text(), QStringLiteral("P2"));

    // a planned demand typed in is stored; the database derives the rest
    f.AdvSG_Daten->item(2, 7)->setText(QStringLiteral("6"));
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select RESTBEDARF from ARTIKELPLANUNG where NUMMER = %1").arg(april))
                         .toDouble(),
                     5);
    EXPECT_EQ(f.AdvSG_Daten->item(2, 9)->text(), QStringLiteral("5"));
    // the lot size too, and a text that is no number is refused
    f.AdvSG_Daten->item(2, 1)->setText(QStringLiteral("40"));
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select LOSGROESSE from ARTIKEL where ARTIKELNR = 'P1'")).toDouble(), 40);
    mv::vcl::ScriptedMessages antworten;
    f.AdvSG_Daten->item(3, 3)->setText(QStringLiteral("viel"));
    EXPECT_EQ(antworten.count(), 1);

    // a filter shows one article; deleting removes every article's records
    f.Edit_ArtikelNr->setText(QStringLiteral("P2"));
    f._Aktualisieren();
    EXPECT_EQ(f.AdvSG_Daten->rowCount(), 3);
    antworten.answer(mv::vcl::mrYes);
    f.btn_loeschen1Click();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ARTIKELPLANUNG")), 0);
}

TEST_F(Planung, TheTabEditsTheRecordsOfItsArticle)
{
    TFArtikel_Planung tab;
    mv::vcl::ScriptedMessages antworten;
    tab.btn_Artikelplanung_NeuClick();
    EXPECT_EQ(antworten.texts().value(0),
              QStringLiteral("Es kann kein neuer Planungssatz angelegt werden:\r\nDie Artikelnummer fehlt."));
    tab._Artikel_Laden(QStringLiteral("P1"));
    tab.btn_Artikelplanung_NeuClick();
    ASSERT_EQ(tab.Saetze().size(), 1);
    EXPECT_EQ(tab.Saetze().first().Termin, QDate::currentDate());
    tab.grdArtikelPlanung->item(0, 1)->setText(QStringLiteral("12,5"));
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select PLANBEDARF from ARTIKELPLANUNG")).toDouble(), 12.5);
    EXPECT_DOUBLE_EQ(tab.Saetze().first().Restbedarf, 12.5);
    EXPECT_FALSE(tab.Host_Ist_ForeCast());
    antworten.answer(mv::vcl::mrYes);
    tab.grdArtikelPlanung->setCurrentCell(0, 1);
    tab.btn_LoeschenClick();
    EXPECT_TRUE(tab.Saetze().isEmpty());
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ARTIKELPLANUNG")), 0);
}

// The planning page an article's production tab embeds shows the article it
// is handed through disposition's interface.
TEST_F(Planung, TheEmbeddedPageShowsTheArticleHandedThroughTheInterface)
{
    Schnittstellen_Disposition_Registrieren(Formularregister());
    satz(QStringLiteral("P1"), 10, 0, QDate(2027, 3, 1));
    TFArtikel_Planung tab;
    Schnittstelle<IForecast>().Artikelplanung_Laden(&tab, QStringLiteral(" P1 "));
    EXPECT_EQ(tab.ArtikelNr(), QStringLiteral("P1"));
    ASSERT_EQ(tab.Saetze().size(), 1);
    EXPECT_DOUBLE_EQ(tab.Saetze().first().Planbedarf, 10);
    Schnittstellen().entfernen(QLatin1String(IForecast::Name));
}

TEST_F(Planung, TheDemoFirmPlansTwoArticles)
{
    exec(QStringLiteral("delete from ARTIKEL where ARTIKELNR in ('P1', 'P2')"));
    if (m_tr->active())
        m_tr->commit();
    ASSERT_TRUE(mv::schema::addDemoData(m_path, QStringLiteral(MV_SCHEMA_QUELLE)));
    EXPECT_EQ(anzahl(QStringLiteral("select count(distinct ARTIKELNR) from ARTIKELPLANUNG")), 2);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from FORECAST_STAMM where TEILENR = 'WINKEL-40'")), 1);
    TFormForeCast f;
    f.show();
    EXPECT_GE(f.AdvSG_Daten->rowCount(), 4);
    EXPECT_EQ(f.Daten().size(), 5);
    // the planning tab below shows the first article and knows its host
    ASSERT_NE(f.Planung(), nullptr);
    EXPECT_TRUE(f.Planung()->Host_Ist_ForeCast());
    EXPECT_EQ(f.Planung()->ArtikelNr(), f.AdvSG_Daten->item(2, 0)->text());
    EXPECT_EQ(f.Planung()->Saetze().size(), f.Planung()->ArtikelNr() == QLatin1String("LASCHE-60") ? 2 : 3);
}

} // namespace mv::testing
