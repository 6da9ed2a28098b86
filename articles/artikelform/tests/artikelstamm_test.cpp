// The rules of the article form without a window, against a real database:
// the delete with its refusals in one transaction, the number proposal, the
// reorder level and the available stock.
#include <gtest/gtest.h>

#include "articles/artikelform/artikelstamm.h"
#include "articles/daten/dataartikel.h"
#include "core/data/aenderungen.h"
#include "core/data/testing/stammdatentest.h"

namespace {

// Fixture that gives each test its own T_dataArtikel and TArtikelstamm on the database of the base
// fixture. The helpers write rows directly with SQL, so a test's starting state does not depend on
// the methods it checks. Both objects are made after the base is set up and released before it is
// torn down.
class Artikelstamm : public mv::testing::StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        m_art = std::make_unique<T_dataArtikel>();
        m_stamm = std::make_unique<TArtikelstamm>();
    }
    void TearDown() override
    {
        m_stamm.reset();
        m_art.reset();
        StammdatenTest::TearDown();
    }
    // the articles told deleted to the article windows
    void deleteMitschreiben()
    {
        // A test has to call this before the delete it watches. Without the subscription
        // m_geloescht stays empty, and a check that nobody was told would prove nothing. Changes
        // of other kinds are ignored.
        aenderung::abonnieren<aenderung::Artikel>(&m_fenster, [this](const aenderung::Artikel& a, const TAenderung& n) {
            if (n.Aenderungsart == TAenderung::Geloescht)
                m_geloescht << a.ArtikelNr;
        });
    }
    // The number is pasted into the statement as it stands, so it must not contain a quote. NUMMER
    // is chosen by the caller and differs between the articles of a test.
    void artikel(const char* nr, int nummer)
    {
        exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, TYP) values ('%1', %2, 'E')")
                 .arg(QLatin1String(nr))
                 .arg(nummer));
    }
    // the article with a description, a bill of materials and a work plan
    void mitAllem(const char* nr, int nummer)
    {
        // Writes one row into each of the four tables that reste() counts, so reste() answers 4
        // for an untouched article. The part 'TEIL' is only named here; a test that wants it as an
        // article inserts it itself.
        artikel(nr, nummer);
        exec(QStringLiteral("insert into ARTIKEL_BEZEICHNUNG (NUMMER, ARTIKELNR) values (%1, '%2')")
                 .arg(nummer)
                 .arg(QLatin1String(nr)));
        exec(QStringLiteral("insert into STUECK_A (NUMMER, ARTIKELNR, POS, UTEILNR, UTEILMENGE) values (%1, '%2', 10, "
                            "'TEIL', 1)")
                 .arg(nummer)
                 .arg(QLatin1String(nr)));
        exec(QStringLiteral("insert into ARBEIT_A (NUMMER, ARTIKELNR, AGPOS) values (%1, '%2', 10)")
                 .arg(nummer)
                 .arg(QLatin1String(nr)));
    }
    // Adds up the rows stored under the article's own number: 4 after mitAllem(), 0 after a
    // complete delete. Rows of other bills of materials that merely use the article as a part are
    // not counted, as they carry it in UTEILNR.
    int reste(const char* nr)
    {
        int n = 0;
        for (const char* t : {"ARTIKEL", "ARTIKEL_BEZEICHNUNG", "STUECK_A", "ARBEIT_A"})
            n += anzahl(QStringLiteral("select count(*) from %1 where ARTIKELNR = '%2'")
                            .arg(QLatin1String(t), QLatin1String(nr)));
        return n;
    }
    std::unique_ptr<T_dataArtikel> m_art;
    std::unique_ptr<TArtikelstamm> m_stamm;
    QObject m_fenster;
    QStringList m_geloescht;
};

TEST_F(Artikelstamm, DeleteTakesEverythingOfTheArticleInOneStep)
{
    artikel("TEIL", 1);
    mitAllem("AB-1", 2);
    mitAllem("AB-2", 3);
    deleteMitschreiben();
    // Handed over in small letters on purpose: the delete must still find AB-1, and the
    // announcement below carries the number in capitals.
    const TErgebnis<> r = m_art->_Artikel_Loeschen(QStringLiteral("ab-1"));
    ASSERT_TRUE(r.ok()) << r.Meldung().toStdString();
    EXPECT_EQ(reste("AB-1"), 0);
    // the open article lists hear of it after the commit
    EXPECT_EQ(m_geloescht, QStringList{QStringLiteral("AB-1")});
    // the other article keeps its rows
    EXPECT_EQ(reste("AB-2"), 4);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

TEST_F(Artikelstamm, DeleteIsRefusedWhileTheArticleIsUsed)
{
    struct Fall {
        const char* name;
        QStringList vorher;
        QString meldung;
    };
    // The rows in vorher are added after mitAllem(), which already gives AB-1 a bill of materials
    // of its own. The second message still says 1, so that own row does not count as a use.
    const Fall faelle[] = {
        {"two order positions",
         {QStringLiteral("insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, ARTIKELNR) values (1, 1, 1, 'AB-1')"),
          QStringLiteral("insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, ARTIKELNR) values (2, 1, 2, 'AB-1')")},
         QStringLiteral("Der Artikel \"AB-1\" kann nicht gelöscht werden. Es bestehen 2 Aufträge, die diesen Artikel "
                        "verwenden.")},
        {"a part of another bill of materials",
         {QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER) values ('BG-1', 9)"),
          QStringLiteral("insert into STUECK_A (NUMMER, ARTIKELNR, POS, UTEILNR, UTEILMENGE) values (90, 'BG-1', 10, "
                         "'AB-1', 2)")},
         QStringLiteral("Der Artikel \"AB-1\" kann nicht gelöscht werden. Er ist Teil von 1 Stückliste(n) anderer "
                        "Artikel.")},
    };
    deleteMitschreiben();
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The cases share one database. Without clearing it, mitAllem() would insert AB-1 a second
        // time, and the order positions of the first case would still be there in the second.
        exec(QStringLiteral("delete from AUFPOS"));
        exec(QStringLiteral("delete from STUECK_A"));
        exec(QStringLiteral("delete from ARBEIT_A"));
        exec(QStringLiteral("delete from ARTIKEL_BEZEICHNUNG"));
        exec(QStringLiteral("delete from ARTIKEL"));
        mitAllem("AB-1", 2);
        for (const QString& sql : f.vorher)
            exec(sql);
        // The check alone and the delete must give the same text. The fallback "?" matches neither
        // message, so a check that fails shows up as a mismatch.
        EXPECT_EQ(m_stamm->Loeschen_Verweigert(QStringLiteral("AB-1")).wertOder(QStringLiteral("?")), f.meldung);
        const TErgebnis<> r = m_art->_Artikel_Loeschen(QStringLiteral("AB-1"));
        // A refusal is Abgelehnt, distinct from the Fehler of a check that could not run, and
        // leaves all four rows in place.
        EXPECT_EQ(r.art(), TErgebnisBasis::Abgelehnt);
        EXPECT_EQ(r.Meldung(), f.meldung);
        EXPECT_EQ(reste("AB-1"), 4);
    }
    // a refused delete tells nobody
    EXPECT_TRUE(m_geloescht.isEmpty());
}

TEST_F(Artikelstamm, AFailedCheckRefusesTheDelete)
{
    mitAllem("AB-1", 2);
    // Without the table of order positions the check cannot count the uses, which forces the
    // failure.
    dropTableWithDependents(QStringLiteral("AUFPOS"));
    // the check answers its failure (the window shows it and refuses)
    const TErgebnis<QString> pruefung = m_stamm->Loeschen_Verweigert(QStringLiteral("AB-1"));
    EXPECT_EQ(pruefung.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(pruefung.Meldung(), QStringLiteral("Problem beim Ermitteln der Verwendungen des Artikels."));
    EXPECT_FALSE(pruefung.Detail().isEmpty());
    EXPECT_TRUE(berichte().isEmpty());
    // the delete answers the failed check instead of showing it
    const TErgebnis<> r = m_art->_Artikel_Loeschen(QStringLiteral("AB-1"));
    EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
    // The delete answers with its own message, not with that of the check it ran.
    EXPECT_EQ(r.Meldung(), QStringLiteral("Fehler beim Löschen des Artikels \"AB-1\"."));
    EXPECT_EQ(reste("AB-1"), 4);
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(Artikelstamm, NewNumberSkipsNumbersThatExist)
{
    m_dg->ARTIKELNR_PRAEFIX = QStringLiteral("A-");
    m_dg->ARTIKELNR_SUFFIX = QStringLiteral("-X");
    // Stepping the generator by 0 reads it without using up a number, so adding 1 gives the number
    // it hands out next.
    const int naechste = scalar(QStringLiteral("select gen_id(GEN_ARTIKEL, 0) from rdb$database")).toInt() + 1;
    // The next two numbers are taken. With the generator at 0, A-1-X and A-2-X exist and the
    // proposal must be A-3-X.
    artikel(qPrintable(QStringLiteral("A-%1-X").arg(naechste)), 500);
    artikel(qPrintable(QStringLiteral("A-%1-X").arg(naechste + 1)), 501);
    EXPECT_EQ(m_stamm->Neue_Artikelnummer().wertOder(QStringLiteral("?")), QStringLiteral("A-%1-X").arg(naechste + 2));
}

TEST_F(Artikelstamm, ReorderLevelFromTheIssuesOfTheYear)
{
    artikel("AB-1", 1);
    const QDateTime jetzt = QDateTime::currentDateTime();
    struct Buchung {
        int tageZurueck;
        double menge;
        const char* art;
    };
    // 730 issued within the year; receipts, older issues, materials do not count
    const Buchung buchungen[] = {{10, -500, "A"}, {300, -230, "A"}, {5, 1000, "A"}, {400, -999, "A"}, {3, -77, "M"}};
    int nr = 0;
    for (const Buchung& b : buchungen)
        exec(QStringLiteral("insert into LAGERBEW (NUMMER, TEILEART, TEILENR, DATUM, MENGE) values (%1, '%2', 'AB-1', "
                            "'%3', %4)")
                 .arg(++nr)
                 .arg(QLatin1String(b.art))
                 .arg(jetzt.addDays(-b.tageZurueck).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
                 .arg(b.menge));
    // The fallback 1 cannot be mistaken for the expected sum, so a failed query fails the next
    // check.
    const double summe = m_stamm->Abgaenge(QStringLiteral("AB-1"), jetzt.addDays(-365), jetzt).wertOder(1);
    EXPECT_DOUBLE_EQ(summe, -730);
    // 730 issued in 365 days is 2 a day, and a lead time of 10 days makes 20. The negative sum
    // gives a positive level.
    EXPECT_DOUBLE_EQ(TArtikelstamm::Meldebestand(10, summe), 20);
    EXPECT_DOUBLE_EQ(TArtikelstamm::Meldebestand(10, 0), 0);
    // issues that cannot be read are the failure, never a sum of 0 (which
    // would give a reorder level of 0)
    dropTableWithDependents(QStringLiteral("LAGERBEW"));
    // The same call as above, now without its table, so only the missing table can explain the
    // different answer.
    const TErgebnis<double> fehlt = m_stamm->Abgaenge(QStringLiteral("AB-1"), jetzt.addDays(-365), jetzt);
    EXPECT_EQ(fehlt.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(fehlt.Meldung(), QStringLiteral("Problem beim Ermitteln der Lagerabgänge."));
    EXPECT_TRUE(berichte().isEmpty());
}

TEST(Artikelbestand, AvailableStock)
{
    struct Fall {
        const char* name;
        TBestandszahlen z;
        double erwartet;
    };
    // Stock less reserved less minimum, plus the last two quantities: 100 - 20 - 10 + 5 + 3 = 78.
    // With the flag set the minimum of 10 is not taken off, which gives 88.
    const Fall faelle[] = {
        {"minimum held back", {100, 20, 10, false, 5, 3}, 78},
        {"minimum released", {100, 20, 10, true, 5, 3}, 88},
        {"nothing", {}, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_DOUBLE_EQ(TArtikelstamm::Verfuegbarer_Bestand(f.z), f.erwartet);
    }
}

} // namespace
