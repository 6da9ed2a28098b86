// The text-block windows driven offscreen over a real database: the header
// editor with its dialog, the footer editor, and the pickers' hand-over.
#include <QCheckBox>
#include <QPushButton>
#include <gtest/gtest.h>

#include "admin/texts/dbrichedit.h"
#include "admin/texts/fnachspann.h"
#include "admin/texts/ftextliste.h"
#include "admin/texts/fvorspann.h"
#include "components/infopanel/infopanel.h"
#include "core/data/testing/dataglobaltest.h"
#include "core/globals.h"
#include "platform/db/field.h"
#include "platform/db/memorydataset.h"
#include "platform/db/query.h"
#include "platform/richtext/rtf.h"
#include "core/launcher/formuebergabe.h"

namespace {

// Starts each test with one header text; footers are inserted by the tests that need them. Dialogs
// are operated by a modal driver, a function that receives the form being shown modally, and
// message boxes are answered in advance through m_boxen.
class TextfensterTest : public mv::testing::DataGlobalFixture {
protected:
    void SetUp() override
    {
        DataGlobalFixture::SetUp();
        exec(QStringLiteral("insert into VORSPANN (NUMMER, VORSPANNTEXT) values (1, 'Erster Kopf')"));
        // The next number drawn is 11, well clear of the row inserted by hand. The tests look for
        // new texts under 11 and 12.
        exec(QStringLiteral("set generator GEN_VORSPANN to 10"));
    }
    void TearDown() override
    {
        // The driver and the two selection strings are global and would otherwise carry over into
        // the next test. Some drivers also capture locals of their test by reference.
        mv::vcl::Form::setModalDriver(nullptr);
        Auswahl_Nummer.clear();
        Auswahl_Name.clear();
        DataGlobalFixture::TearDown();
    }
    // The editors store rich text, so a saved text is compared by its plain content; the trim
    // drops white space around it.
    QString klartext(const QString& sql) { return mv::richtext::rtfToPlainText(scalar(sql).toString()).trimmed(); }
    // the dialog the header editor opens is filled by `tippen` and left by `knopf`
    void dialog(const QString& tippen, bool speichern)
    {
        // Captured by value, because the driver runs later, when a button click opens the dialog,
        // and stays installed until the next call replaces it.
        mv::vcl::Form::setModalDriver([tippen, speichern](mv::vcl::Form& f) {
            auto* d = qobject_cast<TVorspanntextBearbeiten*>(&f);
            ASSERT_NE(d, nullptr);
            // A null string means nothing is typed, whereas an empty one would still set the
            // editor's content.
            if (!tippen.isNull())
                d->re_Vorspanntext->setPlainText(tippen);
            speichern ? d->btn_Speichern->click() : d->btn_Abbrechen->click();
        });
    }
};

// Runs a cancelled, a saved and an untouched new text through the same window. The saved one gets
// 11, so the cancelled round before it used up no number.
TEST_F(TextfensterTest, NewHeaderTextIsNumberedByTheDatabaseWhenSaved)
{
    QPointer<TFVorspann> f = mv::vcl::createForm<TFVorspann>(nullptr);
    EXPECT_EQ(f->caption(), QStringLiteral("Textbausteine: Vorspann"));
    EXPECT_EQ(f->qry_Vorspann->recordCount(), 1);

    // The driver must be in place before the click, since the dialog opens and closes within it.
    dialog(QStringLiteral("Neuer Kopf"), false);
    f->btn_Neu->click();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from VORSPANN")).toInt(), 1);

    dialog(QStringLiteral("Neuer Kopf"), true);
    f->btn_Neu->click();
    EXPECT_EQ(klartext(QStringLiteral("select VORSPANNTEXT from VORSPANN where NUMMER = 11")), QStringLiteral("Neuer Kopf"));
    // The list behind the window has picked up the new row without being reopened by the test.
    EXPECT_EQ(f->qry_Vorspann->recordCount(), 2);

    // a new text saved without typing is stored empty
    dialog(QString(), true);
    f->btn_Neu->click();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from VORSPANN where NUMMER = 12")).toInt(), 1);
    f->free();
}

// For both changing and deleting, the refusal is tried first, so the row is still there for the
// accepted action.
TEST_F(TextfensterTest, ChangingAHeaderTextAndCancelling)
{
    QPointer<TFVorspann> f = mv::vcl::createForm<TFVorspann>(nullptr);
    dialog(QStringLiteral("Geändert"), false);
    f->btn_Aendern->click();
    // Compared without conversion: after cancelling, the column still holds the plain text of the
    // insert, not a rich-text version of it.
    EXPECT_EQ(scalar(QStringLiteral("select VORSPANNTEXT from VORSPANN where NUMMER = 1")).toString(),
              QStringLiteral("Erster Kopf"));
    dialog(QStringLiteral("Geändert"), true);
    f->btn_Aendern->click();
    EXPECT_EQ(klartext(QStringLiteral("select VORSPANNTEXT from VORSPANN where NUMMER = 1")), QStringLiteral("Geändert"));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from VORSPANN")).toInt(), 1);

    // The answer is set before the click, as the question is asked and answered inside it.
    m_boxen->answer(mv::vcl::mrNo);
    f->btn_Loeschen->click();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from VORSPANN")).toInt(), 1);
    m_boxen->answer(mv::vcl::mrYes);
    f->btn_Loeschen->click();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Möchten Sie diesen Vorspanntext wirklich löschen?"));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from VORSPANN")).toInt(), 0);
    EXPECT_EQ(f->qry_Vorspann->recordCount(), 0);
    f->free();
}

// A refused save is shown with its message and keeps the dialog open with
// the text as typed; a refused delete is shown and the text stays listed.
TEST_F(TextfensterTest, ARefusedHeaderTextWriteIsShownAndTheDialogStays)
{
    exec(QStringLiteral("create exception E_VORSPANN_TEST 'Vorspann gesperrt'"));
    // Only update and delete are refused; inserts still pass.
    exec(QStringLiteral("create trigger VORSPANN_TEST for VORSPANN before update or delete as begin "
                        "exception E_VORSPANN_TEST; end"));
    QPointer<TFVorspann> f = mv::vcl::createForm<TFVorspann>(nullptr);
    // Starts as true, so the check below also fails if the driver never ran.
    bool gespeichert = true;
    QString getippt;
    // Does not use the dialog() helper, because the result of the save and the text left in the
    // editor must be read while the dialog is still open.
    mv::vcl::Form::setModalDriver([&](mv::vcl::Form& d) {
        auto* b = qobject_cast<TVorspanntextBearbeiten*>(&d);
        ASSERT_NE(b, nullptr);
        b->re_Vorspanntext->setPlainText(QStringLiteral("Geändert"));
        gespeichert = b->Speichern();
        getippt = mv::richtext::rtfToPlainText(b->re_Vorspanntext->rtf()).trimmed();
        // The refused save leaves the dialog open, so the driver has to close it itself.
        b->btn_Abbrechen->click();
    });
    f->btn_Aendern->click();
    EXPECT_FALSE(gespeichert);
    EXPECT_EQ(getippt, QStringLiteral("Geändert"));
    ASSERT_EQ(berichte().size(), 1);
    EXPECT_EQ(berichte()[0].fehler.trimmed(), QStringLiteral("Der Vorspanntext konnte nicht gespeichert werden."));
    EXPECT_EQ(berichte()[0].routine, QStringLiteral("TVorspanntextBearbeiten.btn_SpeichernClick"));

    m_boxen->answer(mv::vcl::mrYes);
    f->btn_Loeschen->click();
    // The second report is the one of the delete; the first still stems from the save.
    ASSERT_EQ(berichte().size(), 2);
    EXPECT_EQ(berichte()[1].fehler.trimmed(), QStringLiteral("Problem beim Löschen des Vorspanntextes."));
    EXPECT_EQ(f->qry_Vorspann->recordCount(), 1);
    EXPECT_EQ(scalar(QStringLiteral("select VORSPANNTEXT from VORSPANN where NUMMER = 1")).toString(),
              QStringLiteral("Erster Kopf"));
    f->free();
}

// A footer is edited in the window itself, without a dialog: the hint appears with the new text
// and its title is empty again once the text is posted.
TEST_F(TextfensterTest, NewFooterTextShowsTheHintUntilPosted)
{
    QPointer<TFNachspann> f = mv::vcl::createForm<TFNachspann>(nullptr);
    f->show();
    ASSERT_TRUE(f->qry_Nachspann->active());
    m_boxen->answer(mv::vcl::mrYes);
    f->btn_Neu->click();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Möchten Sie einen neuen Nachspanntext erstellen?"));
    EXPECT_EQ(f->ip_Hinweis->Title(), QStringLiteral("Hinweis"));
    f->re_Nachspanntext->setPlainText(QStringLiteral("Mit freundlichen Grüßen"));
    f->btn_Aktualisieren->click();
    EXPECT_EQ(f->ip_Hinweis->Title(), QString());
    f->close();
    // The select has no condition, as this test begins without footers and creates just one.
    EXPECT_EQ(klartext(QStringLiteral("select NACHSPANNTEXT from NACHSPAN")), QStringLiteral("Mit freundlichen Grüßen"));
    EXPECT_GT(scalar(QStringLiteral("select NUMMER from NACHSPAN")).toInt(), 0);
}

// A footer text the database refuses is shown with its message and stays in
// edit with the text as typed; closing then keeps the stored text.
TEST_F(TextfensterTest, ARefusedFooterTextIsShownAndStaysInEdit)
{
    exec(QStringLiteral("insert into NACHSPAN (NUMMER, NACHSPANNTEXT) values (3, 'Gruss')"));
    exec(QStringLiteral("create exception E_NACHSPAN_TEST 'Nachspann gesperrt'"));
    exec(QStringLiteral("create trigger NACHSPAN_TEST for NACHSPAN before update as begin exception E_NACHSPAN_TEST; end"));
    QPointer<TFNachspann> f = mv::vcl::createForm<TFNachspann>(nullptr);
    f->show();
    // Puts the data set on the row to be edited; the editor's text then belongs to footer 3.
    ASSERT_TRUE(f->mem_Nachspann->locate(QStringLiteral("NUMMER"), 3));
    f->re_Nachspanntext->setPlainText(QStringLiteral("Viele Grüße"));
    f->btn_Aktualisieren->click();
    ASSERT_EQ(berichte().size(), 1);
    EXPECT_EQ(berichte()[0].fehler.trimmed(), QStringLiteral("Der Nachspanntext konnte nicht gespeichert werden."));
    // Still in edit, so the user can correct the text or try again without retyping it.
    EXPECT_TRUE(f->mem_Nachspann->isEditing());
    EXPECT_EQ(mv::richtext::rtfToPlainText(f->re_Nachspanntext->rtf()).trimmed(), QStringLiteral("Viele Grüße"));
    // Closing with the refused text pending must neither write it nor alter the row.
    f->close();
    EXPECT_EQ(scalar(QStringLiteral("select NACHSPANNTEXT from NACHSPAN where NUMMER = 3")).toString(),
              QStringLiteral("Gruss"));
}

// Runs both pickers through one table. Taking over header 1 with the box ticked must give number
// "1" and name "J"; without the tick the name is "N".
TEST_F(TextfensterTest, PickersHandBackNumberAndPrependFlag)
{
    exec(QStringLiteral("insert into NACHSPAN (NUMMER, NACHSPANNTEXT) values (7, 'Fuss')"));
    struct Fall {
        bool kopf;
        bool voranstellen;
        bool uebernehmen;
        const char* nummer;
        const char* name;
    };
    const Fall faelle[] = {
        {true, true, true, "1", "J"},
        {true, false, true, "1", "N"},
        {false, false, true, "7", "N"},
        {false, true, false, "", "vorher"},  // "Abbrechen" leaves the strings
    };
    for (const Fall& f : faelle) {
        Auswahl_Nummer.clear();
        // A value no picker produces, so any write to the global string would be noticed.
        Auswahl_Name = QStringLiteral("vorher");
        mv::vcl::Form::setModalDriver([f](mv::vcl::Form& form) {
            auto* l = qobject_cast<TTextbausteinListe*>(&form);
            ASSERT_NE(l, nullptr);
            // Each table holds one text here, so the current row is the expected choice without
            // any selection.
            EXPECT_EQ(l->qry_Texte->recordCount(), 1);
            l->cb_Voranstellen->setChecked(f.voranstellen);
            f.uebernehmen ? l->btn_Uebernehmen->click() : l->btn_Abbrechen->click();
        });
        // The cast gives both branches of the conditional the common base type, which the two list
        // classes do not share otherwise.
        TTextbausteinListe* l = f.kopf ? static_cast<TTextbausteinListe*>(mv::vcl::createForm<TFVorspannListe>(nullptr))
                                       : mv::vcl::createForm<TFNachspannListe>(nullptr);
        EXPECT_EQ(l->caption(), f.kopf ? QStringLiteral("Auswahl: Vorspanntexte") : QStringLiteral("Auswahl: Nachspanntext"));
        l->showModal();
        // the choice is the picker's own, read before it is freed
        const TAuswahl a = _Auswahl_Von(l);
        l->free();
        // After "Abbrechen" the result must say that nothing was chosen and carry empty strings,
        // whatever the box was set to.
        EXPECT_EQ(a.Gewaehlt, f.uebernehmen);
        EXPECT_EQ(a.Nummer, f.uebernehmen ? QLatin1String(f.nummer) : QString());
        EXPECT_EQ(a.Name, f.uebernehmen ? QLatin1String(f.name) : QString());
        // the program-wide strings are left as they were
        EXPECT_TRUE(Auswahl_Nummer.isEmpty());
        EXPECT_EQ(Auswahl_Name, QStringLiteral("vorher"));
    }
}

// With no row to take, the window still closes with mrOk, so that result alone does not tell a
// caller that a text was picked.
TEST_F(TextfensterTest, TakingOverFromAnEmptyListPicksNothing)
{
    exec(QStringLiteral("delete from VORSPANN"));
    mv::vcl::Form::setModalDriver([](mv::vcl::Form& form) { qobject_cast<TTextbausteinListe*>(&form)->Uebernehmen(); });
    auto* l = mv::vcl::createForm<TFVorspannListe>(nullptr);
    EXPECT_EQ(l->showModal(), mv::vcl::mrOk);
    l->free();
    EXPECT_TRUE(Auswahl_Nummer.trimmed().isEmpty());
}

} // namespace
