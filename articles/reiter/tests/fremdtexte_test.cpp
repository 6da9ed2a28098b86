/*
 * Exercises the foreign-language texts of TArtikelFremdtexte against a test database. A test loads
 * one article and language, types through the dataset behind the row, and compares the whole
 * ARTIKEL_BEZEICHNUNG table with a string. Loading another text or closing first writes a pending
 * one under the article and language it was typed for. When a trigger refuses the insert, the
 * failure comes back as a result instead of an error report; a language switch then keeps the
 * text, while closing drops it.
 */
#include <gtest/gtest.h>

#include "articles/reiter/fremdtexte.h"
#include "core/data/testing/stammdatentest.h"
#include "core/data/testing/werterledigt.h"
#include "platform/db/query.h"

namespace {

class Fremdtexte : public mv::testing::StammdatenTest {
protected:
    void tippen(TArtikelFremdtexte& t, const char* bezeichnung)
    {
        // The dataset must be in edit state before the field is set; on a language without a row
        // this edit leads to a new row when saved.
        t.ibArtikel_Bezeichnung->edit();
        t.ibArtikel_Bezeichnung->fieldByName(QStringLiteral("BEZEICHNUNG")).setAsString(QString::fromUtf8(bezeichnung));
    }
    QString zeilen()
    {
        // Orders the rows in an inner select because list() itself promises no order; an empty
        // table gives null, which reads as an empty string.
        return scalar(QStringLiteral("select list(ARTIKELNR || ':' || SPRACHE || ':' || BEZEICHNUNG, ';') from "
                                     "(select * from ARTIKEL_BEZEICHNUNG order by NUMMER)"))
            .toString();
    }
};

TEST_F(Fremdtexte, TypingIntoAnEmptyLanguageCreatesTheRow)
{
    TArtikelFremdtexte t;
    ASSERT_TRUE(mv::testing::erledigt(t._Bezeichnung_Laden(QStringLiteral("AB-1"), 2)));
    EXPECT_TRUE(t.ibArtikel_Bezeichnung->isEmpty());
    tippen(t, "shaft");
    EXPECT_TRUE(t._Bezeichnung_Speichern());
    EXPECT_EQ(zeilen(), QStringLiteral("AB-1:2:shaft"));
    // opened again after saving, with its number
    EXPECT_FALSE(t.ibArtikel_Bezeichnung->isEmpty());
    EXPECT_GT(t.ibArtikel_Bezeichnung->fieldByName(QStringLiteral("NUMMER")).asInteger(), 0);
}

TEST_F(Fremdtexte, SwitchingTheLanguageStoresUnderTheOldOne)
{
    TArtikelFremdtexte t;
    ASSERT_TRUE(mv::testing::erledigt(t._Bezeichnung_Laden(QStringLiteral("AB-1"), 2)));
    tippen(t, "shaft");
    EXPECT_TRUE(mv::testing::erledigt(t._Bezeichnung_Laden(QStringLiteral("AB-1"), 3)));
    tippen(t, "arbre");
    // Loading another article stores the pending text as well: "arbre" lands under AB-1 and
    // language 3, not under AB-2.
    EXPECT_TRUE(mv::testing::erledigt(t._Bezeichnung_Laden(QStringLiteral("AB-2"), 3)));
    EXPECT_EQ(zeilen(), QStringLiteral("AB-1:2:shaft;AB-1:3:arbre"));
    // an existing row is changed in place
    ASSERT_TRUE(mv::testing::erledigt(t._Bezeichnung_Laden(QStringLiteral("AB-1"), 2)));
    tippen(t, "axle");
    EXPECT_TRUE(t._Schliessen());
    EXPECT_EQ(zeilen(), QStringLiteral("AB-1:2:axle;AB-1:3:arbre"));
    EXPECT_FALSE(t.ibArtikel_Bezeichnung->active());
}

TEST_F(Fremdtexte, ARefusedWriteIsAnsweredAndKeepsTheTypedText)
{
    exec(QStringLiteral("create exception E_FREMDTEXT_TEST 'gesperrt'"));
    // The trigger fires before insert only, so it blocks the first text of a language and would
    // let changes to an existing row through.
    exec(QStringLiteral("create trigger FREMDTEXT_TEST for ARTIKEL_BEZEICHNUNG before insert as begin exception "
                        "E_FREMDTEXT_TEST; end"));
    TArtikelFremdtexte t;
    ASSERT_TRUE(mv::testing::erledigt(t._Bezeichnung_Laden(QStringLiteral("AB-1"), 2)));
    tippen(t, "shaft");
    const TErgebnis<> r = t._Bezeichnung_Speichern();
    EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(r.Meldung(), QStringLiteral("Fehler beim Speichern der Fremdsprachentexte."));
    EXPECT_TRUE(r.Detail().contains(QStringLiteral("gesperrt")));
    // another language is not opened over the text that could not be written
    EXPECT_EQ(t._Bezeichnung_Laden(QStringLiteral("AB-1"), 3).art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(t.sprache(), 2);
    EXPECT_TRUE(t.ibArtikel_Bezeichnung->isEditing());
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
    exec(QStringLiteral("drop trigger FREMDTEXT_TEST"));
    // With the trigger gone the same load succeeds, and the kept text is written under language 2
    // on the way.
    EXPECT_TRUE(t._Bezeichnung_Laden(QStringLiteral("AB-1"), 3));
    EXPECT_EQ(zeilen(), QStringLiteral("AB-1:2:shaft"));
}

} // namespace

namespace {

// Closing writes a pending text; one that cannot be written is answered,
// dropped and the row closed (the page tells it).
TEST_F(Fremdtexte, ClosingAnswersATextThatCannotBeWritten)
{
    exec(QStringLiteral("create exception E_FREMDTEXT_TEST 'gesperrt'"));
    exec(QStringLiteral("create trigger FREMDTEXT_TEST for ARTIKEL_BEZEICHNUNG before insert as begin exception "
                        "E_FREMDTEXT_TEST; end"));
    TArtikelFremdtexte t;
    ASSERT_TRUE(t._Bezeichnung_Laden(QStringLiteral("AB-1"), 2));
    tippen(t, "shaft");
    const TErgebnis<> r = t._Schliessen();
    EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(r.Meldung(), QStringLiteral("Fehler beim Speichern der Fremdsprachentexte."));
    EXPECT_TRUE(r.Detail().contains(QStringLiteral("gesperrt")));
    // Unlike a language switch, closing ends with the row inactive even after a failed write.
    EXPECT_FALSE(t.ibArtikel_Bezeichnung->active());
    EXPECT_EQ(zeilen(), QString());
    // closed, nothing is left for the next close
    EXPECT_TRUE(t._Schliessen());
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

} // namespace
