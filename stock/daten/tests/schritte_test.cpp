// The stock data module's single committed steps: a material put under the
// stock monitor's watch and taken off, the head of a stocktaking list stored
// as its window holds it and a new head dropped only while it has no lines;
// a failing step is the error with the database's text and changes nothing.
#include <gtest/gtest.h>

#include <functional>

#include "core/data/testing/stammdatentest.h"
#include "stock/daten/inventurkopf.h"
#include "stock/daten/lagerueberwachung.h"

namespace {

// Runs single database steps for the stock monitor and the stocktaking heads and reads the tables
// back as short strings. Two heads are prepared, and only head 2 has a line, which decides whether
// a head may be dropped. The last test locks both tables by trigger, runs each step and expects an
// error result with unchanged contents.
class Lagerschritte : public mv::testing::StammdatenTest {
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
    QString beobachtet()
    {
        return scalar(QStringLiteral("select list(BENUTZER || ':' || MAT_TEILE_NR || ':' || TEILEART, ' ') from "
                                     "LAGERBESTAENDE_UEBERWACHUNG"))
            .toString();
    }
    // The inner query sorts first because list() promises no order of its own; the result reads
    // like 1neu 2neu.
    QString koepfe()
    {
        return scalar(QStringLiteral("select list(NUMMER || TITEL, ' ') from (select NUMMER, TITEL from INVENTUR_KOPF "
                                     "order by NUMMER)"))
            .toString();
    }
};

TEST_F(Lagerschritte, AMaterialIsWatchedByTheUserAndTakenOff)
{
    ASSERT_TRUE(_Ueberwachung_Material_Hinzufuegen(m_tr.get(), 7, QStringLiteral("meier")));
    EXPECT_EQ(beobachtet(), QStringLiteral("MEIER:7:M"));
    // The entry's number is assigned when it is stored, so it is read back before the removal.
    const int nummer = anzahl(QStringLiteral("select NUMMER from LAGERBESTAENDE_UEBERWACHUNG"));
    ASSERT_TRUE(_Ueberwachung_Entfernen(m_tr.get(), nummer));
    EXPECT_EQ(beobachtet(), QString());
}

TEST_F(Lagerschritte, TheHeadOfAStocktakingListIsStoredAsTheWindowHoldsIt)
{
    TZaehllistenKopf k;
    k.Titel = QStringLiteral("Halle 1");
    // Longer than what is kept: 120 characters go in and 100 are expected back, so the text is cut
    // instead of the step failing.
    k.TitelPDA = QString(120, QLatin1Char('p'));
    k.Bemerkung = QStringLiteral("Jahresinventur");
    k.ListeFuerTeileart = QStringLiteral("M");
    k.Tafelformat = QStringLiteral("N");
    // The flags are stored as letters, J for true and N for false.
    k.Erledigt = true;
    k.Auswertungsliste = true;
    k.AuswertungArt = QStringLiteral("L");
    k.AuswertungTeileart = QStringLiteral("M");
    k.FilterBeschreibung = QStringLiteral("Lagerorte: Halle 1");
    ASSERT_TRUE(_Inventurkopf_Speichern(m_tr.get(), 1, k));
    // Reads every checked column in one string. NUR_KOPFLISTE and AUSWERTUNG_TAFELFORMAT are not
    // set above, so the two N they show come from the defaults of the structure or the step. JJN
    // is done, evaluation list, heads only, in that order.
    EXPECT_EQ(scalar(QStringLiteral("select TITEL || '|' || char_length(TITEL_PDA) || '|' || BEMERKUNG || '|' || "
                                    "LISTE_FUER_TEILEART || '|' || TAFELFORMAT || '|' || AUSWERTUNG_TAFELFORMAT || '|' || "
                                    "ERLEDIGT || AUSWERTUNGSLISTE || NUR_KOPFLISTE || '|' || AUSWERTUNG_ART || "
                                    "AUSWERTUNG_TEILEART || '|' || FILTER_BESCHREIBUNG from INVENTUR_KOPF where NUMMER = 1"))
                  .toString(),
              QStringLiteral("Halle 1|100|Jahresinventur|M|N|N|JJN|LM|Lagerorte: Halle 1"));
}

TEST_F(Lagerschritte, OnlyAStocktakingHeadWithoutLinesIsDropped)
{
    // Head 2 has a line and stays, yet the step still succeeds: keeping a head in use is a normal
    // outcome, and callers cannot read from the result whether it was dropped.
    ASSERT_TRUE(_Inventurkopf_Verwerfen(m_tr.get(), 2));
    EXPECT_EQ(koepfe(), QStringLiteral("1neu 2neu"));
    ASSERT_TRUE(_Inventurkopf_Verwerfen(m_tr.get(), 1));
    EXPECT_EQ(koepfe(), QStringLiteral("2neu"));
}

TEST_F(Lagerschritte, AFailingStepIsTheErrorAndChangesNothing)
{
    // Has to come before the triggers, which would block this insert as well; the row is what the
    // removal later fails on.
    ASSERT_TRUE(_Ueberwachung_Material_Hinzufuegen(m_tr.get(), 7, QStringLiteral("meier")));
    const int beobachtung = anzahl(QStringLiteral("select NUMMER from LAGERBESTAENDE_UEBERWACHUNG"));
    exec(QStringLiteral("create exception E_LAGER_TEST 'Lager gesperrt'"));
    // Update is covered too, because storing a head changes an existing row. The table name is cut
    // to 20 characters for the trigger's name, giving LAGERBESTAENDE_UEBER_T and INVENTUR_KOPF_T.
    for (const char* tabelle : {"LAGERBESTAENDE_UEBERWACHUNG", "INVENTUR_KOPF"})
        exec(QStringLiteral("create trigger %1_T for %2 before insert or update or delete as begin exception "
                            "E_LAGER_TEST; end")
                 .arg(QLatin1String(tabelle).left(20), QLatin1String(tabelle)));
    struct Fall {
        const char* name;
        std::function<TErgebnis<>()> schritt;
        const char* meldung;
    };
    // The drop uses head 1 on purpose: it has no lines, so the delete is really tried and meets
    // the trigger. Head 2 would be kept without an error.
    const Fall faelle[] = {
        {"put under watch", [&] { return _Ueberwachung_Material_Hinzufuegen(m_tr.get(), 8, QStringLiteral("meier")); },
         "Fehler beim Speichern in Tabelle LAGERBESTAENDE_UEBERWACHUNG"},
        {"taken off watch", [&] { return _Ueberwachung_Entfernen(m_tr.get(), beobachtung); },
         "Fehler beim Entfernen aus Tabelle LAGERBESTAENDE_UEBERWACHUNG"},
        {"head stored", [&] { return _Inventurkopf_Speichern(m_tr.get(), 1, TZaehllistenKopf{}); },
         "Fehler beim Speichern der Inventurliste."},
        {"head dropped", [&] { return _Inventurkopf_Verwerfen(m_tr.get(), 1); },
         "Fehler beim Verwerfen der Inventurliste."},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const TErgebnis<> r = f.schritt();
        ASSERT_EQ(r.art(), TErgebnisBasis::Fehler);
        EXPECT_EQ(r.Meldung(), QString::fromUtf8(f.meldung));
        // The text raised in the trigger must reach the detail, while the message stays the step's
        // own wording.
        EXPECT_TRUE(r.Detail().contains(QStringLiteral("Lager gesperrt"))) << r.Detail().toStdString();
        // Checked after every step, so a partial change is pinned to the step that caused it.
        EXPECT_EQ(beobachtet(), QStringLiteral("MEIER:7:M"));
        EXPECT_EQ(koepfe(), QStringLiteral("1neu 2neu"));
    }
    EXPECT_TRUE(m_boxen->texts().isEmpty());
}

} // namespace
