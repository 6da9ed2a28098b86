// The head of a stocktaking list as its window stores it, a new head dropped
// only while it has no lines, and a failing step as the error with the
// database's text.
#include <gtest/gtest.h>

#include <functional>

#include "core/data/testing/stammdatentest.h"
#include "stock/daten/inventurkopf.h"

namespace {

// Each test starts with two heads that differ in one respect: head 2 has a line and head 1 has
// none.
class Inventurkopf : public mv::testing::StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        for (int n : {1, 2})
            exec(QStringLiteral("insert into INVENTUR_KOPF (NUMMER, JAHR, TITEL, ERSTELLT_VON_PERSNR, "
                                "LISTE_FUER_TEILEART) values (%1, 2026, 'neu', -1, 'A')")
                     .arg(n));
        exec(QStringLiteral("insert into INVENTUR_LISTE (NUMMER, NUMMER_INVENTUR_KOPF, LAGERORT_NR, LAGERORT, "
                            "LAGERORT_BAUM_INDEX, SORTIERUNG) values (16, 2, 1, 'Halle 1', 4, 50)"));
    }
    QStringList koepfe()
    {
        // The inner select fixes the order before the numbers are joined. Skipping empty parts
        // turns an empty table into an empty list instead of a list with one empty text.
        return scalar(QStringLiteral("select list(NUMMER, ',') from (select NUMMER from INVENTUR_KOPF order by NUMMER)"))
            .toString()
            .split(QLatin1Char(','), Qt::SkipEmptyParts);
    }
};

TEST_F(Inventurkopf, TheHeadIsStoredAsTheWindowHoldsIt)
{
    TZaehllistenKopf k;
    k.Titel = QStringLiteral("Halle 1");
    // 120 characters are handed over and 100 are expected back, so an overlong title is cut to fit
    // and does not make the save fail.
    k.TitelPDA = QString(120, QLatin1Char('p'));
    k.Bemerkung = QStringLiteral("Jahresinventur");
    k.ListeFuerTeileart = QStringLiteral("M");
    k.Tafelformat = QStringLiteral("N");
    k.Erledigt = true;
    k.Auswertungsliste = true;
    k.AuswertungArt = QStringLiteral("L");
    k.AuswertungTeileart = QStringLiteral("M");
    k.FilterBeschreibung = QStringLiteral("Lagerorte: Halle 1");
    ASSERT_TRUE(_Inventurkopf_Speichern(m_tr.get(), 1, k));
    // Joining with || yields null as soon as one column is null, so the comparison also proves
    // that each column listed is filled. JJN reads as done, evaluation list, and not a head-only
    // list, the last being left at its default here.
    EXPECT_EQ(scalar(QStringLiteral("select TITEL || '|' || char_length(TITEL_PDA) || '|' || BEMERKUNG || '|' || "
                                    "LISTE_FUER_TEILEART || '|' || TAFELFORMAT || '|' || AUSWERTUNG_TAFELFORMAT || '|' || "
                                    "ERLEDIGT || AUSWERTUNGSLISTE || NUR_KOPFLISTE || '|' || AUSWERTUNG_ART || "
                                    "AUSWERTUNG_TEILEART || '|' || FILTER_BESCHREIBUNG from INVENTUR_KOPF where NUMMER = 1"))
                  .toString(),
              QStringLiteral("Halle 1|100|Jahresinventur|M|N|N|JJN|LM|Lagerorte: Halle 1"));
}

TEST_F(Inventurkopf, OnlyAHeadWithoutLinesIsDropped)
{
    // Head 2 keeps its line and stays, yet the answer is still a success: keeping a head that is
    // in use is not an error.
    ASSERT_TRUE(_Inventurkopf_Verwerfen(m_tr.get(), 2));
    EXPECT_EQ(koepfe(), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    ASSERT_TRUE(_Inventurkopf_Verwerfen(m_tr.get(), 1));
    EXPECT_EQ(koepfe(), QStringList{QStringLiteral("2")});
}

TEST_F(Inventurkopf, AFailingStepIsTheErrorAndChangesNothing)
{
    // The trigger makes every update and delete of a head fail with a known text, while reading
    // still works for the checks below.
    exec(QStringLiteral("create exception E_INVENTUR_TEST 'Inventur gesperrt'"));
    exec(QStringLiteral("create trigger INVENTUR_KOPF_TEST for INVENTUR_KOPF before update or delete as "
                        "begin exception E_INVENTUR_TEST; end"));
    struct Fall {
        const char* name;
        std::function<TErgebnis<>()> schritt;
        const char* meldung;
    };
    // The steps are wrapped as functions so that each runs inside the loop, under its own trace
    // name, and not while the table is built.
    const Fall faelle[] = {
        {"stored", [&] { return _Inventurkopf_Speichern(m_tr.get(), 1, TZaehllistenKopf{}); },
         "Fehler beim Speichern der Inventurliste."},
        {"dropped", [&] { return _Inventurkopf_Verwerfen(m_tr.get(), 1); }, "Fehler beim Verwerfen der Inventurliste."},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const TErgebnis<> r = f.schritt();
        ASSERT_EQ(r.art(), TErgebnisBasis::Fehler);
        EXPECT_EQ(r.Meldung(), QString::fromUtf8(f.meldung));
        // The message names the step that failed for the user; the database's own text is found in
        // the detail only by this check, printed when it is absent.
        EXPECT_TRUE(r.Detail().contains(QStringLiteral("Inventur gesperrt"))) << r.Detail().toStdString();
        // 'neu' is the title from SetUp. Finding it shows both that the save changed nothing and
        // that the row survived the attempted drop.
        EXPECT_EQ(scalar(QStringLiteral("select TITEL from INVENTUR_KOPF where NUMMER = 1")).toString(),
                  QStringLiteral("neu"));
    }
    EXPECT_TRUE(m_boxen->texts().isEmpty());
}

} // namespace
