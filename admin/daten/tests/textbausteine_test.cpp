// The header and footer texts written by the data module: saved, numbered,
// deleted and committed at once; a refused write answers its message and
// shows nothing.
#include <gtest/gtest.h>

#include "admin/daten/textbausteine.h"
#include "core/data/testing/dataglobaltest.h"

namespace {

// Starts every test with one header text and two footer texts and with both generators at known
// values, so the numbers of new texts can be predicted.
class VorspanntexteTest : public mv::testing::DataGlobalFixture {
protected:
    void SetUp() override
    {
        // Has to come first: the inserts below need the database the base fixture provides.
        DataGlobalFixture::SetUp();
        exec(QStringLiteral("insert into VORSPANN (NUMMER, VORSPANNTEXT) values (1, 'Erster Kopf')"));
        // The next value drawn is 11, well clear of the existing number 1.
        exec(QStringLiteral("set generator GEN_VORSPANN to 10"));
        exec(QStringLiteral("insert into NACHSPAN (NUMMER, NACHSPANNTEXT) values (1, 'Erster Fuss')"));
        // the footer generator stands below a taken number: that one is skipped
        exec(QStringLiteral("insert into NACHSPAN (NUMMER, NACHSPANNTEXT) values (21, 'Belegt')"));
        // The next value drawn is 21, which is taken, so a new footer text must end up with 22.
        exec(QStringLiteral("set generator GEN_NACHSPAN to 20"));
    }
    // The whole table as one string, such as "1=Erster Kopf", so one comparison also catches
    // missing and surplus rows. The inner select sorts because Firebird's list() promises no order
    // of its own.
    QString texte()
    {
        return scalar(QStringLiteral("select list(NUMMER || '=' || VORSPANNTEXT, ',') from (select NUMMER, "
                                     "VORSPANNTEXT from VORSPANN order by NUMMER)"))
            .toString();
    }
    QString fuesse()
    {
        return scalar(QStringLiteral("select list(NUMMER || '=' || NACHSPANNTEXT, ',') from (select NUMMER, "
                                     "NACHSPANNTEXT from NACHSPAN order by NUMMER)"))
            .toString();
    }
};

TEST_F(VorspanntexteTest, HeaderTextsAreSavedNumberedAndDeleted)
{
    // Number 0 asks for a new text, and the result carries the number it was given. Any other
    // number used here names an existing row, is changed in place and comes back unchanged.
    const TErgebnis<int> neu = _Vorspanntext_Speichern(0, QStringLiteral("Neuer Kopf"));
    ASSERT_TRUE(neu.ok());
    EXPECT_EQ(*neu, 11);
    const TErgebnis<int> geaendert = _Vorspanntext_Speichern(1, QStringLiteral("Geändert"));
    ASSERT_TRUE(geaendert.ok());
    EXPECT_EQ(*geaendert, 1);
    EXPECT_EQ(texte(), QStringLiteral("1=Geändert,11=Neuer Kopf"));
    EXPECT_TRUE(_Vorspanntext_Loeschen(1).ok());
    EXPECT_EQ(texte(), QStringLiteral("11=Neuer Kopf"));

    const TErgebnis<int> fuss = _Nachspanntext_Speichern(0, QStringLiteral("Neuer Fuss"));
    ASSERT_TRUE(fuss.ok());
    EXPECT_EQ(*fuss, 22);
    EXPECT_EQ(*_Nachspanntext_Speichern(1, QStringLiteral("Anders")), 1);
    // Removes the row that was in the way of the numbering, leaving 1 and the new 22.
    EXPECT_TRUE(_Nachspanntext_Loeschen(21).ok());
    EXPECT_EQ(fuesse(), QStringLiteral("1=Anders,22=Neuer Fuss"));
    EXPECT_TRUE(berichte().isEmpty());
    EXPECT_TRUE(m_boxen->texts().isEmpty());
}

// the database refuses every write of the table: each step answers the
// message the user has always read, changes nothing and opens no box
TEST_F(VorspanntexteTest, ARefusedWriteAnswersItsMessageAndChangesNothing)
{
    // The exception must exist before the triggers that name it. Both tables share it, so one
    // check of the detail text serves headers and footers alike.
    exec(QStringLiteral("create exception E_VORSPANN_TEST 'Vorspann gesperrt'"));
    // A row trigger fires only for rows a statement touches. The change and delete cases therefore
    // use number 1, which exists in both tables; an update or delete matching no row would pass
    // unrefused.
    exec(QStringLiteral("create trigger VORSPANN_TEST for VORSPANN before insert or update or delete as begin "
                        "exception E_VORSPANN_TEST; end"));
    exec(QStringLiteral("create trigger NACHSPAN_TEST for NACHSPAN before insert or update or delete as begin "
                        "exception E_VORSPANN_TEST; end"));
    // The saves return TErgebnis<int>. Every step is reduced to TErgebnisBasis so that all fit one
    // function type; kind, message and detail are all the loop needs.
    const struct {
        const char* fall;
        std::function<TErgebnisBasis()> schritt;
        const char* meldung;
    } faelle[] = {
        {"new", [] { return TErgebnisBasis(_Vorspanntext_Speichern(0, QStringLiteral("Neu"))); },
         "Der Vorspanntext konnte nicht gespeichert werden."},
        {"changed", [] { return TErgebnisBasis(_Vorspanntext_Speichern(1, QStringLiteral("Anders"))); },
         "Der Vorspanntext konnte nicht gespeichert werden."},
        {"deleted", [] { return TErgebnisBasis(_Vorspanntext_Loeschen(1)); }, "Problem beim Löschen des Vorspanntextes."},
        {"new footer", [] { return TErgebnisBasis(_Nachspanntext_Speichern(0, QStringLiteral("Neu"))); },
         "Der Nachspanntext konnte nicht gespeichert werden."},
        {"changed footer", [] { return TErgebnisBasis(_Nachspanntext_Speichern(1, QStringLiteral("Anders"))); },
         "Der Nachspanntext konnte nicht gespeichert werden."},
        {"deleted footer", [] { return TErgebnisBasis(_Nachspanntext_Loeschen(1)); },
         "Problem beim Löschen des Nachspanntextes."},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        const TErgebnisBasis r = f.schritt();
        EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
        EXPECT_EQ(r.Meldung(), QString::fromUtf8(f.meldung));
        // The database's own words belong in the detail, while the message keeps to the fixed
        // sentence for the user.
        EXPECT_TRUE(r.Detail().contains(QStringLiteral("Vorspann gesperrt"))) << r.Detail().toStdString();
    }
    // Checked once after all six steps: both tables must still hold exactly what SetUp inserted.
    EXPECT_EQ(texte(), QStringLiteral("1=Erster Kopf"));
    EXPECT_EQ(fuesse(), QStringLiteral("1=Erster Fuss,21=Belegt"));
    EXPECT_TRUE(berichte().isEmpty());
    EXPECT_TRUE(m_boxen->texts().isEmpty());
}

} // namespace
