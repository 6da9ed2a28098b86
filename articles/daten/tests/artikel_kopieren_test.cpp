/*
 * Tests copying, creating and deleting articles through T_dataArtikel against a real database,
 * where SQL run by the fixture prepares the rows and reads back the outcome. Each test starts from
 * the same two articles, ALT and its part TEIL. Besides the stored rows, the tests check how a
 * failure is answered: through the returned result, with the list of reports staying empty. The
 * last test listens to the change notices instead of the tables.
 */
#include <gtest/gtest.h>

#include "articles/daten/dataartikel.h"
#include "core/data/aenderungen.h"
#include "core/data/testing/stammdatentest.h"
#include "core/data/testing/werterledigt.h"

namespace {

// an assembly with a work plan, a bill of materials and two sales prices
class ArtikelKopieren : public mv::testing::StammdatenTest {
protected:
    // The base class goes first, because the service and the inserts below need the database it
    // prepares.
    void SetUp() override
    {
        StammdatenTest::SetUp();
        m_art = std::make_unique<T_dataArtikel>();
        exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, TYP, GRUPPENNR, ARTIKELBEZ, GEWICHT, KUNDENNR) "
                            "values ('ALT', 1, 'B', 4, 'Gestell', 12.5, '7')"));
        exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, TYP) values ('TEIL', 2, 'E')"));
        exec(QStringLiteral("insert into STUECK_A (NUMMER, ARTIKELNR, POS, UTEILNR, UTEILMENGE) values (gen_id(G_AUTO_INC_STUECK_A, 1), 'ALT', "
                            "10, 'TEIL', 4)"));
        exec(QStringLiteral("insert into ARBEIT_A (NUMMER, ARTIKELNR, AGPOS, KOSTST, EZEIT) values (gen_id(GEN_ARBEIT_A, 1), 'ALT', 10, 15, 3)"));
        // Two prices that differ on purpose: this one is marked as settled with 'J', the next one
        // leaves the mark out. A copy that took over the mark would show up as a 'J' in the list
        // of the new article.
        exec(QStringLiteral("insert into PREISE (NUMMER, TYP, ARTIKELNR, WERT, BERECHTYP, BERECHERLEDIGT) values "
                            "(gen_id(GEN_PREISE, 1), 'P', 'ALT', 100, 'E', 'J')"));
        exec(QStringLiteral("insert into PREISE (NUMMER, TYP, ARTIKELNR, WERT) values (gen_id(GEN_PREISE, 1), 'P', 'ALT', 90)"));
    }
    void TearDown() override
    {
        // The service is released before the base class clears away the surroundings it works in.
        m_art.reset();
        StammdatenTest::TearDown();
    }
    std::unique_ptr<T_dataArtikel> m_art;
};

TEST_F(ArtikelKopieren, CopiesTheRowAndWhatIsAskedFor)
{
    // The new number is given in lower case and looked up as 'NEU' below, so the copy has to store
    // it in upper case. The first flag concerns the group: false here leads to GRUPPENNR 0, true
    // in the second copy keeps the 4.
    EXPECT_TRUE(m_art->_Artikel_Kopieren(QStringLiteral("ALT"), QStringLiteral("neu"), QStringLiteral("E"), false, true,
                                         true, true, QString())
                    .ok());
    // Joining with || gives NULL as soon as one column is NULL, so this one comparison also proves
    // that all six are filled. Type and group differ from ALT, while description, weight and
    // customer are taken over; the empty description argument means that the old one is kept.
    EXPECT_EQ(scalar(QStringLiteral("select TYP || '|' || GRUPPENNR || '|' || ARTIKELBEZ || '|' || GEWICHT || '|' || "
                                    "KOPIE_VON_ARTIKELNR || '|' || KUNDENNR from ARTIKEL where ARTIKELNR = 'NEU'"))
                  .toString(),
              QStringLiteral("E|0|Gestell|12.50000000000000|ALT|7"));
    // The number of the copy is only required to be positive, as its exact value depends on the
    // counter.
    EXPECT_GT(scalar(QStringLiteral("select NUMMER from ARTIKEL where ARTIKELNR = 'NEU'")).toInt(), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from STUECK_A where ARTIKELNR = 'NEU' and UTEILNR = 'TEIL'")), 1);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ARBEIT_A where ARTIKELNR = 'NEU'")), 1);
    // the copied one-time price is open again: the new article was not charged
    EXPECT_EQ(scalar(QStringLiteral("select list(BERECHERLEDIGT) from PREISE where ARTIKELNR = 'NEU'")).toString(),
              QStringLiteral("N,N"));
    // group kept, nothing more, a description of its own
    EXPECT_TRUE(m_art->_Artikel_Kopieren(QStringLiteral("ALT"), QStringLiteral("NEU2"), QStringLiteral("B"), true, false,
                                         false, false, QStringLiteral("Gestell 2"))
                    .ok());
    EXPECT_EQ(scalar(QStringLiteral("select GRUPPENNR || '|' || ARTIKELBEZ from ARTIKEL where ARTIKELNR = 'NEU2'")).toString(),
              QStringLiteral("4|Gestell 2"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from STUECK_A where ARTIKELNR = 'NEU2'")), 0);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// The copy is all or nothing: a failure in the price step must also take back the article, its
// positions and its work plan.
TEST_F(ArtikelKopieren, AFailingPriceCopyLeavesNothingOfTheCopy)
{
    exec(QStringLiteral("create exception E_TEST 'Preiskopie abgelehnt'"));
    // The trigger refuses prices of 'NEU' only, so the failure comes from inside the copy while
    // the source article stays usable.
    exec(QStringLiteral("create trigger PREISE_TEST for PREISE before insert as begin if (new.ARTIKELNR = 'NEU') then "
                        "exception E_TEST; end"));
    const TErgebnis<> r = m_art->_Artikel_Kopieren(QStringLiteral("ALT"), QStringLiteral("NEU"), QStringLiteral("B"),
                                                   true, true, true, true, QString());
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ARTIKEL where ARTIKELNR = 'NEU'")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from STUECK_A where ARTIKELNR = 'NEU'")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ARBEIT_A where ARTIKELNR = 'NEU'")), 0);
    // answered with the step's message, no box
    EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
    // The message names the failed step and both articles; the text of the database exception is
    // looked for separately in the detail. Only the start is compared, as more may follow the line
    // break.
    EXPECT_TRUE(r.Meldung().startsWith(
        QStringLiteral("Fehler beim Kopieren der VK-Preise von Artikel \"ALT\" nach Artikel \"NEU\".\r\n")))
        << r.Meldung().toStdString();
    EXPECT_TRUE(r.Detail().contains(QStringLiteral("Preiskopie abgelehnt"))) << r.Detail().toStdString();
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// Two reasons to refuse a copy, a source that does not exist and a target number that is already
// in use. Both carry the same general message, and the reason for the missing source is in the
// detail.
TEST_F(ArtikelKopieren, AMissingOrTakenNumberCopiesNothing)
{
    const TErgebnis<> fehlt = m_art->_Artikel_Kopieren(QStringLiteral("NIX"), QStringLiteral("NEU"), QStringLiteral("B"),
                                                       true, false, false, false, QString());
    const TErgebnis<> vergeben = m_art->_Artikel_Kopieren(QStringLiteral("ALT"), QStringLiteral("TEIL"),
                                                          QStringLiteral("B"), true, false, true, false, QString());
    for (const TErgebnis<>* r : {&fehlt, &vergeben}) {
        EXPECT_EQ(r->art(), TErgebnisBasis::Fehler);
        EXPECT_EQ(r->Meldung(), QStringLiteral("Fehler beim Kopieren des Artikels."));
    }
    EXPECT_TRUE(fehlt.Detail().contains(QStringLiteral("Der Artikel \"NIX\" existiert nicht."))) << fehlt.Detail().toStdString();
    // The counts are those from SetUp, two articles and one position. The second call asked for
    // more than the bare row, so the unchanged position count shows that TEIL received nothing
    // from ALT.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ARTIKEL")), 2);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from STUECK_A")), 1);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// Descriptions, positions and the article row are removed by three separate calls. Two of them get
// the number in lower case and must still find the rows of 'ALT'.
TEST_F(ArtikelKopieren, DeletingAnArticleAndItsDescriptions)
{
    exec(QStringLiteral("insert into ARTIKEL_BEZEICHNUNG (NUMMER, ARTIKELNR, SPRACHE) values (1, 'ALT', '2')"));
    EXPECT_TRUE(m_art->_Artikel_BezeichnungBeschreibung_Loeschen(QStringLiteral("ALT")).ok());
    EXPECT_TRUE(m_art->_LoescheStueckListeZuArtikel(QStringLiteral("alt")).ok());
    EXPECT_TRUE(m_art->_LoescheArtikel(QStringLiteral("alt")).ok());
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ARTIKEL where ARTIKELNR = 'ALT'")), 0);
    // The whole table may be counted, because the fixture created just one position and it
    // belonged to ALT.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from STUECK_A")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ARTIKEL_BEZEICHNUNG")), 0);
    // TEIL was only a part of ALT and has to outlive it, so its order text can still be written
    // and read back.
    EXPECT_TRUE(m_art->_Artikel_Update_Bestelltext(QStringLiteral("TEIL"), QStringLiteral("bitte entgraten")).ok());
    EXPECT_EQ(scalar(QStringLiteral("select BESTELLTEXT from ARTIKEL where ARTIKELNR = 'TEIL'")).toString(),
              QStringLiteral("bitte entgraten"));
}

// a new, copied or deleted article is told to the article windows after its
// commit; a copy that fails tells nobody
TEST_F(ArtikelKopieren, TheArticleWindowsHearOfNewCopiedAndDeletedArticles)
{
    QObject fenster;
    QStringList notizen;
    // Each notice is noted as number and kind, such as "NEU|0", so that one list shows who was
    // told, what about and in which order.
    aenderung::abonnieren<aenderung::Artikel>(&fenster, [&](const aenderung::Artikel& a, const TAenderung& n) {
        notizen << a.ArtikelNr + QLatin1Char('|') + QString::number(n.Aenderungsart);
    });
    QString neu;
    ASSERT_TRUE(mv::testing::erledigt(m_art->_Artikel_Neu(QStringLiteral("ab-1"), QString(), neu)));
    // The final number comes back through the third argument, already in upper case.
    ASSERT_EQ(neu, QStringLiteral("AB-1"));
    ASSERT_TRUE(m_art->_Artikel_Kopieren(QStringLiteral("ALT"), QStringLiteral("neu"), QStringLiteral("B"), true, false,
                                         false, false, QString())
                    .ok());
    // This copy has to fail, and its target NEU2 must then be absent from the list at the end.
    ASSERT_FALSE(m_art->_Artikel_Kopieren(QStringLiteral("NIX"), QStringLiteral("NEU2"), QStringLiteral("B"), true, false,
                                          false, false, QString())
                     .ok());
    ASSERT_TRUE(m_art->_LoescheArtikel(QStringLiteral("teil")).ok());
    // Three notices for four calls, in the order of the calls: kind 0 for the new and the copied
    // article, 2 for the deleted one. The deletion was asked for as "teil" but is announced as
    // 'TEIL', so listeners can compare with the stored number.
    EXPECT_EQ(notizen, (QStringList{QStringLiteral("AB-1|0"), QStringLiteral("NEU|0"), QStringLiteral("TEIL|2")}));
}

} // namespace
