// The pages of commercial terms and users driven offscreen over a real
// database: the rows others use stay, the typed key of a discount group, the
// locked calculation of a payment term in use, the user rows and the
// administrator mode.
#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include "admin/settings/fuser.h"
#include "admin/settings/fzahlungsbedingung.h"
#include "admin/settings/seiten_stammtabellen.h"
#include "components/grid/columns.h"
#include "components/grid/dbgrid.h"
#include "components/griddialogs/griddialoge.h"
#include "components/griddialogs/inlineedit.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/vcl/screen.h"
#include "seitentest.h"

namespace {

// Adds to the page fixture what a page test needs to play the user: cleanup of the user page's
// static hooks, a run of the event queue and typing into a grid cell. The tests work on Liste(),
// the query behind a page, and then read the table with SQL, so they see what was written and not
// only what the page shows.
class KonditionenTest : public SeitenTest {
protected:
    // The two hooks are static and outlive a test. The one set by the user test holds a reference
    // to a local counter that is gone by now, so both are cleared before the base teardown
    // destroys the data modules.
    void TearDown() override
    {
        TFSystemEinstellungUser::_Aufgabentimer_Neustart_Setzen(nullptr);
        TFSystemEinstellungUser::_Loginnamen_Quelle_Setzen(nullptr);
        SeitenTest::TearDown();
    }
    // A posted row is saved by the page from the event queue, not within post(). Without this call
    // between the post and the SQL, a test would read the table before the save has run.
    static void warten() { QCoreApplication::processEvents(); }
    // the cell of the highlighted row typed as a user does: the cell cursor
    // on the column, F2 opens its editor, the text replaces the value, Enter
    static void zelleTippen(mv::comp::TwowDBGrid* g, const QString& feld, const QString& text)
    {
        // The cell cursor counts display positions, so the column is sought through DisplayOrder
        // by its field name. -1 remains when no shown column has the field. The ASSERT then leaves
        // only this helper, not the calling test, which goes on with nothing typed.
        int spalte = -1;
        for (int i = 0; i < int(g->Columns().DisplayOrder.size()); ++i)
            if (const auto* c = g->Columns().ColumnAtPosition(i); c && c->FieldName() == feld)
                spalte = i;
        ASSERT_GE(spalte, 0);
        g->SetCellCursorColumn(spalte);
        mv::vcl::sendKeyClick(g, Qt::Key_F2);
        QWidget* editor = mv::comp::InlineEditor(*g);
        ASSERT_NE(editor, nullptr);
        // Selecting the old text makes the typed text replace it instead of being added to it. An
        // editor that is no line edit gets the text without this step.
        if (auto* zeile = qobject_cast<QLineEdit*>(editor))
            zeile->selectAll();
        mv::vcl::sendText(editor, text);
        mv::vcl::sendKeyClick(editor, Qt::Key_Return);
    }
};

TEST_F(KonditionenTest, BookingReasonsOfTheProgramAreNeverDeleted)
{
    exec(QStringLiteral("insert into LAGERBUCHUNGSGRUND (NUMMER, BEZEICHNUNG, INTERNEVERWENDUNG) values (1, 'Wareneingang', 'j')"));
    exec(QStringLiteral("insert into LAGERBUCHUNGSGRUND (NUMMER, BEZEICHNUNG, INTERNEVERWENDUNG) values (2, 'Ausschuss', 'N')"));
    auto* s = seite<TFSystemEinstellungBuchGrund>();
    mv::db::Query* q = s->Liste();
    ASSERT_TRUE(q->locate(QStringLiteral("NUMMER"), 1));
    // The Yes is laid ready although the delete must be refused: the row then survives because of
    // the refusal and not because a question was declined. The flag is stored as a small 'j' and
    // has to count as set all the same.
    m_boxen->answer(mv::vcl::mrYes);
    s->btn_Loeschen->click();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Das Löschen des Lagerbuchungsgrund \"Wareneingang\" ist nicht erlaubt."));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from LAGERBUCHUNGSGRUND")).toInt(), 2);

    ASSERT_TRUE(q->locate(QStringLiteral("NUMMER"), 2));
    m_boxen->answer(mv::vcl::mrYes);
    s->btn_Loeschen->click();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Möchten Sie den Lagerbuchungsgrund \"Ausschuss\" wirklich löschen?"));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from LAGERBUCHUNGSGRUND")).toInt(), 1);

    // a new reason is numbered by the database and not for internal use
    s->btn_Hinzufuegen->click();
    q->fieldByName(QStringLiteral("BEZEICHNUNG")).setAsString(QStringLiteral("Umlagerung"));
    q->post();
    warten();
    // The delete above freed number 2, so the new row gets it again, and its flag is N without
    // being typed: joined they give 2N.
    EXPECT_EQ(wert(QStringLiteral("select NUMMER || INTERNEVERWENDUNG from LAGERBUCHUNGSGRUND where BEZEICHNUNG = 'Umlagerung'")),
              QStringLiteral("2N"));
    s->free();
}

TEST_F(KonditionenTest, ADiscountGroupKeyInUseIsRefusedAndTheRowStaysInEditing)
{
    exec(QStringLiteral("insert into RABATTGRUPPEN (RABATTGRUPPE, RABATTBEZ) values ('A', 'Händler')"));
    auto* s = seite<TFSystemEinstellungRabattgruppen>();
    mv::db::Query* q = s->Liste();
    s->btn_Hinzufuegen->click();
    q->fieldByName(QStringLiteral("RABATTGRUPPE")).setAsString(QStringLiteral("A"));
    q->fieldByName(QStringLiteral("RABATTBEZ")).setAsString(QStringLiteral("Zweite"));
    // Abort leaves the row open in the list, so only the key has to be typed anew before the next
    // post. Nothing of the refused row has reached the table.
    EXPECT_THROW(q->post(), mv::db::Abort);
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Die Rabattgruppe wird bereits verwendet, bitte geben Sie eine andere "
                                                   "Bezeichnung für die Rabattgruppe an."));
    EXPECT_TRUE(q->isEditing());
    q->fieldByName(QStringLiteral("RABATTGRUPPE")).setAsString(QStringLiteral("B"));
    q->post();
    // changing the other fields of a row keeps its own key
    q->edit();
    // Key B is already in the list when this row is posted again. The check for a key in use must
    // leave out the row itself, or no later change to a discount group would pass.
    q->fieldByName(QStringLiteral("RABATTBEZ")).setAsString(QStringLiteral("Großkunden"));
    q->post();
    // Saves directly and tells whether it worked, so the table can be read without running the
    // event queue first.
    ASSERT_TRUE(s->_Daten_Aktualisieren());
    EXPECT_EQ(wert(QStringLiteral("select list(RABATTGRUPPE || ':' || RABATTBEZ) from RABATTGRUPPEN")),
              QStringLiteral("A:Händler,B:Großkunden"));
    s->free();
}

TEST_F(KonditionenTest, NewRowsTakeTheirPresets)
{
    auto* konten = seite<TFSystemEinstellungFiBuKonten>();
    konten->btn_Hinzufuegen->click();
    // The preset is in the row as soon as it is added, before any post. Only KONTONR is set below,
    // and the stored row still carries the type.
    EXPECT_EQ(konten->Liste()->fieldByName(QStringLiteral("TYP")).asString(), QStringLiteral("VK-Umsatz"));
    konten->Liste()->fieldByName(QStringLiteral("KONTONR")).setAsInteger(8400);
    konten->Liste()->post();
    warten();
    EXPECT_EQ(wert(QStringLiteral("select KONTONR || ' ' || TYP from KONTEN")), QStringLiteral("8400 VK-Umsatz"));
    konten->free();

    auto* versand = seite<TFSystemEinstellungVersandarten>();
    versand->btn_Hinzufuegen->click();
    // The number too is given on adding the row and not at the post. The cancel that follows drops
    // the row again.
    EXPECT_GT(versand->Liste()->fieldByName(QStringLiteral("NUMMER")).asInteger(), 0);
    versand->Liste()->cancel();
    // without the article list the pick of the price article names the list
    exec(QStringLiteral("insert into VERSANDARTEN (NUMMER, BEZEICHNUNG) values (5, 'Spedition')"));
    // Row 5 was written by SQL past the page, so the page is refreshed before its button is
    // pressed.
    versand->_Daten_Aktualisieren();
    versand->btn_Preisartikel->click();
    // SetUp fills the form register with the settings' windows and the texts only. TFArtListe is
    // not among them, and the button answers with a box naming it instead of opening a window.
    EXPECT_EQ(m_boxen->last().text, _Nicht_Enthalten_Text(QStringLiteral("TFArtListe")));
    versand->free();
}

// Invoice 500 points to term 1 through ZAHLZIELNR, while term 2 is used by none. The same steps on
// both rows show that the lock hangs on the use by an invoice and covers the calculation, not the
// name or the number for the accounting.
TEST_F(KonditionenTest, APaymentTermUsedByAnInvoiceKeepsItsCalculation)
{
    exec(QStringLiteral("insert into ZAHLUNGSZIELE (NUMMER, BEZEICHNUNG, NETTOTAGE, NETTOZIELDEF) values (1, '30 Tage', 30, 1)"));
    exec(QStringLiteral("insert into ZAHLUNGSZIELE (NUMMER, BEZEICHNUNG, NETTOTAGE, NETTOZIELDEF) values (2, 'Frei', 10, 1)"));
    exec(QStringLiteral("insert into RECHKOPF (RECHNR, ZAHLZIELNR) values (500, 1)"));
    auto* s = seite<TFSystemEinstellungZahlungsbedingung>();
    mv::db::Query* q = s->Liste();
    ASSERT_TRUE(q->locate(QStringLiteral("NUMMER"), 1));
    // Neither this field nor the next was inserted; both are worked out for the row. J stands for
    // the invoice found, and NETTOZIELDEF 1 is shown as Tage.
    EXPECT_EQ(q->fieldByName(QStringLiteral("BERRECHVORHANDEN")).asString(), QStringLiteral("J"));
    EXPECT_EQ(q->fieldByName(QStringLiteral("BERNETTOZIELDEF")).asString(), QStringLiteral("Tage"));
    EXPECT_FALSE(s->btn_Loeschen->isEnabled());
    q->edit();
    // The locked field refuses the value when it is set, not at the post. The row stays in
    // editing, so the two open fields can still be changed and posted after the refusal.
    EXPECT_THROW(q->fieldByName(QStringLiteral("NETTOTAGE")).setAsInteger(60), std::exception);
    q->fieldByName(QStringLiteral("BEZEICHNUNG")).setAsString(QStringLiteral("30 Tage netto"));
    q->fieldByName(QStringLiteral("ZAHLUNGSZIELNR_IN_BUCHHALTUNG")).setAsInteger(7);
    q->post();
    warten();
    // The middle value has to be the old 30: the refused 60 must leave no trace in the row that is
    // posted afterwards.
    EXPECT_EQ(wert(QStringLiteral("select BEZEICHNUNG || '|' || NETTOTAGE || '|' || ZAHLUNGSZIELNR_IN_BUCHHALTUNG "
                                  "from ZAHLUNGSZIELE where NUMMER = 1")),
              QStringLiteral("30 Tage netto|30|7"));
    // a delete from elsewhere is refused too
    ASSERT_TRUE(q->locate(QStringLiteral("NUMMER"), 1));
    // The disabled button stops only its own click. The query therefore checks the use itself and
    // raises Abort after showing its box, and both terms stay in the table.
    EXPECT_THROW(q->deleteRecord(), mv::db::Abort);
    EXPECT_TRUE(m_boxen->last().text.contains(QStringLiteral("wird bereits in Rechnungen verwendet")));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from ZAHLUNGSZIELE")).toInt(), 2);

    // a term no invoice uses can be changed and deleted
    ASSERT_TRUE(q->locate(QStringLiteral("NUMMER"), 2));
    // The button was disabled on row 1 and has to come back on row 2, so its state must follow the
    // highlighted row and not be set once when the page opens.
    EXPECT_TRUE(s->btn_Loeschen->isEnabled());
    q->edit();
    q->fieldByName(QStringLiteral("NETTOTAGE")).setAsInteger(14);
    q->post();
    warten();
    EXPECT_EQ(scalar(QStringLiteral("select NETTOTAGE from ZAHLUNGSZIELE where NUMMER = 2")).toInt(), 14);
    // The delete acts on the current row, so term 2 is sought again after the save instead of
    // trusting the position the list was left in.
    ASSERT_TRUE(q->locate(QStringLiteral("NUMMER"), 2));
    m_boxen->answer(mv::vcl::mrYes);
    s->btn_Loeschen->click();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from ZAHLUNGSZIELE")).toInt(), 1);
    s->free();
}

// With SKONTOZIELDEF2 at 3 the figure is a day of the following month, and a day such as 29 is
// missing in most Februaries. The check runs at the post, so the field itself takes 29.
TEST_F(KonditionenTest, DayOfTheFollowingMonthAboveTwentyEightIsNotSaved)
{
    auto* s = seite<TFSystemEinstellungZahlungsbedingung>();
    mv::db::Query* q = s->Liste();
    s->btn_Hinzufuegen->click();
    q->fieldByName(QStringLiteral("BEZEICHNUNG")).setAsString(QStringLiteral("Folgemonat"));
    q->fieldByName(QStringLiteral("SKONTOZIELDEF1")).setAsInteger(1);
    q->fieldByName(QStringLiteral("SKONTOTAGE1")).setAsInteger(10);
    q->fieldByName(QStringLiteral("SKONTOZIELDEF2")).setAsInteger(3);
    q->fieldByName(QStringLiteral("SKONTOTAGE2")).setAsInteger(29);
    EXPECT_THROW(q->post(), mv::db::Abort);
    EXPECT_EQ(m_boxen->last().text,
              QStringLiteral("Achtung:\r\nDie Definition der Zahlungsbedingung ist problematisch.\r\nWählen Sie Anzahl < 28!"));
    EXPECT_TRUE(q->isEditing());
    // The same row is posted again with one figure changed. 29 is refused and 28 is stored, which
    // tests both sides of the limit.
    q->fieldByName(QStringLiteral("SKONTOTAGE2")).setAsInteger(28);
    q->post();
    warten();
    EXPECT_EQ(wert(QStringLiteral("select SKONTOTAGE2 from ZAHLUNGSZIELE where BEZEICHNUNG = 'Folgemonat'")),
              QStringLiteral("28"));
    s->free();
}

TEST_F(KonditionenTest, ARefusedCommitOfAPageIsReportedAndThePostedRowStays)
{
    exec(QStringLiteral("create exception E_LIEFERBED 'Lieferbedingung gesperrt'"));
    // The trigger fires at the commit of the transaction, so the insert itself goes through and
    // the refusal comes only at the very end. The page must cope with a save whose statements all
    // succeeded and whose commit did not.
    exec(QStringLiteral("create trigger T_LIEFERBED_COMMIT on transaction commit as begin "
                        "if (exists(select 1 from LIEFERBED where BEZEICHNUNG = 'gesperrt')) then exception E_LIEFERBED; end"));
    auto* s = seite<TFSystemEinstellungLieferbedingung>();
    mv::db::Query* q = s->Liste();
    s->btn_Hinzufuegen->click();
    q->fieldByName(QStringLiteral("BEZEICHNUNG")).setAsString(QStringLiteral("gesperrt"));
    // The new row has not been posted yet; the save does that itself before it writes. The failed
    // commit comes back as false together with a report, not as an exception.
    EXPECT_FALSE(s->_Daten_Aktualisieren());
    ASSERT_FALSE(berichte().isEmpty());
    // the save's message, with the database's text as the report's error text
    EXPECT_TRUE(berichte().last().fehler.startsWith(QStringLiteral("Die Änderungen konnten nicht gespeichert werden.")));
    EXPECT_EQ(berichte().last().routine, QStringLiteral("TFSystemEinstellungLieferbedingung._Daten_Aktualisieren"));
    EXPECT_TRUE(berichte().last().fehlertext.contains(QStringLiteral("Lieferbedingung gesperrt")))
        << berichte().last().fehlertext.toStdString();
    // nothing was written, and the row is still there, not saved, to be
    // corrected; the next save writes it
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from LIEFERBED")).toInt(), 0);
    ASSERT_TRUE(q->active());
    // The row has to count as unsaved again after the failed commit. If it were taken as written,
    // the next save would find nothing to do and the typed row would be lost.
    EXPECT_TRUE(q->updatesPending());
    ASSERT_TRUE(q->locate(QStringLiteral("BEZEICHNUNG"), QStringLiteral("gesperrt")));
    // The row is edited and not added again, yet the table has never held it, so the save must
    // still insert it. The final list holds 'frei Haus' alone.
    q->edit();
    q->fieldByName(QStringLiteral("BEZEICHNUNG")).setAsString(QStringLiteral("frei Haus"));
    EXPECT_TRUE(s->_Daten_Aktualisieren());
    EXPECT_EQ(wert(QStringLiteral("select list(BEZEICHNUNG) from LIEFERBED")), QStringLiteral("frei Haus"));
    s->free();
}

// Rows typed in a page's list are kept and written together when the page
// saves: all of them, or, when the database refuses one, none; the refusal
// is shown with the database's text and the typed rows stay, not saved,
// until the refused one is corrected.
TEST_F(KonditionenTest, TypedRowsAreWrittenTogetherOrNoneWhenOneIsRefused)
{
    mv::comp::GridDialogeInstallieren();
    exec(QStringLiteral("insert into LIEFERBED (NUMMER, BEZEICHNUNG) values (1, 'ab Werk')"));
    exec(QStringLiteral("insert into LIEFERBED (NUMMER, BEZEICHNUNG) values (2, 'frei Haus')"));
    exec(QStringLiteral("create exception E_LIEFERBED 'Lieferbedingung gesperrt'"));
    // Unlike a commit trigger, this one refuses the update of a single row. When the row
    // 'gesperrt' fails, another row of the same save may already have been updated, and that
    // update has to be taken back.
    exec(QStringLiteral("create trigger T_LIEFERBED_SPERRE for LIEFERBED before update as begin "
                        "if (new.BEZEICHNUNG = 'gesperrt') then exception E_LIEFERBED; end"));
    // Gives the stored rows as one string. The inner select sorts by NUMMER because list() joins
    // the rows as they reach it.
    const auto gespeichert = [this] {
        return wert(QStringLiteral("select list(NUMMER || ':' || BEZEICHNUNG, ',') from "
                                   "(select NUMMER, BEZEICHNUNG from LIEFERBED order by NUMMER)"));
    };
    auto* s = seite<TFSystemEinstellungLieferbedingung>();
    s->show();
    mv::db::Query* q = s->Liste();
    mv::comp::TwowDBGrid* g = s->Listen().first().Grid;
    g->setFocus();

    // one row typed: written when the page saves after the row is left
    ASSERT_TRUE(q->locate(QStringLiteral("NUMMER"), 1));
    zelleTippen(g, QStringLiteral("BEZEICHNUNG"), QStringLiteral("ab Lager"));
    warten();
    EXPECT_EQ(gespeichert(), QStringLiteral("1:ab Lager,2:frei Haus"));
    EXPECT_FALSE(q->updatesPending());

    // two rows typed before the page saves, the second refused: neither
    // is written
    ASSERT_TRUE(q->locate(QStringLiteral("NUMMER"), 1));
    zelleTippen(g, QStringLiteral("BEZEICHNUNG"), QStringLiteral("ab Hof"));
    // The event queue is not run between the two rows, so the save for the first is still waiting
    // and finds both. With warten() here 'ab Hof' would be written alone, and the test would no
    // longer show that the rows stand or fall together.
    ASSERT_TRUE(q->locate(QStringLiteral("NUMMER"), 2));
    zelleTippen(g, QStringLiteral("BEZEICHNUNG"), QStringLiteral("gesperrt"));
    warten();
    EXPECT_EQ(gespeichert(), QStringLiteral("1:ab Lager,2:frei Haus"));
    // Two typed rows lead to one save and so to one report.
    ASSERT_EQ(berichte().size(), 1);
    EXPECT_EQ(berichte().last().routine, QStringLiteral("TFSystemEinstellungLieferbedingung._Daten_Aktualisieren"));
    EXPECT_TRUE(berichte().last().fehler.startsWith(QStringLiteral("Die Änderungen konnten nicht gespeichert werden.")));
    EXPECT_TRUE(berichte().last().fehlertext.contains(QStringLiteral("Lieferbedingung gesperrt")))
        << berichte().last().fehlertext.toStdString();
    // The refusal goes out as a report alone, with no message box besides; the texts are printed
    // if one did appear.
    EXPECT_EQ(m_boxen->count(), 0) << m_boxen->texts().join(QStringLiteral(" / ")).toStdString();
    // the typed rows still show, not saved
    EXPECT_TRUE(q->updatesPending());
    // Row 1 was not refused itself but waits with row 2: the table still has 'ab Lager' while the
    // list shows 'ab Hof'.
    ASSERT_TRUE(q->locate(QStringLiteral("NUMMER"), 1));
    EXPECT_EQ(q->fieldByName(QStringLiteral("BEZEICHNUNG")).asString(), QStringLiteral("ab Hof"));

    // the refused row corrected: both written with the next save
    ASSERT_TRUE(q->locate(QStringLiteral("NUMMER"), 2));
    // Only row 2 is typed again. 'ab Hof' reaches the table from what the list kept since the
    // failed save.
    zelleTippen(g, QStringLiteral("BEZEICHNUNG"), QStringLiteral("frei Lager"));
    warten();
    EXPECT_EQ(gespeichert(), QStringLiteral("1:ab Hof,2:frei Lager"));
    EXPECT_FALSE(q->updatesPending());
    EXPECT_EQ(berichte().size(), 1);
    s->free();
}

// The fixture is set up for the user TESTER, which makes 101 the own row and 102 that of somebody
// else. The first half runs without administrator mode, the second with it, on the same open page.
TEST_F(KonditionenTest, UserRowsOutsideAndInAdministratorMode)
{
    exec(QStringLiteral("insert into USERDATEN (NUMMER, USERNAME, NAME, AUFGABENTIMER) values (101, 'TESTER', 'Tester', 30)"));
    exec(QStringLiteral("insert into USERDATEN (NUMMER, USERNAME, NAME, AUFGABENTIMER) values (102, 'MEIER', 'Meier', 30)"));
    int neustarts = 0;
    // Takes the place of the timer restart and counts its calls.
    TFSystemEinstellungUser::_Aufgabentimer_Neustart_Setzen([&neustarts] { ++neustarts; });
    adminModus(false);
    auto* s = seite<TFSystemEinstellungUser>();
    s->show();
    mv::db::Query* q = s->Liste();
    EXPECT_FALSE(s->mi_Neu->isEnabled());
    EXPECT_FALSE(s->mi_Loeschen->isEnabled());
    // the actions check the mode themselves
    s->Anwender_Neu();
    EXPECT_FALSE(q->isEditing());
    // Anwender_Neu() simply returns without opening a row, whereas append() on the query raises
    // Abort. Rows cannot be added past the menu either way.
    EXPECT_THROW(q->append(), mv::db::Abort);
    ASSERT_TRUE(q->locate(QStringLiteral("NUMMER"), 102));
    EXPECT_THROW(q->deleteRecord(), mv::db::Abort);
    // the login name is the administrator's; other data may be corrected
    q->edit();
    q->fieldByName(QStringLiteral("USERNAME")).setAsString(QStringLiteral("MUELLER"));
    EXPECT_THROW(q->post(), mv::db::Abort);
    // The field took the new login name and only the post refused it, so the row is still in
    // editing. Without the cancel the next post would carry the name again and fail as well.
    q->cancel();
    q->edit();
    q->fieldByName(QStringLiteral("AUFGABENTIMER")).setAsInteger(90);
    q->post();
    warten();
    EXPECT_EQ(scalar(QStringLiteral("select AUFGABENTIMER from USERDATEN where NUMMER = 102")).toInt(), 90);
    // The changed timer belongs to another user and does not concern the running program: the
    // count stays 0 here and becomes 1 after the own row.
    EXPECT_EQ(neustarts, 0);
    // the own row restarts the task timer at once
    ASSERT_TRUE(q->locate(QStringLiteral("NUMMER"), 101));
    q->edit();
    q->fieldByName(QStringLiteral("AUFGABENTIMER")).setAsInteger(120);
    q->post();
    warten();
    EXPECT_EQ(neustarts, 1);

    adminModus(true);
    // adminModus() only sets a flag, so the menu entries are brought up to date by this call.
    s->Menue_Aktualisieren();
    EXPECT_TRUE(s->mi_Neu->isEnabled());
    s->mi_Neu->trigger();
    ASSERT_EQ(q->state(), mv::db::DataSetState::Insert);
    EXPECT_EQ(q->fieldByName(QStringLiteral("AUFGABENTIMER")).asInteger(), 60);
    EXPECT_EQ(q->fieldByName(QStringLiteral("AUFGABENERINNERUNGSTON")).asString(), QStringLiteral("J"));
    EXPECT_EQ(q->fieldByName(QStringLiteral("SHOW_NEWSFLASH")).asString(), QStringLiteral("J"));
    // No login name is typed yet. The refused row stays open in insert, so the name can be added
    // and the same row posted.
    EXPECT_THROW(q->post(), mv::db::Abort);
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Bitte geben Sie einen Loginnamen an."));
    q->fieldByName(QStringLiteral("USERNAME")).setAsString(QStringLiteral("SCHULZ"));
    q->post();
    warten();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from USERDATEN where USERNAME = 'SCHULZ' and AUFGABENTIMER = 60")).toInt(), 1);
    // The new row's number is not known to the test, so it is found by its login name.
    ASSERT_TRUE(q->locate(QStringLiteral("USERNAME"), QStringLiteral("SCHULZ")));
    m_boxen->answer(mv::vcl::mrYes);
    s->mi_Loeschen->trigger();
    EXPECT_TRUE(m_boxen->last().text.startsWith(QStringLiteral("Achtung: Das Löschen des Anwenders")));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from USERDATEN where USERNAME = 'SCHULZ'")).toInt(), 0);
    s->free();
}

} // namespace
